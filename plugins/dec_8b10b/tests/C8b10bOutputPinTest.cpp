// Today's output, pinned: generated 8b/10b lines (random bytes with commas, whole and fractional
// samples per bit, with and without jitter) with the rate measured and entered, first bit as the
// symbol's top or bottom bit, in several radixes, over the whole capture and between the cursors,
// each decoded by the plug-in as the host loads it. The records and the report's bytes are hashed
// and compared with the digests of the decoder as it was; a change of either is a change of
// behaviour. A row without digests prints them.
#include "plugins/dec_8b10b/tests/Line8b10b.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace C8b10bPin {

constexpr uint64_t kRate = 100000000;

struct PinParams {
    double samplesPerBit;
    double jitter;
    bool entered; // the rate entered rather than measured
    bool lsb;
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"measured", {10, 0, false, false, false, kRadixHex}, 1, 0x546667a511f03902ull, 0xc73a66f44854c5f9ull},
    {"measured jitter fractional", {7.3, 1.2, false, false, false, kRadixHex}, 2, 0x67bf8a1fb0ecd7b8ull, 0x0db9bf96e40a138cull},
    {"measured mid range decimal", {10, 0.5, false, false, true, kRadixDec}, 3, 0xb4f5f32f20a8e9d5ull, 0xe66163069d9c8c80ull},
    {"entered lsb", {50, 0, true, true, false, kRadixHex}, 4, 0xc6032cc2cb42405dull, 0x9668c105435f9bb0ull},
    {"entered mid range binary", {50, 3, true, false, true, kRadixBin}, 5, 0x36367787d9d8cf29ull, 0x89a34f1ddcffa5a8ull},
};

class C8b10bOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    C8b10bOutputPinTest() : PluginHostFixture("dec_8b10b", kRate) {}
};

TEST_P(C8b10bOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = Line8b10b::ToLine(Line8b10b::RandomStream(row.seed, 900), row.params.samplesPerBit, row.params.jitter, row.seed)
                    .capture;
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    if (row.params.entered) {
        cfg.dwSettings[0] &= ~0x400u;
        cfg.dwSettings[3] = uint32_t(double(kRate) / row.params.samplesPerBit);
    }
    if (row.params.lsb)
        cfg.dwSettings[0] |= 0x100u;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, C8b10bOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace C8b10bPin
