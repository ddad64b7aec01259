// The LPC trigger family under the offscreen platform: one condition per cycle type through the
// editor and OK into the record and its 324-byte block, read back by a Python reader written
// from their byte tables, every stored record reopened and confirmed again byte for byte; the
// data length rule; the channel remap and list; the record reset with a channel list; the
// editor's rows, choices, comparison button and offset text; the dialog's defaults, AUX and
// error options and Cancel.
#include "core/triggers/protocol/lpc/LPC_ClauseStruct.h"
#include "core/triggers/protocol/lpc/LPC_TrigObj.h"
#include "core/triggers/protocol/lpc/LPC_TrigObjWidget.h"
#include "core/triggers/protocol/lpc/LPC_Trigger.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::lpc;

namespace lpctest {

using Fields = std::map<std::string, long long>;

ClauseTrigRecord ZeroRecord() { return jxtest::ZeroTriggerRecord(200000000); }

// Runs the Python reader and returns its fields by name. An empty map stands for failure, with the
// reason in error. A null block with length 0 reads the record alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/lpc/tests/read_lpc_block.py", record, block,
                                               length, error);
}

// The editor belongs to condition n inside the dialog, so the pointer is good only while d lives.
LPC_TrigObjWidget *Editor(LPC_Trigger &d, int n) { return d.ClauseStruct()->Condition(n)->EditorWidget(); }

using jxtest::SameBytes;

// The editor row named `name` of the shown layout, -1 when the cycle has none.
int RowNamed(LPC_TrigObjWidget *e, const char *name)
{
    // The combo index doubles as the layout index, so the cycle type has to be chosen before a row
    // is looked up. Unused rows have a null name and are skipped.
    const CycleLayout &l = CycleLayoutOf(e->cbCycleType->currentIndex());
    for (int r = 0; r < kLayoutRows; ++r)
        if (l.rows[r].name && QByteArray(l.rows[r].name) == name)
            return r;
    return -1;
}

} // namespace lpctest

using namespace lpctest;

