// The conversion progress dialog: it converts at once, through the main window's hidden
// logic-analyser window, as the remote command runs it.
#include "apps/mixscope/files/logger/LaLogCvtDlg.h"
#include "apps/mixscope/files/logger/Ui_LaLogCvtDlg.h"
#include "apps/mixscope/files/logger/tests/LoggerDialogFixture.h"
#include "testing/TimeFactor.h"

#include <QFileInfo>
#include <QSignalSpy>

using namespace loggertest;

namespace {

class ConvertDialog : public LoggerDialogTest
{
protected:
    // Runs act with the main window's hidden window in place (the main window makes it around
    // the logger dialog it runs).
    void withConversionWindow(const QString &log, std::function<void()> act)
    {
        // Takes the place of the open dialog, so act runs at the point where the main window would
        // show it. The empty result gives the main window no file to load.
        fileCommandParts().runLoggerOpenDialog = [act](const QString &, QWidget *) {
            act();
            return QString();
        };
        window->onOpenFile(log);
    }
};

} // namespace

TEST_F(ConvertDialog, ConvertsWithoutAQuestionAndCountsTheHeadersPartsEvenWhenTheLastIsEmpty)
{
    const QString log = recordLog(3);
    const auto py = pyReadLogger(log.toStdString());
    // A comma-separated row of the part table; field 3 is the part's offset within the raw data.
    const QStringList last = QString::fromStdString(py.at("split2")).split(',');
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // File position of the last part: 152, plus the user data, plus the part's offset in the
        // raw data. Its first 128 bytes become FF, the mark of an empty part.
        f.seek(152 + std::stoll(py.at("userLength")) + last[3].toLongLong());
        f.write(QByteArray(128, char(0xFF)));
    }
    const QString out = folder() + QStringLiteral("remote");
    ASSERT_TRUE(QDir().mkpath(out));
    int result = -1;
    QString startText, endText;
    withConversionWindow(log, [&] {
        // A null part list asks for no selection, and the total is still the 3 parts of the header
        // although the last is empty.
        LaLogCvtDlg d(log, out, nullptr, 0, window.get(), window.get());
        EXPECT_EQ(d.total(), 3);
        startText = d.form()->pbProgress->text();
        EXPECT_EQ(d.form()->lbFile->text(), QStringLiteral("Converting ") + log + QStringLiteral("..."));
        d.show();
        EXPECT_TRUE(processUntil([&] { return !d.isConverting(); }));
        // Copied out because the dialog is gone when the lambda ends.
        result = d.result();
        endText = d.form()->pbProgress->text();
        showAndGrab(d, QStringLiteral("logger_convert_finished"));
    });
    EXPECT_EQ(startText, QStringLiteral("0.00% (1 / 3 File(s))"));
    EXPECT_EQ(endText, QStringLiteral("100% (Finished!)"));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + QFileInfo(log).completeBaseName() + QStringLiteral(".MSW")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // One load was recorded, and it holds the bytes of part 0.
    ASSERT_EQ(partLoads().data.size(), 1);
    EXPECT_EQ(partLoads().data[0], partBytes(log, 0));
}

TEST_F(ConvertDialog, CancelTwiceGivesOneRejectionAfterTheWorkerReports)
{
    const QString log = recordLog(1);
    const QString out = folder() + QStringLiteral("cancelled");
    ASSERT_TRUE(QDir().mkpath(out));
    // Makes the worker wait at the gate inside a part load, so that the cancel comes in the middle
    // of a run.
    partLoads().gated = true;
    QList<int> finishes;
    withConversionWindow(log, [&] {
        // Declared before the dialog, which gets its address, so that it outlives the dialog.
        const QList<int> parts{0};
        LaLogCvtDlg d(log, out, &parts, 0, window.get(), window.get());
        QObject::connect(&d, &QDialog::finished, [&](int r) { finishes << r; });
        d.show();
        EXPECT_EQ(d.total(), 1);
        // Waits until the worker is inside the load; otherwise the clicks could come before there
        // is anything to interrupt.
        ASSERT_TRUE(partLoads().entered.tryAcquire(1, jx::test::HangBound()));
        d.form()->btnCancel->click();
        d.form()->btnCancel->click();
        QCoreApplication::processEvents();
        d.reject();   // Escape or the title bar: still waits for the worker
        // Two clicks and a reject have not closed the dialog, because the worker is still held.
        EXPECT_TRUE(d.isVisible());
        partLoads().gate.release();
        EXPECT_TRUE(processUntil([&] { return !d.isConverting(); }));
        // One more pass, so that a second finish signal still in the queue would be delivered and
        // counted.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(finishes, QList<int>{QDialog::Rejected});
}
