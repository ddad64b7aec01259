// The plug-in against Debian's sigrok-cli (its uart decoder with its lin decoder on top) on the
// same generated LIN traffic: breaks, sync fields, identifiers with their parity bits, data bytes
// and checksum verdicts of every frame, positions within one bit time.
#include "plugins/dec_lin/tests/LinHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

// One rate serves the generated line, the host's spans and sigrok's raw input, so sample positions
// from both decoders compare without scaling.
constexpr uint64_t kSigrokRate = 1000000;

// One frame as both decoders give it: a break span, then characters as (kind, value, start, end)
// with kind 'S' sync, 'I' identifier (value: the identifier; parity apart), 'D' data, 'C'
// checksum (ok: the verdict).
struct Character {
    char kind;
    int value;
    // The two parity bits as one number, P1 above P0: PID 0x50 gives 1.
    int parity;
    bool ok;
    int64_t start, end;
};
struct Frame {
    int64_t breakStart = 0, breakEnd = 0;
    std::vector<Character> characters;
};

struct RateCase {
    double bitRate;
    // Index 0 leaves the rate to be measured (the "Auto" cases); the others must name the same
    // rate as bitRate, here 4 for 2400, 6 for 9600, 7 for 10417, 8 for 19200 and 9 for 20000.
    int rateIndex;
    double breakBits;
    bool enhanced;
};

