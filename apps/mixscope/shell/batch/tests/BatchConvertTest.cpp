// The batch conversion worker over real files: demo projects saved through the main window and
// LAW fixtures written by the converter's Python writer, decoded by the shipped UART plug-in, the
// reports read back by Python's csv.
#include "apps/mixscope/shell/batch/BatchConvertDlg.h"
#include "apps/mixscope/shell/batch/tests/BatchFixture.h"
#include "testing/EventLoopWait.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the converter's LAW fixtures into folder; false when Python could not.
bool WriteLawFixtures(const QString &folder)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/files/law/tests/law_cases.py"), {folder});
    EXPECT_TRUE(run.ok()) << run;
    return run.ok();
}

} // namespace

// Several projects, a damaged one in the middle: each good file gets its decoder's report under
// "<stem>._<decoder>", the damaged one is named in a file-open error and the run goes on.
TEST_F(BatchTest, EachProjectGetsItsReportAndADamagedFileIsReportedInPassing)
{
    const QString a = folder() + QStringLiteral("run1.MSW"), b = folder() + QStringLiteral("run2.MSW");
    SaveDemoProject(a);
    ASSERT_TRUE(QFile::copy(a, b));
    const QString bad = folder() + QStringLiteral("cut.MSW");
    QFile cut(bad);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(ReadAll(a).left(300));
    cut.close();

    struct Case {
        bool csv, timeColumn, header;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.csv ? "csv" : "text");
        BatchConvertSettings request;
        request.fileList = QStringList{a, bad, b};
        request.outputFolder = out();
        request.csv = c.csv;
        request.timeColumn = c.timeColumn;
        request.header = c.header;
        const Run run = RunBatch(request);
        ASSERT_EQ(run.errors.size(), 1);
        EXPECT_EQ(run.errors[0].first, int(BatchConvertThread::kErrorFileOpen));
        EXPECT_EQ(run.errors[0].second, bad);
        // The closing snapshot: past the last file, finished, one decode label of one.
        ASSERT_FALSE(run.progress.isEmpty());
        const QList<QVariant> last = run.progress.last();
        EXPECT_EQ(last[0].toInt(), 3);
        EXPECT_EQ(last[1].toInt(), int(BatchConvertThread::kStepFinished));
        EXPECT_EQ(last[2].toInt(), 1);
        EXPECT_EQ(last[3].toInt(), 1);
        EXPECT_DOUBLE_EQ(last[4].toDouble(), 100.0);

        const QString ext = c.csv ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
        const QString ra = out() + QStringLiteral("run1._UART(RS232)") + ext, rb = out() + QStringLiteral("run2._UART(RS232)") + ext;
        ASSERT_TRUE(QFileInfo::exists(ra)) << QDir(out()).entryList(QDir::Files).join(' ').toStdString();
        ASSERT_TRUE(QFileInfo::exists(rb));
        EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("cut._UART(RS232)") + ext));
        const QJsonObject py = ReadReports({ra, rb});
        const QJsonArray rowsA = py[ra].toArray(), rowsB = py[rb].toArray();
        EXPECT_EQ(HexCells(rowsA, c.header), DemoGreeting()) << ReadAll(ra).left(600).toStdString();
        EXPECT_EQ(rowsA, rowsB);
        ASSERT_GT(rowsA.size(), 2);
        // The header line names the time column only when both are asked for.
        const QString firstCell = rowsA[0].toArray()[0].toString();
        if (c.header) {
            EXPECT_TRUE(firstCell.contains(QStringLiteral("Time"), Qt::CaseInsensitive)) << firstCell.toStdString();
        } else {
            EXPECT_FALSE(firstCell.contains(QStringLiteral("Time"), Qt::CaseInsensitive)) << firstCell.toStdString();
        }
        if (!c.timeColumn) {
            EXPECT_FALSE(firstCell.contains(QStringLiteral("s")) && firstCell.contains(QLatin1Char(' ')))
                << "a time stamp in the first column: " << firstCell.toStdString();
        }
    }
}

