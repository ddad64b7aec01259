// The export dialog driven through its controls, with scripted boxes and file choosers, real
// files and folders in a temporary folder, and the recent names read back by the independent
// .kzr reader.
#include "apps/mixscope/protocol/export/PAHtmlSettings.h"
#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "apps/mixscope/widgets/jXMessageBox.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog's controls by their object names.
#define EXPORT_CONTROLS(X) \
    X(QPushButton, bnOK) \
    X(QComboBox, cbSaveFileName) \
    X(QCheckBox, ckAddUserImage) \
    X(QCheckBox, ckIncTimestamp) \
    X(QCheckBox, ckIncludeRowNum) \
    X(QLineEdit, edHtmlTitle) \
    X(QGroupBox, gbHtmlInfo) \
    X(QGroupBox, gbNormal) \
    X(QLabel, lbUserLogoPath) \
    X(QLabel, lbUserSettings) \
    X(QPushButton, m_btnBrowse) \
    X(QComboBox, m_cbRangeFrom) \
    X(QComboBox, m_cbRangeTo) \
    X(QCheckBox, m_cbSeparateTS) \
    X(QCheckBox, m_ckLimitSize) \
    X(QLineEdit, m_edColFrom) \
    X(QLineEdit, m_edColTo) \
    X(QLineEdit, m_edRowFrom) \
    X(QLineEdit, m_edRowTo) \
    X(QLineEdit, m_edSaveSplit_Lines) \
    X(QGroupBox, m_gbColSelect) \
    X(QGroupBox, m_gbRangeSel) \
    X(QRadioButton, m_rbSaveRange) \
    X(QRadioButton, m_rbSaveSplit) \
    X(QLabel, m_txtTotalLines) \
    X(QRadioButton, raUserSettings)

// One row of EXPORT_CONTROLS yields both a typed pointer here and its lookup in Find, so the two
// cannot get out of step. The dialog owns the widgets; the pointers dangle once it is destroyed,
// until Find runs on the next one.
struct Controls
{
#define EXPORT_MEMBER(Type, name) Type *name = nullptr;
    EXPORT_CONTROLS(EXPORT_MEMBER)
#undef EXPORT_MEMBER
    void Find(QWidget *dialog)
    {
// The member name doubles as the Qt object name. findChild returns null when the name or the
// widget type does not match, so renaming a control in the form shows up as a null pointer in the
// tests.
#define EXPORT_FIND(Type, name) name = dialog->findChild<Type *>(QStringLiteral(#name));
        EXPORT_CONTROLS(EXPORT_FIND)
#undef EXPORT_FIND
    }
};

// Tests fill dat, call Open, work the controls, then Save and look at dialog->SaveDat. The boxes
// and choosers a click will raise are scripted before that click, because a modal dialog runs
// inside it.
class ExportDialog : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        // The folder has to exist on disk, since Save refuses a target whose folder is missing.
        ASSERT_TRUE(QDir().mkpath(path("out")));
        dat.iTotalLines = 100;
        dat.iTotalColumns = 4;
    }
    // The dialog takes its values from dat when it is constructed, so changes to dat count only if
    // made before this call. A repeated call replaces the previous dialog, and references to it or
    // its controls end there.
    cPASaveCSV &Open()
    {
        dialog = std::make_unique<cPASaveCSV>(dat);
        controls.Find(dialog.get());
        return *dialog;
    }
    Controls &Ui() { return controls; }
    void SetName(const QString &name) { Ui().cbSaveFileName->setEditText(name); }
    void Save() { QTest::mouseClick(Ui().bnOK, Qt::LeftButton); }
    // A QDialog's result starts as Rejected, so false covers a dialog that is still open as well
    // as one that was cancelled.
    bool Accepted() const { return dialog->result() == QDialog::Accepted; }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const ShownMessageBox &b : boxes.shown())
            texts << b.text;
        return texts;
    }
    // The next box of the program's own kind is answered by its button of that text.
    void ClickInNextBox(const QString &button, QString *text = nullptr)
    {
        // The lambda runs later, inside the click that raises the box, so a string passed as text
        // must live until then. The cast requires that box to be a jXMessageBox. If no button
        // carries the given text, nothing is clicked.
        boxes.actOnNextDialog([button, text](QDialog &box) {
            if (text)
                *text = static_cast<jXMessageBox &>(box).text();
            for (QPushButton *b : box.findChildren<QPushButton *>())
                if (b->text() == button)
                    b->click();
        });
    }
    // WriteOnly creates the file or empties an existing one. The ASSERT leaves only this function,
    // so a failure is recorded but the calling test goes on.
    static void Touch(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Declared before the dialog and therefore destroyed after it, so the scripting is still in
    // place while the dialog is torn down.
    ScriptedModalDialogs boxes;
    cPASaveCSVDat dat;
    std::unique_ptr<cPASaveCSV> dialog;
    Controls controls;
};

