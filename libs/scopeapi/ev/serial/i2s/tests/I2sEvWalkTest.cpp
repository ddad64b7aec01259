// The I2S test's walk over generated analog lines with hand-made word lists: a clean 2.5 MHz clock's
// frequency, periods and ramps within decoded words; the records of parameter 0 waiting for
// SCK's first rise; the word index of the entries; setup and hold times per WS and SD edge;
// start edges the acquisition never showed; the levels kept within one deviation; the detail
// rows of the words and the work files and blobs through their Python readers.
#include "libs/scopeapi/ev/serial/i2s/tests/I2sEvKit.h"

#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace i2stest;

constexpr int64_t kRate = 1000000000; // 1,000 ps a sample
constexpr uint32_t kMarker = 0x40000000u;

// A line of `n` samples (1 ns each) between 0 and 3,300 mV, starting at `initial` (0 or 1) and
// changing by 4 ns linear ramps that start at the given sample times.
std::vector<int16_t> Line(int n, int initial, const std::vector<std::pair<double, int>> &edges)
{
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double v = initial ? 3300 : 0;
        for (const auto &e : edges) {
            if (i <= e.first)
                break;
            const double target = e.second ? 3300 : 0, from = e.second ? 0 : 3300;
            v = i >= e.first + 4 ? target : from + (target - from) * (i - e.first) / 4;
        }
        out[size_t(i)] = int16_t(std::lround(v));
    }
    return out;
}

// SCK of 400 ns periods: low at first, rising at `firstRise` + 400 k, falling 200 ns later.
std::vector<int16_t> Sck(int n, double firstRise = 200, int from = 0)
{
    std::vector<std::pair<double, int>> edges;
    for (double t = firstRise; t < n; t += 400) {
        if (t >= from) {
            edges.push_back({t, 1});
            edges.push_back({t + 200, 0});
        }
    }
    return Line(n, 0, edges);
}

std::vector<int16_t> Flat(int n, int level = 0) { return std::vector<int16_t>(size_t(n), int16_t(level ? 3300 : 0)); }

struct Walk
{
    QTemporaryDir dir;
    ScriptedClock clock;
    std::unique_ptr<I2S_EV> ev;
    CtrlPanelParam param = Instrument(4, 4);
    std::unique_ptr<WAVE_DATA> wave;

    explicit Walk(EV_SETTINGS &settings)
    {
        clock.setAutoAdvance(true);
        RegisterI2SEV();
        ev.reset(static_cast<I2S_EV *>(VirtualEV::Create(QStringLiteral("I2S"), dir.path() + "/")));
        ev->SetSettings(&settings);
        EXPECT_TRUE(ev->ApplyToCtrlPanel(&param));
        param.i64SampleRate = kRate;
    }
    // A marker at 0, then left words at `words`.
    bool Commit(const std::vector<std::vector<int16_t>> &lines, const QList<int64_t> &words, bool freeRun = false)
    {
        QList<int64_t> positions = {0};
        QList<uint32_t> codes = {kMarker};
        for (int64_t p : words) {
            positions << p;
            codes << (0x02000000u | uint32_t(p & 0xFFFF));
        }
        ev->SetRecords(positions, codes);
        wave = MillivoltWaves(lines);
        return ev->CommitAcquisition(wave.get(), &param, freeRun);
    }
    std::vector<double> Values(int g, int p) const
    {
        std::vector<double> out;
        for (const EV_MEAS_RECORD &r : ev->results(g, p))
            out.push_back(r.value);
        return out;
    }
};

