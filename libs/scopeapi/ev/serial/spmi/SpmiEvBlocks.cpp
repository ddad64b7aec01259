#include "libs/scopeapi/ev/serial/spmi/SpmiEvBlocks.h"

#include "libs/scopeapi/ev/serial/SerialEvTables.h"

#include <QtEndian>

#include <cstring>

namespace spmi_ev {

namespace {

// Bus block offsets.
constexpr int kBusVoltage = 0, kBusVersion = 8, kBusFilterSwitch = 9, kBusFilterValue = 10, kBusTag = 12,
              kBusFilterType = 16, kBusSignals = 17;

// Limit block: per group the offset of parameter 0's minimum, the three masks (minimum off,
// maximum off, enabled), the width of a mask and the parameter count.
constexpr serial_ev::LimitGroupLayout kGroups[3] = {
    {0, 16, 1, 1},
    {24, 136, 4, 7},
    {152, 184, 1, 2},
};

// Limit-record bus-byte offsets (from the start of the 80 bytes).
constexpr int kCount = 0, kMask = 32, kStartEdge = 56, kEndEdge = 68;

void PutEdge(uint8_t *p, const EdgeSpec &e)
{
    qToLittleEndian<int32_t>(e.channel, p);
    qToLittleEndian<int32_t>(e.edge, p + 4);
    qToLittleEndian<int32_t>(e.level, p + 8);
}

EdgeSpec EdgeAt(const uint8_t *p)
{
    return {qFromLittleEndian<int32_t>(p), qFromLittleEndian<int32_t>(p + 4), qFromLittleEndian<int32_t>(p + 8)};
}

} // namespace

BusSettings ReadBusBlock(const uint8_t *b)
{
    BusSettings s;
    s.workingVoltageUv = qFromLittleEndian<int64_t>(b + kBusVoltage);
    s.versionIndex = b[kBusVersion];
    s.tagged = qFromLittleEndian<uint32_t>(b + kBusTag) == kBusBlockTag;
    s.filterSwitch = b[kBusFilterSwitch];
    s.filterValue = qFromLittleEndian<uint16_t>(b + kBusFilterValue);
    s.filterType = b[kBusFilterType];
    s.signalMask = b[kBusSignals];
    return s;
}

int SignalMask(const BusSettings &bus)
{
    return bus.tagged && bus.signalMask != 0 ? bus.signalMask & 3 : 3;
}

bool FilterOn(const BusSettings &bus) { return bus.tagged && bus.filterSwitch != 0; }

bool ReadLimit(const uint8_t *b, int group, int param, uint8_t *minEnabled, uint8_t *maxEnabled, int64_t *minimum,
               int64_t *maximum)
{
    *minEnabled = 1;
    *maxEnabled = 1;
    if (group < 0 || group > 2)
        return false;
    return serial_ev::ReadGroupLimit(b, kGroups[group], param, minEnabled, maxEnabled, minimum, maximum);
}

void PackLimitBytes(uint8_t *busBytes, const EdgeSpec &start, const EdgeSpec &end)
{
    std::memset(busBytes, 0, 80);
    qToLittleEndian<int64_t>(1, busBytes + kCount);
    qToLittleEndian<uint64_t>(kApplicability, busBytes + kMask);
    PutEdge(busBytes + kStartEdge, start);
    PutEdge(busBytes + kEndEdge, end);
}

EdgeSpec StartEdgeOf(const uint8_t *busBytes) { return EdgeAt(busBytes + kStartEdge); }
EdgeSpec EndEdgeOf(const uint8_t *busBytes) { return EdgeAt(busBytes + kEndEdge); }
uint32_t ApplicabilityOf(const uint8_t *busBytes) { return qFromLittleEndian<uint32_t>(busBytes + kMask); }

// Lines 0 SCLK, 1 SDATA; edges 1 rising, 0 falling; levels 0 the 30 % level, 1 the 70 % level.
const CheckRow kChecks[kCheckCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, // f_SCLK: fall to fall
    {1, 0, 0, 1, 1, 0, 0, 1}, // t_SCLKOH
    {1, 1, 0, 0, 0, 0, 1, 0}, // t_SCLKOL
    {1, 2, 0, 1, 0, 0, 1, 1}, // t_SCLKOTR rise
    {1, 2, 0, 0, 1, 0, 0, 0}, // t_SCLKOTR fall
    {1, 3, 1, 1, 0, 1, 1, 1}, // t_SDATAOTR rise
    {1, 3, 1, 0, 1, 1, 0, 0}, // t_SDATAOTR fall
    {1, 4, 0, 1, 1, 1, 1, 1}, // t_D to an SDATA rise
    {1, 4, 0, 1, 1, 1, 0, 0}, // t_D to an SDATA fall
    {1, 5, 1, 1, 1, 0, 0, 1}, // t_S from an SDATA rise
    {1, 5, 1, 0, 0, 0, 0, 1}, // t_S from an SDATA fall
    {1, 6, 0, 0, 0, 1, 0, 1}, // t_H to an SDATA fall
    {1, 6, 0, 0, 0, 1, 1, 0}, // t_H to an SDATA rise
    {2, 0, 0, 0, 0, 0, 1, 0}, // V_L, SCLK low phase
    {2, 1, 0, 1, 1, 0, 0, 1}, // V_H, SCLK high phase
    {2, 0, 1, 0, 0, 1, 1, 0}, // V_L, SDATA low phase
    {2, 1, 1, 1, 1, 1, 0, 1}, // V_H, SDATA high phase
};

int SignalBitOf(const CheckRow &row, int32_t startChannel, int32_t sclkChannel)
{
    if (row.group == 0)
        return 1;
    if (row.group == 1)
        return row.param <= 2 ? 1 : 2;
    return startChannel == sclkChannel ? 1 : 2;
}

int32_t RecordClassOf(uint32_t code)
{
    switch (RecordTypeOf(code)) {
    case kAck:
        return 2;
    case kError:
    case kUndefined:
        return 32;
    case kIdle:
        return 1;
    default:
        return 4;
    }
}

QByteArray BuildTriggerProgram(const uint8_t *t)
{
    uint8_t out[kTriggerProgramSize] = {};
    // The packed single-state clause program: the state's condition word, the start state, its
    // link to itself and the trigger flag.
    for (int at : {51, 68, 74, 79})
        out[at] = 0x01;
    out[140] = 0x4B;
    out[145] = uint8_t((t[2] & 0x0F) | (t[3] & 0x0F) << 4);
    out[146] = t[0];
    out[147] = t[1];
    std::memcpy(out + 148, t + 4, 2);  // register address, low byte first
    std::memcpy(out + 150, t + 6, 2);  // its care mask
    std::memcpy(out + 152, t + 8, 16); // data bytes
    std::memcpy(out + 168, t + 24, 16);// their care masks
    return QByteArray(reinterpret_cast<const char *>(out), kTriggerProgramSize);
}

} // namespace spmi_ev
