#pragma once
// PROFIBUS telegrams written as the capture words of the instrument's telegram receiver, for
// the module tests, the window test, the fuzz seeds and the benchmark: one word per byte, the
// first with the start mark and the last with the end mark, at the byte time of the baud rate.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace profibustest {

struct Telegram
{
    std::vector<uint8_t> bytes;
    std::vector<std::pair<int, int>> errors;   // (word index, hardware error code)
    bool start = true;                         // the first word carries the start mark
    bool end = true;                           // the last word carries the end mark
    uint64_t idlePeriods = 40;                 // sample periods before the telegram
};

// A telegram with both marks, no error and the default idle time before it.
inline Telegram Whole(std::vector<uint8_t> bytes)
{
    Telegram t;
    t.bytes = std::move(bytes);
    return t;
}
// The same, cut: without the start mark or without the end mark.
inline Telegram Part(std::vector<uint8_t> bytes, bool start, bool end)
{
    Telegram t = Whole(std::move(bytes));
    t.start = start;
    t.end = end;
    return t;
}

// FDL telegrams with their check sequence (the byte sum of DA to the last data unit).
std::vector<uint8_t> SD1(uint8_t da, uint8_t sa, uint8_t fc);
std::vector<uint8_t> SD2(uint8_t da, uint8_t sa, uint8_t fc, const std::vector<uint8_t> &du);
std::vector<uint8_t> SD3(uint8_t da, uint8_t sa, uint8_t fc, const std::vector<uint8_t> &du8);
std::vector<uint8_t> SD4(uint8_t da, uint8_t sa);

struct BusWords
{
    patest::CaptureStreamWriter stream;
    uint64_t periodsPerByte = 11;   // one byte of 11 bits at ten samples per bit, rounded down

    BusWords &Add(const Telegram &t);
    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

} // namespace profibustest
