// The RFFE test's walk over generated analog lines with hand-made decoder records: a clean 1 MHz
// clock in one frame at a bus owner master's test point, the first clock fall of an acquisition,
// a pulse that never left the high state, an acquisition without records (every check applies,
// nothing counts), the phases and rates the records' contexts admit, and the work files and blobs
// through their Python readers.
#include "libs/scopeapi/ev/serial/rffe/tests/RffeEvKit.h"

#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace rffetest;

constexpr int64_t kRate = 1000000000; // 1,000 ps a sample
constexpr uint32_t kFrame = 0x40000000u, kRegRead = 0x02000020u, kData = 0x00100000u, kHsdrData = 0x00100200u;

// A line of `n` samples (1 ns each) between 0 and 1,800 mV, starting at `initial` and changing by
// 4 ns linear ramps that start at the given sample times.
std::vector<int16_t> Line(int n, int initial, const std::vector<std::pair<double, int>> &edges)
{
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double v = initial ? 1800 : 0;
        for (const auto &e : edges) {
            if (i <= e.first)
                break;
            const double target = e.second ? 1800 : 0, from = e.second ? 0 : 1800;
            v = i >= e.first + 4 ? target : from + (target - from) * (i - e.first) / 4;
        }
        out[size_t(i)] = int16_t(std::lround(v));
    }
    return out;
}

// A clock of `period` samples from `firstRise`, high half of it, starting low.
std::vector<int16_t> Clock(int n, double period, double firstRise)
{
    std::vector<std::pair<double, int>> edges;
    for (double t = firstRise; t + period / 2 < n; t += period) {
        edges.push_back({t, 1});
        edges.push_back({t + period / 2, 0});
    }
    return Line(n, 0, edges);
}

struct Walk
{
    QTemporaryDir dir;
    ScriptedClock clock;
    std::unique_ptr<RFFE_EV> ev;
    CtrlPanelParam param = Instrument(4, 4);
    std::unique_ptr<WAVE_DATA> wave;

    explicit Walk(EV_SETTINGS &settings)
    {
        clock.setAutoAdvance(true);
        RegisterRFFEEV();
        ev.reset(static_cast<RFFE_EV *>(VirtualEV::Create(QStringLiteral("MIPI RFFE"), dir.path() + "/")));
        ev->SetSettings(&settings);
        EXPECT_TRUE(ev->ApplyToCtrlPanel(&param));
        param.i64SampleRate = kRate;
    }
    bool Commit(const std::vector<std::vector<int16_t>> &lines, const QList<int64_t> &positions,
                const QList<uint32_t> &codes)
    {
        ev->SetRecords(positions, codes);
        wave = MillivoltWaves(lines);
        return ev->CommitAcquisition(wave.get(), &param, false);
    }
    std::vector<double> Values(int g, int p) const
    {
        std::vector<double> out;
        for (const EV_MEAS_RECORD &r : ev->results(g, p))
            out.push_back(r.value);
        return out;
    }
};

TEST(RffeEvWalk, ACleanClockInOneFrameAtTheBusOwner)
{
    // 1 MHz from a rise at 500 ns: rises at 500 + 1000 k, falls 500 ns later.
    const int n = 20000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Clock(n, 1000, 500), std::vector<int16_t>(size_t(n), 0)}, {100}, {kFrame}));
    // From the frame's second fall on (falls at 1000 .. 19000): 1,000,000 Hz.
    const QList<EV_MEAS_RECORD> &f = w.ev->results(0, 0);
    ASSERT_EQ(f.size(), 18);
    for (const EV_MEAS_RECORD &r : f) {
        EXPECT_EQ(r.value, 1000000);
        EXPECT_EQ(r.packet, 0);
    }
    EXPECT_NEAR(f[0].secondPoint, 2002.8, 1e-6) << "the 30 % crossing of the fall at 2,000";
    // High and low from 70 % to 70 % and 30 % to 30 % of 4 ns ramps: 500 ns less 1.6 ns.
    for (int p : {0, 1}) {
        ASSERT_EQ(w.ev->results(1, p).size(), p == 0 ? 19 : 18) << p;
        for (double v : w.Values(1, p))
            EXPECT_NEAR(v, 498400, 1e-3) << p;
    }
    for (double v : w.Values(1, 2))
        EXPECT_NEAR(v, 1600, 1e-3);
    // A low level at each rise after the first fall, a high one at each fall.
    EXPECT_EQ(w.ev->results(2, 0).size(), 18);
    EXPECT_EQ(w.ev->results(2, 1).size(), 19);
    for (double v : w.Values(2, 1))
        EXPECT_EQ(v, 1800000);
    // A slave's clock checks do not apply at the master.
    for (int p : {3, 4, 5, 21, 22, 23})
        EXPECT_TRUE(w.ev->results(1, p).isEmpty()) << p;
    // Nor do the high-speed ones at the normal rate.
    for (int p : {18, 19, 20})
        EXPECT_TRUE(w.ev->results(1, p).isEmpty()) << p;
}