// Each case uses two dialogs: the first writes the record through its widgets; the second, opened
// on that record, builds the block for the reader and is then confirmed to show that a round trip
// changes no byte.
TEST(LPCTrigger, EachCycleTypeThroughTheEditorAndOkIntoRecordAndBlock)
{
    // In every cycle: SYNC "5h", the address entry filled to its width, CHANNEL item 3, SIZE
    // and MSIZE item 2 (16 bits, 2 bytes: two data bytes), data 12h (and 34h where the size
    // gives two bytes), offset 7 fixed.
    const struct
    {
        int type;
        const char *addr;   // nullptr: no address entry
        Fields expected;
    } cases[] = {
        {0, nullptr, {{"c0_start", 3}, {"c0_start_m", 15}, {"c0_sync_m", 0}, {"c0_len", 0}, {"c0_addr_m", 0}}},
        {1, "1234h", {{"c0_start", 0}, {"c0_start_m", 15}, {"c0_ctdir", 0}, {"c0_ctdir_m", 14}, {"c0_addr", 0x1234},
                      {"c0_addr_m", 0xFFFF}, {"c0_sync", 5}, {"c0_sync_m", 15}, {"c0_data", 0x12000000},
                      {"c0_data_m", 0xFF000000}, {"c0_len", 1}}},
        {2, "1234h", {{"c0_ctdir", 2}, {"c0_ctdir_m", 14}, {"c0_addr_m", 0xFFFF}, {"c0_len", 1}}},
        {3, "89ABCDEFh", {{"c0_ctdir", 4}, {"c0_addr", 0x89ABCDEF}, {"c0_addr_m", 0xFFFFFFFF}, {"c0_len", 1}}},
        {4, "89ABCDEFh", {{"c0_ctdir", 6}, {"c0_addr_m", 0xFFFFFFFF}, {"c0_sync", 5}, {"c0_len", 1}}},
        {5, nullptr, {{"c0_ctdir", 8}, {"c0_addr", 2}, {"c0_addr_m", 15}, {"c0_size", 1}, {"c0_size_m", 15},
                      {"c0_data", 0x12340000}, {"c0_data_m", 0xFFFF0000}, {"c0_len", 2}}},
        {6, nullptr, {{"c0_ctdir", 10}, {"c0_addr", 2}, {"c0_size", 1}, {"c0_len", 2}}},
        {7, "123ABCDh", {{"c0_start", 13}, {"c0_ctdir", 10}, {"c0_ctdir_m", 15}, {"c0_addr", 0x123ABCD},
                         {"c0_addr_m", 0xFFFFFFF}, {"c0_size", 1}, {"c0_size_m", 15}, {"c0_len", 2}}},
        {8, "123ABCDh", {{"c0_start", 14}, {"c0_addr_m", 0xFFFFFFF}, {"c0_len", 2}}},
        {9, "1234h", {{"c0_start", 2}, {"c0_ctdir", 0}, {"c0_addr_m", 0xFFFF}, {"c0_size", 1}, {"c0_len", 2}}},
        {10, "1234h", {{"c0_start", 2}, {"c0_ctdir", 2}, {"c0_len", 2}}},
        {11, "89ABCDEFh", {{"c0_start", 2}, {"c0_ctdir", 4}, {"c0_addr_m", 0xFFFFFFFF}}},
        {12, "89ABCDEFh", {{"c0_start", 2}, {"c0_ctdir", 6}, {"c0_addr_m", 0xFFFFFFFF}}},
        {13, "1234h", {{"c0_start", 3}, {"c0_ctdir", 0}, {"c0_addr_m", 0xFFFF}}},
        {14, "1234h", {{"c0_start", 3}, {"c0_ctdir", 2}}},
        {15, "89ABCDEFh", {{"c0_start", 3}, {"c0_ctdir", 4}, {"c0_addr", 0x89ABCDEF}}},
        {16, "89ABCDEFh", {{"c0_start", 3}, {"c0_ctdir", 6}, {"c0_sync", 5}, {"c0_sync_m", 15}, {"c0_len", 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        ClauseTrigRecord caller = ZeroRecord();
        {
            // The inner scope destroys this dialog before the record is reopened, so nothing but
            // the caller's record carries the settings over.
            LPC_Trigger d(&caller, 0, 16);
            LPC_TrigObjWidget *e = Editor(d, 0);
            e->cbCycleType->setCurrentIndex(c.type);
            // The dialog is never shown, so isVisible() would be false throughout; isVisibleTo(e)
            // asks whether the choice would appear with its editor. Item 0 of SIZE is don't care,
            // so an item's value is its index less one: item 2 stores 1, and likewise CHANNEL item
            // 3 stores 2.
            for (QComboBox *choice : {e->cbChannel, e->cbSize, e->cbMSize})
                if (choice->isVisibleTo(e))
                    choice->setCurrentIndex(choice == e->cbChannel ? 3 : 2);
            // Start of Frame leaves START editable: 0011b is value 3 with all four bits compared,
            // mask 15.
            if (c.type == 0)
                e->edRow[0]->setText("0011b");
            if (int r = RowNamed(e, "SYNC"); r >= 0)
                e->edRow[r]->setText("5h");
            if (int r = RowNamed(e, "IDSEL"); r >= 0)
                e->edRow[r]->setText("Ah");
            if (c.addr) {
                // The address row is called ADDR or MADDR depending on the cycle. The missing one
                // gives -1, so the maximum picks the one that exists, and the assertion stops a
                // negative index if neither does.
                const int r = std::max(RowNamed(e, "ADDR"), RowNamed(e, "MADDR"));
                ASSERT_GE(r, 0);
                e->edRow[r]->setText(c.addr);
            }
            // The bytes fill the 32-bit data from the top: 12h alone gives 0x12000000 under mask
            // 0xFF000000, and 12h with 34h gives 0x12340000 under 0xFFFF0000. Start of Frame has
            // its data row hidden, and its expected length stays 0 in spite of this text.
            e->edData[0]->setText("12h");
            if (e->edData[1]->isEnabled())
                e->edData[1]->setText("34h");
            e->ckFixOfs->setChecked(true);
            e->slDataOfs->setValue(7);
            d.bnOK->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        LPC_Trigger again(&caller, 0, 16);
        ASSERT_EQ(again.GetFwBlockSize(), 324);
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        std::string error;
        const Fields got = Read(caller, block.get(), 324, error);
        ASSERT_FALSE(got.empty()) << error;
        Fields expected = c.expected;
        // map::insert leaves existing keys alone, so a value given by the case wins over the
        // common one here.
        expected.insert({{"c0_type", c.type}, {"c0_offset", 7}, {"c0_fix", 1}, {"tag", 100}, {"flags", 1},
                         {"options", 1}, {"errors", 0}, {"length", 324}, {"b_header_zero", 1}, {"b_program", 1},
                         {"b_options", 1}, {"b_entries", 1}, {"b_ch0", 0}, {"b_ch5", 5}, {"c1_type", 0},
                         {"c1_len", 0}, {"timing_rate", 200000000}});
        for (const auto &[field, value] : expected) {
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        EXPECT_EQ(again.usedChannels, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        // The copy has to be taken before OK, which writes into caller again.
        const ClauseTrigRecord stored = caller;
        again.bnOK->click();
        std::string where;
        EXPECT_TRUE(SameBytes(stored, caller, where)) << where;
    }
}

// The length is the position of the lowest byte with a compared bit, counted from the top byte, so
// gaps count too: 0xFF00FF00 gives 3, and 0x000000FF gives 4 although only one byte is compared.
TEST(LPCTrigger, TheDataLengthEndsAtTheLastComparedByte)
{
    for (const auto &[mask, length] : std::initializer_list<std::pair<uint32_t, int>>{
             {0, 0}, {0xFF000000u, 1}, {0x00FF0000u, 2}, {0xFFFF0000u, 2}, {0xFF00FF00u, 3}, {0x000000FFu, 4}})
        EXPECT_EQ(LPC_TrigObj::DataLength(mask), length) << std::hex << mask;
}

TEST(LPCTrigger, WidgetModeRemapsTheChannelsAndTheScopeKeepsItsList)
{
    for (bool mode : {true, false}) {
        ClauseTrigRecord caller = ZeroRecord();
        {
            LPC_Trigger d(&caller, 0, 16);
            // Signals 2 to 6 keep their default channels, so channel 2 serves both signal 0 and
            // signal 2. It has to appear twice in the list, which follows signal order without
            // merging duplicates.
            d.ChannelBox(0)->setValue(2);
            d.ChannelBox(1)->setValue(7);
            d.bnOK->click();
        }
        LPC_Trigger again(&caller, 0, 16);
        again.SetWidgetMode(mode);
        const std::unique_ptr<uint8_t[]> block = again.BuildFwBlock();
        // Bytes 8 and 9 belong to the first two signals: the stored channels 2 and 7 appear as
        // they are without widget mode and as 255 and 3 with it.
        EXPECT_EQ(block[8], mode ? 255 : 2);
        EXPECT_EQ(block[9], mode ? 3 : 7);
        EXPECT_EQ(again.usedChannels, (QList<int>{2, 7, 2, 3, 4, 5, 6}));
        LPC_Trigger scope(&caller, 0, 16, nullptr, ClauseDialogLayout::Scope);
        scope.BuildFwBlock();
        EXPECT_TRUE(scope.usedChannels.isEmpty());
        EXPECT_EQ(scope.GetUsedChannels(), (QList<int>{2, 7, 2, 3, 4, 5, 6}));
    }
}

// Valid signals are 0 to 6. Index 7 must leave the record untouched on writing and give -1 on
// reading.
TEST(LPCTrigger, SignalChannelsBeyondAuxAreNotThere)
{
    ClauseTrigRecord record = ZeroRecord();
    LPC_ClauseStruct family(&record, false);
    const ClauseTrigRecord before = family.m_Record;
    family.SetSignalChannel(7, 9);
    std::string where;
    EXPECT_TRUE(SameBytes(before, family.m_Record, where)) << where;
    EXPECT_EQ(family.GetSignalChannel(7), -1);
    family.SetSignalChannel(6, 9);
    EXPECT_EQ(family.GetSignalChannel(6), 9);
}

TEST(LPCTrigger, ResetRecordChannelsWritesAOneStateProgramAndTheChannelsGiven)
{
    ClauseTrigRecord record = ZeroRecord();
    // The 0x33 fill makes leftovers visible: a byte that the reset fails to write cannot pass for
    // a zero.
    std::memset(&record, 0x33, sizeof record);
    ClauseTrigRecord owner = ZeroRecord();
    LPC_Trigger d(&owner, 0, 16);
    // Three channels for seven signals: the rest, checked here at ch3 and ch6, have to come out as
    // 0.
    const int channels[3] = {4, 5, 6};
    d.ResetRecordChannels(&record, channels, 3);
    std::string error;
    const Fields got = Read(record, nullptr, 0, error);
    ASSERT_FALSE(got.empty()) << error;
    for (const auto &[field, value] : Fields{{"ch0", 4}, {"ch1", 5}, {"ch2", 6}, {"ch3", 0}, {"ch6", 0},
                                             {"options", 0}, {"errors", 0}, {"reserved", 0}, {"flags", 1},
                                             {"mark_size", 0x08F0}, {"version", 101}, {"rate", 0},
                                             {"enables", 0}, {"aux", 0}})
        EXPECT_EQ(got.at(field), value) << field;
    const uint8_t *b = RecordBytes(record);
    EXPECT_EQ(b[243], 1);
    EXPECT_EQ(b[244], 1);
    EXPECT_EQ(b[246], 2);
    EXPECT_EQ(b[250], 1);
    // Slot k sits at 48 + 4 * k, so slot 15 is at 108. memcpy avoids reading the byte buffer
    // through a misaligned or wrongly typed pointer.
    uint32_t slot0, slot15;
    std::memcpy(&slot0, b + 48, 4);
    std::memcpy(&slot15, b + 48 + 60, 4);
    EXPECT_EQ(slot0, 0x80000001u);
    EXPECT_EQ(slot15, 0xFFFFFFFFu);
}

TEST(LPCTrigger, TheEditorLaysOutEachCycleAndKeepsItsEntriesAcrossSizeChanges)
{
    ClauseTrigRecord caller = ZeroRecord();
    LPC_Trigger d(&caller, 0, 8);
    LPC_TrigObjWidget *e = Editor(d, 0);
    // Start of Frame: START alone, editable, no data, no comparison.
    EXPECT_EQ(e->edRow[0]->text(), QStringLiteral("XXXXb"));
    EXPECT_TRUE(e->edRow[0]->isEnabled());
    EXPECT_FALSE(e->gbDataOfs->isVisibleTo(e));
    EXPECT_FALSE(e->m_pDataRow->isVisibleTo(e));
    EXPECT_FALSE(e->m_pCompareRow->isVisibleTo(e));
    EXPECT_FALSE(e->lbName[1]->isVisibleTo(e));

    e->cbCycleType->setCurrentText("DMA Read");
    EXPECT_EQ(e->edRow[0]->text(), QStringLiteral("0000b"));
    EXPECT_FALSE(e->edRow[0]->isEnabled());
    EXPECT_EQ(e->edRow[1]->text(), QStringLiteral("100Xb"));
    EXPECT_TRUE(e->cbChannel->isVisibleTo(e));
    EXPECT_TRUE(e->cbSize->isVisibleTo(e));
    EXPECT_FALSE(e->cbMSize->isVisibleTo(e));
    // With SIZE not yet chosen the data takes the full 8 clocks, two for each of the four entries.
    EXPECT_EQ(e->lbClkNumRow[4]->text(), QStringLiteral("8"));
    for (cInputEdit *edit : e->edData)
        EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(e->edRow[5]->text(), QStringLiteral("XXh"));
    EXPECT_TRUE(e->m_pCompareRow->isVisibleTo(e));
    EXPECT_EQ(e->lbCompare->text(), QStringLiteral("CHANNEL"));
    EXPECT_FALSE(e->lbName[2]->isVisibleTo(e));

    // The third entry gets its text while enabled; then the 8-bit size cuts the data to 2 clocks
    // and one entry. The text has to survive that change although its entry is out of use.
    e->edData[2]->setText("5Ah");
    e->cbSize->setCurrentText("0000b 8Bits");
    EXPECT_EQ(e->lbClkNumRow[4]->text(), QStringLiteral("2"));
    EXPECT_TRUE(e->edData[0]->isEnabled());
    EXPECT_FALSE(e->edData[1]->isEnabled());
    EXPECT_EQ(e->edData[2]->text(), QStringLiteral("5Ah"));

    e->cbCycleType->setCurrentText("Firmware Memory Read");
    // 128 bytes would need 256 clocks at two per byte; the row stops at 8 and keeps all four
    // entries usable.
    e->cbMSize->setCurrentText("0111b 128Bytes");
    EXPECT_EQ(e->lbClkNumRow[6]->text(), QStringLiteral("8"));
    for (cInputEdit *edit : e->edData)
        EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(e->lbCompare->text(), QStringLiteral("MADDR"));

    // The comparison steps =, !=, >, <= and back.
    QStringList seen{e->CompareText()};
    for (int k = 0; k < 4; ++k) {
        e->bnCompare->click();
        seen << e->CompareText();
    }
    EXPECT_EQ(seen, (QStringList{"=", "!=", ">", "<=", "="}));

    e->slDataOfs->setValue(5);
    EXPECT_EQ(e->lbDataOfs->text(), QStringLiteral("5+"));
    e->ckFixOfs->setChecked(true);
    EXPECT_EQ(e->lbDataOfs->text(), QStringLiteral("5"));
    jxtest::SaveWidgetGrab(d, "lpc_trigger");
    jxtest::SaveWidgetGrab(*e, "lpc_condition");
}

TEST(LPCTrigger, StoredChoicesReopenAsTheirItemsAndAnUnknownCycleAsStartOfFrame)
{
    ClauseTrigRecord record = ZeroRecord();
    LPC_ClauseStruct family(&record);
    LPC_TrigObj *c = family.Condition(0);
    LPC_TrigObjWidget *e = c->EditorWidget();
    c->m_iCycleType = 5;
    // The value 15 is set but not its mask, and the choice shows don't care: the mask decides, not
    // the value.
    c->m_u32Addr[0] = 15;
    // Element 0 of the pair is the value and element 1 the mask. Value 15 under mask 15 is item
    // 16, one past the value; with the mask at 0 the same value falls back to item 0.
    c->m_iSize[0] = 15;
    c->m_iSize[1] = 15;
    c->UpdateEditor();
    EXPECT_EQ(e->cbChannel->currentText(), QStringLiteral("XXXXb Don't Care"));
    EXPECT_EQ(e->cbSize->currentIndex(), 16);
    c->m_iSize[1] = 0;
    c->UpdateEditor();
    EXPECT_EQ(e->cbSize->currentIndex(), 0);

    c->m_iCycleType = 0;
    c->m_iStart[0] = 3;
    c->m_iStart[1] = 15;
    c->UpdateEditor();
    EXPECT_EQ(e->edRow[0]->text(), QStringLiteral("0011b"));

    // The cycle types run from 0 to 16. 17 falls back to 0, in the condition as well as in the
    // combo, and the START entry returns to XXXXb although 3 under mask 15 was set before.
    c->m_iCycleType = 17;
    c->UpdateEditor();
    EXPECT_EQ(e->cbCycleType->currentIndex(), 0);
    EXPECT_EQ(c->m_iCycleType, 0);
    EXPECT_EQ(e->edRow[0]->text(), QStringLiteral("XXXXb"));
}

// Follows one record through four dialogs: cancelled, stored with AUX and the errors on, reopened
// to switch AUX off, and confirmed without a change. Each dialog is destroyed before the next
// opens, so only the record links them.
TEST(LPCTrigger, AFreshRecordOpensWithTheDefaultsAuxAndErrorsReachTheRecordAndCancelKeepsIt)
{
    ClauseTrigRecord caller = ZeroRecord();
    RecordBytes(caller)[600] = 0x5A;
    const ClauseTrigRecord before = caller;
    {
        LPC_Trigger d(&caller, 0, 8);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(d.ChannelBox(k)->value(), k);
            EXPECT_EQ(d.ChannelBox(k)->maximum(), 7);
        }
        EXPECT_EQ(d.cbClockEdge->currentText(), QStringLiteral("Rising Edge"));
        EXPECT_FALSE(d.ckAUX->isChecked());
        EXPECT_FALSE(d.ChannelBox(6)->isEnabled());
        EXPECT_FALSE(d.ckSyncError->isChecked());
        // click() rather than setChecked(), because only clicked reaches the slot that enables the
        // AUX channel box.
        d.ckAUX->click();
        EXPECT_TRUE(d.ChannelBox(6)->isEnabled());
        d.ckSyncError->setChecked(true);
        d.bnCancel->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    std::string where;
    EXPECT_TRUE(SameBytes(before, caller, where)) << where;

    {
        LPC_Trigger d(&caller, 0, 8);
        d.ckAUX->click();
        d.cbClockEdge->setCurrentIndex(0);
        for (QCheckBox *box : {d.ckStartError, d.ckCTDirError, d.ckAddrError, d.ckChannelError, d.ckSizeError,
                               d.ckMSizeError, d.ckSyncError})
            box->setChecked(true);
        d.bnOK->click();
    }
    std::string error;
    Fields got = Read(caller, nullptr, 0, error);
    ASSERT_FALSE(got.empty()) << error;
    EXPECT_EQ(got.at("aux"), 1);
    EXPECT_EQ(got.at("errors"), 0x7F);
    // 0x40 goes with the falling edge, not with AUX: the rising edge default gives 1 in the cycle
    // type test, and the last check here still finds 0x41 after AUX was switched off.
    EXPECT_EQ(got.at("options"), 0x41);
    // AUX is more than a dialog setting: it has to reach all eight conditions, including those the
    // test never edited.
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(got.at("c" + std::to_string(n) + "_auxv"), 1) << n;
        EXPECT_EQ(got.at("c" + std::to_string(n) + "_auxc"), 1) << n;
    }
    {
        // Reopened: the falling edge and AUX come back; AUX off clears the condition bits.
        LPC_Trigger d(&caller, 0, 8);
        EXPECT_EQ(d.cbClockEdge->currentText(), QStringLiteral("Falling Edge"));
        EXPECT_TRUE(d.ckAUX->isChecked());
        EXPECT_TRUE(d.ChannelBox(6)->isEnabled());
        d.ckAUX->click();
        d.bnOK->click();
    }
    got = Read(caller, nullptr, 0, error);
    EXPECT_EQ(got.at("aux"), 0);
    EXPECT_EQ(got.at("c3_auxv"), 0);
    EXPECT_EQ(got.at("c3_auxc"), 0);
    // Bit 7 of the options byte is cleared by encoding.
    RecordBytes(caller)[357] = 0xC0;
    {
        LPC_Trigger d(&caller, 0, 8);
        // No widget is touched: opening and confirming alone must turn 0xC0 into 0x41, with bit 7
        // dropped, bit 6 kept and bit 0 set.
        d.bnOK->click();
    }
    EXPECT_EQ(RecordBytes(caller)[357], 0x41);
}
