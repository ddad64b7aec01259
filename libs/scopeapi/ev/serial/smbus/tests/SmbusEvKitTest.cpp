// The SMBus test end to end on the EV bus kit's traffic (SMBus is the same wire as I2C): the
// kit's analog lines played through the simulated oscilloscope's front end, the default limits
// of the settings, the capture set-up of the test, decoded by the shipped I2C and SMBus
// plug-ins. The timings come from the kit's edge geometry (a Python model), the decoded traffic
// from sigrok-cli reading the kit's value-change dump; never from the test's own walk.
#include "libs/scopeapi/ev/serial/smbus/tests/SmbusEvTrafficFixture.h"

#include "common/scope/TrigParamProtocolRaw.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBus.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>

#include <cmath>

namespace {

using namespace smbustest;

constexpr double kPeriodPs = 2000; // 500 MS/s: both lines in the first channel group

evbus::I2cBus KitBus()
{
    evbus::I2cBus bus;
    bus.transfers = evbus::MixedI2cTransfers();
    bus.shape.bitRate = 100e3;
    bus.shape.high = 3.3;
    bus.shape.rise = 300e-9;
    bus.shape.fall = 20e-9;
    bus.shape.gap = 50e-6;
    bus.shape.lead = 25e-6;
    bus.noise = 0.003;
    bus.seed = 7;
    return bus;
}

// The model's values for the levels of a class.
QJsonObject KitValues(const evbus::I2cBus &bus, const SmbusLevels &l)
{
    QTemporaryDir dir;
    QFile f(dir.path() + "/bus.json");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(evbus::I2cDescription(bus));
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "libs/scopeapi/ev/serial/smbus/tests/smbus_kit_values.py",
        {f.fileName(), QString::number(l.timingLow / 1000.0), QString::number(l.timingHigh / 1000.0),
         QString::number(l.edgeLow / 1000.0), QString::number(l.edgeHigh / 1000.0)});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

double Miss(double value, const QJsonArray &expected)
{
    double best = 1e300;
    for (const QJsonValue &v : expected)
        best = std::min(best, std::fabs(value - v.toDouble()));
    return best;
}

class SmbusKit : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Make());
        RegisterSMBusEV();
        m_ev.reset(static_cast<SMBUS_EV *>(VirtualEV::Create("SMBus", m_folder.app())));
        ASSERT_NE(m_ev, nullptr);
        ResolutionInfo r;
        r.i64MaxRate = 1000000000;
        r.i64MaxRateEx = 2000000000;
        r.iAdcBits = 8;
        r.sMaxChannels = 4;
        m_param.listResolution = {r};
        m_param.listRecordLength = {1000, 10000, 100000, 1000000};
        m_param.i64MemorySize = int64_t(1) << 32;
        m_param.listVoltDiv = {1000000, 500000, 200000};
        m_param.SetChannelLayout(1, 4);
    }

    // Settings with the default limits of mode 0, the capture set-up, the kit's lines for
    // `seconds`, and one pass: prepare, analyse, commit.
    bool Run(const evbus::I2cAnalog &lines, double seconds)
    {
        auto s = MakeSettings(GetParam(), 0);
        m_ev->SetSettings(s.get());
        EXPECT_TRUE(m_ev->ApplyToCtrlPanel(&m_param));
        EXPECT_EQ(m_param.i64SampleRate, 500000000);
        sim::SignalModel model;
        model[0] = lines.scl;
        model[1] = lines.sda;
        sim::WaveFill fill;
        fill.mask = 0x3;
        fill.samples = int64_t(seconds * 500e6);
        fill.rate = m_param.i64SampleRate;
        for (int c = 0; c < 4; ++c) {
            fill.voltDiv[c] = 500000;
            fill.offsetDiv[c] = -3.0;
        }
        m_wave = std::make_unique<WAVE_DATA>();
        sim::FillWaveData(*m_wave, model, fill);
        std::unique_ptr<EvAnalysisInput> input(m_ev->PrepareAnalysis(m_wave.get(), &m_param));
        EXPECT_NE(input, nullptr);
        if (!input)
            return false;
        EXPECT_TRUE(m_ev->Analyse(input.get(), &m_param, m_folder.app(), nullptr, nullptr));
        return m_ev->CommitAcquisition(m_wave.get(), &m_param, false);
    }

    WorkFolder m_folder;
    std::unique_ptr<SMBUS_EV> m_ev;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

