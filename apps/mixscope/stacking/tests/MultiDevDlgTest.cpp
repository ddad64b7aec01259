// The stacking dialog over the built run time and simulated analysers whose stacking cables the
// tests wire: what the check shows for each wiring, the stack order kept in "UserEnv_LA.kzr"
// (read back by the independent .kzr reader), the choice handed to the device manager, and the
// detection thread's end. Time runs on the scripted clock; the dialog's timer is stopped and its
// tick run by hand, so that the blink phase is the test's.
#include "apps/mixscope/stacking/MultiDevHwCtrlThread.h"
#include "apps/mixscope/stacking/cMultiDevDlg.h"

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "sim/stream/SimInstruments.h"
#include "sim/analyser/SimStackPort.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/TimeFactor.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/python/RunPython.h"
#include "testing/RequireOrSkip.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstring>
#include <future>
#include <map>
#include <thread>

namespace RL = RuntimeLibraryLoader;
using sim::SimAnalyser;

namespace {

// The colour an indicator picture has 3 pixels below its top, in its middle column: where the
// dialog's picture is read for it.
QColor IndicatorColour(const char *resource)
{
    const QImage icon(QString::fromLatin1(resource));
    return icon.isNull() ? QColor() : icon.pixelColor(icon.width() / 2, 3);
}
QColor OkColour() { return IndicatorColour(":/icon/res/ZUV/ZuvStackOK.png"); }
QColor NotConnectedColour() { return IndicatorColour(":/icon/res/ZUV/ZuvStackNC.png"); }
QColor IncorrectColour() { return IndicatorColour(":/icon/res/ZUV/ZuvStackNG.png"); }

// The stack detection on simulated analysers, beside the stand-in firmware store or the real
// one with its default packs.
template <AcqlinkLibrary::Store kStore>
class MultiDevOn : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        clock.setAutoAdvance(true);
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    }
    void TearDown() override
    {
        dlg.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::CurrentModelFamily = 4;
        RL::realDeviceCount = 0;
        RL::demoModelCount = 0;
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        ShellFolderTest::TearDown();
    }

    std::shared_ptr<SimAnalyser> plug(uint32_t model = 403)
    {
        SimAnalyser::Config c;
        c.modelId = model;
        c.capture.family = 4;
        c.serial = "SIM-" + std::to_string(bench.plugged + 1);
        auto dev = bench.plug(c);
        devices.push_back(dev);
        return dev;
    }

    // The records of every plugged analyser, after binding the run time.
    void bind()
    {
        ASSERT_TRUE(RL::load());
        ASSERT_EQ(RL::realDeviceCount, int(devices.size()));
        records.assign(devices.size(), PA_DEV_MODEL_INFO{});
        for (size_t i = 0; i < devices.size(); ++i)
            ASSERT_TRUE(RL::readDeviceInfo(int(i), records[i], 4)) << i;
    }

    // The dialog with its detection running and at least two polling passes behind it.
    void open(bool detection = true)
    {
        dlg = std::make_unique<cMultiDevDlg>(int(records.size()), records.data(), detection);
        if (dlg->detectionTimer())
            dlg->detectionTimer()->stop();
        dlg->startDetection();
        if (dlg->detectionThread()) {
            ASSERT_TRUE(dlg->detectionThread()->waitForPasses(2, jx::test::HangBound()));
        }
    }

    // The dialog's tick with the detection at rest: on the clock's automatic advance its passes
    // follow each other at once, each holding the status lock the tick reads under.
    void tick()
    {
        MultiDevHwCtrlThread *detection = dlg->detectionThread();
        const bool rest = detection && detection->isRunning();
        if (rest) {
            clock.setAutoAdvance(false);
            ASSERT_TRUE(clock.waitForSleepers(1)) << "waited for the detection to rest between passes";
        }
        tickNow();
        clock.setAutoAdvance(true);
        if (rest)
            clock.advance(StackLinkThread::kPollMs);
    }
    // The tick as the timer gives it, whatever the detection is doing.
    void tickNow() { QMetaObject::invokeMethod(dlg.get(), "on_ChkTimer"); }

    QImage picture() const { return dlg->findChild<QLabel *>("lbImageStack")->pixmap(Qt::ReturnByValue).toImage(); }
    // The colour inside the Clk-In (0) or Trig-In (1) indicator, above its white mark.
    QColor indicator(int which) const
    {
        const QImage img = picture();
        const int top = which == 0 ? 5 : img.height() - 16 - 2;
        return QColor(img.pixel(155, top + 3));
    }
    bool greenTextAtBottomRight() const
    {
        const QImage img = picture();
        for (int y = img.height() - 20; y < img.height(); ++y)
            for (int x = img.width() - 120; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) == QColor(0, 128, 0) && qAlpha(img.pixel(x, y)) == 255)
                    return true;
        return false;
    }
    QLabel *warning() const { return dlg->findChild<QLabel *>("lbStackWarning"); }
    QPushButton *ok() const { return dlg->findChild<QPushButton *>("okButton"); }
    QStandardItemModel *stackRows() const
    {
        return qobject_cast<QStandardItemModel *>(dlg->findChild<QTableView *>("m_DevListview_Stack")->model());
    }

    std::map<QString, QString> settingsByPython()
    {
        const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral(KZR_READER), cMultiDevDlg::settingsPath()});
        EXPECT_TRUE(run.ok()) << run;
        std::map<QString, QString> sections;
        for (const QJsonValue &v : QJsonDocument::fromJson(run.out).array())
            sections[v.toObject()["key"].toString()] = v.toObject()["text"].toString();
        return sections;
    }

    void saveGrab(const QString &name)
    {
        dlg->show();
        const QString out = QStringLiteral(JX_BUILD_DIR "/grabs");
        QDir().mkpath(out);
        EXPECT_TRUE(dlg->grab().save(out + "/" + name));
    }

    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    SimBench bench;
    AcqlinkLibrary lib{kStore};
    std::vector<std::shared_ptr<SimAnalyser>> devices;
    std::vector<PA_DEV_MODEL_INFO> records;
    std::unique_ptr<cMultiDevDlg> dlg;
};

