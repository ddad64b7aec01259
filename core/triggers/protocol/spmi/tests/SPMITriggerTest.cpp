// The MIPI SPMI trigger family under the offscreen platform: dialog states through OK into the
// record and its firmware block, read back by a Python reader written from their byte tables;
// the condition entries' patterns; both programs' "Non ACK" and "Data Frame"; decode and encode
// again byte for byte; the reset record; Cancel; and the one-packet dialog's image contract.
#include "core/triggers/protocol/spmi/SPMI_ClauseStruct.h"
#include "core/triggers/protocol/spmi/SPMI_TrigObj.h"
#include "core/triggers/protocol/spmi/SPMI_TrigObjWidget.h"
#include "core/triggers/protocol/spmi/SPMI_Trigger.h"
#include "core/triggers/protocol/spmi/cSPMI_SingleTrigDlg.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/protocol/spmi/tests/OnePacketDialogChecks.h"
#include "core/triggers/protocol/svid/tests/VRBusTestParts.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::spmi;

namespace spmitest {

using vrbustest::Editor;
using vrbustest::Fields;
using vrbustest::ZeroRecord;

// Runs the Python reader on a record and its block and returns named fields; the tests treat an
// empty result as a failure and print the error text.
const auto Read = vrbustest::BlockReader("core/triggers/protocol/spmi/tests/read_spmi_block.py");

using jxtest::SameBytes;
using jxtest::ReopenKeepsBytes;

} // namespace spmitest

using namespace spmitest;

