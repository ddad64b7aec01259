// The UART test end to end on the EV bus kit's traffic: the kit's analog line played through the
// simulated oscilloscope's front end, the capture set-up of the test, decoded by the shipped UART
// plug-in. The rates come from the decoder's START and STOP positions and the kit's bit rate, the
// times and levels from the kit's edge geometry (a Python model), the characters from sigrok's
// uart decoder reading the kit's value-change dump; never from the test's own walk.
#include "libs/scopeapi/ev/serial/uart/tests/UartEvKit.h"

#include "libs/scopecalc/LaDecodeHandler.h"
#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBusUart.h"
#include "testing/python/RunPython.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

using namespace uarttest;

constexpr int64_t kKitRate = 50000000;
constexpr double kPeriodPs = 20000; // 50 MS/s

evbus::UartBus KitBus(double bitRate)
{
    evbus::UartBus bus;
    bus.bytes = {0x55, 0xA3, 0x0F};
    bus.bitRate = bitRate;
    // The decoder gives the idle record that ends a frame with the next frame's start: each
    // acquisition takes a period and the next one's first start bit.
    bus.lead = 30 / bitRate;
    bus.gap = 20 / bitRate;
    bus.noise = 0.01;
    bus.seed = 3;
    return bus;
}

QJsonObject KitValues(const evbus::UartBus &bus)
{
    // The test's levels: the settings' -5 V and +5 V.
    return serialtest::KitModel("testing/evbus/evbus_uart.py", evbus::UartDescription(bus), {"-5", "5"});
}

using serialtest::Miss;

class UartKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Make());
        RegisterUARTEV();
        m_ev.reset(static_cast<UART_EV *>(VirtualEV::Create("UART(RS232)", m_folder.app())));
        ASSERT_NE(m_ev, nullptr);
        m_param = Instrument();
    }

    // The settings, the capture set-up, one period of the kit's line up to the next period's first
    // data bit, and one pass: prepare, analyse, commit.
    bool Run(const evbus::UartBus &bus, EV_SETTINGS &settings)
    {
        const bool done = serialtest::RunKitAcquisition(*m_ev, settings, m_param, {evbus::UartAnalogLine(bus).line},
                                                        evbus::UartAnalogLine(bus).period + bus.lead + 1.5 / bus.bitRate,
                                                        2000000, 0.0, m_folder.app(), m_wave);
        EXPECT_EQ(m_param.i64SampleRate, kKitRate);
        return done;
    }

    // The bit rates the decoder's records give: per frame, (bits x 10^12) / (STOP - START) ps.
    std::vector<int64_t> DecodedRates() const
    {
        std::vector<int64_t> out;
        const QList<int64_t> &pos = m_ev->recordPos();
        const QList<int32_t> &state = m_ev->recordState();
        int64_t start = -1;
        for (int i = 0; i < state.size(); ++i) {
            if (state[i] == UART_EV::kStart)
                start = pos[i];
            else if (state[i] == UART_EV::kStop && start >= 0) {
                out.push_back(9 * 1000000000000LL / ((pos[i] - start) * int64_t(kPeriodPs)));
                start = -1;
            }
        }
        return out;
    }

    WorkFolder m_folder;
    std::unique_ptr<UART_EV> m_ev;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

