/*
 * Decodes six sampled lines into pairs of a kind word and a value. Analyse sets up the range, the
 * timings and the part, then runs a state machine in which each state reads clocks, stores pairs
 * and returns the number of the next state; a negative number ends the loop. Line changes come
 * from one forward queue, which can also be searched ahead without moving the walk. The states
 * share the current command, the number of data lines and the edges of the last read, so a state
 * must set the line count before handing over.
 */
#include "plugins/dec_spi_nand/VoSPINAND.h"

#include "plugins/dec_spi_nand/SpiNandSettings.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace SpiNand;

namespace {

// These are bit numbers in the packed line word and also indexes into the channel map, so the
// order must match the stored channels and their names.
constexpr int kCs = 0, kSck = 1, kSo0 = 2, kSo1 = 3, kSo2 = 4, kHold = 5;

inline bool bit(uint32_t lines, int signal) { return (lines >> signal) & 1; }

} // namespace

// ---- the changes ahead of the walk ----

void VoSPINAND::Changes::Start(SampleCursor *cursor, const int32_t *channels, int64_t position, uint32_t lines)
{
    m_cursor = cursor;
    for (int s = 0; s < 6; ++s)
        m_bits[s] = ChangeBit(channels[s]);
    // The starting levels count as the current change, so the first edge is judged against the
    // real level at the range start.
    m_current = {position, lines};
    m_ahead.clear();
    m_ended = false;
}

bool VoSPINAND::Changes::fetch()
{
    if (m_ended)
        return false;
    // A batch of changes at a time: nothing but these reads walks the cursor, so reading
    // further ahead than asked changes nothing the walk sees.
    constexpr int kBatch = 128;
    CursorChange batch[kBatch];
    const int n = m_cursor->NextChanges(batch, kBatch);
    // Remembering the end keeps later calls from asking the cursor again.
    if (n <= 0) {
        m_ended = true;
        return false;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t lines = 0;
        // Moves each signal from its channel to its fixed bit: SCK wired to channel 9 still lands
        // in bit 1.
        for (int s = 0; s < 6; ++s)
            lines |= uint32_t(m_bits[s].In(batch[i])) << s;
        m_ahead.push_back({batch[i].position, lines});
    }
    return true;
}

bool VoSPINAND::Changes::Next()
{
    // At the end of the data the current change stays as it was, so its position can still be used
    // for the closing idle pair.
    if (m_ahead.empty() && !fetch())
        return false;
    m_current = m_ahead.front();
    m_ahead.pop_front();
    return true;
}

// Returns the levels in force at a position at or after the current change, without moving the
// walk. With changes at 100 and 104, position 103 gets the levels of 100 and position 104 those of
// 104.
uint32_t VoSPINAND::Changes::LinesAt(int64_t position)
{
    while ((m_ahead.empty() || m_ahead.back().position <= position) && fetch()) {
    }
    uint32_t lines = m_current.lines;
    for (const Change &c : m_ahead) {
        if (c.position > position)
            break;
        lines = c.lines;
    }
    return lines;
}

// Tells whether a signal that is high now stays so for the given samples; the caller must have
// checked the present level. From 1000 with 5 samples, a fall at 1004 fails and one at 1005
// passes.
bool VoSPINAND::Changes::StaysHigh(int signal, int64_t samples)
{
    const int64_t until = m_current.position + samples;
    for (size_t i = 0;; ++i) {
        if (i == m_ahead.size() && !fetch())
            return true; // the end of the data
        const Change &c = m_ahead[i];
        if (c.position >= until)
            return true;
        if (!bit(c.lines, signal))
            return false;
    }
}

// ---- the decode ----

VoSPINAND::~VoSPINAND()
{
    CloseReport();
}

int64_t VoSPINAND::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    // A failed or empty decode clears both pointers, so the configuration does not keep pointing
    // at older records.
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0) {
        cfg->pCodes = nullptr;
        cfg->pPositions = nullptr;
        return 0;
    }
    PublishStores(cfg);
    return Positions().Count();
}

// Stores two entries at the same position. The kind word carries mode and command index, so labels
// and report can resolve the command later without repeating the decode.
void VoSPINAND::addPair(uint32_t kind, uint32_t value, int64_t position)
{
    const uint32_t codes[2] = {KindWord(m_selection.Mode(), uint32_t(m_command), kind), value};
    AddRecords(codes, 2, position);
    m_lastKind = kind;
}

void VoSPINAND::addIdle(int64_t position)
{
    // Several paths close a command, and this test keeps them from writing two idle pairs in a
    // row.
    if (m_lastKind != kIdle)
        addPair(kIdle, 0, position);
}

