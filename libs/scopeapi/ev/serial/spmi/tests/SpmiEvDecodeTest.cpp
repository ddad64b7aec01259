// Whole analyses by the MIPI SPMI test of generated SPMI traffic: the analog lines turned into
// the change list, decoded by the shipped SPMI decoder plug-in (loaded from the work folder's
// plug-in file, or found by the catalogue), measured and tabulated. The measurements are checked
// against a Python model that works them out from the generator's edge geometry.
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"
#include "libs/scopeapi/ev/serial/spmi/SpmiEvBlocks.h"
#include "libs/scopeapi/ev/serial/spmi/tests/SpmiEvKit.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

using namespace spmitest;

// The settings of the library's SPMI self test: 1.2 V bus, a 25 MHz clock of 100 ns periods at
// 500 MS/s, the frequency limited to 32 kHz .. 26 MHz, the other nine parameters without
// limits, the address filter on slave address 7, version 2.0.
std::unique_ptr<EV_SETTINGS> SelfTestSettings()
{
    auto s = Settings(1200000);
    s->general.i64SampleRate = 500000000;
    s->general.i64ClockPeriod = 100000;
    s->general.iClockCount = 1000;
    for (int line = 0; line < 2; ++line) {
        s->lines[line].ucProbeKind = 0;
        s->lines[line].ucProbeAtten = 1;
        s->lines[line].i64Threshold = 600000;
        s->lines[line].ucHysteresis = 0;
    }
    uint8_t *b = s->limitBlock;
    qToLittleEndian<uint64_t>(32000, b);
    qToLittleEndian<uint64_t>(26000000, b + 8);
    b[kFreqMinOff] = 0;
    b[kFreqMaxOff] = 0;
    b[kFreqEnabled] = 1;
    const uint8_t bus[] = {0x01, 0x01, 0x07, 0x00, 0x31, 0x46, 0x41, 0x53, 0x00, 0x03};
    std::memcpy(s->busBlockA + 8, bus, sizeof bus);
    return s;
}

class SpmiDecode : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.path() + QStringLiteral("/");
        ASSERT_TRUE(QDir().mkpath(m_folder + "plugin/x64"));
        ASSERT_TRUE(QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_spmi.so", m_folder + "plugin/x64/dec_spmi.so"));
        ASSERT_TRUE(RegisterSPMIEV());
        m_ev.reset(dynamic_cast<SPMI_EV *>(VirtualEV::Create(QStringLiteral("MIPI SPMI"), m_folder)));
        ASSERT_TRUE(m_ev);
    }
    // PrepareAnalysis, Analyse and the commit of the lines at `rate`.
    bool Run(const SpmiAnalogBus &bus, int64_t rate, int thresholdMv, const QString &folder)
    {
        FillWave(m_wave, bus.sclk, bus.sdata, rate);
        m_panel = Panel(rate, thresholdMv);
        std::unique_ptr<EvAnalysisInput> input(m_ev->PrepareAnalysis(&m_wave, &m_panel));
        if (!input)
            return false;
        if (!m_ev->Analyse(input.get(), &m_panel, folder, nullptr, nullptr))
            return false;
        return m_ev->CommitAcquisition(&m_wave, &m_panel, false);
    }

    QTemporaryDir m_root;
    QString m_folder;
    std::unique_ptr<SPMI_EV> m_ev;
    WAVE_DATA m_wave;
    CtrlPanelParam m_panel;
};

