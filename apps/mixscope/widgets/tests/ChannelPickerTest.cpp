#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/protocol/tests/TraceWords.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cDetectDataRate.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "apps/mixscope/widgets/tests/I2CSettingsPage.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlinkx/AcqlinkxControl.h"
#include "testing/EventLoopWait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace RL = RuntimeLibraryLoader;

struct RateCase
{
    int rate;
    bool bitRateRow;
    int mode;
    QString text;
};

class RateTexts : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(RateTexts, Text)
{
    const RateCase &c = GetParam();
    EXPECT_EQ(cChannelWidget::RateText(c.rate, c.bitRateRow, c.mode), c.text) << c.rate;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RateTexts,
    ::testing::Values(RateCase{1999, true, 0, "999 Hz (1999 bps)"}, RateCase{2000, true, 0, "1 KHz (2000 bps)"},
                      RateCase{100000, true, 0, "50 KHz (100000 bps)"},
                      RateCase{100001, true, 0, "50 KHz (100 Kbps)"}, RateCase{250000, true, 4, "250 KHz (125 Kbps)"},
                      RateCase{1999, false, 0, "999 Hz"}, RateCase{2000000, false, 0, "1000 KHz"},
                      RateCase{0, true, 0, "--- KHz"}, RateCase{-1, false, 0, "--- KHz"}));

struct BitRateCase
{
    int mode;
    bool useEdit;
    int rate;
    QString shown;
    QString unit;
    int readBack;
};

class BitRateModes : public ::testing::TestWithParam<BitRateCase>
{
};