// Each case sets widgets on a zeroed record, presses OK and compares the fields read from both the
// record and the firmware block. It then opens the stored record again and presses OK untouched,
// which must not change a byte.
TEST(SPMITrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const struct
    {
        const char *name;
        ClauseDialogLayout layout;
        std::function<void(SPMI_Trigger &)> set;
        // Only the fields listed are compared, so a case names just what it is about. The block's
        // length and copy checks further down run for every case.
        Fields expected;
    } cases[] = {
        {"never-set record: the defaults", ClauseDialogLayout::Analyser, [](SPMI_Trigger &) {},
         {{"sclk", 0}, {"sdata", 1}, {"aux", 2}, {"on", 0}, {"errors", 0}, {"timeout_word", 0x4B00}, {"tail", 0},
          {"version", 100}, {"flags", 1}, {"timing_rate", 200000000}, {"b_sclk", 0}, {"b_sdata", 1}, {"b_aux", 2},
          {"c0_nonzero", 0}}},
        {"Non ACK in the analyser: both bytes", ClauseDialogLayout::Analyser,
         [](SPMI_Trigger &d) { d.ckNonAck->setChecked(true); },
         {{"on", 0x02}, {"errors", 0x02}, {"b_on", 0x02}, {"b_errors", 0x02}}},
        {"Non ACK in the oscilloscope program: the error flag only", ClauseDialogLayout::Scope,
         [](SPMI_Trigger &d) { d.ckNonAck->setChecked(true); }, {{"on", 0x00}, {"errors", 0x02}}},
        {"every box, channels and the longest timeout", ClauseDialogLayout::Analyser,
         [](SPMI_Trigger &d) {
             // All twelve boxes give 0xAF in the trigger-on byte, where bits 4 and 6 have no box,
             // and 0xFE in the error byte, where bit 0 has none.
             for (QCheckBox *box : {d.ckArbOff, d.ckTrigSof, d.ckTrigBusTimeout, d.ckTrigNoResp, d.ckTrigDataFrame,
                                    d.ckCmdFrame, d.ckCmdParity, d.ckAddrParity, d.ckDataParity, d.ckBusPark,
                                    d.ckNonAck, d.ckArbitration})
                 box->setChecked(true);
             d.spSCLK->setValue(5);
             d.spSDATA->setValue(9);
             // Above the slider's maximum on purpose: it is clamped to 32767, the 0x7FFF expected
             // below.
             d.slBusTimeout->setValue(40000);
         },
         {{"on", 0xAF}, {"errors", 0xFE}, {"timeout_word", 0x7FFF}, {"sclk", 5}, {"sdata", 9}, {"aux", 2},
          {"b_sclk", 5}, {"b_sdata", 9}, {"b_on", 0xAF}, {"b_errors", 0xFE}}},
        {"condition patterns", ClauseDialogLayout::Analyser,
         [](SPMI_Trigger &d) {
             // Covers each entry width and both notations. The text 12X4h must give value 0x1204
             // with mask 0xFF0F, and 1XXXXXXXb gives 0x80 for both value and mask. Data byte 1 is
             // left alone and must stay 0 in both.
             SPMI_TrigObjWidget *e = Editor(d, 0);
             e->edDevID->setText("5h");
             e->edCmd->setText("3Xh");
             e->edAddress->setText("12X4h");
             e->edData[0]->setText("1XXXXXXXb");
             e->edData[15]->setText("A5h");
             // An all-X pattern has mask 0, so condition 3 must leave its entry zero.
             Editor(d, 3)->edDevID->setText("Xh");
         },
         {{"c0_b1", 0xF5}, {"c0_cmd", 0x30}, {"c0_cmd_mask", 0xF0}, {"c0_addr", 0x1204}, {"c0_addr_mask", 0xFF0F},
          {"c0_d0", 0x80}, {"c0_m0", 0x80}, {"c0_d15", 0xA5}, {"c0_m15", 0xFF}, {"c0_d1", 0}, {"c0_m1", 0},
          {"c3_b1", 0x00}, {"c3_nonzero", 0}}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord();
        {
            // The inner scope destroys this dialog before the record is opened again.
            SPMI_Trigger d(&record, 0, 16, nullptr, c.layout);
            c.set(d);
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted) << c.name;
            auto block = d.BuildFwBlock();
            if (c.layout == ClauseDialogLayout::Analyser) {
                // The last channel is 2 in every case, since no case changes the hidden Aux box.
                EXPECT_EQ(d.usedChannels, (QList<int>{d.spSCLK->value(), d.spSDATA->value(), 2})) << c.name;
            }
            EXPECT_EQ(d.GetFwBlockSize(), 464);
            std::string error;
            const Fields f = Read(record, block.get(), SPMI_Trigger::kFwBlockSize, error);
            // Stops here when the reader failed, because the lookups by key below need the fields.
            ASSERT_FALSE(f.empty()) << c.name << ": " << error;
            for (const auto &[key, value] : c.expected)
                EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
            EXPECT_EQ(f.at("length"), 464) << c.name;
            EXPECT_EQ(f.at("header_zero"), 1) << c.name;
            EXPECT_EQ(f.at("program_packed"), 1) << c.name;
            EXPECT_EQ(f.at("params_copied"), 1) << c.name;
            EXPECT_EQ(f.at("conditions_copied"), 1) << c.name;
        }
        // Opened again and stored unchanged: every byte stays, and the boxes read back.
        ClauseTrigRecord again = record;
        {
            SPMI_Trigger d(&again, 0, 16, nullptr, c.layout);
            // Cases that list no error byte skip this check.
            if (c.expected.count("errors") && (c.expected.at("errors") & 2)) {
                EXPECT_TRUE(d.ckNonAck->isChecked()) << c.name;
            }
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
        }
        std::string where;
        EXPECT_TRUE(SameBytes(record, again, where)) << c.name << ": " << where;
    }
}

