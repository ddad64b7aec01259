// The DisplayPort AUX trigger family under the offscreen platform: the record and its firmware
// block read back by a Python reader for several dialog states, the DPCD address list, the
// condition editor's stored bytes and reloads as tables of cases, the dialog's data rate, OK
// and Cancel, and the oscilloscope program's variant.
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/protocol/dpaux/DP_AUX_ClauseStruct.h"
#include "core/triggers/protocol/dpaux/DP_AUX_TrigObj.h"
#include "core/triggers/protocol/dpaux/DP_AUX_TrigObjWidget.h"
#include "core/triggers/protocol/dpaux/DP_AUX_Trigger.h"
#include "core/triggers/protocol/dpaux/DpAuxAddressList.h"
#include "core/triggers/protocol/dali/tests/ConditionFamilyTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace jx::triggers;
using namespace jx::triggers::dpaux;

namespace dpauxtest {

using conditionfamilytest::ZeroRecord;
// Hands a record, and a firmware block if there is one, to the script and gets back named
// integers. An empty map means the reading failed, with the reason in the error string, which is
// why the tests assert on it before looking up a name.
const conditionfamilytest::BlockReader<long long> ReadWithPython{"core/triggers/protocol/dpaux/tests/read_dpaux_block.py"};

int AddressItem(uint32_t address)
{
    // The editor's list starts with the any entry, so a register sits one place further down than
    // in DpAuxAddressList. An unlisted address, index -1, lands on the any entry.
    return DpAuxAddressIndex(address) + 1;
}

std::vector<int> Bytes(const uint8_t *bytes, int count)
{
    // Copied into a vector so that a comparison covers the contents and a failure prints them; the
    // array must hold at least count bytes.
    return std::vector<int>(bytes, bytes + count);
}

// States both the storing and the reloading tables start from: a Native Write of two bytes, 12h
// and X4h, to 00100h LINK_BW_SET, and a MOT I2C Read of three bytes 00h, 50h and 0Xh.
void NativeWriteToLinkBwSet(DP_AUX_TrigObjWidget &w)
{
    // The command comes first because its handler can refill the lists below it, and a refilled
    // list falls back to its first entry.
    w.cbCmd->setCurrentIndex(7);
    w.cbAddr->setCurrentIndex(AddressItem(0x100));
    // Entry 0 is any length, so the index equals the number of bytes, and choosing it enables that
    // many entries for typing.
    w.cbLen->setCurrentIndex(2);
    w.DataEdit(0)->setText("12");
    // An X digit is left out of the comparison: this entry stores value 0x04 with mask 0x0F.
    w.DataEdit(1)->setText("X4");
}

void MotI2cReadOfThreeBytes(DP_AUX_TrigObjWidget &w)
{
    // An I2C request is stored here without address or length bytes: the command byte 0x50 and
    // three data bytes make a compare count of 4, with values 50 00 50 00 and masks FF FF FF F0.
    w.cbCmd->setCurrentIndex(5);
    w.cbDataSize->setCurrentIndex(3);
    w.DataEdit(0)->setText("00");
    w.DataEdit(1)->setText("50");
    w.DataEdit(2)->setText("0X");
}

} // namespace dpauxtest

using namespace dpauxtest;

