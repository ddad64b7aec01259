// The trigger group of the main window on a simulated scope behind the USB layer, under the
// offscreen platform: the trigger-type menu and its pages, the standard page's menus and texts,
// the shape pictures, the setup and hold times, the time values with their dialog, the event
// count and the pattern page. Results are read back through the remote command tree where it
// answers for them.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting_Delay.h"
#include "apps/scopeapp/dialogs/TrigAdvSetting_Width.h"
#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/trigger/TriggerTimeGrid.h"
#include "apps/scopeapp/triggers/CANTriggerDialog.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeNames.h"
#include "common/scope/TrigParamStandard.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/ScriptedModalDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns an ordinal of the drawing library into a callable of type F. The cast checks nothing, so F
// has to be the signature that belongs to that very ordinal; a mismatch still compiles and goes
// wrong only at the call.
template <typename F> F DisplayEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoDisplayOrdinal(ordinal));
}

// Fixture for tests that own the window alone: once SetUp has stopped the acquisition worker and
// the draw loop, a panel changes only when a test clicks, calls a handler or applies change flags.
// Tests write the trigger through object() or store(), refresh with ApplyChangeFlags(), and read
// back from the widgets, from param() or, through ask(), as a remote client would.
class MainWindowTriggerTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        // The folders and the hooks have to be in place before the window is built, and so does
        // the simulated scope plugged in below, since the window's start-up already meets them.
        // The empty exitProcess hook keeps an exit request from ending the test process.
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().exitProcess = [](int) {};
        // A function-local static runs its initializer once per process, so the dialog is
        // registered a single time although SetUp runs again for each test.
        static const bool registered = RegisterCANTriggerDialog();
        (void)registered;
        bench.plug(ScopeBench::scope(500, "ZS-TR01"));
        options.primaryInstance = true;
        window = std::make_unique<MainWindow>(nullptr, &options);
        window->resize(1280, 800);
        visa = std::make_unique<JxVISA>();
        visa->setCommandTable(scopeapp::RemoteCommandTree, scopeapp::RemoteCommandTreeRows);
        // The two connections close a loop: a command written to the JxVISA object reaches the
        // window as receivedCommand, and the window's answer comes back as storeResponse. ask()
        // listens on that second signal.
        QObject::connect(visa.get(), &JxVISA::receivedCommand, window.get(), &MainWindow::receivedCommand);
        QObject::connect(window.get(), &MainWindow::storeResponse, visa.get(), &JxVISA::storeResponse);
        // From here on the test thread is the one that drives the window. The worker and the draw
        // loop are stopped first, then the events they may already have queued are delivered, so
        // that no late frame refreshes a panel in the middle of a test.
        window->acquisitionWorker()->Stop(true);
        DisplayEntry<DsoOrdinal::StopDrawThread>(DsoOrdinal::kStopDrawThread)(window->renderer(), true);
        QCoreApplication::processEvents();
        // Sets every flag bit except the sign bit, so each test starts from panels that have been
        // refreshed as a whole.
        window->ApplyChangeFlags(0x7fffffff, 7);
        ui = window->form();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the remote object while the window it
        // is connected to still exists, then the window, and the hooks last, so that the empty
        // exitProcess is still in force while the window is being destroyed.
        visa.reset();
        window.reset();
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    // Sends one remote command and returns the answer's text. The spy is created before the
    // command is written and is read right after it, with no event loop in between, so the window
    // has to answer within the call. The answer's bytes are the signal's fourth argument. If none
    // came, the placeholder text makes the comparison fail with a readable message.
    QString ask(const char *command)
    {
        QSignalSpy answers(window.get(), &MainWindow::storeResponse);
        uint32_t job = 0;
        JxVISAPrivate::writeCommand(&job, command);
        if (answers.isEmpty())
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(answers.last().at(3).toByteArray()).trimmed();
    }

    // Returns a copy of the record, so a changed field counts only after store(). The trigger
    // object behind GetTrigParam() is different: tests write through the pointer taken from such a
    // copy and expect the window to show the new values.
    CtrlPanelParam param() const { return window->ctrlParam(); }
    // Puts the whole record into the active sub-window. Tests that look at the panel afterwards
    // call ApplyChangeFlags() as well, with the flag bits of the part they want refreshed.
    void store(const CtrlPanelParam &p) { window->activeSubWindow()->setCtrlParam(p, 0); }
    // The current trigger as type T. The cast gives null when another type is current, so the
    // matching type has to be chosen before the result is used.
    template <typename T> T *object() const { return TrigParamCast<T>(param().GetTrigParam()); }

    // Chooses an entry of the trigger-type menu (searched in its submenus) as a click would.
    static QAction *find(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions()) {
            // An entry with a submenu is searched but never matched itself, so "Protocol" cannot
            // be found by its own text. The first match in menu order wins, which is why texts
            // repeated under several protocols need protocolEntry().
            if (a->menu()) {
                if (QAction *found = find(a->menu(), text))
                    return found;
                continue;
            }
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
    // Walks the path Protocol, protocol name, source, because the source texts are the same under
    // the different protocols and a plain search would stop at the first one. Returns null if a
    // step of the path does not exist.
    QAction *protocolEntry(const QString &protocol, const QString &source)
    {
        QMenu *menu = ui->bnTrigType->menu();
        for (QAction *a : menu->actions())
            if (a->menu() && a->text() == QStringLiteral("Protocol"))
                for (QAction *p : a->menu()->actions())
                    if (p->menu() && p->text() == protocol)
                        return find(p->menu(), source);
        return nullptr;
    }
    void choose(const QString &text)
    {
        QAction *a = find(ui->bnTrigType->menu(), text);
        // A fatal assertion in a helper leaves only the helper: the test is marked as failed but
        // goes on with the type it had before.
        ASSERT_NE(a, nullptr) << text.toStdString();
        a->trigger();
    }
    // Chooses a top-level entry by its type number instead of its text. Separators have to be
    // skipped, because an empty QVariant converts to 0, which is the number of Edge.
    void chooseType(int type)
    {
        for (QAction *a : ui->bnTrigType->menu()->actions())
            if (!a->menu() && !a->isSeparator() && a->data().toInt() == type) {
                a->trigger();
                return;
            }
        FAIL() << type;
    }
    // Sets the ADC resolution as the acquisition tab would and lets the panel refresh.
    void useAdcBits(int bits)
    {
        CtrlPanelParam p = param();
        p.iAdcBits = bits;
        store(p);
        // Storing the record alone does not refresh the panel. This step makes the window take up
        // the new resolution and with it the time granularity: the tests below expect 2 ns at 12
        // bits and 10 ns at 14 bits.
        window->ApplyChangeFlags(0x80, 2);
    }
    // The file names of a menu's pictures, in menu order. Each picture is a widget entry whose
    // "picture" property holds a path; taking the last section after the slash frees the
    // expectations from the folder. Ordinary text entries are passed over.
    static QStringList pictures(QMenu *menu)
    {
        QStringList names;
        for (QAction *a : menu->actions())
            if (auto *w = qobject_cast<QWidgetAction *>(a))
                names << w->defaultWidget()->property("picture").toString().section(QLatin1Char('/'), -1);
        return names;
    }
    // The k-th picture of a menu, counted from 0 over the widget entries alone, so that text
    // entries or separators do not shift the index. Null if there are fewer pictures.
    static QPushButton *pictureButton(QMenu *menu, int k)
    {
        int i = 0;
        for (QAction *a : menu->actions())
            if (auto *w = qobject_cast<QWidgetAction *>(a))
                if (i++ == k)
                    return qobject_cast<QPushButton *>(w->defaultWidget());
        return nullptr;
    }
    static QString pictureOf(QWidget *w) { return w->property("picture").toString().section(QLatin1Char('/'), -1); }

    ScopeBench bench;
    ScriptedModalDialogs dialogs;
    // The window keeps a pointer to these options from its constructor on, so they are declared
    // before it and outlive it.
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<JxVISA> visa;
    // Borrowed from the window: set at the end of SetUp and valid only until TearDown destroys the
    // window.
    Ui_MainWindow *ui = nullptr;
};

