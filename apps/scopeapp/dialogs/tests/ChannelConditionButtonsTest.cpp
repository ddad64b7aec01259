// The channel condition buttons as the oscilloscope program builds them: the shared grid in the
// program's user font, its stage masks read back from the record's bytes, one edge at a time,
// and the disabled picture.
#include "apps/scopeapp/dialogs/UserFont.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/LaTrigButton.h"
#include "testing/EventLoopWait.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace jx::triggers;

namespace {

// One 64-bit word of a stage's mask element, read from the record's bytes at its documented place.
uint64_t WordAt(const LaTrigRecord &record, int arrayOffset, int stage, int word)
{
    // The bytes are copied because the computed address need not be aligned for a 64-bit read. A
    // stage takes 16 bytes, two words of 64 channels each: word 1 of stage 5 in the kCare array
    // starts at 412 + 80 + 8 = 500.
    uint64_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + arrayOffset + 16 * stage + 8 * word, 8);
    return value;
}

// Byte offsets of the four mask arrays in the record. They lie 256 bytes apart, which is 16 stages
// of 16 bytes, so a stage from 0 to 15 stays inside its own array.
constexpr int kValue = 156, kCare = 412, kRise = 668, kFall = 924;

// Picks a condition the way a user does. The condition doubles as the position of its menu entry,
// so the order of the menu must match the kLevel values.
void Choose(LaChannelTrigger &grid, int button, int condition)
{
    // The click has to come first: the menu belongs to the whole grid, and the click is what tells
    // the grid which button the next entry is for.
    QTest::mouseClick(grid.button(button), Qt::LeftButton);
    grid.conditionMenu()->actions().at(condition)->trigger();
    // Triggering an action from code does not close its menu, so it is hidden here before the next
    // button is clicked.
    grid.conditionMenu()->hide();
}

TEST(ChannelConditionButtons, ANewPanelInTheUserFontClearsItsStage)
{
    QWidget frame;
    frame.resize(480, 200);
    // The grid is declared after its parent, so it is destroyed first and takes itself off the
    // frame, which then has no child left to delete.
    LaChannelTrigger grid(16, false, &frame);
    grid.setButtonFont(UserFont(1));
    EXPECT_EQ(grid.font().family(), UserFont(1).family());
    EXPECT_EQ(grid.font().pointSize(), UserFont(1).pointSize());
    EXPECT_EQ(grid.button(3)->font().toString(), UserFont(1).toString()) << "the buttons take the panel's font";
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(grid.condition(i), kLevelAny);
    LaTrigRecord record;
    // Starting from all ones makes both outcomes visible: a word the grid clears reads 0, and a
    // word it does not touch still reads all ones.
    std::memset(&record, 0xFF, sizeof record);
    grid.buildConditionMasks(2, record, false);
    for (int offset : {kValue, kCare, kRise, kFall})
        for (int word : {0, 1}) {
            EXPECT_EQ(WordAt(record, offset, 2, word), 0u) << offset << " " << word;
            EXPECT_EQ(WordAt(record, offset, 3, word), ~uint64_t(0)) << "another stage is left alone";
        }
}

TEST(ChannelConditionButtons, MasksTable)
{
    // One expected bit: the array it lies in, which of the stage's two words, and its mask in that
    // word.
    struct Bit
    {
        int offset, word;
        uint64_t bit;
    };
    struct Case
    {
        const char *what;
        int first; // channel of button 0
        bool skip;
        std::vector<std::pair<int, int>> choices; // button, condition
        std::vector<Bit> bits;                    // every bit set in the stage
    };
    // A channel's word is channel / 64 and its bit is channel % 64, so button 6 of a panel
    // starting at 64 is channel 70, word 1, bit 6. With skip the first four buttons drop out and
    // the rest move down: button 7 at offset 64 is channel 64 + 7 - 4 = 67, word 1, bit 3. High
    // sets both value and care, while Low sets care and leaves value at 0.
    const Case cases[] = {
        {"channel 70 High", 64, false, {{6, kLevelHigh}}, {{kValue, 1, 1u << 6}, {kCare, 1, 1u << 6}}},
        {"Low sets the condition only", 0, false, {{9, kLevelLow}}, {{kCare, 0, 1u << 9}}},
        {"skip: button 4 is channel 0, buttons 0-3 untouched", 0, true, {{0, kLevelHigh}, {3, kLevelLow}, {4, kLevelRising}},
         {{kRise, 0, 1u << 0}}},
        {"skip with an offset", 64, true, {{7, kLevelFalling}}, {{kFall, 1, 1u << 3}}},
        {"Either: both edges", 0, false, {{1, kLevelEither}}, {{kRise, 0, 1u << 1}, {kFall, 0, 1u << 1}}},
        {"Any sets nothing", 0, false, {{5, kLevelAny}}, {}},
    };
    for (const Case &c : cases) {
        QWidget frame;
        frame.resize(480, 200);
        // Panels starting at channel 0 go through the constructor without a first channel, so the
        // table runs both constructors. The frame owns the grid and deletes it at the end of the
        // pass.
        LaChannelTrigger *grid =
            c.first ? new LaChannelTrigger(16, c.first, false, &frame) : new LaChannelTrigger(16, false, &frame);
        frame.show();
        for (const auto &[button, condition] : c.choices)
            Choose(*grid, button, condition);
        LaTrigRecord record;
        // Zeroed first, so a bit found later was set by buildConditionMasks.
        std::memset(&record, 0, sizeof record);
        grid->buildConditionMasks(5, record, c.skip);
        for (int offset : {kValue, kCare, kRise, kFall})
            for (int word : {0, 1}) {
                // Words the case does not list are expected to be 0, so a stray bit in a wrong
                // array or word fails as well as a missing one.
                uint64_t expected = 0;
                for (const Bit &b : c.bits)
                    if (b.offset == offset && b.word == word)
                        expected |= b.bit;
                EXPECT_EQ(WordAt(record, offset, 5, word), expected) << c.what << " at " << offset << "/" << word;
            }
        // Loading the stage back into a fresh panel gives the same conditions (skipped buttons stay Any).
        LaChannelTrigger *again =
            c.first ? new LaChannelTrigger(16, c.first, false, &frame) : new LaChannelTrigger(16, false, &frame);
        // The load needs the same skip setting as the build, or the bits would land four buttons
        // away from where they came from.
        again->loadConditions(5, record, c.skip);
        for (int i = 0; i < 16; ++i) {
            // Skipped buttons write no bits, so their choice cannot come back: in the third case
            // button 0 was High and button 3 Low on the first grid, yet both load as Any.
            const int expected = c.skip && i < 4 ? kLevelAny : grid->condition(i);
            EXPECT_EQ(again->condition(i), expected) << c.what << " button " << i;
        }
    }
}

