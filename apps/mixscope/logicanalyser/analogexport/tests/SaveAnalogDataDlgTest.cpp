// The analog export dialog driven with QTest: first use, the summary in both modes, the stored
// record read back by an independent reader of the settings file, cursors, paths, and the
// accepted record handed to the export writing the files the summary named.
#include "apps/mixscope/logicanalyser/analogexport/SaveAnalogDataDlg.h"

#include "core/settings/EnvSettingsFile.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every test gets its own temporary folder with the settings file inside it, so a test starts
// without a stored record and leaves the user's own settings alone. A second Open() in the same
// test reads what the first dialog stored.
class AnalogDialog : public ::testing::Test
{
protected:
    QString Settings() const { return dir.filePath("Mirel/ZUV/UserEnv_LA.kzr"); }
    std::unique_ptr<SaveAnalogDataDlg> Open(QList<int> channels = {0, 1, 2})
    {
        return std::make_unique<SaveAnalogDataDlg>(QList<int>{}, channels, nullptr, Settings());
    }
    template <typename T> static T *Find(QWidget &w, const char *name) { return w.findChild<T *>(name); }
    // Clicks the check box of a row, as the user does.
    static void ClickCheck(QTableWidget *t, int row)
    {
        // The item change alone doesn't run the dialog's slot, which listens to the table's
        // clicked signal. A real click toggles the item and then emits it, and this repeats both
        // steps.
        QTableWidgetItem *item = t->item(row, 0);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        emit t->clicked(t->model()->index(row, 0));
    }
    static QString Cell(QTableWidget *t, int row) { return t->item(row, 2)->text(); }

    QTemporaryDir dir;
};

// No file exists yet, so the defaults show. OK stays off although all three channels are ticked,
// because the path is empty.
TEST_F(AnalogDialog, FirstUse)
{
    auto d = Open();
    auto *t = Find<QTableWidget>(*d, "twChSel");
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->item(0, 1)->text(), "DSO CH0");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(t->item(r, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(Find<QComboBox>(*d, "cbRangeStart")->currentText(), "Buffer Start");
    EXPECT_EQ(Find<QComboBox>(*d, "cbRangeEnd")->currentText(), "Buffer End");
    EXPECT_TRUE(Find<QRadioButton>(*d, "raOneFile")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(*d, "ckIncTimeCol")->isChecked());
    EXPECT_TRUE(Find<QComboBox>(*d, "cbFileDir")->currentText().isEmpty());
    EXPECT_FALSE(Find<QPushButton>(*d, "bnOK")->isEnabled());
}

TEST_F(AnalogDialog, SummaryOfOneFileAndOfOneFilePerChannel)
{
    auto d = Open();
    auto *t = Find<QTableWidget>(*d, "twChSel");
    auto *count = Find<QLabel>(*d, "lbColCnt");
    ClickCheck(t, 1);
    // The timestamp has column 1, so the two channels left get 2 and 3, and the count includes it.
    EXPECT_EQ(Cell(t, 0), "2");
    EXPECT_EQ(Cell(t, 1), "");
    EXPECT_EQ(Cell(t, 2), "3");
    EXPECT_EQ(count->text(), "Data column count: 3");
    EXPECT_TRUE(Find<QLabel>(*d, "lbFileSummary")->text().isEmpty());
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), "Data Column");

    // Clicks in columns 1 and 2 change nothing shown.
    t->item(2, 0)->setCheckState(Qt::Unchecked);
    // Row 2 was unticked without a clicked signal, so its cell would go blank at the first
    // refresh. Still reading 3 after both clicks proves that none took place.
    emit t->clicked(t->model()->index(2, 1));
    emit t->clicked(t->model()->index(2, 2));
    EXPECT_EQ(Cell(t, 2), "3");
    emit t->clicked(t->model()->index(2, 0));
    EXPECT_EQ(Cell(t, 2), "");

    Find<QComboBox>(*d, "cbFileDir")->setEditText("C:\\data\\run1.csv");
    // The click, not the new text, recomputes the names; setting the path after it would leave
    // them built from the old one.
    QTest::mouseClick(Find<QRadioButton>(*d, "raMultiFile"), Qt::LeftButton);
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), "File Name");
    EXPECT_EQ(Cell(t, 0), "run1_DSO CH0.csv");
    // Only channel 0 is still ticked, and the count is per file: timestamp plus one channel, then
    // the channel alone.
    EXPECT_EQ(count->text(), "Data column count: 2");
    QTest::mouseClick(Find<QCheckBox>(*d, "ckIncTimeCol"), Qt::LeftButton);
    EXPECT_EQ(count->text(), "Data column count: 1");
    EXPECT_EQ(Find<QLabel>(*d, "lbFileSummary")->text(), "File 1\r\n\tDSO CH0,");
}

