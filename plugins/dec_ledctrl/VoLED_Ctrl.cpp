/*
 * Decodes a single-wire LED data line into records of a code and a position. RunDecode checks the
 * capture, clears the stores and sets the members that decode reads. decode then walks the level
 * changes, measures each pulse and hands its bit to countBit, which gathers fields and units and
 * writes their records. Long gaps and the end of the range write separators and start the unit
 * state afresh. m_colourMode decides the record layout in each of these steps, so it must be set
 * before the first record.
 */
#include "plugins/dec_ledctrl/VoLED_Ctrl.h"

#include "plugins/dec_ledctrl/LedCtrlSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <memory>

// Carries the half-built unit from one bit to the next. A reset gap restarts its counters, but
// size and fields stay the same for the whole decode.
struct VoLED_Ctrl::Unit {
    LedCtrl::BitSize size = LedCtrl::BitSize::k24;
    uint32_t kind = kLed;   // 0xF, 0xE, 0xD or 0xB
    int fields = 3;         // fields a unit
    uint32_t unitIndex = 0;
    int field = 0;          // the field being gathered
    int bits = 0;           // its bits so far
    uint32_t value = 0;
    uint32_t bytes[6] = {};
    int64_t start = 0;      // where the unit (its field, in value mode) began
    int64_t now = 0;        // the change being handled
    // In a 48-bit unit the even fields have 4 bits and the odd ones 12, and three such pairs make
    // the 48 bits.
    int fieldLength(int f) const { return size == LedCtrl::BitSize::k48 ? (f % 2 == 0 ? 4 : 12) : 8; }
};

namespace {

// Clamps the unit index so that it cannot spill into the kind nibble. LED 3, byte 1, value 0xAB
// gives 0xD00031AB, and LED 70000 is written as index 0xFFFF.
uint32_t ledFieldCode(uint32_t kind, uint32_t unit, int field, uint32_t value)
{
    if (kind == VoLED_Ctrl::kField48)
        return kind << 28 | std::min(unit, VoLED_Ctrl::kMaxLedIndex48) << 16 | uint32_t(field & 0xF) << 12 |
               (value & 0xFFF);
    return kind << 28 | std::min(unit, VoLED_Ctrl::kMaxUnitIndex) << 12 | uint32_t(field & 0xF) << 8 | (value & 0xFF);
}

} // namespace

bool VoLED_Ctrl::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    m_channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, m_channel))
        return false;
    // A sample period of 0 whole picoseconds (above 10^12 samples/s) has no threshold in samples.
    if (cfg->u64SampleRate == 0 || 1000000000000ull / cfg->u64SampleRate == 0)
        return false;
    ResetStores();
    auto cursor = std::make_unique<SampleCursor>();
    m_range = WatchOneChannel(*cursor, cfg, LedCtrl::Range(cfg), m_channel);
    // Six fields of 48 bits don't fit the packed 32-bit record, so the colour mode setting has no
    // effect on such units.
    m_colourMode = LedCtrl::ColourMode(cfg) && LedCtrl::BitSizeOf(cfg) != LedCtrl::BitSize::k48;
    decode(*cursor, LedCtrl::ResetHigh(cfg));
    cursor->Destroy();
    return true;
}

// Returns the index of the last record rather than the count, so an empty store gives -1.
int64_t VoLED_Ctrl::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return Positions().Count() - 1;
    PublishStores(cfg);
    return Positions().Count() - 1;
}

// The opening separator is single and later ones are doubled in colour mode. This keeps unit pairs
// at records 2k - 1 and 2k, where the colour report looks for them.
void VoLED_Ctrl::separator(int64_t at)
{
    AddRecord(kSeparator, at);
    if (m_colourMode && !m_firstRecord)
        AddRecord(kSeparator, at);
    m_firstRecord = false;
}

// Adds one bit, most significant first. The argument at is where the next bit begins, and it
// becomes the start of the next field or, in colour mode, of the next unit.
void VoLED_Ctrl::countBit(Unit &u, bool bit, int64_t at)
{
    if (u.bits == 0) {
        u.value = 0;
        u.bytes[u.field] = 0;
    }
    u.value = u.value * 2 + (bit ? 1 : 0);
    ++u.bits;
    if (u.bits < u.fieldLength(u.field))
        return;
    u.bytes[u.field] = u.value;
    if (!m_colourMode) {
        AddRecord(ledFieldCode(u.kind, u.unitIndex, u.field, u.value), u.start);
        u.start = at;
    }
    ++u.field;
    u.bits = 0;
    if (u.field < u.fields)
        return;
    if (m_colourMode) {
        // The first record carries the field count in place of a byte index, and the last byte as
        // its value. Bytes FF 00 10 of LED 0 give 0xD0000310 and 0xFF001000.
        const uint32_t codes[2] = {
            ledFieldCode(kLed, u.unitIndex, u.fields, u.value),
            u.bytes[0] << 24 | u.bytes[1] << 16 | u.bytes[2] << 8 | (u.fields > 3 ? u.bytes[3] : 0)};
        AddRecords(codes, 2, u.start);
        u.start = at;
    }
    // A 32-bit frame starts with C1, goes on to C2 and then stays on LEDs. The other sizes start
    // on a kind that these tests leave alone.
    if (u.kind == kC1)
        u.kind = kC2;
    else if (u.kind == kC2)
        u.kind = kLed;
    // Stops at the largest value instead of wrapping, so a very long frame never returns to index
    // 0.
    if (u.unitIndex < 0xFFFFFFFFu)
        ++u.unitIndex;
    u.field = 0;
    u.bits = 0;
    u.value = 0;
    std::fill(std::begin(u.bytes), std::end(u.bytes), 0u);
}

