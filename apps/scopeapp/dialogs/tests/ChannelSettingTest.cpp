// The analog channel pop-up under a test host that plays the main window: it stores every
// emitted record and hands it back, as the main window does. Clicks, menu entries, wheel events
// and typed keys drive it; the close test runs on the scripted clock.
#include "apps/scopeapp/dialogs/ChannelSetting.h"
#include "apps/scopeapp/dialogs/tests/DialogPicture.h"
#include "apps/scopeapp/dialogs/tests/PanelInput.h"

#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QImage>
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

// Volt/div steps in microvolts, largest first: index 0 is 10 V, index 6 is 100 mV and index 11 is
// 2 mV. The tests rely on this order, since menu entries are picked by index and the step buttons
// move to a neighbour in the list.
const QList<int64_t> kVoltDivs = {10000000, 5000000, 2000000, 1000000, 500000, 200000,
                                  100000,   50000,   20000,   10000,   5000,   2000};

// The common starting record: four channels, switched on, at 100 mV/div with a 1x voltage probe,
// position 0 and drawn in the first window. The tests change channel index 1, which the panel
// shows as CH 2.
CtrlPanelParam Record()
{
    CtrlPanelParam p;
    p.SetDefault();
    p.iChannelCount = 4;
    p.listVoltDiv = kVoltDivs;
    // Both limit lists are emptied before filling, so that entry i belongs to entry i of
    // listVoltDiv whatever SetDefault put there.
    p.listOffsetMax.clear();
    p.listOffsetMin.clear();
    for (int64_t v : kVoltDivs) {
        p.listOffsetMax << 15 * v; // 100 mV/div: +1.5 V
        p.listOffsetMin << -15 * v;
    }
    for (int c = 0; c < 4; ++c) {
        p.i64VoltDiv[c] = 100000;
        p.dbProbeFactor[c] = 1.0;
        p.iProbeType[c] = 0;
        p.dbPosition[c] = 0;
        // Bit 0x100 of the word means off, so a zero word is a channel that is on, with DC
        // coupling.
        p.i64ChannelWord[c] = 0;
        p.iPanelMask[c] = 1;
    }
    p.iCurChannel = 1;
    p.uModeFlags = 0;
    p.iDisplayLayout = 0;
    return p;
}

// Plays the main window: keeps what the panel sends and hands it straight back.
struct Host
{
    explicit Host(ChannelSetting *panel) : panel(panel)
    {
        QObject::connect(panel, &ChannelSetting::sig_CtrlParamChanged, &context, [this](CtrlPanelParam *p, int flags) {
            // The record is copied before it is handed back, so the panel is updated from the
            // host's own copy and not from the pointer it sent.
            stored = *p;
            emitted.push_back(uint32_t(flags));
            // The member is named through this because the plain name would mean the constructor's
            // parameter, which the lambda does not capture.
            this->panel->on_UpdateCtrlParam(&stored);
        });
    }
    // The value 0xDEAD stands for nothing emitted yet. It keeps that case apart from an emission
    // with flags 0, which several tests expect.
    uint32_t last() const { return emitted.empty() ? 0xDEADu : emitted.back(); }
    // Turns null when the panel is deleted, which the tests do while the host still exists.
    QPointer<ChannelSetting> panel;
    CtrlPanelParam stored;
    std::vector<uint32_t> emitted;
    QObject context; // goes with the host, and its connection with it
};

using panelinput::Trigger;
using panelinput::Wheel;

// Each test gets a new clock, built before the test body and so before any panel that runs on it.
class ChannelPanel : public ::testing::Test
{
protected:
    ScriptedClock clock;
};

