// The data, report-table and picture exports written by the jobs into real files and read back
// by independent readers: Python's csv module for the tables, a parser of the array statements
// (and GNU Octave where installed) for the MATLAB script, Pillow for the pictures.
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "common/scope/wave/WaveBase.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstring>

using namespace wftest;

namespace {

// Writes exports from a window into a temporary folder and checks them through the script named
// here, which answers in JSON. ScaledRecord makes the samples, a WfmSubWnd carries them, the
// host's window list offers that window to the job, and SAVEAS_SETTING picks format, columns and
// units. Expected numbers come from the same record through ExpectedMicrovolts and ExpectedPs, so
// the text in the file is compared with what the wave views read. Progress and the cancel flag
// belong to the fixture and are shared by the jobs of one test.
const QString kReader = QStringLiteral("apps/scopeapp/files/tests/export_reader.py");

// One byte a sample, one channel a device (the packed format of the instruments), 1 GS/s;
// channel c holds codes c * 40 + 7 * i (mod 256) with zero code 128, offset c / 4 V,
// 3.9 mV per code and probe x10.
WAVE_DATA ScaledRecord(int channels, int64_t samples)
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.recordLength = samples;
    w.i64Item4 = samples;
    w.analogSampleRate = 1000000000;
    w.digitalSampleRate = 1000000000;
    w.i64Item7 = 1000000;
    // Not zero, so that an export that ignored it would show: ExpectedPs subtracts the value,
    // which moves each time by +250 ps.
    w.trigFineOffset = -250;
    w.channelsPerDevice = 1;
    for (int c = 0; c < channels; ++c) {
        WaveBuffer buffer = MakeWaveBuffer(samples);
        // The cast wraps at 256. For c = 2, sample 25 gives 80 + 175 = 255 and sample 26 gives
        // 262, stored as 6.
        for (int64_t i = 0; i < samples; ++i)
            (*buffer)[size_t(i)] = uint8_t(c * 40 + 7 * i);
        w.buffers.append(buffer);
        w.bufferSizes.append(samples);
        w.analogCodes.append(50);
        w.scaleRecords.append(WaveScaleRecord{128.0, 0.25 * c, 0.0039, 0.0, 10.0});
    }
    return w;
}

// What the export of sample `index` of channel `c` must read, in uV.
double ExpectedMicrovolts(const WAVE_DATA &w, int c, int64_t index)
{
    // The wave is created for this one call and freed by the unique_ptr on return.
    std::unique_ptr<WaveBase> wave(w.CreateWave(c));
    const WaveScaleRecord &s = w.scaleRecords[c];
    // Subtract the zero code, scale to volts, add the offset, and only then apply the probe
    // factor, which therefore multiplies the offset too. A code of 0 on channel 0 gives 10 *
    // (0.0039 * -128 + 0) = -4.992 V, or -4992000 uV.
    return s.probeFactor * (s.voltsPerCode * (wave->GetSample(int(index)) - s.zeroCode) + s.offset) * 1e6;
}

// Samples per channel as the views read the record.
int Length(const WAVE_DATA &w)
{
    std::unique_ptr<WaveBase> wave(w.CreateWave(0));
    return wave->GetLength();
}

// Time of a sample in picoseconds. Channel 0 stands for all channels, because an export has one
// time column that its channels share.
double ExpectedPs(const WAVE_DATA &w, int64_t index)
{
    std::unique_ptr<WaveBase> wave(w.CreateWave(0));
    return wave->IndexToTime(index) - double(w.trigFineOffset);
}

