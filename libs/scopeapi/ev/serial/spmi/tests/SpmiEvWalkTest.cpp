// The MIPI SPMI test's evaluation and result tables over generated analog lines with decoder
// records made by hand: the scanned stretch, the frequency count and its restarts, the records
// during which nothing is measured, the plateau levels, the limits, and the detail rows.
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"
#include "libs/scopeapi/ev/serial/spmi/tests/SpmiEvKit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using namespace spmitest;

struct Rec
{
    int64_t pos;
    uint32_t type;
    uint32_t value;
};

class SpmiWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(RegisterSPMIEV());
        m_ev.reset(dynamic_cast<SPMI_EV *>(VirtualEV::Create(QStringLiteral("MIPI SPMI"), m_root.path())));
        ASSERT_TRUE(m_ev);
        m_settings = Settings();
    }
    void Apply() { m_ev->SetSettings(m_settings.get()); }
    void Give(const std::vector<Rec> &records)
    {
        QList<int64_t> pos;
        QList<uint32_t> codes;
        for (const Rec &r : records) {
            pos.append(r.pos);
            codes.append(r.type << 16 | r.value);
        }
        m_ev->SetRecords(pos, codes);
    }
    // Commits the lines at 1 GS/s.
    bool Commit(const SpmiAnalogBus &bus)
    {
        m_wave = std::make_unique<WAVE_DATA>();
        FillWave(*m_wave, bus.sclk, bus.sdata, kRate);
        m_panel = Panel(kRate, 900);
        return m_ev->CommitAcquisition(m_wave.get(), &m_panel, false);
    }
    const QList<EV_MEAS_RECORD> &R(int g, int p) const { return m_ev->results(g, p); }

    static constexpr int64_t kRate = 1000000000;
    QTemporaryDir m_root;
    std::unique_ptr<SPMI_EV> m_ev;
    std::unique_ptr<EV_SETTINGS> m_settings;
    std::unique_ptr<WAVE_DATA> m_wave;
    CtrlPanelParam m_panel;
};

// SCLK a 10 MHz square wave of 1.8 V with 3-sample edges (lows from 0, highs from 50 of every
// 100 samples), SDATA low, `samples` long, with an optional SCLK pause from `pauseAt` to
// `pauseAt` + `pause`.
SpmiAnalogBus Clock(int samples, int pauseAt = -1, int pause = 0)
{
    SpmiAnalogBus bus(1800, 3);
    while (int(bus.sclk.size()) < samples) {
        if (int(bus.sclk.size()) == pauseAt)
            bus.Hold(false, false, pause);
        bus.Hold(false, false, 50);
        bus.Hold(true, false, 50);
    }
    return bus;
}

// A Start record at 1000, data records every 100 samples to 5000, Idle at 6000.
std::vector<Rec> Transaction(int idleAt = 6000)
{
    std::vector<Rec> r = {{1000, 0, 0}};
    for (int64_t at = 1100; at <= 5000; at += 100)
        r.push_back({at, 8, 0x12});
    r.push_back({idleAt, 23, 0});
    return r;
}

// The records with positions in [from, to) replaced by `add`, in position order.
std::vector<Rec> Replace(std::vector<Rec> records, int64_t from, int64_t to, const std::vector<Rec> &add)
{
    records.erase(std::remove_if(records.begin(), records.end(), [&](const Rec &r) { return r.pos >= from && r.pos < to; }),
                  records.end());
    records.insert(records.end(), add.begin(), add.end());
    std::stable_sort(records.begin(), records.end(), [](const Rec &a, const Rec &b) { return a.pos < b.pos; });
    return records;
}

TEST_F(SpmiWalk, NoStartRecordOrNoRecordsMeasuresNothing)
{
    Apply();
    const SpmiAnalogBus bus = Clock(8000);
    for (const std::vector<Rec> &records : {std::vector<Rec>{}, std::vector<Rec>{{1000, 8, 1}, {2000, 23, 0}}}) {
        Give(records);
        EXPECT_FALSE(Commit(bus));
        for (int g = 0; g < 3; ++g)
            for (int p = 0; p < 7; ++p)
                EXPECT_TRUE(R(g, p).isEmpty());
        EXPECT_FALSE(QFile::exists(m_ev->WorkFilePath(m_ev->acquisitionIdx())));
    }
    // Both attempts were counted.
    EXPECT_EQ(m_ev->acquisitionIdx(), 2);
}

