#include "apps/mixscope/protocol/bases/cProtocolStat.h"

cProtocolStat::cProtocolStat(PAProtocolSession *session) : m_pSession(session) {}

cProtocolStat::~cProtocolStat()
{
    m_iClosing = 1;
    QMutexLocker lock(&m_lock);
    ClearTree(m_own);
    ClearTree(m_tree);
}