TEST(I2sEvWalk, ACleanClockWithinDecodedWords)
{
    const int n = 20000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n), Flat(n, 1), Flat(n)}, {1000, 7400, 13800}));
    // From the second SCK fall after the first word began (falls at 1200, 1600, ...): every
    // period 400 ns, the falls' 30 % crossings 2.8 ns into their ramps.
    const QList<EV_MEAS_RECORD> &f = w.ev->results(0, 0);
    ASSERT_EQ(f.size(), 46);
    EXPECT_NEAR(f[0].secondPoint, 1602.8, 1e-6);
    EXPECT_NEAR(f[0].firstPoint, 1202.8, 1e-6);
    EXPECT_EQ(f[0].firstLevel, 990000);
    for (const EV_MEAS_RECORD &r : f)
        EXPECT_EQ(r.value, 2500000);
    // High and low periods from 70 % to 70 % and 30 % to 30 % of the 4 ns ramps: 198.4 ns; the
    // ramps from 30 % to 70 %: 1.6 ns.
    for (int p : {0, 1}) {
        ASSERT_FALSE(w.ev->results(1, p).isEmpty()) << p;
        for (double v : w.Values(1, p))
            EXPECT_NEAR(v, 198400, 1e-3) << p;
    }
    for (int p : {2, 3})
        for (double v : w.Values(1, p))
            EXPECT_NEAR(v, 1600, 1e-3) << p;
    // A high level at every SCK fall and a low one at every rise within the words: rises at
    // 1000 .. 19800, falls at 1200 .. 19600.
    EXPECT_EQ(w.ev->results(2, 1).size(), 47);
    EXPECT_EQ(w.ev->results(2, 0).size(), 48);
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
        EXPECT_EQ(r.value, 3300000);
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0))
        EXPECT_EQ(r.value, 0);
    // The word index of each record: word 0 from 1000, 1 from 7400, 2 from 13800.
    for (const EV_MEAS_RECORD &r : w.ev->results(1, 2))
        EXPECT_EQ(r.packet, r.secondPoint < 7400 ? 0 : r.secondPoint < 13800 ? 1 : 2) << r.secondPoint;
    EXPECT_TRUE(w.ev->results(1, 2)[0].secondPoint > 1000);
    // Nothing on WS and SD: no delay, setup or hold time.
    for (int p : {4, 5, 7, 8, 10, 11})
        EXPECT_TRUE(w.ev->results(1, p).isEmpty()) << p;
}

TEST(I2sEvWalk, ParameterZeroWaitsForTheFirstSckRise)
{
    // WS toggles from the start; SCK stays low until its first rise at 5,000.
    const int n = 12000;
    std::vector<std::pair<double, int>> ws;
    for (int k = 0; 300 + 1000 * k < n; ++k)
        ws.push_back({300.0 + 1000 * k, (k + 1) % 2});
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n, 5000, 5000), Line(n, 0, ws), Flat(n)}, {100}));
    int wsHigh = 0, wsLowBefore = 0, wsLowAfter = 0;
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
        wsHigh += r.firstChannel == 1 && r.secondPoint < 5000 ? 1 : 0;
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0)) {
        if (r.firstChannel != 1)
            continue;
        (r.secondPoint < 5000 ? wsLowBefore : wsLowAfter) += 1;
    }
    EXPECT_GT(wsHigh, 0) << "the high levels do not wait";
    EXPECT_EQ(wsLowBefore, 0);
    EXPECT_GT(wsLowAfter, 0);
    for (const EV_MEAS_RECORD &r : w.ev->results(0, 0))
        EXPECT_GT(r.secondPoint, 5000);
    for (const EV_MEAS_RECORD &r : w.ev->results(1, 0))
        EXPECT_GT(r.secondPoint, 5000);
}

TEST(I2sEvWalk, SetupAndHoldOfOneWsAndOneSdEdge)
{
    // SCK rises at 200 + 400 k; WS falls at 1,630 and SD rises at 1,650, after the fall at 1,600.
    const int n = 4000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n), Line(n, 1, {{1630, 0}}), Line(n, 0, {{1650, 1}})}, {1000}));
    // SD's 70 % crossing (1,652.8) and WS's 30 % crossing (1,632.8) to the 30 % crossing of the
    // SCK rise that takes them (1,801.2), in whole picoseconds; not to the rise after it
    // (2,201.2), a period later, which the line merely still holds.
    EXPECT_EQ(w.Values(1, 10), std::vector<double>{148400});
    EXPECT_EQ(w.Values(1, 7), std::vector<double>{168400});
    // From the last SCK rise before them (1,401.2 at 30 %, 1,402.8 at 70 %): the delays to the
    // lines leaving their levels, the holds to their far crossings.
    EXPECT_EQ(w.Values(1, 5), std::vector<double>{251600});
    EXPECT_EQ(w.Values(1, 11), std::vector<double>{248400});
    EXPECT_EQ(w.Values(1, 4), std::vector<double>{231600});
    EXPECT_EQ(w.Values(1, 8), std::vector<double>{228400});
    ASSERT_EQ(w.ev->results(1, 10).size(), 1);
    EXPECT_EQ(w.ev->results(1, 10)[0].firstChannel, 2);
    EXPECT_EQ(w.ev->results(1, 10)[0].secondChannel, 0);
    EXPECT_EQ(w.ev->results(1, 10)[0].start, 1652800);
    EXPECT_EQ(w.ev->results(1, 10)[0].firstLevel, 2310000);
    EXPECT_EQ(w.ev->results(1, 10)[0].secondLevel, 990000);
}

