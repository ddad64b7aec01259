// The dialog base driven through a protocol dialog with eight events, against records written
// out by hand: the diagram actions, Cancel, the silent order of the capture engine, stored
// records with empty and impossible box slots, value errors, the oscilloscope layout.
#include "DialogDriver.h"
#include "TestTriggerDialog.h"

#include "core/triggers/clause/dialog/ClauseAdvSetting.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/clause/dialog/cJxClosableBtn.h"
#include "core/triggers/clause/dialog/cJxTabCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace jx::triggers;

namespace {

// QRect built from two corner points includes both, so the width is right - left + 1. Edges(190,
// 210, 289, 237) is therefore 100 wide and 28 high, and the expected rectangles below can be read
// as first and last pixel.
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Drives one dialog over one record through small gesture helpers. Most helpers send pointer
// events to the real widgets, so a button's enabled state and the position of the click count as
// they do for a user. Open() must run before any other helper, since dialog is null until then.
class ClauseDialog : public ::testing::Test
{
protected:
    // At the default 100 MHz one timer tick is 10 ns, which is why the 5 ns timers in the first
    // test come out as zero ticks.
    void Open(uint64_t sampleRate = 100000000)
    {
        record = FreshRecord(sampleRate);
        dialog = std::make_unique<Test_Trigger>(&record);
        // Shown because later checks use isVisible(), which is false for children of a hidden
        // window.
        dialog->show();
    }
    void AddState() { pointer.Click(dialog->addStateButton); }
    void AddCounter() { pointer.Click(dialog->addCounterButton); }
    void ClickBox(int i) { pointer.Click(dialog->Box(i)); }
    void Touch(int i) { pointer.Enter(dialog->Box(i)); }
    void AddEventToCurrent() { pointer.Click(dialog->tabAddButton); }
    void Ok() { pointer.Click(dialog->okBtn); }
    // Box indexes, not state indexes. A box that links to its own index has a self-link, which is
    // also what a new box starts with.
    std::vector<int> Links() const
    {
        std::vector<int> links;
        for (int i = 0; i < dialog->boxCount; ++i)
            links.push_back(dialog->Box(i)->m_iLink);
        return links;
    }
    // In box order, which can differ from state order: ordinary states are 0 to 7 and counter
    // boxes take 8 and 9.
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (int i = 0; i < dialog->boxCount; ++i)
            states.push_back(dialog->Box(i)->GetStateIndex());
        return states;
    }

    // Declared before dialog so that it is destroyed after it; the dialog is built on a pointer to
    // this record.
    ClauseTrigRecord record;
    std::unique_ptr<Test_Trigger> dialog;
    PointerDriver pointer;
};