// Looks at freshly opened dialogs without pressing OK: default values, the timeout label at three
// sample rates, and which widgets each layout hides.
TEST(SPMITrigger, DefaultsOpenAndFormsOfBothPrograms)
{
    ClauseTrigRecord r = ZeroRecord();
    SPMI_Trigger d(&r, 0, 16);
    EXPECT_EQ(d.spSCLK->value(), 0);
    EXPECT_EQ(d.spSDATA->value(), 1);
    EXPECT_EQ(d.slBusTimeout->value(), 19200);
    EXPECT_EQ(d.slBusTimeout->maximum(), 0x7FFF);
    EXPECT_EQ(d.lbBusTimeout->text(), "96us");
    // isHidden is used because the dialog is never shown: isVisible would be false for the
    // displayed boxes as well.
    EXPECT_TRUE(d.ckTrigDataFrame->isHidden());
    EXPECT_TRUE(d.spAux->isHidden());
    EXPECT_TRUE(d.lbAuxCh->isHidden());
    for (QCheckBox *box : {d.ckArbOff, d.ckTrigSof, d.ckNonAck, d.ckArbitration})
        EXPECT_FALSE(box->isChecked());
    // At 100 MHz the same samples are twice as long; a record without a rate reads as 200 MHz.
    ClauseTrigRecord slow = ZeroRecord(100000000);
    SPMI_Trigger s(&slow, 0, 16);
    // 19200 samples divided by 100 MHz are 192 us.
    EXPECT_EQ(s.lbBusTimeout->text(), "192us");
    ClauseTrigRecord none = ZeroRecord(0);
    SPMI_Trigger n(&none, 0, 16);
    EXPECT_EQ(n.lbBusTimeout->text(), "96us");
    ClauseTrigRecord scopeRecord = ZeroRecord();
    SPMI_Trigger scope(&scopeRecord, 0, 16, nullptr, ClauseDialogLayout::Scope);
    EXPECT_FALSE(scope.ckTrigDataFrame->isHidden());
}

