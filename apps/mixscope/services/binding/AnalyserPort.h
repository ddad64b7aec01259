#pragma once
// The program's one door to the analyser run time. Every window, engine, dialog and widget that
// talks to the instrument calls the run time through this class, never through the binding: the
// binding (RuntimeLibraryLoader) resolves the entry points, and this port gives each of them a
// typed member with the run time's own signature, plus the binding's device list, slots and
// protocol selection. A member does nothing and returns 0 while its entry point is unbound.
//
// Like the binding, the port belongs to the GUI thread, except where an engine's own worker
// calls the capture and read-queue members of its slot (the run time guards its slots).

#include "apps/mixscope/services/binding/LA_FW_INFO.h"
#include "apps/mixscope/services/binding/PA_DEV_MODEL_INFO.h"
#include "libs/acqlink/acqlink.h"

#include <cstdint>

class AnalyserPort
{
public:
    AnalyserPort() = delete;

    // ---- the binding ----
    // Binds the run time and prepares the attached instruments once; false only when no library
    // could be loaded (the user has been told).
    static bool load();
    static void unload();
    static bool isBound();
    // Another copy of the program owns the instruments.
    static bool demoMode();
    using DemoModeQuery = bool (*)();
    static void setDemoModeQuery(DemoModeQuery query);
    // The main window's native handle, handed to the run time for arrival and removal notices.
    static void setWindowHandle(uint64_t handle);
    // The process-wide model family (a row of the run time's model tables) of the connection,
    // demo-model and identity calls.
    static int32_t modelFamily();
    static void setModelFamily(int32_t family);

    // ---- device list and slots ----
    static int countAllDevices();
    static int countDevices();
    static bool readDeviceInfo(int listIndex, PA_DEV_MODEL_INFO &info, int32_t family);
    static int firstDeviceInfo(int count, PA_DEV_MODEL_INFO &info);
    // The lowest free slot, connected; -1 in `slot` on failure.
    static bool connectSlot(int32_t &slot, int32_t listIndex, uint32_t demoModelId, int32_t family);
    static bool releaseSlot(int32_t slot, bool keepPower);

    // ---- protocol selection ----
    static bool selectProtocol(int32_t slot, uint32_t protocolId);
    static bool selectProtocolEx(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option);
    static bool selectProtocolOC(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option,
                                 uint8_t flag);
    static uint32_t remapProtocolId(uint32_t protocolId);
    static bool readFirmwareInfo(int32_t slot, LA_FW_INFO &info);

    // ======== the run time's entry points, named and typed as it declares them ========

    // ---- language and watchdog ----
    static int32_t SetLang(int32_t language);
    static uint8_t paSetWatchDog(int32_t slot, int32_t value);

    // ---- instruments and slots ----
    static uint8_t paIsDevUsed(int32_t index);
    static int32_t paIsConnectDev(int32_t slot);
    static uint8_t paGetInfo(int32_t slot, int32_t type, void *buffer);
    static uint8_t paSetInfo(int32_t slot, int32_t type, int32_t *value);

    // ---- command transfer ----
    static uint8_t paSendCmd(int32_t slot, int32_t command, const void *block, int32_t length);

    // ---- device-level functions ----
    static void paSetZUVWorkMode(int32_t slot, int32_t mode);

    // ---- firmware ----
    static uint8_t paEnableDL_FW(uint8_t on);
    static uint8_t CheckID(int32_t uniqueId);

