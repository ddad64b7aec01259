#pragma once
// A protocol-analyser window over a session of a test module with a column table of our own
// (time, a detail column "Data" and a text column), shown offscreen on a host of its own, with
// records appended the way the decoder appends them: under the table lock.

#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QApplication>
#include <QMutexLocker>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pawindow_test {

inline const PAColumnDesc kWindowColumns[] = {{1, 2, "Time", 200, 0, {}},
                                              {1, 1, "Data", 300, 1, {}},
                                              {1, 1, "Text", 100, 0, {}},
                                              {0, 0, "", 0, 0, {}}};

inline PAReportRecord TextRecord(uint64_t time, const QString &data, const QString &text = QString())
{
    PAReportRecord r;
    r.m_u64Time = time;
    r.m_u8Flags = 15;
    r.m_cells[0] = data;
    r.m_cells[1] = text;
    return r;
}

struct WindowFolders : ShellFolderTest
{
    void TestBody() override {}
    using ShellFolderTest::SetUp;
    using ShellFolderTest::TearDown;
    using ShellFolderTest::useDocumentFolder;
};

class PaWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.SetUp();
        folders.useDocumentFolder();
        RegisterAllTestModules();
    }
    void TearDown() override
    {
        window.reset();
        UnregisterAllTestModules();
        folders.TearDown();
    }
    // A window for the module of id (two-table modules get both column tables), shown.
    void Open(uint32_t id = 2240, bool show = true)
    {
        window = std::make_unique<PASubWindow>(&host);
        ASSERT_TRUE(window->SetupProtocol(0, int(id)));
        PAProtocolSession *s = window->Session();
        s->m_pColumns = std::make_unique<PAColumnTable>(kWindowColumns);
        if (window->TableCount() == 2)
            s->m_pColumns2 = std::make_unique<PAColumnTable>(kWindowColumns);
        window->SetModel();
        if (show) {
            window->resize(900, 700);
            window->show();
            QApplication::setActiveWindow(window.get());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
        }
    }
    void Append(int table, const PAReportRecord &r)
    {
        PADataModel *m = window->DataModel(table);
        QMutexLocker lock(m->TableLock());
        m->Store()->Append(&r);
    }
    // n records at times 1000, 2000, ...; then the tables learn about them as the refresh does.
    void Fill(int table, int n)
    {
        for (int i = 0; i < n; ++i)
            Append(table, TextRecord(uint64_t(i + 1) * 1000, QStringLiteral("d%1").arg(i), QStringLiteral("t%1").arg(i)));
        Refresh();
    }
    void Refresh()
    {
        window->OnNeedRepiant();
        window->UpdateDataModelUI();
        QCoreApplication::processEvents();
    }

    WindowFolders folders;
    TestSubWindowHost host;
    ScriptedModalDialogs dialogs;
    std::unique_ptr<PASubWindow> window;
};

} // namespace pawindow_test
