// The EV test framework's base: the factory by standard name and its work folder, emptying the
// work folder (and refusing any other), the small files with retries, and the value texts.
#include "libs/scopeapi/tests/ScriptedEV.h"

#include "testing/ScriptedClock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <clocale>
#include <memory>

namespace {

// Kept at namespace scope because a Qt message handler is a plain function pointer and cannot
// carry state of its own.
QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // While this handler is installed, messages of other types are dropped, neither stored nor
    // printed.
    if (type == QtWarningMsg)
        g_warnings << text;
}

// Collects Qt warnings for the lifetime of one scope. The constructor empties the shared list, so
// a test can open several scopes in turn and count from zero in each; nesting two would wipe what
// the outer one had gathered.
struct Warnings
{
    Warnings()
    {
        g_warnings.clear();
        previous = qInstallMessageHandler(collect);
    }
    // Puts the earlier handler back even when a failed ASSERT leaves the test early.
    ~Warnings() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// Its overrides return fixed values; what counts is the destructor, which reports through the
// caller's flag that it ran.
class TrackedEV final : public VirtualEV
{
public:
    explicit TrackedEV(bool *gone) : m_gone(gone) {}
    ~TrackedEV() override { *m_gone = true; }
    bool SetSettings(EV_SETTINGS *) override { return true; }
    QString GetStandardName() override { return {}; }
    int GetStandardType() override { return kPdm; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return true; }
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *, CtrlPanelParam *) override { return nullptr; }
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString, int *, const std::atomic<bool> *) override { return false; }
    bool CommitAcquisition(WAVE_DATA *, CtrlPanelParam *, bool) override { return false; }
    int GetTestCount() override { return 0; }
    int GetTestFailCount() override { return 0; }
    QStandardItemModel *GetOverviewModel() override { return nullptr; }
    QStandardItemModel *GetDetailModel(int) override { return nullptr; }
    bool GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) override { return false; }
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    QStringList GetReportList() override { return {}; }
    bool SaveHtmlReport(const QString &) override { return false; }
    QByteArray SaveToMEVFile() override { return {}; }
    bool LoadFromMEVFile(const QByteArray &) override { return false; }
    void ClearResult() override {}
    void SetAcquisitionIdx(int) override {}
    void ResetDerivedAggregates() override {}
    void TrimToAcqCount(int) override {}
    bool ReadAcquisitionRecords(int, QList<int> *, int, QList<double> *, QList<bool> *) override { return false; }

private:
    // Not owned, and written during destruction, so the bool has to outlive the object.
    bool *m_gone;
};

// Hands over a raw pointer; the tests put what Create returns into a unique_ptr, which deletes it.
VirtualEV *makeScripted() { return new ScriptedEV(); }

