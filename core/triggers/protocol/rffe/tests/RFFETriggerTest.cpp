// The MIPI RFFE trigger family under the offscreen platform: editor states through OK into the
// record and its firmware block, read back by a Python reader written from their byte tables;
// the command table row by row; decode and encode again byte for byte; the channel remap of the
// block; the reset record; Cancel; and the one-packet dialog's image contract.
#include "core/triggers/protocol/rffe/RFFE_ClauseStruct.h"
#include "core/triggers/protocol/rffe/RFFE_Commands.h"
#include "core/triggers/protocol/rffe/RFFE_SingleTrigDlg.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObjWidget.h"
#include "core/triggers/protocol/rffe/RFFE_Trigger.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/spmi/tests/OnePacketDialogChecks.h"
#include "core/triggers/protocol/svid/tests/VRBusTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace jx::triggers;
using namespace jx::triggers::rffe;

namespace rffetest {

using vrbustest::Editor;
using vrbustest::Fields;
using vrbustest::ZeroRecord;

const auto Read = vrbustest::BlockReader("core/triggers/protocol/rffe/tests/read_rffe_block.py");

// Row chosen, then the entries typed: AL, AH, SA, D1 ... (null leaves an entry).
void Enter(RFFE_TrigObjWidget *e, int row, std::vector<const char *> texts)
{
    // The row goes first because changing it resets every entry to don't care, which would wipe
    // texts typed earlier.
    e->Command_Sel->setCurrentIndex(row);
    QLineEdit *entries[11] = {e->Input_AL, e->Input_AH, e->Input_SA};
    for (int n = 0; n < 8; ++n)
        entries[3 + n] = e->Input_D[n];
    // A short list leaves the remaining entries as the row change set them. setText also works on
    // a disabled entry, so the caller has to pick entries the row really uses.
    for (size_t i = 0; i < texts.size() && i < 11; ++i)
        if (texts[i])
            entries[i]->setText(QString::fromLatin1(texts[i]));
}

using jxtest::SameBytes;
using jxtest::ReopenKeepsBytes;

} // namespace rffetest

using namespace rffetest;

