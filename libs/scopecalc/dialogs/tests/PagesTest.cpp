// The per-type pages' load and store cases, one table per family. Every case runs twice: on a page
// made by the shared by-type registry (loaded, worked, stored into the entry), and inside the
// edit dialog made for a list holding the entry (worked, OK, the entry read back from what the
// dialog hands over).
#include "libs/scopecalc/dialogs/JxMeasEdit_UI.h"
#include "libs/scopecalc/dialogs/MeasPages.h"

#include "DialogTestHelpers.h"
#include "testing/ScriptedModalDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

namespace pages_cases {

// Drives the measurement settings pages through tables of cases: prepare shapes an entry, work
// reads and operates widgets found by object name, and check examines the entry that comes out.
// The case builders return the tables, and the parameterized suite feeds each row to both run
// functions, which build a new page for it. The dialog run catches its result in two globals,
// because the dialog reports through a plain function. In both runs prepare must come before the
// page is made and check after the save. The plain tests at the end cover starting texts, class
// names, channel icons and translated texts.
struct PageCase
{
    const char *name;
    int type;
    // Runs after the entry's type is set and before the page exists, so it sees the default
    // MeasItem values and changes only the fields the case is about.
    std::function<void(MeasItem &)> prepare;      // the entry before loading
    // Gets the page as a bare QWidget, so it can reach widgets by object name only and the same
    // function serves the registry page and the dialog's page.
    std::function<void(QWidget *page)> work;      // checks what the page shows, then works it
    std::function<void(const MeasItem &)> check;  // the stored entry
    // Stays last with a default so that a row can leave it out; the level cases pass 12 for a long
    // list and 0 for an empty one.
    int channels = 4;
};

// Found by googletest through the argument's namespace. Without it a failing parameter would be
// printed as the raw bytes of the struct.
void PrintTo(const PageCase &c, std::ostream *os) { *os << c.name; }

// Looks through all descendants, not just direct children. A miss is recorded with the widget's
// name and null is returned, since the fatal ASSERT macros only work in functions returning void.
// Callers use the result at once, so the name has to exist on the page under test.
template <class W>
W *Child(QWidget *page, const char *name)
{
    W *w = page->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The button's text is the page's display of a level, for example "50%" for a fraction or "0.05V"
// for a voltage.
QString Text(QWidget *page, const char *button) { return Child<QToolButton>(page, button)->text(); }
// The default box is the first source; the delay and phase cases pass "cbChannel_2" for the
// second.
QString Channel(QWidget *page, const char *box = "cbChannel") { return Child<QComboBox>(page, box)->currentText(); }

// Picks a preset by its exact menu text and triggers the action directly, so no popup has to open
// and no nested event loop runs.
void Choose(QWidget *page, const char *button, const QString &preset)
{
    for (QAction *a : Child<QToolButton>(page, button)->menu()->actions())
        if (a->text() == preset) {
            a->trigger();
            // Leaving here matters: the failure below is reached only when no action matched.
            return;
        }
    ADD_FAILURE() << "no preset " << preset.toStdString();
}

// Sends a real mouse press and release, so the button goes through its own toggling and any
// exclusive grouping, which setChecked on a check box would not exercise in the same way.
void Click(QWidget *page, const char *name)
{
    QWidget *w = page->findChild<QWidget *>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    // Aims 5 pixels from the left edge at half height, where the indicator sits, because a check
    // box or radio button stretched by its layout ignores clicks in the blank space to the right
    // of its label.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

// Setting the index in code emits currentIndexChanged but not activated, so only page code that
// listens to the former, or reads the box on saving, notices the change.
void SelectIndex(QWidget *page, const char *box, int index) { Child<QComboBox>(page, box)->setCurrentIndex(index); }

// QAbstractButton is the common base of check boxes and radio buttons, so one helper reads both.
bool Checked(QWidget *page, const char *name) { return Child<QAbstractButton>(page, name)->isChecked(); }

// Leaves the entry at its defaults apart from the type, so such a case also pins down what a new
// MeasItem contains.
const auto kNothing = [](MeasItem &) {};
// Leaves the page alone, so check sees what loading and saving do by themselves.
const auto kJustLook = [](QWidget *) {};

// The registry's road: load, work, store into the same entry.
void RunOnRegistryPage(const PageCase &c)
{
    CtrlPanelParam param = ParamWithChannels(c.channels);
    MeasItem entry;
    entry.type = c.type;
    // Has to come before the page is made, because the entry's address goes to the factory as well
    // as to LoadSettings.
    c.prepare(entry);
    std::unique_ptr<VirtualMeasSettings_UI> page(CreateMeasPage(c.type, QFont(), &entry, &param));
    // Stops before the dereferences below when the registry has no page for the type.
    ASSERT_NE(page, nullptr);
    page->LoadSettings(&entry);
    // The time range cases expect the group box to be invisible; on this road that is asked for
    // here, since show() alone would otherwise decide it.
    page->SetTimeRangeVisible(false);
    page->show();
    c.work(page.get());
    // Saves over the entry that was loaded, so a field the page does not write still holds the
    // value from prepare. The cases that expect a field to be kept depend on this.
    page->SaveSettings(&entry);
    c.check(entry);
}

// Holds the settings from the latest callback and is not cleared between runs. The call count,
// which is reset for each run, is what proves that the contents are fresh.
MEAS_SETTINGS g_handed;
int g_calls = 0;
// A free function with no context argument, which is why the result has to travel through the
// globals. It copies the settings, so they can still be read after the callback returns.
void Handed(const MEAS_SETTINGS &settings)
{
    g_handed = settings;
    ++g_calls;
}

// The edit dialog's road: the entry at position 1 of three.
void RunInEditDialog(const PageCase &c)
{
    CtrlPanelParam param = ParamWithChannels(c.channels);
    MeasItem entry;
    entry.type = c.type;
    entry.name = "Mine";
    c.prepare(entry);
    MeasItem other;
    other.type = 2;
    other.name = "Other";
    // The neighbours on both sides are identical and differ from the entry in name, so a result
    // written to the wrong position shows up in the name checks.
    param.listMeasItem = {other, entry, other};
    param.listMeasState = {0, 0, 1};
    // Must be reset before the dialog can call back, or the count from an earlier case would make
    // the check for exactly one call fail.
    g_calls = 0;
    JxMeasEdit_UI dialog(QFont(), &param, 1, Handed);
    dialog.AddSettingsPage();
    dialog.show();
    // The page is asked for only after AddSettingsPage has run. A fatal failure here leaves this
    // function before work gets a null page.
    ASSERT_NE(dialog.settingsPage(), nullptr);
    c.work(dialog.settingsPage());
    // The callback has to run inside this click: the count is checked straight afterwards, with no
    // event processing in between.
    QTest::mouseClick(dialog.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    ASSERT_EQ(g_calls, 1);
    // Guards the indexed reads below, as at() must not be called beyond the end of the list.
    ASSERT_EQ(g_handed.listMeasItem.size(), 3);
    // The states went in as 0, 0, 1 and come out as 0, 3, 1: the edited position changes to 3 and
    // the neighbours keep theirs.
    EXPECT_EQ(g_handed.listMeasState, (QList<int32_t>{0, 3, 1}));
    EXPECT_EQ(g_handed.listMeasItem.at(0).name, "Other");
    EXPECT_EQ(g_handed.listMeasItem.at(1).name, "Mine");
    c.check(g_handed.listMeasItem.at(1));
}

// Empty because it only carries the parameter type. The families share it and are told apart by
// the prefix given at instantiation, as in PulseCount/PageCases.ThroughTheRegistry/0.
class PageCases : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PageCases, ThroughTheRegistry)
{
    RunOnRegistryPage(GetParam());
}

TEST_P(PageCases, ThroughTheEditDialog)
{
    // Declared before the dialog is made, so it is in place for the dialog's whole life and is
    // destroyed after it.
    ScriptedModalDialogs seam;
    RunInEditDialog(GetParam());
}

// ---- Pulse counts.

std::vector<PageCase> CountCases()
{
    std::vector<PageCase> cases;
    for (int type : {26, 27}) {
        // Only the case names depend on this; the expectations are the same for both types.
        const bool low = type == 27;
        // Slot 2 of levels1 is the mid level, next to high in slot 0 and low in slot 1. Mode 0
        // reads the number as a fraction, so the default 0.5 is shown as "50%".
        cases.push_back({low ? "LowCountDefault" : "HighCountDefault", type, kNothing,
                         [](QWidget *p) {
                             EXPECT_EQ(Channel(p), "Channel 1");
                             EXPECT_EQ(Text(p, "btnThreshold"), "50%");
                         },
                         [](const MeasItem &e) {
                             EXPECT_EQ(e.source1, 0);
                             EXPECT_DOUBLE_EQ(e.levels1[2], 0.5);
                             EXPECT_EQ(e.levelModes1[2], 0);
                         }});
        // Mode 1 makes the same kind of number a voltage: 0.05 is shown as "0.05V" and not as
        // "5%", and both number and mode come back unchanged.
        cases.push_back({low ? "LowCountVolts" : "HighCountVolts", type,
                         [](MeasItem &e) {
                             e.levels1[2] = 0.05;
                             e.levelModes1[2] = 1;
                         },
                         [](QWidget *p) { EXPECT_EQ(Text(p, "btnThreshold"), "0.05V"); },
                         [](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[2], 0.05);
                             EXPECT_EQ(e.levelModes1[2], 1);
                         }});
        // A stored range does not survive these pages. The entry goes in with flag0 set and 100 to
        // 200, the group box is unchecked, disabled and hidden, and saving writes false, -1 and
        // -1.
        cases.push_back({low ? "LowCountTimeRange" : "HighCountTimeRange", type,
                         [](MeasItem &e) {
                             e.flag0 = true;
                             e.rangeStart = 100;
                             e.rangeEnd = 200;
                         },
                         [](QWidget *p) {
                             auto *g = Child<QGroupBox>(p, "gbTimeRange");
                             EXPECT_FALSE(g->isChecked());
                             EXPECT_FALSE(g->isEnabled());
                             EXPECT_FALSE(g->isVisible());
                         },
                         [](const MeasItem &e) {
                             EXPECT_FALSE(e.flag0);
                             EXPECT_EQ(e.rangeStart, -1);
                             EXPECT_EQ(e.rangeEnd, -1);
                         }});
        // A preset writes the fraction and mode 0 to the mid slot: "20%" becomes 0.2 while the
        // high level stays at 0.9.
        cases.push_back({low ? "LowCountPreset" : "HighCountPreset", type, kNothing,
                         [](QWidget *p) { Choose(p, "btnThreshold", "20%"); },
                         [](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[2], 0.2);
                             EXPECT_EQ(e.levelModes1[2], 0);
                             EXPECT_DOUBLE_EQ(e.levels1[0], 0.9) << "only the mid level";
                         }});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(PulseCount, PageCases, ::testing::ValuesIn(CountCases()));

// ---- Levels.

std::vector<PageCase> LevelCases()
{
    std::vector<PageCase> cases;
    // The case names do not include the type, so a failure is located by its index. With four
    // cases per type, index 5 is 5 / 4 = 1, the second type in the list (3), and 5 % 4 = 1, its
    // second case.
    for (int type : {2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 20}) {
        // Sources count from zero while the box counts from one, so source1 = 1 is shown as
        // "Channel 2". The four items come from the default channel count.
        cases.push_back({"SecondChannel", type, [](MeasItem &e) { e.source1 = 1; },
                         [](QWidget *p) {
                             EXPECT_EQ(Channel(p), "Channel 2");
                             EXPECT_EQ(Child<QComboBox>(p, "cbChannel")->count(), 4);
                         },
                         [](const MeasItem &e) { EXPECT_EQ(e.source1, 1); }});
        // The page falls back to the first channel when the source is negative, and saving makes
        // that choice permanent: -1 becomes 0 although nobody touched the box.
        cases.push_back({"NoChannelShowsTheFirst", type, [](MeasItem &e) { e.source1 = -1; },
                         [](QWidget *p) { EXPECT_EQ(Channel(p), "Channel 1"); },
                         [](const MeasItem &e) { EXPECT_EQ(e.source1, 0); }});
        // Source 40 lies beyond the 12 channels and falls back to the first just as -1 does.
        // Choosing index 11 then stores 11. The level and edge, which this page has no business
        // with, must survive the save, while the time range is cleared.
        cases.push_back({"TwelfthChannel", type,
                         [](MeasItem &e) {
                             e.source1 = 40;
                             e.flag0 = true;
                             e.rangeStart = 5;
                             e.levels1[0] = 0.7;
                             e.edge1 = 1;
                         },
                         [](QWidget *p) {
                             EXPECT_EQ(Channel(p), "Channel 1");
                             SelectIndex(p, "cbChannel", 11);
                         },
                         [](const MeasItem &e) {
                             EXPECT_EQ(e.source1, 11);
                             EXPECT_FALSE(e.flag0);
                             EXPECT_EQ(e.rangeStart, -1);
                             EXPECT_EQ(e.rangeEnd, -1);
                             EXPECT_DOUBLE_EQ(e.levels1[0], 0.7);
                             EXPECT_EQ(e.edge1, 1);
                         },
                         12});
        // With no channels the box is empty and its current index is -1. That index must not be
        // written, so source1 keeps its 2; this differs from a bad source with channels present,
        // which is replaced by 0.
        cases.push_back({"NoChannelsKeepTheSource", type, [](MeasItem &e) { e.source1 = 2; },
                         [](QWidget *p) { EXPECT_EQ(Child<QComboBox>(p, "cbChannel")->count(), 0); },
                         [](const MeasItem &e) { EXPECT_EQ(e.source1, 2); }, 0});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Level, PageCases, ::testing::ValuesIn(LevelCases()));

// ---- Overshoot and preshoot: each member writes its own level only.

std::vector<PageCase> ShootCases()
{
    std::vector<PageCase> cases;
    for (int type : {17, 18, 22, 23}) {
        // Types 17 and 23 work on slot 0, with the default 0.9 shown as "90%"; types 18 and 22
        // work on slot 1, with 0.1 shown as "10%".
        const int level = type == 17 || type == 23 ? 0 : 1; // high for +overshoot and fall preshoot
        // Swaps 0 and 1. The mid slot 2 is neither of them and is checked separately in the preset
        // case.
        const int other = 1 - level;
        // Points to a string literal, so the pointer stays valid in the lambda. The lambdas run
        // long after this loop has ended, which is why they capture by value and never by
        // reference.
        const char *shown = level == 0 ? "90%" : "10%";
        cases.push_back({"Default", type, kNothing,
                         [shown](QWidget *p) {
                             EXPECT_EQ(Text(p, "btnThreshold"), shown);
                             EXPECT_FALSE(Checked(p, "ckAllWave"));
                         },
                         [level](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[level], level == 0 ? 0.9 : 0.1);
                             EXPECT_EQ(e.allEdges, 0);
                         }});
        // Mode 1 turns 1.5 into "1.5V"; a later case loads the same number in mode 0 and gets a
        // percentage.
        cases.push_back({"Volts", type,
                         [level](MeasItem &e) {
                             e.levels1[level] = 1.5;
                             e.levelModes1[level] = 1;
                         },
                         [](QWidget *p) { EXPECT_EQ(Text(p, "btnThreshold"), "1.5V"); },
                         [level](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[level], 1.5);
                             EXPECT_EQ(e.levelModes1[level], 1);
                         }});
        // Traced for type 17: the preset puts 0.2 with mode 0 into slot 0, while slot 1 keeps 0.33
        // and its voltage mode and slot 2 keeps 0.5. Writing all the levels on save would fail
        // here.
        cases.push_back({"PresetWritesOnlyItsLevel", type,
                         [other](MeasItem &e) {
                             e.levels1[other] = 0.33;
                             e.levelModes1[other] = 1;
                         },
                         [](QWidget *p) { Choose(p, "btnThreshold", "20%"); },
                         [level, other](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[level], 0.2);
                             EXPECT_EQ(e.levelModes1[level], 0);
                             EXPECT_DOUBLE_EQ(e.levels1[other], 0.33);
                             EXPECT_EQ(e.levelModes1[other], 1);
                             EXPECT_DOUBLE_EQ(e.levels1[2], 0.5);
                         }});
        // Fractions above one are not clamped: 1.5 in mode 0 is shown as "150%" and saved as 1.5.
        cases.push_back({"AbovePercentKeepsTheLevel", type, [level](MeasItem &e) { e.levels1[level] = 1.5; },
                         [](QWidget *p) { EXPECT_EQ(Text(p, "btnThreshold"), "150%"); },
                         [level](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[level], 1.5);
                             EXPECT_EQ(e.levelModes1[level], 0);
                         }});
        // Only the value 1 ticks the box. A 2 is shown as unticked and saved as 0, so an
        // unexpected value is not preserved.
        cases.push_back({"EntireWaveOtherValue", type, [](MeasItem &e) { e.allEdges = 2; },
                         [](QWidget *p) { EXPECT_FALSE(Checked(p, "ckAllWave")); },
                         [](const MeasItem &e) { EXPECT_EQ(e.allEdges, 0); }});
        // The counterpart of the case above: 1 ticks the box and is stored as 1 again.
        cases.push_back({"EntireWaveOn", type, [](MeasItem &e) { e.allEdges = 1; },
                         [](QWidget *p) { EXPECT_TRUE(Checked(p, "ckAllWave")); },
                         [](const MeasItem &e) {
                             EXPECT_EQ(e.allEdges, 1);
                             EXPECT_FALSE(e.flag0);
                         }});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Shoot, PageCases, ::testing::ValuesIn(ShootCases()));

// ---- Frequency, period, duty and widths: variants A, B and C.

std::vector<PageCase> CycleCases()
{
    std::vector<PageCase> cases;
    for (int type : {0, 1, 11, 12, 13, 14}) {
        // Together the two flags give three layouts: types 0 and 1 have a high and a low level
        // plus an edge box, 11 and 12 a mid level plus an edge box, and 13 and 14 a mid level
        // only.
        const bool twoLevels = type <= 1;
        const bool edge = type <= 12;
        if (twoLevels) {
            // The default edge is stored as 2 and shown as "Rising"; 1 stands for falling.
            cases.push_back({"DefaultLevels", type, kNothing,
                             [](QWidget *p) {
                                 EXPECT_EQ(Text(p, "btnThreshold_High"), "90%");
                                 EXPECT_EQ(Text(p, "btnThreshold_Low"), "10%");
                                 EXPECT_EQ(Child<QComboBox>(p, "cbRefEdge")->currentText(), "Rising");
                             },
                             [](const MeasItem &e) {
                                 EXPECT_DOUBLE_EQ(e.levels1[0], 0.9);
                                 EXPECT_DOUBLE_EQ(e.levels1[1], 0.1);
                                 EXPECT_EQ(e.edge1, 2);
                             }});
            // The low level starts as 0.25 in voltage mode, so the case shows that a preset on the
            // high button leaves both the number and the mode of the other level alone.
            cases.push_back({"HighPresetKeepsLow", type,
                             [](MeasItem &e) {
                                 e.levels1[1] = 0.25;
                                 e.levelModes1[1] = 1;
                             },
                             [](QWidget *p) {
                                 EXPECT_EQ(Text(p, "btnThreshold_Low"), "0.25V");
                                 Choose(p, "btnThreshold_High", "20%");
                             },
                             [](const MeasItem &e) {
                                 EXPECT_DOUBLE_EQ(e.levels1[0], 0.2);
                                 EXPECT_EQ(e.levelModes1[0], 0);
                                 EXPECT_DOUBLE_EQ(e.levels1[1], 0.25);
                                 EXPECT_EQ(e.levelModes1[1], 1);
                             }});
            // Starts ticked and uses a mouse click, so it covers the change from 1 to 0 made by
            // the user and not just the loaded state.
            cases.push_back({"EntireWaveClickedOff", type, [](MeasItem &e) { e.allEdges = 1; },
                             [](QWidget *p) {
                                 EXPECT_TRUE(Checked(p, "ckAllWave"));
                                 Click(p, "ckAllWave");
                                 EXPECT_FALSE(Checked(p, "ckAllWave"));
                             },
                             [](const MeasItem &e) { EXPECT_EQ(e.allEdges, 0); }});
        } else {
            cases.push_back({"DefaultMid", type, kNothing,
                             [](QWidget *p) { EXPECT_EQ(Text(p, "btnThreshold"), "50%"); },
                             [](const MeasItem &e) {
                                 EXPECT_DOUBLE_EQ(e.levels1[2], 0.5);
                                 EXPECT_EQ(e.levelModes1[2], 0);
                             }});
            // Mid goes to 0.1 and high stays at 0.9, although this page has no button for the high
            // level.
            cases.push_back({"MidPreset", type, kNothing, [](QWidget *p) { Choose(p, "btnThreshold", "10%"); },
                             [](const MeasItem &e) {
                                 EXPECT_DOUBLE_EQ(e.levels1[2], 0.1);
                                 EXPECT_DOUBLE_EQ(e.levels1[0], 0.9);
                             }});
        }
        if (edge) {
            // The position in the box is not the stored value: index 0 is "Rising", which is saved
            // as 2. Storing the index directly would give 0 here.
            cases.push_back({"FallingThenRising", type, [](MeasItem &e) { e.edge1 = 1; },
                             [](QWidget *p) {
                                 EXPECT_EQ(Child<QComboBox>(p, "cbRefEdge")->currentText(), "Falling");
                                 SelectIndex(p, "cbRefEdge", 0);
                             },
                             [](const MeasItem &e) { EXPECT_EQ(e.edge1, 2); }});
            // An edge the box cannot show falls back to "Rising" and is saved as 2, so 7 is lost.
            // The edge count page with its radio buttons behaves differently and keeps such a
            // value.
            cases.push_back({"UnknownEdgeShowsRising", type, [](MeasItem &e) { e.edge1 = 7; },
                             [](QWidget *p) { EXPECT_EQ(Child<QComboBox>(p, "cbRefEdge")->currentText(), "Rising"); },
                             [](const MeasItem &e) { EXPECT_EQ(e.edge1, 2); }});
        } else {
            // Uses findChild directly because the box is expected to be absent, and the Child
            // helper would report that as a failure. Without a box the stored edge has to pass
            // through unchanged.
            cases.push_back({"EdgeUntouched", type, [](MeasItem &e) { e.edge1 = 1; },
                             [](QWidget *p) { EXPECT_EQ(p->findChild<QComboBox *>("cbRefEdge"), nullptr); },
                             [](const MeasItem &e) { EXPECT_EQ(e.edge1, 1); }});
        }
        // Nothing is done to the page, so clearing the range is the work of loading and saving
        // alone.
        cases.push_back({"TimeRangeOff", type,
                         [](MeasItem &e) {
                             e.flag0 = true;
                             e.rangeStart = 100;
                             e.rangeEnd = 200;
                         },
                         kJustLook,
                         [](const MeasItem &e) {
                             EXPECT_FALSE(e.flag0);
                             EXPECT_EQ(e.rangeStart, -1);
                             EXPECT_EQ(e.rangeEnd, -1);
                         }});
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Cycle, PageCases, ::testing::ValuesIn(CycleCases()));

// ---- Edges: fixed edges of rise, fall and slew rate, the edge count's radio buttons, units.

std::vector<PageCase> EdgeCases()
{
    std::vector<PageCase> cases;
    for (int type : {15, 16, 28}) {
        // These pages offer no choice of edge and write their own on saving: 1 for type 16 and 2
        // for types 15 and 28. Starting from 0 makes sure that the value really was written.
        const int fixedEdge = type == 16 ? 1 : 2;
        cases.push_back({"FixedEdge", type, [](MeasItem &e) { e.edge1 = 0; },
                         [](QWidget *p) {
                             EXPECT_EQ(Text(p, "btnThreshold_High"), "90%");
                             EXPECT_EQ(Text(p, "btnThreshold_Low"), "10%");
                         },
                         [fixedEdge](const MeasItem &e) { EXPECT_EQ(e.edge1, fixedEdge); }});
        // As on the shoot pages, a value other than 1 leaves the box unticked and is replaced by
        // 0.
        cases.push_back({"EntireWaveOtherValue", type, [](MeasItem &e) { e.allEdges = 5; },
                         [](QWidget *p) { EXPECT_FALSE(Checked(p, "ckAllWave")); },
                         [](const MeasItem &e) { EXPECT_EQ(e.allEdges, 0); }});
        cases.push_back({"LowPreset", type, kNothing, [](QWidget *p) { Choose(p, "btnThreshold_Low", "20%"); },
                         [](const MeasItem &e) {
                             EXPECT_DOUBLE_EQ(e.levels1[1], 0.2);
                             EXPECT_DOUBLE_EQ(e.levels1[0], 0.9);
                         }});
    }
    // Here the stored unit is the position in the box, unlike the edge box: 1 shows "mV" and 3
    // shows "ns". Choosing index 2 for the voltage stores 2 and leaves the time unit at 3, so each
    // box writes only its own field.
    cases.push_back({"SlewUnits", 28,
                     [](MeasItem &e) {
                         e.slewVoltUnit = 1;
                         e.slewTimeUnit = 3;
                     },
                     [](QWidget *p) {
                         EXPECT_EQ(Child<QComboBox>(p, "cbUnitVolt")->currentText(), "mV");
                         EXPECT_EQ(Child<QComboBox>(p, "cbUnitTime")->currentText(), "ns");
                         SelectIndex(p, "cbUnitVolt", 2);
                     },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.slewVoltUnit, 2);
                         EXPECT_EQ(e.slewTimeUnit, 3);
                     }});
    // The two defaults differ: a new entry starts at voltage unit 0, "V", but at time unit 2,
    // "us", and not at the first item of each box.
    cases.push_back({"SlewFreshUnits", 28, kNothing,
                     [](QWidget *p) {
                         EXPECT_EQ(Child<QComboBox>(p, "cbUnitVolt")->currentText(), "V");
                         EXPECT_EQ(Child<QComboBox>(p, "cbUnitTime")->currentText(), "us");
                     },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.slewVoltUnit, 0);
                         EXPECT_EQ(e.slewTimeUnit, 2);
                     }});
    // No radio button stands for 3, so none is checked, and saving with none checked leaves edge1
    // as it was.
    cases.push_back({"CountUnknownEdgeKept", 25, [](MeasItem &e) { e.edge1 = 3; },
                     [](QWidget *p) {
                         EXPECT_EQ(Text(p, "btnThreshold"), "50%");
                         EXPECT_FALSE(Checked(p, "rbBoth") || Checked(p, "rbRise") || Checked(p, "rbFall"));
                     },
                     [](const MeasItem &e) { EXPECT_EQ(e.edge1, 3); }});
    // On this page 0 means both edges. Clicking the falling button also releases the one for both,
    // and the saved value becomes 1.
    cases.push_back({"CountBothToFalling", 25, [](MeasItem &e) { e.edge1 = 0; },
                     [](QWidget *p) {
                         EXPECT_TRUE(Checked(p, "rbBoth"));
                         Click(p, "rbFall");
                     },
                     [](const MeasItem &e) { EXPECT_EQ(e.edge1, 1); }});
    cases.push_back({"CountRising", 25, [](MeasItem &e) { e.edge1 = 2; },
                     [](QWidget *p) { EXPECT_TRUE(Checked(p, "rbRise")); },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.edge1, 2);
                         EXPECT_DOUBLE_EQ(e.levels1[2], 0.5);
                     }});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Edge, PageCases, ::testing::ValuesIn(EdgeCases()));

