// The EV and power-sequence project file: written from a window and a fake main window, walked
// by a Python reader, read back into a fresh window; the edge cases of its sections; saves that
// fail, are cancelled or meet a full disk leave the old file whole.
#include "apps/scopeapp/files/jobs/EVProjectFile.h"

#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "common/stream/jXDataStream.h"
#include "apps/scopeapp/files/tests/WaveFileFixture.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "libs/scopedraw/scopedraw.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace wftest;

namespace {

// Saves a window and a fake main window as a project with SaveToEVPrj and loads the file into a
// fresh window with ProjectFileReader. ProjectHost feeds the save from its fields and keeps what
// the load hands back, while Receiver lists the slots that the load triggers. A test calls
// processEvents before it compares that list, so that queued calls have arrived. Kind has to run
// before Save, because it sets the mode and settings that decide which sections are written. Other
// tests patch a saved file at offsets taken from its own header.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void UpdateTitle() { calls << "UpdateTitle"; }
    void RefreshModifiedBanner() { calls << "RefreshModifiedBanner"; }
    void RefreshExclusionMarkUiState() { calls << "RefreshExclusionMarkUiState"; }
    void PersistExclusionMarksToCurrentTab() { calls << "PersistExclusionMarksToCurrentTab"; }
    void BuildModifiedReportsFromOriginal() { calls << "BuildModifiedReportsFromOriginal"; }
    void ApplyExclusionMarksToReport() { calls << "ApplyExclusionMarksToReport"; }
    void RefreshExclusionPanel() { calls << "RefreshExclusionPanel"; }
    void ReapplyAllExclusionVisuals() { calls << "ReapplyAllExclusionVisuals"; }
};

// Stands in for the main window in both directions: the save reads its counters, marks and flag,
// and the load writes the same fields through the setters. A test must therefore reset them
// between Save and Load, or it would only see the values it had set itself.
class ProjectHost : public EVProjectHost
{
public:
    QList<WfmSubWnd *> windows;
    WfmSubWnd *current = nullptr;
    // trimmedTo starts with all bits set, so that a call with 0 can be told from no call.
    uint64_t tested = 0, failed = 0, trimmedTo = ~uint64_t(0);
    // Separate fields for the blob given to the save and the one received from the load, so that
    // the two can be compared.
    QByteArray blob, loadedBlob;
    // Kind the save last asked for: 0 for an EV project, 1 for a power sequence, -1 while nothing
    // has asked.
    int blobKind = -1;
    bool marksEnabled = false, modified = false;
    QList<EVExclusionMark> marks;
    int marksCleared = 0;
    QString workerStandard;
    EV_SETTINGS workerEv;
    QList<PowerSeqItem> workerList;
    Receiver receiver;

    int headerDeviceCount() const override { return 1; }
    QString headerDeviceSerial(int) const override { return QStringLiteral("SN777"); }
    int64_t headerDeviceParam(int) const override { return 5; }
    QList<WfmSubWnd *> fileWindows() const override { return windows; }
    WfmSubWnd *currentFileWindow() const override { return current; }
    WindowLayoutRecord layoutForSave() const override { return {}; }
    QByteArray rendererState() const override { return {}; }
    bool hasAcquisitionWorker() const override { return true; }
    uint64_t testCount() const override { return tested; }
    void setTestCount(uint64_t count) override { tested = count; }
    // The loaded version, layout and renderer state are dropped; no test here looks at them.
    void setLoadedVersion(int) override {}
    void setLoadedLayout(const WindowLayoutRecord &) override {}
    void setLoadedRendererState(const QByteArray &) override {}
    void clearExclusionMarks() override
    {
        ++marksCleared;
        marks.clear();
    }
    uint64_t failCount() const override { return failed; }
    void setFailCount(uint64_t count) override { failed = count; }
    void trimEvTest(uint64_t count) override { trimmedTo = count; }
    QByteArray resultBlob(int kind) override
    {
        blobKind = kind;
        return blob;
    }
    void loadResultBlob(const QByteArray &b) override { loadedBlob = b; }
    bool exclusionMarksEnabled() const override { return marksEnabled; }
    void setExclusionMarksEnabled(bool on) override { marksEnabled = on; }
    QList<EVExclusionMark> exclusionMarks() const override { return marks; }
    void appendExclusionMark(const EVExclusionMark &m) override { marks << m; }
    void setReportsModified(bool on) override { modified = on; }
    // Kind sets bus type 2, so a load of the EV project must pass "SPI" on to the worker settings.
    QString evStandardName(uint32_t bus) const override { return bus == 2 ? QStringLiteral("SPI") : QString(); }
    void setWorkerEvSettings(const QString &name, const EV_SETTINGS &s) override
    {
        workerStandard = name;
        workerEv = s;
    }
    void setWorkerPowerSeqSettings(const QList<PowerSeqItem> &l) override { workerList = l; }
    // Handed out as a plain QObject, so the slots are found by name through Qt's meta-object
    // system; renaming one would break the calls.
    QObject *slotReceiver() override { return &receiver; }
};