// ---- The time grid on its own.

TEST(TriggerTimeGrid, SnapsInWholePicosecondsWithAtLeastOneStep)
{
    // Units are 0 for ns, 1 for us and 2 for ms; the granularity is in ns. 7 ns on a 2 ns grid
    // holds three whole steps and becomes 6. 1 ns holds none and is raised to one step, 2, while 0
    // stays 0. 0.007 us is 7 ns and becomes 0.006 us, in its own unit. A granularity of 1 leaves
    // the value alone, even the 1.5 ns written as 0.0000015 ms.
    struct Row
    {
        double value;
        int unit, granularity;
        double expected;
        bool changed;
    } rows[] = {
        {7, 0, 2, 6, true},        {3, 0, 2, 2, true},       {1, 0, 2, 2, true},       {7, 0, 1, 7, false},
        {0, 0, 2, 0, false},       {0.007, 1, 2, 0.006, true}, {9995, 0, 10, 9990, true}, {1, 1, 10, 1, false},
        {0.0000015, 2, 1, 0.0000015, false}, {5, 0, 10, 10, true},
    };
    for (const Row &r : rows) {
        // Snap() changes its argument in place and returns whether it did, so it gets a copy and
        // the row keeps the start value for the failure message.
        double v = r.value;
        EXPECT_EQ(trigger_grid::Snap(v, r.unit, r.granularity), r.changed) << r.value << " " << r.unit;
        EXPECT_DOUBLE_EQ(v, r.expected) << r.value << " " << r.unit;
    }
}

// ---- Trigger type.

TEST_F(MainWindowTriggerTest, TheTypeMenuListsStandardTypesLaEdgeAndProtocols)
{
    QMenu *menu = ui->bnTrigType->menu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // Separators are written as "|" so that the comparison covers their position as well as the
    // entries' order.
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(texts, (QStringList{"Edge", "Video", "Width", "Runt", "Pattern / State", "Timeout", "Transition",
                                  "Setup / Hold", "B-Trigger", "B-Event", "Window", "|", "Edge (LA)", "Protocol"}));
    EXPECT_EQ(find(menu, QStringLiteral("Edge (LA)"))->data().toInt(), 0x3021);
    QAction *dso = protocolEntry(QStringLiteral("I2C"), QStringLiteral("Source From DSO"));
    QAction *la = protocolEntry(QStringLiteral("I2C"), QStringLiteral("Source From LA"));
    ASSERT_TRUE(dso && la);
    EXPECT_EQ(dso->data().toInt(), 4104);
    // The LA source is the DSO number with bit 0x2000 added: 4104 is 0x1008, so the LA entry holds
    // 0x3008. The 0x3021 of "Edge (LA)" carries the same bit.
    EXPECT_EQ(la->data().toInt(), 4104 | 0x2000);
    // Ascending protocol numbers, without the one that has no dialog.
    QAction *protocols = menu->actions().last();
    ASSERT_TRUE(protocols->menu());
    // Starting at 0x1000 demands that the first number already lies above it, and the strict
    // comparison rules out duplicates too. As the ascending row ends at 4130, which is below
    // 0x2000, the first entry of each protocol is also shown to carry no LA bit.
    int previous = 0x1000;
    for (QAction *p : protocols->menu()->actions()) {
        const int n = p->menu()->actions().first()->data().toInt();
        EXPECT_GT(n, previous);
        EXPECT_NE(n, 4120);
        previous = n;
    }
    EXPECT_EQ(previous, 4130);
    // Every entry can carry a check mark; the current type has it.
    EXPECT_TRUE(dso->isCheckable());
    EXPECT_TRUE(find(menu, QStringLiteral("Edge"))->isChecked());
}

