#pragma once
// The PROFIBUS module's statistics: the root "ProfiBus", then one entry per telegram kind seen
// (by start delimiter, in the order of first appearance) counting telegrams and bytes, each with
// its field nodes (Frame, LE, LEr, DA, SA, FC, DU, FCS, ED) counted when an end mark closes a
// telegram of the kind's length.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cProfiBusStat : public cProtocolStat
{
public:
    enum Field { Frame = 0, LE, LEr, DA, SA, FC, DU, FCS, ED, kFields };

    explicit cProfiBusStat(PAProtocolSession *session);
    ~cProfiBusStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    void OnFrameStart(uint8_t first);
    void OnFrameByte(uint8_t first, uint8_t byte);
    void OnFrameEnd(uint8_t first);
    static std::shared_ptr<PAStatList> NewFieldList();

    int32_t m_iRecord = 0;   // the records in the first list (kept by the reader)
    int32_t Kinds() const { return m_iKinds; }

private:
    void count(PAStatItem &node, int32_t by = 1);

    int32_t m_iKinds = 0;
    int32_t m_iCurrent = 0;
    uint32_t m_uLater = 0;
};