// Each case is a name, an edit made in a fresh dialog and the fields expected afterwards. A prefix
// such as c3_ picks condition slot 3, the slot that Editor(d, 3) edits.
TEST(RFFETrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const std::vector<jxtest::ReopenedStateCase<RFFE_Trigger>> cases = {
        {"never-set record: the defaults", [](RFFE_Trigger &) {},
         {{"sclk", 0}, {"sdata", 1}, {"errors", 0}, {"version", 100}, {"flags", 1}, {"timing_rate", 200000000},
          {"c0_cmd", 0}, {"c0_cmd_mask", 0}, {"c0_row", 0}, {"b_sclk", 0}, {"b_sdata", 1}}},
        {"five error boxes", [](RFFE_Trigger &d) {
             // The five boxes occupy bits 2 to 6 of the error byte: 4 + 8 + 16 + 32 + 64 = 0x7C.
             for (QCheckBox *box : {d.ckStart, d.ckEnd, d.ckBPC, d.ckParityError, d.ckFrameError})
                 box->setChecked(true);
             // Channels 5 and 7 differ from the defaults 0 and 1, so a picker that was not stored
             // would show up.
             d.spSCLK->setValue(5);
             d.spSDATA->setValue(7);
         },
         {{"errors", 0x7C}, {"b_errors", 0x7C}, {"sof", 1}, {"eof", 1}, {"bpc", 1}, {"parity", 1}, {"frame", 1},
          {"sclk", 5}, {"sdata", 7}, {"b_sclk", 5}, {"b_sdata", 7}}},
        {"Reg_Wr 1Fh / A5h", [](RFFE_Trigger &d) { Enter(Editor(d, 0), kRegWrRow, {"1Fh", nullptr, "3h", "A5h"}); },
         {{"c0_cmd", 0x40}, {"c0_cmd_mask", 0xE0}, {"c0_al", 0x1F}, {"c0_al_mask", 0x1F}, {"c0_d1", 0xA5},
          {"c0_m1", 0xFF}, {"c0_last", 0}, {"c0_sa", 3}, {"c0_sa_mask", 0xF}, {"c0_row", 12}, {"c0_m2", 0}}},
        {"Reg_Wr 0Xh keeps its mask, 1Xh takes five bits", [](RFFE_Trigger &d) {
             // The first text reads as value 0 and keeps its mask 0xF0. The second reads as 0x10,
             // which is not zero, so SaveToObject stores the five-bit mask 0x1F.
             Enter(Editor(d, 0), kRegWrRow, {"0Xh"});
             Enter(Editor(d, 1), kRegWrRow, {"1Xh"});
         },
         {{"c0_al", 0x00}, {"c0_al_mask", 0xF0}, {"c1_al", 0x10}, {"c1_al_mask", 0x1F}}},
        {"Reg_0_Wr data is seven bits", [](RFFE_Trigger &d) { Enter(Editor(d, 2), kReg0WrRow, {nullptr, nullptr, nullptr, "7Fh"}); },
         {{"c2_cmd", 0x80}, {"c2_cmd_mask", 0x80}, {"c2_d1", 0x7F}, {"c2_m1", 0x7F}, {"c2_row", 14}}},
        {"Extended_Reg_Wr_Long: high address, data to byte 5, fixed offset 3", [](RFFE_Trigger &d) {
             // Row 10 enables all eleven entries. D5 is typed as 1X0Xb: bit 3 is one, bit 1 is
             // zero, bits 2 and 0 are open and the four bits not typed count as zeros, giving 0x08
             // with mask 0xFA. D5 is the last byte with a compared bit, hence c3_last is 4.
             RFFE_TrigObjWidget *e = Editor(d, 3);
             Enter(e, 10, {"34h", "12h", "Xh", "01h", "XXh", "XXh", "XXh", "1X0Xb"});
             // click() is used rather than setChecked so that the clicked slot runs as it does for
             // a user and enables the spin box.
             e->FixOffset->click();
             e->spinBox_DO->setValue(3);
         },
         {{"c3_cmd", 0x30}, {"c3_cmd_mask", 0xF8}, {"c3_ah", 0x12}, {"c3_ah_mask", 0xFF}, {"c3_al", 0x34},
          {"c3_d1", 1}, {"c3_m1", 0xFF}, {"c3_d5", 0x08}, {"c3_m5", 0xFA}, {"c3_last", 4}, {"c3_offset", 3},
          {"c3_fixed", 1}, {"c3_sa_mask", 0}}},
        {"any offset stores 0 and 0", [](RFFE_Trigger &d) {
             // The spin box is set to 9 while any offset stays selected, which shows that the
             // number alone does not reach the record.
             RFFE_TrigObjWidget *e = Editor(d, 4);
             Enter(e, 1, {});
             e->spinBox_DO->setValue(9);
         },
         {{"c4_offset", 0}, {"c4_fixed", 0}, {"c4_cmd", 0}, {"c4_cmd_mask", 0xF0}, {"c4_row", 1}}},
    };
    // The last function lists the channels as SCLK, then SDATA, the same order BlockChannelRemap
    // expects in usedChannels.
    jxtest::RunReopenedStateCases<RFFE_Trigger>(
        cases, {"core/triggers/protocol/rffe/tests/read_rffe_block.py", false, "flags_copied"},
        [](RFFE_Trigger &d) { return QList<int>{d.spSCLK->value(), d.spSDATA->value()}; });
}

