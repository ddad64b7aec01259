/*
 * Turns captured clock and data channels into BT.656 records, each a code and a start position.
 * RunDecode reads the settings into members, prepares a cursor over the chosen range and hands it
 * to decodeStream or decodeLanes. Both walk the channel changes in batches, assemble a word at
 * each rising clock edge with WordReader and feed it to a state machine that emits the records.
 * PublishRecords comes afterwards and reports how many records count.
 */
#include "plugins/dec_itu656/VoITU656.h"

#include "plugins/dec_itu656/Itu656Settings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>

namespace Itu656 {

namespace {

// The stop request is polled once per batch, so this bounds how many changes are still decoded
// after the host asks to stop.
constexpr int kBatch = 256;

// The data word of a change: Data (bits - 1) the most significant bit. Data channels that follow
// each other in one half of the sample word are read with one shift.
struct WordReader {
    ChangeBit bits[10];
    int count = 8;
    bool contiguous = false;
    int half = 0, shift = 0;
    uint32_t mask = 0;

    // Channels 1 to 8 give half 0, shift 1 and mask 0xFF. Channels 60 to 67 are consecutive but
    // cross from the low half into the high one, so they are read bit by bit, as are gaps and
    // swapped channels.
    WordReader(const int32_t *channels, int n) : count(n)
    {
        for (int i = 0; i < n; ++i)
            bits[i] = ChangeBit(channels[i]);
        mask = (1u << n) - 1;
        contiguous = channels[0] >= 0 && channels[0] / 64 == (channels[0] + n - 1) / 64;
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
        // Channel i lands in bit i, whatever the order of the capture channels.
        for (int i = 0; i < count; ++i)
            w |= uint32_t(bits[i].In(c)) << i;
        return w;
    }
};

} // namespace

bool XyFails(uint32_t w, int bits)
{
    // Ten-bit words drop their two low bits first, so 0x274 is checked as 0x9D. There F = 0, V = 0
    // and H = 1 call for protection bits 1101, which match; 0x9C has 1100 and fails.
    const uint32_t x = w >> (bits - 8);
    const uint32_t f = (x >> 6) & 1, v = (x >> 5) & 1, h = (x >> 4) & 1;
    const uint32_t p3 = (x >> 3) & 1, p2 = (x >> 2) & 1, p1 = (x >> 1) & 1, p0 = x & 1;
    return p3 != (v ^ h) || p2 != (f ^ h) || p1 != (f ^ v) || p0 != (f ^ v ^ h) || (bits == 10 && (w & 3) != 0);
}

bool VoITU656::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    m_bits = TenBits(cfg) ? 10 : 8;
    m_mode = FourLanes(cfg) ? 4 : 1;
    m_clock = cfg->iChannelMap[0];
    // Slot 0 of the map is the clock, so Data i sits in slot 1 + i.
    for (int i = 0; i < m_bits; ++i)
        m_data[i] = cfg->iChannelMap[1 + i];
    // Only the slots in use are checked: with 8 bits, Data 8 and Data 9 play no part.
    if (!ChannelsUsable(cfg, 1 + m_bits))
        return false;
    const uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    m_first = from == 0 ? 0 : CaptureMark(cfg, from);
    m_last = CaptureMark(cfg, to);
    // The marks may be chosen in either order; the decoders need first <= last.
    if (m_last < m_first)
        std::swap(m_first, m_last);

    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, m_first, m_last);
    cursor->ClearChannels();
    cursor->AddChannel(m_clock);
    for (int i = 0; i < m_bits; ++i)
        cursor->AddChannel(m_data[i]);
    // Every decode opens with an Unknown record at sample 0.
    if (Positions().Count() == 0)
        Emit(kUnknown, 0);
    if (m_mode == 1)
        decodeStream(*cursor);
    else
        decodeLanes(*cursor);
    return true;
}

