#pragma once
// The shown main window over the run time's demo instrument (the firmware store and its default
// pack built); tests without them are skipped.

#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "testing/ScriptedClock.h"

#include <memory>

class DemoMainWindowTest : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        if (!realStoreBuilt())
            GTEST_SKIP() << "the firmware store and its default pack are not built";
        clock.setAutoAdvance(true);
        runtime = std::make_unique<DemoRuntime>();
        ASSERT_TRUE(runtime->ready()) << runtime->why();
    }
    void TearDown() override
    {
        runtime.reset();
        ShownMainWindowTest::TearDown();
    }

    ScriptedClock clock;
    std::unique_ptr<DemoRuntime> runtime;
};
