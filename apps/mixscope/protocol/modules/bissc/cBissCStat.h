#pragma once
// The BiSS-C module's statistics: the root "BiSS-C Bus", then per register address a group of
// three entries (the address head with its data-length sub-list, "Read" and "Write"), in the
// order the addresses first appear. Each counts the accesses, the data bytes moved and the
// record numbers; commands are not counted.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cBissCStat : public cProtocolStat
{
public:
    explicit cBissCStat(PAProtocolSession *session);
    ~cBissCStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // The start of one register access to a 7-bit address.
    void CountAddress(uint32_t address);
    // One data byte, as the reader stores it: 0x8000 | byte written, 0x4000 | byte read.
    void CountDataByte(uint32_t entry);
    // The data length of the access that just ended.
    void CountLength();

    // The data-length sub-list of an address head: "Data", "Length" and the five sizes.
    static std::shared_ptr<PAStatList> MakeSizeList();

    int32_t m_iRecord = 0;   // the number of the record the counts go to (kept by the reader)

private:
    int m_iGroup = -1;         // top-level index of the current address head
    uint16_t m_u16Groups = 0;  // address groups in the tree
    bool m_bFirstByte = false; // the access's first data byte is still to come
    int32_t m_iBytes = 0;      // data bytes of the current access
};