    // ---- capture control and settings ----
    static uint8_t paRun(int32_t slot);
    static uint8_t paStop(int32_t slot);
    static uint8_t paSetSampleRate(int32_t slot, uint64_t rateHz);
    static uint8_t paSetDSOSampleRate(int32_t slot, uint64_t rate);
    static uint8_t paSetTrigIn(int32_t slot, uint8_t enable);
    static uint8_t paSetAutoRef(int32_t slot, uint8_t enable);
    static uint8_t paEnableLAMode(int32_t slot, uint8_t enable);
    static uint8_t paEnablePureLAMode(int32_t slot, uint8_t enable);
    static uint8_t paEnableNoPAMode(int32_t slot, uint8_t enable);
    static uint8_t paSetTimeOutValue(int32_t slot, uint32_t milliseconds);
    static uint8_t paSetBlockSize(int32_t slot, int32_t kilobytes);
    static uint8_t paSetLAThresholdEx(int32_t slot, int32_t millivolts, int32_t group);
    static uint8_t paEnableExtPin(int32_t slot, uint8_t enable);
    static uint8_t paSetChMask(int32_t slot, int32_t mask);
    static uint8_t paSetChMaskLo(int32_t slot, uint64_t mask);
    static uint8_t paSetChMaskHi(int32_t slot, uint64_t mask);
    static uint8_t paSetPassCnt(int32_t slot, uint32_t passes);
    static uint8_t paSetStateMode(int32_t slot, uint8_t enable, uint8_t clock);
    static uint8_t paSetStateModeEx(int32_t slot, uint8_t enable, const void *options);
    static uint8_t paSetChWidth(int32_t slot, int32_t width);
    static uint8_t paSetDDRParam(int32_t slot, int32_t type, int32_t value);
    static uint8_t paTuningParam(int32_t slot, uint8_t flag, const void *tuning);
    static uint8_t paSetVoltDetect(int32_t slot, uint8_t value);
    static uint8_t paSetFreqOut(int32_t slot, uint8_t value);
    static uint8_t paSetGlitchFilter(int32_t slot, const uint8_t *channels, int32_t bytes, int32_t value);
    static uint8_t paSetSchmittEnable(int32_t slot, uint8_t enable);
    static uint8_t paSetTrigDelay(int32_t slot, int32_t delay);
    static int32_t laRead(int32_t slot, void *buffer, int32_t length);
    static int32_t laReadSRAM(int32_t slot, void *buffer, int32_t length);
    static int32_t laReadFWInfo(int32_t slot, void *buffer, int32_t length);
    static uint8_t laSetTrigPos(int32_t slot, int32_t depth, int32_t percent, int32_t extra);
    static uint8_t laRun(int32_t slot);
    static uint8_t laStop(int32_t slot);
    static uint8_t laStopEx(int32_t slot);
    static uint8_t laSetTrigState(int32_t slot, uint8_t state);
    static uint8_t laEnableForceTrig(int32_t slot);
    static uint8_t laGetChActivity(int32_t slot, uint8_t *activity, int32_t channels);

    // ---- device memory ----
    static uint8_t laReadEEPAnalogCabInfo(int32_t slot, void *buffer, int32_t size);
    static uint8_t laReadEEPZD5TCabInfo(int32_t slot, void *buffer, int32_t size);

    // ---- read thread and read queue ----
    static uint8_t paInitReadQueue(int32_t slot, int32_t blockKb, int32_t totalKb);
    static void paCloseReadQueue(int32_t slot);
    static void paPauseReadQueue(int32_t slot, uint8_t pause);
    static uint8_t paReadQueueData(int32_t slot, uint8_t **block, int32_t *length);
    static uint64_t paReadThread(int32_t slot, uint32_t *dest, uint64_t sizeBytes, uint8_t singlePercent,
                                 int32_t preTriggerPercent);
    static uint32_t paReadThreadStatus(int32_t slot, uint64_t *validBytes);
    static uint32_t paReadThreadInfo(int32_t slot, uint64_t *readPos, uint64_t *writePos, uint64_t *triggerPos);
    static uint8_t paSetReadDatUnit(int32_t slot, int32_t unitWords);

    // ---- stream logger ----
    static uint8_t laLogInit(int32_t slot);
    static uint8_t laLogClose(int32_t slot);
    static uint8_t laLogStart(int32_t slot, const char *directory, const uint8_t *userParam, int32_t userParamLength,
                              char *nameBuffer, int32_t nameBufferSize, uint64_t splitSize);
    static uint8_t laLogStop(int32_t slot);
    static uint8_t laLogCancel(int32_t slot);
    static int32_t laLogGetInfo(int32_t slot, void *header152);

    // ---- logger files ----
    static uint8_t laLogReadFile(const char *path);
    static int32_t laLogReadHeader(void *buffer, int32_t length);
    static int32_t laLogReadUserParam(void *buffer, int32_t length);
    static int32_t laLogReadData(void *buffer, int32_t length);
    static int64_t laLogSplitFile(const char *source, const char *target, int32_t part);
    static uint8_t laLogSplitFileInfo(const char *path, int32_t part, void *result);
    static uint8_t laLogSplitFileRead(const char *path, int32_t part, void *buffer, int32_t length);
    static uint8_t laLogSetSplitBaseSize(int32_t baseSize);
    static uint8_t laLogIsCorrupted(const char *path, int32_t *code);
    static uint8_t laLogRepair(const char *source, const char *target, int32_t *code, double *progress);
    static uint8_t laLogRepairErrMsg(int32_t *code, char *buffer, int32_t *bufferSize);
};
