// The waveform file crossing real boundaries: files our writer saves are walked by an
// independent Python reader, files a Python writer makes in older versions are loaded by our
// reader, header codes come from real files, and round trips go through real windows holding
// an acquisition of the demo instrument.
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/reports/JxRptTableView.h"
#include "apps/scopeapp/waveform/RefChInfoHelper.h"
#include "apps/scopeapp/waveform/WfmPositionRange.h"
#include "common/scope/wave/WaveBase.h"
#include "common/stream/jXDataStream.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <map>
#include <string>

using namespace wftest;

namespace {

// Saves waveform files through SaveWaveformFile and loads them through LoadWaveformFile, with a
// FakeHost supplying the windows and recording what a load hands back. To check a saved file apart
// from the program's reader, WalkFile runs a Python script whose key=value output becomes the map
// that the tests query. Older versions take the other direction: a Python writer builds the file
// and the program loads it. The host holds plain pointers to windows on a test's stack, so its
// window list is emptied or replaced before another window takes part.
std::map<std::string, std::string> Fields(const QByteArray &out)
{
    std::map<std::string, std::string> fields;
    for (const QByteArray &line : out.split('\n')) {
        // The line is cut at its first equals sign, so a value may contain more of them. Lines
        // without one, or with nothing before it, are dropped.
        const int eq = line.indexOf('=');
        if (eq > 0)
            fields[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    return fields;
}

std::map<std::string, std::string> WalkFile(const QString &path)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/files/tests/mow_reader.py"), {path});
    // The check is not fatal, so a failed script still returns the fields it printed. Asking the
    // map for an absent key gives an empty text and also inserts the key, which matters to a later
    // count().
    EXPECT_TRUE(run.ok()) << run;
    return Fields(run.out);
}

int HeaderCode(const QString &path, bool withPath, int *version = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    jXDataStream s(&f);
    return wavefile::ReadWaveFileHeader(s, withPath ? path : QString(), version);
}

bool SameSamples(const WAVE_DATA &a, const WAVE_DATA &b)
{
    // Sizes, channel codes and the number of buffers are compared first, so the loop can use one
    // index and one length for both records.
    if (a.bufferSizes != b.bufferSizes || a.analogCodes != b.analogCodes || a.recordLength != b.recordLength ||
        a.buffers.size() != b.buffers.size())
        return false;
    for (int i = 0; i < a.buffers.size(); ++i) {
        const int64_t n = a.bufferSizes.value(i);
        // A channel without samples may have a null buffer, as PatternRecord makes it, so it is
        // skipped before a buffer is touched.
        if (n == 0)
            continue;
        if (!a.buffers[i] || !b.buffers[i] || std::memcmp(a.buffers[i]->data(), b.buffers[i]->data(), size_t(n)) != 0)
            return false;
    }
    return true;
}

// Gives each test its own folder, display and host. The windows are locals of the test body, so
// they are destroyed before the display they point to; the pointers left in the host are stale
// from then on.
class WaveFile : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Each call has its own progress and a cancel flag that is not set. Tests about cancelling or
    // progress call SaveWaveformFile themselves because they need to see or set those objects.
    bool save(const QString &file, bool settingsOnly, int index = 0)
    {
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        return SaveWaveformFile(host, file, index, settingsOnly, progress, cancel);
    }
    bool load(const QString &file, WfmSubWnd &into)
    {
        // The window is added to the list, not put in place of it. A test that wants it to be the
        // host's single window clears the list first.
        host.windows.append(&into);
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        return LoadWaveformFile(host, file, progress, cancel);
    }

    QTemporaryDir m_dir;
    DsoDisplay display;
    FakeHost host;
};

TEST_F(WaveFile, APythonReaderWalksEverySectionOfAFullSave)
{
    DemoScope scope;
    ASSERT_TRUE(scope.open());
    WAVE_DATA wave;
    ASSERT_TRUE(scope.acquire(&wave));
    WfmSubWnd wnd(4, &scope.ctrl, &display, nullptr);
    wnd.setWaveData(wave);
    std::unique_ptr<QStandardItemModel> model = MeasurementModel();
    AddMeasurementTab(wnd, model.get());
    wnd.setMeasResultArray(QByteArray("result-bytes"));
    host.windows = {&wnd};
    host.current = &wnd;
    // The values differ from each other, so two layout fields written in the wrong order would
    // show up in the reader's output.
    host.layout = {1200, 800, {700, 500}, {300}, {640, 160}, true};
    host.renderer = QByteArray(33, 'r');
    host.tested = 77;
    // Two serials for three devices: the host answers N/A for the third, and that text must reach
    // the file. The device parameter is 100 plus the index, hence 101 for device 1.
    host.serials = QStringList{QStringLiteral("SN12345"), QStringLiteral("SN2")};
    host.deviceCount = 3;
    const QString file = path("full.MOW");
    ASSERT_TRUE(save(file, false));

    auto f = WalkFile(file);
    EXPECT_EQ(f["version"], "22");
    EXPECT_EQ(f["magic"], std::to_string(0x16178B13));
    // The header carries the length of the whole file; loading relies on it to notice a file that
    // was cut short.
    EXPECT_EQ(f["size_field"], f["file_size"]);
    EXPECT_EQ(f["software"], std::to_string(0x0001094C));
    EXPECT_EQ(f["devices"], "3");
    EXPECT_EQ(f["serial0"], "SN12345");
    EXPECT_EQ(f["serial2"], "N/A");
    EXPECT_EQ(f["param1"], "101");
    EXPECT_EQ(f["windows"], "1");
    EXPECT_EQ(f["reserved_null"], "1");
    EXPECT_EQ(f["trig_pairs"], std::to_string(wnd.trigTypeIds().size()));
    EXPECT_EQ(f["settings_only"], "0");
    EXPECT_EQ(f["has_wave"], "1");
    EXPECT_EQ(f["record_length"], std::to_string(wave.recordLength));
    EXPECT_EQ(f["table"], "1");
    EXPECT_EQ(f["rows"], "2");
    EXPECT_EQ(f["cols"], "3");
    EXPECT_EQ(f["headers"], "Type|Current|Average");
    // The cell that was not set in the model is told apart from an empty text and arrives as null.
    EXPECT_EQ(f["cells"], "Freq(CH1)|1.5kHz|1.4kHz|Vpp(CH1)|2V|<null>");
    // One key is kept per row, taken from its first cell. The second row has none, so its key is
    // null as well.
    EXPECT_EQ(f["keys"], QByteArray("key0").toHex().toStdString() + "|<null>");
    EXPECT_EQ(f["result_bytes"], "12");
    EXPECT_EQ(f["width"], "1200");
    EXPECT_EQ(f["split1"], "700,500");
    EXPECT_EQ(f["split2"], "300");
    EXPECT_EQ(f["wndsplit"], "640,160");
    EXPECT_EQ(f["meas_panel"], "1");
    EXPECT_EQ(f["renderer_bytes"], "33");
    EXPECT_EQ(f["mark_flag"], "0");
    EXPECT_EQ(f["test_count"], "77");
    EXPECT_EQ(f["trailing"], "0");
}

TEST_F(WaveFile, AFullSaveLoadsBackTheSameSamplesSettingsAndBlocks)
{
    DemoScope scope;
    ASSERT_TRUE(scope.open());
    WAVE_DATA wave;
    ASSERT_TRUE(scope.acquire(&wave));
    WfmSubWnd wnd(4, &scope.ctrl, &display, nullptr);
    wnd.setWaveData(wave);
    // The settings are taken as a copy, changed and handed back, so the window has values that
    // differ from those it started with. If the list has fewer than four time divisions, the
    // present one is used.
    CtrlPanelParam s = wnd.ctrlParam(0);
    s.SetTimeDiv(s.listTimeDiv.value(3, s.i64TimeDiv));
    s.dbPosition[1] = 1.5;
    ASSERT_TRUE(wnd.setCtrlParam(s, 0));
    std::unique_ptr<QStandardItemModel> model = MeasurementModel();
    AddMeasurementTab(wnd, model.get());
    wnd.setMeasResultArray(QByteArray("result-bytes"));
    host.windows = {&wnd};
    host.current = &wnd;
    host.layout = {1000, 700, {1, 2}, {3}, {4, 5}, false};
    host.renderer = QByteArray("state");
    host.tested = 5;
    const QString file = path("round.MOW");
    ASSERT_TRUE(save(file, false));

    FakeHost saved = host;
    // A fresh host forgets the layout, renderer state and test count given to the save, so the
    // values checked below can have come from the file alone. It also drops the pointer to the
    // first window.
    host = FakeHost();
    WfmSubWnd back(4, &scope.ctrl, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    EXPECT_EQ(host.loadedVersion, 22);
    EXPECT_TRUE(SameSamples(back.waveData(), wnd.waveData()));
    EXPECT_EQ(back.ctrlParam(0).i64TimeDiv, s.i64TimeDiv);
    EXPECT_EQ(back.ctrlParam(0).dbPosition[1], 1.5);
    // A loaded window does not take up running; its run state is 0.
    EXPECT_EQ(back.ctrlParam(0).iRunState, 0);
    EXPECT_EQ(back.loadedFile(), file);
    EXPECT_EQ(back.windowName(), file);
    EXPECT_EQ(back.measResultArray(), QByteArray("result-bytes"));
    ASSERT_TRUE(back.hasSavedMeas());
    auto table = back.savedMeasTable();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Current"));
    EXPECT_EQ(table->index(0, 1).data().toString(), QStringLiteral("1.5kHz"));
    // Role 256 is Qt::UserRole, where the model keeps the row's key beside the visible text.
    EXPECT_EQ(table->index(0, 0).data(256).toByteArray(), QByteArray("key0"));
    EXPECT_TRUE(host.layoutLoaded);
    EXPECT_EQ(host.loadedLayout.width, 1000);
    EXPECT_EQ(host.loadedLayout.windowSplitter, (QList<int32_t>{4, 5}));
    EXPECT_EQ(host.loadedRenderer, QByteArray("state"));
    EXPECT_EQ(host.marksCleared, 1);
    EXPECT_EQ(host.tested, 5u);
}

TEST_F(WaveFile, ASettingsOnlyFileHoldsNoWaveformAndShowsTheNamesWithDashes)
{
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setWaveData(PatternRecord(2, 100));
    std::unique_ptr<QStandardItemModel> model = MeasurementModel();
    AddMeasurementTab(wnd, model.get());
    host.windows = {&wnd};
    host.current = &wnd;
    const QString file = path("Env_SN12345.MOW");
    ASSERT_TRUE(save(file, true));
    auto f = WalkFile(file);
    EXPECT_EQ(f["settings_only"], "1");
    // count() is used because reading the field with brackets would insert it. The reader prints
    // no such field for a settings-only file.
    EXPECT_EQ(f.count("has_wave"), 0u);
    // The first column keeps the measurement names and the other columns turn into dashes,
    // including the cell that was null in the model.
    EXPECT_EQ(f["cells"], "Freq(CH1)|---|---|Vpp(CH1)|---|---");

    // The first window is taken out so that the load deals with the new window alone.
    host.windows.clear();
    WfmSubWnd back(4, nullptr, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    EXPECT_FALSE(back.hasWaveData());
    auto table = back.savedMeasTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->index(1, 0).data().toString(), QStringLiteral("Vpp(CH1)"));
    EXPECT_EQ(table->index(1, 2).data().toString(), QStringLiteral("---"));
}

// The measurement tab in either Chinese form: its view shows the headers translated, and the
// file keeps the analysis library's English ones, which every language reads back.
TEST_F(WaveFile, AMeasurementTableShownInChineseIsSavedWithItsEnglishHeaders)
{
    // These are the headers as the model holds them. The translated lists below have the same
    // order, so the columns can be compared by position.
    const QStringList english = {"Type", "Current", "Average", "Minimum", "Maximum", "STD", "Ref. Counter", "Acq. Counter"};
    struct Form
    {
        const char *file;
        QStringList shown;
    };
    const Form forms[] = {
        {"dso_lang_zh_CN.qm", {"类型", "当前值", "平均值", "最小值", "最大值", "标准差", "参考计数", "采集计数"}},
        {"dso_lang_zh_TW.qm", {"類型", "當前值", "平均值", "最小值", "最大值", "標準差", "參考計數", "擷取計數"}},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(DSO_LANG_DIR "/") + QLatin1String(form.file)));
        // Installed before the window is made and removed after the save, so both the display and
        // the writing happen while the translation is active. A save that took its texts from the
        // view would therefore write Chinese.
        QCoreApplication::installTranslator(&translator);
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        QStandardItemModel model(1, english.size());
        model.setHorizontalHeaderLabels(english);
        for (int c = 0; c < english.size(); ++c)
            model.setItem(0, c, new QStandardItem(c == 0 ? QStringLiteral("Frequency(CH1)") : QStringLiteral("1")));
        wnd.showReport(QStringLiteral("Measurement"), &model, 2, 0, nullptr);
        ASSERT_NE(wnd.measRptView(), nullptr);
        QStringList shown;
        for (int c = 0; c < english.size(); ++c)
            shown << wnd.measRptView()->model()->headerData(c, Qt::Horizontal).toString();
        // Joined texts are compared so that a mismatch prints the full row of headers at once.
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), form.shown.join(QLatin1Char('|')).toStdString());
        host.windows = {&wnd};
        host.current = &wnd;
        const QString file = path("chinese.MOW");
        ASSERT_TRUE(save(file, true));
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(WalkFile(file)["headers"], english.join(QLatin1Char('|')).toStdString());
    }
}

