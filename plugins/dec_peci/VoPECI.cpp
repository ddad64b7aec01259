/*
 * Turns the edges of one channel into PECI records: bits come from a SampleCursor, and codes with
 * their start positions go into the stores a host reads. Decode resets the stores, resolves the
 * range and writes a leading gap. decodeFrames then tries one frame per loop pass; a bit that does
 * not fit ends the attempt, and the search resumes at the next bit. m_lastCode keeps gaps from
 * repeating, and m_rate keeps the first rate measured in a decode.
 */
#include "plugins/dec_peci/VoPECI.h"

#include "plugins/dec_peci/PeciSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstring>

namespace Peci {

// Long division in place on a copy: each leading 1 is cancelled by XORing the divisor over it and
// the eight bits after it. A 1 left among the last eight bits cannot be cancelled, so the
// remainder is not zero and the check fails. Empty or all-zero input passes.
bool PeciFcsCheck(const std::vector<uint8_t> &bits)
{
    std::vector<uint8_t> r = bits;
    static const uint8_t poly[9] = {1, 0, 0, 0, 0, 0, 1, 1, 1}; // x^8 + x^2 + x + 1, highest first
    const size_t n = r.size();
    for (size_t j = 0; j < n; ++j) {
        if (!r[j])
            continue;
        if (j + 8 >= n)
            return false;
        for (int k = 0; k < 9; ++k)
            r[j + size_t(k)] ^= poly[k];
    }
    return true;
}

} // namespace Peci

using namespace Peci;

namespace {

// Room to spare: the longest write phase is 3 header bytes, 32 write bytes and the FCS, 288 bits,
// and the read phase is at most 33 bytes, 264 bits.
constexpr size_t kMaxBits = 512;
constexpr uint32_t kMaxLength = 32;

bool flagged(int32_t r) { return r == 4 || (r & 8) != 0; }

// The lengths the domain-0 commands need; other commands are not checked.
bool lengthsFit(uint32_t command, uint32_t wl, uint32_t rl)
{
    switch (command) {
    case 0x01: return wl == 1 && rl == 2;
    case 0xA1:
    case 0xB1: return wl == 5 && (rl == 2 || rl == 3 || rl == 5 || rl == 9);
    case 0xA5: return (wl == 7 || wl == 8 || wl == 10) && rl == 1;
    case 0xF7: return wl == 1 && rl == 8;
    default: return true;
    }
}

} // namespace

VoPECI::~VoPECI() = default;

void VoPECI::BindHostStreams(const HostStreams *streams)
{
    Positions().BindHostStream(streams, 0);
    Codes().BindHostStream(streams, 1);
    m_rates.BindHostStream(streams, 2);
}

// Gives 0 when no rate was measured; otherwise it undoes the bit copy made in measureDataRate.
double VoPECI::DataRate() const
{
    auto &rates = const_cast<PositionStore &>(m_rates);
    if (rates.Count() == 0)
        return 0;
    const int64_t bits = rates.Get(0);
    double rate;
    std::memcpy(&rate, &bits, sizeof rate);
    return rate;
}

// The count includes the closing range-end slot, so it is one more than the decoded records.
int64_t VoPECI::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

void VoPECI::add(uint32_t code, int64_t position)
{
    AddRecord(code, position);
    m_lastCode = code;
}

// A run of misfit bits thus leaves one gap record, placed at the first of them, instead of one per
// failed attempt.
void VoPECI::gapUnlessLast(int64_t position)
{
    if (KindOf(m_lastCode) != kPeciGap)
        add(0xF0000000u, position);
}

