// The customised report's settings dialog over a real view: the tree its column discovery fills
// (a decoder's column string, or a trial decode for one that gives none), tri-state checking, the
// preview and the records it hands back.
#include "CustRptFixture.h"

#include "apps/mixscope/reports/custom/LaCustomizeRptSettingDlg.h"
#include "apps/mixscope/reports/custom/ReportColumnDiscovery.h"
#include "testing/python/RunPython.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Gives the tests a dialog whose tree holds A, B(Scripted), I2C1(I2C) and BUS at positions 0 to 3.
// Top() and the tests address entries by those numbers, so a label added before or between them
// shifts the expectations.
class CustRptDialogTest : public CustRptTest
{
protected:
    void SetUp() override
    {
        CustRptTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeCapture(1000000, {{0, 0}, {5000000, 1}});
        AddRowLabel("A", kLabelSignal, {0});
        AddDecodeLabel("Scripted", "B");
        AddDecodeLabel("I2C", "I2C1");
        AddRowLabel("BUS", kLabelGroup, {3, 2, 1, 0});
        BindDefaults();
        // The script has to be set before the dialog is built, because the tree is filled by the
        // time the constructor returns and the titles X and Y come from decoding with this report.
        Script("||000000FFFFFF||Clock,X,Y\r\n|@0000|@1,\"x\",\"y\"\r\n");
        m_dialog = std::make_unique<LaCustomizeRptSettingDlg>(m_view, m_view);
        m_tree = m_dialog->Tree();
    }
    void TearDown() override
    {
        // The dialog was built over m_view, so it goes before the base class tears its own state
        // down.
        m_dialog.reset();
        CustRptTest::TearDown();
    }
    QTreeWidgetItem *Top(int i) { return m_tree->topLevelItem(i); }
    QString CountText() { return m_dialog->findChild<QLabel *>("lbColumnUsed")->text(); }
    QStringList PreviewTitles()
    {
        QStringList t;
        const QStandardItemModel *m = m_dialog->PreviewModel();
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString();
        return t;
    }

    std::unique_ptr<LaCustomizeRptSettingDlg> m_dialog;
    // Belongs to the dialog and is valid only while m_dialog holds it.
    QTreeWidget *m_tree = nullptr;
};

