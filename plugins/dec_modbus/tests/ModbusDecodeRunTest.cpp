// The Modbus plug-in as the analyser finds and runs it: the decoder catalogue lists it from the
// shipped plug-in folder, and a decode through LaDecodeHandler on its defaults (ASCII, the format
// detected) gives the records the test host gets from the same samples.
#include "core/decode/tests/DecodeHostFixture.h"

#include "plugins/dec_modbus/tests/ModbusTraffic.h"

namespace {

class ModbusDecodeRunTest : public DecodeHostTest
{
};

} // namespace

TEST_F(ModbusDecodeRunTest, CatalogueListsModbusAndTheHandlerDecodesAsTheTestHost)
{
    // ASCII requests and responses on one line at 9600 bit/s, 8N1, 1 MS/s.
    const uint64_t rate = 1000000;
    UartLineFormat format;
    format.sampleRate = rate;
    format.parity = 0;
    ModbusTraffic traffic(format, 0, 0);
    traffic.Ascii(0, {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03});
    traffic.Ascii(1, {0x01, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64});
    traffic.Ascii(0, {0x01, 0x06, 0x00, 0x01, 0x00, 0x03});
    DecodeHost reference;
    ExpectShippedDecoderRunsAsTheTestHost("dec_modbus", "Modbus", traffic.Build(), rate, 3 * 2 * 16, &reference);
    // The characters as sent, the first a header.
    ASSERT_GT(reference.Codes().size(), 1u);
    EXPECT_EQ(reference.Codes()[1], 0x10000033u);
}