TEST(EvFactory, CreatesARegisteredTestByNameWithItsWorkFolder)
{
    // Several tests here register the same type with the same maker, so a repeated registration
    // has to succeed as well when they share one process.
    ASSERT_TRUE(VirtualEV::Register(VirtualEV::kI2C, makeScripted));
    EXPECT_FALSE(VirtualEV::Register(10, makeScripted));
    QTemporaryDir tmp;
    for (const QString &base : {tmp.path() + "/w", tmp.path() + "/v/", tmp.path() + "\\u\\"}) {
        // The lower-case name must find the type registered as I2C.
        std::unique_ptr<VirtualEV> test(VirtualEV::Create(QStringLiteral("i2c"), base));
        ASSERT_NE(test, nullptr) << base.toStdString();
        QString expected = base;
        expected.replace('\\', '/');
        if (!expected.endsWith('/'))
            expected += '/';
        expected += QStringLiteral("Temp/EV/");
        EXPECT_EQ(test->workFolder(), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
        EXPECT_EQ(test->GetStandardType(), VirtualEV::kI2C);
        EXPECT_EQ(test->GetReservedType(), 0u);
        EXPECT_EQ(test->acquisitionMirror(), -1);
        // The settings copy starts at the record's defaults.
        ASSERT_NE(test->settings(), nullptr);
        EXPECT_EQ(test->settings()->iLineCount, 2u);
        // Looks far beyond the two lines counted above, so the defaults must also reach entries
        // not in use.
        EXPECT_EQ(test->settings()->lines[127].sSource, -1);
    }
    // A trailing space, an extra character, an empty name and a doubled space must each miss, as
    // must PDM, for which these tests register no maker.
    for (const char *name : {"SPI ", "I2C2", "", "MIPI  I3C", "PDM"}) {
        EXPECT_EQ(VirtualEV::Create(QString::fromLatin1(name), tmp.path() + "/x/"), nullptr) << name;
    }
    // Every refused name was given this base, so the folder may be made only after the name has
    // led to a test.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/x"));
    EXPECT_STREQ(VirtualEV::StandardName(9), "JEDEC I3C (DDR5)");
    EXPECT_STREQ(VirtualEV::StandardName(4), "UART(RS232)");
}

TEST(EvFactory, DeletingThroughTheBaseRunsTheTestsDestructor)
{
    // Deletion through a base pointer reaches the derived destructor only if the base's is
    // virtual.
    bool gone = false;
    VirtualEV *test = new TrackedEV(&gone);
    delete test;
    EXPECT_TRUE(gone);
}

TEST(EvWorkFolder, ClearingRefusesFoldersThatAreNotTempEv)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    QTemporaryDir tmp;
    ASSERT_TRUE(VirtualEV::Register(VirtualEV::kI2C, makeScripted));
    std::unique_ptr<VirtualEV> test(VirtualEV::Create(QStringLiteral("I2C"), tmp.path() + "/w/"));
    ASSERT_NE(test, nullptr);
    QFile keep(test->workFolder() + "keep.tmp");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    // A test whose folder was moved under a base that is gone.
    ASSERT_TRUE(QDir(tmp.path() + "/w").removeRecursively());
    {
        Warnings w;
        EXPECT_FALSE(test->ClearTmpFiles());
        ASSERT_EQ(g_warnings.size(), 1);
        EXPECT_TRUE(g_warnings[0].startsWith("[EV] ClearTmpFiles aborted: base path does not exist: \""));
        // The quoted path ends at "/w/", so the warning names the base given to Create and not the
        // work folder below it.
        EXPECT_TRUE(g_warnings[0].contains(tmp.path() + "/w/\""));
    }
    // The refusal must not bring the missing base back. A missing work folder under an existing
    // base is a different case and does get made.
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/w"));

    // A work folder that is a link to another folder.
    QDir().mkpath(tmp.path() + "/elsewhere");
    // Makes just the parent, since QFile::link fails if something already exists at the link's own
    // path.
    QDir().mkpath(tmp.path() + "/w/Temp");
    // The path still reads Temp/EV, but its canonical form ends in "elsewhere", so a check of the
    // spelling alone would let the clearing through.
    ASSERT_TRUE(QFile::link(tmp.path() + "/elsewhere", tmp.path() + "/w/Temp/EV"));
    QFile other(tmp.path() + "/elsewhere/other.tmp");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    {
        Warnings w;
        EXPECT_FALSE(test->ClearTmpFiles());
        ASSERT_EQ(g_warnings.size(), 1);
        EXPECT_TRUE(g_warnings[0].startsWith("[EV] ClearTmpFiles aborted: canonical path does not end with Temp/EV:"));
    }
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + "/elsewhere/other.tmp"));
}

TEST(EvWorkFolder, ClearingEmptiesReadOnlyEntriesAndLeavesLinkTargets)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    QTemporaryDir tmp;
    ASSERT_TRUE(VirtualEV::Register(VirtualEV::kI2C, makeScripted));
    std::unique_ptr<VirtualEV> test(VirtualEV::Create(QStringLiteral("I2C"), tmp.path() + "/"));
    const QString p = test->workFolder();
    // The QFile closes when the lambda returns, so the permission changes below act on closed
    // files.
    auto write = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    ASSERT_TRUE(write(p + "a.tmp"));
    ASSERT_TRUE(write(p + ".hidden"));
    ASSERT_TRUE(QDir().mkpath(p + "sub"));
    ASSERT_TRUE(write(p + "sub/b.tmp"));
    ASSERT_TRUE(write(tmp.path() + "/outside.txt"));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    ASSERT_TRUE(QFile::link(tmp.path() + "/outside.txt", p + "link.tmp"));
    // This link leads back to the folder that holds the work folder itself; following it would
    // reach outside.txt and then Temp/EV again.
    ASSERT_TRUE(QFile::link(tmp.path(), p + "dirlink"));
    // Read-only so that a permission change made through link.tmp would show up in the last check
    // on this file.
    QFile::setPermissions(tmp.path() + "/outside.txt", readOnly);
    QFile::setPermissions(p + "a.tmp", readOnly);
    QFile::setPermissions(p + "sub/b.tmp", readOnly);
    // Without write permission on the folder its entries cannot be removed on Unix, whatever their
    // own permissions, so clearing has to unlock "sub" first. The execute bit keeps it enterable.
    QFile::setPermissions(p + "sub", readOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser);

    Warnings w;
    EXPECT_TRUE(test->ClearTmpFiles());
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(p).isDir());
    // Hidden makes a leftover ".hidden" count and System a dangling link; without NoDotAndDotDot
    // the list would never be empty.
    EXPECT_TRUE(QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + "/outside.txt"));
    EXPECT_FALSE(QFile::permissions(tmp.path() + "/outside.txt") & QFileDevice::WriteOwner);

    // A folder not there yet is only made.
    ASSERT_TRUE(QDir(p).removeRecursively());
    EXPECT_TRUE(test->ClearTmpFiles());
    EXPECT_TRUE(QFileInfo(p).isDir());
}