// One file per decoder: every source's block followed by the separator, with the temporary
// report's path for the name marker and "\n" as line ends; the temporary reports are gone.
TEST_F(BatchTest, OneFileModeMergesTheBlocksWithTheSeparatorAfterEach)
{
    const QString a = folder() + QStringLiteral("one.MSW"), b = folder() + QStringLiteral("two.MSW");
    SaveDemoProject(a);
    ASSERT_TRUE(QFile::copy(a, b));
    BatchConvertSettings request;
    request.fileList = QStringList{a, b};
    request.outputFolder = out();
    request.oneFile = true;
    request.separator = QStringLiteral("\\n//==%FileName%\\n");
    const Run run = RunBatch(request);
    EXPECT_TRUE(run.errors.isEmpty());
    const QString merged = out() + QStringLiteral("UART(RS232).CSV");
    const QString tempA = out() + QStringLiteral("one.UART(RS232)_Temp.CSV"), tempB = out() + QStringLiteral("two.UART(RS232)_Temp.CSV");
    EXPECT_FALSE(QFileInfo::exists(tempA));
    EXPECT_FALSE(QFileInfo::exists(tempB));
    const QByteArray text = ReadAll(merged);
    ASSERT_TRUE(text.endsWith("\n//==" + tempB.toLocal8Bit() + "\n")) << text.right(200).toStdString();
    const QJsonArray rows = ReadReports({merged})[merged].toArray();
    // Two blocks, each with its header, each ended by its separator row.
    QList<int> separators;
    // (The test folder's name holds a comma, so a separator row may read as two cells.)
    auto line = [&](int i) {
        QStringList cells;
        for (const QJsonValue &cell : rows[i].toArray())
            cells << cell.toString();
        return cells.join(QLatin1Char(','));
    };
    for (int i = 0; i < rows.size(); ++i)
        if (line(i).startsWith(QLatin1String("//==")))
            separators << i;
    ASSERT_EQ(separators.size(), 2);
    EXPECT_EQ(line(separators[0]), QStringLiteral("//==") + tempA);
    EXPECT_EQ(line(separators[1]), QStringLiteral("//==") + tempB);
    QJsonArray first, second;
    for (int i = 0; i < separators[0]; ++i)
        first.append(rows[i]);
    for (int i = separators[0] + 1; i < separators[1]; ++i)
        second.append(rows[i]);
    EXPECT_EQ(HexCells(first), DemoGreeting());
    EXPECT_EQ(first, second);
}

// The stop flag is read before every file: set during a file, the run ends after it.
TEST_F(BatchTest, AStopDuringAFileEndsTheRunAfterThatFile)
{
    const QString a = folder() + QStringLiteral("a.MSW"), b = folder() + QStringLiteral("b.MSW");
    SaveDemoProject(a);
    ASSERT_TRUE(QFile::copy(a, b));
    BatchConvertSettings request;
    request.fileList = QStringList{a, folder() + QStringLiteral("missing.MSW"), b};
    request.outputFolder = out();
    std::atomic<bool> stop{false};
    const Run run = RunBatch(request, &stop); // the missing file's error sets it
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(out() + QStringLiteral("a._UART(RS232).CSV")));
    EXPECT_FALSE(QFileInfo::exists(out() + QStringLiteral("b._UART(RS232).CSV")));
    ASSERT_FALSE(run.progress.isEmpty());
    EXPECT_EQ(run.progress.last()[0].toInt(), 2); // it went through two files
}

// Template mode: the template's decode label decodes every file, including one saved without
// any decode label; a template that does not load ends the run at once.
TEST_F(BatchTest, TheTemplatesLabelsDecodeEachFile)
{
    const QString templ = folder() + QStringLiteral("template.MSW"), bare = folder() + QStringLiteral("bare.MSW");
    SaveDemoProject(templ, "TPL");
    // The same capture without its decode label.
    {
        auto *la = qobject_cast<LaSubWindow *>(window->subWindowAt(0));
        ASSERT_NE(la, nullptr);
        la->Waveform()->onDelLabel(la->Waveform()->LabelCount() - 1);
        for (int i = 0; i < la->Waveform()->LabelCount(); ++i)
            ASSERT_NE(la->Waveform()->LabelTable()[i].iType, int(kLabelDecode));
        la->SetUntitled(1);
        la->SetModified(true);
        dialogs.chooseNext(bare);
        ASSERT_TRUE(window->onSave_triggered(qobject_cast<QMdiSubWindow *>(la->parentWidget())));
        la->SetModified(false);
    }
    BatchConvertSettings request;
    request.fileList = QStringList{bare};
    // With its own labels: nothing to decode, nothing written, nothing reported.
    Run own = RunBatch(request);
    EXPECT_TRUE(own.errors.isEmpty()) << (own.errors.isEmpty() ? 0 : own.errors[0].first);
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
    request.outputFolder = out();
    request.useTemplate = true;
    request.templateFile = templ;
    Run run = RunBatch(request);
    EXPECT_TRUE(run.errors.isEmpty());
    const QString report = out() + QStringLiteral("bare._UART(RS232).CSV");
    EXPECT_EQ(HexCells(ReadReports({report})[report].toArray()), DemoGreeting());

    request.templateFile = folder() + QStringLiteral("none.MSW");
    run = RunBatch(request);
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_EQ(run.errors[0].first, int(BatchConvertThread::kErrorTemplate));
    EXPECT_EQ(run.errors[0].second, request.templateFile);
    EXPECT_TRUE(run.progress.isEmpty()); // no closing snapshot after an early end
}

