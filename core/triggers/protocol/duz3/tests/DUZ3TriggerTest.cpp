// The DUZ3 trigger family under the offscreen platform: the packet words of every packet type;
// the packet field editors and the register-offset message through the modal-dialog seam; the
// condition editor's save and load; the clock-cycle check dialog from both callers; dialog
// states through OK into the record and its firmware block, read back by a Python reader written
// from their byte tables; the packet-kind codes of every condition through a round trip; the
// reset record; Cancel; and the one-packet dialog's image contract.
#include "core/triggers/protocol/duz3/DUZ3_ClauseStruct.h"
#include "core/triggers/protocol/duz3/DUZ3_Fields.h"
#include "core/triggers/protocol/duz3/DUZ3_PacketEditors.h"
#include "core/triggers/protocol/duz3/DUZ3_SingleTrigDlg.h"
#include "core/triggers/protocol/duz3/DUZ3_TrigObj.h"
#include "core/triggers/protocol/duz3/DUZ3_TrigObjWidget.h"
#include "core/triggers/protocol/duz3/DUZ3_Trigger.h"
#include "core/triggers/protocol/duz3/cChkClkCyclesDlg.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/seams/ModalDialogs.h"
#include "testing/ScriptedModalDialogs.h"
#include "core/triggers/protocol/svid/tests/VRBusTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::duz3;

namespace duz3test {

using namespace vrbustest;

const auto Read = BlockReader("core/triggers/protocol/duz3/tests/read_duz3_block.py");

// setText alone does not emit editingFinished, on which the editors take over a field's value.
// Emitting it by hand stands for the user leaving the field.
void Enter(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// The editors mark valid and invalid text by colour, so the palette is where a test can read the
// verdict.
QColor TextColour(QLineEdit *edit)
{
    return edit->palette().color(QPalette::Text);
}

} // namespace duz3test

using namespace duz3test;

// Checks the value and mask words that packet fields encode to. A mask bit of 1 means the bit must
// match, so a field whose own mask is 0 drops out of the packet word, while the bits that identify
// the packet type stay in.
TEST(DUZ3Trigger, PacketWordsOfEveryType)
{
    const struct
    {
        const char *name;
        bool svt;
        std::function<void(DUZ3_SVDFields &, DUZ3_SVTFields &)> set;
        uint32_t value, mask;
    } cases[] = {
        {"SVD ---", false, [](DUZ3_SVDFields &, DUZ3_SVTFields &) {}, 0, 0},
        {"SVT ---", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &) {}, 0, 0},
        {"Address 2Ah", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) {
             // Bits 22 and 23 hold 01 for this type and the address sits in bits 16 to 21: 40h
             // with 2Ah gives 6Ah. In the next case the address mask is 0, which leaves just the
             // two type bits, mask C0h.
             f.u8PacketType = 1, f.u8Address = 0x2A, f.u8AddressMask = 0x3F;
         }, 0x006A0000, 0x00FF0000},
        {"Address none", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) { f.u8PacketType = 1; }, 0x00400000,
         0x00C00000},
        {"VID 1FFh address 05h", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) {
             // The address is shifted by 17 and the nine VID bits start at bit 8, so the top VID
             // bit shares a byte with the address: 80h, plus 05h shifted to 0Ah, plus VID bit 8
             // gives 8Bh, and the lower VID bits give FFh.
             f.u8PacketType = 2, f.u16VID = 0x1FF, f.u16VIDMask = 0x1FF, f.u8Address = 5, f.u8AddressMask = 0x3F;
         }, 0x008BFF00, 0x00FFFF00},
        {"VID address only", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) {
             // Without a VID its nine bits leave the mask, including bit 16, so the byte mask is
             // FEh instead of FFh and the value falls from 8Bh to 8Ah.
             f.u8PacketType = 2, f.u8Address = 5, f.u8AddressMask = 0x3F;
         }, 0x008A0000, 0x00FE0000},
        {"PSI 5", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) { f.u8PacketType = 3, f.u8PSI = 5, f.u8PSIMask = 7; },
         0x000D0000, 0x00FF0000},
        {"Register Write data 80h", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) {
             // Data occupies the low byte. Mfg is bit 18 and is not set here, so the mask byte is
             // FBh, with that one bit open.
             f.u8PacketType = 4, f.u16Data = 0x80, f.u16DataMask = 0xFF;
         }, 0x00130080, 0x00FB00FF},
        {"Register Write Mfg 1 offset 12h", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) {
             // With Mfg fixed to 1, 13h becomes 17h and the mask closes to FFh. The offset 12h
             // goes into bits 8 to 15, while the data byte stays open.
             f.u8PacketType = 4, f.u8Mfg = 1, f.u8MfgMask = 1, f.u16RegOfs = 0x12, f.u16RegOfsMask = 0xFF;
         }, 0x00171200, 0x00FFFF00},
        {"Register Read none", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) { f.u8PacketType = 5; }, 0x001B0000,
         0x00FB0000},
        {"Register Reset 3", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) {
             // The register type fills the low three bits of the byte: 20h with 3 gives 23h.
             // Global Command below leaves its low three bits open, hence mask F8h.
             f.u8PacketType = 6, f.u8RegType = 3, f.u8RegTypeMask = 7;
         }, 0x00230000, 0x00FF0000},
        {"Global Command none", false, [](DUZ3_SVDFields &f, DUZ3_SVTFields &) { f.u8PacketType = 7; }, 0x00380000,
         0x00F80000},
        {"Header 15h", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &f) {
             // The header byte is the top byte: C0h with address 15h gives D5h. The telemetry and
             // readback cases that follow set no address, so they keep C0h under mask C0h.
             f.u8PacketType = 1, f.u8Address = 0x15, f.u8AddressMask = 0x3F;
         }, 0xD5000000, 0xFF000000},
        {"Std 10b index 5 data 3FFh", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &f) {
             // Ten data bits fill bits 8 to 17 and the index bits 18 to 20. Index 5 (101) after
             // the prefix 100 and before the top two data bits (11) gives 97h, then FFh.
             f.u8PacketType = 2, f.u8RegIdx = 5, f.u8RegIdxMask = 7, f.u16TeleData = 0x3FF, f.u16TeleDataMask = 0x3FF;
         }, 0xC097FF00, 0xC0FFFF00},
        {"16-bit telemetry ABCDh", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &f) {
             // Sixteen data bits take the low half of the word, and mask F8h leaves the three bits
             // above them open.
             f.u8PacketType = 3, f.u16TeleData = 0xABCD, f.u16TeleDataMask = 0xFFFF;
         }, 0xC0A0ABCD, 0xC0F8FFFF},
        {"Reg Readback data 5Ah", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &f) {
             // The layout matches the SVD register packets: data in the low byte, the offset above
             // it and bit 18 for Mfg, with the last two open here.
             f.u8PacketType = 4, f.u8RegData = 0x5A, f.u8RegDataMask = 0xFF;
         }, 0xC0BB005A, 0xC0FB00FF},
        {"Acknowledge none", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &f) { f.u8PacketType = 5; }, 0, 0x0C000000},
        {"Acknowledge 2", true, [](DUZ3_SVDFields &, DUZ3_SVTFields &f) {
             // The response sits in bits 24 and 25. Bits 26 and 27 must be 0 for this type, which
             // is all that the case above without a response asks for (mask 0C000000h).
             f.u8PacketType = 5, f.u8AckResp = 2, f.u8AckRespMask = 3;
         }, 0x02000000, 0x0F000000},
    };
    for (const auto &c : cases) {
        DUZ3_SVDFields svd;
        DUZ3_SVTFields svt;
        c.set(svd, svt);
        // Both field sets exist in each round, but just the one chosen by the svt flag is encoded;
        // the other keeps its defaults.
        const PacketWord w = c.svt ? EncodeSvt(svt) : EncodeSvd(svd);
        EXPECT_EQ(w.value, c.value) << c.name;
        EXPECT_EQ(w.mask, c.mask) << c.name;
        // Decoded into fresh fields and encoded again: the same words.
        DUZ3_SVDFields svd2;
        DUZ3_SVTFields svt2;
        if (c.svt) {
            // The packet type is handed in separately, because the decoder takes it as an argument
            // beside the word.
            DecodeSvt(svt.u8PacketType, w, svt2);
            const PacketWord again = EncodeSvt(svt2);
            EXPECT_EQ(again.value, w.value) << c.name;
            EXPECT_EQ(again.mask, w.mask) << c.name;
        } else {
            DecodeSvd(svd.u8PacketType, w, svd2);
            const PacketWord again = EncodeSvd(svd2);
            EXPECT_EQ(again.value, w.value) << c.name;
            EXPECT_EQ(again.mask, w.mask) << c.name;
        }
    }
    // Offsets 21h, 28h and 2Dh are refused for voltage type 2 and accepted for type 1, FFh is
    // refused for both, and neighbours such as 20h pass.
    const struct
    {
        bool type1;
        int offset;
        bool valid;
    } offsets[] = {{false, 0x21, false}, {false, 0x28, false}, {false, 0x2D, false}, {true, 0x21, true},
                   {true, 0x28, true},   {true, 0x2D, true},   {false, 0xFF, false}, {true, 0xFF, false},
                   {false, 0x20, true},  {false, 0, true}};
    for (const auto &o : offsets)
        EXPECT_EQ(IsRegOffsetValid(o.type1, o.offset), o.valid) << o.type1 << " " << o.offset;
}

