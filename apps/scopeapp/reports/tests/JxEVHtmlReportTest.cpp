// The EV report dialog, its advanced options and the report driver under QTest offscreen: the
// page set a chosen name gives, what OK stores, the logo and modified-report flags, the
// advanced list through Apply, OK and Cancel, and the page written (or refused) on disk.
#include "apps/scopeapp/reports/JxEVHtmlReport.h"

#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace evreportdlgtest {

// Has no closing separator, so each use adds "/" before the file name.
const char *const kShotDir = JX_BUILD_DIR "/ev_report_pages";

// A file that cannot be opened reads as an empty text, so a missing page fails the contains()
// check that follows.
QString Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Joins the items with commas, each between three double quotes on either side; quotes inside an
// item are not escaped.
QString Items(const QStringList &items)
{
    QStringList quoted;
    for (const QString &i : items)
        quoted << QStringLiteral("\"\"\"") + i + QStringLiteral("\"\"\"");
    return quoted.join(QLatin1Char(','));
}

TEST(EVReportFileName, PageGoesIntoAFolderOfItsName)
{
    const struct
    {
        const char *chosen, *folder, *page, *file, *name;
    } cases[] = {
        {"/r/Run1.html", "/r/Run1/", "/r/Run1/Run1.html", "Run1.html", "Run1/"},
        {"C:\\Reports\\X.HTML", "C:/Reports/X/", "C:/Reports/X/X.HTML", "X.HTML", "X/"},
        {"/r/plain", "/r/plain/", "/r/plain/plain.html", "plain.html", "plain/"},
        {"top.html", "top/", "top/top.html", "top.html", "top/"},
    };
    for (const auto &c : cases) {
        HtmlReportPaths p;
        EVReportFileName(p, QString::fromUtf8(c.chosen));
        EXPECT_EQ(p.strReportFolder, c.folder) << c.chosen;
        EXPECT_EQ(p.strPagePath, c.page) << c.chosen;
        EXPECT_EQ(p.strPageFileName, c.file) << c.chosen;
        EXPECT_EQ(p.strFolderName, c.name) << c.chosen;
        EXPECT_EQ(p.strDetailFolder, QString::fromUtf8(c.folder) + "Detail/") << c.chosen;
    }
}

// Shares an overview table of three rows, a temporary folder and the scripted dialogs among the
// tests. GoogleTest builds a new fixture for each test, so no test sees another's files or queued
// answers.
class EVReportDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromLatin1(kShotDir));
        overview.setHorizontalHeaderLabels({"Parameter", "Result"});
        // Row 0 is t0 with Pass; t1 and t2 are Fail.
        for (int r = 0; r < 3; ++r) {
            overview.setData(overview.index(r, 0), QStringLiteral("t%1").arg(r));
            overview.setData(overview.index(r, 1), r ? "Fail" : "Pass");
        }
    }
    // Builds the contents of a small two-item report, taking the title and the user text from the
    // options so that the dialog's choices reach the page.
    EVHtmlSetting Contents(const HtmlReportPaths &p)
    {
        EVHtmlSetting s;
        s.strTitle = p.strTitle;
        s.strInstrumentLine = Items({"Test Instrument Model", "M1", "Protocol", "I2C"});
        // The text counts only while its flag is set; otherwise the report gets an empty one.
        s.strUserText = p.fUserInfo ? p.strUserText : QString();
        s.strOverviewHeader = Items({"Parameter", "Result"});
        s.strOverviewRows = Items({"t0", "Pass"}) + "\n" + Items({"t1", "Fail"});
        // verdicts, names and items run in parallel, two entries each, matching the two overview
        // rows above.
        s.verdicts = {1, 2};
        s.names = QStringList{"t0", "t1 (mine)"};
        QImage pic(60, 30, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        for (int i = 0; i < 2; ++i) {
            EVReportItem item;
            item.iMinRow = 0;
            item.iMaxRow = 1;
            item.strValueRanges = Items({"0-1", "1-2"});
            item.strOccurrenceCounts = Items({"3", "4"});
            item.values = QStringList{"1", "2"};
            item.headers = QStringList{"Min", "Max"};
            item.minPicture = item.maxPicture = item.histogramPicture = pic;
            s.items << item;
        }
        return s;
    }
    QStandardItemModel overview{3, 2};
    QTemporaryDir dir;
    ScriptedModalDialogs modal;
};

// The program hands the document folder over with its closing "/": the report reads with one.
TEST_F(EVReportDialog, ReportFollowsTheDocumentFolderWithOneSeparator)
{
    // QTemporaryDir gives its path without a closing separator, so one is added here; the other
    // tests pass the path without it.
    JxEVHtmlReport dlg(&overview, dir.path() + "/");
    EXPECT_EQ(dlg.lbPath->text(), dir.path() + "/EV_Report");
}