// ---- Delay and phase.

std::vector<PageCase> TwoSourceCases()
{
    std::vector<PageCase> cases;
    // A negative count is already shown as 0 when loaded, and 0 is saved. The twoSources flag must
    // come out true even though prepare does not set it.
    cases.push_back({"DelayPassCountNegative", 21, [](MeasItem &e) { e.edgePassCount = -1; },
                     [](QWidget *p) { EXPECT_EQ(Child<QLineEdit>(p, "edPassCnt")->text(), "0"); },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.edgePassCount, 0);
                         EXPECT_TRUE(e.twoSources);
                     }});
    // Text that is no number saves as 0 and does not fall back to the loaded 4. The field is
    // cleared first because key clicks would otherwise add to the text already there.
    cases.push_back({"DelayPassCountLetters", 21, [](MeasItem &e) { e.edgePassCount = 4; },
                     [](QWidget *p) {
                         auto *ed = Child<QLineEdit>(p, "edPassCnt");
                         EXPECT_EQ(ed->text(), "4");
                         ed->clear();
                         QTest::keyClicks(ed, "ab");
                         EXPECT_EQ(ed->text(), "ab") << "the digits hint does not stop typing";
                     },
                     [](const MeasItem &e) { EXPECT_EQ(e.edgePassCount, 0); }});
    // The minus sign can be typed, but a negative number is saved as 0, in line with how a loaded
    // -1 is shown.
    cases.push_back({"DelayPassCountMinus", 21, [](MeasItem &e) { e.edgePassCount = 4; },
                     [](QWidget *p) {
                         auto *ed = Child<QLineEdit>(p, "edPassCnt");
                         ed->clear();
                         QTest::keyClicks(ed, "-3");
                     },
                     [](const MeasItem &e) { EXPECT_EQ(e.edgePassCount, 0); }});
    // Works both sources at once to show that they stay apart. Clicking rise for source 1 changes
    // edge1 from 1 to 2 while edge2 stays 0, and the preset for the second low level writes
    // levels2[1] = 0.2 while levels1[1] stays 0.1. Direction 1 is "previous" and 0 is "next".
    cases.push_back({"DelayEdgesAndDirection", 21,
                     [](MeasItem &e) {
                         e.edge1 = 1;
                         e.edge2 = 0;
                         e.direction = 1;
                         e.source2 = 2;
                     },
                     [](QWidget *p) {
                         EXPECT_TRUE(Checked(p, "rbFall_1"));
                         EXPECT_TRUE(Checked(p, "rbBoth_2"));
                         EXPECT_TRUE(Checked(p, "rbPreviousPt"));
                         EXPECT_EQ(Channel(p, "cbChannel_2"), "Channel 3");
                         Click(p, "rbRise_1");
                         Click(p, "rbNextPt");
                         Choose(p, "btnThreshold_Low_2", "20%");
                     },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.edge1, 2);
                         EXPECT_EQ(e.edge2, 0);
                         EXPECT_EQ(e.direction, 0);
                         EXPECT_EQ(e.source2, 2);
                         EXPECT_DOUBLE_EQ(e.levels2[1], 0.2);
                         EXPECT_DOUBLE_EQ(e.levels1[1], 0.1);
                     }});
    // All three button groups get a value they have no button for. Each group stays unchecked and
    // each value is saved unchanged, so the groups must be handled one by one with "none checked"
    // allowed.
    cases.push_back({"DelayUnknownEdgesKept", 21,
                     [](MeasItem &e) {
                         e.edge1 = 5;
                         e.edge2 = -2;
                         e.direction = 9;
                     },
                     [](QWidget *p) {
                         for (const char *rb : {"rbBoth_1", "rbRise_1", "rbFall_1", "rbBoth_2", "rbRise_2", "rbFall_2",
                                                "rbNextPt", "rbPreviousPt"})
                             EXPECT_FALSE(Checked(p, rb)) << rb;
                     },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.edge1, 5);
                         EXPECT_EQ(e.edge2, -2);
                         EXPECT_EQ(e.direction, 9);
                     }});
    // The phase page uses a box with no entry for both edges, so 0 is shown as "Rising" and saved
    // as 2, whereas the delay page can show and keep 0.
    cases.push_back({"PhaseBothEdgesBecomeRising", 24, [](MeasItem &e) { e.edge1 = 0; },
                     [](QWidget *p) {
                         EXPECT_EQ(Child<QComboBox>(p, "cbRefEdge")->currentText(), "Rising");
                         EXPECT_EQ(Text(p, "btnThreshold_High_1"), "90%");
                         EXPECT_EQ(Text(p, "btnThreshold_Low_2"), "10%");
                     },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.edge1, 2);
                         EXPECT_TRUE(e.twoSources);
                     }});
    // Both sources may name the same channel; neither box moves away from the other's choice. The
    // page has no control for a second edge, so edge2 keeps its default of 2.
    cases.push_back({"PhaseFallingSameSources", 24,
                     [](MeasItem &e) {
                         e.edge1 = 1;
                         e.source1 = 1;
                         e.source2 = 1;
                     },
                     [](QWidget *p) {
                         EXPECT_EQ(Child<QComboBox>(p, "cbRefEdge")->currentText(), "Falling");
                         EXPECT_EQ(Channel(p), "Channel 2");
                         EXPECT_EQ(Channel(p, "cbChannel_2"), "Channel 2");
                     },
                     [](const MeasItem &e) {
                         EXPECT_EQ(e.edge1, 1);
                         EXPECT_EQ(e.source1, 1);
                         EXPECT_EQ(e.source2, 1);
                         EXPECT_EQ(e.edge2, 2) << "the phase has no second edge";
                     }});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(TwoSource, PageCases, ::testing::ValuesIn(TwoSourceCases()));

