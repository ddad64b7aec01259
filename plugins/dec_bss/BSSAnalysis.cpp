/*
 * Turns the level changes of one channel into BSS field records. DecodeRun checks the settings and
 * the rate, computes the timing and the range, and hands over to DecodeEdges, which joins each
 * falling, rising and falling edge into a cell. StepFrame takes the cells one by one through a
 * state machine that stores a record as each field completes. The field accumulator, frame state,
 * sync count and parity count carry over from cell to cell; ClearFrame drops them after an
 * acknowledge or an error, and the next frame must then begin with new syncs. The timing must be
 * set before any cell is classified.
 */
#include "plugins/dec_bss/BSSAnalysis.h"

#include "plugins/dec_bss/BssSettings.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/NominalTime.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Bss;

namespace {

constexpr int kBatch = 256;
// Period minimum, period maximum, sync low, bit-0 low and bit-1 low windows, in µs.
constexpr int kNominalUs[BSSTiming::kCount] = {800, 860, 50, 160, 250, 430, 500, 806};

} // namespace

void BSSTiming::Set(uint64_t sampleRate)
{
    for (int k = 0; k < kCount; ++k) {
        us[k] = kNominalUs[k];
        samples[k] = int64_t(NominalTime::SamplesOfUs(sampleRate, uint64_t(kNominalUs[k])));
    }
}

BSSAnalysis::~BSSAnalysis() { CloseReport(); }

void BSSAnalysis::BindHostStreams(const HostStreams *streams)
{
    m_streams = streams;
    paBuildReport::BindHostStreams(streams);
}

// Twelve stored positions give 11, and an empty store gives 0 rather than -1.
int64_t BSSAnalysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    const int64_t positions = Positions().Count();
    return positions > 0 ? positions - 1 : 0;
}

bool BSSAnalysis::DecodeRun(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    m_channel = cfg->iChannelMap[0];
    m_rate = cfg->u64SampleRate;
    // Must come before the check below, which reads the sync minimum in samples from this table.
    m_timing.Set(m_rate);
    // A rate whose shortest window is below one sample cannot tell the cells apart (and a rate of
    // 0 would make every time in µs a division by zero).
    if (!ChannelUsable(cfg, m_channel) || !NominalTime::Usable(m_rate, uint64_t(m_timing.samples[BSSTiming::kSyncMin])))
        return false;
    ResetStores();
    const Range range = DecodeRange(cfg);
    m_start = range.start;
    m_end = range.end;
    DecodeEdges();
    return true;
}

// At 250 kS/s a low time of 100 samples gives 100 * 1000000 / 250000 = 400 µs. The rate cannot be
// 0 here, because DecodeRun has refused it.
void BSSAnalysis::MeasureCell(BSSCell &cell) const
{
    cell.periodUs = double(cell.periodSamples()) * 1000000.0 / double(m_rate);
    cell.lowUs = double(cell.lowSamples()) * 1000000.0 / double(m_rate);
}

