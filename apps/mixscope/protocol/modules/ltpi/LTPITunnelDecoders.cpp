// The decoders of the channels an LTPI link tunnels through its Default I/O frames: the I2C
// event codes of both directions combined per channel, the GPIO banks' changes and the UART
// line samples (three per frame) at the bit clock the frames' interval gives.
#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIStat.h"
#include "apps/mixscope/protocol/modules/ltpi/cPALTPI_FWData.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace P = LTPIParamBlock;

namespace {

QString ltpiTunnelHex(uint32_t v, int digits) { return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper(); }

QString ltpiDirText(int d) { return d ? QStringLiteral("Rx") : QStringLiteral("Tx"); }

enum : uint8_t { kI2CIdle = 0xF, kI2CStart = 0xE, kI2CAddress = 0xD, kI2CRw = 0xC, kI2CAck = 0xB, kI2CRead = 0xA,
                 kI2CWrite = 0x9, kI2CStop = 0x8 };

} // namespace

// Returns every tunnel decoder to its starting state. Clearing the frame time together with the
// interval matters: a time of 0 means no previous frame, so the next frame only sets a starting
// point, and the UARTs have no bit clock until a second one arrives.
void cPALTPI_FWData::ResetTunnels()
{
    for (I2CChannel &c : m_i2c)
        c = I2CChannel();
    for (int d = 0; d < 2; ++d) {
        m_gpio[d] = GpioState();
        m_u64IoTime[d] = 0;
        m_u64IoInterval[d] = 0;
    }
    for (UartSlot &u : m_uart)
        u = UartSlot();
}

// Common way out for the I2C, GPIO and UART decoders: it fills one row of the second record list
// and then counts the event in the statistics. An error overrides the channel's colour. Channels 0
// to 5 are I2C, 6 is GPIO, and 7 and 8 are the two UARTs.
void cPALTPI_FWData::AddTunnelRecord(int channel, const QString &dir, const QString &event, const QString &value,
                                     const QString &info, uint64_t t, bool error, const QByteArray &raw)
{
    PAReportRecord r;
    r.m_u64Time = t;
    uint8_t colour = 15;
    if (error)
        colour = 0;
    else if (channel >= 0 && channel <= 5)
        colour = 4;
    else if (channel == 6)
        colour = 2;
    else if (channel == 7 || channel == 8)
        colour = 3;
    r.m_u8Flags = colour;
    r.m_cells[0] = LTPIChannelName(channel);
    r.m_cells[1] = dir;
    r.m_cells[2] = event;
    r.m_cells[3] = value;
    r.m_cells[4] = info;
    // The cell gets a leading byte 3 of its own, in front of the tag that the decoder already put
    // first in its bytes (1 for I2C, 2 for UART, 3 for GPIO).
    if (!raw.isEmpty())
        r.m_cells[5] = QByteArray(1, char(3)) + raw;
    const uint64_t before = RecordCount2();
    AddRecord2(r);
    const uint64_t after = RecordCount2();
    // Without a second record list there is nowhere to count.
    if (after == before)
        return;
    if (cLTPIStat *s = Stat(1)) {
        s->m_iRecord = int32_t(after);
        // The count is read after the row was added, so the new row's index is one less than it.
        s->CountTunnelEvent(channel, event, int32_t(after - 1));
    }
}

// Takes one Default I/O frame of direction d. The interval is refreshed first because DecodeUart
// derives its samples per bit from it. A frame whose time does not advance leaves the previous
// interval in place.
void cPALTPI_FWData::DecodeIoFrame(int d, const uint8_t *f, uint64_t t)
{
    if (m_u64IoTime[d] != 0 && m_u64IoTime[d] < t)
        m_u64IoInterval[d] = t - m_u64IoTime[d];
    m_u64IoTime[d] = t;
    for (int i = 0; i < 6; ++i) {
        // Two channels share a byte, the even one in the low nibble: channel 3 reads the high
        // nibble of f[9]. Only this direction's code is renewed; StepI2C pairs it with the last
        // code seen in the other direction.
        const uint8_t b = f[8 + i / 2];
        m_i2c[i].lastCode[d] = uint8_t(i % 2 ? b >> 4 : b & 0x0F);
        StepI2C(i, t);
    }
    DecodeGpio(d, f, t);
    DecodeUart(d, f, t);
}

