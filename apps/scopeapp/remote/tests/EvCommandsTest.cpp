// Validation commands and the validation settings exchange over the scripted main window, with
// the real settings files and JSON documents and report tables shaped as the window's.
#include "CommandGroupsFixture.h"

#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"

#include "core/remote/JxVISAPrivate.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>


using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

// Field by field, as the settings file writes every field.
bool sameRecord(const EV_SETTINGS &a, const EV_SETTINGS &b)
{
    return EvSettingsFile::toBytes(a) == EvSettingsFile::toBytes(b);
}

// Gives a marker text when the file cannot be opened, so that a missing file does not compare
// equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Adds to the registered commands the two buses and a default validation record, from which each
// test starts. The helpers below set the window's mode, send documents through the server, and
// fill the report tables. Nothing is in validation mode until a test asks for it.
class EvCommands : public CommandGroupsFixture
{
protected:
    EvCommands()
    {
        RegisterEVI2C();
        RegisterEVI3C();
        EVSettings_UI::defaultSettings(host.ev);
    }

    // A document through the server's upload entry: the status the interpreter stored.
    uint upload(const QByteArray &document)
    {
        // The entry returns 0 even for a refused document, so the outcome has to be read from the
        // job's status.
        EXPECT_EQ(JxVISAPrivate::receiveJSONDocument(7, document.constData()), 0);
        return visa.privatePart()->currentJob().status;
    }

    // The main window and the active window in validation mode, running.
    void enterEvMode(bool running = true)
    {
        // Two separate conditions: the main window's mode, and the mode and run state kept in the
        // active window's settings. Commands check both, with different statuses when one is not
        // met.
        host.evModeOn = true;
        host.settings.SetValidationMode(0);
        host.settings.SetEVRun(running);
    }

    // An overview of three parameters and two detail pages, shaped as the window's tables.
    void addReports(const QStringList &results = {"Pass", "---", "Fail"})
    {
        // Row i has 5 + i tests, so each row can be told from the others by its count: row 1
        // answers 6.
        QList<QStringList> rows;
        for (int i = 0; i < results.size(); ++i)
            rows << QStringList{QStringLiteral("t<sub>%1</sub>").arg(i), "10 ns", "20 ns", QString::number(5 + i),
                                results[i]};
        host.overview = ReportTable({"Parameter", "Min", "Max", "Tests", "Result"}, rows);
        host.pages.push_back(ReportTable({"Acq", "Value", "Tests", "Result"}, {{"1", "12 ns", "1", "Pass"}}));
        // The inner quotes and the Greek mu are there for the CSV export, which has to rewrite
        // both.
        host.pages.push_back(ReportTable({"Acq", "Value", "Tests", "Result"},
                                         {{"1", "\"19\" ns", "1", "Pass"}, {"2", "25 \u03bcs", "2", "Fail"}}));
        // Leads from a page and row to a stored record. The second number of the value is the
        // acquisition: row 0 of page 1 belongs to acquisition 1, row 1 to acquisition 2.
        host.keys[{1, 0}] = {1, 1};
        host.keys[{1, 1}] = {1, 2};
        // Page 1 passed in acquisitions 1 and 5 and failed in 2. Acquisition 3 is in neither list,
        // and page 0 has no lists at all, which gives the "---" answers.
        host.passLists[1] = {1, 5};
        host.failLists[1] = {2};
    }
};

} // namespace