// Equal within the 9 significant digits of the export.
bool Near(double got, double want, double digits = 1e-8)
{
    // The tolerance is relative for magnitudes above 1 and absolute below, so an expected 0 does
    // not demand an exact match. With the default 1e-8 an expected 4992000 may be off by about
    // 0.05.
    return std::fabs(got - want) <= digits * std::max(1.0, std::fabs(want));
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. If the script fails, the
// failure is recorded and the caller goes on with whatever parsed; output that is not JSON gives
// an empty object, which the callers' size checks then stop at.
QJsonObject ReadBack(const QStringList &args)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(kReader, args);
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

// GoogleTest builds a new fixture for each test, so the folder, the counters and the cancel flag
// do not carry over between tests. They do carry over between jobs inside one test. The host keeps
// plain pointers to windows that are locals of the test, so host.windows must be set again before
// a job whenever those windows change.
class DataExport : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DsoDisplay display;
    FakeHost host;
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};

    QString path(const QString &name) const { return dir.filePath(name); }

    // Window labels: channel 1 "Probe A", channel 3 "1.5V-tip"; `offChannel` switched off.
    void label(WfmSubWnd &wnd, int offChannel = -1)
    {
        // Starts from the window's present parameters, so that only the names and the off bit
        // change.
        CtrlPanelParam p = wnd.ctrlParam(WfmSubWnd::kScopeMode);
        std::strcpy(p.szChannelName[0], "Probe A");
        // A zeroed name makes the export fall back on the channel number, which the tests expect
        // as "Ch 2" or "Ch 4".
        std::memset(p.szChannelName[1], 0, CtrlPanelParam::kNameSize);
        std::strcpy(p.szChannelName[2], "1.5V-tip");
        std::memset(p.szChannelName[3], 0, CtrlPanelParam::kNameSize);
        // -1 switches nothing off. The bit is ORed in so that the other bits of the channel word
        // survive.
        if (offChannel >= 0)
            p.i64ChannelWord[offChannel] |= int64_t(CtrlPanelParam::kChannelOff);
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(wnd.setCtrlParam(p, 0));
    }

    // No partial sibling beside the targets.
    void expectNoSiblings()
    {
        // Matches a name with ".part" anywhere in it, whatever follows, in the top level of the
        // folder.
        const QStringList left = QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
};

// One export and what must be read back from it. The fields must agree with each other: channels
// lists the set bits of chSel, counted from 0, without offChannel. For example chSel 0xF with
// offChannel 1 gives {0, 2, 3}.
struct TableCase
{
    const char *name;
    int type;
    // Bit n selects channel n + 1, so 0x5 is channels 1 and 3.
    uint32_t chSel;
    bool time, header, unit;
    // Indexes into ps, ns, us, ms, s and into uV, mV, V, kV; each step up divides the number by
    // 1000.
    int timeUnit, voltUnit;
    int offChannel;
    int samples;
    QStringList headerFields;   // as csv reads them
    QList<int> channels;        // exported, 0-based
    // Whether the percent must stand above 0 once the job is over.
    bool percentAdvances;
};

