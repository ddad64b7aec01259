// The rate, trigger, clock, capture-information, device, quick-set and cursor edge cases.
#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/subwindow/toolbar/StandardSampleRates.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/decode/DecoderCatalogue.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace RL = RuntimeLibraryLoader;
using jx::triggers::ClauseTrigRecord;

namespace {

// Drives the menus and update slots of a logic-analyser toolbar over a simulated device, and
// checks the texts, the enabled entries and the signals that result. A case connects a model
// before it makes the toolbar, then feeds it capture records, cursor flags or menu choices. Record
// builds a zeroed capture record with just the fields the cases vary, and Order puts several
// signals into one list, because separate spies cannot show how their emissions interleave. Loops
// that reconnect a model first delete the window, then release the slot and unplug the device.
ClauseTrigRecord Record(int type, qint64 rate, uint32_t flags = 0)
{
    ClauseTrigRecord r = {};
    // A type of -1 becomes the largest unsigned value here; the cases use it for a record that
    // carries no trigger choice.
    r.trigType = uint32_t(type);
    r.sampleRate = uint64_t(rate);
    r.captureFlags = flags;
    return r;
}

// The order of emissions across several signals.
struct Order
{
    // The lambdas hold this and nothing disconnects them, so an Order must stay alive for as long
    // as its toolbar can emit.
    explicit Order(LaToolBar *b)
    {
        QObject::connect(b, &LaToolBar::sig_TrigTypeSelected, [this](int t) { seen << QStringLiteral("trig %1").arg(t); });
        QObject::connect(b, &LaToolBar::sig_UpdateClkMode, [this](int m) { seen << QStringLiteral("clock %1").arg(m); });
        QObject::connect(b, &LaToolBar::sig_SampleRateChanged,
                         [this](qlonglong r) { seen << QStringLiteral("rate %1").arg(r); });
        QObject::connect(b, &LaToolBar::sig_ShowMsgHintOnWfmArea, [this](QString m) { seen << QStringLiteral("hint ") + m; });
    }
    // Each entry is the signal's short name and its argument, such as "clock 3", so one list
    // comparison checks order and values together.
    QStringList seen;
};

} // namespace

TEST_F(ToolBarFixture, RateReselectionFollowsTheDeviceRange)
{
    // Model 403 in its logic-analyser mode runs 10 kHz to 2 GHz.
    struct Case { uint32_t model; qint64 current; qint64 selected; qint64 fastest; };
    // A selected value of 0 means that no re-selection is expected. With a range of 10 kHz to 2
    // GHz, 4 GHz must drop to 2 GHz, while 10 kHz and 2 GHz themselves are kept because both ends
    // are included.
    const Case cases[] = {
        {403, 4000000000, 2000000000, 2000000000},   // all rates below the current one: the fastest
        {403, 4800000000, 2000000000, 2000000000},
        {403, 2000000, 0, 2000000000},               // inside the range: nothing re-selected
        {403, 10000, 0, 2000000000},                 // the slowest rate is still inside
        {403, 2000000000, 0, 2000000000},
    };
    for (const Case &c : cases) {
        ConnectModel(c.model);
        LaToolBar *b = MakeToolBar(false);
        ClauseTrigRecord rec = Record(-1, c.current);
        // The record is how the toolbar learns its current rate, so it has to come before the
        // rebuild under test.
        b->on_LaCaptureInfoUpdate(&rec, 0, nullptr, 0, 0, false, false);
        const QString before = b->Ui()->bnSampleRate->text();
        // The spy starts after the record has been delivered, so it counts only what the rebuild
        // emits.
        QSignalSpy rate(b, &LaToolBar::sig_SampleRateChanged);
        b->RebuildSampleRateMenu();
        const QList<qint64> rates = b->GetSampleRates(false);
        ASSERT_FALSE(rates.isEmpty());
        // The list runs from fastest to slowest, so its two ends are the limits of the range.
        EXPECT_EQ(rates.first(), c.fastest) << c.model;
        EXPECT_EQ(rates.last(), 10000) << c.model;
        if (c.selected) {
            ASSERT_EQ(rate.count(), 1) << c.model << " " << c.current;
            EXPECT_EQ(rate[0][0].toLongLong(), c.selected);
            EXPECT_EQ(b->Ui()->bnSampleRate->text(),
                      SampleRateEntryFirst(c.selected) + " " + SampleRateEntrySecond(c.selected));
        } else {
            EXPECT_EQ(rate.count(), 0) << c.model << " " << c.current;
            EXPECT_EQ(b->Ui()->bnSampleRate->text(), before);
        }
        delete window;
        // The slot is given back and the device unplugged so that the next pass connects afresh;
        // -1 marks that no slot is held.
        RL::releaseSlot(slot, false);
        slot = -1;
        // The registry key has a two-digit number: a plugged value of 3 gives "sim:03".
        bench.registry.unplug("sim:" + QString::number(bench.plugged).rightJustified(2, '0').toStdString());
        RL::unload();
    }
}

