// The user-defined SD and eMMC commands: the describable numbers per card type, the table model,
// the dialog driven under the offscreen platform (an edit typed into the table, Reset All, OK,
// Cancel), the file written and read again (commas and CRLF lines), and a save on a full disk.
#include "core/triggers/protocol/sd/SD_UserCommands.h"
#include "core/triggers/protocol/sd/SD_UserDefCmdDlg.h"
#include "core/triggers/protocol/sd/SD_UserDefCmdModel.h"
#include "testing/RecordedUserWarnings.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/TriggerBlockReader.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace jx::triggers::sd;

namespace sdusertest {

// The marker text keeps a file that cannot be opened apart from one that is empty, and it shows up
// in the failure message.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, not the test that
// called it. The file is closed when f goes out of scope, so the bytes are on hand for the next
// reader.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace sdusertest

using namespace sdusertest;

TEST(SDUserCommands, NumbersPathsAndAFreshTable)
{
    // true asks for the SD numbers and false for the eMMC ones. The two lists differ in length and
    // in their first number, so a row stands for different commands in each.
    EXPECT_EQ(UserCommandNumbers(true).size(), 33);
    EXPECT_EQ(UserCommandNumbers(false).size(), 24);
    EXPECT_EQ(UserCommandNumbers(true).front(), 1);
    EXPECT_EQ(UserCommandNumbers(true).back(), 63);
    EXPECT_EQ(UserCommandNumbers(false).front(), 11);
    // The folder may be given with or without a slash at its end; the path has just one either
    // way.
    EXPECT_EQ(UserCommandFilePath("/w/", true), "/w/SD_UserDef.kzr");
    EXPECT_EQ(UserCommandFilePath("/w", false), "/w/MMC_UserDef.kzr");

    QTemporaryDir dir;
    const QString path = UserCommandFilePath(dir.path(), true);
    // No file exists yet, which is not an error: the table still has a row for each number, with
    // empty descriptions. The second argument is 1 for SD and 0 for eMMC.
    SD_UserDefCmdDlg d(path, 1);
    SD_UserDefCmdModel *m = d.Model();
    ASSERT_EQ(m->rowCount(), 33);
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), "Cmd 1");
    EXPECT_EQ(m->data(m->index(32, 0), Qt::DisplayRole).toString(), "Cmd 63");
    EXPECT_EQ(m->data(m->index(5, 1), Qt::DisplayRole).toString(), "Click To Edit...");
    EXPECT_EQ(m->data(m->index(5, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_EQ(m->data(m->index(5, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    // The gray prompt exists only for display. Editing starts from an empty string, so the prompt
    // cannot end up in the file as a description.
    EXPECT_EQ(m->data(m->index(5, 1), Qt::EditRole), QVariant(QString()));
    EXPECT_FALSE(m->data(m->index(5, 0), Qt::EditRole).isValid());
    // The command column refuses a change in setData as well as in its flags, so code that skips
    // the flags cannot alter it either.
    EXPECT_FALSE(m->setData(m->index(5, 0), "x", Qt::EditRole));
    EXPECT_FALSE(m->flags(m->index(5, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(5, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Command");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Description");
    EXPECT_TRUE(d.GetUserCmdList().isEmpty());
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    QByteArray expected;
    // Saving an untouched table writes a line for every number, with nothing after the comma.
    for (int n : UserCommandNumbers(true))
        expected += QByteArray::number(n) + ",\n";
    EXPECT_EQ(FileBytes(path), expected);

    SD_UserDefCmdDlg mmc(UserCommandFilePath(dir.path(), false), 0);
    EXPECT_EQ(mmc.Model()->rowCount(), 24);
    EXPECT_EQ(mmc.Model()->data(mmc.Model()->index(0, 0), Qt::DisplayRole).toString(), "Cmd 11");
}

TEST(SDUserCommands, TypedDescriptionSavedAndListed)
{
    QTemporaryDir dir;
    const QString path = UserCommandFilePath(dir.path(), true);
    {
        // The inner scope destroys this dialog before the file is checked and a second dialog
        // opens it, so what is read back can only have come from the file.
        SD_UserDefCmdDlg d(path, 1);
        d.show();
        // The row is looked up by command number, because the numbers have gaps and row and number
        // do not match.
        const int row = UserCommandNumbers(true).indexOf(60);
        // The table edits on every trigger: the new current cell opens its editor.
        d.tvCmdList->setCurrentIndex(d.Model()->index(row, 1));
        QCoreApplication::processEvents();
        QLineEdit *editor = d.tvCmdList->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key typed replaces it.
        editor->selectAll();
        QTest::keyClicks(editor, "Fast");
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the typed text from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Model()->Descriptions()[row], "Fast");
        // Another with commas in it.
        d.Model()->setData(d.Model()->index(0, 1), "a, b", Qt::EditRole);
        jxtest::SaveWidgetGrab(d, "sd_userdefcmddlg");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    const QByteArray file = FileBytes(path);
    // The line feed in front of 60 ties the match to the start of a line.
    EXPECT_TRUE(file.contains("\n60,Fast\n")) << file.constData();
    // Commas in a description are written as they are, without quotes; the reader splits only at
    // the first one.
    EXPECT_TRUE(file.startsWith("1,a, b\n")) << file.constData();
    EXPECT_FALSE(file.contains('\r'));
    SD_UserDefCmdDlg again(path, 1);
    // Only commands with a description are listed, in table order. The outer parentheses keep the
    // macro from taking the comma between the strings as one between its arguments.
    EXPECT_EQ(again.GetUserCmdList(), (QStringList{"Cmd 1 - a, b", "Cmd 60 - Fast"}));
}

TEST(SDUserCommands, ResetAllThenCancelOrOk)
{
    QTemporaryDir dir;
    const QString path = UserCommandFilePath(dir.path(), false);
    // A file with only some of the numbers is valid input; the others start out empty.
    const QByteArray old = "11,Eleven\n63,Last\n";
    WriteBytes(path, old);
    {
        SD_UserDefCmdDlg d(path, 0);
        EXPECT_EQ(d.GetUserCmdList(), (QStringList{"Cmd 11 - Eleven", "Cmd 63 - Last"}));
        // Reset All clears the table only. The file keeps its contents until OK, which is why
        // Cancel can still drop the reset.
        QTest::mouseClick(d.bnResetAll, Qt::LeftButton);
        EXPECT_EQ(d.Model()->data(d.Model()->index(0, 1), Qt::DisplayRole).toString(), "Click To Edit...");
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // Compared byte for byte: had Cancel saved at all, the file would now have a line for each of
    // the 24 numbers.
    EXPECT_EQ(FileBytes(path), old);
    {
        SD_UserDefCmdDlg d(path, 0);
        QTest::mouseClick(d.bnResetAll, Qt::LeftButton);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    SD_UserDefCmdDlg after(path, 0);
    EXPECT_TRUE(after.GetUserCmdList().isEmpty());
    EXPECT_TRUE(FileBytes(path).startsWith("11,\n20,\n"));
}

// These cases go straight to the parser, without a file or a dialog. A line that is merely
// unusable is skipped, while one without a comma ends the reading and leaves the rows after it
// empty.
TEST(SDUserCommands, FileLinesAsRead)
{
    const QList<int32_t> &sd = UserCommandNumbers(true);
    const int r60 = sd.indexOf(60), r1 = sd.indexOf(1), r5 = sd.indexOf(5);
    const struct
    {
        const char *name;
        // Held as a QByteArray so that a case can contain a NUL. That case passes its length of
        // 13, because a plain literal would be cut at the NUL.
        QByteArray bytes;
        QMap<int, QString> expected; // row -> description; all others empty
    } cases[] = {
        {"commas stay in the description", "60,a,b\n", {{r60, "a,b"}}},
        {"CRLF lines", "60,Fast\r\n1,One\r\n", {{r60, "Fast"}, {r1, "One"}}},
        {"a number the card type lacks", "7,x\n60,y\n", {{r60, "y"}}},
        {"a later line wins", "60,first\n60,second\n", {{r60, "second"}}},
        {"a line without a comma ends the reading", "1,a\nnothing\n60,b\n", {{r1, "a"}}},
        {"an empty line ends the reading", "1,a\n\n60,b\n", {{r1, "a"}}},
        {"no line feed at the end", "5,five", {{r5, "five"}}},
        {"a NUL ends the line's text", QByteArray("5,fi\0ve\n60,z\n", 13), {{r5, "fi"}, {r60, "z"}}},
        {"an unreadable number", "x5,a\n5,b\n", {{r5, "b"}}},
        {"UTF-8 text", "60,\xC2\xB5s fast\n", {{r60, QString::fromUtf8("\xC2\xB5s fast")}}},
    };
    for (const auto &c : cases) {
        const QStringList got = ParseUserCommands(c.bytes, sd);
        // The list must be as long as the number list before it is indexed by row.
        ASSERT_EQ(got.size(), sd.size()) << c.name;
        // value() gives a null string for rows the case does not name, and that compares equal to
        // an empty description.
        for (int row = 0; row < sd.size(); ++row)
            EXPECT_EQ(got[row], c.expected.value(row)) << c.name << " row " << row;
    }
    // Written and read again, a description comes back as it was.
    QStringList descriptions = ParseUserCommands({}, sd);
    descriptions[r60] = QString::fromUtf8("a, b, \xC2\xB5s");
    EXPECT_EQ(ParseUserCommands(FormatUserCommands(sd, descriptions), sd), descriptions);
}

TEST(SDUserCommands, AFullDiskKeepsTheOldFile)
{
    jxtest::FullDiskOptions options;
    options.room = 0;
    const std::string old = "60,Old\n";
    // The first function puts the old file into the folder and the second does the save. An empty
    // result from the second is the pass; any text is the reason for failing.
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&old](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/SD_UserDef.kzr"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.data(), qint64(old.size()));
        },
        [](const std::string &folder) -> std::string {
            QStringList descriptions = ParseUserCommands({}, UserCommandNumbers(true));
            for (QString &d : descriptions)
                d = QStringLiteral("a description long enough to need more room than the old file");
            const bool ok = WriteUserCommandFile(QString::fromStdString(folder + "/SD_UserDef.kzr"),
                                                 UserCommandNumbers(true), descriptions);
            // A save that reports success is the failure here, since the new text cannot fit.
            return ok ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after.at("SD_UserDef.kzr"), old);
    // The old file must be the only one left, so a partly written temporary file would also fail
    // the test.
    EXPECT_EQ(run.after.size(), 1u);

    // Through the dialog, the failure is put before the user.
    QTemporaryDir dir;
    // Set up before the click, so that the warning raised by OK is there to be checked.
    RecordedUserWarnings warnings;
    // The folder named in the path does not exist, which makes the save fail without needing a
    // full disk.
    SD_UserDefCmdDlg d(dir.path() + "/missing/SD_UserDef.kzr", 1);
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    // The dialog closes as accepted even when the save fails, so the warning is the user's only
    // sign of it here.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(warnings.shown().size(), 1);
    EXPECT_TRUE(warnings.shown().front().text.contains("SD_UserDef.kzr"));
}
