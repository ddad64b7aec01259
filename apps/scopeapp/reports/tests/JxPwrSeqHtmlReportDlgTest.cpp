// The power-sequence report dialog and its advanced options under QTest offscreen: the range
// syntax, the slots, the magnification list, and the pages it writes per acquisition in both
// page types.
#include "apps/scopeapp/reports/JxPwrSeqHtmlReportDlg.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace pwrseqdlgtest {

// Screenshots of the dialogs are saved here. QPixmap::save creates no folders, so the fixture
// makes this one first.
const char *const kShotDir = JX_BUILD_DIR "/ev_report_pages";

// The stamp is built from local time, so the 14:03 expected in page names and texts holds in
// whatever time zone the test runs. The 250 ms appear as ".250" in the page's test date.
qint64 Stamp(int day, int second)
{
    return QDateTime(QDate(2026, 5, day), QTime(14, 3, second, 250), Qt::LocalTime).toMSecsSinceEpoch();
}

// One detail model: checks named C0.., descriptions, values in columns 2 to 12, verdict in 8.
std::unique_ptr<QStandardItemModel> Detail(const QStringList &verdicts)
{
    // Thirteen columns: name, description and the eleven columns 2 to 12. Each value cell reads
    // "row.column", so row 2, column 12 holds "2.12".
    auto m = std::make_unique<QStandardItemModel>(verdicts.size(), 13);
    QStringList headers{"Name", "Description"};
    for (int c = 2; c <= 12; ++c)
        headers << (c == 8 ? QStringLiteral("Result") : QStringLiteral("V%1").arg(c));
    m->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < verdicts.size(); ++r) {
        m->setData(m->index(r, 0), QStringLiteral("C%1").arg(r));
        m->setData(m->index(r, 1), QStringLiteral("check %1").arg(r));
        for (int c = 2; c <= 12; ++c)
            m->setData(m->index(r, c), c == 8 ? verdicts[r] : QStringLiteral("%1.%2").arg(r).arg(c));
    }
    return m;
}

// A file that cannot be opened reads as an empty string, so a missing page shows up as failed text
// checks.
QString Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Five acquisitions, each a row of the overview model with a detail model of three checks at the
// same index. The dialogs get raw pointers to these models, so the fixture has to outlive each
// dialog built in a test body.
class PwrSeqReportDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromLatin1(kShotDir));
        overview = std::make_unique<QStandardItemModel>(5, 1);
        for (int i = 0; i < 5; ++i) {
            overview->setData(overview->index(i, 0), QStringLiteral("acq %1").arg(i));
            // The time goes into UserRole beside the visible text. Acquisition 2 gets day 17 + 2
            // and second 2 + 5, that is 2026-05-19 14:03:07, which the page test expects in the
            // file name.
            overview->setData(overview->index(i, 0), Stamp(17 + i, i + 5), Qt::UserRole);
            owned.push_back(Detail({"Pass", "Fail", "---"}));
            // The raw pointer stays valid while the vector grows, because moving a unique_ptr does
            // not move the model it owns.
            details << owned.back().get();
        }
    }
    std::unique_ptr<QStandardItemModel> overview;
    std::vector<std::unique_ptr<QStandardItemModel>> owned;
    // Holds no ownership; the models belong to the vector above.
    QList<QAbstractItemModel *> details;
    QTemporaryDir dir;
    // Answers the modal dialogs that a test opens. An answer has to be queued before the call that
    // opens the dialog, since that call blocks until the dialog closes.
    ScriptedModalDialogs modal;
};

// The program hands the document folder over with its closing "/" ("…/Mirel/ZD5T/"): the report
// folder under it reads with one separator, as a folder without it does.
TEST_F(PwrSeqReportDlg, ReportFolderFollowsTheDocumentFolderWithOneSeparator)
{
    // One closing separator, none and two must all give the same report folder.
    for (const char *folder : {"/work/docs/", "/work/docs", "/work/docs//"}) {
        JxPwrSeqHtmlReportDlg dlg(overview.get(), details, QString::fromLatin1(folder));
        EXPECT_EQ(dlg.lbPath->text(), "/work/docs/Power_Sequence_Report") << folder;
    }
}

