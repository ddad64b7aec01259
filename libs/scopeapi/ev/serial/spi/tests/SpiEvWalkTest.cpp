// The SPI test's walk over generated analog lines with hand-made decoder records: two transfers of
// a 10 MHz clock high 40 ns of its 100 ns with every edge made in one sample (so that a level's
// crossing lies where the level divides the step), giving the clock's frequency, duty cycle,
// times, the data's setup and hold, the chip select's timings and the packet numbering; the
// voltage windows over the phase each edge ends; the overview.
#include "libs/scopeapi/ev/serial/spi/tests/SpiEvKit.h"

#include "libs/scopeapi/ev/serial/tests/SerialTestBus.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace spitest;

constexpr int64_t kRate = 1000000000; // 1,000 ps a sample

// Lines of 0 / 3300 mV samples from their changes (the sample from which a line holds its new
// level).
std::vector<int16_t> Line(int length, bool initial, const std::vector<int> &changes)
{
    std::vector<int16_t> mv(static_cast<size_t>(length));
    bool level = initial;
    size_t next = 0;
    for (int s = 0; s < length; ++s) {
        while (next < changes.size() && changes[next] == s) {
            level = !level;
            ++next;
        }
        mv[size_t(s)] = level ? 3300 : 0;
    }
    return mv;
}

// Two transfers of 8 bits: the chip select falls at 100 and 1300 and rises 100 samples after the
// last clock fall; the clock rises 60 after it, every 100, and falls 40 after each rise; SDI sets
// each bit 10 after the chip select's fall or the last clock fall: 0xA5, then 0x5A.
struct TwoTransfers
{
    std::vector<std::vector<int16_t>> lines;
    TwoTransfers()
    {
        std::vector<int> clk, cs, sdi;
        bool data = false;
        for (int t = 0; t < 2; ++t) {
            const int fall = 100 + 1200 * t;
            const uint8_t byte = t == 0 ? 0xA5 : 0x5A;
            cs.push_back(fall);
            for (int k = 0; k < 8; ++k) {
                const int rise = fall + 60 + 100 * k;
                clk.push_back(rise);
                clk.push_back(rise + 40);
                const bool bit = (byte >> (7 - k)) & 1;
                if (bit != data)
                    sdi.push_back((k == 0 ? fall : rise - 60) + 10);
                data = bit;
            }
            cs.push_back(fall + 60 + 700 + 40 + 100);
        }
        lines = {Line(2600, false, clk), Line(2600, true, cs), Line(2600, false, sdi), Line(2600, false, {})};
    }
};

struct Walk
{
    QTemporaryDir dir;
    ScriptedClock clock;
    std::unique_ptr<SPI_EV> ev;
    CtrlPanelParam param = Instrument(4, 1);
    std::unique_ptr<WAVE_DATA> wave;

    explicit Walk(EV_SETTINGS &settings)
    {
        clock.setAutoAdvance(true);
        RegisterSPIEV();
        ev.reset(static_cast<SPI_EV *>(VirtualEV::Create(QStringLiteral("SPI"), dir.path() + "/")));
        ev->SetSettings(&settings);
        param.i64SampleRate = kRate;
    }
    bool Commit(const std::vector<std::vector<int16_t>> &lines)
    {
        // Enough record groups for the walk to go through the acquisition.
        ev->SetRecords({0, 0, 0, 10}, {1, 0, 0, 0});
        wave = MillivoltWaves(lines);
        return ev->CommitAcquisition(wave.get(), &param, false);
    }
    // The slot's values by packet.
    std::map<int, std::vector<double>> Values(int g, int p) const
    {
        std::map<int, std::vector<double>> out;
        for (const EV_MEAS_RECORD &r : ev->results(g, p))
            out[r.packet].push_back(r.value);
        return out;
    }
};

using Values = std::map<int, std::vector<double>>;

