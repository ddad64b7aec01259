// The settings record of one electrical-validation run. It crosses into the automation library
// as a raw memory image, so its layout, padding included, is fixed.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

struct EV_SETTINGS_GENERAL
{
    uint8_t fDefaultClockCount = 1;   // the clock count is the bus's default
    uint32_t iDefaultClockCount = 500;
    uint32_t iClockCount = 500;       // clocks (bits) captured per acquisition
    uint64_t i64ClockPeriod = 2000;   // ps
    uint64_t i64ReservedA = 100000;
    uint64_t i64SampleRate = 500000000;
    uint32_t iMinDivisions = 3;
    uint32_t iMaxDivisions = 7;
    uint64_t i64ReservedB = 1000;
    double dbVerticalPosition = 0.0;  // divisions
    int32_t iTriggerPosition = -4;    // percent of the record time
};
static_assert(sizeof(EV_SETTINGS_GENERAL) == 72);

struct EV_SETTINGS_LINE
{
    int16_t sSource = -1;             // oscilloscope channel of the line, -1 none
    uint8_t ucProbeKind = 0;          // 0 x10 probe, 1 direct input
    uint8_t ucProbeAtten = 10;
    uint8_t ucReserved = 0;
    int64_t i64Threshold = 1600000;   // µV
    uint8_t ucHysteresis = 50;
};
static_assert(sizeof(EV_SETTINGS_LINE) == 24);

struct EV_SETTINGS
{
    static constexpr int kLines = 128;
    uint8_t fDefault = 1;             // never applied, loaded or imported
    uint32_t iBusType = 0;            // 0 I2C, 1 I3C, 2 SPI, 3 UART, 4 I2S, 5 RFFE, 6 PDM, 7 SPMI, 8 SMBus
    uint32_t iLineCount = 2;
    EV_SETTINGS_GENERAL general;
    EV_SETTINGS_LINE lines[kLines];
    uint8_t limitBlock[4096] = {};
    uint8_t busBlockA[1024] = {};
    uint8_t busBlockB[2048] = {};
};
static_assert(sizeof(EV_SETTINGS) == 10328);
static_assert(offsetof(EV_SETTINGS, general) == 16 && offsetof(EV_SETTINGS, lines) == 88);
static_assert(offsetof(EV_SETTINGS, limitBlock) == 3160 && offsetof(EV_SETTINGS, busBlockA) == 7256 &&
              offsetof(EV_SETTINGS, busBlockB) == 8280);

// The fields of the tagged records: tag, where the field lies in EV_SETTINGS and its byte count.
// The blob and the .MEV settings file carry the same records in the same order.
struct EVSettingsRecordField
{
    int32_t tag;
    size_t offset;
    int32_t length;
};
constexpr int kEVSettingsScalarRecords = 13;
constexpr int kEVSettingsBlockRecords = 3;
constexpr int32_t kEVSettingsLineTag = 2000;
constexpr int kEVSettingsLineBytes = 14;
// The scalar records in write order (104 before 103), then the blocks A, limits, B.
const EVSettingsRecordField *EVSettingsScalarFields();
const EVSettingsRecordField *EVSettingsBlockFields();

// The tagged-record blob of a record (144 records, 10,181 bytes).
QByteArray SerializeEVSettings(const EV_SETTINGS &settings);
// Fills the record from a blob. False for an empty, cut or malformed blob; records read before
// the fault stay applied, so callers read into a copy.
bool DeserializeEVSettings(EV_SETTINGS &settings, const QByteArray &blob);

// A line's 14-byte entry; a shorter entry reads as zero for the fields it lacks.
QByteArray SerializeEVSettingsLine(const EV_SETTINGS_LINE &line);
bool DeserializeEVSettingsLine(EV_SETTINGS_LINE &line, const QByteArray &bytes);
