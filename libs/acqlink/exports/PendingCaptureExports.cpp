// Exports whose behaviour is not built yet: each returns its failure result and changes nothing.
#include "libs/acqlink/acqlink.h"

extern "C" {

// ---- Device information and settings by type ----

// Not built yet: device information and settings by type.
ACQLINK_API uint8_t paGetInfo(int32_t, int32_t, void *) { return 0; }

// Not built yet: device information and settings by type.
ACQLINK_API uint8_t paSetInfo(int32_t, int32_t, int32_t *) { return 0; }

// ---- Capture control and hardware settings ----

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paRun(int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paStop(int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API int32_t paRead(int32_t, void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paWrite(int32_t, const void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSendCmd(int32_t, int32_t, const void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laSendCmd(int32_t, int32_t, const void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetSampleRate(int32_t, uint64_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetDSOSampleRate(int32_t, uint64_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetTrigIn(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetAutoRef(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetI2CThreshold(int32_t, int32_t, int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetLAThreshold(int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetLAThresholdEx(int32_t, int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paEnableExtPin(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSelectExtPin(int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paEnableLAMode(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paEnablePureLAMode(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paEnableNoPAMode(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paEnableCompress(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetTimeOutValue(int32_t, uint32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetBlockSize(int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetChMask(int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetChMaskLo(int32_t, uint64_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetChMaskHi(int32_t, uint64_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetPassCnt(int32_t, uint32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetStateMode(int32_t, uint8_t, uint8_t) { return 1; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetStateModeEx(int32_t, uint8_t, const void *) { return 1; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paTuningParam(int32_t, uint8_t, const void *) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetVoltDetect(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetFreqOut(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetTrigOutBehavior(int32_t, uint8_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetGlitchFilter(int32_t, const uint8_t *, int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetSchmittEnable(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetTrigDelay(int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetChannelDeskew(int32_t, const int32_t *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetChWidth(int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetDDRParam(int32_t, int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetGTXParam(int32_t, int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t paSetSelI2CPort(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laGetStatus(int32_t, uint32_t *) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API int32_t laRead(int32_t, void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API int32_t laReadSRAM(int32_t, void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API int32_t laReadFWInfo(int32_t, void *, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laSetTrigPos(int32_t, int32_t, int32_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laSetTrigPosEx(int32_t, uint64_t, uint64_t, int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laRun(int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laStop(int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laStopEx(int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laSetTrigState(int32_t, uint8_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laEnableForceTrig(int32_t) { return 0; }

// Not built yet: capture control and hardware settings.
ACQLINK_API uint8_t laGetChActivity(int32_t, uint8_t *, int32_t) { return 0; }

} // extern "C"
