// The import wizard driven as a user drives it: clicks and typing through QTest, file choosers
// and boxes through the scripted modal-dialog seam, conversions into real files.
#include "apps/mixscope/files/import/wizard/JxImportWizardDlg.h"

#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/wizard/ImportWizardPart.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "testing/ScriptedModalDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture, so it starts with an empty temporary folder and no queued dialog
// answers. Tests queue an answer first and then click, because a click runs its box or chooser
// modally and returns only once that is closed.
class ImportWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The writer is static in ImportEngine, so it applies to every wizard a test builds. This
        // one writes only the entry count, which lets tests check whether and where a project
        // appears without its real format.
        ImportEngine::setDefaultProjectWriter([](const ConvertedCapture &c, const QString &path) {
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("entries " + QByteArray::number(qulonglong(c.lists->EntryCount())) + "\n");
            return file.commit();
        });
    }
    // Clears the static writer so that the lambda does not outlive the test that installed it.
    void TearDown() override { ImportEngine::setDefaultProjectWriter(nullptr); }

    // Returns the full path. The QFile destructor flushes and closes the file on return, so the
    // wizard can read all of it. A name with a folder in it needs that folder to exist already.
    QString write(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    template <typename W>
    static W *child(JxImportWizardDlg &dlg, const char *name)
    {
        // Searches the whole widget tree by object name. EXPECT_NE records a wrong name or type
        // but does not stop the test, so the null pointer still goes back to the caller, and the
        // recorded name explains the crash that follows.
        W *w = dlg.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QPushButton *button(JxImportWizardDlg &dlg, const char *name) { return child<QPushButton>(dlg, name); }
    static QLineEdit *edit(JxImportWizardDlg &dlg, const char *name) { return child<QLineEdit>(dlg, name); }
    static int page(JxImportWizardDlg &dlg) { return child<QStackedWidget>(dlg, "stPageWidget")->currentIndex(); }

    static void grab(QWidget &w, const QString &name)
    {
        // The widget is shown even when no picture is wanted, so the test goes on with a visible,
        // laid out dialog. Pictures are saved only when JX_DIALOG_GRABS names a folder.
        w.show();
        QCoreApplication::processEvents();
        const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
        if (!folder.isEmpty())
            w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Texts of all boxes shown since the test began, oldest first. The list is never cleared, so
    // tests compare the whole list for a first message and use last() for later ones.
    QStringList messages() const
    {
        QStringList texts;
        for (const ShownMessageBox &box : dialogs.shown())
            texts << box.text;
        return texts;
    }

    // Page 1 with the files added through Add New Data.
    void toAnalogPage(JxImportWizardDlg &dlg)
    {
        // Row 3 is the analog format, which needs no file name on page 0. The ASSERT below leaves
        // only this helper when it fails; the calling test carries on.
        child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(3);
        button(dlg, "bnNext")->click();
        ASSERT_EQ(page(dlg), 1);
    }
    void addFiles(JxImportWizardDlg &dlg, const QStringList &paths)
    {
        // The paths must be queued before the click, since the click opens the chooser and returns
        // after it has been answered.
        dialogs.chooseNextFiles(paths);
        button(dlg, "bnAddDSO")->click();
    }

    QTemporaryDir dir;
    ScriptedModalDialogs dialogs;
};

// A small source for format row 0: one channel of one bit and three rows, matching NUM_ROWS, after
// the HEADER_END line.
const QByteArray kAgilent = "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE WIDTH_BITS=1\nNUM_ROWS=3\nHEADER_END\n0,1\n1,0\n2,1\n";

// Ten lines: an oscilloscope header and values.
QByteArray dsoText(const QByteArray &header = "Record Length,1000\nSample Interval,1e-9\nTrigger Point,500,0\n")
{
    // The values alternate between 0 and 3.3, so neighbours lie on opposite sides of the default
    // 1.6 V threshold. A caller's own header must end with a newline, or the first value joins its
    // last line. With the default header the interval is on row 2 and the trigger on row 3.
    QByteArray text = header;
    for (int i = 0; i < 10; ++i)
        text += QByteArray::number(i % 2 ? 3.3 : 0.0) + "\n";
    return text;
}

} // namespace

// Only a dot after the last separator starts an extension. In /d/data.v2/trace the dot belongs to
// a folder, so .MSW is appended instead of cutting the path down to /d/data. A backslash counts as
// a separator too.
TEST(ImportProjectNames, TheFileNamesExtensionOnly)
{
    EXPECT_EQ(ImportProjectName("/d/trace.csv"), "/d/trace.MSW");
    EXPECT_EQ(ImportProjectName("/d/data.v2/trace"), "/d/data.v2/trace.MSW");
    EXPECT_EQ(ImportProjectName("C:\\data.v2\\trace"), "C:\\data.v2\\trace.MSW");
    EXPECT_EQ(ImportProjectName(""), ".MSW");
    EXPECT_FALSE(ImportPathHasExtension("/d/data.v2/trace"));
    EXPECT_TRUE(ImportPathHasExtension("/d/a.b.txt"));
}

TEST_F(ImportWizard, FreshPageZero)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    grab(dlg, QStringLiteral("ImportWizardPage0"));
    EXPECT_EQ(page(dlg), 0);
    EXPECT_EQ(dlg.windowTitle(), "Import Setting Dialog");
    EXPECT_EQ(child<QListWidget>(dlg, "ltFileFormat")->currentRow(), -1);
    EXPECT_EQ(child<QListWidget>(dlg, "ltFileFormat")->count(), 5);
    EXPECT_TRUE(child<QComboBox>(dlg, "cbFileName")->currentText().isEmpty());
    EXPECT_EQ(button(dlg, "bnNext")->text(), "Process");
    EXPECT_FALSE(button(dlg, "bnNext")->isEnabled());
    QString out;
    EXPECT_FALSE(dlg.getOutputFile(out));
    // Slot 11 is the last of the twelve, so this shows that the defaults reach the end of the
    // array. 1600000 uV is 1.6 V and 1000 ps is 1 ns.
    const ImportChannelSetting &s = dlg.channelSetting(11);
    EXPECT_EQ(s.slotIndex, 11);
    EXPECT_EQ(s.thresholdUv, 1600000);
    EXPECT_EQ(s.sampleIntervalPs, 1000);
    EXPECT_EQ(s.separatorChar, ',');
    EXPECT_TRUE(s.manualRate && s.manualTrigger && s.convertEnabled);
    EXPECT_EQ(child<QSpinBox>(dlg, "spRefColumn")->maximum(), 99);
    EXPECT_EQ(child<QSpinBox>(dlg, "spStartRow")->minimum(), 1);
}

