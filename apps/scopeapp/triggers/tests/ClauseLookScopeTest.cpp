// The clause-trigger dialogs in this program's layout paint and word their buttons from the
// program's tables: an offscreen grab of a real protocol dialog, read pixel by pixel.
#include "apps/scopeapp/tables/ClauseTriggerWords.h"
#include "apps/scopeapp/triggers/CANTriggerDialog.h"
#include "apps/scopeapp/triggers/ClauseTriggerLook.h"
#include "apps/scopeapp/triggers/ProtocolTriggerDialogs.h"
#include "core/triggers/clause/dialog/ClauseDialogLook.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/clause/dialog/cJxClosableBtn.h"
#include "core/triggers/clause/dialog/cJxTabCtrl.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace jx::triggers;
using namespace scopeapp::triggers;

namespace {

// The pointer enters a widget: a box under the pointer becomes the one the editor shows.
void Enter(QWidget *widget)
{
    // Sent straight to the widget and handled before sendEvent returns, so the tests need neither
    // a real pointer nor an event loop.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
}

// Ends the hover that Enter began, so that the button can be read at rest again.
void Leave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// A pixel of the button's fill: near its left edge, clear of the caption, icon and close cross.
QColor Fill(QWidget *button, const char *grabName)
{
    // The grab paints the widget as it is now, so a state set just before, such as setDown, shows
    // in the image.
    const QImage image = button->grab().toImage();
    // With JX_DIALOG_GRABS set to a folder, each grab is also saved there as a PNG for viewing;
    // the checks don't depend on it.
    const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(grabName) + QStringLiteral(".png"));
    // Two pixels in from the left and one below the middle: a button 30 high is read at (2, 16).
    return image.pixelColor(2, button->height() / 2 + 1);
}

// Returns the index of the first visible box of the kind, or -1 if there is none. Hidden boxes are
// passed over, so a box that exists but isn't shown doesn't count.
int FirstBoxOfKind(VirtualClauseTrig_UI &dialog, int kind)
{
    for (int i = 0; i < dialog.boxCount; ++i)
        if (dialog.boxKind[i] == kind && dialog.Box(i)->isVisible())
            return i;
    return -1;
}

// Gives each test a shown CAN trigger dialog in the scope layout, with at least one visible state
// box and one visible counter box to point at.
class ClauseLookScope : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Replaces the scope look for the whole process, not just for this dialog; TearDown has to
        // undo it.
        InstallClauseTriggerLook();
        ASSERT_TRUE(RegisterCANTriggerDialog());
        record = ClauseTrigRecord{};
        dialog.reset(CreateProtocolTriggerDialog(0x1002, &record, 0, 8, nullptr));
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->Layout(), ClauseDialogLayout::Scope);
        // Must come before the box searches: child widgets don't count as visible until their
        // window is shown.
        dialog->show();
        // The add button is pressed only when no such box is visible yet, so a dialog that already
        // shows one keeps its boxes as they are.
        if (FirstBoxOfKind(*dialog, VirtualClauseTrig_UI::kStateBox) < 0)
            dialog->addStateButton->click();
        if (FirstBoxOfKind(*dialog, VirtualClauseTrig_UI::kCounterBox) < 0)
            dialog->addCounterButton->click();
        state = dialog->Box(FirstBoxOfKind(*dialog, VirtualClauseTrig_UI::kStateBox));
        counter = dialog->Box(FirstBoxOfKind(*dialog, VirtualClauseTrig_UI::kCounterBox));
        ASSERT_NE(state, nullptr);
        ASSERT_NE(counter, nullptr);
    }
    // Puts the analyser's look in the scope slot again. GoogleTest runs this even when an
    // assertion in SetUp fails, so the look can't leak into other tests.
    void TearDown() override { SetScopeClauseLook(AnalyserClauseLook()); }

    // The order of these members counts: they are destroyed from the last to the first, so the
    // dialog goes before the record it was given a pointer to and before the registry.
    ScopedTriggerRegistry registry;
    ClauseTrigRecord record;
    std::unique_ptr<VirtualClauseTrig_UI> dialog;
    cClauseObjBtn *state = nullptr;
    cClauseObjBtn *counter = nullptr;
};

