// What counters and timers leave in the record: counts, ticks of the trigger clock, the shared
// value-set bits of byte 230; and the header and box slots the structure starts from.
#include "TestClauseFamily.h"

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/cCnterObjDlg.h"
#include "core/triggers/clause/cCounterObj.h"
#include "core/triggers/clause/cTimerObj.h"
#include "core/triggers/clause/cTimerObjDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

// The memset gives a known value to bytes the reset may leave alone. The rate is written last, so
// the reset cannot replace it.
ClauseTrigRecord ZeroRecord(uint64_t sampleRate)
{
    ClauseTrigRecord record;
    std::memset(&record, 0, sizeof record);
    ResetClauseTrigRecord(record);
    record.sampleRate = sampleRate;
    return record;
}

// Calling setText on this field sends no Return, so the entry stays in the form until an encode
// stores it.
QLineEdit *DelayEdit(cTimerObj &timer)
{
    return timer.TimerEditor()->findChild<QLineEdit *>(QStringLiteral("edTime"));
}

TEST(ClauseRecord, StructureWithoutARecordStartsFromAResetOne)
{
    Test_ClauseStruct clauses(nullptr, 8);
    ClauseTrigRecord out;
    ASSERT_TRUE(clauses.CopyRecordOut(&out));
    // Bytes 2 and 3 hold the layout version, low byte first: 0x0065 is 101. The family was built
    // with its default version 100, so the constructor leaves the version of the reset record in
    // place until an encode.
    EXPECT_EQ(std::vector<uint8_t>(RecordBytes(out), RecordBytes(out) + 4),
              (std::vector<uint8_t>{0xF0, 0x08, 0x65, 0x00}));
    EXPECT_FALSE(clauses.CopyRecordOut(nullptr));
    int state = 0;
    uint32_t mask = 0;
    EXPECT_FALSE(clauses.GetBoxSlot(0, state, mask)) << "zeroed slots give no boxes";
}

TEST(ClauseRecord, EncodeWritesTheFamilysLayoutVersion)
{
    // The version is checked as a number and as bytes, which fixes both its place at offset 2 and
    // its byte order: 100 is 0x64, 0x00.
    const struct
    {
        int32_t version;
        uint8_t low, high;
    } families[] = {{100, 0x64, 0x00}, {101, 0x65, 0x00}}; // every family; the serial-flash family
    for (const auto &family : families) {
        ClauseTrigRecord record = ZeroRecord(100000000);
        Test_ClauseStruct clauses(&record, 8, family.version);
        ASSERT_TRUE(clauses.EncodeProtocol(true));
        EXPECT_EQ(Value(clauses.m_Record.version), family.version);
        EXPECT_EQ(RecordBytes(clauses.m_Record)[2], family.low);
        EXPECT_EQ(RecordBytes(clauses.m_Record)[3], family.high);
    }
    // Decoding takes the record's version over, for the next encode.
    ClauseTrigRecord reset = ZeroRecord(100000000);
    Test_ClauseStruct clauses(&reset, 8, 100);
    // The family starts with 100 and the reset record carries 101, so the 101 found afterwards can
    // only come from the record.
    clauses.EncodeProtocol(false);
    EXPECT_EQ(clauses.m_iVersion, 101);
}

TEST(ClauseRecord, OneStateDefaultRecordFillsTheFirstSlotOnly)
{
    Test_ClauseStruct clauses(nullptr, 8);
    clauses.SetBoxSlot(0, true, 0, 0x0001);
    for (int n = 1; n < 16; ++n)
        clauses.SetBoxSlot(n, false, 0, 0);
    // A used slot carries the top bit above its mask: mask 0x0001 gives 0x80000001. An unused slot
    // is written as all ones, not as zero.
    EXPECT_EQ(Value(clauses.m_Record.boxSlots[0]), 0x80000001u);
    for (int n = 1; n < 16; ++n)
        EXPECT_EQ(Value(clauses.m_Record.boxSlots[n]), 0xFFFFFFFFu) << n;
}

