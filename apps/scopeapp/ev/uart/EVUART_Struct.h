// The UART (RS232) bus's EV settings data: one data line, the limit block and the bus and frame
// parameters, laid out as they lie in EV_SETTINGS (limitBlock, busBlockA; UART keeps nothing in
// busBlockB), and the "UART" section of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The UART layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_UART_LIMITS
{
    char szTag[4];               // "UART", no terminator
    uint8_t ucCustomSpec;        // 1: the user's limits apply
    uint8_t ucUnused5[3];
    int64_t i64TimeLimit[5][2];  // ps: rise, fall, high, low, bit time
    uint8_t iTimeNoMin;
    uint8_t iTimeNoMax;
    uint8_t iTimeEnable;
    uint8_t ucUnused91[5];
    int64_t i64TolLimit[2];      // tenths of a percent
    uint8_t iTolNoMin;
    uint8_t iTolNoMax;
    uint8_t iTolEnable;
    uint8_t ucUnused115[5];
    int64_t i64VoltLimit[4][2];  // µV: low level, high level, peak high, peak low
    uint8_t iVoltNoMin;
    uint8_t iVoltNoMax;
    uint8_t iVoltEnable;
    uint8_t ucUnused187[5];
    int64_t i64BaudLimit[2];     // Hz, the measured baud rate
    uint8_t iBaudNoMin;
    uint8_t iBaudNoMax;
    uint8_t iBaudEnable;
    uint8_t ucUnused211[4096 - 211];
};
// The UART layout of the 1,024-byte bus block.
struct EV_UART_BUS
{
    int64_t i64SampleRate;       // samples per second
    int64_t i64RefVoltHigh;      // µV, the working high voltage last stored
    int64_t i64VoltHigh;         // µV
    int64_t i64VoltLow;          // µV
    int64_t i64BaudRate;         // bit/s
    uint8_t iDataBits;           // data bits - 4
    uint8_t iPolarity;           // 0 idle high, 1 idle low
    uint8_t iParity;             // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t iStopBits;           // 0 "1" ... 7 "4.5"
    uint8_t iReportSize;         // 0 16, 1 32
    uint8_t iFlags;              // bit 0 MSB first, 1 invert bits, 2 auto-detect; bits 3..7 are nobody's
    uint8_t ucUnused46[1024 - 46];
};
#pragma pack(pop)
static_assert(sizeof(EV_UART_LIMITS) == 4096 && offsetof(EV_UART_LIMITS, i64TimeLimit) == 8 &&
              offsetof(EV_UART_LIMITS, iTimeNoMin) == 88 && offsetof(EV_UART_LIMITS, i64TolLimit) == 96 &&
              offsetof(EV_UART_LIMITS, iTolNoMin) == 112 && offsetof(EV_UART_LIMITS, i64VoltLimit) == 120 &&
              offsetof(EV_UART_LIMITS, iVoltNoMin) == 184 && offsetof(EV_UART_LIMITS, i64BaudLimit) == 192 &&
              offsetof(EV_UART_LIMITS, iBaudEnable) == 210);
static_assert(sizeof(EV_UART_BUS) == 1024 && offsetof(EV_UART_BUS, i64BaudRate) == 32 &&
              offsetof(EV_UART_BUS, iDataBits) == 40 && offsetof(EV_UART_BUS, iFlags) == 45);

namespace uartev {
constexpr uint8_t kMsbFirst = 0x01;
constexpr uint8_t kInvertBits = 0x02;
constexpr uint8_t kAutoDetect = 0x04;
} // namespace uartev

class EVUART_Struct : public VirtualEVStruct
{
public:
    EVUART_Struct();
    ~EVUART_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;

    EV_SETTINGS_LINE stLine;
    // Owned by the object; pages hold the object, never these records.
    std::unique_ptr<EV_UART_LIMITS> pLimits;
    std::unique_ptr<EV_UART_BUS> pBus;
    // Mirrors the record's block at 8280, in which UART keeps no field.
    std::unique_ptr<uint8_t[]> pBlockB;
};

// The baud rates the JSON names by word ("300" ... "921600").
const EVWordMap &UartBaudWords();

// Registers "UART" with the EV bus registry.
void RegisterEVUART();