// Fourteen settings are offered and the last two must be ignored, not written past the twelve
// slots. Slot 11 takes 1000 + 11 = 1011.
TEST_F(ImportWizard, InitialSettingsFillAtMostTwelveSlots)
{
    ImportChannelSetting initial[14];
    for (int i = 0; i < 14; ++i) {
        initial[i].reset(i);
        initial[i].thresholdUv = 1000 + i;
    }
    JxImportWizardDlg dlg(initial, 14, false);
    EXPECT_EQ(dlg.channelSetting(11).thresholdUv, 1011);
}

TEST_F(ImportWizard, TypingDoesNotEnableNextARowOrBrowsingDoes)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    auto *name = child<QComboBox>(dlg, "cbFileName");
    // Keys go to the line edit inside the combo box, as a user's typing would. A name without a
    // chosen format is not enough to go on, so Next stays disabled until a row is picked.
    QTest::keyClicks(name->lineEdit(), "/x/a.csv");
    EXPECT_FALSE(button(dlg, "bnNext")->isEnabled());
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(2);
    EXPECT_TRUE(button(dlg, "bnNext")->isEnabled());
    EXPECT_EQ(button(dlg, "bnNext")->text(), "Next >>");

    // A second dialog is needed because the first already has a row selected. Here browsing alone
    // enables Next, with no format row chosen.
    JxImportWizardDlg other(nullptr, 0, false);
    dialogs.chooseNext(dir.filePath("b.csv"));
    child<QToolButton>(other, "bnBrowse")->click();
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, "Select Source File");
    EXPECT_EQ(child<QComboBox>(other, "cbFileName")->currentText(), dir.filePath("b.csv"));
    EXPECT_TRUE(button(other, "bnNext")->isEnabled());
}