// Walks one window through the types in turn, so each row also proves that what the previous type
// had shown is hidden again.
TEST_F(MainWindowTriggerTest, EachStandardTypeShowsItsPageRowsAndName)
{
    // The two lists name the widgets that tell a type apart, not everything on its page. A null
    // method skips the remote read-back for that row.
    struct Row
    {
        const char *entry;
        QWidget *page;
        QList<QWidget *> shown, hidden;
        const char *method; // the remote client's read-back, its first word
    } rows[] = {
        {"Edge", ui->pgStdTrig, {ui->bnStdTrigSrcA, ui->bnStdTrigThresA, ui->bnStdTrigSlope},
         {ui->bnStdTrigSrcB, ui->bnTrigWidthType, ui->bnTrigWidthValue, ui->bnTrigCount}, "EDGE"},
        {"Video", ui->pgStdTrig, {ui->bnStdTrigVideoType, ui->spStdTrigScanLine}, {ui->bnStdTrigSlope}, "VIDEO"},
        {"Width", ui->pgStdTrig, {ui->bnTrigWidthType, ui->bnTrigWidthValue}, {ui->bnStdTrigThresB, ui->bnTrigWidthType2}, "WIDTH"},
        {"Runt", ui->pgStdTrig, {ui->bnStdTrigThresB, ui->bnTrigWidthValue}, {ui->bnStdTrigSrcB}, "RUNT"},
        {"Setup / Hold", ui->pgStdTrig, {ui->bnStdTrigSrcB, ui->bnTrigWidthType2}, {ui->bnTrigWidthValue}, nullptr},
        {"B-Event", ui->pgStdTrig, {ui->bnTrigCount, ui->bnStdTrigSrcB}, {ui->bnTrigWidthValue}, nullptr},
        {"Window", ui->pgStdTrig, {ui->bnStdTrigThresB, ui->bnTrigWidthType}, {ui->bnTrigWidthValue, ui->bnTrigCount}, nullptr},
        {"Pattern / State", ui->pgPtcTrigPattern, {}, {}, nullptr},
    };
    // isVisible() is false for any child of a window that is not shown, so without this call the
    // checks for shown widgets would fail and those for hidden ones would pass for nothing.
    window->show();
    for (const Row &r : rows) {
        choose(QLatin1String(r.entry));
        EXPECT_EQ(ui->swTrigger->currentWidget(), r.page) << r.entry;
        EXPECT_EQ(ui->bnTrigType->text(), QLatin1String(r.entry));
        // The settings button belongs to the protocol triggers; the types in this table are set on
        // the page itself.
        EXPECT_FALSE(ui->bnTrigSetDlg->isVisible()) << r.entry;
        for (QWidget *w : r.shown)
            EXPECT_TRUE(w->isVisible()) << r.entry << " " << w->objectName().toStdString();
        for (QWidget *w : r.hidden)
            EXPECT_FALSE(w->isVisible()) << r.entry << " " << w->objectName().toStdString();
        if (r.method) {
            EXPECT_TRUE(ask("TRIG:A:METHOD?").startsWith(QLatin1String(r.method))) << ask("TRIG:A:METHOD?").toStdString();
        }
        // The group follows the page: its height is the page's own hint, not a fixed figure.
        EXPECT_EQ(ui->swTrigger->height(), r.page->minimumSizeHint().height()) << r.entry;
    }
}

TEST_F(MainWindowTriggerTest, AProtocolFromTheScopeShowsOneThresholdAndOpensItsDialog)
{
    window->show();
    // Has to be queued before the entry is triggered: the protocol's modal dialog opens inside
    // trigger(), which does not return until the dialog has been closed.
    dialogs.rejectNextDialog();
    const QString can = dso::TriggerTypeName(4098);
    QAction *dso = protocolEntry(can, QStringLiteral("Source From DSO"));
    ASSERT_NE(dso, nullptr);
    dso->trigger();
    EXPECT_EQ(param().iTrigType, 4098);
    EXPECT_EQ(ui->swTrigger->currentWidget(), ui->pgPtcTrigSrcDS);
    EXPECT_EQ(ui->bnTrigType->text(), can + QStringLiteral(" (DSO)"));
    EXPECT_TRUE(ui->bnPtcTrigSrcDsThresA->isVisible());
    EXPECT_FALSE(ui->bnPtcTrigSrcDsThresB->isVisible());
    EXPECT_TRUE(ui->bnTrigSetDlg->isVisible());
    EXPECT_TRUE(dso->isChecked());
    // Fatal on purpose, because last() must not be called on an empty list.
    ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(dialogs.shownDialogs().last().title, can + QStringLiteral(" Trigger Settings"));
    // The settings button opens the same dialog again.
    const int before = dialogs.shownDialogs().size();
    // A queued rejection serves one dialog, so the second opening needs its own.
    dialogs.rejectNextDialog();
    ui->bnTrigSetDlg->click();
    EXPECT_EQ(dialogs.shownDialogs().size(), before + 1);
}

TEST_F(MainWindowTriggerTest, TheLaEdgeAsksForDigitalChannelsFirst)
{
    CtrlPanelParam p = param();
    // With the digital channels off, the choice of the LA edge has to bring up the question.
    p.bDigitalOn = 0;
    store(p);
    // The order of the rows matters. "No" must leave the digital channels off and the type at 0,
    // which is Edge; that leaves the conditions in which the "Yes" row is asked again. After "Yes"
    // the channels are on and the type is 0x3021.
    struct Row
    {
        const char *answer;
        int type;
        bool digital, checked;
    } rows[] = {{"No", 0, false, false}, {"Yes", 0x3021, true, true}};
    for (const Row &r : rows) {
        // Dialogs are handled in the order queued: first the question, then, in the "Yes" row
        // only, the trigger's own settings dialog. That is why the "Yes" row expects two more
        // shown dialogs.
        dialogs.actOnNextDialog([&](QDialog &d) {
            auto &box = static_cast<JxMessageBox &>(d);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Trigger"));
            EXPECT_TRUE(box.lbMsg->text().startsWith(QStringLiteral("To receive trigger signal from LA POD")));
            (QLatin1String(r.answer) == QLatin1String("Yes") ? box.btnAccept : box.btnReject)->click();
        });
        if (r.type == 0x3021)
            dialogs.rejectNextDialog(); // the LA edge trigger's own dialog
        const int shownBefore = dialogs.shownDialogs().size();
        choose(QStringLiteral("Edge (LA)"));
        EXPECT_EQ(param().iTrigType, r.type) << r.answer;
        EXPECT_EQ(param().bDigitalOn != 0, r.digital) << r.answer;
        // Triggering a checkable action toggles its own mark, so after "No" the window has to take
        // the mark off again although the type never changed.
        EXPECT_EQ(find(ui->bnTrigType->menu(), QStringLiteral("Edge (LA)"))->isChecked(), r.checked) << r.answer;
        if (r.type == 0x3021) {
            ASSERT_EQ(dialogs.shownDialogs().size(), shownBefore + 2);
            EXPECT_EQ(dialogs.shownDialogs().last().title, QStringLiteral("Edge Trigger Settings"));
            EXPECT_EQ(ui->bnTrigType->text(), QStringLiteral("Edge (LA)"));
        }
    }
}

