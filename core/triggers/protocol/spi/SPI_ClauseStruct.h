#pragma once
// The SPI trigger (TrigType 14) as a clause structure: eight SPI data conditions, the
// framework's counters and timers, and the bus options (chip select use and polarity, clock
// edge, data output delay, frame guard time, word size) encoded into its copy of a
// ClauseTrigRecord and decoded from it.
//
// Record bytes of the SPI trigger (little-endian):
//   112 + i data direction of condition i (bits 0-4), 120 + i words used by condition i,
//   231 bit i condition i enabled, 328/332/336/340 Clock, CS, MOSI, MISO channels (u32),
//   344 bit 5 CS not used, bit 6 falling clock edge, bit 7 CS active high; 345 bits 0-3 output
//   delay in 5 ns steps; 346 (u16) and 348 bits 0-1 the 18-bit frame guard time in ns;
//   349 bits 0-5 word size; 350 bit 3 default-record mark; 351 + 35 i the condition entries.

#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <cstdint>

class SPI_TrigObj;

namespace jx::triggers::spi {
constexpr int kDirOffset = 112;
constexpr int kWordsOffset = 120;
constexpr int kEnableOffset = 231;
constexpr int kClockOffset = 328;
constexpr int kCsOffset = 332;
constexpr int kMosiOffset = 336;
constexpr int kMisoOffset = 340;
constexpr int kModeOffset = 344;
constexpr int kDelayOffset = 345;
constexpr int kGuardOffset = 346;
constexpr int kGuardHighOffset = 348;
constexpr int kWordSizeOffset = 349;
constexpr int kMarkOffset = 350;
constexpr uint8_t kMarkBit = 0x08;
constexpr int kEntryOffset = 351;
constexpr int kEntrySize = 35;
constexpr int kOptionBytes = 7;          // 344 to 350, copied into the block as they stand
constexpr int kFwBlockSize = 424;
constexpr uint32_t kMaxGuardNs = 262143; // 18 bits
constexpr int kPatternBits = 128;
constexpr int kMaxPosition = 4095;       // the entry's 12-bit position field
// Signals as SetSignalChannel numbers them.
enum Signal : int
{
    kClock = 0,
    kCs = 1,
    kMosi = 2,
    kMiso = 3,
};
// The block: Clock, CS, MOSI, MISO in header bytes 8-11; options and entries behind the program;
// the trigger-channel list Clock, MOSI, MISO, then CS while CS is used.
const kit::FamilyDescriptor &SpiFamily();
// Data words a condition may use at a word size: min(8, 128 / size), 8 for size 0.
int UsableWords(int wordSize);
} // namespace jx::triggers::spi

class SPI_ClauseStruct : public cClauseTrig_Virtual
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit SPI_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    // Signals 0-3 (Clock, CS, MOSI, MISO); others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    SPI_TrigObj *Condition(int n) const;

    bool m_fNoChipSelect = false;     // frames are delimited by the frame guard time
    bool m_fClockFallingEdge = false; // data latched on the falling clock edge
    bool m_fCsActiveHigh = false;
    uint8_t m_u8OutputDelay = 0;      // 5 ns steps, 0 to 15
    uint32_t m_u32FrameGuardNs = 0;   // 18 bits reach the record
    uint8_t m_u8WordSize = 8;         // bits, 6 bits stored
    bool m_fInitialised = false;      // the record held saved SPI settings
    bool m_fKeepChannels = false;     // a default record: its channels survive the first Default
};
