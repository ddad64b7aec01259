/*
 * Forwards the port's static members to RuntimeLibraryLoader, passing arguments and results
 * through unchanged, with no check, lock or conversion on the way. The class keeps no state: the
 * binding, the window handle and the model family live in the loader and are shared by the whole
 * process. Most members call a loader function of the same name, while the window handle and the
 * model family are loader variables read or written directly. A caller loads first, connects a
 * slot, and passes that slot number to the members that take one.
 */
#include "apps/mixscope/services/binding/AnalyserPort.h"

#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"

namespace RL = RuntimeLibraryLoader;

// Nothing is remembered here, so a repeated call goes to the loader again and returns its answer.
bool AnalyserPort::load()
{
    return RL::load();
}

void AnalyserPort::unload()
{
    RL::unload();
}

bool AnalyserPort::isBound()
{
    return RL::isBound();
}

bool AnalyserPort::demoMode()
{
    return RL::demoMode();
}

void AnalyserPort::setDemoModeQuery(DemoModeQuery query)
{
    RL::setDemoModeQuery(query);
}

// Only stores the value and makes no run-time call, so the handle has to be set before the loader
// step that reads it.
void AnalyserPort::setWindowHandle(uint64_t handle)
{
    RL::nativeWindowHandle = handle;
}

int32_t AnalyserPort::modelFamily()
{
    return RL::CurrentModelFamily;
}

// Replaces the value for the whole process, not for one slot, and does not keep the old one. A
// caller that needs a family only for a while must read modelFamily() first and put it back.
void AnalyserPort::setModelFamily(int32_t family)
{
    RL::CurrentModelFamily = family;
}

int AnalyserPort::countAllDevices()
{
    return RL::countAllDevices();
}

int AnalyserPort::countDevices()
{
    return RL::countDevices();
}

// The family is an explicit argument; this member does not fill it in from modelFamily().
bool AnalyserPort::readDeviceInfo(int listIndex, PA_DEV_MODEL_INFO &info, int32_t family)
{
    return RL::readDeviceInfo(listIndex, info, family);
}

// The result is an int, not the success flag that readDeviceInfo returns, so don't treat the two
// alike.
int AnalyserPort::firstDeviceInfo(int count, PA_DEV_MODEL_INFO &info)
{
    return RL::firstDeviceInfo(count, info);
}

// The slot is taken by reference and the caller's variable is overwritten. Keep that variable,
// because the slot members and releaseSlot need its number.
bool AnalyserPort::connectSlot(int32_t &slot, int32_t listIndex, uint32_t demoModelId, int32_t family)
{
    return RL::connectSlot(slot, listIndex, demoModelId, family);
}

// The slot is taken by value, so the caller's variable still holds the old number afterwards. A
// caller that uses -1 for "not connected" must reset it itself.
bool AnalyserPort::releaseSlot(int32_t slot, bool keepPower)
{
    return RL::releaseSlot(slot, keepPower);
}

bool AnalyserPort::selectProtocol(int32_t slot, uint32_t protocolId)
{
    return RL::selectProtocol(slot, protocolId);
}

bool AnalyserPort::selectProtocolEx(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option)
{
    return RL::selectProtocolEx(slot, protocolId, sampleRate, option);
}

bool AnalyserPort::selectProtocolOC(int32_t slot, uint32_t protocolId, uint64_t sampleRate, uint8_t option,
                                    uint8_t flag)
{
    return RL::selectProtocolOC(slot, protocolId, sampleRate, option, flag);
}

// The three selection members above do not call this; they pass on the id they are given.
uint32_t AnalyserPort::remapProtocolId(uint32_t protocolId)
{
    return RL::remapProtocolId(protocolId);
}

// Typed counterpart of laReadFWInfo: the block has a fixed 1024 bytes, so no length is passed. The
// tag is not tested at this level; firstHalfValid on the filled block does that.
bool AnalyserPort::readFirmwareInfo(int32_t slot, LA_FW_INFO &info)
{
    return RL::readFirmwareInfo(slot, info);
}

// ---- language and watchdog
int32_t AnalyserPort::SetLang(int32_t language)
{
    return RL::SetLang(language);
}

uint8_t AnalyserPort::paSetWatchDog(int32_t slot, int32_t value)
{
    return RL::paSetWatchDog(slot, value);
}


// ---- instruments and slots
uint8_t AnalyserPort::paIsDevUsed(int32_t index)
{
    return RL::paIsDevUsed(index);
}

int32_t AnalyserPort::paIsConnectDev(int32_t slot)
{
    return RL::paIsConnectDev(slot);
}

