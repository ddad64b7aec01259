// What a scenario of the SMBus self test concludes from the results it gathered: the count,
// range and pass checks, the report check and the result lines.
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"

#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>

// The first value seeds all four extremes, so what the fields held before does not matter. A
// failing value still widens the range and is counted in both count and fail.
void SmbusCounter::Add(double value, double recordMin, double recordMax, bool pass)
{
    if (count == 0) {
        min = max = value;
        sampleMin = recordMin;
        sampleMax = recordMax;
    } else {
        min = std::min(min, value);
        max = std::max(max, value);
        sampleMin = std::min(sampleMin, recordMin);
        sampleMax = std::max(sampleMax, recordMax);
    }
    ++count;
    if (!pass)
        ++fail;
}

// Gives the count and the picosecond window parameter k must show; k is also the index into the
// scenario's time counters, so table order and counter order must stay the same.
SmbusTimeExpectation SmbusExpectedTime(int k, uint8_t version)
{
    // Rise and fall times are taken between 650 mV and the edge high level of the version.
    const double edgeMin = version == 0 ? 72000 : 36000;
    const double edgeMax = version == 0 ? 83000 : 47000;
    static const SmbusTimeExpectation kTable[kSmbusTimeParams] = {
        {3, 4750000, 5050000},  // tHD;STA
        {1, 4950000, 5300000},  // tSU;STA
        {10, 350000, 500000},   // tHD;DAT
        {14, 4100000, 4600000}, // tSU;DAT
        {2, 5200000, 5600000},  // tSU;STO
        {35, 4600000, 4850000}, // tLOW
        {34, 5150000, 5450000}, // tHIGH
        {36, 0, 0},             // SCL rise
        {36, 0, 0},             // SCL fall
        {6, 0, 0},              // SDA rise
        {8, 0, 0},              // SDA fall
        {1, 5200000, 5500000},  // tBUF
    };
    // An index outside the table gets a count of 0 and an empty window instead of reading past the
    // array.
    if (k < 0 || k >= kSmbusTimeParams)
        return {0, 0, 0};
    SmbusTimeExpectation e = kTable[k];
    // The four edge rows hold 0 in the shared table because their limits depend on the version.
    // They are filled in the copy only: k = 7 with version 0 gives {36, 72000, 83000}.
    if (k >= 7 && k <= 10) {
        e.min = edgeMin;
        e.max = edgeMax;
    }
    return e;
}

namespace {

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

} // namespace

// Reduces the gathered counters to three flags. Each starts from evOk, so a run that was not
// evaluated fails all of them. Strict turns the pass rule round: normally no counter may hold a
// failure, in strict mode every counter must hold at least one.
SmbusScenarioFlags EvaluateSmbusScenario(const SmbusScenarioData &d)
{
    bool count = d.evOk && d.decodeFields == 18;
    bool range = d.evOk;
    bool pass = d.evOk;
    for (int k = 0; k < kSmbusTimeParams; ++k) {
        const SmbusTimeExpectation e = SmbusExpectedTime(k, d.version);
        const SmbusCounter &t = d.time[k];
        count = count && t.count == e.count;
        range = range && t.count > 0 && t.min >= e.min && t.max <= e.max;
        if (!d.strict)
            pass = pass && t.fail == 0;
    }
    if (!d.strict)
        pass = pass && d.freq.fail == 0 && d.vlow.fail == 0 && d.vhigh.fail == 0;

    // The frequency and level extremes mean something only once a value was added, so empty
    // counters end the range check here.
    range = range && d.freq.count > 0 && d.time[2].count > 0 && d.time[3].count > 0 && d.time[5].count > 0 &&
            d.time[6].count > 0 && d.vlow.count > 0 && d.vhigh.count > 0;
    // These three totals are compared only while the range still holds, so countsOk says nothing
    // about them when numericOk is false.
    if (range) {
        count = count && d.freq.count == 32 && d.vlow.count == 42 && d.vhigh.count == 43;
        const double vih = d.version == 0 ? 2100000 : 1350000;
        // Plain assignment loses nothing, since range is true here. Testing both the smallest and
        // the largest value bounds all values between them. For version 0 the lowest VHigh sample
        // must lie from 2100000 to 2150000 µV.
        range = within(d.time[2].min, 350000, 500000) && within(d.time[2].max, 350000, 500000) &&
                within(d.freq.min, 98900, 99200) && within(d.freq.max, 98900, 99200) &&
                within(d.vlow.min, -1000, 20000) && within(d.vlow.max, -1000, 20000) &&
                within(d.vlow.sampleMin, -1000, 1000) && within(d.vlow.sampleMax, 750000, 800000) &&
                within(d.vhigh.min, 3240000, 3301000) && within(d.vhigh.max, 3240000, 3301000) &&
                within(d.vhigh.sampleMin, vih, vih + 50000) && within(d.vhigh.sampleMax, 3299000, 3301000);
    }
    count = count && d.removedItemsEmpty;

    if (d.strict) {
        for (int k = 0; k < kSmbusTimeParams; ++k)
            pass = pass && d.time[k].fail > 0;
        pass = pass && d.freq.fail > 0 && d.vlow.fail > 0 && d.vhigh.fail > 0;
    }
    SmbusScenarioFlags f;
    // A failed report check also clears countsOk; the separate reports_ok line tells the two
    // causes apart.
    f.countsOk = count && d.reportsOk;
    f.numericOk = range;
    f.resultOk = pass;
    return f;
}

// Six significant digits, with an exponent from a million up: 72000 stays 72000, while 4750000
// becomes 4.75e+06.
QString FormatSmbusValue(double value) { return QString::number(value, 'g', 6); }