// ---- Before loading, and the channel icons.

TEST(Pages, StartingTextsBeforeLoading)
{
    CtrlPanelParam param = ParamWithChannels(2);
    MeasItem entry;
    struct Start
    {
        int type;
        const char *button;
        const char *text;
    };
    // These texts come from construction alone and differ from a loaded default entry: the high
    // and low buttons start at 80% and 20% but show 90% and 10% after loading. Types 17 and 18
    // start at 50% and then show 90% and 10%.
    for (const Start &s : {Start{15, "btnThreshold_High", "80%"}, Start{15, "btnThreshold_Low", "20%"},
                           Start{25, "btnThreshold", "50%"}, Start{0, "btnThreshold_High", "80%"},
                           Start{21, "btnThreshold_Low_1", "20%"}, Start{24, "btnThreshold_High_2", "80%"},
                           Start{17, "btnThreshold", "50%"}, Start{18, "btnThreshold", "50%"}}) {
        std::unique_ptr<VirtualMeasSettings_UI> page(CreateMeasPage(s.type, QFont(), &entry, &param));
        // Read without calling LoadSettings or show, so the entry's own levels must not have
        // reached the buttons yet.
        EXPECT_EQ(Text(page.get(), s.button), s.text) << s.type << " " << s.button;
    }
    // The valid types run from 0 to 28. The numbers just outside, 29 and -1, must give null and
    // not some default page.
    EXPECT_EQ(CreateMeasPage(29, QFont(), &entry, &param), nullptr);
    EXPECT_EQ(CreateMeasPage(-1, QFont(), &entry, &param), nullptr);
}

