// The cursor-move panel as a real widget under the offscreen platform, bound to a recording
// double of the waveform view's searches and a double of its labels.
#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"
#include "apps/mixscope/logicanalyser/toolpanels/tests/FakeCursorArea.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "testing/EventLoopWait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The checks compare this as an exact string, so a rejected field must carry this very text,
// spacing included.
const QString kRed = QStringLiteral("background-color: rgb(255, 0, 0);");

// Fixture with five labels and nine hits, at 10, 20 and so on up to 90. The panel is declared last
// so that it is destroyed first, while the area and labels whose addresses it was given still
// exist.
class CursorMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second argument is the label's kind and the third its channels. The scope row stands
        // before K3 on purpose: lists that skip it put K3 at item 3 although its label index is 4.
        labels.Add("CLK", 0, {3});
        labels.Add("DATA", 1, {8, 9, 10, 11, 12, 13, 14, 15});
        labels.Add("I2C", 2, {6, 7});
        labels.Add("DSO CH1", 5, {8192});
        labels.Add("K3", 3, {20});
        for (quint64 t = 10; t <= 90; t += 10)
            area.hits.push_back(t);
        panel.SetWaveformArea(&area, &labels);
        // Showing the panel matters for the later isVisible checks, which fail for any child of a
        // window that is not shown.
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, jx::test::HangBound()));
    }

    // The menu's actions stand in cursor order, so 0 is A and 25 is Z; at() asserts on a number
    // outside that range.
    void ChooseCursor(int cursor) { panel.CursorMenu()->actions().at(cursor)->trigger(); }
    void PressMultiRight() { QTest::mouseClick(panel.bnMultiRight, Qt::LeftButton); }
    // Call this only once a request has been recorded, since back() on an empty vector is
    // undefined.
    const FakeCursorArea::Request &Last() const { return area.requests.back(); }

    FakeLaLabelSource labels;
    FakeCursorArea area;
    LaCursorMove panel;
};

TEST_F(CursorMoveTest, ListsFollowTheLabels)
{
    QStringList channels, values, pulses;
    for (int i = 0; i < panel.cbChannel->count(); ++i)
        channels << panel.cbChannel->itemText(i);
    for (int i = 0; i < panel.cbLabel->count(); ++i)
        values << panel.cbLabel->itemText(i);
    for (int i = 0; i < panel.cbLabel_Pulse->count(); ++i)
        pulses << panel.cbLabel_Pulse->itemText(i);
    // One entry per channel: CLK gives 1, DATA 8, I2C 2 and K3 1, while the scope label gives
    // none.
    EXPECT_EQ(channels.size(), 1 + 8 + 2 + 1);
    EXPECT_EQ(channels.first(), "CLK(CH3)");
    // Item 1 is DATA's first channel; the item data holds the channel number itself, 8, not a list
    // position.
    EXPECT_EQ(panel.cbChannel->itemData(1).toInt(), 8);
    EXPECT_EQ(values, (QStringList{"CLK", "DATA", "I2C", "K3"}));
    // The pulse list leaves out the decode label I2C as well as the scope row.
    EXPECT_EQ(pulses, (QStringList{"CLK", "DATA", "K3"}));
    EXPECT_EQ(panel.cbLabel->itemData(3).toInt(), 4);   // label indexes survive the skipped scope row

    // A refresh keeps the chosen items by text; without labels the panel is disabled.
    panel.cbLabel->setCurrentIndex(2);
    // Erasing CLK moves I2C from label index 2 to 1. The selection must stay on the same text
    // while its stored index follows the move, or later searches would address the wrong label.
    labels.labels.erase(labels.labels.begin());
    area.ChangeLabels();
    EXPECT_EQ(panel.cbLabel->currentText(), "I2C");
    EXPECT_EQ(panel.cbLabel->currentData().toInt(), 1);
    EXPECT_TRUE(panel.isEnabled());
    labels.labels.clear();
    area.ChangeLabels();
    EXPECT_FALSE(panel.isEnabled());
}

