// ZD5T_HW: trigger settings objects into the trigger fields of the live register image, and the
// pattern table that follows the image for pattern triggers.
#include "libs/scopehw/core/PatternDurationBlock.h"
#include "libs/scopehw/core/ZD5T_HW.h"

#include "common/scope/TrigParamStandard.h"

#include <algorithm>
#include <cstring>

namespace scopehw {

namespace {

// Translates a trigger settings object into the live register image: a mode byte, a type word,
// source and level slots, and time limits. ConvertTriggerSettings takes one of three routes: a
// fixed setup for a nonzero stack position, a protocol program appended to the image, or a type
// word built up from whichever parameter casts succeed. The pattern type then goes through
// BuildPatternTable, which fills the appended table and also edits the image and the pending type
// word, so it has to run before that word is stored. Scales, probe factors, offsets and the
// resolution code are read from the object and must be current beforehand.
constexpr uint32_t kKeptTypeBits = (1u << 23) | (1u << 29) | (1u << 30);
// Time fields are 36 bits wide inside 64-bit registers. Writers replace these low bits and leave
// the upper 28 alone.
constexpr uint64_t kMask36 = (uint64_t(1) << 36) - 1;

// The slope rule: 0 gives 01, 1 gives 10, 2 (either) gives 11.
uint32_t slopeBits(int32_t s)
{
    // Two inequality tests, so a value outside 0-2 also yields 11, the same as "either".
    return (s != 1 ? 1u : 0u) | (s != 0 ? 2u : 0u);
}

int protocolModeCode(int id)
{
    // The mask keeps the low 13 bits, so an id with higher bits set still matches: 0x3001 reduces
    // to 0x1001, which is 4097, and returns 11.
    switch (id & 0x1FFF) {
    case 4097: return 11;
    case 4098: return 6;
    case 4099: return 8;
    case 4100: return 12;
    case 4101: case 4116: return 30;
    case 4102: return 17;
    case 4103: case 4104: case 4106: case 4113: case 4119: return 3;
    case 4105: return 7;
    case 4107: return 20;
    case 4108: return 21;
    case 4109: return 9;
    case 4110: return 23;
    case 4111: return 27;
    case 4112: case 4126: return 4;
    case 4114: return 10;
    case 4115: return 22;
    case 4117: return 15;
    case 4118: return 26;
    case 4121: return 5;
    case 4122: return 18;
    case 4123: return 19;
    case 4124: return 28;
    case 4125: return 25;
    case 4127: return 14;
    case 4128: case 4130: return 13;
    case 4129: return 2;
    default: return -1;   // 4120 and the rest keep the byte
    }
}

// Qualifier entries of types 9 and 10 by condition: (first bit, second bit, qualifier). Conditions
// outside 0-3 have none: both bits and the qualifier clear.
void qualifierEntry(int32_t condition, uint32_t &first, uint32_t &second, uint32_t &qualifier)
{
    // The row index is the condition. Even conditions set the first bit, odd ones the second, and
    // conditions 2 and 3 add the qualifier.
    static const uint32_t kEntries[4][3] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    first = second = qualifier = 0;
    if (condition >= 0 && condition <= 3) {
        first = kEntries[condition][0];
        second = kEntries[condition][1];
        qualifier = kEntries[condition][2];
    }
}

// Little-endian fields of the pattern table.
template <typename T> void put(std::vector<uint8_t> &t, size_t at, T v)
{
    // Copying bytes avoids alignment and aliasing trouble. There is no bounds check: the caller
    // must keep at plus the size of T within the table.
    std::memcpy(t.data() + at, &v, sizeof v);
}
template <typename T> T get(const std::vector<uint8_t> &t, size_t at)
{
    T v;
    std::memcpy(&v, t.data() + at, sizeof v);
    return v;
}

} // namespace

// Scales the value by its unit, then divides by the tick of the current resolution code and
// truncates. For example, 5 in unit 1 at code 2 is 5 * 1000 / 10 = 500. Negative values give 0, an
// unknown unit counts as factor 1, and bits above the 36th are dropped, not clamped.
uint64_t ZD5T_HW::TriggerTimeCount(double value, int32_t unit) const
{
    static const double kUnit[4] = {1, 1e3, 1e6, 1e9};
    static const double kTick[5] = {1, 2, 10, 10, 10};
    const int a = live_.resolutionCode();
    const double v = value * kUnit[unit >= 0 && unit <= 3 ? unit : 0] / kTick[a <= 4 ? a : 0];
    return (v > 0 ? static_cast<uint64_t>(v) : 0u) & kMask36;
}

void ZD5T_HW::ConvertTriggerSettings(const TrigParam *t)
{
    if (!t)
        return;
    const int tid = t->GetTypeId();
    // The comparison must come before the new id is stored. The flag is only raised here, so a
    // repeat call with the same id does not lower it.
    if (tid != protocolId_)
        protocolChanged_ = true;
    protocolId_ = tid;
    RegisterImage &img = live_;
    // At a nonzero stack position the settings are ignored apart from their id: type bit 0 is set,
    // source slot 0 becomes 4 and the other three slots 0. Level codes and time limits stay as
    // they were.
    if (stackPosition_ != 0) {
        img.bytes[34] = 0;
        img.setBit(reg::Control, 10, true);
        img.setU32(reg::TypeWord, (img.u32(reg::TypeWord) & kKeptTypeBits) | 1u);
        img.setU32(reg::Video, img.u32(reg::Video) & 0xE000FF00u);
        img.setBits(reg::TriggerMode, 0, 12, 4);
        img.setBit(reg::TriggerMode, 29, true);
        return;
    }
    patternTable_ = false;
    const int a = img.resolutionCode();
    // Both helpers refer values to the probe tip, so a scale of 1000 with a probe factor of 10
    // becomes 100. The zero test prevents a division by zero; without a usable channel the scale
    // is 0 and the level passes through unchanged.
    auto perDiv = [this](int c) { return c >= 0 && c <= 3 && probe_[c] != 0 ? static_cast<int32_t>(voltDiv_[c] / probe_[c]) : 0; };
    auto atTip = [this](int c, int64_t level) { return c >= 0 && c <= 3 && probe_[c] != 0 ? static_cast<int64_t>(level / probe_[c]) : level; };

    // Bit 12 of the id marks the protocol triggers, which get a program block instead of type bits
    // and time limits.
    if (tid & 0x1000) {
        const int mode = protocolModeCode(tid);
        if (mode >= 0)
            img.bytes[34] = static_cast<uint8_t>(mode);
        img.setU32(reg::TypeWord, img.u32(reg::TypeWord) & kKeptTypeBits);
        img.setBits(reg::PatternValue, 0, 24, 0xFFFFFFu);
        img.setU32(reg::Video, img.u32(reg::Video) & 0xE000FF00u);
        img.setBit(reg::TriggerMode, 29, !t->GetProtocolFlag());
        // Indexed by channel, not by slot as in the analog path below. Channels the settings don't
        // name end up with code 0, and if a source repeats, the later entry wins.
        uint16_t codes[4] = {};
        for (int i = 0; i < std::min(t->GetChannelCount(), 4); ++i) {
            const int c = t->GetSource(i);
            if (c >= 0 && c <= 3)
                codes[c] = static_cast<uint16_t>(LevelToDacCode(a, c, perDiv(c), atTip(c, t->GetLevel(i))));
        }
        for (int c = 0; c < 4; ++c)
            img.setU16(reg::LevelCodes + 2 * size_t(c), codes[c]);
        // Slot n is pointed at channel n, which matches the channel-indexed level codes written
        // just above.
        img.setBits(reg::TriggerMode, 0, 12, 0u | 1u << 3 | 2u << 6 | 3u << 9);
        // The resolution code (bits 21-23) and the logic-analyser bit select the block's form.
        const int code = img.resolutionCode() * 256 + (img.logic() ? 1 : 0);
        // Only resolution code 0 without the logic bit passes false. Code 2 without it gives 512,
        // hence true.
        const QByteArray block = t->GetProgram(code != 0, 16);
        img.extra.assign(block.begin(), block.end());
        return;
    }

    // Drops a program or pattern table left by an earlier trigger, which would otherwise still
    // follow the image.
    img.extra.clear();
    img.bytes[34] = tid == 1 ? 1 : 0;
    const auto *edge = TrigParamCast<TrigParam_Edge>(t);
    const auto *video = TrigParamCast<TrigParam_Video>(t);
    const auto *width = TrigParamCast<TrigParam_Width>(t);
    const auto *timeout = TrigParamCast<TrigParam_Timeout>(t);
    const auto *runt = TrigParamCast<TrigParam_Runt>(t);
    const auto *transition = TrigParamCast<TrigParam_Transition>(t);
    const auto *setupHold = TrigParamCast<TrigParam_SetupHold>(t);
    const auto *bTrig = TrigParamCast<TrigParam_B_Trig>(t);
    const auto *bEvent = TrigParamCast<TrigParam_B_Event>(t);
    const auto *window = TrigParamCast<TrigParam_Window>(t);
    const auto *pattern = TrigParamCast<TrigParam_Pattern>(t);

    // The type word is collected in a local and stored at the very end, because later blocks
    // revise bits set earlier.
    uint32_t tw = img.u32(reg::TypeWord) & kKeptTypeBits;
    if (edge)
        tw |= slopeBits(edge->iSlope);
    if (pattern)
        tw |= 1u << 3;
    uint32_t q1 = 0, q2 = 0, qualifier = 0;
    if (bTrig) {
        qualifierEntry(bTrig->iCondition[0], q1, q2, qualifier);
        tw |= q1 << 4 | q2 << 5;
        // The first time goes into the second limit register; the first limit is not touched for
        // this type.
        img.setU64(reg::TimeLimit2, (img.u64(reg::TimeLimit2) & ~kMask36) | TriggerTimeCount(bTrig->tTime[0].dbTime, bTrig->tTime[0].iUnit));
    }
    if (width)
        tw |= slopeBits(width->iCondition) << 6;
    if (timeout)
        tw |= slopeBits(timeout->iCondition) << 8;
    if (runt)
        tw |= slopeBits(runt->iCondition) << 10;
    if (transition)
        tw |= slopeBits(transition->iCondition[0]) << 12;
    if (setupHold)
        tw |= slopeBits(setupHold->iCondition[0]) << 14 | slopeBits(setupHold->iCondition[1]) << 16;
    if (bEvent) {
        qualifierEntry(bEvent->iCondition[0], q1, q2, qualifier);
        tw |= q1 << 20 | q2 << 21;
        // Here the second condition entry is a 24-bit number, not a choice. Other types load all
        // ones instead.
        img.setBits(reg::PatternValue, 0, 24, static_cast<uint32_t>(bEvent->iCondition[1]) & 0xFFFFFFu);
    } else {
        img.setBits(reg::PatternValue, 0, 24, 0xFFFFFFu);
    }
    if (bTrig || bEvent)
        img.setBits(reg::Qualifier, 0, 4, qualifier);
    if (window)
        tw |= 1u << 22;
    // Bits 24-25 hold the comparison. Width modes 4 and 5 are cut to 0 and 1 by the two-bit mask,
    // and the width block below replaces them with 2 and 3.
    int32_t condition = width ? width->iMode : runt ? runt->iMode : transition ? transition->iCondition[1] : pattern ? pattern->iCondition[2] : 0;
    if (width || runt || transition || pattern)
        tw |= (static_cast<uint32_t>(condition) & 3u) << 24;
    img.setBit(reg::TriggerMode, 29, true);

    uint32_t videoWord = img.u32(reg::Video) & 0xE000FF00u;
    if (video)
        videoWord |= 1u | 1u << 3 | 1u << 4 | (static_cast<uint32_t>(video->GetSource(0)) & 3u) << 1
                     | (static_cast<uint32_t>(video->iTrigOn) & 7u) << 5 | (static_cast<uint32_t>(video->iLine) & 0x1FFFu) << 16;
    img.setU32(reg::Video, videoWord);

    // Levels and their sources. A source past the analog channels is the "no channel" 4: its
    // level code is the mid code and it takes no offset.
    const bool offsetLevels = img.bit(reg::TriggerCoupling, 31) && !img.bit(reg::TriggerCoupling, 30);
    // Starts from the codes already in the image, so slots beyond the channel count keep their
    // values.
    uint16_t level[4];
    for (int i = 0; i < 4; ++i)
        level[i] = img.u16(reg::LevelCodes + 2 * size_t(i));
    for (int i = 0; i < std::min(t->GetChannelCount(), 4); ++i) {
        int c = t->GetSource(i);
        // A source of exactly 4 is accepted as it is; only values outside 0-4 also set bit 31.
        // That bit is not among the kept ones, so it starts clear, and once set it disables the
        // offset for the remaining slots too.
        if (c < 0 || c > 4) {
            tw |= 1u << 31;
            c = 4;
        }
        const int32_t X = perDiv(c);
        // The offset is multiplied by the per-division scale to bring it into the level's unit
        // before it is subtracted.
        const int64_t e = offsetLevels && !(tw >> 31) && c < 4 ? static_cast<int64_t>(X * offset_[c]) : 0;
        level[i] = static_cast<uint16_t>(LevelToDacCode(a, c, X, atTip(c, t->GetLevel(i)) - e));
        img.setBits(reg::TriggerMode, 3 * i, 3, static_cast<uint32_t>(c));
    }
    if (bTrig || bEvent) {
        // The second source folds into the first slot's field.
        const uint32_t s0 = img.u32(reg::TriggerMode) & 7u, s1 = (img.u32(reg::TriggerMode) >> 3) & 7u;
        img.setBits(reg::TriggerMode, 0, 3, s0 ^ s1);
        img.setBits(reg::TriggerMode, 3, 3, 0);
    }
    auto setLimits = [&img](uint64_t l1, uint64_t l2) {
        img.setU64(reg::TimeLimit1, (img.u64(reg::TimeLimit1) & ~kMask36) | (l1 & kMask36));
        img.setU64(reg::TimeLimit2, (img.u64(reg::TimeLimit2) & ~kMask36) | (l2 & kMask36));
    };
    // The video source travels in the video word, so slot 0 is set to "no channel" and the low
    // type bits are forced to 001.
    if (video) {
        img.setBits(reg::TriggerMode, 0, 3, 4);
        tw = (tw & ~6u) | 1u;
    }
    // Keeps the higher DAC code in slot 0. Both codes must be computed by now and not yet written
    // back.
    if ((runt || transition || window) && level[0] < level[1])
        std::swap(level[0], level[1]);
    if (width) {
        const TrigTime &v1 = width->tTime[0], &v2 = width->tTime[1];
        img.setBits(reg::Qualifier, 0, 4, 0);
        switch (width->iMode) {
        case 0: case 1: setLimits(TriggerTimeCount(v1.dbTime, v1.iUnit), TriggerTimeCount(v1.dbTime, v1.iUnit)); break;
        // One time becomes a band of 5% either side: 1000 gives limits from 950 to 1050 before
        // tick scaling.
        case 2: case 3:
            setLimits(TriggerTimeCount(v1.dbTime * 0.95, v1.iUnit), TriggerTimeCount(v1.dbTime * 1.05, v1.iUnit));
            break;
        // A range between two times, widened by 5% at each end: 100 and 200 become 95 and 210.
        case 4: case 5:
            tw = (tw & ~(3u << 24)) | (width->iMode == 4 ? 2u : 3u) << 24;
            setLimits(TriggerTimeCount(v1.dbTime * 0.95, v1.iUnit), TriggerTimeCount(v2.dbTime * 1.05, v2.iUnit));
            break;
        default: break;
        }
    }
    if (runt || transition) {
        const TrigTime &v1 = runt ? runt->tTime[0] : transition->tTime[0];
        const int32_t cond = runt ? runt->iMode : transition->iCondition[1];
        // A zero runt time is tested first and sets both limits to the largest 36-bit count,
        // whatever the condition.
        if (runt && v1.dbTime == 0)
            setLimits(kMask36, kMask36);
        else if (cond == 0 || cond == 1)
            setLimits(TriggerTimeCount(v1.dbTime, v1.iUnit), TriggerTimeCount(v1.dbTime, v1.iUnit));
        else if (cond == 2 || cond == 3)
            setLimits(TriggerTimeCount(v1.dbTime * 0.95, v1.iUnit), TriggerTimeCount(v1.dbTime * 1.05, v1.iUnit));
    }
    // The comparison is forced to 1 whatever was collected above, with the time in the second
    // limit and 0 in the first.
    if (timeout) {
        tw = (tw & ~(3u << 24)) | 1u << 24;
        setLimits(0, TriggerTimeCount(timeout->tTime[0].dbTime, timeout->tTime[0].iUnit));
    }
    if (setupHold) {
        static const double kTick[5] = {1, 2, 10, 10, 10};
        const double tick = kTick[a <= 4 ? a : 0];
        // No unit factor is applied: 40 at resolution code 2 gives 4. Negative times are raised to
        // 0 first, since converting a negative double to unsigned is undefined.
        setLimits(static_cast<uint64_t>(std::max(0.0, setupHold->tTime[0].dbTime / tick)),
                  static_cast<uint64_t>(std::max(0.0, setupHold->tTime[1].dbTime / tick)));
    }
    if (window) {
        const bool zero = window->iCondition[0] == 0;
        tw = (tw & ~3u) | (zero ? 3u : 0u);
    }
    for (int i = 0; i < 4; ++i)
        img.setU16(reg::LevelCodes + 2 * size_t(i), level[i]);
    if (pattern) {
        patternTable_ = true;
        // Passes the type word by reference, as the builder may rewrite its comparison bits; it
        // also replaces the mode byte set earlier.
        img.extra = BuildPatternTable(*pattern, tw);
        img.setBit(reg::TriggerMode, 29, true);
    }
    img.setU32(reg::TypeWord, tw);
}

std::vector<uint8_t> ZD5T_HW::BuildPatternTable(const TrigParam_Pattern &p, uint32_t &tw)
{
    RegisterImage &img = live_;
    std::vector<uint8_t> t(kPatternTableBytes, 0);
    const int32_t M = p.iCondition[0], C = p.iCondition[1], qualifierTime = p.iCondition[2];
    const uint64_t count1 = TriggerTimeCount(p.tTime[0].dbTime, p.tTime[0].iUnit);
    const uint64_t count2 = TriggerTimeCount(p.tTime[1].dbTime, p.tTime[1].iUnit);
    for (int i = 0; i < 8; ++i)
        put<uint64_t>(t, 80 + 8 * size_t(i), ~uint64_t(0));
    // Count and kind share the 64-bit word at 32: count in the low 36 bits, kind in bits 61-63.
    // Each setter preserves the other's bits, so their order is free.
    auto setCount = [&t](size_t at, uint64_t count) { put<uint64_t>(t, at, (get<uint64_t>(t, at) & ~kMask36) | (count & kMask36)); };
    auto setKind = [&t](uint64_t kind) { put<uint64_t>(t, 32, (get<uint64_t>(t, 32) & ~(uint64_t(7) << 61)) | kind << 61); };
    auto setLimit = [&img](size_t at, uint64_t count) { img.setU64(at, (img.u64(at) & ~kMask36) | (count & kMask36)); };
    auto plain = [&](uint16_t b150) {
        put<uint32_t>(t, 48, 1);
        put<uint16_t>(t, 146, 1);
        put<uint16_t>(t, 150, b150);
    };
    // Mask groups A-D at 156, 220, 284, 348; word i per channel in per-channel mode, else word 0.
    auto states = [&](bool modeOne, bool perChannel) {
        for (int ch = 0; ch < 4; ++ch) {
            const int code = p.iInputState[ch];
            const size_t word = perChannel ? size_t(ch) : 0;
            const uint32_t bit = 1u << ch;
            auto orIn = [&](size_t group) {
                // Groups are 64 bytes apart and words 4: group B for channel 2 in per-channel mode
                // is 156 + 64 + 8 = 228.
                const size_t at = 156 + 64 * group + 4 * word;
                put<uint32_t>(t, at, get<uint32_t>(t, at) | bit);
            };
            if (code == 0) { orIn(0); orIn(1); }
            else if (code == 1 && !modeOne) orIn(1);
            else if (code == 2 && modeOne) orIn(1);
            else if (code == 3) orIn(2);
            else if (code == 4) orIn(3);
            else if (code == 5) { orIn(2); orIn(3); }
        }
    };
    // Tested first, so M of 1 takes this branch even when C is 5.
    if (M == 1) {
        img.bytes[34] = 2;
        setKind(4);
        plain(1);
        states(true, false);
        // Must follow the mask fill. Group A's word collapses to a flag: 1 if no channel has state
        // 0, otherwise 0, so a mask of 5 becomes 0.
        if (C == 1)
            put<uint32_t>(t, 156, get<uint32_t>(t, 156) == 0 ? 1u : 0u);
    } else if (C == 5) {
        img.bytes[34] = 2;
        setKind(4);
        // The two words hold the channel bits 1, 2, 4 and 8 as consecutive 16-bit values, one per
        // channel.
        put<uint32_t>(t, 48, 0x00020001u);
        put<uint32_t>(t, 52, 0x00080004u);
        put<uint16_t>(t, 146, 15);
        put<uint16_t>(t, 150, 15);
        states(false, true);
    } else if (M != 0 || (C != 0 && C != 2 && C != 3 && C != 4)) {
        states(false, false);
        if (qualifierTime == 1) {
            // Levels from the state codes with high ("1", code 0) as the set bit; care where a
            // channel asks for a level.
            uint64_t levels[2] = {0, 0}, mask[2] = {0, 0};
            for (int ch = 0; ch < 4; ++ch) {
                // State codes 0, 1, 2, 0 for channels 0-3 give a mask of 1011 and levels of 1001;
                // channel 2 is not compared.
                const int code = p.iInputState[ch];
                if (code == 0 || code == 1)
                    mask[0] |= uint64_t(1) << ch;
                if (code == 0)
                    levels[0] |= uint64_t(1) << ch;
            }
            BuildPatternDurationBlock(t.data(), levels, mask, count1, 1000000000u, 0, false);
            img.bytes[34] = 16;
        } else {
            // For a nonzero M the byte keeps what the caller stored before building the table.
            img.bytes[34] = M == 0 ? 2 : img.bytes[34];
            setCount(32, count1);
            setCount(40, count1);
            setKind(1);
            plain(0);
        }
    } else {
        // The range case: both counts go to the image's limits and to the table, and the
        // comparison bits become 2.
        if (C == 4) {
            tw = (tw & ~(3u << 24)) | 2u << 24;
            setLimit(reg::TimeLimit1, count1);
            setCount(32, count1);
            setKind(2);
            setLimit(reg::TimeLimit2, count2);
            setCount(40, count2);
        } else if (C == 3 || C == 0) {
            tw &= ~(3u << 24);
            setLimit(reg::TimeLimit1, count1);
            setLimit(reg::TimeLimit2, count1);
            setCount(32, count1);
            setCount(40, count1);
            setKind(0);
        } else {
            // Reached with C equal to 2. Only the table receives the count; the image's limits and
            // the comparison bits stay as the caller left them.
            setCount(40, count1);
            setCount(32, count1);
            setKind(1);
        }
        img.bytes[34] = 31;
        plain(0);
        states(false, false);
    }
    return t;
}

} // namespace scopehw