TEST(Pages, EveryTypeHasItsClassAndContext)
{
    // The position in this array is the type number, so the order matters: moving one name would
    // shift the expected class of the types after it. There are 29 names, matching the loop's
    // bound below.
    const char *classes[] = {"JxMeasFreq",       "JxMeasPeriod",     "JxMeasVMax",       "JxMeasVMin",
                             "JxMeasVHigh",      "JxMeasVLow",       "JxMeasVpp",        "JxMeasVAmp",
                             "JxMeasVMid",       "JxMeasVMean",      "JxMeasVRMS",       "JxMeasHighDuty",
                             "JxMeasLowDuty",    "JxMeasHighPeriod", "JxMeasLowPeriod",  "JxMeasRiseTime",
                             "JxMeasFallTime",   "JxMeasPOvershoot", "JxMeasNOvershoot", "JxMeasCycVRMS",
                             "JxMeasCycVMean",   "JxMeasDelay",      "JxMeasRPreshoot",  "JxMeasFPreshoot",
                             "JxMeasPhase",      "JxMeasEdgeCount",  "JxMeasHighCount",  "JxMeasLowCount",
                             "JxMeasSlewRate"};
    CtrlPanelParam param = ParamWithChannels(1);
    MeasItem entry;
    for (int type = 0; type < 29; ++type) {
        std::unique_ptr<VirtualMeasSettings_UI> page(CreateMeasPage(type, QFont(), &entry, &param));
        EXPECT_STREQ(page->metaObject()->className(), classes[type]);
        EXPECT_EQ(page->objectName(), classes[type]);
        // No translator is installed here, so the title is the source text. The translation test
        // lists the same word among those that must disappear.
        EXPECT_EQ(page->windowTitle(), "Form");
        EXPECT_TRUE(page->inherits("VirtualMeasSettings_UI"));
        page->LoadSettings(&entry);
        // Visible and enabled are separate: the group box can be shown on request and still cannot
        // be used. isVisible() is true only once the page itself is shown, so show() has to come
        // before the checks.
        page->SetTimeRangeVisible(true);
        page->show();
        auto *range = page->findChild<QGroupBox *>("gbTimeRange");
        EXPECT_TRUE(range->isVisible()) << type;
        EXPECT_FALSE(range->isEnabled()) << type;
    }
}

