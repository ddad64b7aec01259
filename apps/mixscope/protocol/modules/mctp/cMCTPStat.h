#pragma once
// The statistics of one MCTP table: the root "MCTP Bus" and below it nodes found by key among
// their parent's children (created as the last child when missing). Every node on a record's
// path counts the record (value1), adds its bytes (value2) and keeps the record number.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QString>

#include <cstdint>
#include <utility>

class cMCTPStat : public cProtocolStat
{
public:
    explicit cMCTPStat(PAProtocolSession *session);
    ~cMCTPStat() override;

    void ResetTree() override;
    void ResetCounters() override { ResetTree(); }

    // One packet of the first table.
    void CountPacket(int kind, int address, bool read, int values, int32_t record, bool mctp, int type,
                     const QString &typeText);
    // One message of the second table, and a message with a PEC error.
    void CountMessage(int type, int bodyLength, int32_t code, const QString &name, int32_t record);
    void CountPecError(int type, int32_t record);

private:
    using Step = std::pair<uint32_t, QString>;
    // Counts the path below the root; bytes < 0 leaves the byte counts alone.
    void countPath(const Step *path, int depth, int bytes, int32_t record);
};
