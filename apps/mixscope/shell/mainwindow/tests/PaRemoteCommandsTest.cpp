// The protocol-analyser window's remote commands on a real window with the I2C module, capturing
// from a simulated protocol analyser behind the USB layer: start and stop through its tool bar,
// the record table read as a table, and its CSV export read back by Python's csv module.
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/python/RunPython.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

namespace RL = RuntimeLibraryLoader;

constexpr uint32_t kI2C = 2240;

struct Answer
{
    int result;
    QString text;
};

class PaRemoteCommands : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        // The slot table is global and outlives a test, so it is zeroed before the library binds
        // and again in TearDown.
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
        RL::setSystemSearch(false);
        ASSERT_TRUE(RegisterI2CModule());
        RegisterLaRemoteCommands();
    }
    void TearDown() override
    {
        // The protocol window goes first, while the library and the I2C module it uses are still
        // there. The empty handlers then take the commands out of the global registry, so that
        // later tests do not meet them.
        pa.reset();
        for (uint32_t type : LaRemoteCommandTypes())
            RemoteCommands::registerHandler(type, {});
        RemoteCommands::setReportKindQuery({});
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        PAUnregisterProtocolModule(kI2C);
        ShownMainWindowTest::TearDown();
    }

    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    TestSubWindowHost host;
    std::unique_ptr<PASubWindow> pa;

    // Looks the handler up at each call. Without one the expectation fails, but the call still
    // returns kUnknownType and an empty text, so the test goes on instead of calling an empty
    // function.
    Answer run(uint32_t type, const QStringList &args = {})
    {
        const RemoteCommands::Handler handler = RemoteCommands::handlerOf(type);
        EXPECT_TRUE(bool(handler)) << std::hex << type;
        Answer a{RemoteCommands::kUnknownType, QString()};
        if (handler)
            a.result = handler(*ShownMainWindowTest::window, pa.get(), args, a.text);
        return a;
    }
};

TEST_F(PaRemoteCommands, ACaptureRunsRemotelyAndItsRecordsAreReadAndSaved)
{
    i2ctest::BusWords bus;
    bus.periods = 3;
    bus.Frame({0xA0, 0x01, 0x02}).Frame({0x42, 0x10}).Frame({0x43, 0x99, 0x98, 0x97});
    sim::SimAnalyser::Config c;
    c.modelId = 403;
    c.capture.family = 4;
    c.serial = "SIM-0001";
    auto dev = bench.plug(c);
    {
        auto lock = dev->captureLock();
        // The lambda takes its own copy of the words, because the simulator may ask for them at
        // any time after this block. Positions before the first or past the last word answer
        // 0x80000000. The lock is held while the pattern is exchanged.
        dev->capture().setProtocolPattern([words = bus.words](int64_t i) {
            return i >= 0 && i < int64_t(words.size()) ? words[size_t(i)] : 0x80000000u;
        });
    }
    ASSERT_TRUE(RL::load());
    pa = std::make_unique<PASubWindow>(&host);
    ASSERT_TRUE(pa->SetupProtocol(0, int(kI2C)));
    pa->SetModel();
    pa->resize(900, 700);
    pa->show();
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    pa->SetDeviceSlot(0, slot);
    pa->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    pa->SetUsbGeneration(3);
    pa->Session()->GetParamData()[284] = 0;

    // The start and stop codes depend on the state, so the order matters: a stop while idle gives
    // 1012, a start gives 0, a second start gives 1011. The waits are needed because the capture
    // starts and ends some time after the command has answered.
    EXPECT_EQ(run(0x3002).result, 1012);   // nothing runs
    ASSERT_EQ(run(0x3001).result, 0);
    ASSERT_TRUE(WaitUntil([&] { return pa->IsCaptureRunning(); }));
    EXPECT_EQ(run(0x3001).result, 1011);   // the second start while the first runs
    PADataModel *model = pa->DataModel(0);
    ASSERT_TRUE(WaitUntil([&] { return model->Store()->GetCount() >= 3; }));
    EXPECT_EQ(run(0x3002).result, 0);
    ASSERT_TRUE(WaitUntil([&] { return !pa->IsCaptureRunning(); }));
    pa->UpdateDataModelUI();
    EXPECT_EQ(run(0x3002).result, 1012);

    QAbstractItemModel *records = pa->RecordModel();
    ASSERT_NE(records, nullptr);
    const Answer rows = run(0x3101), columns = run(0x3102);
    ASSERT_EQ(rows.result, RemoteCommands::kText);
    ASSERT_EQ(columns.result, RemoteCommands::kText);
    EXPECT_EQ(rows.text.toInt(), records->rowCount());
    EXPECT_EQ(columns.text.toInt(), records->columnCount());
    ASSERT_GE(rows.text.toInt(), 3);
    // One argument instead of two gives 1015. Text that is no number and an index out of range
    // give 1013. Indexes count from 0, so the row count itself is already one past the last row.
    EXPECT_EQ(run(0x3104, {QStringLiteral("0")}).result, 1015);
    EXPECT_EQ(run(0x3104, {QStringLiteral("x"), QStringLiteral("0")}).result, 1013);
    EXPECT_EQ(run(0x3104, {rows.text, QStringLiteral("0")}).result, 1013);
    EXPECT_EQ(run(0x3104, {QStringLiteral("0"), columns.text}).result, 1013);
    const Answer cell = run(0x3104, {QStringLiteral("1"), QStringLiteral("1")});
    ASSERT_EQ(cell.result, RemoteCommands::kText);
    EXPECT_EQ(cell.text, records->index(1, 1).data().toString());

    QTemporaryDir dir;
    EXPECT_EQ(run(0x3103, {QString(), QStringLiteral("-SAVEALL")}).result, 1010);
    const QString all = dir.filePath(QStringLiteral("all.CSV")), part = dir.filePath(QStringLiteral("part.CSV"));
    ASSERT_EQ(run(0x3103, {all, QStringLiteral("-SAVEALL")}).result, 0);
    ASSERT_EQ(run(0x3103, {part, QStringLiteral("-SAVERANGE"), QStringLiteral("1"), QStringLiteral("2")}).result, 0);
    // The export has finished when the command answers.
    const jxtest::PythonRun py = jxtest::RunPython({QStringLiteral("-c"), QStringLiteral(R"(
import csv, sys
for name in sys.argv[1:]:
    with open(name, newline='') as f:
        print(len([r for r in csv.reader(f) if r]))
)"),
                                                    all, part});
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QStringList counts = QString::fromUtf8(py.out).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(counts.size(), 2);
    // The lower bound for the full export is the row count, as a header may add lines. The range
    // of rows 1 to 2 must give at least 2 lines and fewer than the full export.
    EXPECT_GE(counts.at(0).toInt(), rows.text.toInt()) << "every record, with the header";
    EXPECT_LT(counts.at(1).toInt(), counts.at(0).toInt()) << "rows 1 to 2 only";
    EXPECT_GE(counts.at(1).toInt(), 2);
}

} // namespace
