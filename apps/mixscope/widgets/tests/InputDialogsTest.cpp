/*
 * Runs modal input dialogs from their static get functions, with a scripted user who acts while
 * the call blocks. Each script is registered before the call, copies what the dialog shows into a
 * Seen, and may type and press a button; the test then compares that record with the returned
 * value and the ok flag. The last test covers a tab widget with a column of tabs on the left,
 * using plain mouse clicks and geometry.
 */
#include "apps/mixscope/widgets/JxHorTabWidget.h"
#include "apps/mixscope/widgets/JxInputDialog.h"
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedModalDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Snapshot of the dialog taken while it is open, since the get functions hand back only a value
// and a flag. It must outlive the call, because the script writes to it by reference.
struct Seen
{
    QString startText;
    bool okEnabled = false;
    QString style;
    QString objectName;
    QPoint pos;
    QSize size;
    bool imageHidden = false;
    int maxLength = 0;
};

// Plays the user: records what the dialog shows at first, types `typed` (unless null) and
// clicks OK or Cancel.
void userTypes(ScriptedModalDialogs &dialogs, Seen &seen, const QString &typed, bool ok)
{
    // This only registers the script; it runs when the next dialog opens. The text and the choice
    // of button are therefore captured by value.
    dialogs.actOnNextDialog([&seen, typed, ok](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>("edInput");
        auto *okButton = dialog.findChild<QPushButton *>("bnOK");
        seen.startText = edit->text();
        seen.okEnabled = okButton->isEnabled();
        seen.style = edit->styleSheet();
        seen.objectName = dialog.objectName();
        seen.pos = dialog.pos();
        seen.size = dialog.size();
        seen.imageHidden = dialog.findChild<QLabel *>("lbImage")->isHidden();
        seen.maxLength = edit->maxLength();
        // Null and empty differ here: null leaves the start text alone, while empty means that the
        // user erased it.
        if (!typed.isNull()) {
            // With everything selected, the first key replaces the start text instead of adding to
            // it.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            // Typing an empty string sends no keys, so the selected text would stay without an
            // explicit clear.
            if (typed.isEmpty())
                edit->clear();
        }
        (ok ? okButton : dialog.findChild<QPushButton *>("bnCancel"))->click();
    });
}

} // namespace

// One typed text, the microvolts it stands for, and whether those lie within the limits used by
// the test.
struct VoltageCase
{
    QString text;
    double microvolts;
    bool okEnabled; // limits 1000 to 1000000000
};

class VoltageTexts : public ::testing::TestWithParam<VoltageCase>
{
};

TEST_P(VoltageTexts, ValueAndValidation)
{
    const VoltageCase &c = GetParam();
    EXPECT_DOUBLE_EQ(JxInputDialog::ValueOf(JxInputDialog::kVoltage, c.text), c.microvolts) << c.text.toStdString();

    ScriptedModalDialogs dialogs;
    Seen seen;
    // The state is read straight after setText(), so validation has to follow the text change
    // itself and not key presses or a later event. Refused text turns red in addition to disabling
    // OK.
    dialogs.actOnNextDialog([&seen, &c](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>("edInput");
        edit->setText(c.text);
        seen.okEnabled = dialog.findChild<QPushButton *>("bnOK")->isEnabled();
        seen.style = edit->styleSheet();
    });
    bool ok = false;
    JxInputDialog::getVoltage(nullptr, "VOLT Div", "Input VOLT Div Value", nullptr, 1500000, 1000, 1000000000, &ok);
    EXPECT_EQ(seen.okEnabled, c.okEnabled) << c.text.toStdString();
    EXPECT_EQ(seen.style, c.okEnabled ? "" : "color: rgb(255, 0, 0);");
}

// Only the letter m depends on case: 2mV is 2 * 1000 = 2000, but 2MV is 2 * 10^12 and too large.
// u, k and V read the same in either case, and a bare number is already in microvolts. Limits are
// inclusive, as 1kV is exactly 1000000000 and passes. Text without digits reads as 0, which is
// below the minimum of 1000.
INSTANTIATE_TEST_SUITE_P(Table, VoltageTexts,
                         ::testing::Values(VoltageCase{"2mV", 2000, true}, VoltageCase{"2mv", 2000, true},
                                           VoltageCase{"2MV", 2e12, false}, VoltageCase{"2Mv", 2e12, false},
                                           VoltageCase{"1.5V", 1.5e6, true}, VoltageCase{"1.5v", 1.5e6, true},
                                           VoltageCase{"500uV", 500, false}, VoltageCase{"1500UV", 1500, true},
                                           VoltageCase{"1kV", 1e9, true}, VoltageCase{"2KV", 2e9, false},
                                           VoltageCase{"3000", 3000, true}, VoltageCase{"", 0, false},
                                           VoltageCase{"V", 0, false}, VoltageCase{"abc", 0, false}));

