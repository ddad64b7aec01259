#pragma once
// The CXPI decoder: bytes of a start bit, eight data bits (least significant first) and a stop
// bit, PWM (resynchronised at each bit's falling edge) or NRZ, sampled at a chosen point of each
// bit; frames grouped by the spaces between bytes (optional PTYPE, identifier with parity,
// DLC/NM/CT, extended length, data, CRC-8 or CRC-16), counter, IBS and IFS checks, wake-up
// pulses.
//
// Record codes: bits 24-27 the kind, bit 31 an error, bits 0-15 the value. 0xFFFFFFFF idle;
// 0x01 PTYPE, 0x02 identifier, 0x03 DLC/NM/CT, 0x04 extended length, 0x05 data byte, 0x06 CRC
// (received CRC, width 8 or 16 in bits 16-23), 0x07 wake-up pulse, 0x88000000 + flags frame
// errors (0x01 framing, 0x02 IBS, 0x04 DLC, 0x08 incomplete, 0x10 IFS, 0x20 counter).

#include "plugins/dec_cxpi/CxpiSettings.h"
#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace cxpi {

constexpr uint32_t kIdle = 0xFFFFFFFFu, kError = 0x80000000u;
enum Kind : uint32_t { kPtype = 1, kId = 2, kDlc = 3, kExtLength = 4, kDataByte = 5, kCrcKind = 6, kWakeUp = 7,
                       kFrameErrors = 8 };
enum Flag : uint32_t { kFraming = 0x01, kIbs = 0x02, kDlcFlag = 0x04, kIncomplete = 0x08, kIfs = 0x10, kCounter = 0x20 };
inline uint32_t KindOf(uint32_t code) { return (code >> 24) & 0xF; }

// The automatic rate from a measured one: the first standard rate within 8 %, else the rate;
// 0 outside 2000-25000 bit/s.
double MatchRate(double measured);

class VoCXPI : public TemplateDecoder
{
public:
    static uint32_t *ColumnWidths();
    static void RebuildWidths(bool sixteen);
    static int32_t DataConv(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size);
    // The report's bit-rate text of the last decode.
    double DetectedRate() const { return dDetectedRate; }

protected:
    void RefreshWidths(const PluginSettingsV2 &s) override;
    bool ReadOptions(const PluginSettingsV2 &s) override;
    void Run() override;
    void WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n) override;

private:
    void record(int64_t position, uint32_t code);
    void sampleUpTo(bool level, double t);
    void onByte(uint32_t byte, bool stop, int64_t start, int64_t end);
    void closeFrame(int64_t position, bool incomplete);
    void addCrc(uint8_t byte);

    Options m_o;
    int32_t iChannel = 0;
    double dBitPeriod = 2;
    double dDetectedRate = -1;
    double dSamplePoint = 0.5;
    double dTolerance = 0.2;
    bool bInByte = false;
    int iBitIndex = 0;
    uint32_t iByteValue = 0;
    double dByteStart = 0, dNextSample = 0;
    bool bLowPending = false;
    double dLowStart = 0;
    bool bHavePrevByte = false;
    int64_t i64PrevByteEnd = 0;
    bool bFrameOpen = false;
    int iFrameState = 0;
    uint32_t iDataLength = 0, iDataCount = 0;
    bool bExtended = false, bPtypeSeen = false;
    int32_t iFrameId = -1;
    uint8_t iCrc8 = 0;
    uint8_t abyCrc8Table[256] = {};
    uint8_t byCrc8Poly = 0; // the polynomial the table holds (0: none yet)
    uint16_t iCrc16 = 0;
    uint32_t iCrcReceived = 0;
    int iCrcCount = 0, iCrcBytes = 1;
    int64_t i64CrcStart = 0;
    uint32_t dwFrameErrors = 0;
    int64_t i64LastByteEnd = 0;
    int8_t abyLastCounter[128] = {};
};

VoCXPI &Decoder();

} // namespace cxpi
