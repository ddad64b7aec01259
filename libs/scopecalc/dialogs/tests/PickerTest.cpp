// The measurement picker under real clicks and keys: its groups and types, the page of the chosen
// type, Add, OK and Cancel as the host sees them; and the measurement lists built without it.
#include "libs/scopecalc/dialogs/JxMeasSettings.h"
#include "libs/scopecalc/dialogs/VirtualMeasSettings_UI.h"

#include "libs/scopecalc/MeasSettingsRecords.h"

#include "DialogTestHelpers.h"
#include "common/pictures/Pictures.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace picker_cases {

// The callbacks are plain functions without a context pointer, so what the host would receive
// lands here. SetUp empties both, which lets a test compare exact call counts.
QList<MEAS_SETTINGS> g_applied;
int g_notified = 0;
void Apply(const MEAS_SETTINGS &settings) { g_applied << settings; }
void Notify() { ++g_notified; }

// Each test starts from a visible picker whose host already holds one entry, VMax of type 2. That
// entry comes first in the lists handed over, so one Add gives two entries and two Adds give
// three.
class Picker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitPictures();
        g_applied.clear();
        g_notified = 0;
        param = ParamWithChannels(4);
        MeasItem existing;
        existing.type = 2;
        existing.name = "VMax";
        param.listMeasItem = {existing};
        param.listMeasState = {0};
        // When SetUp runs again inside a test, the new dialog is built before the old one is
        // deleted, so the two view pointers have to be looked up after this line.
        dialog = std::make_unique<JxMeasSettings>(QFont(), param, Apply, Notify);
        dialog->show();
        types = dialog->findChild<QListView *>("TypeList");
        items = dialog->findChild<QListView *>("ItemList");
    }

    QStringList Rows(QListView *view) const
    {
        QStringList rows;
        for (int r = 0; view->model() && r < view->model()->rowCount(); ++r)
            rows << view->model()->index(r, 0).data().toString();
        return rows;
    }
    // visualRect is in viewport coordinates and the viewport receives the mouse, so the click goes
    // there and not to the view itself. The row has to be in sight.
    void ClickRow(QListView *view, int row)
    {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The search is by the base class, but metaObject is virtual and names the actual page, such
    // as JxMeasFreq. Without a page the result is empty.
    QString PageClass() const
    {
        auto *page = dialog->findChild<VirtualMeasSettings_UI *>();
        return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
    }
    void Press(const char *button) { QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton); }

    CtrlPanelParam param;
    std::unique_ptr<JxMeasSettings> dialog;
    QListView *types = nullptr;
    QListView *items = nullptr;
};

TEST_F(Picker, OpensOnAllAndFrequency)
{
    EXPECT_EQ(Rows(types), (QStringList{"All", "Vertical", "Time", "Counter"}));
    EXPECT_EQ(types->currentIndex().row(), 0);
    const QStringList all = Rows(items);
    // 29 is the sum of the groups: 15 vertical, 11 time and 3 counter types.
    ASSERT_EQ(all.size(), 29);
    EXPECT_EQ(all.first(), "Frequency");
    EXPECT_EQ(all.last(), "Slew Rate");
    EXPECT_EQ(items->currentIndex().data().toString(), "Frequency");
    EXPECT_EQ(PageClass(), "JxMeasFreq");
    const QPixmap picture = dialog->findChild<QLabel *>("lbPic")->pixmap(Qt::ReturnByValue);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.toImage(), QPixmap(":/Measure/res/Measure/Freq.png").toImage());
    // isVisible is false for any child of a hidden window, so this check means something because
    // SetUp has shown the dialog.
    EXPECT_FALSE(dialog->findChild<QGroupBox *>("gbTimeRange")->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Measurement");
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
    SaveGrab(dialog.get(), "picker_all");
}

TEST_F(Picker, CounterListsTheThreeCountsAndShowsEdgeCount)
{
    ClickRow(types, 3);
    EXPECT_EQ(Rows(items), (QStringList{"Edge Count", "High Pulse Count", "Low Pulse Count"}));
    EXPECT_EQ(PageClass(), "JxMeasEdgeCount");
    SaveGrab(dialog.get(), "picker_counter");
    // A child that joins a visible parent stays hidden until it is shown, so the right class alone
    // does not prove that the user sees the page.
    EXPECT_TRUE(dialog->findChild<VirtualMeasSettings_UI *>()->isVisible());
    ClickRow(items, 2);
    EXPECT_EQ(PageClass(), "JxMeasLowCount");
    const QPixmap picture = dialog->findChild<QLabel *>("lbPic")->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(picture.toImage(), QPixmap(":/Measure/res/Measure/NPulseCount.png").toImage());
}

