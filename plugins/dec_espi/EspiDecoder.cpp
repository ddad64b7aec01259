/*
 * Turns a captured eSPI bus into records that each hold a position, a packed code and a value.
 * RunDecode sets up the run state m_r and a cursor, then calls step in a loop; each state reads
 * bits through readField, writes records through append and returns the next state. readField
 * alone moves the main cursor, so it is also where a reset or a deselected CS# is noticed, and it
 * breaks off whatever state is running. Width, alert mode, timing, CRC bytes and register data all
 * live in m_r and carry from one state to the next. PublishRecords hands over the result and
 * belongs after RunDecode, whose return value it takes.
 */
#include "plugins/dec_espi/EspiDecoder.h"
#include "plugins/dec_espi/EspiRegisters.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include "common/crc/Crc8.h"

#include <algorithm>
#include <cstring>

using namespace Espi;

namespace {

constexpr int64_t kPicosPerSecond = 1000000000000ll;

// Nanoseconds as samples of `picoseconds`, rounded up.
int64_t toSamples(int64_t ns, int64_t picoseconds) { return (ns * 1000 + picoseconds - 1) / picoseconds; }

} // namespace

// The word in m_r.word is valid for m_r.current, so that position needs no Peek. The same word is
// the fallback when the cursor cannot look at another position.
bool EspiDecoder::lineLow(int32_t channel, int64_t at)
{
    uint8_t w[16];
    if (at == m_r.current || !m_cursor->Peek(at, w))
        return !SampleCursor::Bit(m_r.word, channel);
    return !SampleCursor::Bit(w, channel);
}

// Each record takes two entries in both stores: the position twice, then code and value. The code
// has the kind lowest, the opcode from bit 8, the group without its bit 0 from bit 16 and the last
// ecCommand from bit 24.
void EspiDecoder::append(uint32_t kind, uint32_t value, int64_t position)
{
    Run &r = m_r;
    uint32_t code = kind | uint32_t(r.opcode) << 8 | (r.group & 0xFE) << 16 | (r.ecCommand & 0xFF) << 24;
    if (kind == kKindIdle && r.alertOption) {
        // Alert mode 1 uses the separate alert line; otherwise the alert is signalled on IO1,
        // which is why it is looked at for idle records and not inside a frame.
        const int32_t line = r.alertMode == 1 ? r.ch[kSlotAlert] : r.ch[kSlotIo1];
        if (lineLow(line, position))
            code |= kCodeAlert;
    }
    // Register writes are collected here as a side effect of recording their bytes. Two address
    // bytes 0x00 and 0x08 give configAddress 0x0008; kOpcode zeroes both accumulators when it
    // opens a write.
    if (r.configOpen) {
        if (kind == kKindAddress || kind == kKindAddress32)
            r.configAddress = r.configAddress << 8 | (value & 0xFF);
        else if (kind == kKindData || kind == kKindRespData)
            r.configData = r.configData << 8 | (value & 0xFF);
    }
    // Idle and reset records repeat for each line change while the bus rests. A repeat is dropped,
    // except that an idle record with a different alert level is kept, so alert changes between
    // frames stay visible.
    if (r.havePrevious && kind == KindOf(r.previousCode) &&
        ((kind == kKindIdle && (code & kCodeAlert) == (r.previousCode & kCodeAlert)) || kind == kKindResetPin))
        return;
    r.havePrevious = true;
    r.previousCode = code;
    Positions().Append(position);
    Positions().Append(position);
    Codes().Append(code);
    Codes().Append(value);
}

// Sets the pending values along with the active ones, because kOpcode copies pending over active
// and would otherwise bring back the mode from before the reset.
void EspiDecoder::linkReset()
{
    m_r.width = m_r.pendingWidth = 1;
    m_r.alertMode = m_r.pendingAlert = 0;
    m_r.resetPending = false;
}

// Packs fields that are not whole bytes into the bytes the CRC runs over, highest bits first.
// Pieces of 4 bits, 0x2 and then 0x1, push the single byte 0x21. Pieces must not cross a byte
// boundary, since the count returns to 0 once it reaches 8.
void EspiDecoder::addCrcBits(uint32_t value, int bits)
{
    Run &r = m_r;
    r.crcBits = (r.crcBits << bits | (value & ((1u << bits) - 1))) & 0xFF;
    r.crcBitCount += bits;
    if (r.crcBitCount >= 8) {
        r.crc.push_back(uint8_t(r.crcBits));
        r.crcBitCount = 0;
        r.crcBits = 0;
    }
}