// Keeps the first usable span of a decode. At 100 MHz, 8 periods over 800 samples give 100000000 *
// 8 / 800 = 1000000 bit/s and 100 samples per bit. The quotient is cut to whole bits per second.
void VoPECI::measureDataRate(int64_t later, int64_t earlier, int periods)
{
    const int64_t span = later - earlier;
    if (m_rate != 0 || span <= 0)
        return;
    const uint64_t rate = m_cfg->u64SampleRate;
    m_rate = double(uint64_t((__int128(rate) * periods) / span));
    if (m_rate <= 0)
        return;
    m_samplesPerBit = double(rate) / m_rate;
    int64_t bits;
    // The store holds 64-bit integers, so the double goes in by its bit pattern, not by a
    // conversion that would change its value.
    std::memcpy(&bits, &m_rate, sizeof bits);
    m_rates.Append(bits);
}

bool VoPECI::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(nullptr, cfg))
        return false;
    ResetStores();
    m_rates.Reset();
    m_channel = cfg->iChannelMap[0];
    const SampleRange range = ResolveDecodeRange(cfg, cfg->dwSettings[0], 0, 4, DecodeRangeRule());
    m_start = range.start;
    m_end = range.end;
    SampleCursor cursor;
    cursor.Init(cfg, 0, m_end);
    cursor.ClearChannels();
    cursor.AddChannel(m_channel);
    // A zero rate lets measureDataRate take a new measurement in this decode.
    m_rate = m_samplesPerBit = 0;
    m_lastCode = 0;
    // Besides opening the record list, this makes the last kind a gap, so failed timing pairs
    // ahead of the first frame add no further one.
    add(0xF0000000u, 0);
    decodeFrames(cursor);
    return true;
}

