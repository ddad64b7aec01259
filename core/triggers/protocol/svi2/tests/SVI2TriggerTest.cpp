// The SVI2 trigger family under the offscreen platform: dialog states through OK into the record
// and its firmware block, read back by a Python reader written from their byte tables; the
// no-condition flag; the SVT and AUX line boxes; the editor's fields, telemetry modes and list
// texts; decode and encode again byte for byte; the reset record; Cancel.
#include "core/triggers/protocol/svi2/SVI2_ClauseStruct.h"
#include "core/triggers/protocol/svi2/SVI2_Lists.h"
#include "core/triggers/protocol/svi2/SVI2_TrigObj.h"
#include "core/triggers/protocol/svi2/SVI2_TrigObjWidget.h"
#include "core/triggers/protocol/svi2/SVI2_Trigger.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/svid/tests/VRBusTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::svi2;

namespace svi2test {

using namespace vrbustest;

const auto Read = BlockReader("core/triggers/protocol/svi2/tests/read_svi2_block.py");

} // namespace svi2test

using namespace svi2test;

TEST(SVI2Trigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // Each case names a state, makes it in the dialog and lists the values to be read back. In
    // opt_a, 0x20 says that nothing is compared and 0x02 follows the SVT line: the defaults give
    // 0x22, a packet error or a compared field leaves 0x02, and SVT off leaves 0x20. Negation
    // alone compares nothing, so 0x20 stays. List entry 0 is don't care, which puts VID code 3Ch
    // at index 3Dh.
    const std::vector<jxtest::ReopenedStateCase<SVI2_Trigger>> cases = {
        {"never-set record: the defaults", [](SVI2_Trigger &) {},
         {{"version", 100}, {"flags", 1}, {"svc", 0}, {"svd", 1}, {"svt", 2}, {"aux", 3}, {"svt_used", 1},
          {"aux_used", 0}, {"opt_a", 0x22}, {"opt_b", 0}, {"b347", 0}, {"conditions_zero", 1},
          {"timing_rate", 200000000}, {"b_svc", 0}, {"b_svd", 1}, {"b_svt", 2}, {"b_aux", 3}}},
        {"SVD packet error: the no-condition flag cleared",
         [](SVI2_Trigger &d) { d.ckTrigSVDErr->setChecked(true); }, {{"opt_b", 0x01}, {"opt_a", 0x02}}},
        {"SVT packet error", [](SVI2_Trigger &d) { d.ckTrigSVTErr->setChecked(true); },
         {{"opt_b", 0x02}, {"opt_a", 0x02}}},
        {"VID 3Ch compared", [](SVI2_Trigger &d) { Editor(d, 0)->cbSVID->setCurrentIndex(0x3C + 1); },
         {{"c0_vid", 0x3C}, {"c0_vid_mask", 0xFF}, {"opt_a", 0x02}}},
        {"only a negated SVD comparison: still no condition",
         [](SVI2_Trigger &d) { QTest::mouseClick(Editor(d, 2)->bnNotSVD, Qt::LeftButton); },
         {{"c2_svd_neg", 1}, {"c2_b0", 0x04}, {"opt_a", 0x22}}},
        {"AUX on: byte 113 and every condition's AUX bits",
         [](SVI2_Trigger &d) { d.ckAUX->click(); },
         {{"aux_used", 1}, {"c0_b0", 0xC0}, {"c7_b0", 0xC0}, {"c3_aux_value", 1}, {"c3_aux_care", 1}}},
        {"SVT off", [](SVI2_Trigger &d) { d.ckSVT->click(); },
         {{"svt_used", 0}, {"svt_line", 0}, {"opt_a", 0x20}}},
        {"fields, codes and channels",
         [](SVI2_Trigger &d) {
             SVI2_TrigObjWidget *e = Editor(d, 1);
             // These three choices share one value and mask. VDD index 2 is a set bit 0x200, slope
             // index 8 is code 7 shifted by two (0x1C), and offset index 2 is code 1 under mask 3.
             // Together they give value 0x21D and mask 0x21F.
             e->cbVDD->setCurrentIndex(2);
             e->cbLoadLineSlopeTrim->setCurrentIndex(8);
             e->cbOffsetTrim->setCurrentIndex(2);
             // Each press moves to the next comparison code, so two presses go from equal (0) to
             // greater (2).
             QTest::mouseClick(e->bnOperSVID, Qt::LeftButton);
             QTest::mouseClick(e->bnOperSVID, Qt::LeftButton);
             // The mode is chosen before the telemetry values because a mode change puts the value
             // lists back to don't care. SVT1 is bit 1 and SVT0 bit 0, so indices 1 and 2 store 0
             // and 1: bits 1 under mask 3.
             e->cbSVT1->setCurrentIndex(1);
             e->cbSVT0->setCurrentIndex(2);
             e->cbVDDVolt->setCurrentIndex(0x1F8 + 1);
             // Index 1 is code 0, which is a real comparison: the value is 0 but the mask is the
             // full 0x1FF.
             e->cbVDDNBVolt->setCurrentIndex(1);
             QTest::mouseClick(e->bnOperVDD, Qt::LeftButton);
             for (int i = 0; i < 3; ++i)
                 QTest::mouseClick(e->bnOperVDDNB, Qt::LeftButton);
             QTest::mouseClick(e->bnNotSVT, Qt::LeftButton);
             d.spSVC->setValue(5);
             d.spSVD->setValue(6);
             d.spSVT->setValue(7);
         },
         {{"c1_svd", 0x200 | 0x1C | 0x1}, {"c1_svd_mask", 0x200 | 0x1C | 0x3}, {"c1_svid_code", 2},
          {"c1_svt_bits", 1}, {"c1_svt_mask", 3}, {"c1_first", 0x1F8}, {"c1_first_mask", 0x1FF},
          {"c1_second", 0}, {"c1_second_mask", 0x1FF}, {"c1_first_code", 1}, {"c1_second_code", 3},
          {"c1_svt_neg", 1}, {"opt_a", 0x02}, {"svc", 5}, {"svd", 6}, {"svt", 7}, {"b_svc", 5}, {"b_svd", 6},
          {"b_svt", 7}}},
    };
    jxtest::RunReopenedStateCases<SVI2_Trigger>(
        cases, {"core/triggers/protocol/svi2/tests/read_svi2_block.py", true, "options_copied"},
        [](SVI2_Trigger &d) {
            // The selectors are listed in the order of the record's channels, SVC, SVD, SVT and
            // AUX.
            return QList<int>{d.spSVC->value(), d.spSVD->value(), d.spSVT->value(), d.spAUX->value()};
        });
}