TEST_F(MainWindowTriggerTest, WidthParametersComeBackAfterEdgeButNotAfterAProtocol)
{
    // Leaving a standard type for another one saves its values. Width is left for Edge with 40 ns,
    // so 40 is the saved value; Edge is left with slope 1. The later 55 ns is written just before
    // a protocol is chosen, and that step saves nothing, so Width comes back with 40 instead of
    // 55.
    chooseType(2);
    object<TrigParam_Width>()->tTime[0] = {40, 0};
    chooseType(0);
    object<TrigParam_Edge>()->iSlope = 1;
    chooseType(2);
    // The window's Width object itself was not touched by Edge; the image restores it anyway.
    object<TrigParam_Width>()->tTime[0] = {55, 0};
    // Choosing the protocol opens its dialog within trigger(), so the rejection has to be waiting
    // already.
    dialogs.rejectNextDialog();
    protocolEntry(dso::TriggerTypeName(4098), QStringLiteral("Source From DSO"))->trigger();
    object<TrigParam_Width>(); // a protocol is current: nothing saved for Width
    chooseType(2);
    EXPECT_DOUBLE_EQ(object<TrigParam_Width>()->tTime[0].dbTime, 40.0);
    chooseType(0);
    EXPECT_EQ(object<TrigParam_Edge>()->iSlope, 1);
}

TEST_F(MainWindowTriggerTest, AStateTriggerFromAFileChecksNoEntry)
{
    CtrlPanelParam p = param();
    // Type 5 is set straight into the record because the menu offers no entry for it. The refresh
    // must then clear the old mark without finding a new one, and still show the standard page.
    p.SetTrigType(5);
    store(p);
    window->ApplyChangeFlags(0x1000, 2);
    for (QAction *a : ui->bnTrigType->menu()->actions())
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
    EXPECT_EQ(ui->swTrigger->currentWidget(), ui->pgStdTrig);
    // Persistence (High Update Rate) locks the type.
    p.uModeFlags |= ModeFlag::kPersistence;
    store(p);
    window->ApplyChangeFlags(0x1000, 2);
    EXPECT_FALSE(ui->bnTrigType->isEnabled());
}

// ---- Standard page.

TEST_F(MainWindowTriggerTest, SourcesLevelsAndValueTexts)
{
    // The source menus: the channels of one instrument, then the external input.
    QMenu *srcA = ui->bnStdTrigSrcA->menu();
    ASSERT_NE(srcA, nullptr);
    const CtrlPanelParam start = param();
    // The menu lists the channels of one group plus the external input, hence the one added below.
    // The max() guards the division against a group count of 0.
    const int perGroup = start.iChannelCount / std::max(1, start.iGroupCount);
    ASSERT_EQ(srcA->actions().size(), perGroup + 1);
    EXPECT_EQ(srcA->actions().first()->text(), QStringLiteral("CH 1"));
    EXPECT_EQ(srcA->actions().last()->text(), QStringLiteral("EXT."));
    // 1024 is the source number of the external input; the single-shot test below finds the entry
    // by it.
    EXPECT_EQ(srcA->actions().last()->data().toInt(), 1024);
    srcA->actions().last()->trigger();
    EXPECT_EQ(ui->bnStdTrigSrcA->text(), QStringLiteral("EXT."));
    EXPECT_EQ(ask("TRIG:A:SOURCE?"), QStringLiteral("EXT"));
    srcA->actions().first()->trigger();
    EXPECT_EQ(ask("TRIG:A:SOURCE?"), QStringLiteral("CH1"));

    // Value texts per type and condition.
    struct Text
    {
        int type;
        std::function<void(TrigParam *)> set;
        const char *expected;
    } texts[] = {
        {2, [](TrigParam *t) { auto *w = TrigParamCast<TrigParam_Width>(t); w->iMode = 4; w->tTime[0] = {1, 1}; w->tTime[1] = {2, 1}; }, "1us < T <= 2us"},
        {2, [](TrigParam *t) { auto *w = TrigParamCast<TrigParam_Width>(t); w->iMode = 5; w->tTime[0] = {1, 1}; w->tTime[1] = {2, 1}; }, "T<=1us or T>2us"},
        {2, [](TrigParam *t) { auto *w = TrigParamCast<TrigParam_Width>(t); w->iMode = 1; w->tTime[0] = {30, 0}; }, "> 30 ns"},
        {3, [](TrigParam *t) { TrigParamCast<TrigParam_Runt>(t)->tTime[0] = {0, 0}; }, "OFF"},
        {3, [](TrigParam *t) { auto *r = TrigParamCast<TrigParam_Runt>(t); r->iMode = 2; r->tTime[0] = {4, 2}; }, "= 4 ms"},
    };
    for (const Text &t : texts) {
        chooseType(t.type);
        t.set(param().GetTrigParam());
        // The values were written past the window's handlers, so the button shows them only after
        // this refresh.
        window->ApplyChangeFlags(0x2000, 2);
        EXPECT_EQ(ui->bnTrigWidthValue->text(), QLatin1String(t.expected));
    }

    // Levels: volts on a voltage channel, amperes on a current one; the wheel moves a twentieth
    // of a division a notch.
    chooseType(0);
    // Levels and volts per division are in microvolts. 500000 is 0.5 V a division and a twentieth
    // of it 25000, so one notch of 120 takes the level from 1600000 to 1625000, shown as 1.625 V.
    // The notch back restores 1.6 before the probe type changes, so the last check differs from
    // the first in the unit alone.
    CtrlPanelParam p = param();
    p.i64VoltDiv[0] = 500000;
    p.iProbeType[0] = 0;
    store(p);
    window->ApplyChangeFlags(0x2000, 2);
    EXPECT_EQ(ui->bnStdTrigThresA->text(), QStringLiteral("1.6 V"));
    window->on_ThresBtnMouseWheel(0, 120);
    EXPECT_EQ(param().GetTrigParam()->GetLevel(0), 1625000);
    EXPECT_EQ(ui->bnStdTrigThresA->text(), QStringLiteral("1.625 V"));
    EXPECT_EQ(ask("TRIG:A:THRES?"), QStringLiteral("1.625 V"));
    window->on_ThresBtnMouseWheel(0, -120);
    p = param();
    p.iProbeType[0] = 1;
    store(p);
    window->ApplyChangeFlags(0x2000, 2);
    EXPECT_EQ(ui->bnStdTrigThresA->text(), QStringLiteral("1.6 A"));

    // Wait mode and slope menus.
    ui->bnTrigWaitMode->menu()->actions().at(1)->trigger();
    EXPECT_EQ(ui->bnTrigWaitMode->text(), QStringLiteral("Normal"));
    EXPECT_EQ(ask("TRIG:A:MODE?"), QStringLiteral("1"));
    ui->bnTrigWaitMode->menu()->actions().at(0)->trigger();
    EXPECT_EQ(ui->bnTrigWaitMode->text(), QStringLiteral("Auto"));
    ui->bnStdTrigSlope->menu()->actions().at(2)->trigger();
    EXPECT_EQ(ui->bnStdTrigSlope->text(), QStringLiteral("Either"));
    EXPECT_EQ(object<TrigParam_Edge>()->iSlope, 2);
    // A video choice while Edge is current changes nothing.
    ui->bnStdTrigVideoType->menu()->actions().at(1)->trigger();
    // Video has to be current before its object can be read. The 0 found there shows that the
    // earlier click on entry 1 did not get through.
    chooseType(1);
    EXPECT_EQ(object<TrigParam_Video>()->iTrigOn, 0);
}

