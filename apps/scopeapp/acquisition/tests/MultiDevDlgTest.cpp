// The multi-device dialog over the real controller and simulated scopes whose stacking cables the
// tests wire: the verdicts and their blinking marks, OK only for a right chain, Auto Detect's
// errors and derived order, the saved order, single mode, Ctrl+Auto Detect, and the thread's end.
// Time runs on the scripted clock; the dialog's timer is stopped and its tick run by hand.
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/stacking/MultiDevHwCtrlThread.h"
#include "apps/scopeapp/acquisition/stacking/cMultiDevDlg.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"
#include "apps/scopeapp/files/UserEnv.h"
#include "core/seams/KeyboardModifiers.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopehw/scopehw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/TimeFactor.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The grab goes to the test's folder, and also to $JX_DIALOG_GRABS when that names a folder.
void saveGrab(QWidget &w, const QString &file)
{
    const QPixmap shot = w.grab();
    shot.save(file);
    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        shot.save(QString::fromLocal8Bit(grabs) + QLatin1Char('/') + QFileInfo(file).fileName());
}

// Stands in for the keyboard while it lives: the dialog's Ctrl test reads whatever keys holds. The
// destructor withdraws it, so no pointer to a dead object stays behind.
class HeldKeys final : public KeyboardModifiers
{
public:
    HeldKeys() { setKeyboardModifiers(this); }
    ~HeldKeys() override { setKeyboardModifiers(nullptr); }
    Qt::KeyboardModifiers held() override { return keys; }
    Qt::KeyboardModifiers keys = Qt::NoModifier;
};

// One instrument's two inputs: the serials its REF-IN and TRIG-IN are cabled from. An empty string
// leaves that input unplugged.
struct Wiring
{
    std::string serial, refFrom, trigFrom;
};

