/*
 * Keeps one mutex-guarded list of bus entries and runs a bus's JSON import and export through the
 * settings object its entry creates. Registration and lookups hold the lock just for their own
 * scan. Import and export take an entry already found and leave the list alone. The settings
 * object lives for one call and is freed on every return path.
 */
#include "apps/scopeapp/ev/EVBusRegistry.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Registry
{
    std::mutex mutex;
    std::vector<EVBusEntry> entries;
};

Registry &registry()
{
    // Built on the first call, so a registration made from another file's static initialiser finds
    // it ready.
    static Registry r;
    return r;
}

} // namespace

void RegisterEVBus(const EVBusEntry &entry)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (EVBusEntry &e : r.entries) {
        if (std::strcmp(e.protocolWord, entry.protocolWord) == 0) {
            e = entry;
            return;
        }
    }
    r.entries.push_back(entry);
}

// The pointer leads into the vector and holds until a new bus makes the vector grow, so buses are
// registered before a pointer is kept. The length is compared first, so memcmp stays within both
// words and word needs no terminator.
const EVBusEntry *EVBusByWord(const char *word, size_t length)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const EVBusEntry &e : r.entries)
        if (std::strlen(e.protocolWord) == length && std::memcmp(e.protocolWord, word, length) == 0)
            return &e;
    return nullptr;
}

const EVBusEntry *EVBusByType(int32_t busType)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const EVBusEntry &e : r.entries)
        if (e.busType == busType)
            return &e;
    return nullptr;
}

const EVBusEntry *EVBusByTypeAndVariant(int32_t busType, int32_t variant)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const EVBusEntry &e : r.entries)
        if (e.busType == busType && e.variant == variant)
            return &e;
    return nullptr;
}

bool ImportEVBusSection(const EVBusEntry &entry, const rapidjson::Value &root, EV_SETTINGS &settings, int32_t &error)
{
    std::unique_ptr<VirtualEVStruct> bus(entry.create());
    bus->iBusType = entry.busType;
    // The reader starts from the bus defaults; the target's general block is what a value the
    // file does not carry (a customised bus clock) is taken from.
    bus->LoadGeneral(settings.general);
    if (!bus->readJson(root)) {
        error = bus->iLastError;
        return false;
    }
    // The object stores into a copy. Bus type and line count are set after its stores, so the
    // entry's values stand whatever the object wrote.
    EV_SETTINGS result = settings;
    bus->StoreToSettings(result);
    bus->StoreGeneral(result.general);
    result.fDefault = 0;
    result.iBusType = uint32_t(entry.busType);
    result.iLineCount = uint32_t(entry.lineCount);
    settings = result;
    error = kEVJsonOk;
    return true;
}

bool ExportEVBusSection(const EVBusEntry &entry, const EV_SETTINGS &settings, rapidjson::Document &document,
                        int32_t &error)
{
    std::unique_ptr<VirtualEVStruct> bus(entry.create());
    bus->iBusType = entry.busType;
    bus->LoadFromSettings(settings);
    bus->LoadGeneral(settings.general);
    const bool ok = bus->writeJson(document);
    error = ok ? kEVJsonOk : bus->iLastError;
    return ok;
}
