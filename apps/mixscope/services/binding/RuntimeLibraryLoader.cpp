#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"

#include "apps/mixscope/services/binding/ModelFamilyTable.h"
#include "apps/mixscope/services/binding/RuntimeHostMessages.h"
#include "apps/mixscope/services/startup/StartupTrace.h"
#include "platform/os/ModuleFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <cstring>
#include <memory>

// The built-in resources of the binding live in a static library: they are registered by name.
static void initProtocolTableResource()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(protocol_tables);
        return true;
    }();
    (void)done;
}

namespace RuntimeLibraryLoader {

uint64_t nativeWindowHandle = 0;
uint8_t DeviceSlotTable[kSlotCount] = {};
int32_t CurrentModelFamily = 4;
int32_t realDeviceCount = 0;
int32_t demoModelCount = 0;
const char kProtocolTableResource[] = "://RawData//res//RawData//MPHY_8b10b.bin";

namespace {

constexpr int kTraceFile = 2;
constexpr int kProtocolTableBytes = 4120;
constexpr uint32_t kIdleProtocol = 19;
constexpr int32_t kStartupThresholdMv = 3300;
constexpr int kThresholdGroups = 4;
// A run time that never says "no more" must not hold start-up forever.
constexpr int kMaxDemoModels = 1024;

std::unique_ptr<QLibrary> g_library;
EntryPoints g_entry;
bool g_variant = false;
QString g_libraryFolder;
bool g_systemSearch = true;
DemoModeQuery g_demoQuery = nullptr;

void trace(int step)
{
    StartupTrace::recordCurrent(kTraceFile, step);
}

// The library folder first, then the system's search path.
bool loadByName(QLibrary &library, const QString &name)
{
    library.setFileName(QDir(libraryFolder()).filePath(name));
    if (library.load() || !g_systemSearch)
        return library.isLoaded();
    library.setFileName(name);
    return library.load();
}

// Copies a text the run time wrote into a fixed field, cut so that its end marker fits.
template <size_t N>
void copyText(char (&field)[N], const char *text, size_t available)
{
    size_t n = 0;
    while (n + 1 < N && n < available && text[n])
        ++n;
    std::memcpy(field, text, n);
    std::memset(field + n, 0, N - n);
}

int lowestFreeSlot()
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!DeviceSlotTable[slot])
            return slot;
    return -1;
}

// A device-information item asked into a scratch buffer larger than any item, so that the
// run time's writes never reach past the record's own fields.
struct InfoItem
{
    alignas(8) uint8_t bytes[256] = {};
    bool ask(int index, int item, int32_t family) { return paDevGetModelInfo(index, item, bytes, family) != 0; }
    uint32_t u32() const
    {
        uint32_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
};

template <typename Select>
bool selectWith(bool bound, int32_t slot, uint32_t protocolId, Select select)
{
    if (!bound)
        return false;
    paSetWatchDog(slot, 0);
    const uint32_t id = remapProtocolId(protocolId);
    const bool ok = select(id) != 0;
    writeProtocolTable(slot, id);
    paSetWatchDog(slot, 1);
    return ok;
}

} // namespace

const EntryPoints &entryPoints()
{
    return g_entry;
}

QString libraryFolder()
{
    if (!g_libraryFolder.isEmpty())
        return g_libraryFolder;
    return QDir::cleanPath(ModuleFolder() + QStringLiteral("/../lib"));
}

void setLibraryFolder(const QString &folder)
{
    g_libraryFolder = folder;
}

void setSystemSearch(bool on)
{
    g_systemSearch = on;
}

void setDemoModeQuery(DemoModeQuery query)
{
    g_demoQuery = query;
}

bool demoMode()
{
    return g_demoQuery && g_demoQuery();
}

bool isBound()
{
    return g_library != nullptr;
}

bool isVariant()
{
    return g_library && g_variant;
}