TEST(ChannelConditionButtons, OneEdgeOnlyAcrossPanels)
{
    QWidget frame;
    frame.resize(480, 400);
    auto *low = new LaChannelTrigger(16, 0, false, &frame);
    auto *high = new LaChannelTrigger(16, 16, false, &frame);
    // The trigger dialog's part: an edge on one panel clears the other panel's edges.
    QObject::connect(low, &LaChannelTrigger::sig_SelEdgeTrig, high, &LaChannelTrigger::clearEdges);
    // The panels are connected both ways, so clearing edges must not send the edge signal itself;
    // the count checked below would otherwise be higher.
    QObject::connect(high, &LaChannelTrigger::sig_SelEdgeTrig, low, &LaChannelTrigger::clearEdges);
    frame.show();
    QSignalSpy edges(low, &LaChannelTrigger::sig_SelEdgeTrig);
    Choose(*low, 5, kLevelFalling);
    Choose(*high, 2, kLevelRising);
    EXPECT_EQ(low->condition(5), kLevelAny) << "the other panel's edge falls back";
    Choose(*low, 7, kLevelHigh);
    // The edge on button 5 was cleared by the other panel, so it is chosen again. This second
    // choice clears button 2 of the high panel, and the next one, on button 3, clears button 5
    // within the same panel.
    Choose(*low, 5, kLevelFalling);
    Choose(*low, 3, kLevelRising);
    EXPECT_EQ(edges.count(), 3) << "one signal per edge chosen on this panel";
    EXPECT_EQ(low->condition(5), kLevelAny);
    EXPECT_EQ(low->condition(3), kLevelRising);
    EXPECT_EQ(low->condition(7), kLevelHigh) << "levels stay";
    EXPECT_EQ(high->condition(2), kLevelAny);
}

TEST(ChannelConditionButtons, ADisabledButtonShowsTheDisabledPicture)
{
    QWidget frame;
    frame.resize(480, 200);
    auto *grid = new LaChannelTrigger(8, false, &frame);
    grid->setButtonFont(UserFont(1));
    grid->setCondition(0, kLevelHigh);
    grid->setCondition(1, kLevelRising);
    // Button 2 has the same condition as button 0 but stays enabled, so it shows that disabling
    // the others leaves it alone.
    grid->setCondition(2, kLevelHigh);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, jx::test::HangBound()));
    auto glyph = [&](int i) {
        // Cuts out the right third of the button, less a 2 pixel margin on its left. For a width
        // of 90 the cut starts at 62 and is 28 wide, ending at the right edge.
        LaTrigButton *b = grid->button(i);
        const QImage image = b->grab().toImage();
        return image.copy(image.width() * 2 / 3 + 2, 0, image.width() / 3 - 2, image.height());
    };
    // Taken before the button is disabled, as it is the reference for both the changed and the
    // unchanged picture.
    const QImage enabledHigh = glyph(0);
    grid->button(0)->setEnabled(false);
    grid->button(1)->setEnabled(false);
    EXPECT_NE(glyph(0), enabledHigh);
    EXPECT_EQ(glyph(0), glyph(1)) << "whatever the condition";
    EXPECT_EQ(glyph(2), enabledHigh);
}

} // namespace