TEST_F(EVReportDialog, OkWithoutBrowsingWritesEvReportUnderTheFolder)
{
    JxEVHtmlReport dlg(&overview, dir.path());
    EXPECT_EQ(dlg.windowTitle(), "Save as Html");
    EXPECT_EQ(dlg.lbPath->text(), dir.path() + "/EV_Report");
    EXPECT_EQ(dlg.edReportTitle->text(), "Electrical Validation Report");
    EXPECT_EQ(dlg.cbHtmlType->currentIndex(), 0);
    // The box stays disabled until setModifiedReportEnabled(true) is called.
    EXPECT_FALSE(dlg.ckModified->isEnabled());
    EXPECT_TRUE(dlg.ckModified->objectName().isEmpty());
    // The title stays empty until OK: the remote export never presses it.
    EXPECT_TRUE(dlg.options().strTitle.isEmpty());
    dlg.show();
    EXPECT_TRUE(dlg.grab().save(QString::fromLatin1(kShotDir) + "/ev_report_dialog.png"));
    QTest::mouseClick(dlg.bnOKCancel->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const HtmlReportPaths p = dlg.options();
    EXPECT_EQ(p.strTitle, "Electrical Validation Report");
    // The default name EV_Report serves for both the folder and the page, by the same rule as a
    // chosen name.
    EXPECT_EQ(p.strPagePath, dir.path() + "/EV_Report/EV_Report.html");
    ASSERT_TRUE(WriteEVHtmlReport(Contents(p), p));
    const QString page = Read(p.strPagePath);
    EXPECT_TRUE(page.contains("t1 (mine) - Test Result:&emsp;<span style=\"color:red;\">Fail</span>"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/EV_Report/Mirellogo.png"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/EV_Report/Pic_1_Hist.png"));
}

TEST_F(EVReportDialog, ChoicesReachTheOptionsOnOk)
{
    JxEVHtmlReport dlg(&overview, dir.path());
    dlg.show();
    // Queued before the click, because the click returns only after the modal chooser has closed.
    modal.chooseNext(QStringLiteral("C:\\out\\X.HTML"));
    QTest::mouseClick(dlg.bnBrowse, Qt::LeftButton);
    EXPECT_EQ(dlg.lbPath->text(), "C:/out/X/");
    ASSERT_EQ(modal.shownChoosers().size(), 1);
    EXPECT_EQ(modal.shownChoosers()[0].caption, "Save as Html Report");
    EXPECT_EQ(modal.shownChoosers()[0].filter, "Html Files(*.html)");
    // A check box reacts only to clicks on its indicator and label, so the click goes near the
    // left edge; the centre of a wide box could miss both.
    QTest::mouseClick(dlg.ckUserLogo, Qt::LeftButton, {}, QPoint(5, dlg.ckUserLogo->height() / 2));
    EXPECT_TRUE(dlg.btnLogoBrowse->isEnabled());
    modal.chooseNext(QStringLiteral("D:\\pics\\me.jpg"));
    QTest::mouseClick(dlg.btnLogoBrowse, Qt::LeftButton);
    // This second click unchecks the box again, so the path and the flag can be told apart below.
    QTest::mouseClick(dlg.ckUserLogo, Qt::LeftButton, {}, QPoint(5, dlg.ckUserLogo->height() / 2));
    dlg.cbHtmlType->setCurrentIndex(1);
    dlg.gbUserInfo->setChecked(true);
    dlg.UserText->setPlainText("who");
    dlg.setModifiedReportEnabled(true);
    dlg.ckModified->setChecked(true);
    // Disabling the modified report also clears its check mark, so fExportModified ends up false
    // although the box was checked before.
    dlg.setModifiedReportEnabled(false);
    EXPECT_FALSE(dlg.ckModified->isChecked());
    dlg.edReportTitle->setText("T");
    // Calls the slot directly: the options are stored there, without the dialog having to close.
    dlg.on_bnOKCancel_accepted();
    const HtmlReportPaths p = dlg.options();
    EXPECT_EQ(p.strPagePath, "C:/out/X/X.HTML");
    EXPECT_EQ(p.strUserLogoPath, "D:/pics/me.jpg");
    EXPECT_FALSE(p.fUserLogo) << "unchecked after choosing keeps the path, not the flag";
    EXPECT_EQ(p.iPageType, 1);
    EXPECT_TRUE(p.fUserInfo);
    EXPECT_EQ(p.strUserText, "who");
    EXPECT_FALSE(p.fExportModified);
    EXPECT_EQ(p.strTitle, "T");
    // Cancel answers 0 and stores nothing.
    JxEVHtmlReport other(&overview, dir.path());
    QTest::mouseClick(other.bnOKCancel->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_TRUE(other.options().strTitle.isEmpty());
}

TEST_F(EVReportDialog, AdvancedListThroughApplyOkAndCancel)
{
    JxEVHtmlReport dlg(&overview, dir.path());
    // The action is only queued here. It runs inside the click on btnAdvance below, while the
    // advanced dialog is open, and that click returns once the dialog is closed.
    modal.actOnNextDialog([&](QDialog &d) {
        // The cast is unchecked, so the next dialog to open has to be the advanced one.
        auto &adv = static_cast<JxEVHtmlReport_Adv &>(d);
        EXPECT_EQ(adv.windowTitle(), "Advance Settings");
        // The first overview row is selected from the start, with a magnification of 1.
        EXPECT_EQ(adv.lbSelectName->text(), "t0");
        EXPECT_EQ(adv.spMin->value(), 1);
        const QModelIndex row1 = adv.table->tableModel()->index(1, 0);
        adv.table->setCurrentIndex(row1);
        // Setting the current index does not emit clicked, so the slot that loads the row into the
        // edit fields is called by hand.
        adv.on_ReportClicked(row1);
        adv.edDefinedName->setText("mine");
        adv.spMin->setValue(3);
        adv.spMax->setValue(5);
        // Apply takes the fields over into the selected row's entry; OK alone does not, as row 2
        // shows below.
        QTest::mouseClick(adv.btnApply, Qt::LeftButton);
        const QModelIndex row2 = adv.table->tableModel()->index(2, 0);
        adv.table->setCurrentIndex(row2);
        adv.on_ReportClicked(row2);
        // Left without Apply on purpose: OK then closes the dialog and this name is dropped.
        adv.edDefinedName->setText("not applied");
        adv.show();
        EXPECT_TRUE(adv.grab().save(QString::fromLatin1(kShotDir) + "/ev_report_advanced.png"));
        QTest::mouseClick(adv.btnOKCancel->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnAdvance, Qt::LeftButton);
    QList<EVReportItemOption> list = dlg.advancedSettings();
    // One entry per overview row, including those never touched: row 0 keeps the default
    // magnification 1 and row 2 an empty name.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[1].strUserName, "mine");
    EXPECT_EQ(list[1].iMinMagnification, 3);
    EXPECT_EQ(list[1].iMaxMagnification, 5);
    EXPECT_EQ(list[2].strUserName, "");
    EXPECT_EQ(list[0].iMaxMagnification, 1);
    // The second opening starts from the stored list, so row 1 already shows "mine". No row is
    // picked this time, so the edit goes to row 0, and Cancel drops it even though it was applied.
    modal.actOnNextDialog([&](QDialog &d) {
        auto &adv = static_cast<JxEVHtmlReport_Adv &>(d);
        EXPECT_EQ(adv.table->tableModel()->index(1, 1).data().toString(), "mine");
        adv.edDefinedName->setText("changed");
        QTest::mouseClick(adv.btnApply, Qt::LeftButton);
        QTest::mouseClick(adv.btnOKCancel->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnAdvance, Qt::LeftButton);
    EXPECT_EQ(dlg.advancedSettings()[0].strUserName, "");
    EXPECT_EQ(dlg.advancedSettings()[1].strUserName, "mine");
    // A shorter handed-in list: rows past it show the default entry.
    JxEVHtmlReport_Adv shorter(&overview, {list[1]});
    EXPECT_EQ(shorter.table->tableModel()->index(2, 2).data().toString(), "1");
    // With no overview rows there is nothing to select: the name stays empty, the magnification
    // shows 1, and OK has to cope without a current row.
    QStandardItemModel empty;
    JxEVHtmlReport_Adv none(&empty, {});
    EXPECT_TRUE(none.lbSelectName->text().isEmpty());
    EXPECT_EQ(none.spMin->value(), 1);
    none.on_btnOKCancel_accepted();
    EXPECT_TRUE(none.settings().isEmpty());
}

TEST_F(EVReportDialog, UnwritablePageIsReported)
{
    // A plain file takes the name the report folder needs, so the folder cannot be created
    // whatever rights the user running the test has.
    QFile blocker(dir.filePath("taken"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HtmlReportPaths p;
    EVReportFileName(p, dir.filePath("taken/R.html"));
    // EVReportFileName would put the page into taken/R/. The two paths are set back so that the
    // page lies directly under the blocking file.
    p.strReportFolder = dir.filePath("taken/");
    p.strPagePath = dir.filePath("taken/R.html");
    EXPECT_FALSE(WriteEVHtmlReport(Contents(p), p));
}

} // namespace evreportdlgtest
