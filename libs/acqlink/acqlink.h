// acqlink: the hardware run time of the logic and protocol analysers.
//
// A host loads this library by name and binds its plain C exports one by one. The run time finds
// the analysers on USB (at most 8 listed), keeps 33 device slots (0-32), connects instruments or
// demo models into them, downloads each instrument's firmware from the firmware store library
// (fwstore, loaded by name from this library's folder), reads the instruments' EEPROM identity
// records, and runs captures.
//
// Conventions of every export:
// - a result shown as bool is a byte 0/1; no exception leaves the library;
// - an export that takes a slot fails (returns its failure result) before paInit/paInitExt, for
//   a slot outside 0-32 (compared unsigned, so negative slots fail) and for an empty slot;
// - window handles are passed as 64-bit numbers; texts are 8-bit, zero-terminated.
//
// Order of use: paViewerMode (optional) -> paInitExt or paInit -> paDevQueryCnt, paDevGetModelInfo
// -> paConnectDev / paConnectDevLA (or paSetDemoModel) -> paSelectProtocol(Ex/OC) -> settings, run,
// read, stop -> paDisConnectDev -> paClose.
#pragma once

#include <stdint.h>

// Marks what the library exports, and only that: the build makes its version script from the
// marked declarations of this header.
#define ACQLINK_API __attribute__((visibility("default")))

// ---- The instruments' USB protocol and identity record ---------------------------------------
// Vendor and product ids, the driver interface, the command and status tags and the command
// block (ControllerProtocol.h); the EEPROM identity record and its constants (IdentityRecord.h).
// One definition of each, shared with the simulated analysers.
#include "common/controller/ControllerProtocol.h"
#include "common/controller/IdentityRecord.h"

// Firmware mode id meaning "none" (slots, devices) and "the family default" (downloads).
#define ACQLINK_NO_MODE 0x80000000u

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

// Stream-to-disk logger file: this header, the caller's parameter block, the raw data, then one
// split entry per part. All numbers little-endian.
typedef struct LA_LOG_HEADER
{
    uint32_t headerSize;        // 152
    char signature[24];         // "Mirel LA Logger File V01", no terminator
    uint8_t lineFeed;           // 0x0A
    uint8_t zero29;
    uint8_t zero30[6];
    uint16_t verifyCode;        // 6150
    uint8_t zero38[2];
    uint64_t endTime;           // seconds since 1970, when the last part was closed
    uint64_t startTime;         // seconds since 1970, when the file was created
    uint32_t protocolId;        // firmware mode when logging started
    uint32_t modelId;
    uint32_t averageRate;       // bytes per second since the start
    uint8_t zero68[4];
    uint64_t rawLength;         // raw-data bytes
    uint16_t progress;          // percent
    uint8_t zero82[2];
    uint32_t partNumber;        // split-off files only
    uint64_t partSize;          // split-off files only
    uint32_t splitCount;        // split entries after the raw data
    uint8_t zero100[48];
    uint32_t userParamLength;   // bytes of the caller's block after the header
} LA_LOG_HEADER;

// One part of a logger file.
typedef struct LA_LOG_SPLIT_INFO
{
    uint64_t endTime;           // seconds since 1970
    uint64_t startTime;
    uint64_t size;              // raw-data bytes in the part
    uint64_t offset;            // first byte of the part within the raw data
} LA_LOG_SPLIT_INFO;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(LA_LOG_HEADER) == 152, "logger header is 152 bytes");
static_assert(sizeof(LA_LOG_SPLIT_INFO) == 32, "split entry is 32 bytes");
#endif

// ---- Run-time frame ----------------------------------------------------------------------------
ACQLINK_API uint8_t paInit(void);                          // always true
ACQLINK_API uint8_t paInitExt(uint64_t window);            // window receives arrival/removal; true
ACQLINK_API void paClose(void);
ACQLINK_API void paViewerMode(uint8_t on);                 // before paInit: no USB list, demo only
ACQLINK_API int32_t SetLang(int32_t language);             // 0 en-US, 1 zh-TW, 2 zh-CN
ACQLINK_API uint8_t paSetWatchDog(int32_t slot, int32_t value);      // true when the slot holds a device
ACQLINK_API uint8_t paSetDRAMPtrDetect(int32_t slot, int32_t value); // same entry as paSetWatchDog
ACQLINK_API void DeviceConnect(void);                      // no effect
ACQLINK_API void DeviceDisconnect(void);                   // no effect

