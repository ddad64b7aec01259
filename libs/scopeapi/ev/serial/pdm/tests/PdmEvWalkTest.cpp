// The PDM test's walk over generated analog lines with hand-made decoder records: the clock's
// frequency and times inside decoded audio samples, the records that need a segment's edges, the
// data delays within the clock phase their edge began, the levels kept within one deviation of
// their phase's mean, and the overview and detail of what was measured.
#include "libs/scopeapi/ev/serial/pdm/tests/PdmEvKit.h"

#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

using namespace pdmtest;

constexpr int64_t kRate = 1000000000; // 1,000 ps a sample

// A trapezoid clock of `period` seconds, high `high` of it, 4 ns ramps, 0 / 1800 mV, sampled at
// 1 GS/s.
double Clock(double t, double period, double high, double delay = 20e-9)
{
    const double ramp = 4e-9;
    const double u = std::fmod(t - delay + 10 * period, period);
    if (u < ramp)
        return 1800 * u / ramp;
    if (u < high)
        return 1800;
    if (u < high + ramp)
        return 1800 * (1 - (u - high) / ramp);
    return 0;
}

std::vector<int16_t> Sampled(int n, const std::function<double(double)> &f)
{
    std::vector<int16_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = int16_t(std::lround(f(i * 1e-9)));
    return out;
}

struct Walk
{
    QTemporaryDir dir;
    ScriptedClock clock;
    std::unique_ptr<PDM_EV> ev;
    CtrlPanelParam param = Instrument(4, 2);
    std::unique_ptr<WAVE_DATA> wave;

    explicit Walk(EV_SETTINGS &settings)
    {
        clock.setAutoAdvance(true);
        RegisterPDMEV();
        ev.reset(static_cast<PDM_EV *>(VirtualEV::Create(QStringLiteral("PDM"), dir.path() + "/")));
        ev->SetSettings(&settings);
        param.i64SampleRate = kRate;
    }
    // Records every `every` samples from 0, of kind 1 (the first record's kind never counts).
    bool Commit(const std::vector<std::vector<int16_t>> &lines, int every, int kind = 1)
    {
        QList<int64_t> positions;
        QList<uint32_t> codes;
        for (int i = 0; i * every < int(lines[0].size()) && i < 100; ++i) {
            positions << int64_t(i) * every;
            codes << (uint32_t(kind) << 28);
        }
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

TEST(PdmEvWalk, AClockAt3072KilohertzInsideDecodedSamples)
{
    const double period = 1 / 3.072e6;
    auto clk = Sampled(20000, [&](double t) { return Clock(t, period, period / 2); });
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({clk, std::vector<int16_t>(20000, 0)}, 5000));
    // From the second falling crossing of 70 % in each record on: 1e12 / 325,521 Hz.
    ASSERT_GT(w.ev->results(0, 0).size(), 40);
    for (const EV_MEAS_RECORD &r : w.ev->results(0, 0)) {
        EXPECT_NEAR(r.value, 3071998, 10);
        EXPECT_EQ(r.packet, 0);
        EXPECT_EQ(r.firstLevel, 540000) << "reference A, the fall through 30 %";
    }
    // High from the rise through 70 % to the fall through 70 %: half a period less 2.8 ns of
    // the rise and plus 1.2 ns of the fall (within the millivolt rounding of the samples).
    ASSERT_FALSE(w.ev->results(1, 1).isEmpty());
    for (double v : w.Values(1, 1))
        EXPECT_NEAR(v, period / 2 * 1e12 - 1600, 3);
    // 30 % to 70 % of a 4 ns ramp: 1.6 ns.
    for (double v : w.Values(1, 2))
        EXPECT_NEAR(v, 1600, 2);

    // Records shorter than two falling edges never complete a period.
    Walk shortRecords(*s);
    ASSERT_TRUE(shortRecords.Commit({clk, std::vector<int16_t>(20000, 0)}, 300));
    EXPECT_TRUE(shortRecords.ev->results(0, 0).isEmpty());
    EXPECT_FALSE(shortRecords.ev->results(1, 1).isEmpty());
    // Outside decoded audio samples nothing is measured.
    Walk other(*s);
    ASSERT_TRUE(other.Commit({clk, std::vector<int16_t>(20000, 0)}, 5000, 4));
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 8; ++p)
            EXPECT_TRUE(other.ev->results(g, p).isEmpty());
}

