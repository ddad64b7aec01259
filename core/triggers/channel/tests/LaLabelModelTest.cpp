/*
 * Checks the table model that lists a view's labels and edits one trigger level through them,
 * together with its item delegate. A model takes the label source and a record; setData on column
 * 2 changes the masks in the model's own record, which the tests read back through Record() or
 * CopyLevelOut. Single-channel rows take a condition number, while rows of several channels take a
 * text such as A5h. The fixture's record stays as the starting state, so comparing against it
 * shows that a refused edit changed nothing. The last test passes one level from the list to the
 * button grid and back.
 */
#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/LaLabelModelItemDelegate.h"
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "core/triggers/channel/tests/SaveGrab.h"

#include "common/triggers/tests/PackedValue.h"
#include "testing/EventLoopWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;

namespace {

constexpr int kLevel = 5;

// Labels as a user might have them: three channels, a bus of 8-15, a bus of 0, 2, 4, a decode
// label on 6 and 7, a scope row (no row in the list) and a bus of 70 channels.
class LabelModelTest : public ::testing::Test
{
protected:
    // The order here fixes the row numbers in the Row enum, so a label added in the middle means
    // changing the enum too.
    void SetUp() override
    {
        labels.Add("CLK", 0, {3});
        labels.Add("CS", 0, {5});
        labels.Add("EN", 0, {2});
        labels.Add("DATA", 1, {8, 9, 10, 11, 12, 13, 14, 15});
        labels.Add("ODD", 1, {0, 2, 4});
        labels.Add("I2C", 2, {6, 7});
        // Placed before WIDE so that label index and row number part ways: WIDE is label 7 but row
        // 6.
        labels.Add("DSO CH1", 5, {8192});
        std::vector<int32_t> wide;
        for (int c = 0; c < 70; ++c)
            wide.push_back(c);
        labels.Add("WIDE", 1, wide);
        std::memset(&record, 0, sizeof record);
    }

    // The index of the row's value cell. Inside the fixture this name hides the free Value() from
    // PackedValue.h, which is why the tests write ::Value for mask words.
    QModelIndex Value(LaLabelModel &m, int row) const { return m.index(row, 2); }
    bool Bit(const ChannelMask128 &m, int channel) const
    {
        // Channels 64 and up live in the high word: channel 69 is its bit 5.
        const uint64_t word = channel < 64 ? m.low : m.high;
        return (word >> (channel % 64)) & 1u;
    }

    FakeLaLabelSource labels;
    LaTrigRecord record;
};

// Table rows, not label indexes; the scope label has no entry.
enum Row { kClk, kCs, kEn, kData, kOdd, kI2c, kWide };

TEST_F(LabelModelTest, RowsFollowTheLabelsAndSkipOtherKinds)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    ASSERT_EQ(m.rowCount(), 7);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.data(m.index(kWide, 0), Qt::DisplayRole).toString(), "WIDE");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Channel");
    EXPECT_FALSE(m.headerData(1, Qt::Vertical, Qt::DisplayRole).isValid());
    // The value cell can be edited but not selected, the reverse of the other columns.
    EXPECT_EQ(m.flags(Value(m, kClk)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
    EXPECT_EQ(m.flags(m.index(kClk, 1)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Only rows that take a typed value explain the syntax; a single channel is set from a menu
    // and has no tooltip.
    EXPECT_TRUE(m.data(Value(m, kData), Qt::ToolTipRole).toString().startsWith("Syntax:\r\n\tnnh"));
    EXPECT_FALSE(m.data(Value(m, kClk), Qt::ToolTipRole).isValid());
}

TEST_F(LabelModelTest, ChannelTexts)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    // Channels read from highest to lowest. An unbroken run is shortened to its two ends, so 8 to
    // 15 gives 15:8, while the gaps in 0, 2, 4 force the full list.
    const std::pair<int, const char *> cases[] = {
        {kClk, "3"}, {kData, "15:8"}, {kOdd, "4,2,0"}, {kI2c, "7:6"}, {kWide, "69:0"}};
    for (auto [row, text] : cases)
        EXPECT_EQ(m.data(m.index(row, 1), Qt::DisplayRole).toString(), text) << row;
}

TEST_F(LabelModelTest, AnEdgeOnOneChannelClearsTheEdgesOfTheOthers)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // The order matters: CS gets its edge first, so that the Rising on CLK has something in
    // another row to clear.
    ASSERT_TRUE(m.setData(Value(m, kCs), kLevelFalling, Qt::EditRole));
    ASSERT_TRUE(m.setData(Value(m, kClk), kLevelRising, Qt::EditRole));
    const ChannelMask128 rise = m.Record().levelRise[kLevel], fall = m.Record().levelFall[kLevel];
    EXPECT_EQ(::Value(rise.low), uint64_t(1) << 3);
    EXPECT_EQ(::Value(fall.low), 0u);
    // The whole table is repainted: the other row's icon shows Any now.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toModelIndex(), m.index(0, 0));
    EXPECT_EQ(changed.last().at(1).toModelIndex(), m.index(m.rowCount() - 1, 2));
    // A model on an empty record supplies the reference picture for Any, so the icon can be
    // checked without a stored image.
    LaTrigRecord any{};
    LaLabelModel anyModel(&labels, &any, kLevel, false);
    EXPECT_EQ(m.data(Value(m, kCs), LaLabelModel::ConditionIconsRole).value<QPixmap>().toImage(),
              anyModel.data(Value(anyModel, kCs), LaLabelModel::ConditionIconsRole).value<QPixmap>().toImage());
}

TEST_F(LabelModelTest, HighClearsAnEithersEdges)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    ASSERT_TRUE(m.setData(Value(m, kCs), kLevelEither, Qt::EditRole));
    // Either has no mask of its own; it is stored as the rise and fall bits together. High must
    // therefore clear both, or the channel would still ask for edges.
    EXPECT_TRUE(Bit(m.Record().levelRise[kLevel], 5) && Bit(m.Record().levelFall[kLevel], 5));
    ASSERT_TRUE(m.setData(Value(m, kCs), kLevelHigh, Qt::EditRole));
    const LaTrigRecord &r = m.Record();
    EXPECT_FALSE(Bit(r.levelRise[kLevel], 5) || Bit(r.levelFall[kLevel], 5));
    EXPECT_TRUE(Bit(r.levelValue[kLevel], 5) && Bit(r.levelCare[kLevel], 5));
}