// Tells a real end of frame from a short pulse on CS#. With deselect at 5 samples and CS# inactive
// from 100, a return to active at 104 is a pulse, while one at 105 comes too late and the frame
// has ended. Running out of changes also counts as ended. The cursor state is pushed and popped,
// so readField goes on from where it was.
bool EspiDecoder::staysDeselected(int64_t at)
{
    SampleCursor &c = *m_cursor;
    const int32_t cs = m_r.ch[kSlotCs];
    c.PushState();
    bool stays = true;
    int64_t p = 0;
    uint8_t w[16];
    while (c.NextChange(&p, w)) {
        if (p - at >= m_r.deselect)
            break;
        if (SampleCursor::Bit(w, cs) == m_r.csActiveHigh) {
            stays = false;
            break;
        }
    }
    c.PopState();
    return stays;
}

// Reads the IO lines for one clock edge. Response bits are taken outputValid samples after the
// edge, since the responder needs that time to drive its lines; command bits are taken at the edge
// itself. If the later sample cannot be read, the levels at the edge are used.
uint32_t EspiDecoder::sampleLines(int64_t edge, bool response)
{
    const Run &r = m_r;
    const int64_t at = edge + (response ? r.outputValid : 0);
    uint8_t w[16];
    const uint8_t *word = r.word;
    if (at != edge && m_cursor->Peek(at, w))
        word = w;
    // Single mode still needs two lines: commands arrive on IO0 and responses on IO1.
    const int lines = r.width == 1 ? 2 : r.width;
    uint32_t level[4] = {};
    for (int i = 0; i < lines; ++i)
        level[i] = SampleCursor::Bit(word, r.ch[kSlotIo0 + i]) ? 1 : 0;
    if (r.glitch) {
        // A line with the same level one sample before and after the sample point takes it.
        uint8_t before[16], after[16];
        if (m_cursor->Peek(at - 1, before) && m_cursor->Peek(at + 1, after))
            for (int i = 0; i < lines; ++i) {
                const bool b = SampleCursor::Bit(before, r.ch[kSlotIo0 + i]);
                if (b == SampleCursor::Bit(after, r.ch[kSlotIo0 + i]))
                    level[i] = b ? 1 : 0;
            }
    }
    if (r.width == 1)
        return response ? level[1] : level[0];
    if (r.width == 2)
        return level[1] << 1 | level[0];
    return level[3] << 3 | level[2] << 2 | level[1] << 1 | level[0];
}

// Collects the given number of clock edges into value, highest bits first: at width 4, nibbles 0xA
// and 0x5 give 0xA5. first receives the position of the first counted edge. Returns kRead,
// kFrameEnd after a reset or deselect, or kNoData when no changes are left; after the last two,
// value may be partial and first may be unset.
int EspiDecoder::readField(bool rising, bool response, int edges, uint32_t &value, int64_t &first)
{
    Run &r = m_r;
    SampleCursor &c = *m_cursor;
    value = 0;
    int counted = 0;
    int64_t p = 0;
    uint8_t w[16];
    while (counted < edges) {
        if (!c.NextChange(&p, w))
            return kNoData;
        // Must be taken before the copy below overwrites the old word, or no clock change would be
        // seen.
        const bool previousSck = SampleCursor::Bit(r.word, r.ch[kSlotSck]);
        std::memcpy(r.word, w, sizeof w);
        r.current = p;
        if (r.resetOption && !SampleCursor::Bit(w, r.ch[kSlotReset]) && !c.AtEnd()) {
            append(kKindResetPin, 0, p);
            linkReset();
            return kFrameEnd;
        }
        // Also taken for changes between frames: kOpcode is waiting here then, gets kFrameEnd and
        // is entered again, so clock edges outside a frame are not counted as opcode bits.
        if (SampleCursor::Bit(w, r.ch[kSlotCs]) != r.csActiveHigh && staysDeselected(p)) {
            append(kKindIdle, 0, p);
            return kFrameEnd;
        }
        const bool sck = SampleCursor::Bit(w, r.ch[kSlotSck]);
        if (sck == previousSck)
            continue;
        // Before the first clock change there is no interval to measure: it counts as long.
        const int64_t sinceChange = r.lastSckChange == INT64_MIN ? INT64_MAX : p - r.lastSckChange;
        r.lastSckChange = p;
        if (sck != rising)
            continue;
        if (r.glitch) {
            uint8_t next[16];
            // With the filter on, a clock level that lasts a single sample gives no edge: either
            // the change came one sample after the previous one, or the next sample already takes
            // it back.
            if (sinceChange == 1 || (c.Peek(p + 1, next) && SampleCursor::Bit(next, r.ch[kSlotSck]) != sck))
                continue;
        }
        value = value << r.width | sampleLines(p, response);
        if (counted == 0)
            first = p;
        r.lastEdge = p;
        ++counted;
    }
    // Kept for kUnknown, which goes on reading with the edge and direction of the last complete
    // field.
    r.lastRising = rising;
    r.lastResponse = response;
    return kRead;
}