TEST_F(ChannelPanel, DisplayPositionRowsByLayout)
{
    struct Case
    {
        int layout;
        int mask;
        std::vector<const char *> shown;
        const char *checked; // "" none
    };
    // The mask has one bit per window: 2 is the second window and 8 the fourth. Layouts 4, 5 and 7
    // show bnDisplayPos3_2 in place of bnDisplayPos3, and layout 7 also shows bnDisplayPos4_2, so
    // the same window has a different button depending on the layout.
    const Case cases[] = {
        {0, 1, {}, ""},
        {3, 2, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3", "bnDisplayPos4"}, "bnDisplayPos2"},
        {4, 4, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2"}, "bnDisplayPos3_2"},
        {5, 1, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2"}, "bnDisplayPos1"},
        {7, 8, {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3_2", "bnDisplayPos4_2"}, "bnDisplayPos4_2"},
    };
    const char *all[] = {"bnDisplayPos1", "bnDisplayPos2", "bnDisplayPos3", "bnDisplayPos4", "bnDisplayPos3_2", "bnDisplayPos4_2"};
    for (const Case &c : cases) {
        CtrlPanelParam p = Record();
        p.iDisplayLayout = c.layout;
        p.iPanelMask[1] = c.mask;
        ChannelSetting panel(p, 1);
        for (const char *name : all) {
            // The names are compared as text, since equal literals need not share an address.
            const bool shown = std::find_if(c.shown.begin(), c.shown.end(), [&](const char *s) { return !qstrcmp(s, name); }) != c.shown.end();
            auto *b = panel.findChild<QToolButton *>(name);
            ASSERT_NE(b, nullptr);
            // The panel itself is never shown here, so isVisible would be false for each button.
            // isHidden tells whether the button itself was hidden.
            EXPECT_EQ(!b->isHidden(), shown) << c.layout << " " << name;
            EXPECT_EQ(b->isChecked(), shown && !qstrcmp(name, c.checked)) << c.layout << " " << name;
        }
        EXPECT_EQ(!panel.lbDisplayPos->isHidden(), !c.shown.empty()) << c.layout;
    }
    // A click on the third window's button of a 2x2 layout draws the channel there.
    CtrlPanelParam p = Record();
    p.iDisplayLayout = 3;
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    QTest::mouseClick(panel->bnDisplayPos3, Qt::LeftButton);
    EXPECT_EQ(host.last(), 0x100u);
    // The click replaces the mask instead of adding to it: the first window's bit 1 gives way to
    // the third window's bit 1 << 2 = 4.
    EXPECT_EQ(host.stored.iPanelMask[1], 4);
    EXPECT_TRUE(panel->bnDisplayPos3->isChecked());
    EXPECT_FALSE(panel->bnDisplayPos1->isChecked());
    delete panel;
}

TEST_F(ChannelPanel, CouplingAndBandwidthWords)
{
    // The mode flags of the record, and the extra flag bit expected with each change. That bit
    // comes with mode 0 and is absent in the modes 0x10 and 0x20.
    struct Case
    {
        uint32_t mode;
        uint32_t rearm;
    };
    for (const Case &c : {Case{0, 0x80000000u}, Case{0x10, 0}, Case{0x20, 0}}) {
        CtrlPanelParam p = Record();
        // The low digit holds the bandwidth limit and the next one the coupling. From 0x1 (100
        // MHz, DC), AC gives 0x11, and 20 MHz then turns the low digit into 2, giving 0x12 with
        // the coupling kept.
        p.i64ChannelWord[1] = 0x1;
        p.uModeFlags = c.mode;
        auto *panel = new ChannelSetting(p, 1);
        Host host(panel);
        EXPECT_EQ(panel->bnBWL->text(), QStringLiteral("100 MHz"));
        EXPECT_EQ(panel->bnCoupling->text(), QStringLiteral("DC"));
        Trigger(panel->couplingMenu, "AC");
        EXPECT_EQ(host.stored.i64ChannelWord[1], 0x11);
        EXPECT_EQ(host.last(), 0x100u | c.rearm);
        EXPECT_EQ(panel->bnCoupling->text(), QStringLiteral("AC"));
        Trigger(panel->bwlMenu, "20 MHz");
        EXPECT_EQ(host.stored.i64ChannelWord[1], 0x12);
        EXPECT_EQ(host.last(), 0x100u | c.rearm);
        EXPECT_EQ(panel->bnBWL->text(), QStringLiteral("20 MHz"));
        // Validation modes and a run lock the on/off switch.
        EXPECT_EQ(panel->ckOnOff->isEnabled(), c.mode == 0);
        delete panel;
    }
}

TEST_F(ChannelPanel, OnOffTakesTheSettersResult)
{
    CtrlPanelParam p = Record();
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    EXPECT_TRUE(panel->ckOnOff->isChecked());
    QTest::mouseClick(panel->ckOnOff, Qt::LeftButton);
    // The expected flags come from the same setter run on a second, equal record, so the test
    // holds the panel to that result and not to a fixed number.
    CtrlPanelParam expected = Record();
    const uint32_t flags = expected.SetChannelOn(1, false);
    EXPECT_EQ(host.last(), flags);
    EXPECT_TRUE(host.stored.i64ChannelWord[1] & 0x100);
    // Switching the channel off also takes it out of its window, so the mask goes from 1 to 0.
    EXPECT_EQ(host.stored.iPanelMask[1], 0);
    EXPECT_FALSE(panel->ckOnOff->isChecked());
    delete panel;
}

TEST_F(ChannelPanel, CurrentProbeAndBackToVoltage)
{
    CtrlPanelParam p = Record();
    p.iProbeType[1] = 1;
    p.dbProbeFactor[1] = 10.0; // 100 mV/A
    p.i64VoltDiv[1] = 1000000; // 100 mV step x 10: 1 A
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    EXPECT_EQ(panel->bnProbe->text(), QStringLiteral("100mV/A"));
    EXPECT_EQ(panel->bnVoltDiv->text(), QStringLiteral("1 A"));
    // The menu shows the list's steps times the probe factor: the largest is 10 V x 10 = 100 A and
    // the smallest 2 mV x 10 = 20 mA.
    EXPECT_EQ(panel->voltDivMenu->actions().at(0)->text(), QStringLiteral("100 A"));
    EXPECT_EQ(panel->voltDivMenu->actions().at(11)->text(), QStringLiteral("20 mA"));
    // The factor was 10 already, so only the probe type changes: the same step of 1000000 now
    // reads 1 V instead of 1 A.
    Trigger(panel->probeMenu, "10x");
    EXPECT_EQ(host.last(), 0x110u);
    EXPECT_EQ(host.stored.iProbeType[1], 0);
    EXPECT_DOUBLE_EQ(host.stored.dbProbeFactor[1], 10.0);
    EXPECT_EQ(panel->bnProbe->text(), QStringLiteral("10x"));
    EXPECT_EQ(panel->bnVoltDiv->text(), QStringLiteral("1 V"));
    EXPECT_EQ(panel->voltDivMenu->actions().at(0)->text(), QStringLiteral("100 V"));
    delete panel;
}

TEST_F(ChannelPanel, ProbeInputsThroughTheNumberEntry)
{
    ScriptedModalDialogs modal;
    CtrlPanelParam p = Record();
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    panel->show();
    QString title, prompt, prefilled;
    bool openDuring = false;
    // The script is set up before the menu entry is triggered, because the trigger does not return
    // until the dialog has closed. What the script sees is copied into locals and checked
    // afterwards.
    modal.actOnNextDialog([&](QDialog &d) {
        title = d.windowTitle();
        prompt = d.findChild<QLabel *>("lbText")->text();
        auto *edit = d.findChild<QLineEdit *>("edInput");
        prefilled = edit->text();
        openDuring = panel->modalInputOpen();
        // A close request while the entry is open is refused.
        panel->close();
        // The prefilled text is selected so that typing replaces it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, "100");
        QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton);
    });
    Trigger(panel->probeMenu, "Current...");
    EXPECT_TRUE(openDuring);
    EXPECT_FALSE(panel->modalInputOpen());
    EXPECT_TRUE(panel->isVisible()) << "the close request during the entry was refused";
    EXPECT_EQ(title, QStringLiteral("Current Probe Settings"));
    EXPECT_EQ(prompt, QStringLiteral("Input probe attenuation (mV/A):\r\n(0.1 ~ 1000000.0)"));
    EXPECT_EQ(prefilled, QStringLiteral("100.0"));
    EXPECT_EQ(host.stored.iProbeType[1], 1);
    // The factor is 1000 divided by the typed mV/A: 1000 / 100 = 10.
    EXPECT_DOUBLE_EQ(host.stored.dbProbeFactor[1], 10.0);
    EXPECT_EQ(panel->bnProbe->text(), QStringLiteral("100mV/A"));
    // A cancelled entry emits nothing.
    const size_t count = host.emitted.size();
    modal.rejectNextDialog();
    Trigger(panel->probeMenu, "Voltage...");
    EXPECT_EQ(host.emitted.size(), count);
    delete panel;
}

TEST_F(ChannelPanel, VoltDivStepEnds)
{
    struct Case
    {
        int64_t voltDiv;
        bool large; // bnVDivL (smaller volt/div) or bnVDivS
        uint32_t flags;
        int64_t after;
    };
    // The list runs from large to small, so bnVDivL goes one index up and bnVDivS one down: 100000
    // at index 6 becomes 50000 at index 7 or 200000 at index 5. At either end the step stays and
    // the flags are 0.
    const Case cases[] = {{2000, true, 0, 2000},
                          {10000000, false, 0, 10000000},
                          {100000, true, 0x80000010u, 50000},
                          {100000, false, 0x80000010u, 200000}};
    for (const Case &c : cases) {
        CtrlPanelParam p = Record();
        p.i64VoltDiv[1] = c.voltDiv;
        auto *panel = new ChannelSetting(p, 1);
        Host host(panel);
        QTest::mouseClick(c.large ? panel->bnVDivL : panel->bnVDivS, Qt::LeftButton);
        // An emission is required even at the ends, so code receiving the signal has to cope with
        // flags of 0.
        ASSERT_EQ(host.emitted.size(), 1u) << "the end of the list still emits";
        EXPECT_EQ(host.last(), c.flags) << c.voltDiv;
        EXPECT_EQ(panel->param().i64VoltDiv[1], c.after);
        delete panel;
    }
}

TEST_F(ChannelPanel, PositionWheelTable)
{
    struct Case
    {
        double from;
        int notches;
        double to;
        uint32_t flags;
    };
    // The results fit a step of 0.1 followed by rounding down to a tenth: 0.05 + 0.1 = 0.15 gives
    // 0.1, 0.05 - 0.1 = -0.05 gives -0.1, and 1.47 gives 1.4. The wheel stops at 15 divisions, and
    // a notch there still emits, with flags 0.
    const Case cases[] = {{0.05, -1, -0.1, 0x20}, {0.05, +1, 0.1, 0x20}, {1.37, +1, 1.4, 0x20},
                          {14.95, +1, 15.0, 0x20}, {15.0, +1, 15.0, 0}};
    for (const Case &c : cases) {
        CtrlPanelParam p = Record();
        p.dbPosition[1] = c.from;
        auto *panel = new ChannelSetting(p, 1);
        Host host(panel);
        Wheel(panel->bnVoltOfs, c.notches);
        EXPECT_EQ(host.last(), c.flags) << c.from;
        // Compared with a tolerance, since tenths have no exact binary form.
        EXPECT_NEAR(panel->param().dbPosition[1], c.to, 1e-9) << c.from;
        delete panel;
    }
    // The volt/div wheel: up gives the smaller step.
    CtrlPanelParam p = Record();
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    Wheel(panel->bnVoltDiv, +1);
    EXPECT_EQ(host.stored.i64VoltDiv[1], 50000);
    EXPECT_EQ(panel->bnVoltDiv->text(), QStringLiteral("50 mV"));
    delete panel;
}

TEST_F(ChannelPanel, PositionMenuAndCustomRange)
{
    ScriptedModalDialogs modal;
    CtrlPanelParam p = Record();
    p.dbPosition[1] = 1.0;
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    // The voltage is position times step: 1 division at 100 mV is +100 mV.
    EXPECT_EQ(panel->bnVoltOfs->text(), QStringLiteral("+1.00 Div\r\n+100 mV "));
    // The entries run downwards with zero at index 4, so index 2 is +2 divisions and index 5 is
    // -1.
    EXPECT_EQ(panel->voltOfsMenu->actions().at(2)->text(), QStringLiteral("+2 Div (+200 mV)"));
    EXPECT_EQ(panel->voltOfsMenu->actions().at(5)->text(), QStringLiteral("-1 Div (-100 mV)"));
    EXPECT_EQ(panel->voltOfsMenu->actions().at(4)->text(), QStringLiteral("+0 Div (+0 V)"));
    Trigger(panel->voltOfsMenu, "-4 Div (-400 mV)");
    EXPECT_EQ(host.last(), 0x20u);
    EXPECT_DOUBLE_EQ(host.stored.dbPosition[1], -4.0);
    struct Case
    {
        const char *typed;
        bool accepted;
        double result;
    };
    // Both limits, 150 and -150 divisions, are themselves allowed, and 150.1 is just outside.
    // Typed values thus reach ten times further than the wheel.
    for (const Case &c : {Case{"150", true, 150.0}, Case{"-150", true, -150.0}, Case{"150.1", false, 0}}) {
        bool okEnabled = false;
        modal.actOnNextDialog([&](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>("edInput");
            edit->selectAll();
            QTest::keyClicks(edit, c.typed);
            auto *ok = d.findChild<QPushButton *>("bnOK");
            // Read before the click, while the dialog is still open. An entry out of range shows
            // up as a disabled OK button.
            okEnabled = ok->isEnabled();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        const size_t before = host.emitted.size();
        Trigger(panel->voltOfsMenu, "Customize...");
        EXPECT_EQ(okEnabled, c.accepted) << c.typed;
        EXPECT_EQ(host.emitted.size(), before + (c.accepted ? 1 : 0)) << c.typed;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(host.stored.dbPosition[1], c.result) << c.typed;
        }
    }
    delete panel;
}

TEST_F(ChannelPanel, ALabelTypedOnceEmitsOnce)
{
    CtrlPanelParam p = Record();
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    panel->show();
    EXPECT_EQ(panel->enLabelName->placeholderText(), QStringLiteral("CH 2"));
    EXPECT_TRUE(panel->enLabelName->styleSheet().contains(dso::ChannelColor(1).name()));
    panel->enLabelName->setFocus();
    QTest::keyClicks(panel->enLabelName, "CLK");
    QTest::keyClick(panel->enLabelName, Qt::Key_Return);
    // Return has already made the line edit report the end of editing. The repeated signal stands
    // for a second report of the same text, such as on losing focus, and must not emit again.
    emit panel->enLabelName->editingFinished();
    ASSERT_EQ(host.emitted.size(), 1u);
    EXPECT_EQ(host.last(), 0x200u);
    EXPECT_STREQ(host.stored.szChannelName[1], "CLK");
    emit panel->enLabelName->editingFinished();
    EXPECT_EQ(host.emitted.size(), 1u);
    // A text whose UTF-8 form passes the 63 bytes is cut at a whole character.
    panel->enLabelName->setText(QString(31, QChar(0x20AC))); // three bytes each
    // Called directly, because setText does not send editingFinished.
    panel->onLabelNameChanged();
    EXPECT_EQ(qstrlen(host.stored.szChannelName[1]), 63u);
    EXPECT_EQ(QString::fromUtf8(host.stored.szChannelName[1]), QString(21, QChar(0x20AC)));
    // 62 bytes fit, so the text is kept whole. A cut by character count taken from the case before
    // would wrongly shorten it to 21.
    panel->enLabelName->setText(QString(31, QChar(0x00E9))); // two bytes each: 62
    panel->onLabelNameChanged();
    EXPECT_EQ(QString::fromUtf8(host.stored.szChannelName[1]), QString(31, QChar(0x00E9)));
    delete panel;
}

TEST_F(ChannelPanel, TheCloseTestKeepsThePanelOverItsMenusAndClosesElsewhere)
{
    CtrlPanelParam p = Record();
    // The panel deletes itself when it closes. The guarded pointer turns null at that moment,
    // which is how the test sees it.
    QPointer<ChannelSetting> panel = new ChannelSetting(p, 1);
    // Over an open menu of the panel: it stays.
    panelinput::LeaveOntoMenu(panel, panel->probeMenu, QPoint(600, 100), QPoint(10, 10));
    // Two full ticks pass with the cursor over the menu, so staying open is not just a check that
    // has not run yet.
    clock.advance(500);
    clock.advance(500);
    ASSERT_FALSE(panel.isNull());
    EXPECT_TRUE(panel->isVisible());
    panel->probeMenu->hide();
    // Elsewhere: it closes at the next tick and goes.
    QCursor::setPos(QPoint(1500, 900));
    // The check runs every 500 ms: one millisecond short of the tick the panel is still there, and
    // the next millisecond closes it.
    clock.advance(499);
    EXPECT_TRUE(panel->isVisible());
    clock.advance(1);
    // Closing only posts the deletion, and no event loop runs in the test, so the posted event is
    // delivered by hand. Without this the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

TEST_F(ChannelPanel, EscapeAndForcedCloseDeleteThePanel)
{
    CtrlPanelParam p = Record();
    QPointer<ChannelSetting> panel = new ChannelSetting(p, 1);
    panel->show();
    // Another key must not close the panel, which shows that the closing below is due to Escape.
    QTest::keyClick(panel, Qt::Key_A);
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(panel, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
    panel = new ChannelSetting(p, 1);
    panel->show();
    panel->on_ForceClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

// A record changed elsewhere and handed in shows in every control.
TEST_F(ChannelPanel, AHandedInRecordShowsInTheControls)
{
    CtrlPanelParam p = Record();
    auto *panel = new ChannelSetting(p, 1);
    CtrlPanelParam other = Record();
    other.i64ChannelWord[1] = 0x112; // off, AC, 20 MHz
    other.i64VoltDiv[1] = 20000;
    other.dbPosition[1] = -2.5;
    other.iDisplayLayout = 1;
    other.iPanelMask[1] = 2;
    // There is no host here: the record comes from outside, without the panel having sent anything
    // first.
    panel->on_UpdateCtrlParam(&other);
    EXPECT_FALSE(panel->ckOnOff->isChecked());
    EXPECT_EQ(panel->bnCoupling->text(), QStringLiteral("AC"));
    EXPECT_EQ(panel->bnBWL->text(), QStringLiteral("20 MHz"));
    EXPECT_EQ(panel->bnVoltDiv->text(), QStringLiteral("20 mV"));
    // The voltage follows the new step: -2.5 divisions at 20 mV is -50 mV.
    EXPECT_EQ(panel->bnVoltOfs->text(), QStringLiteral("-2.50 Div\r\n-50 mV "));
    EXPECT_TRUE(panel->bnDisplayPos2->isChecked());
    // Layout 1 offers the second window but not the third.
    EXPECT_TRUE(panel->bnDisplayPos3->isHidden());
    EXPECT_FALSE(panel->lbDisplayPos->isHidden());
    delete panel;
}

// A probe factor whose step misses the list leaves the scale widgets and the steps alone.
TEST_F(ChannelPanel, AStepOutsideTheListChangesNothing)
{
    CtrlPanelParam p = Record();
    p.iProbeType[1] = 1;
    p.dbProbeFactor[1] = 1000.0 / 3.0; // 3 mV/A
    // 5000 x 333.33 is 1666666.67, stored as 1666666. Divided by the factor again it gives
    // 4999.998, cut to 4999, which is not in the list, so the panel finds no current step to move
    // from.
    p.i64VoltDiv[1] = 1666666;         // 5 mV x factor, truncated: 4999 after division
    auto *panel = new ChannelSetting(p, 1);
    Host host(panel);
    const QString shown = panel->bnVoltDiv->text();
    QTest::mouseClick(panel->bnVDivL, Qt::LeftButton);
    // Flags of 0 mean that the click did emit but reported no change; with no emission at all the
    // host would return 0xDEAD.
    EXPECT_EQ(host.last(), 0u);
    Wheel(panel->bnVoltDiv, 1);
    EXPECT_EQ(host.last(), 0u);
    EXPECT_EQ(panel->bnVoltDiv->text(), shown);
    Trigger(panel->probeMenu, "10x");
    // The probe entry needs the current step too, so it also reports no change.
    EXPECT_EQ(host.last(), 0u);
    // The menu still sets a step.
    panel->voltDivMenu->actions().at(6)->trigger();
    EXPECT_NE(host.last(), 0u);
    delete panel;
}

TEST_F(ChannelPanel, Picture)
{
    CtrlPanelParam p = Record();
    // Layout 3 brings the four window buttons into the picture.
    p.iDisplayLayout = 3;
    p.dbPosition[1] = 1.0;
    qstrcpy(p.szChannelName[1], "CLK");
    ChannelSetting panel(p, 1);
    dialogpicture::Save(panel, "channel_panel.png");
}

} // namespace