TEST(PdmEvWalk, DataDelaysWithinTheClockPhaseTheirEdgeBegan)
{
    // The clock rises at 100 and falls at 300 samples; the data rises at 350, after the fall.
    auto clk = Sampled(1000, [](double t) { return t >= 100e-9 && t < 300e-9 ? 1800.0 : 0.0; });
    auto data = Sampled(1000, [](double t) { return t >= 350e-9 ? 1800.0 : 0.0; });
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({clk, data}, 10));
    // The rising clock's phase had ended: no rising-edge delay. The falling clock's: from its
    // 50 % crossing (299.5) to the data's 30 % (349.3) and 70 % (349.7) crossings, in whole ps.
    EXPECT_TRUE(w.ev->results(1, 4).isEmpty());
    EXPECT_TRUE(w.ev->results(1, 6).isEmpty());
    EXPECT_EQ(w.Values(1, 5), std::vector<double>{49800});
    EXPECT_EQ(w.Values(1, 7), std::vector<double>{50200});
}

TEST(PdmEvWalk, LevelsKeptWithinOneDeviation)
{
    // The clock falls onto 100, 110, 90 and 300 mV and rises again: mean 150, sigma 86.6; kept
    // 100, 110, 90.
    const std::vector<int16_t> clk = {1800, 1800, 1800, 100, 110, 90, 300, 1800, 1800, 1800};
    auto s = Settings();
    SetLimits(*s, 2, 0, 0, 540000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit({clk, std::vector<int16_t>(clk.size(), 0)}, 1));
    ASSERT_EQ(w.ev->results(2, 0).size(), 1);
    const EV_MEAS_RECORD &r = w.ev->results(2, 0)[0];
    EXPECT_EQ(std::vector<double>({r.packetMin, r.packetMean, r.packetMax, r.value}),
              std::vector<double>({90000, 100000, 110000, 100000}));
    EXPECT_EQ(r.pass, 1);
    // Kept extremes of -10 and 500 mV fail a minimum of 0 though their mean lies inside.
    const std::vector<int16_t> low = {1800, 1800, -10, -10, 500, 500, 1800, 1800};
    Walk w2(*s);
    ASSERT_TRUE(w2.Commit({low, std::vector<int16_t>(low.size(), 0)}, 1));
    ASSERT_EQ(w2.ev->results(2, 0).size(), 1);
    EXPECT_EQ(w2.ev->results(2, 0)[0].packetMin, -10000);
    EXPECT_EQ(w2.ev->results(2, 0)[0].pass, 0);
    // The data line's high phase was never judged before its first fall: no record for it.
    EXPECT_TRUE(w2.ev->results(2, 3).isEmpty());
}

// A clock of -7 mV and 1808 mV plateaus of 150 samples joined by ramps of 12 (an edge that the
// scope samples on its way, as the bench's 12 ns edges at 1 ns a sample), each ramp starting
// anywhere within a sample: every level is its plateau's, whatever the edges around it held.
TEST(PdmEvWalk, TheLevelsOfAPhaseAreItsPlateausNotItsEdges)
{
    for (double lag : {0.0, 0.3, 0.7}) {
        SCOPED_TRACE(lag);
        std::vector<int16_t> clk(50, -7);
        for (int pass = 0; pass < 6; ++pass)
            for (int to : {1808, -7}) {
                const int from = clk.back();
                for (int k = 0; k < 12; ++k)
                    clk.push_back(int16_t(std::lround(from + (to - from) * (k + lag) / 12)));
                clk.insert(clk.end(), 150, int16_t(to));
            }
        auto s = Settings();
        Walk w(*s);
        ASSERT_TRUE(w.Commit({clk, std::vector<int16_t>(clk.size(), 0)}, 1));
        ASSERT_GE(w.ev->results(2, 0).size(), 5);
        ASSERT_GE(w.ev->results(2, 1).size(), 5);
        for (const EV_MEAS_RECORD &r : w.ev->results(2, 0))
            EXPECT_EQ(std::vector<double>({r.packetMin, r.packetMean, r.packetMax}),
                      std::vector<double>({-7000, -7000, -7000}));
        for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
            EXPECT_EQ(std::vector<double>({r.packetMin, r.packetMean, r.packetMax}),
                      std::vector<double>({1808000, 1808000, 1808000}));
    }
}