TEST(SpiEvWalk, TheClockOfEachTransfer)
{
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(TwoTransfers().lines));
    // The first fall of a transfer starts the count: seven frequencies a transfer.
    EXPECT_EQ(w.Values(0, 0), (Values{{0, std::vector<double>(7, 10000000)}, {1, std::vector<double>(7, 10000000)}}));
    // The high part of a period over the period, from the second rise of a transfer on.
    EXPECT_EQ(w.Values(1, 8), (Values{{0, std::vector<double>(7, 400)}, {1, std::vector<double>(7, 400)}}));
    // High from the rise through 80 % to the fall through 80 %: 40 samples less 0.6 of one.
    EXPECT_EQ(w.Values(1, 6), (Values{{0, std::vector<double>(8, 39400)}, {1, std::vector<double>(8, 39400)}}));
    // Low within the transfer: from the fall to the next rise through 20 %.
    EXPECT_EQ(w.Values(1, 7), (Values{{0, std::vector<double>(7, 59400)}, {1, std::vector<double>(7, 59400)}}));
    // 20 % to 80 % of a one-sample edge.
    EXPECT_EQ(w.Values(1, 12).at(0), std::vector<double>(8, 600));
    EXPECT_EQ(w.Values(1, 13).at(1), std::vector<double>(8, 600));
}

TEST(SpiEvWalk, DataSetupAndHoldAtEveryChangeBetweenClockRises)
{
    auto s = Settings();
    SetLimits(*s, 1, 0, 50000, 60000);
    SetLimits(*s, 1, 1, 50000, 60000);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(TwoTransfers().lines));
    // Seven changes of 0xA5 from a low line and of 0x5A from a high one, each set 50 samples ahead
    // of its clock rise: the change through 20 % (rising) or 80 % (falling) to the rise through
    // 80 %.
    EXPECT_EQ(w.Values(1, 0), (Values{{0, std::vector<double>(7, 50600)}, {1, std::vector<double>(7, 50600)}}));
    for (const EV_MEAS_RECORD &r : w.ev->results(1, 0))
        EXPECT_EQ(r.pass, 1);
    // Held from the rise through 80 % to the change 50 samples on; the first change of a
    // transfer comes before its first rise, and the last rise it could follow is the previous
    // transfer's: no hold for it.
    EXPECT_EQ(w.Values(1, 1), (Values{{0, std::vector<double>(6, 49400)}, {1, std::vector<double>(6, 49400)}}));
    EXPECT_EQ(w.Values(1, 2), w.Values(1, 1)) << "the output delay is measured as the hold";
    for (const EV_MEAS_RECORD &r : w.ev->results(1, 1))
        EXPECT_EQ(r.pass, 0) << "below the 50 ns minimum";
    // No SDO change, no SDO time.
    EXPECT_TRUE(w.ev->results(1, 3).isEmpty());
    EXPECT_TRUE(w.ev->results(1, 4).isEmpty());
}

TEST(SpiEvWalk, AChangeBeforeThePreviousClockRiseGivesNoSetup)
{
    // One transfer whose SDI rises twice in a bit: at 115 (before the first clock rise at 160)
    // and, after a fall at 240, not again until after the rise at 260: one setup a change that
    // follows the rise before its own.
    std::vector<int> clk;
    for (int k = 0; k < 3; ++k) {
        clk.push_back(160 + 100 * k);
        clk.push_back(200 + 100 * k);
    }
    const std::vector<std::vector<int16_t>> lines = {Line(800, false, clk), Line(800, true, {100, 600}),
                                                     Line(800, false, {115, 240, 330}), Line(800, false, {})};
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(lines));
    // 115 -> 160, 240 -> 260, 330 -> 360; the rise at 260 has its fall, the one at 360 its rise.
    EXPECT_EQ(w.Values(1, 0), (Values{{0, {45600, 20600, 30600}}}));
}

TEST(SpiEvWalk, ChipSelectTimingsOncePerTransfer)
{
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(TwoTransfers().lines));
    // The chip select's fall through 80 % to the first clock rise through 20 %: 60 samples.
    EXPECT_EQ(w.Values(1, 9), (Values{{0, {60000}}, {1, {60000}}}));
    // The last clock rise through 20 % to the chip select's rise through 20 %: 140 samples.
    EXPECT_EQ(w.Values(1, 10), (Values{{0, {140000}}, {1, {140000}}}));
    // Deselected from the rise through 20 % to the next fall through 20 %: first measured when
    // the second transfer opens, and numbered with it.
    EXPECT_EQ(w.Values(1, 11), (Values{{1, {300600}}}));
    EXPECT_EQ(w.ev->GetTestCount(), 1);
}