// One byte of a phase: the command phase on rising edges, the response phase on its own edge.
int EspiDecoder::readByte(int, bool response, uint32_t &value, int64_t &first)
{
    const bool rising = response ? m_r.responseOnRising : true;
    return readField(rising, response, 8 / m_r.width, value, first);
}

// Derives the clock rate from the opcode's own edges and picks the matching delays. At 1000 ps per
// sample, 8 edges spanning 140 samples give a period of 20 samples or 20000 ps, so 50 MHz, and the
// second row sets 8 and 20 samples. Fewer than two edges leave the timing as it was.
void EspiDecoder::selectTiming(int64_t first, int64_t last, int edges)
{
    Run &r = m_r;
    if (edges < 2 || last <= first)
        return;
    // The product of a long gap in samples and a long sample period can exceed 64 bits.
    const unsigned __int128 period = (unsigned __int128)((last - first) / (edges - 1)) * uint64_t(r.picoseconds);
    if (period == 0)
        return;
    const uint64_t f = uint64_t(kPicosPerSecond / period);
    struct Row { uint64_t atLeast; int64_t outputValid, deselect; };
    static const Row kRows[] = {{66000000, 6, 15}, {50000000, 8, 20}, {33000000, 10, 30}, {25000000, 15, 40}, {0, 20, 50}};
    // Rows run from fastest to slowest and the first match wins; the last row, starting at 0,
    // catches the rest.
    for (const Row &row : kRows)
        if (f >= row.atLeast) {
            r.outputValid = toSamples(row.outputValid, r.picoseconds);
            r.deselect = toSamples(row.deselect, r.picoseconds);
            return;
        }
}

// Takes a finished register write into the pending mode. It has to wait for kStatus, because a
// response other than accept clears configOpen and so discards the write.
void EspiDecoder::applyConfiguration()
{
    Run &r = m_r;
    if (!r.configOpen)
        return;
    r.configOpen = false;
    const ConfigRegister *reg = FindConfigRegister(r.configAddress);
    if (!reg)
        return;
    // The data bytes arrive first byte lowest.
    const uint32_t value = __builtin_bswap32(uint32_t(r.configData));
    for (int i = 0; i < reg->fieldCount; ++i) {
        const RegisterField &f = reg->fields[i];
        const uint32_t v = FieldValue(f, value);
        // Codes 0, 1 and 2 mean 1, 2 and 4 lines; other codes leave the width unchanged. The frame
        // in progress finishes in the old width.
        if (f.action == FieldAction::kIoWidth && v < 3)
            r.pendingWidth = 1 << v;
        else if (f.action == FieldAction::kAlertMode)
            r.pendingAlert = int(v);
    }
}