TEST_P(BitRateModes, ShownAndReadBack)
{
    const BitRateCase &c = GetParam();
    cChannelWidget w;
    w.EnableBitRate("Data Rate:", c.useEdit, c.mode);
    w.SetBitRate(c.rate);
    auto *edit = w.findChild<QLineEdit *>("m_DataRateEdit");
    auto *combo = w.findChild<QComboBox *>("m_DataRateCombo");
    EXPECT_EQ(c.useEdit ? edit->text() : combo->currentText(), c.shown);
    EXPECT_EQ(w.findChild<QLabel *>("m_DataRateNameUnit")->text(), c.unit);
    EXPECT_EQ(w.GetBitRate(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Table, BitRateModes,
                         ::testing::Values(BitRateCase{0, true, 125000, "125", "Kbps", 125000},
                                           BitRateCase{0, false, 125000, "125000", "bps", 125000},
                                           BitRateCase{1, true, 9600, "9600", "bps", 9600},
                                           BitRateCase{2, false, 400000, "400", "Kbps", 400000},
                                           BitRateCase{4, true, 1000000, "500", "Kbps", 1000000},
                                           BitRateCase{5, true, 33333, "33", "KHz", 33000},
                                           BitRateCase{2, true, 1999, "1", "Kbps", 1000}));

TEST(ChannelPicker, NotANumberReadsZero)
{
    cChannelWidget w;
    w.EnableBitRate("Data Rate:", true, 2);
    w.findChild<QLineEdit *>("m_DataRateEdit")->setText("fast");
    EXPECT_EQ(w.GetBitRate(), 0);
}

TEST(ChannelPicker, RowsOutsideTheTableAreIgnored)
{
    cChannelWidget w;
    w.Init(16, 3, 0, nullptr, false, false);
    w.SetRowChannel(1, 7);
    EXPECT_EQ(w.GetRowChannel(1), 7);
    for (int row : {-1, 3, 16, 1000}) {
        w.SetRowChannel(row, 5);
        w.SetRowEnabled(row, false);
        w.SetRowChecked(row, true);
        w.SetChannelLabel(row, "x");
        EXPECT_EQ(w.GetRowChannel(row), 0) << row;
    }
    cChannelWidget::StopDataRateDetect();
}

TEST(ChannelPicker, NoPictureHidesThePictureAndBothPorts)
{
    cChannelWidget w;
    w.Init(16, 0, 6, nullptr, false, false);
    EXPECT_TRUE(w.findChild<QGraphicsView *>("m_ConnectorObj")->isHidden());
    EXPECT_TRUE(w.findChild<QRadioButton *>("m_ExtnedPort_Btn")->isHidden());
    EXPECT_TRUE(w.findChild<QRadioButton *>("m_LA_Port_Btn")->isHidden());
    w.onTimeOut();
    EXPECT_TRUE(w.findChild<QLabel *>("m_ChName")->isHidden()) << "no rows";
    cChannelWidget::StopDataRateDetect();
}

TEST(ChannelPicker, TwoQuickChannelChangesRestartOnceAfterTheLast)
{
    cChannelWidget w;
    cThresWidget thres;
    w.Init(16, 2, 0, &thres, false, false);
    w.SetChannelLabel(0, "SCL");
    QCoreApplication::sendPostedEvents();
    QTimer *initial = w.PendingRestart();
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->interval(), 200);

    w.SetRowChannel(0, 3);
    w.SetRowChannel(0, 5);
    QCoreApplication::sendPostedEvents(); // the queued restarts arrive; no time passes
    QTimer *pending = w.PendingRestart();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(w.findChildren<QTimer *>().count(pending), 1);
    EXPECT_TRUE(pending->isActive());
    EXPECT_EQ(cChannelWidget::Detector(), nullptr) << "nothing started before the timer";

    emit pending->timeout({});
    EXPECT_EQ(w.PendingRestart(), nullptr);
    ASSERT_NE(cChannelWidget::Detector(), nullptr);
    EXPECT_EQ(cChannelWidget::Detector()->Channel(), 5);
    EXPECT_EQ(w.findChild<QLabel *>("m_ChName")->text(), "SCL [5]");

    // A threshold move restarts the same way, and the detector takes the widget's value.
    thres.SetThreshold(-500);
    ASSERT_NE(w.PendingRestart(), nullptr);
    emit w.PendingRestart()->timeout({});
    EXPECT_EQ(cChannelWidget::Detector()->Threshold(), -500);
    cChannelWidget::StopDataRateDetect();
    EXPECT_EQ(cChannelWidget::Detector(), nullptr);
}

TEST(DataRateDetector, IntervalTexts)
{
    EXPECT_EQ(cDetectDataRate::IntervalText(1500000), "1.5 us");
    EXPECT_EQ(cDetectDataRate::IntervalText(2000), "2 ns");
    EXPECT_EQ(cDetectDataRate::IntervalText(999), "999 ps");
    EXPECT_EQ(cDetectDataRate::IntervalText(1234567), "1.235 us");
    EXPECT_EQ(cDetectDataRate::IntervalText(3000000000ull), "3 ms");
    EXPECT_EQ(cDetectDataRate::IntervalText(2000000000000ull), "2 S");
}

TEST(DataRateDetector, TheFirstKibibyteIsSkipped)
{
    cDetectDataRate detector(nullptr, nullptr, 16);
    detector.SetChannel(3);
    TraceWords words;
    words.clock(3, 100, 100); // 804 bytes of a 1 MHz clock on channel 3
    ASSERT_LT(words.bytes.size(), 1023u);
    std::vector<uint8_t> block = words.bytes;
    block.resize(1023, 0x80); // gap bytes up to 1023 (the tail is less than a word)
    EXPECT_EQ(detector.MeasureBlock(block.data(), 1023), 2000000) << "1023 bytes are measured whole";
    std::vector<uint8_t> exact(1024, 0);
    std::copy(words.bytes.begin(), words.bytes.end(), exact.begin());
    EXPECT_EQ(detector.MeasureBlock(exact.data(), 1024), -1) << "nothing is left after the skip";
    std::vector<uint8_t> longer(1024, 0);
    longer.insert(longer.end(), words.bytes.begin(), words.bytes.end());
    EXPECT_EQ(detector.MeasureBlock(longer.data(), int64_t(longer.size())), 2000000) << "measured from byte 1024";
}

class DetectorOverStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.loaded());
        RL::setLibraryFolder(QString::fromStdString(standIn.folder()));
        standIn.setResult("paInit", -1, 1);
        standIn.setResult("paInitExt", -1, 1);
        ASSERT_TRUE(RL::load());
        standIn.reset();
        CurrentDeviceSlot = 2;
    }
    void TearDown() override
    {
        cChannelWidget::StopDataRateDetect();
        RL::unload();
        RL::setLibraryFolder(QString());
        CurrentDeviceSlot = 0;
    }
    ScriptedModalDialogs dialogs;
    AcqlinkxStandIn standIn;
};