// Many of these texts lack their parameters or carry bad ones, and still the mode must be
// reported. This fixes the order of the checks: the mode first, then the parameters, then the
// state of the window.
TEST_F(EvCommands, OutsideValidationModeEveryCommandAnswers9995First)
{
    const char *commands[] = {
        "EV:IMPORT",  "EV:IMPORT MEV a.mev", "EV:EXPORT", "EV:EXIT", "EV:ACQUISITIONCOUNT?", "EV:FAILCOUNT?",
        "EV:STOPCONDITION:ACQUIRECOUNT", "EV:STOPCONDITION:ACQUIRECOUNT?", "EV:STOPCONDITION:FAILCOUNT x",
        "EV:STOPCONDITION:FAILCOUNT?", "EV:ANALYSIS", "EV:FREERUN", "EV:STOP", "EV:CLEAR", "EV:BROWSECOUNT?",
        "EV:BROWSE", "EV:VIEW", "EV:OVERVIEWREPORT:ROWCOUNT?", "EV:OVERVIEWREPORT:COLUMNCOUNT?",
        "EV:OVERVIEWREPORT:NAME?", "EV:OVERVIEWREPORT:DATA?", "EV:OVERVIEWREPORT:PASSFAIL?",
        "EV:OVERVIEWREPORT:TESTCOUNT?", "EV:OVERVIEWREPORT:EXPORT", "EV:DETAILREPORT:PAGECOUNT?",
        "EV:DETAILREPORT:PAGE", "EV:DETAILREPORT:ROWCOUNT?", "EV:DETAILREPORT:COLUMNCOUNT?",
        "EV:DETAILREPORT:NAME?", "EV:DETAILREPORT:DATA?", "EV:DETAILREPORT:PASSFAIL?",
        "EV:DETAILREPORT:TESTCOUNT?", "EV:DETAILREPORT:VIEW", "EV:DETAILREPORT:EXPORT",
        "EV:DECODEREPORT:PAGECOUNT?", "EV:DECODEREPORT:PAGE", "EV:DECODEREPORT:ROWCOUNT?",
        "EV:DECODEREPORT:COLUMNCOUNT?", "EV:DECODEREPORT:NAME?", "EV:DECODEREPORT:DATA?",
        "EV:DECODEREPORT:EXPORT",
    };
    for (const char *text : commands)
        EXPECT_EQ(send(text).status, 9995u) << text;
    // No refused command may have reached the window.
    EXPECT_TRUE(host.calls.isEmpty());

    // In validation mode, with the active window not in it: 1025 after the parameter checks
    // the table names first.
    host.evModeOn = true;
    run({
        {"EV:EXIT", 2, 1025},
        {"EV:EXPORT MEV a.mev", 2, 1025},
        {"EV:BROWSE", 2, 1025},
        {"EV:DECODEREPORT:EXPORT", 2, 1015},
        {"EV:DECODEREPORT:EXPORT a.csv", 2, 1025},
        {"EV:IMPORT MOW", 2, 1015},
    });
    // Settings in validation mode do not help when there is no active window; the status is the
    // same 1025.
    host.activeWindow = false;
    host.settings.SetValidationMode(0);
    run({{"EV:STOP", 2, 1025}});
    host.activeWindow = true;
    // A stopped validation window keeps its settings.
    host.settings.SetEVRun(false);
    // A complete import is refused with 1004 while the run is stopped, but a missing parameter is
    // still reported first.
    run({{"EV:IMPORT MEV a.mev", 2, 1004}, {"EV:IMPORT", 2, 1015}});
}

// Analysis and free run need a real instrument and are refused with 9995 without one, even in
// validation mode. The list of calls further down therefore holds one entry for each accepted
// command and none for the two refusals.
TEST_F(EvCommands, RunControlAndItsInstrumentCheck)
{
    enterEvMode();
    run({{"EV:ANALYSIS", 2, 9995}, {"EV:FREERUN", 2, 9995}});
    host.realInstrument = true;
    run({
        {"EV:ANALYSIS", 0, 0},
        {"EV:FREERUN", 0, 0},
        {"EV:STOP", 0, 0},
        {"EV:CLEAR", 0, 0},
        {"EV:EXIT", 0, 0},
    });
    EXPECT_EQ(host.calls, QStringList({"analysis remote", "free run", "stop", "clear", "exit"}));
    EXPECT_FALSE(host.request.bRemoteRequest);
    // Larger than 32 bits can hold, so the count must stay a 64-bit number all the way into the
    // reply.
    host.testCount = 123456789012;
    host.failCount = 7;
    run({{"EV:ACQUISITIONCOUNT?", 1, 0, "123456789012"}, {"EV:FAILCOUNT?", 1, 0, "7"}});
}