// A record without lines is reset when the dialog opens, seen here by the report title returning
// to its default. With a total of 0 the permitted row range is 1 to 0, which no entry can satisfy.
TEST_F(ExportDialog, NoLinesResetsTheRecordAndTheRowRangeNamesOneToZero)
{
    dat.iTotalLines = 0;
    dat.strReportTitle = "Changed";
    Open();
    EXPECT_EQ(dialog->SaveDat.strReportTitle, "Power Sequence Report");
    EXPECT_EQ(Ui().m_txtTotalLines->text(), "0");
    QTest::mouseClick(Ui().m_rbSaveRange, Qt::LeftButton);
    Ui().m_gbRangeSel->setChecked(true);
    // With the column check off, the row range is the only one left to raise a box.
    Ui().m_gbColSelect->setChecked(false);
    SetName(path("out/rep.csv"));
    Save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "Save to TXT/CSV");
    EXPECT_EQ(boxes.shown()[0].text, "Select row range error!\n\nThe validate row range is 1-0");
    EXPECT_FALSE(Accepted());
}

// The number of parts is the line count divided by the lines per file, rounded up. Twenty parts
// pass silently, while 21 bring up the question.
TEST_F(ExportDialog, ManyPartFilesAreQuestioned)
{
    struct Case
    {
        int lines;
        const char *perFile;
        bool asked;
        int parts;
    };
    // 100 lines by 5 give 20 parts, and 101 give 21. "0" and an empty field both count as one line
    // per file, so 21 lines make 21 parts and 20 lines make 20.
    const Case cases[] = {{100, "5", false, 20}, {101, "5", true, 21}, {21, "0", true, 21}, {20, "", false, 20}};
    for (const Case &c : cases) {
        dat.iTotalLines = c.lines;
        Open();
        QTest::mouseClick(Ui().m_rbSaveSplit, Qt::LeftButton);
        Ui().m_edSaveSplit_Lines->setText(c.perFile);
        SetName(path("out/rep.csv"));
        // The list of shown dialogs grows over all cases of the loop, so each case compares
        // against the count before its own Save.
        const int before = boxes.shownDialogs().size();
        QString asked;
        if (c.asked)
            ClickInNextBox("Yes", &asked);
        Save();
        EXPECT_EQ(boxes.shownDialogs().size() - before, c.asked ? 1 : 0) << c.lines;
        if (c.asked) {
            EXPECT_EQ(asked, QString("The report will be saved as %1 files, do you wish to continue?").arg(c.parts));
        }
        EXPECT_TRUE(Accepted()) << c.lines;
        EXPECT_GE(dialog->SaveDat.iLinesPerFile, 1);
        dialog.reset();
    }
}

// 101 lines by 5 make 21 parts, just enough to be asked. Declining must leave the dialog
// unaccepted, with no further box after the question.
TEST_F(ExportDialog, NoToTheQuestionKeepsTheDialogOpen)
{
    dat.iTotalLines = 101;
    Open();
    QTest::mouseClick(Ui().m_rbSaveSplit, Qt::LeftButton);
    Ui().m_edSaveSplit_Lines->setText("5");
    SetName(path("out/rep.csv"));
    ClickInNextBox("No");
    Save();
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(boxes.shownDialogs().size(), 1);
}

