// The operating-mode dialog over a parameter block: what each page shows of a stored record,
// what OK, Default and Cancel store, how damaged values are held within the controls, and the
// stored bytes read back by an independent reader.
#include "apps/mixscope/protocol/modes/PAConfigDlg.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/modes/cPACfgCommon.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/EventLoopWait.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace mode_dialog_test {
namespace {

namespace MS = PAModeSettings;

constexpr int kBlockSize = 1024;
// This is 4194304 KB, so a 50% limit comes to 4194304 / 1024 * 50 / 100 = 2048 MB, the text the
// Default test expects on the analyser page.
constexpr int kUsableKB = 4 * 1024 * 1024;

// A block after the header reset a module's fresh parameter set gets.
std::vector<uint8_t> FreshBlock()
{
    // Zero-filled first, so that bytes nobody writes stay 0; the Python read-back relies on this
    // when it expects a padding sum of 0.
    std::vector<uint8_t> block(kBlockSize, 0);
    PAParamBlock::Put<uint32_t>(block.data(), PAParamBlock::kProtocolId, 2240);
    cProtocolParam::ResetHeader(block.data(), kBlockSize, true);
    return block;
}

// The dialog gets a raw pointer to the fixture's block. A test therefore plants damaged or unusual
// values before Open, works the widgets, and then reads the same bytes back through Int and Flag
// to see what was really stored.
class ModeDialog : public ::testing::Test
{
protected:
    void Open(int usableKB = kUsableKB)
    {
        // Assigning a new vector to the block changes its buffer, so a test that does so has to
        // call Open again to hand the dialog the new address.
        dialog = std::make_unique<PAConfigDlg>(block.data(), usableKB);
        dialog->show();
        // The visibility checks and mouse clicks need a window that is on screen. An ASSERT in a
        // helper leaves only the helper, so the calling test still goes on after a failure here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), jx::test::HangBound()));
    }
    template <typename W>
    W *On(int page, const char *name)
    {
        // The search starts at one page because object names repeat: m_cbRepeat, m_cbDeviceRAM and
        // m_DeviceRAM_Slider exist on both page 0 and page 2.
        W *w = dialog->Page(page)->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename W>
    W *Own(const char *name)
    {
        // This searches the whole dialog, so it suits names that occur once, such as the mode
        // radios and the bottom buttons. A name shared by two pages needs On with the page index.
        W *w = dialog->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The click goes near the left edge, where a check box or radio button has its indicator. The
    // centre of a wide one can lie outside the area that reacts to the mouse.
    void Click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    void ClickOK() { Click(Own<QPushButton>("bnOK")); }
    int32_t Int(int offset) const { return MS::Int(block.data(), offset); }
    bool Flag(int offset) const { return MS::Flag(block.data(), offset); }

    // The block is declared before the dialog because members are destroyed in reverse order: the
    // dialog goes first, while the memory it points to still exists.
    std::vector<uint8_t> block = FreshBlock();
    std::unique_ptr<PAConfigDlg> dialog;
};

TEST_F(ModeDialog, AFreshHeaderOpensInAnalyserModeWithTheResetValues)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configuration"));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    // The amount handed to the constructor is in the record before OK is pressed, so opening the
    // dialog already writes to the block. Tests that compare whole blocks must take their copy
    // after Open.
    EXPECT_EQ(Int(MS::kUsablePcMemoryKB), kUsableKB);
    EXPECT_TRUE(Own<QRadioButton>("m_OP_Realtime")->isChecked());
    EXPECT_FALSE(Own<QRadioButton>("m_OP_Logger")->isChecked());
    EXPECT_TRUE(dialog->Page(0)->isVisible());
    EXPECT_FALSE(dialog->Page(1)->isVisible());
    EXPECT_FALSE(dialog->Page(2)->isVisible());

    EXPECT_TRUE(On<QCheckBox>(0, "m_cbRepeat")->isChecked());
    EXPECT_TRUE(On<QSpinBox>(0, "m_sbRepeat_TimesEd")->isEnabled());
    EXPECT_EQ(On<QSpinBox>(0, "m_sbRepeat_TimesEd")->value(), 0);
    EXPECT_FALSE(On<QCheckBox>(0, "m_cbDeviceRAM")->isChecked());
    // The unticked limit disables the slider but does not blank it: the stored 50 is still shown
    // on both slider and bar.
    EXPECT_FALSE(On<QSlider>(0, "m_DeviceRAM_Slider")->isEnabled());
    EXPECT_EQ(On<QSlider>(0, "m_DeviceRAM_Slider")->value(), 50);
    EXPECT_EQ(On<QProgressBar>(0, "m_DeviceRAM_progressBar")->value(), 50);
    EXPECT_EQ(On<QSlider>(0, "m_DeviceRAM_Slider")->styleSheet(), QString::fromLatin1(cPACfgCommon::kSliderStyle));
    EXPECT_FALSE(On<QCheckBox>(0, "m_cbLineNum")->isChecked());
    // Custom is the selected choice even though the line limit is off; the unticked box only
    // disables the radio and its count.
    EXPECT_TRUE(On<QRadioButton>(0, "m_cbLineNum_Cust")->isChecked());
    EXPECT_FALSE(On<QRadioButton>(0, "m_cbLineNum_Cust")->isEnabled());
    EXPECT_FALSE(On<QSpinBox>(0, "m_cbLineNum_CustEd")->isEnabled());
    EXPECT_EQ(On<QSpinBox>(0, "m_cbLineNum_CustEd")->value(), 1000000);
    // The PC-memory controls lie beyond the page's width.
    EXPECT_EQ(dialog->Page(0)->width(), 484);
    EXPECT_GE(On<QCheckBox>(0, "m_cbPCRAM")->x(), 520);

    // Page 1 is hidden in this mode, so isVisible would be false for everything on it. isVisibleTo
    // asks whether the widget would show if its page did, which singles out the ones hidden on
    // their own account.
    EXPECT_FALSE(On<QLabel>(1, "m_cbFileSize_Label")->isVisibleTo(dialog->Page(1)));
    EXPECT_FALSE(On<QComboBox>(1, "m_cbFileSize")->isVisibleTo(dialog->Page(1)));
    EXPECT_EQ(On<QComboBox>(1, "m_cbFileSize")->itemText(3), QStringLiteral("1\tGB"));
    EXPECT_TRUE(On<QCheckBox>(1, "m_ckAnalysis")->isChecked());

    EXPECT_TRUE(On<QRadioButton>(2, "m_rbWaitForTrigger")->isChecked());
    EXPECT_TRUE(On<QComboBox>(2, "m_cbWait4Trig_List")->isEnabled());
    // The items stand for positions in steps of ten: the later tests see index 3 store 30, index 5
    // store 50 and index 10 store 100. Index 0 is the exception and stores 1, not 0.
    EXPECT_EQ(On<QComboBox>(2, "m_cbWait4Trig_List")->count(), 11);
    EXPECT_EQ(On<QComboBox>(2, "m_cbWait4Trig_List")->currentText(), QStringLiteral("< 50%"));
    EXPECT_TRUE(On<QWidget>(2, "m_TridStopGrp")->isEnabled());
    EXPECT_FALSE(On<QCheckBox>(2, "m_cbRepeat")->isVisibleTo(dialog->Page(2)));
    EXPECT_FALSE(On<QCheckBox>(2, "m_cbRepeat")->isEnabled());
}

TEST_F(ModeDialog, DefaultPutsTheControlsBackAndStoresNothing)
{
    // These values all differ from what Default sets, so each later check can only pass if the
    // button really moved the control.
    MS::SetFlag(block.data(), MS::kRTDeviceRamLimit, true);
    MS::SetInt(block.data(), MS::kRTDeviceRamPercent, 80);
    // Wait mode 0 is the one that waits for the stop, which leaves the when-triggered group
    // disabled; action 2 is the wait in seconds.
    MS::SetInt(block.data(), MS::kMTWaitMode, 0);
    MS::SetInt(block.data(), MS::kMTTriggeredAction, 2);
    MS::SetInt(block.data(), MS::kMTWaitSeconds, 30);
    MS::SetFlag(block.data(), MS::kLogProcessAfterStop, false);
    Open();
    // Copied after Open, since opening may itself write to the record; the comparison below then
    // covers the Default button alone.
    const std::vector<uint8_t> before = block;
    EXPECT_FALSE(On<QWidget>(2, "m_TridStopGrp")->isEnabled());
    EXPECT_TRUE(On<QRadioButton>(2, "m_rbTrig_WaitSecond")->isChecked());
    EXPECT_EQ(On<QSpinBox>(2, "m_spTrig_Second")->value(), 30);
    Click(Own<QPushButton>("bnDefault"));
    EXPECT_EQ(block, before);
    // Default is not the same as a header reset: a freshly reset block opens with the repeat
    // ticked, while Default unticks it and so disables the count.
    EXPECT_FALSE(On<QCheckBox>(0, "m_cbRepeat")->isChecked());
    EXPECT_FALSE(On<QSpinBox>(0, "m_sbRepeat_TimesEd")->isEnabled());
    EXPECT_FALSE(On<QCheckBox>(0, "m_cbDeviceRAM")->isChecked());
    EXPECT_EQ(On<QSlider>(0, "m_DeviceRAM_Slider")->value(), 50);
    EXPECT_EQ(On<QLabel>(0, "m_PCRAM_AvaiableMem")->text(), QStringLiteral("%1 MB").arg(kUsableKB / 1024 * 50 / 100));
    EXPECT_EQ(On<QSpinBox>(0, "m_cbLineNum_CustEd")->value(), 1000000);
    EXPECT_TRUE(On<QCheckBox>(1, "m_ckAnalysis")->isChecked());
    EXPECT_TRUE(On<QRadioButton>(2, "m_rbWaitForTrigger")->isChecked());
    EXPECT_TRUE(On<QWidget>(2, "m_TridStopGrp")->isEnabled());
    EXPECT_TRUE(On<QRadioButton>(2, "m_rbTrig_WaitFull")->isChecked());
    EXPECT_FALSE(On<QSpinBox>(2, "m_spTrig_Second")->isEnabled());
    EXPECT_EQ(On<QSpinBox>(2, "m_spTrig_Second")->value(), 1);
    EXPECT_EQ(On<QComboBox>(2, "m_cbWait4Trig_List")->currentText(), QStringLiteral("< 50%"));
    EXPECT_TRUE(Own<QRadioButton>("m_OP_Realtime")->isChecked());
}

TEST_F(ModeDialog, OkInLoggerModeStoresEveryPage)
{
    // Every page is changed but OK is pressed in logger mode, which proves that storing does not
    // depend on the page in view.
    Open();
    On<QSpinBox>(0, "m_sbRepeat_TimesEd")->setValue(7);
    Click(On<QCheckBox>(0, "m_cbDeviceRAM"));
    On<QSlider>(0, "m_DeviceRAM_Slider")->setValue(30);
    // A page has to be showing before its widgets can be clicked, hence the mode changes between
    // the clicks. Values set through setValue or setCurrentIndex do not need that.
    Click(Own<QRadioButton>("m_OP_Logger"));
    EXPECT_FALSE(dialog->Page(0)->isVisible());
    EXPECT_TRUE(dialog->Page(1)->isVisible());
    Click(On<QCheckBox>(1, "m_ckAnalysis"));
    Click(Own<QRadioButton>("m_OP_Monitor"));
    On<QComboBox>(2, "m_cbWait4Trig_List")->setCurrentIndex(3);
    Click(On<QRadioButton>(2, "m_rbTrig_Stop"));
    Click(Own<QRadioButton>("m_OP_Logger"));
    ClickOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Int(MS::kOperatingMode), 1);
    EXPECT_EQ(Int(MS::kRTRepeatTimes), 7);
    EXPECT_TRUE(Flag(MS::kRTDeviceRamLimit));
    EXPECT_EQ(Int(MS::kRTDeviceRamPercent), 30);
    // The flag is on in a fresh block, so the single click on the box turned it off.
    EXPECT_FALSE(Flag(MS::kLogProcessAfterStop));
    EXPECT_EQ(Int(MS::kMTTriggerPosition), 30);
    EXPECT_EQ(Int(MS::kMTTriggeredAction), 1);
    // The wait mode was not touched, so this is the fresh block's value, 1 for waiting on the
    // trigger.
    EXPECT_EQ(Int(MS::kMTWaitMode), 1);
}

TEST_F(ModeDialog, MinimumKeepsThePreviousCustomCount)
{
    MS::SetFlag(block.data(), MS::kLineLimit, true);
    MS::SetInt(block.data(), MS::kLineLimitCustom, 123456);
    Open();
    EXPECT_TRUE(On<QSpinBox>(0, "m_cbLineNum_CustEd")->isEnabled());
    Click(On<QRadioButton>(0, "m_cbLineNum_Min"));
    EXPECT_FALSE(On<QSpinBox>(0, "m_cbLineNum_CustEd")->isEnabled());
    // The count is set in code while its box is disabled. With Minimum chosen this 200000 must not
    // reach the record, which keeps 123456 for a later return to Custom.
    On<QSpinBox>(0, "m_cbLineNum_CustEd")->setValue(200000);
    ClickOK();
    EXPECT_EQ(Int(MS::kLineLimitMode), 2);
    EXPECT_EQ(Int(MS::kLineLimitCustom), 123456);
    // The limit in force comes from the mode, not from the custom count: mode 2 gives 10000
    // although 123456 is still stored.
    EXPECT_EQ(MS::LineLimit(block.data()), 10000);
}

TEST_F(ModeDialog, TriggerPositionsAndWaitTimesAreHeldWithinTheirControls)
{
    // Seconds are clamped to 1 to 300, so -5 becomes 1 and 400 becomes 300. Positions are matched
    // against the list instead: 55 is not rounded to a neighbour but falls back to item 0, which
    // stores 1.
    const struct
    {
        int32_t position, seconds;
        int item;            // shown
        int32_t storedPosition;
        int shownSeconds;
    } cases[] = {
        {0, 0, 0, 1, 1},
        {-20, -5, 0, 1, 1},
        {50, 400, 5, 50, 300},
        {55, 300, 0, 1, 300},      // no item: the first
        {100, 1, 10, 100, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        block = FreshBlock();
        MS::SetInt(block.data(), MS::kMTTriggerPosition, c.position);
        MS::SetInt(block.data(), MS::kMTWaitSeconds, c.seconds);
        Open();
        EXPECT_EQ(On<QComboBox>(2, "m_cbWait4Trig_List")->currentIndex(), c.item);
        EXPECT_EQ(On<QSpinBox>(2, "m_spTrig_Second")->value(), c.shownSeconds);
        // The loaded wait time is corrected in the record at once.
        EXPECT_EQ(Int(MS::kMTWaitSeconds), c.shownSeconds);
        ClickOK();
        // The position is read only after OK, because it is stored from the selected item; 0 and
        // -20 therefore both end as 1.
        EXPECT_EQ(Int(MS::kMTTriggerPosition), c.storedPosition);
    }
    block = FreshBlock();
    Open();
    On<QComboBox>(2, "m_cbWait4Trig_List")->setCurrentIndex(5);
    ClickOK();
    EXPECT_EQ(Int(MS::kMTTriggerPosition), 50);
}

// Two kinds of repair are checked. Numbers are clamped to the nearest limit, so a percentage of
// 1000 becomes 100 and 0 becomes 1, while an unknown choice falls back to a fixed option. OK then
// writes the repaired values over the damaged ones.
TEST_F(ModeDialog, DamagedValuesAreHeldWithinTheirControlsAndStoredSo)
{
    uint8_t *p = block.data();
    MS::SetInt(p, MS::kOperatingMode, 7);
    MS::SetInt(p, MS::kRTRepeatTimes, -5);
    MS::SetInt(p, MS::kRTDeviceRamPercent, 0);
    MS::SetInt(p, MS::kLineLimitMode, 9);
    MS::SetInt(p, MS::kLineLimitCustom, 5);
    MS::SetInt(p, MS::kLogSplitSize, 12);
    MS::SetInt(p, MS::kMTDeviceRamPercent, 1000);
    MS::SetInt(p, MS::kMTTriggeredAction, 3);
    MS::SetInt(p, MS::kMTWaitMode, 4);
    Open();
    EXPECT_TRUE(Own<QRadioButton>("m_OP_Realtime")->isChecked());
    EXPECT_EQ(On<QSlider>(0, "m_DeviceRAM_Slider")->value(), 1);
    EXPECT_EQ(On<QProgressBar>(0, "m_DeviceRAM_progressBar")->value(), 1);
    EXPECT_TRUE(On<QRadioButton>(0, "m_cbLineNum_Cust")->isChecked());
    EXPECT_EQ(On<QComboBox>(1, "m_cbFileSize")->currentIndex(), 0);
    EXPECT_EQ(On<QSlider>(2, "m_DeviceRAM_Slider")->value(), 100);
    EXPECT_TRUE(On<QRadioButton>(2, "m_rbTrig_WaitFull")->isChecked());
    EXPECT_TRUE(On<QRadioButton>(2, "m_rbWaitForTrigger")->isChecked());
    ClickOK();
    EXPECT_EQ(Int(MS::kOperatingMode), 0);
    EXPECT_EQ(Int(MS::kRTRepeatTimes), 0);
    EXPECT_EQ(Int(MS::kRTDeviceRamPercent), 1);
    EXPECT_EQ(Int(MS::kLineLimitMode), 0);
    // Mode 9 falls back to Custom, so the count is stored this time: 5 is raised to 10000, the
    // lowest count the control takes.
    EXPECT_EQ(Int(MS::kLineLimitCustom), 10000);
    EXPECT_EQ(Int(MS::kLogSplitSize), 0);
    EXPECT_EQ(Int(MS::kMTDeviceRamPercent), 100);
    EXPECT_EQ(Int(MS::kMTTriggeredAction), 0);
    // Unlike the other choices, which fall back to 0, an unknown wait mode becomes 1, the wait for
    // the trigger.
    EXPECT_EQ(Int(MS::kMTWaitMode), 1);
}

TEST_F(ModeDialog, MonitorModeOpensOnTheMonitorPageAndCancelStoresNothing)
{
    MS::SetInt(block.data(), MS::kOperatingMode, 2);
    Open();
    EXPECT_TRUE(Own<QRadioButton>("m_OP_Monitor")->isChecked());
    EXPECT_TRUE(dialog->Page(2)->isVisible());
    EXPECT_FALSE(dialog->Page(0)->isVisible());
    const std::vector<uint8_t> opened = block;
    // Both the mode and a box on another page are changed, so that a Cancel that stored either of
    // them would show up in the comparison.
    Click(Own<QRadioButton>("m_OP_Realtime"));
    Click(On<QCheckBox>(0, "m_cbRepeat"));
    Click(Own<QPushButton>("bnCancel"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(block, opened);
}

TEST_F(ModeDialog, TheDeviceFamilyNamesTheMemoryLimitOfTheAnalyserAndMonitorPages)
{
    Open();
    // The logger page gets the call as well, but only the texts on pages 0 and 2 are checked.
    for (int i = 0; i < PAConfigDlg::kPages; ++i)
        dialog->Page(i)->SetDeviceMemoryText("Gamma");
    EXPECT_EQ(On<QCheckBox>(0, "m_cbDeviceRAM")->text(), QStringLiteral("Gamma memory limitation"));
    EXPECT_EQ(On<QCheckBox>(2, "m_cbDeviceRAM")->text(), QStringLiteral("Gamma memory limitation"));
}

TEST_F(ModeDialog, TheStoredRecordReadsBackAtItsOffsetsInPython)
{
    // An amount other than the fixture's default shows that the stored figure comes from the
    // constructor argument.
    Open(123456);
    Click(On<QCheckBox>(0, "m_cbLineNum"));
    Click(On<QRadioButton>(0, "m_cbLineNum_Max"));
    On<QSpinBox>(0, "m_sbRepeat_TimesEd")->setValue(99);
    Click(Own<QRadioButton>("m_OP_Monitor"));
    Click(On<QRadioButton>(2, "m_rbWaitForStop"));
    EXPECT_FALSE(On<QWidget>(2, "m_TridStopGrp")->isEnabled());
    Click(On<QCheckBox>(2, "m_cbDeviceRAM"));
    On<QSlider>(2, "m_DeviceRAM_Slider")->setValue(75);
    On<QComboBox>(2, "m_cbWait4Trig_List")->setCurrentIndex(0);
    // Set in code, not by a click: waiting for the stop has just disabled the when-triggered
    // group, and Qt passes no mouse input to disabled widgets. The choice is still expected in the
    // record, as action 2 with 42 seconds.
    On<QRadioButton>(2, "m_rbTrig_WaitSecond")->setChecked(true);
    On<QSpinBox>(2, "m_spTrig_Second")->setValue(42);
    ClickOK();

    const QByteArray bytes(reinterpret_cast<const char *>(block.data()), int(block.size()));
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modes/tests/read_mode_settings.py"), {{QStringLiteral("block.bin"), bytes}});
    // Without a successful run there is no output worth parsing, so the test ends here and prints
    // the run.
    ASSERT_TRUE(run.ok()) << run;
    auto f = jxtest::NameValueLines<int64_t>(run.out);
    // The whole maps are compared, so a missing or extra name fails as well as a wrong value. The
    // custom count stays at 1000000 beside mode 1, as Maximum was chosen.
    const std::map<std::string, int64_t> expected = {
        {"iOperatingMode", 2},        {"iUsablePcMemoryKB", 123456}, {"fRTRepeat", 1},
        {"iRTRepeatTimes", 99},       {"fPCRamLimit", 0},            {"iPCRamLimitPercent", 50},
        {"fRTDeviceRamLimit", 0},     {"iRTDeviceRamPercent", 50},   {"reserved", 0},
        {"fLineLimit", 1},            {"iLineLimitMode", 1},         {"iLineLimitCustom", 1000000},
        {"iLogSplitSize", 0},         {"fLogProcessAfterStop", 1},   {"fMTRepeat", 0},
        {"iMTRepeatTimes", 0},        {"fMTDeviceRamLimit", 1},      {"iMTDeviceRamPercent", 75},
        {"iMTTriggerPosition", 1},    {"iMTWaitMode", 0},            {"iMTTriggeredAction", 2},
        {"iMTWaitSeconds", 42},       {"padding_sum", 0},
    };
    EXPECT_EQ(f, expected);
}

TEST_F(ModeDialog, GrabsOfTheDialogOnEachPage)
{
    // With the limit on, the analyser picture shows the memory slider enabled.
    MS::SetFlag(block.data(), MS::kRTDeviceRamLimit, true);
    Open();
    dialog->Page(0)->SetDeviceMemoryText("Analyser");
    dialog->Page(2)->SetDeviceMemoryText("Analyser");
    // Both arrays are indexed by page number, so their order has to follow the pages: analyser,
    // logger, monitor.
    const char *const names[] = {"pa_mode_dialog_analyser", "pa_mode_dialog_logger", "pa_mode_dialog_monitor"};
    const char *const radios[] = {"m_OP_Realtime", "m_OP_Logger", "m_OP_Monitor"};
    for (int i = 0; i < PAConfigDlg::kPages; ++i) {
        Click(Own<QRadioButton>(radios[i]));
        EXPECT_TRUE(dialog->Page(i)->isVisible());
        const QPixmap grab = dialog->grab();
        EXPECT_FALSE(grab.isNull());
        SaveWidgetGrab(grab, QString::fromLatin1(names[i]));
    }
    // The pictures of the three modes are there.
    for (const char *name : {"m_OP_Realtime_Img", "m_OP_Logger_Img", "m_OP_Monitor_Img"})
        EXPECT_FALSE(Own<QLabel>(name)->pixmap(Qt::ReturnByValue).isNull()) << name;
}

} // namespace
} // namespace mode_dialog_test
