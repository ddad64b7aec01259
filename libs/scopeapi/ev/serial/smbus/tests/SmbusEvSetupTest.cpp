// The SMBus test's set-up through the class: the limit records, rows and levels SetSettings makes
// of the settings, the capture set-up ApplyToCtrlPanel writes, the two decoder pairs of an
// analysis and their hand-over, and the evaluation's refusals.
#include "libs/scopeapi/ev/serial/smbus/tests/SmbusEvTrafficFixture.h"

#include "common/scope/TrigParamProtocolRaw.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>
#include <QStandardItemModel>

namespace {

using namespace smbustest;

class SmbusSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Make());
        RegisterSMBusEV();
        m_ev.reset(static_cast<SMBUS_EV *>(VirtualEV::Create("SMBus", m_folder.app())));
        ASSERT_NE(m_ev, nullptr);
    }
    WorkFolder m_folder;
    std::unique_ptr<SMBUS_EV> m_ev;
};

TEST_F(SmbusSetup, FactoryNameAndType)
{
    EXPECT_EQ(m_ev->GetStandardName(), "SMBus");
    EXPECT_EQ(m_ev->GetStandardType(), 8);
    EXPECT_EQ(m_ev->groups(), 3);
    EXPECT_FALSE(m_ev->SaveHtmlReport(m_folder.root() + "/report.html"));
    EXPECT_FALSE(QFileInfo::exists(m_folder.root() + "/report.html"));
}

// The defaults of mode 0 enable every measured parameter: the rows come in the order of their
// first record, the levels in the order of first use.
TEST_F(SmbusSetup, DefaultLimitsGiveTheRowsAndLevels)
{
    auto s = MakeSettings(3, 0);
    ASSERT_TRUE(m_ev->SetSettings(s.get()));
    EXPECT_EQ(m_ev->busMode(), 0);
    EXPECT_EQ(m_ev->specClass(), 3);
    EXPECT_EQ(m_ev->refLevelMv(), 3300);
    EXPECT_EQ(m_ev->vilMaxMv(), 800);
    EXPECT_EQ(m_ev->vihMinMv(), 1350);
    EXPECT_EQ(m_ev->edgeLowMv(), 650);
    EXPECT_EQ(m_ev->edgeHighMv(), 1500);
    EXPECT_EQ(m_ev->timingLowMv(), 800);
    EXPECT_EQ(m_ev->timingHighMv(), 1350);
    const QList<EV_PARAM_KEY> rows = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4},  {1, 5}, {1, 6},
                                      {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {2, 0}, {2, 1}};
    EXPECT_EQ(m_ev->paramRows(), rows);
    EXPECT_EQ(m_ev->levels(), (QList<int32_t>{800, 1350, 650, 1500}));
    EXPECT_EQ(m_ev->limitList().size(), 84);
    EXPECT_EQ(m_ev->enabledKeys().size(), 84);
    // The records carry their slot's limits: t_HIGH 4 us to 50 us, t_rCL only a maximum.
    for (const EV_LIMIT_RECORD &r : m_ev->limits(1, 6)) {
        EXPECT_EQ(r.minEnabled, 1);
        EXPECT_EQ(r.minLimit, 4000000);
        EXPECT_EQ(r.maxEnabled, 1);
        EXPECT_EQ(r.maxLimit, 50000000);
    }
    for (const EV_MEASURE_DEF &d : m_ev->measureDefs(1, 7)) {
        EXPECT_EQ(d.minEnabled, 0);
        EXPECT_EQ(d.minLimit, -1);
        EXPECT_EQ(d.maxLimit, 1000000);
        EXPECT_EQ(d.edgeAThreshold, 650);
        EXPECT_EQ(d.edgeBThreshold, 1500);
        EXPECT_EQ(d.edgeAChannel, 0);
    }
    EXPECT_EQ(m_ev->measureDefs(1, 7).size(), 5);
    // The repaired settings stay in the copy.
    EXPECT_EQ(m_ev->settings()->limitBlock[smbus_limits::kFreqEnabled], 1);
    // Class 2 shares its levels with the hysteresis: two distinct levels.
    auto s2 = MakeSettings(2, 2);
    ASSERT_TRUE(m_ev->SetSettings(s2.get()));
    EXPECT_EQ(m_ev->levels(), (QList<int32_t>{650, 1500}));
    EXPECT_EQ(m_ev->busMode(), 2);
    // A later SetSettings adds its records behind the earlier ones in the slots, not the list.
    EXPECT_EQ(m_ev->limits(1, 7).size(), 10);
    EXPECT_EQ(m_ev->limitList().size(), 84);
    EXPECT_EQ(m_ev->limits(1, 7).last().maxLimit, 120000);
}

