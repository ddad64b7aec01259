/*
 * Checks the button grid that edits one trigger level, both as a translator to and from the
 * record's masks and as a widget. The mask tests set conditions by button index, build a record
 * and compare it with literal numbers or with the record a Python script writes to a temporary
 * file, which holds the C++ and Python layouts to each other. The widget tests put the grid in a
 * parent frame, show it, and check geometry, menu handling and painting.
 */
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/LaTrigButton.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "common/triggers/tests/PackedValue.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;

namespace {

// Nonzero, so a build that ignored its level argument and wrote level 0 would not match Python's
// record.
constexpr int kLevel = 3;

// The record Python writes for the given "channel:condition" items at kLevel.
LaTrigRecord PythonRecord(const QStringList &conditions)
{
    // Removed with its contents when the function returns, so the file is read completely before
    // then.
    QTemporaryDir dir;
    const QString file = dir.filePath("record.bin");
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "core/triggers/channel/tests/write_trig_masks.py", QStringList{file, QString::number(kLevel)} + conditions);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure
    // the code runs on and returns a zeroed record.
    EXPECT_TRUE(run.ok()) << run;
    LaTrigRecord record{};
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The script's output must be exactly one record. The same test guards the memcpy below, which
    // would read past a shorter array.
    EXPECT_EQ(bytes.size(), int(sizeof record));
    if (bytes.size() == int(sizeof record))
        std::memcpy(&record, bytes.constData(), sizeof record);
    return record;
}

void ExpectSameBytes(const LaTrigRecord &ours, const LaTrigRecord &python)
{
    // This comparison covers the whole record, including fields outside the masks. The loop after
    // it tells the reader which level and which mask differ.
    EXPECT_EQ(std::memcmp(&ours, &python, sizeof ours), 0);
    for (int level = 0; level < kTrigLevelCount; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Value(ours.levelValue[level].low), Value(python.levelValue[level].low));
        EXPECT_EQ(Value(ours.levelValue[level].high), Value(python.levelValue[level].high));
        EXPECT_EQ(Value(ours.levelCare[level].low), Value(python.levelCare[level].low));
        EXPECT_EQ(Value(ours.levelCare[level].high), Value(python.levelCare[level].high));
        EXPECT_EQ(Value(ours.levelRise[level].low), Value(python.levelRise[level].low));
        EXPECT_EQ(Value(ours.levelRise[level].high), Value(python.levelRise[level].high));
        EXPECT_EQ(Value(ours.levelFall[level].low), Value(python.levelFall[level].low));
        EXPECT_EQ(Value(ours.levelFall[level].high), Value(python.levelFall[level].high));
    }
}

// The set list counts buttons and the python list counts channels, and with skip they differ:
// buttons 0 to 3 leave no trace in the record, button 4 becomes channel 0 and button 31 becomes
// channel 27.
struct MaskCase {
    const char *what;
    int buttons;
    bool skip;
    std::vector<std::pair<int, int>> set;   // button, condition
    QStringList python;                     // channel:condition, as the record should hold them
};

class ChannelTrigMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ChannelTrigMasks, BuildGivesPythonsRecordAndLoadGivesTheButtonsBack)
{
    const MaskCase &c = GetParam();
    LaChannelTrigger grid(c.buttons, false);
    for (auto [index, condition] : c.set)
        grid.setCondition(index, condition);
    // Only kLevel is then filled with a pattern. The other levels stay zero, so the full
    // comparison also catches a write to the wrong level, while leftover pattern bits would show a
    // build that merely adds its bits.
    LaTrigRecord ours{};
    // A first-channel-0 grid clears its level in all four groups first.
    for (ChannelMask128 *entry : {&ours.levelValue[kLevel], &ours.levelCare[kLevel], &ours.levelRise[kLevel],
                                  &ours.levelFall[kLevel]})
        *entry = ChannelMask128{0xA5A5A5A5A5A5A5A5u, 0x5A5A5A5A5A5A5A5Au};
    grid.buildConditionMasks(kLevel, ours, c.skip);
    const LaTrigRecord python = PythonRecord(c.python);
    ExpectSameBytes(ours, python);

    // A second grid loads Python's record, not ours, so loading is checked independently of what
    // building produced.
    LaChannelTrigger loaded(c.buttons, false);
    // Without skip this checks the opposite: in either_70, button 0 must go from Falling back to
    // Any.
    for (int i = 0; i < 4; ++i)
        loaded.setCondition(i, kLevelFalling);   // with the skip flag these stay as they are
    loaded.loadConditionMasks(kLevel, python, c.skip);
    for (int i = 0; i < c.buttons; ++i) {
        // In the skip case button 0 was High in the first grid, yet Falling is expected here
        // because loading must not reach it.
        const int expected = c.skip && i < 4 ? kLevelFalling : grid.condition(i);
        EXPECT_EQ(loaded.condition(i), expected) << "button " << i;
    }
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores. Channels 70 and 71 exercise the high mask word, at bits 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelTrigMasks,
    ::testing::Values(
        MaskCase{"high_5_low_9", 16, false, {{5, kLevelHigh}, {9, kLevelLow}}, {"5:H", "9:L"}},
        MaskCase{"either_70", 72, false, {{70, kLevelEither}}, {"70:E"}},
        MaskCase{"rising_0_falling_71", 72, false, {{0, kLevelRising}, {71, kLevelFalling}}, {"0:R", "71:F"}},
        MaskCase{"skip_first_four", 32, true, {{0, kLevelHigh}, {3, kLevelLow}, {4, kLevelHigh}, {31, kLevelLow}},
                 {"0:H", "27:L"}}),
    [](const ::testing::TestParamInfo<MaskCase> &info) { return std::string(info.param.what); });

