/*
 * Holds the constant tables of the LPC decoder and the lookups over them: the field sequence of
 * each cycle kind, and the names, meanings, sizes and colour slots of fields and values.
 * Everything is indexed by record kind, cycle kind or step, so the tables have to keep the same
 * order among themselves. The lookups accept any number: what falls outside a table gives an empty
 * text, 0, the IDLE slot, kEnd or "Reserved", or is masked into range. The texts are string
 * literals, so the returned pointers stay valid.
 */
#include "plugins/dec_lpc/LpcText.h"

#include "plugins/dec_lpc/LpcSettings.h"

namespace Lpc {

namespace {

// Indexed by record kind: START is 0, DATA 6, MADDR 10, IDLE 12. The SDK names and sizes below,
// the dialog's rows and the report mask bits use the same numbers.
constexpr const char *kKindNames[kKindCount] = {"START", "CYCLETYPE+DIR", "SIZE", "TAR", "ADDR", "CHANNEL", "DATA",
                                                 "SYNC", "STOP", "IDSEL", "MADDR", "MSIZE", "IDLE"};

// Indexed by cycle kind, as are the short names and the rows of kProgram. SyncMeaning relies on
// the grouping: 4 and 5 are DMA, 6 to 9 bus master, 10 and 11 firmware.
constexpr const char *kLongNames[kCycleKinds] = {
    "I/O Read", "I/O Write", "Memory Read", "Memory Write", "DMA Read", "DMA Write", "Bus Master I/O Read",
    "Bus Master I/O Write", "Bus Master Memory Read", "Bus Master Memory Write", "Firmware Memory Read",
    "Firmware Memory Write"};
constexpr const char *kShortNames[kCycleKinds] = {
    "I/O Rd", "I/O Wr", "Mem Rd", "Mem Wr", "DMA Rd", "DMA Wr", "Bus Master I/O Rd", "Bus Master I/O Wr",
    "Bus Master Mem Rd", "Bus Master Mem Wr", "F/W Mem Rd", "F/W Mem Wr"};

// For a field whose length does not depend on the transfer size: the same count for all three size
// variants.
constexpr ProgramStep S(uint32_t kind, int32_t n) { return {kind, {n, n, n}}; }
// One count each for 8, 16 and 32 bits. S(kData, 2, 4, 8) takes 4 clocks for 16 bits, as each
// clock carries one nibble.
constexpr ProgramStep S(uint32_t kind, int32_t a, int32_t b, int32_t c) { return {kind, {a, b, c}}; }
// Fills the rows of the shorter cycles and is what Step returns outside the table.
constexpr ProgramStep kEnd{};
// SYNC lasts to its first 0000 clock and a firmware DATA field by its MSIZE: their lengths here
// are not used.
constexpr ProgramStep kProgram[kCycleKinds][kProgramSteps] = {
    {S(kStart, 1), S(kCycleType, 1), S(kAddr, 4), S(kTar, 2), S(kSync, 0), S(kData, 2), S(kTar, 2), kEnd, kEnd},
    {S(kStart, 1), S(kCycleType, 1), S(kAddr, 4), S(kData, 2), S(kTar, 2), S(kSync, 0), S(kTar, 2), kEnd, kEnd},
    {S(kStart, 1), S(kCycleType, 1), S(kAddr, 8), S(kTar, 2), S(kSync, 0), S(kData, 2), S(kTar, 2), kEnd, kEnd},
    {S(kStart, 1), S(kCycleType, 1), S(kAddr, 8), S(kData, 2), S(kTar, 2), S(kSync, 0), S(kTar, 2), kEnd, kEnd},
    {S(kStart, 1), S(kCycleType, 1), S(kChannel, 1), S(kSize, 1), S(kData, 2, 4, 8), S(kTar, 2, 4, 8), S(kSync, 0),
     S(kTar, 2, 4, 8), kEnd},
    {S(kStart, 1), S(kCycleType, 1), S(kChannel, 1), S(kSize, 1), S(kTar, 2), S(kSync, 0), S(kData, 2, 4, 8),
     S(kTar, 2), kEnd},
    {S(kStart, 1), S(kTar, 2), S(kCycleType, 1), S(kAddr, 4), S(kSize, 1), S(kTar, 2), S(kSync, 0), S(kData, 2, 4, 8),
     S(kTar, 2)},
    {S(kStart, 1), S(kTar, 2), S(kCycleType, 1), S(kAddr, 4), S(kSize, 1), S(kData, 2, 4, 8), S(kTar, 2), S(kSync, 0),
     S(kTar, 2)},
    {S(kStart, 1), S(kTar, 2), S(kCycleType, 1), S(kAddr, 8), S(kSize, 1), S(kTar, 2), S(kSync, 0), S(kData, 2, 4, 8),
     S(kTar, 2)},
    {S(kStart, 1), S(kTar, 2), S(kCycleType, 1), S(kAddr, 8), S(kSize, 1), S(kData, 2, 4, 8), S(kTar, 2), S(kSync, 0),
     S(kTar, 2)},
    {S(kStart, 1), S(kIdsel, 1), S(kMaddr, 7), S(kMsize, 1), S(kTar, 2), S(kSync, 0), S(kData, 2), S(kTar, 2), kEnd},
    {S(kStart, 1), S(kIdsel, 1), S(kMaddr, 7), S(kMsize, 1), S(kData, 2), S(kTar, 2), S(kSync, 0), S(kTar, 2), kEnd},
};

constexpr const char *kReserved = "Reserved";

} // namespace

const ProgramStep &Step(int cycleKind, int step)
{
    // The bus master rows list nine steps without a closing kEnd, so walking past their last step
    // depends on this range check to find the end.
    if (cycleKind < 0 || cycleKind >= kCycleKinds || step < 0 || step >= kProgramSteps)
        return kEnd;
    return kProgram[cycleKind][step];
}

const char *KindName(uint32_t kind) { return kind < kKindCount ? kKindNames[kind] : ""; }

// Kinds 0 to 9 have the slot of their own number. MADDR and MSIZE borrow the slots of ADDR and
// SIZE and need their own cases, since slot 10, the number of MADDR, belongs to IDLE.
int KindSlot(uint32_t kind)
{
    switch (kind) {
    case kMaddr: return kSlotAddr;
    case kMsize: return kSlotSize;
    case kIdle: return kSlotIdle;
    default: return kind < kMaddr ? int(kind) : kSlotIdle;
    }
}

const char *CycleLongName(int k) { return k >= 0 && k < kCycleKinds ? kLongNames[k] : ""; }
const char *CycleShortName(int k) { return k >= 0 && k < kCycleKinds ? kShortNames[k] : ""; }

// Expects the bare START nibble; the report shifts it down from the high half of the record value
// first.
const char *StartMeaning(uint32_t v)
{
    switch (v) {
    case 0: return "Used for Memory or I/O or DMA cycles.";
    case 2: return "Grant for bus master 0.";
    case 3: return "Grant for bus master 1.";
    case 13: return "Used for Firmware Memory Read cycle.";
    case 14: return "Used for Firmware Memory Write cycle.";
    case 15: return "Stop/Abort";
    default: return kReserved;
    }
}

const char *SizeMeaning(uint32_t v)
{
    // The code is not a running size number: 2 is reserved and 3 means 32 bit. The mask keeps the
    // index inside the four names.
    static const char *const names[4] = {"8 bit", "16 bit", kReserved, "32 bit"};
    return names[v & 3];
}

const char *ChannelMeaning(uint32_t v)
{
    static const char *const names[8] = {"Channel 0", "Channel 1", "Channel 2", "Channel 3",
                                         kReserved,   "Channel 5", "Channel 6", "Channel 7"};
    // Only the low three bits select the channel, so 9 reads as "Channel 1".
    return names[v & 7];
}

// Has to list the same codes as MsizeBytes, which gives the sizes as numbers.
const char *MsizeMeaning(uint32_t v)
{
    switch (v) {
    case 0: return "1 byte";
    case 1: return "2 bytes";
    case 2: return "4 bytes";
    case 4: return "16 bytes";
    case 7: return "128 bytes";
    default: return kReserved;
    }
}

// 0 marks a reserved code, so a caller must handle it before using the result as a length.
int MsizeBytes(uint32_t v)
{
    switch (v) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 4: return 16;
    case 7: return 128;
    default: return 0;
    }
}