TEST(Pages, ChannelIconsMarkSwitchedOffChannels)
{
    CtrlPanelParam param = ParamWithChannels(3);
    // Indexes count from zero, so this switches off the second channel and leaves the first as the
    // reference for an active one.
    param.i64ChannelWord[1] = CtrlPanelParam::kChannelOff;
    MeasItem entry;
    std::unique_ptr<VirtualMeasSettings_UI> page(CreateMeasPage(2, QFont(), &entry, &param));
    auto *box = page->findChild<QComboBox *>("cbChannel");
    // Stops if the box is short, as the checks below rely on items 0 to 2.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), "Channel 3");
    EXPECT_EQ(box->iconSize(), QSize(16, 16));
    // Converted to an image because single pixels can be read from a QImage but not from a
    // QPixmap.
    const QImage on = box->itemIcon(0).pixmap(16, 16).toImage();
    const QImage off = box->itemIcon(1).pixmap(16, 16).toImage();
    // Pixel (8, 8) is the middle of the 16 by 16 icon: filled for an active channel, transparent
    // for one switched off.
    EXPECT_NE(on.pixelColor(8, 8).alpha(), 0);
    EXPECT_EQ(off.pixelColor(8, 8).alpha(), 0) << "an empty square";
    EXPECT_EQ(off.pixelColor(2, 8), QColor(Qt::black)) << "outlined";
    // The corner is transparent, so the black outline found at x = 2 is set in from the icon's
    // border.
    EXPECT_EQ(off.pixelColor(0, 0).alpha(), 0);
}

} // namespace

