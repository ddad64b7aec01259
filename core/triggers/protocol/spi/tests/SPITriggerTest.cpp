// The SPI trigger family under the offscreen platform: dialog states through OK into the record
// and its firmware block, read back by a Python reader written from their byte tables; decode
// and encode again byte for byte; the reset and default records; the dialog's defaults, frame
// guard units, enables and Cancel; and the fixed offset that would not fit its field.
#include "core/triggers/protocol/spi/SPI_ClauseStruct.h"
#include "core/triggers/protocol/spi/SPI_TrigObj.h"
#include "core/triggers/protocol/spi/SPI_TrigObjWidget.h"
#include "core/triggers/protocol/spi/SPI_Trigger.h"
#include "core/triggers/clause/RecordField.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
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
#include <random>
#include <string>
#include <vector>

using namespace jx::triggers;
using namespace jx::triggers::spi;

namespace spitest {

using Fields = std::map<std::string, unsigned long long>;

// The default rate comes back as timing_rate 200000000 in the first dialog case. A test that must
// see a callee set that rate by itself passes 0 instead.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// An empty map means the reader failed, with the reason in error, so callers check for it before
// looking up a field. Passing a null block with length 0 reads the record alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<unsigned long long>("core/triggers/protocol/spi/tests/read_spi_block.py", record,
                                                        block, length, error);
}

SPI_TrigObjWidget *Editor(SPI_Trigger &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

// Fills the boxes from Data 1 on and leaves the rest as they were. There are eight boxes, so words
// must not hold more than eight entries.
void Type(SPI_TrigObjWidget *e, std::vector<const char *> words)
{
    for (size_t i = 0; i < words.size(); ++i)
        e->edData_Value[i]->setText(QString::fromLatin1(words[i]));
}

// Decoded into a structure without editors and encoded again: the bytes must not move.
bool RoundTrips(const ClauseTrigRecord &record, std::string &where)
{
    return jxtest::FamilyRoundTrips<SPI_ClauseStruct>(record, where);
}

} // namespace spitest

using namespace spitest;