// Takes every command row through a condition's editor, checks which entries it enables and how
// wide they are, then encodes it and reads code, mask and row back from the record.
TEST(RFFETrigger, CommandTableRowByRow)
{
    // Text, code, mask, the entries a row enables (AL, AH, SA, D1-D8) and the entry widths.
    const struct
    {
        const char *text;
        // Code and mask go together: Reg_Wr's 0x40 with 0xE0 fixes the top three bits and leaves
        // the low five, where the command byte carries the address, so 0x40 to 0x5F all match.
        int code, mask;
        const char *enabled; // 11 characters, AL AH SA D1 ... D8
        int ahBits;
    } rows[kRffeCommandCount] = {
        {"Any_Command", 0x00, 0x00, "00000000000", 8},
        {"Extended_Reg_Wr", 0x00, 0xF0, "10111111111", 8},
        {"Masked_Wr", 0x19, 0xFF, "10110000000", 8},
        {"Master_Context_Transfer_Rd", 0x1A, 0xFF, "10111111111", 8},
        {"Master_Context_Transfer_Wr", 0x1B, 0xFF, "10111111111", 8},
        {"Master_Rd", 0x1C, 0xFF, "10111000000", 8},
        {"Master_Wr", 0x1D, 0xFF, "10111000000", 8},
        {"Master_Ownership_Handover", 0x1E, 0xFF, "10000000000", 8},
        {"Interrupt_Sum_Id", 0x1F, 0xFF, "10000000000", 8},
        {"Extended_Reg_Rd", 0x20, 0xF0, "10111111111", 8},
        {"Extended_Reg_Wr_Long", 0x30, 0xF8, "11111111111", 8},
        {"Extended_Reg_Rd_Long", 0x38, 0xF8, "11111111111", 5},
        {"Reg_Wr", 0x40, 0xE0, "10110000000", 5},
        {"Reg_Rd", 0x60, 0xE0, "10110000000", 8},
        {"Reg_0_Wr", 0x80, 0x80, "00110000000", 8},
    };
    // A record holds eight conditions and the table has fifteen rows, so two are needed. Row 13,
    // for example, goes to slot 5 of the second record.
    ClauseTrigRecord records[2] = {ZeroRecord(), ZeroRecord()};
    for (int row = 0; row < kRffeCommandCount; ++row) {
        const auto &r = rows[row];
        EXPECT_STREQ(RffeCommandRow(row).text, r.text);
        RFFE_TrigObj condition(row % 8, row % 8);
        RFFE_TrigObjWidget *e = condition.EditorWidget();
        ASSERT_EQ(e->Command_Sel->itemText(row), QString::fromLatin1(r.text));
        // For row 0 the index does not change and no slot runs, so that pass checks the state the
        // editor's constructor left.
        e->Command_Sel->setCurrentIndex(row);
        QLineEdit *entries[11] = {e->Input_AL, e->Input_AH, e->Input_SA};
        for (int n = 0; n < 8; ++n)
            entries[3 + n] = e->Input_D[n];
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(entries[i]->isEnabled(), r.enabled[i] == '1') << r.text << " entry " << i;
            EXPECT_EQ(entries[i]->text(), i == 2 ? QString("Xh") : QString("XXh")) << r.text << " entry " << i;
        }
        // An enabled entry's width: the widest value passes, one bit more is an error.
        QSignalSpy spy(&condition, &cTrigObj::sig_EditValueErr);
        // Gives 1 if the checker reports this entry as wrong, 0 if it reports it as right and -1
        // if it says nothing about it. Because of the -1, a checker that stays silent fails both
        // kinds of expectation.
        auto errorFor = [&](QLineEdit *edit, const char *text) {
            // Signals from earlier texts are dropped, so the answer comes from the text set next.
            spy.clear();
            edit->setText(QString::fromLatin1(text));
            for (const QList<QVariant> &signal : spy)
                if (signal.at(0).value<QObject *>() == edit)
                    return signal.at(1).toBool() ? 1 : 0;
            return -1;
        };
        // Fh is 15 and fills the four bits; 1Fh is 31 and needs a fifth.
        if (r.enabled[2] == '1') {
            EXPECT_EQ(errorFor(e->Input_SA, "Fh"), 0) << r.text;
            EXPECT_EQ(errorFor(e->Input_SA, "1Fh"), 1) << r.text;
            // Back to don't care, so the text that is too wide is gone before the condition is
            // encoded below.
            e->Input_SA->setText("Xh");
        }
        // Only rows 10 and 11 enable the high address. Row 10 is tried with FFh and 1FFh, row 11
        // with 1Fh and 3Fh; the width listed for the other rows is not exercised.
        if (r.enabled[1] == '1') {
            EXPECT_EQ(errorFor(e->Input_AH, r.ahBits == 5 ? "1Fh" : "FFh"), 0) << r.text;
            EXPECT_EQ(errorFor(e->Input_AH, r.ahBits == 5 ? "3Fh" : "1FFh"), 1) << r.text;
            e->Input_AH->setText("XXh");
        }
        condition.Encode(true, &records[row / 8]);
    }
    for (int half = 0; half < 2; ++half) {
        std::string error;
        const Fields f = Read(records[half], nullptr, 0, error);
        // The reader's result is empty when it fails. Stopping here prints its message, where the
        // at() calls below would throw on a missing name.
        ASSERT_FALSE(f.empty()) << error;
        // The second record holds only seven rows, so the extra bound ends its loop after k = 6.
        for (int k = 0; k < 8 && half * 8 + k < kRffeCommandCount; ++k) {
            const auto &r = rows[half * 8 + k];
            const std::string p = "c" + std::to_string(k) + "_";
            EXPECT_EQ(f.at(p + "cmd"), r.code) << r.text;
            EXPECT_EQ(f.at(p + "cmd_mask"), r.mask) << r.text;
            EXPECT_EQ(f.at(p + "row"), half * 8 + k) << r.text;
            // No address or data pattern was left in the editor, so a command on its own must
            // leave these masks at zero.
            EXPECT_EQ(f.at(p + "al_mask"), 0) << r.text;
            EXPECT_EQ(f.at(p + "m1"), 0) << r.text;
        }
    }
}

