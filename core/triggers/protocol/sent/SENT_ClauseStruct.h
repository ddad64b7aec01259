#pragma once
// The SENT trigger (TrigType 44) as a clause structure: eight SENT conditions, the framework's
// counters and timers, the bus options (clock tick, data nibbles, SENT and CRC version, pause
// pulse, message format) and the simple start and error triggers, encoded into its copy of a
// ClauseTrigRecord and decoded from it.
//
// Record bytes of the SENT trigger (little-endian):
//   227 AUX, 228 version (0 "2008", 1 "2010/2016"), 229 data nibbles (1-8), 230 message format
//   (0 Fast, 1 Short, 2 Enhanced), 231 clock-tick index (0-24), 329 data channel (u32),
//   333 clock tick in samples (u32), 337 bits 0-3 nibbles, bit 4 set, bits 5-6 format;
//   338 bit 2 recommended CRC, 3 CRC error, 4 pause, 5/6/7 start of enhanced/short/fast;
//   339 bit 3 sync error, 4 pulse period, 5/6/7 enhanced/short/fast CRC; 340 + 18 i entries.
//
// +230 and +231 are where the framework keeps its enable bits; a SENT record holds its format
// and tick index there, so on decoding the enables are taken from the clause program instead.

#include "core/triggers/protocol/profibus/TimedEntryFamily.h"

#include <cstdint>

class SENT_TrigObj;

namespace jx::triggers::sent {
constexpr int kAuxOffset = 227;
constexpr int kVersionOffset = 228;
constexpr int kNibbleOffset = 229;
constexpr int kFormatOffset = 230;
constexpr int kTickIndexOffset = 231;
constexpr int kChannelOffset = 329;
constexpr int kTickOffset = 333;
constexpr int kModeOffset = 337;
constexpr int kOptionOffset = 338;
constexpr int kErrorOffset = 339;
constexpr int kEntryOffset = 340;
constexpr int kEntrySize = 18;
constexpr int kFwBlockSize = 288;
constexpr int kTickCount = 25;

// The clock tick of table index `index` in microseconds (an index outside the table gives the
// first tick), its item text, and the tick in samples at a sample rate (truncated; 0 for a rate
// of 0 or less).
double TickMicroseconds(int index);
int ValidTickIndex(int index);
uint32_t TickSamples(int index, int64_t sampleRate);
// Whether object n of the program takes part in any state (a condition, counter or timer in
// use), which is what "enabled" means for the objects of a SENT record.
bool ObjectInProgram(const ClauseTrigRecord &record, int n);
} // namespace jx::triggers::sent

class SENT_ClauseStruct : public jx::triggers::timedentry::EntryClauseStruct<SENT_TrigObj>
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    // Signal 0 is the data line; there is no other.
    explicit SENT_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool &Initialised() override { return initialised; }

    uint32_t tickSamples = 0;
    uint8_t nibbleCount = 0;
    uint8_t msgFormat = 0;
    bool crcRecommended = false;
    bool crcErrorTrig = false;
    bool pauseOn = false;
    bool trigStartEnhanced = false;
    bool trigStartShort = false;
    bool trigStartFast = false;
    bool trigSyncErr = false;
    bool trigPulsePeriodErr = false;
    bool trigEnhancedCrcErr = false;
    bool trigShortCrcErr = false;
    bool trigFastCrcErr = false;
    bool aux = false;
    uint8_t sentVersion = 0;
    uint8_t tickIndex = 0;
    bool initialised = false;

protected:
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(jx::triggers::kit::RecordView &view) override;
};
