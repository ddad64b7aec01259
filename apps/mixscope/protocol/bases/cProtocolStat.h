#pragma once
// Base of every protocol module's statistics: a tree of PAStatItem nodes (one root named after
// the bus), a second list for the module's own use, and the lock both threads take around them.

#include "apps/mixscope/protocol/bases/PAStatItem.h"

#include <QMutex>

#include <atomic>
#include <cstdint>

class PAProtocolSession;

class cProtocolStat
{
public:
    explicit cProtocolStat(PAProtocolSession *session);
    virtual ~cProtocolStat();
    cProtocolStat(const cProtocolStat &) = delete;
    cProtocolStat &operator=(const cProtocolStat &) = delete;

    // Rebuilds the tree to its initial form.
    virtual void ResetTree() = 0;
    virtual void ResetCounters() = 0;

    // Frees the nested children lists (those no other holder shares) and empties the list.
    static void ClearTree(PAStatList &list) { PAClearStatTree(list); }

    PAStatList *Tree() { return &m_tree; }
    QMutex &Lock() { return m_lock; }
    bool IsClosing() const { return m_iClosing.load() != 0; }

protected:
    PAStatList m_tree;
    PAStatList m_own;
    PAProtocolSession *m_pSession;
    QMutex m_lock;
    std::atomic<int32_t> m_iClosing{0};
    int32_t m_iValue = 0;
};