// Each case drives the dialog's own widgets, presses OK and then checks three results: the
// caller's record, the block built from it, and usedChannels. A case lists just the fields it
// cares about; fields left out of expected are not compared.
TEST(SPITrigger, DialogStatesThroughOkIntoRecordAndBlock)
{
    const struct
    {
        const char *name;
        std::function<void(SPI_Trigger &)> set;
        bool widgetMode;
        Fields expected;
        QList<int> channels;
    } cases[] = {
        {"never-set record: the defaults", [](SPI_Trigger &) {}, false,
         {{"clock", 1}, {"cs", 0}, {"mosi", 2}, {"miso", 3}, {"word_size", 8}, {"guard_ns", 10000}, {"no_cs", 0},
          {"falling", 0}, {"cs_high", 0}, {"delay", 0}, {"version", 100}, {"flags", 1},
          {"mark_byte", 0}, {"timing_rate", 200000000}, {"b_clock", 1}, {"b_cs", 0}, {"b_mosi", 2}, {"b_miso", 3}},
         {1, 2, 3, 0}},
        {"two 8-bit words at fixed offset 3", [](SPI_Trigger &d) {
             // Fixed offset 3 with two words of 8 bits gives position (3 + 2) x 8 - 1 = 39. The
             // last typed word lands in the lowest pattern bits, so 12h, 34h reads as 0x1234 with
             // care bits 0xFFFF.
             SPI_TrigObjWidget *e = Editor(d, 0);
             e->raFixOfs->setChecked(true);
             e->spOffset->setValue(3);
             Type(e, {"12h", "34h"});
             e->cbDataDir->setCurrentIndex(3);
         },
         false,
         {{"c0_pos", 39}, {"c0_words", 2}, {"c0_w1", 0x12}, {"c0_w2", 0x34}, {"c0_m1", 0xFF}, {"c0_m2", 0xFF},
          {"c0_value_lo", 0x1234}, {"c0_care_lo", 0xFFFF}, {"c0_care_hi", 0}, {"c0_flags", 0x38}, {"c0_dir", 3}},
         {1, 2, 3, 0}},
        {"32-bit words fill the pattern, box 5 ignored", [](SPI_Trigger &d) {
             // The combo index is the word size minus 1, so 31 selects 32 bits. Four such words
             // take all 128 pattern bits: the first two form value_hi, the next two value_lo.
             d.cbWordSize->setCurrentIndex(31);
             SPI_TrigObjWidget *e = Editor(d, 1);
             Type(e, {"11223344h", "55667788h", "99AABBCCh", "DDEEFF00h"});
             // setText also reaches a disabled box, so this puts text where a user could not type.
             // The word count must still come out as 4.
             e->edData_Value[4]->setText("FFh");
             e->cbDataDir->setCurrentIndex(1);
         },
         false,
         {{"word_size", 32}, {"c1_words", 4}, {"c1_w1", 0x11223344}, {"c1_w4", 0xDDEEFF00}, {"c1_pos", 0},
          {"c1_flags", 0x20}, {"c1_dir", 1}, {"c1_value_hi", 0x1122334455667788ull},
          {"c1_value_lo", 0x99AABBCCDDEEFF00ull}, {"c1_care_hi", ~0ull}, {"c1_care_lo", ~0ull}},
         {1, 2, 3, 0}},
        {"no chip select, 262.143 us guard, delay 3, falling, CS high", [](SPI_Trigger &d) {
             // click() rather than setChecked(), because the slot that updates the enables hangs
             // on clicked, which setChecked() does not emit. The box starts checked, so one click
             // turns chip select off; CS then drops out of the channel list {9, 2, 3}.
             d.ckUseCS->click();
             // The default guard of 10000 ns is shown in us, so this value is 262143 ns, or
             // 0x3FFFF: 0xFFFF in the 16-bit field and 3 in the high byte.
             d.spFrameTime->setValue(262.143);
             d.slODLY->setValue(3);
             d.cbClockMode->setCurrentIndex(1);
             d.cbCSMode->setCurrentIndex(1);
             d.ClockBox()->setValue(9);
         },
         false,
         {{"no_cs", 1}, {"falling", 1}, {"cs_high", 1}, {"mode_byte", 0xE0}, {"delay", 3}, {"guard_ns", 262143},
          {"guard_high_byte", 3}, {"clock", 9}, {"b_clock", 9}, {"b_cs", 0}},
         {9, 2, 3}},
        {"widget mode remaps the header channels", [](SPI_Trigger &d) {
             // In widget mode the block's channels are 4 lower than the record's: 5 becomes 1, 6
             // becomes 2, 40 becomes 36. CS stays on channel 0, which has no such counterpart, and
             // reads 255. The record itself keeps 5.
             d.ClockBox()->setValue(5);
             d.MosiBox()->setValue(6);
             d.MisoBox()->setValue(40);
         },
         true,
         {{"b_clock", 1}, {"b_cs", 255}, {"b_mosi", 2}, {"b_miso", 36}, {"clock", 5}},
         {5, 6, 40, 0}},
    };
    for (const auto &c : cases) {
        ClauseTrigRecord record = ZeroRecord();
        SPI_Trigger dialog(&record, 0, 64);
        c.set(dialog);
        dialog.SetWidgetMode(c.widgetMode);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        // The reader is handed a literal 424 below, so a different size has to end the test before
        // the block is read.
        ASSERT_EQ(dialog.GetFwBlockSize(), 424);
        const std::unique_ptr<uint8_t[]> block = dialog.BuildFwBlock();
        std::string error;
        const Fields f = Read(record, block.get(), 424, error);
        ASSERT_FALSE(f.empty()) << c.name << ": " << error;
        for (const char *key : {"header_zero", "program_packed", "options_copied", "entries_copied"})
            EXPECT_EQ(f.at(key), 1u) << c.name << ": " << key;
        for (const auto &[key, value] : c.expected) {
            // Checked before at(), which would throw on a missing key and lose the case name.
            ASSERT_TRUE(f.count(key)) << c.name << ": " << key;
            EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
        }
        // Compared after BuildFwBlock, which fills the list in the analyser layout. The order is
        // Clock, MOSI, MISO, then CS when it is used.
        EXPECT_EQ(dialog.usedChannels, c.channels) << c.name;
        std::string where;
        EXPECT_TRUE(RoundTrips(record, where)) << c.name << ": " << where;
    }
}

