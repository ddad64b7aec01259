// The SMBus test end to end on the analog self-test traffic (START, 0xE0, 0x22, repeated START,
// 0xE0, STOP, START, 0xE1, STOP; 160 ns linear edges at 500 MS/s), decoded by the shipped I2C
// and SMBus plug-ins: the number of values of every parameter, their ranges and verdicts, and the
// shape of the overview and detail tables, as the self test of the library expects them.
#include "libs/scopeapi/ev/serial/smbus/tests/SmbusEvTrafficFixture.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>

#include "libs/scopecalc/LaDecodeHandler.h"

namespace {

using namespace smbustest;

struct Expect
{
    int param, count;
    double lo, hi;
};

class SmbusSelfTraffic : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Make());
        RegisterSMBusEV();
        m_ev.reset(static_cast<SMBUS_EV *>(VirtualEV::Create("SMBus", m_folder.app())));
        ASSERT_NE(m_ev, nullptr);
    }

    // The run of one acquisition as the library's core makes it: settings, change list, decode,
    // commit.
    bool Run(int version, bool strict = false)
    {
        m_traces = Traces::SelfTest();
        auto s = MakeSettings(version);
        FillNormalLimits(s->limitBlock, version);
        if (strict)
            Tighten(s->limitBlock);
        EXPECT_TRUE(m_ev->SetSettings(s.get()));
        m_param.SetChannelLayout(1, 2);
        m_param.i64SampleRate = 500000000;
        const SmbusLevels levels = SmbusLevelsOfClass(version);
        m_param.listBus = {SmbusDecodeEntry(false, 0, 1, levels), SmbusDecodeEntry(true, 0, 1, levels)};
        m_wave = MakeWave(m_traces.scl, m_traces.sda);
        std::unique_ptr<EvAnalysisInput> input(m_ev->PrepareAnalysis(m_wave.get(), &m_param));
        if (!input)
            return false;
        if (!m_ev->Analyse(input.get(), &m_param, m_folder.app(), nullptr, nullptr))
            return false;
        return m_ev->CommitAcquisition(m_wave.get(), &m_param, false);
    }

    static void Tighten(uint8_t *L)
    {
        auto put = [L](int at, int64_t value) { qToLittleEndian<int64_t>(value, L + at); };
        put(8, 100000);
        put(32, 5000000);
        put(48, 5300000);
        put(64, 500000);
        put(80, 5000000);
        put(96, 5600000);
        put(112, 5000000);
        put(136, 4500000);
        for (int at : {152, 168, 184, 200})
            put(at, 30000);
        put(208, 5500000);
        put(304, -1);
        put(312, 3301000);
    }

    WorkFolder m_folder;
    std::unique_ptr<SMBUS_EV> m_ev;
    Traces m_traces;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