// One state at a time holds: collecting a reference, after EAV, blanking, active video, or none.
// The latch marks that an Unknown record already covers the present stretch, so further stray
// words add nothing until the next all-ones word.
void VoITU656::decodeStream(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    const ChangeBit clockBit(m_clock);
    // Taking the clock's level at the start keeps a clock that is already high from counting as a
    // rising edge.
    bool clock = SampleCursor::Bit(word, m_clock);
    const WordReader read(m_data, m_bits);
    // For 8 bits these are 0xFF, 0x80 and 0x10; for 10 bits 0x3FF, 0x200 and 0x40.
    const uint32_t ones = (1u << m_bits) - 1, chroma = 1u << (m_bits - 1), luma = chroma / 8;
    const int hBit = m_bits - 4;
    const uint32_t *stop = m_cfg->pStopWord;
    const int64_t span = m_last - m_first;

    bool inReference = false, afterEav = false, inActive = false, inBlanking = false, latched = false;
    int phase = 0, zeroCount = 0;
    int64_t blankStart = 0, referenceStart = 0;
    auto sample = [&](uint32_t w, int64_t position) {
        static const uint32_t kinds[4] = {kCb, kY, kCr, kY};
        Emit(kinds[phase] + w, position);
        phase = (phase + 1) & 3;
    };

    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        if (PluginLoadStopWord(stop) != 0)
            return; // no closing record
        // Progress is in thousandths of the range and only ever raised. The test on span also
        // prevents a division by zero when both marks coincide.
        if (span > 0) {
            const int64_t p = (batch[n - 1].position - m_first) * 1000 / span;
            if (p > PluginLoadProgress(m_cfg) && p <= 1000)
                PluginStoreProgress(m_cfg, int32_t(p));
        }
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool level = clockBit.In(c);
            const bool rising = level && !clock;
            clock = level;
            if (!rising)
                continue;
            const int64_t position = c.position;
            const uint32_t w = read(c);
            if (inBlanking || afterEav || inActive || inReference)
                latched = false;
            if (w == ones) {
                // An open blanking run is written before the reference, which keeps the records in
                // order of position.
                if (inBlanking)
                    Emit(kBlanking, blankStart);
                referenceStart = position;
                zeroCount = 0;
                inReference = true;
                afterEav = inActive = inBlanking = latched = false;
            } else if (inReference) {
                if (w == 0) {
                    // A third zero is no reference.
                    if (++zeroCount > 2) {
                        if (!latched)
                            Emit(kUnknown, referenceStart);
                        latched = true;
                        inReference = false;
                    }
                } else if (zeroCount == 2) {
                    // A failed check only adds the error bit; H still chooses the state. 0x9C has
                    // bit 4 set, so it gives 0x1080009C and counts as EAV. The record starts at
                    // the all-ones word, not at the XY word.
                    const uint32_t error = XyFails(w, m_bits) ? kXyError : 0;
                    if ((w >> hBit) & 1) {
                        Emit(kEav + w + error, referenceStart);
                        afterEav = true;
                    } else {
                        Emit(kSav + w + error, referenceStart);
                        inActive = true;
                    }
                    inReference = false;
                    // The first word after a reference is a Cb sample.
                    phase = 0;
                } else {
                    // Fewer than two zeros came before this word, as in FF 00 55: the whole
                    // attempt becomes one Unknown from its all-ones word.
                    zeroCount = 0;
                    Emit(kUnknown, referenceStart);
                    latched = true;
                    inReference = false;
                }
            } else if (w == chroma) {
                // The chroma level opens blanking only after EAV, and repeats extend the same run.
                // In active video it is an ordinary sample; with no state set it leaves no record.
                if (afterEav || inBlanking) {
                    afterEav = false;
                    if (!inBlanking) {
                        blankStart = position;
                        inBlanking = true;
                    }
                } else if (inActive) {
                    sample(w, position);
                }
            } else if (w == luma && inBlanking) {
                // the luma blanking level between EAV and SAV
            } else if (inActive) {
                sample(w, position);
                inReference = afterEav = inBlanking = latched = false;
            } else {
                // A word that fits no state ends blanking, and decoding waits for the next
                // all-ones word. The luma level directly after EAV also ends here, since only the
                // chroma level opens a run.
                if (inBlanking)
                    Emit(kBlanking, blankStart);
                if (!latched) {
                    Emit(kUnknown, position);
                    inReference = afterEav = inActive = inBlanking = false;
                }
                latched = true;
            }
        }
    }
    if (inBlanking)
        Emit(kBlanking, blankStart);
    // When latched, the last Unknown already reaches to the end and no closing record follows.
    if (!latched)
        Emit(kUnknown, m_last);
}

