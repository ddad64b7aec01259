// A protocol-analyser window's own set-up after the main window assigned its devices (the run
// time's demo instrument): its protocol for the window's protocol id, then its record models.
#include "apps/mixscope/shell/mainwindow/tests/DemoMainWindowFixture.h"

#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "testing/subwindow/TestSubWindow.h"

#include <QMdiSubWindow>

namespace {

// Checks that assigning devices to a protocol-analyser window sets up its protocol and then
// installs its record models. The fixture registers a test window for that kind, so the window
// made by createSubWindow can count set-ups and installs. Each row creates a new window, gives it
// protocol id 1234, assigns devices and compares the counts.
class ProtocolSetUp : public DemoMainWindowTest
{
protected:
    void SetUp() override
    {
        DemoMainWindowTest::SetUp();
        SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
            auto *v = new TestSubWindow(host, parent);
            v->SetWindowKind(SubWindowKinds::kProtocolAnalyser);
            return v;
        });
    }
    void TearDown() override
    {
        window.reset();
        DemoMainWindowTest::TearDown();
    }
};

} // namespace

TEST_F(ProtocolSetUp, RunsForTheWindowsProtocolAndInstallsModelsOnlyWhenItSucceededOnANewWindow)
{
    const struct
    {
        // The kind handed to assignDevices; the window itself is created as a protocol analyser in
        // each row, so the logic-analyser row shows that this argument decides whether set-up
        // runs.
        int kind;
        bool known;
        bool release;
        int setUps;
        int installs;
    } rows[] = {
        {SubWindowKinds::kProtocolAnalyser, true, false, 1, 1},
        {SubWindowKinds::kProtocolAnalyser, true, true, 1, 0},
        {SubWindowKinds::kProtocolAnalyser, false, false, 1, 0},
        {SubWindowKinds::kLogicAnalyser, true, false, 0, 0},
    };
    for (const auto &r : rows) {
        QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
        ASSERT_NE(w, nullptr);
        auto *v = static_cast<TestSubWindow *>(w->widget());
        v->SetProtocolId(1234);
        v->protocolKnown = r.known;
        // An unknown protocol still returns true here; it shows only as one set-up without an
        // install.
        ASSERT_TRUE(window->assignDevices(w, -1, r.kind, r.release)) << r.kind << r.known << r.release;
        EXPECT_EQ(v->protocolSetUps.size(), r.setUps) << r.kind << r.known << r.release;
        if (r.setUps) {
            EXPECT_EQ(v->protocolSetUps[0], 1234);
        }
        EXPECT_EQ(v->modelInstalls, r.installs) << r.kind << r.known << r.release;
    }
}