// A stored block is used as it is; the parameters nobody measures get neither record nor row.
TEST_F(SmbusSetup, StoredLimitsAndUnmeasuredParameters)
{
    using namespace smbus_limits;
    auto s = MakeSettings(3, 4);
    uint8_t *L = s->limitBlock;
    L[kDefaultsFlag] = 1;
    // t_LOW with only a minimum, V_Low without limits, and t_VD,DAT, t_LOW,CEXT, V_Max, V_Min.
    qToLittleEndian<int64_t>(1234, L + kTimeMin + 16 * 5);
    qToLittleEndian<uint16_t>(0x0000, L + kTimeMinOff);
    qToLittleEndian<uint16_t>(0xFFFF, L + kTimeMaxOff);
    qToLittleEndian<uint16_t>(0x9020, L + kTimeEnabled);
    L[kVoltMinOff] = 0xFF;
    L[kVoltMaxOff] = 0xFF;
    L[kVoltEnabled] = 0x0D;
    ASSERT_TRUE(m_ev->SetSettings(s.get()));
    EXPECT_EQ(m_ev->busMode(), 4);
    EXPECT_EQ(m_ev->paramRows(), (QList<EV_PARAM_KEY>{{1, 5}, {2, 0}}));
    ASSERT_EQ(m_ev->limits(1, 5).size(), 6);
    for (const EV_LIMIT_RECORD &r : m_ev->limits(1, 5)) {
        EXPECT_EQ(r.minEnabled, 1);
        EXPECT_EQ(r.minLimit, 1234);
        EXPECT_EQ(r.maxEnabled, 0);
        EXPECT_EQ(r.maxLimit, -1);
    }
    EXPECT_EQ(m_ev->limits(2, 0).size(), 12);
    EXPECT_EQ(m_ev->limits(2, 0).first().minLimit, -1);
    for (int p = 12; p < 16; ++p)
        EXPECT_FALSE(m_ev->enabled(1, p)) << p;
    EXPECT_FALSE(m_ev->enabled(2, 2));
    EXPECT_FALSE(m_ev->enabled(2, 3));
    EXPECT_EQ(qFromLittleEndian<uint16_t>(m_ev->settings()->limitBlock + kTimeEnabled), 0x0020);
    EXPECT_EQ(m_ev->settings()->limitBlock[kVoltEnabled], 0x01);
    // The lookup itself: a disabled parameter still gets its limit fields.
    uint8_t minOn = 9, maxOn = 9;
    int64_t minimum = 9, maximum = 9;
    EXPECT_FALSE(m_ev->LookupLimit(1, 4, m_ev->settings()->limitBlock, &minOn, &maxOn, &minimum, &maximum));
    EXPECT_EQ(minOn, 1);
    EXPECT_EQ(maxOn, 0);
    EXPECT_EQ(maximum, -1);
    minOn = 9;
    EXPECT_FALSE(m_ev->LookupLimit(1, 13, m_ev->settings()->limitBlock, &minOn, &maxOn, &minimum, &maximum));
    EXPECT_EQ(minOn, 9);
}

struct PanelCase
{
    int scl, sda;
    bool raw;
    int64_t rate;
};

