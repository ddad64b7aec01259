// The RFFE test end to end on the EV bus kit's traffic: the kit's two analog lines played through
// the simulated oscilloscope's front end at 1 and 2 ns a sample (the instrument's channel groups
// set the rate; two lines never ask for less) and at 4 ns (an instrument that samples slower),
// the capture set-up of the test, decoded by the shipped RFFE plug-in. Which checks
// measure where, and what, comes from the kit's edge geometry (a Python model) and its plateaus;
// never from the test's own walk.
#include "libs/scopeapi/ev/serial/rffe/tests/RffeEvKit.h"

#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBusRffe.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace rffetest;
using serialtest::Miss;

evbus::RffeBus KitBus(bool syncRead)
{
    evbus::RffeBus bus;
    bus.frames = sim::BenchRffeFrames();
    bus.shape.syncRead = syncRead;
    bus.noise = 0.003;
    bus.seed = 9;
    return bus;
}

class RffeKit : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Make()); }

    // A fresh test on an instrument of four channels in `groups` groups: the settings, the capture
    // set-up, one period of the kit's lines, prepare, analyse, commit.
    bool Run(const evbus::RffeBus &bus, EV_SETTINGS &settings, int groups, int64_t rate = 0)
    {
        RegisterRFFEEV();
        m_ev.reset(static_cast<RFFE_EV *>(VirtualEV::Create(QStringLiteral("MIPI RFFE"), m_folder.app())));
        m_param = Instrument(4, groups);
        const evbus::RffeAnalog lines = evbus::RffeAnalogLines(bus);
        return serialtest::RunKitAcquisition(*m_ev, settings, m_param, {lines.sclk, lines.sdata}, lines.period, 500000,
                                             -3.5, m_folder.app(), m_wave, rate);
    }

    WorkFolder m_folder;
    std::unique_ptr<RFFE_EV> m_ev;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

TEST_F(RffeKit, ChecksWhereAndAsTheKitSays)
{
    const struct
    {
        bool bom, syncRead;
        int range;
    } points[] = {{true, false, 0}, {false, false, 1}, {false, true, 0}, {true, true, 2}};
    const struct
    {
        int groups;
        int64_t rate;
        bool forced;
    } layouts[] = {{4, 1000000000, false}, {2, 500000000, false}, {2, 250000000, true}};
    for (const auto &point : points) {
        const evbus::RffeBus bus = KitBus(point.syncRead);
        const QJsonObject model =
            serialtest::KitModel(QStringLiteral("testing/evbus/evbus_rffe.py"), evbus::RffeDescription(bus),
                                 {"1.8", QString::number(point.range), point.bom ? "1" : "0", point.syncRead ? "1" : "0"});
        const QJsonObject values = model["values"].toObject();
        ASSERT_FALSE(values.isEmpty());
        for (const auto &layout : layouts) {
            SCOPED_TRACE(::testing::Message() << (point.bom ? "bus owner" : "slave") << (point.syncRead ? " sRead" : " Read")
                                              << " range " << point.range << " at " << layout.rate);
            auto s = Settings(point.bom, point.syncRead, point.range);
            ASSERT_TRUE(Run(bus, *s, layout.groups, layout.forced ? layout.rate : 0));
            ASSERT_EQ(m_param.i64SampleRate, layout.rate);
            const double T = 1e12 / double(layout.rate);

            // The decoder's frames, commands and the high-speed data of the slow read.
            int frames = 0, hsdr = 0;
            QList<uint32_t> commands;
            for (uint32_t code : m_ev->recordCodes()) {
                frames += (code & rffe_ev::code::kFrameStart) ? 1 : 0;
                if (!(code & rffe_ev::code::kFrameStart) && (code & rffe_ev::code::kCommand))
                    commands << (code & rffe_ev::code::kKindMask);
                if (!(code & (rffe_ev::code::kFrameStart | rffe_ev::code::kCommand)) && (code & rffe_ev::code::kData) &&
                    (code & rffe_ev::code::kHsdrData))
                    ++hsdr;
            }
            EXPECT_EQ(frames, 3);
            EXPECT_EQ(commands, (QList<uint32_t>{0x010, 0x020, 0x002}));
            EXPECT_EQ(hsdr, 1);

            // Exactly the checks the kit's contexts admit measure, each within a sample period of
            // a value of the kit's geometry.
            std::set<std::string> measured, expected;
            for (const QString &key : values.keys())
                expected.insert(key.toStdString());
            for (int g = 0; g < 3; ++g)
                for (int p = 0; p < 32; ++p)
                    if (!m_ev->results(g, p).isEmpty())
                        measured.insert(std::to_string(g) + "," + std::to_string(p));
            EXPECT_EQ(measured, expected);
            for (int p = 0; p < 32; ++p) {
                const QJsonArray want = values[QStringLiteral("1,%1").arg(p)].toArray();
                for (const EV_MEAS_RECORD &r : m_ev->results(1, p))
                    EXPECT_LE(Miss(r.value, want), T + 1) << "1," << p << ": " << r.value;
            }
            QJsonArray periods;
            for (const QJsonValue &f : values["0,0"].toArray())
                periods.append(1e12 / f.toDouble());
            for (const EV_MEAS_RECORD &r : m_ev->results(0, 0))
                EXPECT_LE(Miss(1e12 / r.value, periods), T + 1) << r.value;

            // The plateaus within the front end's code step (500 mV/div over 256 codes of ten
            // divisions), the noise, and the ramps' samples past the edge levels.
            const double step = 5.0 / 256 * 1e6 + 3 * 3000 + 0.03 * 1800000;
            const QJsonObject levels = model["levels"].toObject();
            for (int p : {0, 1})
                for (const EV_MEAS_RECORD &r : m_ev->results(2, p))
                    EXPECT_NEAR(r.value, levels[p ? "high" : "low"].toDouble() * 1e6, step);
            // A phase's extremes are its plateau's, within the code step and the noise: none of
            // the samples on the edges that begin and end it.
            const double plateau = 5.0 / 256 * 1e6 + 3 * 3000;
            for (int p : {0, 1})
                for (const EV_MEAS_RECORD &r : m_ev->results(2, p)) {
                    EXPECT_NEAR(r.packetMin, levels[p ? "high" : "low"].toDouble() * 1e6, plateau) << "V " << p;
                    EXPECT_NEAR(r.packetMax, levels[p ? "high" : "low"].toDouble() * 1e6, plateau) << "V " << p;
                }

            // The detail of a clock check present at every test point: one row per frame with its
            // command's short name, its time stamp at the sample period.
            std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
            ASSERT_EQ(Cell(overview.get(), 0, 1), QStringLiteral("SCLK Frequency"));
            std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
            ASSERT_EQ(detail->rowCount(), 3);
            const QStringList names = {"Reg. Wr", "Reg. Rd", "Ext. Reg. Rd"};
            int frame = 0;
            for (int i = 0; i < m_ev->recordCodes().size(); ++i) {
                if (!(m_ev->recordCodes()[i] & rffe_ev::code::kFrameStart))
                    continue;
                EXPECT_EQ(Cell(detail.get(), frame, 0), QStringLiteral("1"));
                EXPECT_EQ(Cell(detail.get(), frame, 1), FormatEVValue(1, double(m_ev->recordPos()[i]) * T));
                EXPECT_EQ(Cell(detail.get(), frame, 2), names[frame]);
                ++frame;
            }
        }
    }
}

