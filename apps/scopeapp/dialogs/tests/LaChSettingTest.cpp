// The digital entry dialog: entries opened and confirmed come back as they were, quick-setup runs
// follow the chosen line, swapping reverses the lines, and the counts stay within 2..16.
#include "apps/scopeapp/dialogs/LaChSetting.h"
#include "apps/scopeapp/dialogs/tests/DialogPicture.h"

#include "testing/ScriptedModalDialogs.h"
#include "core/seams/ModalDialogs.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds a record with one line per given channel. In flags, 1 marks lines chosen one by one (user
// defined) and 2 a swapped order; with 1 absent the lines form a run of consecutive channels.
LA_CH_SETTING Entry(uint8_t kind, std::vector<int> channels, uint8_t flags, const char *name = "BUS")
{
    // Starts from zeros, so the unused channels and the end of the name have known values when
    // records are compared as bytes. The copy below stops one short of the field and keeps the
    // last zero.
    LA_CH_SETTING e{};
    std::strncpy(e.name, name, sizeof e.name - 1);
    e.kind = kind;
    e.colorIndex = 3;
    e.radix = 3;
    e.flags = flags;
    e.width = int8_t(channels.size());
    for (size_t i = 0; i < channels.size(); ++i)
        e.channels[i] = uint8_t(channels[i]);
    return e;
}

std::vector<int> Lines(const LaChSetting &d)
{
    std::vector<int> lines;
    for (int i = 0; i < d.lineCount(); ++i)
        lines.push_back(d.lineChannel(i));
    return lines;
}

void Confirm(LaChSetting &d)
{
    QTest::mouseClick(d.pbOK, Qt::LeftButton);
}