TEST_F(ImportWizard, DoubleClickIsNextAndTheAnalogRow)
{
    // The third argument turns on demo mode, which the analog half of this test relies on.
    JxImportWizardDlg dlg(nullptr, 0, true);
    auto *list = child<QListWidget>(dlg, "ltFileFormat");
    // The dialog has to be visible before visualItemRect is asked, as the list has no settled item
    // positions until it is laid out.
    dlg.show();
    const QRect row0 = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    // The double click acts as Next on the row it hits, and with no file name that ends in this
    // message.
    EXPECT_EQ(messages(), QStringList{"The file path is empty!"});

    // The analog row takes its files on page 1, so the name field and Browse are disabled while
    // Next is enabled without a name. In demo mode Next then refuses and page 0 stays.
    list->setCurrentRow(3);
    EXPECT_FALSE(child<QComboBox>(dlg, "cbFileName")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(dlg, "bnBrowse")->isEnabled());
    EXPECT_TRUE(button(dlg, "bnNext")->isEnabled());
    button(dlg, "bnNext")->click();
    EXPECT_EQ(messages().last(), "** Analog signal import function is not supported in demo mode **");
    EXPECT_EQ(page(dlg), 0);
}

TEST_F(ImportWizard, NextConvertsAndAcceptsWithTheProjectName)
{
    const QString src = write("trace.csv", kAgilent);
    JxImportWizardDlg dlg(nullptr, 0, false);
    // The name and the row are set directly and Next converts at once, since format row 0 has no
    // settings page. Success shows no box, and the project lands beside its source: trace.csv
    // gives trace.MSW.
    child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(0);
    button(dlg, "bnNext")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    QString out;
    ASSERT_TRUE(dlg.getOutputFile(out));
    EXPECT_EQ(out, dir.filePath("trace.MSW"));
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_TRUE(messages().isEmpty());
}

// The main window's import command runs the registered wizard modally and opens what it wrote.
TEST_F(ImportWizard, TheImportCommandRunsTheWizardAndNamesTheProjectItWrote)
{
    const QString src = write("cmd.csv", kAgilent);
    RegisterImportWizard();
    // Queued before the command runs, because runImportWizard blocks until the dialog closes. The
    // cast is valid only as long as the wizard is the first dialog the command opens.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &dlg = static_cast<JxImportWizardDlg &>(d);
        child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
        child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(0);
        button(dlg, "bnNext")->click();
    });
    EXPECT_EQ(fileCommandParts().runImportWizard(nullptr), dir.filePath("cmd.MSW"));
    EXPECT_TRUE(QFile::exists(dir.filePath("cmd.MSW")));
    // A rejected wizard yields an empty path, which tells the command that there is no project to
    // open.
    dialogs.rejectNextDialog();
    EXPECT_EQ(fileCommandParts().runImportWizard(nullptr), QString());
    // The command parts are shared by the whole process, so the registered wizard is removed again
    // for the tests that follow.
    fileCommandParts() = FileCommandParts();
}