// The same nibble reads differently by cycle kind k: 9 has a meaning for DMA (k = 4 or 5) and is
// reserved for k = 0, while 10 is "Error" except in firmware cycles. An unknown k belongs to no
// group and gets the plain meanings.
const char *SyncMeaning(uint32_t v, int k)
{
    const bool dma = k == 4 || k == 5, master = k >= 6 && k <= 9, firmware = k == 10 || k == 11;
    switch (v) {
    case 0: return "Ready";
    case 5: return master ? kReserved : "Short Wait";
    case 6: return "Long Wait";
    case 9: return dma ? "Sync achieved with no error and more DMA transfers desired to continue after this transfer."
                       : kReserved;
    case 10: return firmware ? kReserved : "Error";
    default: return kReserved;
    }
}

const char *SdkFieldName(uint32_t kind)
{
    // Kept apart from kKindNames because kind 1 is named without "+DIR" here.
    static const char *const names[kKindCount] = {"START", "CYCLETYPE", "SIZE", "TAR",   "ADDR",  "CHANNEL", "DATA",
                                                  "SYNC",  "STOP",      "IDSEL", "MADDR", "MSIZE", "IDLE"};
    return kind < kKindCount ? names[kind] : "";
}

int SdkFieldSize(uint32_t kind)
{
    // In kind order. The 0 for IDLE makes sdkReportPass skip setting a size for it.
    static const int sizes[kKindCount] = {1, 1, 1, 1, 4, 1, 4, 3, 1, 1, 4, 1, 0};
    return kind < kKindCount ? sizes[kind] : 0;
}

} // namespace Lpc