TEST_F(EvCommands, StopConditionsAndBrowsing)
{
    enterEvMode();
    // Numbers outside the range are accepted and moved to its nearest end: 0 acquisitions become
    // 1, and 20000000 become 10000000. A fail count of 0 is allowed. ENABLE and DISABLE switch the
    // condition itself, and the numbers sent in between leave that switch alone.
    run({
        {"EV:STOPCONDITION:ACQUIRECOUNT enable", 0, 0},
        {"EV:STOPCONDITION:ACQUIRECOUNT 0", 0, 0},
        {"EV:STOPCONDITION:ACQUIRECOUNT?", 1, 0, "1"},
        {"EV:STOPCONDITION:ACQUIRECOUNT 20000000", 0, 0},
        {"EV:STOPCONDITION:ACQUIRECOUNT?", 1, 0, "10000000"},
        {"EV:STOPCONDITION:ACQUIRECOUNT many", 2, 1015},
        {"EV:STOPCONDITION:FAILCOUNT 0", 0, 0},
        {"EV:STOPCONDITION:FAILCOUNT?", 1, 0, "0"},
        {"EV:STOPCONDITION:FAILCOUNT DISABLE", 0, 0},
        {"EV:STOPCONDITION:FAILCOUNT", 2, 1015},
    });
    EXPECT_TRUE(host.acquireStopChecked);
    EXPECT_FALSE(host.failStopChecked);

    host.browseMaximum = 5;
    run({
        {"EV:BROWSECOUNT?", 1, 0, "5"},
        {"EV:BROWSE last", 0, 0},
        {"EV:BROWSE First", 0, 0},
        {"EV:BROWSE 7", 0, 0},
        {"EV:BROWSE 3", 0, 0},
        {"EV:BROWSE next", 2, 1015},
        {"EV:BROWSE", 2, 1015},
    });
    EXPECT_EQ(host.browseValue, 3);
    // Four entries for seven commands: the query only reads, and the two refused ones do nothing.
    EXPECT_EQ(host.calls, QStringList({"browse last", "browse first", "browse edited", "browse edited"}));
    host.calls.clear();
    // Sent again by itself, because the 3 that followed the first 7 hid where the box had stopped.
    run({{"EV:BROWSE 7", 0, 0}});
    EXPECT_EQ(host.browseValue, 5);  // the box's maximum
}

TEST_F(EvCommands, ImportAndExportOfSettingsFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enterEvMode();
    host.realInstrument = true;
    // The byte array behind constData is a temporary that lives until the end of the whole run
    // statement. Building the row in a variable beforehand would leave a dangling pointer.
    run({{QStringLiteral("EV:IMPORT MEV %1").arg(dir.filePath("missing.mev")).toUtf8().constData(), 2, 1016}});

    // A file the wizard wrote.
    EV_SETTINGS written = host.ev;
    written.iLineCount = 2;
    written.lines[0].sSource = 2;
    written.lines[1].sSource = 3;
    const QString path = dir.filePath("wizard.mev");
    ASSERT_TRUE(EVSettings_UI::saveSettingsFile(path, written));
    // Made with the file reader directly, starting from the window's present record, and before
    // the import changes that record. The command then has to end with exactly the same fields.
    EV_SETTINGS expected = host.ev;
    ASSERT_TRUE(EvSettingsFile::loadSettingsFile(path, expected));
    host.notices.clear();
    EXPECT_EQ(send(QStringLiteral("EV:IMPORT mev %1").arg(path)).result, 0u);
    EXPECT_TRUE(sameRecord(host.ev, expected));
    // Reset to 0 further down, so that the refused import can be seen to leave it alone.
    EXPECT_EQ(host.workMode, 1);
    EXPECT_TRUE(host.evSettingsChanged);
    // The import replaces the validation record but must not take the window out of its mode or
    // stop the run.
    EXPECT_TRUE(host.settings.IsEVMode());
    EXPECT_TRUE(host.settings.IsEVRunning());
    EXPECT_EQ(host.notices.back().second, 0);
    EXPECT_TRUE(host.calls.contains("clear results"));

    // Exported and imported again: the same record.
    const QString exported = dir.filePath("again.mev");
    run({{QStringLiteral("EV:EXPORT MEV %1").arg(exported).toUtf8().constData(), 0, 0}});
    // Emptied first, so that the comparison can only succeed if the import really filled the
    // record.
    host.ev = EV_SETTINGS();
    EXPECT_EQ(send(QStringLiteral("EV:IMPORT MEV %1").arg(exported)).result, 0u);
    EXPECT_TRUE(sameRecord(host.ev, expected));
    run({{QStringLiteral("EV:EXPORT MEV %1").arg(dir.filePath("none/x.mev")).toUtf8().constData(), 2, 2}});

    // A line on a channel the window does not have is refused and changes nothing.
    EV_SETTINGS wide = written;
    // The file itself is well-formed and saves without complaint; only the check against the
    // window's channels can refuse it.
    wide.lines[1].sSource = 9;
    ASSERT_TRUE(EVSettings_UI::saveSettingsFile(path, wide));
    host.workMode = 0;
    EXPECT_EQ(send(QStringLiteral("EV:IMPORT MEV %1").arg(path)).status, 1016u);
    EXPECT_TRUE(sameRecord(host.ev, expected));
    EXPECT_EQ(host.workMode, 0);
}