TEST_F(ToolBarFixture, SyncModeFallsBackToFreeRunBeforeTheClockMode)
{
    // The simulated analysers are of the family-4 models, none of the two groups whose clock
    // input runs at 400 MHz: the single entry is 300 MHz.
    struct Case { uint32_t model; qint64 clockRate; };
    const Case cases[] = {{403, 300000000}, {500, 300000000}};
    for (const Case &c : cases) {
        ConnectModel(c.model);
        LaToolBar *b = MakeToolBar(false);
        // Width is chosen first because synchronous mode does not support it, which is what forces
        // the fallback. The log starts afterwards, so this choice is not in it.
        b->on_TrigMenuClicked(Entry(b->TrigMenu(), "Width"));
        Order order(b);
        // Entry 3 is the rising-edge synchronous mode, and the same number is sent as the clock
        // mode.
        b->ClkModeMenu()->actions()[3]->trigger();
        // Listeners hear of Free Run before the clock mode changes, so they never see mode 3
        // together with the Width trigger. The clock rate is sent twice, once with the fallback
        // and once after the mode.
        EXPECT_EQ(order.seen,
                  QStringList({"trig 0", QStringLiteral("rate %1").arg(c.clockRate),
                               "hint Previous selected Trigger function doesn't supported in Sync. Mode, Trigger "
                               "function will now changed to Free Run!",
                               "clock 3", QStringLiteral("rate %1").arg(c.clockRate)}))
            << c.model;
        EXPECT_EQ(b->GetSampleRates(false), QList<qint64>{c.clockRate});
        // The clock rate replaces the whole rate list, and -1 says that no standard rate is
        // selected.
        EXPECT_EQ(b->SampleRateIndex(), -1);
        EXPECT_EQ(b->Ui()->bnTrigger->text(), "Trigger\nFree Run");
        EXPECT_EQ(b->Ui()->pbExtClkMode->text(), "Sync. Mode\n(Rising) ");
        // Protocol triggers are off while a synchronous mode is checked.
        EXPECT_FALSE(Entry(b->TrigMenu(), "I2C")->isEnabled());
        // Width again: back to the internal clock first.
        order.seen.clear();
        b->on_TrigMenuClicked(Entry(b->TrigMenu(), "Width"));
        const int clock = order.seen.indexOf("clock 0");
        const int hint = order.seen.indexOf("hint Sync. Mode doesn't support current trigger function, changed to Async. Mode!");
        const int trig = order.seen.indexOf("trig 5");
        // A missing entry has position -1. Since the clock must be at 0 and each later position
        // must be greater, these three checks also fail when the hint or the trigger was never
        // sent.
        EXPECT_EQ(clock, 0) << order.seen.join("|").toStdString();
        EXPECT_LT(clock, hint);
        EXPECT_LT(hint, trig);
        delete window;
        RL::releaseSlot(slot, false);
        slot = -1;
        RL::unload();
        bench.registry.unplug("sim:" + QString::number(bench.plugged).rightJustified(2, '0').toStdString());
    }
}

TEST_F(ToolBarFixture, QualifiedAsyncModeKeepsTheInternalClockIcon)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(false);
    const QStringList before = Texts(b->TrigMenu());
    b->ClkModeMenu()->actions()[1]->trigger();
    // This mode also narrows the list to the single 300 MHz clock rate, but unlike the synchronous
    // modes it must leave the icon and the trigger entries as they were.
    EXPECT_EQ(b->GetSampleRates(false), QList<qint64>{300000000});
    EXPECT_EQ(b->Ui()->pbExtClkMode->icon().pixmap(32).toImage(),
              QIcon(":/icon/res/WZK_CLK_INT.png").pixmap(32).toImage());
    EXPECT_EQ(Texts(b->TrigMenu()), before);
}

