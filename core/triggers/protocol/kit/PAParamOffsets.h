#pragma once
// Where the protocol-analyser modules' parameter blocks keep the fields that the trigger
// families read when a protocol capture is turned into a logic-analyser trigger. Byte offsets
// into the module's block; the common header of every block holds the u64 sample rate.

namespace jx::triggers::paparam {

constexpr int kSampleRate = 16;          // u64, Hz

// UART module.
constexpr int kUartDataBits = 416;       // 0 to 12 = 4 to 16 data bits
constexpr int kUartParity = 420;         // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
constexpr int kUartStopBits = 424;       // 0 to 7 = 1 to 4.5 stop bits in half steps
constexpr int kUartIdle = 428;           // bit 0: the line idles low
constexpr int kUartMinLength = 429;

// PROFIBUS module.
constexpr int kProfibusUartPort = 8;     // non-zero: data from the instrument's UART port
constexpr int kProfibusStartBit = 420;   // bit 0: the start bit is high
constexpr int kProfibusMinLength = 421;

// Modbus module.
constexpr int kModbusIdle = 432;         // bit 0: the line idles low
constexpr int kModbusMinLength = 433;

// LIN module.
constexpr int kLinVersion = 416;         // i32: 0 "LIN 2.2/2.1", 1 "LIN 2.0", 2 "LIN 1.3"
constexpr int kLinMinLength = 420;

} // namespace jx::triggers::paparam