// Each case goes through RunSaveJob with the job table, and the file is then checked from the
// outside in: row count, line endings, header, field count and last the numbers with their units.
TEST_F(DataExport, TablesReadByCsvHoldTheChosenColumnsAndTheSamplesVolts)
{
    // The header names the unit in brackets even where the unit flag is off, as the second and
    // third cases show; that flag only adds the unit to the values.
    const QList<TableCase> cases = {
        {"txt channels 1 and 3 with ns and uV", FILE_TXT, 0x5, true, true, true, 1, 0, -1, 25,
         {"Timestamp (ns)", "Probe A (uV)", "1.5V-tip (uV)"}, {0, 2}, true},
        {"csv channel 2 alone begins every line with a comma", FILE_CSV, 0x2, false, true, false, 0, 1, -1, 25,
         {"", "Ch 2 (mV)"}, {1}, true},
        {"csv of four channels leaves the switched-off one out", FILE_CSV, 0xF, true, true, false, 2, 2, 1, 12,
         {"Timestamp (us)", "Probe A (V)", "1.5V-tip (V)", "Ch 4 (V)"}, {0, 2, 3}, true},
        {"fewer than ten rows keep the percent", FILE_CSV, 0x1, false, false, false, 0, 0, -1, 8, {}, {0}, false},
    };
    for (const TableCase &c : cases) {
        SCOPED_TRACE(c.name);
        const WAVE_DATA record = ScaledRecord(4, c.samples);
        // The row count and the sample indexes below rest on the views seeing as many samples as
        // the case asks for.
        ASSERT_EQ(Length(record), c.samples);
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        wnd.setWaveData(record);
        label(wnd, c.offChannel);
        host.windows = {&wnd};
        SAVEAS_SETTING s;
        s.iFileType = c.type;
        s.strFilePath = path(QStringLiteral("table.%1").arg(c.type == FILE_TXT ? "txt" : "csv"));
        s.uiChSel = c.chSel;
        s.fIncludeTime = c.time;
        s.fIncludeHeader = c.header;
        s.fIncludeUnit = c.unit;
        s.iTimeUnit = c.timeUnit;
        s.iVoltUnit = c.voltUnit;
        ASSERT_TRUE(RunSaveJob(host, s, 0, progress, cancel, ExportJobTable()));
        // All cases share one progress object. The last case, which must not end above 0,
        // therefore also shows that the percent of the earlier exports does not linger. In the
        // same way iDone must read 1 after each job and not add up.
        EXPECT_EQ(progress.dbPercent.load() > 0, c.percentAdvances);
        EXPECT_EQ(progress.iDone.load(), 1);

        const QJsonObject back = ReadBack({QStringLiteral("table"), s.strFilePath,
                                           c.type == FILE_TXT ? QStringLiteral("tab") : QStringLiteral(",")});
        const QJsonArray rows = back["rows"].toArray();
        const int headerRows = c.header ? 1 : 0;
        // ASSERT, because the loops below index into these rows. The first case has 25 samples and
        // a header, so 26 rows.
        ASSERT_EQ(rows.size(), c.samples + headerRows);
        for (const QJsonValue &e : back["endings"].toArray())
            EXPECT_EQ(e.toString(), QStringLiteral("crlf"));
        if (c.header) {
            QStringList got;
            for (const QJsonValue &f : rows[0].toArray())
                got << f.toString();
            EXPECT_EQ(got, c.headerFields);
        }
        const QString timeUnit = QString::fromLatin1(std::array<const char *, 5>{"ps", "ns", "us", "ms", "s"}[c.timeUnit]);
        const QString voltUnit = QString::fromLatin1(std::array<const char *, 4>{"uV", "mV", "V", "kV"}[c.voltUnit]);
        // Without a time column and without channel 1 a line starts with the separator, which csv
        // reads as an empty first field. Channel 2 alone thus gives two fields, the first one
        // empty.
        const bool emptyFirst = !c.time && !c.channels.contains(0);
        for (int k = 0; k < c.samples; ++k) {
            QJsonArray fields = rows[k + headerRows].toArray();
            ASSERT_EQ(fields.size(), (c.time || emptyFirst ? 1 : 0) + c.channels.size()) << "row " << k;
            int at = 0;
            if (c.time) {
                QString t = fields[at++].toString();
                if (c.unit) {
                    ASSERT_TRUE(t.endsWith(timeUnit)) << t.toStdString();
                    t.chop(timeUnit.size());
                }
                // Picoseconds are divided by 10 to the power 3 * unit, so 2000 ps reads 2 in ns.
                // The tolerance is tighter than for volts because times carry 12 significant
                // digits.
                EXPECT_TRUE(Near(t.toDouble(), ExpectedPs(record, k) / std::pow(10.0, 3 * c.timeUnit), 1e-11))
                    << t.toStdString();
                // Parsing the text and printing it again must give the same characters. This
                // catches padded zeros or surplus digits that the numeric comparison above would
                // let pass.
                EXPECT_EQ(t, QString::asprintf("%.12g", t.toDouble()));   // the C library's form
            } else if (emptyFirst) {
                EXPECT_EQ(fields[at++].toString(), QString());
            }
            for (int ch : c.channels) {
                QString v = fields[at++].toString();
                if (c.unit) {
                    ASSERT_TRUE(v.endsWith(voltUnit)) << v.toStdString();
                    v.chop(voltUnit.size());
                }
                // The expected value is in uV; unit 1 multiplies it by 0.001, so -4992000 uV is
                // looked for as -4992 mV.
                const double want = ExpectedMicrovolts(record, ch, k) * std::pow(10.0, -3 * c.voltUnit);
                EXPECT_TRUE(Near(v.toDouble(), want)) << "channel " << ch + 1 << " row " << k << ": " << v.toStdString();
                EXPECT_EQ(v, QString::asprintf("%.9g", v.toDouble()));
            }
        }
    }
    expectNoSiblings();
}

TEST_F(DataExport, TwoWindowsGoIntoOneCsvFileOneAfterTheOther)
{
    WfmSubWnd a(4, nullptr, &display, nullptr), b(4, nullptr, &display, nullptr);
    a.setWaveData(ScaledRecord(2, 10));
    b.setWaveData(ScaledRecord(2, 15));
    host.windows = {&a, &b};
    SAVEAS_SETTING s;
    s.iFileType = FILE_CSV;
    s.strFilePath = path(QStringLiteral("both.csv"));
    s.uiChSel = 0x1;
    s.fIncludeHeader = true;
    // Window index -1 takes all windows of the host, in list order, and iDone then counts both.
    ASSERT_TRUE(SaveDataExport(host, s, -1, progress, cancel));
    EXPECT_EQ(progress.iDone.load(), 2);
    const QJsonArray rows = ReadBack({QStringLiteral("table"), s.strFilePath, QStringLiteral(",")})["rows"].toArray();
    // Each window brings its own header. Row 0 is the first header, rows 1 to 10 its samples, row
    // 11 the second header and rows 12 to 26 the samples of the second window.
    ASSERT_EQ(rows.size(), 1 + 10 + 1 + 15);
    EXPECT_EQ(rows[11].toArray()[0].toString(), QStringLiteral("Ch 1 (uV)"));
}

