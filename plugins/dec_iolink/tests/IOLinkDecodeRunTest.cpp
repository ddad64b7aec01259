// The IO-Link plug-in as the analyser finds and runs it: the decoder catalogue lists it from the
// shipped plug-in folder, and a decode through LaDecodeHandler on its defaults gives the records
// the test host gets from the same samples.
#include "core/decode/tests/DecodeHostFixture.h"

#include "plugins/dec_iolink/tests/IOLinkTraffic.h"

using namespace IOLinkTest;

namespace {

class IOLinkDecodeRunTest : public DecodeHostTest
{
};

} // namespace

TEST_F(IOLinkDecodeRunTest, CatalogueListsIOLinkAndTheHandlerDecodesAsTheTestHost)
{
    // Page reads at COM2 sampled at 1 MS/s.
    const uint64_t rate = 1000000;
    IOLinkTraffic traffic(kCom2, rate);
    for (int k = 1; k <= 6; ++k) {
        Exchange e;
        e.mc = Mc(true, 1, k);
        e.device = {uint8_t(0x10 * k + 1)};
        traffic.Add(e);
    }
    DecodeHost reference;
    ExpectShippedDecoderRunsAsTheTestHost("dec_iolink", "IOLink", traffic.Build(), rate, 6 * 3 * 4, &reference);
}
