#pragma once
// The DUZ3 register model of one protocol session: one register set per regulator address (0 to
// 63) with its type, last power-state indicator and VID and one description object per register
// and telemetry index, plus the four items of the capture-word reader's state the descriptions
// share (the current SVD and SVT addresses and whether an SVD or an SVT packet is open).
//
// The decode thread writes the reader's fields while the GUI thread's descriptions read them
// and write the sets, so the four fields and the revision are atomics and the sets are guarded.

#include "common/duz3/DUZ3VRRegisters.h"

#include <QMutex>

#include <atomic>
#include <cstdint>
#include <memory>

class DUZ3RegisterMap
{
public:
    static constexpr int kVrCount = 64;

    // 64 sets, set i by Init (i, type 0, revision 1).
    DUZ3RegisterMap();

    // The set of an address below 64, else null. Callers that use a set hold Lock().
    DUZ3VRRegisters *GetVR(unsigned address);
    QMutex &Lock() { return m_lock; }

    // Takes the guard itself: called at capture start on the decode thread, and by the
    // descriptions (without the guard held) when the revision was changed in the settings since.
    void SetRevision(int revision);
    int Revision() const { return m_iRevision.load(std::memory_order_relaxed); }

    void SetSVDAddress(int32_t a) { m_iSvdAddress.store(a, std::memory_order_relaxed); }
    int32_t GetSVDAddress() const { return m_iSvdAddress.load(std::memory_order_relaxed); }
    void SetSVTAddress(int32_t a) { m_iSvtAddress.store(a, std::memory_order_relaxed); }
    int32_t GetSVTAddress() const { return m_iSvtAddress.load(std::memory_order_relaxed); }
    void SetSVDOpen(bool open) { m_bSvdOpen.store(open, std::memory_order_relaxed); }
    bool IsSVDOpen() const { return m_bSvdOpen.load(std::memory_order_relaxed); }
    void SetSVTOpen(bool open) { m_bSvtOpen.store(open, std::memory_order_relaxed); }
    bool IsSVTOpen() const { return m_bSvtOpen.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> m_iSvdAddress{0};
    std::atomic<int32_t> m_iSvtAddress{-1};
    std::atomic<bool> m_bSvdOpen{false};
    std::atomic<bool> m_bSvtOpen{false};
    std::atomic<int32_t> m_iRevision{1};
    QMutex m_lock;
    std::unique_ptr<DUZ3VRRegisters> m_sets[kVrCount];
};
