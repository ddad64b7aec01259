#include "DemoCapture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr uint64_t kDuration = 150000;
constexpr uint64_t kClockHalf = 50;
constexpr uint64_t kUartBit = 100;
constexpr uint64_t kI2cBit = 250;
constexpr uint64_t kSpiBit = 50;

enum Channel : uint32_t {
    Clock = 0,
    Counter = 1, // 4 bits
    UartTx = 5,
    I2cScl = 6,
    I2cSda = 7,
    SpiCs = 8,
    SpiSck = 9,
    SpiMosi = 10,
    SpiMiso = 11,
};

// Level changes per channel; the capture is their merge.
class Timeline
{
public:
    void set(uint64_t time, uint32_t channel, bool level) { m_events[time].push_back({channel, level}); }

    std::vector<DemoChange> merge(uint32_t initial) const
    {
        std::vector<DemoChange> changes{{0, initial}};
        uint32_t value = initial;
        for (const auto &[time, events] : m_events) {
            for (const auto &event : events)
                value = event.level ? value | (1u << event.channel) : value & ~(1u << event.channel);
            if (time == 0)
                changes[0].value = value;
            else if (value != changes.back().value)
                changes.push_back({time, value});
        }
        return changes;
    }

private:
    struct Event
    {
        uint32_t channel;
        bool level;
    };
    std::map<uint64_t, std::vector<Event>> m_events;
};

void clockAndCounter(Timeline &line)
{
    unsigned count = 0;
    for (uint64_t t = 0, half = 0; t < kDuration; t += kClockHalf, ++half) {
        const bool rising = half % 2 == 1;
        line.set(t, Clock, rising);
        if (rising) {
            count = (count + 1) & 0xF;
            for (uint32_t bit = 0; bit < 4; ++bit)
                line.set(t, Counter + bit, (count >> bit) & 1);
        }
    }
}

uint64_t uart(Timeline &line, uint64_t t, const std::string &text)
{
    for (unsigned char byte : text) {
        line.set(t, UartTx, false); // start bit
        t += kUartBit;
        for (int bit = 0; bit < 8; ++bit, t += kUartBit)
            line.set(t, UartTx, (byte >> bit) & 1);
        line.set(t, UartTx, true); // stop bit
        t += kUartBit;
    }
    return t;
}

// I2C bytes with the acknowledge bit the receiver drives; SDA changes in the middle of SCL low.
class I2cBus
{
public:
    explicit I2cBus(Timeline &line) : m_line(line) {}

    // SDA released while SCL is low, then SCL high, then SDA falls: a start (or repeated start).
    uint64_t start(uint64_t t)
    {
        m_line.set(t, I2cSda, true);
        m_line.set(t + kI2cBit / 4, I2cScl, true);
        m_line.set(t + kI2cBit / 2, I2cSda, false);
        m_line.set(t + kI2cBit, I2cScl, false);
        return t + kI2cBit;
    }

    uint64_t byte(uint64_t t, uint8_t value, bool ack)
    {
        for (int bit = 7; bit >= 0; --bit)
            t = clockBit(t, (value >> bit) & 1);
        return clockBit(t, !ack);
    }

    uint64_t stop(uint64_t t)
    {
        m_line.set(t + kI2cBit / 4, I2cSda, false);
        m_line.set(t + kI2cBit / 2, I2cScl, true);
        m_line.set(t + kI2cBit, I2cSda, true);
        return t + 2 * kI2cBit;
    }

private:
    uint64_t clockBit(uint64_t t, bool level)
    {
        m_line.set(t + kI2cBit / 4, I2cSda, level);
        m_line.set(t + kI2cBit / 2, I2cScl, true);
        m_line.set(t + kI2cBit, I2cScl, false);
        return t + kI2cBit;
    }

    Timeline &m_line;
};

uint64_t i2cWrite(Timeline &line, uint64_t t)
{
    I2cBus bus(line);
    t = bus.start(t);
    t = bus.byte(t, 0x50 << 1, true); // address 0x50, write
    t = bus.byte(t, 0x00, true);      // register
    t = bus.byte(t, 0x12, true);
    t = bus.byte(t, 0x34, true);
    return bus.stop(t);
}

uint64_t i2cRead(Timeline &line, uint64_t t)
{
    I2cBus bus(line);
    t = bus.start(t);
    t = bus.byte(t, 0x50 << 1, true); // set the register pointer
    t = bus.byte(t, 0x00, true);
    t = bus.start(t + kI2cBit);        // repeated start
    t = bus.byte(t, (0x50 << 1) | 1, true);
    t = bus.byte(t, 0x12, true);
    t = bus.byte(t, 0x34, false); // the master ends the read with a NACK
    return bus.stop(t);
}

uint64_t spi(Timeline &line, uint64_t t, const std::vector<uint8_t> &mosi, const std::vector<uint8_t> &miso)
{
    line.set(t, SpiCs, false);
    t += kSpiBit;
    for (size_t i = 0; i < mosi.size(); ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            line.set(t, SpiMosi, (mosi[i] >> bit) & 1);
            line.set(t, SpiMiso, (miso[i] >> bit) & 1);
            line.set(t + kSpiBit / 2, SpiSck, true);
            line.set(t + kSpiBit, SpiSck, false);
            t += kSpiBit;
        }
    }
    line.set(t, SpiMosi, false);
    line.set(t, SpiMiso, false);
    line.set(t + kSpiBit, SpiCs, true);
    return t + kSpiBit;
}

