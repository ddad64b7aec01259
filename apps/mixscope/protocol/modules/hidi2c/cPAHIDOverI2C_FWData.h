#pragma once
// The HID over I2C module's reader of the capture words: it collects a whole transaction (write
// part, repeated START, read part, STOP), classifies it by its HID meaning and turns it into one
// record per HID field, register access or report-descriptor item.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"

#include <cstdint>

class cHIDOverI2CParam;
class cHIDOverI2CStat;
struct PAReportRecord;

// Item codes: the byte in bits 7..0, its group and role above.
namespace HIDItemCode {
constexpr uint32_t kHidDescriptor = 1u << 23;
constexpr uint32_t kReportDescriptor = 1u << 22;
constexpr uint32_t kCommandPath = 1u << 21;
constexpr uint32_t kRegisterPath = 1u << 20;
constexpr uint32_t kRegisterAddress = 1u << 19;
constexpr uint32_t kOutput = 1u << 17;
constexpr uint32_t kCommandRegister = 1u << 15;   // also the output register
constexpr uint32_t kCommand = 1u << 14;           // also the length field of the register path
constexpr uint32_t kReportId = 1u << 13;
constexpr uint32_t kDataRegister = 1u << 12;
constexpr uint32_t kLengthField = 1u << 11;
} // namespace HIDItemCode

class cPAHIDOverI2C_FWData : public cPAFWData
{
public:
    static constexpr int kRoom = 1024;

    cPAHIDOverI2C_FWData(PAProtocolSession *session, int columnCount);

    bool ParseWord() override;
    void EmitRecord() override;

    void StartCapture(int64_t length, bool waveform);
    // The kind of the transaction in the buffer (-1 too short to classify); builds its items.
    int ClassifyHIDTransaction();

    I2CWordFields m_w;

    int LastKind() const { return m_iKind; }
    int ItemCount() const { return m_iItems; }
    uint32_t Item(int i) const { return i >= 0 && i < m_iItems ? m_items[i] : 0; }

private:
    cHIDOverI2CParam *Param() const;
    cHIDOverI2CStat *Stat() const;
    int32_t Mode() const;
    void CommandItems(bool writeForm);
    void Append(PAReportRecord &r);

    int m_iColumns;
    bool m_fInFrame = false;
    bool m_fIsRestart = false;
    bool m_fStopSeen = false;
    bool m_fAddrPending = false;
    int32_t m_iLen = 0;
    int32_t m_iSplit = 0;
    int32_t m_iWriteLen = 0;
    int32_t m_iReadLen = 0;
    int32_t m_iKind = -1;
    int32_t m_iTenBitCount = 0;
    int32_t m_iAddr10x2 = 0;
    int32_t m_iSaved10 = 0;
    bool m_fTenBitShown = false;
    int32_t m_iPrevByte = 0;
    uint64_t m_u64FrameStart = 0;
    int32_t m_iItems = 0;
    uint8_t m_bytes[kRoom] = {};
    uint8_t m_nack[kRoom] = {};
    uint64_t m_times[kRoom] = {};
    uint32_t m_items[kRoom] = {};
};
