// The PWM settings page and filter widget under the offscreen platform, created through the
// module's slots as the core's dialogs create them, and a chart of a decode drawn.
#include "apps/mixscope/protocol/modules/pwm/PWMFilterWidget.h"
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMSetDlg.h"
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;

namespace pwmpagetest {

// Every test gets a newly registered module and its own session. Here the page is filled from the
// parameter block when it is created, and SettingOK writes it back. A test that needs stored
// values must therefore write them through block() before calling page(), and read results only
// after SettingOK.
struct PWMPages : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterPWMModule());
        // Registration has to come first, since the session finds the module by this id.
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
    }
    // The session is a member of the fixture, so it is destroyed only after this call.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }
    uint8_t *block() { return session.GetParamData(); }
    int32_t field(int offset) { return B::Get<int32_t>(block(), offset); }
    // The cast relies on the module's slot making a cPWMSetDlg. The caller owns the page, so it is
    // gone before the fixture's session is. It is shown here because isVisible() stays false for
    // the children of a hidden window.
    std::unique_ptr<cPWMSetDlg> page()
    {
        auto p = std::unique_ptr<cPWMSetDlg>(static_cast<cPWMSetDlg *>(session.CreateSettingWidget(0)));
        p->show();
        return p;
    }
    // A click on a checkable group box's title check box, from the keyboard.
    static void toggle(QGroupBox *box) { QTest::keyClick(box, Qt::Key_Space); }
    // QTest clicks the centre by default, which can miss a check box stretched wider than its
    // text. Four pixels from the left edge at half height lands on the indicator.
    static void toggle(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }
    PAProtocolSession session;
};

TEST_F(PWMPages, DefaultsShowTheFirstChannelAndTheNextToAdd)
{
    auto p = page();
    EXPECT_EQ(p->objectName(), QStringLiteral("cPWMSetDlg"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("PWM Settings"));
    EXPECT_TRUE(p->ChannelGroup(0)->isChecked());
    EXPECT_TRUE(p->ChannelGroup(0)->isEnabled());
    EXPECT_FALSE(p->ChannelGroup(1)->isChecked());
    EXPECT_TRUE(p->ChannelGroup(1)->isEnabled());
    // Only the channel after the last checked one is offered. With PWM #1 alone checked, index 1
    // is enabled and indexes 2 to 5 are not.
    for (int k = 2; k < 6; ++k)
        EXPECT_FALSE(p->ChannelGroup(k)->isEnabled()) << k;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(p->ChannelGroup(k)->title(), QStringLiteral("PWM #%1").arg(k + 1));
        // Each channel defaults to a pair of neighbouring lines, so PWM #3 (k = 2) has its pulse
        // on 4 and its direction on 5.
        EXPECT_EQ(p->PulseBox(k)->value(), 2 * k);
        EXPECT_EQ(p->DirectionBox(k)->value(), 2 * k + 1);
        EXPECT_FALSE(p->DirectionCheck(k)->isChecked());
        EXPECT_FALSE(p->DirectionBox(k)->isEnabled());
        EXPECT_FALSE(p->DirectionMessage(k)->isEnabled());
        EXPECT_EQ(p->DirectionMessage(k)->itemText(0), QStringLiteral("High(1): Positive"));
        EXPECT_EQ(p->DirectionMessage(k)->itemText(1), QStringLiteral("Low(0): Positive"));
    }
    EXPECT_TRUE(p->DutyButton()->isChecked());
    EXPECT_FALSE(p->FreqButton()->isChecked());
    EXPECT_FALSE(p->RPMButton()->isChecked());
    EXPECT_EQ(p->SampleRateBox()->count(), 10);
    EXPECT_EQ(p->SampleRateBox()->currentText(), QStringLiteral("1MHz"));
    EXPECT_EQ(p->ThresWidget()->GetThreshold(), 1600);
    EXPECT_TRUE(p->ThresWidget()->isVisible());
    EXPECT_GE(p->ThresWidget()->height(), 100) << "the threshold widget keeps its form's height";
    EXPECT_FALSE(p->RS485Tx()->isVisible());
    EXPECT_FALSE(p->RS485Rx()->isVisible());
}

