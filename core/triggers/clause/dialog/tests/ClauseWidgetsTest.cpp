// The box, trigger and tab widgets and the advanced panel, driven by QTest.
#include "DialogDriver.h"

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/dialog/ClauseAdvSetting.h"
#include "core/triggers/clause/dialog/cClauseObjBtn.h"
#include "core/triggers/clause/dialog/cJxClosableBtn.h"
#include "core/triggers/clause/dialog/cJxTabCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

// Reads free slots too, which give -1, so a comparison also shows where the used part ends.
std::vector<int> Objects(const cClauseObjBtn &box)
{
    std::vector<int> ids;
    for (int slot = 0; slot < cClauseObjBtn::kObjectSlots; ++slot)
        ids.push_back(box.GetObjectAt(slot));
    return ids;
}

// Puts ids 4 to 7 in slots 0 to 3, so that no slot number equals the id in it and a mix-up of the
// two would show. The pointer returned is to the caller's own box.
cClauseObjBtn *FourIds(cClauseObjBtn &box)
{
    for (int id : {4, 5, 6, 7})
        box.AddObject(id);
    return &box;
}

TEST(ClauseObjBtn, ObjectSlotsKeepUsedSlotsFirst)
{
    cClauseObjBtn full;
    for (int id = 0; id < 10; ++id)
        ASSERT_TRUE(full.AddObject(id));
    const std::vector<int> before = Objects(full);
    // A refused id must leave both the slots and the mask as they were.
    EXPECT_FALSE(full.AddObject(11)) << "ten ids fill the box";
    EXPECT_EQ(Objects(full), before);
    EXPECT_EQ(full.ObjectCount(), 10);
    EXPECT_EQ(full.ObjectMask(), 0x3FFu);

    cClauseObjBtn box;
    FourIds(box);
    // Takes a slot, not an id: slot 1 holds id 5. The later ids move down one, and the mask drops
    // bit 5 to become 0xD0.
    EXPECT_TRUE(box.RemoveObjectAt(1));
    EXPECT_EQ(Objects(box), (std::vector<int>{4, 6, 7, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(box.ObjectCount(), 3);
    EXPECT_EQ(box.ObjectMask(), (1u << 4) | (1u << 6) | (1u << 7));

    cClauseObjBtn other;
    FourIds(other);
    EXPECT_FALSE(other.RemoveObjectAt(5)) << "slot 5 is free";
    EXPECT_EQ(other.ObjectCount(), 4);
}

// A box is reused after deletion, so each value set here must return to its start.
TEST(ClauseObjBtn, ResetFreesEverythingTheDialogSet)
{
    cClauseObjBtn box;
    box.AddObject(3);
    box.SetStateIndex(2);
    box.SetAndFlag(1);
    // One byte for each timer, the low byte for timer 1: 0x0302 gives 2 and 3.
    box.SetTimerMarks(0x0302);
    box.m_fInUse = 1;
    EXPECT_EQ(box.TimerMark(0), 2);
    EXPECT_EQ(box.TimerMark(1), 3);
    box.Reset();
    EXPECT_EQ(box.ObjectCount(), 0);
    // The free value is -1, because 0 is a valid state.
    EXPECT_EQ(box.GetStateIndex(), -1);
    EXPECT_EQ(box.GetAndFlag(), 0);
    EXPECT_EQ(box.TimerMark(0) | box.TimerMark(1), 0);
    EXPECT_EQ(box.m_fInUse, 0);
}

// Releases on a 100 x 35 box, by where, whether it can close, whether the pointer is over it
// and whether it stands for a state.
struct ReleaseCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    QPoint at;
    bool closable;
    bool entered;
    int state;
    int clicked;
    int closeClicked;
};

class ClauseObjBtnRelease : public ::testing::TestWithParam<ReleaseCase>
{
};

// A release counts only if the pointer has entered the box and the box stands for a state. It then
// emits either a click or a close, never both.
TEST_P(ClauseObjBtnRelease, EmitsByArea)
{
    const ReleaseCase &c = GetParam();
    cClauseObjBtn box;
    box.resize(100, 35);
    box.m_fClosable = c.closable;
    box.SetStateIndex(c.state);
    QSignalSpy clicked(&box, &cClauseObjBtn::sig_Clicked);
    QSignalSpy closeClicked(&box, &cClauseObjBtn::sig_CloseClicked);
    QSignalSpy touched(&box, &cClauseObjBtn::sig_Touched);
    PointerDriver pointer;
    if (c.entered)
        pointer.Enter(&box);
    // Sent straight to the box, so that hovering comes only from the Enter above and can be left
    // out by a case.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_EQ(clicked.count(), c.clicked);
    EXPECT_EQ(closeClicked.count(), c.closeClicked);
    EXPECT_EQ(touched.count(), c.entered ? 1 : 0);
    if (clicked.count()) {
        // The signal passes the box itself, which lets one receiver serve several boxes.
        EXPECT_EQ(clicked.front().front().value<QWidget *>(), &box);
    }
}

// On a box 100 wide the strip begins at x = 86, so 90 and 95 are inside it and 20 is body. Both
// halves of the strip close, but on a box that cannot be closed the strip behaves like the body.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClauseObjBtnRelease,
    ::testing::Values(ReleaseCase{"BodyClicks", {20, 17}, true, true, 0, 1, 0},
                      ReleaseCase{"UpperStripCloses", {95, 5}, true, true, 0, 0, 1},
                      ReleaseCase{"LowerStripCloses", {90, 30}, true, true, 3, 0, 1},
                      ReleaseCase{"StripOfNonClosableClicks", {95, 5}, false, true, 0, 1, 0},
                      ReleaseCase{"WithoutHoverNothing", {20, 17}, true, false, 0, 0, 0},
                      ReleaseCase{"WithoutStateNothing", {20, 17}, true, true, -1, 0, 0}),
    [](const ::testing::TestParamInfo<ReleaseCase> &info) { return std::string(info.param.name); });

// The strip is the last 14 pixels, x from 86 to 99. A height of 35 is split at 35 / 2 = 17, with
// row 17 still in the upper half. Points outside the box give -1 and the body gives 0.
TEST(ClauseObjBtn, HitAreaSplitsTheRightStrip)
{
    cClauseObjBtn box;
    box.resize(100, 35);
    EXPECT_EQ(box.HitArea({-1, 3}), -1);
    EXPECT_EQ(box.HitArea({85, 3}), 0);
    EXPECT_EQ(box.HitArea({86, 17}), 1);
    EXPECT_EQ(box.HitArea({86, 18}), 2);
    EXPECT_EQ(box.HitArea({99, 34}), 2);
    EXPECT_EQ(box.HitArea({100, 3}), -1);
}

// The box remembers that the pointer is over it until a Leave arrives, so a repeated Enter is no
// new touch.
TEST(ClauseObjBtn, EnteringTwiceTouchesOnce)
{
    cClauseObjBtn box;
    QSignalSpy touched(&box, &cClauseObjBtn::sig_Touched);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&box, &enter);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_EQ(touched.count(), 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_EQ(touched.count(), 2);
}

// On a button 100 wide the cross is 7 x 7 pixels, x 90 to 96 and y 2 to 8, with both ends
// included.
TEST(JxClosableBtn, CloseCrossSquareIncludesBothEnds)
{
    cJxClosableBtn button(QStringLiteral(":/icon/res/WZK_BTN_TRIGGER.png"), 16, 16);
    button.resize(100, 35);
    EXPECT_TRUE(button.HitCloseCross({90, 2}));
    EXPECT_TRUE(button.HitCloseCross({96, 8}));
    EXPECT_FALSE(button.HitCloseCross({89, 5}));
    EXPECT_FALSE(button.HitCloseCross({97, 5}));
    EXPECT_FALSE(button.HitCloseCross({93, 9}));
    QSignalSpy touched(&button, &cJxClosableBtn::sig_Touched);
    QSignalSpy crossed(&button, &cJxClosableBtn::sig_CloseClicked);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    PointerDriver pointer;
    pointer.Click(&button, {93, 5});
    EXPECT_EQ(touched.count(), 1);
    EXPECT_EQ(crossed.count(), 1);
    // A press on the cross emits clicked as well, so a receiver of clicked needs the release
    // position to tell the two apart.
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button.LastReleasePos(), QPoint(93, 5));
}