// The type column in either Chinese form: the view shows the library's measurement names, edges
// and edge words translated, and its tab its title, and the file keeps the English texts (the
// save finds the table under its English title); a name of the user's own and a text of another
// form are shown as they stand.
TEST_F(WaveFile, AMeasurementTypeShownInChineseIsSavedInEnglish)
{
    const QStringList headers = {"Type", "Current", "Average", "Minimum", "Maximum", "STD", "Ref. Counter", "Acq. Counter"};
    // The texts cover different forms: an edge word after the channel, two channels, an edge
    // inside the name, a bare number instead of a channel, a user's own name, and plain dashes.
    // The last two must pass through untranslated.
    const QStringList english = {"Frequency(CH1, Edge: Rise)", "Period(CH2, Edge: Fall)", "Delay(CH1 - CH2)",
                                 "Rise Edge Count(CH3)", "Vrms(4)", "My Item(CH1)", "---"};
    struct Form
    {
        const char *file;
        const char *tab;
        QStringList shown;
    };
    const Form forms[] = {
        {"dso_lang_zh_CN.qm", "测量",
         {"频率(CH1, 边沿: 上升沿)", "周期(CH2, 边沿: 下降沿)", "延迟(CH1 - CH2)", "上升边沿计数(CH3)", "均方根值(4)",
          "My Item(CH1)", "---"}},
        {"dso_lang_zh_TW.qm", "量測",
         {"頻率(CH1, 邊緣: 上升緣)", "週期(CH2, 邊緣: 下降緣)", "延遲(CH1 - CH2)", "上升邊緣計數(CH3)", "均方根值(4)",
          "My Item(CH1)", "---"}},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(DSO_LANG_DIR "/") + QLatin1String(form.file)));
        QCoreApplication::installTranslator(&translator);
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        QStandardItemModel model(english.size(), headers.size());
        model.setHorizontalHeaderLabels(headers);
        for (int r = 0; r < english.size(); ++r)
            for (int c = 0; c < headers.size(); ++c)
                model.setItem(r, c, new QStandardItem(c == 0 ? english[r] : QStringLiteral("1")));
        // The report is given its English title; the view translates the tab text, as checked
        // below, while the save still has to recognise the tab as the measurement one.
        wnd.showReport(QStringLiteral("Measurement"), &model, 2, 0, nullptr);
        ASSERT_NE(wnd.measRptView(), nullptr);
        QStringList shown;
        for (int r = 0; r < english.size(); ++r)
            shown << wnd.measRptView()->model()->index(r, 0).data().toString();
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), form.shown.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(wnd.reportTabs()->tabText(0).toStdString(), std::string(form.tab));
        host.windows = {&wnd};
        host.current = &wnd;
        const QString file = path("chinese-types.MOW");
        // A settings-only save is enough here, since it replaces the values with dashes but keeps
        // the type column.
        ASSERT_TRUE(save(file, true));
        QCoreApplication::removeTranslator(&translator);
        const std::string cells = WalkFile(file)["cells"];
        // The separator is part of the search, so a type has to end where its cell ends. Other
        // columns follow the type, so it has a separator even in the last row.
        for (const QString &type : english)
            EXPECT_NE(cells.find(type.toStdString() + "|"), std::string::npos) << type.toStdString() << " in " << cells;
    }
}