bool VoPECI::decodeFrames(SampleCursor &cursor)
{
    m_period = cursor.SetupPulseBits(m_channel, 50, 1, 1);
    const uint32_t word0 = m_cfg->dwSettings[0];
    const bool sync = (word0 & kNoSync) == 0;
    const bool compare = (word0 & kNoSyncCompare) == 0;
    const int64_t first = cursor.RangeStart(), last = cursor.RangeEnd();
    int64_t at = 0;
    int32_t r = cursor.FirstBit(m_start, &at);
    std::vector<uint8_t> bits;
    bits.reserve(kMaxBits);
    bool ended = r == 0;
    // The reader past the last edge keeps answering a flagged bit at its old place: a bit that
    // does not start after the one before is the end of the range.
    int64_t previousStart = at;
    auto read = [&](int64_t *start) {
        int32_t v = cursor.NextBit(start);
        if (v != 0 && *start <= previousStart)
            v = 0;
        if (v != 0)
            previousStart = *start;
        return v;
    };
    // Unlike read, this also sets ended, which stops the frame loop. The write FCS uses read
    // instead so that its record is still written when the range ends inside it.
    auto next = [&](int64_t *start) {
        const int32_t v = read(start);
        if (v == 0)
            ended = true;
        return v;
    };
    auto push = [&](uint8_t b) {
        if (bits.size() < kMaxBits)
            bits.push_back(b);
    };
    // A byte of 8 bits, most significant first, from the bit in `r`/`at` when `have` is set;
    // stops early on the end or a flagged result. Returns the bits read.
    struct Byte {
        uint32_t value = 0;
        int count = 0;
        int64_t start = 0;
        int64_t lastStart = 0;
        int32_t lastResult = 0;
        bool broken = false;
    };
    auto readByte = [&](bool have) {
        Byte b;
        for (int i = 0; i < 8; ++i) {
            int64_t s = 0;
            int32_t v;
            if (have && i == 0) {
                v = r;
                s = at;
            } else {
                v = next(&s);
            }
            if (i == 0)
                b.start = s;
            b.lastStart = s;
            b.lastResult = v;
            if (v == 0 || flagged(v)) {
                b.broken = true;
                break;
            }
            b.value = (b.value << 1) | (v == 3 ? 1u : 0u);
            push(v == 3 ? 1 : 0);
            ++b.count;
        }
        return b;
    };

    while (!ended) {
        // An empty range would divide by zero. The product is formed in 128 bits, then scaled to
        // 0..1000.
        if (last > first)
            PluginStoreProgress(m_cfg, int32_t((__int128(at) - first) * 1000 / (last - first)));
        if (PluginStopRequested(m_cfg))
            return false;
        bits.clear();
        // The frame is a lambda so that a return drops just this attempt; control then reaches the
        // end test and the fetch of the next bit below.
        [&] {
            bool haveFirst = true;
            if (sync) {
                const int64_t timing = at;
                // One bit is given up here, so the search slides along bit by bit until a 0
                // (result 2) can open a timing pair. With the comparison off, the first bit may
                // have either value, but the second must still be a 0.
                if (compare && r != 2)
                    return;
                int64_t s = 0;
                const int32_t second = next(&s);
                if (ended)
                    return;
                if (second != 2) {
                    gapUnlessLast(timing);
                    return;
                }
                add(0x90000000u, timing);
                // The pair used up the bit in r, so the address starts with a fresh one. Without
                // SYNC detection r itself is the top address bit.
                haveFirst = false;
            }
            // Address: the eighth bit decides whether the frame goes on.
            Byte address;
            for (int i = 0; i < 8; ++i) {
                int64_t s = 0;
                const int32_t v = (haveFirst && i == 0) ? r : next(&s);
                if (haveFirst && i == 0)
                    s = at;
                if (v == 0)
                    return;
                if (i == 0)
                    address.start = s;
                address.lastStart = s;
                address.lastResult = v;
                address.value = (address.value << 1) | (v == 3 ? 1u : 0u);
                push(v == 3 ? 1 : 0);
            }
            // Flags on the first seven bits are passed over; a flag on the eighth turns the whole
            // address into a gap at its start.
            if (flagged(address.lastResult)) {
                add(0xF0000000u, address.start);
                return;
            }
            add(0xE0000000u | address.value, address.start);
            if (sync) {
                int64_t s = 0;
                const int32_t v = next(&s);
                if (ended)
                    return;
                if (v != 2) {
                    gapUnlessLast(s);
                    return;
                }
                add(0x90000000u, s);
                // From the address start to the timing bit after it is eight bit periods; without
                // that bit, the first to the last address bit start is seven.
                measureDataRate(s, address.start, 8);
            } else {
                measureDataRate(address.lastStart, address.start, 7);
            }
            // Lengths: an oversized one abandons the frame without a record.
            Byte wl = readByte(false);
            // Tested before the broken flag, so a partial value counts too: seven bits 1000000
            // make 64 and leave here without a record.
            if (wl.value > kMaxLength)
                return;
            if (ended)
                return;
            if (wl.broken) {
                add(0xF0000000u, wl.start);
                return;
            }
            add(0xD0000000u | wl.value, wl.start);
            Byte rl = readByte(false);
            if (rl.value > kMaxLength)
                return; // as an oversized write length: the frame's room holds 32 read bytes
            if (ended)
                return;
            if (rl.broken) {
                gapUnlessLast(rl.start);
                return;
            }
            add(0xC0000000u | rl.value, rl.start);
            uint32_t command = 0;
            for (uint32_t i = 0; i < wl.value; ++i) {
                Byte b = readByte(false);
                if (ended)
                    return;
                if (b.broken) {
                    gapUnlessLast(b.start);
                    return;
                }
                // The long forms of 0xC1 get their own command number in the records, while the
                // low byte keeps what was on the wire: the first record is then 0xB000C2C1.
                if (i == 0)
                    command = (b.value == 0xC1 && (wl.value == 14 || wl.value == 18)) ? 0xC2 : b.value;
                add(0xB0000000u | i << 16 | command << 8 | b.value, b.start);
            }
            // The FCS whose low two bits decide (read and Ping FCS); false: broken.
            auto readFcs = [&](Byte &fcs, bool eighthMayFlag, int64_t *frameEnd) {
                // The last bit may carry the flag because the line can fall quiet after it. The
                // frame end is then one period past that bit's start; with no flag it is the bit's
                // start itself.
                for (int i = 0; i < 8; ++i) {
                    int64_t s = 0;
                    const int32_t v = next(&s);
                    if (v == 0)
                        return false;
                    if (i == 0)
                        fcs.start = s;
                    if (v == 4 || ((v & 8) && !(eighthMayFlag && i == 7)))
                        return false;
                    // Masking drops the flag, so a flagged 1 (8 + 3 = 11) still counts as a 1.
                    const uint8_t bit = (v & 3) == 3 ? 1 : 0;
                    fcs.value = (fcs.value << 1) | bit;
                    push(bit);
                    *frameEnd = (v & 8) ? s + m_period : s;
                }
                return true;
            };
            // With no write bytes the FCS covers the address and both lengths, and the frame ends
            // after it whatever the read length says.
            if (wl.value == 0) {
                Byte fcs;
                int64_t end = 0;
                if (!readFcs(fcs, true, &end))
                    return;
                add(0x60000000u | (PeciFcsCheck(bits) ? 0x100u : 0u) | fcs.value, fcs.start);
                add(0xF0000000u, end);
                return;
            }
            // A command whose lengths do not fit stops here: its write bytes are already recorded,
            // but no FCS or gap record follows.
            if (!lengthsFit(command, wl.value, rl.value))
                return;
            // The write FCS: all eight reads run whatever they report.
            Byte fcs;
            bool sawEnd = false;
            int32_t eighth = 0;
            int64_t eighthStart = 0;
            for (int i = 0; i < 8; ++i) {
                int64_t s = 0;
                const int32_t v = read(&s);
                if (v == 0)
                    sawEnd = true;
                if (i == 0)
                    fcs.start = s;
                eighth = v;
                eighthStart = s;
                fcs.value = (fcs.value << 1) | (v == 3 ? 1u : 0u);
                push(v == 3 ? 1 : 0);
            }
            add(0x80000000u | (PeciFcsCheck(bits) ? 0x100u : 0u) | fcs.value, fcs.start);
            if (sawEnd) {
                ended = true;
                return;
            }
            // A flagged eighth bit means no further bit followed in time, as with a client that
            // does not answer; the gap starts one bit after it.
            if (flagged(eighth)) {
                add(0xF0000000u, eighthStart + int64_t(m_samplesPerBit));
                return;
            }
            // The read FCS covers the read bytes alone, so the write phase must not stay in the
            // buffer.
            bits.clear();
            for (uint32_t k = 0; k < rl.value; ++k) {
                Byte b;
                for (int i = 0; i < 8; ++i) {
                    int64_t s = 0;
                    const int32_t v = next(&s);
                    if (v == 0)
                        return;
                    if (i == 0)
                        b.start = s;
                    if (flagged(v)) {
                        gapUnlessLast(s + int64_t(m_samplesPerBit));
                        return;
                    }
                    b.value = (b.value << 1) | (v == 3 ? 1u : 0u);
                    push(v == 3 ? 1 : 0);
                }
                add(0xA0000000u | k << 16 | command << 8 | b.value, b.start);
            }
            Byte readFcsByte;
            int64_t end = 0;
            if (!readFcs(readFcsByte, true, &end)) {
                // At the range end the closing slot serves as the gap, so none is added here.
                if (!ended)
                    gapUnlessLast(readFcsByte.start);
                return;
            }
            add(0x70000000u | (PeciFcsCheck(bits) ? 0x100u : 0u) | readFcsByte.value, readFcsByte.start);
            add(0xF0000000u, end);
        }();
        if (ended)
            break;
        r = next(&at);
    }
    // The count a host is given takes in the range end, so it reads one code more than the
    // records: that closing slot gets a gap code (no label), so what the host reads there is
    // always this decode's own.
    Positions().Append(m_end);
    Codes().Append(0xF0000000u);
    return true;
}
