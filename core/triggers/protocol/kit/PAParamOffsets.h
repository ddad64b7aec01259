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
// eSPI module.
constexpr int kESpiDelay = 483;          // bit 7 automatic, else bits 0-6 a signed delay in ns
constexpr int kESpiFlags = 490;          // bit 5: a trigger packet is stored
constexpr int kESpiSelections = 492;     // 4 bytes: the packet's table selections
constexpr int kESpiEntry = 497;          // the packet's 55-byte condition entry
constexpr int kESpiMinLength = 552;

// MII module.
constexpr int kMiiChannels = 408;        // 23 u32, the channels of MII signals 0 to 22
constexpr int kMiiInterface = 501;       // 0 MII, 1 RMII, 2 RGMII, 3 GMII
constexpr int kMiiClockLatch = 502;      // 1: falling edge
constexpr int kMiiTriggerOption = 504;   // u16, non-zero: start-of-frame trigger
constexpr int kMiiPhaseDelay = 512;      // int64, sample periods
constexpr int kMiiTransmit = 569;
constexpr int kMiiReceive = 570;
constexpr int kMiiMinLength = 571;

} // namespace jx::triggers::paparam