// Each case sets a dialog up, stores it and compares only the fields it names with what an
// independent reader finds in the record and in the block, so a wrong offset can't cancel itself
// out.
TEST(DPAUXTrigger, RecordAndBlockReadBackInPythonForSeveralDialogStates)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(DP_AUX_Trigger &)> set;
        // In this mode the block's channel is 4 lower than the dialog's: 20 becomes 16. Channels 3
        // and 0 fall below that and become 255, while the record still keeps 3.
        bool widgetMode;
        // A rate of 0, or text that is no number, gives zero half-bit and quarter-bit times. The
        // timeout stays at 312 for 200 MHz because it depends on the sample rate alone.
        std::map<std::string, long long> expected;
    } cases[] = {
        {"200 MHz at 1000 kHz, channel 20, source start and no reply", 200000000,
         [](DP_AUX_Trigger &d) {
             // At 1000 kHz there are 2000000 half bits per second, so 200 MHz gives 100 samples
             // for each and 50 for a quarter bit. The flag byte 0x41 is source start, 0x40, with
             // no reply, 0x01.
             d.ChannelPicker()->setValue(20);
             d.cbTrigMaStart->setChecked(true);
             d.cbChkTimeout->setChecked(true);
         },
         false,
         {{"half_bit", 100}, {"quarter_bit", 50}, {"timeout", 312}, {"half_bit_rate", 2000000}, {"channel", 20},
          {"block_channel", 20}, {"flags339", 0x41}, {"port", 0}, {"flags", 1}, {"version", 100},
          {"timing_rate", 200000000}}},
        {"400 MHz, the sink's frame ends and starts", 400000000,
         [](DP_AUX_Trigger &d) {
             // Twice the sample rate doubles the half bit to 200 and takes the timeout from 312.5,
             // cut to 312, to exactly 625. The three boxes together give 0x38.
             d.cbTrigSlStart->setChecked(true);
             d.cbTrigSlEnd->setChecked(true);
             d.cbTrigMaEnd->setChecked(true);
         },
         false, {{"timeout", 625}, {"half_bit", 200}, {"quarter_bit", 100}, {"flags339", 0x38}}},
        {"a data rate of 0", 200000000, [](DP_AUX_Trigger &d) { d.leDatRate->setText("0"); }, false,
         {{"half_bit", 0}, {"quarter_bit", 0}, {"half_bit_rate", 0}, {"timeout", 312}}},
        {"a data rate that is no number", 200000000, [](DP_AUX_Trigger &d) { d.leDatRate->setText("fast"); }, false,
         {{"half_bit", 0}, {"quarter_bit", 0}}},
        {"the widget mode: channel 20 moves down by 4", 100000000,
         [](DP_AUX_Trigger &d) { d.ChannelPicker()->setValue(20); }, true, {{"block_channel", 16}}},
        {"the widget mode: channel 3 is none", 100000000, [](DP_AUX_Trigger &d) { d.ChannelPicker()->setValue(3); },
         true, {{"block_channel", 255}, {"channel", 3}}},
        {"the widget mode: channel 0 is none", 100000000, [](DP_AUX_Trigger &) {}, true, {{"block_channel", 255}}},
        {"a native write condition", 200000000,
         [](DP_AUX_Trigger &d) {
             DP_AUX_TrigObjWidget *w = d.ClauseStruct()->Condition(0)->EditorWidget();
             // The command takes the high half of byte 0 and the 20 address bits follow: 80 01 00
             // for a write to 00100h. Byte 3 is the length less one, here 0, and A5 is the first
             // data byte, so 4 + 1 bytes are compared.
             w->cbCmd->setCurrentIndex(7);
             w->cbAddr->setCurrentIndex(AddressItem(0x100));
             w->cbLen->setCurrentIndex(1);
             w->DataEdit(0)->setText("A5");
         },
         false,
         {{"c0_count", 5}, {"c0_v0", 0x80}, {"c0_v1", 0x01}, {"c0_v2", 0x00}, {"c0_v3", 0x00}, {"c0_v4", 0xA5},
          {"c0_m4", 0xFF}, {"c0_m5", 0}, {"c0_reply", 0}, {"c0_summary", 0x1044}, {"enables", 1}}},
    };
    conditionfamilytest::RunStateCases<DP_AUX_Trigger>(
        cases, ReadWithPython, {36, {7, 8}, 484, {"header_zero", "program_packed", "params_copied", "entries_copied"}},
        [](const auto &c) { return c.rate; },
        [](DP_AUX_Trigger &dialog, const std::map<std::string, long long> &, const char *name) {
            // The used list carries the picker's own number, also in the widget mode, where the
            // block holds a shifted one.
            EXPECT_EQ(dialog.usedChannels, QList<int>{dialog.ChannelPicker()->value()}) << name;
        });
}

