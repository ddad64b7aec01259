// The math settings dialog over a real data folder and a host label table: composing items from
// labels and an earlier item, OK writing the file first and then exactly its words, an
// unwritable folder leaving the block as it was, Cancel, and reopening what OK stored.
#include "plugins/dec_math/CMathDlg.h"
#include "plugins/dec_math/MathConfigFile.h"
#include "plugins/dec_math/MathSettings.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/export/HostGroupList.h"
#include "plugins/framework/export/MsgStore.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// An empty settings block. The tests compare blocks with memcmp over the full size, so each byte
// starts from a known zero.
std::unique_ptr<_PLUGINCFG> block()
{
    auto cfg = std::make_unique<_PLUGINCFG>();
    std::memset(cfg.get(), 0, sizeof *cfg);
    cfg->dwSize = kPluginCfgSize;
    cfg->dwMaxCh = 32;
    return cfg;
}

// The host's table: bus A on channels 0-7, bus B on 8-15, single C on 16.
class LabelTable
{
public:
    LabelTable()
    {
        m_entries.assign(kHostChannelEntries, HostChannelEntry{});
        int e = 0;
        auto bus = [&](const char *name, int first, int n) {
            for (int k = 0; k < n; ++k) {
                HostChannelEntry &entry = m_entries[size_t(e++)];
                entry.channel = uint8_t(first + k);
                std::snprintf(entry.name, sizeof entry.name, "%s", name);
                entry.kind = k == 0 ? kHostGroupFirst : k == n - 1 ? kHostGroupLast : 3;
            }
        };
        bus("A", 0, 8);
        bus("B", 8, 8);
        // e stands at 16 after the two buses, so C takes the next free row.
        HostChannelEntry &c = m_entries[size_t(e)];
        c.channel = 16;
        std::snprintf(c.name, sizeof c.name, "C");
        c.kind = kHostGroupSingle;
        // The message carries the table's address as a 64-bit number, and what is stored is a
        // pointer to that number, hence the member.
        m_address = uint64_t(uintptr_t(m_entries.data()));
        StoreMsgInfo(kMsgChannelTable, &m_address);
    }
    ~LabelTable()
    {
        // A zero address withdraws the table before the vector frees its entries, so that no later
        // dialog is pointed at them.
        uint64_t none = 0;
        StoreMsgInfo(kMsgChannelTable, &none);
    }

private:
    std::vector<HostChannelEntry> m_entries;
    uint64_t m_address = 0;
};

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and a newly
// published table.
class MathDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // QTemporaryDir::path() has no trailing separator, so it is added here.
        const QByteArray folder = QFile::encodeName(m_dir.path() + "/");
        StoreMsgInfo(kMsgDataFolder, folder.constData());
    }
    QString file() const { return m_dir.filePath("JxMath.txt"); }
    QTemporaryDir m_dir;
    LabelTable m_labels;
};