QStringList SmbusScenarioLines(const SmbusScenarioData &d, const SmbusScenarioFlags &f)
{
    const auto flag = [](bool b) { return QString::number(b ? 1 : 0); };
    const auto g = FormatSmbusValue;
    QStringList lines;
    // Each arg call fills the lowest markers left, so the calls must follow the marker order; the
    // last one fills %5 to %7 together.
    lines << QString("scenario=%1 spec=%2 samples=%3 decode_fields=%4 counts_ok=%5 numeric_ok=%6 result_ok=%7")
                 .arg(d.name)
                 .arg(int(d.version))
                 .arg(d.samples)
                 .arg(d.decodeFields)
                 .arg(flag(f.countsOk), flag(f.numericOk), flag(f.resultOk));
    for (int k = 0; k < kSmbusTimeParams; ++k) {
        const SmbusCounter &t = d.time[k];
        lines << QString("time[%1] count=%2 min_ps=%3 max_ps=%4 fail=%5")
                     .arg(k)
                     .arg(t.count)
                     .arg(g(t.min), g(t.max))
                     .arg(t.fail);
    }
    lines << QString("freq count=%1 min_hz=%2 max_hz=%3 fail=%4")
                 .arg(d.freq.count)
                 .arg(g(d.freq.min), g(d.freq.max))
                 .arg(d.freq.fail);
    const auto level = [&](const char *name, const SmbusCounter &c) {
        return QString("%1 count=%2 mean_min_uV=%3 mean_max_uV=%4 sample_min_uV=%5 sample_max_uV=%6 fail=%7")
            .arg(QString::fromLatin1(name))
            .arg(c.count)
            .arg(g(c.min), g(c.max), g(c.sampleMin), g(c.sampleMax))
            .arg(c.fail);
    };
    lines << level("VLow", d.vlow) << level("VHigh", d.vhigh);
    lines << QString("removed_items_empty=%1").arg(flag(d.removedItemsEmpty));
    lines << QString("reports_ok=%1 overview_rows=%2 detail_items=%3 detail_start_rows=%4")
                 .arg(flag(d.reportsOk))
                 .arg(d.overviewRows)
                 .arg(d.detailItems)
                 .arg(d.startRows);
    return lines;
}

namespace {

// A cell outside the model yields an empty text, which later fails the number conversion.
QString cellText(const QStandardItemModel *model, int row, int column)
{
    return model->index(row, column).data(Qt::DisplayRole).toString();
}

bool validPair(int group, int param)
{
    return (group == 0 && param == 0) || (group == 1 && param >= 0 && param < kSmbusTimeParams) ||
           (group == 2 && (param == 0 || param == 1));
}

} // namespace

// Compares each overview row with the result count of its group and parameter, then with the sum
// over its detail table. A mismatch only clears ok and the loop goes on, so detailItems still
// tells how many detail tables could be built; only an unknown pair ends it early.
bool CheckSmbusReports(QStandardItemModel *overview, const QList<QPair<int, int>> &rows, int startRows,
                       const std::function<QStandardItemModel *(int)> &detail,
                       const std::function<int(int, int)> &resultCount, bool strict, int *detailItems)
{
    int items = 0;
    if (detailItems)
        *detailItems = 0;
    if (!overview)
        return false;
    const QString verdict = strict ? QStringLiteral("Fail") : QStringLiteral("Pass");
    bool ok = overview->rowCount() == 15 && overview->columnCount() == 10 && rows.size() == 15 && startRows == 3;
    QSet<int> seen;
    int groupRows[3] = {0, 0, 0};
    for (int r = 0; r < rows.size(); ++r) {
        const int group = rows[r].first;
        const int param = rows[r].second;
        // This must come before groupRows is indexed, because group selects one of just three
        // entries.
        if (!validPair(group, param)) {
            ok = false;
            break;
        }
        // Parameters stay below 128, so no two pairs share a key: group 1 with parameter 11 gives
        // 139, group 2 with parameter 0 gives 256.
        const int key = group * 128 + param;
        if (seen.contains(key))
            ok = false;
        seen.insert(key);
        ++groupRows[group];
        const int expected = resultCount ? resultCount(group, param) : -1;
        bool isInt = false;
        // isInt keeps an empty or non-numeric cell, which converts to 0, from passing as an
        // expected count of 0.
        const int count = cellText(overview, r, 8).toInt(&isInt);
        if (r >= overview->rowCount() || !isInt || count != expected || cellText(overview, r, 9) != verdict)
            ok = false;
        QStandardItemModel *d = detail ? detail(r) : nullptr;
        if (!d) {
            ok = false;
            continue;
        }
        ++items;
        if (d->rowCount() != startRows || d->columnCount() != 12)
            ok = false;
        long long sum = 0;
        for (int dr = 0; dr < d->rowCount(); ++dr) {
            // A START row in which the parameter has no values (t_SU,STA in a row without a
            // repeated START) shows no count and no verdict; every row with values shows the verdict.
            bool cellInt = false;
            const int n = cellText(d, dr, 10).toInt(&cellInt);
            if (cellText(d, dr, 11) != (cellInt ? verdict : QStringLiteral("---")))
                ok = false;
            // Rows without a number add nothing, so one value spread over three START rows sums to
            // 1 and must equal the overview's count.
            if (cellInt)
                sum += n;
        }
        if (sum != expected)
            ok = false;
        // The check owns each detail model, so the callback must hand out a new one on every call.
        delete d;
    }
    // With duplicates refused above, 1 + 12 + 2 rows mean that every valid pair appears exactly
    // once.
    ok = ok && groupRows[0] == 1 && groupRows[1] == 12 && groupRows[2] == 2;
    if (detailItems)
        *detailItems = items;
    return ok;
}