TEST_F(WaveFile, TheMeasurementTabIsFoundInAnyCaseAndItsAbsenceWritesFalseAndANullArray)
{
    // The titles show that letter case does not matter but the whole title must match: one extra
    // letter at the end is enough for no table. A null title stands for a window without a report
    // tab.
    struct Case
    {
        const char *title;
        bool table;
    } cases[] = {{"measurement", true}, {"MEASUREMENT", true}, {"Measurements", false}, {nullptr, false}};
    for (const Case &c : cases) {
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        std::unique_ptr<QStandardItemModel> model = MeasurementModel();
        if (c.title)
            AddMeasurementTab(wnd, model.get(), QString::fromLatin1(c.title));
        // The result bytes are set in each case, so the null array in the file comes from the
        // missing tab and not from missing data.
        wnd.setMeasResultArray(QByteArray("abc"));
        host.windows = {&wnd};
        host.current = &wnd;
        const QString file = path("tab.MOW");
        ASSERT_TRUE(save(file, false));
        auto f = WalkFile(file);
        EXPECT_EQ(f["table"], c.table ? "1" : "0") << (c.title ? c.title : "none");
        EXPECT_EQ(f["result_null"], c.table ? "0" : "1") << (c.title ? c.title : "none");
        if (!c.table) {
            host.windows.clear();
            WfmSubWnd back(4, nullptr, &display, nullptr);
            // The window starts with a table of its own, which makes the check meaningful: loading
            // a file that says it has no table must remove the old one.
            back.setSavedMeasTable(std::make_shared<QStandardItemModel>(1, 1));
            ASSERT_TRUE(load(file, back));
            EXPECT_FALSE(back.hasSavedMeas());
        }
    }
}

