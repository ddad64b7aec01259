// The plug-in's characters and parity flags against Debian's sigrok-cli uart decoder (8E1,
// invert_rx=yes for polarity 0) on the same FDL lines at 100 MS/s, 9.6 kbit/s to 1.5 Mbit/s, and
// at rates where a bit is no whole number of samples (with a transmitter 0.2 % fast); the
// report's FCS verdict of every frame against Python's sum of its bytes.
#include "plugins/dec_profibus/tests/ProfiBusHost.h"

#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokUart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProfiBusTest;

namespace {

// The frames of the comparison: every format, wrong check sums and parity bits.
std::vector<std::pair<Bytes, std::vector<size_t>>> traffic()
{
    return {{Sd1(0x02, 0x01, 0x49), {}},
            {Sd2(0x01, 0x02, 0x08, {0x3E, 0x00, 0x11, 0x22}), {}},
            {Sd3(0x05, 0x01, 0x5D, {1, 2, 3, 4, 5, 6, 7, 8}, 3), {}},
            {Sd4(0x05, 0x01), {}},
            {Sc(), {}},
            {Sd2(0x01, 0x05, 0x08, {0xFF, 0x80}, -1, -1, -1), {8}},
            {Sd1(0x7E, 0x01, 0x5D), {3}},
            {Sd3(0x7E, 0x01, 0x6D, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}), {}}};
}

class ProfiBusSigrokTest : public ProfiBusHostTest
{
protected:
    // The characters of the frames: byte, parity flag and the start bit's sample (11 E before
    // the end of its record).
    std::vector<UartCharacter> ours(const Capture &capture, double baud, uint64_t rate = kRate)
    {
        const double e = double(rate) * 104 / 1000000.0 * 9600.0 / baud;
        std::vector<UartCharacter> out;
        for (const Record &r : Frames(capture, rate))
            if (!(r.first & 0x80000))
                out.push_back({r.first & 0xFF, (r.first & 0x200000) != 0, int64_t(std::llround(double(r.second) - 11 * e))});
        return out;
    }
};

} // namespace

TEST_F(ProfiBusSigrokTest, CharactersAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        double baud;
        int polarity;
    };
    for (const Case &c : {Case{9600, 1}, Case{187500, 0}, Case{1500000, 1}, Case{1500000, 0}}) {
        SCOPED_TRACE(testing::Message() << c.baud << " polarity " << c.polarity);
        Line line(c.baud, c.polarity);
        size_t characters = 0;
        for (const auto &t : traffic()) {
            line.Send(t.first, 33, t.second);
            characters += t.first.size();
        }
        Configure(uint32_t(c.baud), c.polarity);
        const std::vector<UartCharacter> mine = ours(line.Build(), c.baud);
        EXPECT_EQ(mine.size(), characters);
        const SigrokUartRun theirs = SigrokUartCharacters(line.Raw(), kRate, kChannel, c.baud, "even", c.polarity == 0);
        ASSERT_TRUE(theirs.ok) << theirs.error.toStdString();
        const int64_t slack = int64_t(std::ceil(double(kRate) / c.baud / 4));
        EXPECT_EQ(UartCharactersDiffer(mine, theirs.characters, slack), "");
    }
}