TEST_F(Picker, EachGroupHasItsTypes)
{
    struct Group
    {
        int row;
        int count;
        const char *first;
        const char *page;
        const char *grab;
    };
    // All comes last although it is the opening group: coming back to it must restore the 29 rows
    // and Frequency. Its null grab name skips the picture.
    for (const Group &g : {Group{1, 15, "VMax", "JxMeasVMax", "picker_vertical"},
                           Group{2, 11, "Frequency", "JxMeasFreq", "picker_time"},
                           Group{0, 29, "Frequency", "JxMeasFreq", nullptr}}) {
        ClickRow(types, g.row);
        const QStringList rows = Rows(items);
        EXPECT_EQ(rows.size(), g.count);
        EXPECT_EQ(rows.value(0), g.first);
        EXPECT_EQ(PageClass(), g.page);
        if (g.grab)
            SaveGrab(dialog.get(), g.grab);
    }
    ClickRow(types, 1);
    EXPECT_EQ(Rows(items).mid(9, 4), (QStringList{"Positive Overshoot", "Negative Overshoot", "Rise Preshoot",
                                                  "Fall Preshoot"}));
}

TEST_F(Picker, KeysMoveThroughGroupsAndTypes)
{
    items->setFocus();
    QTest::keyClick(items, Qt::Key_Down);
    EXPECT_EQ(PageClass(), "JxMeasPeriod");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(Rows(items).value(0), "VMax");
    EXPECT_EQ(PageClass(), "JxMeasVMax");
}

TEST_F(Picker, AddTwiceHandsOverOneMoreEntryEachTime)
{
    ClickRow(types, 3);
    ClickRow(items, 1); // High Pulse Count
    Press("btnAdd");
    ASSERT_EQ(g_applied.size(), 1);
    EXPECT_EQ(g_applied[0].listMeasItem.size(), 2);
    // The hand-over carries the whole list, not just the addition: 0 marks an entry held before
    // and 1 the one just added.
    EXPECT_EQ(g_applied[0].listMeasState, (QList<int32_t>{0, 1}));
    EXPECT_EQ(g_applied[0].listMeasItem[1].type, 26);
    EXPECT_EQ(g_applied[0].listMeasItem[1].name, "High Pulse Count");
    EXPECT_EQ(g_applied[0].listMeasItem[1].source1, 0);
    EXPECT_EQ(g_notified, 1);
    Press("btnAdd");
    ASSERT_EQ(g_applied.size(), 2);
    EXPECT_EQ(g_applied[1].listMeasItem.size(), 3);
    // The same settings added again make a third entry, and the 1 of the first Add has dropped to
    // 0, so just the newest is marked.
    EXPECT_EQ(g_applied[1].listMeasState, (QList<int32_t>{0, 0, 1}));
    EXPECT_EQ(g_notified, 2);
    // The dialog's own list has its marks cleared after the hand-over: the callback saw {0, 0, 1},
    // the dialog keeps {0, 0, 0}.
    EXPECT_EQ(dialog->GetMeasSettings().listMeasState, (QList<int32_t>{0, 0, 0}));
    EXPECT_TRUE(dialog->isVisible()) << "Add keeps the picker open";
}

