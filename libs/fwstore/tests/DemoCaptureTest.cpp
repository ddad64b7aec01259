// The default packs' demo data, decoded here from the words alone, carries the bus traffic it
// promises.

#include "FwStoreLibrary.h"

#include "libs/fwstore/packtool/DemoCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The channel bits from this time on, until the next entry. Bit n is channel n.
struct Change
{
    uint64_t time;
    uint32_t value;
};

// The common result of both decoders: value changes in time order, with runs of equal values
// merged. Times count sample periods from the start of the capture.
struct Capture
{
    std::vector<Change> changes;
    uint64_t end = 0;
    bool triggerFound = false;
    uint64_t triggerTime = 0;
    bool endMarker = false;
};

// Reads a little-endian word; the caller guarantees four bytes from i on. The last byte is widened
// to unsigned before the shift, as 0x80 << 24 does not fit a signed int.
uint32_t wordAt(const std::vector<uint8_t> &bytes, size_t i)
{
    return bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
}

// Trace words: data words carry 24 channel bits and a 5-bit time step; gap words a 24-bit step.
Capture decodeTrace(const std::vector<uint8_t> &bytes)
{
    Capture capture;
    uint64_t t = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const uint32_t word = wordAt(bytes, i);
        // Bit 31 separates gap words from data words. On a gap word bit 30 ends the capture, but
        // before the first data word such a word still counts as a plain gap.
        if (word & 0x80000000u) {
            if ((word & 0x40000000u) && !capture.changes.empty()) {
                capture.endMarker = true;
                break;
            }
            // A gap word moves time on without touching the value: 0x80000032 adds 50 periods.
            t += word & 0xFFFFFF;
            continue;
        }
        // The step comes before the value, so t is the moment the value begins. At t = 100 the
        // word 0x05000001 records value 1 from 105 on.
        t += (word >> 24) & 0x1F;
        if (capture.changes.empty() || capture.changes.back().value != (word & 0xFFFFFF))
            capture.changes.push_back({t, word & 0xFFFFFF});
        // On a data word bit 30 marks the trigger. The first mark wins; later ones are ignored.
        if ((word & 0x40000000u) && !capture.triggerFound) {
            capture.triggerFound = true;
            capture.triggerTime = t;
        }
    }
    capture.end = t;
    return capture;
}

// Sample tokens hold a 16-bit value for 1 + their count periods; repeat tokens extend the last.
Capture decodeTokens(const std::vector<uint8_t> &bytes)
{
    Capture capture;
    uint64_t t = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const uint32_t word = wordAt(bytes, i);
        // Top bits 11 make a repeat token: the last value stays and time moves on by the low 29
        // bits.
        if ((word >> 30) == 3) {
            t += word & 0x1FFFFFFF;
        } else if ((word >> 30) == 2) {
            // Here the value begins at the current t and the hold time is added afterwards, the
            // reverse of the trace words. Equal neighbours are merged, so that the list can be
            // compared with the trace's entry by entry.
            if (capture.changes.empty() || capture.changes.back().value != (word & 0xFFFF))
                capture.changes.push_back({t, word & 0xFFFF});
            if ((word & 0x10000000u) && !capture.triggerFound) {
                capture.triggerFound = true;
                capture.triggerTime = t;
            }
            // A count of 0 still holds for one period. In 0x80310005 the count is 0x031 = 49, so
            // value 5 lasts 50 periods.
            t += 1 + ((word >> 16) & 0xFFF);
        }
    }
    capture.end = t;
    return capture;
}

// Walks the changes from the start and keeps the last one at or before the time. The capture must
// not be empty. A time before the first change gets the first value, one after the last change the
// last value.
bool levelAt(const Capture &capture, int channel, uint64_t time)
{
    uint32_t value = capture.changes.front().value;
    for (const Change &change : capture.changes) {
        if (change.time > time)
            break;
        value = change.value;
    }
    return (value >> channel) & 1;
}

// Edges of one channel: (time, new level).
std::vector<std::pair<uint64_t, bool>> edges(const Capture &capture, int channel)
{
    std::vector<std::pair<uint64_t, bool>> out;
    // The level starts from the first change, so that entry itself is never reported as an edge.
    bool level = (capture.changes.front().value >> channel) & 1;
    for (const Change &change : capture.changes) {
        const bool now = (change.value >> channel) & 1;
        if (now != level)
            out.push_back({change.time, now});
        level = now;
    }
    return out;
}