// findText() gives -1 for a text that is not offered, and the box then ends up with nothing
// selected; a wrong text shows only in later checks.
void select(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

TEST_F(MathDialog, ComposesFromLabelsAndAnEarlierItemAndOkWritesFileThenWords)
{
    auto cfg = block();
    MathCfg::WriteDefaults(cfg.get());
    CMathDlg dialog(cfg.get());
    // The 17 channel rows collapse into three operands, one per label.
    ASSERT_EQ(dialog.Operand1()->count(), 3);
    EXPECT_EQ(dialog.Operand1()->itemText(2), "C");
    EXPECT_FALSE(dialog.AddToOperandButton()->isEnabled()) << "an empty math list";
    select(dialog.Operand1(), "A");
    select(dialog.Operand2(), "B");
    QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.MathList()->count(), 1);
    EXPECT_EQ(dialog.MathList()->item(0)->text(), "A + B");
    // Offers the selected item as an operand in brackets, placed after the three labels at index
    // 3.
    QTest::mouseClick(dialog.AddToOperandButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Operand1()->itemText(3), "(A + B)");
    select(dialog.Operand1(), "(A + B)");
    select(dialog.Operand2(), "C");
    // Two clicks are needed to step the operator from "+" to "x".
    QTest::mouseClick(dialog.OperatorButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.OperatorButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.OperatorButton()->text(), "x");
    QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.MathList()->item(1)->text(), "(A + B) x C");
    EXPECT_EQ(dialog.MathList()->currentRow(), 1);
    // Three ')' in the two operands are refused.
    dialog.Operand1()->addItem("((A + B) x C)");
    // Added directly to the boxes: the first text has two closing brackets and the second one,
    // which makes three and passes the limit of two.
    dialog.Operand2()->addItem("(A + B)");
    select(dialog.Operand1(), "((A + B) x C)");
    select(dialog.Operand2(), "(A + B)");
    {
        // Must exist before the click, which opens a modal box; the inner scope ends it once the
        // refusal is checked.
        ScriptedModalDialogs boxes;
        QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, "Max 2 Parenthese!");
    }
    EXPECT_EQ(dialog.MathList()->count(), 2);
    dialog.MathList()->setCurrentRow(1);
    dialog.ConfigureName()->setText("abc");
    dialog.Hex()->setChecked(true);
    dialog.InvertBits()->setChecked(true);
    dialog.ShiftMode()->setCurrentIndex(3);
    dialog.ResultColour()->setCurrentIndex(2);
    dialog.ConditionColour()->setCurrentIndex(9);
    dialog.Range()->SetIndexes(1, 3);
    QTest::mouseClick(dialog.ConditionButton(), Qt::LeftButton); // ">="
    dialog.Constant()->setText("1Fh");
    if (!qEnvironmentVariableIsEmpty("JX_GRAB_DIR"))
        dialog.grab().save(QDir(qEnvironmentVariable("JX_GRAB_DIR")).filePath("math_settings.png"));

    // Copied before OK and then changed by hand, so a word that OK writes beyond those listed
    // makes the comparison fail.
    _PLUGINCFG expected = *cfg;
    dialog.accept();
    expected.wDecoderFlags = MathCfg::kPresent | MathCfg::kInvertBits | MathCfg::kHex | MathCfg::kFromList |
                             MathCfg::kConstHex;
    // Range indexes 1 and 3 sit in bits 0-3 and 4-7, and the ">=" condition is the 1 at bit 12.
    expected.dwSettings[0] = 1 | 3 << 4 | 2 << 8 | 1 << 12;
    // Result colour 2, condition colour 9 from bit 4 and list row 1 from bit 8.
    expected.dwSettings[1] = 2 | 9 << 4 | 1 << 8 | 1 << 12;
    // Shift mode 3, with the new configure at index 0 from bit 4.
    expected.dwSettings[2] = 3 | 0 << 4;
    expected.dwSettings[3] = 0;
    // "1Fh" is 31, which fits the low word, so the high word stays 0. The hex spelling is
    // remembered by kConstHex alone.
    expected.dwSettings[4] = 31;
    expected.iDlgResult = 1;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0) << "OK writes exactly its words";

    // The file, read back by Python line by line.
    const jxtest::PythonRun run =
        jxtest::RunPython({"-c", "import sys; print('|'.join(open(sys.argv[1]).read().split('\\n')))", file()});
    ASSERT_TRUE(run.ok()) << run;
    // The 10 counts the lines from "#abc" to the last operand: name, item count, two items,
    // operand count and five operands. The closing bar comes from the final line end.
    EXPECT_EQ(run.out.trimmed().toStdString(),
              "-2147483648|536870913|268435457|134217728|10|#abc|2|A + B|(A + B) x C|5|A|B|C|(A + B)|((A + B) x C)|"
              "67108864|1073741824|");

    // Reopened, the dialog shows what OK stored.
    CMathDlg again(cfg.get());
    EXPECT_EQ(again.MathList()->count(), 2);
    EXPECT_EQ(again.MathList()->currentRow(), 1);
    EXPECT_EQ(again.ConfigureName()->text(), "abc");
    EXPECT_EQ(again.OperatorButton()->text(), "x");
    EXPECT_EQ(again.ConditionButton()->text(), ">=");
    EXPECT_EQ(again.Constant()->text(), "1Fh");
    EXPECT_TRUE(again.Hex()->isChecked());
    EXPECT_EQ(again.ShiftMode()->currentIndex(), 3);
    EXPECT_EQ(again.Operand1()->count(), 3) << "stored operand texts are not offered again";
}

