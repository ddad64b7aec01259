/*
 * Turns the level changes of one channel into records of bytes, frames, errors and wake-up pulses.
 * ReadOptions resets the state and settles the bit period, so it has to come before Run. Run walks
 * the edges and lets sampleUpTo take the samples due between them; a finished byte goes to onByte,
 * which judges the gap before it, steps through the frame's fields and ends in closeFrame. Run and
 * sampleUpTo share the byte timing, onByte and closeFrame the frame state.
 */
#include "plugins/dec_cxpi/CxpiDecoder.h"

#include "common/crc/CrcSensor.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cxpi {

namespace {

int64_t roundHalfUp(double x)
{
    return int64_t(std::floor(x + 0.5));
}

// CRC-16/CCITT a byte at a time: the bitwise function's register after the byte depends on the
// register's high byte XOR the input only through this table of its results from 0.
struct Ccitt16Table {
    uint16_t next[256];
    Ccitt16Table()
    {
        for (uint32_t x = 0; x < 256; ++x)
            next[x] = CrcSensor::Ccitt16Byte(0, uint8_t(x));
    }
};

const Ccitt16Table &ccitt16()
{
    static const Ccitt16Table table;
    return table;
}

} // namespace

VoCXPI &Decoder()
{
    static VoCXPI d;
    return d;
}

double MatchRate(double rate)
{
    if (rate < 2000 || rate > 25000)
        return 0;
    // The first match wins, so the order of kStandardRates decides where two windows overlap. For
    // a standard rate of 10000 the window is 9200 to 10800, ends excluded.
    for (uint32_t standard : kStandardRates)
        if (rate > 0.92 * standard && rate < 1.08 * standard)
            return standard;
    return rate;
}

void VoCXPI::RefreshWidths(const PluginSettingsV2 &s)
{
    RebuildWidths(cxpi::ReadOptions(s.dwSettings).dataColumns != 0);
}

bool VoCXPI::ReadOptions(const PluginSettingsV2 &s)
{
    bInByte = bLowPending = bHavePrevByte = bFrameOpen = false;
    i64LastByteEnd = 0;
    iFrameId = -1;
    std::memset(abyLastCounter, -1, sizeof abyLastCounter);
    iFrameState = 0;
    dwFrameErrors = 0;
    bPtypeSeen = bExtended = false;
    iCrcBytes = 1;
    iCrcCount = 0;
    iCrcReceived = 0;
    m_o = cxpi::ReadOptions(s.dwSettings);
    // The chosen CRC-8 row a byte at a time: the bitwise register after a byte is that of the
    // register XOR the byte run from 0.
    const uint8_t poly = CrcSensor::kCxpiCrc8Rows[m_o.crc8 <= 4 ? m_o.crc8 : 0].poly;
    if (poly != byCrc8Poly) {
        for (uint32_t x = 0; x < 256; ++x)
            abyCrc8Table[x] = CrcSensor::Crc8Byte(0, uint8_t(x), poly);
        byCrc8Poly = poly;
    }
    iChannel = s.iChannelMap[0];
    dSamplePoint = 0.2 + 0.1 * m_o.SamplePointIndex();
    dTolerance = 0.05 * (m_o.ToleranceIndex() + 1);
    if (!ChannelUsable(iChannel))
        return false;
    double rate = m_o.ChosenRate();
    dDetectedRate = -1;
    if (rate == 0) {
        int64_t first = 0, last = 0;
        ResolveRange(s, &first, &last);
        double detected = 0;
        if (FwCursorOpen(first, last)) {
            FwCursorClearChannels();
            FwCursorAddChannel(iChannel);
            const int64_t w = FwCursorEstimateBitPeriod(iChannel, 160000);
            // The estimate counts as a quarter of a bit in PWM and as a whole bit in NRZ. At
            // 2000000 samples per second an estimate of 25 gives 2000000 / 100 = 20000 bit/s in
            // PWM.
            if (w > 0)
                detected = MatchRate(double(s.u64SampleRate) / (m_o.encoding ? double(w) : 4.0 * double(w)));
        }
        FwCursorClose();
        dDetectedRate = detected;
        rate = detected > 0 ? detected : 20000.0;
    }
    dBitPeriod = std::max(double(s.u64SampleRate) / rate, 2.0);
    return true;
}

// Positions have to rise strictly, so a record at or before the last one moves to one sample after
// it. With the last at 500, closing a faulty frame at 500 puts its flags at 501 and idle at 502.
void VoCXPI::record(int64_t position, uint32_t code)
{
    if (PosStore.Count() > 0) {
        const int64_t last = PosStore.Last();
        if (position <= last)
            position = last + 1;
    }
    Append(position, code);
}

// Both registers run on each byte, because the identifier and the DLC byte belong to either CRC
// and arrive before the frame is known to be short or extended.
void VoCXPI::addCrc(uint8_t byte)
{
    iCrc8 = abyCrc8Table[iCrc8 ^ byte];
    iCrc16 = uint16_t((iCrc16 << 8) ^ ccitt16().next[((iCrc16 >> 8) ^ byte) & 0xFF]);
}