TEST(InputDialogs, VoltageStartsFormattedAndReturnsTruncatedMicrovolts)
{
    ScriptedModalDialogs dialogs;
    Seen seen;
    userTypes(dialogs, seen, "2.0000007mV", true);
    bool ok = false;
    const qint64 value =
        JxInputDialog::getVoltage(nullptr, "VOLT Div", "Input VOLT Div Value", nullptr, 1500000, 1000, 1000000000, &ok);
    EXPECT_EQ(seen.startText, "1.5V");
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_EQ(seen.objectName, "JxInputDialog");
    EXPECT_TRUE(seen.imageHidden);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 2000);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "VOLT Div");
}

// The 0.0 returned on Cancel looks like an entered zero, so only the flag tells them apart. Cancel
// does not write the flag either: a caller has to set it to false first, as the second call shows,
// where true survives.
TEST(InputDialogs, CancelReturnsZeroAndLeavesTheFlag)
{
    ScriptedModalDialogs dialogs;
    Seen seen;
    userTypes(dialogs, seen, "50", false);
    bool ok = false;
    EXPECT_EQ(JxInputDialog::getDouble(nullptr, "Voltage Offset", "Input Voltage Offset Value", nullptr, 1.25, -100,
                                       100, 2, &ok),
              0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(seen.startText, "1.25");
    bool already = true;
    userTypes(dialogs, seen, "50", false);
    JxInputDialog::getDouble(nullptr, "Voltage Offset", "Input Voltage Offset Value", nullptr, 1.25, -100, 100, 2,
                             &already);
    EXPECT_TRUE(already);
}

// Digitless text counts as 0 here as well, but 0 lies within -100 to 100, so OK stays enabled and
// the call succeeds. With the voltage limits the same text is refused.
TEST(InputDialogs, NumberWithoutDigitsReadsZeroAndStaysAcceptable)
{
    ScriptedModalDialogs dialogs;
    Seen seen;
    bool ok = false;
    dialogs.actOnNextDialog([&seen](QDialog &dialog) {
        dialog.findChild<QLineEdit *>("edInput")->setText("abc");
        seen.okEnabled = dialog.findChild<QPushButton *>("bnOK")->isEnabled();
        dialog.findChild<QPushButton *>("bnOK")->click();
    });
    EXPECT_EQ(JxInputDialog::getDouble(nullptr, "Voltage Offset", "Offset", nullptr, 5, -100, 100, 1, &ok), 0.0);
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_TRUE(ok);
    userTypes(dialogs, seen, "150", true);
    JxInputDialog::getDouble(nullptr, "Voltage Offset", "Offset", nullptr, 5, -100, 100, 1, &ok);
    // The decimals argument also shapes the start text: 5 with one decimal is shown as 5.0.
    EXPECT_EQ(seen.startText, "5.0");
}

TEST(InputDialogs, TextTakesEmptyTextsAndAtMostTheLength)
{
    ScriptedModalDialogs dialogs;
    Seen seen;
    userTypes(dialogs, seen, "", true);
    EXPECT_EQ(JxInputDialog::getText("Save Current Settings", "Please input a short description for current settings",
                                     "old", 20, nullptr),
              "");
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_EQ(seen.maxLength, 20);
    EXPECT_TRUE(seen.imageHidden);

    // The field stops taking keys at 20 characters, and "a description longer" is exactly 20 long,
    // so the rest of the typing is dropped.
    userTypes(dialogs, seen, "a description longer than twenty", true);
    EXPECT_EQ(JxInputDialog::getText("Save Current Settings", "Describe", QString(), 20, nullptr),
              "a description longer");
    userTypes(dialogs, seen, "kept", false);
    // QString treats null and empty as equal in a comparison, so this check does not tell a
    // cancelled dialog from an accepted empty text.
    EXPECT_EQ(JxInputDialog::getText("Change Description for Settings", "Describe", "x", 20, nullptr), QString());
}

TEST(InputDialogs, APictureIsShown)
{
    ScriptedModalDialogs dialogs;
    Seen seen;
    userTypes(dialogs, seen, QString(), false);
    QPixmap picture(40, 20);
    picture.fill(Qt::blue);
    bool ok = false;
    JxInputDialog::getDouble(nullptr, "t", "p", &picture, 1, 0, 2, 0, &ok);
    EXPECT_FALSE(seen.imageHidden);
}

TEST(InputDialogs, ADialogAtTheScreensLowerRightMovesOntoTheDesktop)
{
    ScriptedModalDialogs dialogs;
    ScriptedDesktop desk;
    // The second rectangle, the usable area, is 40 pixels shorter than the screen. The expected
    // position below is measured against it.
    desk.setScreen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
    QWidget parent;
    parent.setGeometry(1800, 1000, 100, 30);
    parent.show();
    const QPoint corner = parent.mapToGlobal(QPoint(0, 0));
    // Guards the setup: a dialog 396 wide placed at the parent's corner would reach past the right
    // edge, about 1800 + 396 = 2196, so it has to be moved.
    ASSERT_GT(corner.x() + 396, 1920);

    Seen seen;
    userTypes(dialogs, seen, QString(), false);
    bool ok = false;
    JxInputDialog::getDouble(&parent, "t", "p", nullptr, 1, 0, 2, 0, &ok);
    EXPECT_EQ(seen.size, QSize(396, 114));
    // The dialog is pushed back just far enough to fit: 1920 - 396 = 1524 across and 1040 - 114 =
    // 926 down.
    EXPECT_EQ(seen.pos, QPoint(1920 - 396, 1040 - 114));

    // A parent well inside leaves the place to the toolkit.
    parent.move(100, 100);
    userTypes(dialogs, seen, QString(), false);
    JxZD5InputDialog::getDouble(&parent, "t", "p", nullptr, 1, 0, 2, 0, &ok);
    EXPECT_EQ(seen.objectName, "JxZD5InputDialog");
    EXPECT_EQ(seen.size, QSize(396, 111));
    // The toolkit's own placement is not predictable here, so the test only rules out the corner
    // position that the correction would give.
    EXPECT_NE(seen.pos, QPoint(1920 - 396, 1040 - 111));
}

// The page starts one pixel right of the 80-pixel column and is 400 - 80 - 3 = 317 wide and 200 -
// 2 = 198 high.
TEST(HorizontalTabs, PagesSitRightOfTheColumnAndPressesSwitchThem)
{
    JxHorTabWidget tabs;
    tabs.setColorScheme(false);
    EXPECT_EQ(tabs.backgroundColor(), QColor(227, 242, 255));
    EXPECT_EQ(tabs.columnColor(), QColor(200, 229, 255));
    tabs.setColorScheme(true);
    EXPECT_EQ(tabs.backgroundColor(), QColor(220, 242, 242));
    tabs.resize(400, 200);
    tabs.setTabColumnWidth(80);
    auto *one = new QWidget;
    auto *two = new QWidget;
    tabs.addTab("One", one);
    tabs.addTab("Two", two);
    tabs.show();
    // The first tab added becomes the current one, and adding a second does not change that.
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(one->geometry(), QRect(81, 0, 400 - 80 - 3, 200 - 2));
    EXPECT_TRUE(two->isHidden());

    // An index without a tab is ignored and not clamped to the last tab; clamping would select
    // page 1.
    tabs.setCurrentIndex(5);
    EXPECT_EQ(tabs.currentIndex(), 0);

    // At x 40 the press is inside the column, and y 45 falls in the second row.
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, QPoint(40, 45));
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_TRUE(one->isHidden());
    EXPECT_FALSE(two->isHidden());
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, QPoint(40, 75)); // below the last row
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10)); // right of the column
    EXPECT_EQ(tabs.currentIndex(), 1);

    // A resize has to lay out the current page again, here to 417 by 298.
    tabs.resize(500, 300);
    EXPECT_EQ(two->geometry(), QRect(81, 0, 500 - 80 - 3, 300 - 2));
}
