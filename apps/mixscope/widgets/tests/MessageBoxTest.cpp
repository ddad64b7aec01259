/*
 * Exercises a message box whose "don't show again" tick makes later boxes of the same parent
 * answer themselves. A scripted user answers a first box, and the tests then compare the result,
 * the clicked button and the number of dialogs shown for the following ones. Answers are matched
 * by button role rather than by text, and they are remembered outside the box, so they outlive it.
 * The last test covers unattended running, where boxes answer without being shown.
 */
#include "apps/mixscope/widgets/jXMessageBox.h"
#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The user's hand on the box: optionally ticks "Don't show ... again", then clicks the button
// with the text (or closes the box without one when the text is empty).
void userAnswers(ScriptedModalDialogs &dialogs, bool tick, const QString &button)
{
    dialogs.actOnNextDialog([tick, button](QDialog &dialog) {
        // The tick has to come before the click, because the click ends the box and the answer is
        // recorded with the check box as it stands then.
        if (tick)
            dialog.findChild<QCheckBox *>()->setChecked(true);
        // Closing without a button is a separate outcome and must not go through the button
        // search.
        if (button.isEmpty()) {
            dialog.close();
            return;
        }
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == button) {
                b->click();
                return;
            }
        // Reached only when no button has the text; a misspelt name in a test is then reported
        // instead of passing unnoticed.
        ADD_FAILURE() << "no button " << button.toStdString();
    });
}

// Holds the parts that are the same in every test, so that only the parent and the buttons vary.
struct Box
{
    explicit Box(QWidget *parent) : box(parent)
    {
        box.setWindowTitle("User Notes");
        box.setIcon(4);
        box.setText("Remove all the User Notes?");
    }
    QPushButton *add(const QString &text, int role) { return box.addButton(text, role); }
    jXMessageBox box;
};

} // namespace

TEST(MessageBox, ShownWithItsTextButtonsAndCheckBoxAndAnswersWithTheRole)
{
    ScriptedModalDialogs dialogs;
    QWidget parent;
    Box b(&parent);
    QPushButton *yes = b.add("Yes", 5);
    b.add("No", 6);
    userAnswers(dialogs, false, "Yes");
    EXPECT_EQ(b.box.exec(), 5);
    EXPECT_EQ(b.box.clickedButton(), yes);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "User Notes");
    ASSERT_NE(b.box.checkBox(), nullptr);
    EXPECT_EQ(b.box.checkBox()->text(), "Don't show this message again for this session");
    bool textShown = false;
    // The message is looked for among all labels, so the test does not depend on how the box names
    // or orders them.
    for (QLabel *label : b.box.findChildren<QLabel *>())
        textShown = textShown || label->text() == "Remove all the User Notes?";
    EXPECT_TRUE(textShown);
    EXPECT_FALSE(b.box.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(b.box.font().family(), "Arial");
}

// The first box in each case offers Yes with role 5 and No with role 6; the case says which was
// ticked and what a second box of the same parent then answers.
struct ReplayCase
{
    const char *name;
    QString ticked;             // the button the user clicked with the check box ticked
    QList<QPair<QString, int>> next; // the next box's buttons
    int result;                 // what the next exec returns without showing
    QString clicked;            // its clicked button (empty: none)
};

class MessageBoxReplay : public ::testing::TestWithParam<ReplayCase>
{
};

TEST_P(MessageBoxReplay, LaterBoxesOfTheParentGetTheUsersOwnAnswer)
{
    const ReplayCase &c = GetParam();
    ScriptedModalDialogs dialogs;
    QWidget parent;
    {
        // The inner block destroys the first box before the second is built, so the remembered
        // answer cannot live in the box itself.
        Box first(&parent);
        first.add("Yes", 5);
        first.add("No", 6);
        userAnswers(dialogs, true, c.ticked);
        first.box.exec();
    }
    // No script is registered for this box. It has to answer by itself, and the count of shown
    // dialogs stays at 1.
    Box next(&parent);
    for (const auto &button : c.next)
        next.add(button.first, button.second);
    EXPECT_EQ(next.box.exec(), c.result);
    EXPECT_EQ(dialogs.shownDialogs().size(), 1) << "the second box is not shown";
    if (c.clicked.isEmpty()) {
        EXPECT_EQ(next.box.clickedButton(), nullptr);
    } else {
        ASSERT_NE(next.box.clickedButton(), nullptr) << c.clicked.toStdString();
        EXPECT_EQ(next.box.clickedButton()->text(), c.clicked);
    }
}

// A remembered Yes picks role 5 whatever its text, so Append is chosen although Overwrite comes
// first. When several buttons share the role the first wins, hence Cancel before Later. If no
// button has the role, the result is 1 with no clicked button, the same as a box closed without an
// answer.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxReplay,
    ::testing::Values(
        // A No stays a No: nothing is deleted or overwritten behind the user's back.
        ReplayCase{"NoStaysNo", "No", {{"Yes", 5}, {"No", 6}}, 6, "No"},
        ReplayCase{"YesStaysYes", "Yes", {{"Yes", 5}, {"No", 6}}, 5, "Yes"},
        ReplayCase{"YesPicksTheYesRoleAmongOthers", "Yes", {{"Overwrite", 0}, {"Append", 5}, {"Cancel", 6}}, 5,
                   "Append"},
        ReplayCase{"NoPicksTheFirstNoRole", "No", {{"Overwrite", 0}, {"Cancel", 6}, {"Later", 6}}, 6, "Cancel"},
        ReplayCase{"NoRoleOfThatKindIsAClosedBox", "Yes", {{"Cancel", 6}}, 1, ""},
        ReplayCase{"NoButtonsAtAll", "No", {}, 1, ""}),
    [](const ::testing::TestParamInfo<ReplayCase> &info) { return std::string(info.param.name); });

