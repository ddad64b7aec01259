/*
 * Decodes a parallel bus into value and position records. RunDecode copies the settings into
 * members, checks the channels, sets up a cursor over the range and hands it to decodeFree or
 * decodeClocked, which fill different pairs of stores. PublishRecords then picks the pair by the
 * same clock bit and puts its views into the block, so the mode must not change between the two
 * calls. The views point into the decoder's stores and depend on these staying alive.
 */
#include "plugins/dec_adc/JxADCAnalysis.h"

#include "plugins/dec_adc/AdcSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginPause.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/plugin/HostStreams.h"

#include <memory>

namespace Adc {

namespace {

// Each change yields at most one record, so run arrays of this size cannot overflow.
constexpr int kBatch = 128;

// The bus value of one change: channel first + i is bit i (LSB first) or bit n - 1 - i (MSB
// first); signed values are sign-extended from bit n - 1. The n consecutive channels are taken
// out of the sample word with one shift, and MSB first reverses them through a byte table.
struct BusReader {
    int width = 8, first = 0;
    bool msb = false, sign = false;
    uint8_t reversed[256];

    BusReader(int n, int firstChannel, bool msbFirst, bool isSigned)
        : width(n), first(firstChannel), msb(msbFirst), sign(isSigned)
    {
        // Entry b holds b with its bits mirrored: 0x01 gives 0x80.
        for (int b = 0; b < 256; ++b) {
            uint8_t r = 0;
            for (int k = 0; k < 8; ++k)
                if ((b >> k) & 1)
                    r = uint8_t(r | 1 << (7 - k));
            reversed[b] = r;
        }
    }

    // Joins both halves into 128 bits first, so a bus lying across channels 63 and 64 needs no
    // special case.
    uint32_t Read(const CursorChange &c) const
    {
        const unsigned __int128 word = (unsigned __int128)c.high << 64 | c.low;
        // Width 32 has its mask spelled out; the narrower ones compute it, 8 giving 0xFF.
        const uint64_t mask = width == 32 ? 0xFFFFFFFFull : (uint64_t(1) << width) - 1;
        uint32_t v = uint32_t(uint64_t(word >> first) & mask);
        if (msb) {
            // Mirrors all 32 bits by swapping the bytes and mirroring each, then shifts the result
            // down to the width. With 4 bits, 0001 becomes 0x80000000 and, shifted by 28, 1000.
            const uint32_t r = uint32_t(reversed[v & 0xFF]) << 24 | uint32_t(reversed[(v >> 8) & 0xFF]) << 16 |
                               uint32_t(reversed[(v >> 16) & 0xFF]) << 8 | reversed[v >> 24];
            v = r >> (32 - width);
        }
        // Fills the bits above the sign bit, so 0x80 at width 8 becomes 0xFFFFFF80, or -128. A
        // 32-bit value needs no filling, and shifting by 32 would be undefined.
        if (sign && width < 32 && (v >> (width - 1)) & 1)
            v |= ~uint32_t(0) << width;
        return v;
    }
};

} // namespace

bool CJxADCAnalysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    const int mode = Mode(cfg);
    // Mode 2 is a chip select without a clock, for which there is no way to sample.
    if (mode == 2)
        return false;
    m_width = Width(cfg);
    m_msb = MsbFirst(cfg);
    m_signed = Signed(cfg);
    m_rising = RisingEdge(cfg);
    m_selectHigh = SelectHigh(cfg);
    const int firstInput = FirstDataInput(cfg);
    // The clock and chip select as mapped, and every data bit of the bus: a bus that runs past
    // the capture's last channel is refused rather than read from channels that are not there.
    if (!ChannelsUsable(cfg, firstInput + 1))
        return false;
    m_first = cfg->iChannelMap[firstInput];
    if (!ChannelUsable(cfg, m_first + m_width - 1))
        return false;
    // -1 marks a line the mode does not use; the cursor setup below leaves such a line out.
    m_clock = mode & 1 ? cfg->iChannelMap[0] : -1;
    m_select = mode == 3 ? cfg->iChannelMap[1] : -1;

    SampleRange range;
    if (mode == 0)
        range = ResolveDecodeRange(cfg, 0, 0, 4, DecodeRangeRule{});
    else
        range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo,
                                   DecodeRangeRule{DecodeRangeRule::Start0::kSample0, DecodeRangeRule::End0::kCaptureEnd,
                                                   DecodeRangeRule::Swap::kWhenNotGreater});
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, range.start, range.end);
    cursor->ClearChannels();
    // Only the bus, the clock and the chip select can change what is stored.
    for (int i = 0; i < m_width; ++i)
        cursor->AddChannel(m_first + i);
    if (m_clock >= 0)
        cursor->AddChannel(m_clock);
    if (m_select >= 0)
        cursor->AddChannel(m_select);
    // The start and end are taken back from the cursor, and seeking, progress and the first idle
    // record all use these.
    m_start = cursor->RangeStart();
    m_end = cursor->RangeEnd();
    if (DataCheckRefuses(this, cfg))
        return false;
    PluginStoreProgress(cfg, 0);
    const bool done = mode == 0 ? decodeFree(*cursor) : decodeClocked(*cursor, mode == 3);
    // Decoding ends at 500 because the report's progress counts on from there. A stopped decode
    // leaves the progress where it was.
    if (done)
        PluginStoreProgress(cfg, 500);
    return done;
}