// Checks that settings the user cannot see in the dialog survive it: the hidden box's bit, and
// channels the channel boxes cannot represent.
TEST(SPMITrigger, HiddenBitsAndStoredChannelsStay)
{
    // The hidden "Data Frame" box keeps its bit; reopening reads "Non ACK" from the error byte.
    ClauseTrigRecord r = ZeroRecord();
    {
        SPMI_Trigger d(&r, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // Written after a first OK, so the record counts as set and the next dialog reads these bytes;
    // a never-set record would open with the defaults.
    RecordBytes(r)[kFlagsOffset] = 0x80;
    RecordBytes(r)[kErrorOffset] = 0x02;
    {
        SPMI_Trigger d(&r, 0, 16);
        EXPECT_TRUE(d.ckTrigDataFrame->isChecked());
        EXPECT_TRUE(d.ckNonAck->isChecked());
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    // 0x80 comes back from the hidden Data Frame box, and the analyser adds 0x02 for Non ACK,
    // which was read from the error byte.
    EXPECT_EQ(RecordBytes(r)[kFlagsOffset], 0x82);
    // Opened with no channels the boxes show 0, but the block built without OK keeps the record's.
    WriteAt<int32_t>(r, kSclkOffset, 7);
    WriteAt<int32_t>(r, kSclkOffset + 4, 11);
    // A channel count of 0 leaves the boxes no room for 7 and 11.
    SPMI_Trigger d(&r, 0, 0);
    EXPECT_EQ(d.spSCLK->value(), 0);
    auto block = d.BuildFwBlock();
    // Block bytes 8 to 10 carry SCLK, SDATA and Aux; the 2 is the Aux default stored by the first
    // OK.
    EXPECT_EQ(block[8], 7);
    EXPECT_EQ(block[9], 11);
    EXPECT_EQ(block[10], 2);
}

// Compares two ways of storing a record again, through the clause structure alone and through the
// dialog, and checks which lead-byte bits survive decoding.
TEST(SPMITrigger, StoredRecordsRoundTripAndClearTheLeadBits)
{
    ClauseTrigRecord r = ZeroRecord();
    {
        SPMI_Trigger d(&r, 0, 16);
        Editor(d, 0)->edDevID->setText("5h");
        Editor(d, 2)->edData[7]->setText("0X1Xb");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    uint8_t *b = RecordBytes(r);
    // Gives the entries different lead bytes while the 0x39 mask leaves out the bits Encode
    // clears: k = 0 gives 0x09, k = 3 gives 0x20 and k = 6 gives 0x39. A bit outside the mask
    // would make the byte comparison fail.
    for (int k = 0; k < 8; ++k)
        b[kConditionOffset + 40 * k] = uint8_t(0x39 & (k + 1) * 9);
    const ClauseTrigRecord encoded = jxtest::EncodedAgain<SPMI_ClauseStruct>(r);
    std::string where;
    EXPECT_TRUE(SameBytes(r, encoded, where)) << where;
    ClauseTrigRecord lead = r;
    RecordBytes(lead)[kConditionOffset] = 0xFF;
    // Built without editors, so the decode works on record bytes alone. The structure holds its
    // own copy, which is why the result is read from again.m_Record and not from lead.
    SPMI_ClauseStruct again(&lead, false);
    again.EncodeProtocol(false);
    // 0xFF without the cleared bits 0xC6 leaves 0x39.
    EXPECT_EQ(RecordBytes(again.m_Record)[kConditionOffset], 0x39);
    // The editor shows the stored pattern and stores it again; OK's rebuild of the protocol
    // area leaves the lead bytes' other bits 0, as every record this program writes has them.
    for (int k = 0; k < 8; ++k)
        b[kConditionOffset + 40 * k] = 0;
    ClauseTrigRecord shown = r;
    {
        SPMI_Trigger d(&shown, 0, 16);
        EXPECT_EQ(Editor(d, 0)->edDevID->text(), "5h");
        // The command was never typed, so its mask is 0 and both digits show as X.
        EXPECT_EQ(Editor(d, 0)->edCmd->text(), "XXh");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    EXPECT_TRUE(SameBytes(r, shown, where)) << where;
}

// Checks the record that ResetRecordChannels produces from given channels, then that Cancel drops
// the edits made in an open dialog.
TEST(SPMITrigger, ResetRecordAndCancel)
{
    ClauseTrigRecord r;
    // The pattern makes leftovers visible: a checked field the reset did not write would still
    // read 0x55 bytes.
    std::memset(&r, 0x55, sizeof r);
    ClauseTrigRecord dummy = ZeroRecord();
    // Serves only to reach ResetRecordChannels; the record being reset is r, not the one this
    // dialog was opened on.
    SPMI_Trigger maker(&dummy, 0, 16);
    const int channels[3] = {6, 9, 4};
    maker.ResetRecordChannels(&r, channels, 3);
    EXPECT_EQ(ReadAt<uint32_t>(r, 0), 0x006508F0u);
    EXPECT_EQ(ReadAt<uint32_t>(r, 4), 1u);
    EXPECT_EQ(ReadAt<uint32_t>(r, 48), 0x80000001u);
    for (int slot = 1; slot < 16; ++slot)
        EXPECT_EQ(ReadAt<uint32_t>(r, 48 + 4 * slot), 0xFFFFFFFFu) << slot;
    EXPECT_EQ(ReadAt<int32_t>(r, kSclkOffset), 6);
    EXPECT_EQ(ReadAt<int32_t>(r, kSclkOffset + 4), 9);
    EXPECT_EQ(ReadAt<int32_t>(r, kSclkOffset + 8), 4);
    EXPECT_EQ(RecordBytes(r)[244], 1);
    EXPECT_EQ(ReadAt<uint16_t>(r, 245) & 0x0200, 0x0200);
    // With a count of 1 only SCLK is taken from the array. SDATA must become 0 and not keep the 9
    // from the call before.
    maker.ResetRecordChannels(&r, channels, 1);
    EXPECT_EQ(ReadAt<int32_t>(r, kSclkOffset + 4), 0);

    ClauseTrigRecord kept = ZeroRecord();
    // One edit for each part of the dialog: a channel, an error box, the timeout and a condition
    // entry.
    vrbustest::ExpectCancelKeepsRecord<SPMI_Trigger>(kept, [](SPMI_Trigger &d) {
        d.spSCLK->setValue(12);
        d.ckBusPark->setChecked(true);
        d.slBusTimeout->setValue(5);
        Editor(d, 0)->edCmd->setText("11h");
    });
}

// Walks the one-packet dialog through its outcomes: opened with the enable bit clear and
// cancelled, opened with it set and accepted, emptied by Default and edited, and opened without
// any data.
TEST(SPMITrigger, OnePacketDialogImageContract)
{
    // The same pattern as typed text would be device address 5h, command 3Xh and first data byte
    // 1XXXXXXXb, with the value at byte 8 and its mask at byte 24.
    uint8_t condition[kConditionSize] = {};
    condition[1] = 0xF5;
    condition[2] = 0x30;
    condition[3] = 0xF0;
    condition[8] = 0x80;
    condition[24] = 0x80;
    uint8_t image[128] = {};
    // Byte 119 clear: the editor shows don't care; Cancel returns the bytes handed in.
    onepackettest::ExpectCancelReturnsCondition<cSPMI_SingleTrigDlg>(
        condition, kConditionSize, image,
        [](SPMI_TrigObjWidget *e) {
            // The condition bytes do hold a pattern here, but with the enable bit clear the editor
            // must ignore them.
            EXPECT_EQ(e->edDevID->text(), "Xh");
            EXPECT_EQ(e->edCmd->text(), "XXh");
            EXPECT_EQ(e->edAddress->text(), "XXXXh");
            EXPECT_EQ(e->edData[0]->text(), "XXh");
        },
        [](cSPMI_SingleTrigDlg &) {});
    // Byte 119 set: the pattern is shown and OK hands the same 40 bytes back with the enable bit.
    image[119] = 1;
    onepackettest::ExpectOkReturnsCondition<cSPMI_SingleTrigDlg>(
        condition, kConditionSize, image, "MIPI SPMI Trigger Settings", "spmi_singletrigdlg",
        [](SPMI_TrigObjWidget *e) {
            EXPECT_EQ(e->edDevID->text(), "5h");
            EXPECT_EQ(e->edCmd->text(), "3Xh");
        },
        [](cSPMI_SingleTrigDlg &d) {
            // The image went in with every other byte zero, so OK may not have written anywhere
            // except byte 119.
            for (int i = 0; i < 128; ++i)
                if (i != 119) {
                    EXPECT_EQ(d.Image()[i], 0) << i;
                }
        });
    // Default empties the condition: OK then stores a frame that matches anything.
    {
        // The image still has byte 119 set, so the dialog starts from the stored pattern and
        // Default has something to remove.
        cSPMI_SingleTrigDlg d(condition, image, nullptr);
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        d.Packet()->EditorWidget()->edDevID->setText("5h");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // The address typed after Default packs to value 5 and mask 0xF. The command and data
        // patterns from the original condition must be gone, so bytes 2 to 39 are 0.
        EXPECT_EQ(d.Condition()[1], 0xF5);
        for (int i = 2; i < kConditionSize; ++i)
            EXPECT_EQ(d.Condition()[i], 0) << i;
    }
    // Null pointers for both the condition and the image are accepted and open an empty pattern.
    cSPMI_SingleTrigDlg empty(nullptr, nullptr, nullptr);
    EXPECT_EQ(empty.Packet()->EditorWidget()->edDevID->text(), "Xh");
}

// Saves pictures of the dialog and of one editor for viewing. It compares nothing, so it only
// shows that both can be built and grabbed.
TEST(SPMITrigger, Grabs)
{
    ClauseTrigRecord r = ZeroRecord();
    SPMI_Trigger d(&r, 0, 16);
    d.setWindowTitle("MIPI SPMI Trigger Settings");
    jxtest::SaveWidgetGrab(d, "spmi_trigger");
    // Created outside any clause structure; the editor is there because withEditor defaults to
    // true.
    SPMI_TrigObj condition(0, 0);
    condition.EditorWidget()->edDevID->setText("5h");
    jxtest::SaveWidgetGrab(*condition.EditorWidget(), "spmi_trigobjwidget");
    SUCCEED();
}