TEST(DPAUXTrigger, ResetAndDefaultRecordsReadBackInPython)
{
    // Two channels are passed, but only the first may reach the record.
    static const int32_t kSix[2] = {6, 2};
    ClauseTrigRecord scratch = ZeroRecord();
    // ResetRecord needs a dialog to be called on; this one works on its own scratch record and
    // never on the records under test.
    DP_AUX_Trigger dialog(&scratch, 0, 16);
    const struct
    {
        const char *name;
        uint64_t rate;
        bool port;
        const int32_t *channels;
        std::map<std::string, long long> expected;
    } cases[] = {
        {"reset at 200 MHz on the AUX port", 200000000, true, nullptr,
         {{"half_bit", 100}, {"quarter_bit", 50}, {"timeout", 312}, {"port", 1}}},
        {"reset at 400 MHz", 400000000, false, nullptr, {{"half_bit", 200}, {"timeout", 625}, {"port", 0}}},
        {"default record on channel 6", 100000000, false, kSix,
         {{"channel", 6}, {"half_bit", 50}, {"quarter_bit", 25}, {"timeout", 156}}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(c.rate);
        // Old contents are faked with a non-zero pattern, so a settings byte that the reset fails
        // to clear shows up in the checks for zero below.
        std::memset(RecordBytes(record) + 100, 0x5A, 800);
        // The default record comes from the static function and needs no dialog; the cases without
        // channels go through the dialog's reset.
        if (c.channels)
            DP_AUX_Trigger::MakeDefaultRecord(&record, c.channels, c.port);
        else
            dialog.ResetRecord(&record, c.port);
        std::string error;
        // No firmware block is passed, so only the record's own fields are read.
        const auto r = ReadWithPython(record, nullptr, 0, error);
        ASSERT_FALSE(r.empty()) << error;
        // What each reset leaves whatever the case: the sample rate and the half-bit rate are 0,
        // although the timing words were worked out from the old sample rate, and the flag byte
        // holds source start alone.
        const std::map<std::string, long long> common = {
            {"mark", 0x006508F0}, {"rate", 0},         {"half_bit_rate", 0}, {"flags339", 0x40}, {"flags", 0},
            {"enables", 0},       {"bytes_340_343", 0}, {"c5_count", 0},      {"c0_summary", 0}};
        for (const auto &[key, value] : common)
            EXPECT_EQ(r.at(key), value) << c.name << ": " << key;
        // At 100 MHz the half bit is 50 samples, the quarter 25 and the timeout 156.25 units, cut
        // to 156.
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(r.at(key), value) << c.name << ": " << key;
    }
}

TEST(DPAUXTrigger, EncodeKeepsTheBitsItDoesNotOwn)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    uint8_t *bytes = RecordBytes(record);
    // Neither bit belongs to a simple trigger; those five cover 0x79.
    bytes[kFlagsOffset] = 0x06;
    // Bit 0 of an entry's first byte may change, the other seven must survive, so 0xFE has to read
    // back as 0x7F in those seven.
    for (int n = 0; n < 8; ++n)
        bytes[kEntryOffset + kEntrySize * n] = 0xFE;
    bytes[kEntryOffset + 1] = 0xC0;   // flags 6 and 7 of condition 0
    DP_AUX_ClauseStruct family(&record, false);
    // The decode has to come first: it brings the foreign bits into the struct, from where the
    // encode can write them back.
    family.EncodeProtocol(false);
    family.m_u8Flags |= kSourceStart;
    family.EncodeProtocol(true);
    std::string error;
    // The result is read from the struct's own record, the one the encode writes.
    const auto r = ReadWithPython(family.m_Record, nullptr, 0, error);
    ASSERT_FALSE(r.empty()) << error;
    // 0x06 was there before and source start adds 0x40.
    EXPECT_EQ(r.at("flags339"), 0x46);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(r.at("c" + std::to_string(n) + "_byte0_rest"), 0x7F) << n;
    EXPECT_EQ(r.at("c0_flag6"), 1);
    EXPECT_EQ(r.at("c0_flag7"), 1);

    // The family has one signal, number 0. Setting signal 1 must change nothing: it still answers
    // -1, and signal 0 keeps its channel.
    family.SetSignalChannel(1, 9);
    EXPECT_EQ(family.GetSignalChannel(1), -1);
    EXPECT_EQ(family.GetSignalChannel(0), 0);
}

TEST(DPAUXTrigger, TheAddressListIsOneWalkOverTheCatalogue)
{
    const std::vector<DpAuxAddressItem> &list = DpAuxAddressList();
    // The checks below take the first and last items, so an empty list has to stop the test here.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(DpAuxAddressText(list.front()), "00000h DPCD_REV");
    EXPECT_EQ(DpAuxAddressText(list[1]), "00001h MAX_LINK_RATE");
    // Only the address of the last item is fixed here; its name is left to the catalogue.
    EXPECT_EQ(DpAuxAddressText(list.back()).left(7), "00265h ");
    EXPECT_EQ(DpAuxAddressText(list[size_t(DpAuxAddressIndex(0x100))]), "00100h LINK_BW_SET");
    // 00080h is the last address before the gap, so it must still be listed while 00081h to 0008Fh
    // are not.
    EXPECT_EQ(DpAuxAddressText(list[size_t(DpAuxAddressIndex(0x80))]), "00080h DFPX_CAP");
    for (const DpAuxAddressItem &item : list)
        EXPECT_FALSE(item.address >= 0x81 && item.address <= 0x8F) << item.address;
    // Strictly ascending also means that no address occurs twice, so an address has one index at
    // most.
    for (size_t k = 1; k < list.size(); ++k)
        EXPECT_LT(list[k - 1].address, list[k].address);

    // The editor offers the same list between its any entry and "Customize".
    DP_AUX_TrigObj condition(0, 0);
    DP_AUX_TrigObjWidget &w = *condition.EditorWidget();
    // The two extra items are the any entry in front and "Customize" behind.
    ASSERT_EQ(w.cbAddr->count(), int(list.size()) + 2);
    EXPECT_EQ(w.cbAddr->itemText(0), "XXXXXh Any address");
    EXPECT_EQ(w.cbAddr->itemText(w.CustomizeIndex()), "Customize");
    EXPECT_EQ(w.cbAddr->itemText(w.CustomizeIndex() - 1), DpAuxAddressText(list.back()));
}