// Both ends are inclusive and counted from 1 in the fields, but stored from 0. With five lines,
// "5" to "5" is a valid single row stored as 4 and 4, while row 0, row 6 and a start after the end
// are refused.
TEST_F(ExportDialog, RowRangesWithinTheLines)
{
    struct Case
    {
        const char *from, *to;
        bool valid;
    };
    const Case cases[] = {{"5", "5", true}, {"0", "3", false}, {"4", "3", false}, {"1", "6", false}, {"1", "5", true}};
    dat.iTotalLines = 5;
    for (const Case &c : cases) {
        // A fresh dialog per case keeps an earlier acceptance from being read as the result of
        // this one.
        Open();
        QTest::mouseClick(Ui().m_rbSaveRange, Qt::LeftButton);
        Ui().m_gbRangeSel->setChecked(true);
        Ui().m_gbColSelect->setChecked(false);
        Ui().m_edRowFrom->setText(c.from);
        Ui().m_edRowTo->setText(c.to);
        SetName(path("out/rows.txt"));
        const int before = boxes.shown().size();
        Save();
        EXPECT_EQ(Accepted(), c.valid) << c.from << "-" << c.to;
        EXPECT_EQ(boxes.shown().size() - before, c.valid ? 0 : 1);
        if (c.valid) {
            EXPECT_EQ(dialog->SaveDat.iRangeFrom, QString(c.from).toInt() - 1);
            EXPECT_EQ(dialog->SaveDat.iRangeTo, QString(c.to).toInt() - 1);
        }
    }
}

// With four columns, 5 is out of range and 4 is the last valid one. The same dialog is corrected
// and saved again, so a refusal must leave it usable. Columns 2 to 4 are stored as 1 to 3.
TEST_F(ExportDialog, ColumnRangeWithinTheColumns)
{
    Open();
    QTest::mouseClick(Ui().m_rbSaveRange, Qt::LeftButton);
    Ui().m_gbColSelect->setChecked(true);
    Ui().m_edColFrom->setText("2");
    Ui().m_edColTo->setText("5");
    SetName(path("out/cols.txt"));
    Save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Select column range error!\n\nThe validate column range is 1-4");
    Ui().m_edColTo->setText("4");
    Save();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog->SaveDat.iColumnFrom, 1);
    EXPECT_EQ(dialog->SaveDat.iColumnTo, 3);
}

// Parts are numbered from 0, so the name to check is "rep_0.csv" and not the typed "rep.csv",
// which does not exist here. The 100 lines fit into one part at the default 32000 per file, so the
// question about many parts stays away.
TEST_F(ExportDialog, SplittingChecksTheFirstPartForOverwriting)
{
    Touch(path("out/rep_0.csv"));
    Open();
    QTest::mouseClick(Ui().m_rbSaveSplit, Qt::LeftButton);
    SetName(path("out/rep.csv"));
    boxes.answerNext(QMessageBox::No);
    Save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "Confirm File Save");
    EXPECT_EQ(boxes.shown()[0].text, path("out/rep_0.csv") + " already exists.\nDo you want to replace it?");
    EXPECT_FALSE(Accepted());
    boxes.answerNext(QMessageBox::Yes);
    Save();
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(dialog->SaveDat.fSplitFiles);
}

// A bare file name is not resolved against the working directory; it is treated as a target whose
// folder is missing.
TEST_F(ExportDialog, ANameWithoutAFolderIsRefused)
{
    Open();
    SetName("rep.csv");
    Save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "Save path not exist");
    EXPECT_EQ(boxes.shown()[0].text, "The save path does not exist!");
    EXPECT_EQ(boxes.shown()[0].buttonTexts, QStringList({"OK"}));
    EXPECT_FALSE(Accepted());
}