// An acquisition that begins 20 samples into the first clock high of the first transfer: that high
// began before it, and its length is no one's to measure; every high measured is 40 samples long.
TEST(SpiEvWalk, APhaseBegunBeforeTheAcquisitionIsNotMeasured)
{
    std::vector<std::vector<int16_t>> lines = TwoTransfers().lines;
    for (std::vector<int16_t> &line : lines)
        line.erase(line.begin(), line.begin() + 180);
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(lines));
    const std::map<int, std::vector<double>> highs = w.Values(1, 6);
    ASSERT_FALSE(highs.empty());
    for (const auto &packet : highs)
        for (double v : packet.second)
            EXPECT_EQ(v, 39400) << "packet " << packet.first;
}

// Voltage windows: a line that falls onto 100 samples of 100 .. 199 mV and rises onto 10 samples
// of 3001 .. 3010 mV, then falls onto 300 .. 399 and rises onto 3001 .. 3010 again: each window is
// taken over the phase that its edge ends.
TEST(SpiEvWalk, VoltageWindowsOverThePhaseEachEdgeEnds)
{
    std::vector<int16_t> sdi(50, 3300);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 100; ++i)
            sdi.push_back(int16_t(100 + i + 200 * pass));
        for (int i = 0; i < 10; ++i)
            sdi.push_back(int16_t(3001 + i));
    }
    sdi.resize(400, 0);
    const std::vector<std::vector<int16_t>> lines = {std::vector<int16_t>(400, 0), std::vector<int16_t>(400, 3300), sdi,
                                                     std::vector<int16_t>(400, 0)};
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(lines));
    std::vector<std::vector<double>> lows, highs;
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0)) {
        EXPECT_EQ(r.firstChannel, 2);
        EXPECT_EQ(r.packet, -1) << "no transfer opened";
        lows.push_back({r.packetMin, r.packetMean, r.packetMax});
    }
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
        highs.push_back({r.packetMin, r.packetMean, r.packetMax});
    // The first fall is the line's first edge, its rise the second: a record from there on. Low
    // windows [15, 80) of each phase's 100 samples: 115 .. 179, then 315 .. 379.
    ASSERT_EQ(lows.size(), 2u);
    EXPECT_EQ(lows[0], (std::vector<double>{115000, 147000, 179000}));
    EXPECT_EQ(lows[1], (std::vector<double>{315000, 347000, 379000}));
    // High windows [5, 9) of each phase's 10 (the high stretch before the first edge is nobody's).
    ASSERT_EQ(highs.size(), 2u);
    EXPECT_EQ(highs[0], (std::vector<double>{3006000, 3007500, 3009000}));
    EXPECT_EQ(highs[1], (std::vector<double>{3006000, 3007500, 3009000}));
}

// A line of 0 mV and 3300 mV plateaus of 100 samples joined by ramps of 10 (a bus's edges, which
// the scope samples on their way): its levels are the plateaus', whatever the phases around them
// held.
TEST(SpiEvWalk, TheLevelsOfALineAreItsPlateausNotItsEdges)
{
    std::vector<int16_t> sdi(50, 3300);
    for (int pass = 0; pass < 4; ++pass)
        for (int to : {0, 3300}) {
            const int from = sdi.back();
            for (int k = 1; k <= 10; ++k)
                sdi.push_back(int16_t(from + (to - from) * k / 10));
            sdi.insert(sdi.end(), 100, int16_t(to));
        }
    const int n = int(sdi.size());
    const std::vector<std::vector<int16_t>> lines = {std::vector<int16_t>(size_t(n), 0),
                                                     std::vector<int16_t>(size_t(n), 3300), sdi,
                                                     std::vector<int16_t>(size_t(n), 0)};
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(lines));
    ASSERT_GE(w.ev->results(2, 0).size(), 3);
    ASSERT_GE(w.ev->results(2, 1).size(), 3);
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0))
        EXPECT_EQ(r.packetMax, 0) << "a low phase's window reaches " << r.packetMax << " uV";
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
        EXPECT_EQ(r.packetMin, 3300000) << "a high phase's window reaches " << r.packetMin << " uV";
}

TEST(SpiEvWalk, WindowsWithoutSamplesMeasureNothing)
{
    // A line low for one sample, high for two: both windows are empty; a record would hold
    // nothing it measured.
    std::vector<int16_t> sdi = {3300, 3300, 0, 3300, 3300, 0, 0, 0};
    sdi.resize(100, 0);
    const std::vector<std::vector<int16_t>> lines = {std::vector<int16_t>(100, 0), std::vector<int16_t>(100, 3300), sdi,
                                                     std::vector<int16_t>(100, 0)};
    auto s = Settings();
    Walk w(*s);
    ASSERT_TRUE(w.Commit(lines));
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 0))
        EXPECT_NE(r.firstChannel, 2);
    for (const EV_MEAS_RECORD &r : w.ev->results(2, 1))
        EXPECT_NE(r.firstChannel, 2);
}

