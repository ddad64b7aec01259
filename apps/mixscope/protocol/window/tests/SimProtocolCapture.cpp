#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/data/jXListRAM.h"
#include "testing/EventLoopWait.h"

#include <QDialog>
#include <QListWidget>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace pasimtest {

ShownRecord ShownOf(const PAReportRecord &r)
{
    ShownRecord s;
    s.time = r.m_u64Time;
    s.flags = r.m_u8Flags;
    for (const QVariant &c : r.m_cells)
        s.cells.append(c);
    return s;
}

std::vector<ShownRecord> DecodedAlone(uint32_t module, const uint8_t *param, const std::vector<uint32_t> &words)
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

SimProtocolCapture::SimProtocolCapture(uint32_t module, std::function<bool()> registerModule, const char *name)
    : m_module(module), m_register(std::move(registerModule)), m_name(name)
{
}

void SimProtocolCapture::SetUp()
{
    folders.SetUp();
    folders.useDocumentFolder();
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    RL::setSystemSearch(false);
    ASSERT_TRUE(RegisterI2CModule());
    ASSERT_TRUE(m_register && m_register());
}

void SimProtocolCapture::TearDown()
{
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
    sim::SimAnalyser::Config c;
    c.modelId = 403;
    c.capture.family = 4;
    c.serial = "SIM-0001";
    auto dev = bench.plug(c);
    auto lock = dev->captureLock();
    dev->capture().setProtocolPattern([words](int64_t i) {
        return i >= 0 && i < int64_t(words.size()) ? words[size_t(i)] : 0x80000000u;
    });
    dev->capture().setProtocolSilent(silent);
}

void SimProtocolCapture::OpenWindowOn(const std::vector<uint32_t> &words, bool silent)
{
    PlugAnalyserServing(words, silent);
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
    window->BuildSettingsSet({{kI2CProtocol, "I2C"}, {m_module, m_name}});
}

bool SimProtocolCapture::ChooseModule(const char *pageName, const std::function<void(QWidget *page)> &act)
{
    return ChooseModuleWithPage([&](QDialog &d) {
        QWidget *page = d.findChild<QWidget *>(QLatin1String(pageName));
        if (act)
            act(page);
        return page != nullptr;
    });
}

bool SimProtocolCapture::ChooseModuleWithPage(const std::function<bool(QDialog &dialog)> &pageShown)
{
    bool shown = false;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("protocolList");
        ASSERT_TRUE(list);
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
                                                                       const char *filterWidgetName)
{
    if (!ChooseModule(pageName))
        return ::testing::AssertionFailure() << "the " << m_name << " module's settings page is not shown";
    if (window->Session()->ProtocolId() != m_module)
        return ::testing::AssertionFailure() << "the window runs protocol " << window->Session()->ProtocolId()
                                             << ", not " << m_module;
    if (!window->findChild<QWidget *>(QLatin1String(filterWidgetName)))
        return ::testing::AssertionFailure() << "the " << m_name << " filter widget is not in the filter panel";
    return ::testing::AssertionSuccess();
}

void SimProtocolCapture::ActAsRealDevice()
{
    window->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    window->SetUsbGeneration(3);
    window->Session()->GetParamData()[284] = 0;
}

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
        if (r.m_u64Time == PAReportRecord::kNoTime)
            markers << r.m_cells[0].toString();
        else
            shown.push_back(ShownOf(r));
    }
}

} // namespace pasimtest