// Compares both 16-bit banks, low byte first in the frame, with the previous frame of the same
// direction and reports only differences. The first frame has nothing to compare with, so it just
// becomes the reference.
void cPALTPI_FWData::DecodeGpio(int d, const uint8_t *f, uint64_t t)
{
    const uint32_t ll = f[3] | uint32_t(f[4]) << 8;
    const uint32_t nl = f[5] | uint32_t(f[6]) << 8;
    const int n = f[2];
    GpioState &g = m_gpio[d];
    if (g.seen) {
        // Packs tag 3, the bank (0 for LL, 1 for NL), the value, the changed bits and the frame's
        // count byte. The explicit length of 7 is needed because zero bytes may occur in the
        // middle.
        const auto raw = [n](int bank, uint32_t v, uint32_t mask) {
            const char b[7] = {char(3), char(bank), char(v & 0xFF), char(v >> 8), char(mask & 0xFF), char(mask >> 8),
                               char(n)};
            return QByteArray(b, 7);
        };
        if (ll != g.ll)
            AddTunnelRecord(6, ltpiDirText(d), QStringLiteral("LL"), QStringLiteral("0x") + ltpiTunnelHex(ll, 4),
                            LTPIBitChangeText(ll, g.ll), t, false, raw(0, ll, ll ^ g.ll));
        if (nl != g.nl) {
            const QString change = LTPIBitChangeText(nl, g.nl);
            const QString count = QStringLiteral("FrmCnt=%1").arg(n);
            AddTunnelRecord(6, ltpiDirText(d), QStringLiteral("NL"), QStringLiteral("0x") + ltpiTunnelHex(nl, 4),
                            change.isEmpty() ? count : change + QStringLiteral("  ") + count, t, false,
                            raw(1, nl, nl ^ g.nl));
        }
    }
    g.ll = ll;
    g.nl = nl;
    g.seen = true;
}

// Gives the number of line samples per UART bit, or 0 when there is no usable bit clock: no
// interval yet, or a result outside 2 to 100000.
int cPALTPI_FWData::UartSamplesPerBit(int d) const
{
    const uint64_t T = m_u64IoInterval[d & 1];
    int32_t baud = Option(P::kUartBaud, 9600);
    if (baud <= 0)
        baud = 9600;
    if (T == 0)
        return 0;
    // Three samples per frame and an interval in picoseconds give 3e12 / (T * baud). With T =
    // 1000000 (1 us) and 9600 baud that is 312.5, which rounds to 313.
    const double x = 3e12 / (double(T) * double(baud));
    if (x < 2 || x > 100000)
        return 0;
    return int(std::lround(x));
}

// Reports the collected character and frees the slot for the next start bit. With parityOnly the
// framing mark is ignored, which FlushUart needs because the stop bits were not all sampled.
void cPALTPI_FWData::RecordUartChar(int k, int d, UartSlot &u, uint64_t t, bool parityOnly)
{
    const uint8_t byte = uint8_t(u.value & 0xFF);
    const bool parity = (u.value & 0x100) != 0;
    const bool framing = !parityOnly && (u.value & 0x200) != 0;
    QStringList notes;
    if (parity)
        notes << QStringLiteral("Parity ERR");
    if (framing)
        notes << QStringLiteral("Framing ERR");
    const QChar shown = byte >= 0x20 && byte <= 0x7E ? QChar(byte) : QLatin1Char('.');
    // Two zero bytes after the three of the character: the window's byte cells need five bytes
    // after their tag before they show a detail.
    const char raw[5] = {char(2), char(byte), char((parity ? 1 : 0) | (framing ? 2 : 0)), 0, 0};
    AddTunnelRecord(7 + k, ltpiDirText(d), QStringLiteral("Data"),
                    QStringLiteral("0x%1 '%2'").arg(ltpiTunnelHex(byte, 2)).arg(shown), notes.join(QStringLiteral(", ")),
                    t, parity || framing, QByteArray(raw, 5));
    u.receiving = false;
}