TEST_F(PwrSeqReportDlg, StartsAsTheUserExpects)
{
    JxPwrSeqHtmlReportDlg dlg(overview.get(), details, QStringLiteral("/work/docs"));
    EXPECT_EQ(dlg.windowTitle(), "Save Power Sequence as Html ");
    EXPECT_EQ(dlg.lbPath->text(), "/work/docs/Power_Sequence_Report");
    // Index 1 is preselected; index 0 is the form that writes uncombined files.
    EXPECT_EQ(dlg.cbHtmlType->currentIndex(), 1);
    EXPECT_EQ(dlg.cbHtmlType->itemText(0), "As uncombined files");
    EXPECT_FALSE(dlg.btnLogoBrowse->isEnabled());
    EXPECT_FALSE(dlg.edRange->isEnabled());
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    // A child's isHidden() tells whether it was hidden itself, not whether its window is on
    // screen, so the two checks below find widgets that stay hidden in an open dialog.
    dlg.show();
    EXPECT_TRUE(dlg.edReportTitle->isHidden());
    EXPECT_TRUE(dlg.ckAllWave->isHidden());
    // The click lands 5 pixels from the left edge, on the indicator. A check box ignores clicks
    // outside its indicator and label, and the middle of a wide one may lie beyond the text.
    QTest::mouseClick(dlg.ckUserLogo, Qt::LeftButton, {}, QPoint(5, dlg.ckUserLogo->height() / 2));
    EXPECT_TRUE(dlg.btnLogoBrowse->isEnabled());
    EXPECT_TRUE(dlg.lbLogoPath->isEnabled());
    QTest::mouseClick(dlg.raSelectRange, Qt::LeftButton, {}, QPoint(5, dlg.raSelectRange->height() / 2));
    EXPECT_TRUE(dlg.edRange->isEnabled());
    modal.chooseNext(dir.path());
    QTest::mouseClick(dlg.bnBrowse, Qt::LeftButton);
    EXPECT_EQ(dlg.lbPath->text(), dir.path());
    // The chosen path comes with backslashes and must be shown with forward slashes.
    modal.chooseNext(QStringLiteral("C:\\logos\\me.png"));
    QTest::mouseClick(dlg.btnLogoBrowse, Qt::LeftButton);
    EXPECT_EQ(dlg.lbLogoPath->text(), "C:/logos/me.png");
    // Both choosers must have been recorded before they are indexed.
    ASSERT_EQ(modal.shownChoosers().size(), 2);
    EXPECT_EQ(modal.shownChoosers()[0].caption, "Select Directory");
    EXPECT_EQ(modal.shownChoosers()[1].filter, "JPEG File(*.jpg);;PNG File(*.png)");
    dlg.edRange->setText(QStringLiteral("2~3"));
    EXPECT_TRUE(dlg.grab().save(QString::fromLatin1(kShotDir) + "/pwrseq_report_dialog.png"));
}