TEST_F(SpmiWalk, PositionsBeyondTheSamplesScanNothingBeyondThem)
{
    Apply();
    const int64_t far = int64_t(1) << 40;
    for (const std::vector<Rec> &records :
         {std::vector<Rec>{{far, 0, 0}, {far + 100, 8, 0}}, std::vector<Rec>{{-far, 0, 0}, {7000, 8, 0}, {far, 23, 0}}}) {
        Give(records);
        EXPECT_TRUE(Commit(Clock(8000)));
        for (int g = 0; g < 3; ++g)
            for (int p = 0; p < 7; ++p)
                for (const EV_MEAS_RECORD &r : R(g, p)) {
                    EXPECT_GE(r.firstPoint, 0.0);
                    EXPECT_LT(r.secondPoint, 8000.0);
                }
    }
    // The second decode covers the whole record: its clock is measured.
    EXPECT_FALSE(R(0, 0).isEmpty());
}

TEST_F(SpmiWalk, CleanTenMegahertzClockInOneTransaction)
{
    Apply();
    Give(Transaction());
    ASSERT_TRUE(Commit(Clock(8000)));
    EXPECT_TRUE(QFile::exists(m_ev->WorkFilePath(1)));
    // SCLK falls cross 30 % at 101.1 + 100 n; those from 800 (the Start's adjusted position) to
    // the Idle at 6000 are measured; the first of them only starts the count.
    ASSERT_EQ(R(0, 0).size(), 51);
    for (const EV_MEAS_RECORD &r : R(0, 0)) {
        EXPECT_DOUBLE_EQ(r.value, 10000000.0);
        EXPECT_EQ(r.acquisition, 1);
        EXPECT_EQ(r.packet, 0);
        EXPECT_NEAR(r.secondPoint - r.firstPoint, 100.0, 1e-9);
        EXPECT_DOUBLE_EQ(r.start, r.firstPoint);
        EXPECT_GE(r.firstPoint, 800.0);
        EXPECT_LT(r.secondPoint, 6000.0);
        EXPECT_DOUBLE_EQ(r.firstLevel, 540000.0);
        EXPECT_EQ(r.pass, 1);
    }
    EXPECT_NEAR(R(0, 0).first().secondPoint, 901.1, 1e-9);
    // High time: the rise crosses 70 % 2.1 samples after its start, the fall 0.9 samples.
    ASSERT_EQ(R(1, 0).size(), 51);
    for (const EV_MEAS_RECORD &r : R(1, 0))
        EXPECT_NEAR(r.value, 48800.0, 1e-6);
    // The fall at 799.9 follows a rise before the segment began (751.1): no high time there.
    EXPECT_NEAR(R(1, 0).first().firstPoint, 851.1, 1e-9);
    EXPECT_NEAR(R(1, 0).first().secondPoint, 899.9, 1e-9);
    // Low time 30 % to 30 %: the fall at 101.1, the rise at 149.9.
    ASSERT_FALSE(R(1, 1).isEmpty());
    for (const EV_MEAS_RECORD &r : R(1, 1))
        EXPECT_NEAR(r.value, 48800.0, 1e-6);
    // Transitions 30 % to 70 %: 1.2 samples, at every qualified SCLK edge.
    ASSERT_GE(R(1, 2).size(), 100);
    for (const EV_MEAS_RECORD &r : R(1, 2))
        EXPECT_NEAR(r.value, 1200.0, 1e-6);
    // Levels: the plateaus hold exactly 0 and 1800 mV.
    ASSERT_FALSE(R(2, 0).isEmpty());
    ASSERT_FALSE(R(2, 1).isEmpty());
    for (const EV_MEAS_RECORD &r : R(2, 0)) {
        if (r.firstChannel != 0)
            continue;
        EXPECT_DOUBLE_EQ(r.value, 0.0);
        EXPECT_DOUBLE_EQ(r.packetMax, 0.0);
    }
    for (const EV_MEAS_RECORD &r : R(2, 1)) {
        EXPECT_DOUBLE_EQ(r.value, 1800000.0);
        EXPECT_DOUBLE_EQ(r.packetMin, 1800000.0);
        EXPECT_DOUBLE_EQ(r.packetMean, 1800000.0);
    }
    // Every measured edge lies inside the scanned stretch (784 to 6016).
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 7; ++p)
            for (const EV_MEAS_RECORD &r : R(g, p)) {
                EXPECT_GE(r.secondPoint, 784.0);
                EXPECT_LT(r.secondPoint, 6016.0);
            }
}