TEST_F(MathDialog, UnwritableFolderLeavesTheBlockAndSaysWhy)
{
    auto cfg = block();
    MathCfg::WriteDefaults(cfg.get());
    // None of these three levels exists, so the file can't be created there. The path is stored
    // before the dialog is built.
    const QByteArray missing = QFile::encodeName(m_dir.path() + "/no/such/folder/");
    StoreMsgInfo(kMsgDataFolder, missing.constData());
    CMathDlg dialog(cfg.get());
    QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
    // With an item and a valid name in place, the name checks pass and only the file can fail.
    dialog.ConfigureName()->setText("abc");
    const _PLUGINCFG before = *cfg;
    ScriptedModalDialogs boxes;
    dialog.accept();
    // The comparison covers iDlgResult too: a failed OK does not even record a result.
    EXPECT_EQ(std::memcmp(&before, cfg.get(), sizeof before), 0) << "the block stays as it was";
    ASSERT_EQ(boxes.shown().size(), 1);
    // Only the start of the message is fixed here, so its remainder may vary.
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Error: Fail To Open The The Configure File"));
}

TEST_F(MathDialog, NamesAreCheckedAndAnExistingConfigureIsAskedAbout)
{
    auto cfg = block();
    CMathDlg dialog(cfg.get());
    QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
    // One recorder serves the whole test and its count adds up: two name errors, none for the new
    // name, then the question.
    ScriptedModalDialogs boxes;
    dialog.ConfigureName()->setText("");
    dialog.accept();
    // The space is what gets refused; the underscore in "abc_1" below is allowed.
    dialog.ConfigureName()->setText("a b");
    dialog.accept();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, "Configure Name Can Not Be Empty");
    EXPECT_EQ(boxes.shown()[1].text, "Configure Name can only enter digit, alphabet or bottom line");
    EXPECT_EQ(cfg->iDlgResult, 0);
    dialog.ConfigureName()->setText("abc_1");
    dialog.accept();
    EXPECT_EQ(cfg->iDlgResult, 1);
    EXPECT_EQ(boxes.shown().size(), 2) << "a new name asks nothing";

    // The same name with other items: No fails the OK, Yes replaces the items.
    auto next = std::make_unique<_PLUGINCFG>(*cfg);
    // Cleared in the copy, or the 1 left by the first OK would hide whether the second dialog
    // succeeded.
    next->iDlgResult = 0;
    CMathDlg other(next.get());
    ASSERT_EQ(other.ConfigureList()->count(), 1);
    EXPECT_EQ(other.MathList()->count(), 1);
    // A second item makes the list differ from the stored one under the same name.
    QTest::mouseClick(other.EqualsButton(), Qt::LeftButton);
    EXPECT_EQ(other.ConfigureName()->text(), "abc_1");
    int code = 0, value = 0;
    // The answer has to be queued before accept(), which opens the question and waits for it.
    boxes.answerNext(QMessageBox::No);
    other.accept();
    EXPECT_EQ(next->iDlgResult, 0);
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[2].text, "This configure is already exist, Do You Want Yo Modify It?");
    boxes.answerNext(QMessageBox::Yes);
    other.accept();
    EXPECT_EQ(next->iDlgResult, 1);
    std::vector<MathConfigure> list;
    ASSERT_TRUE(MathFile::LoadConfigures(file().toStdString(), list, code, value));
    // Yes replaces the configure in its place: still one entry, now with two items.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].items.size(), 2u);
}

TEST_F(MathDialog, NinthItemIsRefusedAndNoSelectionStoresFifteen)
{
    auto cfg = block();
    CMathDlg dialog(cfg.get());
    // The list holds eight items at most; the ninth click adds nothing.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.MathList()->count(), 8);
    EXPECT_FALSE(dialog.AddToOperandButton()->isEnabled());
    // Row -1 clears the selection. The item field is four bits wide, so 15 is its largest value
    // and can't be mistaken for a row from 0 to 7.
    dialog.MathList()->setCurrentRow(-1);
    dialog.ConfigureName()->setText("n");
    dialog.accept();
    EXPECT_EQ(MathCfg::ItemIndex(cfg.get()), 15u);
}