// Auto acquires whether a trigger comes or not. Chosen while a single shot still waits for its
// trigger (here on the external input, which nothing may ever drive), it lets the scope run on
// its own; a stopped scope stays stopped, and Normal leaves the waiting shot waiting.
TEST_F(MainWindowTriggerTest, AutoChosenWhileASingleShotWaitsRunsFree)
{
    QAction *external = nullptr;
    for (QAction *a : ui->bnStdTrigSrcA->menu()->actions())
        if (a->data().toInt() == 1024)
            external = a;
    ASSERT_NE(external, nullptr);
    external->trigger();
    ASSERT_EQ(ask("TRIG:A:SOURCE?"), QStringLiteral("EXT"));
    struct Case
    {
        int runState, trigMode;   // before: -1 running, 0 stopped, 1 a single shot armed
        int entry;                // of the mode menu: 0 Auto, 1 Normal
        int runStateAfter;
    };
    // The second row starts in Auto already: choosing Auto again must still free the waiting shot,
    // so the handler may not stop at "mode unchanged". In the third row Normal leaves the armed
    // shot at 1, in the fourth a stopped scope stays at 0, and in the last a running one keeps
    // running.
    const Case cases[] = {
        {1, 2, 0, -1}, {1, 0, 0, -1}, {1, 2, 1, 1}, {0, 2, 0, 0}, {-1, 1, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "run state " << c.runState << ", mode " << c.trigMode << ", entry " << c.entry);
        CtrlPanelParam p = param();
        p.iRunState = c.runState;
        p.iTrigMode = c.trigMode;
        store(p);
        ui->bnTrigWaitMode->menu()->actions().at(c.entry)->trigger();
        EXPECT_EQ(param().iRunState, c.runStateAfter);
        EXPECT_EQ(param().iTrigMode, c.entry);
        EXPECT_EQ(ui->bnTrigWaitMode->text(), c.entry == 0 ? QStringLiteral("Auto") : QStringLiteral("Normal"));
        // Running free must not come from a changed source: the external input is still selected
        // after each choice.
        EXPECT_EQ(ask("TRIG:A:SOURCE?"), QStringLiteral("EXT"));
    }
}

// ---- Shape pictures and setup/hold times.

