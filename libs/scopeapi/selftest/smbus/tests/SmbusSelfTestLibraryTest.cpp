// The SMBus analog self test through the built library, bound by name as an automation program
// binds it, on a work folder of its own with the decoder plug-ins where the library looks for
// them: the four version lines, the three scenarios with the counts of the simulated exchange,
// the argument errors and a short buffer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

using SelfTest = bool (*)(const char *, char *, int32_t);

class SmbusSelfTestLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(m_root.path() + "/plugin/x64"));
        for (const char *plugin : {"dec_i2c.so", "dec_smbus.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + plugin,
                                    m_root.path() + "/plugin/x64/" + plugin));
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_root.path()));
        m_lib.setFileName(QStringLiteral(JX_BUILD_DIR "/lib/libscopeapi.so"));
        ASSERT_TRUE(m_lib.load()) << m_lib.errorString().toStdString();
        m_run = reinterpret_cast<SelfTest>(m_lib.resolve("DsoAPI_RunSMBusAnalogSelfTest"));
        ASSERT_NE(m_run, nullptr);
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QTemporaryDir m_root;
    QString m_previous;
    QLibrary m_lib;
    SelfTest m_run = nullptr;
};

// The whole text of one run through the export, split into its lines.
QStringList RunLines(SelfTest run, const QString &folder, bool *ok)
{
    std::vector<char> out(65536, 'x');
    const QByteArray native = QDir::toNativeSeparators(folder).toLocal8Bit();
    *ok = run(native.constData(), out.data(), int32_t(out.size()));
    return QString::fromLocal8Bit(out.data()).split('\n');
}

// The verdicts of one scenario: every time parameter, the frequency and both levels pass (or,
// strict, every result of them fails), the pass flag is set, and the report walk saw fifteen
// overview rows with a detail model each over the three START rows.
void ExpectVerdicts(const QStringList &lines, int first, const QString &name, int version, bool strict)
{
    SCOPED_TRACE(name.toStdString());
    ASSERT_GE(lines.size(), first + 18);
    EXPECT_TRUE(lines[first].startsWith(QString("scenario=%1 spec=%2 samples=199260 ").arg(name).arg(version)))
        << lines[first].toStdString();
    EXPECT_TRUE(lines[first].endsWith(" result_ok=1")) << lines[first].toStdString();
    for (int k = 1; k <= 15; ++k) {
        const QString line = lines[first + k];
        const QString count = line.section(' ', 1, 1).section('=', 1);
        const QString fail = line.section(' ', -1).section('=', 1);
        EXPECT_GT(count.toInt(), 0) << line.toStdString();
        EXPECT_EQ(fail, strict ? count : QString("0")) << line.toStdString();
    }
    EXPECT_TRUE(lines[first + 13].startsWith("freq count=32 ")) << lines[first + 13].toStdString();
    EXPECT_TRUE(lines[first + 14].startsWith("VLow count=42 ")) << lines[first + 14].toStdString();
    EXPECT_TRUE(lines[first + 15].startsWith("VHigh count=43 ")) << lines[first + 15].toStdString();
    EXPECT_EQ(lines[first + 16], "removed_items_empty=1");
    EXPECT_TRUE(lines[first + 17].endsWith(" overview_rows=15 detail_items=15 detail_start_rows=3"))
        << lines[first + 17].toStdString();
}

// Everything the simulated exchange asks of a correct SMBus EV test, flags and counts.
void ExpectScenario(const QStringList &lines, int first, const QString &name, int version, bool strict)
{
    ExpectVerdicts(lines, first, name, version, strict);
    SCOPED_TRACE(name.toStdString());
    ASSERT_GE(lines.size(), first + 18);
    EXPECT_EQ(lines[first].toStdString(),
              QString("scenario=%1 spec=%2 samples=199260 decode_fields=18 counts_ok=1 numeric_ok=1 result_ok=1")
                  .arg(name)
                  .arg(version)
                  .toStdString());
    const int counts[12] = {3, 1, 10, 14, 2, 35, 34, 36, 36, 6, 8, 1};
    for (int k = 0; k < 12; ++k) {
        const QString line = lines[first + 1 + k];
        EXPECT_TRUE(line.startsWith(QString("time[%1] count=%2 ").arg(k).arg(counts[k]))) << line.toStdString();
    }
    EXPECT_EQ(lines[first + 17].toStdString(), "reports_ok=1 overview_rows=15 detail_items=15 detail_start_rows=3");
}

const char *const kVersionLines[4] = {
    "config-version=0 ok=1 speed=0 tHD_min_ps=300000 timing_mV=800..2100 edge_mV=650..2250 dc_mV=800..2100",
    "config-version=1 ok=1 speed=0 tHD_min_ps=0 timing_mV=800..1350 edge_mV=650..1500 dc_mV=800..1350",
    "config-version=2 ok=1 speed=0 tHD_min_ps=0 timing_mV=650..1500 edge_mV=650..1500 dc_mV=800..1350",
    "config-version=3 ok=1 speed=0 tHD_min_ps=0 timing_mV=800..1350 edge_mV=650..1500 dc_mV=800..1350",
};

TEST_F(SmbusSelfTestLibrary, TheVersionsAndTheVerdictsOfEveryScenarioComeOut)
{
    bool ok = false;
    const QStringList lines = RunLines(m_run, m_root.path() + "/app", &ok);
    ASSERT_EQ(lines.size(), 4 + 3 * 18) << lines.join('\n').toStdString();
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(lines[v].toStdString(), kVersionLines[v]);
    ExpectVerdicts(lines, 4, "smbus20-screenshot-pass", 0, false);
    ExpectVerdicts(lines, 22, "screenshot-pass", 3, false);
    ExpectVerdicts(lines, 40, "strict-fail", 3, true);
    EXPECT_TRUE(QDir(m_root.path() + "/app/Temp/EV").exists());
}

// The whole self test through the library: every scenario with the exchange's counts and every
// flag set.
TEST_F(SmbusSelfTestLibrary, EveryScenarioPassesWithTheCountsOfTheExchange)
{
    bool ok = false;
    const QStringList lines = RunLines(m_run, m_root.path() + "/app", &ok);
    ASSERT_EQ(lines.size(), 4 + 3 * 18) << lines.join('\n').toStdString();
    ExpectScenario(lines, 4, "smbus20-screenshot-pass", 0, false);
    ExpectScenario(lines, 22, "screenshot-pass", 3, false);
    ExpectScenario(lines, 40, "strict-fail", 3, true);
    EXPECT_TRUE(ok) << lines.join('\n').toStdString();
}

TEST_F(SmbusSelfTestLibrary, BadArgumentsLeaveTheBufferAndAShortBufferGetsTheTextsStart)
{
    char out[16];
    std::memset(out, 'x', sizeof out);
    const QByteArray folder = (m_root.path() + "\\work").toLocal8Bit(); // a Windows separator
    EXPECT_FALSE(m_run(nullptr, out, 16));
    EXPECT_FALSE(m_run(folder.constData(), nullptr, 16));
    EXPECT_FALSE(m_run(folder.constData(), out, 1));
    EXPECT_FALSE(m_run(folder.constData(), out, -5));
    for (char c : out)
        ASSERT_EQ(c, 'x');
    m_run(folder.constData(), out, 16);
    EXPECT_STREQ(out, "config-version=");
    // The separator was turned into "/": the test's work folder lies below <root>/work.
    EXPECT_TRUE(QDir(m_root.path() + "/work/Temp/EV").exists());
}

} // namespace
