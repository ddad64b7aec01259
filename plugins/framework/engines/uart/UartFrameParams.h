#pragma once
// The frame format an asynchronous line is decoded with: handed from the settings to the format
// detection, the decoder and the report. Seven doubles, in this order.

#include <cstdint>

struct UartFrameParams {
    double bitRate = 0;   // bits per second (fractional after detection)
    double idleLevel = 1; // 1: idles high, start bit low; 0: idle low (inverted line)
    double dataBits = 8;  // data bits per character
    double parity = 0;    // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    double stopBits = 1;  // 1 .. 4.5 in steps of 0.5
    double score = 0;     // detection: errors per frame of the chosen format; above 100: none usable
    double reserved = 0;
};
static_assert(sizeof(UartFrameParams) == 56);

// Score of a search that found no usable format.
constexpr double kUartNoFormat = 4294967295.0;