// Reads the cycle type byte, then the fields that its table entry lists. Returns next when
// complete, kUnknown for a cycle type not in the table, kOpcode when the frame ended early and -1
// when the samples ran out.
int EspiDecoder::readHeader(bool response, int next)
{
    Run &r = m_r;
    uint32_t v = 0;
    int64_t at = 0;
    const int got = readByte(0, response, v, at);
    if (got != kRead)
        return got == kFrameEnd ? kOpcode : -1;
    r.cycle = FindCycleType(uint8_t(v), r.group);
    append(kKindCycleType, v, at);
    addCrcBits(v, 8);
    if (!r.cycle)
        return kUnknown;
    const bool rising = response ? r.responseOnRising : true;
    int offset = 0;
    r.length = 0;
    for (int i = 0; i < r.cycle->fieldCount; ++i) {
        const HeaderField &field = r.cycle->fields[i];
        // A field of width 0 is the payload, sized by the length read before it, so the table has
        // to list the length first. A length of 0 gives no payload records.
        uint64_t remaining = field.width ? field.width : uint64_t(r.length) * 8;
        bool firstLengthPiece = true;
        while (remaining > 0) {
            // Pieces end at byte boundaries, as addCrcBits requires. A 12-bit length starting 4
            // bits into a byte is read as 4 bits and then 8.
            const int piece = int(std::min<uint64_t>(uint64_t(8 - offset), remaining));
            const int edges = std::max(1, piece / r.width);
            const int res = readField(rising, response, edges, v, at);
            if (res != kRead)
                return res == kFrameEnd ? kOpcode : -1;
            if (field.kind == kKindLength) {
                // The first piece is the high part: 0x1 followed by 0x40 gives 0x140, or 320
                // bytes.
                r.length = firstLengthPiece ? v << 8 : r.length | v;
                firstLengthPiece = false;
            }
            append(field.kind, v, at);
            addCrcBits(v, piece);
            remaining -= uint64_t(piece);
            offset = (offset + piece) % 8;
        }
    }
    return next;
}

// Reads a count byte and then index and data bytes in turn, with separate kinds for command and
// response.
int EspiDecoder::readWires(bool response, int next)
{
    uint32_t v = 0;
    int64_t at = 0;
    int got = readByte(0, response, v, at);
    if (got != kRead)
        return got == kFrameEnd ? kOpcode : -1;
    append(kKindLength, v, at);
    addCrcBits(v, 8);
    // The count is one less than the number of pairs: 0 means one pair or 2 bytes, 3 means four
    // pairs or 8 bytes.
    const uint32_t bytes = 2 * v + 2;
    for (uint32_t i = 0; i < bytes; ++i) {
        got = readByte(0, response, v, at);
        if (got != kRead)
            return got == kFrameEnd ? kOpcode : -1;
        const uint32_t kind = response ? (i % 2 ? kKindWireDataResp : kKindWireIndexResp)
                                       : (i % 2 ? kKindWireDataCmd : kKindWireIndexCmd);
        append(kind, v, at);
        addCrcBits(v, 8);
    }
    return next;
}