// A demo instrument still opens and saves waveform files, but importing settings is refused there
// with 9995 before the file type is looked at. On a real instrument XML gets status 2 instead. The
// HTML report goes through a save of its own.
TEST_F(EvCommands, ImportTypesOnRealAndDemoInstruments)
{
    enterEvMode();
    host.realInstrument = true;
    run({{"EV:IMPORT XML a.xml", 2, 2}, {"EV:IMPORT MOW /tmp/a.mow", 0, 0}});
    ASSERT_EQ(host.opens.size(), 1u);
    EXPECT_EQ(host.opens[0].strRemoteFile, "/tmp/a.mow");
    host.realInstrument = false;
    run({{"EV:IMPORT XML a.xml", 2, 9995}, {"EV:IMPORT MEV a.mev", 2, 9995}, {"EV:IMPORT MOW /tmp/b.mow", 0, 0}});
    run({{"EV:EXPORT XML a.xml", 2, 2}, {"EV:EXPORT MOW /tmp/c.mow", 0, 0}, {"EV:EXPORT MEV", 2, 1015}});
    // Only the MOW export may have started a save; the XML one and the one without a path must
    // not.
    ASSERT_EQ(host.saves.size(), 1u);
    EXPECT_EQ(host.saves[0].iRemoteFileType, 0);
    EXPECT_EQ(host.saves[0].strRemoteFile, "/tmp/c.mow");
    run({{"EV:EXPORT html /tmp/r.html", 0, 0}});
    ASSERT_EQ(host.htmlSaves.size(), 1u);
    EXPECT_TRUE(host.htmlSaves[0].bRemoteRequest);
    EXPECT_EQ(host.htmlSaves[0].strRemoteFile, "/tmp/r.html");
    // As with the ordinary save, the request is cleared once the report has been written.
    EXPECT_FALSE(host.request.bRemoteRequest);
    EXPECT_TRUE(host.request.strRemoteFile.isEmpty());
}

