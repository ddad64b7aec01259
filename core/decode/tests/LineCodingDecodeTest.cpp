// The line-coding decoders (line decoding and encoding, 8b/10b, IST Manchester) as the analyser runs them: each plug-in found in the plug-in
// folder, given its defaults by the handler, and one decode of a generated capture through
// LaDecodeHandler gives the records the test host gets from the same plug-in on the same samples.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RawCapture.h"

#include "plugins/dec_8b10b/tests/Line8b10b.h"
#include "plugins/dec_ist/tests/IstLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <functional>

namespace {

struct CodingCase {
    const char *plugin;
    uint64_t rate;
    std::function<Capture()> build;
};

class LineCodingDecodeTest : public DecodeHostTest
{
};

} // namespace

TEST_F(LineCodingDecodeTest, TheHandlerGivesTheTestHostsRecords)
{
    const CodingCase cases[] = {
        {"dec_8b10b", 100000000, [] { return Line8b10b::ToLine(Line8b10b::RandomStream(3, 200), 10).capture; }},
        {"dec_linedecode", 100000000,
         [] {
             // NRZI (a change for every 1) of pseudo-random bits, 10 samples a bit.
             std::vector<LevelChange> changes;
             uint32_t seed = 7;
             bool level = false;
             for (int64_t k = 0; k < 400; ++k) {
                 seed = seed * 1103515245u + 12345u;
                 if ((seed >> 16) & 1) {
                     level = !level;
                     changes.push_back({100 + 10 * k, 0, level});
                 }
             }
             return Capture::FromLevels(changes, 4300);
         }},
        {"dec_lineencode", 100000000,
         [] {
             // The same line read as data bits and written out in NRZI.
             std::vector<LevelChange> changes;
             uint32_t seed = 7;
             bool level = false;
             for (int64_t k = 0; k < 400; ++k) {
                 seed = seed * 1103515245u + 12345u;
                 if ((seed >> 16) & 1) {
                     level = !level;
                     changes.push_back({100 + 10 * k, 0, level});
                 }
             }
             return Capture::FromLevels(changes, 4300);
         }},
        {"dec_ist", 10000000,
         [] {
             IstLine::Line l(0);
             l.Idle(100);
             for (uint32_t k = 0; k < 12; ++k)
                 l.Bits(IstLine::FrameBits(k % 3 == 0, k * 9 % 128, k * 37 % 256, k % 8), 10 + k % 2).Idle(300);
             return l.ToCapture(100);
         }},
    };
    for (const CodingCase &c : cases) {
        SCOPED_TRACE(c.plugin);
        const Capture capture = c.build();
        const QString path = ShippedPluginPath(c.plugin);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(path)) << reference.Error().toStdString();
        ASSERT_TRUE(reference.DefaultSettings());
        reference.SetCapture(&capture, c.rate);
        const int n = reference.Analysis();
        ASSERT_GT(n, 50);

        const auto lists = CaptureFromRaw(capture.ToRaw(2), 2, c.rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.rate, 0, 0);
        h.SetDecodeName(path);
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        ASSERT_TRUE(h.IsReady());
        ASSERT_EQ(h.RecordCount(), n);
        ASSERT_NE(h.RecordCodes(), nullptr);
        const std::vector<uint32_t> got(h.RecordCodes(), h.RecordCodes() + h.RecordCount());
        const std::vector<uint32_t> want(reference.Codes().begin(), reference.Codes().begin() + n);
        EXPECT_EQ(got, want);
    }
}