TEST_F(ToolBarFixture, TriggerOrderAndTheStackedMenu)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(false);
    const QStringList all = Texts(b->TrigMenu());
    const QStringList head = {"Free Run", "Single Level", "Multi Level", "Width", "Timeout", "Setup/Hold Violation",
                              "External", "Manual", "-Analog", "Analog - Edge", "Analog - Activity",
                              "-Protocol (Digital)"};
    // The menu must be longer than the fixed head, otherwise the sorting check below would pass on
    // an empty list.
    ASSERT_GT(all.size(), head.size());
    EXPECT_EQ(all.mid(0, head.size()), head);
    QStringList protocols = all.mid(head.size());
    // QString compares by character code, so the expected order is case-sensitive: capitals come
    // before small letters.
    QStringList sorted = protocols;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(protocols, sorted);
    EXPECT_FALSE(all.contains("Parallel Clause"));
    EXPECT_FALSE(all.contains("MCTP over SMBus"));
    EXPECT_TRUE(all.contains("MII/RMII/RGMII"));
    // The stand-in firmware has no protocol modes: the protocol triggers are listed, unusable.
    EXPECT_FALSE(Entry(b->TrigMenu(), "CAN")->isEnabled());
    EXPECT_TRUE(Entry(b->TrigMenu(), "MCTP over I3C")->isEnabled());

    window->SetDeviceCount(2);
    b->RebuildTrigMenu();
    // With two devices the menu shrinks to the five entries listed here; the rebuild is what picks
    // up the new count.
    EXPECT_EQ(Texts(b->TrigMenu()), QStringList({"Free Run", "Single Level", "External", "-Analog", "Analog - Edge"}));
    // A short menu opens under the button, a long one beside it.
    b->on_bnTrigger_clicked();
    window->SetDeviceCount(1);
    b->RebuildTrigMenu();
    b->on_bnTrigger_clicked();
    ASSERT_EQ(dialogs.shownMenus().size(), 2);
    QToolButton *t = b->Ui()->bnTrigger;
    // The pop-up overlaps the button by one pixel. For a button 50 wide and 60 high, the short
    // menu opens at (0, 59) and the long one at (49, 0), relative to the button.
    EXPECT_EQ(dialogs.shownMenus()[0].globalPos, t->mapToGlobal(QPoint(0, t->height() - 1)));
    EXPECT_EQ(dialogs.shownMenus()[1].globalPos, t->mapToGlobal(QPoint(t->width() - 1, 0)));
    // Chosen through the pop-up, as a click does.
    QSignalSpy trig(b, &LaToolBar::sig_TrigTypeSelected);
    // The choice is set up before the click because the menu opens and is answered inside
    // on_bnTrigger_clicked.
    dialogs.chooseNextMenuEntry("Timeout");
    b->on_bnTrigger_clicked();
    ASSERT_EQ(trig.count(), 1);
    EXPECT_EQ(trig[0][0].toInt(), 6);
}

