// The MDIO trigger family under the offscreen platform: dialog and editor states through OK into
// the record and its 212-byte block, read back by a Python reader written from their byte
// tables, every stored record reopened and confirmed again byte for byte; the channel remap; the
// reset and default records; the editor's operation lists, range rows and reloading; the
// dialog's defaults and Cancel.
#include "core/triggers/protocol/mdio/MDIO_ClauseStruct.h"
#include "core/triggers/protocol/mdio/MDIO_TrigObj.h"
#include "core/triggers/protocol/mdio/MDIO_TrigObjWidget.h"
#include "core/triggers/protocol/mdio/MDIO_Trigger.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::mdio;

namespace mdiotest {

using Fields = std::map<std::string, long long>;

// The 100000000 passed here is the rate that the first dialog case expects back as timing_rate.
ClauseTrigRecord ZeroRecord() { return jxtest::ZeroTriggerRecord(100000000); }

// Gives an empty map on failure, with the reason in error, so callers assert on empty() before
// they look up a field. A null block with length 0 reads the record alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/mdio/tests/read_mdio_block.py", record, block,
                                               length, error);
}

// The editor belonging to condition n of the dialog's own structure, so whatever a test sets in it
// is what OK stores.
MDIO_TrigObjWidget *Editor(MDIO_Trigger &d, int n) { return d.ClauseStruct()->Condition(n)->EditorWidget(); }

using jxtest::SameBytes;

} // namespace mdiotest

using namespace mdiotest;