TEST_F(PWMPages, ChannelsAreAddedAndClearedAsAChain)
{
    auto p = page();
    toggle(p->ChannelGroup(1));
    ASSERT_TRUE(p->ChannelGroup(1)->isChecked());
    EXPECT_TRUE(p->ChannelGroup(2)->isEnabled()) << "checking PWM #2 offers PWM #3";
    toggle(p->ChannelGroup(2));
    toggle(p->DirectionCheck(2));
    ASSERT_TRUE(p->DirectionCheck(2)->isChecked());
    EXPECT_TRUE(p->DirectionBox(2)->isEnabled());
    EXPECT_TRUE(p->DirectionMessage(2)->isEnabled());

    // Clearing PWM #2 breaks the chain, so the later channels must lose their checks, their
    // direction checks and their enabled state together.
    toggle(p->ChannelGroup(1));
    EXPECT_FALSE(p->ChannelGroup(1)->isChecked());
    for (int k = 2; k < 6; ++k) {
        EXPECT_FALSE(p->ChannelGroup(k)->isChecked()) << k;
        EXPECT_FALSE(p->ChannelGroup(k)->isEnabled()) << k;
        EXPECT_FALSE(p->DirectionCheck(k)->isChecked()) << k;
    }
    // isEnabled() would be false here because the group itself is disabled. isEnabledTo() leaves
    // the group's own state out and asks only about the controls inside it.
    EXPECT_TRUE(p->DirectionBox(2)->isEnabledTo(p->ChannelGroup(2))) << "the direction controls keep their state";
    p->SettingOK();
    EXPECT_EQ(field(P::kEnabledCount), 1);
    EXPECT_EQ(field(P::kLineCount), 1);
}

TEST_F(PWMPages, ClearingTheFirstChannelLeavesNone)
{
    auto p = page();
    toggle(p->ChannelGroup(0));
    EXPECT_FALSE(p->ChannelGroup(0)->isChecked());
    for (int k = 1; k < 6; ++k)
        EXPECT_FALSE(p->ChannelGroup(k)->isEnabled()) << k;
    // With no channel checked, OK must still write the block, so that the count, the enabled flag
    // and the line map all drop the old first channel.
    p->SettingOK();
    EXPECT_EQ(field(P::kEnabledCount), 0);
    EXPECT_EQ(block()[P::kEnabled], 0);
    EXPECT_EQ(block()[P::kBitIndex], P::kNoLine);
}

TEST_F(PWMPages, LineChannelsMakeTheChannelMask)
{
    // Channel 3 on input 7 with its direction on input 30 (a stored line past the word's 24).
    B::Put<int32_t>(block(), P::kLineChannels + 8 * 2 + 4, 30);
    // PWM #2 is stored as enabled so that the page opens with PWM #3 offered; a disabled group
    // would ignore the key press below.
    block()[P::kEnabled + 1] = 1;
    auto p = page();
    EXPECT_EQ(p->DirectionBox(2)->value(), 30) << "a stored line above 23 is shown as stored";
    toggle(p->ChannelGroup(2));
    p->PulseBox(2)->setValue(7);
    toggle(p->DirectionCheck(2));
    p->SettingOK();
    const uint64_t bits = 0xFull | (0x3Full << 6) | (1ull << 30);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kChannelMask), bits);
    EXPECT_EQ(B::Get<uint64_t>(block(), B::kSecondMask), 0u);
    // Each channel takes eight bytes here, pulse first and direction four bytes later, so channel
    // index 2 starts at 16 and its direction is at 20.
    EXPECT_EQ(field(P::kLineChannels + 16), 7);
    EXPECT_EQ(field(P::kLineChannels + 20), 30);
    // The bit index has one byte per line, pulse at 2k and direction at 2k + 1. Unlike the mask it
    // leaves out channels that are off, so byte 6, the pulse of #4, holds kNoLine.
    EXPECT_EQ(block()[P::kBitIndex + 4], 7);
    EXPECT_EQ(block()[P::kBitIndex + 5], 30);
    EXPECT_EQ(block()[P::kBitIndex + 6], P::kNoLine);
    EXPECT_EQ(field(P::kEnabledCount), 3);
    // Three pulse lines and one direction line.
    EXPECT_EQ(field(P::kLineCount), 4);
    const uint8_t inUse[12] = {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(block() + P::kLinesInUse, inUse, 12));
}

TEST_F(PWMPages, SpinBoxesStayOnTheWordsLines)
{
    auto p = page();
    JxSpinBox *box = p->PulseBox(1);
    EXPECT_EQ(box->minimum(), 0);
    EXPECT_EQ(box->maximum(), 23);
    // A value out of range moves to the nearest end instead of being refused.
    box->setValue(31);
    EXPECT_EQ(box->value(), 23);
    box->setValue(-1);
    EXPECT_EQ(box->value(), 0);
}

TEST_F(PWMPages, ThePortMapsOnlyTheRs485Lines)
{
    block()[P::kPort] = 1;
    block()[P::kEnabled + 1] = 1;
    block()[P::kRS485Tx] = 1;
    block()[P::kRS485Rx] = 1;
    auto p = page();
    EXPECT_TRUE(p->RS485Tx()->isChecked());
    EXPECT_TRUE(p->RS485Rx()->isChecked());
    // Once the port is chosen, the controls that pick lines and the threshold no longer apply and
    // are disabled.
    EXPECT_FALSE(p->PulseBox(0)->isEnabled());
    EXPECT_FALSE(p->DirectionCheck(1)->isEnabled());
    EXPECT_FALSE(p->ThresWidget()->isEnabled());
    p->SettingOK();
    // Only the pulse slots of the first two channels, 0 and 2, are mapped. Their direction slots
    // and the other channels stay at kNoLine.
    uint8_t want[12];
    std::memset(want, P::kNoLine, sizeof want);
    want[0] = 14;
    want[2] = 15;
    EXPECT_EQ(0, std::memcmp(block() + P::kBitIndex, want, 12));
}