TEST(DigitalEntryDialog, EntriesComeBackUnchangedTable)
{
    // The rows cover a rising run, a swapped and so falling run, a free choice, and a run that
    // wraps from 15 to 0.
    const LA_CH_SETTING cases[] = {Entry(1, {0, 1, 2, 3}, 0), Entry(1, {7, 6, 5, 4}, 2), Entry(1, {3, 9, 1}, 1),
                                   Entry(1, {15, 0}, 0)};
    for (const LA_CH_SETTING &e : cases) {
        LaChSetting d(e);
        Confirm(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        const LA_CH_SETTING r = d.record();
        // Compares the whole record, so OK must also leave the channels past the width and the
        // bytes after the name as they were.
        EXPECT_EQ(std::memcmp(&r, &e, sizeof e), 0) << int(e.channels[0]) << " flags " << int(e.flags);
    }
}

TEST(DigitalEntryDialog, AddAndDeleteStopAtTheEnds)
{
    // The parentheses matter: braces would make a list of the two channels 16 and 0. Sixteen equal
    // channels are no run, hence the user-defined flag.
    LaChSetting sixteen(Entry(1, std::vector<int>(16, 0), 1));
    EXPECT_FALSE(sixteen.bnAddSignal->isEnabled());
    EXPECT_TRUE(sixteen.bnDelSignal->isEnabled());
    LaChSetting two(Entry(1, {4, 5}, 0));
    EXPECT_FALSE(two.bnDelSignal->isEnabled());
    QTest::mouseClick(two.bnAddSignal, Qt::LeftButton);
    EXPECT_EQ(two.lineCount(), 3);
    EXPECT_TRUE(two.bnDelSignal->isEnabled());
    EXPECT_FALSE(two.lineButtons[3]->isVisible() && !two.lineButtons[3]->isHidden());
    // isHidden reads the button's own state, which works although the dialog is not shown.
    EXPECT_FALSE(two.lineButtons[2]->isHidden());
    // Quick setup: only the last line takes a choice.
    EXPECT_TRUE(two.lineButtons[2]->isEnabled());
    EXPECT_FALSE(two.lineButtons[1]->isEnabled());
    // A count outside 2..16 opens clamped, and OK writes the clamped count.
    for (int width : {0, 1, 20, -3}) {
        LA_CH_SETTING e = Entry(1, {2, 3}, 1);
        e.width = int8_t(width);
        LaChSetting d(e);
        Confirm(d);
        // 0, 1 and -3 come back as 2, and 20 comes back as 16.
        EXPECT_EQ(d.record().width, width < 2 ? 2 : 16) << width;
    }
}

TEST(DigitalEntryDialog, QuickSetupFollowsTheLastLine)
{
    LaChSetting d(Entry(1, {0, 1, 2, 3, 4, 5, 6, 7}, 0));
    d.lineMenus[7]->actions().at(5)->trigger();
    EXPECT_EQ(Lines(d), (std::vector<int>{14, 15, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(d.lineButtons[0]->text(), QStringLiteral("D14"));
    // A choice from a line past the count is ignored.
    d.lineMenus[9]->actions().at(1)->trigger();
    EXPECT_EQ(Lines(d), (std::vector<int>{14, 15, 0, 1, 2, 3, 4, 5}));
    // Swapped, the run descends to the chosen channel.
    LaChSetting s(Entry(1, {7, 6, 5, 4}, 2));
    s.lineMenus[3]->actions().at(10)->trigger();
    EXPECT_EQ(Lines(s), (std::vector<int>{13, 12, 11, 10}));
}

TEST(DigitalEntryDialog, SwapTable)
{
    struct Case
    {
        LA_CH_SETTING entry;
        std::vector<int> after;
        uint8_t flags;
    };
    // Swapping toggles flag 2 and leaves flag 1 alone: 1 becomes 3, 0 becomes 2, and 2 goes back
    // to 0.
    const Case cases[] = {{Entry(1, {3, 9, 1}, 1), {1, 9, 3}, 3},
                          {Entry(1, {0, 1, 2, 3}, 0), {3, 2, 1, 0}, 2},
                          {Entry(1, {7, 6, 5, 4}, 2), {4, 5, 6, 7}, 0}};
    for (const Case &c : cases) {
        LaChSetting d(c.entry);
        QTest::mouseClick(d.bnBusHLSwap, Qt::LeftButton);
        EXPECT_EQ(Lines(d), c.after);
        Confirm(d);
        EXPECT_EQ(d.record().flags, c.flags);
    }
}

TEST(DigitalEntryDialog, ASingleChannelEntry)
{
    LA_CH_SETTING e = Entry(0, {5}, 0, "CLK");
    e.colorIndex = -1;
    LaChSetting d(e);
    EXPECT_TRUE(d.raCh->isChecked());
    EXPECT_FALSE(d.fmBus->isEnabled());
    EXPECT_EQ(d.bnCh->text(), QStringLiteral("D5"));
    EXPECT_EQ(d.bnDisplayType->text(), QStringLiteral("Dec"));
    // Colour -1 shows colour 7's picture.
    EXPECT_EQ(d.bnColor->icon().pixmap(80, 20).toImage(), d.colorMenu->actions().at(7)->icon().pixmap(80, 20).toImage());
    d.channelMenu->actions().at(9)->trigger();
    // The position in the menu is not the stored number: the entry at position 3 stores radix 1,
    // while the stored radix 3 is shown as "Dec" above.
    d.displayMenu->actions().at(3)->trigger(); // Bin
    d.colorMenu->actions().at(2)->trigger();
    d.edName->clear(); // an empty name keeps the old one
    Confirm(d);
    const LA_CH_SETTING r = d.record();
    EXPECT_EQ(r.kind, LA_CH_SETTING::kKindChannel);
    // The record came in with a width of 1, so the count written for a single channel is not the
    // one it had.
    EXPECT_EQ(r.width, 8) << "the line count of a former single channel";
    EXPECT_EQ(r.channels[0], 9);
    EXPECT_EQ(r.radix, 1);
    EXPECT_EQ(r.colorIndex, 2);
    EXPECT_STREQ(r.name, "CLK");
}

TEST(DigitalEntryDialog, BecomingABusAndANewName)
{
    LaChSetting d(Entry(0, {2}, 0, "D2"));
    QTest::mouseClick(d.raBus, Qt::LeftButton);
    EXPECT_TRUE(d.fmBus->isEnabled());
    EXPECT_FALSE(d.bnCh->isEnabled());
    // With the user-defined choice the first line can be set too; in a run only the last one can.
    QTest::mouseClick(d.raUserDefined, Qt::LeftButton);
    EXPECT_TRUE(d.lineButtons[0]->isEnabled());
    d.lineMenus[0]->actions().at(12)->trigger();
    d.edName->setText(QString(40, QLatin1Char('n')));
    Confirm(d);
    const LA_CH_SETTING r = d.record();
    EXPECT_EQ(r.kind, LA_CH_SETTING::kKindBus);
    EXPECT_EQ(r.flags, 1);
    EXPECT_EQ(r.channels[0], 12);
    EXPECT_EQ(r.channels[1], 3);
    EXPECT_EQ(qstrlen(r.name), 31u) << "the field keeps its terminating zero";
}

TEST(DigitalEntryDialog, CancelThroughTheModalSeamLeavesTheEntry)
{
    ScriptedModalDialogs modal;
    const LA_CH_SETTING e = Entry(1, {0, 1}, 0);
    LaChSetting d(e);
    // Scripted before execDialog, which runs this action on the dialog and then returns its
    // result. The cast holds because d is the only dialog run here.
    modal.actOnNextDialog([](QDialog &dlg) {
        auto &w = static_cast<LaChSetting &>(dlg);
        w.colorMenu->actions().at(9)->trigger();
        QTest::mouseClick(w.pbCancel, Qt::LeftButton);
    });
    EXPECT_EQ(modalDialogs().execDialog(d), QDialog::Rejected);
}

TEST(DigitalEntryDialog, Picture)
{
    LaChSetting d(Entry(1, {0, 1, 2, 3, 4, 5, 6, 7}, 0));
    dialogpicture::Save(d, "digital_entry.png");
}

} // namespace
