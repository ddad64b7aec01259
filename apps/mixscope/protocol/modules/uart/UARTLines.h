#pragma once
// The Tx and Rx lines that the UART module and the protocols carried on UART lines (Modbus) set
// up alike: the start of their parameter blocks (the RS-485 port byte, threshold, port word,
// capabilities, exponent, baud rate and the two channels sit at the same offsets in each), the
// channel picker of their settings pages and what the pages' OK writes back. Texts are
// translated in the calling page's context.

#include <cstdint>

class cChannelWidget;
class cProtocolParam;
class cThresWidget;
class QGridLayout;

namespace UARTLines {

constexpr int kPort = 8;             // byte: 1 the instrument's RS-485 port
constexpr int kThreshold = 10;       // u16 mV
constexpr int kPortWord = 30;        // u16: C000h with the RS-485 port
constexpr int kHeaderFlags = 48;     // byte
constexpr int kCapabilities = 52;    // byte: bit 0 the instrument has an RS-485 port
constexpr int kExponent = 408;       // i32: the firmware's byte 1 << n (5)
constexpr int kBaudRate = 412;       // i32 bit/s
constexpr int kTxChannel = 440;      // i32
constexpr int kRxChannel = 444;      // i32

// Port off, 1600 mV, every channel captured, the line fields zeroed from the exponent on, then
// exponent 5, the baud rate, data bits 4 at dataBitsOffset and Tx on channel 0, Rx on 1. The
// header itself is reset by the caller first.
void ResetLineFields(uint8_t *block, int size, int32_t baud, int dataBitsOffset);

// The channel picker in the layout: the two rows "Tx" and "Rx" (or the RS-485 port where the
// instrument has one), the baud-rate presets and the block's channels and baud rate.
void SetUpChannelPicker(cChannelWidget *channel, cThresWidget *thres, QGridLayout *layout, int mode,
                        const uint8_t *block, bool hasPort, const char *context);

// What OK writes of the picker: the port, the two channels, the port word or the channel masks
// (wideMask: 64 channels, else 32), exponent 5 and the bit and sample rates. The bit rate read,
// as the picker gives it.
int StoreChannelPicker(cProtocolParam &param, cChannelWidget *channel, bool hasPort, bool wideMask);

} // namespace UARTLines