TEST_F(MainWindowTriggerTest, ShapePicturesFollowTheTypeAndItsChoices)
{
    chooseType(3);
    // The polarity picks one of three neighbouring pictures, and the width and condition choose
    // where the three begin. Width 0 begins at 0; with a width, condition 0 begins at 3 and
    // condition 2 at 9. So width 5, condition 2, polarity 1 gives a menu from Runt9 to Runt11 and
    // Runt10 on the button.
    struct Row
    {
        double width;
        int condition, polarity;
        const char *button;
        QStringList menu;
    } runts[] = {
        {0, 0, 1, "Runt1.png", {"Runt0.png", "Runt1.png", "Runt2.png"}},
        {5, 2, 1, "Runt10.png", {"Runt9.png", "Runt10.png", "Runt11.png"}},
        {5, 0, 0, "Runt3.png", {"Runt3.png", "Runt4.png", "Runt5.png"}},
    };
    for (const Row &r : runts) {
        auto *runt = object<TrigParam_Runt>();
        runt->tTime[0] = {r.width, 0};
        runt->iMode = r.condition;
        runt->iCondition = r.polarity;
        window->ApplyChangeFlags(0x2000, 2);
        EXPECT_EQ(pictureOf(ui->bnTrigWidthType), QLatin1String(r.button));
        EXPECT_EQ(pictures(ui->bnTrigWidthType->menu()), r.menu);
    }

    // The type button sets Width to ">" and shows the second picture; a picture entry picks the
    // polarity; Width has no fourth choice.
    chooseType(2);
    EXPECT_EQ(object<TrigParam_Width>()->iMode, 1);
    EXPECT_EQ(pictureOf(ui->bnTrigWidthType), QStringLiteral("Width1.png"));
    EXPECT_EQ(pictures(ui->bnTrigWidthType->menu()), (QStringList{"Width0.png", "Width1.png", "Width2.png"}));
    pictureButton(ui->bnTrigWidthType->menu(), 2)->click();
    EXPECT_EQ(object<TrigParam_Width>()->iCondition, 2);
    EXPECT_EQ(pictureOf(ui->bnTrigWidthType), QStringLiteral("Width2.png"));
    window->on_StdTrigWidthMethodTriggered(4);
    EXPECT_EQ(object<TrigParam_Width>()->iCondition, 2);

    // Setup/hold: both menus, the hold choice on the second button.
    chooseType(8);
    EXPECT_EQ(pictures(ui->bnTrigWidthType->menu()), (QStringList{"Setup0.png", "Setup1.png", "Setup2.png", "Setup3.png"}));
    EXPECT_EQ(pictures(ui->bnTrigWidthType2->menu()), (QStringList{"Hold0.png", "Hold1.png", "Hold2.png", "Hold3.png"}));
    // The second button writes the hold choice, which is index 1 of iCondition; index 0 belongs to
    // setup.
    pictureButton(ui->bnTrigWidthType2->menu(), 3)->click();
    EXPECT_EQ(object<TrigParam_SetupHold>()->iCondition[1], 3);
    EXPECT_EQ(pictureOf(ui->bnTrigWidthType2), QStringLiteral("Hold3.png"));
}

TEST_F(MainWindowTriggerTest, SetupAndHoldWheelsStayWithinTheirRange)
{
    useAdcBits(14); // granularity 10 ns
    ASSERT_EQ(window->triggerWidthGranularity(), 10);
    chooseType(8);
    // The pointer is kept over the whole table, so the wheel handlers have to change this object
    // in place.
    auto *sh = object<TrigParam_SetupHold>();
    sh->tTime[0] = {9990, 0};
    sh->tTime[1] = {0, 0};
    // Each row goes on from the one before. Setup climbs from 9990 by one 10 ns step to 10000,
    // stays there at the next notch, and falls back to 9990. Hold stays at 0 when turned down,
    // then rises to 10. The text picks a fitting unit, "10 us", while the stored number stays in
    // ns.
    struct Row
    {
        bool hold;
        int delta;
        double setup, holdTime;
        const char *text;
    } rows[] = {
        {false, 120, 10000, 0, "10 us"}, {false, 120, 10000, 0, "10 us"}, {false, -120, 9990, 0, "9.99 us"},
        {true, -120, 9990, 0, "0 ns"},   {true, 120, 9990, 10, "10 ns"},
    };
    for (const Row &r : rows) {
        if (r.hold)
            window->on_bnTrigWidthTypeWheel2(r.delta);
        else
            window->on_bnTrigWidthTypeWheel(r.delta);
        // Both times are checked in each row, so a wheel that moved the other one would be
        // noticed.
        EXPECT_DOUBLE_EQ(sh->tTime[0].dbTime, r.setup);
        EXPECT_DOUBLE_EQ(sh->tTime[1].dbTime, r.holdTime);
        EXPECT_EQ((r.hold ? ui->bnTrigWidthType2 : ui->bnTrigWidthType)->text(), QLatin1String(r.text));
    }
    // Another type current: the button is emptied.
    chooseType(0);
    window->on_bnTrigWidthTypeWheel(120);
    EXPECT_TRUE(ui->bnTrigWidthType->text().isEmpty());
}

// ---- Time values, their dialog and the event count.

TEST_F(MainWindowTriggerTest, TimeWheelsStepSnapAndKeepTheirBounds)
{
    useAdcBits(12); // granularity 2 ns
    ASSERT_EQ(window->triggerWidthGranularity(), 2);
    // A delta of 0 steps nowhere and so shows the snapping alone. In the last row 0.004 us is 4
    // ns; one step of 2 ns makes 6 ns, stored as 0.006 because the unit is kept.
    struct Row
    {
        int type, condition;
        TrigTime start;
        int delta;
        double expected;
        const char *text;
    } rows[] = {
        {2, 4, {1, 1}, 120, 1, "1us < T <= 2us"}, // a range is not stepped
        {2, 1, {3, 0}, 0, 2, "> 2 ns"},             // snapped: whole part of 3 / 2 is 1
        {2, 1, {1, 0}, 0, 2, "> 2 ns"},             // at least one step
        {2, 1, {2, 0}, -120, 2, "> 2 ns"},          // never below one step
        {2, 1, {2, 0}, 120, 4, "> 4 ns"},
        {3, 0, {0, 0}, -120, 0, "OFF"},             // Runt allows 0
        {6, 1, {10, 0}, 120, 12, "> 12 ns"},
        {9, 0, {0.004, 1}, 120, 0.006, "0.006 us"},
    };
    for (const Row &r : rows) {
        chooseType(r.type);
        TrigParam *t = param().GetTrigParam();
        // The cast gives null for the types that do not match, so exactly the branch of the
        // current type fills in the start values. The second time matters only to the range row,
        // whose text shows it.
        if (auto *w = TrigParamCast<TrigParam_Width>(t)) {
            w->iMode = r.condition;
            w->tTime[0] = r.start;
            w->tTime[1] = {2, 1};
        } else if (auto *x = TrigParamCast<TrigParam_Runt>(t)) {
            x->iMode = r.condition;
            x->tTime[0] = r.start;
        } else if (auto *o = TrigParamCast<TrigParam_Timeout>(t)) {
            o->iMode = r.condition;
            o->tTime[0] = r.start;
        } else if (auto *b = TrigParamCast<TrigParam_B_Trig>(t)) {
            b->iCondition[1] = r.condition;
            b->tTime[0] = r.start;
        }
        window->on_WidthSettingMouseWheelPre(r.delta);
        // Read again through the pointer taken before the wheel moved, so the handler must edit
        // the trigger in place and not put a new object there.
        const TrigTime *now = nullptr;
        if (auto *w = TrigParamCast<TrigParam_Width>(t)) now = &w->tTime[0];
        if (auto *x = TrigParamCast<TrigParam_Runt>(t)) now = &x->tTime[0];
        if (auto *o = TrigParamCast<TrigParam_Timeout>(t)) now = &o->tTime[0];
        if (auto *b = TrigParamCast<TrigParam_B_Trig>(t)) now = &b->tTime[0];
        ASSERT_NE(now, nullptr);
        // Compared with a tolerance, because a value such as 0.006 reached by arithmetic may
        // differ from the literal in its last bits.
        EXPECT_NEAR(now->dbTime, r.expected, 1e-12) << r.type << " " << r.start.dbTime;
        EXPECT_EQ(ui->bnTrigWidthValue->text(), QLatin1String(r.text)) << r.type << " " << r.start.dbTime;
    }
}

