#pragma once
// The DALI module's statistics: six top nodes by frame class (short address, group, broadcast,
// special command, response, error), each with one child per command number, response byte or
// error value, counting the frames and the record positions they were counted at.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cDALIStat : public cProtocolStat
{
public:
    enum Kind { kShort = 0, kGroup = 1, kBroadcast = 2, kSpecialCommand = 3, kResponse = 4, kError = 5 };

    explicit cDALIStat(PAProtocolSession *session);
    ~cDALIStat() override;

    void ResetTree() override;
    void ResetCounters() override {}

    // One frame of a kind with its value.
    void Count(uint32_t value, int kind);

    int32_t m_iRecord = 0;   // the record position (kept by the reader)

private:
    void buildTree();
};
