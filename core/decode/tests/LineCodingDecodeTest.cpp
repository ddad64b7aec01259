// The line-coding decoders (line decoding and encoding, 8b/10b, IST Manchester) as the analyser runs them: each plug-in found in the plug-in
// folder, given its defaults by the handler, and one decode of a generated capture through
// LaDecodeHandler gives the records the test host gets from the same plug-in on the same samples;
// the two line plug-ins' rows, drawn by the handler through their DrawItQ and the host's
// GraphicsReplay, stand at each record's level across its span.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RawCapture.h"

#include "plugins/dec_8b10b/tests/Line8b10b.h"
#include "plugins/dec_ist/tests/IstLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

struct CodingCase {
    const char *plugin;
    uint64_t rate;
    std::function<Capture()> build;
};

class LineCodingDecodeTest : public DecodeHostTest
{
protected:
    // The handler's row of the samples [first, last) at one pixel a sample: inside each record's
    // span (two pixels in from its ends) the line is drawn at the record's level (code 1 at the
    // top, any other code of these two-level lines at the bottom) and the other level is blank.
    void expectLevelsDrawn(LaDecodeHandler &h)
    {
        constexpr int64_t first = 100, last = 1100;
        constexpr int32_t width = int32_t(last - first), height = 30;
        const uint64_t m = h.GetSRMul();
        QImage image(width, height + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            h.DrawPluginGraphics(&painter, nullptr, nullptr, 0, 0, width, height, uint64_t(first) * m,
                                 uint64_t(last) * m);
        }
        const uint32_t *codes = h.RecordCodes();
        const int64_t *positions = h.RecordPositions();
        const QRgb white = QColor(Qt::white).rgb();
        int checked = 0;
        for (int64_t i = 0; i + 1 < h.RecordCount(); ++i) {
            if (positions[i] < first || positions[i + 1] > last)
                continue;
            const int y = codes[i] == 1 ? 0 : height;
            for (int64_t x = positions[i] - first + 2; x < positions[i + 1] - first - 2; ++x) {
                EXPECT_NE(image.pixel(int(x), y), white) << "record " << i << " at x " << x;
                EXPECT_EQ(image.pixel(int(x), height - y), white) << "record " << i << " at x " << x;
                ++checked;
            }
        }
        EXPECT_GT(checked, 300);
    }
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
        const bool draws = QString(c.plugin).startsWith("dec_line");
        EXPECT_EQ(h.IsDecodeNeedDraw(), draws);
        if (draws)
            expectLevelsDrawn(h);
    }
}
