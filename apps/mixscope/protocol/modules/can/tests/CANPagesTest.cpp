// The CAN settings page and filter widget under QTest offscreen: the stored block shown and
// stored back, the data-phase and sample rates, the sample point, the port choice, and the
// filter's ranges through its controls.
#include "apps/mixscope/protocol/modules/can/CANFilterWidget.h"
#include "apps/mixscope/protocol/modules/can/cCANFilter.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/cCANSetDlg.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "ui_CANFilterWidget.h"
#include "ui_cCANSetDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace canpagestest {

namespace B = PAParamBlock;
namespace P = CANParamBlock;
namespace F = CANFilterBlock;

// These tests build the page without a session, so the protocol id is put into the block here.
struct Param : cCANParam
{
    Param() { B::Put<uint32_t>(Block(), B::kProtocolId, P::kProtocolId); }
};

// Asks a fresh parameter object what SetSampleRate makes of a rate. The expected values then
// follow the setter's own rounding and need no second list of rates here.
uint64_t snapped(uint64_t rate)
{
    cCANParam p;
    p.SetSampleRate(rate);
    return p.SampleRate();
}

// The nominal rate is 2000 kbit/s and the chosen data rate only 1000, so OK raises the data rate
// to 2000. The sample rate is then asked for as 16 times that, 32 MHz, before it is rounded to a
// rate the setter accepts.
TEST(CANSetDlg, DataPhaseRateFollowsTheNominalRateWithFD)
{
    Param param;
    param.SetBitRate(2000000);
    cCANSetDlg page(&param);
    EXPECT_EQ(page.ChannelWidget()->GetBitRate(), 2000000);
    page.Form()->m_cbCANFD->setChecked(true);
    page.Form()->m_cbDataPhase->setCurrentText(QStringLiteral("1000"));
    page.SettingOK();
    EXPECT_EQ(param.DataRate(), 2000) << "raised to the nominal rate";
    EXPECT_TRUE(param.FdEnabled());
    EXPECT_EQ(param.SampleRate(), snapped(32000000));
    EXPECT_EQ(B::Get<int32_t>(param.Block(), P::kExponent), 5);
}

// Even with FD off, the sample rate comes from the data rate: 16 * 1000 kbit/s = 16 MHz, not 16
// times the nominal 500.
TEST(CANSetDlg, DefaultDataRateSetsTheSampleRateWithoutFD)
{
    Param param;
    cCANSetDlg page(&param);
    EXPECT_EQ(page.Form()->m_cbDataPhase->count(), 20);
    EXPECT_EQ(page.Form()->m_cbDataPhase->itemText(0), QStringLiteral("500"));
    EXPECT_EQ(page.Form()->m_cbDataPhase->itemText(19), QStringLiteral("10000"));
    EXPECT_EQ(page.Form()->m_cbDataPhase->currentText(), QStringLiteral("1000"));
    EXPECT_FALSE(page.Form()->m_cbCANFD->isChecked());
    page.SettingOK();
    EXPECT_EQ(param.SampleRate(), snapped(16000000));
    // The list offers 500, but OK stores no data rate below 1000, so the stored value differs from
    // the one chosen.
    page.Form()->m_cbDataPhase->setCurrentText(QStringLiteral("500"));
    page.SettingOK();
    EXPECT_EQ(param.DataRate(), 1000) << "500 is stored as the lowest rate, 1000";
}

// The slider runs from 70 to 80, so a stored 85 cannot be shown; OK then writes the shown 80 over
// it.
TEST(CANSetDlg, SamplePointOutsideTheRangeShowsAs80)
{
    Param param;
    param.SetSamplePoint(85);
    cCANSetDlg page(&param);
    EXPECT_EQ(page.Form()->m_sdSamplePoint->minimum(), 70);
    EXPECT_EQ(page.Form()->m_sdSamplePoint->maximum(), 80);
    EXPECT_EQ(page.Form()->m_sdSamplePoint->value(), 80);
    EXPECT_EQ(page.Form()->m_txtSamplePoint->text(), QStringLiteral("Sample Point [80%]"));
    page.SettingOK();
    EXPECT_EQ(param.SamplePoint(), 80);
    // The slot is called directly, as a drag would do, and must update the label by itself.
    page.on_m_sdSamplePoint_sliderMoved(72);
    EXPECT_EQ(page.Form()->m_txtSamplePoint->text(), QStringLiteral("Sample Point [72%]"));
}