TEST_P(SmbusSelfTraffic, CountsRangesAndVerdicts)
{
    const int version = GetParam();
    ASSERT_TRUE(Run(version));
    ASSERT_EQ(m_traces.scl.size(), 199260u);
    EXPECT_EQ(m_ev->busStates().size(), 18);
    EXPECT_EQ(std::count_if(m_ev->busStates().begin(), m_ev->busStates().end(),
                            [](int32_t s) { return s == SMBUS_START || s == SMBUS_RESTART; }),
              3);

    const double E = version == 0 ? 72000 : 36000, F = version == 0 ? 83000 : 47000;
    const Expect times[] = {
        {0, 3, 4750000, 5050000},  {1, 1, 4950000, 5300000},  {2, 10, 350000, 500000}, {3, 14, 4100000, 4600000},
        {4, 2, 5200000, 5600000},  {5, 35, 4600000, 4850000}, {6, 34, 5150000, 5450000}, {7, 36, E, F},
        {8, 36, E, F},             {9, 6, E, F},              {10, 8, E, F},           {11, 1, 5200000, 5500000},
    };
    for (const Expect &x : times) {
        const QList<EV_MEAS_RECORD> &r = m_ev->results(1, x.param);
        EXPECT_EQ(r.size(), x.count) << "time " << x.param;
        for (const EV_MEAS_RECORD &m : r) {
            EXPECT_GE(m.value, x.lo) << "time " << x.param;
            EXPECT_LE(m.value, x.hi) << "time " << x.param;
            EXPECT_EQ(m.pass, 1) << "time " << x.param;
            EXPECT_EQ(m.acquisition, 1);
        }
    }
    for (int p = 12; p < 16; ++p)
        EXPECT_TRUE(m_ev->results(1, p).isEmpty()) << p;
    // The same records read as packet results.
    const QList<EV_PACKET_RESULT> asPackets = m_ev->packetResults(1, 5);
    ASSERT_EQ(asPackets.size(), m_ev->results(1, 5).size());
    EXPECT_EQ(asPackets[3].value, m_ev->results(1, 5)[3].value);
    EXPECT_EQ(asPackets[3].positionB, m_ev->results(1, 5)[3].secondPoint);
    EXPECT_TRUE(m_ev->results(2, 2).isEmpty());
    EXPECT_TRUE(m_ev->results(2, 3).isEmpty());

    const QList<EV_MEAS_RECORD> &f = m_ev->results(0, 0);
    EXPECT_EQ(f.size(), 32);
    for (const EV_MEAS_RECORD &m : f) {
        EXPECT_GE(m.value, 98900);
        EXPECT_LE(m.value, 99200);
        EXPECT_EQ(m.pass, 1);
    }
    const QList<EV_MEAS_RECORD> &low = m_ev->results(2, 0);
    EXPECT_EQ(low.size(), 42);
    for (const EV_MEAS_RECORD &m : low) {
        EXPECT_GE(m.value, -1000);
        EXPECT_LE(m.value, 20000);
        EXPECT_GE(m.packetMin, -1000);
        EXPECT_LE(m.packetMin, 1000);
        EXPECT_GE(m.packetMax, 750000);
        EXPECT_LE(m.packetMax, 800000);
        EXPECT_EQ(m.pass, 1);
    }
    const QList<EV_MEAS_RECORD> &high = m_ev->results(2, 1);
    EXPECT_EQ(high.size(), 43);
    const double vih = version == 0 ? 2100000 : 1350000;
    for (const EV_MEAS_RECORD &m : high) {
        EXPECT_GE(m.value, 3240000);
        EXPECT_LE(m.value, 3301000);
        EXPECT_GE(m.packetMin, vih);
        EXPECT_LE(m.packetMin, vih + 50000);
        EXPECT_GE(m.packetMax, 3299000);
        EXPECT_LE(m.packetMax, 3301000);
        EXPECT_EQ(m.pass, 1);
    }
}

TEST_P(SmbusSelfTraffic, OverviewAndDetailTables)
{
    ASSERT_TRUE(Run(GetParam()));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->rowCount(), 15);
    EXPECT_EQ(overview->columnCount(), 10);
    ASSERT_EQ(m_ev->overviewRows().size(), 15);
    for (int r = 0; r < m_ev->overviewRows().size(); ++r) {
        const EV_PARAM_KEY key = m_ev->overviewRows()[r];
        const int n = m_ev->results(key.group, key.param).size();
        EXPECT_EQ(overview->item(r, 8)->text().toInt(), n) << r;
        EXPECT_EQ(overview->item(r, 9)->text(), "Pass") << r;
        std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(r));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->rowCount(), 3) << r;
        EXPECT_EQ(detail->columnCount(), 12);
        int total = 0;
        for (int d = 0; d < detail->rowCount(); ++d) {
            bool ok = false;
            const int c = detail->item(d, 10)->text().toInt(&ok);
            // A packet without values of the parameter has no verdict.
            EXPECT_EQ(detail->item(d, 11)->text(), ok ? "Pass" : "---") << r << " " << d;
            if (ok)
                total += c;
        }
        EXPECT_EQ(total, n) << r;
    }
}