// SD rises at 850, after the fall at 800; the SCK rise that samples it (at 1,000) comes before the
// first word (at 1,100), where nothing is measured: its setup time is not taken at the rise after
// that one either, a period later.
TEST(I2sEvWalk, AnSdEdgeSetsUpOnlyTheRiseThatSamplesIt)
{
    const int n = 4000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n), Flat(n, 1), Line(n, 0, {{850, 1}})}, {1100}));
    EXPECT_TRUE(w.Values(1, 10).empty());
}

TEST(I2sEvWalk, AStartEdgeNeverSeenMeasuresNothing)
{
    // SCK rises first at 100, before any fall: the low period it would end never began.
    const int n = 3000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n, 100), Flat(n, 1), Flat(n)}, {10}));
    const QList<EV_MEAS_RECORD> &low = w.ev->results(1, 1);
    ASSERT_FALSE(low.isEmpty());
    EXPECT_NEAR(low[0].secondPoint, 501.2, 1e-6) << "the first rise after a fall";
    for (double v : w.Values(1, 1))
        EXPECT_NEAR(v, 198400, 1e-3);
    // Neither WS nor SD ever moved: their setup times have no start edge either.
    EXPECT_TRUE(w.ev->results(1, 7).isEmpty());
    EXPECT_TRUE(w.ev->results(1, 10).isEmpty());
}

TEST(I2sEvWalk, AnEdgeUnderWayWhenTheAcquisitionBeginsMeasuresNothing)
{
    // SCK's first rise began 1.5 ns before the first sample, which finds it 37.5 % up: its 30 %
    // crossing was never seen, and the rise time it would give (to its 70 % crossing) is none.
    // Every rise time measured is a whole edge's, 30 % to 70 % of 4 ns.
    const int n = 3000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n, -1.5, -2), Flat(n, 1), Flat(n)}, {1}));
    const std::vector<double> rises = w.Values(1, 2);
    ASSERT_FALSE(rises.empty());
    for (double v : rises)
        EXPECT_NEAR(v, 1600, 1e-3);
}

TEST(I2sEvWalk, LevelsKeptWithinOneDeviationAndJudgedByTheirExtremes)
{
    // SCK rises (its low phase never sampled: no record), falls onto 100, 110, 90 and 300 mV and
    // rises again: mean 150, sigma 86.6; kept 100, 110, 90.
    const std::vector<int16_t> sck = {0, 0, 3300, 3300, 3300, 100, 110, 90, 300, 3300, 3300};
    auto s = Settings();
    SetLimits(*s, 2, 0, 0, 105000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit({sck, Flat(int(sck.size())), Flat(int(sck.size()))}, {1}));
    ASSERT_EQ(w.ev->results(2, 0).size(), 1);
    const EV_MEAS_RECORD &r = w.ev->results(2, 0)[0];
    EXPECT_EQ(std::vector<double>({r.packetMin, r.packetMean, r.packetMax, r.value}),
              std::vector<double>({90000, 100000, 110000, 100000}));
    EXPECT_EQ(r.pass, 0) << "the kept maximum lies above 105 mV";
    ASSERT_EQ(w.ev->results(2, 1).size(), 1);
    EXPECT_EQ(w.ev->results(2, 1)[0].value, 3300000);

    // The overview judges the mean, the word's detail row its extremes.
    std::unique_ptr<QStandardItemModel> overview(w.ev->GetOverviewModel());
    int row = -1;
    for (int k = 0; k < overview->rowCount(); ++k)
        if (Cell(overview.get(), k, 0) == QStringLiteral("V<sub>Low</sub>"))
            row = k;
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(overview.get(), row, 1), QStringLiteral("Low-Level Voltage"));
    EXPECT_EQ(Cell(overview.get(), row, 9), QStringLiteral("Pass"));
    std::unique_ptr<QStandardItemModel> detail(w.ev->GetDetailModel(row));
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(Cell(detail.get(), 0, 9), QStringLiteral("Fail"));
    EXPECT_EQ(Cell(detail.get(), 0, 8), QStringLiteral("1"));
}

