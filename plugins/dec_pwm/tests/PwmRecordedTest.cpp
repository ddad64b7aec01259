// The recorded PWM lines as a table: the range-finder's distance pulses at 5 MS/s. Every period's
// start, length and duty agree with sigrok's pwm on the same file, to one sample.
#include "testing/recorded/RecordedRunner.h"

#include "testing/sigrok/SigrokCli.h"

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