TEST_F(EvCommands, JsonUploadLandsInTheWindowsRecord)
{
    enterEvMode();
    // Two documents of the two buses, written from changed records.
    EV_SETTINGS i2c = host.ev;
    i2c.lines[0].sSource = 1;
    i2c.lines[1].sSource = 3;
    size_t written = 0;
    // The second argument is the room for the text, here 1048576 bytes. An empty result means that
    // no document was made, so it is checked before use.
    const QByteArray i2cDoc = SaveEVSettingsJson(i2c, 1 << 20, &written);
    ASSERT_FALSE(i2cDoc.isEmpty());
    EV_SETTINGS i3c = host.ev;
    EVI3C_Struct bus;
    // The bus defaults go into the copied record before the bus type and the sources are set, so
    // that these last changes are what ends up in the document.
    bus.SetDefaults();
    bus.StoreToSettings(i3c);
    i3c.iBusType = 1;
    i3c.lines[0].sSource = 0;
    i3c.lines[1].sSource = 2;
    const QByteArray i3cDoc = SaveEVSettingsJson(i3c, 1 << 20, &written);
    ASSERT_FALSE(i3cDoc.isEmpty());
    // Two equal documents would let the second upload pass without having changed anything.
    ASSERT_NE(i2cDoc, i3cDoc);

    for (const QByteArray &doc : {i2cDoc, i3cDoc}) {
        // Taken anew in each round, since the second document is applied to the record the first
        // one left behind.
        EV_SETTINGS direct = host.ev;
        ASSERT_TRUE(LoadEVSettingsJson(doc, direct));
        EXPECT_EQ(upload(doc), 0u);
        EXPECT_TRUE(sameRecord(host.ev, direct));
    }
    // The I3C document came last, so its bus type 1 must remain.
    EXPECT_EQ(host.ev.iBusType, 1u);

    // Refused while the validation window is stopped, and outside validation mode.
    const EV_SETTINGS kept = host.ev;
    host.settings.SetEVRun(false);
    EXPECT_EQ(upload(i2cDoc), 1004u);
    host.evModeOn = false;
    // The run is still stopped here, so 9995 shows that the mode is checked before the run state.
    EXPECT_EQ(upload(i2cDoc), 9995u);
    host.evModeOn = true;
    host.settings.SetEVRun(true);
    // Readable JSON, but not accepted as settings: refused with 1016, and the record stays as it
    // was.
    EXPECT_EQ(upload(R"({"importSchema": "Electrical Validation", "protocol": 7})"), 1016u);
    EXPECT_TRUE(sameRecord(host.ev, kept));
}

TEST_F(EvCommands, JsonDownloadKeepsOrderAndRepeatedKeys)
{
    enterEvMode();
    char small[64] = {};
    int64_t length = -1;
    // 64 bytes cannot hold the document, so the request must fail instead of handing out a cut
    // text.
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(1, 1, small, sizeof small, &length), 9995);

    std::vector<char> buffer(1 << 20);
    ASSERT_EQ(JxVISAPrivate::requestJSONDocument(2, 1, buffer.data(), int64_t(buffer.size()), &length), 0);
    // Built from the returned length, so the comparison covers exactly the bytes written and not
    // the rest of the buffer.
    const QByteArray doc(buffer.data(), int(length));
    size_t written = 0;
    EXPECT_EQ(doc, SaveEVSettingsJson(host.ev, 1 << 20, &written));

    // The script prints a line of path, type and value for each item, separated by tabs. Reading
    // the text outside the program shows that it is valid JSON and which keys it really holds.
    const jxtest::PythonRun py =
        jxtest::RunPythonScriptOnFiles("apps/scopeapp/ev/tests/ev_json_pairs.py", {{"ev.json", doc}});
    ASSERT_TRUE(py.ok()) << py;
    QList<QByteArray> lines = py.out.split('\n');
    lines.removeAll(QByteArray());
    // Every member of the text is one line, repeated keys included; array items end in "]".
    int members = 0;
    for (const QByteArray &l : lines) {
        const QByteArray path = l.left(l.indexOf('\t'));
        members += !path.isEmpty() && !path.endsWith(']');
    }
    // A quote followed by a colon ends a key, so counting these in the raw text gives the number
    // of members to expect from the script.
    EXPECT_EQ(members, doc.count("\":")) << py.out.left(400).toStdString();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith("/importSchema\tstr\tElectrical Validation")) << lines.at(1).toStdString();
    int repeated = 0;
    for (const QByteArray &l : lines)
        repeated += l.startsWith("/trigger/dataByte\t");
    // The key has to appear more than once. A JSON object that stores one value per key would
    // silently drop the repeats.
    EXPECT_GT(repeated, 1);

    host.evModeOn = false;
    EXPECT_EQ(JxVISAPrivate::requestJSONDocument(3, 1, buffer.data(), int64_t(buffer.size()), &length), 9995);
}