// Decodes 8 data bits, least significant first, on a line that idles high. A falling edge outside
// a frame is a start bit, and bits are sampled at their centres.
std::string decodeUart(const Capture &capture, int channel, uint64_t bitPeriods)
{
    std::string text;
    uint64_t resume = 0;
    for (const auto &[time, level] : edges(capture, channel)) {
        // Falling edges before resume belong to the data bits of the frame just read and must not
        // start another one.
        if (level || time < resume)
            continue;
        uint8_t byte = 0;
        // With 100 periods per bit and a start edge at T, bit 0 is sampled at T + 150, bit 7 at T
        // + 850 and the stop bit at T + 950.
        for (int bit = 0; bit < 8; ++bit)
            byte |= levelAt(capture, channel, time + bitPeriods * (bit + 1) + bitPeriods / 2) << bit;
        EXPECT_TRUE(levelAt(capture, channel, time + bitPeriods * 9 + bitPeriods / 2)) << "stop bit";
        text += static_cast<char>(byte);
        // Searching resumes in the middle of the stop bit, so a frame that follows without a
        // pause, at T + 1000, is still found.
        resume = time + bitPeriods * 9 + bitPeriods / 2;
    }
    return text;
}

// I2C: bytes sampled at SCL rising edges, framed by start and stop conditions; "S" and "P" mark
// them, "+" an acknowledge and "-" a not-acknowledge.
std::string decodeI2c(const Capture &capture, int scl, int sda)
{
    std::string out;
    int bits = 0;
    unsigned byte = 0;
    uint32_t previous = capture.changes.front().value;
    for (const Change &change : capture.changes) {
        const bool clockHigh = (previous >> scl) & 1;
        const bool sdaBefore = (previous >> sda) & 1, sdaNow = (change.value >> sda) & 1;
        const bool clockRose = !clockHigh && ((change.value >> scl) & 1);
        // SDA moving while SCL stays high is a condition, not data: falling is a start, rising a
        // stop. The reset also drops the stray bit that was shifted in when SCL rose ahead of the
        // condition.
        if (clockHigh && ((change.value >> scl) & 1) && sdaBefore != sdaNow) {
            out += sdaNow ? "P" : "S";
            bits = 0;
            byte = 0;
        } else if (clockRose) {
            // Eight rising edges shift in a byte, most significant bit first. The ninth is the
            // acknowledge slot, where a low SDA means acknowledged.
            if (bits < 8) {
                byte = byte << 1 | sdaNow;
                ++bits;
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X", byte);
                out += hex;
                out += sdaNow ? "-" : "+";
                bits = 0;
                byte = 0;
            }
        }
        previous = change.value;
    }
    return out;
}

// SPI mode 0: MOSI and MISO sampled at SCK rising edges while CS is low.
std::vector<std::pair<uint8_t, uint8_t>> decodeSpi(const Capture &capture, int cs, int sck, int mosi, int miso)
{
    std::vector<std::pair<uint8_t, uint8_t>> out;
    int bits = 0;
    unsigned out_byte = 0, in_byte = 0;
    for (const auto &[time, level] : edges(capture, sck)) {
        // The clock edge alone times the sampling; levelAt looks up the other channels at that
        // moment, so changes in the same sample already count.
        if (!level || levelAt(capture, cs, time))
            continue;
        out_byte = (out_byte << 1 | levelAt(capture, mosi, time)) & 0xFF;
        in_byte = (in_byte << 1 | levelAt(capture, miso, time)) & 0xFF;
        if (++bits == 8) {
            out.push_back({static_cast<uint8_t>(out_byte), static_cast<uint8_t>(in_byte)});
            bits = 0;
        }
    }
    return out;
}

