#pragma once
// Modbus serial-line traffic as level changes of one or two capture channels: RTU frames with
// their CRC and ASCII frames with their LRC, on the Tx line (requests) or the Rx line (responses),
// each after a chosen idle time; a shared half-duplex line when both are one channel. What was
// sent is kept, for the cases to compare against.

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

struct ModbusSent {
    int line = 0;                 // 0 Tx, 1 Rx
    bool ascii = false;
    std::vector<uint8_t> bytes;   // RTU: the frame with its CRC; ASCII: address to last data byte
    std::vector<uint8_t> chars;   // the characters on the line
    std::vector<int64_t> starts;  // each character's start edge
    bool checksumOk = true;       // the CRC or LRC the frame carries matches
    std::vector<size_t> badParity; // characters sent with a wrong parity bit
};

struct ModbusFrameOptions {
    double gapBits = 60;          // idle before the frame (after the last character on any line)
    double charGapBits = 0.5;     // idle between its characters
    uint8_t checksumXor = 0;      // RTU: XORed into the CRC's high byte; ASCII: into the LRC byte
    std::vector<size_t> badParity; // characters with a wrong parity bit
    std::string asciiHeader = "3A"; // ASCII: the characters before the address
    bool withChecksum = true;     // RTU: the CRC appended; ASCII: the LRC pair
};

class ModbusTraffic
{
public:
    // rxChannel == txChannel: one shared line.
    ModbusTraffic(const UartLineFormat &format, int32_t txChannel, int32_t rxChannel);

    // An RTU frame of `bytes` (address, function, data) and its CRC.
    const ModbusSent &Rtu(int line, const std::vector<uint8_t> &bytes, const ModbusFrameOptions &o = {});
    // An ASCII frame: the header, the bytes as hexadecimal pairs, the LRC pair, CR LF.
    const ModbusSent &Ascii(int line, const std::vector<uint8_t> &bytes, const ModbusFrameOptions &o = {});
    // Raw characters as one frame.
    const ModbusSent &Characters(int line, const std::vector<uint8_t> &chars, const ModbusFrameOptions &o = {});

    const std::vector<ModbusSent> &Sent() const { return m_sent; }
    const UartLineFormat &Format() const { return m_format; }
    // The capture, ending tailBits after the last character (0: right at its stop bit's end).
    Capture Build(double tailBits = 40) const;
    std::vector<uint8_t> RawBytes(double tailBits = 40) const;
    // The LRC an ASCII frame of these bytes carries.
    static uint8_t Lrc(const std::vector<uint8_t> &bytes);

private:
    UartLineGenerator &gen(int line) { return line == 1 && !m_shared ? m_rx : m_tx; }
    std::vector<LevelChange> otherLine() const;

    UartLineFormat m_format;
    int32_t m_txChannel, m_rxChannel;
    bool m_shared;
    UartLineGenerator m_tx, m_rx;
    double m_now = 20; // bit time where the last character ended
    std::vector<ModbusSent> m_sent;
};