TEST_F(ImportWizard, AnOlderProjectIsReplacedOnlyWhenTheUserAgrees)
{
    const QString src = write("trace.csv", kAgilent);
    write("trace.MSW", "older");
    JxImportWizardDlg dlg(nullptr, 0, false);
    child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(0);
    button(dlg, "bnNext")->click(); // the overwrite box closes as cancelled
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "File Exists");
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // Declining must leave the older file byte for byte as it was. It is closed again before the
    // second attempt, since an open file can block its replacement on Windows.
    QFile older(dir.filePath("trace.MSW"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older");
    older.close();
    // The same dialog can be used again after the refusal, and only an explicit Yes lets the
    // conversion replace the file.
    dialogs.clickNext(QStringLiteral("Yes"));
    button(dlg, "bnNext")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

// A source that cannot be parsed gives one error box, leaves no half-made project behind and keeps
// the user on page 0 to choose again.
TEST_F(ImportWizard, AFailedImportShowsItsMessageAndStays)
{
    const QString src = write("bad.txt", "not a vector file\n");
    JxImportWizardDlg dlg(nullptr, 0, false);
    child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(1);
    button(dlg, "bnNext")->click();
    EXPECT_EQ(messages(), QStringList{"File import failed, please re-verify the source file format."});
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.MSW")));
    EXPECT_EQ(page(dlg), 0);
}

TEST_F(ImportWizard, LaTextPageRatesPreviewAndProcess)
{
    const QString src = write("la.txt", "Time,CLK,DATA\n0ns,0,1\n10ns,1,1\n25ns,0,0\n");
    JxImportWizardDlg dlg(nullptr, 0, false);
    child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(2);
    button(dlg, "bnNext")->click();
    ASSERT_EQ(page(dlg), 2);
    grab(dlg, QStringLiteral("ImportWizardPage2"));
    // The first preview column holds row numbers of the file. Row 1 is the heading row, so the
    // column headers read 1, Time, CLK, DATA, and the three data rows are numbered 2 to 4. CLK is
    // therefore at index 2.
    auto *preview = qobject_cast<QStandardItemModel *>(child<QTableView>(dlg, "tbPreview_2")->model());
    ASSERT_EQ(preview->rowCount(), 3);
    EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), "1");
    EXPECT_EQ(preview->horizontalHeaderItem(2)->text(), "CLK");
    EXPECT_EQ(preview->item(0, 0)->text(), "2");
    EXPECT_EQ(preview->item(2, 0)->text(), "4");

    // The manual rate and the reference column exclude each other, so choosing one enables its
    // field and disables the other's.
    child<QRadioButton>(dlg, "raSRManual_2")->click();
    EXPECT_TRUE(edit(dlg, "edSampleRate_2")->isEnabled());
    EXPECT_FALSE(child<QSpinBox>(dlg, "spRefColumn")->isEnabled());
    button(dlg, "bnSR_Unit_2")->click();
    EXPECT_EQ(button(dlg, "bnSR_Unit_2")->text(), "MHz");
    edit(dlg, "edSampleRate_2")->setText("2");
    // 2 with the unit MHz reads as 2e6 Hz. Reading the rate must not change the unit on the
    // button, which is why the text is checked again.
    EXPECT_EQ(dlg.laTextSampleRate(), 2e6);
    EXPECT_EQ(button(dlg, "bnSR_Unit_2")->text(), "MHz");

    // A negative rate is refused before any conversion, and the focus returns to the field. The
    // second half of the focus check covers platforms where a test window never becomes active.
    edit(dlg, "edSampleRate_2")->setText("-1");
    button(dlg, "bnOK_2")->click();
    EXPECT_EQ(messages(), QStringList{"Input sample rate format error!"});
    EXPECT_TRUE(edit(dlg, "edSampleRate_2")->hasFocus() || QApplication::focusWidget() == nullptr);

    edit(dlg, "edSampleRate_2")->setText("abc"); // reads as 0: 5000 ps a row
    button(dlg, "bnOK_2")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.channelSetting(0).sampleIntervalPs, 5000);
    // With a manual rate no column supplies the time, which the setting records as column -1.
    EXPECT_EQ(dlg.channelSetting(0).rateRefColumn, -1);
    EXPECT_EQ(dlg.importEngine().rowStep, 5000);
    QString out;
    ASSERT_TRUE(dlg.getOutputFile(out));
    EXPECT_EQ(out, dir.filePath("la.MSW"));
}

// The same file with the page left at its defaults, so the times come from column 0. Data then
// starts at column 1, and only CLK and DATA become labels. The interval stays negative here,
// unlike the positive one of a manual rate.
TEST_F(ImportWizard, LaTextFromATimeColumn)
{
    const QString src = write("la.txt", "Time,CLK,DATA\n0ns,0,1\n10ns,1,1\n25ns,0,0\n");
    JxImportWizardDlg dlg(nullptr, 0, false);
    child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(2);
    button(dlg, "bnNext")->click();
    button(dlg, "bnOK_2")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.channelSetting(0).dataColumn, 1);
    EXPECT_EQ(dlg.channelSetting(0).sampleIntervalPs, -1000000000000);
    EXPECT_EQ(dlg.importEngine().labelCount, 2);
}