// Checks shared by both encodings. Channel 0 is the clock, 1 to 4 the counter, 5 the UART, 6 and 7
// I2C, and 8 to 11 SPI.
void expectTheDemoTraffic(const Capture &capture)
{
    EXPECT_EQ(capture.end, 150000u);
    ASSERT_TRUE(capture.triggerFound);
    EXPECT_EQ(capture.triggerTime, 15000u);

    // Clock: a cycle of 100 periods all through; the counter counts its rising edges.
    const auto clock = edges(capture, 0);
    // One edge per 50 periods gives about 3000 edges in 150000 periods. The lower bound keeps the
    // loops below from passing on a nearly empty list.
    ASSERT_GT(clock.size(), 2900u);
    for (size_t i = 1; i < clock.size(); ++i)
        ASSERT_EQ(clock[i].first - clock[i - 1].first, 50u);
    unsigned expected = 0;
    for (const auto &[time, level] : clock) {
        if (!level)
            continue;
        // The counter reads 1 at the first rising edge and goes from 15 back to 0. It is sampled
        // at the edge's own time, so it has to change in the same sample as the clock.
        expected = (expected + 1) & 0xF;
        uint32_t counter = 0;
        for (int bit = 0; bit < 4; ++bit)
            counter |= static_cast<uint32_t>(levelAt(capture, 1 + bit, time)) << bit;
        ASSERT_EQ(counter, expected) << "at " << time;
    }

    EXPECT_EQ(decodeUart(capture, 5, 100), "Hello from the demo!\r\nHello from the demo!\r\n");
    // A write of 12 34 to address 00, then a read of it: the address is written again, a repeated
    // start switches to A1 (read), and the last byte read is not acknowledged.
    EXPECT_EQ(decodeI2c(capture, 6, 7), "SA0+00+12+34+PSA0+00+SA1+12+34-P");
    const std::vector<std::pair<uint8_t, uint8_t>> spi = decodeSpi(capture, 8, 9, 10, 11);
    // Pairs of MOSI and MISO. The command byte 9F reads back FF, then three zero bytes clock the
    // answer out. The capture holds this transaction twice, hence eight pairs.
    const std::vector<std::pair<uint8_t, uint8_t>> transaction = {{0x9F, 0xFF}, {0x00, 0xEF}, {0x00, 0x40}, {0x00, 0x18}};
    using Bytes = std::vector<std::pair<uint8_t, uint8_t>>;
    ASSERT_EQ(spi.size(), 8u);
    EXPECT_EQ(Bytes(spi.begin(), spi.begin() + 4), transaction);
    EXPECT_EQ(Bytes(spi.begin() + 4, spi.end()), transaction);
}

TEST(FwDemoCapture, TraceWordsCarryClockCounterUartI2cAndSpi)
{
    const Capture capture = decodeTrace(demoTraceCapture());
    EXPECT_TRUE(capture.endMarker);
    expectTheDemoTraffic(capture);
}

TEST(FwDemoCapture, TokensCarryTheSameCapture)
{
    const Capture tokens = decodeTokens(demoTokenCapture());
    expectTheDemoTraffic(tokens);
    const Capture trace = decodeTrace(demoTraceCapture());
    // The sizes are asserted first, so the loop cannot index past the shorter list.
    ASSERT_EQ(tokens.changes.size(), trace.changes.size());
    for (size_t i = 0; i < trace.changes.size(); ++i) {
        ASSERT_EQ(tokens.changes[i].time, trace.changes[i].time);
        ASSERT_EQ(tokens.changes[i].value, trace.changes[i].value);
    }
}

// A demo device hands out the start of its demo data on every read of 51,200 bytes, so the whole
// capture must fit in one read.
TEST(FwDemoCapture, WholeCaptureFitsOneRead)
{
    EXPECT_LE(demoTraceCapture().size(), 51200u);
    EXPECT_LE(demoTokenCapture().size(), 51200u);
}

TEST(FwDemoCapture, DefaultPackServesTheseCapturesThroughTheLibrary)
{
    FwStoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error;
    // FW_Init refuses a second pack while one is open, so the test starts from the closed state.
    lib.FW_Close();
    ASSERT_EQ(lib.FW_Init("LAFwPack.bin"), 1);
    EXPECT_EQ(lib.demo(lib.FW_GetIndex(200)), demoTokenCapture());
    for (uint32_t uid : {300u, 1300u, 2230u})
        EXPECT_EQ(lib.demo(lib.FW_GetIndex(uid)), demoTraceCapture()) << uid;
    // The mixed-signal modes (stream to the PC, device memory) hand out frames.
    for (uint32_t uid : {2730u, 2731u})
        EXPECT_EQ(lib.demo(lib.FW_GetIndex(uid)), demoMixedSignalCapture()) << uid;
    lib.FW_Close();
}

} // namespace
