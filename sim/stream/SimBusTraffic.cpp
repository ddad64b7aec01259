#include "sim/stream/SimBusTraffic.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace sim {

namespace {

constexpr int kScl = 0, kSda = 1, kUart = 2, kSck = 3, kMosi = 4, kCs = 5, kCan = 6;
constexpr uint8_t kIdle = 1u << kScl | 1u << kSda | 1u << kUart | 1u << kCs | 1u << kCan;

constexpr int kI2cHalf = 8;       // steps SCL stays high, and low
constexpr int kUartBit = 25;      // steps a bit
constexpr int kSpiHalf = 2;       // steps SCK stays high, and low
constexpr int kCanBit = 50;       // steps a bit

// One period of the lines, a byte a step, written line by line from a position that moves on.
class Period
{
public:
    Period() : levels_(static_cast<size_t>(kSimBusPeriodSteps), kIdle) {}

    void set(int line, int64_t from, int64_t steps, int level)
    {
        for (int64_t s = from; s < from + steps && s < kSimBusPeriodSteps; ++s) {
            uint8_t &v = levels_[static_cast<size_t>(s)];
            v = static_cast<uint8_t>(level ? v | 1u << line : v & ~(1u << line));
        }
    }
    int level(int line, int64_t step) const { return levels_[static_cast<size_t>(step)] >> line & 1; }
    uint8_t at(int64_t step) const { return levels_[static_cast<size_t>(step)]; }

private:
    std::vector<uint8_t> levels_;
};

// A write transaction from step `at` (both lines idle high before it); returns where it ends.
int64_t I2cWrite(Period &p, int64_t at, uint8_t address, std::initializer_list<uint8_t> data)
{
    auto hold = [&](int64_t steps, int scl, int sda) {
        p.set(kScl, at, steps, scl);
        p.set(kSda, at, steps, sda);
        at += steps;
    };
    hold(kI2cHalf, 1, 0);   // start: SDA falls while SCL is high
    std::vector<uint8_t> bytes{static_cast<uint8_t>(address << 1)};
    bytes.insert(bytes.end(), data);
    for (uint8_t byte : bytes)
        for (int k = 0; k < 9; ++k) {   // eight bits, MSB first, and the receiver's ACK (low)
            const int bit = k < 8 ? byte >> (7 - k) & 1 : 0;
            hold(kI2cHalf / 2, 0, p.level(kSda, at - 1));
            hold(kI2cHalf - kI2cHalf / 2, 0, bit);
            hold(kI2cHalf, 1, bit);
        }
    hold(kI2cHalf, 0, 0);
    hold(kI2cHalf, 1, 0);   // stop: SDA rises while SCL is high
    return at;
}

int64_t UartByte(Period &p, int64_t at, uint8_t byte)
{
    p.set(kUart, at, kUartBit, 0);
    for (int k = 0; k < 8; ++k)
        p.set(kUart, at + (k + 1) * kUartBit, kUartBit, byte >> k & 1);
    p.set(kUart, at + 9 * kUartBit, kUartBit, 1);
    return at + 10 * kUartBit;
}

// Mode 0: data set while SCK is low, taken on its rising edge; the chip select low a clock
// period before and after the byte.
int64_t SpiByte(Period &p, int64_t at, uint8_t byte)
{
    p.set(kCs, at, 2 * kSpiHalf, 0);
    at += 2 * kSpiHalf;
    for (int k = 0; k < 8; ++k) {
        const int bit = byte >> (7 - k) & 1;
        p.set(kCs, at, 2 * kSpiHalf, 0);
        p.set(kMosi, at, 2 * kSpiHalf, bit);
        p.set(kSck, at + kSpiHalf, kSpiHalf, 1);
        at += 2 * kSpiHalf;
    }
    p.set(kCs, at, 2 * kSpiHalf, 0);
    return at + 2 * kSpiHalf;
}

// A classic base-format data frame: stuffed from the start of frame to the end of the CRC, the
// ACK slot driven dominant by a receiver, then the end of frame.
int64_t CanFrame(Period &p, int64_t at, uint16_t id, std::initializer_list<uint8_t> data)
{
    std::vector<int> bits{0};                          // start of frame
    for (int k = 10; k >= 0; --k)
        bits.push_back(id >> k & 1);
    bits.insert(bits.end(), {0, 0, 0});                // RTR, IDE, r0
    for (int k = 3; k >= 0; --k)
        bits.push_back(static_cast<int>(data.size()) >> k & 1);
    for (uint8_t byte : data)
        for (int k = 7; k >= 0; --k)
            bits.push_back(byte >> k & 1);
    unsigned crc = 0;
    for (int b : bits) {
        const unsigned top = crc >> 14 & 1;
        crc = crc << 1 & 0x7FFF;
        if (top ^ static_cast<unsigned>(b))
            crc ^= 0x4599;
    }
    for (int k = 14; k >= 0; --k)
        bits.push_back(static_cast<int>(crc >> k & 1));
    std::vector<int> line;
    int run = 0, last = -1;
    for (int b : bits) {
        line.push_back(b);
        run = b == last ? run + 1 : 1;
        last = b;
        if (run == 5) {
            line.push_back(!b);
            last = !b;
            run = 1;
        }
    }
    line.insert(line.end(), {1, 0, 1, 1, 1, 1, 1, 1, 1, 1});   // CRC delimiter, ACK, its delimiter, EOF
    for (int b : line) {
        p.set(kCan, at, kCanBit, b);
        at += kCanBit;
    }
    return at;
}

Period MakePeriod()
{
    Period p;
    int64_t at = 100;
    at = I2cWrite(p, at, 0x50, {0x12, 0x34}) + 200;
    I2cWrite(p, at, 0x3C, {0xAB});
    at = 150;
    for (uint8_t byte : {'H', 'i', '!'})
        at = UartByte(p, at, byte) + 40;
    at = 3000;
    for (uint8_t byte : {0xA5, 0x3C, 0x0F})
        at = SpiByte(p, at, byte) + 100;
    at = 1000;
    at = CanFrame(p, at, 0x123, {0x11, 0x22, 0x33}) + 20 * kCanBit;
    at = CanFrame(p, at, 0x7A5, {0xDE, 0xAD}) + 20 * kCanBit;
    CanFrame(p, at, 0x045, {0x01, 0x02, 0x03, 0x04, 0x05});
    return p;
}

} // namespace

