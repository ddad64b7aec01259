// Results: value texts, running statistics, the result table, and the saved results as an
// independent reader sees them.
#include "common/format/ScopeFormat.h"
#include "libs/scopecalc/tests/ByteReader.h"
#include "libs/scopecalc/tests/MeasurementAccess.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <clocale>

namespace {

using A = JxMeasurementTest;

// An engine of four channels with a pass record: channel c has centre 127.5, 0.004 V a code,
// offset 0.01 V and a probe of 10; 100 MS/s.
std::unique_ptr<JxMeasurement> Engine()
{
    auto m = A::Make();
    A::ChannelCount(*m) = 4;
    auto *d = new DSDATA;
    d->sampleRate = 100000000;
    for (int c = 0; c < 4; ++c) {
        d->centre[c] = 127.5;
        d->scale[c] = 0.004;
        d->offset[c] = 0.01;
        d->probe[c] = 10;
    }
    A::SetDs(*m, d);
    return m;
}

// Adds a measurement to the engine's list and returns its record, so a test can set settings and
// results directly. The range 10 to 90 is arbitrary but comes back as start and end from GetData.
_OneMeasureData *Measure(JxMeasurement &m, int type, int source1 = 0, bool statistics = true)
{
    _OneMeasureSettings s;
    s.type = type;
    s.source1 = source1;
    s.rangeStart = 10;
    s.rangeEnd = 90;
    _OneMeasureData *d = A::AddMeasure(m, s);
    if (statistics)
        d->result->flags |= MeasureResultData::kStatistics;
    return d;
}

// One pass's value of one measurement through the statistics step; the others have none in it.
void Pass(JxMeasurement &m, _OneMeasureData *d, double raw)
{
    // The statistics step walks the whole list, so the other measurements are made invalid for
    // this pass and get their flags back afterwards. Without that, each call would also feed their
    // old values in again.
    QList<uint8_t> valid;
    for (_OneMeasureData *other : A::Measures(m)) {
        valid << other->result->valid;
        other->result->valid = 0;
    }
    d->result->valid = 1;
    d->result->current = raw;
    // A value already marked as counted is skipped when the acquisition has not changed, so the
    // mark is cleared to make this one new.
    d->result->counted = 0;
    // The step converts current in place: after a pass the field holds the value in its unit, no
    // longer raw.
    A::Statistics(m);
    for (int k = 0; k < A::Measures(m).size(); ++k)
        if (A::Measures(m)[k] != d)
            A::Measures(m)[k]->result->valid = valid[k];
}

TEST(ValueTexts, TimeFrequencyAndCounterTexts)
{
    auto m = Engine();
    const struct
    {
        // Times go in as nanoseconds. Frequencies change prefix by the rounded value, so 999.996
        // already reads 1.000 kHz, while a time of 999.9996 stays in ns. The bare prefix form
        // keeps its space even when there is no prefix, and a whole number below 1000 has no
        // decimals.
        QString actual, expected;
    } rows[] = {
        {A::Time(*m, 999.9996), "1000.000 ns"}, // chosen by the truncated value
        {A::Time(*m, 1500), "1.500 us"},
        {A::Time(*m, -1500), "-1.500 us"},
        {A::Time(*m, 3e6), "3.000 ms"},
        {A::Time(*m, 2.5e9), "2.500 s"},
        {A::Hz(*m, 999.996), "1.000 kHz"},
        {A::Hz(*m, 1000), "1.000 kHz"},
        {A::Hz(*m, 50), "50.000 Hz"},
        {A::Hz(*m, 999999.5), "1.000 MHz"},
        {A::Hz(*m, 2.5e9), "2.500 GHz"},
        {A::Hz(*m, 0), "---"},
        {A::Hz(*m, -5), "---"},
        {A::Kmg(*m, 999), "999 "},
        {A::Kmg(*m, 1500), "1.500 k"},
        {A::Kmg(*m, 2000000), "2.000 M"},
        {A::Kmg(*m, 2000000000), "2.000 G"},
        {A::Kmg(*m, 12.5), "12.500 "},
        {A::Volt(*m, 1.5), "1.5 V"},
        {A::Volt(*m, 0.0012345), "1 mV"}, // whole millivolts
        {A::Volt(*m, 3000), "3 kV"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.actual, row.expected);
    A::Ds(*m)->unitCode[0] = 1;
    EXPECT_EQ(A::Volt(*m, 0.2504), "250.4 mA"); // currents are not rounded
    A::Ds(*m)->unitCode[0] = 2;
    EXPECT_EQ(A::Volt(*m, 1.0), QString()); // another unit leaves the text as it was
}

TEST(ValueTexts, ItemTextsByUnit)
{
    auto m = Engine();
    struct Row
    {
        int type;
        double value;
        QString text;      // measurement form, item 0
        QString remote;    // text form, plain = false
        QString plain;     // text form, plain = true
        int slewVolt = 0, slewTime = 2;
    };
    const QString deg(QChar(0x00B0));
    // The plain form drops the unit and goes back to the base unit: 1500 ns becomes 0.000001500000
    // s. Counts are cut, not rounded, so 7.9 reads 7. Slew unit codes outside the known ones, here
    // 7 and -1, leave only the slash between two empty names.
    const Row rows[] = {
        {11, 12.5, "12.50%", "12.50%", "12.50"},
        {24, 45, "45.00" + deg, "45.00" + deg, "45.00"},
        {0, 1000, "1.000 kHz", "1.000 kHz", "1000"},
        {1, 1500, "1.500 us", "1.500 us", "0.000001500000"},
        {2, 1.5, "1.5 V", "1.5 V", "1.500000"},
        {28, 1.5, "1.50 mV/ns", "1.50 mV/ns", "1.50", 1, 3},
        {28, 1.5, "1.50 /", "1.50 /", "1.50", 7, -1},
        {25, 7.9, "7", "7", "7"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        // Emptying the list puts this row's measurement at index 0, which the index-based calls
        // below rely on.
        A::Measures(*m).clear();
        _OneMeasureData *d = Measure(*m, row.type, 0, false);
        d->settings->slewVoltUnit = row.slewVolt;
        d->settings->slewTimeUnit = row.slewTime;
        d->result->valid = 1;
        d->result->current = row.value;
        QString text;
        int64_t start = 0, end = 0;
        ASSERT_TRUE(m->GetData(d, 0, &text, &start, &end));
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(start, 10);
        EXPECT_EQ(end, 90);
        EXPECT_EQ(m->GetData(0, 0, false), row.remote);
        EXPECT_EQ(m->GetVISAData(0, 0, true), row.plain);
        // Statistics off: the value, and "---" for average, minimum, maximum and deviation.
        for (int item = 1; item <= 4; ++item) {
            // The start and end pointers may be null when only the text is wanted; a null text
            // pointer makes the call fail, as the counters test shows.
            ASSERT_TRUE(m->GetData(d, item, &text, nullptr, nullptr));
            EXPECT_EQ(text, "---") << item;
        }
        delete d;
    }
    // The list still holds the pointer deleted in the last row, so it is emptied before the engine
    // goes away.
    A::Measures(*m).clear();
}

TEST(ValueTexts, CountersMissingValuesAndGuards)
{
    auto m = Engine();
    _OneMeasureData *d = Measure(*m, 26);
    QString text;
    ASSERT_TRUE(m->GetData(d, 0, &text, nullptr, nullptr));
    EXPECT_EQ(text, "---"); // no value yet
    EXPECT_FALSE(m->GetData(d, 0, nullptr, nullptr, nullptr));
    // Values 4 and 5 give average 4.5, deviation 0.5 and two acquisitions, which the item table
    // below expects. The average keeps its fraction here although the measurement is a count.
    Pass(*m, d, 4);
    Pass(*m, d, 5);
    d->result->refCount = 123456;
    const struct
    {
        int item;
        QString text;
    } items[] = {{0, "5"}, {1, "4.5"}, {2, "4"}, {3, "5"}, {4, "0.5"}, {5, "---"}, {6, "2"}, {7, "123456"}};
    for (const auto &row : items) {
        ASSERT_TRUE(m->GetData(d, row.item, &text, nullptr, nullptr));
        EXPECT_EQ(text, row.text) << row.item;
    }
    // The acquisition count passes through the prefix form, which leaves a trailing space; the
    // plain form has none.
    EXPECT_EQ(m->GetData(0, 6, false), "2 ");
    EXPECT_EQ(m->GetData(0, 6, true), "2");
    // The reference counter, item 7, can be read through the measurement form only.
    EXPECT_EQ(m->GetData(0, 7, false), "---");
    EXPECT_EQ(m->GetData(0, 1, false), "4"); // the text form gives counts whole
    // Outside the list (remote queries reach these): "---", nothing and -1.
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(m->GetData(index, 0, false), "---") << index;
        EXPECT_EQ(m->GetVISAData(index, 0, true), "---") << index;
        EXPECT_EQ(m->GetUnitType(index), -1) << index;
        // Clearing an index outside the list must do nothing; the count of 2 checked after the
        // loop shows that the one real measurement kept its statistics.
        m->ClearStaticData(index);
    }
    EXPECT_EQ(d->result->acqCount, 2);
    EXPECT_EQ(m->GetUnitType(0), -1); // counts
    // A source beyond the channels or a type past 30 reads "---".
    d->settings->source1 = 4;
    ASSERT_TRUE(m->GetData(d, 0, &text, nullptr, nullptr));
    EXPECT_EQ(text, "---");
    d->settings->source1 = 0;
    d->settings->type = 31;
    EXPECT_EQ(m->GetData(0, 0, false), "---");
    EXPECT_EQ(m->GetUnitType(0), -1);
}

TEST(ValueTexts, TheSharedSiTextHasNoUpperLimitInTheAnalysisBuild)
{
    EXPECT_EQ(dso::FormatSIValue(5e15, 4, 3, true), "5000 T"); // stops at the last prefix, no "> " form
    EXPECT_EQ(dso::FormatSIValue(2e6, 4, 3, true, dso::kNoMinimum, 1.0), "2 M"); // the maximum is not read
    // The shared formatter takes picoseconds, unlike the engine's own time text, which takes
    // nanoseconds: 1500 is 1.5 ns here and 1.500 us there.
    EXPECT_EQ(dso::FormatSITime(1500, 9, true), "1.5 ns");
    // The shared text writes the Greek letter mu, code 956, where the engine's own text has a
    // plain u.
    EXPECT_EQ(dso::FormatSITime(-2500000, 9, true), "-2.5 " + QString(QChar(956)) + "s");
}

TEST(ValueTexts, NumbersUseThePointUnderACommaLocale)
{
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so the skip has no locale to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    auto m = Engine();
    _OneMeasureData *d = Measure(*m, 11, 0, false);
    d->result->valid = 1;
    d->result->current = 12.5;
    const QString percent = m->GetData(0, 0, false);
    const QString time = A::Time(*m, 1500);
    // Both texts are made under the comma locale, and the old one is restored before the checks so
    // that later tests in the process don't inherit it.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(percent, "12.50%");
    EXPECT_EQ(time, "1.500 us");
}

TEST(Statistics, RunningValuesAsHandWorked)
{
    auto m = Engine();
    _OneMeasureData *count = Measure(*m, 25);
    Pass(*m, count, 1);
    Pass(*m, count, 3);
    // A reference, not a copy: the checks at the end of the test read the same record after later
    // passes and after the clear.
    const MeasureResultData &r = *count->result;
    EXPECT_EQ(r.acqCount, 2);
    EXPECT_DOUBLE_EQ(r.average, 2);
    // The squares sum to 10, so the variance is 10 / 2 - 2 x 2 = 1. Dividing by n - 1 would give
    // about 1.414 instead.
    EXPECT_DOUBLE_EQ(r.std, 1); // the population deviation
    EXPECT_EQ(r.minimum, 1);
    EXPECT_EQ(r.maximum, 3);
    EXPECT_EQ(r.counted, 1);

    // An average just below a whole number is lifted past it.
    _OneMeasureData *near = Measure(*m, 25);
    // The lift is 0.00001: 2.999995 becomes 3.000005, so a text that cuts the fraction shows 3
    // rather than 2.
    Pass(*m, near, 2.999995);
    EXPECT_DOUBLE_EQ(near->result->average, 3.000005);

    // The 2,000,000,001st value starts the average again with that value alone.
    _OneMeasureData *longRun = Measure(*m, 25);
    // The preset state is consistent: two billion values of 5 have squares summing to 5e10. The
    // next value, 7, then leaves a count of 1, a sum of squares of 49 and a deviation of 0.
    longRun->result->acqCount = 2000000000;
    longRun->result->average = 5;
    longRun->result->sumSquares = 5e10;
    Pass(*m, longRun, 7);
    EXPECT_EQ(longRun->result->acqCount, 1);
    EXPECT_DOUBLE_EQ(longRun->result->average, 7);
    EXPECT_DOUBLE_EQ(longRun->result->sumSquares, 49);
    EXPECT_DOUBLE_EQ(longRun->result->std, 0);

    // Statistics off: extremes only.
    _OneMeasureData *off = Measure(*m, 25, 0, false);
    Pass(*m, off, 9);
    EXPECT_EQ(off->result->acqCount, 0);
    EXPECT_EQ(off->result->maximum, 9);

    // The same acquisition measured again: a counted value is not taken twice; an invalid one never.
    A::AcqMark(*m) = A::ComputedMark(*m) = 5;
    off->result->counted = 1;
    A::Statistics(*m);
    EXPECT_EQ(count->result->acqCount, 2);
    near->result->valid = 0;
    // With the counted flag cleared, only the missing valid flag keeps this value out.
    near->result->counted = 0;
    A::Statistics(*m);
    EXPECT_EQ(near->result->acqCount, 1);

    m->ClearAllStaticData();
    EXPECT_EQ(r.acqCount, 0);
    // The cleared extremes lie beyond the opposite ends, minimum at 1e12 and maximum at -1e12, so
    // the next ordinary value replaces both.
    EXPECT_EQ(r.minimum, 1e12);
    EXPECT_EQ(r.maximum, -1e12);
    EXPECT_EQ(r.passMax, -1e12);
    EXPECT_EQ(r.current, 3); // the value, its flag and its unit stay
    EXPECT_EQ(r.flags, MeasureResultData::kStatistics);
}

TEST(Statistics, RawValuesAreConvertedToTheirUnits)
{
    auto m = Engine();
    struct Row
    {
        int type;
        double raw;
        double converted;
        bool timeInSamples = false;
    };
    const Row rows[] = {
        {2, 200, 3.0},          // ((200 - 127.5) x 0.004 + 0.01) x 10
        {6, 100, 4.0},          // a difference: 100 x 0.004 x 10
        {10, 1.25, 1.25},       // the RMS formulas deliver volts
        {1, 500, 5000},         // 500 samples at 100 MS/s: ns
        {1, 500, 500, true},    // times in samples
        {28, 2.0, 20.0},        // slew rate x probe
        {11, 40, 40},           // percent unchanged
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        A::TimeInSamples(*m) = row.timeInSamples;
        _OneMeasureData *d = Measure(*m, row.type);
        Pass(*m, d, row.raw);
        EXPECT_NEAR(d->result->current, row.converted, 1e-9);
        // After a single pass the average equals the value, which shows that the conversion
        // happens before the value is added up.
        EXPECT_NEAR(d->result->average, row.converted, 1e-9);
        d->result->valid = 0; // later rows' passes leave this one alone
    }
    // Every edge of the range: the pass's extremes are folded in, converted, not the value.
    A::TimeInSamples(*m) = false;
    _OneMeasureData *every = Measure(*m, 13);
    every->settings->allEdges = 1;
    // At 10 ns a sample the extremes 300 and 100 become 3000 and 1000 ns. Had the value 200 been
    // folded in instead, both would read 2000.
    every->result->passMax = 300;
    every->result->passMin = 100;
    Pass(*m, every, 200);
    EXPECT_DOUBLE_EQ(every->result->maximum, 3000);
    EXPECT_DOUBLE_EQ(every->result->minimum, 1000);
    // No rate for a time, or no pass record: the value stays out of the statistics.
    A::Ds(*m)->sampleRate = 0;
    _OneMeasureData *noRate = Measure(*m, 1);
    Pass(*m, noRate, 10);
    EXPECT_EQ(noRate->result->acqCount, 0);
    EXPECT_EQ(noRate->result->current, 10);
    A::SetDs(*m, nullptr);
    _OneMeasureData *orphan = Measure(*m, 1);
    Pass(*m, orphan, 10);
    EXPECT_EQ(orphan->result->acqCount, 0);
    _OneMeasureData *percent = Measure(*m, 12); // needs no conversion
    Pass(*m, percent, 10);
    EXPECT_EQ(percent->result->acqCount, 1);
}

TEST(SavedResults, APythonReaderReadsThemAndTheyRoundTrip)
{
    auto m = Engine();
    _OneMeasureData *a = Measure(*m, 1);
    _OneMeasureData *b = Measure(*m, 25, 1, false);
    // The two times, 100 and 300 samples, become 1000 and 3000 ns; these are the minimum and
    // maximum the reader must find.
    Pass(*m, a, 100);
    Pass(*m, a, 300);
    // The reserved fields get distinct nonzero values, so a field that is skipped, swapped or
    // shifted shows up in the reader's output.
    a->result->reserved0 = 0.5;
    a->result->reserved1 = 7;
    a->result->reserved2[0] = -2;
    a->result->reserved2[1] = 0x12345678;
    // This count does not fit in 32 bits, so a narrower field would lose part of it. It is
    // compared as a double, which holds it exactly.
    a->result->refCount = 9000000000LL;
    for (int k = 0; k < 10; ++k)
        b->result->reserved3[k] = k * 1.5;
    b->result->valid = 1;
    b->result->current = 4;
    QByteArray bytes;
    ASSERT_TRUE(A::Save(*m, bytes));
    // Eight bytes come first, then 178 for each measurement: 364 bytes for two.
    ASSERT_EQ(bytes.size(), 8 + 178 * 2);

    const QJsonArray read = ReadWithPython("results", {bytes});
    ASSERT_EQ(read.size(), 1);
    const QJsonArray records = read[0].toArray();
    ASSERT_EQ(records.size(), 2);
    const QJsonObject ra = records[0].toObject(), rb = records[1].toObject();
    EXPECT_TRUE(ra["valid"].toBool());
    EXPECT_EQ(ra["flags"].toInt(), 2);
    EXPECT_EQ(ra["reserved0"].toDouble(), 0.5);
    EXPECT_EQ(ra["current"].toDouble(), a->result->current);
    EXPECT_EQ(ra["average"].toDouble(), a->result->average);
    EXPECT_EQ(ra["maximum"].toDouble(), 3000);
    EXPECT_EQ(ra["minimum"].toDouble(), 1000);
    EXPECT_EQ(ra["sumSquares"].toDouble(), a->result->sumSquares);
    EXPECT_EQ(ra["std"].toDouble(), a->result->std);
    // The reader gives the same two 32-bit words twice, as a pair and as an array. The negative
    // low word shows that the sign survives.
    EXPECT_EQ(ra["pairLow"].toInt(), -2);
    EXPECT_EQ(ra["pairHigh"].toInt(), 0x12345678);
    EXPECT_EQ(ra["reserved2"].toArray(), (QJsonArray{-2, 0x12345678}));
    EXPECT_EQ(ra["acqCount"].toInt(), 2);
    EXPECT_EQ(ra["unit"].toInt(), 3);
    EXPECT_EQ(ra["reserved1"].toInt(), 7);
    EXPECT_TRUE(ra["counted"].toBool());
    EXPECT_EQ(ra["refCount"].toDouble(), 9000000000.0);
    EXPECT_EQ(rb["unit"].toInt(), -1);
    EXPECT_EQ(rb["reserved3"].toArray()[9].toDouble(), 13.5);

    // Into another engine of two measurements: every field comes back.
    auto other = Engine();
    // Loading needs as many measurements as were saved, so the second engine gets two before the
    // call.
    Measure(*other, 1);
    Measure(*other, 25);
    ASSERT_TRUE(A::Load(*other, bytes));
    QByteArray again;
    A::Save(*other, again);
    // Comparing the bytes covers every saved field, including those not checked by name above.
    EXPECT_EQ(again, bytes);
}

TEST(SavedResults, AnotherCountOrAShortArrayIsRefusedAndChangesNothing)
{
    auto three = Engine();
    for (int k = 0; k < 3; ++k)
        Pass(*three, Measure(*three, 25), k + 1);
    QByteArray bytes;
    A::Save(*three, bytes);

    auto two = Engine();
    _OneMeasureData *a = Measure(*two, 25);
    Measure(*two, 25);
    // The value 42 puts the record in a state that differs from a new one, so a partial load or a
    // reset would be seen.
    Pass(*two, a, 42);
    QByteArray before;
    A::Save(*two, before);
    EXPECT_FALSE(A::Load(*two, bytes));

    QByteArray own;
    A::Save(*two, own);
    // The cuts leave nothing, one byte less than the first eight, one whole record of two, and one
    // byte less than the full 364. The third matters most: a complete first record must not be
    // applied before the length is known to be wrong.
    for (int cut : {0, 7, 8 + 178, int(own.size()) - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(A::Load(*two, own.left(cut)));
    }
    QByteArray after;
    A::Save(*two, after);
    EXPECT_EQ(after, before);
}

TEST(ResultTable, EightHeadersAndEachRowsBlobUnderItsRole)
{
    auto m = Engine();
    EXPECT_EQ(m->GetModel(), nullptr); // no rows
    A::Rows(*m) = {{"Period(C1)", "1.000 us", "a", "b", "c", "d", "1", "2"},
                   {"VMax(C2)", "1 V", "e", "f", "g", "h", "3", "4"}};
    // The reference point belongs to measurement 0, so only the first table row gets a blob.
    m->AddWfmRefPoint(0, 0, 1, 2, 0.5, 0.5, 0, true, 2, true);
    // The test takes ownership of the returned model, while the engine keeps a plain pointer to it
    // as its last model.
    std::unique_ptr<QStandardItemModel> model(m->GetModel());
    ASSERT_TRUE(model);
    EXPECT_EQ(A::LastModel(*m), model.get());
    ASSERT_EQ(model->columnCount(), 8);
    ASSERT_EQ(model->rowCount(), 2);
    const QStringList headers = {"Type", "Current", "Average", "Minimum", "Maximum", "STD", "Ref. Counter",
                                 "Acq. Counter"};
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(model->headerData(j, Qt::Horizontal).toString(), headers[j]);
        EXPECT_EQ(model->item(1, j)->text(), A::Rows(*m)[1][j]);
    }
    // Role 267 is Qt::UserRole + 11. One point makes a blob of 4 + 48 = 52 bytes, and a row
    // without points has no data under the role.
    EXPECT_EQ(model->item(0, 0)->data(267).toByteArray().size(), 4 + 48);
    EXPECT_FALSE(model->item(1, 0)->data(267).isValid());
    // Building the model uses up the collected blobs, so they don't carry over into the next
    // table.
    EXPECT_TRUE(A::Blobs(*m).isEmpty());
}

TEST(ResultTable, ListOperations)
{
    auto m = Engine();
    EXPECT_FALSE(m->ClearAllMeasure()); // empty
    Measure(*m, 2, 1);
    Measure(*m, 2, 3);
    Measure(*m, 3, 1);
    QString text;
    // The lookup goes by source and then type, not by list index. Source 1 has types 2 and 3 but
    // no type 0, so this finds nothing.
    EXPECT_FALSE(m->GetResultData(1, 0, &text));
    A::Measures(*m)[2]->result->valid = 1;
    A::Measures(*m)[2]->result->current = 1.0;
    ASSERT_TRUE(m->GetResultData(1, 3, &text));
    EXPECT_EQ(text, "1 V");
    m->SetResultData("abc");
    EXPECT_EQ(m->GetResultData(), "abc");
    EXPECT_TRUE(m->SetCompareChannel(0, 3));
    // Channel 4 is refused because the engine has channels 0 to 3.
    EXPECT_FALSE(m->SetCompareChannel(0, 4));
    EXPECT_EQ(m->GetUnitType(1), 0);
    EXPECT_TRUE(m->ClearAllMeasure());
    EXPECT_TRUE(A::Measures(*m).isEmpty());
    EXPECT_FALSE(m->Initial(257));
    A::Wave(*m).channelsPerDevice = 2;
    // Null buffers are enough, as only their number matters here: three devices of two channels
    // give 6, whatever the argument 8 says.
    A::Wave(*m).buffers = {nullptr, nullptr, nullptr};
    EXPECT_TRUE(m->Initial(8));
    EXPECT_EQ(A::ChannelCount(*m), 6);
}

} // namespace
