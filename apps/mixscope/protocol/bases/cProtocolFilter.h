#pragma once
// Base of every protocol module's record filter. The filter's settings are one flat block that
// begins with its 32-bit size and the filter-on byte at offset 4; the block lives inside the
// module's filter object, and is stored and archived like the parameter block.

#include <cstdint>

class PAProtocolSession;
struct PAReportRecord;

class cProtocolFilter
{
public:
    static constexpr int kOnOffset = 4;

    // block: the module's filter block (its size word set by ResetBlock), or null.
    cProtocolFilter(PAProtocolSession *session, uint8_t *block);
    virtual ~cProtocolFilter();

    // Takes a stored block of the same size; false for null, no block or another size.
    virtual bool LoadFilter(const uint8_t *block);
    // Called once before a run of record tests (a module may build a search pattern here).
    virtual void PrepareFilter(int table) = 0;
    virtual bool RecordPasses(const PAReportRecord *record, int table) = 0;

    // Copies the block out: its size, or 0 (nothing copied) without a block or when n is short.
    int SaveBlock(uint8_t *buffer, int n) const;
    // Zeroes size bytes of the block and writes size into its size word.
    void ResetBlock(int size);
    // The filter-on byte; false without a block.
    bool IsEnabled() const;
    int BlockSize() const;

protected:
    uint8_t *m_pBlock;
    PAProtocolSession *m_pSession;
};
