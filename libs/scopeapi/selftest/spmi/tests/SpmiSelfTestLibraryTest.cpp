// The SPMI analog self test end to end: through the built library loaded by hand and its export
// resolved by name (nothing of the library linked in), on a fresh work folder with the SPMI
// decoder plug-in below it as the library expects, and in-process over the real SPMI EV test.
#include "libs/scopeapi/scopeapi.h"

#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"
#include "libs/scopeapi/selftest/spmi/SpmiSelfTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

// A work folder with plugin/x64/dec_spmi.so below it; the current folder is the work folder
// while the object lives (the decoder catalogue looks below the current folder).
class SpmiWorkFolder
{
public:
    SpmiWorkFolder()
    {
        m_ok = m_root.isValid() && QDir().mkpath(m_root.path() + "/plugin/x64") &&
               QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_spmi.so", m_root.path() + "/plugin/x64/dec_spmi.so");
        m_previous = QDir::currentPath();
        m_ok = m_ok && QDir::setCurrent(m_root.path());
    }
    ~SpmiWorkFolder() { QDir::setCurrent(m_previous); }
    bool ok() const { return m_ok; }
    QString path() const { return m_root.path() + "/"; }

private:
    QTemporaryDir m_root;
    QString m_previous;
    bool m_ok = false;
};

// The lines of a correct run's status text, as the self test's parts fix them.
void ExpectACorrectRun(const QString &text, const QString &work, bool result)
{
    EXPECT_TRUE(result) << text.toStdString();
    const QStringList lines = text.split('\n');
    ASSERT_GE(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], "analog_samples=4139 duration_us=8.278 config_ok=1 digital_ok=1 decode_ok=1 ev_ok=1 html_ok=1 "
                        "filter_detail_ok=1")
        << text.toStdString();
    // Decoded fields: their count and where the first and last lie inside the traces.
    const QStringList fields = lines[1].split(' ');
    ASSERT_EQ(fields.size(), 3) << lines[1].toStdString();
    ASSERT_TRUE(fields[0].startsWith("decode_fields="));
    const long long count = fields[0].mid(14).toLongLong();
    const long long first = fields[1].mid(15).toLongLong();
    const long long last = fields[2].mid(14).toLongLong();
    EXPECT_GT(count, 20) << lines[1].toStdString();
    EXPECT_TRUE(fields[1].startsWith("first_boundary=") && fields[2].startsWith("last_boundary="));
    EXPECT_GE(first, 0);
    EXPECT_LE(first, last);
    EXPECT_LT(last, 4139);
    const QString page = work + "Temp/EV/SPMI_Analog_HTML_Report/SPMI_Analog_HTML_Report_Combined.html";
    EXPECT_TRUE(lines[2].startsWith("html_ok=1 html_full=1 html_bytes=")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(" html_items=10 detail_sections=10 embedded_images=41 external_images=30 "
                                  "uncombined_ok=1 html_path=" + page))
        << lines[2].toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lines[2].contains(QString(" html_bytes=%1 ").arg(file.size())));

    // The overview: ten passing parameters, the clock at 25 MHz between its limits.
    ASSERT_EQ(lines.size(), 4 + 10 + 2) << text.toStdString();
    EXPECT_EQ(lines[3], "overview rows=10 cols=10");
    const QStringList names = {"f<sub>SCLK</sub>",   "t<sub>SCLKOH</sub>", "t<sub>SCLKOL</sub>", "t<sub>SCLKOTR</sub>",
                               "t<sub>SDATAOTR</sub>", "t<sub>D</sub>",    "t<sub>S</sub>",      "t<sub>H</sub>",
                               "V<sub>OL</sub>",     "V<sub>OH</sub>"};
    for (int r = 0; r < 10; ++r) {
        const QStringList cells = lines[4 + r].split('|');
        ASSERT_EQ(cells.size(), 10) << lines[4 + r].toStdString();
        EXPECT_EQ(cells[0], names[r]);
        EXPECT_EQ(cells[9], "Pass") << lines[4 + r].toStdString();
        EXPECT_GT(cells[8].toLongLong(), 0) << lines[4 + r].toStdString();
        if (r > 0) {
            EXPECT_EQ(cells[2], "---");
            EXPECT_EQ(cells[3], "---");
        }
    }
    const QStringList clock = lines[4].split('|');
    EXPECT_EQ(clock[1], "SCLK Frequency");
    EXPECT_EQ(clock[2], "32.000 KHz");
    EXPECT_EQ(clock[3], "26.000 MHz");
    EXPECT_EQ(clock[4], "25.000 MHz");
    EXPECT_EQ(clock[5], "25.000 MHz");
    EXPECT_EQ(clock[6], "25.000 MHz");
    EXPECT_EQ(lines[9].split('|').value(1), "SDATA Output Valid Time");
    // The detail of the clock: one transaction (the filter keeps slave 7), command 31h.
    EXPECT_EQ(lines[14], "detail rows=1 cols=10");
    const QStringList detail = lines[15].split('|');
    ASSERT_EQ(detail.size(), 10) << lines[15].toStdString();
    EXPECT_EQ(detail[2], "31h");
    EXPECT_EQ(detail[9], "Pass");
}

