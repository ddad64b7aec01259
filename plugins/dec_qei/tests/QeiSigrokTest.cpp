// The quadrature encoder's counts against sigrok-cli's graycode decoder (A and B as its two Gray
// code lines, edges = 4 x pulses a rotation) on the same generated samples: every count where
// sigrok counts one, all in the forward direction, each period as long as sigrok's interval and
// its speed as sigrok's rate; with the index, the count since the pulse as sigrok's count since
// the pulse's own count.
#include "plugins/dec_qei/tests/QeiHostFixture.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace QeiGen;

namespace {

constexpr uint64_t kSigrokRate = 1000000;
constexpr uint32_t kPulses = 100;

SigrokResult graycode(const Capture &capture, const QString &annotations, QTemporaryDir &dir)
{
    QFile raw(dir.filePath("qei.bin"));
    if (!raw.open(QIODevice::WriteOnly))
        return SigrokResult();
    raw.write(capture.ToRaw(1));
    raw.close();
    // Debian's graycode decoder aborts in Python's finalisation after writing everything.
    return RunSigrokCliPastFinalAbort(SigrokRawInput(raw.fileName(), kSigrokRate, 8) +
                                      QStringList{"-P", QString("graycode:d0=0:d1=1:edges=%1").arg(4 * kPulses), "-A",
                                                  annotations, "--protocol-decoder-samplenum"});
}

// A number with an SI prefix as prefix_fmt writes it ("1.23 k").
double prefixed(QString text)
{
    text = text.trimmed();
    double scale = 1;
    if (text.endsWith('k'))
        scale = 1e3;
    else if (text.endsWith('M'))
        scale = 1e6;
    if (scale != 1)
        text.chop(1);
    return text.trimmed().toDouble() * scale;
}

} // namespace

TEST_F(QeiHostTest, CountsPeriodsAndSpeedsAgreeWithSigrokGraycode)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    host.Cfg().dwSettings[2] = kPulses;
    SetOptions(0);
    Encoder e(kPulses);
    e.WithoutIndex();
    e.Turn(600, [](int64_t k) { return 120 + (k * 37) % 200 + (k > 300 ? 150 : 0); });
    const Capture capture = e.ToCapture(500);
    const std::vector<Record> ours = Decode(capture, kSigrokRate);
    const Stores all = Streams(capture); // with the last period, which Analysis's count leaves out
    ASSERT_EQ(all.codes.size(), 600u);

    // sigrok counts one at every change, up by one each: our record k (a period from k = 1 on)
    // closes the (k + 1)-th.
    QTemporaryDir dir;
    const SigrokResult counts = graycode(capture, "graycode=count", dir);
    ASSERT_TRUE(counts.ok) << counts.error.toStdString();
    std::map<int64_t, int64_t> countAt;
    int64_t previous = -1;
    size_t forward = 0;
    for (const SigrokAnnotation &a : counts.annotations) {
        countAt[a.start] = a.text.toLongLong();
        forward += countAt[a.start] == previous + 1;
        previous = countAt[a.start];
    }
    EXPECT_EQ(forward, counts.annotations.size()) << "the encoder turns one way";
    EXPECT_GE(counts.annotations.size(), 599u);
    // sigrok names a count when the next one comes: the last is left out.
    for (size_t k = 1; k + 1 < all.positions.size(); ++k) {
        ASSERT_EQ(countAt.count(all.positions[k]), 1u) << "no sigrok count at record " << k;
        EXPECT_EQ(countAt[all.positions[k]], int64_t(k) + 1) << k;
    }

    // Each interval is a period; each rate our speed within sigrok's three digits.
    const SigrokResult rates = graycode(capture, "graycode=interval:rpm", dir);
    ASSERT_TRUE(rates.ok) << rates.error.toStdString();
    std::map<int64_t, int64_t> interval;
    std::map<int64_t, double> rpm;
    const QRegularExpression rpmText("^(.*)rpm$");
    for (const SigrokAnnotation &a : rates.annotations) {
        const QRegularExpressionMatch m = rpmText.match(a.text);
        if (m.hasMatch())
            rpm[a.end] = prefixed(m.captured(1));
        else
            interval[a.end] = a.end - a.start;
    }
    size_t compared = 0;
    for (size_t k = 1; k < all.codes.size(); ++k) {
        const int64_t at = all.positions[k];
        ASSERT_EQ(interval.count(at), 1u) << k;
        EXPECT_EQ(int64_t(all.codes[k]), interval[at]) << k;
        ASSERT_EQ(rpm.count(at), 1u) << k;
        const double speed = host.Label(all.codes[k]).text.toDouble();
        EXPECT_NEAR(speed, rpm[at], rpm[at] * 0.01 + 1) << k;
        ++compared;
    }
    EXPECT_EQ(compared, 599u);
    EXPECT_EQ(ours.size(), 599u);
}

TEST_F(QeiHostTest, IndexCountsAgreeWithSigrokCountsSinceThePulse)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    host.Cfg().dwSettings[2] = kPulses;
    SetOptions(kIndex);
    Encoder e(kPulses, Lines(), false, 7);
    e.Turn(4 * kPulses * 3 + 50, [](int64_t k) { return 200 + (k % 13) * 10; });
    const Capture capture = e.ToCapture(500);
    const Stores all = Streams(capture);
    QTemporaryDir dir;
    const SigrokResult counts = graycode(capture, "graycode=count", dir);
    ASSERT_TRUE(counts.ok) << counts.error.toStdString();
    std::map<int64_t, int64_t> countAt;
    for (const SigrokAnnotation &a : counts.annotations)
        countAt[a.start] = a.text.toLongLong();
    // The count inside each pulse, by sigrok.
    const std::vector<int64_t> &edges = e.Counts();
    std::vector<std::pair<int64_t, int64_t>> pulseCount; // (pulse end, sigrok's count inside it)
    for (const auto &p : e.Pulses()) {
        int64_t inside = -1;
        for (int64_t t : edges)
            if (t > p.first && t < p.second)
                inside = countAt[t];
        pulseCount.push_back({p.second, inside});
    }
    size_t checked = 0;
    for (size_t i = 2; i + 3 < all.codes.size(); i += 2) { // sigrok names no last count
        const uint32_t code = all.codes[i];
        ASSERT_TRUE(code & kCount) << i;
        const int64_t at = all.positions[i + 2];
        int64_t base = -1;
        bool inPulse = false;
        for (const auto &p : e.Pulses())
            inPulse |= at > p.first && at < p.second;
        for (const auto &pc : pulseCount)
            if (pc.first < at)
                base = pc.second;
        ASSERT_GE(base, 0);
        EXPECT_EQ(int64_t(code & ~kCount), inPulse ? 0 : countAt[at] - base) << "record " << i;
        ++checked;
    }
    EXPECT_GT(checked, 4 * kPulses * 2);
}
