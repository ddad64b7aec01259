// The encoder and synchronous serial decoders (BiSS, SSI, the quadrature encoder) as the analyser
// runs them: each plug-in found in the plug-in folder, given its defaults by the handler, and one
// decode of a generated capture through LaDecodeHandler gives the records the test host gets from
// the same plug-in on the same samples.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RawCapture.h"

#include "plugins/dec_biss/tests/BissLine.h"
#include "plugins/dec_qei/tests/QeiSignal.h"
#include "plugins/dec_ssi/tests/SsiBus.h"
#include "testing/decodehost/DecodeHost.h"

#include <functional>

namespace {

struct EncoderCase {
    const char *plugin;
    uint64_t rate;
    std::function<Capture()> build;
};

class EncoderBusDecodeTest : public DecodeHostTest
{
};

} // namespace

TEST_F(EncoderBusDecodeTest, TheHandlerGivesTheTestHostsRecords)
{
    const EncoderCase cases[] = {
        {"dec_biss", 10000000,
         [] {
             BissGen::Line line;
             line.Idle(200);
             for (uint64_t v : {0x123u, 0x456u, 0x789u, 0xABCu, 0xDEFu}) {
                 BissGen::Frame f;
                 f.words = {BissGen::Word{v, 12}};
                 f.cdm = v == 0x456u;
                 line.Add(f);
             }
             line.Close();
             return line.ToCapture();
         }},
        // Its defaults: Normal frames on the transmit side.
        {"dec_ssi", 1000000,
         [] {
             SsiGen::Bus b;
             for (uint32_t w : {0x11u, 0x5Au, 0x22u, 0xC3u}) {
                 b.TransmitFrame({w});
                 b.Idle(20);
             }
             return b.ToCapture();
         }},
        // Its defaults: the index used, 400 pulses a rotation.
        {"dec_qei", 100000000,
         [] {
             QeiGen::Encoder e(2, QeiGen::Lines(), false, 3);
             e.Turn(60, [](int64_t k) { return 200 + 3 * k; });
             return e.ToCapture();
         }},
    };
    for (const EncoderCase &c : cases) {
        SCOPED_TRACE(c.plugin);
        const Capture capture = c.build();
        const QString path = ShippedPluginPath(c.plugin);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(path)) << reference.Error().toStdString();
        ASSERT_TRUE(reference.DefaultSettings());
        reference.SetCapture(&capture, c.rate);
        const int n = reference.Analysis();
        ASSERT_GT(n, 3);

        const auto lists = CaptureFromRaw(capture.ToRaw(2), 2, c.rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.rate, 0, 0);
        h.SetDecodeName(path);
        h.DefaultSetting();
        ExpectDecodeGivesRecordsOf(h, reference);
    }
}