// The rates come from the decoder's START and STOP positions. Told the format, the decoder times
// the frame at the nominal rate (its bit 0.16 % short) whatever the line's; left to find the
// format, it follows the line's own rate: the rates of lines 2 % slow and 3.1 % fast stand to the
// nominal line's as the lines do.
TEST_F(UartKit, RatesOfFramesOffTheNominalRate)
{
    const double shares[] = {0.0, -0.02, 0.031};
    for (const bool detect : {false, true}) {
        double nominal = 0;
        for (const double share : shares) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(detect ? "found" : "given").arg(share).toStdString());
            const evbus::UartBus bus = KitBus(9600 * (1 + share));
            auto s = Settings(9600);
            if (detect)
                s->busBlockA[kBusOptions] = 4; // no explicit format
            m_ev.reset(static_cast<UART_EV *>(VirtualEV::Create("UART(RS232)", m_folder.app())));
            ASSERT_TRUE(Run(bus, *s));
            // The decoder found every frame; each gives the rate of its START and STOP records.
            const std::vector<int64_t> rates = DecodedRates();
            ASSERT_EQ(rates.size(), bus.bytes.size());
            const QList<EV_MEAS_RECORD> &deviation = m_ev->results(4, 0);
            const QList<EV_MEAS_RECORD> &baud = m_ev->results(0, 0);
            ASSERT_EQ(deviation.size(), int(rates.size()));
            ASSERT_EQ(baud.size(), int(rates.size()));
            double mean = 0;
            for (size_t i = 0; i < rates.size(); ++i) {
                EXPECT_EQ(baud[int(i)].value, double(rates[i]));
                EXPECT_EQ(deviation[int(i)].value, std::trunc((double(rates[i]) / 9600 - 1) * 1000));
                EXPECT_EQ(deviation[int(i)].packet, int(i));
                mean += baud[int(i)].value / double(rates.size());
            }
            if (share == 0.0)
                nominal = mean;
            // Two samples over the nine bits.
            const double within = 2 * kPeriodPs / (9e12 / bus.bitRate);
            if (!detect)
                EXPECT_NEAR(mean / (9600 * 1.0016), 1.0, within);
            else
                EXPECT_NEAR(mean / nominal, 1 + share, 0.002 + within);
        }
    }
}

TEST_F(UartKit, TheBitTimeOfA1200BitLine)
{
    const evbus::UartBus bus = KitBus(1200);
    auto s = Settings(1200);
    ASSERT_TRUE(Run(bus, *s));
    const QList<EV_MEAS_RECORD> &bit = m_ev->results(1, 4);
    ASSERT_EQ(bit.size(), 3);
    // A bit of 833,333,333 ps, as the decoder times it (0.16 % short), within two samples.
    for (const EV_MEAS_RECORD &r : bit)
        EXPECT_NEAR(r.value, 833333333 * (1 - 0.0016), 833333333 * 0.0004 + 2 * kPeriodPs / 9);
    EXPECT_EQ(UART_EV::FormatValue(1, 833333333), QStringLiteral("833.333 us"));
}

TEST_F(UartKit, TimesAndLevelsAsTheEdgeGeometrySays)
{
    const evbus::UartBus bus = KitBus(9600);
    const QJsonObject model = KitValues(bus);
    auto s = Settings(9600);
    // Limits either side of the kit's edges: rises of 1.6 us pass below 1.7 us, falls of 0.8 us
    // fail below 0.7 us.
    SetLimits(*s, 1, 0, 0, 1700000);
    SetLimits(*s, 1, 1, 0, 700000);
    ASSERT_TRUE(Run(bus, *s));
    const QJsonObject timings = model["timings"].toObject();
    const struct
    {
        const char *name;
        int param;
        int pass; // -1: not judged
    } times[] = {{"t_r", 0, 1}, {"t_f", 1, 0}, {"t_high", 2, -1}, {"t_low", 3, -1}};
    for (const auto &t : times) {
        SCOPED_TRACE(t.name);
        const QList<EV_MEAS_RECORD> &records = m_ev->results(1, t.param);
        ASSERT_FALSE(records.isEmpty());
        for (const EV_MEAS_RECORD &r : records) {
            EXPECT_LE(Miss(r.value, timings[t.name].toArray()), 2 * kPeriodPs) << r.value;
            if (t.pass >= 0) {
                EXPECT_EQ(r.pass, t.pass);
            }
        }
    }
    // The plateaus within the front end's code step (2 V/div over 256 codes of ten divisions)
    // and the noise.
    const QJsonObject levels = model["levels"].toObject();
    const double step = 20.0 / 256 * 1e6 + 3 * 10000;
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 0))
        EXPECT_NEAR(r.value, levels["low"].toDouble() * 1e6, step);
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 1))
        EXPECT_NEAR(r.value, levels["high"].toDouble() * 1e6, step);
    ASSERT_FALSE(m_ev->results(2, 2).isEmpty());
    for (const EV_MEAS_RECORD &r : m_ev->results(2, 2))
        EXPECT_NEAR(r.value, levels["high"].toDouble() * 1e6, step + 3 * 10000);
    EXPECT_FALSE(m_ev->results(2, 0).isEmpty());
    EXPECT_FALSE(m_ev->results(2, 3).isEmpty());
}