bool VoSPINAND::Analyse(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    SampleCursor cursor;
    if (DataCheckRefuses(&cursor, cfg) || !ChannelsUsable(cfg, 6))
        return false;
    ResetStores();
    const DecodeRangeRule rule{DecodeRangeRule::Start0::kSample1, DecodeRangeRule::End0::kCaptureEnd,
                               DecodeRangeRule::Swap::kWhenLess};
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    for (int s = 0; s < 6; ++s)
        m_channels[s] = cfg->iChannelMap[s];

    const uint64_t rate = cfg->u64SampleRate;
    // The sample period in picoseconds, at least 1 so that it can be divided by; 0 stands for an
    // unknown rate and turns the delays off.
    const int64_t period = rate == 0 ? 0 : std::max<int64_t>(int64_t(1000000000000ull / rate), 1);
    // Rounds up to whole samples: at 100 MHz the period is 10000 ps, so 50 ns becomes 5 samples
    // and 15 ns becomes 2.
    auto samples = [&](uint32_t ns) { return period == 0 ? 0 : (int64_t(ns) * 1000 + period - 1) / period; };
    m_latchRising = (cfg->wDecoderFlags & kLatchRising) != 0;
    // When data is latched on the rising edge it is read at the edge itself, so no output delay is
    // added.
    m_tclqv = m_latchRising ? 0 : samples(Tclqv(cfg));
    m_tcsh = samples(Tcsh(cfg));
    m_referHold = ReferHold(cfg);

    m_command = 0;
    m_lastKind = kOpcode; // the opening idle pair is always written
    m_active = false;
    cursor.Init(cfg, range.start, range.end);
    const bool selected = m_selection.Select(Vendor(cfg), PartIndex(cfg));
    if (selected) {
        m_selection.BuildLookup(StartupMode(cfg));
    }
    addPair(kIdle, 0, 0);
    if (selected) {
        m_first = cursor.RangeStart();
        m_last = cursor.RangeEnd();
        cursor.ClearChannels();
        for (int s = 0; s < 6; ++s)
            cursor.AddChannel(m_channels[s]);
        uint8_t word[16] = {};
        cursor.Seek(m_first, word);
        uint32_t lines = 0;
        for (int s = 0; s < 6; ++s)
            lines |= uint32_t(SampleCursor::Bit(word, m_channels[s])) << s;
        // The queue starts only after the seek, which supplies the levels at the first position;
        // from here on the cursor belongs to the queue.
        m_changes.Start(&cursor, m_channels, m_first, lines);
        m_lines = 1;
        // Scales the walk to 0 to 500: a range of 1,000,000 samples gives 2000. Ranges under 1000
        // samples give 0, which switches the progress off.
        const int64_t divisor = ((m_last - m_first) / 1000) * 2;
        uint8_t passes = 0;
        int state = 0;
        while (state >= 0) {
            if (PluginStopRequested(cfg))
                break; // what was found is closed and published
            // The 8-bit counter wraps, so progress is stored once in 256 passes.
            if (passes++ == 0 && divisor != 0)
                PluginStoreProgress(cfg, int32_t((m_changes.Current().position - m_first) / divisor));
            switch (state) {
            case 0: state = opcodeState(); break;
            case 1: state = addressState(); break;
            case 2: state = dummyState(false); break;
            case 3: state = dataState(); break;
            case 4: state = idleState(); break;
            case 5: state = unknownState(); break;
            case 6: state = dummyState(true); break;
            default: state = -1; break;
            }
        }
        m_active = false;
        addIdle(m_changes.Current().position);
    }
    PluginStoreProgress(cfg, 750);
    // One single entry in each store, after the pairs, marks the end of the range; the report's
    // loop bound relies on it.
    Codes().Append(kIdle);
    Positions().Append(cursor.RangeEnd());
    return Codes().Count() == Positions().Count();
}

// Called while CS# is high. Once an opcode is known, CS# must stay high for tCSH to end the
// command; before that, any high level ends the read at once.
bool VoSPINAND::commandEnded()
{
    if (m_active && !m_changes.StaysHigh(kCs, m_tcsh))
        return false; // a CS# pulse shorter than tCSH
    m_active = false;
    addIdle(m_changes.Current().position);
    return true;
}

