#pragma once
// The DUZ3 register model of one protocol session: per regulator address (0 to 63) the type,
// the last power-state indicator and the last VID the descriptions stored, plus the four items
// of the capture-word reader's state the descriptions share (the current SVD and SVT addresses
// and whether an SVD or an SVT packet is open).
//
// The decode thread writes the reader's fields while the GUI thread's descriptions read them
// and write the sets, so the four fields and the revision are atomics and the sets are guarded.

#include <QMutex>

#include <atomic>
#include <cstdint>

class DUZ3VRRegisters
{
public:
    void Init(int index, int type, int revision);
    void SetType(int type) { m_iType = type; }
    void SetPowerState(int indicator) { m_iPowerState = indicator; }
    void SetVID(int code) { m_iVid = code; }
    int Index() const { return m_iIndex; }
    int Type() const { return m_iType; }
    int Revision() const { return m_iRevision; }
    void SetRevision(int revision) { m_iRevision = revision; }
    int PowerState() const { return m_iPowerState; }
    int VID() const { return m_iVid; }

    // The copy contract of the field texts: copied with its terminator only when its length is
    // less than the capacity; the length stored when asked for. False when there is no text.
    bool GetPowerStateText(char *out, int capacity, int *length) const;
    bool GetVIDText(char *out, int capacity, int *length) const;

private:
    int32_t m_iIndex = 0;
    int32_t m_iType = 0;
    int32_t m_iRevision = 1;
    int32_t m_iPowerState = 0;
    int32_t m_iVid = 0;
};

class DUZ3RegisterMap
{
public:
    static constexpr int kVrCount = 64;

    DUZ3RegisterMap();

    // The set of an address below 64, else null. Callers that use a set hold Lock().
    DUZ3VRRegisters *GetVR(unsigned address);
    QMutex &Lock() { return m_lock; }

    // Takes the guard itself: called at capture start on the decode thread.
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
    DUZ3VRRegisters m_sets[kVrCount];
};
