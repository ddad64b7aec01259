#pragma once
// Where the SD/SDIO/eMMC trigger (TrigType 17) keeps its parameter area and conditions in a
// ClauseTrigRecord, and the sample counts derived from its time limits.
//
// The analyser program's layout: parameters at record bytes 489-595 (block 137-243), eight
// 36-byte conditions from 596 (block 244-531), a 532-byte block. The oscilloscope program's:
// the parameters two bytes earlier (what sits at 491 here sits at 489 there, up to 593), 103
// bytes copied from 489, the conditions from 592, a 528-byte block, time limits clamped at
// 10^10 ps instead of 10^13 and the command-only flag also inverted in bit 29 of the word at
// 496 (498 here), the word its decode reads it from; its conditions leave the AUX bit alone.
//
// Time-out counts keep the value's fraction (2.5 us is 2.5 us) and saturate at 0x0FFFFFFE,
// since 0x0FFFFFFF in the 28-bit field means "off"; a negative time counts 0.

#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <cstdint>

namespace jx::triggers::sd {

struct SdRecordLayout
{
    int shift;              // added to every parameter offset from 491 to 593: 0 or -2
    int paramCopyLength;    // record bytes from 489 behind the packed program
    int conditionOffset;    // condition 0's entry
    int blockSize;
    double clampPs;         // longest time limit
    bool cmdRespInBit29;    // the oscilloscope program's extra command-only bit
    bool writesAuxBit;      // conditions write fUsedAUX into entry byte 0 bit 7

    // The parameter byte that sits at analyser offset `analyserOffset` (491 ... 593).
    int P(int analyserOffset) const { return analyserOffset + shift; }
};

const SdRecordLayout &AnalyserSdLayout();
const SdRecordLayout &ScopeSdLayout();
// Forty channel header bytes from the slots at record byte 329, always remapped; the parameter
// area and the conditions behind the program; all forty slots listed, unremapped.
const kit::FamilyDescriptor &SdFamily(const SdRecordLayout &layout);

constexpr int kSdSignalCount = 22;     // 0 CLK, 1 CMD, 2-9 DAT0-DAT7, 21 AUX
constexpr int kSdHeaderSlots = 40;
constexpr int kSdChannelOffset = 329;
constexpr int kSdAuxOffset = 223;      // AUX in use, written by the clause and its conditions
constexpr int kSdConditionSize = 36;
constexpr int kSdFrameBytes = 17;      // 136-bit frames
constexpr uint32_t kSdCountOff = 0x0FFFFFFFu;
constexpr uint32_t kSdCountMax = 0x0FFFFFFEu;
enum SdSignal : int
{
    kSdClk = 0,
    kSdCmd = 1,
    kSdDat0 = 2,
    kSdAux = 21,
};

// The trigger clock's period in ps for the record's sample rate.
double SdPeriodPs(uint64_t sampleRate);
// A time-out (value, unit 0 ns ... 3 s) in sample periods.
uint32_t SdTimeoutCount(double value, int unit, double periodPs, double clampPs);
// The CMD gap (value, unit 1 ns ... 4 s): its time in ns over the period in ps, as the firmware
// field has it (one count per 1000 periods).
uint32_t SdLongIdleCount(double value, int unit, double periodPs, double clampPs);
// The tODLY byte: bits 0-2 whole periods (floor, two's complement), bits 4-6 eighths; the
// byte's bits 3 and 7 kept from `previous`.
uint8_t SdOdlyByte(int32_t ps, double periodPs, uint8_t previous);

} // namespace jx::triggers::sd
