/*
 * Turns the edges of one line into bits, bytes and packets and records them. DecodeSwi walks the
 * changes in the chosen range; at each edge a bit may be committed, then a full byte stored, then
 * a token step taken, in that order, because one falling edge can end a bit and start the next.
 * Pulse widths choose between two timing sets, and the current set also gives the direction. A
 * packet's first byte is recorded as soon as it is complete, the later ones once a gap closes the
 * packet or the range ends.
 */
#include "plugins/dec_mc_swi/McSwiDecoder.h"

#include "common/crc/Crc16.h"
#include "plugins/dec_mc_swi/McSwiSettings.h"
#include "plugins/dec_mc_swi/McSwiTables.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

namespace McSwi {

namespace {

// The limits a timing set is read by, in nanoseconds.
struct TimingSet {
    double wake, startMin, startMax, highMin, highMax, zeroMin, zeroMax, tokenMin, tokenMax, packetGap;
};
constexpr TimingSet kSets[2] = {
    {60000, 4100, 4560, 4100, 4560, 4100, 4560, 37000, 39000, 64000}, // bytes from the device
    {60000, 4600, 8600, 4600, 8600, 4600, 8600, 41000, 54000, 93000}, // bytes to the device
};

constexpr int kPacketBytes = 256;

struct Cell {
    int64_t start, end;
};
struct PacketByte {
    uint8_t value;
    uint32_t direction;
    Cell cells[8];
};

// Everything a pass keeps, one handler per bus condition.
struct SwiState {
    _PLUGINCFG *cfg;
    paBuildReport &out;
    double samplesPerNs;
    int phase = 0;
    // 0 during the start pulse, 1 after it, 2 once a second low begins, 3 after that low. A bit
    // that ends in state 1 is a one, otherwise a zero.
    int tokenState = 0;
    int set = 0;
    int64_t tokenStart = 0, highStart = 0, zeroStart = 0;
    int bitCount = 0;
    uint8_t current = 0;
    Cell cells[8] = {};
    int byteCount = 0;
    PacketByte packet[kPacketBytes] = {};
    int lastRow = 0;

    // "Reached": the edge lies at or after ref + the time in samples, compared as doubles.
    bool reached(int64_t pos, int64_t ref, double ns) const { return double(pos) >= double(ref) + ns * samplesPerNs; }
    int64_t offsetFrom(int64_t ref, double ns) const { return TruncToInt64(double(ref) + ns * samplesPerNs); }
    uint32_t direction() const { return set == 0 ? kFromDevice : kToDevice; }