// Puts the dialog on top of the real controller and simulated scopes. A test calls plug first,
// since it fills the names and the port that everything else uses, then open, then wire and tick
// for each cabling. All scopes share one cabling object, so rewiring takes effect while the dialog
// is open.
class StackDialog : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        // The worker's waits between passes then cost no real time.
        clock.setAutoAdvance(true);
    }
    void TearDown() override
    {
        // The dialog's destructor stops its thread, which still needs the port and the controller,
        // so it goes first.
        dlg.reset();
        ShellFolderTest::TearDown();
    }

    void plug(std::vector<std::pair<const char *, uint32_t>> scopes)
    {
        // Each scope gets the shared cabling before it is plugged in, so its status block follows
        // what wire sets up later.
        for (const auto &[serial, model] : scopes) {
            sim::SimScope::Options o = ScopeBench::scope(model, serial);
            o.cabling = cabling;
            sims.push_back(bench.plug(o));
        }
        ctrl = std::make_unique<DsoHwCtrl>(QString());
        // The scan is fetched by ordinal and cast to the DevList signature. The compiler cannot
        // check that cast, so ordinal and type must agree.
        found = reinterpret_cast<DsoHwOrdinal::DevList>(DsoHwCtrlOrdinal(DsoHwOrdinal::kScanDevices))(ctrl.get());
        port = std::make_unique<ScopeHwPort>(ctrl.get());
        // Names follow the order of the scan, which need not be the order of plugging; tests
        // therefore take serials from at() and not from their own literals.
        for (const _DEV_INFO &d : found)
            names << d.name;
    }
    // The serial of device index d (the scan's order).
    std::string at(int d) const { return names.value(d).toStdString(); }
    void wire(std::vector<Wiring> w)
    {
        // Each call describes the whole cabling: without this, links of the previous case would
        // remain. An instrument with no entry has no input and is the head.
        cabling->disconnectAll();
        for (const Wiring &x : w)
            cabling->connect(x.serial, x.refFrom, x.trigFrom);
    }
    void open(bool start = true)
    {
        const std::vector<_DEV_INFO> records(found.begin(), found.end());
        // The dialog copies the records, so the local vector may go when this returns.
        dlg = std::make_unique<cMultiDevDlg>(port.get(), int(records.size()), records.data(), true);
        if (dlg->checkTimer())
            dlg->checkTimer()->stop();
        // Leaving the thread unstarted lets a test see the dialog before any status has been read.
        if (start)
            dlg->StartCheck();
    }
    // A fresh pass of the thread, then the dialog's tick.
    // Two more passes of the worker, then the worker at rest: on the clock's automatic advance
    // its passes follow each other at once, each holding the status lock the dialog reads under.
    void settle()
    {
        // Two passes are awaited because the one under way may have read some instruments before
        // the cabling changed; the second begins after the change and sees only the new links.
        const int n = dlg->worker()->passes();
        ASSERT_TRUE(dlg->worker()->waitForPasses(n + 2, jx::test::HangBound())) << "waited for two passes after " << n;
        // With the automatic advance off the worker's next sleep does not end by itself, so one
        // sleeper on the clock means the worker is between passes and its blocks stay as they are.
        clock.setAutoAdvance(false);
        ASSERT_TRUE(clock.waitForSleepers(1)) << "waited for the worker to rest between passes";
    }
    // The worker runs on at once again.
    void resume()
    {
        // The advance by one poll interval ends the sleep the worker is already in; later sleeps
        // pass by themselves again.
        clock.setAutoAdvance(true);
        clock.advance(StackLinkThread::kPollMs);
    }
    void tick()
    {
        // A fatal assertion returns only from the function it stands in, so the failure has to be
        // checked here or the tick would run on stale blocks.
        ASSERT_NO_FATAL_FAILURE(settle());
        dlg->on_ChkTimer();
        resume();
    }
    QString warning() const { return dlg->findChild<QLabel *>("lbStackWarning")->text(); }
    bool warningShown() const { return !dlg->findChild<QLabel *>("lbStackWarning")->isHidden(); }
    bool okEnabled() const { return dlg->findChild<QPushButton *>("okButton")->isEnabled(); }
    // The colour a mark picture has 3 pixels below its top, in its middle column: where the
    // dialog's picture is read for it.
    static QColor markColour(const char *resource)
    {
        const QImage mark(QString::fromLatin1(resource));
        // A missing picture gives an invalid colour, which matches no pixel, so the mark reads as
        // '-' and the test fails instead of crashing.
        return mark.isNull() ? QColor() : mark.pixelColor(mark.width() / 2, 3);
    }
    // The mark at the top (TRIG, 0) or the bottom (REF, 1): 'O' OK, 'G' NG, 'C' NC, '-' none.
    char mark(int which) const
    {
        static const QColor ok = markColour(":/Pic/res/ZuvStackOK.png"), ng = markColour(":/Pic/res/ZuvStackNG.png"),
                            nc = markColour(":/Pic/res/ZuvStackNC.png");
        const QImage img = dlg->findChild<QLabel *>("lbImageStack")->pixmap(Qt::ReturnByValue).toImage();
        // Mirrors the dialog's drawing: tops at 10 and at the base picture's height of 170 less 9,
        // and column 155, where the middle of a mark falls. The extra 3 rows match the row
        // markColour samples.
        const int y = which == 0 ? 10 : 170 - 9;
        const QColor c = img.pixelColor(155, y + 3);
        if (c == ok)
            return 'O';
        if (c == ng)
            return 'G';
        if (c == nc)
            return 'C';
        // No mark's colour at that point: a fault in the dark half of its blink.
        return '-';
    }
    QStandardItemModel *stackRows() const
    {
        return qobject_cast<QStandardItemModel *>(dlg->findChild<QTableView *>("m_DevListview_Stack")->model());
    }

    // Members are destroyed in reverse order, so the dialog goes before the port, the port before
    // the controller, and the clock outlives them all. Keep this order when adding members.
    ScriptedClock clock;
    ScriptedModalDialogs modal;
    ScopeBench bench;
    std::shared_ptr<sim::StackCabling> cabling = std::make_shared<sim::StackCabling>();
    std::vector<std::shared_ptr<sim::SimScope>> sims;
    std::unique_ptr<DsoHwCtrl> ctrl;
    std::unique_ptr<ScopeHwPort> port;
    QList<_DEV_INFO> found;
    QStringList names;
    std::unique_ptr<cMultiDevDlg> dlg;
};

