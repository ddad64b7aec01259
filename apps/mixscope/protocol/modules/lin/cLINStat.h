#pragma once
// The LIN module's statistics: one node per protected identifier in first-seen order, each
// counting its frames, with a "Data Cnt" node counting the later bytes of those frames; a
// placeholder "ID" until the first identifier arrives.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>
#include <cstring>

class cLINStat : public cProtocolStat
{
public:
    explicit cLINStat(PAProtocolSession *session);
    ~cLINStat() override;

    void ResetTree() override;
    void ResetCounters() override {}

    // A frame's protected identifier.
    void AddPid(uint8_t pid);
    // A byte after the identifier of a frame of pid.
    void AddDataByte(uint8_t pid);

    int32_t m_iRecordNumber = 0;   // the index the current frame's record will get
    int32_t m_iPidCount = 0;       // identifier nodes (1 for the placeholder)

private:
    int FindPid(uint8_t pid) const { return m_position[pid]; }

    // List position of each protected identifier's node, -1 for none; every byte of a frame
    // looks its node up.
    int16_t m_position[256];
};
