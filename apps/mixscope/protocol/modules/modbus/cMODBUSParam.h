#pragma once
// The Modbus module's parameter set: its 488-byte parameter block (the common header, then the
// serial settings of the Tx and Rx lines, the data-row layout and the direction timeout of
// single-line captures), the 782-byte firmware block of the instrument's serial receivers and the
// 390-byte decode set-up records of the Tx and Rx lines for the waveform view.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace MODBUSParamBlock {
constexpr int kSize = 488;
constexpr uint32_t kProtocolId = 2340;
constexpr int kPort = 8;             // byte: 1 the instrument's RS-485 port
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: C000h with the RS-485 port
constexpr int kHeaderFlags = 48;     // byte
constexpr int kCapabilities = 52;    // byte: bit 0 the instrument has an RS-485 port
constexpr int kExponent = 408;       // i32: the firmware's byte 1 << n
constexpr int kBaudRate = 412;       // i32 bit/s
constexpr int kMode = 416;           // i32: 0 RTU, 1 RTU N-8-1, 2 ASCII
constexpr int kDataBits = 420;       // i32: data bits - 4
constexpr int kParity = 424;         // i32: 0 None, 1 Odd, 2 Even
constexpr int kStopBits = 428;       // i32: 0 one, 1 one and a half, 2 two
constexpr int kPolarity = 432;       // i32: 0 idle high, 1 idle low
constexpr int kTxChannel = 440;      // i32
constexpr int kRxChannel = 444;      // i32
constexpr int kRowCleared = 452;     // byte
constexpr int kRowLength = 456;      // i32, units of 8 bytes
constexpr int kDelimiterOn = 460;    // byte
constexpr int kDelimiterPair = 461;  // byte
constexpr int kDelimiter1 = 464;     // i32
constexpr int kDelimiter2 = 468;     // i32
constexpr int kRowMark = 472;        // i32: 20171212 once the row layout is set
constexpr int kCleared476 = 476;     // byte
constexpr int kTimeout = 480;        // i32 ms
constexpr int kInterface = 484;      // i32: 0 Two-Wire, 1 Four-Wire
constexpr int32_t kRowMarkValue = 20171212;
constexpr int kFwSize = 782;
constexpr int kWorkSize = 774;
constexpr int kHwSize = 390;
constexpr uint64_t kDefaultRate = 5000000;
constexpr uint32_t kDefaultBaud = 9600;
constexpr uint8_t kExternalTx = 14, kExternalRx = 15;   // the RS-485 port's lines (firmware)
constexpr uint16_t kDecodeTx = 4, kDecodeRx = 5;         // ... and in the decode set-up records
} // namespace MODBUSParamBlock

class cMODBUSParam : public cProtocolParam
{
public:
    cMODBUSParam();

    // Null: the defaults (true). A stored block: the current baud rate and 5 MHz first, then
    // the core's copy over them.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // One decode set-up record (single line) or two (Tx, Rx); the decoder name "Modbus" goes to
    // every 32-byte name slot of tag used. The record count, or 0 for a missing or short buffer.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 782.
    int BuildFwConfig(uint8_t *out);
    // Whether requests and responses share one line.
    bool SingleLine() const;
    // The option word of the decode set-up records.
    uint32_t DecodeOptions() const;

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);

private:
    uint8_t m_block[MODBUSParamBlock::kSize] = {};
    uint8_t m_work[MODBUSParamBlock::kWorkSize] = {};
};