TEST_F(WaveFile, AnEvOrPowerSequenceWindowStoresItsStandardSlot)
{
    for (int mode : {1, 2}) {
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        // Slot 0 gets 2.25 and the slot of the mode under test gets -3.0, so the loaded value
        // tells which of the two was written.
        CtrlPanelParam standard = wnd.ctrlParam(0);
        standard.dbPosition[0] = 2.25;
        ASSERT_TRUE(wnd.setCtrlParam(standard, 0));
        CtrlPanelParam other = wnd.ctrlParam(mode);
        other.dbPosition[0] = -3.0;
        ASSERT_TRUE(wnd.setCtrlParam(other, mode));
        // Setting the parameters of a mode also makes it the window's current one. Without this
        // the test would not show that the save passes over the current slot in favour of slot 0.
        ASSERT_EQ(wnd.workMode(), mode);
        host.windows = {&wnd};
        host.current = &wnd;
        const QString file = path("mode.MOW");
        ASSERT_TRUE(save(file, true));
        host.windows.clear();
        WfmSubWnd back(4, nullptr, &display, nullptr);
        ASSERT_TRUE(load(file, back));
        EXPECT_EQ(back.ctrlParam(0).dbPosition[0], 2.25) << mode;
    }
}

TEST_F(WaveFile, HeaderCodesComeFromRealFiles)
{
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    host.windows = {&wnd};
    host.current = &wnd;
    const QString good = path("good.MOW");
    ASSERT_TRUE(save(good, true));
    const QByteArray bytes = ReadAll(good);

    // Writes a changed copy of the good file under its own name and returns the path, so the table
    // below can build its files in place.
    auto variant = [&](const char *name, QByteArray b) {
        const QString p = path(name);
        EXPECT_TRUE(WriteAll(p, b));
        return p;
    };
    QByteArray v23 = bytes;
    // The version takes the first four bytes with the highest byte first, so byte 3 turns 22 into
    // 23, one above what the program writes.
    v23[3] = char(23);
    QByteArray analyser = bytes;
    // The next four bytes are the magic number. This value is recognised and gets code 257, while
    // the arbitrary one below is refused with 256.
    analyser.replace(4, 4, QByteArray::fromHex("16118B03"));
    QByteArray other = bytes;
    other.replace(4, 4, QByteArray::fromHex("12345678"));
    // The row that opens short.MOW without a path depends on the row before it having written the
    // file; the entries of a braced list are evaluated in order. The file of six bytes holds the
    // whole version but half of the magic number, so it gets the same code as a foreign file.
    struct Case
    {
        QString file;
        bool withPath;
        int code;
    } cases[] = {
        {good, true, 0},
        {variant("v23.MOW", v23), true, 258},
        {variant("analyser.MOW", analyser), true, 257},
        {variant("other.MOW", other), true, 256},
        {variant("short.MOW", bytes.left(bytes.size() - 1)), true, 259},
        {path("short.MOW"), false, 0},
        {variant("tiny.MOW", bytes.left(6)), true, 256},
        {variant("empty.MOW", QByteArray()), true, 256},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HeaderCode(c.file, c.withPath), c.code) << c.file.toStdString() << " " << c.withPath;
    int version = -1;
    // The file lacks its last byte, so the size in its header no longer matches, yet the caller
    // still learns the version.
    EXPECT_EQ(HeaderCode(path("short.MOW"), true, &version), 259);
    EXPECT_EQ(version, 22); // stored before the size check
}

// A roll-mode record read back gets a display span from -50 s to whichever is later: five
// divisions past its position, or the end of its first channel.
TEST_F(WaveFile, ARollRecordLoadedBackSetsTheRollDisplaySpan)
{
    // In the second row the position wins: 250000 + 5 * 1000000 = 5250000, while 100 samples of
    // 1000 ps end near 100000. In the third, five divisions come to just 50 and 5000 samples end
    // near 5000000, so the record wins. The first row lacks the roll flag and keeps both ends at
    // 0.
    struct Case
    {
        const char *what;
        bool roll;
        int64_t timeDiv, position;
        int64_t samples;
        int64_t start, end; // end -1: the first channel's length times 1000 ps
    } cases[] = {
        {"standard record: no span", false, 1000000, 0, 100, 0, 0},
        {"five divisions past the position", true, 1000000, 250000, 100, kWfmPositionLower, 5250000},
        {"a long record reaches its end", true, 10, 0, 5000, kWfmPositionLower, -1},
    };
    for (const Case &c : cases) {
        WfmSubWnd wnd(4, nullptr, &display, nullptr);
        WAVE_DATA w = PatternRecord(2, c.samples);
        // The time division and position travel inside the waveform record, not in the window's
        // settings, so the span has to be worked out from the loaded record.
        w.i64Item7 = c.timeDiv;
        w.acqHorzPosition = c.position;
        if (c.roll)
            w.flags |= kWaveRollFlag;
        wnd.setWaveData(w);
        host.windows = {&wnd};
        host.current = &wnd;
        const QString file = path("roll.MOW");
        ASSERT_TRUE(save(file, false)) << c.what;
        host.windows.clear();
        WfmSubWnd back(4, nullptr, &display, nullptr);
        ASSERT_TRUE(load(file, back)) << c.what;
        int64_t end = c.end;
        if (end < 0) {
            // The wave object belongs to the caller, so it is held in a unique_ptr and released at
            // the end of the block.
            std::unique_ptr<WaveBase> first(back.waveData().CreateWave(0));
            ASSERT_TRUE(first) << c.what;
            // With a division of 10 the right side is 50 / 1000, which is 0 in whole numbers, so
            // this asks for a first channel that is not empty.
            ASSERT_GT(first->GetLength(), 5 * c.timeDiv / 1000) << c.what;
            // The length is widened to 64 bits before it is multiplied by the 1000 ps between
            // samples.
            end = int64_t(first->GetLength()) * 1000; // 1 GS/s
        }
        EXPECT_EQ(back.ctrlParam(0).i64RollSpanStart, c.start) << c.what;
        EXPECT_EQ(back.ctrlParam(0).i64RollSpanEnd, end) << c.what;
    }
}