TEST(RFFETrigger, EditorClearsOnCommandChangeAndShowsStoredPatterns)
{
    RFFE_TrigObj condition(0, 0);
    RFFE_TrigObjWidget *e = condition.EditorWidget();
    Enter(e, kRegWrRow, {"1Fh", nullptr, "5h", "A5h"});
    // Reg_Rd enables the same entries as Reg_Wr, so this shows that texts are reset even where the
    // entry stays in use.
    e->Command_Sel->setCurrentIndex(kRegRdRow);
    EXPECT_EQ(e->Input_AL->text(), "XXh");
    EXPECT_EQ(e->Input_SA->text(), "Xh");
    EXPECT_EQ(e->Input_D[0]->text(), "XXh");
    e->Command_Sel->setCurrentIndex(0);
    for (QLineEdit *edit : {e->Input_AL, e->Input_AH, e->Input_SA, e->Input_D[0]})
        EXPECT_FALSE(edit->isEnabled());

    // Reg_0_Wr's byte shows as seven bits, Reg_Wr's address as five.
    condition.m_u8CommandIndex = kReg0WrRow;
    // The object's fields are set directly here, so what the editor shows can come only from
    // UpdateEditor. With mask 0x7F the text is 7Fh because the byte is shown in seven bits.
    condition.m_DataValue[0] = 0x7F;
    condition.m_DataMask[0] = 0x7F;
    condition.UpdateEditor();
    EXPECT_EQ(e->Command_Sel->currentIndex(), kReg0WrRow);
    EXPECT_EQ(e->Input_D[0]->text(), "7Fh");
    condition.m_u8CommandIndex = kRegWrRow;
    condition.m_u8AddrLowValue = 0x10;
    condition.m_u8AddrLowMask = 0x1F;
    // Only the offset's value is set, not m_fFixedOffset, and that is enough for the editor to
    // select the fixed offset.
    condition.m_u8FixedOffset = 4;
    condition.UpdateEditor();
    EXPECT_EQ(e->Input_AL->text(), "10h");
    EXPECT_TRUE(e->FixOffset->isChecked());
    EXPECT_TRUE(e->spinBox_DO->isEnabled());
    EXPECT_EQ(e->spinBox_DO->value(), 4);
    // A command index the table lacks shows as any command, and the record keeps it.
    condition.m_u8CommandIndex = 200;
    condition.UpdateEditor();
    EXPECT_EQ(e->Command_Sel->currentIndex(), 0);
}