TEST_F(ToolBarFixture, CaptureInformationDisplays)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(false);
    Ui_LaToolBar &ui = *b->Ui();
    ClauseTrigRecord rec = Record(9, 1000000000);
    qint32 thresholds[16] = {3300, 1800};
    // The fourth argument is the clock mode: 4 checks entry 4 of the clock menu and puts
    // "(Falling)" on its button.
    b->on_LaCaptureInfoUpdate(&rec, 7, thresholds, 4, 0, true, false);
    EXPECT_EQ(ui.bnTrigger->text(), "Trigger\nI2C");
    EXPECT_EQ(ui.bnSampleRate->text(), "1GHz (1ns)");
    EXPECT_EQ(b->SampleRateIndex(), 4);
    EXPECT_EQ(ui.pbExtClkMode->text(), "Sync. Mode\n(Falling) ");
    EXPECT_TRUE(b->ClkModeMenu()->actions()[4]->isChecked());
    EXPECT_EQ(ui.bnLaThreshold->text(), "Threshold");
    // The external clock's 400 MHz is shown but keeps the index.
    rec = Record(-1, 400000000);
    b->on_LaCaptureInfoUpdate(&rec, 7, thresholds, 0, 0, false, false);
    EXPECT_EQ(ui.bnSampleRate->text(), "400MHz (2.5ns)");
    EXPECT_EQ(b->SampleRateIndex(), 4);
    EXPECT_EQ(ui.bnTrigger->text(), "Trigger\nI2C");   // a negative type leaves the trigger alone
    // Flag bit 7: no usable rate.
    rec = Record(-1, 10000000, 0x80);
    // 0x80 is bit 7. The record's 10 MHz is ignored, so the text from the 400 MHz record must
    // still be there.
    b->on_LaCaptureInfoUpdate(&rec, 7, thresholds, 0, 0, false, false);
    EXPECT_EQ(ui.bnSampleRate->text(), "400MHz (2.5ns)");

    struct Text { std::function<void()> act; QToolButton *button; QString text; };
    // The rows run in order on one toolbar, so each must overwrite what the row before left on the
    // same button. The second filter argument decides whether "<" is shown, a software filter of
    // zero or without digits reads OFF, and a channel count turns the memory text into the logger
    // form.
    const Text texts[] = {
        {[&] { b->on_UpdateGlitchFilter("10 ns", false); }, ui.bnGlitchFilter, "Glitch Filter\n< 10 ns"},
        {[&] { b->on_UpdateGlitchFilter("10 ns", true); }, ui.bnGlitchFilter, "Glitch Filter\n10 ns"},
        {[&] { b->onSWFilterDisplayUpdate("0 ns"); }, ui.bnSWGlitchFilter, "SWFilter\nOFF"},
        {[&] { b->onSWFilterDisplayUpdate("no digits"); }, ui.bnSWGlitchFilter, "SWFilter\nOFF"},
        {[&] { b->onSWFilterDisplayUpdate("20 ns"); }, ui.bnSWGlitchFilter, "SWFilter\n< 20 ns"},
        {[&] { b->on_LaRecLengthUpdate("", "16", ""); }, ui.bnLaMemory, "Memory\nLogger - 16CH"},
        {[&] { b->on_LaRecLengthUpdate("2G", "", ""); }, ui.bnLaMemory, "Memory\n2G"},
        {[&] { b->on_DeviceTypeChanged(32, 1); }, ui.bnLaThreshold, "Threshold\n3.3 V"},
        {[&] { b->on_DeviceTypeChanged(32, 2); }, ui.bnLaThreshold, "Threshold"},
    };
    for (const Text &t : texts) {
        t.act();
        EXPECT_EQ(t.button->text(), t.text);
    }
    b->on_DsoDataUpdate("S", 0);
    EXPECT_EQ(ui.lbDSO_SN->text(), "Demo(S)");
    b->on_DsoDataUpdate("SN42", 4);
    EXPECT_EQ(ui.lbDSO_SN->text(), "SN42");
    EXPECT_TRUE(ui.pbConnectDSO->isChecked());
    // An empty serial number means the demo unit even though the second argument is still 4, so
    // the connect button must be released again.
    b->on_DsoDataUpdate("", 4);
    EXPECT_EQ(ui.lbDSO_SN->text(), "Demo");
    EXPECT_FALSE(ui.pbConnectDSO->isChecked());
    b->on_DsoStackInfoUpdate(1250);
    EXPECT_EQ(ui.pbPhaseDelay->text(), "1250 ps");
    QSignalSpy reset(b, &LaToolBar::sigResetDsoPhase);
    b->PhaseDelayMenu()->actions()[0]->trigger();
    EXPECT_EQ(reset.count(), 1);
    // The reset entry sets the text to zero itself, without waiting for another stack update.
    EXPECT_EQ(ui.pbPhaseDelay->text(), "0 ps");
}

