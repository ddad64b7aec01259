/*
 * Builds the level changes of a Modbus exchange and logs what was sent. Rtu and Ascii turn message
 * bytes into line characters and pass them to Characters, which drives the chosen line's
 * generator; they then complete the log entry it appended. One clock, m_now, spans both lines, so
 * frames are added in the order they are to appear. Build and RawBytes merge the Rx changes into
 * the Tx generator's output.
 */
#include "plugins/dec_modbus/tests/ModbusTraffic.h"

#include "common/crc/CrcModbus.h"

#include <algorithm>
#include <cstdio>

ModbusTraffic::ModbusTraffic(const UartLineFormat &format, int32_t txChannel, int32_t rxChannel)
    : m_format(format), m_txChannel(txChannel), m_rxChannel(rxChannel), m_shared(txChannel == rxChannel),
      m_tx(format, txChannel, 0), m_rx(format, rxChannel, 0)
{
}

const ModbusSent &ModbusTraffic::Characters(int line, const std::vector<uint8_t> &chars, const ModbusFrameOptions &o)
{
    UartLineGenerator &g = gen(line);
    ModbusSent sent;
    sent.line = line;
    sent.chars = chars;
    sent.badParity = o.badParity;
    // The generator counts idle from its own last character, the clock from the last one on either
    // line. With m_now 200, gapBits 60 and this generator at 90, the first gap is 170.
    double gap = m_now + o.gapBits - g.Time();
    for (size_t i = 0; i < chars.size(); ++i) {
        UartChar c;
        c.value = chars[i];
        c.gapBits = i == 0 ? gap : o.charGapBits;
        c.badParity = std::find(o.badParity.begin(), o.badParity.end(), i) != o.badParity.end();
        g.Add(c);
        sent.starts.push_back(g.StartOf(g.Count() - 1));
    }
    m_now = std::max(m_now, g.Time());
    m_sent.push_back(sent);
    // The reference points into a vector, so it holds only until the next frame is added.
    return m_sent.back();
}

const ModbusSent &ModbusTraffic::Rtu(int line, const std::vector<uint8_t> &bytes, const ModbusFrameOptions &o)
{
    std::vector<uint8_t> frame = bytes;
    if (o.withChecksum) {
        const uint16_t crc = CrcModbus::Compute(bytes.data(), bytes.size());
        frame.push_back(uint8_t(crc));
        // The XOR touches the high byte alone, which goes out last: CRC 0x1234 with XOR 0x01 is
        // sent as 34 13.
        frame.push_back(uint8_t((crc >> 8) ^ o.checksumXor));
    }
    Characters(line, frame, o);
    ModbusSent &sent = m_sent.back();
    sent.bytes = frame;
    sent.checksumOk = o.withChecksum && o.checksumXor == 0;
    return sent;
}

uint8_t ModbusTraffic::Lrc(const std::vector<uint8_t> &bytes)
{
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = uint8_t(sum + b);
    // The two's complement makes bytes and LRC add up to 0 modulo 256: 01 03 gives FC.
    return uint8_t(0 - sum);
}

const ModbusSent &ModbusTraffic::Ascii(int line, const std::vector<uint8_t> &bytes, const ModbusFrameOptions &o)
{
    std::vector<uint8_t> chars(o.asciiHeader.begin(), o.asciiHeader.end());
    auto pair = [&](uint8_t b) {
        char text[3];
        std::snprintf(text, sizeof text, "%02X", b);
        chars.push_back(uint8_t(text[0]));
        chars.push_back(uint8_t(text[1]));
    };
    for (uint8_t b : bytes)
        pair(b);
    if (o.withChecksum)
        pair(uint8_t(Lrc(bytes) ^ o.checksumXor));
    chars.push_back(0x0D);
    chars.push_back(0x0A);
    Characters(line, chars, o);
    ModbusSent &sent = m_sent.back();
    sent.ascii = true;
    sent.bytes = bytes;
    sent.checksumOk = o.withChecksum && o.checksumXor == 0;
    return sent;
}

std::vector<LevelChange> ModbusTraffic::otherLine() const
{
    // On a shared line m_tx already holds the frames of both directions.
    if (m_shared)
        return {};
    std::vector<LevelChange> more = m_rx.Changes();
    more.push_back({0, m_rxChannel, m_format.idleHigh});
    return more;
}

Capture ModbusTraffic::Build(double tailBits) const
{
    // Both lines end where the later one does.
    const double tail = m_now + tailBits - m_tx.Time();
    return m_tx.Build(tail, otherLine());
}

std::vector<uint8_t> ModbusTraffic::RawBytes(double tailBits) const
{
    // The same tail as in Build, so both outputs cover the same time.
    const double tail = m_now + tailBits - m_tx.Time();
    return m_tx.RawBytes(tail, otherLine());
}