TEST(PdmEvWalk, OverviewAndDetailOfTheAcquisition)
{
    const double period = 1 / 3.072e6;
    auto clk = Sampled(20000, [&](double t) { return Clock(t, period, period / 2); });
    auto s = Settings();
    SetLimits(*s, 1, 2, 0, 2000);
    SetLimits(*s, 2, 1, 1260000, 2310000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit({clk, std::vector<int16_t>(20000, 0)}, 5000));
    std::unique_ptr<QStandardItemModel> overview(w.ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 13);
    int rise = -1, high = -1;
    for (int r = 0; r < 13; ++r) {
        if (Cell(overview.get(), r, 0) == QStringLiteral("t<sub>rCL</sub>"))
            rise = r;
        if (Cell(overview.get(), r, 0) == QStringLiteral("V<sub>ClkHigh</sub>"))
            high = r;
    }
    ASSERT_GE(rise, 0);
    ASSERT_GE(high, 0);
    EXPECT_EQ(Cell(overview.get(), rise, 1), QStringLiteral("Rise time of CLK signal"));
    EXPECT_EQ(Cell(overview.get(), rise, 3), QStringLiteral("2.000 ns"));
    EXPECT_EQ(overview->item(rise, 3)->data(Qt::UserRole).toInt(), 1) << "a short time";
    EXPECT_EQ(overview->item(rise, 4)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(Cell(overview.get(), rise, 9), QStringLiteral("Pass"));
    EXPECT_EQ(Cell(overview.get(), high, 9), QStringLiteral("Pass")) << "the mean judged";
    // The data line never moved: its rows count nothing.
    std::unique_ptr<QStandardItemModel> detail(w.ev->GetDetailModel(rise));
    EXPECT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(detail->columnCount(), 9);
    EXPECT_EQ(detail->headerData(1, Qt::Horizontal).toString(), QStringLiteral("TimeStamp"));
    // No decoder behind the records: the row stays without cells.
    EXPECT_EQ(Cell(detail.get(), 0, 7), QString());
}

TEST(PdmEvWalk, WorkFilesAndBlobsAreReadByTheirPythonReaders)
{
    // A fresh test's blob: no bus mode in its header, 384 empty slot blocks.
    const QByteArray fresh = PDM_EV().SaveToMEVFile();
    EXPECT_EQ(fresh.size(), 31152);
    bool ok = false;
    std::map<std::string, QString> f = serialtest::BlobFields(3, false, fresh, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["slots_at"], "48");
    // Two acquisitions of a clock: the blob's work files and its restore into a fresh test.
    const double period = 1 / 3.072e6;
    auto clk = Sampled(20000, [&](double t) { return Clock(t, period, period / 2); });
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit({clk, std::vector<int16_t>(20000, 0)}, 5000));
    ASSERT_TRUE(w.Commit({clk, std::vector<int16_t>(20000, 0)}, 5000));
    std::unique_ptr<QStandardItemModel> before(w.ev->GetOverviewModel());
    const QByteArray blob = w.ev->SaveToMEVFile();
    f = serialtest::BlobFields(3, false, blob, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["acq"], "2");
    EXPECT_EQ(f["files"].split(',').size(), 2);
    Walk restored(*s);
    ASSERT_TRUE(restored.ev->LoadFromMEVFile(blob));
    std::unique_ptr<QStandardItemModel> after(restored.ev->GetOverviewModel());
    for (int r = 0; r < before->rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(Cell(after.get(), r, c), Cell(before.get(), r, c)) << r << "," << c;
}

} // namespace