TEST(SPITrigger, WordCountBeyondThePatternAndReservedBits)
{
    // Count 8 at 20 bits: six words fit (120 bits) and become words 8 down to 3.
    ClauseTrigRecord record = ZeroRecord();
    // Points into record itself, so the count patched further down is seen by the second structure
    // without another copy.
    uint8_t *bytes = RecordBytes(record);
    bytes[kWordSizeOffset] = 20;
    bytes[kWordsOffset] = 8;
    for (int i = 0; i < 16; ++i) {
        // Pattern bytes 0x11, 0x22, 0x33 and so on, all different so that a shifted read shows;
        // the last, 0x110, is cut to 0x10. The 16 mask bytes follow and compare every bit.
        bytes[kEntryOffset + 3 + i] = uint8_t(0x11 * (i + 1));
        bytes[kEntryOffset + 19 + i] = 0xFF;
    }
    SPI_ClauseStruct family(&record, false);
    // false decodes, from the record into the conditions; true encodes the other way.
    family.EncodeProtocol(false);
    const SPI_TrigObj *c = family.Condition(0);
    // Six words use 120 of the 128 bits. The 8 bits left over are no whole word, so the first two
    // entries stay 0 although the stored count is 8.
    EXPECT_EQ(c->m_Value[0], 0u);
    EXPECT_EQ(c->m_Value[1], 0u);
    EXPECT_EQ(c->m_Mask[1], 0u);
    // The pattern is little endian: bytes 11 22 33 make 0x332211, and its low 20 bits are 0x32211.
    EXPECT_EQ(c->m_Value[7], 0x32211u);   // pattern bits 0-19
    EXPECT_EQ(c->m_Mask[7], 0xFFFFFu);
    EXPECT_EQ(c->m_Mask[2], 0xFFFFFu);
    // A count the record says is 200 is cut at the eight words, not read past them.
    bytes[kWordsOffset + 1] = 200;
    SPI_ClauseStruct wide(&record, false);
    wide.EncodeProtocol(false);
    // Entry 1 was never filled, so its mask must decode as 0; anything else would have come from
    // outside the entry.
    EXPECT_EQ(wide.Condition(1)->m_Mask[7], 0u);

    // Reserved bits of a saved record survive a decode and an encode.
    ClauseTrigRecord saved = ZeroRecord();
    {
        // Saving through the dialog first gives a record with valid settings. The scope ends the
        // dialog before the bytes are patched.
        SPI_Trigger dialog(&saved, 0, 16);
        QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    }
    uint8_t *s = RecordBytes(saved);
    // These masks touch just the bits outside the fields. For example, 0xC0 leaves the low six
    // bits of the word size at 8, and 0xF0 spares the low nibble that holds the top of the 12-bit
    // position.
    s[kModeOffset] |= 0x1F;
    s[kDelayOffset] |= 0xA0;
    s[kWordSizeOffset] |= 0xC0;
    s[kMarkOffset] = 0x00;
    s[kEntryOffset] |= 0xC7;
    s[kEntryOffset + 2] |= 0xF0;
    s[kDirOffset] |= 0xE0;
    std::string where;
    EXPECT_TRUE(RoundTrips(saved, where)) << where;
}