TEST(RffeEvWalk, EdgesWithoutTheirStartMeasureNothing)
{
    // SCLK starts high and falls at 300: no rise before it, so no high time; then it rises at
    // 800, dips to 800 mV at 1,000 (never below 30 %: no edge) and falls at 1,300.
    const int n = 2000;
    auto s = Settings();
    Walk w(*s);
    std::vector<int16_t> sclk = Line(n, 1, {{300, 0}, {800, 1}, {1300, 0}});
    for (int i = 1000; i < 1010; ++i)
        sclk[size_t(i)] = 800;
    ASSERT_TRUE(w.Commit({sclk, std::vector<int16_t>(size_t(n), 0)}, {0}, {kFrame}));
    // One high time, from the rise's 70 % (802.8) to the real fall's (1,301.2).
    EXPECT_EQ(w.Values(1, 0), std::vector<double>{498400});
    // Ramps of the two falls and the one rise only.
    EXPECT_EQ(w.ev->results(1, 2).size(), 3);
}

TEST(RffeEvWalk, AnAcquisitionWithoutRecordsMeasuresEveryCheckButCountsNothing)
{
    const int n = 6000;
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Clock(n, 1000, 500), Line(n, 0, {{1700, 1}, {3700, 0}})}, {}, {}));
    // Context 0: the master's and the slave's clock checks alike, frame index -1.
    ASSERT_FALSE(w.ev->results(1, 0).isEmpty());
    ASSERT_FALSE(w.ev->results(1, 3).isEmpty());
    ASSERT_FALSE(w.ev->results(1, 18).isEmpty());
    for (const EV_MEAS_RECORD &r : w.ev->results(1, 3))
        EXPECT_EQ(r.packet, -1);
    std::unique_ptr<QStandardItemModel> overview(w.ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 35);
    for (int r = 0; r < 35; ++r) {
        EXPECT_EQ(Cell(overview.get(), r, 8), QStringLiteral("0")) << r;
        EXPECT_EQ(Cell(overview.get(), r, 9), QStringLiteral("---")) << r;
    }
    // Written to the work file all the same.
    QFile file(w.ev->WorkFilePath(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const jxtest::PythonRun read =
        serialtest::RunScriptOn(QStringLiteral("libs/scopeapi/ev/serial/tests/serial_work_file.py"), {"3"}, file.readAll());
    ASSERT_TRUE(read.ok()) << read;
    EXPECT_TRUE(read.out.contains(QByteArray("slot=1,3 count=") + QByteArray::number(w.ev->results(1, 3).size()) +
                                  " acq=1"))
        << read.out.constData();
}

TEST(RffeEvWalk, PhasesAndRatesTheContextsAdmit)
{
    // A 1 MHz clock; SDATA changes 100 ns after rises at 1,600, 2,600, ... A read command at
    // 1,000, its first data record at 4,500 (read phase from there), then a frame at 9,000 whose
    // read command at 10,000 is answered from 11,500 at the high-speed rate.
    const int n = 16000;
    std::vector<std::pair<double, int>> sdata;
    for (int k = 0; 1600 + 1000 * k < n - 10; ++k)
        sdata.push_back({1600.0 + 1000 * k, (k + 1) % 2});
    using Spans = std::vector<std::pair<double, double>>;
    const Spans normalWrite{{0, 4500}, {9000, 11500}}, read{{4500, 9000}}, hsdrRead{{11500, 16000}};
    const Spans anyRead{{4500, 9000}, {11500, 16000}};
    // Every record of the list ends inside one of the spans, and there is one at least.
    auto within = [](const QList<EV_MEAS_RECORD> &list, const Spans &spans) {
        for (const EV_MEAS_RECORD &r : list) {
            bool in = false;
            for (const auto &span : spans)
                in = in || (r.secondPoint >= span.first && r.secondPoint < span.second);
            if (!in)
                return false;
        }
        return !list.isEmpty();
    };
    for (bool bom : {true, false}) {
        SCOPED_TRACE(bom ? "bus owner" : "slave");
        auto s = Settings(bom);
        Walk w(*s);
        ASSERT_TRUE(w.Commit({Clock(n, 1000, 500), Line(n, 0, sdata)}, {0, 1000, 4500, 9000, 10000, 11500},
                             {kFrame, kRegRead, kData, kFrame, kRegRead, kHsdrData}));
        if (bom) {
            // The skew of the master's SDATA only in the write phases; its read setup and hold
            // in the read phases; its clock at the HSDR rate only in the high-speed read.
            EXPECT_TRUE(within(w.ev->results(1, 6), normalWrite));
            EXPECT_TRUE(within(w.ev->results(1, 12), anyRead));
            EXPECT_TRUE(within(w.ev->results(1, 13), anyRead));
            EXPECT_TRUE(within(w.ev->results(1, 18), hsdrRead));
            EXPECT_TRUE(w.ev->results(1, 16).isEmpty());
        } else {
            // A slave's setup and hold in the write phases at the normal rate; its propagation
            // delay in the read phases; its HSDR clock in the high-speed read.
            EXPECT_TRUE(within(w.ev->results(1, 16), normalWrite));
            EXPECT_TRUE(within(w.ev->results(1, 8), anyRead));
            EXPECT_TRUE(within(w.ev->results(1, 8), read) == false);
            EXPECT_TRUE(within(w.ev->results(1, 21), hsdrRead));
            EXPECT_TRUE(w.ev->results(1, 0).isEmpty());
        }
        // Frames counted from the first record on.
        for (const EV_MEAS_RECORD &r : w.ev->results(1, 2))
            EXPECT_EQ(r.packet, r.secondPoint < 9000 ? 0 : 1) << r.secondPoint;
    }
}

TEST(RffeEvWalk, WorkFilesAndBlobsAreReadByTheirPythonReaders)
{
    const QByteArray fresh = RFFE_EV().SaveToMEVFile();
    EXPECT_EQ(fresh.size(), 31156);
    bool ok = false;
    std::map<std::string, QString> f = serialtest::BlobFields(3, true, fresh, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["slots_at"], "52");

    const int n = 6000;
    auto s = Settings(true, false, 1);
    Walk w(*s);
    ASSERT_TRUE(w.Commit({Clock(n, 1000, 500), std::vector<int16_t>(size_t(n), 0)}, {0}, {kFrame}));
    ASSERT_TRUE(w.Commit({Clock(n, 1000, 500), std::vector<int16_t>(size_t(n), 0)}, {0}, {kFrame}));
    std::unique_ptr<QStandardItemModel> before(w.ev->GetOverviewModel());
    const QByteArray blob = w.ev->SaveToMEVFile();
    f = serialtest::BlobFields(3, true, blob, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["acq"], "2");
    EXPECT_EQ(f["busmode"], "1");
    EXPECT_EQ(f["files"].split(',').size(), 2);
    QTemporaryDir elsewhere;
    std::unique_ptr<VirtualEV> restored(VirtualEV::Create(QStringLiteral("MIPI RFFE"), elsewhere.path() + "/"));
    ASSERT_TRUE(restored->LoadFromMEVFile(blob));
    EXPECT_EQ(static_cast<RFFE_EV *>(restored.get())->busMode(), 1);
    std::unique_ptr<QStandardItemModel> after(restored->GetOverviewModel());
    ASSERT_EQ(after->rowCount(), before->rowCount());
    for (int r = 0; r < before->rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(Cell(after.get(), r, c), Cell(before.get(), r, c)) << r << "," << c;
}

TEST(RffeEvWalk, AVoltageIsJudgedByItsMeanInTheOverview)
{
    // The low phases alternate 6 mV below and above 0: every record's minimum lies below a lower
    // limit of -3 mV, which fails it, while their mean of 0 passes the overview.
    const int n = 6000;
    auto s = Settings();
    SetLimits(*s, 2, 0, -3000, 100000);
    Walk w(*s);
    std::vector<int16_t> sclk = Clock(n, 1000, 500);
    for (int i = 0; i < n; ++i)
        if (sclk[size_t(i)] == 0)
            sclk[size_t(i)] = int16_t(i % 2 ? 6 : -6);
    ASSERT_TRUE(w.Commit({sclk, std::vector<int16_t>(size_t(n), 0)}, {0}, {kFrame}));
    ASSERT_FALSE(w.ev->results(2, 0).isEmpty());
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0)) {
        EXPECT_EQ(r.packetMin, -6000);
        EXPECT_EQ(r.pass, 0);
    }
    std::unique_ptr<QStandardItemModel> overview(w.ev->GetOverviewModel());
    const int row = serialtest::RowOf(overview.get(), 1, QStringLiteral("Low-Level Voltage"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(overview.get(), row, 9), QStringLiteral("Pass"));
}

} // namespace