TEST(SVI2Trigger, DefaultsOpenAndLineBoxes)
{
    ClauseTrigRecord r = ZeroRecord();
    // A zeroed record counts as never set, so the dialog opens with its defaults, where the four
    // channels differ, and not with channel 0 in each selector.
    SVI2_Trigger d(&r, 0, 16);
    EXPECT_EQ(d.spSVC->value(), 0);
    EXPECT_EQ(d.spSVD->value(), 1);
    EXPECT_EQ(d.spSVT->value(), 2);
    EXPECT_EQ(d.spAUX->value(), 3);
    EXPECT_TRUE(d.ckSVT->isChecked());
    EXPECT_FALSE(d.ckAUX->isChecked());
    EXPECT_FALSE(d.spAUX->isEnabled());
    EXPECT_FALSE(d.ckTrigSVDErr->isChecked());
    EXPECT_FALSE(d.ckTrigSVTErr->isChecked());
    SVI2_TrigObjWidget *e = Editor(d, 0);
    EXPECT_TRUE(e->gbAUX->isHidden());
    EXPECT_EQ(e->cbSVID->currentIndex(), 0);
    // 256 eight-bit codes plus the don't care entry make 257; the telemetry list has 512 nine-bit
    // codes plus one.
    EXPECT_EQ(e->cbSVID->count(), 257);
    EXPECT_EQ(e->cbVDDVolt->count(), 513);
    // SVT off and on again: the SVT part back at don't care, equal and not negated.
    e->cbSVT1->setCurrentIndex(2);
    // The mode, the negation and a comparison are moved off their defaults first; otherwise the
    // checks after the reset would pass without one.
    QTest::mouseClick(e->bnNotSVT, Qt::LeftButton);
    QTest::mouseClick(e->bnOperVDD, Qt::LeftButton);
    d.ckSVT->click();
    EXPECT_FALSE(d.spSVT->isEnabled());
    EXPECT_FALSE(e->gbSVTPacket->isEnabled());
    d.ckSVT->click();
    EXPECT_TRUE(e->gbSVTPacket->isEnabled());
    EXPECT_EQ(e->cbSVT1->currentIndex(), 0);
    EXPECT_FALSE(e->SvtNegated());
    EXPECT_EQ(e->VddCode(), 0);
    EXPECT_EQ(e->bnOperVDD->property("compareIcon").toString(), ":/image/res/WZK_EQU.png");
    // AUX click enables its selector; off again clears the AUX bits.
    d.ckAUX->click();
    EXPECT_TRUE(d.spAUX->isEnabled());
    d.ckAUX->click();
    // The clicks change the working copy, so the record can be checked for cleared AUX bits once
    // OK has stored it.
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    EXPECT_EQ(RecordBytes(r)[kAuxUsedOffset], 0);
    // The AUX bits are the top two of the first byte of a condition, hence the mask 0xC0 at steps
    // of kConditionSize.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(RecordBytes(r)[kConditionOffset + kConditionSize * k] & 0xC0, 0) << k;
}