TEST_F(CustRptDialogTest, TheTreeListsLabelsAndTheirReportFields)
{
    EXPECT_EQ(m_dialog->windowTitle(), "Customized Report Settings");
    EXPECT_EQ(m_tree->headerItem()->text(0), "Select the columns for your customized report");
    for (const char *name : {"verticalLayout", "horizontalLayout_2", "horizontalLayout"})
        EXPECT_NE(m_dialog->findChild<QLayout *>(name), nullptr) << name;
    for (const char *name : {"twSetup", "label_2", "lbColumnUsed", "tbPreview", "bnOK", "bnCancel"})
        EXPECT_NE(m_dialog->findChild<QWidget *>(name), nullptr) << name;
    EXPECT_EQ(m_dialog->findChild<QTableView *>("tbPreview")->maximumHeight(), 80);
    ASSERT_EQ(m_tree->topLevelItemCount(), 4);
    EXPECT_EQ(Top(0)->text(0), "A");
    EXPECT_EQ(Top(0)->data(0, LaCustomizeRptSettingDlg::kEntryKindRole).toInt(), 1);
    // No column string from the scripted decoder and no report in the view: a trial decode.
    EXPECT_EQ(Top(1)->text(0), "B(Scripted)");
    // The report's title line reads Clock,X,Y; the clock is dropped, which leaves two fields.
    ASSERT_EQ(Top(1)->childCount(), 2);
    EXPECT_EQ(Top(1)->child(0)->text(0), "X");
    EXPECT_EQ(Top(1)->child(1)->text(0), "Y");
    EXPECT_EQ(Top(1)->data(0, LaCustomizeRptSettingDlg::kLabelNameRole).toString(), "B");
    EXPECT_EQ(Top(1)->data(0, LaCustomizeRptSettingDlg::kDecoderNameRole).toString(), "Scripted");
    EXPECT_EQ(Top(1)->data(0, LaCustomizeRptSettingDlg::kEntryKindRole).toInt(), 0);
    // The I2C decoder's own column string.
    EXPECT_EQ(Top(2)->text(0), "I2C1(I2C)");
    QStringList i2c;
    for (int k = 0; k < Top(2)->childCount(); ++k)
        i2c << Top(2)->child(k)->text(0);
    // Only the first title and a lower bound are checked, so the test does not depend on the
    // plug-in's full field list.
    EXPECT_EQ(i2c.first(), "Status");
    EXPECT_GE(i2c.size(), 10);
    EXPECT_EQ(Top(3)->text(0), "BUS");
    EXPECT_EQ(Top(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(CountText(), "Column Selected:0");
}

// Checks both directions of the tri-state rule: a parent hands its state down to the fields, and a
// change in a field recomputes the parent. Clearing the two fields one at a time takes B from
// checked through partial to unchecked.
TEST_F(CustRptDialogTest, ParentsFollowTheirFields)
{
    QTreeWidgetItem *b = Top(1);
    b->setCheckState(0, Qt::Checked);
    EXPECT_EQ(b->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(b->child(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(b->checkState(0), Qt::Checked);
    b->child(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(b->checkState(0), Qt::PartiallyChecked);
    b->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(b->checkState(0), Qt::Unchecked);
}

TEST_F(CustRptDialogTest, ThePreviewShowsTheChosenColumns)
{
    m_dialog->show();
    Top(0)->setCheckState(0, Qt::Checked);
    Top(1)->child(0)->setCheckState(0, Qt::Checked);
    // Sample is there without being chosen, so three titles stand for two selected columns. A
    // field's title puts the label name above the field name.
    EXPECT_EQ(PreviewTitles(), (QStringList{"Sample", "A", "B\nX"}));
    EXPECT_EQ(CountText(), "Column Selected:2");
    EXPECT_EQ(Top(1)->checkState(0), Qt::PartiallyChecked);
    SaveWidgetGrab(m_dialog->grab(), "customized_report_settings");

    // The records, read back by Python's struct.
    QByteArray bytes;
    // The records are joined as raw memory, and the script steps by 96 bytes: 32 + 16 + 4 + 4 + 8
    // + 32. A change to the struct's layout must be matched in its format string.
    for (const CUST_RPT_COLUMN &c : m_dialog->GetColumns())
        bytes += QByteArray(reinterpret_cast<const char *>(&c), sizeof c);
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c",
         "import struct, sys\n"
         "b = bytes.fromhex(sys.argv[1])\n"
         "for o in range(0, len(b), 96):\n"
         "    name, dec, order, kind, res, col = struct.unpack_from('<32s16sii8s32s', b, o)\n"
         "    assert res == bytes(8) and name.rstrip(b'\\0').find(b'\\0') < 0 and col.rstrip(b'\\0').find(b'\\0') < 0\n"
         "    print('%s|%s|%d|%d|%s' % (name.rstrip(b'\\0').decode(), dec.rstrip(b'\\0').decode(), order, kind,"
         " col.rstrip(b'\\0').decode()))\n",
         QString::fromLatin1(bytes.toHex())});
    ASSERT_TRUE(run.ok()) << run;
    // A label without a decoder stores an empty decoder name and repeats its own name as the
    // column; the order numbers run down the tree.
    EXPECT_EQ(run.out.toStdString(), "A||0|1|A\nB|Scripted|1|0|X\n");

    // The same records check the same entries in a new dialog.
    LaCustomizeRptSettingDlg again(m_view, m_view);
    // No record stands for B itself, so its partial state has to follow from X being set and Y
    // not.
    again.SetColumns(m_dialog->GetColumns());
    EXPECT_EQ(again.Tree()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(again.Tree()->topLevelItem(1)->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(again.Tree()->topLevelItem(1)->child(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(again.Tree()->topLevelItem(1)->checkState(0), Qt::PartiallyChecked);
}

TEST_F(CustRptDialogTest, LongNamesAreCutAtACharacterBoundary)
{
    // 30 ASCII bytes and a two-byte character: the character does not fit in 31 bytes.
    const QString name = QString(30, 'n') + QChar(0x00E9);
    QTreeWidgetItem *a = Top(0);
    a->setText(0, name);
    a->setCheckState(0, Qt::Checked);
    const QList<CUST_RPT_COLUMN> c = m_dialog->GetColumns();
    ASSERT_EQ(c.size(), 1);
    // A plain cut at 31 bytes would keep the first half of the two-byte character and leave
    // invalid UTF-8 at the end.
    EXPECT_EQ(QByteArray(c[0].szLabelName), QByteArray(30, 'n'));
    EXPECT_EQ(QByteArray(c[0].szColumnName), QByteArray(30, 'n'));
}

TEST_F(CustRptDialogTest, OkAndCancelFinishTheDialog)
{
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("bnCancel"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
}

TEST(ColumnString, TitlesAreCutFromTheDecodersText)
{
    // For "Clock," the prefix removal leaves an empty text, which split turns into one empty title
    // and not an empty list. In "Time,,Data" the empty middle title stays, so Data keeps its place
    // as the third.
    const struct {
        const char *text;
        QStringList titles;
    } cases[] = {
        {"Clock,Time,Data,\r\n", {"Time", "Data"}},
        {"Time,,Data", {"Time", "", "Data"}},
        {"Clock,", {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitColumnString(QString::fromLatin1(c.text)), c.titles) << c.text;
}

} // namespace