// One trip through the record: the typed delay becomes ticks on encode, and the ticks become
// readBack on decode. The two delays differ when the first is no whole number of ticks.
struct TickCase
{
    uint64_t sampleRate;
    const char *typed; // ns
    uint64_t ticks;
    uint64_t readBack; // ns
};

TEST(ClauseRecord, TimersStoreWholeTicksOfTheTriggerClock)
{
    // The tick length is cut to whole nanoseconds before the division. 300 MHz gives 3 ns, 1000 /
    // 3 is 333 ticks, and 333 * 3 reads back as 999. The last case would be about 1.8e18 ticks of
    // 10 ns and is limited to kMaxTicks.
    const TickCase cases[] = {
        {100000000, "1000", 100, 1000},            // tick 10 ns
        {300000000, "1000", 333, 999},             // tick 3 ns
        {1000000000, "1000", 250, 1000},           // clock 250 MHz, tick 4 ns
        {0, "1000000", 10, 1000000},               // rate 0 counts as 10 kHz: tick 100 us
        {uint64_t(1) << 63, "1000000", 10, 1000000}, // negative as signed: counted as 0
        {UINT64_MAX, "1000000", 10, 1000000},
        {100000000, "18446744073709551615", cTimerObj::kMaxTicks, cTimerObj::kMaxTicks * 10},
    };
    for (const TickCase &c : cases) {
        ClauseTrigRecord record = ZeroRecord(c.sampleRate);
        Test_ClauseStruct clauses(&record, 8);
        auto *timer = static_cast<cTimerObj *>(clauses.GetObject(kTimerObject1));
        DelayEdit(*timer)->setText(QString::fromLatin1(c.typed));
        ASSERT_TRUE(clauses.EncodeProtocol(true));
        EXPECT_EQ(Value(clauses.m_Record.program.timers[0]), c.ticks) << c.sampleRate << " Hz, " << c.typed << " ns";

        // A second structure decodes the bytes, so the delay and its set flag can reach the new
        // timer through the record alone.
        Test_ClauseStruct decoded(&clauses.m_Record, 8);
        ASSERT_TRUE(decoded.EncodeProtocol(false));
        auto *readBack = static_cast<cTimerObj *>(decoded.GetObject(kTimerObject1));
        EXPECT_EQ(readBack->m_u64Value, c.readBack) << c.sampleRate << " Hz, " << c.typed << " ns";
        EXPECT_TRUE(readBack->m_fValueSet);
    }
}

TEST(ClauseRecord, DecodedTickPeriodKeepsItsFractionForTheLimits)
{
    ClauseTrigRecord record = ZeroRecord(400000000); // clock 333 MHz
    record.program.timers[1] = 5;
    // Bit 1 belongs to timer 2, the one at index 1 in the record.
    record.valueSetFlags = 0x02;
    Test_ClauseStruct clauses(&record, 8);
    ASSERT_TRUE(clauses.EncodeProtocol(false));
    auto *timer = static_cast<cTimerObj *>(clauses.GetObject(kTimerObject2));
    EXPECT_DOUBLE_EQ(timer->m_dbTickPeriod, 1000000000.0 / 333000000.0);
    // The delay uses the whole 3 ns tick, 5 * 3 = 15, while the limits use the exact period of
    // about 3.003 ns.
    EXPECT_EQ(timer->m_u64Value, 15u);
    EXPECT_EQ(DelayEdit(*timer)->text(), QStringLiteral("15"));
    const QString step = timer->TimerEditor()->findChild<QLabel *>(QStringLiteral("lbStep"))->text();
    // Only the first digits are compared, because the period has endless decimals and the length
    // of its text is not fixed here.
    EXPECT_TRUE(step.startsWith(QStringLiteral("Step 3.003003003"))) << step.toStdString();
    EXPECT_TRUE(step.endsWith(QStringLiteral(" ns")));
}