TEST(MDIOTrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    // Each case lists only the fields it cares about; the reader returns more, and those go
    // unchecked.
    const struct
    {
        const char *name;
        std::function<void(MDIO_Trigger &)> set;
        Fields expected;
    } cases[] = {
        {"the defaults", [](MDIO_Trigger &) {},
         {{"mdc", 0}, {"mdio", 1}, {"preamble", 31}, {"options", 0}, {"tag", 100}, {"flags", 1}, {"b_mdc", 0},
          {"b_mdio", 1}, {"b_header_zero", 1}, {"b_packed", 1}, {"length", 212}, {"timing_rate", 100000000},
          {"c0_b0", 0}, {"c0_data_m", 0}, {"c0_phy2", 0}, {"reserved", 0}}},
        {"every option, falling edge, preamble 128, channels 9 and 4",
         [](MDIO_Trigger &d) {
             // Four settings give four bits: 0x69 = 0x40 + 0x20 + 0x08 + 0x01, of which 0x40 is
             // start of frame and 0x01 the TA error. The preamble is stored less one, so 128
             // becomes 127, the default 32 becomes 31 and 1 becomes 0.
             d.ckFrameStart->setChecked(true);
             d.ckFrameStop->setChecked(true);
             d.ckTAErr->setChecked(true);
             d.cbClockEdge->setCurrentIndex(1);
             d.spIdleBit->setValue(128);
             d.MdcBox()->setValue(9);
             d.MdioBox()->setValue(4);
         },
         {{"options", 0x69}, {"preamble", 127}, {"mdc", 9}, {"mdio", 4}, {"b_mdc", 9}, {"b_mdio", 4}}},
        {"preamble 1", [](MDIO_Trigger &d) { d.spIdleBit->setValue(1); }, {{"preamble", 0}}},
        {"Clause 22 read, PHY in range 2 to 5, register != 1Fh, data 12XXh",
         [](MDIO_Trigger &d) {
             // The single register number fills both bounds (31 and 31), and "!=" shows up as the
             // negate flag. In 12XXh an X digit clears its four bits in the value and in the mask,
             // which gives 0x1200 under mask 0xFF00.
             MDIO_TrigObjWidget *e = Editor(d, 0);
             e->cbST->setCurrentIndex(2);
             e->cbOP->setCurrentIndex(3);
             e->cbPhyAdrRange->setCurrentIndex(4);
             e->edPhyAdr1->setText("2h");
             e->edPhyAdr2->setText("5h");
             e->cbRegAdrRange->setCurrentIndex(1);
             e->edRegAdr1->setText("1Fh");
             e->edData_Value1->setText("12XXh");
         },
         {{"c0_b0", 0x34}, {"c0_phy1", 2}, {"c0_phy2", 5}, {"c0_phy_neg", 0}, {"c0_phy_code", 4}, {"c0_reg1", 31},
          {"c0_reg2", 31}, {"c0_reg_neg", 1}, {"c0_reg_code", 1}, {"c0_data", 0x1200}, {"c0_data_m", 0xFF00},
          {"enables", 1}, {"b_packed", 1}}},
        {"Clause 45 post-read-increment, PHY not in range 3 to 9, register <= 0Xh",
         [](MDIO_Trigger &d) {
             // The same operation index as in the Clause 22 case, so the first byte differs only
             // in bit 4, the start code: 0x24 here against 0x34 there.
             MDIO_TrigObjWidget *e = Editor(d, 0);
             e->cbST->setCurrentIndex(1);
             e->cbOP->setCurrentIndex(3);
             e->cbPhyAdrRange->setCurrentIndex(5);
             e->edPhyAdr1->setText("3h");
             e->edPhyAdr2->setText("9h");
             e->cbRegAdrRange->setCurrentIndex(3);
             // 0XXXXb matches 0 to 15. The expected second bound is 0x10, one past the highest
             // match, and the negate flag is set.
             e->edRegAdr1->setText("0XXXXb");
         },
         {{"c0_b0", 0x24}, {"c0_st", 0}, {"c0_st_cmp", 1}, {"c0_phy1", 3}, {"c0_phy2", 9}, {"c0_phy_neg", 1},
          {"c0_phy_code", 5}, {"c0_reg1", 0}, {"c0_reg2", 0x10}, {"c0_reg_neg", 1}, {"c0_reg_code", 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClauseTrigRecord caller = ZeroRecord();
        {
            // The inner scope destroys this dialog before the next one opens, so the second can
            // only get its state from the record.
            MDIO_Trigger d(&caller, 0, 16);
            c.set(d);
            d.bnOK->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        MDIO_Trigger again(&caller, 0, 16);
        ASSERT_EQ(again.GetFwBlockSize(), 212);
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        std::string error;
        const Fields got = Read(caller, block.get(), 212, error);
        ASSERT_FALSE(got.empty()) << error;
        // The field is looked for before at(), so a name the reader doesn't return fails with that
        // name instead of throwing.
        for (const auto &[field, value] : c.expected) {
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        // The list holds the MDC channel first and the MDIO channel second; the reader's values
        // serve as the reference.
        EXPECT_EQ(again.usedChannels, (QList<int>{int(got.at("mdc")), int(got.at("mdio"))}));
        // OK writes into caller, so the copy has to be taken before the click. Confirming an
        // untouched dialog must then change no byte.
        const ClauseTrigRecord stored = caller;
        again.bnOK->click();
        std::string where;
        EXPECT_TRUE(SameBytes(stored, caller, where)) << where;
    }
}

TEST(MDIOTrigger, WidgetModeRemapsTheChannelsAndOtherSignalsAreNotThere)
{
    for (bool mode : {true, false}) {
        ClauseTrigRecord caller = ZeroRecord();
        {
            MDIO_Trigger d(&caller, 0, 16);
            d.MdcBox()->setValue(2);
            d.MdioBox()->setValue(7);
            d.bnOK->click();
        }
        MDIO_Trigger again(&caller, 0, 16);
        again.SetWidgetMode(mode);
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        // Block bytes 8 and 9 carry the MDC and MDIO channels. In widget mode channel 2 turns into
        // 255, which is -1 in a byte, and channel 7 into 3; otherwise 2 and 7 pass through
        // unchanged.
        EXPECT_EQ(block[8], mode ? 255 : 2);
        EXPECT_EQ(block[9], mode ? 3 : 7);
        // Signals 0 and 1 are the only ones this trigger has, so the first number past them reads
        // -1.
        EXPECT_EQ(again.ClauseStruct()->GetSignalChannel(2), -1);
    }
}

TEST(MDIOTrigger, ResetAndDefaultRecordsTriggerOnTheStartOfAFrame)
{
    ClauseTrigRecord owner = ZeroRecord();
    MDIO_Trigger d(&owner, 0, 16);
    ClauseTrigRecord reset = ZeroRecord();
    // Filling with 0x44 makes the zeros expected below meaningful: a field that ResetRecord left
    // alone would read back as nonzero, and the options as 0x44 instead of 0x40.
    std::memset(&reset, 0x44, sizeof reset);
    d.ResetRecord(&reset, false);
    std::string error;
    Fields got = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(got.empty()) << error;
    for (const auto &[field, value] : Fields{{"options", 0x40}, {"mdc", 0}, {"mdio", 1}, {"rate", 0}, {"flags", 0},
                                             {"version", 101}, {"preamble", 0}, {"c5_b0", 0}})
        EXPECT_EQ(got.at(field), value) << field;

    ClauseTrigRecord made = ZeroRecord();
    const uint16_t channels[2] = {5, 6};
    // The two channels land in mdc and mdio in array order, and timing_rate must come out as
    // 200000000 although the record was made with 100000000.
    MDIO_Trigger::MakeDefaultRecord(&made, channels);
    got = Read(made, nullptr, 0, error);
    for (const auto &[field, value] : Fields{{"options", 0x40}, {"mdc", 5}, {"mdio", 6}, {"timing_rate", 200000000},
                                             {"rate", 0}})
        EXPECT_EQ(got.at(field), value) << field;

    // Decoding 0x41: start of frame and TA error, rising-edge latch, no stop of frame.
    ClauseTrigRecord decoded = ZeroRecord();
    // Byte 336 is the options byte. The structure is built without editors, and
    // EncodeProtocol(false) is the direction that reads the record into the members.
    RecordBytes(decoded)[336] = 0x41;
    MDIO_ClauseStruct family(&decoded, false);
    family.EncodeProtocol(false);
    EXPECT_EQ(family.m_u8Options, opt::kStartFrame | opt::kTaError);
    EXPECT_FALSE(family.m_fValid);
}

TEST(MDIOTrigger, TheEditorFollowsTheStartCodeAndTheRangesAndReloadsItsCondition)
{
    ClauseTrigRecord caller = ZeroRecord();
    MDIO_Trigger d(&caller, 0, 16);
    MDIO_TrigObjWidget *e = Editor(d, 0);
    EXPECT_EQ(e->edPhyAdr1->text(), QStringLiteral("XXh"));
    EXPECT_EQ(e->edData_Value1->text(), QStringLiteral("XXXXh"));
    // "Any" plus the four two-bit codes, so a code sits at its value plus one: 10 is at index 3.
    EXPECT_EQ(e->cbOP->count(), 5);
    // The start code renames the operations without moving them: index 3 stays code 10 but reads
    // as a post-read increment under Clause 45 and as a plain read under Clause 22, where 11 has
    // no name.
    e->cbST->setCurrentIndex(1);
    EXPECT_EQ(e->cbOP->itemText(1), QStringLiteral("00 (Address)"));
    EXPECT_EQ(e->cbOP->itemText(3), QStringLiteral("10 (Post Read Inc Addr)"));
    e->cbST->setCurrentIndex(2);
    EXPECT_EQ(e->cbOP->itemText(2), QStringLiteral("01 (Write)"));
    EXPECT_EQ(e->cbOP->itemText(3), QStringLiteral("10 (Read)"));
    EXPECT_EQ(e->cbOP->itemText(4), QStringLiteral("11"));
    e->cbOP->setCurrentIndex(3);
    e->StoreCondition();
    // Operation 10 is kept as a one-hot bit above the two start-code bits: (1 << 2) << 2 = 0x10,
    // plus 3 for Clause 22, gives 0x13.
    EXPECT_EQ(d.ClauseStruct()->Condition(0)->m_u8Frame, 0x13);
    // Going back to any start code also drops the chosen operation to "Any" and takes the names
    // off the codes.
    e->cbST->setCurrentIndex(0);
    EXPECT_EQ(e->cbOP->currentText(), QStringLiteral("Any"));
    EXPECT_EQ(e->cbOP->itemText(2), QStringLiteral("01"));

    // One row per range code, which is also the combo index. Code 4 puts P between the two edits
    // and so needs no first label; codes 4 and 5 alone use the second edit.
    const struct
    {
        int code;
        const char *label1, *label2;
        bool second;
    } rows[] = {{0, "P =", "", false}, {1, "P !=", "", false}, {2, "P >=", "", false},
                {3, "P <=", "", false}, {4, "", "< P <", true},   {5, "P >", "OR  P <", true}};
    for (const auto &r : rows) {
        e->cbPhyAdrRange->setCurrentIndex(r.code);
        EXPECT_EQ(e->lbPhyAdrRange1->text(), QString::fromLatin1(r.label1)) << r.code;
        // isVisibleTo asks whether the label would show if the editor did. The dialog is never
        // shown here, so isVisible would be false throughout.
        EXPECT_EQ(e->lbPhyAdrRange1->isVisibleTo(e), *r.label1 != 0) << r.code;
        EXPECT_EQ(e->lbPhyAdrRange2->text(), QString::fromLatin1(r.label2)) << r.code;
        EXPECT_EQ(e->edPhyAdr2->isVisibleTo(e), r.second) << r.code;
        EXPECT_TRUE(e->edPhyAdr1->isVisibleTo(e));
    }
    e->cbRegAdrRange->setCurrentIndex(4);
    EXPECT_EQ(e->lbRegAdrRange2->text(), QStringLiteral("< R <"));
    EXPECT_TRUE(e->edRegAdr2->isVisibleTo(e));
    jxtest::SaveWidgetGrab(d, "mdio_trigger");
    jxtest::SaveWidgetGrab(*e, "mdio_condition");

    // A stored in-range PHY shows both bounds; two accepted codes reopen with the higher one.
    MDIO_TrigObj *c = d.ClauseStruct()->Condition(1);
    // The mask 0x06 accepts operations 01 and 10, and the low bits 2 mean Clause 45. The combo can
    // show one operation, so it must settle on 10 at index 3.
    c->m_u8Frame = 0x06 << 2 | 2;
    c->m_u8CompareCodes = 0x04;
    c->m_u8PhyFirst = 2;
    c->m_u8PhySecond = 5;
    // The members were written past the editor, so this call carries them into the widgets before
    // those are read.
    c->UpdateEditor();
    MDIO_TrigObjWidget *e1 = c->EditorWidget();
    EXPECT_EQ(e1->cbST->currentIndex(), 1);
    EXPECT_EQ(e1->cbOP->currentIndex(), 3);
    EXPECT_EQ(e1->cbPhyAdrRange->currentIndex(), 4);
    EXPECT_EQ(e1->edPhyAdr1->text(), QStringLiteral("02h"));
    EXPECT_EQ(e1->edPhyAdr2->text(), QStringLiteral("05h"));
    // Changing the range kind must not lose the first bound already entered.
    e1->cbPhyAdrRange->setCurrentIndex(0);
    EXPECT_EQ(e1->edPhyAdr1->text(), QStringLiteral("02h"));
    // Reset has to clear the editor too: no UpdateEditor call follows before the texts are
    // compared.
    c->Reset();
    EXPECT_EQ(e1->edRegAdr2->text(), QStringLiteral("XXh"));
    EXPECT_EQ(e1->edData_Value1->text(), QStringLiteral("XXXXh"));
}

TEST(MDIOTrigger, AFreshRecordOpensWithTheDefaultsAndCancelKeepsTheRecord)
{
    ClauseTrigRecord caller = ZeroRecord();
    // A nonzero byte in an otherwise zeroed record, so a Cancel that cleared or rebuilt the record
    // would show in the comparison.
    RecordBytes(caller)[600] = 0x5A;
    const ClauseTrigRecord before = caller;
    MDIO_Trigger d(&caller, 0, 16);
    EXPECT_EQ(d.MdcBox()->value(), 0);
    EXPECT_EQ(d.MdioBox()->value(), 1);
    EXPECT_EQ(d.MdcBox()->maximum(), 15);
    EXPECT_EQ(d.MdioBox()->maximum(), 15);
    // A stored preamble of 0 would mean 1, so 32 here, like MDIO on channel 1, shows that the
    // defaults were used and not the zero bytes.
    EXPECT_EQ(d.spIdleBit->value(), 32);
    EXPECT_EQ(d.spIdleBit->minimum(), 1);
    EXPECT_EQ(d.spIdleBit->maximum(), 128);
    EXPECT_EQ(d.cbClockEdge->currentText(), QStringLiteral("Rising Edge"));
    EXPECT_FALSE(d.ckFrameStart->isChecked());
    d.ckTAErr->setChecked(true);
    d.bnDefault->click();
    EXPECT_FALSE(d.ckTAErr->isChecked());
    // Set again after Default cleared it, so that Cancel has a pending change to discard.
    d.ckTAErr->setChecked(true);
    d.bnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;
}