TEST(CANSetDlg, WithoutThePortCapabilityThePortByteStaysZero)
{
    Param param;
    B::Put<int32_t>(param.Block(), P::kChannel, 3);
    cCANSetDlg page(&param);
    EXPECT_TRUE(page.ThresWidget()->isEnabled());
    EXPECT_EQ(page.ChannelWidget()->GetRowChannel(0), 3);
    // The port chosen on the widget must not reach the block while the capability bit is missing.
    // OK stores the plain channel instead: channel 3 gives the mask 1 << 3.
    page.ChannelWidget()->SetLAPort(true);
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kPort], 0);
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask), uint64_t(1) << 3);
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kSecondMask), 0u);
    EXPECT_EQ(B::Get<int32_t>(param.Block(), P::kChannel), 3);
}

TEST(CANSetDlg, WithThePortCapabilityTheCanPortIsStored)
{
    Param param;
    // The capability and the port byte are set before the page is built, because the constructor
    // already reads them: the checks right after it expect the threshold control disabled and the
    // CAN port selected.
    B::Put<uint32_t>(param.Block(), P::kCapabilities, P::kCapabilityPort);
    param.Block()[P::kPort] = 1;
    cCANSetDlg page(&param);
    EXPECT_FALSE(page.ThresWidget()->isEnabled());
    EXPECT_TRUE(page.ChannelWidget()->IsExtendedPort());
    page.SettingOK();
    EXPECT_EQ(param.Block()[P::kPort], 1);
    EXPECT_EQ(B::Get<uint16_t>(param.Block(), P::kPortWord), 0x8000);
    // No logic channel is in use on the CAN port, so OK keeps the default mask of all ones, where
    // the channel case above narrows it to one bit.
    EXPECT_EQ(B::Get<uint64_t>(param.Block(), B::kChannelMask), ~uint64_t(0)) << "the mask is left";
}

// The block starts with values that differ from the defaults, so the test can tell a change of the
// controls from a change of the block.
TEST(CANSetDlg, DefaultsTouchTheControlsOnly)
{
    Param param;
    param.SetFdEnabled(true);
    param.SetIsoCrc(false);
    param.SetDataRate(4000);
    cCANSetDlg page(&param);
    EXPECT_TRUE(page.Form()->m_cbCANFD->isChecked());
    EXPECT_TRUE(page.Form()->m_rbNon_ISO_CRC->isChecked());
    page.SettingDefault();
    EXPECT_FALSE(page.Form()->m_cbCANFD->isChecked());
    EXPECT_TRUE(page.Form()->m_rbISO_CRC->isChecked());
    EXPECT_EQ(page.Form()->m_cbDataPhase->currentText(), QStringLiteral("1000"));
    EXPECT_EQ(page.ThresWidget()->GetThreshold(), 1600);
    EXPECT_EQ(param.DataRate(), 4000) << "the block is written only by OK";
}

// ---- Filter widget ---------------------------------------------------------------------------

struct ApplyCase
{
    // First the texts and check boxes put into the controls, then the block values expected after
    // FilterApply. The limits of a range are compared only when that range is expected to be
    // active.
    const char *name;
    const char *from1, *to1, *from2, *to2, *lenFrom, *lenTo;
    bool base, extended, error;
    int enabled;
    int active1, low1, high1, lenActive, lenLow, lenHigh;
};