TEST(SpmiSelfTestLibrary, TheExportRunsTheWholePathThroughTheBuiltLibrary)
{
    QLibrary lib(QStringLiteral(JX_BUILD_DIR "/lib/libscopeapi.so"));
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    auto run = reinterpret_cast<decltype(&DsoAPI_RunSPMIAnalogSelfTest)>(lib.resolve("DsoAPI_RunSPMIAnalogSelfTest"));
    ASSERT_NE(run, nullptr);
    SpmiWorkFolder work;
    ASSERT_TRUE(work.ok());
    std::vector<char> out(1 << 16, 'x');
    const bool result = run(work.path().toLocal8Bit().constData(), out.data(), int(out.size()));
    ExpectACorrectRun(QString::fromLocal8Bit(out.data()), work.path(), result);

    // A second run on the same folder rewrites the same pages and pictures.
    std::fill(out.begin(), out.end(), 'x');
    EXPECT_TRUE(run(work.path().toLocal8Bit().constData(), out.data(), int(out.size())));
    EXPECT_EQ(QDir(work.path() + "Temp/EV/SPMI_Analog_HTML_Report").entryList({"Pic_*.png"}, QDir::Files).size(), 30);

    // Cut at 16 bytes; bad arguments leave the buffer alone.
    std::fill(out.begin(), out.end(), 'x');
    EXPECT_TRUE(run(work.path().toLocal8Bit().constData(), out.data(), 16));
    EXPECT_EQ(std::string(out.data()), "analog_samples=");
    EXPECT_EQ(out[16], 'x');
    std::fill(out.begin(), out.end(), 'x');
    EXPECT_FALSE(run(work.path().toLocal8Bit().constData(), out.data(), 1));
    EXPECT_FALSE(run(nullptr, out.data(), 100));
    EXPECT_FALSE(run(work.path().toLocal8Bit().constData(), nullptr, 100));
    EXPECT_EQ(out[0], 'x');
}

TEST(SpmiSelfTestLibrary, InProcessTheRealSpmiTestGivesTheSameRunAndAPreIdleOf1000)
{
    ASSERT_TRUE(RegisterSPMIEV());
    SpmiWorkFolder work;
    ASSERT_TRUE(work.ok());
    std::vector<char> out(1 << 16, 'x');
    // Without the trailing separator: the self test adds it.
    QString folder = work.path();
    folder.chop(1);
    bool result = RunSpmiSelfTest(folder.toLocal8Bit().constData(), out.data(), int(out.size()));
    ExpectACorrectRun(QString::fromLocal8Bit(out.data()), work.path(), result);

    qputenv("SPMI_ANALOG_PREIDLE_SAMPLES", "1000");
    std::fill(out.begin(), out.end(), 'x');
    result = RunSpmiSelfTest(folder.toLocal8Bit().constData(), out.data(), int(out.size()));
    qunsetenv("SPMI_ANALOG_PREIDLE_SAMPLES");
    const QString text = QString::fromLocal8Bit(out.data());
    EXPECT_TRUE(result) << text.toStdString();
    EXPECT_TRUE(text.startsWith("analog_samples=5039 duration_us=10.078 config_ok=1 digital_ok=1 decode_ok=1 ev_ok=1 "
                                "html_ok=1 filter_detail_ok=1\n"))
        << text.left(200).toStdString();
}

} // namespace