// Closing gives no answer that could be repeated, so the tick is not remembered and the next box
// is shown again.
TEST(MessageBox, ClosedWithoutAButtonReturnsOneAndTheTickDoesNothing)
{
    ScriptedModalDialogs dialogs;
    QWidget parent;
    {
        Box b(&parent);
        b.add("Yes", 5);
        userAnswers(dialogs, true, QString());
        EXPECT_EQ(b.box.exec(), 1);
        EXPECT_EQ(b.box.clickedButton(), nullptr);
    }
    Box again(&parent);
    again.add("Yes", 5);
    userAnswers(dialogs, false, "Yes");
    EXPECT_EQ(again.box.exec(), 5);
    EXPECT_EQ(dialogs.shownDialogs().size(), 2) << "still asked";
}

// A tick silences boxes of its own parent only. Having no parent counts as one shared case: after
// OK with role 0, a later orphan box answers through its own role 0 button, Go.
TEST(MessageBox, SuppressionIsPerParentAndOneForNoParent)
{
    ScriptedModalDialogs dialogs;
    QWidget first, second;
    {
        Box b(&first);
        b.add("Yes", 5);
        userAnswers(dialogs, true, "Yes");
        b.box.exec();
    }
    {
        Box other(&second);
        other.add("Yes", 5);
        userAnswers(dialogs, false, "Yes");
        other.box.exec();
        EXPECT_EQ(dialogs.shownDialogs().size(), 2) << "another parent is still asked";
    }
    {
        Box orphan(nullptr);
        orphan.add("OK", 0);
        userAnswers(dialogs, true, "OK");
        EXPECT_EQ(orphan.box.exec(), 0);
    }
    Box orphanToo(nullptr);
    orphanToo.add("Go", 0);
    EXPECT_EQ(orphanToo.box.exec(), 0);
    EXPECT_EQ(orphanToo.box.clickedButton()->text(), "Go");
    EXPECT_EQ(dialogs.shownDialogs().size(), 3) << "boxes without a parent share one suppression";
}

TEST(MessageBox, AGoneParentsSuppressionDoesNotPassToANewcomer)
{
    ScriptedModalDialogs dialogs;
    auto parent = std::make_unique<QWidget>();
    {
        Box b(parent.get());
        b.add("Yes", 5);
        userAnswers(dialogs, true, "Yes");
        b.box.exec();
    }
    // Destroying the parent has to drop its remembered answer; an entry keyed by address alone
    // could silence an unrelated window later.
    parent.reset();
    // A new window may get the old one's address; it was never told "don't show again".
    for (int i = 0; i < 4; ++i) {
        // Repeating this raises the chance that an address is reused. The box is declared after
        // its parent, so it is destroyed first.
        QWidget newcomer;
        Box b(&newcomer);
        b.add("Yes", 5);
        userAnswers(dialogs, false, "Yes");
        b.box.exec();
    }
    // One dialog for the old parent plus one for each of the four newcomers.
    EXPECT_EQ(dialogs.shownDialogs().size(), 5);
}

// Roles 0 to 8 exist, so 9 and -1 are just outside. A refused role returns null and leaves no
// stray button behind.
TEST(MessageBox, RolesOutsideTheToolkitsAreRefused)
{
    jXMessageBox box;
    EXPECT_EQ(box.addButton("Odd", 9), nullptr);
    EXPECT_EQ(box.addButton("Odd", -1), nullptr);
    EXPECT_TRUE(box.findChildren<QPushButton *>().isEmpty());
    QPushButton *apply = box.addButton("Apply", 8);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->parent(), &box);
}

// Order does not decide here: Yes wins although No was added first, and roles 0 and 8 also beat
// role 6. A box with only a negative button gives that one, and a box without buttons returns 1.
TEST(MessageBox, WhileNobodyIsThereTheAffirmativeAnswerIsGivenUnshown)
{
    ScriptedModalDialogs dialogs;
    QWidget parent;
    const struct
    {
        QList<QPair<QString, int>> buttons;
        int result;
        QString clicked;   // empty: none
    } cases[] = {
        {{{"No", 6}, {"Yes", 5}}, 5, "Yes"},
        {{{"Overwrite", 0}, {"Cancel", 6}}, 0, "Overwrite"},
        {{{"Later", 6}, {"Apply", 8}}, 8, "Apply"},
        {{{"Cancel", 6}}, 6, "Cancel"},
        {{}, 1, ""},
    };
    // The scope object needs a name to stay alive through the loop; as a temporary it would end at
    // once.
    UnattendedScope nobody;
    for (const auto &c : cases) {
        Box b(&parent);
        for (const auto &button : c.buttons)
            b.add(button.first, button.second);
        EXPECT_EQ(b.box.exec(), c.result) << c.clicked.toStdString();
        EXPECT_EQ(b.box.clickedButton() ? b.box.clickedButton()->text() : QString(), c.clicked);
    }
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
}