// One state function; the next state, or -1 when the samples ran out.
int EspiDecoder::step(int state)
{
    Run &r = m_r;
    uint32_t v = 0;
    int64_t at = 0;
    // A frame end (CS# deselected or Reset#) starts over with an opcode.
    const auto ended = [](int got) { return got == kFrameEnd ? int(kOpcode) : -1; };
    switch (state) {
    case kOpcode: {
        // A mode change takes effect here, at the opcode, so a frame is read in one mode from
        // start to end unless a reset comes in.
        r.width = r.pendingWidth;
        r.alertMode = r.pendingAlert;
        const int edges = 8 / r.width;
        int64_t last = 0;
        const int got = readField(true, false, edges, v, at);
        if (got != kRead)
            return ended(got);
        last = r.lastEdge;
        r.crc.clear();
        r.crcBitCount = 0;
        r.opcode = uint8_t(v);
        r.op = FindOpcode(r.opcode, &r.group);
        r.cycle = nullptr;
        const uint32_t flags = r.op ? r.op->flags : 0;
        r.configOpen = flags & kOpConfigWrite;
        if (r.configOpen) {
            r.configAddress = 0;
            r.configData = 0;
        }
        // Has to come before the response is sampled, since that uses the delay chosen here.
        if (r.autoTiming)
            selectTiming(at, last, edges);
        // Responses read on the rising edge are sampled at the edge itself, so this overrides any
        // delay set above.
        if (r.responseOnRising)
            r.outputValid = 0;
        r.shortAddress = 0;
        append(kKindOpcode, v, at);
        addCrcBits(v, 8);
        // Without a known opcode the layout of the frame is unknown; its remaining bytes are
        // recorded raw until CS# is released.
        if (!r.op)
            return kUnknown;
        // The first matching flag wins. An opcode with both address and data goes to the address
        // state, which moves on to the data itself.
        if (flags & kOpHeader) return kCmdHeader;
        if (flags & kOpAddress16) return kShortAddress;
        if (flags & kOpAddress32) return kShortAddress32;
        if (flags & kOpData) return kCmdData;
        if (flags & kOpVirtualWires) return kCmdWires;
        if (flags & kOpReset) {
            // The reset waits for the end of the frame, where kUnknown carries it out; until then
            // the bytes that follow are read but not recorded.
            r.resetPending = true;
            return kUnknown;
        }
        return kCmdCrc;
    }
    case kCmdHeader:
        return readHeader(false, kCmdCrc);
    case kShortAddress:
    case kShortAddress32: {
        const int bytes = state == kShortAddress ? 2 : 4;
        for (int i = 0; i < bytes; ++i) {
            const int got = readByte(state, false, v, at);
            if (got != kRead)
                return ended(got);
            r.shortAddress = r.shortAddress << 8 | v;
            append(state == kShortAddress ? kKindAddress : kKindAddress32, v, at);
            addCrcBits(v, 8);
        }
        // The reserved encodings give no length: the rest of the frame is not interpreted.
        if (r.op->count < 0)
            return kUnknown;
        return (r.op->flags & kOpData) ? kCmdData : kCmdCrc;
    }
    case kCmdData: {
        for (int i = 0; i < r.op->count; ++i) {
            const int got = readByte(state, false, v, at);
            if (got != kRead)
                return ended(got);
            append(kKindData, v, at);
            addCrcBits(v, 8);
            // A single byte written to address 0x64 or 0x66 is remembered across frames and marks
            // the code of later records. Its own record, appended just above, still carries the
            // previous one.
            if ((r.op->flags & (kOpEcKbc | kOpData)) == (kOpEcKbc | kOpData) && r.op->count == 1 &&
                (r.shortAddress == 0x64 || r.shortAddress == 0x66))
                r.ecCommand = v;
        }
        return r.op->count < 0 ? kUnknown : kCmdCrc;
    }
    case kCmdWires:
        return readWires(false, kCmdCrc);
    case kCmdCrc:
    case kRespCrc: {
        const bool response = state == kRespCrc;
        const int got = readByte(state, response, v, at);
        if (got != kRead)
            return ended(got);
        // The received byte is not added to the CRC bytes, so the result covers just what came
        // before it.
        const uint8_t computed = Crc8::EspiCrc8(r.crc);
        r.crcBitCount = 0;
        if (computed == v)
            append(response ? kKindRespCrc : kKindCmdCrc, v, at);
        else
            append(response ? kKindRespCrcBad : kKindCmdCrcBad, v << 8 | computed, at);
        return response ? kUnknown : kTurn;
    }
    case kTurn: {
        // The turnaround lasts two rising edges and does not enter either CRC.
        const int got = readField(true, true, 2, v, at);
        if (got != kRead)
            return ended(got);
        append(kKindTurn, v, at);
        return kResponse;
    }
    case kResponse: {
        const int got = readByte(state, true, v, at);
        if (got != kRead)
            return ended(got);
        // Cleared for each response byte, so wait states drop out and the response CRC starts at
        // the final response code.
        r.crc.clear();
        r.crcBitCount = 0;
        append(kKindResponse, v, at);
        addCrcBits(v, 8);
        const int index = ResponseIndex(uint8_t(v));
        if (index == kResponseWaitState)
            return kResponse;
        // Any other response carries no data, but status and CRC still follow.
        if (index != kResponseAccept) {
            r.configOpen = false;
            return kStatus;
        }
        const uint32_t flags = r.op ? r.op->flags : 0;
        if (flags & kOpStatus) {
            // For opcodes with the status flag, the response code itself can announce appended
            // data: modifiers 1 and 3 bring a header, 2 brings wires.
            const int modifier = ResponseModifier(uint8_t(v), &r.group);
            if (modifier == 1 || modifier == 3)
                return kRespHeader;
            if (modifier == 2)
                return kRespWires;
        }
        if (flags & kOpRespHeader) return kRespHeader;
        if (flags & kOpRespData) return kRespData;
        if (flags & kOpRespWires) return kRespWires;
        // The cycle type found in the command header can also call for a header in the response.
        if (r.cycle && (r.cycle->extra & kCycRespHeader)) return kRespHeader;
        return kStatus;
    }
    case kRespHeader: {
        const int next = readHeader(true, kStatus);
        return next == kUnknown ? kUnknown : next;
    }
    case kRespData: {
        const int count = r.op ? r.op->count : -1;
        if (count < 0)
            return kUnknown;
        for (int i = 0; i < count; ++i) {
            const int got = readByte(state, true, v, at);
            if (got != kRead)
                return ended(got);
            append(kKindRespData, v, at);
            addCrcBits(v, 8);
        }
        return kStatus;
    }
    case kRespWires:
        return readWires(true, kStatus);
    case kStatus: {
        applyConfiguration();
        for (int i = 0; i < 2; ++i) {
            const int got = readByte(state, true, v, at);
            if (got != kRead)
                return ended(got);
            append(kKindStatus, v, at);
            addCrcBits(v, 8);
        }
        return kRespCrc;
    }
    case kUnknown: {
        const int got = readField(r.lastRising, r.lastResponse, 8 / r.width, v, at);
        if (got == kFrameEnd && r.resetPending)
            linkReset();
        if (got != kRead)
            return ended(got);
        // Response bytes are marked where they were sampled, which is outputValid after the edge.
        if (!r.resetPending)
            append(kKindUnknown, v, r.lastResponse ? at + r.outputValid : at);
        return kUnknown;
    }
    default:
        return kOpcode;
    }
}