// The extension is matched without regard to case. A name with a second dot, "rep.backup.csv", is
// expected to count as text although it ends in ".csv". The typed name itself is stored unchanged
// in each case.
TEST_F(ExportDialog, TheFileNameSaysCsvOrText)
{
    const std::pair<const char *, bool> cases[] = {{"rep.csv", true},  {"rep.CSV", true},          {"rep.Csv", true},
                                                   {"rep.txt", false}, {"rep.backup.csv", false}};
    for (const auto &c : cases) {
        Open();
        SetName(path("out/") + c.first);
        Save();
        ASSERT_TRUE(Accepted()) << c.first;
        EXPECT_EQ(dialog->SaveDat.fCsvFormat, c.second) << c.first;
        EXPECT_EQ(dialog->SaveDat.strFileName, path("out/") + c.first);
    }
}

TEST_F(ExportDialog, ABackslashTypedIntoTheNameIsAFolderSeparator)
{
    Open();
    SetName(path("out") + "\\typed.csv");
    Save();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog->SaveDat.strFileName, path("out/typed.csv"));
}

// An HTML target is moved into a folder named after the report: "r/Rep.HTML" becomes
// "r/Rep/Rep.html", with the extension in lower case. Opening the dialog only works out the name;
// the test creates "r/Rep" itself to provoke a clash.
TEST_F(ExportDialog, HtmlReportsGetAFolderOfTheirOwn)
{
    dat.fHtmlAllowed = true;
    dat.iFileType = 0;
    dat.strFileName = path("r/Rep.HTML");
    ASSERT_TRUE(QDir().mkpath(path("r")));
    Open();
    EXPECT_EQ(dialog->SaveDat.strFileName, path("r/Rep/Rep.html"));
    EXPECT_EQ(dialog->SaveDat.strHtmlFolder, path("r/Rep"));
    EXPECT_EQ(dialog->windowTitle(), "Save as Html/CSV");
    EXPECT_FALSE(Ui().gbHtmlInfo->isHidden());
    EXPECT_TRUE(Ui().gbNormal->isHidden());
    EXPECT_FALSE(Ui().cbSaveFileName->isEnabled());
    // The default settings file is renewed with every HTML dialog.
    QFile defaults(DefaultHtmlSettingsPath());
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_EQ(defaults.readAll(), DefaultHtmlSettingsBytes());

    // dat still holds "r/Rep.HTML", because the first dialog changed only its own copy. Now that
    // "r/Rep" is taken, the folder gets the suffix "_2" while the file name stays the same.
    ASSERT_TRUE(QDir().mkpath(path("r/Rep")));
    Open();
    EXPECT_EQ(dialog->SaveDat.strFileName, path("r/Rep_2/Rep.html"));

    // The folder takes the part of the name before the first dot, "my", while the file keeps its
    // full name "my.rep.html".
    boxes.chooseNext(path("r/my.rep.html"));
    QTest::mouseClick(Ui().m_btnBrowse, Qt::LeftButton);
    EXPECT_EQ(Ui().cbSaveFileName->currentText(), path("r/my/my.rep.html"));
    EXPECT_EQ(boxes.shownChoosers().last().filter, "Html files (*.html)");
    Save();
    ASSERT_TRUE(Accepted());
    EXPECT_TRUE(QFileInfo(path("r/my")).isDir());
    EXPECT_EQ(dialog->SaveDat.strFileName, path("r/my/my.rep.html"));
    EXPECT_EQ(dialog->SaveDat.strHtmlFolder, path("r/my"));
    EXPECT_EQ(dialog->SaveDat.iFileType, 0);
}

