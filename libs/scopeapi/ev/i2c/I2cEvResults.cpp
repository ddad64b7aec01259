// What the I2C test reports of its result lists: the counts of evaluated and failed
// acquisitions, and the clearing of a run's results.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

int I2C_EV::GetTestCount()
{
    int32_t count = std::max<int32_t>(0, m_iAcquisitionIdx);
    for (const QList<EV_PACKET_RESULT> &list : m_resultLists)
        for (const EV_PACKET_RESULT &r : list)
            count = std::max(count, int32_t(uint32_t(uint64_t(r.acquisition))));
    return count;
}

int I2C_EV::GetTestFailCount()
{
    QSet<int32_t> failed;
    for (const QList<EV_PACKET_RESULT> &list : m_resultLists)
        for (const EV_PACKET_RESULT &r : list)
            if (r.packet >= 0 && r.pass == 0)
                failed.insert(int32_t(uint32_t(uint64_t(r.acquisition))));
    return failed.size();
}

void I2C_EV::ClearResult()
{
    m_paramEnabled.fill(0);
    for (QList<EV_PACKET_RESULT> &list : m_resultLists)
        list.clear();
    m_snapshotTaken = false;
    m_iAcquisitionIdx = 0;
    m_acqMirror = -1;
    if (!ClearTmpFiles())
        qWarning() << "[EV] ClearTmpFiles failed in I2C_EV::ClearResult";
}