// Older waveform files are converted first: a good one is loaded (its labels carry no decoder,
// so nothing is written and nothing reported) and its copy removed; a refused one is a file
// that does not open; a project already standing under the copy's name stays byte-identical.
TEST_F(BatchTest, LawFilesAreConvertedLoadedAndTheirCopiesRemoved)
{
    const QString law = documents() + QStringLiteral("/law");
    ASSERT_TRUE(WriteLawFixtures(law));
    const QString good = law + QStringLiteral("/v200.law"), refused = law + QStringLiteral("/byte31.law");
    const QString standing = law + QStringLiteral("/again.MSW");
    QFile user(standing);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("the user's own project");
    user.close();
    ASSERT_TRUE(QFile::copy(law + QStringLiteral("/v200.law"), law + QStringLiteral("/again.law")));

    BatchConvertSettings request;
    request.fileList = QStringList{good, refused, law + QStringLiteral("/again.law")};
    request.outputFolder = out();
    const Run run = RunBatch(request);
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_EQ(run.errors[0].first, int(BatchConvertThread::kErrorFileOpen));
    EXPECT_EQ(run.errors[0].second, refused);
    EXPECT_FALSE(QFileInfo::exists(law + QStringLiteral("/v200.MSW")));
    EXPECT_FALSE(QFileInfo::exists(law + QStringLiteral("/byte31.MSW")));
    EXPECT_EQ(ReadAll(standing), QByteArray("the user's own project"));
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

// Without decoders nothing can be decoded: one internal error and the run ends.
TEST(BatchWithoutDecoders, TheRunEndsWithAnInternalError)
{
    // A plug-in folder without plug-ins empties the lists.
    QTemporaryDir cwd;
    ASSERT_TRUE(QDir(cwd.path()).mkpath(QStringLiteral("plugin/x64")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    QDir::setCurrent(previous);
    ASSERT_TRUE(DecodeNames().isEmpty());
    BatchConvertSettings request;
    request.fileList = QStringList{QStringLiteral("/nowhere/x.MSW")};
    std::atomic<bool> stop{false};
    BatchConvertThread worker(request, &stop);
    QSignalSpy errors(&worker, &BatchConvertThread::sig_Error);
    QSignalSpy progress(&worker, &BatchConvertThread::sig_UpdateProgress);
    worker.start();
    ASSERT_TRUE(WaitUntil([&] { return worker.isFinished(); }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toInt(), int(BatchConvertThread::kErrorNoDecoders));
    EXPECT_EQ(errors[0][1].toString(), QString());
    EXPECT_TRUE(progress.isEmpty());
}

TEST(BatchReportNames, TheStemKeepsTheFileNamesLastDot)
{
    EXPECT_EQ(BatchConvertThread::ReportStem(QStringLiteral("/data/run1.MSW")), QStringLiteral("run1."));
    EXPECT_EQ(BatchConvertThread::ReportStem(QStringLiteral("/my.dir/run")), QStringLiteral("run"));
    EXPECT_EQ(BatchConvertThread::ReportStem(QStringLiteral("/d/a.b.law")), QStringLiteral("a.b."));
}

// The dialog over real files: Start runs the worker, the bar ends finished, the summary lists the
// file that did not open, and the good file's report is there.
TEST_F(BatchTest, TheDialogRunsTheConversionAndSummarisesItsFailures)
{
    const QString a = folder() + QStringLiteral("dlg.MSW");
    SaveDemoProject(a);
    BatchConvertDlg dialog(window.get());
    dialog.show();
    dialog.listFile->addItems({a, folder() + QStringLiteral("absent.MSW")});
    dialog.cbOutputDir->setEditText(out());
    dialog.raFileExtTxt->click();
    const int boxes = dialogs.shown().size();
    QTest::mouseClick(dialog.bnOK, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return dialogs.shown().size() > boxes; }));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Error While Saving Reports..."));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("File Open Error, ") + folder() + QStringLiteral("absent.MSW\n"));
    EXPECT_EQ(dialog.pbProgress->format(), QStringLiteral("File 2/2 -Finished!"));
    const QString report = out() + QStringLiteral("dlg._UART(RS232).TXT");
    EXPECT_EQ(HexCells(ReadReports({report})[report].toArray()), DemoGreeting());
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/batch_convert_finished.png"));
}
