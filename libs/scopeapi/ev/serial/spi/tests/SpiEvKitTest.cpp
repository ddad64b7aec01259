// The SPI test end to end on the EV bus kit's traffic: the kit's four analog lines played through
// the simulated oscilloscope's front end, the capture set-up of the test, decoded by the shipped
// SPI plug-in. The timings come from the kit's edge geometry (a Python model), the levels from its
// plateaus, the words from sigrok's spi decoder reading the kit's value-change dump; never from
// the test's own walk.
#include "libs/scopeapi/ev/serial/spi/tests/SpiEvKit.h"

#include "libs/scopecalc/LaDecodeHandler.h"
#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBusSpi.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

using namespace spitest;

evbus::SpiBus KitBus()
{
    evbus::SpiBus bus;
    bus.transfers = {{{0xA5, 0x3C}, {0x00, 0xFF}}, {{0x12, 0x34}}};
    bus.noise = 0.004;
    bus.seed = 9;
    return bus;
}

QJsonObject KitValues(const evbus::SpiBus &bus)
{
    // The test's levels at 3.3 V: 20 % and 80 % for both pairs, the middle 1.65 V.
    return serialtest::KitModel("testing/evbus/evbus_spi.py", evbus::SpiDescription(bus), {"0.66", "2.64", "0.66", "2.64", "1.65"});
}

using serialtest::Miss;

class SpiKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Make());
        RegisterSPIEV();
        m_ev.reset(static_cast<SPI_EV *>(VirtualEV::Create("SPI", m_folder.app())));
        ASSERT_NE(m_ev, nullptr);
        m_param = Instrument(4, 1);
    }

    // The settings, the capture set-up, a period of the kit's lines and half the next one's lead,
    // and one pass: prepare, analyse, commit.
    bool Run(const evbus::SpiBus &bus, EV_SETTINGS &settings)
    {
        const evbus::SpiAnalog lines = evbus::SpiAnalogLines(bus);
        return serialtest::RunKitAcquisition(*m_ev, settings, m_param, {lines.sclk, lines.cs, lines.sdi, lines.sdo},
                                             lines.period + bus.lead / 2, 500000, -3.0, m_folder.app(), m_wave);
    }
    double Period() const { return 1e12 / double(m_param.i64SampleRate); }

    struct DataTime
    {
        int param;
        int32_t line;
        const char *rising, *falling;
    };
    // Setup and hold of a data line: each record against the changes of either direction.
    template <size_t N>
    void CheckDataTimes(const QJsonObject &timings, const DataTime (&data)[N])
    {
        for (const DataTime &d : data) {
            SCOPED_TRACE(d.rising);
            ASSERT_FALSE(m_ev->results(1, d.param).isEmpty());
            QJsonArray both = timings[d.rising].toArray();
            for (const QJsonValue &v : timings[d.falling].toArray())
                both.append(v);
            for (const EV_MEAS_RECORD &r : m_ev->results(1, d.param)) {
                EXPECT_EQ(d.param == 0 || d.param == 3 ? r.firstChannel : r.secondChannel, d.line);
                EXPECT_LE(Miss(r.value, both), Period()) << r.value;
            }
        }
    }

    WorkFolder m_folder;
    std::unique_ptr<SPI_EV> m_ev;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

TEST_F(SpiKit, TimingsAndLevelsAsTheEdgeGeometrySays)
{
    const evbus::SpiBus bus = KitBus();
    const QJsonObject model = KitValues(bus);
    auto s = Settings();
    // Limits either side of the kit's values: a duty of 40 % within 35-45 %, a chip-select setup
    // of 60 ns short of 70 ns.
    SetLimits(*s, 1, 8, 350, 450);
    SetLimits(*s, 1, 9, 70000, 1000000);
    ASSERT_TRUE(Run(bus, *s));
    EXPECT_EQ(m_param.i64SampleRate, 250000000) << "four lines in one channel group";
    const double T = Period();
    const QJsonObject timings = model["timings"].toObject();

    const QJsonArray f = timings["f_sclk"].toArray();
    ASSERT_EQ(f.size(), 1);
    ASSERT_FALSE(m_ev->results(0, 0).isEmpty());
    for (const EV_MEAS_RECORD &r : m_ev->results(0, 0)) {
        // A period within one sample.
        EXPECT_NEAR(1e12 / r.value, 1e12 / f[0].toDouble(), T) << r.value;
        EXPECT_GE(r.packet, 0);
    }
    const struct
    {
        const char *name;
        int param;
        double within;
        int pass; // -1: not judged here
    } params[] = {
        {"t_high", 6, T, -1},           {"t_low", 7, T, -1},          {"duty", 8, 1000 * 2 * T / 100000, 1},
        {"t_clkr", 12, T, -1},          {"t_clkf", 13, T, -1},        {"t_su_cs", 9, T, 0},
        {"t_hd_cs", 10, T, -1},         {"t_cs", 11, T, -1},
    };
    for (const auto &p : params) {
        SCOPED_TRACE(p.name);
        const QJsonArray expected = timings[p.name].toArray();
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_FALSE(m_ev->results(1, p.param).isEmpty());
        for (const EV_MEAS_RECORD &r : m_ev->results(1, p.param)) {
            EXPECT_LE(Miss(r.value, expected), p.within) << "packet " << r.packet << ": " << r.value;
            if (p.pass >= 0) {
                EXPECT_EQ(r.pass, p.pass);
            }
        }
    }
    // Setup and hold of both data lines, each record against the change of its direction.
    const DataTime data[] = {{0, 2, "t_su_sdi_rise", "t_su_sdi_fall"}, {1, 2, "t_hd_sdi_rise", "t_hd_sdi_fall"}};
    CheckDataTimes(timings, data);
    // SDO's setup and hold records are taken outside a transfer only: none on a 4-wire bus.
    EXPECT_TRUE(m_ev->results(1, 3).isEmpty());
    EXPECT_TRUE(m_ev->results(1, 4).isEmpty());

    // The lines' plateaus within the front end's code step (500 mV/div over 256 codes of ten
    // divisions), the noise, and the samples of the ramps past the edge levels, which belong to the
    // phases too: one sample in ten, a fifth of the supply off its plateau at most.
    const double step = 5.0 / 256 * 1e6 + 3 * 4000 + 0.03 * 3300000;
    const QJsonObject levels = model["levels"].toObject();
    ASSERT_FALSE(m_ev->results(2, 0).isEmpty());
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 0))
        EXPECT_NEAR(r.value, levels["low"].toDouble() * 1e6, step);
    ASSERT_FALSE(m_ev->results(2, 1).isEmpty());
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 1))
        EXPECT_NEAR(r.value, levels["high"].toDouble() * 1e6, step);
}

