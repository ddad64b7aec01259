// The SMBus EV test's configuration that depends on the settings record alone: the repair of the
// bus block's speed mode and SMBus version class, the default limits of a speed mode, the
// levels of a class, the table of limit records the test asks for, the raw SMBus trigger
// program, the two decoder entries and the bus state of an I2C decoder record.
#pragma once

#include "common/scope/ScopeRecords.h"
#include "common/scope/ev/EvSettings.h"
#include "libs/scopeapi/ev/i2c/I2cEv.h" // EV_MEASURE_DEF: the limit record's layout

#include <QByteArray>
#include <QList>

#include <cstdint>

// The bus state at a sample, as the I2C decoder's records give it.
enum SMBusBusState : int32_t {
    SMBUS_IDLE = 0,
    SMBUS_START,
    SMBUS_RESTART,
    SMBUS_ADDRESS,
    SMBUS_RDWR,
    SMBUS_ACK,
    SMBUS_DATA,
    SMBUS_UNKNOWN,
    SMBUS_STOP,
    SMBUS_STATE_COUNT,
};
// "IDLE", "START", … "STOP"; null outside the table.
const char *SmbusStateName(int state);
// The state of an I2C decoder record code (its top four bits).
SMBusBusState SmbusStateOfCode(uint32_t code);

// Byte offsets of the SMBus bus block (in EV_SETTINGS::busBlockA).
namespace smbus_block {
constexpr int kSampleRate = 0, kSupply = 8, kBusClock = 16, kSpeedMode = 25, kSpecClass = 28, kClassTag = 29;
constexpr uint8_t kTag = 'S';
} // namespace smbus_block

// Byte offsets of the SMBus limit block (in EV_SETTINGS::limitBlock).
namespace smbus_limits {
constexpr int kDefaultsFlag = 0;
constexpr int kFreqMin = 8, kFreqMax = 16, kFreqMinOff = 24, kFreqMaxOff = 25, kFreqEnabled = 26;
constexpr int kTimeMin = 32, kTimeMax = 40, kTimeMinOff = 288, kTimeMaxOff = 290, kTimeEnabled = 292;
constexpr int kVoltMin = 296, kVoltMax = 304, kVoltMinOff = 360, kVoltMaxOff = 361, kVoltEnabled = 362;
} // namespace smbus_limits

// The normalised mode and class of a bus block.
struct SmbusMode
{
    int32_t mode = 0;  // 0, 1, 2 or 4
    int32_t specClass = 3;
};
// Repairs the mode and class bytes of the bus block in place (mode 3 becomes 2, 5 and above 0,
// a class without its "S" tag 3, class 0 only with mode 0 or 4), resetting the sample rate and
// bus clock where the mode changed, and returns what it settled on.
SmbusMode NormaliseSmbusBusBlock(uint8_t *busBlock);
// Clears the enable bits of the parameters no evaluation measures and, when the block's
// defaults flag is 0 and the mode is 0, 1 or 2, writes the mode's default limits.
void WriteSmbusDefaultLimits(uint8_t *limitBlock, const uint8_t *busBlock, const SmbusMode &m);

// The levels (mV) of an SMBus version class.
struct SmbusLevels
{
    int32_t timingLow = 800, timingHigh = 1350; // Lo and Hi of the timing points
    int32_t edgeLow = 650, edgeHigh = 1500;     // hysteresis of the edge detector
    int32_t vilMax = 800, vihMin = 1350;        // acceptance of low and high samples
};
SmbusLevels SmbusLevelsOfClass(int specClass);

// The limit records the test asks for, in order, before their limits are looked up: group,
// parameter, states, grace and settle edges, the stored field and the two points, with SCL and
// SDA on channels `scl` and `sda`. Parameters no evaluation measures are not in the list.
QList<EV_MEASURE_DEF> SmbusRecordTemplates(int32_t scl, int32_t sda, const SmbusLevels &levels);

// Whether a parameter is one the evaluation measures.
bool SmbusParamMeasured(int group, int param);

// The limits of (group, param) from the limit block: the enables and values of the record, and
// whether the parameter is enabled. Unmeasured parameters: false and `record` untouched.
bool ReadSmbusLimit(const uint8_t *limitBlock, int group, int param, EV_MEASURE_DEF &record);

// The 307-byte raw trigger program of protocol 4104.
QByteArray SmbusTriggerProgram();
constexpr int32_t kSmbusTriggerId = 4104;

// The decoder entry named "SMBus" (first) or "I2C" (second).
_BUS_DECODE_CFG SmbusDecodeEntry(bool i2c, int32_t scl, int32_t sda, const SmbusLevels &levels);