uint32_t VoSPINAND::sampleLines(int64_t position, bool hostSide)
{
    // The host's data is read at the edge, the device's only after tCLQV, which may lie beyond
    // changes the walk has not reached yet.
    const uint32_t l = m_changes.LinesAt(hostSide ? position : position + m_tclqv);
    switch (m_lines) {
    case 1: return uint32_t(bit(l, hostSide ? kSo0 : kSo1));
    case 2: return uint32_t(bit(l, kSo1)) << 1 | uint32_t(bit(l, kSo0));
    default:
        // The highest line carries the highest bit, so on four lines the clocks 1010 and 0101 make
        // 0xA5.
        return uint32_t(bit(l, kHold)) << 3 | uint32_t(bit(l, kSo2)) << 2 | uint32_t(bit(l, kSo1)) << 1 |
               uint32_t(bit(l, kSo0));
    }
}

// Collects n clocks of the wanted edge, most significant bits first, and notes their positions. A
// negative n means one byte: 8, 4 or 2 clocks on 1, 2 or 4 lines. An interrupted read leaves a
// partial value that the callers drop.
VoSPINAND::Read VoSPINAND::readClocks(int edgeKind, bool hostSide, int n, uint32_t *value)
{
    if (n < 0)
        n = 8 / m_lines;
    m_edges.clear();
    *value = 0;
    bool previous = bit(m_changes.Current().lines, kSck);
    const uint32_t mask = (1u << m_lines) - 1;
    while (int(m_edges.size()) < n) {
        if (!m_changes.Next())
            return Read::kEnd;
        const Change c = m_changes.Current();
        if (bit(c.lines, kCs) && commandEnded())
            return Read::kEnded;
        const bool sck = bit(c.lines, kSck);
        // HOLD# low suspends the clock if the setting asks for it, except on four lines, where
        // that line carries data.
        if (sck != previous && (m_lines == 4 || !m_referHold || bit(c.lines, kHold))) {
            const bool rising = sck;
            if (edgeKind == kBoth || (edgeKind == kRising) == rising) {
                *value = *value << m_lines | (sampleLines(c.position, hostSide) & mask);
                m_edges.push_back(c.position);
            }
        }
        // Updated for ignored edges too, so a level change during HOLD# is not taken for an edge
        // afterwards.
        previous = sck;
    }
    // Kept only for completed reads; idleState repeats them for bytes past the command's end.
    m_lastEdgeKind = edgeKind;
    m_lastHostSide = hostSide;
    return Read::kDone;
}

// Reads both directions at once for an unknown opcode, whose data direction is not known: SI on
// rising edges, SO after falling ones. Only the first rising edge is noted, as the position of the
// pair.
VoSPINAND::Read VoSPINAND::readPair(uint32_t *host, uint32_t *device)
{
    int hostBits = 0, deviceBits = 0;
    *host = *device = 0;
    m_edges.clear();
    bool previous = bit(m_changes.Current().lines, kSck);
    while (hostBits < 8 || deviceBits < 8) {
        if (!m_changes.Next())
            return Read::kEnd;
        const Change c = m_changes.Current();
        if (bit(c.lines, kCs) && m_changes.StaysHigh(kCs, m_tcsh)) {
            m_active = false;
            addIdle(c.position);
            return Read::kEnded;
        }
        const bool sck = bit(c.lines, kSck);
        if (sck != previous && (!m_referHold || bit(c.lines, kHold))) {
            if (sck) {
                if (hostBits == 8)
                    break; // a ninth rising edge: the pair ends early
                *host = *host << 1 | uint32_t(bit(c.lines, kSo0));
                if (hostBits++ == 0)
                    m_edges.push_back(c.position);
            } else if (deviceBits < 8) {
                *device = *device << 1 | uint32_t(bit(m_changes.LinesAt(c.position + m_tclqv), kSo1));
                ++deviceBits;
            }
        }
        previous = sck;
    }
    return Read::kDone;
}

int VoSPINAND::opcodeState()
{
    m_lines = 1;
    m_feature = false;
    uint32_t opcode = 0;
    const Read r = readClocks(kRising, true, 8, &opcode);
    if (r != Read::kDone)
        return interrupted(r);
    // The command is looked up before the pair is stored, because the kind word carries its index.
    m_command = m_selection.Lookup(uint8_t(opcode));
    addPair(kOpcode, opcode, m_edges.front());
    // From here on, CS# pulses shorter than tCSH no longer end the command.
    m_active = true;
    m_remaining = command().dataCount;
    if (m_command == m_selection.UnknownIndex())
        return 5;
    return afterOpcode(false);
}