// Without a chip select (3-wire without CS, SDI and SDO on lines 2 and 3) every record is taken
// outside a transfer: SDO's setup and hold too.
TEST_F(SpiKit, SdoTimesOfABusWithoutChipSelect)
{
    const evbus::SpiBus bus = KitBus();
    const QJsonObject model = KitValues(bus);
    auto s = Settings(2);
    ASSERT_TRUE(Run(bus, *s));
    // Without transfers a transfer's first change is held from the last clock rise of the one
    // before.
    const DataTime data[] = {{3, 3, "t_su_sdo_rise", "t_su_sdo_fall"}, {4, 3, "t_hd_sdo_rise_any", "t_hd_sdo_fall_any"}};
    CheckDataTimes(model["timings"].toObject(), data);
    for (const EV_MEAS_RECORD &r : m_ev->results(1, 3))
        EXPECT_EQ(r.packet, -1) << "no transfer numbers it";
}

TEST_F(SpiKit, TheDetailShowsTheWordsSigrokReads)
{
    const evbus::SpiBus bus = KitBus();
    auto s = Settings();
    ASSERT_TRUE(Run(bus, *s));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    ASSERT_EQ(detail->rowCount(), 2);
    EXPECT_EQ(detail->headerData(2, Qt::Horizontal).toString(), QStringLiteral("D0-D7"));
    EXPECT_EQ(Cell(detail.get(), 0, 2), QStringLiteral("A5/3C 00/FF "));
    EXPECT_EQ(Cell(detail.get(), 1, 2), QStringLiteral("12/34 "));
    // Each transfer's frequencies: the first fall of a transfer only starts the count.
    EXPECT_EQ(Cell(detail.get(), 0, 8), QStringLiteral("15"));
    EXPECT_EQ(Cell(detail.get(), 1, 8), QStringLiteral("7"));
    EXPECT_EQ(Cell(detail.get(), 0, 6), QStringLiteral("10.000 MHz"));
    EXPECT_EQ(Cell(detail.get(), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(detail.get(), 0, 1), FormatEVValue(1, double(m_ev->recordPos().value(0)) * Period()));
    // The decoder handed out and deleted by the host: nothing left to show.
    const QList<dso::LaDecodeHandler *> taken = m_ev->GetReportDecoders();
    ASSERT_EQ(taken.size(), 1);
    delete taken[0];
    std::unique_ptr<QStandardItemModel> gone(m_ev->GetDetailModel(0));
    EXPECT_EQ(gone->rowCount(), 0);

    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    QTemporaryDir dir;
    QFile vcd(dir.path() + "/spi.vcd");
    ASSERT_TRUE(vcd.open(QIODevice::WriteOnly));
    vcd.write(evbus::SpiVcd(bus));
    vcd.close();
    for (const auto &line : {std::make_pair("mosi", QStringList{"A5", "00", "12"}),
                             std::make_pair("miso", QStringList{"3C", "FF", "34"})}) {
        const SigrokResult sigrok =
            RunSigrokDecoder({"-i", vcd.fileName(), "-I", "vcd"},
                             "spi:clk=clk:cs=cs:mosi=mosi:miso=miso:cs_polarity=active-low:cpol=0:cpha=0:wordsize=8",
                             QStringLiteral("spi=%1-data").arg(line.first));
        ASSERT_TRUE(sigrok.ok) << sigrok.error.toStdString();
        QStringList read;
        for (const auto &v : SigrokHexValues(sigrok))
            read << QStringLiteral("%1").arg(v.first, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(read, line.second) << line.first;
    }
}

} // namespace