// Stores a record whenever the bus value differs from the last one stored, so readings 5, 5, 7
// give two records. False means the progress gate stopped the decode; a failed seek returns true
// with both stores empty, which PublishRecords reports as 0 records.
bool CJxADCAnalysis::decodeFree(SampleCursor &cursor)
{
    m_freeCodes.Reset();
    m_freePositions.Reset();
    const BusReader bus(m_width, m_first, m_msb, m_signed);
    uint8_t word[16] = {};
    if (!cursor.Seek(m_start, word))
        return true;
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_start, m_end, 0);
    // Without this flag a first value of 0 would look like a repeat of the initial last and be
    // lost.
    bool stored = false;
    uint32_t last = 0;
    CursorChange batch[kBatch];
    int64_t runPositions[kBatch];
    uint32_t runValues[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return false;
        // A batch's records go to the stores as one run.
        int k = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t v = bus.Read(batch[i]);
            if (stored && v == last)
                continue;
            runPositions[k] = batch[i].position;
            runValues[k++] = v;
            last = v;
            stored = true;
        }
        m_freePositions.AppendEach(runPositions, k);
        m_freeCodes.AppendEach(runValues, k);
    }
    return true;
}

// Samples the bus at the chosen clock edge, and with a chip select only while that is active.
// Active, active, inactive, inactive, active edges store value, value, idle, value.
bool CJxADCAnalysis::decodeClocked(SampleCursor &cursor, bool select)
{
    ResetStores();
    const uint32_t idle = m_signed ? kIdleSigned : kIdleUnsigned;
    // Added before the seek, so the range start has its idle record even when no edge follows.
    AddRecord(idle, m_start);
    const BusReader bus(m_width, m_first, m_msb, m_signed);
    // Without a chip select m_select is -1; the test of select below then keeps chip from being
    // read.
    const ChangeBit clock(m_clock), chip(m_select);
    uint8_t word[16] = {};
    if (!cursor.Seek(m_start, word))
        return true;
    // Starting from the real clock level keeps a clock that is already high at the range start
    // from counting as a rising edge.
    bool level = ChannelBit(m_clock).In(word);
    bool sinceIdle = false; // values appended since the last idle record
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_start, m_end, 0);
    CursorChange batch[kBatch];
    int64_t runPositions[kBatch];
    uint32_t runValues[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return false;
        int k = 0;
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            const bool now = clock.In(c);
            // One test serves both edges: a change to high samples when m_rising is true, a change
            // to low when it is false.
            if (now != level && now == m_rising) {
                if (!select || chip.In(c) == m_selectHigh) {
                    runPositions[k] = c.position;
                    runValues[k++] = bus.Read(c);
                    sinceIdle = true;
                } else if (sinceIdle) {
                    runPositions[k] = c.position;
                    runValues[k++] = idle;
                    sinceIdle = false;
                }
            }
            // Updated on every change, also when only data bits moved, so the next comparison is
            // with the change just before it.
            level = now;
        }
        Positions().AppendEach(runPositions, k);
        Codes().AppendEach(runValues, k);
    }
    return true;
}

// Gives the host the pair of the block's mode and returns its record count. Each store is finished
// before its view is taken, and on 0 the block's pointers stay untouched.
int64_t CJxADCAnalysis::PublishRecords(_PLUGINCFG *cfg, bool)
{
    CodeStore &codes = ValueStore(cfg);
    PositionStore &positions = PositionsOf(cfg);
    if (Mode(cfg) == 2 || codes.Count() == 0 || positions.Count() == 0)
        return 0;
    codes.Finish();
    cfg->pCodes = codes.View();
    positions.Finish();
    cfg->pPositions = positions.View();
    return codes.Count();
}

bool CJxADCAnalysis::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return records != 0 && cfg->szReportName[0] != 0;
}

bool CJxADCAnalysis::CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const
{
    if (records == 0)
        return false;
    // Reached only with records; an empty decode returns at once without the pause.
    PluginPauseMs(100);
    return true;
}

// The base class binds the contract's pair; the unclocked pair is this class's own and must be
// bound here, and released in ReleaseStores, as well.
void CJxADCAnalysis::BindHostStreams(const HostStreams *streams)
{
    PluginDecoder::BindHostStreams(streams);
    m_freePositions.BindHostStream(streams, 3);
    m_freeCodes.BindHostStream(streams, 4);
}

void CJxADCAnalysis::ReleaseStores()
{
    PluginDecoder::ReleaseStores();
    m_freeCodes.Release();
    m_freePositions.Release();
}

} // namespace Adc