TEST_F(SpmiDecode, SelfTestTrafficGivesItsOverviewAndOneFilteredCommand)
{
    auto s = SelfTestSettings();
    ASSERT_TRUE(m_ev->SetSettings(s.get()));
    SpmiAnalogBus bus(1200, 1);
    bus.Script();
    ASSERT_EQ(bus.sclk.size(), 4139u);
    ASSERT_TRUE(Run(bus, 500000000, 600, m_folder));
    EXPECT_EQ(m_ev->decoderFile(), SPMI_EV::DirectPluginPath(m_folder));
    EXPECT_EQ(m_ev->samplePeriodPs(), 2000);
    ASSERT_FALSE(m_ev->recordPos().isEmpty());
    EXPECT_EQ(m_ev->recordPos().size(), m_ev->recordCodes().size());

    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    ASSERT_EQ(overview->rowCount(), 10);
    const char *names[] = {"f<sub>SCLK</sub>",    "t<sub>SCLKOH</sub>", "t<sub>SCLKOL</sub>", "t<sub>SCLKOTR</sub>",
                           "t<sub>SDATAOTR</sub>", "t<sub>D</sub>",      "t<sub>S</sub>",      "t<sub>H</sub>",
                           "V<sub>OL</sub>",      "V<sub>OH</sub>"};
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(overview.get(), row, 0), QString::fromLatin1(names[row]));
        EXPECT_EQ(Cell(overview.get(), row, 9), QStringLiteral("Pass"));
        EXPECT_GT(Cell(overview.get(), row, 8).toLongLong(), 0);
    }
    // A 25 MHz clock (20 samples of 2 ns) and the frequency limits.
    EXPECT_EQ(Cell(overview.get(), 0, 2), QStringLiteral("32.000 KHz"));
    EXPECT_EQ(Cell(overview.get(), 0, 3), QStringLiteral("26.000 MHz"));
    EXPECT_EQ(Cell(overview.get(), 0, 4), QStringLiteral("25.000 MHz"));
    EXPECT_EQ(Cell(overview.get(), 0, 6), QStringLiteral("25.000 MHz"));
    // Square edges: 10 high samples, from the rise's 70 % crossing 0.7 samples after its start
    // to the fall's 0.3 samples after its start; the plateaus 0 and 1.2 V.
    EXPECT_EQ(Cell(overview.get(), 1, 4), QStringLiteral("19.200 ns"));
    EXPECT_EQ(Cell(overview.get(), 8, 5), QStringLiteral("0.000 uV"));
    EXPECT_EQ(Cell(overview.get(), 9, 5), QStringLiteral("1.200 V"));

    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(Cell(detail.get(), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(detail.get(), 0, 2), QStringLiteral("31h"));
    EXPECT_EQ(Cell(detail.get(), 0, 9), QStringLiteral("Pass"));

    // The acquisition's work file gives the frequency records of the filtered transaction back.
    const int packet = m_ev->results(0, 0).isEmpty() ? -1 : m_ev->results(0, 0).first().packet;
    QList<EV_PARAM_RECORD> records;
    ASSERT_TRUE(m_ev->GetParamRecords(1, 0, packet, &records));
    EXPECT_EQ(records.size(), Cell(detail.get(), 0, 8).toInt());
    for (const EV_PARAM_RECORD &r : records) {
        EXPECT_EQ(r.channelA, 0);
        EXPECT_EQ(r.channelB, 0);
        EXPECT_EQ(r.pass, 1);
    }
}

TEST_F(SpmiDecode, WithoutThePluginFileBelowTheWorkFolderTheCatalogueFindsTheDecoder)
{
    // The catalogue scans the plug-in folder below the current folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root.path()));
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    auto s = SelfTestSettings();
    m_ev->SetSettings(s.get());
    SpmiAnalogBus bus(1200, 1);
    bus.Script();
    const bool ok = Run(bus, 500000000, 600, other.path() + "/");
    QDir::setCurrent(previous);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(m_ev->decoderFile().endsWith(QStringLiteral("dec_spmi.so"))) << m_ev->decoderFile().toStdString();
    EXPECT_NE(m_ev->decoderFile(), SPMI_EV::DirectPluginPath(other.path()));
    EXPECT_FALSE(m_ev->recordPos().isEmpty());
}