struct KitParam
{
    const char *expected;
    int param;
    int levelA, levelB; // 0 any, else the point's level must be this class level (1 Lo, 2 Hi)
    double minimum, maximum; // the default limits of 100 kHz, ps
};

TEST_P(SmbusKit, TimingsAndLevelsAsTheEdgeGeometrySays)
{
    const evbus::I2cBus bus = KitBus();
    const SmbusLevels l = SmbusLevelsOfClass(GetParam());
    const QJsonObject model = KitValues(bus, l);
    const QJsonObject timings = model["timings"].toObject();
    const double period = model["period"].toDouble();
    // A period and the next one's first address: every STOP is followed by a START.
    ASSERT_TRUE(Run(evbus::I2cAnalogLines(bus), period + bus.shape.lead + 10 / bus.shape.bitRate));
    EXPECT_EQ(m_ev->specClass(), GetParam());

    const QJsonArray f = timings["f_smb"].toArray();
    ASSERT_FALSE(f.isEmpty());
    const QList<EV_MEAS_RECORD> &freq = m_ev->results(0, 0);
    EXPECT_GE(freq.size(), 20);
    for (const EV_MEAS_RECORD &r : freq) {
        EXPECT_LE(Miss(r.value, f), f[0].toDouble() * f[0].toDouble() * kPeriodPs * 1e-12) << r.value;
        EXPECT_EQ(r.pass, 1);
    }

    const double none = 1e300, hdDat = GetParam() == 0 ? 300000 : 0;
    const KitParam params[] = {
        {"t_hd_sta", 0, 0, 0, 4000000, none},      {"t_hd_dat_rise", 2, 0, 1, hdDat, none},
        {"t_hd_dat_fall", 2, 0, 2, hdDat, none},   {"t_su_dat_rise", 3, 2, 0, 250000, none},
        {"t_su_dat_fall", 3, 1, 0, 250000, none},  {"t_su_sto", 4, 0, 0, 4000000, none},
        {"t_low", 5, 0, 0, 4700000, none},         {"t_high", 6, 0, 0, 4000000, 50000000},
        {"t_rcl", 7, 0, 0, -none, 1000000},        {"t_fcl", 8, 0, 0, -none, 300000},
        {"t_rda", 9, 0, 0, -none, 1000000},        {"t_fda", 10, 0, 0, -none, 300000},
        {"t_buf", 11, 0, 0, 4700000, none},
    };
    auto levelOf = [&](int which) { return which == 1 ? l.timingLow * 1000.0 : l.timingHigh * 1000.0; };
    for (const KitParam &p : params) {
        SCOPED_TRACE(p.expected);
        const QJsonArray expected = timings[p.expected].toArray();
        ASSERT_FALSE(expected.isEmpty());
        int seen = 0;
        for (const EV_MEAS_RECORD &r : m_ev->results(1, p.param)) {
            if ((p.levelA && r.firstLevel != levelOf(p.levelA)) || (p.levelB && r.secondLevel != levelOf(p.levelB)))
                continue;
            ++seen;
            EXPECT_LE(Miss(r.value, expected), kPeriodPs) << "packet " << r.packet << ": " << r.value;
            // The verdict against the 100 kHz defaults: the kit holds a START and sets up a STOP for
            // a quarter bit only, below the bus's 4 us.
            EXPECT_EQ(r.pass, r.value >= p.minimum && r.value <= p.maximum ? 1 : 0) << r.value;
        }
        EXPECT_GT(seen, 0);
    }
    // No repeated START in the traffic; the parameters nobody measures stay empty.
    EXPECT_TRUE(m_ev->results(1, 1).isEmpty());
    for (int p = 12; p < 16; ++p)
        EXPECT_TRUE(m_ev->results(1, p).isEmpty());
    // One free time between each two transfers, the last STOP's to the next period's START.
    EXPECT_EQ(m_ev->results(1, 11).size(), int(bus.transfers.size()));

    // The plateaus within the front end's code step (500 mV/div over 256 codes of ten divisions)
    // and the noise; a level value's samples lie beyond the acceptance levels of the class.
    const QJsonObject levels = model["levels"].toObject();
    const double step = 5.0 / 256 * 1e6 * 1.01 + 3 * 3000;
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 0)) {
        const double plateau = (r.firstChannel == 0 ? levels["scl_low"] : levels["sda_low"]).toDouble() * 1e6;
        EXPECT_NEAR(r.value, plateau, step);
        EXPECT_LE(r.packetMax, l.vilMax * 1000.0);
        EXPECT_EQ(r.pass, 1);
    }
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 1)) {
        // The rise above VIH belongs to the high phase too: the mean sits a little below the
        // plateau, the highest sample on it.
        const double plateau = (r.firstChannel == 0 ? levels["scl_high"] : levels["sda_high"]).toDouble() * 1e6;
        EXPECT_NEAR(r.packetMax, plateau, step);
        EXPECT_LE(r.value, plateau + step);
        EXPECT_GE(r.value, plateau - 0.05 * (plateau - l.vihMin * 1000.0));
        EXPECT_GE(r.packetMin, l.vihMin * 1000.0);
        // Noise above the rail fails the supply maximum.
        EXPECT_EQ(r.pass, r.packetMax <= 3300000.0 ? 1 : 0);
    }
    EXPECT_FALSE(m_ev->results(2, 0).isEmpty());
    EXPECT_FALSE(m_ev->results(2, 1).isEmpty());
}

