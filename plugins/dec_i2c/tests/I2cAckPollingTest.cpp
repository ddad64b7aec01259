// EEPROM acknowledge polling: after a write the master asks for the device until it answers. An
// attempt that is not answered gives up with a repeated START and at once a STOP, no clock
// between. Every transfer after such a pair must decode as it would on a clean bus, and agree
// with sigrok-cli on the same capture.
#include "plugins/dec_i2c/tests/I2cHostFixture.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"

#include <tuple>

namespace {

constexpr uint32_t START = 0xE0000000, ADDR7 = 0xD0000000, RW = 0xC0000000, NACK = 0xB0000001, IDLE = 0xF0000000;

using Transfer = void (*)(I2cBusGenerator &);

// A master resets the bus, writes a byte, polls the device through its write cycle and reads
// the byte back.
const Transfer kPolling[] = {
    [](I2cBusGenerator &g) { g.StartStop(); }, // START and STOP on the idle bus
    [](I2cBusGenerator &g) {
        g.Start();
        g.Address7(0x50, false);
        g.Byte(0x00);
        g.Byte(0x42);
        g.Stop();
    },
    [](I2cBusGenerator &g) { // busy: not answered
        g.Start();
        g.Address7(0x50, false, false);
        g.StartStop();
    },
    [](I2cBusGenerator &g) {
        g.Start();
        g.Address7(0x50, false, false);
        g.StartStop();
    },
    [](I2cBusGenerator &g) { // ready: the address-only write is answered
        g.Start();
        g.Address7(0x50, false);
        g.Stop();
    },
    [](I2cBusGenerator &g) {
        g.Start();
        g.Address7(0x50, false);
        g.Byte(0x00);
        g.RepeatedStart();
        g.Address7(0x50, true);
        g.Byte(0x42, false);
        g.Stop();
    },
};

struct Timing {
    const char *name;
    int64_t low, high; // SCL phases in samples
    uint64_t rate;
};

const Timing kTimings[] = {
    {"100SamplesPerBit", 50, 50, 10000000},
    {"6SamplesPerBit", 3, 3, 2000000},
    {"5SamplesPerBit", 3, 2, 2000000}, // every pulse at least 2 samples wide
};

void PrintTo(const Timing &timing, std::ostream *os)
{
    *os << timing.name;
}

I2cBusGenerator busAt(const Timing &timing, int64_t lead)
{
    I2cBusGenerator g(0, 1, timing.low, lead);
    g.Phases(timing.low, timing.high);
    return g;
}

int64_t gapOf(const Timing &timing)
{
    return 4 * (timing.low + timing.high);
}

} // namespace

// Timing, and whether the default 2-sample glitch filter is on.
class I2cAckPollingTest : public I2cHostTest, public ::testing::WithParamInterface<std::tuple<Timing, bool>>
{
protected:
    void SetUp() override
    {
        I2cHostTest::SetUp();
        if (!std::get<1>(GetParam()))
            host.Cfg().dwSettings[2] &= ~1u;
    }
    const Timing &timing() const { return std::get<0>(GetParam()); }

    // The whole polling sequence; begins receives the sample where each transfer begins.
    I2cBusGenerator polling(std::vector<int64_t> *begins)
    {
        I2cBusGenerator g = busAt(timing(), 100);
        for (Transfer transfer : kPolling) {
            begins->push_back(g.Now());
            transfer(g);
            g.Idle(gapOf(timing()));
        }
        begins->push_back(g.Now());
        return g;
    }
};

TEST_P(I2cAckPollingTest, EveryTransferDecodesAsOnACleanBus)
{
    std::vector<int64_t> begins;
    const std::vector<Record> all = Decode(polling(&begins).Build(), timing().rate);
    for (size_t k = 0; k < std::size(kPolling); ++k) {
        SCOPED_TRACE("transfer " + std::to_string(k));
        // The transfer alone, at the same samples, on a bus idle before it.
        I2cBusGenerator alone = busAt(timing(), begins[k]);
        kPolling[k](alone);
        alone.Idle(gapOf(timing()));
        std::vector<Record> clean = Decode(alone.Build(), timing().rate);
        ASSERT_FALSE(clean.empty());
        clean.pop_back(); // the final IDLE at the end of the capture
        std::vector<Record> within;
        for (const Record &r : all)
            if (r.second >= begins[k] && r.second < begins[k + 1])
                within.push_back(r);
        EXPECT_EQ(within, clean);
    }
}

TEST_P(I2cAckPollingTest, AttemptNotAnsweredEndsAtItsRepeatedStart)
{
    // The NACK keeps its record, as before any repeated START, and the clock after it is IDLE; the
    // START and STOP after it have no record, and the bus is idle from there.
    I2cBusGenerator g = busAt(timing(), 100);
    g.Start();
    g.Address7(0x50, false, false);
    g.StartStop();
    const std::vector<int64_t> rises = g.SclRises();
    const std::vector<Record> expected = {
        {START, 100}, {ADDR7 | 0x50, rises[0]}, {RW | 0, rises[7]}, {NACK, rises[8]}, {IDLE, rises[9]},
        {IDLE, g.Now() + 200}};
    EXPECT_EQ(Decode(g.Build(), timing().rate), expected);
}

TEST_P(I2cAckPollingTest, AgreesWithSigrok)
{
    // sigrok-cli's i2c decoder (libsigrokdecode 0.5.3) waits for a clock alone after a START, so
    // it misses a STOP before the first clock and the START after it; a fresh sigrok run from
    // each such STOP sees the bus as it is.
    std::vector<int64_t> begins;
    const I2cBusGenerator g = polling(&begins);
    ASSERT_EQ(g.PairStops().size(), 3u);
    Decode(g.Build(), timing().rate);
    ExpectAgreesWithSigrok(g.Raw(), timing().rate, host.Codes(), host.Positions(), g.PairStops());
}

INSTANTIATE_TEST_SUITE_P(, I2cAckPollingTest, ::testing::Combine(::testing::ValuesIn(kTimings), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Timing, bool>> &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "DefaultGlitchFilter" : "GlitchFilterOff");
                         });