TEST_F(SmbusSetup, CaptureSetUpChoosesTheTrigger)
{
    const PanelCase cases[] = {{0, 1, true, 500000000}, {0, 2, false, 250000000}, {2, 3, false, 500000000}};
    for (const PanelCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.scl) + "/" + std::to_string(c.sda));
        auto s = MakeSettings(0, 0);
        s->lines[0].sSource = int16_t(c.scl);
        s->lines[1].sSource = int16_t(c.sda);
        s->general.i64SampleRate = 250000000;
        m_ev->SetSettings(s.get());
        CtrlPanelParam p;
        ResolutionInfo r;
        r.i64MaxRate = 1000000000;
        r.i64MaxRateEx = 2000000000;
        r.iAdcBits = 8;
        r.sMaxChannels = 4;
        p.listResolution = {r};
        p.listRecordLength = {1000, 10000, 100000, 1000000, 10000000};
        p.i64MemorySize = int64_t(1) << 32;
        p.listVoltDiv = {1000000, 500000, 200000};
        p.SetChannelLayout(2, 4);
        ASSERT_TRUE(m_ev->ApplyToCtrlPanel(&p));
        EXPECT_EQ(p.i64SampleRate, c.rate);
        ASSERT_EQ(p.listTrigType.size(), 1);
        ASSERT_EQ(p.listTrigParam.size(), 1);
        if (c.raw) {
            EXPECT_EQ(p.iTrigType, 4104);
            EXPECT_EQ(p.listTrigType[0], 4104);
            EXPECT_EQ(p.listTrigParam[0].get(), static_cast<TrigParam *>(m_ev->rawTrig().get()));
            EXPECT_EQ(m_ev->rawTrig()->aProgram, SmbusTriggerProgram());
            EXPECT_EQ(m_ev->rawTrig()->listChannel, (QList<int32_t>{c.scl, c.sda}));
            for (int64_t level : m_ev->rawTrig()->i64Level)
                EXPECT_EQ(level, 1650000);
        } else {
            EXPECT_EQ(p.iTrigType, 0);
            EXPECT_EQ(p.listTrigParam[0].get(), static_cast<TrigParam *>(m_ev->edgeTrig().get()));
            EXPECT_EQ(m_ev->edgeTrig()->iSource, c.scl);
            EXPECT_EQ(m_ev->edgeTrig()->i64Level, 1650000);
        }
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ((p.i64ChannelWord[ch] & CtrlPanelParam::kChannelOff) == 0, ch == c.scl || ch == c.sda) << ch;
        ASSERT_EQ(p.listBus.size(), 2);
        EXPECT_STREQ(p.listBus[0].szDecodeName, "SMBus");
        EXPECT_STREQ(p.listBus[1].szDecodeName, "I2C");
        EXPECT_EQ(int32_t(p.listBus[1].uChannelMap[0]), c.scl);
        EXPECT_EQ(int32_t(p.listBus[1].uChannelMap[1]), c.sda);
        EXPECT_EQ(p.listBus[0].iThreshold[0], 1450);
    }
}