TEST_F(CursorMoveTest, MultiCursorPressesPageThroughTheHitsAndADragRestarts)
{
    ChooseCursor(1);
    panel.spCursorCount->setValue(3);
    // Nine hits and three cursors make exactly three pages, each taking up where the one before
    // ended.
    const quint64 expected[3][3] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    for (const auto &group : expected) {
        PressMultiRight();
        EXPECT_TRUE(Last().right);
        EXPECT_EQ(Last().count, 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(area.pos[size_t(1 + k)], group[k]) << k;
    }
    // The first press searches from the chosen cursor, 1. Later presses search from the last
    // cursor of the group, 1 + 3 - 1 = 3, which is what makes them page onward.
    EXPECT_EQ(area.requests[0].ref, 1);
    EXPECT_EQ(area.requests[1].ref, 3);
    EXPECT_EQ(area.requests[2].ref, 3);
    // Dragging a cursor of the group ends the run, so the next search starts from cursor 1 again.
    // That cursor stands at 70 after the third page, hence the next hit at 80.
    area.DragCursor(2, 15);   // cursor C
    PressMultiRight();
    EXPECT_EQ(Last().ref, 1);
    EXPECT_EQ(area.pos[1], 80u);
}

TEST_F(CursorMoveTest, CursorCountStopsAtZ)
{
    panel.spCursorCount->setValue(5);
    // Cursors run from 0 to 25, so a start leaves 26 - start of them: 24 allows 2 and 25 allows 1,
    // while 0 has room for all 5 asked for.
    const std::pair<int, int> cases[] = {{24, 2}, {25, 1}, {0, 5}};
    for (auto [cursor, moved] : cases) {
        ChooseCursor(cursor);
        PressMultiRight();
        EXPECT_EQ(Last().cursor, cursor);
        EXPECT_EQ(Last().count, moved) << cursor;
    }
}

TEST_F(CursorMoveTest, SingleMovesTakeTheirDirectionFromTheButton)
{
    // A single move measures from the moved cursor itself, so the reference expected below is 4 as
    // well.
    ChooseCursor(4);
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    EXPECT_EQ(Last().kind, "edge");
    EXPECT_TRUE(Last().right);
    EXPECT_EQ(Last().ref, 4);
    EXPECT_EQ(Last().args, (QVariantList{3, 8, 0}));   // CLK's channel, "x 8", Rising
    QTest::mouseClick(panel.bnLeft, Qt::LeftButton);
    EXPECT_FALSE(Last().right);
    panel.StepCursor();   // the Enter key: a direct call moves left
    EXPECT_FALSE(Last().right);
    // Single moves leave the restart flag set; it is a multi-cursor press that clears it.
    EXPECT_TRUE(panel.RestartFlag());
}

// One text typed into the time field: unit is the index in the unit list, running from 0 for ps to
// 4 for s, and ps is the time the request must carry. When sent is false, ps is not looked at.
struct TimeCase {
    const char *name;
    const char *text;
    int unit;
    bool sent;
    quint64 ps;
};

class CursorMoveTimes : public CursorMoveTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(CursorMoveTimes, TheTimeFieldIsReadOrTurnsRed)
{
    const TimeCase &c = GetParam();
    panel.cbMoveType->setCurrentIndex(1);
    panel.edTimePeriod->setText(QString::fromLatin1(c.text));
    panel.cbTimeUnit->setCurrentIndex(c.unit);
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    // Each case gets a fresh fixture, so a non-empty list can only come from this press.
    EXPECT_EQ(!area.requests.empty(), c.sent);
    // An accepted field must have no style sheet at all, which an unchanged field also satisfies.
    EXPECT_EQ(panel.edTimePeriod->styleSheet(), c.sent ? QString() : kRed);
    if (c.sent) {
        EXPECT_EQ(Last().args.at(0).toULongLong(), c.ps);
    }
}

// Times travel as whole picoseconds. 10 us is 10,000,000 and 1.5 ns is 1,500, while half a
// picosecond is refused. 1e9 s would be 1e21 ps, beyond the 64-bit limit of about 1.8e19, and is
// expected to saturate at the largest value instead of being refused.
INSTANTIATE_TEST_SUITE_P(Texts, CursorMoveTimes,
                         ::testing::Values(TimeCase{"not_a_number", "abc", 2, false, 0},
                                           TimeCase{"negative", "-5", 2, false, 0},
                                           TimeCase{"below_one_ps", "0.5", 0, false, 0},
                                           TimeCase{"microseconds", "10", 2, true, 10000000},
                                           TimeCase{"fraction_of_ns", "1.5", 1, true, 1500},
                                           TimeCase{"beyond_64_bits", "1e9", 4, true, ~quint64(0)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CursorMoveTest, ValueMatchesByLabelKind)
{
    panel.cbMoveType->setCurrentIndex(2);
    panel.cbLabel->setCurrentIndex(1);   // DATA, 8 channels
    panel.edValueMatch->setText("1Xh");
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    ASSERT_EQ(Last().kind, "value");
    // The arguments are label index, value and mask. In "1Xh" the digit 1 gives 0x10 and X matches
    // anything, so its four bits are 0 in both numbers and the mask 0xF0 compares the upper digit
    // alone.
    EXPECT_EQ(Last().args, (QVariantList{1, quint64(0x10), quint64(0xF0)}));

    panel.cbLabel->setCurrentIndex(2);   // the decode label: its text as typed
    panel.edValueMatch->setText("Ab3h");
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    ASSERT_EQ(Last().kind, "text");
    EXPECT_EQ(Last().args, (QVariantList{2, QString("Ab3h")}));

    // Two presses follow, one on a label kind without a search and one with an empty field;
    // neither may add a request.
    const size_t before = area.requests.size();
    panel.cbLabel->setCurrentIndex(3);   // kind 3: nothing searches it
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    panel.edValueMatch->clear();
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    EXPECT_EQ(area.requests.size(), before);
    EXPECT_EQ(panel.edValueMatch->styleSheet(), kRed);
}

TEST_F(CursorMoveTest, AValueOnALabelOfMoreThanSixtyFourChannelsSendsNothing)
{
    // Seventy channels cannot fit the 64-bit value and mask of a value request, so even a
    // well-formed "1h" must not be sent.
    std::vector<int32_t> wide;
    for (int c = 0; c < 70; ++c)
        wide.push_back(c);
    labels.Add("WIDE", 1, wide);
    // The label was added after the panel had filled its lists, so the panel has to be told before
    // WIDE can be found in them.
    area.ChangeLabels();
    panel.cbMoveType->setCurrentIndex(2);
    panel.cbLabel->setCurrentIndex(panel.cbLabel->findText("WIDE"));
    panel.edValueMatch->setText("1h");
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    EXPECT_TRUE(area.requests.empty());
}

TEST_F(CursorMoveTest, PulseConditionsShowTheirFieldsAndSendBothTimes)
{
    panel.cbMoveType->setCurrentIndex(3);
    // Condition 6 works with two times, so both captions and the second field have to appear.
    panel.cbTimeCondition->setCurrentIndex(6);
    EXPECT_EQ(panel.lbConditionText->text(), "T1 = ");
    EXPECT_EQ(panel.lbConditionText2->text(), "T2 = ");
    EXPECT_TRUE(panel.edPulseTime2->isVisible());
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    ASSERT_EQ(Last().kind, "pulse");
    // Label index 0, pulse type 0, condition 6, then both times in picoseconds. The test typed
    // neither time, so 10,000,000 and 100,000,000 come from the panel's own starting values.
    EXPECT_EQ(Last().args, (QVariantList{0, 0, 6, qlonglong(10000000), qlonglong(100000000)}));

    panel.cbTimeCondition->setCurrentIndex(4);
    EXPECT_EQ(panel.lbConditionText->text(), " ");
    EXPECT_FALSE(panel.edPulseTime2->isVisible());
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    // With the second field hidden its time goes out as 0, not as the value left over from
    // condition 6.
    EXPECT_EQ(Last().args.at(4).toLongLong(), 0);

    // The pulse type shows only for a channel label, and follows the label only on the next change.
    panel.cbLabel_Pulse->setCurrentIndex(1);
    EXPECT_TRUE(panel.cbPulseType->isVisible());
    panel.cbTimeCondition->setCurrentIndex(0);
    EXPECT_FALSE(panel.cbPulseType->isVisible());

    panel.edPulseTime->setText("x");
    const size_t before = area.requests.size();
    QTest::mouseClick(panel.bnRight, Qt::LeftButton);
    EXPECT_EQ(area.requests.size(), before);
    EXPECT_EQ(panel.edPulseTime->styleSheet(), kRed);

    // Retranslating sets both condition captions again; they are checked here with condition 0
    // selected.
    panel.RetranslateUi();
    EXPECT_EQ(panel.lbConditionText->text(), ">");
    EXPECT_EQ(panel.lbConditionText2->text(), "<");
}

TEST_F(CursorMoveTest, SelectTimeConditionReducesTheUnit)
{
    // The cases fit dividing by 1000 while the number is above 1000 and divides evenly. 5,000,000
    // ps becomes 5 us, but 1e12 ps stops at 1000 ms, 1000 ps stays as it is, and 1500 ps does not
    // become 1.5 ns.
    const std::tuple<qint64, const char *, const char *> cases[] = {
        {5000000, "5", "us"}, {1000000000000, "1000", "ms"}, {2000000000000, "2", "s"}, {1000, "1000", "ps"},
        {1500, "1500", "ps"}};
    for (auto [ps, text, unit] : cases) {
        ASSERT_TRUE(panel.SelectTimeCondition(ps));
        EXPECT_EQ(panel.cbMoveType->currentIndex(), 1);
        EXPECT_EQ(panel.edTimePeriod->text(), text) << ps;
        EXPECT_EQ(panel.cbTimeUnit->currentText(), unit) << ps;
    }
}

TEST_F(CursorMoveTest, RemoteSelectionsAndMoves)
{
    // Channel 9 belongs to DATA, so no item has this text; the next call fails because 3 is not an
    // edge count on offer.
    EXPECT_FALSE(panel.SelectEdgeCondition("CLK(CH9)", 8, 0));
    EXPECT_FALSE(panel.SelectEdgeCondition("CLK(CH3)", 3, 0));
    ASSERT_TRUE(panel.SelectEdgeCondition("DATA(CH9)", 16, 2));
    EXPECT_EQ(panel.cbChannel->currentData().toInt(), 9);
    EXPECT_EQ(panel.cbEdgeCount->currentText(), "x 16");
    // Label names are matched with case, so "data" does not find DATA.
    EXPECT_FALSE(panel.SelectValueCondition("data", "1h"));
    EXPECT_FALSE(panel.SelectPulseCondition("I2C", 0, 0, 10, 0));   // decode labels have no pulse search

    // A move needs a cursor from 0 to 25, a count of at least 1 and a group that ends by Z: 25
    // with 1 fits, 25 with 2 would need a cursor 26.
    const std::tuple<int, int, bool> moves[] = {{25, 1, true}, {25, 2, false}, {0, 0, false}, {-1, 1, false}, {26, 1, false}};
    for (auto [cursor, count, ok] : moves) {
        const size_t before = area.requests.size();
        EXPECT_EQ(panel.MoveCursorsRemote(true, cursor, count), ok) << cursor << " " << count;
        EXPECT_EQ(area.requests.size(), before + (ok ? 1 : 0));
    }
    // The refused calls must leave the selection where the one accepted move put it. That move's
    // first argument was true, which means left.
    EXPECT_EQ(panel.SelectedCursor(), 25);
    EXPECT_FALSE(Last().right);
    ASSERT_TRUE(panel.MoveCursorsRemote(false, 3, 4));
    EXPECT_TRUE(Last().right);
    // A remote move also writes its count into the panel's spin box, so screen and remote state
    // agree.
    EXPECT_EQ(panel.spCursorCount->value(), 4);
}

TEST_F(CursorMoveTest, TheCursorMenuDrawsEachCursorsColour)
{
    ASSERT_EQ(panel.CursorMenu()->actions().size(), 26);
    EXPECT_EQ(panel.CursorMenu()->actions().at(2)->text(), "Cursor C");
    const QImage icon = panel.CursorMenu()->actions().at(0)->icon().pixmap(20, 20).toImage();
    // The icon's corner stays transparent, so the menu background shows around the cursor shape.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_NE(qAlpha(icon.pixel(5, 14)), 0);   // inside the cursor's shape, off its letter
    // Choosing a cursor does not restart a multi-cursor run.
    PressMultiRight();
    // The flag has to be down before a cursor is chosen, or the same check after the choice would
    // show nothing.
    EXPECT_FALSE(panel.RestartFlag());
    ChooseCursor(7);
    EXPECT_FALSE(panel.RestartFlag());
    EXPECT_EQ(panel.SelectedCursor(), 7);
}

} // namespace