// The arguments keep the order in which the Python reader numbers them: Mark(2, 4, 0, 5) as the
// second mark reads back as mark1_0 = 2 and mark1_3 = 5.
EVExclusionMark Mark(int d, int a, int f, int m)
{
    EVExclusionMark x;
    x.iDetailIdx = d;
    x.iAcqIdx = a;
    x.iFrameIdx = f;
    x.iMeasIdx = m;
    return x;
}

// EV result tabs in a window: an overview of two parameters, a detail table for the first.
void ReportTables(WfmSubWnd &window)
{
    QStandardItemModel overview(2, 2), detail(1, 3);
    overview.setHorizontalHeaderLabels({"Parameter", "Result"});
    detail.setHorizontalHeaderLabels({"No.", "Value", "Result"});
    const char *cells[2][2] = {{"tSU", "PASS"}, {"tHD", "FAIL"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            overview.setData(overview.index(r, c), QString::fromLatin1(cells[r][c]));
    for (int c = 0; c < 3; ++c)
        detail.setData(detail.index(0, c), QStringLiteral("d%1").arg(c));
    JxRichTextTable o(QFont(), true, 4), d(QFont(), true, 5);
    o.loadModel(&overview, 1, false);
    d.loadModel(&detail, 2, false);
    QByteArray block;
    {
        jXDataStream s(&block, QIODevice::WriteOnly);
        // A count of three, then that many byte arrays: the overview, the detail table of the
        // first parameter, and an empty one for the second parameter, which has no table.
        s << qint32(3) << o.saveToByteArray() << d.saveToByteArray() << QByteArray();
        s.finish();
    }
    // Loading takes two calls: the first only holds the block, the second, with an empty block and
    // false, builds the tabs from it.
    ASSERT_TRUE(window.loadReportTables(block, true));
    ASSERT_TRUE(window.loadReportTables(QByteArray(), false));
    // Without this check the later comparison of saved tables could pass with two empty arrays.
    ASSERT_FALSE(window.saveReportTables().isEmpty());
}

// Holds a source window with two acquisitions and a host with counters, marks and a result blob,
// ready to be saved once Kind has chosen the project type.
class EVProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.windows = {&source};
        host.current = &source;
        host.tested = 7;
        host.failed = 2;
        // The length is given because the blob holds a zero byte, at which a plain C string would
        // end.
        host.blob = QByteArray("\x01\x02result blob\x00\xff", 15);
        host.marksEnabled = true;
        host.marks = {Mark(0, 3, 1, -1), Mark(2, 4, 0, 5)};
        // 70000 + 3 bytes, more than a 16-bit length could express; the Python reader must report
        // 70003.
        ASSERT_TRUE(source.addWaveBufferFile(QByteArray(70000, 'a') + QByteArray("end")));
        ASSERT_TRUE(source.addWaveBufferFile(QByteArray("second acquisition")));
    }
    // Settings of the window in the kind: EV (validation mode 0) or power sequence (1).
    void Kind(bool ev)
    {
        // The parameters are kept per mode. They are read and stored under the same mode, and only
        // then is the window switched to it.
        CtrlPanelParam p = source.ctrlParam(ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode);
        p.iValidationMode = ev ? 0 : 1;
        p.i64SampleRate = 500000000;
        ASSERT_TRUE(source.setCtrlParam(p, ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode));
        ASSERT_TRUE(source.setWorkMode(ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode));
        if (ev) {
            ReportTables(source);
            // Changes two fields of the window's own settings and leaves the others at their
            // values.
            EV_SETTINGS s = source.evSettings();
            s.iBusType = 2;
            s.iLineCount = 0;
            ASSERT_TRUE(source.setEvSettings(s));
        } else {
            PowerSeqItem item;
            item.firstCode = 4;
            item.secondCode = 2;
            item.values = {8192, QStringLiteral("VDD")};
            source.setPowerSeqSettings({item});
        }
    }
    bool Save(const QString &path, int *code, bool cancelled = false)
    {
        _FILE_SAVE_PROGRESS progress;
        // With cancelled set the flag is already up before the job starts, so the outcome does not
        // depend on timing.
        FileJobCancel cancel{cancelled};
        _SAVEEVPRJ_SETTING s;
        s.strFilePath = path;
        return SaveToEVPrj(host, s, progress, cancel, code);
    }
    bool Load(const QString &path, WfmSubWnd &into, int *code)
    {
        // The new window goes last in the list and is where the tests find the loaded data, while
        // host.current stays on the source. Building the list anew on each call also drops the
        // window of an earlier loop pass, which no longer exists.
        host.windows = {&source, &into};
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        const bool ok = ProjectFileReader(host, path, progress, cancel, code);
        // Only a load that succeeds has to end at 100 percent.
        if (ok) {
            EXPECT_DOUBLE_EQ(progress.dbPercent, 100.0);
        }
        return ok;
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    // Must stand before source, which is built with its address; members are constructed in this
    // order and destroyed in reverse.
    DsoDisplay display;
    WfmSubWnd source{4, nullptr, &display, nullptr};
    ProjectHost host;
};

TEST_F(EVProject, EvProjectReadsBackInPythonAndIntoANewWindow)
{
    Kind(true);
    const QString file = path("run.MOW");
    int code = -1;
    ASSERT_TRUE(Save(file, &code));
    EXPECT_EQ(code, 0);
    // The save trims the test data to the host's test count, 7 here.
    EXPECT_EQ(host.trimmedTo, 7u);
    EXPECT_EQ(host.blobKind, 0);
    EXPECT_TRUE(wavefile::IsEVProjectFile(file));
    EXPECT_FALSE(wavefile::IsPowerSeqProjectFile(file));

    const jxtest::PythonRun run = jxtest::RunPythonScript("apps/scopeapp/files/tests/ev_project_reader.py", {file});
    ASSERT_TRUE(run.ok()) << run;
    // The misspelt word belongs to the format. DamagedFilesAreRefused shows that a file with the
    // correct spelling is not accepted.
    EXPECT_TRUE(run.out.startsWith("text=Mirel Eletrical Validation Project\n"));
    auto f = jxtest::NameValueLines<int64_t>(run.out);
    EXPECT_EQ(f["magic1"], 0x22612309);
    EXPECT_EQ(f["magic2"], 0x0134B03B);
    EXPECT_EQ(f["size"], 0);
    EXPECT_EQ(f["tested"], 7);
    EXPECT_EQ(f["failed"], 2);
    EXPECT_EQ(f["version"], 5);
    EXPECT_EQ(f["tagA"], 0x0321ED67);
    // The expected sizes come from the serializers and not from fixed numbers, so they follow when
    // a setting is added.
    EXPECT_EQ(f["sizeA"], CtrlPanelParam::Save(host.projectSettings()).size());
    EXPECT_EQ(f["tagB"], 0x0321ED68);
    EXPECT_EQ(f["sizeB"], SerializeEVSettings(source.evSettings()).size());
    EXPECT_EQ(f["tagC"], 0x0321ED69);
    EXPECT_EQ(f["waveFiles"], 2);
    EXPECT_EQ(f["wave0"], 70003);
    EXPECT_EQ(f["wave1"], 18);
    EXPECT_EQ(f["tagD"], 0x0321ED6A);
    EXPECT_EQ(f["sizeD"], source.saveReportTables().size());
    EXPECT_EQ(f["tagE"], 0x0321ED6B);
    // These are the four letters MFLG in ASCII, the same tag that
    // SectionEWithoutMarksOrOfVersionOne writes by hand.
    EXPECT_EQ(f["markTag"], 0x4D464C47);
    EXPECT_EQ(f["markVersion"], 2);
    EXPECT_EQ(f["markEnabled"], 1);
    EXPECT_EQ(f["markCount"], 2);
    EXPECT_EQ(f["mark1_0"], 2);
    EXPECT_EQ(f["mark1_3"], 5);
    // -1 must survive, so the mark fields are signed.
    EXPECT_EQ(f["mark0_3"], -1);
    EXPECT_TRUE(run.out.contains("blob=" + host.blob.toHex() + "\n"));

    WfmSubWnd back(4, nullptr, &display, nullptr);
    // Clears what the save used, so that the values checked below can only come from the file.
    host.tested = host.failed = 0;
    host.marks.clear();
    host.marksEnabled = false;
    ASSERT_TRUE(Load(file, back, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(host.tested, 7u);
    EXPECT_EQ(host.failed, 2u);
    EXPECT_EQ(back.ctrlParam(WfmSubWnd::kEvMode).i64SampleRate, 500000000);
    // Compared in serialized form, which covers what the format stores without a comparison of
    // each field.
    EXPECT_EQ(SerializeEVSettings(back.evSettings()), SerializeEVSettings(source.evSettings()));
    EXPECT_EQ(host.workerStandard, "SPI");
    ASSERT_EQ(back.waveBufferFileCount(), 2);
    EXPECT_EQ(back.waveBufferFileBytes(0), source.waveBufferFileBytes(0));
    EXPECT_EQ(back.waveBufferFileBytes(1), QByteArray("second acquisition"));
    // The tables come back held; the tabs are built from them as the open operation does.
    ASSERT_TRUE(back.loadReportTables(QByteArray(), false));
    EXPECT_EQ(back.saveReportTables(), source.saveReportTables());
    EXPECT_EQ(host.loadedBlob, host.blob);
    EXPECT_TRUE(host.marksEnabled);
    EXPECT_TRUE(host.modified);
    ASSERT_EQ(host.marks.size(), 2);
    EXPECT_EQ(host.marks[1].iMeasIdx, 5);
    QCoreApplication::processEvents();
    // The order counts. The first four slots are called in the other loads checked here too; the
    // last four appear only in this test, where the file brings marks with it.
    EXPECT_EQ(host.receiver.calls,
              (QStringList{"UpdateTitle", "RefreshModifiedBanner", "RefreshExclusionMarkUiState",
                           "PersistExclusionMarksToCurrentTab", "BuildModifiedReportsFromOriginal",
                           "ApplyExclusionMarksToReport", "RefreshExclusionPanel", "ReapplyAllExclusionVisuals"}));
}

TEST_F(EVProject, PowerSequenceProjectHasABareSectionD)
{
    Kind(false);
    // The host still holds two marks, but with marking switched off none of them reach the file:
    // markCount is 0 below.
    host.marksEnabled = false;
    const QString file = path("ts.MOW");
    int code = -1;
    ASSERT_TRUE(Save(file, &code));
    EXPECT_EQ(host.blobKind, 1);
    EXPECT_TRUE(wavefile::IsPowerSeqProjectFile(file));
    EXPECT_FALSE(wavefile::IsEVProjectFile(file));
    const jxtest::PythonRun run = jxtest::RunPythonScript("apps/scopeapp/files/tests/ev_project_reader.py", {file});
    ASSERT_TRUE(run.ok()) << run;
    auto f = jxtest::NameValueLines<int64_t>(run.out);
    EXPECT_EQ(f["tagB"], 0x0321ED6C);
    EXPECT_EQ(f["tagD"], 0x0321ED6D);
    EXPECT_EQ(f["sizeD"], -1);
    // Section D is nothing but its 4-byte tag, so E starts right behind it, and the reader reports
    // -1 for the size that is not there.
    EXPECT_EQ(f["offE"], f["offD"] + 4);
    EXPECT_EQ(f["markCount"], 0);

    WfmSubWnd back(4, nullptr, &display, nullptr);
    ASSERT_TRUE(Load(file, back, &code));
    ASSERT_EQ(back.powerSeqSettings().size(), 1);
    EXPECT_EQ(back.powerSeqSettings()[0].values.value(1).toString(), "VDD");
    ASSERT_EQ(host.workerList.size(), 1);
    EXPECT_EQ(back.ctrlParam(WfmSubWnd::kPowerSeqMode).i64SampleRate, 500000000);
    EXPECT_EQ(back.waveBufferFileCount(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.receiver.calls, (QStringList{"UpdateTitle", "RefreshModifiedBanner", "RefreshExclusionMarkUiState",
                                                "PersistExclusionMarksToCurrentTab"}));
}

// Section E rewritten in place: old files without a mark block, and a block of version 1.
TEST_F(EVProject, SectionEWithoutMarksOrOfVersionOne)
{
    Kind(true);
    const QString file = path("e.MOW");
    int code = -1;
    ASSERT_TRUE(Save(file, &code));
    QByteArray bytes = ReadAll(file);
    // The header holds 8-byte little-endian section offsets; the one for E is at byte 144.
    const uint64_t offE = qFromLittleEndian<quint64>(bytes.constData() + 144);
    // Keeps the file up to and including the 4-byte tag of section E, then adds a new 8-byte
    // length and the compressed payload. The length counts the compressed bytes, including the
    // 4-byte size that qCompress puts in front.
    const auto withE = [&](const QByteArray &payload) {
        QByteArray b = bytes.left(int(offE) + 4);
        QByteArray len(8, '\0');
        const QByteArray z = qCompress(payload);
        qToLittleEndian<quint64>(uint64_t(z.size()), len.data());
        return b + len + z;
    };
    QByteArray v1;
    // The version 1 block is the tag, a big-endian 1 and one byte for the enabled flag. It has no
    // count and no marks; what follows is the result blob.
    v1.append("MFLG", 4).append(QByteArray::fromHex("0000000101")).append("rest");
    // A payload without a block switches marking off, and version 1 takes the flag from the file.
    // The 4-byte payload is too short to hold a block and leaves the flag as it was. In all three
    // cases the rest of the payload must arrive as the result blob.
    const struct
    {
        const char *name;
        QByteArray payload;
        bool enabledBefore, enabledAfter;
        QByteArray blob;
    } cases[] = {
        {"no mark block", QByteArray("plain old result blob"), true, false, QByteArray("plain old result blob")},
        {"version 1", v1, false, true, QByteArray("rest")},
        {"shorter than a block", QByteArray("tiny"), true, true, QByteArray("tiny")},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteAll(file, withE(c.payload)));
        WfmSubWnd back(4, nullptr, &display, nullptr);
        host.marksEnabled = c.enabledBefore;
        // A leftover mark from before the load; it must be gone afterwards although the file
        // brings no marks.
        host.marks = {Mark(1, 1, 1, 1)};
        host.receiver.calls.clear();
        ASSERT_TRUE(Load(file, back, &code)) << c.name;
        EXPECT_EQ(host.loadedBlob, c.blob) << c.name;
        EXPECT_EQ(host.marksEnabled, c.enabledAfter) << c.name;
        EXPECT_TRUE(host.marks.isEmpty()) << c.name;
        QCoreApplication::processEvents();
        // Only the four basic slots, even for version 1 with marking on, because no marks were
        // loaded.
        EXPECT_EQ(host.receiver.calls.size(), 4) << c.name;
    }
}

// Files that are not projects or whose sections do not frame are refused with 259.
TEST_F(EVProject, DamagedFilesAreRefused)
{
    Kind(true);
    const QString file = path("bad.MOW");
    int code = -1;
    ASSERT_TRUE(Save(file, &code));
    const QByteArray good = ReadAll(file);
    // Overwrites as many bytes as it is given, so the file keeps its length and the section
    // offsets stay valid.
    const auto patched = [&](int at, const QByteArray &with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Sections B and C are found through their offsets at bytes 120 and 128, since their place
    // depends on the size of what comes before.
    const uint64_t offB = qFromLittleEndian<quint64>(good.constData() + 120);
    const uint64_t offC = qFromLittleEndian<quint64>(good.constData() + 128);
    QByteArray hugeCount(4, '\xff');
    // Each case spoils one thing. The magics change in their lowest byte only: 0x22612309 starts
    // with byte 09 in the file and gets 08, 0x0134B03B starts with 3B and gets 3A. The wave-buffer
    // count lies 4 bytes into section C, behind the tag, and becomes all ones.
    const struct
    {
        const char *name;
        QByteArray bytes;
        int code;
    } cases[] = {
        {"Electrical spelled right", patched(0, "Mirel Electrical Validation Project"), 259},
        {"one character", patched(0, "mirel"), 259},
        {"first magic", patched(64, QByteArray(1, '\x08')), 259},
        {"second magic", patched(72, QByteArray(1, '\x3a')), 259},
        {"size field", patched(80, QByteArray(1, '\x01')), 259},
        {"section B tag", patched(int(offB), QByteArray(4, '\0')), 259},
        {"wave-buffer count", patched(int(offC) + 4, hugeCount), 259},
        {"cut header", good.left(100), 259},
        {"cut after the header", good.left(152), 259},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteAll(file, c.bytes));
        WfmSubWnd back(4, nullptr, &display, nullptr);
        EXPECT_FALSE(Load(file, back, &code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    ASSERT_TRUE(WriteAll(file, patched(0, "Mirel Electrical Validation Project")));
    EXPECT_FALSE(wavefile::IsEVProjectFile(file));
    WfmSubWnd back(4, nullptr, &display, nullptr);
    EXPECT_FALSE(Load(path("missing.MOW"), back, &code));
    // A file that cannot be opened gives 261, unlike the 259 for bad contents.
    EXPECT_EQ(code, 261);
    host.windows.clear();
    _FILE_SAVE_PROGRESS progress;
    FileJobCancel cancel{false};
    EXPECT_FALSE(ProjectFileReader(host, file, progress, cancel, &code));
    // The file still has the altered title, which alone would give 259. Getting 262 shows that the
    // missing window is noticed before the contents are judged.
    EXPECT_EQ(code, 262);
}

// A save that cannot complete places nothing: the older file of that name stays as it was.
TEST_F(EVProject, FailedAndCancelledSavesKeepTheOldFile)
{
    Kind(true);
    const QString file = path("keep.MOW");
    const QByteArray old("the older project");
    ASSERT_TRUE(WriteAll(file, old));
    int code = -1;
    // An empty result blob makes the save fail with 259.
    host.blob.clear();
    EXPECT_FALSE(Save(file, &code));
    EXPECT_EQ(code, 259);
    EXPECT_EQ(ReadAll(file), old);
    host.blob = "blob";
    // A cancelled save returns true, like a finished one, yet leaves the old file as it was.
    EXPECT_TRUE(Save(file, &code, true));
    EXPECT_EQ(ReadAll(file), old);
    // The folder holds the old file alone, so neither attempt left a partial file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.MOW"});
    EXPECT_FALSE(Save(path("no/such/folder/x.MOW"), &code));
    EXPECT_EQ(code, 261);
    host.current = nullptr;
    EXPECT_FALSE(Save(file, &code));
    EXPECT_EQ(code, 262);
}

TEST_F(EVProject, FullDiskKeepsTheOldProject)
{
    Kind(true);
    // Bytes that do not compress, so the project outgrows the room left.
    QByteArray noise(1 << 20, '\0');
    // A fixed seed, so each run writes the same bytes; 1 MiB of them stands against 64 KiB of
    // room.
    QRandomGenerator random(158);
    for (char &c : noise)
        c = char(random.generate());
    ASSERT_TRUE(source.addWaveBufferFile(noise));
    const std::string old(20000, 'o');
    jxtest::FullDiskOptions options;
    options.room = 64 * 1024;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&](const std::string &folder) {
            ASSERT_TRUE(WriteAll(QString::fromStdString(folder + "/p.MOW"), QByteArray::fromStdString(old)));
        },
        [&](const std::string &folder) -> std::string {
            int code = 0;
            const bool ok = Save(QString::fromStdString(folder + "/p.MOW"), &code);
            // Three outcomes: a save that claims success, the expected 261 as an empty string, and
            // any other code spelled out so that the failure message shows it.
            return ok ? "reported success" : (code == 261 ? "" : "code " + std::to_string(code));
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after, run.before);
    ASSERT_EQ(run.after.count("p.MOW"), 1u);
    EXPECT_EQ(run.after.at("p.MOW"), old);
}

} // namespace

#include "EVProjectFileTest.moc"