TEST_F(PWMPages, DefaultThenOkKeepsTheChannelsAndTheRate)
{
    auto p = page();
    // Each setting is moved off its default first, so the checks below can tell a restored value
    // from an untouched one.
    toggle(p->ChannelGroup(1));
    p->SampleRateBox()->setCurrentIndex(6);
    p->RPMButton()->setChecked(true);
    toggle(p->DirectionCheck(0));
    p->DirectionMessage(0)->setCurrentIndex(1);
    p->PulseBox(0)->setValue(20);
    p->ThresWidget()->SetThreshold(800);
    p->SettingDefault();
    EXPECT_FALSE(p->ThresWidget()->isEnabled());
    p->SettingOK();
    const uint8_t *b = block();
    EXPECT_EQ(b[P::kDuty], 1);
    EXPECT_EQ(b[P::kRPM], 0);
    // The line, direction and polarity settings go back for all six channels, including the pulse
    // line set to 20 above.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(field(P::kLineChannels + 8 * k), 2 * k);
        EXPECT_EQ(field(P::kLineChannels + 8 * k + 4), 2 * k + 1);
        EXPECT_EQ(b[P::kDirection + k], 0);
        EXPECT_EQ(field(P::kPolarity + 4 * k), 0);
    }
    EXPECT_EQ(B::Get<uint16_t>(b, P::kThreshold), 1600);
    // The enabled channels and the sample rate are not part of the defaults, so PWM #2 and rate
    // choice 6 survive.
    EXPECT_EQ(b[P::kEnabled], 1);
    EXPECT_EQ(b[P::kEnabled + 1], 1);
    EXPECT_EQ(field(P::kEnabledCount), 2);
    EXPECT_EQ(field(P::kRateChoice), 6);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSampleRate), 20000000u);
    EXPECT_EQ(b[P::kBitIndex + 2], 2);
}

TEST_F(PWMPages, TheFilterWidgetIsEmpty)
{
    std::unique_ptr<PWMFilterWidget> w(static_cast<PWMFilterWidget *>(session.CreateFilterWidget(0, 0)));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("PWMFilterWidget"));
    EXPECT_EQ(w->size(), QSize(285, 381));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form"));
    EXPECT_TRUE(w->findChildren<QWidget *>().isEmpty());
    // With no child widgets there is nothing to apply or clear; these calls only have to return.
    w->FilterApply();
    w->FilterClear();
    w->FilterUpdate2UI();
}

TEST_F(PWMPages, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // mkpath also succeeds when the folder already exists. If it cannot be made, the save below
    // fails and reports it.
    QDir().mkpath(folder);
    auto p = page();
    toggle(p->ChannelGroup(1));
    toggle(p->DirectionCheck(1));
    EXPECT_TRUE(p->grab().save(folder + QStringLiteral("/pwm_settings_page.png")));

    // A chart after a decode: two channels, one with a duty cycle that rises and falls.
    pwmtest::KeepChannels(block(), 0);
    pwmtest::UseChannel(block(), 0, 0);
    pwmtest::UseChannel(block(), 1, 2);
    JxGraphicContainer chart;
    chart.resize(900, 420);
    ASSERT_TRUE(session.AttachChart(&chart));
    chart.GetView(0)->ShowLastPoints(200);
    pwmtest::Lines l;
    // Input 23 is high from the first sample, so the capture has a state with both pulse lines low
    // before their first rising edges at 50 and 60.
    l.High(23, 0, 50);
    // The high time climbs by 3 samples a period from 10 to 160 at i = 50, then falls to 13 at i =
    // 99. Over a period of 200 that is a duty cycle from 5% up to 80% and back.
    std::vector<uint64_t> highs;
    for (int i = 0; i < 100; ++i)
        highs.push_back(uint64_t(10 + (i < 50 ? i : 100 - i) * 3));
    l.Pulse(0, 50, 200, highs, 100);
    // Fifty periods of 400 samples last as long as the hundred periods of 200 above, so both
    // curves span the same time. This one stays at 25%.
    l.Pulse(2, 60, 400, {100}, 50);
    const patest::CaptureStreamWriter w = l.Words();
    // The reset comes before the words, which go in with a single call followed by one without
    // data.
    session.ResetDecode();
    session.RunProtocolDecode(w.Data(), w.Length(), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    chart.show();
    EXPECT_TRUE(chart.grab().save(folder + QStringLiteral("/pwm_chart.png")));
}

} // namespace pwmpagetest