TEST(ChannelTrigger, HighFiveLowNineGiveTheMaskValues)
{
    LaChannelTrigger grid(16, false);
    grid.setCondition(5, kLevelHigh);
    grid.setCondition(9, kLevelLow);
    LaTrigRecord record{};
    grid.buildConditionMasks(kLevel, record, false);
    // Channel 5 is bit 5, 0x20. Channel 9 is Low, so it appears only in the care mask: 0x20 +
    // 0x200 = 0x220.
    EXPECT_EQ(Value(record.levelValue[kLevel].low), 0x20u);
    EXPECT_EQ(Value(record.levelCare[kLevel].low), 0x220u);
    EXPECT_EQ(record.levelRise[kLevel].low | record.levelFall[kLevel].low, 0u);
}

TEST(ChannelTrigger, LaterGridsAddAndTheFirstChannelZeroGridClears)
{
    LaChannelTrigger first(32, false);
    // The second argument is the grid's first channel, so button 1 here is channel 32 + 1 = 33.
    LaChannelTrigger second(32, 32, false);
    first.setCondition(5, kLevelHigh);
    second.setCondition(1, kLevelLow);   // channel 33
    LaTrigRecord ours{};
    first.buildConditionMasks(kLevel, ours, false);
    // The grid starting at channel 0 has to be built first. Building it again afterwards wipes
    // channel 33, as the last two lines of the test show.
    second.buildConditionMasks(kLevel, ours, false);
    ExpectSameBytes(ours, PythonRecord({"5:H", "33:L"}));
    first.buildConditionMasks(kLevel, ours, false);
    ExpectSameBytes(ours, PythonRecord({"5:H"}));
}

TEST(ChannelTrigger, OutOfRangeLevelsAndChannelsAreLeftAlone)
{
    LaChannelTrigger grid(72, 100, false);   // buttons 28 and up would be channels 128+
    for (int i = 0; i < 72; ++i)
        grid.setCondition(i, kLevelHigh);
    LaTrigRecord record{};
    grid.buildConditionMasks(16, record, false);
    grid.buildConditionMasks(-1, record, false);
    const LaTrigRecord untouched{};
    EXPECT_EQ(std::memcmp(&record, &untouched, sizeof record), 0);
    grid.buildConditionMasks(0, record, false);
    // Channel 100 is bit 100 - 64 = 36 of the high word. Buttons 0 to 27 fill bits 36 to 63, and
    // the other 44 buttons must not wrap round into lower bits.
    EXPECT_EQ(Value(record.levelCare[0].high), ~uint64_t(0) << 36);   // channels 100-127 only
    EXPECT_EQ(Value(record.levelCare[0].low), 0u);
}

struct GridCase {
    bool secondCtor;
    int width, height, index;
    QRect rect;
};

class ChannelTrigGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(ChannelTrigGrid, ButtonsSitInColumnsFromTheRight)
{
    const GridCase &c = GetParam();
    QWidget frame;
    frame.resize(c.width, c.height);
    LaChannelTrigger *grid = c.secondCtor ? new LaChannelTrigger(32, 32, false, &frame)
                                          : new LaChannelTrigger(32, false, &frame);
    frame.show();
    // The grid is never resized here; it has to take its parent's size by itself.
    EXPECT_EQ(grid->size(), QSize(c.width, c.height));
    // For the first constructor, the width is (400 - 9 * 10) / 8 = 38 and button 0 starts at 400 -
    // 10 - 38 = 352. Each column is 48 further left, so button 7 is at 352 - 7 * 48 = 16. Rows are
    // 26 + 10 = 36 apart, so button 31, in row 3, is at 10 + 3 * 36 = 118.
    EXPECT_EQ(grid->button(c.index)->geometry(), c.rect);
}

// 400 x 300 with gaps 10/10: buttons 38 x 26 (drawn one pixel wider and taller, inclusive).
// Gaps 5/10 of the second constructor: 44 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelTrigGrid,
    ::testing::Values(GridCase{false, 400, 300, 0, QRect(352, 10, 39, 27)},
                      GridCase{false, 400, 300, 7, QRect(16, 10, 39, 27)},
                      GridCase{false, 400, 300, 8, QRect(352, 46, 39, 27)},
                      GridCase{false, 400, 300, 31, QRect(16, 118, 39, 27)},
                      GridCase{true, 400, 300, 0, QRect(351, 10, 45, 27)},
                      GridCase{true, 400, 300, 7, QRect(8, 10, 45, 27)}));