TEST(I2sEvWalk, DetailRowsOfTheWords)
{
    const int n = 4000;
    const struct
    {
        int bits;
        QList<uint32_t> codes;
        QString data;
    } cases[] = {
        {16, {kMarker, 0x0200001Au}, "L: 001A"},
        {17, {kMarker, 0x06010000u, 0x1Au}, "R: 0001A"},
        {24, {kMarker, 0x06000000u, 0xABCDEFu}, "L: ABCDEF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bits);
        auto s = Settings(c.bits);
        Walk w(*s);
        QList<int64_t> positions = {0, 1000};
        while (positions.size() < c.codes.size())
            positions << 1000;
        w.ev->SetRecords(positions, c.codes);
        w.wave = MillivoltWaves({Sck(n), Flat(n, 1), Flat(n)});
        ASSERT_TRUE(w.ev->CommitAcquisition(w.wave.get(), &w.param, false));
        std::unique_ptr<QStandardItemModel> overview(w.ev->GetOverviewModel());
        std::unique_ptr<QStandardItemModel> detail(w.ev->GetDetailModel(3));
        ASSERT_EQ(detail->rowCount(), 1);
        ASSERT_EQ(detail->columnCount(), 10);
        EXPECT_EQ(detail->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data"));
        EXPECT_EQ(Cell(detail.get(), 0, 2), c.data);
        EXPECT_EQ(Cell(detail.get(), 0, 0), QStringLiteral("1"));
        EXPECT_EQ(Cell(detail.get(), 0, 1), FormatEVValue(1, 1000.0 * 1000.0));
        EXPECT_EQ(Cell(detail.get(), 0, 8), QString::number(w.ev->results(1, 2).size()));
        EXPECT_EQ(Cell(detail.get(), 0, 9), QStringLiteral("Pass"));
        EXPECT_EQ(w.ev->acqSummary(1, 2).size(), 1);
        // Built again: its summary appended again. After a free run: no waveform number.
        std::unique_ptr<QStandardItemModel> again(w.ev->GetDetailModel(3));
        EXPECT_EQ(w.ev->acqSummary(1, 2).size(), 2);
        ASSERT_TRUE(w.ev->CommitAcquisition(w.wave.get(), &w.param, true));
        std::unique_ptr<QStandardItemModel> free(w.ev->GetDetailModel(3));
        EXPECT_EQ(Cell(free.get(), 0, 0), QStringLiteral("---"));
    }
    // Before any overview: one row per word, ten columns, no titles.
    auto s = Settings();
    I2S_EV fresh;
    fresh.SetSettings(s.get());
    fresh.SetRecords({0, 10, 20, 30}, {kMarker, 0x02000001u, kMarker, 0x02010002u});
    std::unique_ptr<QStandardItemModel> bare(fresh.GetDetailModel(0));
    EXPECT_EQ(bare->rowCount(), 2);
    EXPECT_EQ(bare->columnCount(), 10);
    EXPECT_EQ(bare->horizontalHeaderItem(0), nullptr);
}

TEST(I2sEvWalk, WorkFilesAndBlobsAreReadByTheirPythonReaders)
{
    // A fresh test's blob: the bus mode in its header, 384 empty slot blocks.
    const QByteArray fresh = I2S_EV().SaveToMEVFile();
    EXPECT_EQ(fresh.size(), 31156);
    bool ok = false;
    std::map<std::string, QString> f = serialtest::BlobFields(3, true, fresh, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["slots_at"], "52");

    const int n = 6000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Sck(n), Line(n, 1, {{1630, 0}}), Line(n, 0, {{1650, 1}})}, {1000}));
    ASSERT_TRUE(w.Commit({Sck(n), Line(n, 1, {{1630, 0}}), Line(n, 0, {{1650, 1}})}, {1000}));
    QFile file(w.ev->WorkFilePath(2));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const jxtest::PythonRun read =
        serialtest::RunScriptOn(QStringLiteral("libs/scopeapi/ev/serial/tests/serial_work_file.py"), {"3"}, file.readAll());
    ASSERT_TRUE(read.ok()) << read;
    // Slot (1, 10), grid index 138: one setup time in each acquisition.
    EXPECT_TRUE(read.out.contains("slot=1,10 count=2 acq=1,2 packet=0,0 value=148400"))
        << read.out.constData();

    std::unique_ptr<QStandardItemModel> before(w.ev->GetOverviewModel());
    const QByteArray blob = w.ev->SaveToMEVFile();
    f = serialtest::BlobFields(3, true, blob, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["acq"], "2");
    EXPECT_EQ(f["busmode"], "0");
    EXPECT_EQ(f["files"].split(',').size(), 2);
    QTemporaryDir elsewhere;
    std::unique_ptr<VirtualEV> restored(VirtualEV::Create(QStringLiteral("I2S"), elsewhere.path() + "/"));
    ASSERT_TRUE(restored->LoadFromMEVFile(blob));
    std::unique_ptr<QStandardItemModel> after(restored->GetOverviewModel());
    ASSERT_EQ(after->rowCount(), before->rowCount());
    for (int r = 0; r < before->rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(Cell(after.get(), r, c), Cell(before.get(), r, c)) << r << "," << c;
}

} // namespace