TEST_F(DataExport, AFailedOrCancelledExportLeavesTheOldFileAndNoPartialOne)
{
    const QString file = path(QStringLiteral("keep.csv"));
    ASSERT_TRUE(WriteAll(file, "old contents\n"));
    SAVEAS_SETTING s;
    s.iFileType = FILE_CSV;
    s.strFilePath = file;
    s.uiChSel = 0xF;

    WfmSubWnd empty(4, nullptr, &display, nullptr);   // no acquisition: the writer fails
    host.windows = {&empty};
    EXPECT_FALSE(SaveDataExport(host, s, 0, progress, cancel));
    EXPECT_EQ(ReadAll(file), QByteArray("old contents\n"));
    EXPECT_FALSE(SaveDataExport(host, s, 3, progress, cancel));   // a window the host lacks
    // The same window without data through the MATLAB writer. The file is read again only after
    // the cancelled export below, and that comparison covers this attempt too.
    s.iFileType = FILE_MATLAB;
    EXPECT_FALSE(SaveDataExport(host, s, 0, progress, cancel));

    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setWaveData(ScaledRecord(4, 50));
    host.windows = {&wnd};
    // Cancelling does not count as a failure: the job returns true and still leaves the old file
    // in place. A caller cannot tell from the result alone that a new file was written.
    cancel = true;
    s.iFileType = FILE_CSV;
    EXPECT_TRUE(SaveDataExport(host, s, 0, progress, cancel));
    EXPECT_EQ(ReadAll(file), QByteArray("old contents\n"));

    // A folder that does not exist: nothing to write into.
    cancel = false;
    s.strFilePath = path(QStringLiteral("missing/x.csv"));
    EXPECT_FALSE(SaveDataExport(host, s, 0, progress, cancel));
    expectNoSiblings();
}

TEST_F(DataExport, MatlabScriptNamesItsArraysAsIdentifiersAndHoldsTheSamples)
{
    const WAVE_DATA record = ScaledRecord(4, 30);
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setWaveData(record);
    label(wnd, 3);   // channel 4 off
    host.windows = {&wnd};
    SAVEAS_SETTING s;
    s.iFileType = FILE_MATLAB;
    s.strFilePath = path(QStringLiteral("arrays.m"));
    s.uiChSel = 0xF;
    s.fIncludeTime = true;
    s.fIncludeUnit = true;      // ignored by this writer
    s.fIncludeHeader = true;
    s.iTimeUnit = 1;
    s.iVoltUnit = 1;
    ASSERT_TRUE(RunSaveJob(host, s, 0, progress, cancel, ExportJobTable()));
    EXPECT_GT(progress.dbPercent.load(), 0.0);

    const QJsonObject back = ReadBack({QStringLiteral("matlab"), s.strFilePath});
    QStringList order;
    for (const QJsonValue &v : back["order"].toArray())
        order << v.toString();
    // A name becomes an identifier by turning the space, the dot and the hyphen into underscores,
    // and a leading digit gets an L in front: "1.5V-tip" becomes L1_5V_tip. The unnamed channel 2
    // becomes Ch_2. Channel 4 is selected by 0xF but switched off, so it has no array.
    EXPECT_EQ(order, (QStringList{"Timestamp", "Probe_A", "Ch_2", "L1_5V_tip"}));
    const QJsonObject arrays = back["arrays"].toObject();
    const QMap<QString, int> channelOf = {{"Probe_A", 0}, {"Ch_2", 1}, {"L1_5V_tip", 2}};
    for (auto it = channelOf.begin(); it != channelOf.end(); ++it) {
        const QJsonArray values = arrays[it.key()].toArray();
        ASSERT_EQ(values.size(), 30) << it.key().toStdString();
        EXPECT_NE(values[0].toDouble(), values[29].toDouble()); // the samples differ: a real pattern
        // The voltage unit is mV, hence the division of the expected uV by 1000.
        for (int k = 0; k < 30; ++k)
            EXPECT_TRUE(Near(values[k].toDouble(), ExpectedMicrovolts(record, it.value(), k) / 1e3))
                << it.key().toStdString() << " " << k;
    }
    const QJsonArray times = arrays["Timestamp"].toArray();
    ASSERT_EQ(times.size(), 30);
    EXPECT_GT(times[1].toDouble(), times[0].toDouble());
    for (int k = 0; k < 30; ++k)
        EXPECT_TRUE(Near(times[k].toDouble(), ExpectedPs(record, k) / 1e3, 1e-11));
}