TEST_F(PwrSeqReportDlg, RangeTextsSelectOrFailWithTheirReason)
{
    // Texts count acquisitions from 1 and selections from 0, so with five acquisitions "5" gives
    // {4} and "6" is out of range. "4~2, 3" shows that a reversed range, a blank and an overlap
    // are accepted, and "3,1,3,1~2" comes back sorted without duplicates. An empty part, as in
    // "1,,2", and a number too long for 64 bits both count as out of range.
    const struct
    {
        const char *text;
        QList<int32_t> selection;
        const char *error;
    } cases[] = {
        {"5", {4}, nullptr},
        {"6", {}, "Invalid Input Range: Out of Range"},
        {"0", {}, "Invalid Input Range: Out of Range"},
        {"4~2, 3", {1, 2, 3}, nullptr},
        {"1~~3", {}, "Invalid Input Range: Extra \"~\" Symbol "},
        {"1;3", {}, "Invalid Input Range: Symbol Invalid"},
        {"1,,2", {}, "Invalid Input Range: Out of Range"},
        {"3,1,3,1~2", {0, 1, 2}, nullptr},
        {"99999999999999999999", {}, "Invalid Input Range: Out of Range"},
    };
    for (const auto &c : cases) {
        JxPwrSeqHtmlReportDlg dlg(overview.get(), details, dir.path());
        dlg.raSelectRange->setChecked(true);
        dlg.edRange->setText(QString::fromUtf8(c.text));
        QString title, text;
        // The handler is queued only for failing texts and before the slot runs, because the
        // message box blocks inside that slot. It copies the texts out while the box still exists,
        // then closes it.
        if (c.error)
            modal.actOnNextDialog([&](QDialog &box) {
                title = box.windowTitle();
                text = static_cast<JxMessageBox &>(box).lbMsg->text();
                box.done(1);
            });
        dlg.on_btnOKCancel_accepted();
        // A refused range must leave the dialog unaccepted, with an empty selection.
        EXPECT_EQ(dlg.result(), c.error ? QDialog::Rejected : QDialog::Accepted) << c.text;
        EXPECT_EQ(dlg.selectedAcquisitions(), c.selection) << c.text;
        if (c.error) {
            EXPECT_EQ(title, "Range Error") << c.text;
            EXPECT_EQ(text, QString::fromUtf8(c.error)) << c.text;
        }
    }
    // Without choosing the range option, accepting selects all five acquisitions.
    JxPwrSeqHtmlReportDlg all(overview.get(), details, dir.path());
    all.on_btnOKCancel_accepted();
    EXPECT_EQ(all.selectedAcquisitions(), (QList<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(PwrSeqReportDlg, AdvancedOptionsApplyOnlyWithApplyAndOk)
{
    JxPwrSeqHtmlReportDlg dlg(overview.get(), details, dir.path());
    QList<int> shown;
    // The handler runs inside the click on btnAdvance further down, while the advanced dialog is
    // open. Column 1 of its table holds the magnification of each check.
    modal.actOnNextDialog([&](QDialog &d) {
        auto &adv = static_cast<JxPwrSeqHtmlReportDlg_Adv &>(d);
        for (int r = 0; r < 3; ++r)
            shown << adv.table->tableModel()->index(r, 1).data().toString().toInt();
        EXPECT_EQ(adv.lbSelectName->text(), "Select:C0");
        // Choosing a row decides which check Apply writes to: 4 goes to C2, while the 9 entered
        // for C1 is never applied and must be lost on Ok.
        adv.on_ReportClicked(adv.table->tableModel()->index(2, 0));
        EXPECT_EQ(adv.lbSelectName->text(), "Select:C2");
        adv.spMax->setValue(4);
        QTest::mouseClick(adv.btnApply, Qt::LeftButton);
        adv.on_ReportClicked(adv.table->tableModel()->index(1, 0));
        adv.spMax->setValue(9);  // not applied
        EXPECT_TRUE(adv.grab().save(QString::fromLatin1(kShotDir) + "/pwrseq_report_advanced.png"));
        QTest::mouseClick(adv.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnAdvance, Qt::LeftButton);
    EXPECT_EQ(shown, (QList<int>{1, 1, 1}));
    ASSERT_EQ(dlg.itemOptions().size(), 3);
    EXPECT_EQ(dlg.itemOptions()[0].iMagnification, 1);
    EXPECT_EQ(dlg.itemOptions()[1].iMagnification, 1);
    EXPECT_EQ(dlg.itemOptions()[2].iMagnification, 4);
    // The second handler appends to the same list, so the first three values have to go.
    shown.clear();
    modal.actOnNextDialog([&](QDialog &d) {
        auto &adv = static_cast<JxPwrSeqHtmlReportDlg_Adv &>(d);
        for (int r = 0; r < 3; ++r)
            shown << adv.table->tableModel()->index(r, 1).data().toString().toInt();
        // Apply followed by Cancel: the 7 must not reach the dialog's options, which keep the 1,
        // 1, 4 accepted earlier.
        adv.spMax->setValue(7);
        QTest::mouseClick(adv.btnApply, Qt::LeftButton);
        QTest::mouseClick(adv.buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnAdvance, Qt::LeftButton);
    EXPECT_EQ(shown, (QList<int>{1, 1, 4}));
    EXPECT_EQ(dlg.itemOptions()[0].iMagnification, 1);
    EXPECT_EQ(dlg.itemOptions()[2].iMagnification, 4);
    // An empty model: nothing listed, nothing handed back.
    QStandardItemModel empty;
    JxPwrSeqHtmlReportDlg_Adv none(&empty, {});
    EXPECT_EQ(none.table->tableModel()->rowCount(), 0);
    none.on_btnApply_clicked();
    none.on_btnOKCancel_accepted();
    EXPECT_TRUE(none.options().isEmpty());
}

TEST_F(PwrSeqReportDlg, PagesGoToTheAcquisitionsFolderInBothForms)
{
    QImage picture(120, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // Type 0 writes the pictures as files beside the page; type 1 must leave no such files.
    for (int type : {0, 1}) {
        // Each type gets its own folder, so files written for type 0 cannot upset the checks for
        // type 1.
        const QString base = dir.filePath(QStringLiteral("type%1").arg(type));
        JxPwrSeqHtmlReportDlg dlg(overview.get(), details, dir.path());
        dlg.lbPath->setText(base);
        dlg.cbHtmlType->setCurrentIndex(type);
        dlg.gbUserInfo->setChecked(true);
        dlg.UserText->setPlainText(QStringLiteral("bench 4"));
        const int i = 2;
        // This has to come first: it sets the page path that finishReport writes to. Index 2 gives
        // the one-based folder WFM_3, and the file name comes from the time in the overview model.
        dlg.beginAcquisitionReport(i);
        const QString expected = base + QStringLiteral("/WFM_3/PowerSeq_2026_05_19_14_03_07.html");
        EXPECT_EQ(dlg.pagePath(), expected);
        dlg.addInstrumentInfo(QStringLiteral("Model X"), QStringLiteral("SN1"), QStringLiteral("1.9.76"),
                              QStringLiteral("ref.MOW"), i);
        dlg.addResultTable(i);
        // One picture for acquisition 2. It belongs to row 0, so in type 0 it is written as
        // C0.jpg, after that check's name.
        PwrSeqPictureRecord first;
        first.iAcqIdx = i;
        first.iCount = 1;
        first.pictures = {picture};
        dlg.addResultSections({first}, i);  // rows 1 and 2 have no picture record
        // The page is read back only after finishReport has succeeded.
        ASSERT_TRUE(dlg.finishReport()) << type;
        const QString page = Read(expected);
        EXPECT_TRUE(page.contains("<td><b>Test Date</b></td><td>2026-05-19 14:03:07.250</td>"));
        EXPECT_TRUE(page.contains("<td><b>Waveform Index</b></td><td>3</td>"));
        EXPECT_TRUE(page.contains("bench 4</pre>"));
        // The closing row tag shows that the verdict, column 8 of the model, is placed last in the
        // result table.
        EXPECT_TRUE(page.contains("<th style=\"background-color:grey;\">Result</th></tr>"));
        EXPECT_TRUE(page.contains("<p><b>Description:</b>check 2</p>"));
        EXPECT_TRUE(page.contains("<td><b>V12</b></td></tr>"));
        EXPECT_FALSE(page.contains("<td><b>Result</b></td>")) << "the verdict is not among the values";
        EXPECT_EQ(page.count("<img src=\"C0.jpg\">"), type == 0 ? 1 : 0);
        EXPECT_EQ(QFile::exists(base + "/WFM_3/C0.jpg"), type == 0);
        EXPECT_EQ(QFile::exists(base + "/WFM_3/Mirellogo.png"), type == 0);
        // A check without a picture record gets no file in either type.
        EXPECT_EQ(QFile::exists(base + "/WFM_3/C1.jpg"), false);
    }
    // Outside the detail models nothing is added, and the page still writes.
    JxPwrSeqHtmlReportDlg dlg(overview.get(), details, dir.path());
    dlg.beginAcquisitionReport(0);
    // Index 7 lies beyond the five detail models; both calls must pass over it and leave the page
    // begun above writable.
    dlg.addResultTable(7);
    dlg.addResultSections({}, 7);
    EXPECT_TRUE(dlg.finishReport());
    JxPwrSeqHtmlReportDlg idle(overview.get(), details, dir.path());
    // Finishing without a page begun fails.
    EXPECT_FALSE(idle.finishReport());
}

} // namespace pwrseqdlgtest