// Limits just beyond the traffic's values: every measured quantity fails at least once, and
// every verdict of the tables with values reads "Fail".
TEST_P(SmbusSelfTraffic, StrictLimitsFailEverything)
{
    ASSERT_TRUE(Run(GetParam(), true));
    auto failures = [&](int g, int p) {
        const QList<EV_MEAS_RECORD> &r = m_ev->results(g, p);
        return std::count_if(r.begin(), r.end(), [](const EV_MEAS_RECORD &m) { return m.pass == 0; });
    };
    for (int p = 0; p < 12; ++p)
        EXPECT_GT(failures(1, p), 0) << "time " << p;
    EXPECT_GT(failures(0, 0), 0);
    EXPECT_GT(failures(2, 0), 0);
    EXPECT_GT(failures(2, 1), 0);
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 15);
    for (int r = 0; r < overview->rowCount(); ++r) {
        EXPECT_EQ(overview->item(r, 9)->text(), "Fail") << r;
        std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(r));
        for (int d = 0; d < detail->rowCount(); ++d) {
            bool ok = false;
            detail->item(d, 10)->text().toInt(&ok);
            if (ok) {
                EXPECT_EQ(detail->item(d, 11)->text(), "Fail") << r << " " << d;
            }
        }
    }
}

// What the I2C decoder gives for the traffic: every bus event in order, the acknowledge before
// the repeated START with its record and the clock up to the START as IDLE, a STOP in the slot of
// the acknowledge before it, and the closing IDLE at the end.
TEST_P(SmbusSelfTraffic, DecoderRecordsOfTheTraffic)
{
    ASSERT_TRUE(Run(GetParam()));
    const QList<int32_t> want = {SMBUS_START,   SMBUS_ADDRESS, SMBUS_RDWR, SMBUS_ACK,  SMBUS_DATA,    SMBUS_ACK,
                                 SMBUS_IDLE,    SMBUS_RESTART, SMBUS_ADDRESS, SMBUS_RDWR, SMBUS_STOP, SMBUS_IDLE,
                                 SMBUS_START,   SMBUS_ADDRESS, SMBUS_RDWR, SMBUS_STOP, SMBUS_IDLE, SMBUS_IDLE};
    EXPECT_EQ(m_ev->busStates(), want);
    EXPECT_EQ(m_ev->busRecordPos().size(), want.size());
    EXPECT_EQ(m_ev->busRecordPos().last(), int64_t(m_traces.scl.size()));
}