TEST(DPAUXTrigger, ConditionEditorStoresItsChoices)
{
    const struct
    {
        const char *name;
        std::function<void(DP_AUX_TrigObjWidget &)> set;
        // The compare count: 4 plus the data bytes for a native request, 1 plus the data bytes for
        // a reply or an I2C request, and 0 for any command.
        int count;
        bool reply, i2cReply;
        std::vector<int> values, masks;   // from byte 0
        int zeroMasksFrom;                // masks from here to 19 are 0; -1 not checked
    } cases[] = {
        {"Native Write to 00100h LINK_BW_SET, 2 bytes",
         NativeWriteToLinkBwSet,
         6, false, false, {0x80, 0x01, 0x00, 0x01, 0x12, 0x04}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 6},
        {"Native Read of a customized F0000",
         [](DP_AUX_TrigObjWidget &w) {
             // The five digits F0000 are split over three bytes: F joins the command 9 in 0x9F,
             // then 00 and 00. The length stays at any, so byte 3 has mask 0 but is still counted.
             w.cbCmd->setCurrentIndex(8);
             w.cbAddr->setCurrentIndex(w.CustomizeIndex());
             w.editAddr->setText("F0000");
         },
         4, false, false, {0x9F, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0}, 4},
        {"any address with Native Read, length 1",
         [](DP_AUX_TrigObjWidget &w) {
             // With any address only the command half of byte 0 is compared, mask 0xF0, and bytes
             // 1 and 2 are not. Length 1 is stored as 0 with a full mask; its data byte raises the
             // count to 5 but still shows "XX", so its mask is 0.
             w.cbCmd->setCurrentIndex(8);
             w.cbLen->setCurrentIndex(1);
         },
         5, false, false, {0x90, 0x00, 0x00, 0x00}, {0xF0, 0x00, 0x00, 0xFF}, 4},
        {"any address and any length",
         [](DP_AUX_TrigObjWidget &w) { w.cbCmd->setCurrentIndex(8); },
         4, false, false, {0x90}, {0xF0, 0x00, 0x00, 0x00}, 4},
        {"Reply I2C DEFER", [](DP_AUX_TrigObjWidget &w) {
             // A reply's kind sits in the high half of byte 0, 8 for this one, and the low half is
             // not compared, so one byte with mask 0xF0 describes it.
             w.cbTxRx->setCurrentIndex(1);
             w.cbCmd->setCurrentIndex(6);
         },
         1, true, true, {0x80}, {0xF0}, -1},
        {"Reply AUX NACK with 2 bytes",
         [](DP_AUX_TrigObjWidget &w) {
             w.cbTxRx->setCurrentIndex(1);
             w.cbCmd->setCurrentIndex(1);
             w.cbDataSize->setCurrentIndex(2);
             w.DataEdit(0)->setText("5X");
             // A single digit counts as the high one with both halves compared, so "7" stores 0x70
             // with mask 0xFF, unlike "5X", which stores 0x50 with mask 0xF0.
             w.DataEdit(1)->setText("7");
         },
         3, true, false, {0x10, 0x50, 0x70}, {0xF0, 0xF0, 0xFF}, -1},
        {"Any CMD", [](DP_AUX_TrigObjWidget &) {}, 0, false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, -1},
        {"MOT I2C Read with 3 bytes",
         MotI2cReadOfThreeBytes,
         4, false, false, {0x50, 0x00, 0x50, 0x00}, {0xFF, 0xFF, 0xFF, 0xF0}, -1},
    };
    for (const auto &c : cases) {
        // A new condition for each case, so no choice carries over from the one before.
        DP_AUX_TrigObj condition(0, 0);
        DP_AUX_TrigObjWidget &w = *condition.EditorWidget();
        c.set(w);
        w.StoreToObject();
        EXPECT_EQ(condition.m_iCompareCount, c.count) << c.name;
        EXPECT_EQ(condition.m_fReply, c.reply) << c.name;
        EXPECT_EQ(condition.m_fI2cReply, c.i2cReply) << c.name;
        EXPECT_EQ(Bytes(condition.m_Values, int(c.values.size())), c.values) << c.name;
        EXPECT_EQ(Bytes(condition.m_Masks, int(c.masks.size())), c.masks) << c.name;
        // A start of 6 checks masks 6 to 19. For -1 the product is kCompareBytes, so the loop
        // starts at its end and checks nothing.
        for (int k = std::max(c.zeroMasksFrom, kCompareBytes * (c.zeroMasksFrom < 0)); k < kCompareBytes; ++k)
            EXPECT_EQ(condition.m_Masks[k], 0) << c.name << " mask " << k;
        // Exactly one of the two direction bits is set: 0x20 for a reply, 0x40 for a request.
        EXPECT_EQ(condition.m_u16Summary & 0x60, c.reply ? 0x20 : 0x40) << c.name;
    }
}