TEST(SPITrigger, PositionFieldCases)
{
    ClauseTrigRecord record = ZeroRecord();
    // Set before the structure takes the record, since the positions below are worked out in words
    // of this size.
    RecordBytes(record)[kWordSizeOffset] = 8;
    SPI_ClauseStruct family(&record, false);
    SPI_TrigObj *c = family.Condition(2);
    // All masks 0: no words, zero pattern, zero position even with a fixed offset.
    c->m_fFixedOffset = true;
    c->m_u16Offset = 3;
    c->m_Value[0] = 0xAB;
    c->Encode(true, &family.m_Record);
    // Looks into the structure's own record, which is the one Encode writes here, not the local
    // one. The pointer stays valid, so the later checks see each new encode through it.
    const uint8_t *e = RecordBytes(family.m_Record) + kEntryOffset + 2 * kEntrySize;
    EXPECT_EQ(RecordBytes(family.m_Record)[kWordsOffset + 2], 0);
    EXPECT_EQ(e[1] | e[2] << 8, 0);
    for (int i = 3; i < 35; ++i)
        EXPECT_EQ(e[i], 0) << i;
    // Two words at offset 3: (3 + 2) x 8 - 1 = 39, read back as offset 3.
    c->m_Mask[0] = c->m_Mask[1] = 0xFF;
    c->Encode(true, &family.m_Record);
    EXPECT_EQ(e[1] | e[2] << 8, 39);
    // Cleared so that the 3 can come only from the record: (39 + 1) / 8 - 2 words = 3.
    c->m_u16Offset = 0;
    c->Encode(false, &family.m_Record);
    EXPECT_EQ(c->m_u16Offset, 3);
    // An offset past the 12 bits keeps the low 12 bits of the product in the record.
    c->m_u16Offset = 600;
    c->Encode(true, &family.m_Record);
    // (600 + 2) x 8 - 1 = 4815, of which the low 12 bits are 719.
    EXPECT_EQ(e[1] | e[2] << 8, ((600 + 2) * 8 - 1) & 0xFFF);
}

TEST(SPITrigger, ResetAndDefaultRecords)
{
    // A reset record saved by the dialog carries the encoded layout mark.
    {
        ClauseTrigRecord r = ZeroRecord();
        SPI_Trigger::WriteResetRecord(r);
        SPI_Trigger d(&r, 0, 16);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // The low half, 0x08F0, is the mark size 2288 and the high half, 0x64, is version 100. A
        // reset record starts with version 101, so OK must have rewritten it.
        EXPECT_EQ(ReadAt<uint32_t>(r, 0), 0x006408F0u);
        EXPECT_EQ(RecordBytes(r)[kMarkOffset], 0);
        EXPECT_EQ(ReadAt<uint32_t>(r, 4) & 1u, 1u);
    }
    ClauseTrigRecord reset;
    // Filled with a non-zero pattern so that a field the reset forgets shows up as 0x77 bytes
    // instead of passing for a 0.
    std::memset(&reset, 0x77, sizeof reset);
    SPI_Trigger::WriteResetRecord(reset);
    std::string error;
    Fields f = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(f.empty()) << error;
    const Fields resetExpected = {{"mark_size", 2288}, {"version", 101}, {"rate", 0},       {"clock", 1},
                                  {"cs", 0},           {"mosi", 2},      {"miso", 3},       {"word_size_byte", 8},
                                  {"mark_byte", 8},    {"flags", 0},     {"timing_rate", 0}};
    for (const auto &[key, value] : resetExpected)
        EXPECT_EQ(f.at(key), value) << "reset " << key;
    SPI_ClauseStruct decoded(&reset, false);
    decoded.EncodeProtocol(false);
    // A reset record counts as holding no settings, while its channels are marked as worth
    // keeping.
    EXPECT_FALSE(decoded.m_fInitialised);
    EXPECT_TRUE(decoded.m_fKeepChannels);
    EXPECT_EQ(decoded.m_u8WordSize, 8);

    // Rate 0 here, so the 200000000 expected below has to come from MakeDefaultRecord. The four
    // channels differ from each other and from the reset ones, which exposes any swap.
    ClauseTrigRecord made = ZeroRecord(0);
    const int32_t channels[4] = {4, 5, 6, 7};   // CS, MOSI, MISO, Clock
    SPI_Trigger::MakeDefaultRecord(&made, channels);
    f = Read(made, nullptr, 0, error);
    ASSERT_FALSE(f.empty()) << error;
    EXPECT_EQ(f.at("cs"), 4u);
    EXPECT_EQ(f.at("mosi"), 5u);
    EXPECT_EQ(f.at("miso"), 6u);
    EXPECT_EQ(f.at("clock"), 7u);
    EXPECT_EQ(f.at("timing_rate"), 200000000u);
    EXPECT_EQ(f.at("mark_byte"), 8u);

    // The dialog on the default record presses Default but keeps its channels; a second Default
    // sets the usual ones.
    SPI_Trigger dialog(&made, 0, 16);
    EXPECT_EQ(dialog.CsBox()->value(), 4);
    EXPECT_EQ(dialog.MosiBox()->value(), 5);
    EXPECT_EQ(dialog.MisoBox()->value(), 6);
    EXPECT_EQ(dialog.ClockBox()->value(), 7);
    EXPECT_EQ(dialog.bnFrameTime->text(), "us");
    EXPECT_DOUBLE_EQ(dialog.spFrameTime->value(), 10.0);
    QTest::mouseClick(dialog.bnDefault, Qt::LeftButton);
    EXPECT_EQ(dialog.ClockBox()->value(), 1);
    EXPECT_EQ(dialog.CsBox()->value(), 0);
    EXPECT_EQ(dialog.MosiBox()->value(), 2);
    EXPECT_EQ(dialog.MisoBox()->value(), 3);
    EXPECT_EQ(dialog.GetChMapBegin(), -1);
    EXPECT_FALSE(dialog.IsPortMapping());
    EXPECT_TRUE(dialog.GetMappingNames().isEmpty());
}