using MultiDev = MultiDevOn<AcqlinkLibrary::Store::StandIn>;
using MultiDevDefaultPack = MultiDevOn<AcqlinkLibrary::Store::Real>;

} // namespace

// The analysers a run without hardware plugs in, on the default packs: the stack-identity mode
// loads and the chained cables are seen, so that stack mode can be chosen.
TEST_F(MultiDevDefaultPack, TheProgramsSimulatedAnalysersAreDetectedAsAStack)
{
    JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the real firmware store and its default packs are not built");
    for (const auto &dev : sim::makeSimInstruments(2)) {
        bench.registry.plug("sim:0" + std::to_string(++bench.plugged), dev);
        devices.push_back(dev);
    }
    bind();
    open();
    ASSERT_TRUE(dlg->findChild<QRadioButton *>("raStack")->isChecked());
    tick();
    EXPECT_TRUE(dlg->stackConnectionOk());
    EXPECT_TRUE(warning()->isHidden());
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().first().title.toStdString() << ": "
                                           << dialogs.shown().first().text.toStdString();
    ok()->click();
    EXPECT_EQ(dlg->selectedDevices(), (QList<int>{0, 1}));
}

TEST_F(MultiDev, BothCablesFromOneToTwoGiveConnectionOkAndSaveTheOrder)
{
    auto a = plug(), b = plug();
    sim::wireStackClock(*a, *b);
    sim::wireStackTrigger(*a, *b);
    bind();
    open();
    ASSERT_TRUE(dlg->findChild<QRadioButton *>("raStack")->isChecked());
    // The three indicator pictures differ, opaque, where the dialog's picture is read.
    ASSERT_EQ(OkColour().alpha(), 255);
    ASSERT_EQ(NotConnectedColour().alpha(), 255);
    ASSERT_EQ(IncorrectColour().alpha(), 255);
    ASSERT_NE(OkColour(), NotConnectedColour());
    ASSERT_NE(OkColour(), IncorrectColour());
    ASSERT_NE(NotConnectedColour(), IncorrectColour());
    tick();
    EXPECT_TRUE(dlg->stackConnectionOk());
    EXPECT_TRUE(greenTextAtBottomRight());
    EXPECT_TRUE(warning()->isHidden());
    EXPECT_EQ(indicator(0), OkColour());
    EXPECT_EQ(indicator(1), OkColour());
    EXPECT_TRUE(ok()->isEnabled());
    saveGrab("multi_device_ok.png");

    ok()->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->selectedDevices(), (QList<int>{0, 1}));
    EXPECT_EQ(dlg->detectionThread(), nullptr);   // stopped with the dialog
    EXPECT_EQ(settingsByPython()["Device_Stack_Order"], "SIM-1,SIM-2");
    // Back in the idle mode and released.
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_NE(lib.paIsConnectDev(slot), 1) << slot;
    EXPECT_EQ(std::count(std::begin(RL::DeviceSlotTable), std::end(RL::DeviceSlotTable), 1), 0);
}