TEST_F(SpmiDecode, ADecoderThatCannotBeFoundFailsTheAnalysisAndKeepsTheRecords)
{
    auto s = SelfTestSettings();
    m_ev->SetSettings(s.get());
    SpmiAnalogBus bus(1200, 1);
    bus.Script();
    ASSERT_TRUE(Run(bus, 500000000, 600, m_folder));
    const QList<int64_t> kept = m_ev->recordPos();
    const QList<uint32_t> keptCodes = m_ev->recordCodes();
    // No plug-in file below the folder and no decoder name for the catalogue.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    m_panel.listBus.clear();
    std::unique_ptr<EvAnalysisInput> input(m_ev->PrepareAnalysis(&m_wave, &m_panel));
    ASSERT_TRUE(input);
    EXPECT_FALSE(m_ev->Analyse(input.get(), &m_panel, empty.path() + "/", nullptr, nullptr));
    EXPECT_TRUE(m_ev->decoderFile().isEmpty());
    EXPECT_EQ(m_ev->recordPos(), kept);
    EXPECT_EQ(m_ev->recordCodes(), keptCodes);
}

// The Python model's expected values: "<g> <p> <first point> <second point> <value>" lines.
struct Expected
{
    double first, second, value;
};

std::map<std::pair<int, int>, std::vector<Expected>> ParseModel(const QByteArray &out)
{
    std::map<std::pair<int, int>, std::vector<Expected>> model;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 6 || f[0] != "value")
            continue;
        model[{f[1].toInt(), f[2].toInt()}].push_back({f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
    }
    return model;
}

TEST_F(SpmiDecode, MeasurementsAgreeWithTheEdgeGeometry)
{
    // 1.8 V lines with 3-sample linear edges at 500 MS/s; SCLK low 7, high 9, low 4 samples per
    // bit, SDATA changing at the start of each bit.
    auto s = Settings(1800000);
    m_ev->SetSettings(s.get());
    SpmiAnalogBus bus(1800, 3);
    bus.SetCycle(7, 9, 4);
    bus.Script();
    ASSERT_TRUE(Run(bus, 500000000, 900, m_folder));

    QByteArray geometry = bus.Geometry();
    geometry += "period 2000\nlevels 540 1260\n";
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/ev/serial/spmi/tests/spmi_edge_model.py", {{"geometry.txt", geometry}});
    ASSERT_TRUE(run.ok()) << run;
    const auto model = ParseModel(run.out);

    struct Param
    {
        int g, p;
        double tolerance; // the walk truncates cross-channel times to whole picoseconds
    };
    const Param params[] = {{0, 0, 1e-3}, {1, 0, 1e-6}, {1, 1, 1e-6}, {1, 2, 1e-6}, {1, 3, 1e-6},
                            {1, 4, 1.0},  {1, 5, 1.0},  {1, 6, 1.0},  {2, 0, 1e-6}, {2, 1, 1e-6}};
    for (const Param &param : params) {
        SCOPED_TRACE(testing::Message() << param.g << "/" << param.p);
        const auto found = model.find({param.g, param.p});
        ASSERT_NE(found, model.end());
        const std::vector<Expected> &expected = found->second;
        const QList<EV_MEAS_RECORD> &records = m_ev->results(param.g, param.p);
        // Every check measured somewhere in the two commands.
        EXPECT_GE(records.size(), 10);
        int unmatched = 0;
        for (const EV_MEAS_RECORD &r : records) {
            bool matched = false;
            for (const Expected &e : expected)
                if (std::fabs(e.first - r.firstPoint) < 1e-6 && std::fabs(e.second - r.secondPoint) < 1e-6) {
                    matched = true;
                    EXPECT_NEAR(r.value, e.value, param.tolerance) << "at " << r.firstPoint;
                    break;
                }
            if (!matched && ++unmatched <= 3)
                ADD_FAILURE() << "no edge pair of the model at " << r.firstPoint << " .. " << r.secondPoint << " value "
                              << r.value;
        }
        EXPECT_EQ(unmatched, 0);
    }
    // Packets: the two commands only pass through the filter-free test as packets 0 and 1 of
    // the decoded stretch; every record belongs to one of the decode's transactions.
    std::set<int> packets;
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 7; ++p)
            for (const EV_MEAS_RECORD &r : m_ev->results(g, p))
                packets.insert(r.packet);
    EXPECT_FALSE(packets.empty());
    EXPECT_GE(*packets.begin(), 0);
}

} // namespace