// Guesses the IO width from the first frame with an even clock, using its own cursor so the main
// one is not moved. Returns 1 if no frame qualifies.
int EspiDecoder::detectWidth(const SampleRange &range)
{
    const Run &r = m_r;
    SampleCursor c;
    if (!c.Init(m_cfg, range.start, range.end))
        return 1;
    c.ClearChannels();
    for (int s = kSlotCs; s <= kSlotIo3; ++s)
        c.AddChannel(r.ch[s]);
    uint8_t w[16];
    if (!c.Seek(range.start, w))
        return 1;
    const auto active = [&](const uint8_t *word) { return SampleCursor::Bit(word, r.ch[kSlotCs]) == r.csActiveHigh; };
    bool inFrame = active(w);
    bool previousSck = SampleCursor::Bit(w, r.ch[kSlotSck]);
    int edges = 0;
    bool seenHigh[4] = {}, seenLow[4] = {};
    std::vector<int64_t> edgeAt;
    int64_t p = 0;
    while (c.NextChange(&p, w)) {
        const bool sck = SampleCursor::Bit(w, r.ch[kSlotSck]);
        const bool nowActive = active(w);
        if (inFrame && !nowActive) {
            bool regular = edgeAt.size() > 8;
            if (regular) {
                // Clock periods against their mean: a frame with stalls or bursts is no sample.
                const double mean = double(edgeAt.back() - edgeAt.front()) / double(edgeAt.size() - 1);
                int64_t longest = 0, shortest = INT64_MAX;
                for (size_t i = 1; i < edgeAt.size(); ++i) {
                    longest = std::max(longest, edgeAt[i] - edgeAt[i - 1]);
                    shortest = std::min(shortest, edgeAt[i] - edgeAt[i - 1]);
                }
                // With a mean period of 10 samples, every period must be longer than 5 and shorter
                // than 15.
                regular = double(longest) < 1.5 * mean && double(shortest) > 0.5 * mean;
            }
            if (regular) {
                // Movement on IO2 or IO3 needs four lines, movement on IO1 alone needs two. A line
                // that held one level throughout counts as unused.
                if ((seenHigh[2] && seenLow[2]) || (seenHigh[3] && seenLow[3]))
                    return 4;
                return (seenHigh[1] && seenLow[1]) ? 2 : 1;
            }
            edges = 0;
            edgeAt.clear();
            std::fill(seenHigh, seenHigh + 4, false);
            std::fill(seenLow, seenLow + 4, false);
        }
        inFrame = nowActive;
        if (inFrame) {
            if (sck && !previousSck) {
                ++edges;
                edgeAt.push_back(p);
            }
            // Levels count just until the ninth rising edge. In single mode the first eight carry
            // the opcode, and the response that comes later would move IO1 and look like dual
            // mode.
            if (edges <= 8)
                for (int i = 0; i < 4; ++i) {
                    if (SampleCursor::Bit(w, r.ch[kSlotIo0 + i]))
                        seenHigh[i] = true;
                    else
                        seenLow[i] = true;
                }
        }
        previousSck = sck;
    }
    return 1;
}

