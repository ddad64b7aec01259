// What the MIPI SPMI EV test reads from its settings and writes for the instrument, kept apart
// from the test object so that each layout can be checked on its own: the bus block (working
// voltage, version, address filter, test signals), the limit block, the measurement description
// that the test's limit records carry in their 80 bus bytes, the table of the 17 checks and the
// raw protocol-trigger program.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace spmi_ev {

// The tag of a bus block that holds the address filter and the test-signal mask (bytes 9 on).
constexpr uint32_t kBusBlockTag = 0x53414631;
// The instrument's protocol id of the raw MIPI SPMI trigger and the size of its program.
constexpr int32_t kTriggerProtocolId = 4122;
constexpr int kTriggerProgramSize = 464;

// The SPMI bus block (the 1,024-byte per-bus block of the settings).
struct BusSettings
{
    int64_t workingVoltageUv = 1800000;
    uint8_t versionIndex = 0;   // 0 "1.0", 1 "2.0"
    bool tagged = false;        // the block holds the fields below
    uint8_t filterSwitch = 0;
    uint16_t filterValue = 0;
    uint8_t filterType = 0;     // 0 slave address, 1 register address
    uint8_t signalMask = 0;     // bit 0 SCLK, bit 1 SDATA; 0 both
};
BusSettings ReadBusBlock(const uint8_t *block);
// The lines whose checks are built: bit 0 SCLK, bit 1 SDATA; both unless the tagged block names
// some.
int SignalMask(const BusSettings &bus);
// The address filter counts only in a tagged block.
bool FilterOn(const BusSettings &bus);

// One parameter's limits from the SPMI limit block (the 4,096-byte per-bus limit block): each
// bound switched off (enable 0, value -1) when its not-applicable bit is set. False for a group
// outside 0..2 or a parameter that is not enabled; the outputs are written all the same for a
// group the block knows.
bool ReadLimit(const uint8_t *limitBlock, int group, int param, uint8_t *minEnabled, uint8_t *maxEnabled,
               int64_t *minimum, int64_t *maximum);

// One edge of a check: the source channel, the direction (1 rising, 0 falling), the level (mV).
struct EdgeSpec
{
    int32_t channel = 0;
    int32_t edge = 0;
    int32_t level = 0;
};

// The 80 bus bytes of a limit record: a count word 1, the applicability mask (the record
// classes in which the check runs) and the start and end edge.
constexpr uint32_t kApplicability = 6; // ACK (2) and every ordinary record (4)
void PackLimitBytes(uint8_t *busBytes, const EdgeSpec &start, const EdgeSpec &end);
EdgeSpec StartEdgeOf(const uint8_t *busBytes);
EdgeSpec EndEdgeOf(const uint8_t *busBytes);
uint32_t ApplicabilityOf(const uint8_t *busBytes);

// The checks in the order the test builds them: group, parameter and both edges by line
// (0 SCLK, 1 SDATA) and level (0 the 30 % level, 1 the 70 % level).
struct CheckRow
{
    int8_t group;
    int8_t param;
    int8_t startLine, startEdge, startLevel;
    int8_t endLine, endEdge, endLevel;
};
constexpr int kCheckCount = 17;
extern const CheckRow kChecks[kCheckCount];
// The test-signal bit a check needs: group 0 and times 0-2 SCLK, the other times SDATA, the
// voltages by the line of their start edge.
int SignalBitOf(const CheckRow &row, int32_t startChannel, int32_t sclkChannel);

// The record classes of the decoder's records by type: 2 acknowledge, 32 error and undefined,
// 1 idle, 4 all others.
int32_t RecordClassOf(uint32_t code);
inline uint32_t RecordTypeOf(uint32_t code) { return code >> 16; }
inline uint32_t RecordValueOf(uint32_t code) { return code & 0xFFFF; }
enum RecordType : uint32_t {
    kStart = 0, kSsc = 5, kCommandFrame = 6, kBusPark = 11, kAck = 12, kError = 13, kSlaveAddress = 20,
    kRegisterAddress = 21, kIdle = 23, kUndefined = 24, kBusHandover = 25,
};

// The raw trigger program for the SPMI trigger block (the 2,048-byte per-bus trigger block):
// a one-state clause program that fires on the protocol condition, then the condition
// (slave address, command, register address and 16 data bytes, each with its care mask).
QByteArray BuildTriggerProgram(const uint8_t *triggerBlock);

} // namespace spmi_ev
