/*
 * Fills a settings record with its defaults and, independently, moves an untagged I2C limit block
 * to the tagged layout. The conversion builds the new block in a zeroed buffer and then overwrites
 * the caller's, so bytes without an old counterpart end up zero. The tag it writes makes a
 * repeated call a no-op.
 */
#include "common/scope/ev/EvSettingsDefaults.h"

#include <cstring>
#include <vector>

// Repeats the member initialisers of EV_SETTINGS, so a changed default has to be changed in both
// places.
EV_SETTINGS *InitEVSettingsDefaults(EV_SETTINGS *s)
{
    if (!s)
        return s;
    for (EV_SETTINGS_LINE &line : s->lines) {
        line.sSource = -1;
        line.ucProbeKind = 0;
        line.ucProbeAtten = 10;
        line.ucReserved = 0;
        line.i64Threshold = 1600000;
        line.ucHysteresis = 50;
    }
    s->fDefault = 1;
    s->iLineCount = 2;
    s->iBusType = 0;
    EV_SETTINGS_GENERAL &g = s->general;
    g.dbVerticalPosition = 0.0;
    g.fDefaultClockCount = 1;
    g.iClockCount = 500;
    g.iDefaultClockCount = 500;
    g.i64SampleRate = 500000000;
    g.i64ClockPeriod = 2000;
    g.i64ReservedA = 100000;
    g.iMaxDivisions = 7;
    g.iMinDivisions = 3;
    g.i64ReservedB = 1000;
    g.iTriggerPosition = -4;
    return s;
}

namespace {
constexpr char kTag[4] = {'I', '2', 'C', 'V'};
constexpr size_t kBlock = 4096;
constexpr size_t kOldBlock = 784;
constexpr uint64_t kVoltage12To15 = 0xF0; // bits 4-7 of the voltage-8-to-15 masks

void copy(std::vector<uint8_t> &n, size_t to, const uint8_t *o, size_t from, size_t size)
{
    std::memcpy(n.data() + to, o + from, size);
}
} // namespace

bool ConvertI2CLimitBlock(uint8_t *block)
{
    if (!block || std::memcmp(block, kTag, 4) == 0)
        return false;
    uint8_t o[kOldBlock];
    std::memcpy(o, block, kOldBlock);
    std::vector<uint8_t> n(kBlock, 0);
    std::memcpy(n.data(), kTag, 4);
    // The tag occupies bytes 0 to 3, so the old first byte moves to 4.
    n[4] = o[0];
    copy(n, 8, o, 8, 16);
    copy(n, 32, o, 32, 352);
    copy(n, 392, o, 392, 192);
    // Old offsets 584 to 759 move up by 64 (592 to 656), those from 760 on by 128 (760 to 888).
    copy(n, 656, o, 592, 96);
    copy(n, 760, o, 696, 64);
    n[24] = o[24];
    n[25] = o[25];
    n[26] = o[26];
    copy(n, 384, o, 384, 2);
    copy(n, 386, o, 386, 2);
    copy(n, 388, o, 388, 2);
    n[648] = o[584];
    n[649] = o[585];
    n[650] = o[586];
    n[752] = o[688];
    n[753] = o[689];
    n[754] = o[690];
    // The older layout had no voltage parameters 12 to 15: their limits start off.
    uint64_t m;
    std::memcpy(&m, o + 760, 8);
    // Sets bits 4 to 7 and keeps the others: 0x03 becomes 0xF3.
    m |= kVoltage12To15;
    std::memcpy(n.data() + 888, &m, 8);
    std::memcpy(&m, o + 768, 8);
    m |= kVoltage12To15;
    std::memcpy(n.data() + 896, &m, 8);
    copy(n, 904, o, 776, 8);
    std::memcpy(block, n.data(), kBlock);
    return true;
}