// Decodes the whole range into the stores. Returns false if the data check refuses, if a needed
// channel is unusable or if the two stores end with different counts.
bool EspiDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    const uint32_t a = WordA(cfg), b = WordB(cfg);
    Run r;
    for (int s = 0; s < kSlotReset; ++s)
        r.ch[s] = cfg->iChannelMap[s];
    // The reset slot does not map straight across like the others: the options word chooses which
    // channel entry it uses.
    r.ch[kSlotReset] = cfg->iChannelMap[ResetSlot(a)];
    r.alertOption = a & kAlert;
    r.resetOption = b & kResetPin;
    r.glitch = a & kGlitchFilter;
    r.autoTiming = b & kAutoTiming;
    r.csActiveHigh = b & kCsActiveHigh;
    r.responseOnRising = b & kResponseOnRising;
    for (int s = kSlotCs; s <= kSlotIo3; ++s)
        if (!ChannelUsable(cfg, r.ch[s]))
            return false;
    if ((r.alertOption && !ChannelUsable(cfg, r.ch[kSlotAlert])) || (r.resetOption && !ChannelUsable(cfg, r.ch[kSlotReset])))
        return false;

    const SampleRange range = Espi::Range(cfg);
    SampleCursor cursor;
    m_cursor = &cursor;
    m_r = r;
    // The cursor lives on this stack frame, so m_cursor is set back to null on every way out.
    struct Detach {
        SampleCursor *&c;
        ~Detach() { c = nullptr; }
    } detach{m_cursor};
    const bool cursorReady = cursor.Init(cfg, range.start, range.end);
    const int64_t start = cursor.RangeStart(), end = cursor.RangeEnd();
    // A rate of 0 has no sample period, and above 10^12 samples/s the period is no picosecond:
    // no time can be told in samples, so only the closing record is left.
    const uint64_t rate = cfg->u64SampleRate;
    if (!cursorReady || rate == 0 || rate > uint64_t(kPicosPerSecond)) {
        append(kKindIdle, 0, cursorReady ? end : range.end);
        return Codes().Count() == Positions().Count();
    }
    Run &run = m_r;
    run.picoseconds = kPicosPerSecond / int64_t(rate);
    // Automatic timing starts with the values of the slowest row, which hold until the first
    // opcode has been measured.
    const int64_t outputValidNs = run.autoTiming ? 20 : int64_t(kOutputValidField.From(b));
    const int64_t deselectNs = run.autoTiming ? 50 : int64_t(kDeselectField.From(b));
    // At 400 MHz a sample lasts 2500 ps, so 8 ns is 3.2 samples and becomes 4.
    run.outputValid = toSamples(outputValidNs, run.picoseconds);
    run.deselect = toSamples(deselectNs, run.picoseconds);

    int width = 1 << IoMode(a);
    if (IoMode(a) == kIoModeDetect)
        width = detectWidth({start, end});
    run.width = run.pendingWidth = width;
    run.alertMode = run.pendingAlert = (a & kAlertFromPin) ? 1 : 0;

    cursor.ClearChannels();
    for (int s = 0; s < kSlotCount; ++s)
        if (ChannelUsable(cfg, run.ch[s]))
            cursor.AddChannel(run.ch[s]);
    if (run.glitch)
        for (int s = 0; s < kSlotCount; ++s)
            cursor.SetGlitchFilter(true, run.ch[s]);
    // Loads the levels at the start, against which readField compares the first change.
    cursor.Seek(start, run.word);
    run.current = start;
    // If CS# is already active, the start of that frame was missed, so its bytes are recorded raw
    // until it ends.
    int state = SampleCursor::Bit(run.word, run.ch[kSlotCs]) == run.csActiveHigh ? kUnknown : kOpcode;
    append(kKindIdle, 0, 0);

    ProgressGate progress = ProgressGate::Pass(cfg, start, end, 0);
    while (progress.Step(run.current)) {
        state = step(state);
        // The samples ran out in the middle of a state; what was recorded up to there stays.
        if (state < 0) {
            append(kKindIdle, 0, run.current);
            break;
        }
    }
    PluginStoreProgress(cfg, 750);
    // Closes the list at the end of the range. append drops it when the last record is already
    // idle with the same alert level.
    append(kKindIdle, 0, end);
    return Codes().Count() == Positions().Count();
}

// Publishes the stores only after a successful run with matching, non-empty contents, and
// otherwise returns 0. The count returned is of positions, which is two per record.
int64_t EspiDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0 || Codes().Count() != Positions().Count())
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