TEST_F(DataExport, OctaveRunsTheMatlabScript)
{
    const QString octave = QStandardPaths::findExecutable(QStringLiteral("octave-cli"));
    JX_REQUIRE_OR_SKIP(!octave.isEmpty(), "no octave-cli (Debian package octave)");
    const WAVE_DATA record = ScaledRecord(4, 20);
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setWaveData(record);
    // No channel is switched off here, so Ch_4 exists for the command below.
    label(wnd);
    host.windows = {&wnd};
    SAVEAS_SETTING s;
    s.iFileType = FILE_MATLAB;
    s.strFilePath = path(QStringLiteral("octave.m"));
    s.uiChSel = 0xF;
    s.fIncludeTime = true;
    ASSERT_TRUE(SaveDataExport(host, s, 0, progress, cancel));
    QProcess p;
    // Octave first prints the length of the five arrays, then two samples. It counts from 1, so
    // Probe_A(7) is sample 6 and Ch_4(20) is sample 19. Only %1 is filled in by arg; the %d and
    // %.9g reach Octave's printf as they are.
    p.start(octave, {QStringLiteral("--no-gui"), QStringLiteral("--quiet"), QStringLiteral("--eval"),
                     QStringLiteral("source('%1'); printf('%d %d %d %d %d\\n', numel(Timestamp), numel(Probe_A), "
                                    "numel(Ch_2), numel(L1_5V_tip), numel(Ch_4)); printf('%.9g %.9g\\n', Probe_A(7), Ch_4(20));")
                         .arg(s.strFilePath)});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The newline at the end of the output adds an empty last piece, so the count is checked as a
    // minimum.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("20 20 20 20 20"));
    const QStringList v = lines[1].split(QLatin1Char(' '));
    ASSERT_EQ(v.size(), 2);
    EXPECT_TRUE(Near(v[0].toDouble(), ExpectedMicrovolts(record, 0, 6)));
    EXPECT_TRUE(Near(v[1].toDouble(), ExpectedMicrovolts(record, 3, 19)));
}

TEST_F(DataExport, ReportTableCsvQuotesEveryCellAsASpreadsheetKeepsIt)
{
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    model.setData(model.index(0, 0), QStringLiteral("a,b"));
    model.setData(model.index(0, 1), QStringLiteral("plain"));
    model.setData(model.index(1, 0), QStringLiteral("say \"hi\""));
    model.setData(model.index(1, 1), QStringLiteral("5 \u03BCs"));
    QTableView *view = AddMeasurementTab(wnd, &model, QStringLiteral("Decode"));
    auto *label = new QLabel(QStringLiteral("not a table"));
    // The tab widget takes ownership of the label, so it is not deleted here.
    wnd.reportTabs()->addTab(label, QStringLiteral("Other"));
    host.windows = {&wnd};
    SAVEAS_SETTING s;
    s.iFileType = FILE_CSV_REPORT;
    s.strFilePath = path(QStringLiteral("report.csv"));
    // The index is looked up and not written as a number, since it depends on the tabs the window
    // already has.
    s.iReportIdx = wnd.reportTabs()->indexOf(view);
    ASSERT_TRUE(RunSaveJob(host, s, 0, progress, cancel, ExportJobTable()));

    const QJsonObject back = ReadBack({QStringLiteral("table"), s.strFilePath, QStringLiteral(",")});
    const QJsonArray rows = back["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    auto fields = [&](int r) {
        QStringList out;
        for (const QJsonValue &f : rows[r].toArray())
            out << f.toString();
        return out;
    };
    // Each line ends with a separator, so csv sees an empty third field after the two columns.
    EXPECT_EQ(fields(0), (QStringList{"Name", "Value", ""}));
    // A data cell is written as ="text", so that a spreadsheet keeps it as text. The cell with a
    // comma is the exception and reads back as plain a,b.
    EXPECT_EQ(fields(1), (QStringList{"a,b", "=\"plain\"", ""}));
    // Quotes inside the ="..." form are doubled, and the micro sign is written as the letter u.
    EXPECT_EQ(fields(2), (QStringList{"=\"say \"\"hi\"\"\"", "=\"5 us\"", ""}));
    const QJsonArray endings = back["endings"].toArray();
    ASSERT_EQ(endings.size(), 3);
    // The header line ends in a bare line feed while the first data row ends in CR LF; the two are
    // checked apart for that reason.
    EXPECT_EQ(endings[0].toString(), QStringLiteral("lf"));
    EXPECT_EQ(endings[1].toString(), QStringLiteral("crlf"));

    // A tab without a table, and one that does not exist.
    const QByteArray before = ReadAll(s.strFilePath);
    s.iReportIdx = wnd.reportTabs()->indexOf(label);
    EXPECT_FALSE(SaveDataExport(host, s, 0, progress, cancel));
    s.iReportIdx = 99;
    EXPECT_FALSE(SaveDataExport(host, s, 0, progress, cancel));
    EXPECT_EQ(ReadAll(s.strFilePath), before);
    expectNoSiblings();
}