// SCLK's edges take 12 samples (the bench's 12 ns edges at 1 GS/s), so that each edge puts
// samples between a plateau and the 30 % (70 %) threshold: each level is its plateau's, 0 and
// 1800 mV, none of those edge samples.
TEST_F(SpmiWalk, TheLevelsOfAPhaseAreItsPlateausNotItsEdges)
{
    Apply();
    Give(Transaction());
    SpmiAnalogBus bus(1800, 12);
    while (int(bus.sclk.size()) < 8000) {
        bus.Hold(false, false, 50);
        bus.Hold(true, false, 50);
    }
    ASSERT_TRUE(Commit(bus));
    ASSERT_FALSE(R(2, 0).isEmpty());
    ASSERT_FALSE(R(2, 1).isEmpty());
    for (const EV_MEAS_RECORD &r : R(2, 0))
        if (r.firstChannel == 0) {
            EXPECT_EQ(r.packetMax, 0.0) << "a low phase keeps samples of its edges";
        }
    for (const EV_MEAS_RECORD &r : R(2, 1))
        EXPECT_EQ(r.packetMin, 1800000.0) << "a high phase keeps samples of its edges";
}

TEST_F(SpmiWalk, SetupHoldAndValidTimesOfOneSdataRise)
{
    Apply();
    Give(Transaction());
    // The clock of Clock(), SDATA rising once after the SCLK fall at 2500.
    SpmiAnalogBus bus(1800, 3);
    for (int i = 0; i < 8000; ++i)
        bus.Hold(i % 100 >= 50, i >= 2520, 1);
    ASSERT_TRUE(Commit(bus));
    // SDATA crosses 30 % at 2519.9 and 70 % at 2521.1; the SCLK fall before crosses 30 % at
    // 2501.1, the rise before 70 % at 2451.1, the fall after 70 % at 2599.9.
    ASSERT_EQ(R(1, 5).size(), 1);
    EXPECT_DOUBLE_EQ(R(1, 5)[0].value, 2599900.0 - 2521100.0);
    EXPECT_EQ(R(1, 5)[0].firstChannel, 1);
    EXPECT_EQ(R(1, 5)[0].secondChannel, 0);
    EXPECT_DOUBLE_EQ(R(1, 5)[0].start, 2521100.0);
    ASSERT_EQ(R(1, 6).size(), 1);
    EXPECT_DOUBLE_EQ(R(1, 6)[0].value, 2519900.0 - 2501100.0);
    ASSERT_EQ(R(1, 4).size(), 1);
    EXPECT_DOUBLE_EQ(R(1, 4)[0].value, 2521100.0 - 2451100.0);
    EXPECT_NEAR(R(1, 4)[0].firstPoint, 2451.1, 1e-9);
    EXPECT_NEAR(R(1, 4)[0].secondPoint, 2521.1, 1e-9);
    ASSERT_EQ(R(1, 3).size(), 1);
    EXPECT_NEAR(R(1, 3)[0].value, 1200.0, 1e-6);
}

TEST_F(SpmiWalk, APeriodFourTimesTheLastRestartsTheCount)
{
    Apply();
    Give(Transaction());
    // A pause of 1000 samples at 3000: the fall after it is 1100 samples after the one before.
    ASSERT_TRUE(Commit(Clock(9000, 3000, 1000)));
    bool sawAfterPause = false;
    for (const EV_MEAS_RECORD &r : R(0, 0)) {
        EXPECT_DOUBLE_EQ(r.value, 10000000.0);
        EXPECT_NEAR(r.secondPoint - r.firstPoint, 100.0, 1e-9);
        if (r.firstPoint > 4000.0 && r.firstPoint < 4200.0)
            sawAfterPause = true;
    }
    // The fall after the pause at 4101.1 records nothing; the next one records again.
    for (const EV_MEAS_RECORD &r : R(0, 0))
        EXPECT_NE(std::llround(r.secondPoint * 10), 41011);
    EXPECT_TRUE(sawAfterPause);
}

