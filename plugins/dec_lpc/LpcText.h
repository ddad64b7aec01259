#pragma once
// The LPC plug-in's fixed tables: record kinds and their names, the cycle programs, and the
// meanings the report's Comment column gives.

#include <cstdint>

namespace Lpc {

enum Kind : uint32_t {
    kStart = 0, kCycleType, kSize, kTar, kAddr, kChannel, kData, kSync, kStop, kIdsel, kMaddr, kMsize, kIdle,
    kKindCount,
    kEndOfProgram = kKindCount
};
// Cycle kinds 0..11; kNoCycle while no cycle is under way.
constexpr int kCycleKinds = 12;
constexpr int kNoCycle = 13;
constexpr int kProgramSteps = 9;

struct ProgramStep {
    uint32_t kind = kEndOfProgram;
    int32_t clocks[3] = {}; // for 8, 16 and 32 bits
};
// Step 0 is the START clock itself; the step after the last one is kEndOfProgram.
const ProgramStep &Step(int cycleKind, int step);

// Kind names 0..11 (the dialog list, labels and the Field column); IDLE for 12.
const char *KindName(uint32_t kind);
// The colour slot of a record kind.
int KindSlot(uint32_t kind);
const char *CycleLongName(int cycleKind);
const char *CycleShortName(int cycleKind);
const char *StartMeaning(uint32_t value);
const char *SizeMeaning(uint32_t value);
const char *ChannelMeaning(uint32_t value);
const char *MsizeMeaning(uint32_t value);
// By the cycle kind the SYNC field belongs to (kNoCycle: not known).
const char *SyncMeaning(uint32_t value, int cycleKind);
// Bytes of a firmware DATA field by the MSIZE value; 0 when the value has no byte count.
int MsizeBytes(uint32_t value);

// The SDK report's field name and data size of a kind (size 0: none).
const char *SdkFieldName(uint32_t kind);
int SdkFieldSize(uint32_t kind);

} // namespace Lpc