// Writes a field that a reset cut short. The bits 101 become 1010, which is 0x0A. The caller must
// clear the unit afterwards.
void VoLED_Ctrl::writeIncomplete(Unit &u)
{
    // The bits gathered, then one 0 bit.
    const uint32_t value = u.value * 2;
    if (!m_colourMode) {
        AddRecord(ledFieldCode(u.kind, u.unitIndex, u.field, value), u.start);
        return;
    }
    u.bytes[u.field] = value & 0xFF;
    const uint32_t codes[2] = {ledFieldCode(kLed, u.unitIndex, u.field, value),
                               u.bytes[0] << 24 | u.bytes[1] << 16 | u.bytes[2] << 8 |
                                   (u.fields > 3 ? u.bytes[3] : 0)};
    AddRecords(codes, 2, u.start);
}

void VoLED_Ctrl::decode(SampleCursor &cursor, bool invert)
{
    // RunDecode has refused rates that would make this 0. At 100 MHz it is 10000 ps, so a T1 min
    // of 600 ns gives a threshold of 60 samples and the 200 us gap gives 20,000.
    const uint64_t p = 1000000000000ull / m_cfg->u64SampleRate; // whole picoseconds a sample
    const double threshold = double(LedCtrl::T1MinNs(m_cfg)) * 1000.0 / double(p);
    const double resetGap = 2e8 / double(p);
    Unit u;
    u.size = LedCtrl::BitSizeOf(m_cfg);
    const uint32_t firstKind = u.size == LedCtrl::BitSize::k48 ? kField48
                               : u.size == LedCtrl::BitSize::k32 ? kC1
                                                                 : kLed;
    u.kind = firstKind;
    u.fields = u.size == LedCtrl::BitSize::k48 ? 6 : u.size == LedCtrl::BitSize::k32 ? 4 : 3;
    m_firstRecord = true;
    separator(0);
    const int64_t first = m_range.start, last = m_range.end;
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    const ChangeBit bit(m_channel);
    // The polarity is folded in here and at each change, so the rest of the loop can treat a high
    // level as the pulse.
    bool level = ChannelBit(m_channel).In(word) != invert;
    int64_t previous = first;
    u.start = first;
    // A bit is known at the fall of its pulse but is counted only at the next rise, because
    // countBit needs the place where the next bit starts.
    bool pending = false, pendingBit = false;
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const int64_t x = batch[i].position;
            const bool v = bit.In(batch[i]) != invert;
            if (v == level)
                continue; // the capture's closing run repeats the level
            u.now = x;
            const double duration = double(x - previous);
            if (duration > resetGap) {
                // The last pulse before the gap still waits for its rise. It must be counted
                // before the bits are checked and the unit cleared, or the frame would lose its
                // last bit.
                if (pending)
                    countBit(u, pendingBit, x);
                pending = false;
                if (u.bits != 0)
                    writeIncomplete(u);
                // The separator stands at the last change before the gap, while the new frame
                // starts at x, the change after it.
                separator(previous);
                u.bits = 0;
                u.field = 0;
                u.unitIndex = 0;
                u.value = 0;
                std::fill(std::begin(u.bytes), std::end(u.bytes), 0u);
                u.kind = firstKind;
                u.start = x;
            } else if (level && !v) {
                pending = true;
                // The comparison is strict, so a pulse exactly as long as the threshold is a 0.
                pendingBit = duration > threshold;
            } else if (!level && v && pending) {
                countBit(u, pendingBit, x);
                pending = false;
            }
            previous = x;
            level = v;
        }
        // The host's stop, or an empty stretch: what was written stays, without the end.
        if (!progress.Step(batch[n - 1].position))
            return;
    }
    // No rise follows the last pulse, so its own fall serves as the end of the bit.
    if (pending)
        countBit(u, pendingBit, previous);
    // An unfinished field is not written here. The separator stands at its start, or at the last
    // fall when the final bit completed a field.
    separator(u.start);
    // Written directly and not through separator(), so it stays single in colour mode as well.
    AddRecord(kSeparator, last);
}
