// The raw-data files of "Save RAW Data", with the plug-in's own code in the test process on a
// generated capture: one file a line of active video holding that line's bytes; a data folder
// that cannot be written still gives the whole report, and one notice.
#include "plugins/dec_itu656/tests/Itu656Stream.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/notice/RecordingNoticeSink.h"

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"
#include "testing/decodehost/FreshBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

extern "C" int32_t Analysis(_PLUGINCFG *cfg);
extern "C" int32_t DefaultSettings(_PLUGINCFG *cfg);

using namespace Itu656Stream;

namespace {

// The sample callback has no context argument, so the capture reaches it through this pointer. It
// must refer to a living Capture whenever Analysis() runs.
const Capture *g_capture = nullptr;
int64_t sample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
std::string g_report;
// Accepts a null pointer by adding nothing. The text goes in by count, so it need not end in a
// zero byte.
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_report.append(bytes, count);
    return true;
}

class Itu656RawFiles : public ::testing::Test
{
protected:
    Itu656RawFiles() : m_cfg(FreshBlock()) {}

    // Runs one complete decode with raw saving on. The block keeps pointers to the capture
    // callback, the collector and m_stop after the call, and g_capture keeps the address of the
    // capture, so the caller must hold the capture alive for as long as it goes on decoding.
    int Decode(const Capture &capture, const QString &folder)
    {
        EXPECT_EQ(DefaultSettings(m_cfg.get()), 1);
        _PLUGINCFG &cfg = *m_cfg;
        // Set after DefaultSettings(), so that the defaults cannot overwrite the option.
        cfg.dwSettings[2] = 1; // Save RAW Data
        g_capture = &capture;
        cfg.pfnSample = &sample;
        cfg.pfnReportLine = &collectLine;
        // Cleared for each run; otherwise ReportLines() would add up the lines of successive
        // decodes.
        g_report.clear();
        cfg.pStopWord = &m_stop;
        cfg.u64SampleRate = 100000000;
        cfg.i64Marks[0] = capture.End();
        cfg.u64ChangeCount = capture.ChangeCount();
        std::snprintf(cfg.szReportName, sizeof cfg.szReportName, "itu656_raw_test");
        const QByteArray text = (folder + "/").toUtf8();
        StoreMsgInfo(0, text.constData());
        return Analysis(&cfg);
    }
    // Counts line ends, so a last line without a newline would not be included.
    int ReportLines() const
    {
        int n = 0;
        for (char c : g_report)
            n += c == '\n';
        return n;
    }

    std::unique_ptr<_PLUGINCFG> m_cfg;
    uint32_t m_stop = 0;
};

// Builds lines of 16, 24 and 32 words from seeds 7, 8 and 9. Both length and content differ, so a
// file holding the wrong line cannot match.
Stream threeLines(std::vector<std::vector<uint32_t>> *lines)
{
    Stream s;
    lines->resize(3);
    s.Blanking(6);
    for (int l = 0; l < 3; ++l)
        s.Sav().Active(16 + 8 * l, &(*lines)[size_t(l)], uint32_t(7 + l)).Eav().Blanking(12);
    return s;
}

} // namespace

TEST_F(Itu656RawFiles, EachFileHoldsOneLinesActiveBytes)
{
    std::vector<std::vector<uint32_t>> lines;
    const Stream s = threeLines(&lines);
    const Capture capture = s.ToCapture();
    QTemporaryDir folder;
    RecordingNoticeSink sink;
    ASSERT_GT(Decode(capture, folder.path()), 0);
    EXPECT_TRUE(sink.Notices().empty());
    const QStringList files = QDir(folder.path()).entryList({"ITU656_*.bin"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    for (int l = 0; l < 3; ++l) {
        const QString name = files.filter(QString("(%1).bin").arg(l)).value(0);
        ASSERT_FALSE(name.isEmpty()) << l;
        EXPECT_TRUE(QRegExp("ITU656_\\d{8}_\\d{6}_\\d+\\(\\d\\)\\.bin").exactMatch(name)) << name.toStdString();
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray expected;
        for (uint32_t w : lines[size_t(l)])
            expected.append(char(w & 0xFF));
        EXPECT_EQ(f.readAll(), expected) << l;
    }
    // Without the option no file is written.
    QTemporaryDir other;
    // Decode() would switch the option back on, so this run calls Analysis() directly and relies
    // on the callbacks, marks and rate that the first run left in the block.
    m_cfg->dwSettings[2] = 0;
    g_capture = &capture;
    const QByteArray text = (other.path() + "/").toUtf8();
    StoreMsgInfo(0, text.constData());
    ASSERT_GT(Analysis(m_cfg.get()), 0);
    EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Itu656RawFiles, AnUnwritableFolderStillGivesTheWholeReportAndOneNotice)
{
    std::vector<std::vector<uint32_t>> lines;
    const Stream s = threeLines(&lines);
    const Capture capture = s.ToCapture();
    QTemporaryDir good;
    Decode(capture, good.path());
    // The run into a usable folder gives the reference count. Requiring more than four lines keeps
    // two nearly empty reports from passing as equal.
    const int whole = ReportLines();
    ASSERT_GT(whole, 4);
    // Created after the first run, so it is there for the second decode only. Three lines of video
    // fail to save, yet a single notice is expected.
    RecordingNoticeSink sink;
    Decode(capture, good.path() + "/no/such/folder");
    EXPECT_EQ(ReportLines(), whole);
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].text.contains("raw data file"));
}
