/*
 * Compares capture configurations and converts between the units that the controller and the
 * record use for thresholds and memory.
 */
#include "apps/mixscope/records/capture/LaCaptureConfig.h"

#include <cstring>

bool operator==(const LaCaptureConfig &a, const LaCaptureConfig &b) {
  // A new member of the struct has to be added here, or changes to it go unnoticed. The channel
  // settings can be compared as bytes because their asserted size leaves no room for padding.
  return a.iLaWorkMode == b.iLaWorkMode && a.iLASel == b.iLASel && a.iDsoSel == b.iDsoSel &&
         a.i64SampleRate == b.i64SampleRate && a.i64DsoSampleRate == b.i64DsoSampleRate &&
         std::memcmp(a.i64Threshold_uv, b.i64Threshold_uv, sizeof a.i64Threshold_uv) == 0 &&
         a.ui32CaptureFlags == b.ui32CaptureFlags && a.ui32ZuvWorkMode == b.ui32ZuvWorkMode &&
         a.i32ClockMode == b.i32ClockMode && a.dbExtClk == b.dbExtClk &&
         a.iExtClkUnit == b.iExtClkUnit && a.strLoggerDir == b.strLoggerDir &&
         std::memcmp(&a.ZD5TChCfg, &b.ZD5TChCfg, sizeof a.ZD5TChCfg) == 0 &&
         a.iMemoryMB == b.iMemoryMB && a.iPCMemoryMB == b.iPCMemoryMB && a.iTrigPos == b.iTrigPos &&
         a.dbMemRatio == b.dbMemRatio && a.iLaChCnt == b.iLaChCnt && a.iDsoChCnt == b.iDsoChCnt &&
         a.i64DevMemory == b.i64DevMemory && a.i64MaxSampleRate == b.i64MaxSampleRate &&
         a.iDevCnt == b.iDevCnt && a.fExtChannel == b.fExtChannel &&
         a.iThresMax_uv == b.iThresMax_uv && a.iThresMin_uv == b.iThresMin_uv &&
         a.iThresStep_uv == b.iThresStep_uv && a.iDevSlot == b.iDevSlot;
}

uint32_t UsablePcMemoryMB(int64_t usableKiB) {
  constexpr int64_t kReservedKiB = 327680;
  // Returning early keeps the difference from going negative and turning into a huge unsigned
  // number. For 8388608 KiB the result is 8060928 / 1024 = 7872 MiB.
  if (usableKiB <= kReservedKiB)
    return 0;
  return static_cast<uint32_t>((usableKiB - kReservedKiB) / 1024);
}

int64_t ThresholdToMicrovolts(int32_t millivolts) { return static_cast<int64_t>(millivolts) * 1000; }

// Division truncates toward zero: 1999 gives 1 and -1999 gives -1.
int32_t ThresholdFromMicrovolts(int64_t microvolts) { return static_cast<int32_t>(microvolts / 1000); }

uint32_t MemoryMBTakenBack(uint32_t memoryMB) { return memoryMB == 0 ? 250 : memoryMB; }