TEST_F(ToolBarFixture, DeviceModelTable)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(false);
    Ui_LaToolBar &ui = *b->Ui();
    // Set once for the whole table, so the batch column depends only on the model and the demo
    // flag.
    b->SetConvertAvailable(true);
    struct Case { int model; bool demo; bool dso; bool import; bool batch; bool autoShown; bool timing; };
    // The toolbar is reused from row to row, so every state must be cleared as well as set. Model
    // 200 shows it: real hardware enables the oscilloscope, import and batch buttons, the demo row
    // right after must disable all three, and timing stays enabled in both.
    const Case cases[] = {
        {100, false, false, false, false, false, false},
        {200, false, true, true, true, false, true},
        {200, true, false, false, false, false, true},
        {321, false, true, false, false, false, false},
        {333, false, true, false, true, false, true},
        {403, false, true, true, true, true, true},
        {500, false, true, false, false, false, true},
        {999, false, true, false, false, false, false},
    };
    for (const Case &c : cases) {
        b->SetDeviceModel(false, c.model, c.demo);
        EXPECT_FALSE(ui.bnNewLA->isEnabled());
        EXPECT_FALSE(ui.bnOpenFile->isEnabled());
        EXPECT_EQ(b->DeviceType(), c.model);
        EXPECT_EQ(ui.pbConnectDSO->isEnabled(), c.dso) << c.model;
        EXPECT_EQ(ui.bnStackDSO->isEnabled(), c.dso) << c.model;
        EXPECT_EQ(b->IsDsoAvailable(), c.dso) << c.model;
        EXPECT_EQ(ui.bnImport->isEnabled(), c.import) << c.model;
        EXPECT_EQ(ui.bnBatchCvt->isEnabled(), c.batch) << c.model;
        EXPECT_EQ(!ui.bnAutoThres->isHidden(), c.autoShown) << c.model;
        EXPECT_EQ(ui.bnTimingCheck->isEnabled(), c.timing) << c.model;
    }
    b->SetDeviceModel(true, 403, false);
    EXPECT_TRUE(ui.bnNewPA->isEnabled());
}

TEST_F(ToolBarFixture, QuickSetBusForm)
{
    ConnectModel(403);
    // Connecting sets the family to 4, so the override has to follow it and come before the menu
    // is filled.
    RL::CurrentModelFamily = 1;   // a family without the decoder form
    LaToolBar *b = MakeToolBar(false);
    b->UpdateQuickSetMenu();
    QMenu *q = b->QuickSetMenu();
    // Finds a submenu by its title and gives null when there is none; plain entries without a
    // submenu are skipped.
    auto sub = [&](const QString &title) -> QMenu * {
        for (QAction *a : q->actions())
            if (a->menu() && a->text() == title)
                return a->menu();
        return nullptr;
    };
    ASSERT_TRUE(sub("CAN"));
    EXPECT_EQ(Texts(sub("CAN")), QStringList({"CAN Port", "LA Port"}));
    // Model 403's port flags hold only the I2C port.
    EXPECT_FALSE(sub("CAN")->actions()[0]->isEnabled());
    EXPECT_FALSE(sub("CAN")->actions()[1]->isEnabled());
    EXPECT_TRUE(sub("I2C")->actions()[0]->isEnabled());
    EXPECT_TRUE(sub("I2C")->actions()[1]->isEnabled());
    EXPECT_EQ(Texts(sub("UART(RS232)")), QStringList({"RS485 Port", "LA Port"}));
    EXPECT_FALSE(sub("UART(RS232)")->actions()[0]->isEnabled());
    // The two ports are judged separately: UART keeps its LA port without the RS485 one, while CAN
    // has neither.
    EXPECT_TRUE(sub("UART(RS232)")->actions()[1]->isEnabled());
    EXPECT_EQ(q->actions()[0]->text(), "Default (LA)");
    QSignalSpy qnp(b, &LaToolBar::sig_QuickEnvSelectQNP);
    // Both CAN entries are disabled, which stops a user's click but not this direct trigger(), so
    // the values they carry can still be checked.
    sub("CAN")->actions()[0]->trigger();
    sub("CAN")->actions()[1]->trigger();
    ASSERT_EQ(qnp.count(), 2);
    for (const QList<QVariant> &args : qnp) {
        // Both ports send the same pair, 2 and 0, so a receiver cannot tell from these two
        // arguments which port was chosen.
        EXPECT_EQ(args[0].toInt(), 2);
        EXPECT_EQ(args[1].toInt(), 0);
    }
}