// Drives the SVD and SVT editors through their widgets and watches both the text shown and the
// fields they write, which they reach through the pointer given at construction.
TEST(DUZ3Trigger, PacketEditorsAndTheRegisterOffsetMessage)
{
    DUZ3_SVDFields fields;
    DUZ3_TrigSVD svd(&fields);
    EXPECT_EQ(svd.cbPacketTypes->currentText(), "---");
    // The "---" entry and seven packet types, so the list index equals the packet type number.
    EXPECT_EQ(svd.cbPacketTypes->count(), 8);
    for (QLineEdit *e : svd.findChildren<QLineEdit *>())
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    // Don't-care text has as many digits as the field needs: two for a six-bit address, three for
    // the nine-bit VID and one for the three-bit PSI.
    EXPECT_EQ(svd.leAddress->text(), "XXh");
    EXPECT_EQ(svd.leVID->text(), "XXXh");
    EXPECT_EQ(svd.lePSI->text(), "Xh");
    // Choosing a type writes it to the fields at once and enables just the edits that the type
    // uses; Register Write has no address.
    svd.cbPacketTypes->setCurrentIndex(4);
    EXPECT_EQ(fields.u8PacketType, 4);
    EXPECT_TRUE(svd.leMfg->isEnabled());
    EXPECT_TRUE(svd.leRegOfs->isEnabled());
    EXPECT_TRUE(svd.leDat->isEnabled());
    EXPECT_FALSE(svd.leAddress->isEnabled());
    EXPECT_EQ(svd.leMfg->text(), "Xh");
    EXPECT_EQ(svd.leRegOfs->text(), "XXh");
    EXPECT_EQ(TextColour(svd.leDat), cEditValueChecker::kValidColour);
    svd.cbPacketTypes->setCurrentIndex(1);
    // A full hexadecimal entry fixes all six address bits, hence mask 3Fh. The binary pattern
    // entered after it fixes only the leading one, giving 20h for both value and mask.
    Enter(svd.leAddress, "2Ah");
    EXPECT_EQ(fields.u8Address, 0x2A);
    EXPECT_EQ(fields.u8AddressMask, 0x3F);
    Enter(svd.leAddress, "1XXXXXb");
    EXPECT_EQ(fields.u8Address, 0x20);
    EXPECT_EQ(fields.u8AddressMask, 0x20);

    // Voltage type 2: the reserved offsets and FFh are refused with the message; type 1 lets the
    // reserved ones pass; a pattern with don't-care digits passes.
    ScriptedModalDialogs boxes;
    svd.cbPacketTypes->setCurrentIndex(4);
    // The binary entry is 21h written out, so the check works on the value and not on the
    // spelling. 2Xh could match 21h but passes because some of its digits are open.
    const struct
    {
        bool type1;
        const char *text;
        bool refused;
    } cases[] = {{false, "21h", true}, {false, "28h", true}, {false, "2Dh", true}, {false, "FFh", true},
                 {true, "FFh", true},  {true, "21h", false}, {true, "2Dh", false}, {false, "2Xh", false},
                 {false, "00100001b", true}, {false, "12h", false}};
    for (const auto &c : cases) {
        svd.SetVoltType1(c.type1);
        // Counted after SetVoltType1, so a box raised by re-checking the previous text would not
        // be charged to this entry.
        const int before = boxes.shown().size();
        Enter(svd.leRegOfs, c.text);
        EXPECT_EQ(boxes.shown().size() - before, c.refused ? 1 : 0) << c.text;
        if (c.refused) {
            EXPECT_EQ(boxes.shown().last().title, "Error Settings");
            EXPECT_EQ(boxes.shown().last().text, "The Invalid Input of Register Offset!!");
            // A refused offset is replaced by don't care in the text and in the mask, so the
            // condition ignores the offset instead of keeping the bad one.
            EXPECT_EQ(svd.leRegOfs->text(), "XXh") << c.text;
            EXPECT_EQ(fields.u16RegOfsMask, 0) << c.text;
        } else {
            EXPECT_NE(fields.u16RegOfsMask, 0) << c.text;
        }
        // Valid after a refusal too, since the text shown by then is the don't-care pattern.
        EXPECT_EQ(TextColour(svd.leRegOfs), cEditValueChecker::kValidColour) << c.text;
    }

    DUZ3_SVTFields tf;
    DUZ3_TrigSVT svt(&tf);
    EXPECT_EQ(svt.cbPacketTypes->count(), 6);
    // The same edit serves two widths: four digits for 16-bit telemetry here, three for the 10-bit
    // type chosen further down.
    svt.cbPacketTypes->setCurrentIndex(3);
    EXPECT_EQ(svt.leTeleDat->text(), "XXXXh");
    Enter(svt.leTeleDat, "ABCDh");
    EXPECT_EQ(tf.u16TeleData, 0xABCD);
    EXPECT_EQ(tf.u16TeleDataMask, 0xFFFF);
    svt.cbPacketTypes->setCurrentIndex(2);
    EXPECT_EQ(svt.leTeleDat->text(), "XXXh");
    // Set without editingFinished: the colour follows the text while it is typed. FFFFh needs
    // sixteen bits where this type has ten.
    svt.leTeleDat->setText("FFFFh");
    EXPECT_EQ(TextColour(svt.leTeleDat), cEditValueChecker::kInvalidColour);
    svt.cbPacketTypes->setCurrentIndex(4);
    svt.SetVoltType1(false);
    Enter(svt.leRegOfs, "28h");
    // The SVT editor spells this message with a capital V in "InValid", unlike the SVD editor, so
    // the two strings have to be checked separately.
    EXPECT_EQ(boxes.shown().last().text, "The InValid Input of Register Offset!!");
}