TEST_F(ImportWizard, AnalogFilesNamesAndLimits)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    const QString a = write("wave.csv", dsoText());
    // write() does not create folders, so this one is made first. The two files share a name but
    // not a path.
    QDir().mkpath(dir.filePath("other"));
    const QString b = write("other/wave.csv", dsoText());
    addFiles(dlg, {a});
    EXPECT_EQ(dlg.channelSetting(0).channelName, "wave.csv");
    // Adding a file reads its header: 1e-9 s becomes 1000 ps and the trigger point 500. Because
    // the rate was found there, manualRate goes off and the row field shows 2, counted from 1.
    EXPECT_EQ(dlg.channelSetting(0).sampleIntervalPs, 1000);
    EXPECT_EQ(dlg.channelSetting(0).triggerPosition, 500);
    EXPECT_EQ(edit(dlg, "edTrigPos")->text(), "500");
    EXPECT_FALSE(dlg.channelSetting(0).manualRate);
    EXPECT_EQ(edit(dlg, "edSR_Row")->text(), "2");
    grab(dlg, QStringLiteral("ImportWizardPage1"));

    // A second wave.csv is offered wave.csv1; No leaves it out.
    dialogs.answerNext(QMessageBox::No);
    addFiles(dlg, {b});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Duplicated Channel Name");
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("\nwave.csv1"));
    EXPECT_TRUE(dlg.channelSetting(1).sourceFile.isEmpty());
    dialogs.answerNext(QMessageBox::Yes);
    addFiles(dlg, {b});
    EXPECT_EQ(dlg.channelSetting(1).channelName, "wave.csv1");

    // More files than free slots: the first go in and a message counts the rest.
    QStringList many;
    // Two slots are taken, so ten of these twelve files fit: m0 to m9 fill slots 2 to 11, and m10
    // and m11 are the two the message counts.
    for (int i = 0; i < 12; ++i)
        many << write(QStringLiteral("m%1.csv").arg(i), dsoText());
    addFiles(dlg, many);
    EXPECT_EQ(dlg.channelSetting(11).channelName, "m9.csv");
    EXPECT_TRUE(messages().last().contains("2 of the chosen files"));
    // With all slots full the button must refuse before it opens a chooser, so the number of
    // choosers shown may not grow.
    const int choosers = dialogs.shownChoosers().size();
    button(dlg, "bnAddDSO")->click();
    EXPECT_EQ(messages().last(), "Exceeded the maximum available channels, please delete some channels before add new one.");
    EXPECT_EQ(dialogs.shownChoosers().size(), choosers);
    auto *list = qobject_cast<QStandardItemModel *>(child<QTableView>(dlg, "tbDsoImportView")->model());
    EXPECT_EQ(list->rowCount(), 12);

    // Names are cut to 25 characters. When no free name can be offered the result is a null
    // string, which callers can tell from a real name.
    EXPECT_EQ(dlg.uniqueChannelName(QString(30, 'x'), 0), QString(25, 'x'));
    EXPECT_TRUE(dlg.uniqueChannelName("m0.csv", 13).isNull());
}

TEST_F(ImportWizard, AnalogPanelThresholdsRatesTriggersAndApply)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    // Rows are counted from 1 and columns from 0, so the interval 2e-9 is at row 3, column 1. Rows
    // 4 and 5 hold the trigger values 99 and -5.
    const QString a = write("a.csv", dsoText("x,1\nx,2\nSample Interval,2e-9\nx,99\nx,-5\n"));
    const QString b = write("b.csv", dsoText());
    addFiles(dlg, {a, b});
    auto *threshold = child<QComboBox>(dlg, "cbThreshold");
    const struct {
        const char *text;
        int32_t uv;
    } thresholds[] = {{"500 mV", 500000}, {"1.6", 1600000}, {"250uV", 250}, {"abc", 0}};
    // A number without a unit is taken as volts, so 1.6 gives 1600000 uV, and text that is no
    // number reads as 0. Each change goes straight into the selected slot, here slot 0.
    for (const auto &t : thresholds) {
        threshold->setCurrentText(t.text);
        EXPECT_EQ(dlg.channelSetting(0).thresholdUv, t.uv) << t.text;
    }
    auto *list = qobject_cast<QStandardItemModel *>(child<QTableView>(dlg, "tbDsoImportView")->model());
    EXPECT_EQ(list->item(0, 6)->text(), "0 uV");
    threshold->setCurrentText("1.490V");
    EXPECT_EQ(list->item(0, 6)->text(), "1.490 V");

    child<QRadioButton>(dlg, "raSRRefer")->click();
    edit(dlg, "edSR_Row")->setText("3");
    edit(dlg, "edSR_Col")->setText("1");
    // 2e-9 s is 2000 ps, and its inverse is 500 MHz, so both the rate field and the unit button
    // follow the referenced cell.
    EXPECT_EQ(dlg.channelSetting(0).sampleIntervalPs, 2000);
    EXPECT_EQ(edit(dlg, "edSampleRate")->text(), "500.000");
    EXPECT_EQ(button(dlg, "bnSR_Unit")->text(), "MHz");

    child<QRadioButton>(dlg, "raTrigRefer")->click();
    edit(dlg, "edTR_Col")->setText("1");
    edit(dlg, "edTR_Row")->setText("4");
    // A referenced 99 becomes position 100, while the negative -5 gives 1, the first position.
    EXPECT_EQ(dlg.channelSetting(0).triggerPosition, 100);
    edit(dlg, "edTR_Row")->setText("5");
    EXPECT_EQ(dlg.channelSetting(0).triggerPosition, 1);

    child<QRadioButton>(dlg, "raTab")->click();
    // A tab is displayed as two blanks in quotes. Row 1 still shows a comma, as edits touch only
    // the selected channel until Apply.
    EXPECT_EQ(list->item(0, 2)->text(), "\"  \"");
    EXPECT_EQ(list->item(1, 2)->text(), "\",\"");
    // Set back to the comma so that Apply does not hand the tab on to the other channels.
    child<QRadioButton>(dlg, "raComma")->click();

    // Apply copies the selected slot's settings to the other slots, unused ones such as slot 5
    // included, so files added later start from them. Each slot keeps its own name and source
    // file.
    button(dlg, "bnApply")->click();
    EXPECT_EQ(dlg.channelSetting(1).thresholdUv, 1490000);
    EXPECT_EQ(dlg.channelSetting(1).channelName, "b.csv");
    EXPECT_EQ(dlg.channelSetting(1).sourceFile, b);
    EXPECT_TRUE(dlg.channelSetting(5).sourceFile.isEmpty());
    EXPECT_EQ(dlg.channelSetting(5).thresholdUv, 1490000);

    // The unit button cycles; from Hz back to GHz.
    child<QRadioButton>(dlg, "raSRManual")->click();
    QStringList units;
    // The test does not assume a starting unit. Five clicks pass Hz within the first four, so an
    // entry after it exists to compare. indexOf matches whole strings, so MHz or GHz is not taken
    // for Hz.
    for (int i = 0; i < 5; ++i) {
        button(dlg, "bnSR_Unit")->click();
        units << button(dlg, "bnSR_Unit")->text();
    }
    const int hz = units.indexOf("Hz");
    ASSERT_TRUE(hz >= 0 && hz < 4) << units.join(" ").toStdString();
    EXPECT_EQ(units[hz + 1], "GHz") << units.join(" ").toStdString();
}

