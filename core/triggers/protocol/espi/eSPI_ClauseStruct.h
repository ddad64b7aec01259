#pragma once
// The eSPI trigger (TrigType 22) as a clause structure: eight packet conditions, the
// framework's counters and timers, and the bus options (I/O mode, Alert source, CRC checking,
// the five protocol error triggers, tCLQV) encoded into its copy of a ClauseTrigRecord.
//
// Record bytes of the eSPI trigger (little-endian):
//   112 tCLQV in ns (s32); 116/124/132/140 + i the editor's command cycle, op-code type,
//   response type and response cycle indexes of condition i; 231 bit i condition i enabled;
//   329 + 4 s the channel of signal s (SCLK, CS#, I/O 0-3, Alert); 357-363 the parameter bytes
//   copied into the block (357 and 362 delay codes, 358 options, 359 error triggers, 360 0x10,
//   361 20 ns in sample periods); 364 + 55 i the condition entries.
//
// The oscilloscope program's older encoding (scopeVariant): +358 bit 4 set means no CRC check,
// and the tCLQV code goes into +357 alone as (eighths << 4) | (whole & 0x0F).

#include "core/triggers/protocol/espi/PacketBusFamily.h"
#include "core/triggers/protocol/kit/FamilyDescriptor.h"

#include <cstdint>

class eSPI_TrigObj;

namespace jx::triggers::espi {
constexpr int kTclqvOffset = 112;
constexpr int kCmdCycleOffset = 116;
constexpr int kOpCodeTypeOffset = 124;
constexpr int kRespTypeOffset = 132;
constexpr int kRespCycleOffset = 140;
constexpr int kEnableOffset = 231;
constexpr int kChannelOffset = 329;
constexpr int kSignalCount = 7;
constexpr int kParamOffset = 357;
constexpr int kParamBytes = 7;
constexpr int kDelayCodeOffset = 357;
constexpr int kOptionsOffset = 358;
constexpr int kErrorOffset = 359;
constexpr int kFixedOffset = 360;
constexpr uint8_t kFixedValue = 0x10;
constexpr int k20nsOffset = 361;
constexpr int kDelayCode2Offset = 362;
constexpr int kEntryOffset = 364;
constexpr int kEntrySize = 55;
constexpr int kFwBlockSize = 584;
enum Signal : int
{
    kSclk = 0,
    kCs = 1,
    kIo0 = 2,
    kIo1 = 3,
    kIo2 = 4,
    kIo3 = 5,
    kAlert = 6,
};
enum IoMode : int
{
    kSingle = 0,
    kDual = 1,
    kQuad = 2,
};
// The block: seven channels in header bytes 8-14, the parameter bytes and the entries behind
// the program; the trigger-channel list in signal order.
const kit::FamilyDescriptor &ESpiFamily();

// A delay in ps as whole sample periods (rounded toward minus infinity) and eighths of a period
// at the rate (already through RoundSampleRate). A rate whose period is below 8 ps gives 0 and 0.
void SplitDelay(int64_t sampleRate, int64_t delayPs, int &eighths, int &whole);
// (eighths << 5) | (whole & 0x1F).
uint8_t DelayCode(int64_t sampleRate, int64_t delayPs);
} // namespace jx::triggers::espi

// The function the protocol analyser's eSPI module shares with the trigger.
void eSPI_SplitDelay(int64_t sampleRate, int64_t delayPs, int &eighths, int &whole);

class eSPI_ClauseStruct : public jx::triggers::packetbus::PacketClauseStruct<eSPI_TrigObj>
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit eSPI_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true,
                               bool scopeVariant = false);

    // Signals 0-6; others are ignored and read -1.
    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;


    bool m_fInitialised = false;
    int m_iIoMode = jx::triggers::espi::kSingle;
    bool m_fAlertFromPin = false;
    bool m_fCrcCheckDisabled = false;
    int m_iTclqvNs = 15;
    bool m_fFormatErr = false;
    bool m_fOpCodeErr = false;
    bool m_fRespErr = false;
    bool m_fStatusErr = false;
    bool m_fCrcErr = false;
    int m_iChannels[jx::triggers::espi::kSignalCount] = {};
    const bool m_fScopeVariant;
};