// One diagram is built by pointer and then checked three ways: in the live boxes, in the bytes
// that OK writes to the record, and in a second dialog opened on those bytes. The order of the
// gestures matters, because events and states are handed out lowest free number first and several
// actions apply to the box touched or clicked last.
TEST_F(ClauseDialog, DiagramActionsGiveTheBoxSlotsAndProgramWrittenOutByHand)
{
    Open();
    ASSERT_EQ(dialog->boxCount, 0) << "a reset record has no boxes";
    QSignalSpy collected(dialog.get(), &VirtualClauseTrig_UI::sig_CollectUIData);
    AddState();                 // box 0: state 0, event 0
    AddState();                 // box 1: state 1, event 1
    // The add button in the tab area works on the current box, and entering a box with the pointer
    // is what makes it current.
    Touch(1);
    AddEventToCurrent();        // box 1 gains event 2
    // Box 1 is still current, so AND goes to state 1 and to no other.
    pointer.Click(dialog->andRadio);
    AddCounter();               // box 2: counter 1 in state 8
    AddState();                 // box 3: state 2, event 3
    // Linking takes two clicks: the first box becomes the source and the second its target. The
    // link of box 3 changes from 3 to 0.
    ClickBox(3);
    ClickBox(0);                // box 3 links back to box 0
    // Makes box 3 the source again, since the trigger button marks the box that is the link source
    // at that moment.
    ClickBox(3);
    // The point is well left of the button's close cross, which would clear the trigger marks
    // instead of setting one.
    pointer.Click(dialog->triggerButton, {20, 10}); // box 3 triggers
    // Back to box 0 before the advanced panel is used, so that the timer condition and the counter
    // reset land in state 0.
    Touch(0);
    dialog->Family()->SetSignalChannel(0, 3);
    dialog->Family()->SetSignalChannel(1, 40);
    // Only events 0 and 2 get a value. They return at byte offsets 0 and 2 of the eight value
    // bytes at 344, with zeros for the others.
    dialog->Family()->Event(0)->Edit()->setText(QStringLiteral("17"));
    dialog->Family()->Event(2)->Edit()->setText(QStringLiteral("34"));
    pointer.Click(dialog->advButton);
    pointer.Click(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckTimer1")));
    pointer.Click(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstCnt1")));
    // The fourth box has state 2, not 3, because the counter box took its state from the separate
    // pair 8 and 9.
    EXPECT_EQ(States(), (std::vector<int>{0, 1, 8, 2}));
    EXPECT_EQ(Links(), (std::vector<int>{0, 1, 2, 0}));
    // A lower bound, so that a gesture may emit the signal more than once without breaking the
    // test.
    EXPECT_GE(collected.count(), 8);
    EXPECT_EQ(dialog->Box(0)->TimerMark(0), 2) << "the box shows timer 1 >=";
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // The first two bytes are 0x08F0 little-endian, which is 2288, the size of the record.
    EXPECT_EQ(RecordBytes(record, 0, 4), (std::vector<uint8_t>{0xF0, 0x08, 0x64, 0x00}));
    // Each slot is a 32-bit little-endian word: objects as a bit mask in the low half, the state
    // from bit 16, and bit 31 set for a used slot. Box 1 is 0x80010006, with bits 1 and 2 for its
    // events and 1 for its state. Counter 1 is object 8, hence the mask 0x0100 in box 2.
    const std::vector<uint8_t> boxSlotBytes = {
        0x01, 0x00, 0x00, 0x80, // box 0: event 0 in state 0
        0x06, 0x00, 0x01, 0x80, // box 1: events 1, 2 in state 1
        0x00, 0x01, 0x08, 0x80, // box 2: counter 1 in state 8
        0x08, 0x00, 0x02, 0x80, // box 3: event 3 in state 2
    };
    EXPECT_EQ(RecordBytes(record, 48, 16), boxSlotBytes);
    // The other twelve of the sixteen slots must be zero.
    EXPECT_EQ(RecordBytes(record, 64, 48), std::vector<uint8_t>(48, 0));
    // State numbers in the next and link nibbles are stored plus one, so that zero can mean none.
    // State 1 goes on to state 8 and has 9 in the high nibble of 0x90. The counter state's 0x93
    // reads as link 8 in the high nibble and next 2 in the low one. "Next" follows the order of
    // the boxes, so the last box has none.
    const std::vector<uint8_t> program = {
        0x00, 0x00, 0x00, 0x01,                   // start state 0
        0x01, 0x22, 0x70, 0x00, 0x00, 0x00, 0x01, // state 0: event 0, >= T1, next 1, in use, reset C1; stays in 0
        0x06, 0x90, 0x31, 0x00, 0x00, 0x00, 0x02, // state 1: events 1+2 with AND, next 8; stays in 1
        0x08, 0x00, 0x32, 0x00, 0x00, 0x00, 0x01, // state 2: event 3, triggers, the last; else back to 0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // states 3-7 unused
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x93, 0x18,                               // state 8: next 2, stays in 8; holds counter 1
        0x00, 0x00,                               // state 9 unused
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // counters: one loop each
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // timers: 5 ns is no whole 10 ns tick
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    // 88 bytes are 4 for the start, 8 x 7 for the ordinary states, 2 x 2 for the counter states, 8
    // for the counters and 16 for the timers.
    EXPECT_EQ(RecordBytes(record, 240, 88), program);
    EXPECT_EQ(record.valueSetFlags, 0x03);
    EXPECT_EQ(Value(record.encodeSampleRate), 100000000u);
    EXPECT_EQ(Value(record.passCount), 0u);
    // Two 32-bit little-endian channel numbers, 3 and 40, as set above for signals 0 and 1.
    EXPECT_EQ(RecordBytes(record, 329, 8), (std::vector<uint8_t>{3, 0, 0, 0, 40, 0, 0, 0}));
    EXPECT_EQ(RecordBytes(record, 344, 8), (std::vector<uint8_t>{17, 0, 34, 0, 0, 0, 0, 0}));

    // Opened again, the record gives the same diagram.
    Test_Trigger again(&record);
    ASSERT_EQ(again.boxCount, 4);
    // The accepted dialog still holds its boxes after OK, so it can serve as the reference for the
    // reopened one.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again.Box(i)->GetStateIndex(), dialog->Box(i)->GetStateIndex()) << i;
        EXPECT_EQ(again.Box(i)->m_iLink, dialog->Box(i)->m_iLink) << i;
        EXPECT_EQ(again.Box(i)->ObjectMask(), dialog->Box(i)->ObjectMask()) << i;
        EXPECT_EQ(again.Box(i)->m_fTrigger, dialog->Box(i)->m_fTrigger) << i;
        EXPECT_EQ(again.Box(i)->GetAndFlag(), dialog->Box(i)->GetAndFlag()) << i;
    }
    EXPECT_EQ(again.Box(0)->TimerMark(0), 2);
    EXPECT_EQ(again.eventsUsed, 4);
    EXPECT_EQ(again.countersUsed, 1);
}

// Events are shared by the whole diagram. Four states take one each and the four added to box 0
// use up the rest, while counters have a pool of their own and can still be added.
TEST_F(ClauseDialog, EightEventsDisableStateAndTwoCountersDisableCounter)
{
    Open();
    for (int i = 0; i < 4; ++i)
        AddState();
    Touch(0);
    for (int i = 0; i < 4; ++i)
        AddEventToCurrent();
    EXPECT_EQ(dialog->eventsUsed, 8);
    EXPECT_FALSE(dialog->addStateButton->isEnabled());
    EXPECT_EQ(dialog->addStateButton->text(), QStringLiteral("State x 0"));
    // One tab for the event box 0 started with and four for those added to it.
    EXPECT_EQ(dialog->tabCtrl->count(), 5);
    // A click on the disabled button must have no effect.
    AddState();
    EXPECT_EQ(dialog->boxCount, 4) << "no event is left for a new state";

    EXPECT_EQ(dialog->addCounterButton->text(), QStringLiteral("Counter x 2"));
    AddCounter();
    AddCounter();
    EXPECT_FALSE(dialog->addCounterButton->isEnabled());
    EXPECT_EQ(dialog->addCounterButton->text(), QStringLiteral("Counter x 0"));
    // Boxes 0 to 3 are the states, so the second counter is box 5.
    EXPECT_EQ(dialog->Box(5)->text(), QStringLiteral("Counter 2"));
}

// Links hold box indexes, so a deletion has to renumber them as well as move the boxes. The links
// run {0,1,2}, then {0,1,1}, then {2,1,1}. After box 1 goes, old box 2 has index 1: the link from
// box 0 drops from 2 to 1, and the moved box's link to the deleted one becomes a link to itself.
TEST_F(ClauseDialog, DeletingTheMiddleOfThreeMovesTheThirdUp)
{
    Open();
    AddState();
    AddState();
    AddState();
    ClickBox(2);
    ClickBox(1);   // box 2 links to box 1, the one deleted
    ClickBox(0);
    ClickBox(2);   // box 0 links to box 2, which moves up
    ASSERT_EQ(Links(), (std::vector<int>{2, 1, 1}));
    ClickBox(1);   // box 1 becomes the link source: Delete removes it
    pointer.Click(dialog->deleteBtn);
    EXPECT_EQ(dialog->boxCount, 2);
    EXPECT_EQ(States(), (std::vector<int>{0, 2}));
    // The caption follows the state, which the move leaves alone: state 2 reads "State 3" even in
    // the second position.
    EXPECT_EQ(dialog->Box(1)->text(), QStringLiteral("State 3"));
    EXPECT_EQ(Links(), (std::vector<int>{1, 1})) << "the moved box is still the target; a link to the gone box is a self-link";
    EXPECT_FALSE(dialog->Box(2)->isVisible());
    EXPECT_EQ(dialog->eventsUsed, 2);
    // Bits 0 and 2 remain. Bit 1 must be cleared in both masks, or the next added box could not
    // get event 1 and state 1 back.
    EXPECT_EQ(dialog->usedObjects, 0x05u);
    EXPECT_EQ(dialog->usedStates, 0x05u);
    AddState();
    EXPECT_EQ(dialog->Box(2)->GetStateIndex(), 1) << "the freed state comes back";
    EXPECT_EQ(dialog->Box(2)->GetObjectAt(0), 1);
}

TEST_F(ClauseDialog, CrossDeletesTheBoxItSitsOn)
{
    Open();
    AddState();
    AddState();
    AddState();
    // Five pixels from the right edge and five from the top lies in the upper half of the box's
    // closing strip. No link source is chosen first, unlike deletion by button.
    pointer.Click(dialog->Box(0), {dialog->Box(0)->width() - 5, 5});
    EXPECT_EQ(States(), (std::vector<int>{1, 2}));
}

// Adding a state does not make its box current; only touching or clicking does. The slot is called
// directly, and it must leave the box and the event count alone and emit no collect signal.
TEST_F(ClauseDialog, AddingAnEventWithoutACurrentBoxDoesNothing)
{
    Open();
    AddState();
    ASSERT_EQ(dialog->currentBox, -1);
    QSignalSpy collected(dialog.get(), &VirtualClauseTrig_UI::sig_CollectUIData);
    dialog->OnBnClickedBnAddevent();
    EXPECT_EQ(dialog->Box(0)->ObjectCount(), 1);
    EXPECT_EQ(dialog->eventsUsed, 1);
    EXPECT_EQ(collected.count(), 0);
}

// The counter box is last in the diagram, so it has no following state, but it keeps the link to
// itself.
TEST_F(ClauseDialog, LastCounterBoxClearsItsNextNibble)
{
    Open();
    AddState();
    AddCounter();
    Ok();
    // State 0 leads to the counter state; state 8 is the last and leads nowhere.
    EXPECT_EQ(record.program.states[0].a.control & ctl::kNextMask, 9 << ctl::kNextShift);
    EXPECT_EQ(record.program.counterStates[0].states, 0x90) << "link 8 kept, next cleared";
    EXPECT_EQ(record.program.counterStates[0].flags, cst::kInUse);
}

// The dialog must edit a working copy and write to the caller's record only when accepted. Each
// kind of edit is made once before Cancel, and the whole struct is compared so that a write to any
// field shows up.
TEST_F(ClauseDialog, CancelAfterEveryKindOfEditLeavesTheCallersRecord)
{
    Open();
    AddState();
    AddState();
    AddCounter();
    Ok();
    // Taken after OK, so the second dialog starts from a record with boxes in it rather than an
    // empty one.
    const ClauseTrigRecord accepted = record;

    Test_Trigger second(&record);
    second.show();
    PointerDriver p;
    p.Click(second.addStateButton);
    p.Enter(second.Box(0));
    p.Click(second.tabAddButton);
    p.Click(second.andRadio);
    second.Family()->Event(0)->Edit()->setText(QStringLiteral("99"));
    p.Click(second.advButton);
    p.Click(second.advPanel->findChild<QCheckBox *>(QStringLiteral("ckTimer2")));
    p.Click(second.advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstTimer1")));
    p.Click(second.advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstCnt2")));
    // The reopened record has three boxes, so the state added above is box 3.
    p.Click(second.Box(3));
    p.Click(second.triggerButton, {20, 10});
    // The click on the trigger button ended the previous link source, so this click starts a new
    // one and Delete removes box 1.
    p.Click(second.Box(1));
    p.Click(second.deleteBtn);
    second.OnBnClickedClear();
    p.Click(second.cancelBtn);
    EXPECT_EQ(second.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(&record, &accepted, sizeof record), 0) << "Cancel keeps the 2288 bytes";
}

// Follows the order of calls used without a visible dialog: widget mode, reset, then exchange. The
// record starts with two states, a counter and a pass count of 7, so the zeros expected later
// prove that old contents are removed. The signal channels must survive the reset, as the block
// and usedChannels show.
TEST_F(ClauseDialog, SilentOrderGivesOneTriggeringStateAndItsBlock)
{
    ClauseTrigRecord stored = FreshRecord(100000000);
    stored.passCount = 7;
    stored.captureFlags = 1;
    {
        Test_Trigger first(&stored);
        first.OnBnClickedBnAddstate();
        first.OnBnClickedBnAddstate();
        first.OnBnClickedBnAddcnter();
        first.Family()->SetSignalChannel(0, 3);
        first.Family()->SetSignalChannel(1, 40);
        // Writes the program into the caller's record without OK. The inner scope then ends this
        // dialog before the second one opens the same record.
        first.RebuildRecord();
    }
    // Makes sure there is an old program to replace; otherwise the checks below could pass on a
    // record that was empty from the start.
    ASSERT_EQ(stored.program.start, 1);

    Test_Trigger silent(&stored); // no parent window: the settings are applied without a dialog
    silent.SetWidgetMode(true);
    silent.ResetClauses();
    ASSERT_TRUE(silent.ExchangeSettings(true));
    EXPECT_EQ(silent.boxCount, 1);
    EXPECT_EQ(RecordBytes(stored, 0, 8), (std::vector<uint8_t>{0xF0, 0x08, 0x64, 0x00, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Value(stored.passCount), 0u);
    EXPECT_EQ(RecordBytes(stored, 48, 64), std::vector<uint8_t>(64, 0)) << "no box slots";
    // Starts from all zeros, so leftovers of the earlier second state or of the counter would show
    // as differences.
    std::vector<uint8_t> program(88, 0);
    program[3] = 0x01;                                  // start state 0
    const uint8_t state0[] = {0x01, 0x00, 0x32, 0x00, 0x00, 0x00, 0x01}; // event 0, triggers, stays in 0
    std::copy(std::begin(state0), std::end(state0), program.begin() + 4);
    EXPECT_EQ(RecordBytes(stored, 240, 88), program);

    ASSERT_EQ(silent.GetFwBlockSize(), Test_Trigger::kFwBlockSize);
    // The block is a header of values and channels followed by the packed program. Channel 40
    // becomes 36 in the block, while usedChannels goes on reporting the original numbers 3 and 40.
    const std::unique_ptr<uint8_t[]> block = silent.BuildFwBlock();
    const std::vector<uint8_t> head(block.get(), block.get() + 10);
    EXPECT_EQ(head, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, kChannelNotConnected, 36}))
        << "the low bank: channels below 4 are not connected, the others move down by 4";
    uint8_t packed[kPackedClauseProgramSize];
    // Packed here independently from the same record, so the tail of the block can be compared
    // byte for byte.
    ASSERT_EQ(PackClauseRecord(&stored.program, packed), kPackedClauseProgramSize);
    EXPECT_EQ(std::memcmp(block.get() + kProtocolFwHeaderSize, packed, sizeof packed), 0);
    EXPECT_EQ(silent.usedChannels, (QList<int>{3, 40}));
    EXPECT_FALSE(silent.IsPortMapping());
    EXPECT_EQ(silent.GetMappingNames(), (QStringList{QStringLiteral("CLK"), QStringLiteral("DAT")}));
}

// A slot that cannot be used is passed over and reading goes on, but an empty slot ends the list.
// In the second case 0x80C80002 names state 0xC8 = 200 and is dropped, yet state 1 after it still
// loads. In the last case state 1 stands behind an empty slot and is not loaded.
TEST_F(ClauseDialog, StoredSlotsThatDoNotFitAreSkipped)
{
    struct Case
    {
        const char *name;
        // Words as in the box slots: bit 31 marks use, the state starts at bit 16 and objects are
        // in the low half. 0x80030100 asks for counter object 8 in ordinary state 3, and 0xF000
        // sets only bits 12 to 15, which leaves no object to show.
        std::vector<uint32_t> stored;
        std::vector<int> states;
    } cases[] = {
        {"all empty", {}, {}},
        {"state 200", {0x80000001, 0x80C80002, 0x80010004}, {0, 1}},
        {"object bits beyond 11 only", {0x80000000 | 0xF000, 0x80010002}, {1}},
        {"counter object in an ordinary state", {0x80030100, 0x80000001}, {0}},
        {"state taken twice", {0x80000001, 0x80000002}, {0}},
        {"ends at an empty slot", {0x80000001, 0xFFFFFFFF, 0x80010002}, {0}},
    };
    for (const Case &c : cases) {
        ClauseTrigRecord stored = FreshRecord(100000000);
        for (size_t n = 0; n < c.stored.size(); ++n)
            stored.boxSlots[n] = c.stored[n];
        Test_Trigger opened(&stored);
        opened.show();
        std::vector<int> states;
        for (int i = 0; i < opened.boxCount; ++i)
            states.push_back(opened.Box(i)->GetStateIndex());
        EXPECT_EQ(states, c.states) << c.name;
        PointerDriver p;
        // Entering each box opens its editors and the grab paints the window, so a badly loaded
        // box would show itself here and not only in the state list.
        for (int i = 0; i < opened.boxCount; ++i)
            p.Enter(opened.Box(i));
        QImage picture = opened.grab().toImage();
        EXPECT_FALSE(picture.isNull()) << c.name;
    }
}

// Errors are kept per edit object, not as one flag, so a good verdict from one edit must not
// cancel the error of another.
TEST_F(ClauseDialog, OkIsEnabledExactlyWhenNoEditIsInError)
{
    Open();
    std::vector<std::unique_ptr<QObject>> edits;
    for (int i = 0; i < 13; ++i) {
        edits.push_back(std::make_unique<QObject>());
        dialog->onEditValueErr(edits.back().get(), true);
    }
    EXPECT_FALSE(dialog->okBtn->isEnabled());
    // Clears twelve of the thirteen, leaving just the last to hold OK back.
    for (int i = 0; i < 12; ++i)
        dialog->onEditValueErr(edits[size_t(i)].get(), false);
    EXPECT_FALSE(dialog->okBtn->isEnabled()) << "the thirteenth edit is still in error";
    dialog->onEditValueErr(edits[12].get(), false);
    EXPECT_TRUE(dialog->okBtn->isEnabled());

    // A real editor's checker reaches the dialog through its object.
    AddState();
    // Z is no hexadecimal digit, so the text is refused; 1Fh is 31 and is accepted. Setting the
    // text is enough to run the check.
    dialog->Family()->Event(0)->Edit()->setText(QStringLiteral("1Zh"));
    EXPECT_FALSE(dialog->okBtn->isEnabled());
    dialog->Family()->Event(0)->Edit()->setText(QStringLiteral("1Fh"));
    EXPECT_TRUE(dialog->okBtn->isEnabled());

    // An edit that goes while in error (its editor rebuilt) holds OK back no longer, and an edit
    // made later in its place starts with no verdict.
    auto gone = std::make_unique<QObject>();
    dialog->onEditValueErr(gone.get(), true);
    EXPECT_FALSE(dialog->okBtn->isEnabled());
    // Destroying the edit must drop its entry, since nobody can report a good value for it any
    // more.
    gone.reset();
    QObject later;
    // OK is looked at only after this call, which carries a good verdict from an object that never
    // had an error.
    dialog->onEditValueErr(&later, false);
    EXPECT_TRUE(dialog->okBtn->isEnabled()) << "a destroyed edit's error still counts";
}

// Closing a tab takes the event out of the box and frees its number, but the object and the text
// in its editor live on in the clause's table.
TEST_F(ClauseDialog, ClosingATabLeavesTheObjectWithItsStructure)
{
    Open();
    AddState();
    Touch(0);
    AddEventToCurrent();
    AddEventToCurrent();
    ASSERT_EQ(dialog->tabCtrl->count(), 3);
    EXPECT_EQ(dialog->tabCtrl->tabText(1), QStringLiteral("Event 2   "));
    TestDlg_EventObj *second = dialog->Family()->Event(1);
    second->Edit()->setText(QStringLiteral("5"));
    // The close button has to be on the right side of the tab; tabButton() gives null for a side
    // without one.
    auto *close = qobject_cast<QToolButton *>(dialog->tabCtrl->tabBar()->tabButton(1, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(dialog->Box(0)->ObjectCount(), 2);
    // Event 2 moves up from slot 2 to slot 1, as the slots in use stay together.
    EXPECT_EQ(dialog->Box(0)->GetObjectAt(1), 2);
    EXPECT_EQ(dialog->eventsUsed, 2);
    ASSERT_EQ(dialog->clause->GetObject(1), second) << "the object stays in the table";
    EXPECT_EQ(second->Edit()->text(), QStringLiteral("5"));
    EXPECT_FALSE(second->Editor()->isVisible());
    AddEventToCurrent();
    // Event 1 is the lowest free number, so it is given out again, but it goes to the end of the
    // box: the order is now 0, 2, 1.
    EXPECT_EQ(dialog->Box(0)->GetObjectAt(2), 1) << "the same object comes back";
    EXPECT_EQ(dialog->tabCtrl->count(), 3);
    EXPECT_EQ(dialog->groupBox->title(), QStringLiteral("State 1"));
}

// The panel is switched from counter to timer to state, and each step must undo the previous one:
// the controls for adding events, for AND/OR and for advanced settings belong to states only.
TEST_F(ClauseDialog, TouchingABoxShowsItsObjects)
{
    Open();
    AddState();
    AddCounter();
    Touch(1);
    EXPECT_EQ(dialog->groupBox->title(), QStringLiteral("Counter 1"));
    EXPECT_EQ(dialog->tabCtrl->tabText(0), QStringLiteral("Counter Setting"));
    EXPECT_FALSE(dialog->tabAddButton->isVisible());
    EXPECT_FALSE(dialog->andRadio->isVisible());
    EXPECT_FALSE(dialog->advButton->isEnabled());
    Touch(VirtualClauseTrig_UI::kTimerBox2);
    EXPECT_EQ(dialog->groupBox->title(), QStringLiteral("Timer 2"));
    EXPECT_EQ(dialog->tabCtrl->tabText(0), QStringLiteral("Timer Setting"));
    // The open mark travels with the shown box, so the timer box must lose it again when box 0 is
    // touched below.
    EXPECT_EQ(dialog->Box(VirtualClauseTrig_UI::kTimerBox2)->m_fEditorOpen, 1);
    Touch(0);
    EXPECT_EQ(dialog->groupBox->title(), QStringLiteral("State 1"));
    EXPECT_EQ(dialog->tabCtrl->tabText(0), QStringLiteral("Event 1"));
    EXPECT_TRUE(dialog->tabAddButton->isVisible());
    EXPECT_EQ(dialog->tabAddButton->text(), QStringLiteral("OR"));
    EXPECT_TRUE(dialog->advButton->isEnabled());
    EXPECT_TRUE(dialog->Family()->Event(0)->Editor()->isVisible());
    EXPECT_EQ(dialog->Box(VirtualClauseTrig_UI::kTimerBox2)->m_fEditorOpen, 0);
}

// More than one box can carry a trigger mark, and the cross clears them together.
TEST_F(ClauseDialog, TriggerCrossClearsEveryTriggerMark)
{
    Open();
    AddState();
    AddState();
    ClickBox(0);
    pointer.Click(dialog->triggerButton, {20, 10});
    // Becomes a new source instead of a link target, because the trigger click before it ended the
    // linking.
    ClickBox(1);
    pointer.Click(dialog->triggerButton, {20, 10});
    EXPECT_EQ(dialog->Box(0)->m_fTrigger + dialog->Box(1)->m_fTrigger, 2);
    // Seven pixels from the right edge is the middle of the cross, which spans 10 to 4 pixels from
    // that edge.
    pointer.Click(dialog->triggerButton, {dialog->triggerButton->width() - 7, 5});
    EXPECT_EQ(dialog->Box(0)->m_fTrigger + dialog->Box(1)->m_fTrigger, 0);
    EXPECT_EQ(dialog->linkSource, -1);
}

TEST_F(ClauseDialog, AdvancedPanelWidensTheDialogAndFollowsTheCurrentState)
{
    Open();
    AddState();
    AddState();
    // The advanced button is enabled only while a state box is current.
    Touch(1);
    const int before = dialog->width();
    EXPECT_EQ(dialog->advButton->text(), QStringLiteral("Advanced Setting >>"));
    pointer.Click(dialog->advButton);
    // The panel's own size hint plus a margin of 10; closing the panel must take back exactly this
    // amount.
    const int widen = dialog->advPanel->sizeHint().width() + 10;
    EXPECT_EQ(dialog->width(), before + widen);
    EXPECT_TRUE(dialog->advPanel->isVisible());
    EXPECT_EQ(dialog->advButton->text(), QStringLiteral("<< Advanced Setting"));
    EXPECT_GT(dialog->advPanel->x(), dialog->groupBox->geometry().right());
    pointer.Click(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstTimer2")));
    EXPECT_EQ(dialog->clause->m_iTimerResets[1], 0x100);
    // Compared for equality, not by mask: at this point the working record holds the reset bit
    // alone. The next state and the in-use mark seen in the first test are not there yet.
    EXPECT_EQ(Value(dialog->WorkingRecord()->program.states[1].a.control), ctl::kResetTimer2);
    // State 0 has no timer reset, so the same check box must clear here and be ticked again on
    // return to box 1.
    Touch(0);
    EXPECT_FALSE(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstTimer2"))->isChecked());
    Touch(1);
    EXPECT_TRUE(dialog->advPanel->findChild<QCheckBox *>(QStringLiteral("ckRstTimer2"))->isChecked());
    pointer.Click(dialog->advButton);
    EXPECT_EQ(dialog->width(), before);
    EXPECT_FALSE(dialog->advPanel->isVisible());
}

// The scope layout has fixed rectangles and keeps the application font, so the expected numbers
// can be constants. Its captions and trigger icon also differ from the analyser layout.
TEST(ClauseDialogScope, ScopeLayoutPlacesTheDesignRectangles)
{
    ClauseTrigRecord stored = FreshRecord(100000000);
    Test_Trigger scope(&stored, nullptr, ClauseDialogLayout::Scope);
    EXPECT_EQ(scope.font().family(), QApplication::font().family());
    EXPECT_EQ(scope.font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(scope.runLabel->geometry(), Edges(50, 20, 142, 47));
    EXPECT_EQ(scope.triggerButton->geometry(), Edges(190, 210, 289, 237));
    EXPECT_EQ(scope.addStateButton->geometry(), Edges(190, 265, 289, 292));
    EXPECT_EQ(scope.addCounterButton->geometry(), Edges(190, 300, 289, 327));
    EXPECT_EQ(scope.Box(VirtualClauseTrig_UI::kTimerBox1)->geometry(), Edges(190, 450, 289, 477));
    EXPECT_EQ(scope.Box(VirtualClauseTrig_UI::kTimerBox2)->geometry(), Edges(190, 485, 289, 512));
    EXPECT_EQ(scope.timer2Rect, Edges(190, 485, 289, 512));
    EXPECT_EQ(scope.groupBox->geometry(), Edges(320, 25, 639, 454));
    EXPECT_EQ(scope.tabCtrl->geometry().bottomRight(), QPoint(314, 404));
    EXPECT_EQ(scope.diagram->size(), QSize(650, 560));
    EXPECT_EQ(scope.triggerButton->m_strIcon, QStringLiteral(":/Pic/res/WZK_BTN_TRIGGER.png"));
    EXPECT_EQ(scope.advButton->text(), QStringLiteral("Advanced Settings>>"));
    scope.show();
    scope.OnBnClickedBnAddstate();
    PointerDriver p;
    // Makes the new state current, without which the advanced button stays disabled.
    p.Enter(scope.Box(0));
    p.Click(scope.advButton);
    EXPECT_EQ(scope.advButton->text(), QStringLiteral("<< Advanced Settings"));
}

// Here the geometry depends on the font installed, so the expected values are worked out from the
// same font metrics instead of being written as numbers.
TEST(ClauseDialogAnalyser, AnalyserLayoutFollowsTheFontsMeasures)
{
    ClauseTrigRecord stored = FreshRecord(100000000);
    Test_Trigger dialog(&stored);
    const QFontMetrics metrics(dialog.font());
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(dialog.font().pointSize(), 9);
    const int b = std::max(0, metrics.height());
    int w = 0;
    for (const char *text : {"Trigger", "State x 1", "Counter x 1", "Timer 1"})
        w = std::max(w, metrics.horizontalAdvance(QString::fromLatin1(text)));
    // The right edge of the button column, which starts at 190. Captions narrower than 84 give
    // 289, a width of 100; from 84 on the width is the widest caption plus 26, so 84 gives 299 and
    // a width of 110.
    const int u = w >= 84 ? w + 215 : 289;
    // The button height: 35 at least, or the font height plus 10 once the font itself is 35 or
    // more, so 35 gives 45.
    const int o = metrics.height() >= 35 ? metrics.height() + 10 : 35;
    EXPECT_EQ(dialog.runLabel->geometry().topLeft(), QPoint(50, b + 10));
    EXPECT_EQ(dialog.Box(9)->geometry().topLeft(), QPoint(50, b + 60 + 450));
    EXPECT_EQ(dialog.triggerButton->geometry(), Edges(190, 210, u, o + 209));
    // With the usual height of 35 this runs from 489 to 523. Both edges move with o, so a taller
    // font pushes the box down as well as stretching it.
    EXPECT_EQ(dialog.Box(VirtualClauseTrig_UI::kTimerBox2)->geometry(), Edges(190, o + 454, u, 2 * o + 453));
    const QSize editor = dialog.editorArea;
    // With inclusive edges the group box is 10 wider and 125 higher than the editor area.
    EXPECT_EQ(dialog.groupBox->geometry(), Edges(u + 30, b + 15, editor.width() + u + 39, b + editor.height() + 139));
    const QRect adv = dialog.advButton->geometry();
    EXPECT_EQ(adv.right(), dialog.groupBox->geometry().right() + 4);
    EXPECT_EQ(adv.top(), dialog.groupBox->geometry().bottom() + 15);
    EXPECT_EQ(adv.width(), std::max(metrics.horizontalAdvance(dialog.advButton->text()) + 15,
                                    dialog.advButton->sizeHint().width()));
    EXPECT_FALSE(dialog.advButton->isEnabled());
}

} // namespace