    void field(const PacketByte &b, uint32_t code)
    {
        out.AddRecord(code | b.direction | b.value, b.cells[0].start);
        out.AddRecord(kEndRecord | b.direction, b.cells[7].end);
    }
    void clearPacket()
    {
        byteCount = 0;
        for (PacketByte &b : packet)
            b.value = 0;
    }
    void commit(int64_t pos);
    void byteComplete(int64_t pos, int64_t previous);
    void token(int64_t pos, bool rising, bool falling);
    // The ladder of one pulse or gap width against both sets' limits (set 1 first).
    bool ladder(int64_t pos, int64_t ref, double TimingSet::*min, double TimingSet::*max);
    void writePacket(int n, bool complete);
    void writeCommandHeader(int n, int row);
};

// Runs on a falling edge inside a token. An edge before tokenMin can be the second low of a zero,
// so it stores nothing and leaves the edge to token(). Bits fill the byte from the lowest up.
void SwiState::commit(int64_t pos)
{
    const int64_t lo = offsetFrom(tokenStart, kSets[set].tokenMin);
    const int64_t hi = offsetFrom(tokenStart, kSets[set].tokenMax);
    if (pos < lo)
        return;
    if (tokenState == 1)
        current = uint8_t(current | (1u << bitCount));
    // The cell ends at one of the two limits, not at the edge, so a bit before a long idle is not
    // stretched over it. With the first set, an edge after 37500 ns gives an end at 37000 ns, one
    // after 70000 ns an end at 39000 ns.
    cells[bitCount] = {tokenStart, pos >= hi ? hi : lo};
    ++bitCount;
    phase = 0;
}

void SwiState::byteComplete(int64_t pos, int64_t previous)
{
    // Bytes past the buffer's 256 are not kept; the packet is written as far as it was kept.
    if (byteCount < kPacketBytes) {
        PacketByte &b = packet[byteCount];
        b.value = current;
        b.direction = direction();
        std::copy(std::begin(cells), std::end(cells), b.cells);
        if (byteCount == 0)
            field(b, uint32_t(FlagRowOf(b.value).kind) << 24);
    }
    ++byteCount;
    // The last bit ends only at the next falling edge, so the gap is the time since the edge
    // before that one. A gap of 80000 ns closes a packet from the device (64000) but not one to it
    // (93000).
    if (byteCount >= 2 && reached(pos, previous, kSets[set].packetGap)) {
        writePacket(std::min(byteCount, kPacketBytes), true);
        clearPacket();
    }
    bitCount = 0;
    current = 0;
}

// Set 1 must go first, since any width it accepts also exceeds set 0's maximum and would be
// dropped there. 5000 ns selects set 1 and 4300 ns set 0, while 4580 ns lies between them and
// drops the token. Below 4100 ns, phase and set stay untouched, so the token goes on and a later
// edge is measured from the same reference.
bool SwiState::ladder(int64_t pos, int64_t ref, double TimingSet::*min, double TimingSet::*max)
{
    for (int s = 1; s >= 0; --s) {
        if (reached(pos, ref, kSets[s].*max)) {
            set = s;
            phase = 0;
            return false;
        }
        if (reached(pos, ref, kSets[s].*min)) {
            set = s;
            return true;
        }
    }
    return false;
}

void SwiState::token(int64_t pos, bool rising, bool falling)
{
    // Ending a token elsewhere only sets phase to 0; the state is cleared here on the next call,
    // which after a commit is still the same edge.
    if (phase == 0) {
        tokenState = 0;
        if (falling) {
            tokenStart = pos;
            phase = 1;
        }
        return;
    }
    if (rising && tokenState == 0) {
        // Tested before the ladder, which would drop a low this long as over its maximum.
        if (reached(pos, tokenStart, kSets[1].wake)) {
            set = 1;
            out.AddRecord(kWake, tokenStart);
            out.AddRecord(kWakeEnd, pos);
            phase = 0;
            clearPacket();
            // A wake inside a byte starts the byte again.
            bitCount = 0;
            current = 0;
        } else if (ladder(pos, tokenStart, &TimingSet::startMin, &TimingSet::startMax)) {
            tokenState = 1;
            highStart = pos;
        }
    } else if (rising && tokenState == 2) {
        if (ladder(pos, zeroStart, &TimingSet::zeroMin, &TimingSet::zeroMax))
            tokenState = 3;
    } else if (falling && tokenState == 1) {
        if (ladder(pos, highStart, &TimingSet::highMin, &TimingSet::highMax)) {
            tokenState = 2;
            zeroStart = pos;
        }
    }
}

void SwiState::writeCommandHeader(int n, int row)
{
    // Indexed by packet position; slot 0 is skipped because byteComplete has already recorded the
    // first byte.
    const uint8_t kinds[6] = {0, kKindCount, kKindOpcode, kKindParam1, kKindParam2, kKindParam2};
    for (int i = 1; i < n && i <= 5; ++i)
        field(packet[i], uint32_t(kinds[i]) << 24 | uint32_t(row) << 16);
}

// Callers pass n of at least 2, so packet[1] is filled. Kinds other than command and transmit add
// nothing to the first byte's record.
void SwiState::writePacket(int n, bool complete)
{
    const uint8_t kind = FlagRowOf(packet[0].value).kind;
    const auto data = [&](int from, int to, int first) {
        for (int i = from; i < to; ++i)
            field(packet[i], uint32_t(kKindData) << 24 | uint32_t(i - first) << 8);
    };
    const auto checksum = [&](int from) {
        uint8_t bytes[kPacketBytes];
        for (int i = 1; i < n; ++i)
            bytes[i] = packet[i].value;
        // The checksum arrives low byte first and leaves out the packet's first byte. With n = 8,
        // positions 1 to 5 are summed and compared with 6 and 7.
        const uint16_t received = uint16_t(packet[n - 1].value << 8 | packet[n - 2].value);
        const bool good = Crc16::MicrochipSwi(bytes + 1, size_t(n - 3)) == received;
        for (int i = from; i < n; ++i)
            field(packet[i], uint32_t(good ? kKindChecksumGood : kKindChecksumWrong) << 24);
    };
    if (kind == kKindCommand) {
        int row = -1;
        if (complete && n >= 6)
            row = MatchCommandRow(packet[2].value, packet[3].value, packet[4].value, packet[5].value);
        else if (n >= 3)
            row = LastRowOfOpcode(packet[2].value);
        if (row >= 0)
            lastRow = row;
        writeCommandHeader(n, lastRow);
        // A whole packet ends in its checksum; a cut one (or one shorter than its fixed part)
        // shows its further bytes as data.
        if (complete && n >= 8) {
            data(6, n - 2, 6);
            checksum(n - 2);
        } else {
            data(6, n, 6);
        }
    } else if (kind == kKindTransmit) {
        field(packet[1], uint32_t(kKindCount) << 24);
        if (complete && n >= 4) {
            data(2, n - 2, 2);
            checksum(n - 2);
        } else {
            data(2, n, 2);
        }
    }
}

} // namespace

bool DecodeSwi(_PLUGINCFG *cfg, paBuildReport &stores, void *decoderObject)
{
    if (DataCheckRefuses(decoderObject, cfg))
        return false;
    auto cursor = std::make_unique<SampleCursor>();
    stores.ResetStores();
    const uint32_t n = kRangeFrom.get(cfg), m = kRangeTo.get(cfg);
    int64_t start = n == 0 ? 0 : CaptureMark(cfg, n);
    int64_t end = CaptureMark(cfg, m);
    if (start >= end)
        std::swap(start, end);
    cursor->Init(cfg, start, end);
    cursor->ClearChannels();
    const int32_t channel = cfg->iChannelMap[0];
    cursor->AddChannel(channel);

    // The braces fill the first three members in declaration order, so those must stay first. At
    // 100 MHz the factor is 0.1, which makes the 60000 ns wake 6000 samples.
    SwiState s{cfg, stores, double(cfg->u64SampleRate) / 1e9};
    const int64_t first = cursor->RangeStart(), last = cursor->RangeEnd();
    stores.AddRecord(kEndRecord, first);
    uint8_t word[16];
    cursor->Seek(first, word);
    // If the line really begins low, its first rise sets neither edge flag, so no token comes from
    // a pulse whose start was not seen.
    bool level = true; // the line is taken as high
    int64_t previous = first;
    // The changes in batches; the stop word and the progress once a batch (an empty range stops
    // at once, as its progress gate says).
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    const ChangeBit bit(channel);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int k; (k = cursor->NextChanges(batch, kBatch)) > 0;) {
        if (!progress.Step(batch[k - 1].position))
            return false;
        for (int i = 0; i < k; ++i) {
            const int64_t pos = batch[i].position;
            const bool now = bit.In(batch[i]);
            const bool rising = !level && now, falling = level && !now;
            level = now;
            if (falling && s.tokenState != 0)
                s.commit(pos);
            // An edge adds at most one bit and the count returns to 0 here at eight, which keeps
            // the index into cells within 0 to 7.
            if (s.bitCount == 8)
                s.byteComplete(pos, previous);
            s.token(pos, rising, falling);
            previous = pos;
        }
    }
    // No gap closed this packet, so it is written as cut and its checksum is not judged.
    if (s.byteCount >= 2)
        s.writePacket(std::min(s.byteCount, kPacketBytes), false);
    stores.AddRecord(kEndRecord | s.direction(), last);
    return true;
}

} // namespace McSwi