TEST_F(ToolBarFixture, QuickSetDecoderForm)
{
    ConnectModel(403);
    // Family 4 is what selects the decoder form, so the case stops here if the connected model
    // reports another one.
    ASSERT_EQ(RL::CurrentModelFamily, 4);
    LaToolBar *b = MakeToolBar(false);
    // No decoder is installed for this test program: only the default entry.
    EXPECT_EQ(DecodeNames().size(), 0);
    EXPECT_EQ(Texts(b->QuickSetMenu()), QStringList({"Default (LA)"}));
    QSignalSpy qnp(b, &LaToolBar::sig_QuickEnvSelectQNP);
    b->QuickSetMenu()->actions()[0]->trigger();
    ASSERT_EQ(qnp.count(), 1);
    EXPECT_EQ(qnp[0][0].toInt(), 0);
}

TEST_F(ToolBarFixture, CursorMenus)
{
    ConnectModel(403);
    LaToolBar *b = MakeToolBar(false);
    Ui_LaToolBar &ui = *b->Ui();
    CURSOR_INFO info;
    std::fill(std::begin(info.fShow), std::end(info.fShow), 0);
    // Flags are indexed by letter: 0 is Cursor A and 19 is Cursor T.
    info.fShow[0] = info.fShow[19] = 1;
    b->on_CursorUpdate(&info);
    // Cursor T is shown but cannot be deleted, so it is absent here and present in the move-to
    // menu below.
    EXPECT_EQ(Texts(b->DelCursorMenu()), QStringList({"Delete All", "Cursor A"}));
    EXPECT_TRUE(ui.bnDelCursor->isEnabled());
    const QStringList moveTo = Texts(b->MoveToMenu());
    // The first seven entries are fixed destinations; a separator and the shown cursors follow
    // from index 7.
    EXPECT_EQ(moveTo.mid(7), QStringList({"-", "Cursor A", "Cursor T"}));
    QSignalSpy del(b, &LaToolBar::sigDelCursor_clicked);
    b->DelCursorMenu()->actions()[0]->trigger();
    ASSERT_EQ(del.count(), 25);
    // Delete All sends one signal per letter whether or not the cursor is shown, leaving out T:
    // position 18 carries 18, position 19 carries 20 and position 24 carries 25.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(del[i][0].toInt(), i < 19 ? i : i + 1);
    del.clear();
    b->DelCursorMenu()->actions()[1]->trigger();
    ASSERT_EQ(del.count(), 1);
    EXPECT_EQ(del[0][0].toInt(), 0);
    info.fShow[0] = 0;
    b->on_CursorUpdate(&info);
    // Only T is left, and since it cannot be deleted the button has nothing to offer.
    EXPECT_FALSE(ui.bnDelCursor->isEnabled());
    std::fill(std::begin(info.fShow), std::end(info.fShow), 1);
    b->on_CursorUpdate(&info);
    EXPECT_FALSE(ui.bnAddCursor->isEnabled());
    // A null record is accepted and lifts the full state that had disabled adding.
    b->on_CursorUpdate(nullptr);
    EXPECT_TRUE(ui.bnAddCursor->isEnabled());
    // The move-to choice goes on unchanged.
    qRegisterMetaType<QAction *>();
    // The spy can store the action pointer only because its type was registered just before.
    QSignalSpy move(b, &LaToolBar::sig_MoveToAction);
    b->MoveToMenu()->actions()[6]->trigger();
    ASSERT_EQ(move.count(), 1);
    EXPECT_EQ(move[0][0].value<QAction *>()->data().toInt(), 6);
    // Zoom: a choice emits its data, a window update only checks.
    QSignalSpy zoom(b, &LaToolBar::sig_UpdateZoomWnd);
    // This is the window reporting its own state. Emitting here would send the window's change
    // back to it, so only the check mark moves.
    b->on_UpdateZoomWnd(2);
    EXPECT_EQ(zoom.count(), 0);
    EXPECT_TRUE(Entry(b->ZoomMenu(), "2 Labels")->isChecked());
    EXPECT_FALSE(Entry(b->ZoomMenu(), "4 Labels")->isChecked());
    Entry(b->ZoomMenu(), "Overlapped All Waveform")->trigger();
    ASSERT_EQ(zoom.count(), 1);
    // The overlapped view has no label count and is sent as -2.
    EXPECT_EQ(zoom[0][0].toInt(), -2);
}