TEST_F(EvCommands, OverviewReport)
{
    enterEvMode();
    // Without a table the status is 1026, which sets this apart from an index outside an existing
    // table, 1013.
    run({{"EV:OVERVIEWREPORT:ROWCOUNT?", 2, 1026}, {"EV:OVERVIEWREPORT:PASSFAIL?", 2, 1026}});
    addReports();
    // Rows and columns count from 0, so column 5 and row 3 are the first ones refused. DATA takes
    // the row before the column. A word that is no number counts as 0 there, so "x 0" answers the
    // first cell.
    run({
        {"EV:OVERVIEWREPORT:ROWCOUNT?", 1, 0, "3"},
        {"EV:OVERVIEWREPORT:COLUMNCOUNT?", 1, 0, "5"},
        {"EV:OVERVIEWREPORT:NAME? 3", 1, 0, "Tests"},
        {"EV:OVERVIEWREPORT:NAME? 5", 2, 1013},
        {"EV:OVERVIEWREPORT:NAME?", 2, 1015},
        {"EV:OVERVIEWREPORT:DATA? 2 1", 1, 0, "10 ns"},
        {"EV:OVERVIEWREPORT:DATA? x 0", 1, 0, "t<sub>0</sub>"},
        {"EV:OVERVIEWREPORT:DATA? 3 0", 2, 1013},
        {"EV:OVERVIEWREPORT:DATA? 1", 2, 1015},
        {"EV:OVERVIEWREPORT:PASSFAIL?", 1, 0, "---"},
        {"EV:OVERVIEWREPORT:PASSFAIL? 2", 1, 0, "Fail"},
        {"EV:OVERVIEWREPORT:PASSFAIL? -1", 2, 1013},
        {"EV:OVERVIEWREPORT:TESTCOUNT? 1", 1, 0, "6"},
        {"EV:OVERVIEWREPORT:TESTCOUNT? 9", 2, 1013},
        {"EV:OVERVIEWREPORT:TESTCOUNT?", 2, 1015},
    });
    struct Case
    {
        QStringList results;
        const char *summary;
    };
    // The summary is the first "Fail" or "---" from the top, and "Pass" when there is none. So
    // "---" above "Fail" gives "---", the reverse order gives "Fail", and an empty table passes.
    // The words are compared with their case, which is why "fail" does not count as a failure.
    const Case cases[] = {
        {{"Pass", "---", "Fail"}, "---"}, {{"Pass", "Fail", "---"}, "Fail"}, {{"Pass", "Pass"}, "Pass"},
        {{}, "Pass"},                     {{"PASS", "fail"}, "Pass"},
    };
    for (const Case &c : cases) {
        // addReports appends its pages, so the old ones have to go first.
        host.pages.clear();
        addReports(c.results);
        EXPECT_EQ(send("EV:OVERVIEWREPORT:PASSFAIL?").bytes, QByteArray(c.summary)) << c.results.join(",").toStdString();
    }
}