TEST_F(MultiDev, ClockOnlyTellsTrigInNotConnectedAndBlinksItsIndicator)
{
    auto a = plug(), b = plug();
    sim::wireStackClock(*a, *b);
    bind();
    open();
    tick();
    EXPECT_FALSE(dlg->stackConnectionOk());
    EXPECT_FALSE(warning()->isHidden());
    EXPECT_EQ(warning()->text(), "Trig-In not connected!");
    EXPECT_EQ(warning()->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(ok()->isEnabled());
    const QColor trigFirst = indicator(1), clkFirst = indicator(0);
    saveGrab("multi_device_clock_only.png");
    tick();
    const QColor trigSecond = indicator(1), clkSecond = indicator(0);
    EXPECT_EQ(clkFirst, OkColour());
    EXPECT_EQ(clkSecond, OkColour());   // steady
    // Shown on exactly one of two ticks.
    EXPECT_NE(trigFirst == NotConnectedColour(), trigSecond == NotConnectedColour());
    EXPECT_FALSE(greenTextAtBottomRight());
}

TEST_F(MultiDev, CablesFromTheWrongDeviceAreIncorrect)
{
    auto a = plug(), b = plug(), c = plug();
    for (auto &to : {b, c}) {   // the third takes its cables from the first, not the second
        sim::wireStackClock(*a, *to);
        sim::wireStackTrigger(*a, *to);
    }
    bind();
    open();
    tick();
    EXPECT_EQ(warning()->text(), "Clk-In connection incorrect, Trig-In connection incorrect!");
    const QColor first = indicator(0);
    tick();
    EXPECT_NE(first == IncorrectColour(), indicator(0) == IncorrectColour());
    EXPECT_FALSE(ok()->isEnabled());
}

TEST_F(MultiDev, AnUnfetchedRecordIsNotYetReported)
{
    auto a = plug(), b = plug(), c = plug();
    sim::wireStackClock(*a, *b);
    sim::wireStackTrigger(*a, *b);
    sim::wireStackClock(*b, *c);
    sim::wireStackTrigger(*b, *c);
    bind();
    open();
    tick();
    ASSERT_TRUE(dlg->stackConnectionOk());
    // A long run-time call holds the thread's lock through the check: no record can be fetched.
    std::promise<void> held, release;
    std::thread holder([&] {
        auto lock = dlg->detectionThread()->holdLock();
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    tickNow();
    release.set_value();
    holder.join();
    EXPECT_FALSE(dlg->stackConnectionOk());
    EXPECT_TRUE(warning()->isHidden());   // "Detecting..." on the picture instead
    EXPECT_FALSE(greenTextAtBottomRight());
    EXPECT_FALSE(ok()->isEnabled());
}

TEST_F(MultiDev, SavedOrderIsAdoptedAndAnUnknownOneIgnored)
{
    auto a = plug(), b = plug();
    sim::wireStackClock(*b, *a);
    sim::wireStackTrigger(*b, *a);
    bind();
    EnvSettingsFile store;
    ASSERT_EQ(store.preparePath(cMultiDevDlg::settingsPath(), 0), 0);
    ASSERT_TRUE(store.writeString("Device_Stack_Order", "SIM-2,SIM-1"));
    open();
    EXPECT_EQ(dlg->stackOrder(), (QStringList{"SIM-2", "SIM-1"}));
    EXPECT_EQ(stackRows()->item(0, 3)->text(), "2");
    EXPECT_EQ(stackRows()->item(1, 3)->text(), "1");
    tick();
    EXPECT_TRUE(dlg->stackConnectionOk());
    dlg.reset();

    ASSERT_TRUE(store.writeString("Device_Stack_Order", "SIM-2,SIM-9"));
    open(false);   // without detection: single set-up, the order as detected
    EXPECT_FALSE(dlg->findChild<QRadioButton *>("raStack")->isEnabled());
    EXPECT_EQ(dlg->stackOrder(), (QStringList{"SIM-1", "SIM-2"}));
}

TEST_F(MultiDev, StackTableClicksKeepAtMostEightInOrder)
{
    for (int i = 0; i < 2; ++i)
        plug();
    bind();
    open();
    QTableView *view = dlg->findChild<QTableView *>("m_DevListview_Stack");
    auto clickRow = [&](int row, bool tick) {
        stackRows()->item(row, 0)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
        emit view->clicked(stackRows()->index(row, 0));
    };
    clickRow(0, false);
    EXPECT_EQ(dlg->stackOrder(), QStringList{"SIM-2"});
    EXPECT_EQ(stackRows()->item(0, 3)->text(), "---");
    EXPECT_EQ(stackRows()->item(1, 3)->text(), "1");
    clickRow(0, true);
    EXPECT_EQ(dlg->stackOrder(), (QStringList{"SIM-2", "SIM-1"}));
    EXPECT_EQ(stackRows()->item(0, 3)->text(), "2");
    emit view->clicked(stackRows()->index(0, 1));   // outside the tick column: nothing
    EXPECT_EQ(dlg->stackOrder(), (QStringList{"SIM-2", "SIM-1"}));
    tick();
    EXPECT_TRUE(warning()->isVisibleTo(dlg.get()) || !dlg->stackConnectionOk());
    EXPECT_FALSE(ok()->isEnabled());   // nothing wired
}

TEST_F(MultiDev, CancelGivesTheDemoPath)
{
    auto a = plug(), b = plug();
    sim::wireStackClock(*a, *b);
    sim::wireStackTrigger(*a, *b);
    bind();
    dialogs.actOnNextDialog([](QDialog &d) { d.findChild<QPushButton *>("CancelButton")->click(); });
    const MultiDevChoice choice = ChooseStackDevices(int(records.size()), records.data(), true);
    EXPECT_FALSE(choice.accepted);
    EXPECT_TRUE(choice.positions.isEmpty());
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "Select the device for stack");
    EXPECT_FALSE(dialogs.shownDialogs()[0].hadParent);
    EXPECT_FALSE(QFile::exists(cMultiDevDlg::settingsPath()));   // nothing written
}

TEST_F(MultiDev, SingleModeChoosesTheTickedRow)
{
    plug();
    plug(434);   // a family-4 model that cannot be stacked
    bind();
    open();
    EXPECT_TRUE(dlg->findChild<QRadioButton *>("raSingle")->isChecked());
    EXPECT_FALSE(dlg->findChild<QRadioButton *>("raStack")->isEnabled());
    EXPECT_EQ(dlg->selectedDevices(), QList<int>{0});
    QTableView *view = dlg->findChild<QTableView *>("m_DevListview");
    auto *rows = qobject_cast<QStandardItemModel *>(view->model());
    rows->item(1, 0)->setCheckState(Qt::Checked);
    emit view->clicked(rows->index(1, 0));
    EXPECT_EQ(rows->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg->selectedDevices(), QList<int>{1});
    EXPECT_TRUE(ok()->isEnabled());
    ok()->click();
    EXPECT_FALSE(QFile::exists(cMultiDevDlg::settingsPath()));   // one serial: no order saved
}

// Analysers a window holds (their slots connected) are listed in use and cannot be ticked; the
// first free one is chosen, and with none free OK stays off.
TEST_F(MultiDev, DevicesAnotherWindowHoldsAreShownInUseAndCannotBeChosen)
{
    plug(), plug(), plug();
    bind();
    std::vector<int32_t> held;
    auto hold = [&](int listIndex) {
        int32_t slot = -1;
        ASSERT_TRUE(RL::connectSlot(slot, listIndex, 0, RL::CurrentModelFamily)) << listIndex;
        held.push_back(slot);
    };
    hold(0);
    hold(1);
    open();
    QTableView *view = dlg->findChild<QTableView *>("m_DevListview");
    auto *rows = qobject_cast<QStandardItemModel *>(view->model());
    ASSERT_EQ(rows->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const bool inUse = r < 2;
        EXPECT_EQ(rows->item(r, 2)->text(), QString("SIM-%1%2").arg(r + 1).arg(inUse ? " (In use)" : ""));
        EXPECT_EQ(rows->item(r, 0)->isEnabled(), !inUse);
        EXPECT_EQ(rows->item(r, 0)->checkState(), inUse ? Qt::Unchecked : Qt::Checked);
    }
    // One free stackable analyser is no stack.
    EXPECT_FALSE(dlg->findChild<QRadioButton *>("raStack")->isEnabled());
    EXPECT_EQ(stackRows()->rowCount(), 1);
    emit view->clicked(rows->index(0, 0));
    EXPECT_EQ(dlg->selectedDevices(), QList<int>{2});
    EXPECT_TRUE(ok()->isEnabled());

    dlg.reset();
    hold(2);
    open();
    EXPECT_TRUE(dlg->selectedDevices().isEmpty());
    EXPECT_FALSE(ok()->isEnabled());
    saveGrab("multidev-all-in-use.png");
    dlg.reset();
    for (int32_t slot : held)
        RL::releaseSlot(slot, false);
}
