#pragma once
// Loads dec_mii from build/plugin/x64 into the test decode host with its defaults, and the frames
// the tests put on the buses.

#include "plugins/dec_mii/tests/MiiBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <algorithm>

// Settings word 0 of the interfaces (Ethernet decoding on, no skew, every edge).
namespace MiiWord {
constexpr uint32_t kMiiTx = 0x01100000, kMiiRx = 0x05100000, kRmiiTx = 0x11100000, kRmiiRx = 0x15100000;
constexpr uint32_t kGmiiTx = 0x21100000, kGmiiRx = 0x25100000, kRgmiiTx = 0x31100000, kRgmiiRx = 0x35100000;
constexpr uint32_t kEvery10th = 0x100, kSlowRgmii = 0x10;
constexpr uint32_t kSkew20 = 0x00048000; // position 20 (added to the default 16) and skew on
} // namespace MiiWord

// The frames of the tests by index in MiiFrames().
enum MiiFrame { kMinimalFrame, kTwentyBytes, kIpv6Frame, kLongFrame, kOddType };
const std::vector<std::vector<uint8_t>> &MiiFrames();

class MiiHostTest : public PluginHostFixture
{
protected:
    MiiHostTest() : PluginHostFixture("dec_mii", 400000000) {}

public:
    static size_t CountOf(const std::vector<Record> &r, uint32_t code)
    {
        return size_t(std::count_if(r.begin(), r.end(), [&](const Record &x) { return x.first == code; }));
    }
    static size_t CountKind(const std::vector<Record> &r, uint32_t kind)
    {
        return size_t(std::count_if(r.begin(), r.end(), [&](const Record &x) { return x.first >> 28 == kind; }));
    }
    // The position of the first record with this code, -1 when there is none.
    static int64_t PositionOf(const std::vector<Record> &r, uint32_t code)
    {
        for (const Record &x : r)
            if (x.first == code)
                return x.second;
        return -1;
    }
    // FCS records (kind 7) and how many of them carry the mismatch bit.
    static size_t WrongFcs(const std::vector<Record> &r)
    {
        return size_t(std::count_if(r.begin(), r.end(),
                                    [](const Record &x) { return x.first >> 28 == 7 && (x.first & 0x100000); }));
    }
};