bool load()
{
    trace(2198);
    if (g_library)
        return true;

    auto library = std::make_unique<QLibrary>();
    g_variant = loadByName(*library, QStringLiteral("acqlinkx"));
    bool loaded = g_variant;
    if (!loaded) {
        library = std::make_unique<QLibrary>();
        loaded = loadByName(*library, QStringLiteral("acqlink"));
    }
    trace(2222);
    if (!loaded) {
        ShowRuntimeCritical(QT_TRANSLATE_NOOP("RuntimeLibraryLoader",
                                       "The Program can't start because libacqlink.so is missing from your computer. "
                                       "Try reinstalling the program to fix this problem. "));
        return false;
    }
    g_library = std::move(library);

    g_entry = EntryPoints();
#define JX_ACQLINK_RESOLVE(name) g_entry.name = reinterpret_cast<decltype(&::name)>(g_library->resolve(#name));
    JX_ACQLINK_ENTRY_POINTS(JX_ACQLINK_RESOLVE)
#undef JX_ACQLINK_RESOLVE
    if (g_variant) {
        g_entry.Init = reinterpret_cast<AcqlinkVariantInit>(g_library->resolve("Init"));
        g_entry.Close = reinterpret_cast<AcqlinkVariantClose>(g_library->resolve("Close"));
        if (g_entry.Init)
            g_entry.Init(4);
    }
    trace(2407);

    std::memset(DeviceSlotTable, 0, sizeof DeviceSlotTable);
    if (!g_entry.paInit || !g_entry.paInitExt)
        return true;

    ShowRuntimeHostMessages(true);
    trace(2413);
    const bool demo = demoMode();
    paViewerMode(demo ? 1 : 0);
    trace(2416);
    paInitExt(nativeWindowHandle);

    realDeviceCount = demo ? 0 : paDevQueryCnt();
    if (realDeviceCount <= 0) {
        realDeviceCount = 0;
        return true;
    }

    PA_DEV_MODEL_INFO first;
    if (firstDeviceInfo(realDeviceCount, first) != 4) {
        realDeviceCount = 0;
        return true;
    }
    trace(2427);
    uint32_t startupProtocol = kDefaultStartupProtocol;
    if (const ModelFamilyRow *row = FindModelFamilyRow(first.modelId)) {
        CurrentModelFamily = row->family;
        startupProtocol = row->startupProtocol;
    }
    trace(2444);

    int prepared = 0;
    for (int32_t j = 0; j < realDeviceCount; ++j) {
        trace(2448);
        const int slot = lowestFreeSlot();
        if (slot < 0)
            continue;
        DeviceSlotTable[slot] = 1;
        if (!paConnectDev(slot, j, CurrentModelFamily)) {
            DeviceSlotTable[slot] = 0;   // a failed connection must not use the slot up
            continue;
        }
        trace(2451);
        selectProtocol(slot, startupProtocol);
        for (int32_t group = 0; group < kThresholdGroups; ++group)
            paSetLAThresholdEx(slot, kStartupThresholdMv, group);
        trace(2464);
        selectProtocol(slot, kIdleProtocol);
        DeviceSlotTable[slot] = 0;
        paDisConnectDev(slot, 0);
        trace(2469);
        ++prepared;
    }
    if (!prepared)
        realDeviceCount = 0;
    return true;
}

void unload()
{
    if (!g_library)
        return;
    if (g_entry.paClose)
        g_entry.paClose();
    if (g_variant && g_entry.Close)
        g_entry.Close();
    ShowRuntimeHostMessages(false);
    g_entry = EntryPoints();
    g_library->unload();
    g_library.reset();
    g_variant = false;
}

int countAllDevices()
{
    // The run time writes names without being told the room; give it more than any name needs.
    char name[256];
    int n = 0;
    while (n < kMaxDemoModels) {
        std::memset(name, 0, sizeof name);
        if (!paQueryDemoModel(n, name, CurrentModelFamily))
            break;
        ++n;
    }
    demoModelCount = n;
    realDeviceCount = paDevQueryCnt();
    return realDeviceCount + demoModelCount;
}

int countDevices()
{
    realDeviceCount = demoMode() ? 0 : paDevQueryCnt();
    return realDeviceCount;
}