struct ValueCase {
    const char *name;
    int row;
    const char *text;
    uint64_t care, value;   // channels 0-63 at the level afterwards
    const char *shown;
};

class LabelModelValues : public LabelModelTest, public ::testing::WithParamInterface<ValueCase> {};

// The text is read as a number whose bit 0 belongs to the label's first channel, and the result is
// checked in the masks and in the text shown afterwards.
TEST_P(LabelModelValues, ATextSetsTheLabelsChannels)
{
    const ValueCase &c = GetParam();
    LaLabelModel m(&labels, &record, kLevel, false);
    ASSERT_TRUE(m.setData(Value(m, c.row), QString::fromLatin1(c.text), Qt::EditRole));
    EXPECT_EQ(::Value(m.Record().levelCare[kLevel].low), c.care);
    EXPECT_EQ(::Value(m.Record().levelValue[kLevel].low), c.value);
    EXPECT_EQ(m.data(Value(m, c.row), LaLabelModel::ValueTextRole).toString(), c.shown);
}

// A5h is 10100101, bits 0, 2, 5 and 7, so channels 8, 10, 13 and 15 are set. In X3h the upper
// digit drops channels 12 to 15 from the care mask, leaving 0x0F00. For ODD, 101b puts its bits on
// channels 0, 2 and 4, giving care 0x15 and value 0x11. A plain 2 counts as decimal: bit 1 of I2C
// is channel 7, 0x80.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelModelValues,
    ::testing::Values(ValueCase{"bus_hex", kData, "A5h", 0xFF00, (1u << 8) | (1u << 10) | (1u << 13) | (1u << 15), "A5h"},
                      ValueCase{"no_suffix_is_dont_care", kData, "1X", 0, 0, "XXh"},          // no suffix: not a decimal
                      ValueCase{"dont_care_nibble", kData, "X3h", 0x0F00, 0x0300, "X3h"},
                      ValueCase{"gapped_bus_binary", kOdd, "101b", 0x15, 0x11, "5h"},    // channel 0 is bit 0
                      ValueCase{"decode_decimal", kI2c, "2", 0xC0, 0x80, "2h"}),
    [](const ::testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST_F(LabelModelTest, AValueOnABusClearsItsChannelsEdges)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    ASSERT_TRUE(m.setData(Value(m, kClk), kLevelRising, Qt::EditRole));
    // The new bus shares channel 3 with CLK. It is added after the first model was built, so a
    // second model is made to list it, starting from the first one's record with the edge still in
    // it.
    labels.Add("B3", 1, {3, 4});
    LaLabelModel withBus(&labels, &m.Record(), kLevel, false);
    // Row 7 follows the seven original rows. 1h makes channel 3 High, which cannot stand beside
    // its Rising.
    ASSERT_TRUE(withBus.setData(withBus.index(7, 2), "1h", Qt::EditRole));
    EXPECT_EQ(::Value(withBus.Record().levelRise[kLevel].low), 0u);
}