TEST(ClauseRecord, TickCountsBeyondTheTimerDecodeSaturated)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    record.program.timers[0] = UINT64_MAX;
    record.valueSetFlags = 0x01;
    Test_ClauseStruct clauses(&record, 8);
    ASSERT_TRUE(clauses.EncodeProtocol(false));
    // The product with the 10 ns tick does not fit in 64 bits; it must stop at the largest value
    // rather than wrap to a short delay.
    EXPECT_EQ(static_cast<cTimerObj *>(clauses.GetObject(kTimerObject1))->m_u64Value, UINT64_MAX);
}

TEST(ClauseRecord, OneLoopStoresZero)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    // A value other than zero, so that the 0 expected below proves the encode wrote the field.
    record.program.counters[0] = 77;
    Test_ClauseStruct clauses(&record, 8);
    ASSERT_TRUE(clauses.EncodeProtocol(true)); // the spin box of a new counter shows 1
    EXPECT_EQ(Value(clauses.m_Record.program.counters[0]), 0u);
    EXPECT_EQ(clauses.m_Record.valueSetFlags & 0x01, 0x01);
}

// Counter 1 and timer 1 share bit 0 of byte 230, counter 2 and timer 2 bit 1; bits 2-7 are
// the protocol's.
TEST(ClauseRecord, TimerOnlyUseMarksItsCounterToo)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    record.valueSetFlags = 0xA1; // timer 1 was used; protocol bits 0xA0
    record.program.timers[0] = 100;
    Test_ClauseStruct clauses(&record, 8);
    ASSERT_TRUE(clauses.EncodeProtocol(false));
    auto *counter1 = static_cast<cCounterObj *>(clauses.GetObject(kCounterObject1));
    auto *counter2 = static_cast<cCounterObj *>(clauses.GetObject(kCounterObject2));
    auto *timer1 = static_cast<cTimerObj *>(clauses.GetObject(kTimerObject1));
    auto *timer2 = static_cast<cTimerObj *>(clauses.GetObject(kTimerObject2));
    EXPECT_TRUE(counter1->m_fValueSet);
    EXPECT_TRUE(timer1->m_fValueSet);
    EXPECT_FALSE(counter2->m_fValueSet);
    EXPECT_FALSE(timer2->m_fValueSet);
    EXPECT_EQ(counter1->CounterEditor()->findChild<QSpinBox *>(QStringLiteral("spinBox"))->value(), 1);
    // 100 ticks of 10 ns are 1000 ns, shown as 1.000 us. Timer 2 has no value set, so its field
    // keeps the 5 ns default.
    EXPECT_EQ(DelayEdit(*timer1)->text(), QStringLiteral("1.000"));
    EXPECT_EQ(DelayEdit(*timer2)->text(), QStringLiteral("5"));

    ASSERT_TRUE(clauses.EncodeProtocol(true));
    // The protocol bits 0xA0 stay. Storing marks all four objects as set, also those never
    // touched, so bit 1 joins bit 0: 0xA0 + 0x03 = 0xA3.
    EXPECT_EQ(clauses.m_Record.valueSetFlags, 0xA3) << "every editor stores before the encode";
}

TEST(ClauseRecord, EncodeTimersWritesOnlyTheTimers)
{
    ClauseTrigRecord record = ZeroRecord(100000000);
    record.program.counters[0] = 9;
    Test_ClauseStruct clauses(&record, 8);
    // The entry is in ns, the unit a new editor starts with: 200 ns are 20 ticks of 10 ns.
    DelayEdit(*static_cast<cTimerObj *>(clauses.GetObject(kTimerObject2)))->setText(QStringLiteral("200"));
    clauses.EncodeTimers(&clauses.m_Record);
    EXPECT_EQ(Value(clauses.m_Record.program.timers[0]), 0u) << "5 ns is below one tick";
    EXPECT_EQ(Value(clauses.m_Record.program.timers[1]), 20u);
    // The record was never decoded, so the counter object does not know the 9; had the counters
    // been encoded too, it would be gone.
    EXPECT_EQ(Value(clauses.m_Record.program.counters[0]), 9u);
    // Both timers are marked as set, including timer 1, whose 5 ns became 0 ticks. As the bits are
    // shared, a later decode will mark both counters as well.
    EXPECT_EQ(clauses.m_Record.valueSetFlags, 0x03);
}

} // namespace