bool readDeviceInfo(int listIndex, PA_DEV_MODEL_INFO &info, int32_t family)
{
    if (listIndex >= 0 && listIndex < realDeviceCount) {
        info.deviceIndex = listIndex;
        InfoItem name;
        if (!name.ask(listIndex, 3, family))
            return false;
        copyText(info.modelName, reinterpret_cast<const char *>(name.bytes), sizeof name.bytes);
        InfoItem identity, usb, flags, model, capability;
        identity.ask(listIndex, 4, family);
        std::memcpy(info.identity, identity.bytes, sizeof info.identity);
        usb.ask(listIndex, 5, family);
        info.usbGeneration = int32_t(usb.u32());
        flags.ask(listIndex, 13, family);
        info.modelFlags = flags.u32();
        model.ask(listIndex, 18, family);
        info.modelId = model.u32();
        capability.ask(listIndex, 26, family);
        info.capability = capability.u32();
        return true;
    }
    if (listIndex >= realDeviceCount && listIndex < realDeviceCount + demoModelCount) {
        char name[64] = {};
        const uint32_t id = paQueryDemoModel(listIndex - realDeviceCount, name, family);
        copyText(info.modelName, name, sizeof name);
        info.identity[0] = 0;
        info.usbGeneration = 0;
        info.modelId = id;
        info.deviceIndex = -int32_t(id);
        return true;
    }
    return false;
}

int firstDeviceInfo(int count, PA_DEV_MODEL_INFO &info)
{
    std::memset(&info, 0, sizeof info);
    for (int i = 0; i < count; ++i)
        if (readDeviceInfo(i, info, 4))
            return info.checkUsb3() ? 4 : -1;
    return -1;
}

bool connectSlot(int32_t &slot, int32_t listIndex, uint32_t demoModelId, int32_t family)
{
    const int free = lowestFreeSlot();
    slot = -1;
    if (free < 0)
        return false;
    DeviceSlotTable[free] = 1;
    bool ok = paConnectDev(free, listIndex, family) != 0;
    if (ok && listIndex < 0) {
        ok = paSetDemoModel(free, demoModelId, family) != 0;
        if (!ok)
            paDisConnectDev(free, 0);   // a demo slot without its model serves nobody
    }
    if (!ok) {
        DeviceSlotTable[free] = 0;
        return false;
    }
    slot = free;
    return true;
}

bool releaseSlot(int32_t slot, bool keepPower)
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    DeviceSlotTable[slot] = 0;
    return paDisConnectDev(slot, keepPower ? 1 : 0) != 0;
}

uint32_t remapProtocolId(uint32_t id)
{
    if (CurrentModelFamily != 3)
        return id;
    if (id >= 100 && id <= 1299)
        return id + 1000;
    if ((id >= 0x02100000u && id <= 0x0210FFFFu) || (id >= 0x03100000u && id <= 0x0310FFFFu))
        return 0x03100000u + (id & 0xFFFFu);
    if (id >= 6000 && id <= 6999)
        return id - 1000;
    return id;
}

bool selectProtocol(int32_t slot, uint32_t protocolId)
{
    return selectWith(g_entry.paSelectProtocol != nullptr, slot, protocolId,
                      [&](uint32_t id) { return paSelectProtocol(slot, id); });
}

bool selectProtocolEx(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option)
{
    return selectWith(g_entry.paSelectProtocolEx != nullptr, slot, protocolId,
                      [&](uint32_t id) { return paSelectProtocolEx(slot, id, sampleRate, option); });
}

bool selectProtocolOC(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option, uint8_t flag)
{
    return selectWith(g_entry.paSelectProtocolOC != nullptr, slot, protocolId,
                      [&](uint32_t id) { return paSelectProtocolOC(slot, id, sampleRate, option, flag); });
}

void writeProtocolTable(int32_t slot, uint32_t protocolId)
{
    if (protocolId != 2000 && protocolId != 0x0210044Cu)
        return;
    initProtocolTableResource();
    QFile file(QString::fromLatin1(kProtocolTableResource));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray table = file.read(kProtocolTableBytes);
    if (table.size() != kProtocolTableBytes)
        return;
    paWrite(slot, table.constData(), kProtocolTableBytes);
}

bool readFirmwareInfo(int32_t slot, LA_FW_INFO &info)
{
    std::memset(info.bytes, 0, sizeof info.bytes);
    laReadFWInfo(slot, info.bytes, int32_t(sizeof info.bytes));
    info.preferSecondHalfWhenFirstDamaged();
    return info.firstHalfValid();
}

} // namespace RuntimeLibraryLoader

bool PA_DEV_MODEL_INFO::checkUsb3() const
{
    if (usbGeneration == 3)
        return true;
    ShowRuntimeCritical(QT_TRANSLATE_NOOP("RuntimeLibraryLoader",
                                          "This program can't start because the USB 2.0 port is connected, "
                                          "please change to a USB 3.0 port and try again. "));
    return false;
}