namespace {

const Period &ThePeriod()
{
    static const Period period = MakePeriod();
    return period;
}

int64_t InPeriod(int64_t step) { return ((step % kSimBusPeriodSteps) + kSimBusPeriodSteps) % kSimBusPeriodSteps; }

// The steps of one period at which the lines change (from the step before, the period's last
// step before its first), each with the lines that change there.
const std::vector<std::pair<int64_t, uint8_t>> &Changes()
{
    static const std::vector<std::pair<int64_t, uint8_t>> changes = [] {
        std::vector<std::pair<int64_t, uint8_t>> out;
        const Period &p = ThePeriod();
        for (int64_t s = 0; s < kSimBusPeriodSteps; ++s) {
            const uint8_t changed = p.at(s) ^ p.at(InPeriod(s - 1));
            if (changed)
                out.emplace_back(s, changed);
        }
        return out;
    }();
    return changes;
}

} // namespace

uint16_t simBusLines(int64_t step) { return ThePeriod().at(InPeriod(step)); }

int64_t simBusNextChange(int64_t step, uint16_t lines)
{
    const auto &changes = Changes();
    if (changes.empty())
        return std::numeric_limits<int64_t>::max();
    int64_t base = step - InPeriod(step);
    auto it = std::upper_bound(changes.begin(), changes.end(), InPeriod(step),
                               [](int64_t s, const std::pair<int64_t, uint8_t> &c) { return s < c.first; });
    // Within one period from the step every change of the lines has come round once.
    for (size_t n = 0; n <= changes.size(); ++n, ++it) {
        if (it == changes.end()) {
            it = changes.begin();
            base += kSimBusPeriodSteps;
        }
        if (it->second & lines)
            return base + it->first;
    }
    return std::numeric_limits<int64_t>::max();
}

} // namespace sim
