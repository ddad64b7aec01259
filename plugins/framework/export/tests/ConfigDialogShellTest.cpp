// The rules before a dialog is shown, with a stand-in dialog that only counts its runs (the test
// main runs a Qt application, so the display rule holds here).
#include "plugins/framework/export/ConfigDialogShell.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int g_runs = 0;

struct CountingDialog {
    explicit CountingDialog(_PLUGINCFG *cfg) : m_cfg(cfg) {}
    int exec()
    {
        ++g_runs;
        m_cfg->iDlgResult = kDlgResultOk;
        return 1;
    }
    _PLUGINCFG *m_cfg;
};

} // namespace

TEST(ConfigDialogShell, ShowsTheDialogForOurBlock)
{
    ASSERT_TRUE(DialogHostRunning());
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = kPluginCfgSize;
    g_runs = 0;
    RunConfigDialog<CountingDialog>(&cfg);
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(cfg.iDlgResult, kDlgResultOk);
}

TEST(ConfigDialogShell, ABlockOfAnotherLayoutIsCancelledUnshown)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = kPluginCfgSize - 8;
    g_runs = 0;
    RunConfigDialog<CountingDialog>(&cfg);
    EXPECT_EQ(g_runs, 0);
    EXPECT_EQ(cfg.iDlgResult, kDlgResultCancel);
    RunConfigDialog<CountingDialog>(nullptr);
    EXPECT_EQ(g_runs, 0);
}

namespace {

// A dialog that checks the block itself: it refuses one of another layout as it is made.
struct CheckingDialog : CountingDialog {
    explicit CheckingDialog(_PLUGINCFG *cfg) : CountingDialog(cfg) {}
    bool Refused() const { return m_cfg->dwSize != kPluginCfgSize; }
};

} // namespace

TEST(ConfigDialogShell, ACheckingDialogIsShownUnlessItRefusedItsBlock)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = kPluginCfgSize;
    g_runs = 0;
    RunCheckingConfigDialog<CheckingDialog, NoDisplayRule::kCancelOwnLayout>(&cfg);
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(cfg.iDlgResult, kDlgResultOk);
    cfg.dwSize = 1024;
    cfg.iDlgResult = 7;
    RunCheckingConfigDialog<CheckingDialog, NoDisplayRule::kCancelAny>(&cfg);
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(cfg.iDlgResult, 7);
    RunCheckingConfigDialog<CheckingDialog, NoDisplayRule::kCancelAny>(nullptr);
    EXPECT_EQ(g_runs, 1);
}
