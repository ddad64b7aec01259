// Today's output, pinned: generated MCTP traffic over I3C (PLDM, SPDM and control messages of
// one to four packets, sequence slips, missing SOM or EOM, wrong PECs, repeated STARTs, idle
// stretches) in several radixes, decoded by the plug-in as the host loads it. The records and
// the report's bytes are hashed and compared with the digests of the decoder as it was; a change
// of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace MctpPin {

constexpr uint64_t kRate = 100000000;

struct PinParams {
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"hex", {kRadixHex}, 1, 0x4130049b37805ff3ull, 0x9e6c26bb8d84f575ull},
    {"decimal", {kRadixDec}, 2, 0x7c8267e54abf0187ull, 0xf9b43acab65bdd65ull},
    {"binary", {kRadixBin}, 3, 0x3810e80e2fce3dc6ull, 0xced6de85d91745c7ull},
};

Capture traffic(PinRandom &random)
{
    I3cBus g(0, 1, 4);
    static const int kTypes[4] = {0, 1, 5, 0x7E};
    static const int kAddresses[3] = {0x30, 0x48, 0x2C};
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int m = 0; m < 60; ++m) {
        MctpHeader h;
        const uint32_t type = random.Below(4);
        h.type = kTypes[type];
        const uint32_t tag = random.Below(8);
        h.tag = int(tag);
        const uint32_t owner = random.Below(2);
        h.tagOwner = int(owner);
        const uint32_t packets = 1 + random.Below(4);
        const uint32_t target = random.Below(3);
        for (uint32_t p = 0; p < packets; ++p) {
            const uint32_t fault = random.Below(16);
            h.som = p == 0 && fault != 1;
            h.eom = p + 1 == packets && fault != 2;
            h.sequence = int((p + (fault == 3 ? 1 : 0)) & 3);
            std::vector<uint8_t> bytes = MctpHeaderBytes(h, p == 0);
            const uint32_t length = random.Below(40);
            for (uint32_t i = 0; i < length; ++i)
                bytes.push_back(uint8_t(random.Below(256)));
            const int pec = fault == 4 ? int(random.Below(256)) : -1;
            const bool restart = fault == 5;
            WriteMctpPacket(g, kAddresses[target], bytes, pec, restart);
        }
        const uint32_t idle = random.Below(4) == 0 ? 2000 : 20;
        g.Idle(int(idle));
    }
    return g.Build(2000);
}

class MctpOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    MctpOutputPinTest() : PluginHostFixture("dec_mctp_i3c", kRate) {}
};

TEST_P(MctpOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random);
    host.Cfg().dwRadix = row.params.radix;
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, MctpOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace MctpPin