TEST_F(MathDialog, CancelWritesOnlyTheResultWord)
{
    auto cfg = block();
    MathCfg::WriteDefaults(cfg.get());
    CMathDlg dialog(cfg.get());
    // The item and the name are edited first, so there is something that Cancel must leave
    // unsaved.
    QTest::mouseClick(dialog.EqualsButton(), Qt::LeftButton);
    dialog.ConfigureName()->setText("abc");
    _PLUGINCFG expected = *cfg;
    dialog.reject();
    // Cancel records 2 where OK records 1, and no other byte may differ.
    expected.iDlgResult = 2;
    EXPECT_EQ(std::memcmp(&expected, cfg.get(), sizeof expected), 0);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(MathDialog, ABrokenFileShowsItsMessageOnOpening)
{
    QFile broken(file());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The second number is one higher than the 536870913 that the current layout has there, which
    // is enough for the file to be refused.
    broken.write("-2147483648\n536870914\n");
    broken.close();
    auto cfg = block();
    cfg->wDecoderFlags = MathCfg::kPresent | MathCfg::kFromList;
    // Created before the dialog, because the message already appears in the dialog's constructor.
    ScriptedModalDialogs boxes;
    CMathDlg dialog(cfg.get());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Error: The Math Version Is Not Supported Now");
}

TEST_F(MathDialog, ImportAndDeleteConfigures)
{
    MathConfigure one, two;
    // In memory, names and items keep their line ends; the dialog shows them without.
    one.name = "one\n";
    one.items = {"A + B\n"};
    two.name = "two\n";
    two.items = {"A - B\n", "C x C\n"};
    ASSERT_TRUE(MathFile::SaveConfigures(file().toStdString(), {one, two}));
    auto cfg = block();
    cfg->wDecoderFlags = MathCfg::kPresent | MathCfg::kFromList | MathCfg::kDecimal;
    // Shift mode 1 in the low bits and configure 0 from bit 4, so "one" is loaded on opening.
    cfg->dwSettings[2] = 1 | 0 << 4; // configure "one"
    CMathDlg dialog(cfg.get());
    ASSERT_EQ(dialog.ConfigureList()->count(), 2);
    EXPECT_EQ(dialog.ConfigureName()->text(), "one");
    EXPECT_EQ(dialog.MathList()->count(), 1);
    dialog.ConfigureList()->setCurrentRow(1);
    // Import replaces the item list and the name with those of the selected configure and selects
    // its first item.
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.ConfigureName()->text(), "two");
    ASSERT_EQ(dialog.MathList()->count(), 2);
    EXPECT_EQ(dialog.MathList()->item(1)->text(), "C x C");
    EXPECT_EQ(dialog.MathList()->currentRow(), 0);
    EXPECT_EQ(dialog.Operand1()->count(), 3) << "stored operands are not offered";
    // Row 1, "two", is still selected and is also the configure being edited, so its items go and
    // the name returns to the default.
    QTest::mouseClick(dialog.DeleteConfigureButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.ConfigureList()->count(), 1);
    EXPECT_EQ(dialog.MathList()->count(), 0) << "the selected configure was deleted";
    EXPECT_EQ(dialog.ConfigureName()->text(), "Default");
    EXPECT_FALSE(dialog.DeleteItemButton()->isEnabled());
    dialog.accept();
    std::vector<MathConfigure> list;
    int code = 0, value = 0;
    ASSERT_TRUE(MathFile::LoadConfigures(file().toStdString(), list, code, value));
    // "two" is gone for good, or there would be three. "Default" is stored even though its item
    // list is empty, and being appended it gets index 1.
    ASSERT_EQ(list.size(), 2u) << "one, and the new Default";
    EXPECT_EQ(list[1].name, "Default\n");
    EXPECT_EQ(MathCfg::ConfigureIndex(cfg.get()), 1u);
}