TEST_F(EvCommands, DetailReportOfTheCurrentPage)
{
    enterEvMode();
    run({{"EV:DETAILREPORT:ROWCOUNT?", 2, 1026}, {"EV:DETAILREPORT:PAGE 0", 2, 1014}});
    addReports();
    // Beyond the two pages: the table queries find no table, and the test count reports 1025.
    host.currentPage = 5;
    run({{"EV:DETAILREPORT:ROWCOUNT?", 2, 1026}, {"EV:DETAILREPORT:TESTCOUNT? 0", 2, 1025}});
    // The queries answer for the page chosen last, so the refused page 2 must not have become
    // current. The number after PASSFAIL is an acquisition and not a row: 5 passes although the
    // table has only two rows. Without a number, one failed acquisition is enough for "Fail".
    run({
        {"EV:DETAILREPORT:PAGECOUNT?", 1, 0, "2"},
        {"EV:DETAILREPORT:PAGE", 2, 1015},
        {"EV:DETAILREPORT:PAGE 2", 2, 1014},
        {"EV:DETAILREPORT:PAGE 1", 0, 0},
        {"EV:DETAILREPORT:ROWCOUNT?", 1, 0, "2"},
        {"EV:DETAILREPORT:COLUMNCOUNT?", 1, 0, "4"},
        {"EV:DETAILREPORT:NAME? 1", 1, 0, "Value"},
        {"EV:DETAILREPORT:NAME? 4", 2, 1014},
        {"EV:DETAILREPORT:DATA? 1 3", 1, 0, "Fail"},
        {"EV:DETAILREPORT:DATA? 2 0", 2, 1014},
        {"EV:DETAILREPORT:PASSFAIL? 5", 1, 0, "Pass"},
        {"EV:DETAILREPORT:PASSFAIL? 2", 1, 0, "Fail"},
        {"EV:DETAILREPORT:PASSFAIL? 3", 1, 0, "---"},
        {"EV:DETAILREPORT:PASSFAIL?", 1, 0, "Fail"},
        {"EV:DETAILREPORT:TESTCOUNT? 1", 1, 0, "2"},
        {"EV:DETAILREPORT:TESTCOUNT? 2", 2, 1013},
    });
    EXPECT_EQ(host.currentPage, 1);
    run({{"EV:DETAILREPORT:PAGE 0", 0, 0}, {"EV:DETAILREPORT:PASSFAIL?", 1, 0, "---"}});
    // Without an overview table no page is shown.
    host.overview.reset();
    run({{"EV:DETAILREPORT:PAGE 1", 2, 1025}});
    // The refused command must leave the page where it was.
    EXPECT_EQ(host.currentPage, 0);
}

TEST_F(EvCommands, ReportExportsReadBackByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enterEvMode();
    addReports();
    // The detail export writes the current page, so page 1 is chosen to get the cells with quotes
    // and mu.
    host.currentPage = 1;
    host.decode = ReportTable({"No.", "Data"}, {{"1", "A5h"}, {"2", "say \"hi\""}});
    host.decodePages = 2;
    const QString overview = dir.filePath("overview.csv"), detail = dir.filePath("detail.csv"),
                  decode = dir.filePath("decode.csv");
    run({
        {QStringLiteral("EV:OVERVIEWREPORT:EXPORT %1").arg(overview).toUtf8().constData(), 0, 0},
        {QStringLiteral("EV:DETAILREPORT:EXPORT %1").arg(detail).toUtf8().constData(), 0, 0},
        {QStringLiteral("EV:DECODEREPORT:EXPORT %1").arg(decode).toUtf8().constData(), 0, 0},
        {QStringLiteral("EV:DECODEREPORT:EXPORT %1").arg(dir.filePath("no/such.csv")).toUtf8().constData(), 2, 1017},
        {"EV:OVERVIEWREPORT:EXPORT", 2, 1015},
        {"EV:DETAILREPORT:EXPORT", 2, 1015},
    });
    EXPECT_EQ(fileBytes(overview), QByteArray("Parameter,Min,Max,Tests,Result\n"
                                              "\"t<sub>0</sub>\",\"10 ns\",\"20 ns\",\"5\",\"Pass\"\n"
                                              "\"t<sub>1</sub>\",\"10 ns\",\"20 ns\",\"6\",\"---\"\n"
                                              "\"t<sub>2</sub>\",\"10 ns\",\"20 ns\",\"7\",\"Fail\"\n"));
    // The header goes out without quotes and the cells with them. The inner quotes of "19" have a
    // backslash each, and the mu has become a plain u.
    EXPECT_EQ(fileBytes(detail), QByteArray("Acq,Value,Tests,Result\n"
                                            "\"1\",\"\\\"19\\\" ns\",\"1\",\"Pass\"\n"
                                            "\"2\",\"25 us\",\"2\",\"Fail\"\n"));
    EXPECT_EQ(fileBytes(decode), QByteArray("No.,Data\n\"1\",\"A5h\"\n\"2\",\"say \\\"hi\\\"\"\n"));
    run({
        {"EV:DECODEREPORT:PAGECOUNT?", 1, 0, "2"},
        {"EV:DECODEREPORT:PAGE", 2, 1015},
        {"EV:DECODEREPORT:PAGE 2", 2, 1014},
        {"EV:DECODEREPORT:PAGE 1", 0, 0},
        // The table is always the first decode table.
        {"EV:DECODEREPORT:ROWCOUNT?", 1, 0, "2"},
        {"EV:DECODEREPORT:COLUMNCOUNT?", 1, 0, "2"},
        {"EV:DECODEREPORT:NAME? 1", 1, 0, "Data"},
        {"EV:DECODEREPORT:NAME? 2", 2, 1013},
        {"EV:DECODEREPORT:DATA? 0 1", 1, 0, "A5h"},
        {"EV:DECODEREPORT:DATA? 0 2", 2, 1013},
        {"EV:DECODEREPORT:DATA? 0", 2, 1015},
    });
    // The page command does reach the window, even though the table queries do not follow it.
    EXPECT_EQ(host.shownDecodePage, 1);
    host.decode.reset();
    run({{"EV:DECODEREPORT:ROWCOUNT?", 2, 1026}, {"EV:DECODEREPORT:NAME? 0", 2, 1026}});
}