// Rising edges are dealt to the four lanes in turn, starting with lane 0 at the first edge in the
// range. Unlike the single stream, each blanking word gets its own record, and no closing record
// is written.
void VoITU656::decodeLanes(SampleCursor &cursor)
{
    struct Lane {
        // 0 outside a reference, 1 after all ones, 2 and 3 after the first and second zero; at 3
        // the next word is taken as XY.
        int refState = 0;
        uint32_t channel = 0;
        int phase = 0;
        uint32_t sampleNumber = 0;
        bool sav = false, eav = false, inBlanking = false, inActive = false;
        void reset()
        {
            const uint32_t keep = channel;
            *this = Lane();
            channel = keep;
        }
    };
    Lane lanes[4];
    int lane = 0;
    uint8_t word[16] = {};
    cursor.Seek(m_first, word);
    const ChangeBit clockBit(m_clock);
    bool clock = SampleCursor::Bit(word, m_clock);
    const WordReader read(m_data, m_bits);
    const uint32_t ones = (1u << m_bits) - 1;
    const int hBit = m_bits - 4;
    const bool ten = m_bits == 10;
    const uint32_t *stop = m_cfg->pStopWord;

    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        // The host's stop request ends this machine too (at a batch's start).
        if (PluginLoadStopWord(stop) != 0)
            return;
        for (int k = 0; k < n; ++k) {
            const CursorChange &c = batch[k];
            const bool level = clockBit.In(c);
            const bool rising = level && !clock;
            clock = level;
            if (!rising)
                continue;
            const int64_t position = c.position;
            const uint32_t w = read(c);
            Lane &l = lanes[lane];
            lane = (lane + 1) & 3;
            if (w == ones) {
                l.refState = 1;
                Emit(kPreamble + w, position);
            } else if (l.refState == 1 || l.refState == 2) {
                if (w == 0) {
                    ++l.refState;
                    Emit(kPreamble, position);
                } else {
                    Emit(kUnknown, position);
                    l.reset();
                }
            } else if (l.refState == 3) {
                const bool eav = (w >> hBit) & 1;
                l.eav = eav;
                l.sav = !eav;
                l.inBlanking = false;
                // The low nibble carries the channel here, not protection bits, so XyFails cannot
                // be used: only the top bit and, for 10 bits, the two low bits are checked. XY
                // 0x83 gives channel 4 and the SAV code 0x40004083.
                const uint32_t error = ((ten && (w & 3) != 0) || ((w >> (m_bits - 1)) & 1) == 0) ? kXyError : 0;
                l.channel = ((ten ? w >> 2 : w) & 0xF) + 1;
                if (!eav) {
                    Emit(kSav + l.channel * 0x1000 + (w & 0xFFF) + error, position);
                    l.inActive = true;
                    l.sav = false;
                } else {
                    Emit(kEav + l.channel * 0x1000 + (w & 0xFFF) + error, position);
                }
                l.refState = l.phase = 0;
                l.sampleNumber = 0;
            } else {
                if (l.eav)
                    l.inBlanking = true;
                if (l.inBlanking) {
                    const bool blank = w == 0x80 || w == 0x10 || (ten && (w == 0x200 || w == 0x40));
                    Emit((blank ? kBlanking : kUnknown) + l.channel * 0x1000, position);
                } else if (!l.inActive) {
                    // Words outside blanking and active video leave no record.
                    l.reset();
                } else {
                    static const uint32_t kinds[4] = {kCb, kY, kCr, kY};
                    // Word in bits 0-11, channel from bit 12, sample number from bit 16: channel
                    // 4, sample 1, Y word 0x11 gives 0x01014011.
                    Emit(kinds[l.phase] + (w & 0xFFF) + (l.channel + l.sampleNumber * 16) * 0x1000, position);
                    // Cr and the second Y each advance the number, giving Cb0 Y0 Cr0 Y1 Cb2 Y2.
                    if (l.phase >= 2)
                        ++l.sampleNumber;
                    l.phase = (l.phase + 1) & 3;
                    // Wrapping at 127 keeps the field below the error bit: at most (16 + 126 * 16)
                    // * 0x1000 = 0x7F0000.
                    l.sampleNumber %= 127;
                }
            }
        }
    }
}

int64_t VoITU656::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    const int64_t n = Codes().Count();
    // Codes and positions belong together by index, so unequal counts are reported as no records.
    if (n == 0 || Positions().Count() != n)
        return 0;
    // A capture without clock edges stores an opening and a closing record and returns 1.
    return n - 1;
}

} // namespace Itu656