// The bench's bus, driven between 0.05 V and 1.75 V with 12 ns edges: at either rate of two lines
// its levels are its plateaus, well inside the default limits, however many samples its edges
// take.
TEST_F(RffeKit, TheLevelsOfTheBenchBusAreItsPlateaus)
{
    evbus::RffeBus bus = KitBus(false);
    bus.shape.low = 0.05;
    bus.shape.high = 1.75;
    bus.shape.rise = bus.shape.fall = 12e-9;
    const double plateau = 5.0 / 256 * 1e6 + 3 * 3000;
    for (int groups : {4, 2}) {
        SCOPED_TRACE(groups);
        auto s = Settings();
        ASSERT_TRUE(Run(bus, *s, groups));
        for (int p : {0, 1}) {
            const double level = (p ? bus.shape.high : bus.shape.low) * 1e6;
            ASSERT_FALSE(m_ev->results(2, p).isEmpty());
            for (const EV_MEAS_RECORD &r : m_ev->results(2, p)) {
                EXPECT_NEAR(r.packetMin, level, plateau) << "V " << p;
                EXPECT_NEAR(r.packetMax, level, plateau) << "V " << p;
                EXPECT_EQ(r.pass, 1) << "V " << p;
            }
        }
    }
}

TEST_F(RffeKit, DetailRowsOfFramesWithAndWithoutMeasurements)
{
    // The master's read setup is measured in the two read frames only; limits of 1 to 200 ns.
    const evbus::RffeBus bus = KitBus(false);
    auto s = Settings();
    SetLimits(*s, 1, 12, 1000, 200000);
    ASSERT_TRUE(Run(bus, *s, 4));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    const int row = serialtest::RowOf(overview.get(), 0, QStringLiteral("t<sub>SU_M_Rd</sub>"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(overview.get(), row, 9), QStringLiteral("Pass"));
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(row));
    ASSERT_EQ(detail->rowCount(), 3);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(Cell(detail.get(), f, 3), FormatEVValue(1, 1000)) << f;
        EXPECT_EQ(Cell(detail.get(), f, 4), FormatEVValue(1, 200000)) << f;
    }
    // The register write: no read phase, nothing measured.
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(Cell(detail.get(), 0, c), QStringLiteral("---")) << c;
    for (int f = 1; f < 3; ++f) {
        EXPECT_GT(Cell(detail.get(), f, 8).toInt(), 0) << f;
        EXPECT_EQ(Cell(detail.get(), f, 9), QStringLiteral("Pass")) << f;
    }

    // After a free-running acquisition the frames carry no waveform number.
    ASSERT_TRUE(m_ev->CommitAcquisition(m_wave.get(), &m_param, true));
    detail.reset(m_ev->GetDetailModel(row));
    ASSERT_EQ(detail->rowCount(), 3);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(Cell(detail.get(), f, 0), QStringLiteral("---")) << f;
}

} // namespace
