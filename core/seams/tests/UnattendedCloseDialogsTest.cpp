// The answers of a close with nobody at the screen: each box of the programs' close roads gets
// the answer that leaves without keeping anything half-done and without cancelling the close,
// and nothing is shown.
#include "core/seams/UnattendedCloseDialogs.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One box and the answer it must get. The test builds a fresh box for each case, and make only
// adds the buttons.
struct CloseBoxCase
{
    const char *what;
    std::function<void(QMessageBox &)> make;
    std::string expected;   // the text of the button pressed, without its mnemonic
};

// Adds a custom button, which has a role but no standard code, so execMessageBox returns -1 when
// it is the one pressed.
void addCloseButton(QMessageBox &box, const char *text, QMessageBox::ButtonRole role)
{
    box.addButton(QString::fromLatin1(text), role);
}

// Counts the times a widget is shown.
class ShowCounter : public QObject
{
public:
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Counting Show events also catches a box that was shown and hidden again, which a
        // visibility check after the call would miss.
        shown += event->type() == QEvent::Show ? 1 : 0;
        // False lets the event go on to the box, so watching does not change how it behaves.
        return false;
    }
};

} // namespace

TEST(UnattendedCloseDialogs, EachBoxGetsTheAnswerThatLeavesWithoutCancellingTheClose)
{
    // The cases cover the steps of the choice in turn. In the last, Save with Cancel, no button is
    // destructive or a No, there are two buttons, Save is not among the accepting ones and no
    // escape button is set, so the reject role gives Cancel.
    const CloseBoxCase cases[] = {
        {"the oscilloscope's exit question with unsaved data",
         [](QMessageBox &b) {
             // Save comes first and has the accept role, yet Exit must win because the destructive
             // role is tried before anything else.
             addCloseButton(b, "Save", QMessageBox::AcceptRole);
             addCloseButton(b, "Exit", QMessageBox::DestructiveRole);
             addCloseButton(b, "Cancel", QMessageBox::RejectRole);
         },
         "Exit"},
        {"the save question of one changed window",
         [](QMessageBox &b) { b.setStandardButtons(QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel); },
         "No"},
        {"the save question of several changed windows",
         [](QMessageBox &b) {
             // Holds both No and No to All, which share a role, so this case fails if the search
             // by role runs before the lookup of No to All.
             b.setStandardButtons(QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::No | QMessageBox::NoToAll
                                  | QMessageBox::Cancel);
         },
         "No to All"},
        {"a changed record's question",
         [](QMessageBox &b) { b.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel); },
         "Discard"},
        {"an overwrite question",
         [](QMessageBox &b) {
             addCloseButton(b, "Yes", QMessageBox::YesRole);
             addCloseButton(b, "No", QMessageBox::NoRole);
         },
         "No"},
        {"a notice", [](QMessageBox &b) { b.setStandardButtons(QMessageBox::Ok); }, "OK"},
        {"a confirmation that lets the close go on",
         [](QMessageBox &b) { b.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); }, "OK"},
        {"a box of a save only",
         [](QMessageBox &b) { b.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel); },
         "Cancel"},
    };
    for (const CloseBoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Text"));
        c.make(box);
        ShowCounter counter;
        // Installed after the buttons are made and before the answer is asked for, so a show
        // during execMessageBox is counted.
        box.installEventFilter(&counter);
        UnattendedCloseDialogs dialogs;
        const int result = dialogs.execMessageBox(box);
        // Stops the test here when nothing was clicked, as the next line dereferences the button.
        ASSERT_NE(box.clickedButton(), nullptr);
        EXPECT_EQ(box.clickedButton()->text().remove(QLatin1Char('&')).toStdString(), c.expected);
        // Asking again after the click must find the same button: the choice depends on the box's
        // buttons and not on what was pressed.
        EXPECT_EQ(UnattendedCloseAnswer(box), box.clickedButton());
        const QMessageBox::StandardButton standard = box.standardButton(box.clickedButton());
        // Exit is a custom button and gives -1, while Discard gives its own standard code.
        EXPECT_EQ(result, standard != QMessageBox::NoButton ? int(standard) : -1);
        EXPECT_EQ(counter.shown, 0);
    }
}

TEST(UnattendedCloseDialogs, ChoosersAreCancelledAndMenusDismissed)
{
    UnattendedCloseDialogs dialogs;
    EXPECT_TRUE(dialogs.saveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/"), QString()).isEmpty());
    EXPECT_TRUE(dialogs.openFileName(nullptr, QStringLiteral("Open"), QStringLiteral("/"), QString()).isEmpty());
    EXPECT_TRUE(dialogs.openFileNames(nullptr, QStringLiteral("Open"), QStringLiteral("/"), QString()).isEmpty());
    EXPECT_TRUE(dialogs.existingDirectory(nullptr, QStringLiteral("Folder"), QStringLiteral("/")).isEmpty());
    QMenu menu;
    // With an entry to choose, a null result means the menu was dismissed and not that it was
    // empty.
    menu.addAction(QStringLiteral("Entry"));
    EXPECT_EQ(dialogs.execMenu(menu, QPoint(10, 10)), nullptr);
    EXPECT_FALSE(menu.isVisible());
}