TEST_F(ImportWizard, DeleteChangeSourceAndProcess)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    const QString a = write("a.csv", dsoText());
    const QString b = write("b.csv", dsoText());
    const QString c = write("c.csv", dsoText());
    addFiles(dlg, {a, b, c});
    auto *view = child<QTableView>(dlg, "tbDsoImportView");
    view->setCurrentIndex(view->model()->index(1, 0));
    EXPECT_EQ(dlg.currentChannelSlot(), 1);
    // Deleting closes the gap: c moves from slot 2 to slot 1 and its slotIndex is rewritten to
    // match, while slot 2 is emptied. Row 1 stays selected, so the change below acts on c.
    button(dlg, "bnDelDSO")->click();
    EXPECT_EQ(dlg.channelSetting(1).sourceFile, c);
    EXPECT_EQ(dlg.channelSetting(1).slotIndex, 1);
    EXPECT_TRUE(dlg.channelSetting(2).sourceFile.isEmpty());
    EXPECT_EQ(view->model()->rowCount(), 2);

    const QString d = write("d.csv", dsoText());
    dialogs.chooseNext(d);
    // Changing the source replaces both file and channel name, and the slot stays the same.
    button(dlg, "bnChangeDSO")->click();
    EXPECT_EQ(dlg.channelSetting(1).sourceFile, d);
    EXPECT_EQ(dlg.channelSetting(1).channelName, "d.csv");

    button(dlg, "bnOK")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted)) << messages().join("; ").toStdString();
    QString out;
    ASSERT_TRUE(dlg.getOutputFile(out));
    // The project takes its name and folder from the file in the first slot.
    EXPECT_EQ(out, dir.filePath("a.MSW"));
    EXPECT_TRUE(QFile::exists(out));
}

TEST_F(ImportWizard, AnalogProcessWithoutFilesOrWithABadOne)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    button(dlg, "bnOK")->click();
    EXPECT_EQ(messages(), QStringList{"Convert setting is empty!!"});
    const QString a = write("a.csv", dsoText());
    addFiles(dlg, {a});
    // The header was read when the file was added, but the values are read when processing starts.
    // Removing the file in between makes the conversion fail, and no project may be left.
    QFile::remove(a);
    button(dlg, "bnOK")->click();
    EXPECT_EQ(messages().last(), "Encounter error while processing file, please check the file format and try again!");
    EXPECT_FALSE(QFile::exists(dir.filePath("a.MSW")));
}