TEST_F(LabelModelTest, LabelsOfMoreThanSixtyFourChannelsTakeNoValue)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    // With 70 channels the label exceeds a 64-bit value, so the edit is refused as a whole, the
    // record stays as it was and the value text is empty.
    EXPECT_FALSE(m.setData(Value(m, kWide), "FFh", Qt::EditRole));
    EXPECT_EQ(std::memcmp(&m.Record(), &record, sizeof record), 0);
    EXPECT_EQ(m.data(Value(m, kWide), LaLabelModel::ValueTextRole).toString(), "");
}

TEST_F(LabelModelTest, ResetWritesTheTimingModeAndTheReservedOnes)
{
    // A nonzero fill, so any byte the reset fails to write shows up in the comparison.
    std::memset(&record, 0x33, sizeof record);
    LaLabelModel m(&labels, &record, kLevel, false);
    QSignalSpy layout(&m, &QAbstractItemModel::layoutChanged);
    m.ResetTrigRecord();
    EXPECT_EQ(layout.count(), 1);
    // Everything not set below must be zero after the reset. The word is little-endian, so its top
    // bits are in byte 32 + 7 = 39, and 100 in the top three bits is 0x80.
    uint8_t expected[kLaTrigRecordSize] = {};
    expected[39] = 0x80;   // word at 32: bits 63..61 = 100
    std::memset(expected + 80, 0xFF, 64);
    EXPECT_EQ(std::memcmp(&m.Record(), expected, sizeof expected), 0);
}

TEST_F(LabelModelTest, CopyLevelOutCopiesOnlyTheFourMasksOfTheLevel)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    ASSERT_TRUE(m.setData(Value(m, kData), "5Ah", Qt::EditRole));
    ASSERT_TRUE(m.setData(Value(m, kClk), kLevelEither, Qt::EditRole));
    LaTrigRecord out;
    // The target starts with a pattern, and expected is that pattern with just four masks
    // replaced. One comparison then catches both a mask left out and a write outside the level.
    std::memset(&out, 0x77, sizeof out);
    LaTrigRecord expected = out;
    expected.levelValue[kLevel] = m.Record().levelValue[kLevel];
    expected.levelCare[kLevel] = m.Record().levelCare[kLevel];
    expected.levelRise[kLevel] = m.Record().levelRise[kLevel];
    expected.levelFall[kLevel] = m.Record().levelFall[kLevel];
    m.CopyLevelOut(&out);
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
    // And loading another record replaces the copy.
    LaTrigRecord other{};
    m.LoadTrigRecord(&other);
    EXPECT_EQ(std::memcmp(&m.Record(), &other, sizeof other), 0);
}

TEST_F(LabelModelTest, WithTheChannelOffsetChannelTwoRefusesEditsAndShowsNoIcon)
{
    // The last argument turns on the channel offset. Bits move down by four, as channel 5 landing
    // on bit 1 shows, so channel 2 has no bit to store into.
    LaLabelModel m(&labels, &record, kLevel, true);
    EXPECT_FALSE(m.setData(Value(m, kEn), kLevelHigh, Qt::EditRole));
    EXPECT_EQ(std::memcmp(&m.Record(), &record, sizeof record), 0);
    const QImage strip = m.data(Value(m, kEn), LaLabelModel::ConditionIconsRole).value<QPixmap>().toImage();
    // The strip keeps its normal size and is merely transparent, so the check below has to look at
    // every pixel.
    EXPECT_EQ(strip.size(), QSize(12, 16));
    bool blank = true;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            blank = blank && qAlpha(strip.pixel(x, y)) == 0;
    EXPECT_TRUE(blank);
    // Channel 5 lands on mask bit 1.
    ASSERT_TRUE(m.setData(Value(m, kCs), kLevelHigh, Qt::EditRole));
    EXPECT_EQ(::Value(m.Record().levelCare[kLevel].low), 2u);
}

