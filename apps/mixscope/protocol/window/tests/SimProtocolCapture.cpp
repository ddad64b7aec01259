/*
 * Drives a protocol-analyser window through a whole capture against a simulated analyser and
 * compares its table with a separate decode of the same words. RunRow is the main path: it plugs
 * the analyser, opens the window on I2C, picks the module in the settings dialog, decodes the
 * words alone with the window's parameter block, then captures and compares. The steps share the
 * fixture's window and build on each other, so the analyser must be plugged before the window
 * opens, and the module chosen before the block is read. Helpers with fatal assertions return
 * early on failure, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop too.
 */
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace pasimtest {

// Copies the cells out, so the result stays usable after the record's list is gone.
ShownRecord ShownOf(const PAReportRecord &r)
{
    ShownRecord s;
    s.time = r.m_u64Time;
    s.flags = r.m_u8Flags;
    for (const QVariant &c : r.m_cells)
        s.cells.append(c);
    return s;
}

// Decodes in a session of its own, so nothing the window holds is touched except the block it may
// pass in. A null param leaves the block as Create set it up. One mutex and one list fill both
// pairs of SetRecordLists arguments, so all records land in a single list.
Records DecodedAlone(uint32_t module, const uint8_t *param, const std::vector<uint32_t> &words)
{
    PAProtocolSession session;
    EXPECT_EQ(session.Create(module), 1);
    if (param) {
        EXPECT_TRUE(session.SetParamBlock(param));
    }
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    std::vector<uint32_t> copy = words;
    session.RunProtocolDecode(reinterpret_cast<const uint8_t *>(copy.data()), int64_t(copy.size() * 4), 3);
    session.RunProtocolDecode(nullptr, 0, 0);
    std::vector<ShownRecord> out;
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        out.push_back(ShownOf(*list.GetAt(i)));
    return out;
}

// The name is kept as a pointer, not copied, so it must outlive the fixture; the tests pass string
// literals.
SimProtocolCapture::SimProtocolCapture(uint32_t module, std::function<bool()> registerModule, const char *name)
    : m_module(module), m_register(std::move(registerModule)), m_name(name)
{
}

void SimProtocolCapture::SetUp()
{
    folders.SetUp();
    folders.useDocumentFolder();
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    // The slot table is global to the process, so it is cleared before and after each test to keep
    // one test's slots from reaching the next.
    std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    RL::setSystemSearch(false);
    // I2C is registered besides the module under test because OpenWindow starts the window on it.
    ASSERT_TRUE(RegisterI2CModule());
    ASSERT_TRUE(m_register && m_register());
}

void SimProtocolCapture::TearDown()
{
    // The window goes first, while the library it used is still loaded and both modules are still
    // registered.
    window.reset();
    RL::unload();
    RL::setLibraryFolder(QString());
    RL::setSystemSearch(true);
    std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
    PAUnregisterProtocolModule(kI2CProtocol);
    PAUnregisterProtocolModule(m_module);
    folders.TearDown();
}

void SimProtocolCapture::PlugAnalyserServing(const std::vector<uint32_t> &words, bool silent)
{
    // The words are captured by value because the analyser keeps the pattern after this call
    // returns. With three words, indexes 0 to 2 give the words, and -1 or 3 gives 0x80000000.
    PlugAnalyserServingPattern(
        [words](int64_t i) { return i >= 0 && i < int64_t(words.size()) ? words[size_t(i)] : 0x80000000u; }, silent);
}

void SimProtocolCapture::PlugAnalyserServingPattern(std::function<uint32_t(int64_t i)> pattern, bool silent)
{
    sim::SimAnalyser::Config c;
    c.modelId = 403;
    c.capture.family = 4;
    c.serial = "SIM-0001";
    auto dev = bench.plug(c);
    // Held to the end of the function, so the pattern and the silent flag change under one lock.
    auto lock = dev->captureLock();
    dev->capture().setProtocolPattern(std::move(pattern));
    dev->capture().setProtocolSilent(silent);
}

void SimProtocolCapture::OpenWindowOn(const std::vector<uint32_t> &words, bool silent)
{
    PlugAnalyserServing(words, silent);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
}

void SimProtocolCapture::OpenWindow()
{
    ASSERT_TRUE(RL::load());
    window = std::make_unique<PASubWindow>(&host);
    ASSERT_TRUE(window->SetupProtocol(0, int(kI2CProtocol)));
    window->SetModel();
    window->resize(900, 700);
    window->show();
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    window->SetDeviceSlot(0, slot);
}

void SimProtocolCapture::OpenWindowServing(const std::vector<uint32_t> &words)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindowOn(words));
    // These pairs become the dialog's list: ChooseModuleWithPage finds the module by its id, and
    // ExpectListedUnderItsName checks its text.
    window->BuildSettingsSet({{kI2CProtocol, "I2C"}, {m_module, m_name}});
}

