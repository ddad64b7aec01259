#pragma once
// The UART module's parameter set: its 472-byte parameter block (the common header, then the
// character format and channels of the Tx and Rx lines, and the record extension: idle option,
// line wrap and data pattern behind its marker), the 782-byte firmware block of the
// instrument's serial receivers and the two 390-byte decoder blocks (Tx, Rx) of the hardware
// configuration.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace UARTParamBlock {
constexpr int kSize = 472;
constexpr uint32_t kProtocolId = 68158690;   // 0x41004E2
constexpr int kPort = 8;             // byte: 1 the instrument's RS-485 port
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: C000h with the RS-485 port
constexpr int kHeaderFlags = 48;     // byte
constexpr int kCapabilities = 52;    // byte: bit 0 the instrument has an RS-485 port
constexpr int kExponent = 408;       // i32: the firmware's byte 185 is 1 << n (5)
constexpr int kBaudRate = 412;       // i32 bit/s, 1 to 921600
constexpr int kDataBits = 416;       // i32: data width - 4 (0 to 12)
constexpr int kParity = 420;         // i32: 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
constexpr int kStopBits = 424;       // i32: 0 "1" ... 7 "4.5"
constexpr int kPolarity = 428;       // i32: 0 idle high, 1 idle low
constexpr int kPageWrap = 436;       // i32: the wrap length last confirmed on the page
constexpr int kTxChannel = 440;      // i32
constexpr int kRxChannel = 444;      // i32
constexpr int kIdleOption = 448;     // byte: "Idle, Break" closes records
constexpr int kWrap = 452;           // i32: characters per record, 1 to 128
constexpr int kPatternOn = 456;      // byte
constexpr int kPattern2On = 457;     // byte
constexpr int kPattern1 = 460;       // i32
constexpr int kPattern2 = 464;       // i32
constexpr int kMarker = 468;         // u32: the extension is set once it holds kMarkerValue
constexpr uint32_t kMarkerValue = 20171212;   // 0x133C9CC
constexpr int kFwSize = 782;
constexpr int kWorkSize = 774;
constexpr int kHwSize = 390;         // one decoder block
constexpr int kNameSize = 32;        // stride of the name slots
constexpr uint32_t kDefaultBaud = 9600;
constexpr uint32_t kMaxBaud = 921600;
constexpr uint8_t kExternalTx = 14, kExternalRx = 15;   // the RS-485 port's lines (firmware)
constexpr uint16_t kDecodeTx = 4, kDecodeRx = 5;         // ... and in the decoder blocks
} // namespace UARTParamBlock

class cUARTParam : public cProtocolParam
{
public:
    cUARTParam();
    ~cUARTParam() override;

    // Null: the defaults (true). A stored block: the current baud rate and ten times it as the
    // sample rate first, then the core's copy over them.
    bool LoadParam(const uint8_t *stored) override;
    // 1 with the RS-485 port, else 0, then a zero byte.
    bool GetSummary(char *buffer, int size) override;
    // The two decoder blocks (Tx, then Rx; only Tx for a buffer of 390 to 779 bytes); "UART(RS232)"
    // into the first two name slots of tag. 2, or 0 for a missing or short buffer.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    // The same, with the protocol names and the decoder names "Decode-Tx" and "Decode-Rx" each
    // into their own buffers (any may be null).
    int GetHwConfig(uint8_t *buffer, int size, char *const protocols[2], char *const decoders[2]);

    void SetDefaults();
    // Writes the extension defaults (wrap 8, idle off, no pattern) and the marker when the block
    // lacks the marker; true when it did.
    bool EnsureExtension();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 782.
    int BuildFwConfig(uint8_t *out);
    const uint8_t *FwArea() const { return m_work; }

    int32_t Field(int offset) const;
    void SetField(int offset, int32_t value);
    // The data-bits index clamped to 0..12 (a stored block may hold anything).
    int DataIndex() const;
    bool PortInUse() const { return m_block[UARTParamBlock::kPort] != 0; }
    // The format word of the decoder blocks.
    uint32_t FormatWord() const;

private:
    uint8_t m_block[UARTParamBlock::kSize] = {};
    uint8_t m_work[UARTParamBlock::kWorkSize] = {};
};
