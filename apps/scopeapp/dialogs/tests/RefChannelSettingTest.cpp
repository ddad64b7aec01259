// The reference channel pop-up under a test host that plays the main window: it stores each
// emitted record and hands the entry back through SetRefChInfo.
#include "apps/scopeapp/dialogs/RefChannelSetting.h"
#include "apps/scopeapp/dialogs/tests/DialogPicture.h"
#include "apps/scopeapp/dialogs/tests/PanelInput.h"

#include "common/format/ScopeNames.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps in microvolts, from 50 V down to 2 mV. The order matters: the larger-trace button moves
// towards the end of the list, and the first and last menu entries follow it.
const QList<int64_t> kSteps = {50000000, 20000000, 10000000, 5000000, 2000000, 1000000, 500000,
                               200000,   100000,   50000,    20000,    10000,   5000,    2000};

// The baseline record that the tests copy and alter. Volts per division are in microvolts, so
// 100000 reads as 100 mV, and bit 0 of the pane mask stands for the first pane.
REF_CH_INFO Loaded()
{
    REF_CH_INFO r;
    r.fileName = QStringLiteral("/data/capture.MOW");
    r.flags = REF_CH_INFO::kLoaded | REF_CH_INFO::kShown;
    r.label = QStringLiteral("R1");
    r.color = QColor(255, 255, 251);
    r.voltPerDiv = 100000;
    r.position = 0;
    r.paneMask = 1;
    r.sourceChannel = 0;
    r.settings.listVoltDiv = kSteps;
    // A factor of 1 and probe type 0 leave the steps unscaled and in volts. A test that wants
    // otherwise changes index 0, because sourceChannel is 0.
    for (int c = 0; c < 4; ++c) {
        r.settings.dbProbeFactor[c] = 1.0;
        r.settings.iProbeType[c] = 0;
    }
    return r;
}

// The record is stored and handed back inside the emit, so by the time a click or wheel turn
// returns, the panel's texts already show the state after the round trip. One entry in indexes
// stands for one emission.
struct Host
{
    explicit Host(RefChannelSetting *panel) : panel(panel)
    {
        // With context as the receiver, the connection ends when the host goes, so the captured
        // this is not used after that.
        QObject::connect(panel, &RefChannelSetting::sig_RefChInfoChanged, &context, [this](REF_CH_INFO r, int index) {
            stored = r;
            indexes.push_back(index);
            // This runs while the panel is still emitting. SetRefChInfo must not emit in turn: the
            // tests expect one emission per change, and an emit here would call this lambda again.
            this->panel->SetRefChInfo(stored);
        });
    }
    size_t count() const { return indexes.size(); }
    RefChannelSetting *panel;
    REF_CH_INFO stored;
    std::vector<int> indexes;
    // Declared last, so it is destroyed first and cuts the connection before the record and the
    // index list go.
    QObject context;
};

using panelinput::Trigger;
using panelinput::Wheel;

// GoogleTest builds a new fixture for each test, so the clock starts afresh and outlives the
// panels that are locals of a test body.
class RefPanel : public ::testing::Test
{
protected:
    ScriptedClock clock;
};