// Runs each cabling through the dialog and checks the verdict, the warning, the OK button and both
// marks, then confirms a right chain and looks at what was saved and sent.
TEST_F(StackDialog, VerdictsOfTheCablingsAndOkOnlyForARightChain)
{
    plug({{"ZS-A", 500}, {"ZS-B", 550}, {"ZS-C", 504}});
    ASSERT_EQ(found.size(), 3);
    const std::string A = at(0), B = at(1), C = at(2);
    struct Case
    {
        const char *name;
        std::vector<Wiring> wiring;
        bool ok;
        QString warning;
        char trigMark, refMark;
    };
    // The order is A, B, C throughout. In the third case C takes REF from B but TRIG from A: place
    // 2 expects 0x45464749 and receives 0x45464748, so only TRIG is wrong. In the last case both
    // codes of C come from A, so both are wrong.
    const Case cases[] = {
        {"right chain", {{B, A, A}, {C, B, B}}, true, "", 'O', 'O'},
        {"REF missing", {{B, "", A}, {C, B, B}}, false, "REF-IN not connected!", 'O', 'C'},
        {"TRIG from the wrong one", {{B, A, A}, {C, B, A}}, false, "TRIG-IN connection incorrect!", 'G', 'O'},
        {"two fed by one", {{B, A, A}, {C, A, A}}, false,
         "REF-IN connection incorrect, TRIG-IN connection incorrect!", 'G', 'G'},
    };
    open();
    EXPECT_TRUE(dlg->findChild<QRadioButton *>("raStack")->isChecked());
    // Nothing has been saved yet, so the stack starts in device order.
    EXPECT_EQ(dlg->stackOrder(), names);
    for (const Case &c : cases) {
        wire(c.wiring);
        tick();
        EXPECT_EQ(dlg->connectionOk(), c.ok) << c.name;
        EXPECT_EQ(okEnabled(), c.ok) << c.name;
        EXPECT_EQ(warningShown(), !c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(warning(), c.warning) << c.name;
        }
        // Faults blink with the tick; right links stay.
        const char trig = mark(0), ref = mark(1);
        // Each tick flips the blink, so of two ticks in a row exactly one draws a fault's mark.
        dlg->on_ChkTimer();
        const char trig2 = mark(0), ref2 = mark(1);
        // Takes the mark from whichever tick drew it.
        EXPECT_EQ(trig == '-' ? trig2 : trig, c.trigMark) << c.name;
        EXPECT_EQ(ref == '-' ? ref2 : ref, c.refMark) << c.name;
        // A right link shows the same mark on both ticks; a fault shows it on one only, so the two
        // readings must differ.
        EXPECT_EQ(c.trigMark == 'O', trig == trig2) << c.name;
        EXPECT_EQ(c.refMark == 'O', ref == ref2) << c.name;
    }
    wire({{B, A, A}, {C, B, B}});
    tick();
    saveGrab(*dlg, path("stack-dialog.png"));

    // OK saves the order, and the thread ends every instrument's check.
    dlg->on_okButton_clicked();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->worker(), nullptr);
    for (int d = 0; d < 3; ++d) {
        // The values the instrument was sent for the link check: its own device index at the start
        // and -1 at the end, with nothing between.
        const std::vector<int64_t> v = cabling->values(found[d].name.toStdString());
        ASSERT_EQ(v.size(), 2u) << d;
        EXPECT_EQ(v.front(), d);
        EXPECT_EQ(v.back(), -1);
    }
    QString saved;
    // The key is spelled out instead of taken from kOrderKey, so a change of the stored name fails
    // here; users' saved orders depend on it.
    EXPECT_TRUE(LoadUserEnv("LP4W_Device_Stack_Order", saved, ""));
    EXPECT_EQ(saved, names.join(','));
    EXPECT_EQ(dlg->GetSelectedDevices(), (QList<int>{0, 1, 2}));
}