TEST_F(ImportWizard, DifferentialThresholdCells)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    addFiles(dlg, {write("p.csv", dsoText()), write("m.csv", dsoText())});
    auto *list = qobject_cast<QStandardItemModel *>(child<QTableView>(dlg, "tbDsoImportView")->model());
    child<QRadioButton>(dlg, "raDiff_A")->click();
    EXPECT_EQ(dlg.channelSetting(0).inputType, 1);
    EXPECT_EQ(list->item(0, 4)->text(), "Diff A");
    EXPECT_EQ(list->item(0, 6)->text(), "");
    // Apply also copies the input type, so row 1 turns to Diff A. Refilling the rows changes the
    // threshold cell of a differential channel from blank to 0.
    button(dlg, "bnApply")->click();
    EXPECT_EQ(list->item(0, 6)->text(), "0");
    EXPECT_EQ(list->item(1, 4)->text(), "Diff A");
}

TEST_F(ImportWizard, AConversionCutAtTheEndOfTheCaptureSaysWhatItKept)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    addFiles(dlg, {write("a.csv", dsoText())});
    // The limit must be in place before the click, which converts at once. Six words keep five of
    // the ten samples. A shortened capture still counts as success: the dialog accepts and one box
    // tells how much was kept.
    dlg.importEngine().setSampleWordLimit(6);
    button(dlg, "bnOK")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("the first 5 samples")) << dialogs.shown()[0].text.toStdString();
}

TEST_F(ImportWizard, LaPreviewOfAFileShorterThanItsStartRow)
{
    const QString src = write("la.txt", "Time,CLK\n0,1\n");
    JxImportWizardDlg dlg(nullptr, 0, false);
    child<QComboBox>(dlg, "cbFileName")->setCurrentText(src);
    child<QListWidget>(dlg, "ltFileFormat")->setCurrentRow(2);
    button(dlg, "bnNext")->click();
    // Setting the value refreshes the preview. Row 5 lies past the two lines of the file, so the
    // table is empty instead of failing, and its first header still shows the start row.
    child<QSpinBox>(dlg, "spStartRow")->setValue(5);
    auto *preview = child<QTableView>(dlg, "tbPreview_2")->model();
    EXPECT_EQ(preview->rowCount(), 0);
    EXPECT_EQ(preview->headerData(0, Qt::Horizontal).toString(), "5");
}

TEST_F(ImportWizard, ListCellsOfThresholdsAndIntervals)
{
    JxImportWizardDlg dlg(nullptr, 0, false);
    toAnalogPage(dlg);
    // The header holds no interval or trigger, so the rates typed below are the only source of the
    // interval cell.
    addFiles(dlg, {write("a.csv", dsoText("x\nx\nx\n"))});
    auto *list = qobject_cast<QStandardItemModel *>(child<QTableView>(dlg, "tbDsoImportView")->model());
    const struct {
        const char *typed;
        const char *shown;
    } thresholds[] = {{"1.6V", "1.60 V"}, {"1.49 V", "1.490 V"}, {"1V", "1 V"}, {"500mV", "500.0 mV"},
                      {"250uV", "250 uV"}, {"2000V", "2.0 kV"}};
    // The unit follows the size of the value, not the unit typed: 2000V is 2000000000 uV, still
    // within int32_t, and is shown as 2.0 kV. The number of decimals varies, as 1.49 shows 1.490
    // but 1 shows 1.
    for (const auto &t : thresholds) {
        child<QComboBox>(dlg, "cbThreshold")->setCurrentText(t.typed);
        EXPECT_EQ(list->item(0, 6)->text(), t.shown) << t.typed;
    }
    const struct {
        const char *rate;
        const char *shown;
    } intervals[] = {{"1", "1.000 ns"}, {"0.001", "1.000 us"}, {"2", "500 ps"}, {"0.000001", "1.000 ms"}};
    // The rate is in GHz here, so the interval is its inverse in nanoseconds: 0.001 gives 1000 ns,
    // shown as 1.000 us, and 2 gives 0.5 ns, shown as 500 ps.
    for (const auto &i : intervals) {
        edit(dlg, "edSampleRate")->setText(i.rate);
        EXPECT_EQ(list->item(0, 8)->text(), i.shown) << i.rate;
    }
}