// No buffer size is passed, so the caller must provide enough room for the requested type.
uint8_t AnalyserPort::paGetInfo(int32_t slot, int32_t type, void *buffer)
{
    return RL::paGetInfo(slot, type, buffer);
}

uint8_t AnalyserPort::paSetInfo(int32_t slot, int32_t type, int32_t *value)
{
    return RL::paSetInfo(slot, type, value);
}


// ---- command transfer
uint8_t AnalyserPort::paSendCmd(int32_t slot, int32_t command, const void *block, int32_t length)
{
    return RL::paSendCmd(slot, command, block, length);
}


// ---- device-level functions
void AnalyserPort::paSetZUVWorkMode(int32_t slot, int32_t mode)
{
    // There is no result, so a caller cannot learn here whether the mode was taken.
    RL::paSetZUVWorkMode(slot, mode);
}


// ---- firmware
uint8_t AnalyserPort::paEnableDL_FW(uint8_t on)
{
    // Takes no slot, so the switch cannot be limited to one connected instrument through this
    // call.
    return RL::paEnableDL_FW(on);
}

uint8_t AnalyserPort::CheckID(int32_t uniqueId)
{
    return RL::CheckID(uniqueId);
}


// ---- capture control and settings
uint8_t AnalyserPort::paRun(int32_t slot)
{
    return RL::paRun(slot);
}

uint8_t AnalyserPort::paStop(int32_t slot)
{
    return RL::paStop(slot);
}

// The rate is 64 bits wide because high rates overflow 32 bits: 5 GHz is 5000000000, above the
// limit of 4294967295. Keep it in a uint64_t all the way.
uint8_t AnalyserPort::paSetSampleRate(int32_t slot, uint64_t rateHz)
{
    return RL::paSetSampleRate(slot, rateHz);
}

uint8_t AnalyserPort::paSetDSOSampleRate(int32_t slot, uint64_t rate)
{
    return RL::paSetDSOSampleRate(slot, rate);
}

uint8_t AnalyserPort::paSetTrigIn(int32_t slot, uint8_t enable)
{
    return RL::paSetTrigIn(slot, enable);
}

uint8_t AnalyserPort::paSetAutoRef(int32_t slot, uint8_t enable)
{
    return RL::paSetAutoRef(slot, enable);
}

uint8_t AnalyserPort::paEnableLAMode(int32_t slot, uint8_t enable)
{
    return RL::paEnableLAMode(slot, enable);
}

uint8_t AnalyserPort::paEnablePureLAMode(int32_t slot, uint8_t enable)
{
    return RL::paEnablePureLAMode(slot, enable);
}

uint8_t AnalyserPort::paEnableNoPAMode(int32_t slot, uint8_t enable)
{
    return RL::paEnableNoPAMode(slot, enable);
}

uint8_t AnalyserPort::paSetTimeOutValue(int32_t slot, uint32_t milliseconds)
{
    return RL::paSetTimeOutValue(slot, milliseconds);
}

// The size is in kilobytes, so 4 MB is passed as 4096, not 4194304.
uint8_t AnalyserPort::paSetBlockSize(int32_t slot, int32_t kilobytes)
{
    return RL::paSetBlockSize(slot, kilobytes);
}

// The level is a whole number of millivolts: 1.6 V is passed as 1600.
uint8_t AnalyserPort::paSetLAThresholdEx(int32_t slot, int32_t millivolts, int32_t group)
{
    return RL::paSetLAThresholdEx(slot, millivolts, group);
}

uint8_t AnalyserPort::paEnableExtPin(int32_t slot, uint8_t enable)
{
    return RL::paEnableExtPin(slot, enable);
}

// The mask is a signed 32-bit value, so one with bit 31 set is negative; wider masks go through
// the Lo and Hi members.
uint8_t AnalyserPort::paSetChMask(int32_t slot, int32_t mask)
{
    return RL::paSetChMask(slot, mask);
}

uint8_t AnalyserPort::paSetChMaskLo(int32_t slot, uint64_t mask)
{
    return RL::paSetChMaskLo(slot, mask);
}

// The low and high 64 bits travel in two separate calls, so a change that touches both halves
// needs both members called.
uint8_t AnalyserPort::paSetChMaskHi(int32_t slot, uint64_t mask)
{
    return RL::paSetChMaskHi(slot, mask);
}

uint8_t AnalyserPort::paSetPassCnt(int32_t slot, uint32_t passes)
{
    return RL::paSetPassCnt(slot, passes);
}

