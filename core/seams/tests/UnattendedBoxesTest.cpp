// Boxes met while nobody is there to answer (a remote command runs): each is answered at once,
// unshown, with its default, and the implementation in force never sees it; dialogs still reach it.
#include "testing/ScriptedModalDialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

struct Button
{
    const char *text;                 // a custom button, or nullptr for the standard one below
    QMessageBox::ButtonRole role;
    QMessageBox::StandardButton standard;
};

struct BoxCase
{
    const char *what;
    std::vector<Button> buttons;
    int defaultAt;   // index of the default button, or -1
    int escapeAt;    // index of the escape button, or -1
    const char *answer;
};

constexpr auto kNone = QMessageBox::NoButton;
constexpr auto kNoRole = QMessageBox::InvalidRole;

const BoxCase kCases[] = {
    {"a notice with one OK", {{"OK", QMessageBox::AcceptRole, kNone}}, -1, -1, "OK"},
    {"a question whose default is No",
     {{nullptr, kNoRole, QMessageBox::Yes}, {nullptr, kNoRole, QMessageBox::No}}, 1, -1, "No"},
    {"a question without a default", {{"Yes", QMessageBox::YesRole, kNone}, {"No", QMessageBox::NoRole, kNone}},
     -1, -1, "Yes"},
    {"yes before accept",
     {{"Overwrite", QMessageBox::AcceptRole, kNone}, {"Append", QMessageBox::YesRole, kNone},
      {"Cancel", QMessageBox::RejectRole, kNone}}, -1, 2, "Append"},
    {"apply when nothing says yes",
     {{"Later", QMessageBox::RejectRole, kNone}, {"Apply", QMessageBox::ApplyRole, kNone}}, -1, 0, "Apply"},
    {"the escape button when nothing is affirmative",
     {{"Drop", QMessageBox::DestructiveRole, kNone}, {"Keep", QMessageBox::NoRole, kNone}}, -1, 1, "Keep"},
    {"the first button at last",
     {{"Help", QMessageBox::HelpRole, kNone}, {"Reset", QMessageBox::ResetRole, kNone}}, -1, -1, "Help"},
    {"no button at all", {}, -1, -1, "OK"},
};

} // namespace

TEST(UnattendedBoxes, EachBoxIsAnsweredUnshownWithItsDefault)
{
    ScriptedModalDialogs installed;
    for (const BoxCase &c : kCases) {
        SCOPED_TRACE(c.what);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Title"), QString::fromLatin1(c.what));
        QList<QAbstractButton *> added;
        for (const Button &b : c.buttons)
            added.append(b.text ? static_cast<QAbstractButton *>(box.addButton(QString::fromLatin1(b.text), b.role))
                                : box.addButton(b.standard));
        if (c.defaultAt >= 0)
            box.setDefaultButton(qobject_cast<QPushButton *>(added[c.defaultAt]));
        if (c.escapeAt >= 0)
            box.setEscapeButton(added[c.escapeAt]);

        int result = -1;
        {
            UnattendedScope nobody;
            EXPECT_TRUE(isUnattended());
            result = modalDialogs().execMessageBox(box);
        }
        ASSERT_NE(box.clickedButton(), nullptr);
        EXPECT_EQ(box.clickedButton()->text().remove(QLatin1Char('&')), QString::fromLatin1(c.answer));
        // A standard button is given back as a shown box's exec gives it.
        if (box.standardButton(box.clickedButton()) != QMessageBox::NoButton) {
            EXPECT_EQ(result, int(box.standardButton(box.clickedButton())));
        }
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_TRUE(installed.shown().isEmpty());
    EXPECT_EQ(installed.answeredUnattended().size(), int(std::size(kCases)));   // noted, for tests
    EXPECT_FALSE(isUnattended());
}

TEST(UnattendedBoxes, ScopesNestAndDialogsAndLaterBoxesStillReachTheDoor)
{
    ScriptedModalDialogs installed;
    installed.acceptNextDialog();
    {
        UnattendedScope outer;
        {
            UnattendedScope inner;
        }
        EXPECT_TRUE(isUnattended());
        QMessageBox box(QMessageBox::Question, QStringLiteral("Sure?"), QStringLiteral("Sure?"),
                        QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(modalDialogs().execMessageBox(box), int(QMessageBox::Yes));
        // A dialog is no box: its own door decides (a waiting dialog closes by itself).
        QDialog dialog;
        EXPECT_EQ(modalDialogs().execDialog(dialog), int(QDialog::Accepted));
    }
    EXPECT_EQ(installed.shownDialogs().size(), 1);
    EXPECT_TRUE(installed.shown().isEmpty());

    QMessageBox later(QMessageBox::Question, QStringLiteral("Sure?"), QStringLiteral("Sure?"),
                      QMessageBox::Yes | QMessageBox::No);
    modalDialogs().execMessageBox(later);
    EXPECT_EQ(installed.shown().size(), 1);
}