TEST_F(Picker, CancelAfterAddKeepsThemAndCallsNothing)
{
    ScriptedModalDialogs seam;
    seam.actOnNextDialog([this](QDialog &) {
        Press("btnAdd");
        Press("btnClose");
    });
    modalDialogs().execDialog(*dialog);
    ASSERT_EQ(g_applied.size(), 1);
    EXPECT_EQ(g_applied[0].listMeasItem.size(), 2);
    // The one call belongs to Add; Cancel neither takes the entry back nor notifies again.
    EXPECT_EQ(g_notified, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(Picker, OkAddsTheSettingsShownAndCloses)
{
    auto *page = dialog->findChild<VirtualMeasSettings_UI *>();
    auto *high = page->findChild<QToolButton *>("btnThreshold_High");
    for (QAction *a : high->menu()->actions())
        if (a->text() == "20%")
            a->trigger();
    Press("btnOK");
    ASSERT_EQ(g_applied.size(), 1);
    const MeasItem &added = g_applied[0].listMeasItem.last();
    EXPECT_EQ(added.type, 0);
    EXPECT_EQ(added.name, "Frequency");
    // Percent levels are stored as fractions, so 20% arrives as 0.2.
    EXPECT_DOUBLE_EQ(added.levels1[0], 0.2);
    EXPECT_FALSE(dialog->isVisible());
}

// OK after Add: the measurement shown is added unless the last Add handed over that very one.
TEST_F(Picker, OkAfterAddAddsOnlyWhatTheAddDidNotHandOver)
{
    struct Row
    {
        const char *name;
        // The lambdas reach the dialog and its views through the fixture when they run, not when
        // the table is built, so they act on the dialog of their own row.
        std::function<void()> steps;   // what the user does before OK
        QList<int32_t> types;          // the types of the entries the host holds in the end
        int handOvers;                 // calls of the apply callback
    };
    auto add = [this] { Press("btnAdd"); };
    // The expected lists begin with the held VMax, type 2. Add then OK stays at {2, 0} with one
    // call because OK finds nothing new; a change of type or threshold after the Add makes OK hand
    // over a second time, giving {2, 0, 1} or {2, 0, 0}.
    const Row rows[] = {
        {"OK alone", [] {}, {2, 0}, 1},
        {"Add, then OK", add, {2, 0}, 1},
        {"Add twice, then OK", [&] { add(); add(); }, {2, 0, 0}, 2},
        {"Add, another type, then OK", [&] { add(); ClickRow(items, 1); /* Period */ }, {2, 0, 1}, 2},
        {"Add, another threshold, then OK",
         [&] {
             add();
             auto *high = dialog->findChild<VirtualMeasSettings_UI *>()->findChild<QToolButton *>("btnThreshold_High");
             for (QAction *a : high->menu()->actions())
                 if (a->text() == "20%")
                     a->trigger();
         },
         {2, 0, 0}, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Called by hand to give each row a new dialog and zeroed counters; otherwise entries and
        // calls of the rows before would add up.
        SetUp();
        row.steps();
        Press("btnOK");
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_EQ(g_applied.size(), row.handOvers);
        QList<int32_t> held;
        for (const MeasItem &m : g_applied.last().listMeasItem)
            held << m.type;
        EXPECT_EQ(held, row.types);
        EXPECT_EQ(g_notified, row.handOvers);
    }
}

// ---- Lists without the dialog.

TEST(MeasLists, AllMeasurementsOnEveryChannel)
{
    const MEAS_SETTINGS four = JxMeasSettings::GetAllMeasSettings(4);
    ASSERT_EQ(four.listMeasItem.size(), 116);
    ASSERT_EQ(four.listMeasState.size(), 116);
    EXPECT_EQ(four.listMeasState.count(1), 116);
    for (int i = 0; i < 116; ++i) {
        const MeasItem &e = four.listMeasItem[i];
        // Entries run channel by channel, so the index is 29 * channel + type: 50 is type 21 on
        // channel index 1.
        EXPECT_EQ(e.source1, i / 29);
        EXPECT_EQ(e.type, i % 29);
        EXPECT_EQ(e.twoSources, e.type == 21 || e.type == 24) << i;
    }
    // The second source is the next channel, wrapping after the last: 0 pairs with 1, 2 with 3 and
    // 3 with 0.
    EXPECT_EQ(four.listMeasItem[21].source2, 1);           // Delay of channel 1
    EXPECT_EQ(four.listMeasItem[3 * 29 + 21].source2, 0);  // Delay of channel 4
    EXPECT_EQ(four.listMeasItem[2 * 29 + 24].source2, 3);  // Phase of channel 3
    EXPECT_EQ(four.listMeasItem[28].name, "Slew Rate");
    EXPECT_TRUE(JxMeasSettings::GetAllMeasSettings(0).listMeasItem.isEmpty());
    EXPECT_TRUE(GetAllMeasSettings(-3).listMeasState.isEmpty());
}

struct SingleCase
{
    int channel;
    int type;
    int count;
    bool rising;
    int source2;
    int edge;
};

class SingleMeas : public ::testing::TestWithParam<SingleCase>
{
};

TEST_P(SingleMeas, OneEntryMarkedAdded)
{
    const SingleCase c = GetParam();
    const MEAS_SETTINGS s = JxMeasSettings::GetSingleMeasSettings(c.channel, c.type, c.count, c.rising);
    ASSERT_EQ(s.listMeasItem.size(), 1);
    EXPECT_EQ(s.listMeasState, QList<int32_t>{1});
    const MeasItem &e = s.listMeasItem[0];
    EXPECT_EQ(e.source1, c.channel);
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.source2, c.source2);
    EXPECT_EQ(e.edge1, c.edge);
    EXPECT_EQ(e.edge2, c.edge);
    EXPECT_EQ(e.twoSources, c.type == 21 || c.type == 24);
}

// Channel 3 of 4 wraps to 0 for type 21. Rising gives edge 2 and falling edge 1 in the two-source
// rows, while the type 0 row keeps 2 although rising is false, and has -1 for the source it does
// not use.
INSTANTIATE_TEST_SUITE_P(Cases, SingleMeas,
                         ::testing::Values(SingleCase{3, 21, 4, true, 0, 2}, SingleCase{1, 21, 4, true, 2, 2},
                                           SingleCase{1, 21, 4, false, 2, 1}, SingleCase{0, 24, 2, false, 1, 1},
                                           SingleCase{2, 0, 4, false, -1, 2}));

} // namespace