// Clicks Auto Detect on each cabling. A right one must replace the order without a box, and a
// wrong one must show its message and leave the order alone.
TEST_F(StackDialog, AutoDetectDerivesTheOrderOrNamesTheFault)
{
    plug({{"ZS-A", 500}, {"ZS-B", 500}, {"ZS-C", 500}});
    const std::string A = at(0), B = at(1), C = at(2);
    struct Case
    {
        const char *name;
        std::vector<Wiring> wiring;
        QString error;
        QStringList order;
    };
    const QStringList start = names;
    const QStringList acb = {names[0], names[2], names[1]};
    // Upstreams by device, with -1 for the head: the first case gives -1, 2, 0, which walks to 0,
    // 2, 1. In the second, device 1 gets REF from 0 but TRIG from 2. In the third, devices 1 and 2
    // both name 0. In the fourth, device 1 has a TRIG code but no REF. The ring gives 2, 0, 1, so
    // the walk finds no head.
    const Case cases[] = {
        {"cabled 0, 2, 1", {{C, A, A}, {B, C, C}}, "", acb},
        {"REF and TRIG from two", {{B, A, C}, {C, A, A}}, "REF and TRIG are connected to different devices", start},
        {"two fed by one", {{B, A, A}, {C, A, A}}, "Detecting multiple devices were connected to the same device", start},
        {"TRIG only", {{B, "", A}, {C, B, B}}, "REF or TRIG connection was missing", start},
        {"a ring, no head", {{A, C, C}, {B, A, A}, {C, B, B}}, "REF or TRIG connection was missing", start},
    };
    open(false);
    dlg->on_bnAuto_clicked();   // the thread has read nothing yet
    ASSERT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(modal.shown()[0].text, "Devices are still under initializing");
    EXPECT_EQ(modal.shown()[0].title, "Error");
    dlg->StartCheck();
    for (const Case &c : cases) {
        wire(c.wiring);
        // Only the worker is brought to rest; no dialog tick is needed, because Auto Detect reads
        // the status blocks itself.
        ASSERT_NO_FATAL_FAILURE(settle());
        // The list of boxes grows over all cases, so each case compares with the count before its
        // click.
        const int boxes = modal.shown().size();
        dlg->on_bnAuto_clicked();
        resume();
        if (c.error.isEmpty()) {
            EXPECT_EQ(modal.shown().size(), boxes) << c.name;
        } else {
            ASSERT_EQ(modal.shown().size(), boxes + 1) << c.name;
            EXPECT_EQ(modal.shown().last().text, c.error) << c.name;
        }
        EXPECT_EQ(dlg->stackOrder(), c.order) << c.name;
        if (c.error.isEmpty()) {
            // Rows stay in device order; only the place column changes with the stack order.
            EXPECT_EQ(stackRows()->item(2, 3)->text(), "2") << c.name;   // device 2 second
            // The tick judges the derived order against the same cabling, so the two ways of
            // reading the cables must agree.
            dlg->on_ChkTimer();
            EXPECT_TRUE(dlg->connectionOk()) << c.name;
        }
        // Back to the device order for the next case.
        for (int r = 0; r < 3; ++r) {
            // Setting the check state alone does not tell the dialog; the slot is called as a
            // click would. Unchecking all three empties the order, and checking them again in turn
            // appends 0, 1, 2.
            stackRows()->item(r, 0)->setCheckState(Qt::Unchecked);
            dlg->on_ListViewClicked(stackRows()->index(r, 0));
        }
        for (int r = 0; r < 3; ++r) {
            stackRows()->item(r, 0)->setCheckState(Qt::Checked);
            dlg->on_ListViewClicked(stackRows()->index(r, 0));
        }
        ASSERT_EQ(dlg->stackOrder(), start);
    }
    dlg->StopCheck();
    // Every instrument must be told to end the check, whichever cabling came last.
    for (const _DEV_INFO &d : found)
        EXPECT_EQ(cabling->values(d.name.toStdString()).back(), -1);
}