// Seven channels exceed the limit of five. The fifth entry is DSO CH4, since channels count from 0
// here, and the dots follow its comma directly.
TEST_F(AnalogDialog, FiveFilesAreListedThenDots)
{
    auto d = Open({0, 1, 2, 3, 4, 5, 6});
    Find<QComboBox>(*d, "cbFileDir")->setEditText("/tmp/a.txt");
    QTest::mouseClick(Find<QRadioButton>(*d, "raMultiFile"), Qt::LeftButton);
    const QString s = Find<QLabel>(*d, "lbFileSummary")->text();
    EXPECT_TRUE(s.startsWith("File 1\r\n\tTimestamp,DSO CH0,\r\n\r\nFile 2")) << s.toStdString();
    EXPECT_TRUE(s.contains("File 5\r\n\tTimestamp,DSO CH4,...")) << s.toStdString();
    EXPECT_FALSE(s.contains("File 6"));
}

TEST_F(AnalogDialog, TheAcceptedRecordIsStoredAndReadBack)
{
    {
        auto d = Open();
        Find<QComboBox>(*d, "cbFileDir")->setEditText("C:\\data\\run1.csv");
        auto *start = Find<QComboBox>(*d, "cbRangeStart");
        start->setCurrentIndex(start->findData(int('C')));
        ClickCheck(Find<QTableWidget>(*d, "twChSel"), 0);
        ASSERT_TRUE(Find<QPushButton>(*d, "bnOK")->isEnabled());
        QTest::mouseClick(Find<QPushButton>(*d, "bnOK"), Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        jx::files::SaveAnalogSetting s;
        d->settings(&s);
        // Clicking row 0 took channel 0 out, which leaves bits 1 and 2: 0x02 | 0x04.
        EXPECT_EQ(s.baDsoChMask[0], 0x06);
        EXPECT_EQ(s.cStartCursor, 'C');
        // The end was left at Buffer End, whose -1 becomes 255 in one byte.
        EXPECT_EQ(s.cEndCursor, 255);
        EXPECT_STREQ(s.szFileName, "C:/data/run1.csv"); // a "\" is read as "/"
        EXPECT_EQ(s.fSettingValid, 1);
    }
    // A separate program reads the file, so a mistake shared by the dialog's writing and reading
    // can't hide.
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral(KZR_READER), Settings()});
    ASSERT_TRUE(run.ok()) << run;
    QJsonArray block;
    for (const QJsonValue &v : QJsonDocument::fromJson(run.out).array())
        if (v.toObject()["key"].toString() == "SaveAnalog_Setting")
            block = v.toObject()["block"].toArray();
    ASSERT_EQ(block.size(), 305);
    // These are byte offsets in the stored record: the channel mask from 0, the cursors at 24 and
    // 25, the path from 26. The path has 16 characters, so its NUL is at 42. Moving a field would
    // make files stored earlier read wrongly.
    EXPECT_EQ(block[0].toInt(), 0x06);
    EXPECT_EQ(block[20].toInt(), 0);
    EXPECT_EQ(block[24].toInt(), 'C');
    EXPECT_EQ(block[25].toInt(), 255);
    EXPECT_EQ(block[26].toInt(), 'C');
    EXPECT_EQ(block[26 + 16].toInt(), 0);
    EXPECT_EQ(block[286].toInt(), 1);
    EXPECT_EQ(block[288].toInt(), 1);

    // The next run starts from it; a stored 255 is the buffer's edge.
    auto again = Open();
    EXPECT_EQ(Find<QComboBox>(*again, "cbRangeStart")->currentText(), "Cursor C");
    EXPECT_EQ(Find<QComboBox>(*again, "cbRangeEnd")->currentText(), "Buffer End");
    EXPECT_EQ(Find<QTableWidget>(*again, "twChSel")->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Find<QComboBox>(*again, "cbFileDir")->currentText(), "C:/data/run1.csv");
    // Cancel stores nothing.
    Find<QComboBox>(*again, "cbFileDir")->setEditText("other.txt");
    QTest::mouseClick(Find<QPushButton>(*again, "bnCancel"), Qt::LeftButton);
    EXPECT_EQ(again->result(), QDialog::Rejected);
    // A third dialog reads the file again. The temporary lives to the end of the whole statement,
    // so its combo box is still valid here.
    EXPECT_EQ(Find<QComboBox>(*Open(), "cbFileDir")->currentText(), "C:/data/run1.csv");
}