// Runs two UARTs for one direction, each from a nibble of f[7]: bits 0 to 2 are consecutive line
// samples, the lowest first, and bit 3 is the flow line. The state lives in slot 2 * k + d, so the
// directions do not mix. Levels are judged against the idle level, which makes both polarities
// decode alike.
void cPALTPI_FWData::DecodeUart(int d, const uint8_t *f, uint64_t t)
{
    const int idle = Option(P::kUartPolarity, 1) != 0 ? 1 : 0;
    int32_t n = Option(P::kUartDataBits, 8);
    if (n < 5 || n > 9)
        n = 8;
    const int32_t parity = Option(P::kUartParity, 0);
    const int32_t stops = Option(P::kUartStopBits, 1);
    const int spb = UartSamplesPerBit(d);
    for (int k = 0; k < 2; ++k) {
        UartSlot &u = m_uart[2 * k + d];
        const int nibble = (f[7] >> (4 * k)) & 0xF;
        const int flow = (nibble >> 3) & 1;
        // A flow of -1 means no level is known yet, so the first one is stored without reporting a
        // change.
        if (u.flow != -1 && flow != u.flow)
            AddTunnelRecord(7 + k, ltpiDirText(d), flow ? QStringLiteral("Flow High") : QStringLiteral("Flow Low"),
                            QString(), QString(), t, false, QByteArray());
        u.flow = flow;
        for (int j = 0; j < 3; ++j) {
            const int s = (nibble >> j) & 1;
            if (!u.initialised) {
                // The line is taken as idle before the first sample, so a first sample at the
                // other level already counts as a change or a start bit.
                u.line = idle;
                u.receiving = false;
                u.initialised = true;
            }
            // Without a bit clock characters cannot be assembled, so only the level changes are
            // reported.
            if (spb <= 0) {
                if (s != u.line)
                    AddTunnelRecord(7 + k, ltpiDirText(d), s ? QStringLiteral("Line High") : QStringLiteral("Line Low"),
                                    QString(), QStringLiteral("(no bit clock)"), t, false, QByteArray());
            } else if (!u.receiving) {
                // The first sample away from idle is the start edge. It counts as sample 0, and
                // the positions of all bits are measured from it.
                if (s != idle) {
                    u.receiving = true;
                    u.samples = u.bit = u.ones = 0;
                    u.value = 0;
                }
            } else {
                ++u.samples;
                const int bits = n + (parity > 0 ? 1 : 0);
                // The start bit is not part of the total: 8 data bits with parity and two stop
                // bits make 9 + 1 + 1 = 11.
                const int total = bits + 1 + (stops == 2 ? 1 : 0);
                // Aims at the middle of each bit, one bit time past the start edge. With 10
                // samples per bit the data bits are taken at samples 15, 25, 35 and so on.
                if (u.samples >= spb * (u.bit + 1) + spb / 2 && u.bit < total) {
                    const int bit = s == idle ? 1 : 0;
                    if (u.bit < n) {
                        u.value |= uint32_t(bit) << u.bit;
                        u.ones += bit;
                    } else if (u.bit < bits) {
                        // Setting 1 expects an odd number of ones including the parity bit, 2 an
                        // even one, 3 a parity bit of 1 and 4 a parity bit of 0. With setting 1,
                        // three ones and a parity bit of 1 make four, which is an error.
                        const bool bad = (parity == 1 && (u.ones + bit) % 2 == 0)
                                         || (parity == 2 && (u.ones + bit) % 2 == 1) || (parity == 3 && bit == 0)
                                         || (parity == 4 && bit == 1);
                        if (bad)
                            u.value |= 0x100;
                    } else if (s != idle) {
                        // A stop bit that is not at the idle level marks a framing error.
                        u.value |= 0x200;
                    }
                    ++u.bit;
                }
                if (u.bit >= total)
                    RecordUartChar(k, d, u, t, false);
            }
            u.line = s;
        }
    }
}

// Saves characters cut off by the end of the capture, provided all data bits and the parity bit
// were sampled and only stop bits are outstanding. Shorter ones are dropped. They carry the time
// of the direction's last frame.
void cPALTPI_FWData::FlushUart()
{
    int32_t n = Option(P::kUartDataBits, 8);
    if (n < 5 || n > 9)
        n = 8;
    const int bits = n + (Option(P::kUartParity, 0) > 0 ? 1 : 0);
    for (int k = 0; k < 2; ++k)
        for (int d = 0; d < 2; ++d) {
            UartSlot &u = m_uart[2 * k + d];
            if (u.receiving && u.bit >= bits)
                RecordUartChar(k, d, u, m_u64IoTime[d], true);
            u.receiving = false;
        }
}