// The hardware road: a simulated instrument behind the USB layer takes the acquisition, the
// window saves it, a new window loads it and holds the same samples.
TEST_F(WaveFile, AnAcquisitionOfASimulatedScopeRoundTripsWithItsSamples)
{
    // The bench is made before the control object and so outlives it, which keeps the simulated
    // instrument in place for as long as the control may use it.
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(502, "ZS-MOW1");
    o.controller.storeMode = 1;
    // Channel 0 gives codes 0 to 49, channel 1 gives 60 to 109, and channel 3 would end at 229.
    // The ranges do not overlap and fit in 8 bits, so exchanged channels could not pass for equal.
    o.sample = [](int c, int64_t k) { return uint8_t(c * 60 + k % 50); };
    bench.plug(o);
    DsoHwCtrl ctrl{QString()};
    using namespace DsoHwOrdinal;
    ASSERT_EQ(HwOrdinal<DevList>(kScanDevices)(&ctrl).size(), 1);
    ASSERT_EQ(HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("ZS-MOW1")}), 1);
    CtrlPanelParam s;
    s.SetDefault();
    s.SetChannelLayout(1, 4);
    s.i64RecordLength = 10000;
    for (int k = 0; k < 4; ++k) {
        // Channels 0 and 1 are on and the other two are off, so the saved record comes from a
        // mixed set-up.
        s.i64ChannelWord[k] = k < 2 ? 0 : CtrlPanelParam::kChannelOff;
        s.dbProbeFactor[k] = 1.0;
        s.i64VoltDiv[k] = 200000;
    }
    ASSERT_TRUE(HwOrdinal<Apply>(kApplySettings)(&ctrl, s));
    ASSERT_TRUE(HwOrdinal<RunFn>(kRun)(&ctrl, 1));
    // The data is reached through a pointer obtained from the control object. It is read up to the
    // last comparison, which is why the devices are closed after that and not before.
    const WAVE_DATA *acquired = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
    ASSERT_TRUE(acquired && acquired->dataPresent);
    WfmSubWnd wnd(4, &ctrl, &display, nullptr);
    wnd.setWaveData(acquired);
    host.windows = {&wnd};
    host.current = &wnd;
    const QString file = path("sim.MOW");
    ASSERT_TRUE(save(file, false));
    // The size stored in the file is checked by the Python reader too, since a mistake shared by
    // our writer and loader would cancel out in the round trip.
    EXPECT_EQ(WalkFile(file)["buffer_bytes"], std::to_string(acquired->bufferSizes.value(0)));
    host.windows.clear();
    WfmSubWnd back(4, &ctrl, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    EXPECT_TRUE(SameSamples(back.waveData(), *acquired));
    HwOrdinal<Flag>(kCloseDevices)(&ctrl);
}

// Older files made by the Python writer around a settings record and an acquisition.
class OldVersions : public WaveFile
{
protected:
    // Returns the path of a file in the wanted version. Settings and waveform are written by the
    // program's own code to two side files, and the script wraps them in that version's layout.
    // The output name is fixed, so a second call replaces the first file.
    QString make(int version, int columns = 8, bool marks = false)
    {
        // This window serves just as a source of valid settings; it is gone when the function
        // returns.
        WfmSubWnd source(4, nullptr, &display, nullptr);
        CtrlPanelParam s = source.ctrlParam(0);
        s.dbPosition[2] = -1.25;
        MeasItem item;
        item.type = 0;   // frequency-like: unit base, class 2
        MeasItem second;
        second.type = 2; // micro base, class 0
        // Two items of different types, in this order, because the conversion of old results takes
        // the class of each row from the item at the same position.
        s.listMeasItem = {item, second};
        const QString settings = path("settings.bin");
        const QString wave = path("wave.bin");
        EXPECT_TRUE(WriteAll(settings, CtrlPanelParam::Save(s)));
        // Kept in the fixture so that a test can compare the loaded samples with those that went
        // into the file.
        m_record = PatternRecord(2, 64);
        QByteArray waveBytes;
        {
            // The block ends the stream before the bytes are written out.
            jXDataStream ws(&waveBytes, QIODevice::WriteOnly);
            EXPECT_TRUE(m_record.WriteTo(ws, nullptr, nullptr, true, true));
        }
        EXPECT_TRUE(WriteAll(wave, waveBytes));
        const QString out = path("old.MOW");
        // The script takes its arguments by position: output, version, settings, waveform, number
        // of table columns, and whether to add a mark block.
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/scopeapp/files/tests/mow_writer.py"),
            {out, QString::number(version), settings, wave, QString::number(columns), marks ? "1" : "0"});
        EXPECT_TRUE(run.ok()) << run;
        return out;
    }
    WAVE_DATA m_record;
};