TEST_F(RefPanel, NoWaveformShowsDashes)
{
    REF_CH_INFO empty;
    // This is a list colour, so the button gets an icon even though no waveform is loaded.
    empty.color = QColor(255, 255, 251);
    // The index counts from zero, so 2 gives "REF 3". Layout 3 would show four position buttons
    // for a loaded record, which makes it the telling layout for the hidden row below.
    RefChannelSetting panel(empty, 2, 3);
    Host host(&panel);
    EXPECT_EQ(panel.enLabelName->placeholderText(), QStringLiteral("REF 3"));
    EXPECT_EQ(panel.lbFileDir->text(), QStringLiteral("---"));
    EXPECT_EQ(panel.enLabelName->text(), QStringLiteral("---"));
    EXPECT_EQ(panel.bnSrcCh->text(), QStringLiteral("---"));
    EXPECT_EQ(panel.bnVoltDiv->text(), QStringLiteral("1 V"));
    // Here the blank stands before the line break. With a loaded record it stands at the very end
    // of the text instead, so the two strings are not interchangeable.
    EXPECT_EQ(panel.bnVoltOfs->text(), QStringLiteral("+0.00 Div \r\n+0 V"));
    EXPECT_FALSE(panel.ckOnOff->isChecked());
    // The panel is not shown in this test, so isVisible() would be false for all children.
    // isHidden() tells the explicitly hidden ones apart.
    for (QWidget *w : std::initializer_list<QWidget *>{panel.lbDisplayPos, panel.lineDisplayPos, panel.bnDisplayPos1,
                                                       panel.bnDisplayPos2, panel.bnDisplayPos3, panel.bnDisplayPos4})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // Fewer than two steps: the larger-trace step does nothing.
    QTest::mouseClick(panel.bnVDivL, Qt::LeftButton);
    EXPECT_EQ(host.count(), 0u);
    EXPECT_FALSE(panel.bnLabelColor->icon().isNull()) << "the colour is a list colour";
}