// Every page takes its texts from the oscilloscope program's translation file: in Traditional
// Chinese none of them keeps the English of its form.
TEST(Pages, ShowTheirTextsInTheProgramsTranslation)
{
    QTranslator translator;
    // Fatal because without the file the pages would keep their English and each type would fail
    // for the wrong reason.
    ASSERT_TRUE(translator.load(QStringLiteral(DSO_LANG_DIR "/dso_lang_zh_TW.qm")));
    // Installed before the pages are made, so that the texts they fetch while being built already
    // go through the translator.
    QCoreApplication::installTranslator(&translator);
    // Texts are compared whole, so spaces and colons count: "Threshold: " ends in a space, and
    // "Edge Type" is listed both with and without its colon.
    const QStringList english{"Source 1",   "Source 2",        "Threshold: ", "Threshold High:", "Threshold Low: ",
                              "Start Edge", "Rising",          "Falling",     "Entire Waveform", "Edge Type",
                              "Edge Type:", "Both",            "Unit:",       "Edge Pass Count", "Next",
                              "Previous",   "Time Range:",     "From:",       "To:",             "Customize...",
                              "Form"};
    CtrlPanelParam param = ParamWithChannels(2);
    MeasItem entry;
    for (int type = 0; type < 29; ++type) {
        std::unique_ptr<VirtualMeasSettings_UI> page(CreateMeasPage(type, QFont(), &entry, &param));
        QStringList shown{page->windowTitle()};
        for (QLabel *l : page->findChildren<QLabel *>())
            shown << l->text();
        // Covers tool buttons, check boxes and radio buttons through their common base class.
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            shown << b->text();
        for (QGroupBox *g : page->findChildren<QGroupBox *>())
            shown << g->title();
        for (QComboBox *c : page->findChildren<QComboBox *>())
            for (int i = 0; i < c->count(); ++i)
                shown << c->itemText(i);
        // Menu entries are actions and not widgets, so the searches above do not find them;
        // "Customize..." is looked for here.
        for (QMenu *m : page->findChildren<QMenu *>())
            for (QAction *a : m->actions())
                shown << a->text();
        // Collects each leftover once, so a text used by several widgets does not fill the failure
        // message.
        QStringList left;
        for (const QString &t : shown)
            if (english.contains(t) && !left.contains(t))
                left << t;
        EXPECT_TRUE(left.isEmpty()) << page->metaObject()->className() << " still shows \""
                                    << left.join("\", \"").toStdString() << "\"";
        // A positive check beside the negative one, since a page with empty texts would pass the
        // search for English. It also requires that each page has a group box with this name.
        EXPECT_EQ(page->findChild<QGroupBox *>("gbSource_1")->title(), QString::fromUtf8("來源 1"))
            << page->metaObject()->className();
    }
    // The translator applies to the whole application and other tests compare English texts. None
    // of the checks in the loop is fatal, so this line is reached even after failures.
    QCoreApplication::removeTranslator(&translator);
}