TEST(SPITrigger, DialogShowsStoredSettings)
{
    // Builds a record by pressing OK and then patches its bytes. Without the OK the record would
    // count as never set, and the next dialog would show defaults instead of the patched value.
    auto saved = [](std::function<void(ClauseTrigRecord &)> patch) {
        ClauseTrigRecord record = ZeroRecord();
        {
            SPI_Trigger d(&record, 0, 16);
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
        }
        patch(record);
        return record;
    };
    const struct
    {
        uint32_t ns;
        double shown;
        const char *unit;
    } guards[] = {{1500, 1.5, "us"}, {50, 50, "ns"}, {500, 500, "ns"}, {262143, 262.143, "us"}, {0, 0, "ns"}};
    for (const auto &g : guards) {
        ClauseTrigRecord r = saved([&](ClauseTrigRecord &rec) {
            // The guard is split over two fields: 262143 is stored as 0xFFFF here and 3 in the
            // high byte.
            WriteAt<uint16_t>(rec, kGuardOffset, uint16_t(g.ns));
            RecordBytes(rec)[kGuardHighOffset] = uint8_t(g.ns >> 16);
        });
        SPI_Trigger d(&r, 0, 16);
        EXPECT_DOUBLE_EQ(d.spFrameTime->value(), g.shown) << g.ns;
        EXPECT_EQ(d.bnFrameTime->text(), g.unit) << g.ns;
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // The value passes through a double in the shown unit, so 262.143 us must return as
        // exactly 262143 ns, without losing one to truncation.
        EXPECT_EQ(ReadAt<uint16_t>(r, kGuardOffset) | RecordBytes(r)[kGuardHighOffset] << 16, int(g.ns)) << g.ns;
    }

    // The unit button steps ns, us, ms and keeps the time.
    ClauseTrigRecord r = saved([](ClauseTrigRecord &rec) { WriteAt<uint16_t>(rec, kGuardOffset, 2500); });
    SPI_Trigger d(&r, 0, 16);
    EXPECT_EQ(d.bnFrameTime->text(), "us");
    EXPECT_TRUE(d.ckUseCS->isChecked());
    EXPECT_FALSE(d.gbFrameTime->isEnabled());
    EXPECT_TRUE(d.CsBox()->isEnabled());
    // Chip select and the frame guard exclude each other: turning CS off enables the guard group
    // and disables the CS channel box.
    d.ckUseCS->click();
    EXPECT_TRUE(d.gbFrameTime->isEnabled());
    EXPECT_FALSE(d.CsBox()->isEnabled());
    QTest::mouseClick(d.bnFrameTime, Qt::LeftButton);
    EXPECT_EQ(d.bnFrameTime->text(), "ms");
    // 2500 ns is 0.0025 ms, so the box needs enough decimals in ms to keep the time through the
    // step.
    EXPECT_DOUBLE_EQ(d.spFrameTime->value(), 0.0025);
    QTest::mouseClick(d.bnFrameTime, Qt::LeftButton);
    EXPECT_EQ(d.bnFrameTime->text(), "ns");
    EXPECT_DOUBLE_EQ(d.spFrameTime->value(), 2500);


    d.slODLY->setValue(3);
    // Three slider steps read 15 ns, or 5 ns a step.
    EXPECT_EQ(d.lbODLY->text(), "15 ns");

    // Word sizes and the boxes they leave.
    const std::pair<int, int> enabled[] = {{17, 7}, {32, 4}, {16, 8}, {1, 8}};
    for (auto [size, boxes] : enabled) {
        d.cbWordSize->setCurrentIndex(size - 1);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Editor(d, 0)->edData_Value[i]->isEnabled(), i < boxes) << size << " box " << i;
    }

    // A stored size of 0 matches no combo entry; the dialog falls back to 8 bits.
    ClauseTrigRecord zeroSize = saved([](ClauseTrigRecord &rec) { RecordBytes(rec)[kWordSizeOffset] = 0; });
    SPI_Trigger z(&zeroSize, 0, 16);
    EXPECT_EQ(z.cbWordSize->currentText(), "8");
}

