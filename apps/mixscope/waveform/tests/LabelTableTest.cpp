// The label table: default names and channels, unique names, the table limit, the channel mask
// and the change notices of deletes.
#include "ViewFixture.h"

#include "testing/ScriptedModalDialogs.h"

#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives the tests two shortcuts: labels go in through the view's own onAddLabel, and names are
// read back from its table, so a check sees the name as stored, not as asked for.
class LabelTable : public ViewTest
{
protected:
    QString Name(int i) { return QString::fromUtf8(m_view->LabelTable()[i].szName); }
    bool Add(const char *name, int kind, std::initializer_list<int32_t> ch)
    {
        CHINFO l;
        // The limit of 31 is also the length of the longest name the tests ask for, so that name
        // goes in whole.
        std::strncpy(l.szName, name, 31);
        l.iType = kind;
        std::vector<int32_t> list(ch);
        l.SetChannels(list.data(), int32_t(list.size()));
        l.iHeight = 30;
        return m_view->onAddLabel(&l);
    }
};

TEST_F(LabelTable, DefaultLabelsFollowTheLastChannelOrBus)
{
    MakeView(16);
    ASSERT_TRUE(m_view->onAddDefaultLabel());
    EXPECT_EQ(Name(0), "CH-00");
    EXPECT_EQ(m_view->SelectedLabel(), 0);
    // The next default channel follows the last one in the newest label, not the number of labels:
    // the bus ends at 11, so row 2 becomes CH-12.
    Add("BUS", kLabelGroup, {4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_TRUE(m_view->onAddDefaultLabel());
    EXPECT_EQ(Name(2), "CH-12");
    // 15 is the last of 16 channels, so the next default wraps to channel 0. CH-00 is taken by row
    // 0, hence CH-00(1) in row 4, and the count goes on from there with CH-01.
    Add("CH-15", kLabelSignal, {15});
    ASSERT_TRUE(m_view->onAddDefaultLabel());
    EXPECT_EQ(Name(4), "CH-00(1)");
    EXPECT_EQ(m_view->LabelTable()[4].Channel(0), 0);
    ASSERT_TRUE(m_view->onAddDefaultLabel());
    EXPECT_EQ(Name(5), "CH-01");
}

TEST_F(LabelTable, NamesAreMadeUnique)
{
    MakeView(16);
    // The cases share one table, so their order matters. A bracketed number at the end is dropped
    // before a free name is sought: Data(3) is stored as Data, then Data() finds Data taken and
    // gets (1). 3a is not a number, so that name stays whole. A repeat of the 31-character name
    // keeps 25 characters before its suffix.
    const struct {
        const char *add;
        const char *stored;
    } cases[] = {{"CH-00", "CH-00"}, {"CH-00", "CH-00(1)"}, {"CH-00", "CH-00(2)"}, {"Data(3)", "Data"},
                 {"Data()", "Data(1)"}, {"Data(3a)", "Data(3a)"},
                 {"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz01234"},
                 {"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxy(1)"}};
    int i = 0;
    for (const auto &c : cases) {
        ASSERT_TRUE(Add(c.add, kLabelSignal, {0}));
        EXPECT_EQ(Name(i++), QString::fromLatin1(c.stored)) << c.add;
    }
}

TEST_F(LabelTable, TheTableHoldsTwoHundredAndFiftyLabels)
{
    MakeView(16);
    // The modulo keeps each channel within the 16 the view has.
    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE(Add("L", kLabelSignal, {i % 16}));
    EXPECT_FALSE(Add("L", kLabelSignal, {0}));
    EXPECT_FALSE(m_view->onAddDefaultLabel());
    EXPECT_EQ(m_view->LabelCount(), 250);
}

TEST_F(LabelTable, ChannelMaskFoldsChannelsAboveOneHundredAndTwentyEight)
{
    // Each pair is a view size and a channel. With 32, channel 70 lands on bit 70 - 64 = 6 of the
    // second word. With 256, channel 200 first folds to 200 - 128 = 72, which is bit 8 of that
    // word.
    for (const auto &c : {std::make_pair(32, 70), std::make_pair(256, 200)}) {
        MakeView(c.first);
        QSignalSpy mask(m_view, &WaveformArea::sig_ChannelMaskUpdate_128);
        Add("X", kLabelSignal, {c.second});
        ASSERT_FALSE(mask.isEmpty());
        EXPECT_EQ(mask.last()[0].toULongLong(), 0u);
        EXPECT_EQ(mask.last()[1].toULongLong(), uint64_t(1) << (c.first == 32 ? 6 : 8)) << c.first;
    }
}

TEST_F(LabelTable, DeletingTwoSelectedLabelsSendsOneNotice)
{
    MakeView(16);
    for (int i = 0; i < 4; ++i)
        m_view->onAddDefaultLabel();
    m_view->SelectLabels({1, 3});
    // Created after the labels are added and selected, so that the count covers the delete alone.
    QSignalSpy notices(m_view, &WaveformArea::sig_LabelUpdate);
    ScriptedModalDialogs dialogs;
    // Has to be set before the delete, because the modal box would otherwise wait for a click. The
    // button is found by its visible text.
    dialogs.actOnNextDialog([](QDialog &box) {
        for (QPushButton *b : box.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Yes"))
                b->click();
    });
    m_view->onDeleteBnClicked();
    EXPECT_EQ(notices.count(), 1);
    ASSERT_EQ(m_view->LabelCount(), 2);
    EXPECT_EQ(Name(0), "CH-00");
    EXPECT_EQ(Name(1), "CH-02");
}

// A device's label set opens at CH-00 (a single label added later scrolls itself into view) and
// is announced once, as a whole.
TEST_F(LabelTable, ADevicesLabelSetStartsAtItsFirstRowWithOneNotice)
{
    MakeView(16);
    QSignalSpy notices(m_view, &WaveformArea::sig_LabelUpdate);
    ASSERT_TRUE(m_view->onAddLabels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {0, 1}));
    // Without a scroll range the value would be 0 in any case, and the next check would prove
    // nothing.
    ASSERT_GT(m_view->VScrollBar()->maximum(), 0) << "the rows should not fit the view";
    EXPECT_EQ(m_view->VScrollBar()->value(), 0);
    EXPECT_EQ(notices.count(), 1);
    ASSERT_TRUE(m_view->onAddDefaultLabel());
    // The 16 and 2 entries above fill rows 0 to 17, so the default label is row 18.
    EXPECT_EQ(m_view->VScrollBar()->value(), std::max(0, m_view->VScrollBar()->maximum() - m_view->LabelTable()[18].iHeight));
}

TEST_F(LabelTable, NothingIsDeletedWhileADecodeRuns)
{
    MakeView(16);
    m_view->onAddDefaultLabel();
    m_view->SetDecodeRunning(1);
    ScriptedModalDialogs dialogs;
    m_view->onDeleteBnClicked();
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    m_view->onDelLabelOptionClicked(2);
    EXPECT_EQ(m_view->LabelCount(), 1);
    // Ends the decode so that the calls below are refused for their index and not for the running
    // decode.
    m_view->SetDecodeRunning(0);
    // An index past the labels in use changes nothing.
    m_view->onDelLabel(5);
    // 250 is the first index past a full table, whose last row is 249.
    m_view->onDelLabel(250);
    EXPECT_EQ(m_view->LabelCount(), 1);
}

} // namespace