// One dialog is saved repeatedly, with one obstacle removed each time, so the box count adds up:
// one for the title, a second for the image, then two for the missing settings file.
TEST_F(ExportDialog, HtmlChecksTitleImageAndSettingsFile)
{
    dat.fHtmlAllowed = true;
    dat.strFileName = path("out/Rep.html");
    Open();
    Ui().edHtmlTitle->clear();
    Save();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Report title cannot be left blank!");
    Ui().edHtmlTitle->setText("Bus report");
    // A second Save uses the folder the first one made.
    QTest::mouseClick(Ui().ckAddUserImage, Qt::LeftButton);
    Ui().lbUserLogoPath->setText(path("none.png"));
    Save();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].title, "User Image Not Found");
    // The second click switches the image off again, so the next Save gets past that check and
    // reaches the settings file.
    QTest::mouseClick(Ui().ckAddUserImage, Qt::LeftButton);
    Ui().raUserSettings->setChecked(true);
    Ui().lbUserSettings->setText(path("missing.csv"));
    Save();
    // A missing settings file raises two boxes: one without a parent, then a second with a text of
    // its own.
    ASSERT_EQ(boxes.shown().size(), 4);
    EXPECT_EQ(boxes.shown()[2].title, "File Not Exist");
    EXPECT_EQ(boxes.shown()[2].text, "Select File does not exist.");
    EXPECT_FALSE(boxes.shown()[2].hadParent);
    EXPECT_EQ(boxes.shown()[3].text, "File Not Exist!");
    EXPECT_FALSE(Accepted());
    // This file exists because opening an HTML dialog writes it. Loading it replaces the typed
    // "Bus report" with the title stored in the file.
    Ui().lbUserSettings->setText(DefaultHtmlSettingsPath());
    Save();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog->SaveDat.strFileName, path("out/Rep/Rep.html"));
    EXPECT_EQ(dialog->SaveDat.strReportTitle, "Power Sequence Report"); // from the file
    EXPECT_TRUE(dialog->SaveDat.fUseSettingsFile);
    EXPECT_EQ(dialog->SaveDat.HtmlOptions.u32Width, 900u);
    EXPECT_FALSE(QFileInfo::exists(path("out/Rep_2")));
}

// Range kind 0 works with positions instead of rows: 0 is the buffer edge and a letter code names
// a cursor. Only cursors flagged in the table are offered, here B and D, after the edge entry.
TEST_F(ExportDialog, PositionRangeOffersTheCursorsThatExist)
{
    uint8_t cursors[26] = {};
    cursors['B' - 'A'] = cursors['D' - 'A'] = 1;
    dat.iRangeKind = 0;
    // The record keeps only a pointer to this array, so it must stay in scope while a dialog may
    // read it.
    dat.SetCursorFlags(cursors);
    dat.fSaveRange = true;
    dat.iRangeFrom = 'B';
    // 68 is the character code of 'D', so the upper end must come up as "Cursor D".
    dat.iRangeTo = 68;
    Open();
    const auto items = [](QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(Ui().m_cbRangeFrom), QStringList({"Buffer Head", "Cursor B", "Cursor D"}));
    EXPECT_EQ(items(Ui().m_cbRangeTo), QStringList({"Buffer End", "Cursor B", "Cursor D"}));
    EXPECT_EQ(Ui().m_cbRangeTo->currentText(), "Cursor D");
    EXPECT_EQ(Ui().m_cbRangeFrom->currentText(), "Cursor B");
    EXPECT_EQ(Ui().m_gbRangeSel->title(), "Select Range");
    EXPECT_TRUE(Ui().m_edRowFrom->isHidden());
    EXPECT_TRUE(Ui().m_ckLimitSize->isHidden());
    // Entry 0 is "Buffer Head", which is stored as 0, not as a letter. The other end is left alone
    // and must come back as 'D'.
    Ui().m_cbRangeFrom->setCurrentIndex(0);
    SetName(path("out/pos.txt"));
    Save();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog->SaveDat.iRangeFrom, 0);
    EXPECT_EQ(dialog->SaveDat.iRangeTo, 'D');
}

