// The register-access control frame of BiSS-C, one bit a sensor frame: the master's CDM bit (the
// MA level in the pause after a frame) and the slave's CDS bit (the first bit after the next
// frame's start bit). Master view: start, CTS, the ID and register address (or the ID select and
// command), the header CRC, R/W, then the bytes written (the slave's bytes as "Reading"); slave
// view: the IDL bits, R/W and the bytes with their CRCs and stop bits.
#include "plugins/dec_biss/BissDecoder.h"

#include "common/crc/CrcBiss.h"

using namespace Biss;

namespace {

// A slave that gives no start bit within 20 ms of capture time has timed out.
constexpr double kSlaveStartNs = 2e7;
constexpr int kMaxBytes = 64;

} // namespace

void cJxBiSSDecoder::stepControlFrame(int cdm, int cds, int64_t p)
{
    Control &c = m_control;
    const bool master = !m_slaveView;
    // The master view shows the slave's bytes of a read only as "Reading".
    const bool slaveBytesHidden = master && c.r == 1;
    const auto advance = [&] { c.field = p + 1; };
    const auto shiftCds = [&] {
        if (c.cdsFill < 9) {
            c.cdsShift = c.cdsShift << 1 | uint32_t(cds);
            ++c.cdsFill;
        }
    };
    switch (c.state) {
    case 0:
        if (cdm != 1)
            return;
        if (master)
            control(kStart, p);
        c.cdsShift = uint32_t(cds);
        c.cdsFill = 1;
        c.field = p;
        c.state = 1;
        return;
    case 1:
        c.cts = cdm;
        c.ctsAt = p;
        if (master)
            control(kCts | uint32_t(c.cts), p);
        c.header = 0;
        shiftCds();
        c.bits = 0;
        advance();
        c.state = 2;
        return;
    case 2:
        if (c.bits == 0)
            c.idAt = p;
        if (c.bits == (c.cts ? 3 : 8))
            c.addressAt = p;
        c.header = c.header << 1 | uint32_t(cdm);
        shiftCds();
        if (++c.bits < 10)
            return;
        if (!master) {
            control(kIdl | (c.cdsShift & 0x1FF), c.ctsAt);
        } else if (c.cts) {
            control(kId | ((c.header >> 7) & 7), c.idAt);
            control(kAddress | (c.header & 0x7F), c.addressAt);
        } else {
            control(kIds | ((c.header >> 2) & 0xFF), c.idAt);
            control(kCommand | (c.header & 3), c.addressAt);
        }
        c.crc = 0;
        c.bits = 0;
        advance();
        c.state = 3;
        return;
    case 3: {
        c.crc = c.crc << 1 | uint32_t(cdm);
        if (++c.bits < 4)
            return;
        const uint32_t expected = CrcBiss::ControlCrc(uint32_t(c.cts) << 10 | c.header, 11);
        if (master)
            control(kCrc | c.crc | (c.crc != expected ? kCrcMismatch : 0), c.field);
        c.bits = 0;
        advance();
        if (c.cts == 1) {
            c.state = 4;
        } else {
            control(kEnd, p + 2); // a command ends with its header
            resetControl();
        }
        return;
    }
    case 4:
        if (c.bits == 0) {
            c.r = cds;
            c.bits = 1;
            return;
        }
        c.w = cds;
        control(kReadWrite | uint32_t(c.r) << 1 | uint32_t(c.w) | (c.r == c.w ? kReadWriteEqual : 0), c.field);
        if (c.r == c.w) {
            control(kIncomplete, p + 1);
            control(kEnd, p + 2);
            resetControl();
            return;
        }
        c.bits = 0;
        advance();
        c.byteIndex = 0;
        c.state = 5;
        return;
    case 5:
        if (cds == 0) {
            if (c.waitStart == 0)
                c.waitStart = p;
            if (m_snap.rate > 0 && double(p - c.waitStart) * 1e9 / m_snap.rate > kSlaveStartNs) {
                control(kTimeout, c.waitStart);
                control(kEnd, p + 1);
                resetControl();
            }
            return;
        }
        c.waitStart = 0;
        c.data = 0;
        c.bits = 0;
        advance();
        c.state = 6;
        return;
    case 6:
        c.data = c.data << 1 | uint32_t(c.r == 1 || !master ? cds : cdm);
        if (++c.bits < 8)
            return;
        if (slaveBytesHidden)
            control(kReading, c.field);
        else
            control(kRegisterByte | uint32_t(c.byteIndex & 0x3F) << 8 | (c.data & 0xFF), c.field);
        c.crc = 0;
        c.bits = 0;
        advance();
        c.state = 7;
        return;
    case 7: {
        c.crc = c.crc << 1 | uint32_t(c.r == 1 || !master ? cds : cdm);
        if (++c.bits < 4)
            return;
        const uint32_t expected = CrcBiss::ControlCrc(c.data & 0xFF, 8);
        if (!slaveBytesHidden)
            control(kCrc | (c.crc & 0xF) | (c.crc != expected ? kCrcMismatch : 0), c.field);
        c.bits = 0;
        advance();
        c.state = c.r == 1 ? 9 : 8;
        return;
    }
    case 8:
        advance();
        c.state = 9;
        return;
    case 9:
        if (!slaveBytesHidden)
            control(kStop | uint32_t(cds), c.field);
        if (cds == 1 || c.byteIndex + 1 >= kMaxBytes) {
            control(kEnd, p + 1);
            resetControl();
            return;
        }
        c.bits = 0;
        c.pairs = 0;
        c.state = 10;
        return;
    default: // 10: another byte, or the end
        if (cdm == 1 && c.pairs < 2) {
            ++c.byteIndex;
            c.data = 0;
            advance();
            if (cds == 1) {
                c.bits = 0;
                c.state = 6;
            } else {
                c.waitStart = p;
                c.state = 5;
            }
            return;
        }
        if (++c.pairs == 2) {
            control(kEnd, p + 1);
            resetControl();
        }
        return;
    }
}