TEST(SpiEvWalk, TheOverviewLeavesOutThePacketsBeforeTheFirstTransfer)
{
    auto s = Settings();
    SetLimits(*s, 1, 8, 450, 550);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(TwoTransfers().lines));
    ASSERT_TRUE(w.Commit(TwoTransfers().lines));
    std::unique_ptr<QStandardItemModel> model(w.ev->GetOverviewModel());
    ASSERT_EQ(model->rowCount(), 17);
    int duty = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (Cell(model.get(), r, 0) == QStringLiteral("t<sub>DUTY</sub>"))
            duty = r;
    ASSERT_GE(duty, 0);
    EXPECT_EQ(Cell(model.get(), duty, 1), QStringLiteral("SCLK Duty Cycle"));
    EXPECT_EQ(Cell(model.get(), duty, 2), QStringLiteral("45.0 %"));
    EXPECT_EQ(Cell(model.get(), duty, 5), QStringLiteral("40.0 %"));
    EXPECT_EQ(Cell(model.get(), duty, 7), QStringLiteral("0.0 %"));
    EXPECT_EQ(Cell(model.get(), duty, 8), QStringLiteral("28"));
    EXPECT_EQ(Cell(model.get(), duty, 9), QStringLiteral("Fail"));
    EXPECT_EQ(Cell(model.get(), 0, 5), QStringLiteral("10.000 MHz"));
    EXPECT_EQ(w.ev->GetTestFailCount(), 2);
    // No decoder behind the records: an empty detail table.
    std::unique_ptr<QStandardItemModel> detail(w.ev->GetDetailModel(0));
    EXPECT_EQ(detail->rowCount(), 0);
}

TEST(SpiEvWalk, WorkFilesAndBlobsAreReadByTheirPythonReaders)
{
    // A fresh test's blob: the bus mode in its header, 384 empty slot blocks.
    const QByteArray fresh = SPI_EV().SaveToMEVFile();
    EXPECT_EQ(fresh.size(), 31156);
    bool ok = false;
    std::map<std::string, QString> f = serialtest::BlobFields(3, true, fresh, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["slots_at"], "52");

    // An acquisition without records writes only the 384 counts.
    auto none = Settings();
    std::memset(none->limitBlock, 0, 4096);
    Walk empty(*none);
    ASSERT_TRUE(empty.Commit(TwoTransfers().lines));
    QFile file(empty.ev->WorkFilePath(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, QByteArray(1536, '\0'));
    const jxtest::PythonRun read =
        serialtest::RunScriptOn(QStringLiteral("libs/scopeapi/ev/serial/tests/serial_work_file.py"), {"3"}, bytes);
    ASSERT_TRUE(read.ok()) << read;
    EXPECT_EQ(read.out.trimmed(), QByteArray("bytes=1536"));

    // A restored blob tabulates the same overview; its bus mode comes back with it.
    auto s = Settings(1);
    Walk w(*s);
    ASSERT_TRUE(w.Commit(TwoTransfers().lines));
    std::unique_ptr<QStandardItemModel> before(w.ev->GetOverviewModel());
    const QByteArray blob = w.ev->SaveToMEVFile();
    f = serialtest::BlobFields(3, true, blob, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f["busmode"], "1");
    EXPECT_EQ(f["acq"], "1");
    QTemporaryDir elsewhere;
    std::unique_ptr<VirtualEV> restored(VirtualEV::Create(QStringLiteral("SPI"), elsewhere.path() + "/"));
    ASSERT_TRUE(restored->LoadFromMEVFile(blob));
    EXPECT_EQ(static_cast<SPI_EV *>(restored.get())->busMode(), 1);
    EXPECT_TRUE(QFile::exists(elsewhere.path() + "/Temp/EV/EV_1.tmp"));
    std::unique_ptr<QStandardItemModel> after(restored->GetOverviewModel());
    ASSERT_EQ(after->rowCount(), before->rowCount());
    for (int r = 0; r < before->rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(Cell(after.get(), r, c), Cell(before.get(), r, c)) << r << "," << c;
}

} // namespace