TEST_F(MainWindowTriggerTest, AnAdcChangeMovesTheTriggersTimesOntoTheGrid)
{
    chooseType(2);
    // Each time is cut down to whole steps of the new grid but never below one step: 25 ns at 14
    // bits holds two steps of 10 and becomes 20, and 1 ns at 12 bits is raised to 2. At 8 bits the
    // 7 ns stay as they are.
    struct Row
    {
        int bits;
        TrigTime start;
        double expected;
    } rows[] = {{12, {7, 0}, 6}, {12, {1, 0}, 2}, {8, {7, 0}, 7}, {12, {0.007, 1}, 0.006}, {14, {25, 0}, 20}};
    for (const Row &r : rows) {
        // Back to 8 bits before the start value is written, so that the switch that follows is a
        // real change of grid and not a repeat of the previous row's resolution.
        useAdcBits(8);
        object<TrigParam_Width>()->tTime[0] = r.start;
        useAdcBits(r.bits);
        EXPECT_DOUBLE_EQ(object<TrigParam_Width>()->tTime[0].dbTime, r.expected) << r.bits << " " << r.start.dbTime;
    }
}

TEST_F(MainWindowTriggerTest, TheWidthDialogOffersTheTypesConditionsAndTakesLiveEdits)
{
    // Type 6 (Timeout) allows only the second condition, type 9 none of them, and Width all six.
    struct Row
    {
        int type;
        QList<bool> enabled;
    } rows[] = {
        {6, {false, true, false, false, false, false}},
        {9, {false, false, false, false, false, false}},
        {2, {true, true, true, true, true, true}},
    };
    for (const Row &r : rows) {
        chooseType(r.type);
        QList<bool> seen;
        // The callback runs inside click() and has to close the dialog, or click() would not
        // return. If no dialog opened, "seen" would stay empty and the comparison below would
        // fail.
        dialogs.actOnNextDialog([&](QDialog &d) {
            auto &dialog = static_cast<TrigAdvSetting_Width &>(d);
            // Qt's standard item model keeps an item's flags under Qt::UserRole - 1, and a stored
            // 0 there disables the item.
            for (int i = 0; i < 6 && i < dialog.cbWidthTriggerType->count(); ++i)
                seen << (dialog.cbWidthTriggerType->itemData(i, Qt::UserRole - 1).toInt() != 0);
            d.reject();
        });
        ui->bnTrigWidthValue->click();
        EXPECT_EQ(seen, r.enabled) << r.type;
    }
    EXPECT_EQ(ui->lbTrigWidthValue->text(), QStringLiteral("Width Time"));

    // A live edit reaches the trigger at once; OK keeps what the dialog shows.
    chooseType(2);
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &dialog = static_cast<TrigAdvSetting_Width &>(d);
        // Emitted by hand in place of an edit in the dialog. The live value is 80 and the field is
        // then set to 120, so the 120 found after OK comes from the dialog and not from this
        // signal.
        emit dialog.sig_Update_Param(2, 0, 1, 80, 0, 0, 0);
        EXPECT_DOUBLE_EQ(object<TrigParam_Width>()->tTime[0].dbTime, 80);
        dialog.dsbWidth->setValue(120);
        dialog.btnOK->click();
    });
    ui->bnTrigWidthValue->click();
    EXPECT_DOUBLE_EQ(object<TrigParam_Width>()->tTime[0].dbTime, 120);
    EXPECT_TRUE(ask("TRIG:A:METHOD?").contains(QLatin1String("120"))) << ask("TRIG:A:METHOD?").toStdString();
    // Cancel after a live edit restores what the dialog started with.
    dialogs.actOnNextDialog([&](QDialog &d) {
        // The dialog opened at 120, so rejecting it must undo the live 300 and bring 120 back.
        emit static_cast<TrigAdvSetting_Width &>(d).sig_Update_Param(2, 0, 1, 300, 0, 0, 0);
        d.reject();
    });
    ui->bnTrigWidthValue->click();
    EXPECT_DOUBLE_EQ(object<TrigParam_Width>()->tTime[0].dbTime, 120);
}

TEST_F(MainWindowTriggerTest, TheEventCountStaysBetweenOneAnd1024)
{
    chooseType(10);
    auto *b = object<TrigParam_B_Event>();
    // One notch changes the count by one: 5 becomes 6, while 1024 and 1 stay at their bounds. The
    // last row turns no notch at all, and still a stored 0 has to be raised to 1.
    struct Row
    {
        int start, delta, expected;
    } rows[] = {{1024, 120, 1024}, {1, -120, 1}, {5, 120, 6}, {0, 0, 1}};
    for (const Row &r : rows) {
        b->iCondition[1] = r.start;
        window->on_TrigCountSettingMouseWheelPre(r.delta);
        EXPECT_EQ(b->iCondition[1], r.expected) << r.start;
        EXPECT_EQ(ui->bnTrigCount->text(), QString::number(r.expected));
    }
    // The dialog: 1024 accepted stays; a cancel after live edits restores the start.
    b->iCondition[1] = 7;
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dialog = static_cast<TrigAdvSetting_Delay &>(d);
        dialog.dsbTime->setValue(1024);
        dialog.btnOK->click();
    });
    ui->bnTrigCount->click();
    EXPECT_EQ(b->iCondition[1], 1024);
    dialogs.actOnNextDialog([&](QDialog &d) {
        emit static_cast<TrigAdvSetting_Delay &>(d).sig_Update_TrigCount(12);
        // Shows that the live edit reached the trigger while the dialog was still open; without it
        // the restore checked after the rejection would prove nothing.
        EXPECT_EQ(b->iCondition[1], 12);
        d.reject();
    });
    ui->bnTrigCount->click();
    EXPECT_EQ(b->iCondition[1], 1024);
    EXPECT_EQ(ui->bnTrigCount->text(), QStringLiteral("1024"));
}

