#include "apps/mixscope/protocol/modules/lin/cLINStat.h"

#include <QMutexLocker>

#include <cstdio>

cLINStat::cLINStat(PAProtocolSession *session) : cProtocolStat(session) { std::memset(m_position, 0xFF, sizeof m_position); }

cLINStat::~cLINStat()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
}

void cLINStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    PAStatItem placeholder;
    placeholder.id = int16_t(0xFFFF);
    placeholder.SetName("ID");
    m_tree.append(placeholder);
    m_iPidCount = 1;
    std::memset(m_position, 0xFF, sizeof m_position);
}

void cLINStat::AddPid(uint8_t pid)
{
    QMutexLocker lock(&m_lock);
    if (!m_tree.isEmpty() && m_tree.first().id == int16_t(0xFFFF)) {
        ClearTree(m_tree);
        m_iPidCount = 0;
        std::memset(m_position, 0xFF, sizeof m_position);
    }
    int at = FindPid(pid);
    if (at < 0) {
        PAStatItem node;
        node.id = 1;
        char name[16];
        std::snprintf(name, sizeof name, "PID: %04X", unsigned(pid));
        node.SetName(name);
        node.key = pid;
        node.value1 = 0;
        PAStatItem count;
        count.id = 2;
        count.SetName("Data Cnt");
        count.value1 = 0;
        node.children = std::make_shared<PAStatList>();
        node.children->append(count);
        m_tree.append(node);
        ++m_iPidCount;
        at = m_tree.size() - 1;
        m_position[pid] = int16_t(at);
    }
    PAStatItem &node = m_tree[at];
    ++node.value1;
    node.records.append(m_iRecordNumber);
}

void cLINStat::AddDataByte(uint8_t pid)
{
    QMutexLocker lock(&m_lock);
    const int at = FindPid(pid);
    if (at < 0)
        return;
    PAStatItem &node = m_tree[at];
    if (!node.children || node.children->isEmpty())
        return;
    PAStatItem &count = (*node.children)[0];
    ++count.value1;
    count.records.append(m_iRecordNumber);
}