// Does nothing when no frame is open, so callers need not check. The flags go out before idle,
// since idle ends the frame's report row.
void VoCXPI::closeFrame(int64_t position, bool incomplete)
{
    if (!bFrameOpen)
        return;
    if (incomplete)
        dwFrameErrors |= kIncomplete;
    if (dwFrameErrors)
        record(position, 0x88000000u + dwFrameErrors);
    record(position, kIdle);
    bFrameOpen = false;
    iFrameState = 0;
    dwFrameErrors = 0;
    bPtypeSeen = false;
    bExtended = false;
    iCrcBytes = 1;
    iCrcCount = 0;
    iCrcReceived = 0;
}

void VoCXPI::onByte(uint32_t byte, bool stop, int64_t start, int64_t end)
{
    const double gap = bHavePrevByte ? double(start - i64PrevByteEnd) / dBitPeriod : 0;
    // Gaps are in bit times. At a tolerance of 0.2, 16 or more starts a new frame, closing one
    // still open as incomplete. A shorter gap after a finished frame raises the IFS flag; within a
    // frame, more than 10.8 raises the IBS flag and the frame goes on.
    if (!bHavePrevByte || gap >= 20.0 * (1.0 - dTolerance)) {
        closeFrame(i64PrevByteEnd, true);
        bFrameOpen = true;
        iFrameState = 0;
        dwFrameErrors = 0;
        iCrcBytes = 1;
        iCrcReceived = 0;
        iCrcCount = 0;
    } else if (!bFrameOpen) {
        dwFrameErrors |= kIfs;
        bFrameOpen = true; // the byte still belongs to a frame, flagged
        iFrameState = 0;
    } else if (gap > 9.0 * (1.0 + dTolerance)) {
        dwFrameErrors |= kIbs;
    }
    i64PrevByteEnd = i64LastByteEnd = end;
    bHavePrevByte = true;
    uint32_t err = 0;
    if (!stop) {
        dwFrameErrors |= kFraming;
        err = kError;
    }
    const uint8_t b = uint8_t(byte);
    switch (iFrameState) {
    case 0: {
        // PTYPE is taken once per frame and stays out of the CRC. 0x80 is also identifier 0 with
        // its parity bit, so a second 0x80 is read as the identifier.
        if (m_o.detectPtype && !bPtypeSeen && b == 0x80) {
            record(start, (kPtype << 24) + b + err);
            bPtypeSeen = true;
            break;
        }
        int ones = 0;
        for (int i = 0; i < 7; ++i)
            ones += (b >> i) & 1;
        // Bit 7 makes the number of ones odd: 0x01 passes as it is, while identifier 3 has two
        // ones and must arrive as 0x83.
        const bool parity = ((b >> 7) & 1) == uint32_t(1 ^ (ones & 1));
        record(start, (kId << 24) + b + (parity ? err : kError));
        iFrameId = b & 0x7F;
        const CrcSensor::Crc8Row &row = CrcSensor::kCxpiCrc8Rows[m_o.crc8 <= 4 ? m_o.crc8 : 0];
        iCrc8 = row.init;
        iCrc16 = m_o.crc16 == 1 ? 0xFFFF : 0x0000;
        addCrc(b);
        iFrameState = 1;
        break;
    }
    case 1: {
        addCrc(b);
        record(start, (kDlc << 24) + b + err);
        if (m_o.checkCounter && iFrameId >= 0 && iFrameId < 128) {
            const int8_t stored = abyLastCounter[iFrameId];
            const int ct = (b >> 6) & 3;
            // The count wraps, so 0 is expected after 3. The new value is stored even after a
            // mismatch, so a single jump flags a single frame.
            if (stored != -1 && ct != (stored + 1) % 4)
                dwFrameErrors |= kCounter;
            abyLastCounter[iFrameId] = int8_t(ct);
        }
        const uint32_t dlc = b & 0xF;
        // 15 announces a separate length byte and a two-byte CRC. 13 and 14 are flagged but still
        // used as lengths.
        if (dlc == 15) {
            bExtended = true;
            iCrcBytes = 2;
            iFrameState = 2;
        } else {
            if (dlc > 12)
                dwFrameErrors |= kDlcFlag;
            iDataLength = dlc;
            iDataCount = 0;
            iCrcBytes = 1;
            iFrameState = dlc == 0 ? 4 : 3;
        }
        break;
    }
    case 2:
        addCrc(b);
        record(start, (kExtLength << 24) + b + err);
        iDataLength = b;
        iDataCount = 0;
        iFrameState = b == 0 ? 4 : 3;
        break;
    case 3:
        addCrc(b);
        record(start, (kDataByte << 24) + b + err);
        if (++iDataCount >= iDataLength)
            iFrameState = 4;
        break;
    default: {
        if (iCrcCount == 0)
            i64CrcStart = start;
        iCrcReceived = (iCrcReceived * 256 + b) % 65536;
        if (++iCrcCount < iCrcBytes)
            break;
        int width = 0;
        uint32_t computed = 0;
        if (bExtended) {
            // Width 0 means no check was chosen: the CRC bytes are still consumed and recorded,
            // and only a framing error can mark them.
            width = m_o.crc16 == 2 ? 0 : 16;
            computed = iCrc16;
        } else {
            width = m_o.crc8 == 5 ? 0 : 8;
            computed = uint8_t(iCrc8 ^ CrcSensor::kCxpiCrc8Rows[m_o.crc8 <= 4 ? m_o.crc8 : 0].finalXor);
        }
        const bool wrong = width != 0 && computed != iCrcReceived;
        record(i64CrcStart, (kCrcKind << 24) + (uint32_t(iCrcBytes * 8) << 16) + iCrcReceived + (wrong ? kError : err));
        closeFrame(end, false);
        break;
    }
    }
}