// The detail table's packets against sigrok's reading of the kit's value-change dump: a row per
// START with the address and the data bytes of its transfer.
// Three acquisitions of the same traffic: the histogram of f_SMB counts each once, though the
// third work file holds all three acquisitions' records.
TEST_P(SmbusKit, TheHistogramCountsEachAcquisitionOnce)
{
    const evbus::I2cBus bus = KitBus();
    const double period = evbus::I2cAnalogLines(bus).period;
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(Run(evbus::I2cAnalogLines(bus), period + bus.shape.lead + 10 / bus.shape.bitRate));
    const int each = m_ev->results(0, 0).size() / 3;
    ASSERT_GT(each, 0);
    ASSERT_EQ(m_ev->paramRows().value(0).group, 0);
    QList<int> bins;
    ASSERT_TRUE(m_ev->ReadAcquisitionRecords(0, &bins, 10, nullptr, nullptr));
    int counted = 0;
    for (int b : bins)
        counted += b;
    EXPECT_EQ(counted, 3 * each);
}

TEST_P(SmbusKit, DetailRowsHoldTheTrafficSigrokReads)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    const evbus::I2cBus bus = KitBus();
    QTemporaryDir dir;
    QFile vcd(dir.path() + "/bus.vcd");
    ASSERT_TRUE(vcd.open(QIODevice::WriteOnly));
    vcd.write(evbus::I2cVcd(bus));
    vcd.close();
    const std::vector<BusEvent> sigrok = SigrokEvents({"-i", vcd.fileName(), "-I", "vcd"}, I2cSigrokDecoder("scl", "sda"));
    struct Packet
    {
        QString address, data;
    };
    std::vector<Packet> packets;
    for (const BusEvent &e : sigrok) {
        if (e.kind == "S" || e.kind == "Sr")
            packets.push_back({});
        else if (!packets.empty() && (e.kind == "AW" || e.kind == "AR"))
            packets.back().address = QStringLiteral("%1").arg(e.value, 2, 16, QLatin1Char('0')).toUpper();
        else if (!packets.empty() && (e.kind == "DW" || e.kind == "DR"))
            packets.back().data += QStringLiteral("%1 ").arg(e.value, 2, 16, QLatin1Char('0')).toUpper();
    }
    ASSERT_EQ(packets.size(), bus.transfers.size());

    const QJsonObject model = KitValues(bus, SmbusLevelsOfClass(GetParam()));
    ASSERT_TRUE(Run(evbus::I2cAnalogLines(bus), model["period"].toDouble() + bus.shape.lead + 10 / bus.shape.bitRate));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_GT(overview->rowCount(), 0);
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    // The transfers of the period and the next period's first START.
    ASSERT_EQ(detail->rowCount(), int(packets.size()) + 1);
    for (int r = 0; r < int(packets.size()); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(detail->item(r, 0)->text(), "1");
        EXPECT_EQ(detail->item(r, 2)->text(), "START");
        EXPECT_EQ(detail->item(r, 3)->text(), packets[size_t(r)].address);
        const QStandardItem *data = detail->item(r, 4);
        EXPECT_EQ(data ? data->text() : QString(), packets[size_t(r)].data);
    }
    EXPECT_EQ(detail->item(int(packets.size()), 3)->text(), packets[0].address);
}

// Class 3 (levels 800 / 1350 mV, edges 650 / 1500 mV) and class 0 (800 / 2100, 650 / 2250).
INSTANTIATE_TEST_SUITE_P(Classes, SmbusKit, ::testing::Values(3, 0));

} // namespace