TEST_F(UartKit, TheDetailShowsTheCharactersSigrokReads)
{
    const evbus::UartBus bus = KitBus(9600);
    auto s = Settings(9600);
    ASSERT_TRUE(Run(bus, *s));
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    // A row per start bit: the period's frames and the next period's first, begun but not ended.
    const int frames = int(bus.bytes.size());
    ASSERT_EQ(detail->rowCount(), frames + 1);
    EXPECT_EQ(detail->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data"));
    QStringList shown;
    for (int r = 0; r < frames; ++r) {
        shown << Cell(detail.get(), r, 2);
        EXPECT_EQ(Cell(detail.get(), r, 0), QStringLiteral("1"));
        EXPECT_EQ(Cell(detail.get(), r, 8), QStringLiteral("1")) << "one deviation a frame";
        EXPECT_EQ(Cell(detail.get(), r, 9), QStringLiteral("Pass"));
    }
    EXPECT_EQ(Cell(detail.get(), frames, 8), QStringLiteral("---"));
    // The first frame's time stamp: its START's position at 20 ns a sample, near the kit's lead.
    int64_t firstStart = -1;
    for (int i = 0; i < m_ev->recordState().size() && firstStart < 0; ++i)
        if (m_ev->recordState()[i] == UART_EV::kStart)
            firstStart = m_ev->recordPos()[i];
    EXPECT_EQ(Cell(detail.get(), 0, 1), FormatEVValue(1, double(firstStart) * kPeriodPs));
    EXPECT_NEAR(double(firstStart) * kPeriodPs * 1e-12, bus.lead, 2e-6);
    EXPECT_EQ(m_ev->acquisitionIdxDetail(), 1);

    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    QTemporaryDir dir;
    QFile vcd(dir.path() + "/uart.vcd");
    ASSERT_TRUE(vcd.open(QIODevice::WriteOnly));
    vcd.write(evbus::UartVcd(bus));
    vcd.close();
    const SigrokResult sigrok =
        RunSigrokDecoder({"-i", vcd.fileName(), "-I", "vcd"}, "uart:rx=rx:baudrate=9600", "uart=rx-data");
    ASSERT_TRUE(sigrok.ok) << sigrok.error.toStdString();
    QStringList read;
    for (const auto &v : SigrokHexValues(sigrok))
        read << QStringLiteral("%1").arg(v.first, 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(shown, read);
}

// A decoder the host takes over and deletes leaves the detail table empty, and the test frees
// what it still owns (the sanitizer's leak check sees the rest).
TEST_F(UartKit, AHandedOutDecoderIsTheHosts)
{
    const evbus::UartBus bus = KitBus(9600);
    auto s = Settings(9600);
    ASSERT_TRUE(Run(bus, *s));
    const QList<dso::LaDecodeHandler *> taken = m_ev->GetReportDecoders();
    ASSERT_EQ(taken.size(), 1);
    ASSERT_NE(taken[0], nullptr);
    std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
    delete taken[0];
    std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(0));
    EXPECT_EQ(detail->rowCount(), 0);
    EXPECT_TRUE(m_ev->GetReportList().isEmpty());
    // The next acquisition's decoder is the test's again.
    ASSERT_TRUE(Run(bus, *s));
    EXPECT_NE(m_ev->shownDecoder(), nullptr);
    EXPECT_FALSE(m_ev->decoderHandedOut());
}

} // namespace
