// The I2S test end to end on the EV bus kit's traffic: the kit's three analog lines played through
// the simulated oscilloscope's front end at 1, 2 and 4 ns a sample (the instrument's channel
// groups set the rate), the capture set-up of the test, decoded by the shipped I2S plug-in. The
// timings come from the kit's edge geometry (a Python model), the levels from its plateaus, the
// words from sigrok's i2s decoder reading the kit's value-change dump; never from the test's own
// walk.
#include "libs/scopeapi/ev/serial/i2s/tests/I2sEvKit.h"

#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBusI2s.h"
#include "testing/sigrok/SigrokCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

using namespace i2stest;
using serialtest::Miss;

const std::vector<std::pair<uint32_t, uint32_t>> kFrames = {{0x1234, 0xABCD}, {0x0F0F, 0x8001}, {0x7FFF, 0x5A5A}};

evbus::I2sBus KitBus()
{
    evbus::I2sBus bus;
    bus.frames = kFrames;
    bus.shape.rise = bus.shape.fall = 10e-9;
    bus.noise = 0.003;
    bus.seed = 4;
    return bus;
}

class I2sKit : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Make()); }

    // A fresh test on an instrument of four channels in `groups` groups: the settings, the capture
    // set-up, one period of the kit's lines, prepare, analyse, commit.
    bool Run(const evbus::I2sBus &bus, EV_SETTINGS &settings, int groups)
    {
        RegisterI2SEV();
        m_ev.reset(static_cast<I2S_EV *>(VirtualEV::Create("I2S", m_folder.app())));
        m_param = Instrument(4, groups);
        const evbus::I2sAnalog lines = evbus::I2sAnalogLines(bus);
        return serialtest::RunKitAcquisition(*m_ev, settings, m_param, {lines.sck, lines.ws, lines.sd}, lines.period,
                                             500000, -3.5, m_folder.app(), m_wave);
    }

    WorkFolder m_folder;
    std::unique_ptr<I2S_EV> m_ev;
    CtrlPanelParam m_param;
    std::unique_ptr<WAVE_DATA> m_wave;
};

