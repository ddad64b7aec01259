// Today's output, pinned: generated M-PESTI traffic (payload reads with random end-point and
// destination-wire bytes, device classes and checksums, virtual-wire exchanges, broadcasts,
// stray bytes and short low times) with and without "Detail Report", in hex and in decimal, over
// the whole capture and between the cursors, each decoded by the plug-in as the host loads it.
// The records and the report's bytes are hashed and compared with the digests of the decoder as
// it was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_m_pesti/MPestiSettings.h"
#include "plugins/dec_m_pesti/tests/MPestiTraffic.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace MPestiPin {

struct PinParams {
    bool detail;
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"detail hex", {true, false, kRadixHex}, 1, 0x786f1ad92f28d1bfull, 0x9a357c4acf9cfa23ull},
    {"detail decimal mid range", {true, true, kRadixDec}, 2, 0x26111008591ad7b9ull, 0xd8f00148bd9d5cc8ull},
    {"plain hex", {false, false, kRadixHex}, 3, 0x0f1dcf3819e5721full, 0x7c578c16dfa7d692ull},
    {"plain binary mid range", {false, true, kRadixBin}, 4, 0xc3db4f8f73ebcb2cull, 0xba15d97dae444361ull},
};

MPestiTraffic traffic(PinRandom &random)
{
    MPestiTraffic t;
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int k = 0; k < 60; ++k) {
        switch (random.Below(6)) {
        case 0:
        case 1: {
            const int descriptors = int(random.Below(4));
            const uint32_t counts = random.Below(256) & 0x33;
            const uint32_t deviceClass = random.Below(4) == 0 ? 1 : 0;
            std::vector<uint32_t> b = MPestiTraffic::Payload(descriptors > 1 ? 5 : 3, counts, descriptors, false,
                                                             deviceClass);
            // Random end-point and destination-wire bytes, and the header's byte 9.
            b[9] = random.Below(256);
            for (size_t i = 12; i < 12 + size_t(descriptors) * 5 + 2; ++i)
                b[i] = random.Below(256);
            std::vector<uint32_t> withRequest = {0x00};
            withRequest.insert(withRequest.end(), b.begin(), b.end() - 1);
            const bool bad = random.Below(5) == 0;
            b.back() = uint32_t(MPestiCrc(withRequest) ^ (bad ? 1 : 0));
            t.Break();
            t.Bytes({0x00});
            t.Bytes(b);
            break;
        }
        case 2: {
            const uint32_t in = random.Below(256);
            const uint32_t out = random.Below(256);
            t.Break();
            t.Bytes({0x01, in, out});
            break;
        }
        case 3: {
            const uint32_t value = random.Below(8);
            t.Break();
            t.Bytes({0xFF, value});
            break;
        }
        case 4: {
            const uint32_t value = random.Below(256);
            t.Bytes({value}, 3);
            break;
        }
        default: {
            const double us = 20 + double(random.Below(60));
            t.Break(us);
            t.Bytes({0xFF, 0x00}, 12);
            break;
        }
        }
    }
    return t;
}

class MPestiOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    MPestiOutputPinTest() : PluginHostFixture("dec_m_pesti", kMPestiRate) {}
};

TEST_P(MPestiOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random).Build();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[0] = row.params.detail ? cfg.dwSettings[0] | MPesti::kDetailReport : cfg.dwSettings[0] & ~MPesti::kDetailReport;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[1] = (cfg.dwSettings[1] & ~0xFF00u) | 2u << 8 | 3u << 12;
    }
    host.SetCapture(&m_capture, kMPestiRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, MPestiOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace MPestiPin