TEST_F(EvCommands, ViewShowsAStoredRecordOrResets)
{
    enterEvMode();
    addReports();
    host.browseMaximum = 9;
    // Acquisition 2 holds two records with their time ranges. Acquisition 1 is left out on
    // purpose, for the refusal further down.
    host.acquisitions[2] = {{100, 200}, {1000, 5000}};
    run({
        {"EV:VIEW 1 1", 2, 1015},
        {"EV:VIEW 2 0 0", 2, 1013},   // no such page
        {"EV:VIEW 1 2 0", 2, 1013},   // no such row
        {"EV:VIEW 1 1 -1", 2, 1013},
        {"EV:VIEW 1 1 2", 2, 1013},   // the acquisition has two records
        {"EV:VIEW 1 0 0", 2, 1015},   // acquisition 1 is not stored
    });
    // Drops whatever the refused commands may have logged, so that the list below belongs to the
    // one accepted command.
    host.calls.clear();
    // Page 1, row 1 leads through the keys to acquisition 2, and the last number picks its record
    // 1, with the range 1000 to 5000. The box then shows 2, the acquisition and not the row.
    run({{"EV:VIEW 1 1 1", 0, 0}});
    EXPECT_EQ(host.calls, QStringList({"load 2 1 1", "reload 2", "redraw"}));
    EXPECT_EQ(host.browseValue, 2);
    EXPECT_EQ(host.shownRecords.size(), 2);
    EXPECT_EQ(host.zoom, std::make_pair(1000.0, 5000.0));

    host.currentPage = 1;
    host.zoom = {};
    // This form takes its page from the current one, so only row and record are given: row 1,
    // record 0, with the range 100 to 200. The zoom was emptied before, so the old range cannot
    // pass for the new one.
    run({{"EV:DETAILREPORT:VIEW 1 0", 0, 0}, {"EV:DETAILREPORT:VIEW 1", 2, 1015}});
    EXPECT_EQ(host.zoom, std::make_pair(100.0, 200.0));

    // Reset copies the automation settings back into the window. The values are spread over single
    // fields and array places, such as index 3 and index 200, so that a copy of only the first few
    // channels would be noticed.
    host.automation.i64TimeDiv = 5000;
    host.automation.i64SampleRate = 500000000;
    host.automation.i64HorzPos = -1234;
    host.automation.i64VoltDiv[3] = 20000;
    host.automation.dbPosition[200] = 1.5;
    host.notices.clear();
    run({{"EV:VIEW reset", 0, 0}});
    EXPECT_EQ(host.settings.i64TimeDiv, 5000);
    EXPECT_EQ(host.settings.i64SampleRate, 500000000);
    EXPECT_EQ(host.settings.i64HorzPos, -1234);
    EXPECT_EQ(host.settings.i64VoltDiv[3], 20000);
    EXPECT_EQ(host.settings.dbPosition[200], 1.5);
    EXPECT_EQ(host.notices.back(), std::make_pair(-1, 0));
    // The copied settings were not in validation mode, so the window's own mode has to be kept
    // across the reset.
    EXPECT_TRUE(host.settings.IsEVMode());
    run({{"EV:DETAILREPORT:VIEW RESET", 0, 0}});
}