TEST(SVI2Trigger, ListTextsAsTables)
{
    const struct
    {
        QString (*text)(int);
        int code;
        const char *expected;
    } cases[] = {
        {VidText, 0, "0h(1.55000V)"},
        {VidText, 0x40, "40h(1.15000V)"},
        {VidText, 247, "F7h(0.00625V)"},
        {VidText, 248, "F8h(OFF)"},
        {VidText, 255, "FFh(OFF)"},
        {TelemetryVoltageText, 0, "0h (3.15000V)"},
        {TelemetryVoltageText, 504, "1F8h (0.00000V)"},
        {TelemetryVoltageText, 511, "1FFh (0.04375V)"},
        {TelemetryCurrentText, 0, "0h"},
        {TelemetryCurrentText, 1, "1h (0.39% IDDSpike)"},
        {TelemetryCurrentText, 128, "80h (49.92% IDDSpike)"},
        {TelemetryCurrentText, 255, "FFh (99.45% IDDSpike)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text(c.code).toStdString(), c.expected) << c.code;
    EXPECT_EQ(VidList().size(), 257);
    EXPECT_EQ(VidList().first(), "XXh");
    EXPECT_EQ(VoltageList().size(), 513);
    EXPECT_EQ(VoltageList().first(), "XXXh");
    EXPECT_EQ(CurrentList().size(), 257);

    // Telemetry modes: s1, s0 list indices -> the two labels and the second list's length.
    SVI2_TrigObj condition(0);
    condition.SetSvtEnabled(true);
    SVI2_TrigObjWidget *e = condition.EditorWidget();
    // Index 1 stands for bit 0 and index 2 for bit 1. With SVT1 at 0 the second value is a
    // current, and SVT0 picks VDD (0) or VDDNB (1). With SVT1 at 1, or at don't care as in the
    // last row, both values are voltages.
    const struct
    {
        int s1, s0;
        const char *first, *second;
        int secondCount;
    } modes[] = {
        {2, 2, "VDD Voltage", "VDDNB Voltage", 513}, {1, 2, "VDDNB Voltage", "VDDNB Current", 257},
        {1, 1, "VDD Voltage", "VDD Current", 257},   {2, 1, "VDD Voltage", "VDDNB Voltage", 513},
        {0, 2, "VDD Voltage", "VDDNB Voltage", 513},
    };
    for (const auto &m : modes) {
        // A value is picked before each mode change so that the check for index 0 below proves a
        // reset. The last row has the same labels as the row before it and still expects the
        // reset.
        e->cbVDDVolt->setCurrentIndex(5);
        e->cbSVT1->setCurrentIndex(m.s1);
        e->cbSVT0->setCurrentIndex(m.s0);
        EXPECT_EQ(e->lbVDDVolt->text().toStdString(), m.first) << m.s1 << m.s0;
        EXPECT_EQ(e->lbVDDNBVolt->text().toStdString(), m.second) << m.s1 << m.s0;
        EXPECT_EQ(e->cbVDDNBVolt->count(), m.secondCount) << m.s1 << m.s0;
        EXPECT_EQ(e->cbVDDVolt->currentIndex(), 0) << m.s1 << m.s0;
    }
    // The loop ends in a voltage mode, so a current mode is chosen again before the last entry is
    // read; index 256 is code 255.
    e->cbSVT1->setCurrentIndex(1);
    e->cbSVT0->setCurrentIndex(2);
    EXPECT_EQ(e->cbVDDNBVolt->itemText(256), "FFh (99.45% IDDSpike)");
    // Four presses bring the comparison back to equal.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(e->bnOperVDD, Qt::LeftButton);
    EXPECT_EQ(e->VddCode(), 0);
}

TEST(SVI2Trigger, EditorFieldsSaveAndLoad)
{
    SVI2_TrigObj o(0);
    SVI2_TrigObjWidget *e = o.EditorWidget();
    // A cleared editor: nothing compared; AUX follows the line flag.
    e->ClearFields();
    e->SaveToObject();
    EXPECT_EQ(o.m_u16SvdMask, 0);
    EXPECT_EQ(o.m_u8VidMask, 0);
    EXPECT_EQ(o.m_u8SvtMask, 0);
    EXPECT_EQ(o.m_u16FirstMask, 0);
    EXPECT_EQ(o.m_u16SecondMask, 0);
    EXPECT_EQ(o.m_u8AuxCare, 0);
    o.SetAuxEnabled(true);
    e->SaveToObject();
    EXPECT_EQ(o.m_u8AuxValue, 1);
    // The object holds the care mark as a full byte, while the record test above reads it back as
    // 1.
    EXPECT_EQ(o.m_u8AuxCare, 0xFF);
    e->cbLoadLineSlopeTrim->setCurrentIndex(8);
    e->SaveToObject();
    EXPECT_EQ(o.m_u16SvdValue, 0x1C);
    EXPECT_EQ(o.m_u16SvdMask, 0x1C);
    e->cbVDD->setCurrentIndex(2);
    e->cbSVID->setCurrentIndex(65);
    // Saving builds the fields afresh from the lists: the slope's 0x1C is joined by VDD's 0x200 to
    // make 0x21C, and VID index 65 becomes code 0x40.
    e->SaveToObject();
    EXPECT_EQ(o.m_u16SvdValue, 0x21C);
    EXPECT_EQ(o.m_u16SvdMask, 0x21C);
    EXPECT_EQ(o.m_u8VidValue, 0x40);
    EXPECT_EQ(o.m_u8VidMask, 0xFF);
    // A stored 0 0 mode with first value 1F8h loads as a voltage over a current list.
    SVI2_TrigObj shown(1);
    shown.SetSvtEnabled(true);
    shown.m_u8SvtValue = 0;
    shown.m_u8SvtMask = 3;
    shown.m_u16FirstValue = 0x1F8;
    shown.m_u16FirstMask = 0x1FF;
    shown.m_u16SecondValue = 0x80;
    shown.m_u16SecondMask = 0x1FF;
    shown.m_u8FirstCodeBit1 = 1;
    // Loading has to settle the mode before the values, because a mode change resets the selection
    // and swaps the second list. The first value 1F8h then lands on index 505, and code bit 1
    // alone gives comparison 2, greater.
    shown.UpdateEditor();
    SVI2_TrigObjWidget *s = shown.EditorWidget();
    EXPECT_EQ(s->lbVDDVolt->text(), "VDD Voltage");
    EXPECT_EQ(s->lbVDDNBVolt->text(), "VDD Current");
    EXPECT_EQ(s->cbVDDVolt->currentIndex(), 505);
    EXPECT_EQ(s->cbVDDNBVolt->currentText(), "80h (49.92% IDDSpike)");
    EXPECT_EQ(s->VddCode(), 2);
    EXPECT_EQ(s->bnOperVDD->property("compareIcon").toString(), ":/image/res/WZK_GRE.png");
}

TEST(SVI2Trigger, StoredRecordsRoundTripAndKeptOptionBits)
{
    ClauseTrigRecord r = ZeroRecord();
    {
        SVI2_Trigger d(&r, 0, 16);
        Editor(d, 0)->cbSVID->setCurrentIndex(10);
        // Index 1 compares PSI1_L with 0, so this checks that a compared zero comes back as index
        // 1 and not as don't care.
        Editor(d, 4)->cbPSI1_L->setCurrentIndex(1);
        d.ckAUX->click();
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Option bits no control sets are carried through a store.
    RecordBytes(r)[kOptionsAOffset] |= 0x49;
    // The copy is taken after the extra bits are set, so r stays as the reference for both
    // comparisons below.
    ClauseTrigRecord again = r;
    {
        SVI2_Trigger d(&again, 0, 16);
        EXPECT_TRUE(d.ckAUX->isChecked());
        EXPECT_EQ(Editor(d, 0)->cbSVID->currentIndex(), 10);
        EXPECT_EQ(Editor(d, 4)->cbPSI1_L->currentIndex(), 1);
        // OK without an edit decodes and encodes the record once, and the result has to match byte
        // for byte.
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    std::string where;
    EXPECT_TRUE(SameBytes(r, again, where)) << where;
    // Without editors the clause structure stores back what it read.
    const ClauseTrigRecord encoded = jxtest::EncodedAgain<SVI2_ClauseStruct>(r);
    EXPECT_TRUE(SameBytes(r, encoded, where)) << where;
}

TEST(SVI2Trigger, ResetRecordCancelAndStoredChannels)
{
    ClauseTrigRecord r;
    // The 0x55 fill makes a byte that the reset fails to clear show up as nonzero.
    std::memset(&r, 0x55, sizeof r);
    ClauseTrigRecord dummy = ZeroRecord();
    SVI2_Trigger maker(&dummy, 0, 16);
    const int channels[4] = {6, 9, 4, 3};
    maker.ResetRecordChannels(&r, channels, 4);
    EXPECT_EQ(ReadAt<uint32_t>(r, 0), 0x006508F0u);
    // Exactly 1 means that the old capture bits were cleared before bit 0 was set.
    EXPECT_EQ(ReadAt<uint32_t>(r, 4), 1u);
    EXPECT_EQ(RecordBytes(r)[kSvtUsedOffset], 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadAt<int32_t>(r, kSvcOffset + 4 * i), channels[i]) << i;
    EXPECT_EQ(RecordBytes(r)[kOptionsAOffset], 0);
    EXPECT_EQ(RecordBytes(r)[500], 0);
    // The second reset passes one channel over a record that holds four, so SVD has to fall from 9
    // to 0 and not keep its old value.
    maker.ResetRecordChannels(&r, channels, 1);
    EXPECT_EQ(ReadAt<int32_t>(r, kSvcOffset + 4), 0);

    ClauseTrigRecord kept = ZeroRecord();
    // The edits cover a channel, an error option, a line switch that also reaches the conditions,
    // and a condition field, so a leak by one of these routes into the record would show.
    ExpectCancelKeepsRecord<SVI2_Trigger>(kept, [](auto &d) {
        d.spSVC->setValue(12);
        d.ckTrigSVTErr->setChecked(true);
        d.ckAUX->click();
        Editor(d, 0)->cbTFN->setCurrentIndex(2);
    });

    // Opened with no channels the selectors show 0; the block keeps the record's channels.
    WriteAt<int32_t>(kept, kSvcOffset, 7);
    // Channels are four bytes each, so 12 past SVC is AUX. SVD and SVT are left as they stand in
    // the record and are expected as 1 and 2 below.
    WriteAt<int32_t>(kept, kSvcOffset + 12, 11);
    SVI2_Trigger d(&kept, 0, 0);
    EXPECT_EQ(d.spSVC->value(), 0);
    // The block has to be built before usedChannels is checked, since building it fills that list
    // in this layout. Header bytes 8 to 11 hold SVC, SVD, SVT and AUX.
    auto block = d.BuildFwBlock();
    EXPECT_EQ(block[8], 7);
    EXPECT_EQ(block[9], 1);
    EXPECT_EQ(block[11], 11);
    EXPECT_EQ(d.usedChannels, (QList<int>{7, 1, 2, 11}));
}

TEST(SVI2Trigger, ScopeLayoutNamesItsChannels)
{
    auto block = ExpectScopeNamesChannels<SVI2_Trigger>(QList<int>{0, 1, 2, 3});
    // Byte 10 is the SVT channel, third in the order SVC, SVD, SVT, AUX.
    EXPECT_EQ(block[10], 2);
}

TEST(SVI2Trigger, Grabs)
{
    ClauseTrigRecord r = ZeroRecord();
    SVI2_Trigger d(&r, 0, 16);
    d.setWindowTitle("SVI2 Trigger Settings");
    jxtest::SaveWidgetGrab(d, "svi2_trigger");
    SVI2_TrigObj condition(0);
    // A condition made on its own has no dialog to switch its SVT line on, and the editor's SVT
    // part follows that flag.
    condition.SetSvtEnabled(true);
    condition.EditorWidget()->cbSVID->setCurrentIndex(65);
    jxtest::SaveWidgetGrab(*condition.EditorWidget(), "svi2_trigobjwidget");
    SUCCEED();
}
