#pragma once
// A test window over the stand-in run time: the answers of paGetInfo and laReadFWInfo are set
// per test; message boxes are answered by the scripted modal-dialog seam.

#include "apps/mixscope/services/binding/tests/LoaderFixture.h"
#include "testing/acqlinkx/AcqlinkxControl.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <initializer_list>
#include <memory>
#include <vector>

class StandInWindow : public LoaderFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.loaded());
        RuntimeLibraryLoader::setLibraryFolder(QString::fromStdString(standIn.folder()));
        standIn.setResult("paInit", -1, 1);
        standIn.setResult("paInitExt", -1, 1);
        standIn.setResult("paDevQueryCnt", -1, 0);
        ASSERT_TRUE(RuntimeLibraryLoader::load());
        standIn.reset();   // calls of the tests only
        window = std::make_unique<TestSubWindow>(&host);
        window->SetDeviceSlot(0, 0);
    }

    void TearDown() override
    {
        window.reset();
        standIn.reset();
        LoaderFixture::TearDown();
    }

    // Item `item` answers these 32-bit words.
    void info(int item, std::initializer_list<int32_t> words)
    {
        const std::vector<int32_t> w(words);
        standIn.setBytes("paGetInfo", item, w.data(), int32_t(w.size() * 4));
        standIn.setResult("paGetInfo", item, 1);
    }
    void infoBytes(int item, const void *bytes, int length)
    {
        standIn.setBytes("paGetInfo", item, bytes, length);
        standIn.setResult("paGetInfo", item, 1);
    }
    // Item `item` fails.
    void noInfo(int item) { standIn.setResult("paGetInfo", item, 0); }

    AcqlinkxStandIn standIn;
    TestSubWindowHost host;
    std::unique_ptr<TestSubWindow> window;
};