bool SimProtocolCapture::ChooseModule(const char *pageName, const std::function<void(QWidget *page)> &act)
{
    return ChooseModuleWithPage([&](QDialog &d) {
        QWidget *page = d.findChild<QWidget *>(QLatin1String(pageName));
        // The step runs even when the page was not found, so it must cope with null.
        if (act)
            act(page);
        return page != nullptr;
    });
}

bool SimProtocolCapture::ChooseModuleWithPage(const std::function<bool(QDialog &dialog)> &pageShown)
{
    bool shown = false;
    // The handler has to be in place before onProtocolSetting opens the dialog. It captures locals
    // by reference, which works because it runs before this function returns.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("protocolList");
        ASSERT_TRUE(list);
        // Selecting the row comes before pageShown, which looks for the page belonging to that
        // row. If no row carries the module's id, the selection stays as it was.
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->data(Qt::UserRole).toUInt() == m_module)
                list->setCurrentRow(r);
        shown = pageShown(d);
        QTest::mouseClick(d.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    });
    window->onProtocolSetting();
    return shown;
}

::testing::AssertionResult SimProtocolCapture::ModuleChosenWithItsPages(const char *pageName,
                                                                       const char *filterWidgetName,
                                                                       const std::function<void(QWidget *page)> &act)
{
    if (!ChooseModule(pageName, act))
        return ::testing::AssertionFailure() << "the " << m_name << " module's settings page is not shown";
    // A page in the dialog does not prove the switch took place, so the session's protocol is
    // checked after OK.
    if (window->Session()->ProtocolId() != m_module)
        return ::testing::AssertionFailure() << "the window runs protocol " << window->Session()->ProtocolId()
                                             << ", not " << m_module;
    if (!window->findChild<QWidget *>(QLatin1String(filterWidgetName)))
        return ::testing::AssertionFailure() << "the " << m_name << " filter widget is not in the filter panel";
    return ::testing::AssertionSuccess();
}

void SimProtocolCapture::ExpectListedUnderItsName(QDialog &dialog)
{
    auto *list = dialog.findChild<QListWidget *>("protocolList");
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toUInt() == m_module)
            row = r;
    // Row is still -1 when no entry has the module's id, and item(-1) would give null below.
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->item(row)->text(), QString::fromUtf8(m_name));
}

void SimProtocolCapture::ActAsRealDevice()
{
    // The same serial number that PlugAnalyserServingPattern gives the simulated analyser.
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    window->Session()->GetParamData()[284] = 0;
}

// Waits for at least count records, so more may be in the table by the time it stops. Both output
// lists are appended to, not cleared.
void SimProtocolCapture::Capture(size_t count, std::vector<ShownRecord> &shown, QStringList &markers)
{
    ActAsRealDevice();
    window->onCaptureStart();
    ASSERT_TRUE(WaitUntil([&] { return window->IsCaptureRunning(); }));
    ASSERT_TRUE(WaitUntil([&] { return DecodedCount() >= count; }))
        << DecodedCount() << " records while capturing";
    window->onCaptureStopCheck();
    ASSERT_FALSE(window->IsCaptureRunning());
    window->UpdateDataModelUI();
    TableRows(shown, markers);
}