// A saved order counts only when it fits the instruments present. The second half shows Ctrl with
// Auto Detect accepting a stack whose chain was not found right.
TEST_F(StackDialog, SavedOrderOfThreeIsIgnoredWithTwoPresentAndCtrlAutoDetectAcceptsAtOnce)
{
    plug({{"ZS-A", 500}, {"ZS-B", 553}});
    const QStringList reversed = {names[1], names[0]};
    // ZS-X is not plugged in, so this order does not fit and device order is kept.
    ASSERT_TRUE(SaveUserEnv("LP4W_Device_Stack_Order", reversed.join(',') + ",ZS-X"));
    open();
    EXPECT_EQ(dlg->stackOrder(), names);
    ASSERT_TRUE(SaveUserEnv("LP4W_Device_Stack_Order", reversed.join(',')));
    // Assigning a new dialog directly would build it while the old one and its thread were still
    // alive on the same port.
    dlg.reset();
    open();
    EXPECT_EQ(dlg->stackOrder(), reversed);
    // Device 0 keeps the first row but now stands second in the stack.
    EXPECT_EQ(stackRows()->item(0, 3)->text(), "2");
    // Detecting: nothing cabled, no check read yet.
    dlg->on_ChkTimer();
    EXPECT_FALSE(okEnabled());
    HeldKeys keys;
    keys.keys = Qt::ControlModifier;
    dlg->on_bnAuto_clicked();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->worker(), nullptr);
    // Neither a warning nor a detection error may appear on this path.
    EXPECT_TRUE(modal.shown().isEmpty());
    // The device indexes follow the stack order adopted from the saved names, not the row order.
    EXPECT_EQ(dlg->GetSelectedDevices(), (QList<int>{1, 0}));
}

TEST_F(StackDialog, ANonStackableInstrumentGivesSingleMode)
{
    // Model 502 is not stackable, which leaves one stackable instrument, too few for a chain.
    plug({{"ZS-A", 500}, {"ZS-N", 502}});
    open();
    EXPECT_TRUE(dlg->findChild<QRadioButton *>("raSingle")->isChecked());
    EXPECT_FALSE(dlg->findChild<QRadioButton *>("raStack")->isEnabled());
    // The timer is made only in stack mode, so tests and callers must expect null here.
    EXPECT_EQ(dlg->checkTimer(), nullptr);
    EXPECT_TRUE(okEnabled());
    // Only the stackable instrument is listed for stacking; the single table holds both.
    EXPECT_EQ(stackRows()->rowCount(), 1);
    auto *rows = qobject_cast<QStandardItemModel *>(dlg->findChild<QTableView *>("m_DevListview")->model());
    EXPECT_EQ(rows->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg->GetSelectedDevices(), (QList<int>{0}));
    // Unchecking the only checked row disables OK; checking another unchecks the rest.
    rows->item(0, 0)->setCheckState(Qt::Unchecked);
    dlg->on_ListViewClicked(rows->index(0, 0));
    EXPECT_FALSE(okEnabled());
    rows->item(1, 0)->setCheckState(Qt::Checked);
    dlg->on_ListViewClicked(rows->index(1, 0));
    EXPECT_TRUE(okEnabled());
    EXPECT_EQ(dlg->GetSelectedDevices(), (QList<int>{1}));
    saveGrab(*dlg, path("single-dialog.png"));
    // Paused from the start: the check still starts and ends on the one stackable instrument.
    ASSERT_TRUE(dlg->worker()->waitForPasses(2, jx::test::HangBound()));
    dlg->on_CancelButton_clicked();
    EXPECT_EQ(dlg->selectedCount(), 0);
    // The value sent at the start is the device index, which depends on the scan order, so it is
    // looked up instead of assumed to be 0.
    const int64_t a = names.indexOf("ZS-A");
    EXPECT_EQ(cabling->values("ZS-A"), (std::vector<int64_t>{a, -1}));
}

// Records past the limit are dropped from both tables, the order and the selection alike.
TEST_F(StackDialog, MoreThan64InstrumentsListTheFirst64)
{
    std::vector<_DEV_INFO> many(70);
    for (int d = 0; d < 70; ++d) {
        many[size_t(d)].productId = 500;
        many[size_t(d)].name = QStringLiteral("ZS-%1").arg(d);
    }
    // Scripted hardware is enough, as the dialog is built but its link check is not started.
    ScriptedHardware hw;
    cMultiDevDlg big(&hw, int(many.size()), many.data(), true);
    if (big.checkTimer())
        big.checkTimer()->stop();
    auto *rows = qobject_cast<QStandardItemModel *>(big.findChild<QTableView *>("m_DevListview")->model());
    EXPECT_EQ(rows->rowCount(), 64);
    EXPECT_EQ(big.stackOrder().size(), 64);
    // Names count from 0, so the 64th instrument is ZS-63 and ZS-64 to ZS-69 are left out.
    EXPECT_EQ(big.stackOrder().last(), "ZS-63");
    EXPECT_EQ(big.GetSelectedDevices().size(), 64);
}

} // namespace