void putWord(std::vector<uint8_t> &out, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

} // namespace

std::vector<DemoChange> demoCaptureChanges(uint64_t &triggerTime, uint64_t &duration)
{
    Timeline line;
    clockAndCounter(line);
    const std::string message = "Hello from the demo!\r\n";
    triggerTime = kDuration / 10;
    uart(line, triggerTime, message);
    uart(line, 100000, message);
    i2cWrite(line, 45000);
    i2cRead(line, 60000);
    const std::vector<uint8_t> command = {0x9F, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> answer = {0xFF, 0xEF, 0x40, 0x18};
    spi(line, 85000, command, answer);
    spi(line, 130000, command, answer);
    duration = kDuration;
    // Idle levels: UART, I2C and chip select high.
    return line.merge((1u << UartTx) | (1u << I2cScl) | (1u << I2cSda) | (1u << SpiCs));
}

std::vector<uint8_t> demoTraceCapture()
{
    uint64_t trigger = 0, duration = 0;
    const std::vector<DemoChange> changes = demoCaptureChanges(trigger, duration);
    std::vector<uint8_t> out;
    uint64_t now = 0;
    bool marked = false;
    for (const DemoChange &change : changes) {
        uint64_t delta = change.time - now;
        while (delta > 31) {
            const uint64_t gap = std::min<uint64_t>(delta - 31, 0xFFFFFF);
            putWord(out, 0x80000000u | static_cast<uint32_t>(gap));
            delta -= gap;
        }
        const bool mark = !marked && change.time >= trigger;
        marked = marked || mark;
        putWord(out, (mark ? 0x40000000u : 0u) | static_cast<uint32_t>(delta) << 24 | (change.value & 0xFFFFFF));
        now = change.time;
    }
    for (uint64_t rest = duration - now; rest > 0;) {
        const uint64_t gap = std::min<uint64_t>(rest, 0xFFFFFF);
        putWord(out, 0x80000000u | static_cast<uint32_t>(gap));
        rest -= gap;
    }
    putWord(out, 0xC0000000u); // end of data
    return out;
}

std::vector<uint8_t> demoTokenCapture()
{
    uint64_t trigger = 0, duration = 0;
    const std::vector<DemoChange> changes = demoCaptureChanges(trigger, duration);
    std::vector<uint8_t> out;
    bool marked = false;
    for (size_t i = 0; i < changes.size(); ++i) {
        const uint64_t end = i + 1 < changes.size() ? changes[i + 1].time : duration;
        uint64_t further = end - changes[i].time - 1;
        const bool mark = !marked && changes[i].time >= trigger;
        marked = marked || mark;
        const uint64_t inToken = std::min<uint64_t>(further, 0xFFF);
        putWord(out, 0x80000000u | (mark ? 0x10000000u : 0u) | static_cast<uint32_t>(inToken) << 16
                         | (changes[i].value & 0xFFFF));
        further -= inToken;
        while (further > 0) {
            const uint64_t repeat = std::min<uint64_t>(further, 0x1FFFFFFF);
            putWord(out, 0xC0000000u | static_cast<uint32_t>(repeat));
            further -= repeat;
        }
    }
    return out;
}

std::vector<uint8_t> demoMixedSignalCapture()
{
    uint64_t trigger = 0, duration = 0;
    const std::vector<DemoChange> changes = demoCaptureChanges(trigger, duration);
    // Codes of the converters' uncalibrated transfer: code = zero - volts / step.
    constexpr double kZero = 2039.854842, kStep = 0.012472655;
    const double pi = std::acos(-1.0);
    auto code = [&](double volts) {
        return static_cast<uint32_t>(std::clamp(std::lround(kZero - volts / kStep), 1L, 4094L));
    };
    std::vector<uint8_t> out((duration * kDemoFrameNibbles + 1) / 2, 0);
    uint64_t nibble = 0;
    auto put = [&](uint32_t value, int nibbles) {
        for (int k = 0; k < nibbles; ++k, ++nibble)
            out[nibble / 2] |= static_cast<uint8_t>(((value >> (4 * k)) & 0xF) << (nibble % 2 ? 4 : 0));
    };
    size_t next = 0;
    uint32_t logic = 0;
    for (uint64_t i = 0; i < duration; ++i) {
        while (next < changes.size() && changes[next].time <= i)
            logic = changes[next++].value;
        const double sine = 1.5 * std::sin(2 * pi * static_cast<double>(i) / kDemoSinePeriod);
        const uint64_t phase = i % kDemoTrianglePeriod;
        const double rise = static_cast<double>(phase) / (kDemoTrianglePeriod / 2);
        const double triangle = phase < kDemoTrianglePeriod / 2 ? 2.0 * rise : 2.0 * (2.0 - rise);
        put(code(sine), 3);
        put(logic & 0xF, 1);
        put(code(triangle), 3);
    }
    return out;
}