TEST_F(OldVersions, Version14LoadsSettingsAndWaveformAndNothingAfter)
{
    const QString file = make(14);
    WfmSubWnd back(4, nullptr, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    EXPECT_EQ(host.loadedVersion, 14);
    EXPECT_TRUE(SameSamples(back.waveData(), m_record));
    // The settings block was made by the current Save call, so a wrong offset in the old layout
    // would show here as a wrong position.
    EXPECT_EQ(back.ctrlParam(0).dbPosition[2], -1.25);
    // The file's trigger list is empty (T = 0): the window's objects stay as they were.
    EXPECT_EQ(back.ctrlParam(0).listTrigType, back.trigTypeIds());
    EXPECT_FALSE(back.hasSavedMeas());
    EXPECT_FALSE(host.layoutLoaded);
    EXPECT_FALSE(host.rendererLoaded);
    // Marks are cleared even though a file this old restores neither a table, a layout nor a
    // renderer state.
    EXPECT_EQ(host.marksCleared, 1);
}

TEST_F(OldVersions, Version16RestoresTheLayoutButNotTheRendererState)
{
    const QString file = make(16);
    WfmSubWnd back(4, nullptr, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    EXPECT_TRUE(host.layoutLoaded);
    EXPECT_EQ(host.loadedLayout.width, 1200);
    EXPECT_EQ(host.loadedLayout.mainSplitter1, (QList<int32_t>{700, 500}));
    EXPECT_TRUE(host.loadedLayout.measPanelVisible);
    // Version 16 stops short of the renderer state, which the version 17 test expects to be
    // loaded.
    EXPECT_FALSE(host.rendererLoaded);
}

TEST_F(OldVersions, Version17WithSevenColumnsGetsEightAndConvertedResults)
{
    // Seven columns lack the reference count. The loader adds it as column 6 and moves the
    // acquisition count to column 7, so both show 12 below.
    const QString file = make(17, 7);
    WfmSubWnd back(4, nullptr, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    EXPECT_TRUE(host.rendererLoaded);
    auto table = back.savedMeasTable();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->columnCount(), 8);
    EXPECT_EQ(table->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Ref. Count"));
    EXPECT_EQ(table->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Acq. Count"));
    EXPECT_EQ(table->index(0, 6).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(table->index(0, 7).data().toString(), QStringLiteral("12"));
    // The stored result bytes are replaced by the converted rows.
    const QByteArray result = back.measResultArray();
    // Must be settled before the parsing below, which would make no sense of the stored text.
    ASSERT_NE(result, QByteArray("stored-result-bytes"));
    // The stream takes a pointer to a byte array that is not const. It is opened for reading, so
    // the array is not changed.
    jXDataStream r(const_cast<QByteArray *>(&result), QIODevice::ReadOnly);
    qint64 rows = 0;
    r >> rows;
    ASSERT_EQ(rows, 2);
    // Row 0 ("1.5kHz" ... acquisition count 12 as the last kept text): the record's fields.
    bool first = false;
    qint32 two = 0, acq = 0, klass = 0;
    double zero = 1, sum = 0, current = 0, maximum = 0, minimum = 0, average = 0, zero2 = 1, stdDev = 0;
    r >> first >> two >> zero >> sum >> current >> maximum >> minimum >> average >> zero2 >> stdDev >> acq >> klass;
    EXPECT_TRUE(first);
    EXPECT_EQ(two, 2);
    // The texts of the table become plain numbers in base units: 1.5kHz gives 1500 and 1.4kHz
    // gives 1400.
    EXPECT_DOUBLE_EQ(current, 1500.0);
    EXPECT_DOUBLE_EQ(average, 1400.0);
    EXPECT_DOUBLE_EQ(minimum, 1000.0);
    EXPECT_DOUBLE_EQ(maximum, 2000.0);
    EXPECT_DOUBLE_EQ(stdDev, 10.0);
    EXPECT_EQ(acq, 12);
    // The old table has no sum, so it is rebuilt from count and average: 12 * 1400 = 16800.
    EXPECT_DOUBLE_EQ(sum, 12 * 1400.0);
    EXPECT_EQ(klass, 2);  // the first item's type
    // Row 1 takes its class from the item at its own position (type 2: micro base, class 0).
    qint32 z = 0;
    bool t = false;
    double d = 0;
    qint64 ref = 0;
    // The rest of row 0 has to be read in full to arrive at row 1: three 32-bit numbers, a flag,
    // ten doubles, then the 64-bit reference count. The order and widths must match the record
    // exactly, or the fields after them shift.
    r >> z >> z >> z >> t;
    for (int i = 0; i < 10; ++i)
        r >> d;
    r >> ref;
    EXPECT_EQ(ref, 12); // seven stored columns: the acquisition count stands in for the reference count
    r >> first >> two >> zero >> sum >> current >> maximum >> minimum >> average >> zero2 >> stdDev >> acq >> klass;
    EXPECT_EQ(klass, 0);
    EXPECT_DOUBLE_EQ(current, 2e6); // "2V" in microvolts
}

TEST_F(OldVersions, Version20WithAMarkBlockIsReadPastItAndVersion21SetsTheCount)
{
    // Both files carry a mark block. Version 21 also has a test count after the older content, so
    // reading 42 there shows that the block was passed over by its exact length.
    for (int version : {20, 21}) {
        // A new host for each version sets the count and the clear counter back to 0, so the
        // second round does not see results of the first.
        host = FakeHost();
        const QString file = make(version, 8, true);
        WfmSubWnd back(4, nullptr, &display, nullptr);
        ASSERT_TRUE(load(file, back)) << version;
        EXPECT_EQ(host.marksCleared, 1);
        EXPECT_EQ(host.tested, version == 21 ? 42u : 0u) << version;
        // From these versions the result bytes are taken as stored, unlike version 17 with seven
        // columns, where they are rebuilt from the table.
        EXPECT_EQ(back.measResultArray(), QByteArray("stored-result-bytes"));
    }
}

TEST_F(WaveFile, AFileTypeOutsideTheTableWritesNothing)
{
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    host.windows = {&wnd};
    host.current = &wnd;
    // A negative number, 11 and a much larger one all have to be refused before a file is created.
    for (int type : {-1, 11, 99}) {
        SAVEAS_SETTING setting;
        setting.iFileType = type;
        setting.strFilePath = path("nothing.MOW");
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        EXPECT_FALSE(RunSaveJob(host, setting, 0, progress, cancel)) << type;
        EXPECT_FALSE(QFileInfo::exists(setting.strFilePath)) << type;
    }
    // An empty folder also rules out temporary files under other names, which the check on the
    // chosen path would miss.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    SAVEAS_SETTING wfm;
    // The same call with a valid type succeeds, which shows that the refusals above come from the
    // type and not from the host or the folder.
    wfm.iFileType = FILE_WFM;
    wfm.fSettingOnly = true;
    wfm.strFilePath = path("chosen.MOW");
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    EXPECT_TRUE(RunSaveJob(host, wfm, 0, progress, cancel));
    EXPECT_EQ(WalkFile(wfm.strFilePath)["settings_only"], "1");
}

TEST_F(WaveFile, ACancelledSaveKeepsTheOldFileAndACancelledLoadAnswersTrue)
{
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setWaveData(PatternRecord(4, 4096));
    host.windows = {&wnd};
    host.current = &wnd;
    const QString file = path("keep.MOW");
    ASSERT_TRUE(WriteAll(file, QByteArray("old contents")));
    _FILE_SAVE_PROGRESS progress;
    // The flag is set before the save starts. The answer is still true, because a cancelled job is
    // not a failed one; a caller that needs to know whether a file was written must look at the
    // flag.
    FileJobCancel cancel{true};
    EXPECT_TRUE(SaveWaveformFile(host, file, 0, false, progress, cancel));
    EXPECT_EQ(ReadAll(file), QByteArray("old contents"));
    // No partly written sibling is left beside the old file after a cancel.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.MOW")});

    // This save has its own cancel flag, which is not set, so a complete file exists and the empty
    // window below is due to the cancelled load.
    ASSERT_TRUE(save(path("whole.MOW"), false));
    WfmSubWnd back(4, nullptr, &display, nullptr);
    host.windows.append(&back);
    _FILE_SAVE_PROGRESS loadProgress;
    FileJobCancel stop{true};
    EXPECT_TRUE(LoadWaveformFile(host, path("whole.MOW"), loadProgress, stop));
    EXPECT_FALSE(back.hasWaveData());
    // The job is counted as done even though it stopped early, so something waiting for the
    // progress to finish does not hang.
    EXPECT_EQ(loadProgress.iDone.load(), 1);
}

TEST_F(WaveFile, AWindowIndexOfMinusOneSavesEveryWindowAndTheReaderLoadsTheFirst)
{
    // The windows differ in channels and samples, so a mix-up is easy to see. The second is the
    // current one, which shows that -1 does not mean the current window.
    WfmSubWnd a(4, nullptr, &display, nullptr), b(4, nullptr, &display, nullptr);
    a.setWaveData(PatternRecord(1, 50));
    b.setWaveData(PatternRecord(2, 80));
    host.windows = {&a, &b};
    host.current = &b;
    const QString file = path("both.MOW");
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    ASSERT_TRUE(SaveWaveformFile(host, file, -1, false, progress, cancel));
    // Progress is counted in windows, two in total and two done.
    EXPECT_EQ(progress.iTotal.load(), 2);
    EXPECT_EQ(progress.iDone.load(), 2);
    EXPECT_EQ(WalkFile(file)["windows"], "2");
    host.windows.clear();
    WfmSubWnd back(4, nullptr, &display, nullptr);
    ASSERT_TRUE(load(file, back));
    // The fields are compared one by one before SameSamples, because its single answer would not
    // tell which of them differs.
    const WAVE_DATA got = back.waveData(), want = a.waveData();
    EXPECT_EQ(got.bufferSizes, want.bufferSizes);
    EXPECT_EQ(got.analogCodes, want.analogCodes);
    EXPECT_EQ(got.recordLength, want.recordLength);
    EXPECT_EQ(got.buffers.size(), want.buffers.size());
    EXPECT_TRUE(SameSamples(got, want));
}

TEST_F(WaveFile, ASaveIntoAMissingFolderOrWithoutItsWindowFailsAndWritesNothing)
{
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    host.windows = {&wnd};
    host.current = &wnd;
    // The folder is not created on the way; the save just answers false.
    EXPECT_FALSE(save(path("no/such/folder/x.MOW"), true));
    EXPECT_FALSE(save(path("index.MOW"), true, 1)); // the host has one window
    EXPECT_FALSE(QFileInfo::exists(path("index.MOW")));
    host.windows.clear();
    // With no windows in the list, even -1, which asks for all of them, has nothing to save and
    // fails.
    EXPECT_FALSE(save(path("none.MOW"), true, -1));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    WfmSubWnd back(4, nullptr, &display, nullptr);
    EXPECT_FALSE(load(path("missing.MOW"), back));
}

// A table block whose counts claim more than the bytes hold keeps the rows that are there.
// A file claiming a window count of any sign (here the smallest 32-bit one) reads past no further
// window records, both when a window loads it and when the reference store peeks into it.
TEST_F(WaveFile, AWindowCountOfAnySignSkipsNoFurtherWindows)
{
    // The fixture lies in the source tree, so it is opened by its full path and not through the
    // test's own folder.
    const QString fixture = QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/files/tests/fixtures/window-count-int-min.MOW");
    ASSERT_TRUE(QFileInfo::exists(fixture));
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    // The answer of the load is not checked. What matters is that the call comes back without
    // trying to read records by that count.
    load(fixture, wnd);
    RefChInfoHelper store;
    // The reference store has its own way into the file and must cope with the same count; it
    // reports the entry as not loaded.
    const REF_CH_INFO peek = store.peekFile(fixture);
    EXPECT_EQ(peek.flags & REF_CH_INFO::kLoaded, 0u);
}

// A table whose stored row count (header row included) is the smallest 32-bit one: refused, as
// any count below 1 is, before one is taken from it. The fixture is a settings-only save of a
// window with a two-row table, its count patched.
TEST_F(WaveFile, ATableRowCountBelowOneLoadsNoTable)
{
    const QString fixture = QStringLiteral(JX_SOURCE_DIR "/apps/scopeapp/files/tests/fixtures/meas-table-rows-int-min.MOW");
    ASSERT_TRUE(QFileInfo::exists(fixture));
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    load(fixture, wnd);
    // The load's answer is left aside here as well; what counts is that the window is left without
    // a table.
    EXPECT_EQ(wnd.savedMeasTable(), nullptr);

    // The same kind of file as saved, and with the count patched.
    WfmSubWnd saved(4, nullptr, &display, nullptr);
    std::unique_ptr<QStandardItemModel> model = MeasurementModel();
    AddMeasurementTab(saved, model.get());
    host.windows = {&saved};
    host.current = &saved;
    ASSERT_TRUE(save(path("sound.MOW"), true));
    host.windows.clear();
    QFile f(path("sound.MOW"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // The start of the table block: a flag byte of 1, then the row count 3 as four bytes, two rows
    // plus the header. The length is given because the bytes include zeros, which would end a
    // plain C string.
    QByteArray block("\x01\x00\x00\x00\x03", 5);
    // Completes the pattern with the column count 3 as four bytes, giving nine bytes in all.
    block += char(0) + QByteArray(2, 0) + char(model->columnCount());
    // The pattern must occur once, or the replacement below would also change bytes outside the
    // table.
    ASSERT_EQ(bytes.count(block), 1);
    WfmSubWnd back(4, nullptr, &display, nullptr);
    load(path("sound.MOW"), back);
    ASSERT_NE(back.savedMeasTable(), nullptr);
    // The unchanged file gives back its two rows, so the missing table further down is due to the
    // patched count alone.
    EXPECT_EQ(back.savedMeasTable()->rowCount(), model->rowCount());
    host.windows.clear();
    // The count becomes 80 00 00 00, the smallest 32-bit number, and the column count is put back
    // as it was. The length stays the same, so the file still agrees with the size in its header.
    bytes.replace(block, QByteArray("\x01\x80\x00\x00\x00", 5) + block.mid(5));
    QFile patched(path("patched.MOW"));
    ASSERT_TRUE(patched.open(QIODevice::WriteOnly) && patched.write(bytes) == bytes.size());
    patched.close();
    WfmSubWnd none(4, nullptr, &display, nullptr);
    load(path("patched.MOW"), none);
    EXPECT_EQ(none.savedMeasTable(), nullptr);

    // Feeds the block straight to the table reader, without a file around it, to try further
    // counts. 0 is the nearest refused value, since a stored count of 1 would mean a header and no
    // rows.
    for (const qint32 stored : {INT32_MIN, INT32_MIN + 1, -1, 0}) {
        QByteArray table;
        {
            jXDataStream w(&table, QIODevice::WriteOnly);
            // Two columns with their headers follow, so the rest of the block is sound and the
            // count is what gets it refused.
            w << true << stored << qint32(2) << QStringLiteral("Type") << QStringLiteral("Current");
        }
        jXDataStream r(&table, QIODevice::ReadOnly);
        EXPECT_FALSE(wavefile::LoadMeasurementTable(r, 22, false, {}, nullptr)) << stored;
    }
}

TEST(WaveFileBlocks, ATableClaimingMoreRowsThanItHoldsKeepsTheRowsRead)
{
    QByteArray bytes;
    {
        jXDataStream w(&bytes, QIODevice::WriteOnly);
        // Claims about a thousand million rows of two columns, but after the headers there are
        // three cells: one full row and half of another.
        w << true << qint32(1 << 30) << qint32(2) << QStringLiteral("Type") << QStringLiteral("Current")
          << QStringLiteral("a") << QStringLiteral("1") << QStringLiteral("b");
    }
    jXDataStream r(&bytes, QIODevice::ReadOnly);
    std::unique_ptr<QStandardItemModel> model = wavefile::LoadMeasurementTable(r, 22, false, {}, nullptr);
    ASSERT_TRUE(model);
    // The half row is dropped, so a caller sees complete rows alone. The claimed count must not be
    // used to reserve space or to fill up the model.
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("1"));
    // No columns: a claimed row count has no cells to hold, so no rows, whatever the count.
    for (int version : {17, 22}) {
        QByteArray empty;
        {
            jXDataStream w(&empty, QIODevice::WriteOnly);
            // The largest 32-bit row count with no columns: reading a row takes no bytes, so
            // running out of data could not end a loop over the rows. Version 17 is tried too
            // because it takes the path that adds columns and converts.
            w << true << qint32(0x7FFFFFFF) << qint32(0);
        }
        jXDataStream re(&empty, QIODevice::ReadOnly);
        std::unique_ptr<QStandardItemModel> none = wavefile::LoadMeasurementTable(re, version, false, {}, nullptr);
        ASSERT_TRUE(none) << version;
        EXPECT_EQ(none->rowCount(), 0) << version;
    }
    // Column counts out of range, and stored row counts below the one extra row they carry.
    const struct { qint32 rows, columns; } kRefused[] = {{2, -1}, {2, 5000}, {0, 2}, {-0x7FFFFFFF - 1, 2}};
    // Each pair breaks one bound while the other number is acceptable: a negative and a very large
    // column count, then a row count of 0 and the smallest 32-bit one.
    for (const auto &c : kRefused) {
        QByteArray bad;
        {
            jXDataStream w(&bad, QIODevice::WriteOnly);
            w << true << c.rows << c.columns;
        }
        jXDataStream rb(&bad, QIODevice::ReadOnly);
        EXPECT_FALSE(wavefile::LoadMeasurementTable(rb, 22, false, {}, nullptr)) << c.rows << " " << c.columns;
    }
}

} // namespace