TEST_F(SpmiWalk, NothingIsMeasuredWhileARecordItDoesNotApplyToIsCurrent)
{
    struct Case
    {
        const char *name;
        uint32_t type;
        bool filtered;
    };
    const Case cases[] = {{"idle", 23, false}, {"error", 13, false}, {"undefined", 24, false}, {"filtered", 8, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.filtered)
            SetFilter(*m_settings, 1, 9, 0);
        Apply();
        // From 3000 to 3500 the record of the case is current.
        std::vector<Rec> records = Replace(Transaction(), 3000, 3500, {{3000, c.type, 0}});
        // The filter passes slave 9 only; the transaction's command goes to slave 7.
        if (c.filtered)
            records = Replace(records, 1100, 1200, {{1100, 20, 7}, {1150, 6, 0x31}});
        Give(records);
        ASSERT_TRUE(Commit(Clock(8000)));
        int measured = 0;
        for (int g = 0; g < 3; ++g)
            for (int p = 0; p < 7; ++p)
                for (const EV_MEAS_RECORD &r : R(g, p)) {
                    ++measured;
                    // An edge is taken where its ramp passes the far threshold, up to three
                    // samples after its crossing.
                    EXPECT_FALSE(r.secondPoint >= 3000.0 && r.secondPoint < 3497.0) << g << "/" << p << " " << r.secondPoint;
                }
        if (c.filtered)
            EXPECT_EQ(measured, 0);
        else
            EXPECT_GT(measured, 0);
    }
}

TEST_F(SpmiWalk, TheHistogramCountsEachAcquisitionOnce)
{
    Apply();
    for (int a = 0; a < 3; ++a) {
        Give(Transaction());
        ASSERT_TRUE(Commit(Clock(8000)));
    }
    ASSERT_EQ(m_ev->paramRows().value(0).group, 0);
    QList<int> bins;
    ASSERT_TRUE(m_ev->ReadAcquisitionRecords(0, &bins, 10, nullptr, nullptr));
    int counted = 0;
    for (int b : bins)
        counted += b;
    // 51 frequencies an acquisition, the third file holding all 153 of them.
    EXPECT_EQ(counted, 3 * 51);
    EXPECT_EQ(R(0, 0).size(), 3 * 51);
}

TEST_F(SpmiWalk, AnEmptyPlateauGivesNoVoltageRecord)
{
    // Both lines on one channel: the second low-level check of a phase finds its list emptied
    // by the first, and measures nothing.
    m_settings->lines[1].sSource = 0;
    Apply();
    Give(Transaction());
    ASSERT_TRUE(Commit(Clock(8000)));
    ASSERT_FALSE(R(2, 0).isEmpty());
    for (const EV_MEAS_RECORD &r : R(2, 0)) {
        EXPECT_LT(r.packetMin, 40960000000.0);
        EXPECT_GT(r.packetMax, -40960000000.0);
    }
    // Each phase once: as many records as with the lines on channels of their own.
    const int shared = R(2, 0).size();
    m_settings->lines[1].sSource = 1;
    SetUp();
    Apply();
    Give(Transaction());
    ASSERT_TRUE(Commit(Clock(8000)));
    int onClock = 0;
    for (const EV_MEAS_RECORD &r : R(2, 0))
        onClock += r.firstChannel == 0 ? 1 : 0;
    EXPECT_EQ(shared, onClock);
}

