#pragma once
// The SVI2 trigger (TrigType 26; trigger id 4123 in the oscilloscope program) as a clause
// structure: eight packet conditions, the framework's counters and timers, the SVC, SVD, SVT and
// AUX channels, the line options and the two packet-error triggers.
//
// Record bytes (little-endian): 112 SVT line used, 113 AUX line used, 231 bit k condition k
// enabled; 329/333/337/341 SVC, SVD, SVT and AUX channels (i32); 345 options A (bit 1 SVT line,
// bit 5 no condition compares anything, bits 0, 3 and 6 carried as found), 346 options B (bit 0
// SVD packet error, bit 1 SVT packet error); 348 + 18 k condition k.

#include "core/triggers/protocol/kit/FamilyDescriptor.h"
#include "core/triggers/protocol/svid/VRBusFamily.h"

#include <cstdint>

class SVI2_TrigObj;

namespace jx::triggers::svi2 {
constexpr int kSvcOffset = 329;
constexpr int kOptionsAOffset = 345;
constexpr int kOptionsBOffset = 346;
constexpr int kFwBlockSize = 284;
constexpr int kSignalCount = 4;
enum Signal : int
{
    kSvc = 0,
    kSvd = 1,
    kSvt = 2,
    kAux = 3,
};
// SVC, SVD, SVT and AUX in header bytes 8-11, remapped in the dialog's mode; record bytes
// 345-347 and the eight conditions behind the program; the trigger-channel list in that order.
const kit::FamilyDescriptor &Svi2Family();
} // namespace jx::triggers::svi2

class SVI2_ClauseStruct : public jx::triggers::vrbus::VRClauseStruct<SVI2_TrigObj, jx::triggers::svi2::kSignalCount>
{
public:
    using VRClauseStruct::VRClauseStruct;



    bool m_fOption0 = false;     // byte 345 bits 0, 3, 6: no control, carried as found
    bool m_fSvtOption = false;   // byte 345 bit 1
    bool m_fOption3 = false;
    bool m_fOption6 = false;
    bool m_fSvdError = false;    // byte 346 bit 0
    bool m_fSvtError = false;    // byte 346 bit 1
    bool m_fSvtUsed = false;     // byte 112
    bool m_fAuxUsed = false;     // byte 113

protected:
    void StoreOptions(jx::triggers::kit::RecordView &view) override;
    void LoadOptions(const jx::triggers::kit::RecordView &view) override;
};