TEST_F(DetectorOverStandIn, CaptureSetUpIsTheDetectionSequence)
{
    cDetectDataRate detector(nullptr, nullptr, 32);
    detector.SetChannel(3);
    detector.SetThreshold(-500);
    detector.SetupCapture();
    const std::vector<std::string> expected = {
        "paSetSampleRate(2,200000000)", "paSetLAThresholdEx(2,-500,0)", "paSendCmd(2,6,",
        "paSetDDRParam(2,0,1)",         "paSetDDRParam(2,2,4)",          "paSetDDRParam(2,3,0)",
        "paEnablePureLAMode(2,1)",      "paEnableLAMode(2,0)",           "paEnableNoPAMode(2,0)",
        "paSetStateMode(2,1,3)",        "paSetStateMode(2,0,2)",         "paSetChMaskLo(2,8)",
        "paSetChMaskHi(2,0)",           "paEnableExtPin(2,0)",           "laSetTrigPos(2,0,1",
        "paSetTrigDelay(2,0)",          "paSetBlockSize(2,2)",           "paSetTimeOutValue(2,500)",
        "paSetPassCnt(2,0)",            "paSendCmd(2,1,",                "paInitReadQueue(2,2,16)"};
    const std::vector<std::string> calls = standIn.calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].rfind(expected[i], 0), 0u) << i << ": " << calls[i];
    EXPECT_NE(calls[19].find("1180"), std::string::npos) << calls[19];
}

TEST_F(DetectorOverStandIn, AMissingDeviceStartsNoDetection)
{
    standIn.setResult("paIsConnectDev", 2, -4);
    cChannelWidget w;
    w.StartDataRateDetect(3);
    EXPECT_EQ(cChannelWidget::Detector(), nullptr);
    EXPECT_EQ(w.findChild<QLabel *>("m_Freq")->text(), "--- KHz");
}

TEST_F(DetectorOverStandIn, AnUnpluggedAnalyserShowsNoRateInRed)
{
    cChannelWidget w;
    w.EnableBitRate("Data Rate:", true, 0);
    w.StartDataRateDetect(3);
    ASSERT_NE(cChannelWidget::Detector(), nullptr);
    standIn.setResult("paIsConnectDev", 2, -4);
    // The thread finds the device gone within a pass; a bounded wait on that.
    // QTRY_ macros return quietly on a time-out outside a QTest run; qWaitFor's answer is checked.
    ASSERT_TRUE(WaitUntil([] { return cChannelWidget::Detector()->Rate() == -1; }));
    w.On_UpdateWaveformUI();
    auto *freq = w.findChild<QLabel *>("m_Freq");
    EXPECT_EQ(freq->text(), "--- KHz");
    EXPECT_EQ(freq->styleSheet(), "QLabel { color : red; }");
    EXPECT_FALSE(w.findChild<QPushButton *>("m_GetBitrateBtn")->isEnabled());
}

TEST(ChannelPicker, SettingsPageComposite)
{
    I2CSettingsPage settings(0, 1);
    settings.picker->SetBitRate(400000);
    settings.thres->ShowSchmitt(true);
    settings.page.show();
    settings.picker->onTimeOut();
    cChannelWidget::StopDataRateDetect();
    SaveWidgetGrab(settings.page.grab(), "settings_page_composite");
    EXPECT_EQ(settings.picker->findChild<QLabel *>("m_ChName")->text(), "SCL [0]");
}