TEST_F(SpmiWalk, AValueEqualToALimitPasses)
{
    struct Case
    {
        int64_t minimum, maximum;
        int pass;
    };
    const Case cases[] = {{10000000, 10000000, 1}, {10000001, 20000000, 0}, {0, 9999999, 0}};
    for (const Case &c : cases) {
        SetUp();
        m_settings->limitBlock[kFreqMinOff] = 0;
        m_settings->limitBlock[kFreqMaxOff] = 0;
        qToLittleEndian<int64_t>(c.minimum, m_settings->limitBlock);
        qToLittleEndian<int64_t>(c.maximum, m_settings->limitBlock + 8);
        Apply();
        Give(Transaction());
        ASSERT_TRUE(Commit(Clock(8000)));
        ASSERT_FALSE(R(0, 0).isEmpty());
        for (const EV_MEAS_RECORD &r : R(0, 0))
            EXPECT_EQ(r.pass, c.pass) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(m_ev->GetTestFailCount(), c.pass ? 0 : 1);
    }
}

TEST_F(SpmiWalk, ClearedResultsMeasureNothingUntilTheSettingsReturn)
{
    Apply();
    Give(Transaction());
    m_ev->ClearResult();
    ASSERT_TRUE(Commit(Clock(8000)));
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 7; ++p)
            EXPECT_TRUE(R(g, p).isEmpty());
    // The overview keeps its rows, all empty.
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    EXPECT_EQ(overview->rowCount(), 10);
    EXPECT_EQ(overview->columnCount(), 10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(overview->item(row, 0), nullptr);
    EXPECT_TRUE(m_ev->overviewRows().isEmpty());
}