// ---- Pattern page.

TEST_F(MainWindowTriggerTest, PatternInputsModesAndTimes)
{
    useAdcBits(12); // granularity 2 ns
    chooseType(4);
    ASSERT_EQ(ui->swTrigger->currentWidget(), ui->pgPtcTrigPattern);
    // Kept for the whole test, which never leaves the Pattern type.
    auto *pt = object<TrigParam_Pattern>();
    // Reads the menu anew at each call, because its entries depend on the inputs: six modes while
    // they are all levels, two as soon as one is an edge.
    auto modeTexts = [&] {
        QStringList texts;
        for (QAction *a : ui->bnTrigPattern->menu()->actions())
            texts << a->text();
        return texts;
    };
    EXPECT_EQ(modeTexts(), (QStringList{"Entered", "Exited", "Present >", "Present <", "Range", "OR"}));

    // The modes by their menu entries: page, widths and texts.
    struct Mode
    {
        int mode;
        double first, second;
        QPushButton *button;
        const char *text;
    } modes[] = {
        {4, 0, 2, ui->bnPatternR2, "2 ns"},
        {0, 2, 2, nullptr, nullptr},
        {1, 0, 2, nullptr, nullptr},
    };
    for (const Mode &m : modes) {
        ui->bnTrigPattern->menu()->actions().at(m.mode)->trigger();
        EXPECT_EQ(pt->iCondition[1], m.mode);
        EXPECT_EQ(ui->stackedWidget->currentIndex(), m.mode);
        EXPECT_DOUBLE_EQ(pt->tTime[0].dbTime, m.first) << m.mode;
        EXPECT_DOUBLE_EQ(pt->tTime[1].dbTime, m.second) << m.mode;
        if (m.button) {
            EXPECT_EQ(m.button->text(), QLatin1String(m.text));
        }
    }
    EXPECT_EQ(ui->bnPatternR1->text(), QStringLiteral("0 ns"));

    // "Present <" with no time: its dialog raises the width to one step; the wheel keeps it.
    ui->bnTrigPattern->menu()->actions().at(3)->trigger();
    // Zeroed after the mode was chosen, so that it is the opening of the dialog that has to raise
    // the value.
    pt->tTime[0] = {0, 0};
    // A start value the dialog cannot have shown: if it never opens, the comparison with 2 fails.
    double shown = -1;
    dialogs.actOnNextDialog([&](QDialog &d) {
        shown = static_cast<TrigAdvSetting_Width &>(d).dsbWidth->value();
        d.accept();
    });
    ui->bnPatternP2->click();
    EXPECT_DOUBLE_EQ(shown, 2);
    // A step down from 2 ns would give 0, which this mode does not allow, so the time stays at one
    // step.
    window->on_Pattern1WidthSettingMouseWheelPre(-120);
    EXPECT_DOUBLE_EQ(pt->tTime[0].dbTime, 2);
    EXPECT_EQ(ui->bnPatternP2->text(), QStringLiteral("2 ns"));

    // The trigger point toggles.
    pt->iCondition[2] = 0;
    ui->bnTrigPatternP2Posi->click();
    EXPECT_EQ(ui->bnTrigPatternP2Posi->text(), QStringLiteral("Timeout"));
    ui->bnTrigPatternP2Posi->click();
    EXPECT_EQ(ui->bnTrigPatternP2Posi->text(), QStringLiteral("Pattern exits"));

    // Input C's picture menu: six pictures of C; the fourth is a rising edge.
    window->on_bnTrigPattern3_pressed();
    QMenu *picturesC = ui->bnTrigPattern3->menu();
    // The menu is fetched only after the pressed handler has run, which attaches the picture menu
    // to the button. The rest of the block would work on the wrong menu otherwise, hence the fatal
    // check.
    ASSERT_EQ(picturesC, window->patternPictureMenu());
    EXPECT_EQ(pictures(picturesC), (QStringList{"PatternC0.png", "PatternC1.png", "PatternC2.png", "PatternC3.png",
                                                 "PatternC4.png", "PatternC5.png"}));
    pictureButton(picturesC, 3)->click();
    EXPECT_EQ(pt->iInputState[2], 3);
    EXPECT_EQ(pictureOf(ui->bnTrigPattern3), QStringLiteral("PatternC3.png"));

    // An edge makes the modes And/Nand; mode 3 falls back to And.
    EXPECT_EQ(modeTexts(), (QStringList{"And", "Nand"}));
    // The mode before was 3, "Present <", which the two-entry menu no longer has. The edge
    // therefore sets iCondition[0] to 1 and puts the mode in iCondition[1] back to 0, the entry
    // "And".
    EXPECT_EQ(pt->iCondition[0], 1);
    EXPECT_EQ(pt->iCondition[1], 0);
    EXPECT_EQ(ui->bnTrigPattern->text(), QStringLiteral("And"));
    // Back to levels through input A's text menu.
    pt->iInputState[2] = 0;
    window->BuildPatternValueMenu(0);
    ui->bnTrigPattern1->menu()->actions().at(3)->trigger(); // "R" on input A
    EXPECT_EQ(pt->iInputState[0], 3);
    EXPECT_EQ(modeTexts(), (QStringList{"And", "Nand"}));
}

} // namespace