TEST(CANFilterWidget, ApplyTable)
{
    // One filled end is enough to make a range active. The open end goes to its limit: 0 below,
    // 0x1FFFFFFF (29 bits) above for identifiers and 15 for lengths. Identifiers are read as hex,
    // and "20" to "10" is stored as 0x10 to 0x20. Text that is not a number still counts as filled
    // and reads as 0.
    const ApplyCase cases[] = {
        {"everything empty", "", "", "", "", "", "", false, false, false, 0, 0, 0, 0, 0, 0, 0},
        {"From 7FF only", "7FF", "", "", "", "", "", false, false, false, 1, 1, 0x7FF, 0x1FFFFFFF, 0, 0, 0},
        {"ends swapped", "20", "10", "", "", "", "", false, false, false, 1, 1, 0x10, 0x20, 0, 0, 0},
        {"length range", "", "", "", "", "", "4", false, false, false, 1, 0, 0, 0, 1, 0, 4},
        {"length From only", "", "", "", "", "9", "", false, false, false, 1, 0, 0, 0, 1, 9, 15},
        {"base format alone", "", "", "", "", "", "", true, false, false, 1, 0, 0, 0, 0, 0, 0},
        {"error alone", "", "", "", "", "", "", false, false, true, 1, 0, 0, 0, 0, 0, 0},
        {"not a number", "xyz", "", "", "", "", "", false, false, false, 1, 1, 0, 0x1FFFFFFF, 0, 0, 0},
    };
    for (const ApplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        cCANFilter filter(nullptr);
        CANFilterWidget w(&filter);
        auto *ui = w.Form();
        ui->m_edIDFrom1->setText(QString::fromLatin1(c.from1));
        ui->m_edIDTo1->setText(QString::fromLatin1(c.to1));
        ui->m_edIDFrom2->setText(QString::fromLatin1(c.from2));
        ui->m_edIDTo2->setText(QString::fromLatin1(c.to2));
        ui->m_cbLenFrom->setText(QString::fromLatin1(c.lenFrom));
        ui->m_cbLenTo->setText(QString::fromLatin1(c.lenTo));
        ui->m_cbStandardFrame->setChecked(c.base);
        ui->m_cbExtendFrame->setChecked(c.extended);
        ui->m_cbError->setChecked(c.error);
        w.FilterApply();
        const uint8_t *b = filter.Block();
        EXPECT_EQ(B::Get<int32_t>(b, F::kEnabled), c.enabled);
        EXPECT_EQ(b[F::kIdActive], c.active1);
        if (c.active1) {
            EXPECT_EQ(B::Get<int32_t>(b, F::kIdLow), c.low1);
            EXPECT_EQ(B::Get<int32_t>(b, F::kIdHigh), c.high1);
        }
        EXPECT_EQ(b[F::kLenActive], c.lenActive);
        if (c.lenActive) {
            EXPECT_EQ(B::Get<int32_t>(b, F::kLenLow), c.lenLow);
            EXPECT_EQ(B::Get<int32_t>(b, F::kLenHigh), c.lenHigh);
        }
        // Bit 0 stands for the base format and bit 1 for the extended one, so both boxes together
        // give 3.
        EXPECT_EQ(B::Get<int32_t>(b, F::kFormatMask), (c.base ? 1 : 0) | (c.extended ? 2 : 0));
        // Applying also clears the widget's mark for changes not yet applied.
        EXPECT_EQ(w.m_u8Changed, 0);
    }
}

TEST(CANFilterWidget, UpdateShowsTheBlockAndClearSwitchesOff)
{
    // Only the second identifier range is active, so a mix-up of the two rows would show at once.
    cCANFilter filter(nullptr);
    uint8_t *b = filter.Block();
    b[F::kEnabled] = 1;
    b[F::kIdActive + 1] = 1;
    b[F::kIdNot + 1] = 1;
    B::Put<int32_t>(b, F::kIdLow + 4, 0x1A);
    B::Put<int32_t>(b, F::kIdHigh + 4, 0x1FFFFFFF);
    b[F::kLenActive] = 1;
    B::Put<int32_t>(b, F::kLenLow, 2);
    B::Put<int32_t>(b, F::kLenHigh, 8);
    B::Put<int32_t>(b, F::kFormatMask, 2);
    CANFilterWidget w(&filter);
    // Old text in the first row, whose range is not active. It has to disappear, or the next
    // FilterApply would turn that range on.
    w.Form()->m_edIDFrom1->setText(QStringLiteral("55"));
    w.FilterUpdate2UI();
    EXPECT_EQ(w.Form()->m_edIDFrom1->text(), QString()) << "the controls are cleared first";
    // Identifiers are padded with blanks to four characters; longer ones such as 1FFFFFFF are
    // shown as they are. The FilterApply below has to read the padded text back as 0x1A.
    EXPECT_EQ(w.Form()->m_edIDFrom2->text(), QStringLiteral("  1A"));
    EXPECT_EQ(w.Form()->m_edIDTo2->text(), QStringLiteral("1FFFFFFF"));
    EXPECT_TRUE(w.Form()->m_cbIDNot2->isChecked());
    EXPECT_EQ(w.Form()->m_cbLenFrom->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Form()->m_cbLenTo->text(), QStringLiteral("8"));
    EXPECT_TRUE(w.Form()->m_cbExtendFrame->isChecked());
    EXPECT_FALSE(w.Form()->m_cbStandardFrame->isChecked());
    // The shown block is applied back unchanged.
    w.FilterApply();
    EXPECT_EQ(B::Get<int32_t>(b, F::kIdLow + 4), 0x1A);
    EXPECT_EQ(B::Get<int32_t>(b, F::kLenHigh), 8);
    // Clearing acts on both sides: the block is switched off and the controls are emptied.
    w.FilterClear();
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_EQ(w.Form()->m_edIDFrom2->text(), QString());
    EXPECT_FALSE(w.Form()->m_cbExtendFrame->isChecked());
}

// Draws both forms into PNG files in a folder beside the program's own. The test checks only that
// the images could be saved; their content is not compared with anything.
TEST(CANForms, Images)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);
    Param param;
    param.SetFdEnabled(true);
    cCANSetDlg page(&param);
    page.resize(800, 640);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/can_settings_page.png")));
    cCANFilter filter(nullptr);
    CANFilterWidget widget(&filter);
    EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/can_filter_widget.png")));
}

} // namespace canpagestest
