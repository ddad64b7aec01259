// Today's output, pinned: generated ISO 7816-3 sessions (resets, answers to reset, T=0 command
// headers, procedure bytes, data and status words, wrong parities with and without the error
// signal, pauses past the timeout) under a table of conventions, clock and baud choices and
// radixes, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_smartcard/tests/SmartCardHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace SmartCardPin {

struct PinParams {
    bool inverse;
    bool withClock;
    uint32_t baud; // 0: AUTO
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"direct AUTO", {false, true, 0, kRadixHex}, 1, 0x010d2666a0f7fab4ull, 0x62021cb8f9c43a88ull},
    {"inverse AUTO", {true, true, 0, kRadixHex}, 2, 0x893a33768bd516f1ull, 0x4fef91e53705eb47ull},
    {"direct fixed baud decimal", {false, true, 2688, kRadixDec}, 3, 0x24f87ddd5e341fe8ull, 0x8ee87ac3a61af54eull},
    {"no clock fixed baud", {false, false, 2688, kRadixHex}, 4, 0x33224b65c0e303faull, 0x4672002feab895e8ull},
    {"inverse binary", {true, true, 0, kRadixBin}, 5, 0x6e77d5ed8a638e59ull, 0xb7e08d8925ae43b9ull},
};

struct Random {
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
    uint8_t Byte() { return uint8_t(Next()); }
};

Capture session(const PinRow &row, const SmartCardFormat &f)
{
    SmartCardLineGenerator gen(f);
    Random random{row.seed};
    auto add = [&](uint8_t value, double gapEtu = 0) {
        SmartCardByte b;
        b.value = value;
        b.gapEtu = gapEtu;
        b.badParity = random.Below(25) == 0;
        b.errorSignal = b.badParity && random.Below(2);
        gen.Add(b);
    };
    for (int session = 0; session < 3; ++session) {
        gen.Reset();
        // An answer to reset: TS, T0 with TA1 and TD1, TA1, TD1 asking T=1's TA2, historical bytes.
        add(row.params.inverse ? 0x3F : 0x3B);
        add(0x95);
        add(0x11);
        add(0x81);
        add(0x31);
        for (int i = 0; i < 5; ++i)
            add(random.Byte());
        add(random.Byte()); // TCK
        for (int command = 0; command < 6; ++command) {
            const uint8_t ins = uint8_t(0xA4 + random.Below(8) * 2);
            const uint8_t length = uint8_t(random.Below(2) ? random.Below(12) : 0);
            add(uint8_t(random.Below(2) ? 0x00 : 0xA0), 4);
            add(ins);
            add(random.Byte());
            add(random.Byte());
            add(length);
            add(ins, 2); // the procedure byte: all the data at once
            for (int i = 0; i < length; ++i)
                add(random.Byte());
            if (random.Below(3) == 0)
                add(0x60, 1); // NULL
            add(random.Below(4) ? 0x90 : 0x6A, 2);
            add(random.Below(4) ? 0x00 : random.Byte());
        }
        if (session == 1)
            gen.PauseClocks(9700 * 372);
    }
    return gen.Build(20);
}

class SmartCardOutputPinTest : public SmartCardHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(SmartCardOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    SmartCardFormat f;
    f.inverse = row.params.inverse;
    f.withClock = row.params.withClock;
    f.sampleRate = 2000000;
    SmartCard::Word(&cfg, 2) = (SmartCard::Word(&cfg, 2) & ~SmartCard::kBaudMask) | row.params.baud;
    cfg.dwRadix = row.params.radix;
    m_capture = session(row, f);
    host.SetCapture(&m_capture, f.sampleRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SmartCardOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SmartCardPin