TEST(SPITrigger, CancelLeavesTheCallersRecord)
{
    // Runs once with a plain edit and once with Default pressed as well, since both may change
    // only the working copy.
    for (bool pressDefault : {false, true}) {
        ClauseTrigRecord record = ZeroRecord();
        {
            SPI_Trigger d(&record, 0, 16);
            // A value other than the default, so that reading 7 back in the second dialog proves
            // it loaded the stored record.
            d.slODLY->setValue(7);
            QTest::mouseClick(d.bnOK, Qt::LeftButton);
        }
        const ClauseTrigRecord before = record;
        SPI_Trigger d(&record, 0, 16);
        EXPECT_EQ(d.slODLY->value(), 7);
        d.cbWordSize->setCurrentIndex(3);
        if (pressDefault)
            QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << pressDefault;
    }
}

TEST(SPITrigger, FixedOffsetBeyondThePositionFieldHoldsOk)
{
    ClauseTrigRecord record = ZeroRecord();
    SPI_Trigger d(&record, 0, 16);
    d.cbWordSize->setCurrentIndex(31);
    SPI_TrigObjWidget *e = Editor(d, 0);
    e->raFixOfs->setChecked(true);
    // setChecked() does not emit clicked, so the slot is called by hand to bring the dialog up to
    // date.
    e->on_raFixOfs_clicked();
    // Only Data 1 is compared: the other boxes are left empty (don't care).
    for (int i = 1; i < 8; ++i)
        e->edData_Value[i]->clear();
    e->edData_Value[0]->setText("1h");
    e->spOffset->setValue(127);   // (127 + 1) x 32 - 1 = 4095 fits
    EXPECT_FALSE(e->OffsetTooFar());
    EXPECT_TRUE(d.bnOK->isEnabled());
    e->spOffset->setValue(128);   // 4127 does not
    EXPECT_TRUE(e->OffsetTooFar());
    EXPECT_FALSE(d.bnOK->isEnabled());
    // The offset box still holds 128, but an offset that is not fixed needs no position, so OK
    // becomes available again.
    e->raAnyOfs->setChecked(true);
    e->on_raAnyOfs_clicked();
    EXPECT_TRUE(d.bnOK->isEnabled());
    jxtest::SaveWidgetGrab(d, "spi_trigger");
    e->show();
    jxtest::SaveWidgetGrab(*e, "spi_trigobjwidget");
}