TEST_F(I2sKit, TimesLevelsAndWordsAsTheKitSays)
{
    const evbus::I2sBus bus = KitBus();
    const QJsonObject model = serialtest::KitModel("testing/evbus/evbus_i2s.py", evbus::I2sDescription(bus), {"3.3"});
    const QJsonObject timings = model["timings"].toObject();
    const struct
    {
        int groups;
        int64_t rate;
    } layouts[] = {{4, 1000000000}, {2, 500000000}, {1, 250000000}};
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.rate);
        auto s = Settings();
        // The kit's setups of 146 ns fail a maximum of 80 ns; its holds pass a minimum of 0.
        SetLimits(*s, 1, 10, 0, 80000);
        SetLimits(*s, 1, 11, 0, 1000000);
        ASSERT_TRUE(Run(bus, *s, layout.groups));
        ASSERT_EQ(m_param.i64SampleRate, layout.rate);
        const double T = 1e12 / double(layout.rate);

        // The decoder's words: the lead's word, then the frames' words in order.
        QList<int> words;
        for (int i = 0; i < m_ev->wordKind().size(); ++i)
            if (m_ev->wordKind()[i] == 1)
                words << i;
        ASSERT_EQ(words.size(), 7);
        for (size_t k = 0; k < 2 * kFrames.size(); ++k) {
            const int i = words[int(k) + 1];
            EXPECT_EQ(m_ev->wordChannel()[i], k % 2 ? 0 : 1) << k;
            EXPECT_EQ(m_ev->wordData()[i], k % 2 ? kFrames[k / 2].second : kFrames[k / 2].first) << k;
        }

        ASSERT_FALSE(m_ev->results(0, 0).isEmpty());
        const double f = timings["f_sck"].toArray().at(0).toDouble();
        for (const EV_MEAS_RECORD &r : m_ev->results(0, 0))
            EXPECT_NEAR(1e12 / r.value, 1e12 / f, T) << r.value;
        const struct
        {
            const char *name;
            int param;
        } params[] = {{"t_hc", 0},      {"t_lc", 1},   {"t_r", 2},    {"t_f", 3},     {"t_d_sckws", 4}, {"t_d_scksd", 5},
                      {"t_s_ws", 7},    {"t_h_ws", 8}, {"t_s_sd", 10}, {"t_h_sd", 11}};
        for (const auto &p : params) {
            SCOPED_TRACE(p.name);
            const QJsonArray expected = timings[p.name].toArray();
            ASSERT_FALSE(expected.isEmpty());
            ASSERT_FALSE(m_ev->results(1, p.param).isEmpty());
            for (const EV_MEAS_RECORD &r : m_ev->results(1, p.param))
                EXPECT_LE(Miss(r.value, expected), T) << r.value;
        }
        // Each SD edge and each WS edge gives one setup time (to the SCK rise that takes it) and
        // one hold time.
        const int sdSetups = m_ev->results(1, 10).size(), sdHolds = m_ev->results(1, 11).size();
        EXPECT_LE(std::abs(sdSetups - sdHolds), 1) << sdSetups << " " << sdHolds;
        EXPECT_LE(std::abs(m_ev->results(1, 7).size() - m_ev->results(1, 8).size()), 1);
        for (const EV_MEAS_RECORD &r : m_ev->results(1, 10))
            EXPECT_EQ(r.pass, 0);
        for (const EV_MEAS_RECORD &r : m_ev->results(1, 11))
            EXPECT_EQ(r.pass, 1);

        // The plateaus within the front end's code step (500 mV/div over 256 codes of ten
        // divisions), the noise, and the ramps' samples past the edge levels.
        const double step = 5.0 / 256 * 1e6 + 3 * 3000 + 0.03 * 3300000;
        const QJsonObject levels = model["levels"].toObject();
        for (int p : {0, 1}) {
            ASSERT_FALSE(m_ev->results(2, p).isEmpty());
            for (const EV_MEAS_RECORD &r : m_ev->results(2, p))
                EXPECT_NEAR(r.value, levels[p ? "high" : "low"].toDouble() * 1e6, step);
        }
        // A phase's extremes are its plateau's, within the code step and the noise: none of the
        // samples on the edges that begin and end it.
        const double plateau = 5.0 / 256 * 1e6 + 3 * 3000;
        for (int p : {0, 1})
            for (const EV_MEAS_RECORD &r : m_ev->results(2, p)) {
                EXPECT_NEAR(r.packetMin, levels[p ? "high" : "low"].toDouble() * 1e6, plateau) << "V " << p;
                EXPECT_NEAR(r.packetMax, levels[p ? "high" : "low"].toDouble() * 1e6, plateau) << "V " << p;
            }

        // The detail of the SCK rise: one row per word with its channel and value, its time
        // stamp at the sample period.
        std::unique_ptr<QStandardItemModel> overview(m_ev->GetOverviewModel());
        ASSERT_EQ(Cell(overview.get(), 3, 0), QStringLiteral("t<sub>R</sub>"));
        std::unique_ptr<QStandardItemModel> detail(m_ev->GetDetailModel(3));
        ASSERT_EQ(detail->rowCount(), 7);
        const QStringList data = {"L: 1234", "R: ABCD", "L: 0F0F", "R: 8001", "L: 7FFF", "R: 5A5A"};
        for (int r = 1; r < 7; ++r) {
            EXPECT_EQ(Cell(detail.get(), r, 2), data[r - 1]);
            EXPECT_EQ(Cell(detail.get(), r, 1), FormatEVValue(1, double(m_ev->wordPos()[words[r]]) * T));
            EXPECT_EQ(Cell(detail.get(), r, 9), QStringLiteral("Pass"));
        }
    }
}

TEST_F(I2sKit, SigrokReadsTheIntendedWords)
{
    if (!SigrokCliAvailable())
        GTEST_SKIP() << "sigrok-cli is not installed";
    QTemporaryDir dir;
    QFile vcd(dir.path() + "/i2s.vcd");
    ASSERT_TRUE(vcd.open(QIODevice::WriteOnly));
    vcd.write(evbus::I2sVcd(KitBus()));
    vcd.close();
    const SigrokResult sigrok = RunSigrokDecoder({"-i", vcd.fileName(), "-I", "vcd"}, "i2s:sck=sck:ws=ws:sd=sd", "");
    ASSERT_TRUE(sigrok.ok) << sigrok.error.toStdString();
    QStringList read;
    const QRegularExpression word(QStringLiteral("^(Left|Right) channel: ([0-9a-fA-F]+)$"));
    for (const SigrokAnnotation &a : sigrok.annotations) {
        const QRegularExpressionMatch m = word.match(a.text);
        if (m.hasMatch())
            read << QStringLiteral("%1 %2").arg(m.captured(1).left(1), m.captured(2).right(4).toUpper());
    }
    EXPECT_EQ(read, (QStringList{"L 1234", "R ABCD", "L 0F0F", "R 8001", "L 7FFF", "R 5A5A"}));
}

} // namespace
