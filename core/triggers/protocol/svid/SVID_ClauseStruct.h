#pragma once
// The SVID trigger (TrigType 24; trigger id 4125 in the oscilloscope program) as a clause
// structure: eight packet conditions, the framework's counters and timers, the SCLK, SDATA,
// Alert and AUX channels, the parity-error trigger and the line options.
//
// Record bytes (little-endian): 112 Alert line in use, 121 AUX line in use, 231 bit k condition
// k enabled; 329/333/337/341 SCLK, SDATA, Alert and AUX channels (i32); 345 bit 7 always set,
// bit 1 parity error (the other bits carried); 346-357 six u16 parameters (346 and 352 0,
// 348 and 354 0xFFFF after every store, 350 and 356 carried); 360 + 8 k condition k.

#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/svid/VRBusFamily.h"

#include <cstdint>

class SVID_TrigObj;

namespace jx::triggers::svid {
constexpr int kSclkOffset = 329;
constexpr int kFlagsOffset = 345;
constexpr int kParamOffset = 346;
constexpr int kParamSize = 12;
constexpr int kAlertUsedOffset = 112;
constexpr int kAuxUsedOffset = 121;
constexpr int kFwBlockSize = 216;
constexpr int kSignalCount = 4;
// SCLK, SDATA, Alert and AUX in header bytes 8-11; record bytes 345-359 and the eight conditions
// behind the program; the trigger-channel list in that order.
const kit::FamilyDescriptor &SvidFamily();
} // namespace jx::triggers::svid

class SVID_ClauseStruct : public jx::triggers::vrbus::VRClauseStruct<SVID_TrigObj, jx::triggers::svid::kSignalCount>
{
public:
    using VRClauseStruct::VRClauseStruct;



    bool m_fParity = false;
    bool m_fAlertUsed = false;
    bool m_fAuxUsed = false;
    uint16_t m_params[jx::triggers::svid::kParamSize / 2] = {}; // record bytes 346-357

protected:
    void LoadLineOptions(const jx::triggers::kit::RecordView &view) override;
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(const jx::triggers::kit::RecordView &view) override;
};