TEST_F(LabelModelTest, TheDelegatesEditorsStoreThroughSetData)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    QTableView view;
    view.setModel(&m);
    // Declared after the view, so it is destroyed before it.
    LaLabelModelItemDelegate delegate(&m, &view);
    view.setItemDelegate(&delegate);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, jx::test::HangBound()));

    QStyleOptionViewItem option;
    // createEditor hands its widget to the caller, so the test owns this one and frees it.
    std::unique_ptr<QWidget> editor(delegate.createEditor(view.viewport(), option, Value(m, kCs)));
    auto *menu = qobject_cast<QMenu *>(editor.get());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions().at(4)->text(), "Falling");
    // The action carries its cell and choice in one number, row * 256 + condition: for CS that is
    // 1 * 256 + 4 = 260.
    EXPECT_EQ(menu->actions().at(4)->data().toInt(), kCs * 256 + 4);
    delegate.setEditorData(menu, Value(m, kCs));
    EXPECT_EQ(menu->pos(), view.viewport()->mapToGlobal(view.visualRect(Value(m, kCs)).bottomLeft()));
    // Triggering the action is enough to store the condition; the test makes no setModelData call.
    menu->actions().at(4)->trigger();
    EXPECT_TRUE(Bit(m.Record().levelFall[kLevel], 5));

    // The bus row: the line edit shows the value and commits on Return.
    view.edit(Value(m, kData));
    // The view opened this editor through its delegate, so the test has to look it up among the
    // viewport's children.
    auto *edit = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    // No channel of the bus is cared for yet, so both digits show as X.
    EXPECT_EQ(edit->text(), "XXh");
    EXPECT_TRUE(edit->toolTip().startsWith("Syntax:"));
    edit->selectAll();
    QTest::keyClicks(edit, "3Ch");
    QTest::keyClick(edit, Qt::Key_Return);
    // All eight channels now count, 0xFF00, and 3C moved up to channel 8 is 0x3C00.
    EXPECT_EQ(::Value(m.Record().levelCare[kLevel].low), 0xFF00u);
    EXPECT_EQ(::Value(m.Record().levelValue[kLevel].low), 0x3C00u);
    EXPECT_EQ(m.data(Value(m, kData), LaLabelModel::ValueTextRole).toString(), "3Ch");
    EXPECT_EQ(delegate.createEditor(view.viewport(), option, m.index(kData, 0)) != nullptr, true);
}

// A trigger dialog as it will hold them: the label list beside a 32-button grid, both on one
// record level. What the list stores, the grid reads back.
TEST_F(LabelModelTest, TheListAndTheGridAgreeOnOneRecord)
{
    LaLabelModel m(&labels, &record, kLevel, false);
    ASSERT_TRUE(m.setData(Value(m, kClk), kLevelHigh, Qt::EditRole));
    ASSERT_TRUE(m.setData(Value(m, kCs), kLevelFalling, Qt::EditRole));
    ASSERT_TRUE(m.setData(Value(m, kData), "A5h", Qt::EditRole));
    // Bit 1 is channel 7 and becomes High; bit 0 is channel 6 and stays Any.
    ASSERT_TRUE(m.setData(Value(m, kI2c), "1Xb", Qt::EditRole));

    QWidget dialog;
    dialog.resize(760, 300);
    auto *layout = new QHBoxLayout(&dialog);
    auto *view = new QTableView(&dialog);
    view->setModel(&m);
    LaLabelModelItemDelegate delegate(&m, view);
    view->setItemDelegate(&delegate);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    layout->addWidget(view, 1);
    auto *frame = new QFrame(&dialog);
    frame->setFixedSize(400, 280);
    layout->addWidget(frame);
    auto *grid = new LaChannelTrigger(32, false, frame);
    LaTrigRecord shared{};
    // Fills only kLevel of the zeroed record, which lets the comparison at the end cover the whole
    // record.
    m.CopyLevelOut(&shared);
    grid->loadConditionMasks(kLevel, shared, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, jx::test::HangBound()));

    EXPECT_EQ(grid->condition(3), kLevelHigh);
    EXPECT_EQ(grid->condition(5), kLevelFalling);
    EXPECT_EQ(grid->condition(7), kLevelHigh);   // I2C's second channel
    EXPECT_EQ(grid->condition(6), kLevelAny);
    // Channel c holds bit c - 8 of A5h: channel 8 has bit 0, a 1, so High; channel 9 has bit 1, a
    // 0, so Low.
    for (int c = 8; c < 16; ++c)
        EXPECT_EQ(grid->condition(c), (0xA5 >> (c - 8)) & 1 ? kLevelHigh : kLevelLow) << c;
    // And the grid writes the same level back.
    LaTrigRecord back{};
    // The grid spans channels 0 to 31, which covers every channel set above, so nothing is lost on
    // the way back.
    grid->buildConditionMasks(kLevel, back, false);
    EXPECT_EQ(std::memcmp(&back, &shared, sizeof back), 0);
    SaveGrab(dialog.grab(), "la_trigger_dialog_standin");
}

} // namespace
