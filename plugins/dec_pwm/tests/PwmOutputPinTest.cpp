// Today's output, pinned: generated PWM lines (periods of drifting length and duty, runs of equal
// periods, now and then a very short or very long one) under the duty pass with either level's
// duty, periods in ms, and the speed-curve pass, each decoded by the plug-in as the host loads
// it. The records and the report's bytes are hashed and compared with the digests of the decoder
// as it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_pwm/tests/PwmHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace PwmPin {

using namespace PwmGen;

struct PinParams {
    uint32_t word0Set;  // bits set in settings word 0
    uint32_t word5;     // 0: the default
    bool speed;         // the speed-curve pass
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"duty", {0, 0, false}, 1, 0xf7e7cd7ea92aedf4ull, 0x2e695a27f0dc28dfull},
    {"duty of the low time", {0, 0x80000000u, false}, 2, 0x4afb68cd092c4292ull, 0x1b0a0bc4dc6c49e7ull},
    {"periods in ms", {1u << 13, 0, false}, 3, 0x98ebd9bdad40aee2ull, 0x6424bd712bd17c8dull},
    {"speed curve", {0, 0, true}, 4, 0xdb5463513722cadfull, 0xcfcb79f58730b718ull},
};

Line line(PinRandom &random)
{
    Line l;
    int64_t length = 400;
    for (int k = 0; k < 300; ++k) {
        const uint32_t drift = random.Below(21);
        length = std::max<int64_t>(20, length + int64_t(drift) - 10);
        int64_t period = length;
        const uint32_t odd = random.Below(25);
        if (odd == 0)
            period = 3 + random.Below(6);
        else if (odd == 1)
            period = length * (2 + random.Below(5));
        const uint32_t duty = 1 + random.Below(99);
        const int64_t high = std::max<int64_t>(1, std::min<int64_t>(period - 1, period * duty / 100));
        const uint32_t repeats = random.Below(3) == 0 ? 1 + random.Below(6) : 1;
        for (uint32_t r = 0; r < repeats; ++r)
            l.periods.push_back({period, high});
    }
    return l;
}

class PwmOutputPinTest : public PwmHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(PwmOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    const Line l = line(random);
    int64_t end = l.start + 1000;
    for (const Period &p : l.periods)
        end += p.length;
    const Capture capture = Build({l}, end);
    ASSERT_TRUE(host.DefaultSettings());
    Word(0) |= row.params.word0Set;
    if (row.params.word5)
        Word(5) = row.params.word5;
    if (row.params.speed) {
        Word(0) = (Word(0) & ~0x3F8000u) | (1u << 15) | (1u << 20);
        Word(2) |= 1u << 9;
    }
    const int n = Run(capture, kPwmRate);
    EXPECT_GE(n, 2);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, PwmOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace PwmPin