// Takes the samples due before t at the level that held until then, so Run must call it before
// switching the level. Bit 0 must be low or the byte is dropped, bits 1 to 8 fill the value, and
// bit 9 is the stop bit, passed on even when low.
void VoCXPI::sampleUpTo(bool level, double t)
{
    while (bInByte && dNextSample < t) {
        if (iBitIndex == 0) {
            if (level) {
                bInByte = false;
                return;
            }
        } else if (iBitIndex <= 8) {
            if (level)
                iByteValue |= 1u << (iBitIndex - 1);
        } else {
            bInByte = false;
            onByte(iByteValue, level, roundHalfUp(dByteStart), roundHalfUp(dByteStart + 10 * dBitPeriod));
            return;
        }
        ++iBitIndex;
        dNextSample = dByteStart + (iBitIndex + dSamplePoint) * dBitPeriod;
    }
}

void VoCXPI::Run()
{
    FwCursorClearChannels();
    FwCursorAddChannel(iChannel);
    uint8_t word[16] = {};
    if (!FwCursorSeek(nullptr, word))
        return;
    const int64_t first = FwCursorFirst(), last = FwCursorLast();
    FwSetProgressRange(0, 500, std::max<int64_t>(last - first + 1, 1));
    PosStore.Append(0);
    CodeStore.Append(kIdle);
    const double wakeLimit = 11.0 * dBitPeriod * (1.0 + dTolerance);
    const bool invert = m_o.polarity != 0;
    const bool pwm = m_o.encoding == 0;
    bool level = (((word[iChannel >> 3] >> (iChannel & 7)) & 1) != 0) != invert;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    const ChangeBit bit(iChannel);
    for (int n; (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
        if (FwCheckStop() & 2)
            break;
        FwUpdateProgress(batch[n - 1].position - first);
        for (int i = 0; i < n; ++i) {
            const int64_t v = batch[i].position;
            const bool now = bit.In(batch[i]) != invert;
            if (now == level)
                continue;
            sampleUpTo(level, double(v));
            if (level) { // falling edge
                if (bInByte && pwm) {
                    const double d = (double(v) - dByteStart) / dBitPeriod;
                    const int64_t k = roundHalfUp(d);
                    // An edge within 0.35 bit of a boundary shifts the byte start so that the
                    // boundary meets the edge. With a period of 100 and a start of 1000, an edge
                    // at 1310 is 3.1 bits in, so the start becomes 1010.
                    if (k >= 1 && k <= 9 && std::fabs(d - double(k)) <= 0.35) {
                        dByteStart = double(v) - double(k) * dBitPeriod;
                        dNextSample = dByteStart + (iBitIndex + dSamplePoint) * dBitPeriod;
                    }
                } else if (!bInByte && !bLowPending) {
                    // No byte starts yet: the length of the low phase has to tell a start bit from
                    // a wake-up pulse.
                    bLowPending = true;
                    dLowStart = double(v);
                }
            } else if (bLowPending) { // rising edge after a low phase
                const double width = double(v) - dLowStart;
                bLowPending = false;
                if (width > wakeLimit) {
                    closeFrame(roundHalfUp(dLowStart), true);
                    record(roundHalfUp(dLowStart), kWakeUp << 24);
                    record(v, kIdle);
                    bHavePrevByte = false;
                } else {
                    bInByte = true;
                    iBitIndex = 0;
                    iByteValue = 0;
                    dByteStart = dLowStart;
                    dNextSample = dByteStart + dSamplePoint * dBitPeriod;
                    // The byte began at the falling edge, so samples that fell inside the low
                    // phase are caught up now; in NRZ these can be several bits.
                    sampleUpTo(false, double(v));
                }
            }
            level = now;
        }
    }
    // Samples due at the last position still count; a frame left open then ends as incomplete.
    sampleUpTo(level, double(last) + 1);
    closeFrame(i64LastByteEnd, true);
}

} // namespace cxpi