// Follows two buttons through their states and reads the fill after each step: a state box from
// active to pressed, then the trigger button from rest through hovered and pressed back to rest.
TEST_F(ClauseLookScope, APressedButtonIsGreyAlsoWhenActiveOrHovered)
{
    Enter(state); // its editor opens: the active mark
    ASSERT_EQ(state->m_fEditorOpen, 1);
    EXPECT_EQ(Fill(state, "ScopeClauseStateActive"), ClauseButtonActive());
    // The counter box was not entered, so it shows that the active colour marks one box and not
    // all of them.
    EXPECT_EQ(Fill(counter, "ScopeClauseCounterAtRest"), ClauseButtonNormal());
    // setDown changes the pressed state without emitting clicked, so the editor stays open and the
    // box is active and pressed at once. The grey must win over the active colour.
    state->setDown(true);
    EXPECT_EQ(Fill(state, "ScopeClauseStateActivePressed"), QColor(163, 163, 163));
    state->setDown(false);

    cJxClosableBtn *trigger = dialog->triggerButton;
    EXPECT_EQ(Fill(trigger, "ScopeClauseTriggerAtRest"), QColor(229, 229, 229));
    Enter(trigger);
    ASSERT_TRUE(trigger->IsPointerInside());
    EXPECT_EQ(Fill(trigger, "ScopeClauseTriggerHovered"), QColor(202, 221, 220));
    // The pointer is still inside here, so the pressed colour has to win over the hover colour as
    // well.
    trigger->setDown(true);
    EXPECT_EQ(Fill(trigger, "ScopeClauseTriggerHoveredPressed"), ClauseButtonDown());
    trigger->setDown(false);
    Leave(trigger);
    EXPECT_EQ(Fill(trigger, "ScopeClauseTriggerLeft"), ClauseButtonNormal());
    // Only for viewing: saves the whole dialog with the state box's editor open. No check follows.
    if (!qgetenv("JX_DIALOG_GRABS").isEmpty()) {
        Enter(state);
        dialog->grab().save(QString::fromLocal8Bit(qgetenv("JX_DIALOG_GRABS")) + QStringLiteral("/ScopeClauseDialog.png"));
    }
}

TEST_F(ClauseLookScope, CaptionsAndEditorTabsTakeTheProgramsWords)
{
    EXPECT_TRUE(state->text().startsWith(QStringLiteral("State "))) << state->text().toStdString();
    // The caption counts from 1 while the state index carries an offset of 7: index 8 reads
    // "Counter 1".
    EXPECT_EQ(counter->text(), QStringLiteral("Counter %1").arg(counter->GetStateIndex() - 7));
    EXPECT_EQ(dialog->Box(VirtualClauseTrig_UI::kTimerBox1)->text(), "Timer 1");
    EXPECT_EQ(dialog->Box(VirtualClauseTrig_UI::kTimerBox2)->text(), "Timer 2");

    // Entering a box swaps the editor's tabs for those of its kind, so each caption is read right
    // after its own Enter.
    Enter(counter);
    ASSERT_GT(dialog->tabCtrl->count(), 0);
    EXPECT_EQ(dialog->tabCtrl->tabText(0), "Counter Settings");
    Enter(dialog->Box(VirtualClauseTrig_UI::kTimerBox1));
    ASSERT_GT(dialog->tabCtrl->count(), 0);
    EXPECT_EQ(dialog->tabCtrl->tabText(0), "Timer Settings");
    Enter(state);
    ASSERT_GT(dialog->tabCtrl->count(), 0);
    // Only the start is compared, since the caption may go on after the word.
    EXPECT_TRUE(dialog->tabCtrl->tabText(0).startsWith(QStringLiteral("Event"))) << dialog->tabCtrl->tabText(0).toStdString();
}

// The word tables are indexed by box kind. Kinds 0 and 1 both read "State" and "Event", kind 2 is
// the counter and kind 3 the timer.
TEST(ClauseTriggerWords, KindsZeroAndOneShareTheirWords)
{
    const char *objects[] = {"State", "State", "Counter", "Timer"};
    const char *settings[] = {"Event", "Event", "Counter Settings", "Timer Settings"};
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(ClauseObjectWords()[kind], objects[kind]) << kind;
        EXPECT_EQ(ClauseSettingWords()[kind], settings[kind]) << kind;
    }
    // Each fill must be fully opaque, or what lies behind the button would tint it.
    for (const QColor &c : {ClauseButtonNormal(), ClauseButtonHover(), ClauseButtonDown(), ClauseButtonActive()})
        EXPECT_EQ(c.alpha(), 255);
    EXPECT_EQ(ClauseButtonActive(), QColor(255, 204, 153));
}

// Installing the program's look must leave the analyser's colours and words alone. The two are
// close, such as 230, 235, 253 against 229, 229, 229 at rest, so exact values are compared.
TEST(ClauseTriggerWords, TheAnalysersLookStaysItsOwn)
{
    InstallClauseTriggerLook();
    EXPECT_EQ(AnalyserClauseLook().normal, QColor(230, 235, 253));
    EXPECT_EQ(AnalyserClauseLook().down, QColor(144, 185, 183));
    // Singular here, where the program's own table has "Counter Settings".
    EXPECT_EQ(AnalyserClauseLook().settingWords[2], "Counter Setting");
    EXPECT_EQ(ScopeClauseLook().normal, QColor(229, 229, 229));
    // This test has no fixture and so no TearDown; it puts the analyser's look back itself.
    SetScopeClauseLook(AnalyserClauseLook());
}

} // namespace