TEST(JxTabCtrl, PressOnTheFreeAreaIsTaken)
{
    QWidget parent;
    cJxTabCtrl tabs(&parent);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted. Without this the final check would hold even if the control
    // did nothing.
    press.ignore();
    QCoreApplication::sendEvent(&tabs, &press);
    EXPECT_TRUE(press.isAccepted());
}

// --- Advanced panel --------------------------------------------------------------------------

ClauseProgram ProgramWithState0(uint16_t control)
{
    ClauseProgram program;
    std::memset(&program, 0, sizeof program);
    program.states[0].a.control = control;
    program.timers[0] = 100;
    program.timers[1] = 1500;
    return program;
}

// Looks a child up by object name and records a failure if there is none. EXPECT is used because
// ASSERT needs a function that returns void.
template <typename W>
W *Find(const QWidget &panel, const char *name)
{
    W *widget = panel.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Bit 1 of the pair turns the condition on and bit 0 picks the comparison, so 2 is ">=" and 3 is
// "<". The value 1 has a comparison but no condition, and then the combo keeps its text and is
// only disabled.
TEST(ClauseAdvSetting, LoadsTimerConditionsBitByBit)
{
    const ClauseProgram program = ProgramWithState0(0x0003);
    ClauseAdvSetting panel(&program, 0, 100000000);
    EXPECT_TRUE(Find<QCheckBox>(panel, "ckTimer1")->isChecked());
    EXPECT_EQ(Find<QComboBox>(panel, "cbTimer1Cond")->currentText(), QStringLiteral("<"));
    // One tick at 100 MHz is 10^12 / 10^8 = 10000 ps; 100 ticks make 1 us and 1500 make 15 us.
    EXPECT_EQ(panel.TimerTickPs(), 10000);
    EXPECT_EQ(Find<QLabel>(panel, "lbTimer1Time")->text(), QStringLiteral("1us"));
    EXPECT_EQ(Find<QLabel>(panel, "lbTimer2Time")->text(), QStringLiteral("15us"));

    const ClauseProgram half = ProgramWithState0(0x0001);
    panel.LoadState(&half, 0);
    EXPECT_FALSE(Find<QCheckBox>(panel, "ckTimer1")->isChecked()) << "bit 1 clear: no condition";
    EXPECT_EQ(Find<QComboBox>(panel, "cbTimer1Cond")->currentText(), QStringLiteral("<")) << "combo unchanged";
    EXPECT_FALSE(Find<QComboBox>(panel, "cbTimer1Cond")->isEnabled());
}

// Switching to another state must not look like an edit by the user. Loading the full control word
// and then the empty one flips the check boxes in both directions.
TEST(ClauseAdvSetting, LoadingEmitsNothing)
{
    const ClauseProgram program = ProgramWithState0(0);
    ClauseAdvSetting panel(&program, 0, 100000000);
    QSignalSpy updates(&panel, &ClauseAdvSetting::sigUpdateAdvSetting);
    const ClauseProgram busy = ProgramWithState0(ctl::kTimer1CondMask | ctl::kTimer2CondMask | ctl::kResetTimer1
                                                 | ctl::kResetTimer2 | ctl::kResetCounter1 | ctl::kResetCounter2);
    panel.LoadState(&busy, 0);
    panel.LoadState(&program, 0);
    EXPECT_EQ(updates.count(), 0);
    // The panel itself is never shown here, so isVisible() would be false; isVisibleTo() tells
    // whether the box would appear along with its panel.
    EXPECT_TRUE(Find<QCheckBox>(panel, "ckRstCnt2")->isVisibleTo(&panel));
}

// The signal carries the whole setting, not just the part that changed: the two resets loaded at
// the start are still reported when timer 1 is unticked.
TEST(ClauseAdvSetting, UntickingTimer1EmitsZeroAndGreysItsCombo)
{
    const ClauseProgram program = ProgramWithState0(0x0002 | ctl::kResetCounter2 | ctl::kResetTimer1);
    ClauseAdvSetting panel(&program, 0, 100000000);
    panel.show();
    QSignalSpy updates(&panel, &ClauseAdvSetting::sigUpdateAdvSetting);
    auto *combo = Find<QComboBox>(panel, "cbTimer1Cond");
    EXPECT_EQ(combo->palette().color(QPalette::Active, QPalette::ButtonText), QColor(34, 177, 36));
    QTest::mouseClick(Find<QCheckBox>(panel, "ckTimer1"), Qt::LeftButton);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates[0][0].toInt(), 0);
    EXPECT_EQ(updates[0][1].toInt(), 0);
    EXPECT_EQ(updates[0][2].toInt(), 2 | 4) << "counter 2 and timer 1 resets";
    EXPECT_FALSE(combo->isEnabled());
    // Asked for by colour group, so the answer does not depend on whether the window is active.
    EXPECT_EQ(combo->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::gray));

    QTest::mouseClick(Find<QCheckBox>(panel, "ckTimer2"), Qt::LeftButton);
    ASSERT_EQ(updates.count(), 2);
    // The second argument is timer 2's condition, and 2 is bit 1 alone, the on bit with the
    // comparison bit clear.
    EXPECT_EQ(updates[1][1].toInt(), 2) << "timer 2 starts at >=";
}

} // namespace