TEST_F(RefPanel, DisplayPositionRowsByLayout)
{
    // The names listed in shown must be visible for that layout, and the rest of the six buttons
    // must be hidden. Layouts 4, 5 and 7 use the "_2" variants for the third and fourth place.
    struct Case
    {
        int layout;
        std::vector<const char *> shown;
    };
    const Case cases[] = {{0, {}},
                          {3, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3", "bnDisplayPos4"}},
                          {4, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2"}},
                          {5, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2"}},
                          {7, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2", "bnDisplayPos4_2"}}};
    const char *all[] = {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3", "bnDisplayPos4", "bnDisplayPos3_2", "bnDisplayPos4_2"};
    for (const Case &c : cases) {
        RefChannelSetting panel(Loaded(), 0, c.layout);
        for (const char *name : all) {
            // qstrcmp gives 0 for equal text. Comparing the pointers would not do, since equal
            // literals need not share an address.
            const bool shown = std::any_of(c.shown.begin(), c.shown.end(), [&](const char *s) { return !qstrcmp(s, name); });
            EXPECT_EQ(!panel.findChild<QToolButton *>(name)->isHidden(), shown) << c.layout << " " << name;
        }
    }
    RefChannelSetting panel(Loaded(), 0, 3);
    Host host(&panel);
    QTest::mouseClick(panel.bnDisplayPos4, Qt::LeftButton);
    // The fourth button gives 1 << 3 = 8. The choice replaces the old mask of 1; adding to it
    // would give 9.
    EXPECT_EQ(host.stored.paneMask, 8u);
    EXPECT_TRUE(panel.bnDisplayPos4->isChecked());
    EXPECT_FALSE(panel.bnDisplayPos1->isChecked());
}

TEST_F(RefPanel, SourceChannelFileAndColour)
{
    RefChannelSetting panel(Loaded(), 1, 0);
    Host host(&panel);
    // The label drops the folder and the extension, and the tool tip keeps the full path.
    EXPECT_EQ(panel.lbFileDir->text(), QStringLiteral("capture"));
    EXPECT_EQ(panel.lbFileDir->toolTip(), QStringLiteral("/data/capture.MOW"));
    ASSERT_EQ(panel.srcChMenu->actions().size(), 256);
    // The menu entry has a blank, "CH 3", while the button text has none. The stored channel
    // counts from zero, hence 2.
    Trigger(panel.srcChMenu, "CH 3");
    EXPECT_EQ(host.stored.sourceChannel, 2);
    // The signal carries the index the panel was built with, which tells the receiver whose record
    // changed.
    EXPECT_EQ(host.indexes.back(), 1);
    EXPECT_EQ(panel.bnSrcCh->text(), QStringLiteral("CH3"));
    ASSERT_EQ(panel.colorMenu->actions().size(), 20);
    panel.colorMenu->actions().at(4)->trigger();
    EXPECT_EQ(host.stored.color, QColor(255, 255, 0));
    EXPECT_EQ(RefChannelSetting::ColourList().at(11), QColor(255, 255, 251));
    // A colour outside the list keeps the icon the button had.
    const QImage before = panel.bnLabelColor->icon().pixmap(80, 20).toImage();
    // This record goes straight to the panel without a signal, so host.stored keeps the last
    // colour chosen from the menu.
    REF_CH_INFO odd = host.stored;
    odd.color = QColor(1, 2, 3);
    panel.SetRefChInfo(odd);
    // QIcon has no equality operator, so the icons are compared as rendered images.
    EXPECT_EQ(panel.bnLabelColor->icon().pixmap(80, 20).toImage(), before);
}

// A larger trace means fewer volts per division: from 100000 the larger button gives 50000 and the
// smaller one 200000. At either end of the list nothing changes and nothing is emitted.
TEST_F(RefPanel, StepEndsAndProbeFactor)
{
    struct Case
    {
        int64_t voltDiv;
        double factor;
        bool larger;
        bool changes;
        int64_t after;
    };
    // 123 is not in the list and behaves as if it stood at the first entry: larger gives the
    // second step, 20000000, while smaller has nowhere to go and leaves 123.
    const Case cases[] = {{2000, 1, true, false, 2000},         {50000000, 1, false, false, 50000000},
                          {100000, 1, true, true, 50000},       {100000, 1, false, true, 200000},
                          {123, 1, true, true, 20000000},       {123, 1, false, false, 123},
                          {1000000, 10, true, true, 500000}};
    for (const Case &c : cases) {
        REF_CH_INFO r = Loaded();
        r.voltPerDiv = c.voltDiv;
        r.settings.dbProbeFactor[0] = c.factor;
        RefChannelSetting panel(r, 0, 0);
        Host host(&panel);
        QTest::mouseClick(c.larger ? panel.bnVDivL : panel.bnVDivS, Qt::LeftButton);
        EXPECT_EQ(host.count(), c.changes ? 1u : 0u) << c.voltDiv;
        // Read from the panel, not from the host, because host.stored stays at its defaults when
        // nothing was emitted.
        EXPECT_EQ(panel.info().voltPerDiv, c.after) << c.voltDiv;
    }
    REF_CH_INFO r = Loaded();
    r.settings.dbProbeFactor[0] = 10;
    r.voltPerDiv = 1000000;
    RefChannelSetting panel(r, 0, 0);
    // The probe factor scales the texts: 50 V times 10 reads 500 V, and 2 mV times 10 reads 20 mV.
    EXPECT_EQ(panel.voltDivMenu->actions().first()->text(), QStringLiteral("500 V"));
    EXPECT_EQ(panel.voltDivMenu->actions().last()->text(), QStringLiteral("20 mV"));
}

TEST_F(RefPanel, ACurrentSourceShowsAmperes)
{
    REF_CH_INFO r = Loaded();
    // Index 0 is the source channel of the record. Type 1 switches the unit to amperes with the
    // same numbers, so 100000 reads 100 mA.
    r.settings.iProbeType[0] = 1;
    RefChannelSetting panel(r, 0, 0);
    EXPECT_EQ(panel.bnVoltDiv->text(), QStringLiteral("100 mA"));
    EXPECT_EQ(panel.bnVoltOfs->text(), QStringLiteral("+0.00 Div\r\n+0 A "));
    EXPECT_EQ(panel.voltDivMenu->actions().first()->text(), QStringLiteral("50 A"));
    EXPECT_EQ(panel.voltOfsMenu->actions().at(4)->text(), QStringLiteral("+0 Div (+0 A)"));
    // Positions fall as the menu goes down, so +1 lies above +0. The bracket holds divisions times
    // the step: 1 x 100 mA.
    EXPECT_EQ(panel.voltOfsMenu->actions().at(3)->text(), QStringLiteral("+1 Div (+100 mA)"));
}

TEST_F(RefPanel, VerticalPositionInputAndWheel)
{
    ScriptedModalDialogs modal;
    RefChannelSetting panel(Loaded(), 0, 0);
    Host host(&panel);
    struct Case
    {
        const char *typed;
        bool accepted;
    };
    // The limits belong to the range: 150 and -150 are taken, and -150.1 emits nothing.
    for (const Case &c : {Case{"150", true}, Case{"-150", true}, Case{"-150.1", false}}) {
        // Queued before the menu entry is triggered, because the dialog runs inside that trigger.
        // For the same reason the lambda may capture the loop's locals by reference.
        modal.actOnNextDialog([&](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>("edInput");
            edit->selectAll();
            QTest::keyClicks(edit, c.typed);
            QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
        });
        const size_t before = host.count();
        Trigger(panel.voltOfsMenu, "Customize...");
        EXPECT_EQ(host.count(), before + (c.accepted ? 1 : 0)) << c.typed;
    }
    // The refused -150.1 came last, so the value of the second case must still stand.
    EXPECT_DOUBLE_EQ(host.stored.position, -150.0);
    // The wheel goes past the input's range, a tenth at a time.
    Wheel(panel.bnVoltOfs, -1);
    // Compared with a tolerance, since a tenth has no exact binary form.
    EXPECT_NEAR(host.stored.position, -150.1, 1e-9);
    Trigger(panel.voltOfsMenu, "+2 Div (+200 mV)");
    EXPECT_DOUBLE_EQ(host.stored.position, 2.0);
    EXPECT_EQ(panel.bnVoltOfs->text(), QStringLiteral("+2.00 Div\r\n+200 mV "));
}

TEST_F(RefPanel, HorizontalPositionTable)
{
    ScriptedModalDialogs modal;
    REF_CH_INFO r = Loaded();
    RefChannelSetting panel(r, 0, 0);
    Host host(&panel);
    CtrlPanelParam settings;
    // Times are in picoseconds. A wheel notch moves a tenth of a division, here 1000000, which is
    // 1 us; turning towards the user adds.
    settings.i64TimeDiv = 10000000; // 10 us/div
    panel.SetCtrlParam(settings);
    Wheel(panel.bnTimeOfs, -1);
    EXPECT_EQ(host.stored.timeOffset, 1000000);
    // The replace puts the Greek mu, U+03BC, into the expected text. The micro sign, U+00B5, looks
    // the same but would not compare equal.
    EXPECT_EQ(panel.bnTimeOfs->text(), QStringLiteral("+1 \xc2\xb5s").replace(QStringLiteral("\xc2\xb5"), QString(QChar(0x3bc))));
    Wheel(panel.bnTimeOfs, 1);
    Wheel(panel.bnTimeOfs, 1);
    // Two notches away from the user take +1000000 through 0 to -1000000.
    EXPECT_EQ(host.stored.timeOffset, -1000000);
    // Clamped at 50 s either way.
    REF_CH_INFO edge = host.stored;
    // Ten picoseconds below the limit, a full step of 1000000 would overshoot, so the result must
    // be the limit itself.
    edge.timeOffset = RefChannelSetting::kTimeOffsetLimit - 10;
    panel.SetRefChInfo(edge);
    Wheel(panel.bnTimeOfs, -1);
    EXPECT_EQ(host.stored.timeOffset, RefChannelSetting::kTimeOffsetLimit);
    Trigger(panel.timeOfsMenu, "To Center");
    EXPECT_EQ(host.stored.timeOffset, 0);
    QString prompt;
    modal.actOnNextDialog([&](QDialog &d) {
        prompt = d.findChild<QLabel *>("lbText")->text();
        auto *edit = d.findChild<QLineEdit *>("edInput");
        edit->selectAll();
        QTest::keyClicks(edit, "-2.5ms");
        QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    });
    Trigger(panel.timeOfsMenu, "Customize...");
    // -2.5 ms is -2500000000 ps, which no longer fits in 32 bits.
    EXPECT_EQ(host.stored.timeOffset, -2500000000);
    EXPECT_EQ(prompt, QStringLiteral("Please input horizontal position (range from -50 s to 50 s)")) << prompt.toStdString();
    const size_t before = host.count();
    modal.rejectNextDialog();
    Trigger(panel.timeOfsMenu, "Customize...");
    EXPECT_EQ(host.count(), before);
    // The mark for an open input must be taken back after a cancelled entry too, not just after an
    // accepted one.
    EXPECT_FALSE(panel.modalInputOpen());
}

TEST_F(RefPanel, LabelOnOffAndRemove)
{
    RefChannelSetting panel(Loaded(), 0, 0);
    Host host(&panel);
    panel.show();
    panel.enLabelName->setFocus();
    panel.enLabelName->selectAll();
    QTest::keyClicks(panel.enLabelName, "GOLD");
    QTest::keyClick(panel.enLabelName, Qt::Key_Return);
    // Return has already made the field report the end of editing. This second report, as a loss
    // of focus would bring, carries the same label and must not emit again.
    emit panel.enLabelName->editingFinished();
    ASSERT_EQ(host.count(), 1u);
    EXPECT_EQ(host.stored.label, QStringLiteral("GOLD"));
    QTest::mouseClick(panel.ckOnOff, Qt::LeftButton);
    EXPECT_FALSE(host.stored.flags & REF_CH_INFO::kShown);
    QTest::mouseClick(panel.bnRemove, Qt::LeftButton);
    // Remove marks the record with kClear and passes it on; the clearing itself is left to the
    // receiver.
    EXPECT_TRUE(host.stored.flags & REF_CH_INFO::kClear);
}

TEST_F(RefPanel, TheCloseTestKeepsThePanelOverItsMenus)
{
    // On the heap and held by a QPointer, because the panel deletes itself on closing and the
    // pointer then turns null.
    QPointer<RefChannelSetting> panel = new RefChannelSetting(Loaded(), 0, 0);
    panelinput::LeaveOntoMenu(panel, panel->timeOfsMenu, QPoint(700, 100), QPoint(5, 5));
    // The pointer is off the panel but rests on its open menu, so a whole second may pass without
    // the panel closing.
    clock.advance(1000);
    ASSERT_FALSE(panel.isNull());
    panel->timeOfsMenu->hide();
    QCursor::setPos(QPoint(1500, 900));
    clock.advance(500);
    // deleteLater() takes effect when its event is delivered. No event loop is running here, so
    // the event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

// A label typed and not yet confirmed when the panel goes is dropped: the field's editing
// notification as the focus leaves during the destruction reaches nothing.
TEST_F(RefPanel, APanelDeletedWhileItsLabelIsEditedSendsNothing)
{
    auto *panel = new RefChannelSetting(Loaded(), 0, 0);
    // The host outlives the panel here, so its count can still be read after the delete.
    Host host(panel);
    panel->show();
    panel->activateWindow();
    panel->enLabelName->setFocus();
    QTest::keyClicks(panel->enLabelName, "X");
    delete panel;
    EXPECT_EQ(host.count(), 0u);
}

TEST_F(RefPanel, Picture)
{
    // A non-zero position and the four pane buttons of layout 3 give the picture something to show
    // in those rows.
    REF_CH_INFO r = Loaded();
    r.position = 1.5;
    RefChannelSetting panel(r, 0, 3);
    dialogpicture::Save(panel, "reference_panel.png");
}

} // namespace