TEST_F(AnalogDialog, ALongPathIsRefusedWithAMessage)
{
    ScriptedModalDialogs dialogs;
    auto d = Open();
    Find<QComboBox>(*d, "cbFileDir")->setEditText(QString(300, 'p'));
    QTest::mouseClick(Find<QPushButton>(*d, "bnOK"), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_NE(d->result(), QDialog::Accepted);
    // Holds when the file is missing, empty or lacks the key; the contents are read only if there
    // are some.
    EXPECT_FALSE(QFile::exists(Settings()) && QFile(Settings()).size() > 0 &&
                 [&] { QFile f(Settings()); f.open(QIODevice::ReadOnly); return f.readAll().contains("SaveAnalog_Setting"); }());
    // Browse through the file-dialog seam.
    dialogs.chooseNext("/data/new.txt");
    // The click asks for a file name at once, so the scripted answer has to be in place by now.
    QTest::mouseClick(d->findChild<QWidget *>("bnBrowse"), Qt::LeftButton);
    EXPECT_EQ(Find<QComboBox>(*d, "cbFileDir")->currentText(), "/data/new.txt");
}

TEST_F(AnalogDialog, TheExportWritesTheFilesTheSummaryNamed)
{
    auto d = Open({0, 1, 2});
    Find<QComboBox>(*d, "cbFileDir")->setEditText(dir.filePath("run1.csv"));
    QTest::mouseClick(Find<QRadioButton>(*d, "raMultiFile"), Qt::LeftButton);
    ClickCheck(Find<QTableWidget>(*d, "twChSel"), 1);
    QStringList named;
    auto *t = Find<QTableWidget>(*d, "twChSel");
    // Collected from the table before OK: run1_DSO CH0.csv and run1_DSO CH2.csv, as row 1 is
    // unticked.
    for (int r = 0; r < 3; ++r)
        if (!Cell(t, r).isEmpty())
            named << Cell(t, r);
    QTest::mouseClick(Find<QPushButton>(*d, "bnOK"), Qt::LeftButton);
    jx::files::SaveAnalogSetting s;
    d->settings(&s);

    jx::files::AnalogExportSource src;
    src.hasDsoArray = true;
    static const uint16_t codes[4] = {100, 200, 300, 400};
    // The source offers all three channels, so it is the record's mask that has to keep channel 1
    // out of the export.
    for (int k = 0; k < 3; ++k) {
        jx::files::AnalogExportChannel ch;
        ch.count = 4;
        ch.codes = codes;
        ch.interval = 1000;
        src.dso.push_back(ch);
    }
    ASSERT_TRUE(jx::files::SaveAnalog(src, s, nullptr, nullptr));
    // Sorting by name gives the same order as the table rows here, which lets the lists be
    // compared directly. The settings file has another ending and isn't matched.
    QStringList written = QDir(dir.path()).entryList({"*.csv"}, QDir::Files, QDir::Name);
    EXPECT_EQ(written, named);

    QWidget *grabbed = d.get();
    d->show();
    const QString out = QString(JX_BUILD_DIR) + "/grabs";
    QDir().mkpath(out);
    // Only the saving is tested; the picture isn't compared with anything.
    EXPECT_TRUE(grabbed->grab().save(out + "/save_analog_dialog.png"));
}

} // namespace