// Answers the job's questions about pictures with values the test sets, and records the background
// switches in the order they come. The grabbed area is always 320 by 240, a size no other case
// expects, so a grab can be told from a drawn waveform.
class PictureHost : public FakeHost
{
public:
    QSize configured;
    bool autoSaving = false;
    QList<bool> inverted;
    QSize pictureSize() const override { return configured; }
    bool isAutoSaving() const override { return autoSaving; }
    void setInvertedBackground(bool on) override { inverted.append(on); }
    QPixmap grabDisplayArea(WfmSubWnd *) override
    {
        QPixmap p(320, 240);
        p.fill(Qt::darkBlue);
        return p;
    }
};

TEST_F(DataExport, PicturesOpenInPillowAtTheirSizes)
{
    // The expected sizes hold the rules. While auto-saving, the configured 1024 x 768 is ignored
    // in favour of 800 x 600. Otherwise a configured 0 falls back on that default for its own
    // dimension only, so 640 x 0 gives 640 x 600. A grabbed display area keeps its own size.
    struct Case
    {
        int type;
        QSize configured;
        bool autoSaving, waveformOnly;
        const char *format;
        QSize size;
    } cases[] = {
        {FILE_PNG, QSize(1024, 768), true, true, "PNG", QSize(800, 600)},
        {FILE_BMP, QSize(640, 0), false, true, "BMP", QSize(640, 600)},
        {FILE_JPG, QSize(0, 0), false, true, "JPEG", QSize(800, 600)},
        {FILE_PNG, QSize(0, 0), false, false, "PNG", QSize(320, 240)},   // the grabbed display area
    };
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setWaveData(ScaledRecord(4, 1000));
    PictureHost pictures;
    pictures.windows = {&wnd};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        pictures.configured = c.configured;
        pictures.autoSaving = c.autoSaving;
        // The list only grows, so without this the second case would find four entries where two
        // are expected.
        pictures.inverted.clear();
        SAVEAS_SETTING s;
        s.iFileType = c.type;
        // The last case has the same path as the first and writes over its PNG; reading 320 x 240
        // shows that the file was replaced.
        s.strFilePath = path(QStringLiteral("picture") + saveopt::extensionOf(c.type));
        s.fWaveformOnly = c.waveformOnly;
        s.fInvertBackground = true;
        ASSERT_TRUE(RunSaveJob(pictures, s, 0, progress, cancel, ExportJobTable()));
        // The inverted background must be switched on for the picture and off again afterwards,
        // whether the waveform is drawn or the display is grabbed.
        EXPECT_EQ(pictures.inverted, (QList<bool>{true, false}));
        const QJsonObject back = ReadBack({QStringLiteral("picture"), s.strFilePath});
        EXPECT_EQ(back["format"].toString(), QString::fromLatin1(c.format));
        EXPECT_EQ(back["width"].toInt(), c.size.width());
        EXPECT_EQ(back["height"].toInt(), c.size.height());
    }
    // A folder that does not exist: the job fails and leaves nothing.
    SAVEAS_SETTING s;
    s.iFileType = FILE_PNG;
    s.strFilePath = path(QStringLiteral("missing/p.png"));
    s.fWaveformOnly = true;
    EXPECT_FALSE(SaveWaveformPicture(pictures, s, 0, progress, cancel));
    expectNoSiblings();
}

} // namespace
