#pragma once
// The MII / RMII / RGMII / GMII trigger (TrigType 39) as a clause structure: eight frame
// conditions, the framework's counters and timers, the 40 signal channel slots and the bus
// options (interface type, clock latch and RMII clock x10, directions, phase delay, the frame
// events and errors of the simple trigger) encoded into its copy of a ClauseTrigRecord.
//
// Record bytes of the MII trigger (little-endian):
//   113 RMII clock x10; 114 (u64) phase delay in sample periods; 231 bit i condition i
//   enabled; 328 + 4 s the channel of signal s (0-39); 488 bits 2-6 false carrier, carrier
//   extend, carrier-extend error, end and start of frame; 489 bits 0-4 collision, rising error
//   pin, CRC, frame and format error; 490 bit 0 falling clock latch, bits 1-4 the interface
//   (RGMII, GMII, RMII, MII), bit 5 RMII clock x10, bit 6 receive, bit 7 transmit; 491 phase
//   delay in clock steps; 492 300 ns in sample periods; 488-494 copied into the block as they
//   stand; 495 + 48 i the condition entries.
//
// The oscilloscope program's older encoding (olderEncoding) writes only 488 bits 2-6, 489
// bits 0-4 and 490 bits 0-4.

#include "core/triggers/protocol/espi/PacketBusFamily.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <array>
#include <cstdint>

class MII_TrigObj;

namespace jx::triggers::mii {
constexpr int kRmiiX10Offset = 113;
constexpr int kPhaseDelayOffset = 114;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 328;
constexpr int kSignalSlots = 40;
constexpr int kMiiSignals = 23;
constexpr int kEventOffset = 488;
constexpr int kErrorOffset = 489;
constexpr int kModeOffset = 490;
constexpr int kPhaseCodeOffset = 491;
constexpr int k300nsOffset = 492;
constexpr int kParamBytes = 7;
constexpr int kEntryOffset = 495;
constexpr int kEntrySize = 48;
constexpr int kFwBlockSize = 528;
enum Interface : int
{
    kMii = 0,
    kRmii = 1,
    kRgmii = 2,
    kGmii = 3,
};
constexpr int kInterfaceCount = 4;
// The one-hot bit of an interface type in +490; -1 for a type outside 0-3.
int InterfaceBit(int type);
// The signal number of each list position of a direction (false transmit) for an interface
// type; positions beyond the list, and types outside 0-3, give 0.
const std::array<int, kSignalSlots> &MiiSignalMap(int type, bool receive);
// The number of signals a direction of an interface type lists.
int MiiSignalCount(int type, bool receive);
// The block: all 40 channels in header bytes 8-47, the parameter bytes and the entries behind
// the program; the trigger-channel list in signal order.
const kit::FamilyDescriptor &MiiFamily();
} // namespace jx::triggers::mii

class MII_ClauseStruct : public jx::triggers::packetbus::PacketClauseStruct<MII_TrigObj>
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit MII_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true,
                              bool olderEncoding = false);

    // Signals 0-39; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    // A phase delay in ps as (fine, coarse) clock steps at the structure's sample rate.
    void SplitPhaseDelay(int64_t picoseconds, int &fine, int &coarse) const;
    static void SplitPhaseDelayAt(uint64_t sampleRate, int64_t picoseconds, int &fine, int &coarse);
    // 300 ns in sample periods, as +492 holds it.
    static uint8_t Periods300ns(uint64_t sampleRate);

    bool m_fInitialised = false;
    bool m_fFalseCarrier = false;
    bool m_fCarrierExtend = false;
    bool m_fCarrierExtendErr = false;
    bool m_fEndOfFrame = false;
    bool m_fStartOfFrame = false;
    bool m_fCollision = false;
    bool m_fRisingErrorPin = false;
    bool m_fCrcErr = false;
    bool m_fFrameErr = false;
    bool m_fFormatErr = false;
    bool m_fTransmit = false;
    bool m_fReceive = false;
    bool m_fRmiiClockX10 = false;
    bool m_fClockLatch = false;   // falling edge
    bool m_fRgmii = false;
    bool m_fGmii = false;
    bool m_fRmii = false;
    bool m_fMii = false;
    uint64_t m_u64SampleRate = 0;
    int64_t m_i64PhaseDelay = 0;  // sample periods
    const bool m_fOlderEncoding;
};
