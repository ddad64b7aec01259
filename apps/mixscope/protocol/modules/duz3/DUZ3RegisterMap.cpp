/*
 * Creates the register sets of all addresses up front, so a lookup is only a range check and a
 * set's pointer stays the same for the map's lifetime.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3RegisterMap.h"

DUZ3RegisterMap::DUZ3RegisterMap()
{
    for (int i = 0; i < kVrCount; ++i) {
        m_sets[i] = std::make_unique<DUZ3VRRegisters>();
        m_sets[i]->Init(i, 0, 1);
    }
}

DUZ3VRRegisters *DUZ3RegisterMap::GetVR(unsigned address)
{
    // A negative address turns into a large unsigned value and gives null, as with the initial SVT
    // address of -1.
    return address < unsigned(kVrCount) ? m_sets[address].get() : nullptr;
}

void DUZ3RegisterMap::SetRevision(int revision)
{
    // The mutex is not recursive: a caller already holding Lock() would deadlock here.
    QMutexLocker guard(&m_lock);
    m_iRevision.store(revision, std::memory_order_relaxed);
    for (auto &set : m_sets)
        set->SetRevision(revision);
}