class LinSigrokTest : public LinHostTest, public ::testing::WithParamInterface<RateCase>
{
protected:
    void SetUp() override
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        LinHostTest::SetUp();
    }

    // Runs the capture through the plug-in and turns its records into the common form, with the
    // record kind choosing the letter and the low byte of the code giving the value.
    std::vector<Frame> ours(const Capture &capture)
    {
        std::vector<Frame> frames;
        for (const LinFrameRecords &f : Frames(Spans(capture, kSigrokRate))) {
            Frame out{f.breakStart, f.breakEnd, {}};
            for (const LinRecord &r : f.characters) {
                const int b = int(r.code & 0xFF);
                switch (r.Kind()) {
                case 0xD: out.characters.push_back({'S', b, 0, true, r.start, r.end}); break;
                // The record holds the whole PID while sigrok reports identifier and parity apart,
                // so it is split here: 0x50 becomes identifier 0x10 and parity 1.
                case 0xC: out.characters.push_back({'I', b & 0x3F, b >> 6, true, r.start, r.end}); break;
                case 0xA: out.characters.push_back({'D', b, 0, true, r.start, r.end}); break;
                case 0x9: out.characters.push_back({'C', b, 0, true, r.start, r.end}); break;
                case 0x8: out.characters.push_back({'C', b, 0, false, r.start, r.end}); break;
                // Records of other kinds are left out; if one stands in place of an expected
                // character, the count comparison in the test fails.
                default: break;
                }
            }
            frames.push_back(out);
        }
        return frames;
    }

    // Writes the raw samples to a file, runs sigrok-cli on it and rebuilds frames from the
    // annotation texts. This relies on the annotations coming in time order: a break opens a frame
    // and what follows belongs to it.
    std::vector<Frame> theirs(const std::vector<uint8_t> &raw, double bitRate, bool enhanced)
    {
        const QString path = dir.filePath("lin.bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(raw.data()), qint64(raw.size()));
        f.close();
        // sigrok is given the nominal bit rate even where the plug-in measures it, and the
        // checksum kind through the lin decoder's version: 2 for enhanced, 1 for classic.
        const SigrokResult r = RunSigrokDecoder(
            SigrokRawInput(path, kSigrokRate),
            QString("uart:rx=0:baudrate=%1,lin:version=%2").arg(int(std::lround(bitRate))).arg(enhanced ? 2 : 1),
            "lin");
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        std::vector<Frame> frames;
        static const QRegularExpression id("^ID: ([0-9A-F]{2}) Parity: (\\d)");
        static const QRegularExpression value("^(Data|Checksum): 0x([0-9A-F]{2})$");
        for (const SigrokAnnotation &a : r.annotations) {
            if (a.text == "Break condition") {
                frames.push_back({a.start, a.end, {}});
                continue;
            }
            // Annotations ahead of the first break have no frame to join, and back() on an empty
            // vector would be undefined.
            if (frames.empty())
                continue;
            std::vector<Character> &c = frames.back().characters;
            if (a.text == "Sync") {
                // The annotation text carries no value, so the nominal 0x55 is filled in; the
                // later comparison then checks the plug-in's sync byte against that constant.
                c.push_back({'S', 0x55, 0, true, a.start, a.end});
            } else if (const auto m = id.match(a.text); m.hasMatch()) {
                c.push_back({'I', m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(), true, a.start, a.end});
            } else if (const auto v = value.match(a.text); v.hasMatch()) {
                c.push_back({v.captured(1) == "Data" ? 'D' : 'C', v.captured(2).toInt(nullptr, 16), 0, true, a.start,
                             a.end});
            } else if (a.text == "Checksum invalid" && !c.empty() && c.back().kind == 'C') {
                // The verdict is an annotation of its own after the checksum value, so a checksum
                // starts as correct and is turned to wrong here.
                c.back().ok = false;
            }
        }
        return frames;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_P(LinSigrokTest, FramesAgreeWithSigrok)
{
    const RateCase &c = GetParam();
    LinBus bus(kSigrokRate, c.bitRate);
    // The payloads cover the carry in the sum (0xFF, 0x01), a single byte, an empty one that
    // becomes a bare header, and the full eight bytes.
    const std::vector<std::vector<uint8_t>> payloads = {
        {0x01, 0x02}, {0xFF, 0x01}, {0x10}, {}, {0x00, 0x80, 0x7F, 0x55, 0xAA, 0x12, 0x34, 0x56}, {0x3C, 0x3D}};
    int n = 0;
    for (const auto &data : payloads) {
        LinFrameSpec f;
        // Steps of 7 give identifiers 0x10, 0x17, 0x1E, 0x25, 0x2C and 0x33, which vary the parity
        // bits and stay below 0x3C, where LIN's diagnostic identifiers begin.
        f.id = uint8_t(0x10 + 7 * n);
        f.data = data;
        f.enhanced = c.enhanced;
        f.breakBits = c.breakBits;
        // One frame with a wrong checksum; one header without a response.
        f.checksumOffset = n == 2 ? 5 : 0;
        f.noResponse = data.empty();
        bus.Frame(f);
        ++n;
    }
    // sigrok reports a frame once the next one has begun: a last frame closes the traffic.
    LinFrameSpec last;
    last.breakBits = c.breakBits;
    last.data = {0x01};
    last.enhanced = c.enhanced;
    bus.Frame(last);
    bus.Frame(last);
    SetRateIndex(c.rateIndex);
    SetEnhanced(c.enhanced);
    const std::vector<Frame> a = ours(bus.Build(30));
    const std::vector<Frame> b = theirs(bus.RawBytes(30), c.bitRate, c.enhanced);
    // One bit time in samples, the tolerance for positions: about 104 at 9600 bit/s, 50 at 20000.
    const double bit = double(kSigrokRate) / c.bitRate;
    // Both give every frame, and the closing break.
    ASSERT_EQ(a.size(), payloads.size() + 2);
    // sigrok may hold back closing frames, so a lower bound is enough here; the loop compares just
    // the payload frames, which both lists then contain.
    ASSERT_GE(b.size(), payloads.size());
    for (size_t i = 0; i < payloads.size(); ++i) {
        EXPECT_LE(std::fabs(double(a[i].breakStart - b[i].breakStart)), bit) << "frame " << i;
        EXPECT_LE(std::fabs(double(a[i].breakEnd - b[i].breakEnd)), bit) << "frame " << i;
        // Fatal on purpose: the loop below indexes both lists with the same k, so unequal lengths
        // would read past the shorter one.
        ASSERT_EQ(a[i].characters.size(), b[i].characters.size()) << "frame " << i;
        for (size_t k = 0; k < a[i].characters.size(); ++k) {
            const Character &x = a[i].characters[k], &y = b[i].characters[k];
            EXPECT_EQ(x.kind, y.kind) << "frame " << i << " character " << k;
            EXPECT_EQ(x.value, y.value) << "frame " << i << " character " << k;
            EXPECT_EQ(x.parity, y.parity) << "frame " << i << " character " << k;
            EXPECT_EQ(x.ok, y.ok) << "frame " << i << " character " << k;
            // sigrok's span runs over the data bits; ours from the start edge to 9.8 bits on.
            EXPECT_LE(std::fabs(double(x.start) + bit - double(y.start)), bit) << "frame " << i << " character " << k;
            // Counted from the start edge, the data bits end at 9 bits and our span at 9.8, so a
            // correct pair differs by about 0.8 bit, 83 samples of the 104 allowed at 9600 bit/s.
            EXPECT_LE(std::fabs(double(x.end - y.end)), bit) << "frame " << i << " character " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, LinSigrokTest,
                         ::testing::Values(RateCase{2400, 4, 13, false}, RateCase{9600, 6, 13, true},
                                           RateCase{9600, 0, 13, false}, RateCase{10417, 0, 13, true},
                                           RateCase{19200, 8, 25, true}, RateCase{19200, 0, 25, false},
                                           RateCase{20000, 9, 26, false}, RateCase{20000, 0, 26, true},
                                           // The breaks of LIN 2 traffic: 13 bits sent, 11 the
                                           // least a receiver takes, at every usual rate.
                                           RateCase{19200, 8, 13, true}, RateCase{19200, 0, 13, true},
                                           RateCase{19200, 8, 11, false}, RateCase{19200, 0, 11, true},
                                           RateCase{10417, 7, 13, true}, RateCase{10417, 0, 11, false},
                                           RateCase{9600, 6, 11, false}, RateCase{9600, 0, 11, true},
                                           RateCase{2400, 4, 11, true}, RateCase{2400, 0, 11, false}),
                         [](const ::testing::TestParamInfo<RateCase> &info) {
                             // Test names must be unique and free of punctuation, hence the casts
                             // to int: {19200, 8, 25, true} becomes "19200FixedEnhancedBreak25".
                             // Two cases that differ in nothing but a fraction of a bit would
                             // collide.
                             return std::to_string(int(info.param.bitRate)) + (info.param.rateIndex ? "Fixed" : "Auto") +
                                    (info.param.enhanced ? "Enhanced" : "Classic") + "Break" +
                                    std::to_string(int(info.param.breakBits));
                         });