// Chooses what follows the opcode. Dummy bits ahead of the address come first, and dummyState then
// calls back with preDone set so that they are not read twice. A dataCount of -1 means data
// without a fixed end.
int VoSPINAND::afterOpcode(bool preDone)
{
    const NandCommand &c = command();
    if (!preDone && c.preAddressDummyBits > 0)
        return 6;
    if (c.addressBytes > 0) {
        m_lines = c.addressLines;
        m_feature = (c.flags & kNandFeature) != 0;
        return 1;
    }
    if (c.dummyBits > 0) {
        m_lines = c.addressLines;
        return 2;
    }
    if (c.dataCount <= 0 && c.dataCount != -1)
        return 4;
    m_lines = c.dataLines;
    return 3;
}

int VoSPINAND::addressState()
{
    const NandCommand &c = command();
    m_featureAddress = -1;
    const int edge = (c.flags & kNandDtrAddress) ? kBoth : kRising;
    uint32_t address = 0, byte = 0;
    for (int i = 0; i < c.addressBytes; ++i) {
        const Read r = readClocks(edge, true, -1, &byte);
        if (r != Read::kDone)
            return interrupted(r);
        if (i == 0) {
            address = byte;
            addPair(kAddress, address, m_edges.front());
        } else {
            // Every further byte joins the address record of the first.
            address = address << 8 | byte;
            // The value is the second entry of its pair, so the last code is the address so far:
            // 0x12 followed by 0x34 becomes 0x1234. An address cut short keeps the bytes already
            // read.
            Codes().Set(Codes().Count() - 1, address);
        }
    }
    if (c.dummyBits > 0) {
        m_lines = c.addressLines;
        return 2;
    }
    if (c.dataCount <= 0 && c.dataCount != -1)
        return 4;
    // The last address byte selects the feature register. It is set only when data follows
    // directly, so after dummy bits it stays -1.
    m_featureAddress = int32_t(byte);
    m_lines = c.dataLines;
    return 3;
}

int VoSPINAND::dummyState(bool pre)
{
    const NandCommand &c = command();
    const int edge = !pre && (c.flags & kNandDtrAddress) ? kBoth : kRising;
    for (int n = pre ? c.preAddressDummyBits : c.dummyBits; n > 0; n -= 8) {
        uint32_t value = 0;
        // Bits are shared among the lines, with at least one clock: 8 bits on four lines take 2
        // clocks. On one line, 12 bits become two pairs of 8 and 4 clocks.
        const Read r = readClocks(edge, true, std::max(std::min(n, 8) / m_lines, 1), &value);
        if (r != Read::kDone)
            return interrupted(r);
        addPair(kDummy, value, m_edges.front());
    }
    if (pre)
        return afterOpcode(true);
    if (c.dataCount <= 0 && c.dataCount != -1)
        return 4;
    m_lines = c.dataLines;
    return 3;
}

int VoSPINAND::dataState()
{
    const NandCommand &c = command();
    const bool host = c.direction == 0;
    // Device data is taken from the falling edge unless the settings choose the rising one; host
    // data uses the rising edge, and double rate uses both.
    const int edge = (c.flags & kNandDtrData) ? kBoth : (!host && !m_latchRising ? kFalling : kRising);
    uint32_t value = 0;
    const Read r = readClocks(edge, host, -1, &value);
    if (r != Read::kDone)
        return interrupted(r);
    // Device bytes are placed at the moment they were sampled, tCLQV after the edge.
    addPair(m_remaining == -1 ? kStream : kData, value & 0xFF, m_edges.front() + (host ? 0 : m_tclqv));
    // Each byte moved at a feature address, in either direction, is passed to the part's tables,
    // so they follow the register while decoding goes on.
    if (m_feature && m_featureAddress >= 0)
        m_selection.UpdateFeatureBits(m_featureAddress, uint8_t(value));
    if (m_remaining > 0) {
        --m_remaining;
        return 3;
    }
    return m_remaining == -1 ? 3 : 4;
}

int VoSPINAND::idleState()
{
    uint32_t value = 0;
    // Clocks after the command's end are read like the last completed read, with the same edge,
    // side and line count, and stored as extra bytes until CS# ends the command.
    const Read r = readClocks(m_lastEdgeKind, m_lastHostSide, -1, &value);
    if (r != Read::kDone)
        return interrupted(r);
    addPair(kExtra, value & 0xFF, m_edges.front() + (m_lastHostSide ? 0 : m_tclqv));
    return 4;
}

int VoSPINAND::unknownState()
{
    m_lines = 1;
    uint32_t host = 0, device = 0;
    const Read r = readPair(&host, &device);
    if (r != Read::kDone)
        return interrupted(r);
    if (!m_edges.empty())
        addPair(kUnknownPair, host << 8 | device, m_edges.front());
    // Nothing is known about the length, so pairs are read until a read is interrupted.
    return 5;
}