// Marker rows carry kNoTime and are left out; each other row adds one. The table lock is taken
// because this is polled while the capture runs.
uint64_t SimProtocolCapture::DecodedCount()
{
    PADataModel *model = window->DataModel(0);
    QMutexLocker lock(model->TableLock());
    uint64_t n = 0;
    for (uint64_t i = 0; i < model->Store()->GetCount(); ++i)
        n += model->Store()->GetAt(i)->m_u64Time != PAReportRecord::kNoTime;
    return n;
}

void SimProtocolCapture::TableRows(std::vector<ShownRecord> &shown, QStringList &markers)
{
    PADataModel *model = window->DataModel(0);
    QMutexLocker lock(model->TableLock());
    for (uint64_t i = 0; i < model->Store()->GetCount(); ++i) {
        const PAReportRecord &r = *model->Store()->GetAt(i);
        // A marker's text is in its first cell. Order is kept within each list, but not where the
        // markers stood among the records.
        if (r.m_u64Time == PAReportRecord::kNoTime)
            markers << r.m_cells[0].toString();
        else
            shown.push_back(ShownOf(r));
    }
}

Records SimProtocolCapture::DecodedWithWindowBlock(const std::vector<uint32_t> &words)
{
    return DecodedAlone(m_module, window->Session()->GetParamData(), words);
}

void SimProtocolCapture::ExpectShownAsExpected(const Records &shown, const QStringList &markers,
                                               const Records &expected)
{
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    // Fatal, because the loop indexes both lists by the same i. Flags are not compared, only times
    // and cells.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }
}

void SimProtocolCapture::CapturesAsExpected(const Records &expected, size_t waitFor, Records *shown)
{
    Records records;
    QStringList markers;
    // Zero waits for every expected record. The SMBus row expects 5 but waits for 3, then stops,
    // and all 5 must still be in the table.
    ASSERT_NO_FATAL_FAILURE(Capture(waitFor ? waitFor : expected.size(), records, markers));
    ASSERT_NO_FATAL_FAILURE(ExpectShownAsExpected(records, markers, expected));
    if (shown)
        *shown = std::move(records);
}

// Counts through the view's model, markers included: the SMBus row's 5 records and 2 markers make
// 7.
int SimProtocolCapture::TableRowCount()
{
    return window->Ui()->tableView->model()->rowCount();
}

void SimProtocolCapture::SaveWindowPicture(const char *file)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    // QPixmap::save does not create folders, so the path is made first.
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + QLatin1String(file));
}

void SimProtocolCapture::RunRow(const SimCaptureRow &row)
{
    ASSERT_TRUE(row.words) << "the row serves no words";
    // Made once, so the analyser and the lone decode get the same words.
    const std::vector<uint32_t> words = row.words();
    ASSERT_NO_FATAL_FAILURE(OpenWindowServing(words));
    ASSERT_TRUE(ModuleChosenWithItsPages(row.page, row.filterWidget, row.pageStep));
    if (row.chosen) {
        ASSERT_NO_FATAL_FAILURE(row.chosen(*window));
    }

    // Taken before the capture, so it reads the block as the dialog left it, before
    // ActAsRealDevice writes to it.
    const Records expected = DecodedWithWindowBlock(words);
    // The count is asserted before the row's check, which indexes records directly; the RFFE row
    // reads expected[4] and relies on there being 5.
    if (row.records) {
        ASSERT_EQ(expected.size(), row.records);
    }
    if (row.decoded) {
        ASSERT_NO_FATAL_FAILURE(row.decoded(expected));
    }

    Records shown;
    ASSERT_NO_FATAL_FAILURE(CapturesAsExpected(expected, row.waitFor, &shown));
    // Only a negative value skips this check; 0 would demand an empty table.
    if (row.tableRows >= 0) {
        ASSERT_EQ(TableRowCount(), row.tableRows);
    }
    if (row.shown) {
        ASSERT_NO_FATAL_FAILURE(row.shown(*window, shown));
    }
    SaveWindowPicture(row.picture);
}

} // namespace pasimtest