uint8_t AnalyserPort::paSetStateMode(int32_t slot, uint8_t enable, uint8_t clock)
{
    return RL::paSetStateMode(slot, enable, clock);
}

// The options are untyped here, so the compiler cannot catch a pointer to the wrong structure.
uint8_t AnalyserPort::paSetStateModeEx(int32_t slot, uint8_t enable, const void *options)
{
    return RL::paSetStateModeEx(slot, enable, options);
}

uint8_t AnalyserPort::paSetChWidth(int32_t slot, int32_t width)
{
    return RL::paSetChWidth(slot, width);
}

uint8_t AnalyserPort::paSetDDRParam(int32_t slot, int32_t type, int32_t value)
{
    return RL::paSetDDRParam(slot, type, value);
}

uint8_t AnalyserPort::paTuningParam(int32_t slot, uint8_t flag, const void *tuning)
{
    return RL::paTuningParam(slot, flag, tuning);
}

uint8_t AnalyserPort::paSetVoltDetect(int32_t slot, uint8_t value)
{
    return RL::paSetVoltDetect(slot, value);
}

uint8_t AnalyserPort::paSetFreqOut(int32_t slot, uint8_t value)
{
    return RL::paSetFreqOut(slot, value);
}

uint8_t AnalyserPort::paSetGlitchFilter(int32_t slot, const uint8_t *channels, int32_t bytes, int32_t value)
{
    return RL::paSetGlitchFilter(slot, channels, bytes, value);
}

uint8_t AnalyserPort::paSetSchmittEnable(int32_t slot, uint8_t enable)
{
    return RL::paSetSchmittEnable(slot, enable);
}

uint8_t AnalyserPort::paSetTrigDelay(int32_t slot, int32_t delay)
{
    return RL::paSetTrigDelay(slot, delay);
}

int32_t AnalyserPort::laRead(int32_t slot, void *buffer, int32_t length)
{
    return RL::laRead(slot, buffer, length);
}

int32_t AnalyserPort::laReadSRAM(int32_t slot, void *buffer, int32_t length)
{
    return RL::laReadSRAM(slot, buffer, length);
}

int32_t AnalyserPort::laReadFWInfo(int32_t slot, void *buffer, int32_t length)
{
    return RL::laReadFWInfo(slot, buffer, length);
}

uint8_t AnalyserPort::laSetTrigPos(int32_t slot, int32_t depth, int32_t percent, int32_t extra)
{
    return RL::laSetTrigPos(slot, depth, percent, extra);
}

uint8_t AnalyserPort::laRun(int32_t slot)
{
    return RL::laRun(slot);
}

uint8_t AnalyserPort::laStop(int32_t slot)
{
    return RL::laStop(slot);
}

uint8_t AnalyserPort::laStopEx(int32_t slot)
{
    return RL::laStopEx(slot);
}

uint8_t AnalyserPort::laSetTrigState(int32_t slot, uint8_t state)
{
    return RL::laSetTrigState(slot, state);
}

uint8_t AnalyserPort::laEnableForceTrig(int32_t slot)
{
    return RL::laEnableForceTrig(slot);
}

uint8_t AnalyserPort::laGetChActivity(int32_t slot, uint8_t *activity, int32_t channels)
{
    return RL::laGetChActivity(slot, activity, channels);
}


// ---- device memory
uint8_t AnalyserPort::laReadEEPAnalogCabInfo(int32_t slot, void *buffer, int32_t size)
{
    return RL::laReadEEPAnalogCabInfo(slot, buffer, size);
}

uint8_t AnalyserPort::laReadEEPZD5TCabInfo(int32_t slot, void *buffer, int32_t size)
{
    return RL::laReadEEPZD5TCabInfo(slot, buffer, size);
}


// ---- read thread and read queue
uint8_t AnalyserPort::paInitReadQueue(int32_t slot, int32_t blockKb, int32_t totalKb)
{
    // Both sizes are in kilobytes: a total of 64 MB is 65536.
    return RL::paInitReadQueue(slot, blockKb, totalKb);
}

void AnalyserPort::paCloseReadQueue(int32_t slot)
{
    RL::paCloseReadQueue(slot);
}

void AnalyserPort::paPauseReadQueue(int32_t slot, uint8_t pause)
{
    RL::paPauseReadQueue(slot, pause);
}

// The block is a pointer to a pointer: the caller receives an address and a length and supplies no
// buffer of its own, unlike with laRead.
uint8_t AnalyserPort::paReadQueueData(int32_t slot, uint8_t **block, int32_t *length)
{
    return RL::paReadQueueData(slot, block, length);
}