TEST(ChannelTrigger, AtMostSeventyTwoButtonsAllInsideTheWidget)
{
    QWidget frame;
    frame.resize(400, 400);
    // Asks for more buttons than the limit, to show that the count is capped.
    auto *grid = new LaChannelTrigger(80, false, &frame);
    frame.show();
    ASSERT_EQ(grid->buttonCount(), LaChannelTrigger::kMaxButtons);
    // Rows are sized for eight, so the ninth starts below the eighth and runs past the bottom;
    // no two buttons overlap.
    for (int i = 0; i < grid->buttonCount(); ++i)
        for (int j = i + 1; j < grid->buttonCount(); ++j)
            ASSERT_FALSE(grid->button(i)->geometry().intersects(grid->button(j)->geometry())) << i << " " << j;
    // Button 64 opens row 8, at 10 + 8 * 48 = 394 in a frame 400 high.
    EXPECT_EQ(grid->button(64)->geometry().topLeft(), QPoint(352, 10 + 8 * (10 + (400 - 90) / 8)));
    EXPECT_EQ(grid->button(71)->geometry().left(), 16);
}

TEST(ChannelTrigger, ChoosingAnEdgeThroughTheMenuClearsTheOtherEdgeOnce)
{
    QWidget frame;
    frame.resize(400, 300);
    auto *grid = new LaChannelTrigger(32, false, &frame);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, jx::test::HangBound()));
    // Counts edge choices only: the High chosen for button 9 below must leave the count at 1.
    QSignalSpy edge(grid, &LaChannelTrigger::sig_SelEdgeTrig);
    QMenu *menu = grid->conditionMenu();
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("Rising"));

    QTest::mouseClick(grid->button(2), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    // The bottom row of pixels is height - 1, hence the subtraction.
    const QPoint corner = grid->button(2)->mapToGlobal(QPoint(0, grid->button(2)->height() - 1));
    // The offscreen platform puts a frame margin around every top-level window, the menu too.
    const QPoint margin = frame.geometry().topLeft() - frame.pos();
    EXPECT_EQ(menu->pos(), corner + margin);
    if (const QString grabs = qEnvironmentVariable("JX_WIDGET_GRABS"); !grabs.isEmpty() && QDir().mkpath(grabs))
        menu->grab().save(grabs + "/la_channel_trigger_menu.png");
    // The menu is shared by all buttons and acts on the one clicked last, so each click must come
    // before its trigger. Actions are indexed by the condition constants, so the menu order has to
    // match their values.
    menu->actions()[kLevelFalling]->trigger();
    QTest::mouseClick(grid->button(9), Qt::LeftButton);
    menu->actions()[kLevelHigh]->trigger();
    EXPECT_EQ(edge.count(), 1);

    QTest::mouseClick(grid->button(5), Qt::LeftButton);
    menu->actions()[kLevelRising]->trigger();
    EXPECT_EQ(edge.count(), 2);
    EXPECT_EQ(grid->condition(5), kLevelRising);
    EXPECT_EQ(grid->condition(2), kLevelAny);
    EXPECT_EQ(grid->condition(9), kLevelHigh);

    // An action from elsewhere changes nothing.
    QAction stray(QStringLiteral("Low"), nullptr);
    // The text matches a menu entry and button 5 was clicked last, so only the action's identity
    // can make the grid ignore it.
    grid->on_TrigSelected(&stray);
    EXPECT_EQ(grid->condition(5), kLevelRising);

    // Drops the Rising on button 5 but keeps the High on button 9, which takes resetConditions to
    // remove.
    grid->clearEdgeConditions();
    EXPECT_EQ(grid->condition(5), kLevelAny);
    EXPECT_EQ(grid->condition(9), kLevelHigh);
    grid->resetConditions();
    EXPECT_EQ(grid->condition(9), kLevelAny);
}

TEST(ChannelTrigger, ButtonsDrawTheirConditionGlyph)
{
    QWidget frame;
    frame.resize(400, 300);
    auto *grid = new LaChannelTrigger(32, false, &frame);
    const int conditions[6] = {kLevelLow, kLevelHigh, kLevelAny, kLevelRising, kLevelFalling, kLevelEither};
    for (int i = 0; i < 6; ++i)
        grid->setCondition(i, conditions[i]);
    grid->button(7)->setEnabled(false);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, jx::test::HangBound()));
    // The positions follow the conditions array: button 0 is Low, 1 is High and 2 is Any.
    const QImage any = grid->button(2)->grab().toImage(), high = grid->button(1)->grab().toImage();
    const QImage low = grid->button(0)->grab().toImage();
    EXPECT_NE(any, high);
    EXPECT_NE(high, low);
    // High is drawn in red in the glyph half of the button; Any draws no red.
    auto reds = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 2; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 1 for a clearly red pixel and 0 otherwise; thresholds
                // instead of an exact colour tolerate blended edges.
                n += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    EXPECT_GT(reds(high), 10);
    EXPECT_EQ(reds(any), 0);
    const QString grabs = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (!grabs.isEmpty() && QDir().mkpath(grabs))
        frame.grab().save(grabs + "/la_channel_trigger.png");
}

} // namespace
