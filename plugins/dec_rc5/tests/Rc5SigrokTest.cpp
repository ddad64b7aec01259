// The same generated frames through sigrok-cli's ir_rc5 (standard and extended protocol, both
// polarities): system, command and toggle agree for every frame, starts within one half-bit;
// the carrier method on the modulated line against sigrok-cli on the demodulated copy.
#include "plugins/dec_rc5/tests/Rc5HostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Rebuilds frames from the flat list of annotations. A first start bit opens a frame and gives its
// start, and the later values fill the newest frame. S2 is not picked up and stays 0, so callers
// must not compare it.
std::vector<Rc5HostTest::Decoded> sigrokFrames(const SigrokResult &result)
{
    std::vector<Rc5HostTest::Decoded> frames;
    const QRegularExpression re("^(Startbit1|Togglebit|Address|Command): (\\d+)");
    for (const SigrokAnnotation &a : result.annotations) {
        const QRegularExpressionMatch m = re.match(a.text);
        if (!m.hasMatch())
            continue;
        const uint32_t value = m.captured(2).toUInt();
        const QString what = m.captured(1);
        // Values that come before the first start bit have no frame to go to and are dropped.
        if (what == "Startbit1")
            frames.push_back({0, 0, 0, 0, a.start});
        else if (frames.empty())
            continue;
        else if (what == "Togglebit")
            frames.back().toggle = value;
        else if (what == "Address")
            frames.back().address = value;
        else
            frames.back().command = value;
    }
    return frames;
}

// Passes the line to sigrok-cli through a raw file. The temporary directory lives until the
// function returns, so the file exists for the whole run.
SigrokResult runSigrok(const PulseTrain &train, const QString &options)
{
    QTemporaryDir dir;
    QFile raw(dir.filePath("ir.bin"));
    if (!raw.open(QIODevice::WriteOnly))
        return {};
    raw.write(train.ToRaw(0));
    // Closing flushes the buffered bytes; otherwise the other process could read a shortened file.
    raw.close();
    return RunSigrokDecoder(SigrokRawInput(raw.fileName(), train.Rate(), 8), "ir_rc5" + options, "");
}

// The frames mix both S2 and toggle values and include the address limits 0 and 31. Their commands
// are odd, so each frame ends on a 1 bit; the held-key test below takes the other ending.
const std::vector<Rc5Frame> kFrames = {{1, 0, 7, 5}, {0, 1, 0, 63}, {1, 1, 20, 33}, {0, 0, 31, 1}, {1, 0, 11, 43}};

// A carrier frequency of 0 gives the demodulated line. Both forms share the same timing, so their
// frame starts can be compared directly.
PulseTrain train(bool idle, uint64_t carrierHz = 0)
{
    PulseTrain t(1000000, idle);
    t.Carrier(carrierHz, 0.25);
    t.Space(20000000);
    for (const Rc5Frame &f : kFrames) {
        AppendRc5Frame(t, f);
        t.Space(100000000);
    }
    return t;
}

} // namespace

TEST_F(Rc5HostTest, FramesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    for (bool extended : {false, true}) {
        for (bool idle : {true, false}) {
            // Sets the whole flag word on each pass, 0x0D or 0x0F, so extended mode does not carry
            // over from the pass before.
            host.Cfg().wDecoderFlags = uint16_t(0x0D | (extended ? 0x02 : 0));
            const std::vector<Decoded> ours = Frames(Records(train(idle).ToCapture(0)), host.Cfg());
            const SigrokResult result =
                runSigrok(train(idle), QString(":polarity=%1:protocol=%2")
                                           .arg(idle ? "active-low" : "active-high", extended ? "extended" : "standard"));
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            const std::vector<Decoded> theirs = sigrokFrames(result);
            ASSERT_EQ(ours.size(), kFrames.size()) << extended << idle;
            // Both counts are checked before the loop, which indexes the two lists and the sent
            // frames together.
            ASSERT_EQ(theirs.size(), ours.size()) << extended << idle;
            for (size_t i = 0; i < ours.size(); ++i) {
                // Extended mode's command has the complement of S2 as its seventh bit.
                const uint32_t command = ours[i].command | (extended && !kFrames[i].s2 ? 64 : 0);
                EXPECT_EQ(ours[i].address, theirs[i].address) << i;
                EXPECT_EQ(command, theirs[i].command) << i;
                EXPECT_EQ(ours[i].toggle, theirs[i].toggle) << i;
                // Positions are samples at 1 MS/s, so 889 is one half-bit. The two decoders may
                // place the start of S1 differently within that.
                EXPECT_LE(std::llabs(ours[i].start - theirs[i].start), 889) << i;
            }
        }
    }
    // The carrier method on the 36 kHz line against sigrok-cli on its demodulated copy.
    host.Cfg().wDecoderFlags = 0x0D;
    // Method 1 means carrier here because the flags just set include the current numbering.
    host.Cfg().dwSettings[2] = 1;
    const std::vector<Decoded> ours = Frames(Records(train(false, 36000).ToCapture(0)), host.Cfg());
    // The decoder behind sigrok-cli gets the same frames without the carrier. The line rests low
    // and its marks are high, hence active-high.
    const SigrokResult result = runSigrok(train(false), ":polarity=active-high");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Decoded> theirs = sigrokFrames(result);
    ASSERT_EQ(ours.size(), kFrames.size());
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].address, theirs[i].address) << i;
        EXPECT_EQ(ours[i].command, theirs[i].command) << i;
        EXPECT_LE(std::llabs(ours[i].start - theirs[i].start), 889) << i;
    }
}

// Command 2 ends on a 0 bit, whose second half merges with the pause, so all 17 frames depend on
// the resting line to complete them.
TEST_F(Rc5HostTest, HeldEvenCommandAgreesWithSigrok)
{
    // A held key repeats its frame every 113.778 ms; an even command ends on a 0 bit.
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    PulseTrain t(1000000, true);
    t.Space(20000000);
    for (int i = 0; i < 17; ++i) {
        AppendRc5Frame(t, {1, 0, 5, 2});
        // The pause is the repeat period less the frame's 28 half-bits: 113,778,000 - 24,888,892 =
        // 88,889,108 ns. The toggle stays 0 throughout, as it does while a key is held.
        t.Space(113778000 - 14 * 2 * kRc5HalfBitNs);
    }
    const std::vector<Decoded> ours = Frames(Records(t.ToCapture(0)), host.Cfg());
    const SigrokResult result = runSigrok(t, ":polarity=active-low:protocol=standard");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<Decoded> theirs = sigrokFrames(result);
    // A frame lost or split at one of the pauses would change the count, so it is checked before
    // the fields.
    ASSERT_EQ(ours.size(), 17u);
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].address, 5u) << i;
        EXPECT_EQ(ours[i].command, 2u) << i;
        EXPECT_EQ(theirs[i].command, ours[i].command) << i;
        EXPECT_LE(std::llabs(ours[i].start - theirs[i].start), 889) << i;
    }
}
