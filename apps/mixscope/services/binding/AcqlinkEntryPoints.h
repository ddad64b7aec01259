#pragma once
// The run-time entry points the program binds by name, grouped as the run time's interface is.
// One list: the loader resolves it, the wrappers are made from it, and the tests compare it with
// what the built library exports. The signatures are the run time's own (its chief header); the
// program never links the library, it only takes the declarations from there.
//
// Marked "unused" in the comments: resolved but never called by the program.

#include "libs/acqlink/acqlink.h"

#define JX_ACQLINK_ENTRY_POINTS(X)                                                                  \
    /* frame */                                                                                    \
    X(paViewerMode) X(paInit) X(paInitExt) X(paClose) X(SetLang) X(paSetWatchDog)                  \
    /* instruments and slots (paDevQueryCntReChk, paConnectDevLA unused) */                        \
    X(paDevQueryCnt) X(paDevQueryCntReChk) X(paDevQueryID) X(paDevGetModelInfo) X(paIsDevUsed)     \
    X(paConnectDev) X(paConnectDevLA) X(paDisConnectDev) X(paIsConnectDev) X(paGetInfo)            \
    X(paSetInfo) X(paQueryDemoModel) X(paSetDemoModel)                                             \
    /* command transfer */                                                                         \
    X(paSendCmd)                                                                                   \
    /* device-level functions (paSystemInfo, paSetUSBSuspend unused) */                            \
    X(paSystemInfo) X(paSetUSBSuspend) X(paSetZUVWorkMode)                                         \
    /* firmware and protocol */                                                                    \
    X(paSelectProtocol) X(paSelectProtocolEx) X(paSelectProtocolOC) X(paEnableDL_FW) X(CheckID)    \
    /* capture control and settings (paRead, paEnableCompress, paSetLAThreshold,                   \
       paSetI2CThreshold, paSelectExtPin, paSetGTXParam, paSetTrigOutBehavior,                     \
       paSetChannelDeskew, paSetSelI2CPort, laGetStatus, laReadSRAM, laSetTrigPosEx unused) */     \
    X(paRun) X(paStop) X(paRead) X(paWrite) X(paSetSampleRate) X(paSetDSOSampleRate)               \
    X(paSetTrigIn) X(paSetAutoRef) X(paEnableLAMode) X(paEnablePureLAMode) X(paEnableNoPAMode)     \
    X(paEnableCompress) X(paSetTimeOutValue) X(paSetBlockSize) X(paSetLAThreshold)                 \
    X(paSetLAThresholdEx) X(paSetI2CThreshold) X(paEnableExtPin) X(paSelectExtPin) X(paSetChMask)  \
    X(paSetChMaskLo) X(paSetChMaskHi) X(paSetPassCnt) X(paSetStateMode) X(paSetStateModeEx)        \
    X(paSetChWidth) X(paSetDDRParam) X(paSetGTXParam) X(paTuningParam) X(paSetVoltDetect)          \
    X(paSetFreqOut) X(paSetTrigOutBehavior) X(paSetGlitchFilter) X(paSetSchmittEnable)             \
    X(paSetTrigDelay) X(paSetChannelDeskew) X(paSetSelI2CPort) X(laGetStatus) X(laRead)            \
    X(laReadSRAM) X(laReadFWInfo) X(laSetTrigPos) X(laSetTrigPosEx) X(laRun) X(laStop)             \
    X(laStopEx) X(laSetTrigState) X(laEnableForceTrig) X(laGetChActivity)                          \
    /* device memory */                                                                            \
    X(laReadEEPAnalogCabInfo) X(laReadEEPZD5TCabInfo)                                              \
    /* read thread and read queue (paReadQueueDataCnt, paReadQueueClear unused) */                 \
    X(paInitReadQueue) X(paCloseReadQueue) X(paPauseReadQueue) X(paReadQueueData)                  \
    X(paReadQueueDataCnt) X(paReadQueueClear) X(paReadThread) X(paReadThreadStatus)                \
    X(paReadThreadInfo) X(paSetReadDatUnit)                                                        \
    /* stream logger (laLogGetDiskInfo unused) */                                                  \
    X(laLogInit) X(laLogClose) X(laLogStart) X(laLogStop) X(laLogCancel) X(laLogGetDiskInfo)       \
    X(laLogGetInfo)                                                                                \
    /* logger files */                                                                             \
    X(laLogReadFile) X(laLogReadHeader) X(laLogReadUserParam) X(laLogReadData) X(laLogSplitFile)   \
    X(laLogSplitFileInfo) X(laLogSplitFileRead) X(laLogSetSplitBaseSize) X(laLogIsCorrupted)       \
    X(laLogRepair) X(laLogRepairErrMsg)

namespace acqlink_binding {
#define JX_ACQLINK_COUNT_ONE(name) +1
constexpr int kEntryPointCount = 0 JX_ACQLINK_ENTRY_POINTS(JX_ACQLINK_COUNT_ONE);
#undef JX_ACQLINK_COUNT_ONE
static_assert(kEntryPointCount == 107, "the program binds 107 run-time entry points");
} // namespace acqlink_binding

// The outside variant's own two entry points, bound only when the variant is the library loaded.
extern "C" {
typedef void (*AcqlinkVariantInit)(int32_t);
typedef void (*AcqlinkVariantClose)(void);
}