// Advances one I2C channel from the pair of codes last seen in the two directions, since neither
// code alone names an event. It runs after each frame of either direction, so the same pair can
// come up repeatedly and must take effect just once.
void cPALTPI_FWData::StepI2C(int i, uint64_t t)
{
    I2CChannel &c = m_i2c[i];
    const int x = c.lastCode[0], y = c.lastCode[1];
    int bit = -1;
    if ((x == 5 && y == 7) || (x == 7 && y == 5))
        bit = 1;
    else if ((x == 5 && y == 6) || (x == 6 && y == 5))
        bit = 0;
    enum { kNone, kIdle, kStart, kStop, kAddress, kRw, kAck, kData } event = kNone;
    uint32_t value = 0;
    if (bit >= 0) {
        // A bit pair counts once while it persists. Any pair that is not a bit releases the latch,
        // so two equal bits in a row need another pair between them.
        if (c.latched)
            return;
        ++c.bits;
        c.latched = true;
        c.shift = c.shift << 1 | uint32_t(bit);
        // The state reached last tells how many bits complete the next item: 7 for the address
        // after a start, 1 for the direction, 1 for the acknowledge, then 8 for a data byte. Until
        // that number is reached the bits are just gathered.
        if (c.bits == 7 && c.state == kI2CStart) {
            event = kAddress;
            value = c.shift;
        } else if (c.bits == 1 && c.state == kI2CAddress) {
            event = kRw;
            value = uint32_t(bit);
            c.read = bit == 1;
        } else if (c.bits == 1 && (c.state == kI2CWrite || c.state == kI2CRead || c.state == kI2CRw)) {
            event = kAck;
            value = uint32_t(bit);
        } else if (c.bits == 8 && c.state == kI2CAck) {
            event = kData;
            value = c.shift;
        } else {
            return;
        }
    } else {
        c.latched = false;
        if (x == 0 && y == 0)
            event = kIdle;
        else if (x == 1 && y == 2)
            event = kStart;
        else if (x == 3 && y == 4)
            event = kStop;
        else
            return;
        const uint8_t code = event == kIdle ? kI2CIdle : event == kStart ? kI2CStart : kI2CStop;
        // A start, stop or idle pair still standing from an earlier frame is ignored here, which
        // keeps a held start from reopening the transaction.
        if (code == c.state)
            return;
    }
    uint8_t code = kI2CIdle;
    switch (event) {
    case kStart:
        // A start while a transaction is open is a repeated start: the part gathered so far
        // becomes its own record before the fields are cleared.
        if (c.open && (c.address >= 0 || c.count > 0))
            EmitI2CTransaction(i);
        c.open = true;
        c.address = -1;
        c.rw = -1;
        c.nack = false;
        c.count = 0;
        c.start = t;
        code = kI2CStart;
        break;
    case kAddress:
        c.address = int32_t(value);
        code = kI2CAddress;
        break;
    case kRw:
        c.rw = int32_t(value);
        code = kI2CRw;
        break;
    case kAck:
        // A 1 after a byte being read is not marked, as an I2C master normally ends a read that
        // way. After the address or a written byte it means refusal.
        if (value == 1 && c.state != kI2CRead)
            c.nack = true;
        code = kI2CAck;
        break;
    case kData:
        // Bytes beyond the buffer are counted but not kept, so the record can state a larger count
        // than it lists.
        if (c.count < kI2CData)
            c.data[c.count] = uint8_t(value);
        ++c.count;
        code = c.read ? kI2CRead : kI2CWrite;
        break;
    case kStop:
        EmitI2CTransaction(i);
        c.open = false;
        code = kI2CStop;
        break;
    case kIdle:
    default: code = kI2CIdle; break;
    }
    // Every accepted event starts the next item with an empty shift register, dropping any bits
    // left from an incomplete one.
    c.state = code;
    c.shift = 0;
    c.bits = 0;
}

// Writes one transaction as a record at the time of its start. Nothing is written if no start was
// seen or the address is incomplete, so a stop seen without its start leaves no row.
void cPALTPI_FWData::EmitI2CTransaction(int i)
{
    I2CChannel &c = m_i2c[i];
    if (!c.open || c.address < 0)
        return;
    const QString event = c.rw == 1 ? QStringLiteral("Read") : c.rw == 0 ? QStringLiteral("Write") : QStringLiteral("Addr");
    QString value = QStringLiteral("0x") + ltpiTunnelHex(uint32_t(c.address) & 0xFF, 2);
    const int held = std::min(c.count, kI2CData);
    if (held > 0) {
        value += c.rw == 1 ? QStringLiteral("  ->  ") : QStringLiteral("  <-  ");
        QStringList bytes;
        for (int k = 0; k < held; ++k)
            bytes << ltpiTunnelHex(c.data[k], 2);
        value += bytes.join(QLatin1Char(' '));
    }
    QString info = QStringLiteral("%1 data byte%2").arg(c.count).arg(c.count == 1 ? QString() : QStringLiteral("s"));
    if (c.nack)
        info += QStringLiteral(", NACK");
    QByteArray raw;
    const int l = std::min(held, 255);
    // Layout: tag 1, address, direction (0xFF if it was not reached), refusal mark, number of
    // bytes, bytes. The number takes one byte, hence the limit of 255.
    raw.append(char(1)).append(char(c.address & 0xFF)).append(char(c.rw == 1 ? 1 : c.rw == 0 ? 0 : 0xFF));
    raw.append(char(c.nack ? 1 : 0)).append(char(l));
    raw.append(reinterpret_cast<const char *>(c.data), l);
    AddTunnelRecord(i, QStringLiteral("Bus"), event, value, info, c.start, c.nack, raw);
}

// Reports what the end of the capture leaves unfinished. The statistics are reset last because
// AddTunnelRecord still counts these final records in them.
void cPALTPI_FWData::EndCapture()
{
    Flush();
    for (int i = 0; i < 6; ++i)
        if (m_i2c[i].open) {
            // Must come before the channel is closed, since a closed channel emits nothing.
            EmitI2CTransaction(i);
            m_i2c[i].open = false;
        }
    FlushUart();
    if (cLTPIStat *s = Stat(0))
        s->ResetCounters();
    if (cLTPIStat *s = Stat(1))
        s->ResetCounters();
}
