// The PDM test end to end on the EV bus kit's traffic: the kit's clock and stereo bit stream played
// through the simulated oscilloscope's front end, the capture set-up of the test, decoded by the
// shipped PDM plug-in, whose first records open the measurements. The timings come from the kit's
// edge geometry (a Python model), the levels from its plateaus; never from the test's own walk.
#include "libs/scopeapi/ev/serial/pdm/tests/PdmEvKit.h"

#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBusPdm.h"

#include <gtest/gtest.h>

namespace {

using namespace pdmtest;
using serialtest::Miss;

class PdmKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Make());
        RegisterPDMEV();
        m_ev.reset(static_cast<PDM_EV *>(VirtualEV::Create("PDM", m_folder.app())));
        ASSERT_NE(m_ev, nullptr);
        m_param = Instrument(4, 2);
    }

    bool Run(const evbus::PdmBus &bus, EV_SETTINGS &settings)
    {
        const evbus::PdmAnalog lines = evbus::PdmAnalogLines(bus);
        return serialtest::RunKitAcquisition(*m_ev, settings, m_param, {lines.clk, lines.data}, lines.period, 500000,
                                             -3.0, m_folder.app(), m_wave);
    }

    WorkFolder m_folder;
    std::unique_ptr<PDM_EV> m_ev;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

TEST_F(PdmKit, TimingsAndLevelsAsTheEdgeGeometrySays)
{
    evbus::PdmBus bus;
    bus.bits = evbus::PdmStereoBits(256, 0.37, 0.61);
    bus.noise = 0.002;
    const QJsonObject model = serialtest::KitModel("testing/evbus/evbus_pdm.py", evbus::PdmDescription(bus), {"1.8"});
    auto s = Settings();
    // Limits either side of the kit's values: a 20 ns driven delay within 10-30 ns; rises of
    // 1.6 ns over a 1.5 ns maximum.
    SetLimits(*s, 1, 4, 10000, 30000);
    SetLimits(*s, 1, 2, 0, 1500);
    ASSERT_TRUE(Run(bus, *s));
    EXPECT_EQ(m_param.i64SampleRate, 500000000) << "both lines in the first channel group";
    const double T = 1e12 / double(m_param.i64SampleRate);
    // The decoder's first records are decoded audio samples of either channel.
    ASSERT_EQ(m_ev->recordKinds().size(), PDM_EV::kMostRecords);
    EXPECT_TRUE(m_ev->recordKinds().contains(1));
    EXPECT_TRUE(m_ev->recordKinds().contains(2));

    const QJsonObject timings = model["timings"].toObject();
    const double f = timings["f_clk"].toArray().at(0).toDouble();
    ASSERT_FALSE(m_ev->results(0, 0).isEmpty());
    for (const EV_MEAS_RECORD &r : m_ev->results(0, 0))
        EXPECT_NEAR(1e12 / r.value, 1e12 / f, T) << r.value;
    const struct
    {
        const char *name;
        int param;
        int pass; // -1 not judged here
    } params[] = {{"t_low", 0, -1}, {"t_high", 1, -1}, {"t_rcl", 2, 0}, {"t_fcl", 3, -1},
                  {"t_rdd", 4, 1},  {"t_fdd", 5, -1},  {"t_rdv", 6, -1}, {"t_fdv", 7, -1}};
    for (const auto &p : params) {
        SCOPED_TRACE(p.name);
        const QJsonArray expected = timings[p.name].toArray();
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_FALSE(m_ev->results(1, p.param).isEmpty());
        for (const EV_MEAS_RECORD &r : m_ev->results(1, p.param)) {
            EXPECT_LE(Miss(r.value, expected), T) << r.value;
            if (p.pass >= 0) {
                EXPECT_EQ(r.pass, p.pass);
            }
        }
    }
    // The plateaus within the front end's code step (500 mV/div over 256 codes of ten divisions),
    // the noise, and the ramps' samples past the edge levels.
    const double step = 5.0 / 256 * 1e6 + 3 * 2000 + 0.03 * 1800000;
    const QJsonObject levels = model["levels"].toObject();
    for (int p : {0, 2}) {
        ASSERT_FALSE(m_ev->results(2, p).isEmpty());
        for (const EV_MEAS_RECORD &r : m_ev->results(2, p))
            EXPECT_NEAR(r.value, levels["low"].toDouble() * 1e6, step);
    }
    for (int p : {1, 3}) {
        ASSERT_FALSE(m_ev->results(2, p).isEmpty());
        for (const EV_MEAS_RECORD &r : m_ev->results(2, p))
            EXPECT_NEAR(r.value, levels["high"].toDouble() * 1e6, step);
    }
    // A phase's extremes are its plateau's, within the code step and the noise: none of the
    // samples on the edges that begin and end it.
    const double plateau = 5.0 / 256 * 1e6 + 3 * 2000;
    for (int p : {0, 1, 2, 3}) {
        const double level = levels[p % 2 ? "high" : "low"].toDouble() * 1e6;
        for (const EV_MEAS_RECORD &r : m_ev->results(2, p)) {
            EXPECT_NEAR(r.packetMin, level, plateau) << "V " << p;
            EXPECT_NEAR(r.packetMax, level, plateau) << "V " << p;
        }
    }

    // The detail row of the driven delay: all of the acquisition's results, the time stamp of the
    // decoder's last record.
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    int row = -1;
    for (int r = 0; r < overview->rowCount(); ++r)
        if (Cell(overview.get(), r, 0) == QStringLiteral("t<sub>rDD</sub>"))
            row = r;
    ASSERT_GE(row, 0);
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(row));
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(Cell(detail.get(), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(detail.get(), 0, 7), QString::number(m_ev->results(1, 4).size()));
    EXPECT_EQ(Cell(detail.get(), 0, 8), QStringLiteral("Pass"));
    EXPECT_EQ(detail->item(0, 2)->data(Qt::UserRole).toInt(), 0) << "10 ns is no short time";
}

} // namespace
