#pragma once
// The serial-flash trigger (TrigType 21; trigger id 4118 in the oscilloscope program) as a
// clause structure: eight transaction conditions, the framework's counters and timers, twelve
// bus signals and three bus-timing triggers (a CS# glitch, a minimum tSHSL and tCLQV), encoded
// into its copy of a ClauseTrigRecord.
//
// Record bytes (little-endian): 112 tSHSL, 116 tCLQV, 120 glitch width (i32, ps); 329 + 4 i the
// channel of signal i; 377 tCLQV code (bits 0-3) and glitch polarity (4-5); 378 glitch width code
// (bits 0-6); 379 tSHSL code (bits 0-4); conditions from 380 (SFlash_TrigObj.h).

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/sflash/SFlash_TrigObj.h"

#include <cstdint>

namespace jx::triggers::sflash {
constexpr int kSignalCount = 12;
constexpr int kChannelOffset = 329;
constexpr int kTimingCodeOffset = 377;
constexpr int kShslOffset = 112;
constexpr int kClqvOffset = 116;
constexpr int kGlitchWidthOffset = 120;
constexpr int kAnalyserBlockSize = 516;
constexpr int kScopeBlockSize = 484;
// The record revision of the older condition layout, and the one every store writes.
constexpr int16_t kOldLayoutRevision = 100;
constexpr int16_t kLayoutRevision = 101;
// The twelve channels in header bytes 8-19, the three code bytes and the eight conditions
// behind the program; the trigger-channel list all twelve, signal 0 first.
const kit::FamilyDescriptor &SFlashFamily(SFlashLayout layout);

// The time step of the tCLQV slider in ns: 250 MHz over the rounded rate (200 MHz for 0).
double SFlashTimeStep(uint64_t sampleRate);
// 10^12 / rate in whole ps, the rounded rate's (Pr) and the rate's own (Pw); a zero rate counts
// as 200 MHz, and a period is at least 1 ps.
uint64_t SFlashRoundedPeriod(uint64_t sampleRate);
uint64_t SFlashRatePeriod(uint64_t sampleRate);

// A record of the older layout (revision 100, 25-byte entries) in the 47-byte layout; the record
// then carries revision 101, so it is converted once. False when there was nothing to convert.
bool ConvertOldConditions(ClauseTrigRecord &record);
} // namespace jx::triggers::sflash

class SFlash_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit SFlash_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true,
                                 jx::triggers::sflash::SFlashLayout layout = jx::triggers::sflash::SFlashLayout::Analyser);

    // Signals 0-11 at record byte 329 + 4 i; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    SFlash_TrigObj *Condition(int n) const;

    bool m_fSettings = false;     // the record held serial-flash settings
    int32_t m_itCLQV = 0;         // ps
    int32_t m_iGlitchPolarity = 0; // 0 none, 1 low, 2 high, 3 either
    int32_t m_iGlitchWidth = 0;   // ps
    int32_t m_itSHSL = 0;         // ps
};