void BSSAnalysis::DecodeEdges()
{
    SampleCursor cursor;
    cursor.Init(m_cfg, m_start, m_end);
    cursor.ClearChannels();
    cursor.AddChannel(m_channel);
    m_acc = BSSFieldAccumulator();
    m_frame = BSSFrameState();
    m_syncCount = 0;
    m_parity = 0;

    const int64_t rangeStart = cursor.RangeStart(), rangeEnd = cursor.RangeEnd();
    uint8_t word[16] = {};
    cursor.Seek(0, word);
    const bool initial = SampleCursor::Bit(word, m_channel);
    // If the range opens with the line low, both levels are low and the first falling edge already
    // completes a cell, whose start is the range start. If it opens high, the first falling edge
    // only starts a cell.
    bool previous = initial, twoBack = initial; // the levels at the last two stops
    BSSCell cell;
    cell.t0 = cell.t1 = cell.t2 = m_start;
    AddRecord(Code(kIdle), rangeStart);

    // Progress runs from 0 to about 500: a range of 1000000 samples gives a step of 2000. A range
    // under 1000 samples gives a step of 0, hence the test before the division.
    const int64_t step = 2 * ((rangeEnd - rangeStart) / 1000);
    const ChangeBit line(m_channel);
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // Progress once a batch, at its last change.
        if (step != 0)
            PluginStoreProgress(m_cfg, int32_t((batch[n - 1].position - rangeStart) / step));
        for (int k = 0; k < n; ++k) {
            if (PluginStopRequested(m_cfg))
                return; // without the closing records
            const CursorChange &c = batch[k];
            const bool level = line.In(c);
            // A falling edge whose level two stops back was low as well closes a cell: t2 and t1
            // then hold the previous falling and rising edges. The shift below must follow
            // StepFrame, which reads all three times.
            if (!level && !twoBack) {
                cell.t0 = c.position;
                MeasureCell(cell);
                StepFrame(cell, true);
            }
            cell.t2 = cell.t1;
            cell.t1 = c.position;
            twoBack = previous;
            previous = level;
        }
    }
    // No falling edge follows the last pulse, so t0 is left over from the cell before and the
    // period means nothing. Passing false makes ClassifyBit judge the low time alone.
    MeasureCell(cell);
    StepFrame(cell, false);
    AddRecord(Code(kIdle), rangeEnd);
}

// With the 20 % margins a 0 is a low time of 200 to 516 µs and a 1 is 400 to 967.2 µs, so 450 µs
// reads as 1. A low time of 195 µs lies in no window and is invalid, unless the period test has
// already made the cell a 0.
BSSAnalysis::Valid BSSAnalysis::ClassifyBit(const BSSCell &cell, bool inLoop) const
{
    // Inside the loop a cell far from the bit period (the idle line after a frame) is a 0.
    if (inLoop && !m_timing.Inside(cell.periodUs, BSSTiming::kPeriodMin))
        return {true, 0};
    // Where the windows overlap the 1 wins.
    if (m_timing.Inside(cell.lowUs, BSSTiming::kBit1Min))
        return {true, 1};
    if (m_timing.Inside(cell.lowUs, BSSTiming::kBit0Min))
        return {true, 0};
    return {false, 0};
}

// Only the low time counts, from 40 to 192 µs with the margins; the pulse's period is not looked
// at.
bool BSSAnalysis::IsSyncPulse(const BSSCell &cell) const { return m_timing.Inside(cell.lowUs, BSSTiming::kSyncMin); }

void BSSAnalysis::Emit()
{
    AddRecord(m_acc.code, m_acc.start);
    m_acc = BSSFieldAccumulator();
}

// The record goes to the start of the field being gathered, or to the start of the bad cell if the
// field has no bits yet.
void BSSAnalysis::EmitUnknown(const BSSCell &cell)
{
    AddRecord(Code(kUnknown), m_acc.bits > 0 && m_acc.start >= 0 ? m_acc.start : cell.t2);
}

// After a long cell the idle begins one minimum period into it: at 1 MS/s a cell starting at 10000
// and lasting 5000 µs puts it at 10800. After a short one it begins where the cell ends.
void BSSAnalysis::EmitIdle(const BSSCell &cell)
{
    const bool long_ = cell.periodUs > m_timing.us[BSSTiming::kPeriodMin];
    AddRecord(Code(kIdle), long_ ? cell.t2 + m_timing.samples[BSSTiming::kPeriodMin] : cell.t0);
}

void BSSAnalysis::ClearFrame()
{
    m_acc = BSSFieldAccumulator();
    m_frame = BSSFrameState();
    m_syncCount = 0;
    m_parity = 0;
}

// Counts the ones towards the next parity check and keeps the start of the field's first bit; Emit
// sets the start back to -1 for the next field.
void BSSAnalysis::take(const BSSCell &cell, int bit)
{
    m_parity += bit;
    if (m_acc.start < 0)
        m_acc.start = cell.t2;
}