// The tables' texts: names and descriptions of the speed mode's rows, limits and statistics in
// their units, a detail row per START with its address and data bytes and the time of the START
// at the acquisition's sample period; an overview built twice gives the same, a detail model
// built twice adds its summaries twice.
TEST_P(SmbusSelfTraffic, TableTexts)
{
    ASSERT_TRUE(Run(GetParam()));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 15);
    EXPECT_EQ(overview->headerData(7, Qt::Horizontal).toString(), "Standard Deviation");
    EXPECT_EQ(overview->item(0, 0)->text(), "f<sub>SMB</sub>");
    EXPECT_EQ(overview->item(0, 1)->text(), "SMBus operating frequency");
    EXPECT_EQ(overview->item(0, 2)->text(), "10.000 KHz");
    EXPECT_EQ(overview->item(0, 3)->text(), "100.000 KHz");
    EXPECT_EQ(overview->item(6, 0)->text(), "t<sub>LOW</sub>");
    EXPECT_EQ(overview->item(6, 3)->text(), "---"); // no maximum
    EXPECT_EQ(overview->item(14, 0)->text(), "V<sub>High</sub>");
    EXPECT_EQ(overview->item(14, 3)->text(), "3.300 V");
    const int64_t mean = m_ev->mean(0, 0), deviation = m_ev->stdDev(0, 0);
    EXPECT_EQ(overview->item(0, 5)->text(), FormatEVValue(0, double(mean)));
    EXPECT_GE(mean, 98900);
    EXPECT_LE(mean, 99200);
    std::unique_ptr<QStandardItemModel> again(m_ev->GetOverviewModel());
    EXPECT_EQ(m_ev->mean(0, 0), mean);
    EXPECT_EQ(m_ev->stdDev(0, 0), deviation);
    EXPECT_EQ(m_ev->count(0, 0), 32);
    EXPECT_EQ(m_ev->overviewRows().size(), 15);

    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    ASSERT_EQ(detail->rowCount(), 3);
    EXPECT_EQ(m_ev->acquisitionIdxDetail(), 1);
    const char *status[] = {"START", "RESTART", "START"};
    const dso::LaDecodeHandler *h = m_ev->i2cDecoder();
    int row = 0;
    for (uint32_t k = 0; k < h->GetEVPSize(); ++k) {
        if ((h->GetEVPData()[k] >> 28) != 0xE)
            continue;
        EXPECT_EQ(detail->item(row, 0)->text(), "1");
        EXPECT_EQ(detail->item(row, 1)->text(), FormatEVValue(1, double(h->GetEVPBoundary()[k]) * 2000.0));
        EXPECT_EQ(detail->item(row, 2)->text(), status[row]);
        EXPECT_EQ(detail->item(row, 3)->text(), "70");
        ++row;
    }
    EXPECT_EQ(detail->item(0, 4)->text(), "22 ");
    EXPECT_EQ(detail->item(1, 4), nullptr);
    EXPECT_EQ(detail->item(0, 5)->text(), "10.000 KHz");
    const int summaries = m_ev->acqSummary(0, 0).size();
    EXPECT_GT(summaries, 0);
    std::unique_ptr<QStandardItemModel> twice(m_ev->GetDetailModel(0));
    EXPECT_EQ(m_ev->acqSummary(0, 0).size(), 2 * summaries);
    EXPECT_EQ(m_ev->acquisitionIdxDetail(), 2);
    // Where the slot's extremes were seen.
    int acquisition = -1, packet = -1, ordinal = -1;
    EXPECT_TRUE(m_ev->GetParamIndices(0, 0, &acquisition, &packet, &ordinal));
    EXPECT_EQ(acquisition, 1);
    EXPECT_GE(packet, 0);
    EXPECT_LE(packet, 2);
    // An overview row that does not exist: an empty table.
    std::unique_ptr<QStandardItemModel> none(m_ev->GetDetailModel(15));
    EXPECT_EQ(none->rowCount(), 0);
    EXPECT_EQ(none->columnCount(), 12);
}

// The result blob carries the SMBus test's whole result state into a new test.
TEST_P(SmbusSelfTraffic, ResultBlobRestores)
{
    ASSERT_TRUE(Run(GetParam()));
    const QByteArray blob = m_ev->SaveToMEVFile();
    ASSERT_FALSE(blob.isEmpty());
    std::unique_ptr<SMBUS_EV> other(static_cast<SMBUS_EV *>(VirtualEV::Create("SMBus", m_folder.app())));
    ASSERT_TRUE(other->LoadFromMEVFile(blob));
    EXPECT_EQ(other->busMode(), m_ev->busMode());
    EXPECT_EQ(other->GetTestCount(), 1);
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 16; ++p)
            EXPECT_EQ(other->results(g, p).size(), m_ev->results(g, p).size()) << g << " " << p;
    std::unique_ptr<QStandardItemModel> a(m_ev->GetOverviewModel()), b(other->GetOverviewModel());
    ASSERT_EQ(a->rowCount(), b->rowCount());
    for (int r = 0; r < a->rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(a->item(r, c) ? a->item(r, c)->text() : QString(), b->item(r, c) ? b->item(r, c)->text() : QString())
                << r << " " << c;
}

INSTANTIATE_TEST_SUITE_P(Versions, SmbusSelfTraffic, ::testing::Values(0, 3));

} // namespace
