#pragma once
// The SMBus decoder object. Its bus layer (VoSMBusBus) walks SMBCLK and SMBDATA and keeps one raw
// record per bus symbol in its own stores; at the end of each transfer segment (a committed
// START, a STOP, the end of the run) the transfer hook turns the segment's raw records into the
// published records of the base stores and empties the raw stores.
//
// Raw record codes (top nibble the kind):
//   0xE START (bit 0: repeated)   0xD 7-bit address   0x7 8-bit address byte (R/W in bit 0)
//   0x6 first 10-bit byte   0x5 second 10-bit byte   0xC R/W (1 read)   0xB acknowledge (1 NACK)
//   0x9 / 0xA write / read data (bits 8 and up: byte index)   0x8 STOP   0xF idle
//   measurement records carry a clock-low duration in samples as the whole code.
//
// Published record codes:
//   0x40000000 START, 0x00080000 repeated START, 0x02000000 + address, 0x10000000 write,
//   0x20000000 read, 0x00001000 ACK, 0x00002000 NACK, 0x01000000 + command, 0x00020000 + data,
//   0x00014000 + low byte, 0x00018000 + high byte, 0x00800000 + byte count (+0x200 wrong),
//   0x04000000 + PEC (+0x100 wrong), 0x80000000 + transfer format id (STOP),
//   0x00000200 + low byte (idle and raw kinds without a published form).

#include "plugins/dec_smbus/report/ProtocolSlot.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

namespace SMBus {

constexpr uint32_t kRawStart = 0xE0000000u, kRawAddr7 = 0xD0000000u, kRawAddr8 = 0x70000000u,
                   kRawTenFirst = 0x60000000u, kRawTenSecond = 0x50000000u, kRawRw = 0xC0000000u,
                   kRawAck = 0xB0000000u, kRawWrite = 0x90000000u, kRawRead = 0xA0000000u,
                   kRawStop = 0x80000000u, kRawIdle = 0xF0000000u;

constexpr uint32_t kStart = 0x40000000u, kRepeatedStart = 0x00080000u, kAddress = 0x02000000u,
                   kWrite = 0x10000000u, kRead = 0x20000000u, kAck = 0x00001000u, kNack = 0x00002000u,
                   kCommand = 0x01000000u, kData = 0x00020000u, kWordLow = 0x00014000u,
                   kWordHigh = 0x00018000u, kByteCount = 0x00800000u, kByteCountWrong = 0x00000200u,
                   kPec = 0x04000000u, kPecWrong = 0x00000100u, kStop = 0x80000000u, kOther = 0x00000200u;

// Kinds of the leading bytes of a transfer format.
enum class ByteKind : uint8_t { kData, kCommand, kLow, kHigh, kCount };

struct TransferLayout {
    uint32_t format;
    int typed;
    ByteKind kinds[4];
};

// The transfer formats by id; null for an id without a row.
const TransferLayout *LayoutOf(uint32_t format);
// The format of a segment with n data bytes (the PEC byte left out).
uint32_t SelectFormat(int n, bool stopSeen, bool writeOnly, bool repeatedStart);

} // namespace SMBus

// The bus layer: START, Sr and STOP conditions and the bits on SMBCLK's rising edges.
class VoSMBusBus : public PluginDecoder
{
public:
    // One decode of the block's range into the raw stores, calling EndTransfer at each segment's
    // end. Returns 0.
    int DecodeFrames(_PLUGINCFG *cfg);
    // The transfer hook: nothing on the bus layer itself.
    virtual void EndTransfer(_PLUGINCFG *cfg) { (void)cfg; }

protected:
    // A segment's raw records: a few dozen, read back at once by the transfer hook, so they live
    // in plain arrays that keep their room from one segment (and decode) to the next.
    const std::vector<uint32_t> &RawCodes() const { return m_rawCodes; }
    const std::vector<int64_t> &RawPositions() const { return m_rawPositions; }
    void ResetRaw()
    {
        m_rawCodes.clear();
        m_rawPositions.clear();
    }

private:
    void storeRaw(uint32_t code, int64_t position)
    {
        m_rawCodes.push_back(code);
        m_rawPositions.push_back(position);
    }

    std::vector<uint32_t> m_rawCodes;
    std::vector<int64_t> m_rawPositions;
};

class VoSMBus : public VoSMBusBus
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    // The byte-level report under Timeout Check, else the transaction report with the
    // interpreters the settings ask for.
    void BuildReport(_PLUGINCFG *cfg) override;
    // A report whenever the host names one: without records it is the header alone.
    bool WantsReport(const _PLUGINCFG *cfg, int64_t) const override { return cfg->szReportName[0] != 0; }
    // Report lines the interpreters add: "<clock>,<text>".
    std::vector<std::string> &ExtraLines() { return m_extraLines; }
    // The interpreter slots, created by the first report that asks for them.
    const SMBus::SlotArray &Slots() const { return m_slots; }

    void EndTransfer(_PLUGINCFG *cfg) override;
    // Whether the received PEC byte matches the CRC of the transaction's bytes before it; the
    // closing segment has `expected` data bytes, the PEC byte included.
    bool CheckPec(int expected, uint8_t pec) const;
    // From raw index `index` on, the index of the next raw data record; false past the raw count.
    bool FindNextDataRecord(int64_t &index);

private:
    void appendPublished(uint32_t code, int64_t position);

    // The bytes of the current transaction in bus order, for the PEC (at most 256).
    std::vector<uint32_t> m_pecBytes;
    // The segment's address and data bytes, kept here so that a segment allocates nothing.
    std::vector<uint32_t> m_segmentBytes;
    int64_t m_lastPublished = 0; // the position of the newest published record (0: none yet)
    SMBus::SlotArray m_slots;
    std::vector<std::string> m_extraLines;
};
