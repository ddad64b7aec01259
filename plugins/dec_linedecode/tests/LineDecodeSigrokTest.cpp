// The line decoder against sigrok-cli on the same captures of the Python model: ook's
// Manchester (G. E. Thomas's convention; the IEEE 802.3 line read inverted) and Differential
// Manchester, and miller's falling-edge decoder of Modified Miller lines, agree with our bit
// records bit for bit where both give a bit. The first bits differ by design: our records open
// with the line's level at the range start and our decoders find the cell phase on their way,
// sigrok's merge the first cell with the idle line.
#include "plugins/dec_linedecode/tests/LineModel.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <cmath>
#include <QTemporaryDir>

namespace {

constexpr uint64_t kSigrokRate = 100000000;

uint32_t codeAt(const std::vector<Record> &records, double s)
{
    uint32_t code = 0x80000000u;
    for (const Record &r : records) {
        if (double(r.second) > s)
            break;
        code = r.first;
    }
    return code;
}

} // namespace

class LineDecodeSigrokTest : public PluginHostFixture
{
protected:
    LineDecodeSigrokTest() : PluginHostFixture("dec_linedecode", kSigrokRate) {}
};

TEST_F(LineDecodeSigrokTest, BitsAgreeWithOokAndMiller)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "no sigrok-cli";
    struct Case {
        int code;
        uint32_t settings; // word 1
        double rateFactor; // the entered rate in bit rates (0: the measured unit)
        QString decoder;
    } const cases[] = {
        {2, 2, 0, "ook:data=0:decodeas=Manchester:invert=no"},
        {3, 3, 0, "ook:data=0:decodeas=Manchester:invert=yes"},
        {4, 4, 0, "ook:data=0:decodeas=Diff Manchester:diffmanvar=0"},
        {7, 7 | 0x80, 4, "miller:data=0:edge=falling:baudrate=%1"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    uint32_t seed = 40;
    for (const Case &c : cases) {
        // sigrok may lock on the other half of the cells (its bits then lie off the grid and
        // are not compared): the count is over both lines of a code.
        int compared = 0;
        for (double spb : {20.0, 40.0}) {
            SCOPED_TRACE(c.decoder.toStdString() + " at " + std::to_string(spb));
            const LineModel::Line line = LineModel::Make(c.code, spb, 0, ++seed, 16);
            ASSERT_TRUE(line.ok);
            const double bitRate = double(kSigrokRate) / spb;
            host.Cfg().dwSettings[1] = c.settings;
            host.Cfg().dwSettings[2] = uint32_t(c.rateFactor * bitRate);
            const std::vector<Record> ours = Decode(line.capture);
            const QString path = dir.filePath("line.raw");
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(line.capture.ToRaw(1));
            f.close();
            const QString decoder = c.decoder.contains("%1") ? c.decoder.arg(int64_t(bitRate)) : c.decoder;
            const SigrokResult sr = RunSigrokDecoder(SigrokRawInput(path, kSigrokRate), decoder, QString());
            ASSERT_TRUE(sr.ok) << sr.error.toStdString();
            for (const SigrokAnnotation &a : sr.annotations) {
                if (a.text != "0" && a.text != "1")
                    continue; // errors, frames, the end mark
                const double middle = (double(a.start) + double(a.end)) / 2;
                // Cells sigrok merged with the idle line or placed off the cell grid when it
                // slipped (it resynchronises on its own), and our opening bits.
                const double cell = (double(a.start) - line.t0) / spb;
                if (std::fabs(double(a.end - a.start) - spb) > 1 || std::fabs(cell - std::round(cell)) * spb > 1.5 ||
                    middle < line.t0 + 4 * spb || middle > line.t0 + double(line.bits.size()) * spb)
                    continue;
                ++compared;
                EXPECT_EQ(codeAt(ours, middle), a.text == "1" ? 1u : 0u) << "cell at " << a.start;
            }
        }
        EXPECT_GT(compared, 40) << c.decoder.toStdString() << ": sigrok gave bits on the cell grid";
    }
}