// Picking a name in the chooser switches off the dialog's own overwrite question, and an edit
// switches it on again even when the text ends up the same. Browsing once more disarms it, so the
// last Save adds no box.
TEST_F(ExportDialog, ABrowsedNameIsNotQuestionedAgainButAnEditIs)
{
    Touch(path("out/old.txt"));
    Open();
    boxes.chooseNext(path("out/old.txt"));
    QTest::mouseClick(Ui().m_btnBrowse, Qt::LeftButton);
    EXPECT_FALSE(dialog->AsksBeforeOverwriting());
    EXPECT_EQ(boxes.shownChoosers().last().caption, "Save Text file");
    EXPECT_EQ(boxes.shownChoosers().last().filter, "TEXT files (*.TXT);; CSV files (*.CSV)");
    // Edit and edit back: the question is armed again.
    QTest::keyClick(Ui().cbSaveFileName->lineEdit(), Qt::Key_End);
    QTest::keyClick(Ui().cbSaveFileName->lineEdit(), Qt::Key_X);
    QTest::keyClick(Ui().cbSaveFileName->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(dialog->AsksBeforeOverwriting());
    boxes.answerNext(QMessageBox::No);
    Save();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(Accepted());

    boxes.chooseNext(path("out/old.txt"));
    QTest::mouseClick(Ui().m_btnBrowse, Qt::LeftButton);
    Save();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(Accepted());
}

// 0x7F makes all seven option boxes visible and no flag is set at first. The two clicks set bits 3
// and 4, so the record ends up with 8 + 16 = 24.
TEST_F(ExportDialog, OptionsAndLinesPerFileGoIntoTheRecord)
{
    dat.dwOptionVisible = 0x7F;
    dat.dwOptionFlags = 0;
    Open();
    EXPECT_FALSE(Ui().ckIncTimestamp->isHidden());
    QTest::mouseClick(Ui().ckIncludeRowNum, Qt::LeftButton);
    QTest::mouseClick(Ui().m_cbSeparateTS, Qt::LeftButton);
    QTest::mouseClick(Ui().m_rbSaveSplit, Qt::LeftButton);
    // Text that is not a number counts as one line per file. The 100 lines then make 100 parts,
    // which is why the question has to be answered with Yes.
    Ui().m_edSaveSplit_Lines->setText("many");
    SetName(path("out/o.csv"));
    ClickInNextBox("Yes");
    Save();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog->SaveDat.dwOptionFlags, uint64_t(cPASaveCSVDat::kIncludeRowNumber | cPASaveCSVDat::kSeparateTimestamp));
    EXPECT_TRUE(dialog->SaveDat.fSeparateTimestamp);
    EXPECT_EQ(dialog->SaveDat.iLinesPerFile, 1);
    EXPECT_FALSE(dialog->SaveDat.fCallerFlag);
}

// Names that differ only in case are one entry: "out/A.CSV" replaces "out/a.csv" and moves to the
// front, leaving two names with the newest first.
TEST_F(ExportDialog, SavedNamesAreTheRecentNamesOfTheNextDialog)
{
    for (const char *name : {"out/a.csv", "out/b.csv", "out/A.CSV"}) {
        Open();
        SetName(path(name));
        Save();
        ASSERT_TRUE(Accepted()) << name;
    }
    const QString store = path("doc/Mirel/ZUV/RecentFile.kzr");
    const jxtest::PythonRun py = jxtest::RunPythonScript(QStringLiteral("core/settings/tests/kzr_reader.py"), {store});
    ASSERT_TRUE(py.ok()) << py;
    QJsonArray sections = QJsonDocument::fromJson(py.out).array();
    // Keys are collected without their section, so a key that occurred twice would keep its last
    // text.
    QMap<QString, QString> values;
    for (const QJsonValue &s : sections)
        values[s.toObject()["key"].toString()] = s.toObject()["text"].toString();
    EXPECT_EQ(values["SaveCSVCount"], "2");
    EXPECT_EQ(values["SaveCSV#1"], path("out/A.CSV"));
    EXPECT_EQ(values["SaveCSV#2"], path("out/b.csv"));

    dat.strFileName = path("out/new.csv");
    Open();
    // The record's own name goes ahead of the two stored ones, which makes three entries.
    ASSERT_EQ(Ui().cbSaveFileName->count(), 3);
    EXPECT_EQ(Ui().cbSaveFileName->itemText(0), path("out/new.csv"));
    EXPECT_EQ(Ui().cbSaveFileName->itemText(1), path("out/A.CSV"));
    EXPECT_EQ(Ui().cbSaveFileName->currentText(), path("out/new.csv"));
}

} // namespace