// The destination is an array of 32-bit words but the size is in bytes: 1048576 words need a size
// of 4194304.
uint64_t AnalyserPort::paReadThread(int32_t slot, uint32_t *dest, uint64_t sizeBytes, uint8_t singlePercent,
                                    int32_t preTriggerPercent)
{
    return RL::paReadThread(slot, dest, sizeBytes, singlePercent, preTriggerPercent);
}

// The count is in bytes, so divide it by 4 before using it as an index into 32-bit words: 4096
// bytes are 1024 words.
uint32_t AnalyserPort::paReadThreadStatus(int32_t slot, uint64_t *validBytes)
{
    return RL::paReadThreadStatus(slot, validBytes);
}

uint32_t AnalyserPort::paReadThreadInfo(int32_t slot, uint64_t *readPos, uint64_t *writePos, uint64_t *triggerPos)
{
    return RL::paReadThreadInfo(slot, readPos, writePos, triggerPos);
}

uint8_t AnalyserPort::paSetReadDatUnit(int32_t slot, int32_t unitWords)
{
    return RL::paSetReadDatUnit(slot, unitWords);
}


// ---- stream logger
uint8_t AnalyserPort::laLogInit(int32_t slot)
{
    return RL::laLogInit(slot);
}

uint8_t AnalyserPort::laLogClose(int32_t slot)
{
    return RL::laLogClose(slot);
}

// The two buffers run in opposite directions: the user parameter block is read-only input, while
// the name buffer is writable and its size is its capacity.
uint8_t AnalyserPort::laLogStart(int32_t slot, const char *directory, const uint8_t *userParam,
                                 int32_t userParamLength, char *nameBuffer, int32_t nameBufferSize,
                                 uint64_t splitSize)
{
    return RL::laLogStart(slot, directory, userParam, userParamLength, nameBuffer, nameBufferSize, splitSize);
}

uint8_t AnalyserPort::laLogStop(int32_t slot)
{
    return RL::laLogStop(slot);
}

uint8_t AnalyserPort::laLogCancel(int32_t slot)
{
    return RL::laLogCancel(slot);
}

int32_t AnalyserPort::laLogGetInfo(int32_t slot, void *header152)
{
    return RL::laLogGetInfo(slot, header152);
}


// ---- logger files
uint8_t AnalyserPort::laLogReadFile(const char *path)
{
    // The header, user parameter and data readers below take neither a path nor a handle, so they
    // depend on the file chosen here. Call this first, and don't interleave the reading of two
    // files.
    return RL::laLogReadFile(path);
}

int32_t AnalyserPort::laLogReadHeader(void *buffer, int32_t length)
{
    return RL::laLogReadHeader(buffer, length);
}

int32_t AnalyserPort::laLogReadUserParam(void *buffer, int32_t length)
{
    return RL::laLogReadUserParam(buffer, length);
}

int32_t AnalyserPort::laLogReadData(void *buffer, int32_t length)
{
    return RL::laLogReadData(buffer, length);
}

// Keep the result in 64 bits: a value such as 3000000000 does not fit an int32_t, whose limit is
// 2147483647.
int64_t AnalyserPort::laLogSplitFile(const char *source, const char *target, int32_t part)
{
    return RL::laLogSplitFile(source, target, part);
}

uint8_t AnalyserPort::laLogSplitFileInfo(const char *path, int32_t part, void *result)
{
    return RL::laLogSplitFileInfo(path, part, result);
}

uint8_t AnalyserPort::laLogSplitFileRead(const char *path, int32_t part, void *buffer, int32_t length)
{
    return RL::laLogSplitFileRead(path, part, buffer, length);
}

// Takes neither a slot nor a path, so the size is not tied to one file or instrument.
uint8_t AnalyserPort::laLogSetSplitBaseSize(int32_t baseSize)
{
    return RL::laLogSetSplitBaseSize(baseSize);
}

uint8_t AnalyserPort::laLogIsCorrupted(const char *path, int32_t *code)
{
    return RL::laLogIsCorrupted(path, code);
}

uint8_t AnalyserPort::laLogRepair(const char *source, const char *target, int32_t *code, double *progress)
{
    return RL::laLogRepair(source, target, code, progress);
}

// The size is passed by address, unlike in laLogStart, so it needs a variable. Set it to the
// buffer's capacity before each call, as the callee is able to change it.
uint8_t AnalyserPort::laLogRepairErrMsg(int32_t *code, char *buffer, int32_t *bufferSize)
{
    return RL::laLogRepairErrMsg(code, buffer, bufferSize);
}
