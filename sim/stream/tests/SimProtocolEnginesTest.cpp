// The simulated protocol engines' streams: configured as the modules configure them, each carries
// about as much bus time as its words take at the simulated analyser's pace, never more, with
// the traffic's transfers once a period in it; a configuration of no served engine runs none.
#include "sim/stream/SimBusTraffic.h"
#include "sim/stream/SimProtocolEngines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using sim::SimEngineKind;

constexpr uint64_t kStepPs = 160000;
constexpr size_t kConfigBytes = 1024 - 172;

struct EngineCase
{
    const char *name;
    SimEngineKind kind;
    uint64_t clockUnits;               // 5 ns units a sample
    std::vector<std::pair<size_t, uint8_t>> bytes;   // the configuration's non-zero bytes
    bool wide;
    uint32_t transfer;                 // the data bit of one word a transfer (its first)
    int perPeriod;                     // such words a period of the traffic
};

std::ostream &operator<<(std::ostream &os, const EngineCase &c) { return os << c.name; }

const EngineCase kCases[] = {
    // SCL 0, SDA 1 at 50 MHz: a START word a write.
    {"I2C", SimEngineKind::I2C, 4, {{9, 1}}, false, 1u << 11, 2},
    // Tx 2, Rx 7 at 2.5 MHz, 10 samples a bit (half: 5), 8 data bits: a word a character.
    {"UART", SimEngineKind::UART, 80, {{8, 2}, {9, 7}, {139, 10}, {142, 5}, {145, 4}, {185, 0x20}}, true, 1u << 16, 3},
    // CLK 3, CS 5, SDI 4, SDO 7 at 10 MHz, 8 bits: a frame-start word a byte.
    {"SPI", SimEngineKind::SPI, 20, {{8, 3}, {9, 5}, {10, 4}, {11, 7}, {142, 8}, {191, 8}}, true, 1u << 17, 3},
    // The line on 6 at 100 MHz, 800 samples a bit, the sample point at 640: a start word a frame.
    {"CAN", SimEngineKind::CAN, 2, {{8, 6}, {137, 0x20}, {138, 127}, {139, 0x20}, {140, 3}, {141, 0x80}, {142, 2}},
     true, 1u << 9, 3},
};

class SimProtocolEngine : public ::testing::TestWithParam<EngineCase>
{
protected:
    std::vector<uint8_t> Config() const
    {
        std::vector<uint8_t> c(kConfigBytes, 0);
        for (const auto &b : GetParam().bytes)
            c[b.first] = b.second;
        return c;
    }
};

TEST_P(SimProtocolEngine, TheStreamKeepsThePaceOfTheWordsAndCarriesEachPeriodsTransfers)
{
    const EngineCase &ec = GetParam();
    const std::vector<uint8_t> config = Config();
    ASSERT_EQ(int(sim::simEngineKind(config.data(), config.size(), ec.clockUnits)), int(ec.kind));
    for (bool levels : {false, true}) {
        SCOPED_TRACE(levels ? "with the levels" : "without the levels");
        sim::SimCapture::ProtocolSetup setup;
        setup.config = config.data();
        setup.length = config.size();
        setup.clockUnits = ec.clockUnits;
        setup.levels = levels;
        const sim::SimCapture::Pattern words = sim::simProtocolEngine(setup, 0);
        ASSERT_TRUE(words);
        // 200 ms of the stream's words.
        const int64_t n = int64_t(sim::SimCapture::kProtocolChunkBytes / 4 / sim::SimCapture::kProtocolChunkMs) * 200;
        uint64_t periods = 0;
        int transfers = 0;
        const int step = ec.wide ? 2 : 1;
        for (int64_t i = 0; i + step - 1 < n; i += step) {
            const uint32_t head = words(i);
            const uint32_t data = ec.wide ? words(i + 1) : head & 0xFFFFFF;
            if (head & 0x80000000u) {
                periods += head & 0xFFFFFF;
                continue;
            }
            periods += head >> 24 & 0x1F;
            transfers += (data & ec.transfer) != 0;
        }
        const uint64_t busPs = periods * ec.clockUnits * 5000;
        EXPECT_LE(busPs, 200 * uint64_t(1000000000)) << "more bus time than the words take";
        EXPECT_GE(busPs, 100 * uint64_t(1000000000)) << "the stream lags the words' pace";
        const uint64_t whole = busPs / (uint64_t(sim::kSimBusPeriodSteps) * kStepPs);
        EXPECT_GE(transfers, int(whole) * ec.perPeriod);
        EXPECT_LE(transfers, int(whole + 1) * ec.perPeriod);
        // A run that starts again from its first word starts the engine afresh.
        EXPECT_EQ(words(0), sim::simProtocolEngine(setup, 0)(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SimProtocolEngine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EngineCase> &i) { return std::string(i.param.name); });

TEST(SimProtocolEngines, AConfigurationOfNoServedEngineRunsNone)
{
    std::vector<uint8_t> config(kConfigBytes, 0);
    config[9] = 1;
    const struct
    {
        const char *name;
        size_t at;
        uint8_t value;
        uint64_t clockUnits;
    } cases[] = {
        {"the I2C family's block at 200 MHz (the MIPI two-wire engines')", 0, 0, 1},
        {"a clause program in it", 48, 1, 4},
        {"UART's bytes with LIN's byte 138", 138, 0x3E, 4},
        {"a byte past every served block", 600, 1, 4},
    };
    for (const auto &c : cases) {
        std::vector<uint8_t> b = config;
        b[c.at] |= c.value;
        if (c.at == 138)
            b[185] = 0x20;
        sim::SimCapture::ProtocolSetup setup;
        setup.config = b.data();
        setup.length = b.size();
        setup.clockUnits = c.clockUnits;
        EXPECT_EQ(int(sim::simEngineKind(b.data(), b.size(), c.clockUnits)), int(SimEngineKind::None)) << c.name;
        EXPECT_FALSE(sim::simProtocolEngine(setup, 0)) << c.name;
    }
}

} // namespace