// Follows one condition from its editor into the object, through a record, into a second object
// and back to an editor. The code checked along the way is twice the packet type, plus 1 for SVT.
TEST(DUZ3Trigger, ConditionEditorSavesAndLoads)
{
    DUZ3_TrigObj o(0);
    DUZ3_TrigObjWidget *e = o.EditorWidget();
    e->SaveToObject();
    EXPECT_EQ(o.m_u8SvtPacket, 0);
    EXPECT_EQ(o.m_u8Code, 0);
    EXPECT_EQ(o.m_u32Mask, 0u);
    e->raTrigSVTPacket->click();
    // The editor is not on screen, so isVisible() would be false for both pages; isHidden() tells
    // which one was hidden on purpose.
    EXPECT_FALSE(e->SvtEditor()->isHidden());
    EXPECT_TRUE(e->SvdEditor()->isHidden());
    e->SaveToObject();
    EXPECT_EQ(o.m_u8SvtPacket, 1);
    // SVT with "---" is type 0, so the code is 0 + 1 while the mask stays empty. The SVT header
    // below is type 1 and gives 2 + 1 = 3.
    EXPECT_EQ(o.m_u8Code, 1);
    EXPECT_EQ(o.m_u32Mask, 0u);
    e->SvtEditor()->cbPacketTypes->setCurrentIndex(1);
    Enter(e->SvtEditor()->leAddress, "15h");
    e->SaveToObject();
    EXPECT_EQ(o.m_u32Value, 0xD5000000u);
    EXPECT_EQ(o.m_u8Code, 3);
    // Stored, decoded into another condition and loaded: the same words and code.
    ClauseTrigRecord r = ZeroRecord();
    o.Encode(true, &r);
    // Built with the same index 0, so it reads the place in the record that the first condition
    // wrote.
    DUZ3_TrigObj back(0);
    back.Encode(false, &r);
    back.UpdateEditor();
    EXPECT_TRUE(back.EditorWidget()->raTrigSVTPacket->isChecked());
    EXPECT_EQ(back.EditorWidget()->SvtEditor()->cbPacketTypes->currentIndex(), 1);
    EXPECT_EQ(back.EditorWidget()->SvtEditor()->leAddress->text(), "15h");
    // Saving recomputes the words from the widgets, so the comparisons below cover the loading of
    // the editor as well as the decoding.
    back.EditorWidget()->SaveToObject();
    EXPECT_EQ(back.m_u32Value, 0xD5000000u);
    EXPECT_EQ(back.m_u32Mask, 0xFF000000u);
    EXPECT_EQ(back.m_u8Code, 3);
    // Switching lines keeps the other line's fields; Reset clears to SVD "---".
    back.EditorWidget()->raTrigSVDpacket->click();
    back.EditorWidget()->raTrigSVTPacket->click();
    EXPECT_EQ(back.EditorWidget()->SvtEditor()->leAddress->text(), "15h");
    back.Reset();
    EXPECT_TRUE(back.EditorWidget()->raTrigSVDpacket->isChecked());
    EXPECT_EQ(back.EditorWidget()->SvdEditor()->cbPacketTypes->currentIndex(), 0);
    // The voltage type re-checks a register offset on show only for the register packets.
    ScriptedModalDialogs boxes;
    DUZ3_TrigObj reg(1);
    // Type 1 first, so that 21h is accepted without a message. The later change to type 2 then has
    // a stored offset to refuse.
    reg.SetVoltType1(true);
    reg.EditorWidget()->SvdEditor()->cbPacketTypes->setCurrentIndex(5);
    Enter(reg.EditorWidget()->SvdEditor()->leRegOfs, "21h");
    EXPECT_TRUE(boxes.shown().isEmpty());
    reg.SetVoltType1(false);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(reg.EditorWidget()->SvdEditor()->leRegOfs->text(), "XXh");
    // An address packet has no register offset, so the two changes of type that follow must leave
    // the count of boxes at one.
    reg.EditorWidget()->SvdEditor()->cbPacketTypes->setCurrentIndex(1);
    reg.SetVoltType1(true);
    reg.SetVoltType1(false);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// Opens the dialog with values in and out of range, then shows that Cancel leaves the caller's
// setting alone.
TEST(DUZ3Trigger, ClockCycleCheckDialog)
{
    // Each row gives a slave count and timeout index as passed in, then what the widgets make of
    // them. With ranges 1 to 63 and 0 to 2, a count of 0 becomes 1 and an index of 5 becomes 2.
    const struct
    {
        int8_t slaves;
        int index;
        int shownSlaves, shownIndex;
    } cases[] = {{0, 5, 1, 2}, {-3, -1, 1, 0}, {70, 1, 63, 1}, {12, 2, 12, 2}};
    for (const auto &c : cases) {
        ChkClkCyclesSetting s;
        s.fChkAckClk = true;
        s.i8SlaveCount = c.slaves;
        s.iTimeoutIndex = c.index;
        // An odd starting value, so the 0 found after OK shows that the dialog reset it.
        s.u8TimeoutTicks = 99;
        cChkClkCyclesDlg d(&s);
        EXPECT_EQ(d.spSlaveCnt->value(), c.shownSlaves);
        EXPECT_EQ(d.SlidTimeout->value(), c.shownIndex);
        // The ACK check is on and the init check is off, so just one of the two dependent controls
        // may be enabled.
        EXPECT_TRUE(d.spSlaveCnt->isEnabled());
        EXPECT_FALSE(d.SlidTimeout->isEnabled());
        EXPECT_FALSE(d.lbUnit->isEnabled());
        d.on_bnOK_clicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // OK stores what the widgets show, so a clamped value replaces the one the caller passed
        // in.
        EXPECT_EQ(s.i8SlaveCount, c.shownSlaves);
        EXPECT_EQ(s.iTimeoutIndex, c.shownIndex);
        EXPECT_EQ(s.u8TimeoutTicks, 0);
    }
    ChkClkCyclesSetting s;
    s.i8SlaveCount = 7;
    s.iTimeoutIndex = 1;
    const ChkClkCyclesSetting before = s;
    {
        cChkClkCyclesDlg d(&s);
        EXPECT_EQ(d.windowTitle(), "Check Clock Cycles Settings");
        d.ckInitClk->setChecked(true);
        // setChecked emits toggled and not clicked, so the slot that enables the slider is called
        // directly.
        d.on_ckInitClk_clicked(true);
        EXPECT_TRUE(d.SlidTimeout->isEnabled());
        EXPECT_TRUE(d.lb400->isEnabled());
        d.spSlaveCnt->setValue(30);
        d.ckTLMClk->setChecked(true);
        jxtest::SaveWidgetGrab(d, "duz3_chkclkcyclesdlg");
        // A real mouse click, which also proves that the slot was connected by its object name.
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // The slider was left alone, but the slave count and two ticks were changed, so any write on
    // Cancel would show here.
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

// Each row names a starting sample rate, the clicks to make and the values expected by name
// afterwards. A row lists just what it is about; the first one gives the full picture of an
// untouched dialog, where 400 ns at 200 MHz makes 80 ticks. The 500 MHz and 250 MHz rows both
// expect 100, a 4 ns tick.
TEST(DUZ3Trigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const std::vector<jxtest::ReopenedRateCase<DUZ3_Trigger>> cases = {
        {"never-set record at 200 MHz", 200000000, [](DUZ3_Trigger &) {},
         {{"version", 100}, {"flags", 1}, {"svc", 0}, {"svd", 1}, {"svt", 2}, {"flags_a", 0x20}, {"options_b", 0x05},
          {"ticks", 80}, {"slaves", 1}, {"start_end", 0}, {"b345_347", 1}, {"b_svc", 0}, {"b_svd", 1}, {"b_svt", 2},
          {"timing_rate", 200000000}}},
        {"never-set record at 500 MHz", 500000000, [](DUZ3_Trigger &) {}, {{"ticks", 100}}},
        {"never-set record at 250 MHz", 250000000, [](DUZ3_Trigger &) {}, {{"ticks", 100}}},
        {"an error box clears the start bit", 200000000, [](DUZ3_Trigger &d) { d.ckTrigSVTErrCRC->setChecked(true); },
         {{"flags_a", 0x01}}},
        {"SVD Start and End", 200000000,
         [](DUZ3_Trigger &d) {
             // click() is used instead of setChecked so that the slots run and apply the rule
             // between the lines. Bits 1 and 2 add up to 3.
             d.ckSVDStart->click();
             d.ckSVDEnd->click();
         },
         {{"at_start", 1}, {"at_end", 1}, {"start_end_svt", 0}, {"start_end", 3}}},
        {"SVD End alone", 200000000, [](DUZ3_Trigger &d) { d.ckSVDEnd->click(); },
         {{"at_start", 0}, {"at_end", 1}, {"start_end", 2}}},
        {"SVT Start alone", 200000000, [](DUZ3_Trigger &d) { d.ckSVTStart->click(); },
         {{"at_start", 1}, {"at_end", 0}, {"start_end_svt", 1}, {"start_end", 4}}},
        {"SVT Start and End: end only", 200000000,
         [](DUZ3_Trigger &d) {
             // The SVT Start click clears the SVD Start tick made before it, so the stored bits
             // are 4 + 8 = 12 with no SVD bit. For SVT with both ticks at_end alone is set, while
             // SVD with both sets at_start as well.
             d.ckSVDStart->click();
             d.ckSVTStart->click();
             d.ckSVTEnd->click();
         },
         {{"at_start", 0}, {"at_end", 1}, {"start_end_svt", 1}, {"start_end", 12}}},
        {"voltage type 2, CRC off, a condition", 200000000,
         [](DUZ3_Trigger &d) {
             // Starting from the default options_b of 05h, these two clicks clear both bits. The
             // CRC box begins ticked, so one click turns it off.
             d.raVoltType2->click();
             d.ckEnableCRC->click();
             DUZ3_TrigSVD *svd = Editor(d, 0)->SvdEditor();
             // Type 1 on the SVD line, so the condition's code is 2. With a condition set, flags_a
             // is 0 and not the 20h of the untouched dialog.
             svd->cbPacketTypes->setCurrentIndex(1);
             Enter(svd->leAddress, "2Ah");
             d.spSVC->setValue(4);
         },
         {{"options_b", 0x00}, {"flags_a", 0x00}, {"c0_value", 0x006A0000}, {"c0_mask", 0x00FF0000}, {"c0_code", 2},
          {"svc", 4}, {"b_svc", 4}}},
    };
    // The lambda hands over the channel boxes in the order SVC, SVD, SVT.
    jxtest::RunReopenedStateCases<DUZ3_Trigger>(
        cases, {"core/triggers/protocol/duz3/tests/read_duz3_block.py", true, "params_copied"},
        [](DUZ3_Trigger &d) { return QList<int>{d.spSVC->value(), d.spSVD->value(), d.spSVT->value()}; });
}

// Takes clock-check values from the nested dialog through the trigger dialog into the record, then
// reopens the record at another sample rate.
TEST(DUZ3Trigger, DefaultsAndTheClockCheckButton)
{
    ClauseTrigRecord r = ZeroRecord();
    {
        DUZ3_Trigger d(&r, 0, 16);
        EXPECT_EQ(d.spSVC->value(), 0);
        EXPECT_EQ(d.spSVD->value(), 1);
        EXPECT_EQ(d.spSVT->value(), 2);
        EXPECT_TRUE(d.ckEnableCRC->isChecked());
        EXPECT_TRUE(d.raVoltType1->isChecked());
        for (int n = 0; n < 8; ++n) {
            EXPECT_EQ(d.ClauseStruct()->Condition(n)->m_u8VoltType1, 1) << n;
            EXPECT_TRUE(Editor(d, n)->raTrigSVDpacket->isChecked()) << n;
        }
        // Condition 3 stands for the others: the click has to reach a condition whose editor was
        // not touched.
        d.raVoltType2->click();
        EXPECT_EQ(d.ClauseStruct()->Condition(3)->m_u8VoltType1, 0);
        d.ckEnableCRC->click();
        EXPECT_FALSE(d.ckTrigSVDErrCRC->isEnabled());
        // The clock-cycle check from the trigger dialog: accepted with index 2 at 200 MHz.
        ScriptedModalDialogs dialogs;
        // Registered before the click, because the click runs the nested dialog to its end before
        // it returns.
        dialogs.actOnNextDialog([](QDialog &dlg) {
            auto &c = static_cast<cChkClkCyclesDlg &>(dlg);
            c.ckAckClk->setChecked(true);
            c.ckInitClk->setChecked(true);
            // The slider is still disabled, as setChecked does not run the click slot, but
            // setValue works on a disabled widget and OK reads the value.
            c.SlidTimeout->setValue(2);
            c.spSlaveCnt->setValue(5);
            c.bnOK->click();
        });
        d.BnClkCycleChk->click();
        ASSERT_EQ(dialogs.shownDialogs().size(), 1);
        EXPECT_EQ(dialogs.shownDialogs().at(0).title, "Check Clock Cycles Settings");
        // The second opening is cancelled. The values from the first one must still reach the
        // record, which the checks after the block show.
        dialogs.rejectNextDialog();
        d.BnClkCycleChk->click();
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Index 2 is 600 ns, and 600 / 5 = 120 at 200 MHz.
    EXPECT_EQ(RecordBytes(r)[kTimeoutTicksOffset], 120);
    EXPECT_EQ(RecordBytes(r)[kTimeoutIndexOffset], 2);
    EXPECT_EQ(RecordBytes(r)[kSlaveCountOffset], 5);
    // The default bits 05h are gone with CRC and type 1 switched off; 28h comes from the ACK and
    // init checks.
    EXPECT_EQ(RecordBytes(r)[kOptionsBOffset], 0x28);
    // Reopened, the clock checks come back into the dialog's settings; 250 MHz counts 4 ns.
    WriteAt<uint64_t>(r, 32, 250000000);
    {
        // The dialog reads the record when it is built, so the changed sample rate has to be in
        // place by now.
        DUZ3_Trigger d(&r, 0, 16);
        EXPECT_TRUE(d.ClockChecks().fChkAckClk);
        EXPECT_EQ(d.ClockChecks().i8SlaveCount, 5);
        EXPECT_EQ(d.ClockChecks().iTimeoutIndex, 2);
        EXPECT_TRUE(d.raVoltType2->isChecked());
        EXPECT_EQ(d.ClauseStruct()->Condition(0)->m_u8VoltType1, 0);
        ScriptedModalDialogs dialogs;
        dialogs.actOnNextDialog([](QDialog &dlg) {
            auto &c = static_cast<cChkClkCyclesDlg &>(dlg);
            EXPECT_EQ(c.SlidTimeout->value(), 2);
            c.bnOK->click();
        });
        // Accepting the unchanged settings is enough to work the ticks out again at the new rate:
        // 600 / 4 = 150, which still fits the byte.
        d.BnClkCycleChk->click();
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    EXPECT_EQ(RecordBytes(r)[kTimeoutTicksOffset], 150);
}

// Gives eight conditions different packet types, stores them, and requires a second dialog that
// changes nothing to write the same bytes.
TEST(DUZ3Trigger, EveryConditionsCodeSurvivesARoundTrip)
{
    ClauseTrigRecord r = ZeroRecord();
    {
        DUZ3_Trigger d(&r, 0, 16);
        for (int n = 0; n < 8; ++n) {
            DUZ3_TrigObjWidget *e = Editor(d, n);
            if (n % 2) {
                e->raTrigSVTPacket->click();
                // The SVT list has six entries, 0 to 5, so the index wraps: condition 7 gets type
                // 1.
                e->SvtEditor()->cbPacketTypes->setCurrentIndex(n % 6);
            } else {
                e->SvdEditor()->cbPacketTypes->setCurrentIndex(n);
            }
        }
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    const uint8_t *b = RecordBytes(r);
    // Twice the type, plus 1 for the odd conditions on the SVT line: condition 5 gives 2 x 5 + 1 =
    // 11, condition 6 gives 12, and condition 7 with type 1 gives 3.
    const int codes[8] = {0, 3, 4, 7, 8, 11, 12, 3};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(b[CodeOffset(k)], codes[k]) << k;
    // Fixed byte positions, so a shift in the layout is noticed even if CodeOffset moves along
    // with it.
    EXPECT_EQ(b[217], 12);
    EXPECT_EQ(b[218], 3);
    const uint8_t enables = b[231];
    const uint8_t counters = b[230];
    // The second dialog works on a copy, which keeps the first result for the comparison.
    ClauseTrigRecord again = r;
    {
        DUZ3_Trigger d(&again, 0, 16);
        EXPECT_EQ(Editor(d, 6)->SvdEditor()->cbPacketTypes->currentIndex(), 6);
        EXPECT_TRUE(Editor(d, 7)->raTrigSVTPacket->isChecked());
        EXPECT_EQ(Editor(d, 7)->SvtEditor()->cbPacketTypes->currentIndex(), 1);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    std::string where;
    EXPECT_TRUE(SameBytes(r, again, where)) << where;
    EXPECT_EQ(RecordBytes(again)[231], enables);
    EXPECT_EQ(RecordBytes(again)[230], counters);
    // Without editors the clause structure stores back what it read.
    const ClauseTrigRecord encoded = jxtest::EncodedAgain<DUZ3_ClauseStruct>(r);
    EXPECT_TRUE(SameBytes(r, encoded, where)) << where;
}

// Covers the ways a record is changed or left alone outside a normal OK: a reset, a Cancel, and
// channels written straight into the stored record.
TEST(DUZ3Trigger, ResetRecordCancelAndStoredChannels)
{
    ClauseTrigRecord r;
    // Filled with a pattern that is not zero, so a byte the reset failed to clear would stand out.
    std::memset(&r, 0x55, sizeof r);
    ClauseTrigRecord dummy = ZeroRecord();
    // Needs a record of its own to be built on; the reset works on the target passed to it.
    DUZ3_Trigger maker(&dummy, 0, 16);
    const int channels[3] = {6, 9, 4};
    maker.ResetRecordChannels(&r, channels, 3);
    // The mark goes in the first four bytes and the capture flag in the next four, both written
    // after the pattern was cleared.
    EXPECT_EQ(ReadAt<uint32_t>(r, 0), 0x006508F0u);
    EXPECT_EQ(ReadAt<uint32_t>(r, 4), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadAt<int32_t>(r, kSvcOffset + 4 * i), channels[i]) << i;
    EXPECT_EQ(RecordBytes(r)[kFlagsAOffset], 0);

    ClauseTrigRecord kept = ZeroRecord();
    // Clicks and a changed box make the working copy differ, so an accidental store would be
    // visible in the record.
    ExpectCancelKeepsRecord<DUZ3_Trigger>(kept, [](auto &d) {
        d.spSVC->setValue(12);
        d.ckSVTStart->click();
        d.raVoltType2->click();
    });

    // Only SVC and SVT are written here, at offsets 0 and 8 from the first channel. SVD in between
    // is left as it was and reads 1 in the block.
    WriteAt<int32_t>(kept, kSvcOffset, 7);
    WriteAt<int32_t>(kept, kSvcOffset + 8, 11);
    // With a channel count of 0 the box cannot show channel 7. The block below still holds 7 and
    // 11, because it is built from the stored record and not from the boxes.
    DUZ3_Trigger d(&kept, 0, 0);
    EXPECT_EQ(d.spSVC->value(), 0);
    auto block = d.BuildFwBlock();
    EXPECT_EQ(block[8], 7);
    EXPECT_EQ(block[9], 1);
    EXPECT_EQ(block[10], 11);
    ExpectScopeNamesChannels<DUZ3_Trigger>(QList<int>{0, 1, 2});
}

// Pins what the one-packet dialog and its caller exchange: nine condition bytes and a 128-byte
// image, of which the dialog reads a few flags and returns the code and the enable bit.
TEST(DUZ3Trigger, OnePacketDialogImageContract)
{
    // Byte 0 is 1 for SVT, bytes 1 to 4 hold the value and bytes 5 to 8 the mask, low byte first:
    // D5000000h under FF000000h, the header packet with address 15h.
    uint8_t condition[kConditionSize] = {1, 0x00, 0x00, 0x00, 0xD5, 0x00, 0x00, 0x00, 0xFF};
    uint8_t image[128] = {};
    // Code 3 is the SVT header, 2 x 1 + 1, and byte 119 carries the enable bit.
    image[112] = 3;
    image[119] = 1;
    // Byte 111 clear: SVD "---" whatever the condition holds; Cancel keeps the bytes handed in.
    {
        DUZ3_SingleTrigDlg d(condition, image, nullptr);
        DUZ3_TrigObjWidget *e = d.Packet()->EditorWidget();
        EXPECT_TRUE(e->raTrigSVDpacket->isChecked());
        EXPECT_EQ(e->SvdEditor()->cbPacketTypes->currentIndex(), 0);
        EXPECT_EQ(e->parentWidget(), d.frame);
        EXPECT_EQ(d.frame->size(), QSize(380, 380));
        // The DUZ3 form: 400 x 87 before the editor went in, buttons at least 80 pixels wide.
        EXPECT_EQ(d.FormSize(), QSize(400, 87));
        // The dialog is not shown, so the layout has to be run by hand before the button widths
        // mean anything.
        d.layout()->activate();
        for (QPushButton *b : {d.bnDefault, d.bnOK, d.bnCancel})
            EXPECT_GE(b->width(), 80) << b->objectName().toStdString();
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(d.Condition(), condition, kConditionSize), 0);
    }
    // Byte 111 set: the header packet is shown; OK hands back the same 9 bytes, the code and the
    // enable bit, the rest of the image 0.
    image[111] = 1;
    // Selects voltage type 1; the loop at the end of this test tries both settings.
    image[108] = 1;
    {
        DUZ3_SingleTrigDlg d(condition, image, nullptr);
        d.setWindowTitle("DUZ3 Trigger Settings");
        DUZ3_TrigObjWidget *e = d.Packet()->EditorWidget();
        EXPECT_TRUE(e->raTrigSVTPacket->isChecked());
        EXPECT_EQ(e->SvtEditor()->leAddress->text(), "15h");
        jxtest::SaveWidgetGrab(d, "duz3_singletrigdlg");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(std::memcmp(d.Condition(), condition, kConditionSize), 0);
        for (int i = 0; i < 128; ++i) {
            // Bytes 108 and 111 were set on the way in and come back as 0. A caller that needs
            // them has to set them again after copying the image.
            const int expected = i == 112 ? 3 : i == 119 ? 1 : 0;
            EXPECT_EQ(d.Image()[i], expected) << i;
        }
    }
    // A reset editor: nine zero bytes and code 0; the enable bit as it came in (clear).
    image[119] = 0;
    {
        // The condition handed in is still the SVT header, so the zeros after Default and OK come
        // from the reset and not from an empty start.
        DUZ3_SingleTrigDlg d(condition, image, nullptr);
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        for (int i = 0; i < kConditionSize; ++i)
            EXPECT_EQ(d.Condition()[i], 0) << i;
        EXPECT_EQ(d.Image()[112], 0);
        EXPECT_EQ(d.Image()[119], 0);
    }
    // The voltage flag decides the register-offset check.
    ScriptedModalDialogs boxes;
    // Type 1 goes first and raises no box. The list of boxes is shared by both rounds, so this
    // order makes the expected totals 0 and then 1.
    for (int flag : {1, 0}) {
        image[108] = uint8_t(flag);
        DUZ3_SingleTrigDlg d(condition, image, nullptr);
        DUZ3_TrigSVD *svd = d.Packet()->EditorWidget()->SvdEditor();
        // Byte 111 is still set, so the dialog opens on the SVT packet and has to be switched to
        // SVD before the SVD editor is used.
        d.Packet()->EditorWidget()->raTrigSVDpacket->click();
        svd->cbPacketTypes->setCurrentIndex(4);
        Enter(svd->leRegOfs, "2Dh");
        EXPECT_EQ(boxes.shown().size(), flag ? 0 : 1) << flag;
    }
}

// Saves pictures of the dialog and of one condition editor; apart from building and drawing them
// it checks nothing.
TEST(DUZ3Trigger, Grabs)
{
    ClauseTrigRecord r = ZeroRecord();
    DUZ3_Trigger d(&r, 0, 16);
    d.setWindowTitle("DUZ3 Trigger Settings");
    jxtest::SaveWidgetGrab(d, "duz3_trigger");
    DUZ3_TrigObj condition(0);
    condition.EditorWidget()->SvdEditor()->cbPacketTypes->setCurrentIndex(4);
    jxtest::SaveWidgetGrab(*condition.EditorWidget(), "duz3_trigobjwidget");
    SUCCEED();
}

namespace duz3test {

// The protocol analyser's DUZ3 settings page as the two dialogs see it: its own clock-check
// settings and its stored condition with the protocol-area image.
class FakeDuz3Page : public QWidget
{
public:
    // In member order: init and ACK checks off, TLM check on, timeout index 1, nine slaves, no
    // ticks.
    ChkClkCyclesSetting checks{false, false, true, 1, 9, 0};
    uint8_t condition[kConditionSize] = {};
    uint8_t image[128] = {};

    // The dialog lives on the stack here and edits checks in place, so there is nothing to copy
    // back after OK.
    int OpenClockChecks()
    {
        cChkClkCyclesDlg dialog(&checks, this);
        return modalDialogs().execDialog(dialog);
    }

    // Returns false on Cancel with both arrays unchanged. After OK the bytes are copied while the
    // dialog still exists, as they are read through pointers it hands out.
    bool OpenPacket()
    {
        DUZ3_SingleTrigDlg dialog(condition, image, this);
        dialog.setWindowTitle(QStringLiteral("DUZ3 Trigger Settings"));
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return false;
        std::memcpy(condition, dialog.Condition(), kConditionSize);
        std::memcpy(image, dialog.Image(), sizeof image);
        // Must follow the copy: the returned image has this byte at 0, and without setting it the
        // next opening would show "---" instead of the stored packet.
        image[DUZ3_SingleTrigDlg::kConditionSetByte] = 1;
        return true;
    }
};

} // namespace duz3test

// Uses both dialogs the way a settings page does, with the page's own members as the storage, and
// opens each of them twice to see what was kept.
TEST(DUZ3Trigger, TheSettingsPageOpensBothDialogs)
{
    ScriptedModalDialogs dialogs;
    FakeDuz3Page page;
    // The page's own clock-check settings: shown, and written only by OK.
    dialogs.actOnNextDialog([](QDialog &d) {
        // The cast is unchecked and holds because the next dialog opened is the clock-check one;
        // each script has to match the call that follows it.
        auto &c = static_cast<cChkClkCyclesDlg &>(d);
        EXPECT_TRUE(c.ckTLMClk->isChecked());
        EXPECT_EQ(c.spSlaveCnt->value(), 9);
        c.ckAckClk->setChecked(true);
        c.bnOK->click();
    });
    EXPECT_EQ(page.OpenClockChecks(), QDialog::Accepted);
    EXPECT_TRUE(page.checks.fChkAckClk);
    EXPECT_TRUE(page.checks.fChkTLMClk);
    dialogs.actOnNextDialog([](QDialog &d) {
        static_cast<cChkClkCyclesDlg &>(d).ckTLMClk->setChecked(false);
        static_cast<cChkClkCyclesDlg &>(d).bnCancel->click();
    });
    EXPECT_EQ(page.OpenClockChecks(), QDialog::Rejected);
    // The tick was removed in the dialog before Cancel, so the page must still have it from the
    // first opening.
    EXPECT_TRUE(page.checks.fChkTLMClk);

    // A first packet: the page held none, the editor starts at SVD "---"; the next opening
    // shows what OK stored.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dlg = static_cast<DUZ3_SingleTrigDlg &>(d);
        DUZ3_TrigObjWidget *e = dlg.Packet()->EditorWidget();
        // The image starts as zeros, so the byte that marks a stored condition is clear.
        EXPECT_EQ(e->SvdEditor()->cbPacketTypes->currentIndex(), 0);
        e->SvdEditor()->cbPacketTypes->setCurrentIndex(2);
        Enter(e->SvdEditor()->leVID, "1FFh");
        Enter(e->SvdEditor()->leAddress, "05h");
        dlg.bnOK->click();
    });
    ASSERT_TRUE(page.OpenPacket());
    uint32_t value = 0, mask = 0;
    // The words start at an odd offset behind the line byte, so they are copied out instead of
    // being read through a cast pointer.
    std::memcpy(&value, page.condition + 1, 4);
    std::memcpy(&mask, page.condition + 5, 4);
    EXPECT_EQ(page.condition[0], 0);
    // VID 1FFh and address 05h give the same words as in the encoder table: 80h + 0Ah + 1 = 8Bh,
    // followed by FFh.
    EXPECT_EQ(value, 0x008BFF00u);
    EXPECT_EQ(mask, 0x00FFFF00u);
    // Packet type 2 on the SVD line: 2 x 2 + 0 = 4.
    EXPECT_EQ(page.image[112], 4);
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dlg = static_cast<DUZ3_SingleTrigDlg &>(d);
        DUZ3_TrigSVD *svd = dlg.Packet()->EditorWidget()->SvdEditor();
        // The type and both fields are rebuilt from the stored bytes, since each opening creates a
        // new dialog.
        EXPECT_EQ(svd->cbPacketTypes->currentIndex(), 2);
        EXPECT_EQ(svd->leVID->text(), "1FFh");
        EXPECT_EQ(svd->leAddress->text(), "05h");
        dlg.bnCancel->click();
    });
    EXPECT_FALSE(page.OpenPacket());
    EXPECT_EQ(dialogs.shownDialogs().last().title, "DUZ3 Trigger Settings");
}
