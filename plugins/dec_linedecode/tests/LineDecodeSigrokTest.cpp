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
#include <algorithm>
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

// ISO/IEC 14443-A frames of a reader at 106 kbit/s (Modified Miller): the carrier high, a pause
// low for a quarter of a bit; a 1 pauses in the middle of its bit (X), a 0 after a 0 at its start
// (Z), a 0 after a 1 not at all (Y). A frame is the start of communication (a Z), its bits, then
// a 0 and a bit without a pause; frames `idleBits` apart. Each frame's cells as (start, bit),
// but for the closing 0 after a 1: it has no pause, and our records end the frame with the cell
// of its last pause.
struct IsoLine {
    Capture capture;
    std::vector<std::pair<double, int>> cells;
};

IsoLine isoFrames(const std::vector<std::vector<int>> &frames, double bit, double idleBits)
{
    IsoLine out;
    std::vector<LevelChange> changes = {{0, 0, true}};
    double t = idleBits * bit;
    const auto pause = [&](double at) {
        changes.push_back({int64_t(std::llround(at)), 0, false});
        changes.push_back({int64_t(std::llround(at + bit / 4)), 0, true});
    };
    for (const std::vector<int> &data : frames) {
        std::vector<int> bits = {0};
        bits.insert(bits.end(), data.begin(), data.end());
        bits.push_back(0);
        for (size_t i = 0; i < bits.size(); ++i) {
            // The start of communication pauses at its start whatever came before it.
            if (bits[i])
                pause(t + bit / 2);
            else if (i == 0 || bits[i - 1] == 0)
                pause(t);
            if (i + 1 < bits.size() || bits[i - 1] == 0)
                out.cells.emplace_back(t, bits[i]);
            t += bit;
        }
        t += (idleBits + 1) * bit; // the closing bit without a pause, then idle
    }
    out.capture = Capture::FromLevels(changes, int64_t(std::llround(t)));
    return out;
}

// Bits least significant first, with the odd parity bit of a standard frame's byte.
std::vector<int> isoBits(std::vector<uint32_t> bytes, int lastBits = 8, bool parity = true)
{
    std::vector<int> bits;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int n = i + 1 == bytes.size() ? lastBits : 8;
        int ones = 0;
        for (int k = 0; k < n; ++k) {
            bits.push_back(int(bytes[i] >> k) & 1);
            ones += bits.back();
        }
        if (parity)
            bits.push_back(ones % 2 == 0 ? 1 : 0);
    }
    return bits;
}

// sigrok's miller decoder, given the bit rate, reads each cell's bit (the closing 0 after a 1
// aside) as `ours` does.
void ExpectSigrokMillerBits(const IsoLine &line, uint64_t rate, double bitRate, const std::vector<Record> &ours)
{
    const double bit = double(rate) / bitRate;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("iso.raw");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(line.capture.ToRaw(1));
    f.close();
    const SigrokResult sr =
        RunSigrokDecoder(SigrokRawInput(path, rate), QString("miller:data=0:edge=falling:baudrate=%1").arg(int(bitRate)),
                         QString());
    ASSERT_TRUE(sr.ok) << sr.error.toStdString();
    size_t compared = 0;
    for (const SigrokAnnotation &a : sr.annotations) {
        if (a.text != "0" && a.text != "1")
            continue;
        const double middle = (double(a.start) + double(a.end)) / 2;
        if (std::none_of(line.cells.begin(), line.cells.end(),
                         [&](const auto &cell) { return std::fabs(cell.first + bit / 2 - middle) < bit / 4; }))
            continue; // a closing 0 after a 1
        ++compared;
        EXPECT_EQ(codeAt(ours, middle), a.text == "1" ? 1u : 0u) << "sigrok's bit at " << a.start;
    }
    EXPECT_EQ(compared, line.cells.size());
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

// Short reader frames: REQA and WUPA (7 bits, no pause interval of two bits, so that only the
// start of communication gives the phase) and anticollision and HLTA frames, each after the idle
// carrier. Our bit records hold every cell's bit, the start bit included, where sigrok's miller
// decoder (falling edges, the bit rate given) reads it.
TEST_F(LineDecodeSigrokTest, ShortIsoFramesAgreeWithMiller)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "no sigrok-cli";
    constexpr uint64_t kRate = 1000000000; // 1 GS/s
    const double bitRate = 13560000.0 / 128; // 105.9375 kbit/s
    const double bit = double(kRate) / bitRate;
    const std::vector<std::vector<int>> frames = {isoBits({0x26}, 7, false), isoBits({0x26}, 7, false),
                                                  isoBits({0x52}, 7, false), isoBits({0x93, 0x20}),
                                                  isoBits({0x50, 0x00, 0x57, 0xCD})};
    const IsoLine line = isoFrames(frames, bit, 20);
    host.Cfg().dwSettings[1] = 7 | 0x80;
    host.Cfg().dwSettings[2] = uint32_t(4 * bitRate);
    const std::vector<Record> ours = Decode(line.capture, kRate);
    // Every cell of every frame, start bit and closing 0 included.
    for (const auto &cell : line.cells)
        EXPECT_EQ(codeAt(ours, cell.first + bit / 2), uint32_t(cell.second)) << "cell at " << cell.first;

    ExpectSigrokMillerBits(line, kRate, bitRate, ours);

    // In bus mode each frame gives its bytes, no longer only "Unknown" and "No Data".
    host.Cfg().dwSettings[1] = 7 | 0x80 | 0x40;
    int bytes = 0;
    for (const Record &r : Decode(line.capture, kRate))
        bytes += r.first < 256;
    EXPECT_GE(bytes, int(frames.size()));
}

// Two REQA frames of a reader at 1 GS/s, decoded at the measured unit: the pause interval most
// frequent there is one and a half bits, the shortest frequent one a bit (two units). Every cell's
// bit, start bit and closing 0 included, where sigrok's miller decoder reads it with the bit rate
// given.
TEST_F(LineDecodeSigrokTest, TwoReqaFramesAtTheMeasuredUnitAgreeWithMiller)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "no sigrok-cli";
    constexpr uint64_t kRate = 1000000000;
    const double bitRate = 13560000.0 / 128;
    const double bit = double(kRate) / bitRate;
    const IsoLine line = isoFrames({isoBits({0x26}, 7, false), isoBits({0x26}, 7, false)}, bit, 20);
    host.Cfg().dwSettings[1] = 7;
    const std::vector<Record> ours = Decode(line.capture, kRate);
    ASSERT_EQ(line.cells.size(), 18u);
    for (const auto &cell : line.cells)
        EXPECT_EQ(codeAt(ours, cell.first + bit / 2), uint32_t(cell.second)) << "cell at " << cell.first;

    ExpectSigrokMillerBits(line, kRate, bitRate, ours);

    // Bits and bytes are those of the unit entered by hand (4 x the bit rate, half a bit).
    for (const uint32_t bus : {0u, 0x40u}) {
        host.Cfg().dwSettings[1] = 7 | bus;
        const std::vector<Record> measured = Decode(line.capture, kRate);
        host.Cfg().dwSettings[1] = 7 | bus | 0x80;
        host.Cfg().dwSettings[2] = uint32_t(4 * bitRate);
        EXPECT_EQ(measured, Decode(line.capture, kRate)) << (bus ? "bus mode" : "bit mode");
        if (bus) {
            EXPECT_EQ(std::count_if(measured.begin(), measured.end(), [](const Record &r) { return r.first < 256; }), 2)
                << "a byte of each frame";
        }
    }
}