// ---- Low-level device functions (USB list; list index 0-7) -------------------------------------
ACQLINK_API int32_t DevFind(void);
ACQLINK_API int32_t DevFindExt(uint64_t window);
ACQLINK_API int32_t GetDevCnt(void);
ACQLINK_API int64_t GetDevHandle(int32_t index);
ACQLINK_API uint16_t GetDevVID(int32_t index);
ACQLINK_API uint16_t GetDevPID(int32_t index);
ACQLINK_API int32_t GetDevUSBType(int32_t index);          // -1: the selected entry
ACQLINK_API int32_t DevSelect(int32_t index);
ACQLINK_API int32_t GetDevSelect(void);
ACQLINK_API int32_t GetDevID(int32_t kitIndex);
ACQLINK_API int32_t DevClose(int32_t index);
ACQLINK_API uint8_t DevPowerOn(int32_t index);
ACQLINK_API uint8_t DevReset(int32_t index, uint8_t flag);
// mode low 4 bits 0: fileOrBuffer is a file name; else a buffer of length bytes; bit 0x80:
// alternative load path.
ACQLINK_API uint8_t LoadCtrlA(int32_t mode, const void *fileOrBuffer, int32_t length);
ACQLINK_API uint8_t LoadCtrlB(int32_t mode, const void *fileOrBuffer, int32_t length);
ACQLINK_API uint8_t RWCtrlB(int32_t type, void *buffer, int32_t length, uint8_t write);
ACQLINK_API uint8_t RWCtrlC(int32_t type, void *buffer, int32_t length, int32_t port, int32_t reg, uint8_t write);
ACQLINK_API uint8_t SendData(const void *buffer, int32_t length);
ACQLINK_API int32_t ReceiveData(void *buffer, int32_t length);      // bytes received
ACQLINK_API uint8_t SendCMD(int32_t command);
ACQLINK_API uint8_t SendParam(void *block, int32_t length);
ACQLINK_API uint8_t SPI_ReadWrite(int32_t type, int32_t writeLength, int32_t readLength,
                                  const uint8_t *writeData, uint8_t *readBuffer, int32_t *outCount);

// ---- Connection, identity and information ------------------------------------------------------
ACQLINK_API int32_t paDevQueryCnt(void);
ACQLINK_API int32_t paDevQueryCntReChk(void);
ACQLINK_API int32_t paDevQueryID(int32_t kitIndex);
ACQLINK_API uint8_t paDevGetModelInfo(int32_t index, int32_t item, void *out, int32_t family);
ACQLINK_API uint8_t paConnectDev(int32_t slot, int32_t index, int32_t family);     // index < 0: demo
ACQLINK_API uint8_t paConnectDevLA(int32_t slot, int32_t index, int32_t family);
ACQLINK_API uint8_t paDisConnectDev(int32_t slot, uint8_t reset);
// 0 connected (or demo, or busy), -4 gone or replaced, -5 missing at last set-up, -1 empty, -2 bad slot
ACQLINK_API int32_t paIsConnectDev(int32_t slot);
ACQLINK_API uint8_t paIsDevUsed(int32_t index);
ACQLINK_API uint32_t paQueryDemoModel(int32_t row, char *name, int32_t family);
ACQLINK_API uint8_t paSetDemoModel(int32_t slot, uint32_t modelId, int32_t family);
ACQLINK_API uint8_t paGetInfo(int32_t slot, int32_t type, void *buffer);
ACQLINK_API uint8_t paSetInfo(int32_t slot, int32_t type, int32_t *value);