TEST(DPAUXTrigger, ConditionsComeBackFromTheRecord)
{
    const struct
    {
        const char *name;
        std::function<void(DP_AUX_TrigObjWidget &)> set;
        // The texts the reloaded lists must show; a null address is not checked.
        const char *tx, *cmd, *addr;
        int dataSize;   // -1: not checked
        std::vector<const char *> entries;
    } cases[] = {
        {"I2C DEFER",
         [](DP_AUX_TrigObjWidget &w) {
             w.cbTxRx->setCurrentIndex(1);
             w.cbCmd->setCurrentIndex(6);
         },
         "Reply", "I2C DEFER", nullptr, 0, {"XX"}},
        {"AUX ACK",
         [](DP_AUX_TrigObjWidget &w) {
             // No kind is chosen here: AUX ACK is what the list selects by itself after the switch
             // to replies.
             w.cbTxRx->setCurrentIndex(1);
             w.cbDataSize->setCurrentIndex(1);
             w.DataEdit(0)->setText("3X");
         },
         "Reply", "AUX ACK", nullptr, 1, {"3X", "XX"}},
        {"I2C ACK",
         [](DP_AUX_TrigObjWidget &w) {
             w.cbTxRx->setCurrentIndex(1);
             w.cbCmd->setCurrentIndex(4);
         },
         "Reply", "I2C ACK", nullptr, 0, {}},
        {"Any CMD", [](DP_AUX_TrigObjWidget &) {}, "Request", "Any CMD", nullptr, -1, {"XX"}},
        {"MOT I2C Read with 3 bytes",
         MotI2cReadOfThreeBytes,
         "Request", "MOT I2C Read", nullptr, 3, {"00", "50", "0X", "XX"}},
        {"Native Write to LINK_BW_SET",
         NativeWriteToLinkBwSet,
         "Request", "Native Write", "00100h LINK_BW_SET", -1, {"12", "X4", "XX"}},
        {"Native Read of a customized F0000",
         [](DP_AUX_TrigObjWidget &w) {
             // Typing follows the choice of "Customize", and the length comes after both. The four
             // data bytes stay untouched, so they have to come back as "XX".
             w.cbCmd->setCurrentIndex(8);
             w.cbAddr->setCurrentIndex(w.CustomizeIndex());
             w.editAddr->setText("F0000");
             w.cbLen->setCurrentIndex(4);
         },
         "Request", "Native Read", "Customize", -1, {"XX"}},
        {"Native Read of any address", [](DP_AUX_TrigObjWidget &w) { w.cbCmd->setCurrentIndex(8); }, "Request",
         "Native Read", "XXXXXh Any address", -1, {}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord(200000000);
        DP_AUX_ClauseStruct family(&record);
        // A condition other than the first, so that a mistake in the step from one entry to the
        // next is noticed.
        DP_AUX_TrigObj *condition = family.Condition(5);
        c.set(*condition->EditorWidget());
        // StoreToObject is not called before this, so the encode itself has to collect what the
        // editor holds.
        family.EncodeProtocol(true);

        // A second struct shares nothing with the first but the record's contents, so whatever
        // comes back has passed through the stored bytes.
        DP_AUX_ClauseStruct loaded(&family.m_Record);
        loaded.EncodeProtocol(false);
        DP_AUX_TrigObj *back = loaded.Condition(5);
        // Turns the decoded counts, values and masks back into list choices and entry texts.
        back->UpdateEditor();
        DP_AUX_TrigObjWidget &w = *back->EditorWidget();
        EXPECT_EQ(w.cbTxRx->currentText().toStdString(), c.tx) << c.name;
        EXPECT_EQ(w.cbCmd->currentText().toStdString(), c.cmd) << c.name;
        if (c.addr) {
            EXPECT_EQ(w.cbAddr->currentText().toStdString(), c.addr) << c.name;
        }
        if (c.dataSize >= 0) {
            EXPECT_EQ(w.cbDataSize->currentIndex(), c.dataSize) << c.name;
        }
        for (size_t k = 0; k < c.entries.size(); ++k)
            EXPECT_EQ(w.DataEdit(int(k))->text().toStdString(), c.entries[k]) << c.name << " D" << k;
        // Stored again unchanged, the bytes are the same.
        w.StoreToObject();
        // All 20 values and masks are compared, so a reload that loses or adds a bit is caught
        // even where the editor would show the same text.
        EXPECT_EQ(back->m_iCompareCount, condition->m_iCompareCount) << c.name;
        EXPECT_EQ(Bytes(back->m_Values, 20), Bytes(condition->m_Values, 20)) << c.name;
        EXPECT_EQ(Bytes(back->m_Masks, 20), Bytes(condition->m_Masks, 20)) << c.name;
        EXPECT_EQ(back->m_fI2cReply, condition->m_fI2cReply) << c.name;
    }
}

TEST(DPAUXTrigger, StoredCountsAboveTwentyAndRawConditionsReload)
{
    ClauseTrigRecord record = ZeroRecord(200000000);
    // In an entry, byte 1 holds the compare count in its low five bits, the 20 values start at
    // byte 2 and the 20 masks at byte 22.
    uint8_t *entry = RecordBytes(record) + kEntryOffset;
    // A reply and a request that claim 31 compared bytes.
    entry[1] = 0x20 | 31;
    entry[2] = 0x20;
    for (int k = 0; k < 20; ++k)
        entry[22 + k] = 0xFF;
    uint8_t *request = entry + kEntrySize;
    // 31 is the most that five bits can hold and more than the 20 bytes an entry stores.
    request[1] = 31;
    request[2] = 0x10;
    const uint16_t requestSummary = kSumRequest | kSumI2c;
    // Each condition has a two-byte summary, so condition 1 lies at offset 2 and condition 2 at
    // offset 4.
    std::memcpy(RecordBytes(record) + kSummaryOffset + 2, &requestSummary, 2);
    // A raw request of 5 bytes.
    uint8_t *raw = entry + 2 * kEntrySize;
    raw[1] = 5;
    const uint8_t rawBytes[5] = {0x9A, 0x01, 0x02, 0x7F, 0xC3};
    std::memcpy(raw + 2, rawBytes, 5);
    std::memset(raw + 22, 0xFF, 5);
    // The number of raw bytes is also kept in the summary, shifted into its own field.
    const uint16_t rawSummary = kSumRaw | kSumRequest | kSumFirst | (5 << kSumDataSizeShift);
    std::memcpy(RecordBytes(record) + kSummaryOffset + 4, &rawSummary, 2);

    DP_AUX_ClauseStruct family(&record);
    family.EncodeProtocol(false);
    DP_AUX_TrigObj *reply = family.Condition(0);
    EXPECT_EQ(reply->m_iCompareCount, 20);
    reply->UpdateEditor();
    EXPECT_EQ(reply->EditorWidget()->cbCmd->currentText(), "AUX DEFER");
    // The count is cut to 20, which leaves 19 bytes after the reply byte, and the list ends at 16.
    EXPECT_EQ(reply->EditorWidget()->cbDataSize->currentIndex(), 16);
    DP_AUX_TrigObj *i2c = family.Condition(1);
    i2c->UpdateEditor();
    EXPECT_EQ(i2c->EditorWidget()->cbCmd->currentText(), "I2C Read");
    EXPECT_EQ(i2c->EditorWidget()->cbDataSize->currentIndex(), 16);

    DP_AUX_TrigObj *rawCondition = family.Condition(2);
    rawCondition->UpdateEditor();
    DP_AUX_TrigObjWidget &w = *rawCondition->EditorWidget();
    EXPECT_TRUE(w.cbCustome->isChecked());
    EXPECT_EQ(w.cbDataSize->currentIndex(), 5);
    // In the raw mode the entries start at the first compared byte, so the command byte 9A shows
    // in entry 0 instead of being decoded into a command.
    EXPECT_EQ(w.DataEdit(0)->text(), "9A");
    EXPECT_EQ(w.DataEdit(4)->text(), "C3");
    w.StoreToObject();
    EXPECT_EQ(rawCondition->m_iCompareCount, 5);
    EXPECT_EQ(Bytes(rawCondition->m_Values, 5), Bytes(rawBytes, 5));
    // Storing the untouched editor must give the same summary, raw flag and size included.
    EXPECT_EQ(rawCondition->m_u16Summary, rawSummary);
}

TEST(DPAUXTrigger, ConditionEditorStartsOnAnyCommandAndFiltersItsEntries)
{
    DP_AUX_TrigObj condition(0, 0);
    DP_AUX_TrigObjWidget &w = *condition.EditorWidget();
    EXPECT_EQ(w.cbTxRx->currentText(), "Request");
    EXPECT_EQ(w.cbCmd->currentText(), "Any CMD");
    EXPECT_EQ(w.cbCmd->count(), 9);
    // Any length and the lengths 1 to 16. The hex number in brackets is the stored byte, one less
    // than the length.
    EXPECT_EQ(w.cbLen->count(), 17);
    EXPECT_EQ(w.cbLen->itemText(16), "16 (0Fh)");
    // The casts give the list one element type, since the controls belong to different classes.
    for (QWidget *hidden : {static_cast<QWidget *>(w.cbAddr), static_cast<QWidget *>(w.cbLen),
                            static_cast<QWidget *>(w.cbDataSize), static_cast<QWidget *>(w.editAddr),
                            static_cast<QWidget *>(w.cbCustome)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(w.DataEdit(k)->text(), "XX") << k;
        EXPECT_FALSE(w.DataEdit(k)->isEnabled()) << k;
    }
    // Entries 16 to 19 serve the raw mode only.
    EXPECT_TRUE(w.DataEdit(16)->isHidden());

    // Native Write enables the entries of its length.
    w.cbCmd->setCurrentIndex(7);
    w.cbLen->setCurrentIndex(3);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(w.DataEdit(k)->isEnabled(), k < 3) << k;
    // Three bytes are stored as 02.
    EXPECT_EQ(w.editLen->text(), "02");
    // The entry already holds two characters, so it is emptied to make room for the typed ones.
    w.DataEdit(0)->clear();
    QTest::keyClicks(w.DataEdit(0), "g1x");
    // The g is no hex digit and is dropped; the x is kept and made upper case.
    EXPECT_EQ(w.DataEdit(0)->text(), "1X");
    w.cbAddr->setCurrentIndex(w.CustomizeIndex());
    EXPECT_FALSE(w.editAddr->isHidden());
    w.editAddr->clear();
    QTest::keyClicks(w.editAddr, "12g3456");
    // The g is dropped and the address stops at five digits, so the 6 is lost.
    EXPECT_EQ(w.editAddr->text(), "12345");
    w.cbAddr->setCurrentIndex(AddressItem(0x100));
    // Picking a listed register also writes its address into the typed field.
    EXPECT_EQ(w.editAddr->text(), "00100");

    // Reply kinds and their data size.
    w.cbTxRx->setCurrentIndex(1);
    EXPECT_EQ(w.cbCmd->count(), 8);
    EXPECT_EQ(w.cbDataSize->currentIndex(), 0);
    EXPECT_FALSE(w.cbDataSize->isHidden());
    EXPECT_TRUE(w.cbAddr->isHidden());
    // For a reply the data size, not the length, decides how many entries can be typed in.
    w.cbDataSize->setCurrentIndex(4);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(w.DataEdit(k)->isEnabled(), k < 4) << k;
    jxtest::SaveWidgetGrab(w, "dpaux_condition_editor");

    const struct
    {
        // A digit turns into X only when its half of the mask is 0. Mask 0x3C covers part of both
        // halves, so both digits of 3C are shown.
        uint8_t value, mask;
        const char *text;
    } texts[] = {{0x00, 0x00, "XX"}, {0x05, 0x0F, "X5"}, {0x50, 0xF0, "5X"}, {0xA5, 0xFF, "A5"}, {0x3C, 0x3C, "3C"}};
    for (const auto &t : texts)
        EXPECT_EQ(DP_AUX_TrigObjWidget::EntryText(t.value, t.mask).toStdString(), t.text);
    EXPECT_EQ(DP_AUX_TrigObjWidget::ReadDataByte("5"), 0x50);
    EXPECT_EQ(DP_AUX_TrigObjWidget::DataMask(""), 0xFF);
}

TEST(DPAUXTrigger, DialogDataRatePortAndCancel)
{
    // A reset record opens at 1000 kHz on the LA port; OK stores 2000000 and clears the port flag.
    ClauseTrigRecord scratch = ZeroRecord();
    DP_AUX_Trigger maker(&scratch, 0, 16);
    ClauseTrigRecord record = ZeroRecord(200000000);
    // Sets the port flag in a record that is not marked valid, so the dialog below has something
    // to ignore.
    maker.ResetRecord(&record, true);
    // Adds three more trigger bits to the source start the reset has set.
    RecordBytes(record)[kFlagsOffset] |= 0x19;
    {
        DP_AUX_Trigger dialog(&record, 0, 16);
        EXPECT_EQ(dialog.leDatRate->text(), "1000");
        // The record asks for the AUX port and has triggers set, but as it is not valid the dialog
        // opens on its defaults instead.
        EXPECT_TRUE(dialog.raLaPort->isChecked());
        for (QCheckBox *box : {dialog.cbTrigMaStart, dialog.cbTrigMaEnd, dialog.cbTrigSlStart, dialog.cbTrigSlEnd,
                               dialog.cbChkTimeout})
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_EQ(dialog.ChannelPicker()->maximum(), 15);
        EXPECT_TRUE(dialog.raAuxPort->isHidden());
        EXPECT_TRUE(dialog.spAuxCh->isHidden());
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    std::string error;
    auto r = ReadWithPython(record, nullptr, 0, error);
    ASSERT_FALSE(r.empty()) << error;
    EXPECT_EQ(r.at("half_bit_rate"), 2000000);
    // 0x79 covers the five simple triggers: the ones the record came with are gone after OK.
    EXPECT_EQ(r.at("flags339") & 0x79, 0);
    EXPECT_EQ(r.at("port"), 0);

    const struct
    {
        // The stored number is the typed one times 2000. A typed 0 is stored as 0 but shown as
        // 1000 when the dialog opens again.
        const char *typed;
        long long halfBitRate;
        const char *shown;
    } rates[] = {{"1500", 3000000, "1500"}, {"0.5", 1000, "0.5"}, {"1000", 2000000, "1000"}, {"0", 0, "1000"}};
    // The same record goes through all the rates, so each dialog opens on what the last OK stored;
    // the inner block closes the dialog before the record is read.
    for (const auto &rate : rates) {
        {
            DP_AUX_Trigger dialog(&record, 0, 16);
            dialog.leDatRate->setText(rate.typed);
            QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        }
        r = ReadWithPython(record, nullptr, 0, error);
        ASSERT_FALSE(r.empty()) << error;
        EXPECT_EQ(r.at("half_bit_rate"), rate.halfBitRate) << rate.typed;
        DP_AUX_Trigger reopened(&record, 0, 16);
        EXPECT_EQ(reopened.leDatRate->text().toStdString(), rate.shown) << rate.typed;
    }

    // A stored AUX-port choice opens and stays; Cancel leaves the record byte for byte.
    RecordBytes(record)[kPortOffset] = 1;
    // A pattern far into the record makes a write there visible when the bytes are compared after
    // Cancel.
    std::memset(RecordBytes(record) + 1500, 0xA5, 700);
    conditionfamilytest::ExpectCancelKeepsRecord<DP_AUX_Trigger>(record, [](DP_AUX_Trigger &dialog) {
        // The earlier OKs have marked the record valid, so this time its port choice is taken
        // over.
        EXPECT_TRUE(dialog.raAuxPort->isChecked());
        EXPECT_TRUE(dialog.IsPortMapping());
        EXPECT_EQ(dialog.GetMappingNames(), QStringList{"DP Aux"});
        EXPECT_EQ(dialog.GetChMapBegin(), 15);
        dialog.ChannelPicker()->setValue(9);
        dialog.leDatRate->setText("2500");
        dialog.cbTrigSlEnd->setChecked(true);
        // Even the Default button, pressed after other edits, may change only the working copy.
        QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
    });

    ClauseTrigRecord fresh = ZeroRecord();
    DP_AUX_Trigger shown(&fresh, 0, 16);
    EXPECT_EQ(shown.objectName(), "DP_AUX_Trigger");
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowContextHelpButtonHint);
    QEvent enter(QEvent::Enter);
    // The pointer is faked by sending the enter event straight to the first condition's box, which
    // brings up that condition's editor.
    QCoreApplication::sendEvent(shown.Box(0), &enter);
    // Asks for visibility relative to the dialog because the dialog itself is not shown.
    EXPECT_TRUE(shown.ClauseStruct()->Condition(0)->EditorWidget()->isVisibleTo(&shown));
    jxtest::SaveWidgetGrab(shown, "dpaux_trigger");
}

TEST(DPAUXTrigger, ScopeVariantNamesItsChannelAndLeavesTheUsedListAlone)
{
    ClauseTrigRecord record = ZeroRecord(250000000);
    DP_AUX_Trigger dialog(&record, 0, 16, nullptr, ClauseDialogLayout::Scope);
    dialog.ChannelPicker()->setValue(6);
    // In this layout the dialog still names channel 6 as used, but building the block must not
    // touch the used list.
    conditionfamilytest::ExpectScopeBlockLeavesUsedList(dialog, {6});
    EXPECT_TRUE(dialog.GetMappingNames().isEmpty());
    conditionfamilytest::ExpectScopeMakesNoDefaultRecord(dialog, kFlagsOffset);
}
