// The window's operating mode: the mode dialog opened from the toolbar's memory button over the
// stored block of the current protocol, and what an accepted or cancelled dialog leaves behind.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <vector>

namespace pawindow_test {
namespace {

namespace MS = PAModeSettings;

// A main window that keeps what the window tells its memory manager.
class MemoryHost : public TestSubWindowHost, public MainWindowDoor
{
public:
    QString LoggerFolder() const override { return {}; }
    void KeepLoggerFolder(const QString &) override {}
    bool DecodingForbidden() const override { return false; }
    void CaptureStopped() override {}
    bool AutoSaveActiveWindow() override { return false; }
    void SubWindowClosing() override {}
    void HandOverDevice(VirtualSubWindow *, unsigned int) override {}
    void UpdateMemoryStatus() override {}
    // Counts the calls and gives a fixed amount, which the accepted dialog's test looks for again
    // in the stored block.
    int UsableMemoryKB() override
    {
        ++usableAsked;
        return 2048000;
    }
    // Keeps each value in order, repeats included, so comparing the whole vector checks how often
    // the window reported a limit as well as which one.
    void SetMemoryLimitPercent(int percent) override { percents.push_back(percent); }

    int usableAsked = 0;
    std::vector<int> percents;
};

class OperatingMode : public PaWindowFixture
{
protected:
    // Brings the window to the state the dialog needs. SetupProtocol() makes 2240 the current
    // protocol, the settings set then gets entries for 2240 and 2250, and storing fills the entry
    // of the current one.
    void OpenWithStoredBlock()
    {
        window = std::make_unique<PASubWindow>(&memoryHost);
        ASSERT_TRUE(window->SetupProtocol(0, 2240));
        window->BuildSettingsSet({{2240, QStringLiteral("I2C")}, {2250, QStringLiteral("SPI")}});
        window->StoreCurrentParamBlock();
    }
    // Returns a copy, so a block taken before a dialog can be compared with the one after it. It
    // is empty when the protocol has no stored block.
    std::vector<uint8_t> Stored() const
    {
        const uint8_t *b = window->SettingsSet()->FindParamBlock(2240);
        return b ? std::vector<uint8_t>(b, b + window->SettingsSet()->ParamBlockSize(2240)) : std::vector<uint8_t>();
    }
    QString ModeButtonText() const { return window->ToolBar()->Ui()->bnPaMemory->text(); }

    MemoryHost memoryHost;
};

TEST_F(OperatingMode, DeviceSetUpStoresTheBlockWithThePcMemoryLimitOnAtHalf)
{
    OpenWithStoredBlock();
    const std::vector<uint8_t> b = Stored();
    // The size is checked first because the reads below go to offsets inside the block.
    ASSERT_GE(b.size(), size_t(MS::kBytesNeeded));
    EXPECT_TRUE(MS::Flag(b.data(), MS::kPCRamLimit));
    EXPECT_EQ(MS::Int(b.data(), MS::kPCRamLimitPercent), 50);
    EXPECT_EQ(b[PAParamBlock::kLaSideCapture], 0);
    // One entry means that storing the block reported the limit exactly once.
    EXPECT_EQ(memoryHost.percents, std::vector<int>{50});
}

TEST_F(OperatingMode, AcceptedDialogChangesTheModeTheToolbarTheLimitAndTheLiveBlock)
{
    OpenWithStoredBlock();
    // Storing the block has already reported 50. Clearing that here means the 50 expected below
    // was sent by the accepted dialog.
    memoryHost.percents.clear();
    // Queued before the signal, since the modal dialog runs inside the emit and is closed by the
    // script's click on bnOK.
    dialogs.actOnNextDialog([](QDialog &d) {
        d.findChild<QRadioButton *>(QStringLiteral("m_OP_Monitor"))->click();
        d.findChild<QSpinBox *>(QStringLiteral("m_spTrig_Second"))->setValue(12);
        d.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
    const int shown = dialogs.shownDialogs().size();
    emit window->ToolBar()->sig_bnPaMemory_clicked();
    ASSERT_EQ(dialogs.shownDialogs().size(), shown + 1);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("PAConfigDlg"));
    EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Configuration"));
    EXPECT_TRUE(dialogs.shownDialogs().last().hadParent);

    const std::vector<uint8_t> b = Stored();
    // Choosing m_OP_Monitor gives mode 2. The same number is expected in the stored block, from
    // OperatingMode() and in the session's live block, so the three must change together.
    EXPECT_EQ(MS::Int(b.data(), MS::kOperatingMode), 2);
    EXPECT_EQ(MS::Int(b.data(), MS::kMTWaitSeconds), 12);
    EXPECT_EQ(MS::Int(b.data(), MS::kUsablePcMemoryKB), 2048000);
    // The dialog stores the PC-memory limit as off and leaves its percentage alone.
    EXPECT_FALSE(MS::Flag(b.data(), MS::kPCRamLimit));
    EXPECT_EQ(memoryHost.usableAsked, 1);
    // The limit is still reported as 50 although its flag is now off, because the percentage in
    // the block was left alone.
    EXPECT_EQ(memoryHost.percents, std::vector<int>{50});
    EXPECT_EQ(window->OperatingMode(), 2);
    EXPECT_EQ(ModeButtonText(), QStringLiteral(" Protocol Monitor "));
    // The session works on its own parameter block, separate from the stored one, so the mode and
    // the 12 seconds have to arrive there too.
    const uint8_t *live = window->Session()->GetParamData();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(MS::Int(live, MS::kOperatingMode), 2);
    EXPECT_EQ(MS::Int(live, MS::kMTWaitSeconds), 12);
}

TEST_F(OperatingMode, CancelledDialogLeavesEverythingAsItWas)
{
    OpenWithStoredBlock();
    memoryHost.percents.clear();
    const std::vector<uint8_t> before = Stored();
    const QString buttonText = ModeButtonText();
    // The script changes the mode and presses bnDefault before cancelling, so the dialog really
    // holds edits that must be dropped. A cancel with nothing touched would prove little.
    dialogs.actOnNextDialog([](QDialog &d) {
        d.findChild<QRadioButton *>(QStringLiteral("m_OP_Logger"))->click();
        d.findChild<QPushButton *>(QStringLiteral("bnDefault"))->click();
        d.findChild<QPushButton *>(QStringLiteral("bnCancel"))->click();
    });
    window->onMemorySetting();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(window->OperatingMode(), 0);
    EXPECT_EQ(ModeButtonText(), buttonText);
    // The vector was cleared after set-up, so empty means that a cancelled dialog reports no limit
    // at all, not even the old one.
    EXPECT_TRUE(memoryHost.percents.empty());
    EXPECT_EQ(MS::Int(window->Session()->GetParamData(), MS::kOperatingMode), 0);
}

TEST_F(OperatingMode, NoStoredBlockOpensNoDialog)
{
    window = std::make_unique<PASubWindow>(&memoryHost);
    ASSERT_TRUE(window->SetupProtocol(0, 2240));
    // One baseline serves both calls below, so neither may open a dialog.
    const int shown = dialogs.shownDialogs().size();
    window->onMemorySetting();   // no settings set
    // The set now exists but lists only 2250, while the current protocol is 2240, so the lookup of
    // its block finds nothing.
    window->BuildSettingsSet({{2250, QStringLiteral("SPI")}});
    window->onMemorySetting();   // the current protocol has no stored block
    EXPECT_EQ(dialogs.shownDialogs().size(), shown);
    EXPECT_EQ(window->OperatingMode(), 0);
}

} // namespace
} // namespace pawindow_test