// ---- Information types of paGetInfo and paSetInfo ------------------------------------------------
// The buffer of paGetInfo is input and output: where a type takes an input it is the buffer's
// first int. "Text" is a zero-terminated string at the buffer start; ints are 32-bit.
typedef enum PA_INFO_TYPE
{
    PA_INFO_MODE_COUNT = 1,          // int: modes in the device's mode table
    PA_INFO_MODE_ENTRY = 2,          // in: index; name (16 bytes) at byte 4, unique id at byte 20
    PA_INFO_MODEL_NAME = 3,          // text: the model's catalogue name (buffer unchanged when unknown)
    PA_INFO_IDENTITY = 4,            // text: the instrument's serial text
    PA_INFO_CHANNEL_PORTS = 6,       // int: channel ports (groups) of the instrument
    PA_INFO_PORT_CHANNELS = 7,       // int: channels of each port
    PA_INFO_MEMORY = 8,              // int: the model's memory size value
    PA_INFO_MODE_RATE_UNITS = 9,     // int: highest sample rate of the current mode, in 100 MHz
    PA_INFO_CHANNELS_AT_RATE = 10,   // in: rate in MHz; int: channels at that rate (unchanged if none)
    PA_INFO_LIMITS_WORD = 11,        // int 0x3E80020 (1000 and 32) for the families that have it
    PA_INFO_TRIGGER_INFO = 12,       // the 1024-byte trigger-information block last received
    PA_INFO_MODEL_FLAGS = 13,        // int: the model's row flags (port kinds)
    PA_INFO_PROBE_RECORD = 14,       // the 168-byte probe record, read afresh and kept
    PA_INFO_CAPABILITY_RECORD = 15,  // in: id 0-20; the 132-byte capability record of that probe type
    PA_INFO_EXTRA_MODE_COUNT = 16,   // int: entries of the extra mode list
    PA_INFO_EXTRA_MODE_ENTRY = 17,   // in: index; int at byte 20: that entry
    PA_INFO_MODEL_ID = 18,           // int: the model id
    PA_INFO_SAMPLE_WIDTH = 19,       // int: sample-word width in bits (32, 256 or 288)
    PA_INFO_PROTOCOL_COUNT = 20,     // int: entries of the family's trigger protocol list
    PA_INFO_PROTOCOL_ENTRY = 21,     // in: index; int at byte 20: that protocol id
    PA_INFO_PRODUCT_FAMILY = 22,     // text: the product family's display name ("Device", false, when none)
    PA_INFO_PRODUCT_CODE = 23,       // int: the product code (false when none)
    PA_INFO_STATUS_RECORD = 24,      // stacked models in LA mode: the 160-byte status record; else as 28
    PA_INFO_RATE_FEATURE = 25,       // int 0/1: the rate-dependent feature at the current mode and rate
    PA_INFO_CAPABILITY_BIT = 26,     // int 0/1: the model's second capability bit (stack-capable)
    PA_INFO_CALIBRATION = 27,        // family 4 in ACQLINK_MODE_CALIBRATION: the calibration tables
    PA_INFO_STACK_STATUS = 28,       // eight u32 status words (stacked models, family 4 in LA mode)
    PA_INFO_MODE_RATE = 29,          // in: mode id, flags; u64 highest rate (Hz) at byte 8, feature in flags bit 0
    PA_INFO_CACHED_PROBE_RECORD = 30, // the probe record kept by type 14, else as 14

    PA_SET_STACK_IDENTITY = 4113,    // in ACQLINK_MODE_STACK_IDENTITY: the identity number sent to the stack
    PA_SET_FAN_LEVEL = 4114,         // the fan level for the next captures; the result is false
} PA_INFO_TYPE;

// Firmware modes the information types single out, and the logic-analyser mode of family 4.
#define ACQLINK_MODE_STACK_IDENTITY 21u
#define ACQLINK_MODE_CALIBRATION 22u
#define ACQLINK_MODE_FAMILY4_LA 2730u

// ---- Firmware ------------------------------------------------------------------------------------
ACQLINK_API uint8_t CheckID(int32_t uniqueId);
ACQLINK_API uint8_t paSelectProtocol(int32_t slot, uint32_t modeId);
ACQLINK_API uint8_t paSelectProtocolEx(int32_t slot, uint32_t modeId, uint64_t sampleRate, uint8_t option);
ACQLINK_API uint8_t paSelectProtocolOC(int32_t slot, uint32_t modeId, uint64_t sampleRate, uint8_t option, uint8_t channelOption);
ACQLINK_API uint8_t paEnableDL_FW(uint8_t on);

// ---- Device EEPROM ---------------------------------------------------------------------------
ACQLINK_API uint8_t laReadEEPAnalogCabInfo(int32_t slot, void *buffer, int32_t size);   // 512 bytes
ACQLINK_API uint8_t laReadEEPZD5TCabInfo(int32_t slot, void *buffer, int32_t size);     // 6144 bytes