// Each analysis makes two decoders; each commit shows them and drops the ones shown before,
// unless the host took them.
TEST_F(SmbusSetup, DecoderPairsRotateAndAreHandedOver)
{
    auto s = MakeSettings(3);
    FillNormalLimits(s->limitBlock, 3);
    m_ev->SetSettings(s.get());
    CtrlPanelParam p;
    p.SetChannelLayout(1, 2);
    p.i64SampleRate = 500000000;
    const SmbusLevels l = SmbusLevelsOfClass(3);
    p.listBus = {SmbusDecodeEntry(false, 0, 1, l), SmbusDecodeEntry(true, 0, 1, l)};
    const Traces t = Traces::SelfTest();
    const auto wave = MakeWave(t.scl, t.sda);
    auto pass = [&](bool freeRun) {
        std::unique_ptr<EvAnalysisInput> input(m_ev->PrepareAnalysis(wave.get(), &p));
        EXPECT_TRUE(m_ev->Analyse(input.get(), &p, m_folder.app(), nullptr, nullptr));
        return m_ev->CommitAcquisition(wave.get(), &p, freeRun);
    };
    ASSERT_TRUE(pass(false));
    EXPECT_EQ(m_ev->acquisitionIdx(), 1);
    QPointer<dso::LaDecodeHandler> smbus1 = m_ev->shownDecoder(), i2c1 = m_ev->shownI2cDecoder();
    ASSERT_TRUE(smbus1 && i2c1);
    EXPECT_EQ(smbus1->GetDecodeName(), "SMBus");
    EXPECT_EQ(i2c1->GetDecodeName(), "I2C");
    EXPECT_EQ(m_ev->GetReportList(), (QStringList{"SMBus", "I2C"}));
    EXPECT_TRUE(QFileInfo::exists(m_ev->WorkFilePath(1)));

    // A free run counts nothing and still shows the new pair; the old one goes.
    ASSERT_TRUE(pass(true));
    EXPECT_EQ(m_ev->acquisitionIdx(), 1);
    EXPECT_TRUE(smbus1.isNull());
    EXPECT_TRUE(i2c1.isNull());
    QPointer<dso::LaDecodeHandler> smbus2 = m_ev->shownDecoder(), i2c2 = m_ev->shownI2cDecoder();
    const QList<dso::LaDecodeHandler *> taken = m_ev->GetReportDecoders();
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0], smbus2.data());
    EXPECT_EQ(taken[1], i2c2.data());
    EXPECT_TRUE(m_ev->i2cDecoderHandedOut());
    ASSERT_TRUE(pass(false));
    EXPECT_EQ(m_ev->acquisitionIdx(), 2);
    // The host's handlers live on.
    EXPECT_FALSE(smbus2.isNull());
    EXPECT_FALSE(i2c2.isNull());
    EXPECT_NE(m_ev->shownI2cDecoder(), i2c2.data());
    qDeleteAll(taken);
    // The host deletes what it took; the tables of the test's own decode stay readable, and
    // once the host deletes the shown decoders too the detail table is empty.
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    EXPECT_EQ(detail->rowCount(), 3);
    qDeleteAll(m_ev->GetReportDecoders());
    std::unique_ptr<QStandardItemModel> after(m_ev->GetDetailModel(0));
    EXPECT_EQ(after->rowCount(), 0);
    EXPECT_EQ(after->columnCount(), 12);
    EXPECT_EQ(m_ev->GetReportList(), (QStringList{QString(), QString()}));
}

TEST_F(SmbusSetup, EvaluationNeedsTheFirstLineAndMeasuresOnlyCrossedEdges)
{
    auto s = MakeSettings(3);
    FillNormalLimits(s->limitBlock, 3);
    CtrlPanelParam p;
    p.SetChannelLayout(1, 2);
    p.i64SampleRate = 500000000;
    // Both lines between the hysteresis levels: no edge, no measurement.
    const std::vector<int16_t> flat(20000, 1000);
    const auto wave = MakeWave(flat, flat);
    m_ev->SetSettings(s.get());
    EXPECT_TRUE(m_ev->CommitAcquisition(wave.get(), &p, false));
    for (int g = 0; g < 3; ++g)
        for (int q = 0; q < 16; ++q)
            EXPECT_TRUE(m_ev->results(g, q).isEmpty()) << g << " " << q;
    // A line table without SCL: nothing to evaluate.
    s->lines[0].sSource = -1;
    s->lines[1].sSource = -1;
    m_ev->SetSettings(s.get());
    EXPECT_FALSE(m_ev->CommitAcquisition(wave.get(), &p, false));
    // A first line whose channel has no wave.
    s->lines[0].sSource = 0;
    m_ev->SetSettings(s.get());
    WAVE_DATA empty;
    EXPECT_FALSE(m_ev->CommitAcquisition(&empty, &p, false));
}

} // namespace
