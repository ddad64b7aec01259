// The EV detail report dialog under QTest offscreen: the waveform selection syntax, the select
// buttons and per-row groups, the item modes OK stores, and the detail page its driver writes.
#include "apps/scopeapp/reports/JxEVHtmlReport_Detail.h"

#include "testing/ScriptedModalDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

// Named, so that a unity batch never meets two files' helpers of one name.
namespace evdetaildlgtest {

// Joins the items with commas, each between three double quotes on either side. Quotes inside an
// item are not escaped, so the items given here hold none.
QString Items(const QStringList &items)
{
    QStringList quoted;
    for (const QString &i : items)
        quoted << QStringLiteral("\"\"\"") + i + QStringLiteral("\"\"\"");
    return quoted.join(QLatin1Char(','));
}

TEST(EVDetailReport, WaveformSelectionSyntax)
{
    // Numbers run from 1 to count. With 8 waveforms "6 , 2-3,3" gives {2, 3, 6}: blanks are
    // ignored and the result is sorted without duplicates, while 0, 9, the falling range 5-3 and
    // an empty text are refused.
    const struct
    {
        int count;
        const char *text;
        bool valid;
        QList<int32_t> selection;
    } cases[] = {
        {8, "1,2-5,6", true, {1, 2, 3, 4, 5, 6}},
        {8, "6 , 2-3,3", true, {2, 3, 6}},
        {8, "5-3", false, {}},
        {8, "2,,3", false, {}},
        {8, "-3", false, {}},
        {8, "4-", false, {}},
        {8, "1-2-3", false, {}},
        {8, "0", false, {}},
        {8, "9", false, {}},
        {8, "", false, {}},
        {8, "1-99999999", false, {}},
        {0, "1", false, {}},
        {8, "x", false, {}},
    };
    for (const auto &c : cases) {
        // A new dialog for each case, because a refused text leaves the selection as it was; only
        // then does {} hold for the invalid ones.
        JxEVHtmlReport_Detail dlg;
        dlg.setItems({"a"}, c.count);
        dlg.edSelectWav->setText(QString::fromUtf8(c.text));
        // QLineEdit emits textEdited only for the user's own edits, not for setText, so the slot
        // is called by hand.
        dlg.on_edSelectWav_textEdited(dlg.edSelectWav->text());
        EXPECT_EQ(dlg.bnOKCancel->button(QDialogButtonBox::Ok)->isEnabled(), c.valid) << c.text;
        EXPECT_EQ(dlg.edSelectWav->styleSheet(),
                  c.valid ? QStringLiteral("color: rgb(0, 0, 0);") : QStringLiteral("color: rgb(255, 0, 0);"))
            << c.text;
        EXPECT_EQ(dlg.waveformSelection(), c.selection) << c.text;
    }
    // An invalid edit keeps the earlier selection.
    JxEVHtmlReport_Detail dlg;
    dlg.setItems({"a"}, 8);
    // OK starts enabled before any edit, although an empty text passed through the edit slot
    // disables it.
    EXPECT_TRUE(dlg.bnOKCancel->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(dlg.parseWaveformSelection("2"));
    EXPECT_FALSE(dlg.parseWaveformSelection("2,,"));
    EXPECT_EQ(dlg.waveformSelection(), QList<int32_t>{2});
}

TEST(EVDetailReport, RowsButtonsAndModes)
{
    ScriptedModalDialogs modal;
    QTemporaryDir dir;
    JxEVHtmlReport_Detail dlg;
    dlg.setItems({"tSU", "tHD", "tBUF"}, 4);
    dlg.show();
    ASSERT_EQ(dlg.rows().size(), 3);
    EXPECT_TRUE(dlg.rows()[0].all->isChecked());
    EXPECT_EQ(dlg.rows()[2].check->property("ItemIdx").toInt(), 2);
    // Row 1 stays unchecked from here to OK, which is why itemModes() later has no entry for it.
    dlg.rows()[1].check->setChecked(false);
    EXPECT_FALSE(dlg.rows()[1].fail->isEnabled()) << "the row follows its check box";
    // The button sets the choice in every row, the unchecked and disabled row 1 included.
    QTest::mouseClick(dlg.bnSelectFail, Qt::LeftButton);
    for (const DetailItemRow &r : dlg.rows())
        EXPECT_TRUE(r.fail->isChecked());
    // Rows 0 and 2 now differ, so the stored modes show that each row is read from its own button
    // group.
    dlg.rows()[2].pass->setChecked(true);
    EXPECT_FALSE(dlg.rows()[2].fail->isChecked());
    EXPECT_TRUE(dlg.rows()[0].fail->isChecked()) << "rows do not influence each other";
    // The answer is queued before the click, since the click returns only once the modal chooser
    // has been answered.
    modal.chooseNext(dir.filePath("Det.HTML"));
    QTest::mouseClick(dlg.bnBrowse, Qt::LeftButton);
    EXPECT_EQ(dlg.lbPath->text(), dir.filePath("Det/"));
    dlg.edReportTitle->setText("Detail");
    dlg.cbHtmlType->setCurrentIndex(1);
    // Saving an image does not create missing folders, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/ev_report_pages")));
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(JX_BUILD_DIR "/ev_report_pages/ev_detail_dialog.png")));
    QTest::mouseClick(dlg.bnOKCancel->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Three rows less the unchecked one leave two entries. iItemIdx is the row's index in the item
    // list, not the position in this list: 0 and 2, with mode 0 for the row left on fail and 1 for
    // the one set to pass.
    const QList<DetailItemMode> modes = dlg.itemModes();
    ASSERT_EQ(modes.size(), 2);
    EXPECT_EQ(modes[0].iItemIdx, 0);
    EXPECT_EQ(modes[0].iMode, 0);
    EXPECT_EQ(modes[1].iItemIdx, 2);
    EXPECT_EQ(modes[1].iMode, 1);

    EVDetailHtmlSetting s;
    // The dialog supplies the paths and the page type; the test fills in the report's contents
    // below, as a caller would.
    ASSERT_TRUE(dlg.getSettings(s));
    EXPECT_EQ(s.strPagePath, dir.filePath("Det/Det.HTML"));
    EXPECT_EQ(s.strResourceFolder, dir.filePath("Det/"));
    EXPECT_EQ(s.iPageType, 1);
    s.strInstrumentLine = Items({"Protocol", "I2C"});
    s.strOverviewHeader = Items({"Item", "Result"});
    s.strOverviewRows = Items({"tSU", "Fail"});
    // The lists from here on run in parallel, one entry per reported item, so with one item each
    // holds a single entry.
    s.names = QStringList{"tSU"};
    s.headers = QStringList{Items({"No.", "Value", "Result", "Spare"})};
    s.rows = QStringList{Items({"1", "2 ns", "fail", ""})};
    s.results = QStringList{"Fail"};
    s.testCounts = {1};
    s.errorCounts = {1};
    s.pictureKeys = {4};
    s.waveIndexes = {2};
    s.frameIndexes = {0};
    QImage pic(50, 20, QImage::Format_RGB32);
    pic.fill(Qt::green);
    s.pictures = {EVDetailPictureRecord{{pic}}};
    ASSERT_TRUE(WriteEVDetailHtmlReport(s));
    QFile page(s.strPagePath);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains("<p><b>Total Error:&emsp;1/1</b></p><p><b>Wave Index:&emsp;2</b></p>"));
    EXPECT_TRUE(text.contains("Reference Index:&emsp;1"));
    // A page without a chosen folder cannot be written, and says so.
    JxEVHtmlReport_Detail none;
    EVDetailHtmlSetting empty;
    // No folder was browsed for, so the page path stays empty, and the writer answers that with
    // false.
    none.getSettings(empty);
    EXPECT_TRUE(empty.strPagePath.isEmpty());
    EXPECT_FALSE(WriteEVDetailHtmlReport(empty));
}

} // namespace evdetaildlgtest