namespace {

// The dialogs are really shown here, because isVisible is false for children of a window that is
// not. The tests that never show the dialog check isHidden instead.
TEST_F(ExportDialog, PicturesOfTheThreeForms)
{
    // Text export: the split and range choices with the default option boxes.
    Open();
    dialog->show();
    EXPECT_TRUE(Ui().gbNormal->isVisible());
    EXPECT_FALSE(Ui().gbHtmlInfo->isVisible());
    SaveWidgetGrab(dialog->grab(), "pa_export_text");

    uint8_t cursors[26] = {};
    cursors[0] = cursors[1] = 1;
    dat.iRangeKind = 0;
    dat.SetCursorFlags(cursors);
    Open();
    dialog->show();
    // The position boxes are checked after choosing the range option and ticking its group, as
    // both steps come before they are expected to be enabled.
    Ui().m_rbSaveRange->click();
    Ui().m_gbRangeSel->setChecked(true);
    EXPECT_TRUE(Ui().m_cbRangeFrom->isEnabled());
    EXPECT_TRUE(Ui().m_cbRangeFrom->isVisible());
    SaveWidgetGrab(dialog->grab(), "pa_export_positions");

    // A new record drops the cursor table and the position range of the previous picture. The line
    // count must be set again, as a record with no lines would be reset on opening.
    dat = cPASaveCSVDat();
    dat.iTotalLines = 10;
    dat.fHtmlAllowed = true;
    dat.fUserInfo = true;
    dat.strUserInfo = "Bench 4, board rev. B";
    dat.strFileName = path("out/Rep.html");
    Open();
    dialog->show();
    EXPECT_TRUE(Ui().gbHtmlInfo->isVisible());
    EXPECT_FALSE(Ui().gbNormal->isVisible());
    SaveWidgetGrab(dialog->grab(), "pa_export_html");
}

} // namespace

namespace {

// Retranslating a form puts back the titles it was designed with, so the ones that depend on the
// record have to be set again afterwards. The same goes for the cursor entries: entry 0 is the
// buffer end and entry 1 is "Cursor C", from flag index 2.
TEST_F(ExportDialog, ALanguageChangeKeepsTheTitlesTheRecordGave)
{
    uint8_t cursors[26] = {};
    cursors[2] = 1;
    dat.iRangeKind = 0;
    dat.SetCursorFlags(cursors);
    dat.fHtmlAllowed = true;
    dat.strFileName = path("out/Rep.html");
    Open();
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the results can be checked at once.
    QCoreApplication::sendEvent(dialog.get(), &change);
    EXPECT_EQ(dialog->windowTitle(), "Save as Html/CSV");
    EXPECT_EQ(Ui().m_gbRangeSel->title(), "Select Range");
    EXPECT_EQ(Ui().m_cbRangeTo->itemText(1), "Cursor C");
    EXPECT_TRUE(Ui().gbNormal->isHidden());
}

} // namespace

namespace {

TEST_F(ExportDialog, ADefaultSettingsFileThatCannotBeWrittenIsReported)
{
    // A folder where the file should be: no save can replace it, root or not.
    ASSERT_TRUE(QDir().mkpath(DefaultHtmlSettingsPath()));
    // Only with HTML allowed does opening the dialog write the default settings file, which is the
    // step that must fail here.
    dat.fHtmlAllowed = true;
    dat.strFileName = path("out/Rep.html");
    Open();
    // The box appears during construction, before any Save. Its failure is reported once, and the
    // folder in the way must still be there afterwards.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "File Error");
    EXPECT_EQ(boxes.shown()[0].text, "Cannot create default file. Please check your permission");
    EXPECT_FALSE(boxes.shown()[0].hadParent);
    EXPECT_TRUE(QFileInfo(DefaultHtmlSettingsPath()).isDir());
}

} // namespace
