#pragma once
// The LIN module's record filter: its 56-byte block describes records to hide (an identifier,
// a protected identifier, a data byte); the texts last applied in the filter widget are kept
// beside it for the widget, not stored.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace LINFilterBlock {
constexpr int kSize = 56;
constexpr int kIdOn = 40;      // byte
constexpr int kPidOn = 41;     // byte
constexpr int kDataOn = 42;    // byte
constexpr int kId = 44;        // i32
constexpr int kPid = 48;       // i32
constexpr int kData = 52;      // i32
} // namespace LINFilterBlock

class cLINFilter : public cProtocolFilter
{
public:
    enum Text { kIdText = 0, kPidText = 1, kDataText = 2 };

    explicit cLINFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 56 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

    QString m_texts[3];

private:
    uint8_t m_block[LINFilterBlock::kSize] = {};
};
