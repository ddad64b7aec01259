// The recorded PWM lines as a table: the range-finder's distance pulses at 5 MS/s. Every period's
// start, length and duty agree with sigrok's pwm on the same file, to one sample.
#include "testing/recorded/RecordedRunner.h"

#include "testing/sigrok/SigrokCli.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Ours and sigrok's periods as events: a period of ours that agrees with sigrok's period at the
// same start (within a sample in start, length and high time, the high time also within the
// record's thousandth of a percent of a long period) takes sigrok's text.
std::vector<CrossComparison> pwmCrossCheck(const RecordedRun &run)
{
    const SigrokResult r =
        RunSigrokDecoder({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok), "pwm=duty-cycle");
    CrossComparison c;
    c.what = "periods";
    c.tolerance = 1;
    struct Theirs {
        int64_t start, length;
        double duty;
        QString text;
    };
    std::vector<Theirs> theirs;
    for (const SigrokAnnotation &a : r.annotations)
        if (a.text.endsWith('%')) {
            const QString text = QString("%1 samples, %2").arg(a.end - a.start).arg(a.text);
            theirs.push_back({a.start, a.end - a.start, a.text.chopped(1).toDouble(), text});
            c.theirs.push_back({text, a.start});
        }
    const std::vector<Record> &records = run.records;
    // Pairs after the two start records; the end record and a last open period are left out.
    std::vector<std::pair<int64_t, uint32_t>> periods;
    for (size_t i = 2; i + 1 < records.size(); i += 2)
        if (records[i].first != 0x80000000u)
            periods.push_back({records[i].second, records[i + 1].first});
    size_t t = 0;
    for (size_t k = 0; k + 1 < periods.size() || (k < periods.size() && k < theirs.size()); ++k) {
        const int64_t start = periods[k].first;
        while (t < theirs.size() && theirs[t].start + 1 < start)
            ++t;
        const int64_t length = k + 1 < periods.size() ? periods[k + 1].first - start : (t < theirs.size() ? theirs[t].length : 0);
        const double duty = double(periods[k].second) / 1000.0;
        QString text = QString("%1 samples, %2%").arg(length).arg(duty, 0, 'f', 3);
        if (t < theirs.size() && std::llabs(theirs[t].start - start) <= 1 && std::llabs(theirs[t].length - length) <= 1 &&
            std::fabs(duty - theirs[t].duty) * double(length) / 100.0 <= 1.0 + 0.001 * double(length) / 100.0 + 1e-6)
            text = theirs[t].text;
        c.ours.push_back({text, start});
    }
    return {c};
}

const RecordedTable &pwmTable()
{
    RecordedRow lidar;
    lidar.capture = "pwm/lidarlite/lidarlite_5mhz.sr";
    lidar.channels = {{0, "PWM"}};
    lidar.sigrok = "pwm:data=PWM";
    static const RecordedTable table{"dec_pwm", JX_SOURCE_DIR "/plugins/dec_pwm/tests/recorded", {lidar}, pwmCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Pwm, pwmTable());

// The audio PWM of the 24 MS/s recording (probe 4, eight seconds): its first second, decoded by
// the plug-in and by sigrok's pwm from the same samples, period by period. Its records are too
// many for an expected file of the table.
TEST(PwmRecordedLine, TheAudioRecordingAgreesWithSigrokPeriodByPeriod)
{
    const QString path = SigrokDumpsFolder("pwm") + "/alsa_test/pwmtest.sr";
    if (!QFileInfo::exists(path))
        JX_RECORDED_UNAVAILABLE("no recording " << path.toStdString());
    if (!SigrokCliAvailable())
        JX_RECORDED_UNAVAILABLE("no sigrok-cli");
    SigrokSession session;
    QString error;
    ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
    ASSERT_EQ(session.sampleRate, 24000000u);
    ASSERT_EQ(session.unitSize, 1);
    const int channel = session.Probe("4");
    ASSERT_GE(channel, 0);
    const QByteArray second = session.samples.left(int(session.sampleRate));
    session.samples.clear();

    DecodeHost host;
    ASSERT_TRUE(LoadWithDefaults(host, "dec_pwm"));
    host.Cfg().iChannelMap[0] = channel;
    const Capture capture = Capture::FromRaw(second, 1);
    host.SetCapture(&capture, 24000000);
    const int n = host.Analysis();
    ASSERT_GT(n, 1000);
    std::vector<std::pair<int64_t, uint32_t>> periods; // start, duty thousandths
    for (int i = 2; i + 1 < n; i += 2)
        if (host.Codes()[size_t(i)] != 0x80000000u)
            periods.push_back({host.Positions()[size_t(i)], host.Codes()[size_t(i + 1)]});

    QTemporaryDir dir;
    const QString raw = dir.filePath("pwm.bin");
    {
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(second);
    }
    const SigrokResult r = RunSigrokDecoder(SigrokRawInput(raw, 24000000), QString("pwm:data=%1").arg(channel), "pwm=duty-cycle");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    std::vector<SigrokAnnotation> theirs;
    for (const SigrokAnnotation &a : r.annotations)
        if (a.text.endsWith('%'))
            theirs.push_back(a);
    ASSERT_EQ(theirs.size(), periods.size());
    int differing = 0;
    for (size_t k = 0; k + 1 < periods.size(); ++k) {
        const SigrokAnnotation &a = theirs[k];
        const int64_t length = periods[k + 1].first - periods[k].first;
        const double duty = double(periods[k].second) / 1000.0;
        const bool same = std::llabs(a.start - periods[k].first) <= 1 && std::llabs(a.end - a.start - length) <= 1 &&
                          std::fabs(duty - a.text.chopped(1).toDouble()) * double(length) / 100.0 <=
                              1.0 + 0.001 * double(length) / 100.0 + 1e-6;
        if (!same && ++differing <= 5)
            ADD_FAILURE() << "period " << k << " at " << periods[k].first << ": " << length << " samples, " << duty
                          << "% against " << a.start << "-" << a.end << " " << a.text.toStdString();
    }
    EXPECT_EQ(differing, 0);
}