TEST(RFFETrigger, StoredRecordsRoundTripAndKeepTheirOtherBits)
{
    ClauseTrigRecord r = ZeroRecord();
    {
        // The dialog has its own scope, so it is gone before the record's bytes are altered below.
        RFFE_Trigger d(&r, 0, 16);
        Enter(Editor(d, 0), kRegWrRow, {"1Fh", nullptr, "3h", "A5h"});
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    uint8_t *b = RecordBytes(r);
    // Bits the family does not own: error byte bits 0, 1, 7; entry byte 0 bits 2-7; byte 9
    // bits 3-7; the carried bytes.
    b[kErrorOffset] |= 0x83;
    // Each condition gets its own value, 0x40, 0x44 and so on up to 0x5C, so bits that moved to
    // another condition would be noticed. These are multiples of 4, which leaves bits 0 and 1
    // clear, as they do not survive the round trip.
    for (int k = 0; k < 8; ++k) {
        b[kConditionOffset + 26 * k] = uint8_t(0xFC & (0x40 + 4 * k));
        b[kConditionOffset + 26 * k + 9] |= 0xA8;
        b[kCarriedOffset + k] = uint8_t(0x90 + k);
    }
    // Decoding and encoding again must reproduce the whole record, including the bits just set
    // that no RFFE control shows.
    const ClauseTrigRecord encoded = jxtest::EncodedAgain<RFFE_ClauseStruct>(r);
    std::string where;
    EXPECT_TRUE(SameBytes(r, encoded, where)) << where;
    // The entry's two low bits are cleared on the way through.
    ClauseTrigRecord low = r;
    RecordBytes(low)[kConditionOffset] |= 3;
    RFFE_ClauseStruct again(&low, false);
    // false decodes the record into fields and true writes them back; the two bits set above have
    // to be gone after this pair.
    again.EncodeProtocol(false);
    again.EncodeProtocol(true);
    EXPECT_EQ(RecordBytes(again.m_Record)[kConditionOffset] & 3, 0);
}

TEST(RFFETrigger, BlockChannelRemap)
{
    // The expected bytes show the rule for each mode. With mode on, 4 and 9 become 0 and 5, while
    // 2 and 3 become 255. With mode off, 2 and 3 stay, 32 and 35 become 255, and 36 and 40 become
    // 32 and 36.
    const struct
    {
        int sclk, sdata;
        bool mode;
        int b8, b9;
    } cases[] = {
        {2, 3, true, 255, 255}, {2, 3, false, 2, 3}, {32, 35, false, 255, 255}, {36, 40, false, 32, 36},
        {4, 9, true, 0, 5},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord r = ZeroRecord();
        // The dialog is opened with 64 channels because the cases go up to channel 40, and a spin
        // box clamps values above its maximum.
        RFFE_Trigger d(&r, 0, 64);
        d.spSCLK->setValue(c.sclk);
        d.spSDATA->setValue(c.sdata);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // The mode is set after OK and before the block is built, so it affects the block and not
        // the edit that was stored.
        d.SetWidgetMode(c.mode);
        auto block = d.BuildFwBlock();
        EXPECT_EQ(block[8], c.b8) << c.sclk << " mode " << c.mode;
        EXPECT_EQ(block[9], c.b9) << c.sdata << " mode " << c.mode;
        // usedChannels keeps the numbers as picked: for 36 and 40 it still lists those, though the
        // block holds 32 and 36.
        EXPECT_EQ(d.usedChannels, (QList<int>{c.sclk, c.sdata}));
    }
}

TEST(RFFETrigger, ResetRecordAndCancel)
{
    ClauseTrigRecord r;
    // The record starts full of 0x55, so the values checked below, zeros included, can be there
    // only because the reset wrote them.
    std::memset(&r, 0x55, sizeof r);
    ClauseTrigRecord dummy = ZeroRecord();
    // This dialog is opened on a record of its own and serves only to call ResetRecordChannels on
    // the other one.
    RFFE_Trigger maker(&dummy, 0, 16);
    const int channels[2] = {6, 9};
    maker.ResetRecordChannels(&r, channels, 2);
    EXPECT_EQ(ReadAt<uint32_t>(r, 0), 0x006508F0u);
    EXPECT_EQ(ReadAt<uint32_t>(r, 4), 1u);
    EXPECT_EQ(ReadAt<uint32_t>(r, 48), 0x80000001u);
    for (int slot = 1; slot < 16; ++slot)
        EXPECT_EQ(ReadAt<uint32_t>(r, 48 + 4 * slot), 0xFFFFFFFFu) << slot;
    EXPECT_EQ(ReadAt<int32_t>(r, kSclkOffset), 6);
    EXPECT_EQ(ReadAt<int32_t>(r, kSdataOffset), 9);
    EXPECT_EQ(RecordBytes(r)[kErrorOffset], 0);
    EXPECT_EQ(RecordBytes(r)[244], 1);
    EXPECT_EQ(ReadAt<uint16_t>(r, 245) & 0x0200, 0x0200);
    // A record with RFFE settings opens as stored, not with the defaults.
    {
        RFFE_Trigger d(&r, 0, 16);
        EXPECT_EQ(d.spSCLK->value(), 6);
        EXPECT_EQ(d.spSDATA->value(), 9);
    }

    ClauseTrigRecord kept = ZeroRecord();
    // A channel, an error box and a condition are all changed, so each kind of edit is covered.
    // Row 5 uses AL, SA, D1 and D2, which are exactly the entries filled.
    vrbustest::ExpectCancelKeepsRecord<RFFE_Trigger>(kept, [](RFFE_Trigger &d) {
        d.spSCLK->setValue(12);
        d.ckParityError->setChecked(true);
        Enter(Editor(d, 0), 5, {"11h", nullptr, "2h", "33h", "44h"});
    });
}

TEST(RFFETrigger, OnePacketDialogImageContract)
{
    // A stored Reg_Wr condition.
    uint8_t condition[kConditionSize] = {};
    // These are the values the first test expects for Reg_Wr with 1Fh, 3h and A5h: command 0x40
    // with mask 0xE0, address 0x1F with 0x1F, and data 0xA5 with 0xFF. The slave address 3 and its
    // mask 0xF share one byte, 0xF3.
    condition[1] = 0xF3;
    condition[2] = 0x40;
    condition[3] = 0xE0;
    condition[4] = 0x1F;
    condition[5] = 0x1F;
    condition[10] = 0xA5;
    condition[18] = 0xFF;
    uint8_t image[128] = {};
    // The command row travels in the image, not among the condition's own bytes.
    image[17] = kRegWrRow;

    // Byte 119 clear: the page holds no set condition, the editor starts empty; Cancel returns
    // the bytes handed in.
    onepackettest::ExpectCancelReturnsCondition<RFFE_SingleTrigDlg>(
        condition, kConditionSize, image,
        [](RFFE_TrigObjWidget *e) {
            EXPECT_EQ(e->Command_Sel->currentIndex(), 0);
            EXPECT_EQ(e->Input_AL->text(), "XXh");
            EXPECT_FALSE(e->Input_AL->isEnabled());
        },
        [&](RFFE_SingleTrigDlg &d) { EXPECT_EQ(std::memcmp(d.Image(), image, 128), 0); });
    // Byte 119 set: the stored condition fills the editor; OK hands the same bytes back with the
    // command row at image byte 17 and condition 0's enable bit at 119.
    image[119] = 1;
    onepackettest::ExpectOkReturnsCondition<RFFE_SingleTrigDlg>(
        condition, kConditionSize, image, "MIPI RFFE Trigger Settings", "rffe_singletrigdlg",
        [](RFFE_TrigObjWidget *e) {
            EXPECT_EQ(e->Command_Sel->currentIndex(), kRegWrRow);
            EXPECT_EQ(e->Input_AL->text(), "1Fh");
            EXPECT_EQ(e->Input_SA->text(), "3h");
            EXPECT_EQ(e->Input_D[0]->text(), "A5h");
        },
        [](RFFE_SingleTrigDlg &d) {
            EXPECT_EQ(d.Image()[17], kRegWrRow);
            EXPECT_EQ(d.Image()[9], 0);
        });
    // Default empties the condition: OK then stores any command.
    {
        // Byte 119 is still set, so this dialog opens with Reg_Wr filled in and the Default button
        // has something to clear.
        RFFE_SingleTrigDlg d(condition, image, nullptr);
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // Bytes 3 and 5 are the command and low address masks; zero in both means that neither is
        // compared.
        EXPECT_EQ(d.Condition()[3], 0);
        EXPECT_EQ(d.Condition()[5], 0);
        EXPECT_EQ(d.Image()[17], 0);
    }
    // Null buffers read as zeros.
    RFFE_SingleTrigDlg empty(nullptr, nullptr, nullptr);
    // With an image of zeros byte 119 is clear, so the editor starts on row 0.
    EXPECT_EQ(empty.Packet()->EditorWidget()->Command_Sel->currentIndex(), 0);
}

// Saves pictures of the dialog and the editor and compares nothing. Row 10 is used because it
// enables every entry.
TEST(RFFETrigger, Grabs)
{
    ClauseTrigRecord r = ZeroRecord();
    RFFE_Trigger d(&r, 0, 16);
    d.setWindowTitle("MIPI RFFE Trigger Settings");
    jxtest::SaveWidgetGrab(d, "rffe_trigger");
    RFFE_TrigObj condition(0, 0);
    Enter(condition.EditorWidget(), 10, {"34h", "12h", "Xh", "01h"});
    jxtest::SaveWidgetGrab(*condition.EditorWidget(), "rffe_trigobjwidget");
    SUCCEED();
}