// The states run 0 (syncs and direction), 1, 2, 3, 4, 5, 4 again, 6 and back to 0. State 4 serves
// both parities, so enter keeps the previous state to tell them apart. An invalid cell in any
// state but 0 stores an error record and an idle one and drops the frame.
void BSSAnalysis::StepFrame(const BSSCell &cell, bool inLoop)
{
    auto enter = [this](int state) {
        m_frame.previous = m_frame.current;
        m_frame.current = state;
    };
    auto fail = [&] {
        EmitUnknown(cell);
        EmitIdle(cell);
        ClearFrame();
    };
    if (m_frame.current == 0) {
        if (IsSyncPulse(cell)) {
            ++m_syncCount;
            return;
        }
        const Valid b = ClassifyBit(cell, inLoop);
        // Fewer than three syncs before a bit, or a cell that is neither sync nor bit, sets the
        // count back to 0.
        if (b.valid && m_syncCount >= 3) {
            m_acc.start = cell.t2;
            m_acc.code = Code(kDirection, uint32_t(b.bit));
            Emit();
            enter(1);
            // The direction bit is part of the first parity, so the count starts from it and not
            // from 0.
            m_parity = b.bit;
            m_syncCount = 0;
        } else {
            ClearFrame();
        }
        return;
    }
    const Valid b = ClassifyBit(cell, inLoop);
    switch (m_frame.current) {
    case 1: // address
    case 3: // register
        if (!b.valid)
            return fail();
        take(cell, b.bit);
        // Bits arrive highest first: 1, 0, 1 gives 4 + 0 + 1 = 5.
        m_acc.code |= uint32_t(b.bit) << (2 - m_acc.bits);
        if (++m_acc.bits == 3) {
            const bool address = m_frame.current == 1;
            uint32_t kind = kAddress;
            if (!address)
                kind = m_frame.readWrite == 1 && m_acc.code >= 4 ? kInvalidWrite : kRegister;
            m_acc.code |= Code(kind);
            Emit();
            enter(address ? 2 : 4);
        }
        return;
    case 2: // read/write
        if (!b.valid)
            return fail();
        take(cell, b.bit);
        m_acc.code = b.bit ? Code(kWrite, 1) : Code(kRead);
        m_frame.readWrite = b.bit;
        Emit();
        enter(3);
        return;
    case 4: { // parity of the register, then of the data
        if (!b.valid)
            return fail();
        take(cell, b.bit);
        // The parity bit itself is already counted, so an even total passes. Direction 1, address
        // 5, write and register 3 hold six ones, and a parity bit of 0 keeps the total even.
        m_acc.code = Code(m_parity % 2 == 0 ? kParityPass : kParityFail, uint32_t(b.bit));
        Emit();
        m_parity = 0;
        enter(m_frame.previous == 3 ? 5 : 6);
        return;
    }
    case 5: // data
        if (!b.valid) {
            // The bits received so far stay in the high places of the byte: 1, 0, 1 and then an
            // invalid cell gives 0xA0.
            if (m_acc.bits > 0) {
                m_acc.code |= Code(kUncompleteByte);
                Emit();
                EmitIdle(cell);
            } else {
                EmitUnknown(cell);
                EmitIdle(cell);
            }
            ClearFrame();
            return;
        }
        take(cell, b.bit);
        m_acc.code |= uint32_t(b.bit) << (7 - m_acc.bits);
        if (++m_acc.bits == 8) {
            m_acc.code |= Code(kData);
            Emit();
            enter(4);
        }
        return;
    case 6: // acknowledge
        if (!b.valid)
            return fail();
        take(cell, b.bit);
        m_acc.code = b.bit ? Code(kAckFail, 1) : Code(kAck);
        Emit();
        EmitIdle(cell);
        ClearFrame();
        return;
    default:
        ClearFrame();
        return;
    }
}
