#pragma once
// The program's binding of the analyser run time. The run time is never linked: it is loaded by
// name at start-up ("acqlinkx", an outside variant, when present; else "acqlink"), each entry
// point is resolved by name, and the rest of the program calls the run time only through the
// wrappers below, which do nothing and return 0 while their entry point is unbound.
//
// Around the wrappers the binding keeps the program's own table of 32 device slots, the device
// list (real instruments, then the run time's demo models), the process-wide model family, and
// the protocol selection with its family-3 id remapping and its built-in 8b/10b table.
//
// Everything here belongs to the GUI thread (start-up, main window, analyser windows) and carries
// no lock; the run time guards its own slots.

#include "apps/mixscope/services/binding/AcqlinkEntryPoints.h"
#include "apps/mixscope/services/binding/LA_FW_INFO.h"
#include "apps/mixscope/services/binding/PA_DEV_MODEL_INFO.h"

#include <QString>

#include <cstdint>

namespace RuntimeLibraryLoader {

// ---- The binding -----------------------------------------------------------------------------

// Binds the run time, initialises it with the main window's handle and prepares the attached
// instruments once (start-up protocol, 3300 mV thresholds, then protocol 19). False only when no
// library could be loaded (the user has been told); true at once when already bound.
bool load();
// Closes the run time and forgets every entry point, so that a later load starts afresh.
void unload();
bool isBound();
// The outside variant is the library bound (its Init and Close are then bound too).
bool isVariant();

// Native handle of the main window, handed to paInitExt.
extern uint64_t nativeWindowHandle;

// Where the run-time libraries are looked for before the system's search path: the program's
// library folder (lib/ beside the program's bin/). Tests point it elsewhere; empty restores it.
QString libraryFolder();
void setLibraryFolder(const QString &folder);
// Whether the system's search path is tried after the library folder (on unless a test turns
// it off: a test program's own search path leads to the build's copy).
void setSystemSearch(bool on);

// Where the demo-mode flag comes from (another copy of the program owns the instruments); set
// once by the program entry. Without one the program is not in demo mode.
using DemoModeQuery = bool (*)();
void setDemoModeQuery(DemoModeQuery query);
bool demoMode();

// ---- Process-wide state ----------------------------------------------------------------------

constexpr int kSlotCount = 32;
// 1 = slot taken by the program, 0 = free; all free after every binding load.
extern uint8_t DeviceSlotTable[kSlotCount];
// Model family (row of the run time's model tables) of demo queries and protocol remapping.
extern int32_t CurrentModelFamily;
extern int32_t realDeviceCount;
extern int32_t demoModelCount;

// ---- Device list and slots -------------------------------------------------------------------

// Counts the demo models of CurrentModelFamily and the real instruments; their sum.
int countAllDevices();
// Counts the real instruments again (0 in demo mode).
int countDevices();
// Fills one list entry (the caller zero-fills it): real instruments first, then demo models.
bool readDeviceInfo(int listIndex, PA_DEV_MODEL_INFO &info, int32_t family);
// Family 4 of the first instrument that answers, when it sits on USB 3; else -1.
int firstDeviceInfo(int count, PA_DEV_MODEL_INFO &info);

// Takes the lowest free slot and connects the listed instrument (a negative index: a demo
// instrument of the given model) into it. On failure the slot is free again and `slot` is -1,
// so that a later releaseSlot of it is refused.
bool connectSlot(int32_t &slot, int32_t listIndex, uint32_t demoModelId, int32_t family);
// Frees a slot (0-31) and disconnects it; false for any other number.
bool releaseSlot(int32_t slot, bool keepPower);

// ---- Protocol selection and firmware information ---------------------------------------------

// Selection with the watchdog held off, the family-3 remapping and the 8b/10b table where the
// protocol needs it. False when the form's entry point is unbound.
bool selectProtocol(int32_t slot, uint32_t protocolId);
bool selectProtocolEx(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option);
bool selectProtocolOC(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option, uint8_t flag);
// The id the run time is asked for under CurrentModelFamily.
uint32_t remapProtocolId(uint32_t protocolId);
// Sends the built-in 8b/10b table for the protocols that decode 8b/10b lanes (2000, 0x0210044C).
void writeProtocolTable(int32_t slot, uint32_t protocolId);
// The built-in table's path among the program's resources.
extern const char kProtocolTableResource[];
// Reads the firmware information block; true when a valid half is (now) at its start.
bool readFirmwareInfo(int32_t slot, LA_FW_INFO &info);

// ---- The wrappers ----------------------------------------------------------------------------

// The resolved entry points; null while unresolved.
struct EntryPoints
{
#define JX_ACQLINK_POINTER(name) decltype(&::name) name = nullptr;
    JX_ACQLINK_ENTRY_POINTS(JX_ACQLINK_POINTER)
#undef JX_ACQLINK_POINTER
    AcqlinkVariantInit Init = nullptr;
    AcqlinkVariantClose Close = nullptr;
};
const EntryPoints &entryPoints();

template <typename Pointer, Pointer EntryPoints::*Member>
struct Wrapper;

// Forwards its arguments unchanged to the entry point and gives its result, or 0 (false, null)
// while the entry point is unbound.
template <typename R, typename... A, R (*EntryPoints::*Member)(A...)>
struct Wrapper<R (*)(A...), Member>
{
    R operator()(A... args) const
    {
        const auto entry = entryPoints().*Member;
        if (!entry)
            return R();
        return entry(args...);
    }
};

// One wrapper per entry point, named like it: RuntimeLibraryLoader::paRun(slot).
#define JX_ACQLINK_WRAPPER(name)                                                                   \
    inline constexpr Wrapper<decltype(&::name), &EntryPoints::name> name{};
JX_ACQLINK_ENTRY_POINTS(JX_ACQLINK_WRAPPER)
#undef JX_ACQLINK_WRAPPER

} // namespace RuntimeLibraryLoader