// ---- Data generator, diagnostics, device-level functions -----------------------------------------
ACQLINK_API uint8_t dgInit(void);
ACQLINK_API uint8_t dgClose(void);
ACQLINK_API int32_t dgFindDev(int32_t *count);
ACQLINK_API void dgSelectDev(int32_t index);
ACQLINK_API uint8_t dgEnableDev(int32_t index, uint32_t modelId, const char *identity);
ACQLINK_API uint8_t dgSendParam(uint64_t rate, int32_t levelMv, uint8_t flag);
ACQLINK_API uint8_t dgSendPattern(const uint8_t *pattern, int32_t length);
ACQLINK_API uint8_t dgRun(void);
ACQLINK_API uint8_t dgStop(void);
ACQLINK_API uint8_t paDiagTest(int32_t ignored, char *report, int32_t size);
ACQLINK_API uint8_t SetFPGAMasterEnd(void);
ACQLINK_API int32_t paSystemInfo(int32_t slot, int32_t *record);
ACQLINK_API int32_t paSetUSBSuspend(void);
ACQLINK_API void paSetZUVWorkMode(int32_t slot, int32_t mode);

// ---- Capture control and hardware settings ----------------------------------------------------
ACQLINK_API uint8_t paRun(int32_t slot);
ACQLINK_API uint8_t paStop(int32_t slot);
ACQLINK_API int32_t paRead(int32_t slot, void *buffer, int32_t length);
ACQLINK_API uint8_t paWrite(int32_t slot, const void *buffer, int32_t length);
ACQLINK_API uint8_t paSendCmd(int32_t slot, int32_t command, const void *block, int32_t length);
ACQLINK_API uint8_t laSendCmd(int32_t slot, int32_t command, const void *block, int32_t length);
ACQLINK_API uint8_t paSetSampleRate(int32_t slot, uint64_t rateHz);
ACQLINK_API uint8_t paSetDSOSampleRate(int32_t slot, uint64_t rate);
ACQLINK_API uint8_t paSetTrigIn(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paSetAutoRef(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paSetI2CThreshold(int32_t slot, int32_t value, int32_t value2, int32_t value3);
ACQLINK_API uint8_t paSetLAThreshold(int32_t slot, int32_t value);
ACQLINK_API uint8_t paSetLAThresholdEx(int32_t slot, int32_t millivolts, int32_t group);
ACQLINK_API uint8_t paEnableExtPin(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paSelectExtPin(int32_t slot, int32_t selection);
ACQLINK_API uint8_t paEnableLAMode(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paEnablePureLAMode(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paEnableNoPAMode(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paEnableCompress(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paSetTimeOutValue(int32_t slot, uint32_t milliseconds);
ACQLINK_API uint8_t paSetBlockSize(int32_t slot, int32_t kilobytes);
ACQLINK_API uint8_t paSetChMask(int32_t slot, int32_t mask);
ACQLINK_API uint8_t paSetChMaskLo(int32_t slot, uint64_t mask);
ACQLINK_API uint8_t paSetChMaskHi(int32_t slot, uint64_t mask);
ACQLINK_API uint8_t paSetPassCnt(int32_t slot, uint32_t passes);
ACQLINK_API uint8_t paSetStateMode(int32_t slot, uint8_t enable, uint8_t clock);
ACQLINK_API uint8_t paSetStateModeEx(int32_t slot, uint8_t enable, const void *options);
ACQLINK_API uint8_t paTuningParam(int32_t slot, uint8_t flag, const void *tuning);
ACQLINK_API uint8_t paSetVoltDetect(int32_t slot, uint8_t value);
ACQLINK_API uint8_t paSetFreqOut(int32_t slot, uint8_t value);
ACQLINK_API uint8_t paSetTrigOutBehavior(int32_t slot, uint8_t pulse, int32_t value);
ACQLINK_API uint8_t paSetGlitchFilter(int32_t slot, const uint8_t *channels, int32_t bytes, int32_t value);
ACQLINK_API uint8_t paSetSchmittEnable(int32_t slot, uint8_t enable);
ACQLINK_API uint8_t paSetTrigDelay(int32_t slot, int32_t delay);
ACQLINK_API uint8_t paSetChannelDeskew(int32_t slot, const int32_t *values, int32_t count);
ACQLINK_API uint8_t paSetChWidth(int32_t slot, int32_t width);
ACQLINK_API uint8_t paSetDDRParam(int32_t slot, int32_t type, int32_t value);
ACQLINK_API uint8_t paSetGTXParam(int32_t slot, int32_t type, int32_t value);
ACQLINK_API uint8_t paSetSelI2CPort(int32_t slot, uint8_t port);
ACQLINK_API uint8_t laGetStatus(int32_t slot, uint32_t *status);
ACQLINK_API int32_t laRead(int32_t slot, void *buffer, int32_t length);
ACQLINK_API int32_t laReadSRAM(int32_t slot, void *buffer, int32_t length);
ACQLINK_API int32_t laReadFWInfo(int32_t slot, void *buffer, int32_t length);
ACQLINK_API uint8_t laSetTrigPos(int32_t slot, int32_t depth, int32_t percent, int32_t extra);
ACQLINK_API uint8_t laSetTrigPosEx(int32_t slot, uint64_t total, uint64_t preTrigger, int32_t extra);
ACQLINK_API uint8_t laRun(int32_t slot);
ACQLINK_API uint8_t laStop(int32_t slot);
ACQLINK_API uint8_t laStopEx(int32_t slot);                // same entry as laStop
ACQLINK_API uint8_t laSetTrigState(int32_t slot, uint8_t state);
ACQLINK_API uint8_t laEnableForceTrig(int32_t slot);
ACQLINK_API uint8_t laGetChActivity(int32_t slot, uint8_t *activity, int32_t channels);

// ---- Read thread and read queue ----------------------------------------------------------------
ACQLINK_API uint64_t paReadThread(int32_t slot, uint32_t *dest, uint64_t sizeBytes, uint8_t singlePercent, int32_t preTriggerPercent);
ACQLINK_API uint32_t paReadThreadStatus(int32_t slot, uint64_t *validBytes);
ACQLINK_API uint32_t paReadThreadInfo(int32_t slot, uint64_t *readPos, uint64_t *writePos, uint64_t *triggerPos);
ACQLINK_API uint8_t paSetReadDatUnit(int32_t slot, int32_t unitWords);
ACQLINK_API uint8_t paInitReadQueue(int32_t slot, int32_t blockKb, int32_t totalKb);
ACQLINK_API void paCloseReadQueue(int32_t slot);
ACQLINK_API void paPauseReadQueue(int32_t slot, uint8_t pause);
ACQLINK_API uint8_t paReadQueueData(int32_t slot, uint8_t **block, int32_t *length);
ACQLINK_API int32_t paReadQueueDataCnt(int32_t slot);
ACQLINK_API void paReadQueueClear(int32_t slot);

// ---- Stream-to-disk logger ---------------------------------------------------------------------
ACQLINK_API uint8_t laLogInit(int32_t slot);
ACQLINK_API uint8_t laLogClose(int32_t slot);
ACQLINK_API uint8_t laLogStart(int32_t slot, const char *directory, const uint8_t *userParam, int32_t userParamLength,
                               char *nameBuffer, int32_t nameBufferSize, uint64_t splitSize);
ACQLINK_API uint8_t laLogStop(int32_t slot);
ACQLINK_API uint8_t laLogCancel(int32_t slot);
ACQLINK_API uint8_t laLogGetDiskInfo(int32_t slot, char drive, uint32_t *totalMiB, uint32_t *freeMiB);
ACQLINK_API int32_t laLogGetInfo(int32_t slot, void *header152);

// ---- Logger files --------------------------------------------------------------------------
ACQLINK_API uint8_t laLogIsCorrupted(const char *path, int32_t *code);
ACQLINK_API uint8_t laLogRepair(const char *source, const char *target, int32_t *code, double *progress);
ACQLINK_API uint8_t laLogRepairErrMsg(int32_t *code, char *buffer, int32_t *bufferSize);
ACQLINK_API uint8_t laLogReadFile(const char *path);
ACQLINK_API int32_t laLogReadHeader(void *buffer, int32_t length);
ACQLINK_API int32_t laLogReadUserParam(void *buffer, int32_t length);
ACQLINK_API int32_t laLogReadData(void *buffer, int32_t length);
ACQLINK_API int64_t laLogSplitFile(const char *source, const char *target, int32_t part);
ACQLINK_API uint8_t laLogSplitFileInfo(const char *path, int32_t part, void *result);
ACQLINK_API uint8_t laLogSplitFileRead(const char *path, int32_t part, void *buffer, int32_t length);
ACQLINK_API uint8_t laLogSetSplitBaseSize(int32_t baseSize);

#ifdef __cplusplus
}
#endif