TEST(EvFiles, ReadsAndWritesWithRetries)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    QTemporaryDir tmp;
    const QString empty = tmp.path() + "/empty.tmp";
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QByteArray out = "stale";
    qint64 before = clock.elapsedMs();
    EXPECT_FALSE(ReadFileRetry(empty, out, 3));
    // A failed read also clears the caller's buffer, and an empty file counts as a failed read.
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(clock.elapsedMs() - before, 100);   // two pauses of 50 ms between three tries

    before = clock.elapsedMs();
    // A missing file uses up all its tries just as an empty one does.
    EXPECT_FALSE(ReadFileRetry(tmp.path() + "/missing.tmp", out, 3));
    EXPECT_EQ(clock.elapsedMs() - before, 100);

    const QString file = tmp.path() + "/r.tmp";
    EXPECT_TRUE(WriteFileRetry(file, "result", 3));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(WriteFileRetry(file, "results", 3));   // made writable first
    EXPECT_TRUE(ReadFileRetry(file, out, 3));
    EXPECT_EQ(out, "results");

    before = clock.elapsedMs();
    // The missing parent folders are not created, so each try fails.
    EXPECT_FALSE(WriteFileRetry(tmp.path() + "/no/such/folder/r.tmp", "x", 3));
    EXPECT_EQ(clock.elapsedMs() - before, 100);
    EXPECT_FALSE(MakeFileWritable(tmp.path() + "/missing.tmp"));
}

TEST(EvValueTexts, UnitTypesAndScaledPercents)
{
    struct Case
    {
        int unit;
        double value;
        const char *text;
    };
    // Units 0, 1 and 2 count in Hz, ps and uV, and each factor of 1000 moves up one prefix: 12345
    // ps gives 12.345 ns. The magnitude picks the prefix, so -2500000 uV gives -2.500 V. Above GHz
    // there is no further step, hence 7000.000 GHz. Unit 4 holds tenths of a percent; 3 and -1
    // have no text.
    const Case cases[] = {
        {0, 1500, "1.500 KHz"},      {1, 0.5, "0.500 ps"},       {2, -2500000, "-2.500 V"},
        {3, 7, "<N/A>"},              {4, 123, "12.3 %"},         {0, 999, "999.000 Hz"},
        {0, 2.5e9, "2.500 GHz"},      {0, 7e12, "7000.000 GHz"},  {1, 1e12, "1.000 s"},
        {1, 12345, "12.345 ns"},      {2, 999.5, "999.500 uV"},   {2, 3e9, "3.000 kV"},
        {-1, 1, "<N/A>"},
    };
    auto run = [&] {
        for (const Case &c : cases)
            EXPECT_EQ(FormatEVValue(c.unit, c.value), QString::fromLatin1(c.text)) << c.unit << " " << c.value;
        // The second argument is both the power of ten to divide by and the number of decimals:
        // 12345 with 3 gives 12.345, 42 with 0 stays 42.
        EXPECT_EQ(FormatScaledPercent(5, 1), "0.5 %");
        EXPECT_EQ(FormatScaledPercent(0, 1), "0.0 %");
        EXPECT_EQ(FormatScaledPercent(-250, 1), "-25.0 %");
        EXPECT_EQ(FormatScaledPercent(123, 1), "12.3 %");
        EXPECT_EQ(FormatScaledPercent(12345, 3), "12.345 %");
        EXPECT_EQ(FormatScaledPercent(42, 0), "42 %");
    };
    run();
    // A desktop with a comma locale changes nothing.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // setlocale returns null where this locale is not installed, and the second run is then
        // skipped without failing the test.
        run();
        // The locale belongs to the whole process, so it is set back for the tests that follow.
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(EvValueTexts, ShortTimes)
{
    // The limit is exclusive: 2500 without the flag, 4000 with it. Zero is not a short time, and
    // 100 with unit 2 is refused although it lies below both limits.
    EXPECT_TRUE(IsShortTimeValue(1, 1, false));
    EXPECT_TRUE(IsShortTimeValue(2499, 1, false));
    EXPECT_FALSE(IsShortTimeValue(2500, 1, false));
    EXPECT_TRUE(IsShortTimeValue(3999, 1, true));
    EXPECT_FALSE(IsShortTimeValue(4000, 1, true));
    EXPECT_FALSE(IsShortTimeValue(0, 1, true));
    EXPECT_FALSE(IsShortTimeValue(100, 2, false));
}

} // namespace
