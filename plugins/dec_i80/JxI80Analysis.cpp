/*
 * Decodes the captured i8080 lines into records, each a code and a position. Decode reads the
 * settings into members, checks the channels and sets up the cursor; walkBus then goes through the
 * level changes in batches and stores a record at each latching edge. The data lines pass through
 * LineReader, which gathers them as D0 upwards, and OrderBusWord, which applies the bit order. The
 * members set by Decode must be in place before walkBus runs, and PublishRecords hands the stores
 * over afterwards.
 */
#include "plugins/dec_i80/JxI80Analysis.h"

#include "plugins/dec_i80/I80Settings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace I80 {

namespace {

// Changes fetched at a time; the stop word and the progress are looked at once per batch, not per
// change.
constexpr int kBatch = 256;

// Swaps neighbouring bits, then pairs, then nibbles; the byte swap completes the reversal.
uint32_t reverse32(uint32_t v)
{
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    return __builtin_bswap32(v);
}

// The data lines of a change as bits D0 .. D(n-1). Lines that follow each other in one half of the
// sample word are read with one shift, the usual wiring.
struct LineReader {
    ChangeBit bits[24];
    int count = 8;
    bool contiguous = false;
    int half = 0, shift = 0;
    uint32_t mask = 0;

    LineReader(const int32_t *channels, int n) : count(n)
    {
        for (int i = 0; i < n; ++i)
            bits[i] = ChangeBit(channels[i]);
        mask = uint32_t((uint64_t(1) << n) - 1);
        // Channels 3 to 10 qualify, with half 0 and shift 3; channels 60 to 67 cross from one
        // 64-bit half to the other and are read bit by bit.
        contiguous = channels[0] >= 0 && channels[0] + n - 1 < 128 && channels[0] / 64 == (channels[0] + n - 1) / 64;
        for (int i = 1; i < n && contiguous; ++i)
            contiguous = channels[i] == channels[0] + i;
        if (contiguous) {
            half = channels[0] / 64;
            shift = channels[0] % 64;
        }
    }
    uint32_t operator()(const CursorChange &c) const
    {
        if (contiguous)
            return uint32_t(((half ? c.high : c.low) >> shift) & mask);
        uint32_t w = 0;
        for (int i = 0; i < count; ++i)
            w |= uint32_t(bits[i].In(c)) << i;
        return w;
    }
};

} // namespace

uint32_t OrderBusWord(uint32_t lines, int width, bool msbFirst)
{
    const uint32_t mask = uint32_t((uint64_t(1) << width) - 1);
    lines &= mask;
    return msbFirst ? lines : reverse32(lines) >> (32 - width);
}

JxI80Analysis::~JxI80Analysis()
{
    delete m_cursor;
    CloseReport();
    ReleaseStores();
}

int64_t JxI80Analysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    return Codes().Count();
}

bool JxI80Analysis::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    delete m_cursor;
    m_cursor = new SampleCursor;
    ResetStores();

    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    // Index 0 means the end of the capture on that side; other values name a mark. Marks may stand
    // in either order, hence the swap below.
    m_firstSample = from == 0 ? 0 : CaptureMark(cfg, from);
    m_lastSample = to == 0 ? std::max<int64_t>(CaptureEnd(cfg) - 1, 0) : CaptureMark(cfg, to);
    if (m_firstSample > m_lastSample)
        std::swap(m_firstSample, m_lastSample);

    m_width = BusWidth(cfg);
    m_msbFirst = MsbFirst(cfg);
    m_dcUsed = DcUsed(cfg);
    m_wrChannel = cfg->iChannelMap[kSlotWr];
    m_rdChannel = cfg->iChannelMap[kSlotRd];
    m_csChannel = cfg->iChannelMap[kSlotCs];
    // D/C is read from the slot just after the data lines in use, slot 11 for 8 bits, not from
    // kSlotDc.
    m_dcChannel = m_dcUsed ? cfg->iChannelMap[kSlotData + m_width] : -1;
    for (int i = 0; i < m_width; ++i)
        m_dataChannels[i] = cfg->iChannelMap[kSlotData + i];
    // A line on a channel the capture does not have would read as a constant 0: refused instead.
    if (!ChannelsUsable(cfg, kSlotData + m_width + (m_dcUsed ? 1 : 0)))
        return false;

    m_cursor->Init(cfg, m_firstSample, m_lastSample);
    m_cursor->ClearChannels();
    for (int k = 0; k < kSlots; ++k)
        m_cursor->AddChannel(cfg->iChannelMap[k]);
    walkBus();
    return true;
}

bool JxI80Analysis::walkBus()
{
    ResetStores();
    SampleCursor &cursor = *m_cursor;
    const int64_t rangeStart = cursor.RangeStart(), rangeEnd = cursor.RangeEnd();
    uint8_t word[16] = {};
    // The levels at the range start count as the previous ones, so a strobe already high there
    // makes no edge.
    cursor.Seek(rangeStart, word);
    bool prevCs = SampleCursor::Bit(word, m_csChannel);
    bool prevWr = SampleCursor::Bit(word, m_wrChannel);
    bool prevRd = SampleCursor::Bit(word, m_rdChannel);
    AddRecord(kIdle, rangeStart);

    // Scales the walk to 0..500: a range of 1,000,000 samples gives 2000, so its end reports 500.
    // Ranges under 1000 samples give 0, and the test below then skips the division.
    const int64_t divisor = 2 * ((rangeEnd - rangeStart) / 1000);
    const ChangeBit csBit(m_csChannel), wrBit(m_wrChannel), rdBit(m_rdChannel), dcBit(m_dcChannel);
    const LineReader lines(m_dataChannels, m_width);
    const uint32_t *stop = m_cfg->pStopWord;
    const bool dcUsed = m_dcUsed;

    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginLoadStopWord(stop) != 0)
            return false; // what was stored stays, without the closing record
        if (divisor != 0) {
            const int64_t p = (batch[n - 1].position - rangeStart) / divisor;
            if (p > PluginLoadProgress(m_cfg) && p <= 1000)
                PluginStoreProgress(m_cfg, int32_t(p));
        }
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool cs = csBit.In(c), wr = wrBit.In(c), rd = rdBit.In(c);
            if (!prevCs && cs)
                AddRecord(kIdle, c.position);
            uint32_t kind = 0;
            if (!prevWr && wr) {
                // A write edge decides this change: RD is not looked at, and nothing is latched
                // when the chip is not selected.
                if (!cs)
                    kind = kWrite;
            } else if (!prevRd && rd && !cs) {
                kind = kRead;
            }
            if (kind) {
                // Without D/C the test stops at !dcUsed, so dcBit, built on channel -1, is not
                // read.
                kind |= (!dcUsed || dcBit.In(c)) ? kData : kCommand;
                AddRecord(OrderBusWord(lines(c), m_width, m_msbFirst) | kind, c.position);
            }
            prevCs = cs;
            prevWr = wr;
            prevRd = rd;
        }
    }
    // The closing record ends the last bus word, as a record lasts until the next one.
    AddRecord(kIdle, m_lastSample);
    if (PluginLoadProgress(m_cfg) < 500)
        PluginStoreProgress(m_cfg, 500);
    return Codes().Count() == Positions().Count();
}

} // namespace I80