// Characters follow each other without idle, so the next start edge often lands a fraction of a
// sample before the computed end of a stop bit: at 187.5 kbit/s and 2 MS/s (10.67 samples a bit),
// 1.5 Mbit/s and 50 MS/s, 12 Mbit/s at 100 MS/s and at the quick-set 200 MS/s, and from a
// transmitter 0.2 % fast (the standard allows 0.3 %) with the nominal rate set. Every character
// is read as sigrok reads it, every telegram is found, and only the wrong check sums are flagged.
TEST_F(ProfiBusSigrokTest, EveryCharacterWhereABitIsNoWholeNumberOfSamples)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    struct Case {
        double baud;
        uint64_t rate;
        double fast; // the transmitter's rate over the nominal one
    };
    for (const Case &c : {Case{187500, 2000000, 1}, Case{1500000, 50000000, 1}, Case{12000000, 100000000, 1},
                          Case{12000000, 200000000, 1}, Case{12000000, 200000000, 1.002},
                          Case{1500000, 50000000, 1.002}}) {
        SCOPED_TRACE(testing::Message() << c.baud << " at " << c.rate << " x " << c.fast);
        Line line(c.baud * c.fast, 1, c.rate);
        size_t characters = 0, delimiters = 0, sums = 0;
        auto send = [&](const Bytes &t, const std::vector<size_t> &badParity, double gap) {
            line.Send(t, gap, badParity);
            characters += t.size();
            delimiters += t[0] == 0x68 ? 2 : 1; // an SD2 repeats its start delimiter
            sums += t[0] == 0x10 || t[0] == 0x68 || t[0] == 0xA2 ? 1 : 0;
        };
        // Requests and responses of every format, 11 to 33 bits apart, then the wrong sums and
        // parity bits.
        for (uint32_t t = 0; t < 60; ++t) {
            const uint32_t station = 2 + t % 100;
            const double gap = 11 + double(t % 3) * 11;
            switch (t % 5) {
            case 0: send(Sd1(station, 0x01, 0x49), {}, gap); break;
            case 1: send(Sd2(0x01, station, 0x08, {0x3E, 0x00, t & 0xFF, 0x55}), {}, gap); break;
            case 2: send(Sd3(station, 0x01, 0x5D, {1, 2, 3, 4, 5, 6, 7, t & 0xFF}), {}, gap); break;
            case 3: send(Sd4(station, 0x01), {}, gap); break;
            default: send(Sc(), {}, gap); break;
            }
        }
        for (const auto &t : traffic())
            send(t.first, t.second, 33);
        Configure(uint32_t(c.baud));
        const Capture capture = line.Build();
        const std::vector<UartCharacter> mine = ours(capture, c.baud, c.rate);
        EXPECT_EQ(mine.size(), characters);
        size_t starts = 0;
        for (const Record &r : Frames(capture, c.rate))
            starts += (r.first & 0x100) && (r.first & 0xF8000000) ? 1 : 0;
        EXPECT_EQ(starts, delimiters);

        const SigrokUartRun theirs = SigrokUartCharacters(line.Raw(), c.rate, kChannel, c.baud, "even", false);
        ASSERT_TRUE(theirs.ok) << theirs.error.toStdString();
        EXPECT_EQ(theirs.characters.size(), characters);
        const int64_t slack = int64_t(std::ceil(double(c.rate) / c.baud / 4));
        EXPECT_EQ(UartCharactersDiffer(mine, theirs.characters, slack), "");

        Run(capture, c.rate);
        const ReportTable report = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(report.ok);
        int verdicts = 0, wrong = 0;
        for (const ReportRow &r : report.rows)
            if (r.cells[0].startsWith("FCS")) {
                ++verdicts;
                wrong += r.cells[1] == "Error FCS!" ? 1 : 0;
            }
        EXPECT_EQ(verdicts, int(sums));
        EXPECT_EQ(wrong, 2);
    }
}

TEST_F(ProfiBusSigrokTest, FcsVerdictsAgreeWithPython)
{
    Line line(500000);
    QStringList frames;
    for (const auto &t : traffic()) {
        line.Send(t.first);
        QStringList hex;
        for (uint32_t b : t.first)
            hex << QString::number(b, 16);
        frames << hex.join(',');
    }
    Configure(500000);
    Run(line.Build(), kRate);
    const ReportTable report = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(report.ok);
    QStringList ourVerdicts;
    for (const ReportRow &r : report.rows)
        if (r.cells[0].startsWith("FCS"))
            ourVerdicts << (r.cells[1] == "Error FCS!" ? "bad" : "ok");
    // The check sum is the 8-bit sum of DA, SA, FC and the data units: every byte between the
    // (last) start delimiter and the check sum.
    const char *script = R"(
import sys
for frame in sys.argv[1:]:
    b = [int(x, 16) for x in frame.split(',')]
    if b[0] == 0x10 or b[0] == 0xA2:
        fields = b[1:-2]
    elif b[0] == 0x68:
        fields = b[4:-2]
    else:
        continue
    print('ok' if sum(fields) % 256 == b[-2] else 'bad')
)";
    const jxtest::PythonRun run = jxtest::RunPython(QStringList{"-c", script} + frames);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const QStringList pythonVerdicts = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(ourVerdicts, pythonVerdicts);
    EXPECT_EQ(pythonVerdicts.count("bad"), 2);
}