TEST_F(SpmiWalk, OverviewAndDetailOfOneTransaction)
{
    qToLittleEndian<int64_t>(10000000, m_settings->limitBlock + 8);
    m_settings->limitBlock[kFreqMaxOff] = 0;
    Apply();
    Give(Replace(Transaction(), 1100, 1200, {{1100, 6, 0x40}, {1150, 6, 0x1A}}));
    ASSERT_TRUE(Commit(Clock(8000)));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 10);
    ASSERT_EQ(overview->columnCount(), 10);
    EXPECT_EQ(overview->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Standard Deviation"));
    EXPECT_EQ(Cell(overview.get(), 0, 0), QStringLiteral("f<sub>SCLK</sub>"));
    EXPECT_EQ(Cell(overview.get(), 0, 1), QStringLiteral("SCLK Frequency"));
    EXPECT_EQ(Cell(overview.get(), 0, 2), QStringLiteral("---"));
    EXPECT_EQ(Cell(overview.get(), 0, 3), QStringLiteral("10.000 MHz"));
    EXPECT_EQ(Cell(overview.get(), 0, 4), QStringLiteral("10.000 MHz"));
    EXPECT_EQ(Cell(overview.get(), 0, 7), QStringLiteral("0.000 Hz"));
    EXPECT_EQ(Cell(overview.get(), 0, 8), QStringLiteral("51"));
    EXPECT_EQ(Cell(overview.get(), 0, 9), QStringLiteral("Pass"));
    EXPECT_EQ(Cell(overview.get(), 1, 0), QStringLiteral("t<sub>SCLKOH</sub>"));
    EXPECT_EQ(Cell(overview.get(), 1, 4), QStringLiteral("48.800 ns"));
    // No limit switched on: nothing to fail.
    EXPECT_EQ(Cell(overview.get(), 1, 9), QStringLiteral("Pass"));
    EXPECT_EQ(Cell(overview.get(), 9, 1), QStringLiteral("Output High-Level Voltage (0.8 x VIO to VIO)"));
    EXPECT_EQ(Cell(overview.get(), 9, 5), QStringLiteral("1.800 V"));
    EXPECT_EQ(m_ev->count(0, 0), 51);
    EXPECT_EQ(m_ev->min(0, 0), 10000000);

    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(detail->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CMD"));
    EXPECT_EQ(Cell(detail.get(), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(detail.get(), 0, 1), QStringLiteral("1.000 us"));
    EXPECT_EQ(Cell(detail.get(), 0, 2), QStringLiteral("1ah"));
    EXPECT_EQ(Cell(detail.get(), 0, 3), QStringLiteral("---"));
    EXPECT_EQ(Cell(detail.get(), 0, 4), QStringLiteral("10.000 MHz"));
    EXPECT_EQ(Cell(detail.get(), 0, 6), QStringLiteral("10.000 MHz"));
    EXPECT_EQ(Cell(detail.get(), 0, 8), QStringLiteral("51"));
    EXPECT_EQ(Cell(detail.get(), 0, 9), QStringLiteral("Pass"));
    EXPECT_EQ(m_ev->acquisitionIdxDetail(), 1);
    ASSERT_EQ(m_ev->acqSummary(0, 0).size(), 1);
    EXPECT_EQ(m_ev->acqSummary(0, 0)[0].mean, 10000000);
    // The extremes are where the detail saw them: acquisition 1, packet 0, the first record.
    EXPECT_EQ(m_ev->extremeIdx(0, 0)[0][1], 1);
    EXPECT_EQ(m_ev->extremeIdx(0, 0)[1][1], 0);
    EXPECT_EQ(m_ev->extremeIdx(0, 0)[2][1], 0);
    int acquisition = -1, packet = -1, ordinal = -1;
    EXPECT_TRUE(m_ev->GetParamIndices(1, 0, &acquisition, &packet, &ordinal));
    EXPECT_EQ(acquisition, 1);
}

TEST_F(SpmiWalk, StatisticsOfValuesBeyondSixtyFourBitsStayBounded)
{
    Apply();
    Give(Transaction());
    ASSERT_TRUE(Commit(Clock(8000)));
    // A restored result set whose frequencies were 1e300 Hz and -1e300 Hz by turns.
    QByteArray blob = m_ev->SaveToMEVFile();
    const double from = 10000000.0;
    QByteArray pattern(reinterpret_cast<const char *>(&from), sizeof from);
    int replaced = 0;
    for (int at = blob.indexOf(pattern); at >= 0; at = blob.indexOf(pattern, at + 8)) {
        const double to = replaced % 2 ? -1e300 : 1e300;
        blob.replace(at, 8, QByteArray(reinterpret_cast<const char *>(&to), sizeof to));
        ++replaced;
    }
    ASSERT_GE(replaced, 51);
    ASSERT_TRUE(m_ev->LoadFromMEVFile(blob));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    EXPECT_EQ(m_ev->max(0, 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(m_ev->min(0, 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(m_ev->count(0, 0), 51);
    EXPECT_GT(m_ev->stdDev(0, 0), 0);
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    EXPECT_EQ(detail->rowCount(), 1);
}

TEST_F(SpmiWalk, DetailRowOfATrailingStartAndOfAFreeRun)
{
    Apply();
    std::vector<Rec> records = Transaction();
    records.push_back({7000, 0, 0});
    Give(records);
    ASSERT_TRUE(Commit(Clock(8000)));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(1));
    ASSERT_EQ(detail->rowCount(), 2);
    EXPECT_EQ(Cell(detail.get(), 1, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(detail.get(), 1, 1), QStringLiteral("7.000 us"));
    for (int c = 2; c < 10; ++c)
        EXPECT_EQ(detail->item(1, c), nullptr) << c;
    // The first row's transaction has no command frame.
    EXPECT_EQ(detail->item(0, 2), nullptr);
    EXPECT_EQ(Cell(detail.get(), 0, 9), QStringLiteral("Pass"));

    // After a free run every "Waveform No." is "---".
    EXPECT_TRUE(m_ev->CommitAcquisition(m_wave.get(), &m_panel, true));
    std::unique_ptr<QStandardItemModel> again(m_ev->GetDetailModel(1));
    ASSERT_EQ(again->rowCount(), 2);
    EXPECT_EQ(Cell(again.get(), 0, 0), QStringLiteral("---"));
    EXPECT_EQ(Cell(again.get(), 1, 0), QStringLiteral("---"));
}

TEST_F(SpmiWalk, AFilterThatMatchesNothingLeavesTheDetailEmpty)
{
    SetFilter(*m_settings, 1, 9, 0);
    Apply();
    Give(Replace(Transaction(), 1100, 1200, {{1100, 20, 7}, {1150, 6, 0x31}}));
    ASSERT_TRUE(Commit(Clock(8000)));
    for (bool in : m_ev->recordInFilter())
        EXPECT_FALSE(in);
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    EXPECT_EQ(detail->rowCount(), 0);
    EXPECT_EQ(Cell(overview.get(), 0, 8), QStringLiteral("0"));
}

} // namespace
