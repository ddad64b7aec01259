#pragma once
// The SPI module's record filter: its 1084-byte block holds up to 128 byte patterns per lane
// (a record containing one is hidden, or with "Not" every record without one), and a lane whose
// records are all hidden.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <QString>

#include <cstdint>

namespace SPIFilterBlock {
constexpr int kSize = 1084;
constexpr int kMaxPatterns = 128;
constexpr int kSdiPatterns = 44;     // 128 x i32
constexpr int kSdoPatterns = 556;    // 128 x i32
constexpr int kSdiCount = 1068;      // i32
constexpr int kSdoCount = 1072;      // i32
constexpr int kSdiTest = 1076;       // byte
constexpr int kSdoTest = 1077;       // byte
constexpr int kSdiNot = 1078;        // byte
constexpr int kSdoNot = 1079;        // byte
constexpr int kHide = 1080;          // i32: 0 none, 1 SDI, 2 SDO
inline int Patterns(int lane) { return lane ? kSdoPatterns : kSdiPatterns; }
inline int Count(int lane) { return lane ? kSdoCount : kSdiCount; }
inline int Test(int lane) { return lane ? kSdoTest : kSdiTest; }
inline int Not(int lane) { return lane ? kSdoNot : kSdiNot; }
} // namespace SPIFilterBlock

class cSPIFilter : public cProtocolFilter
{
public:
    explicit cSPIFilter(PAProtocolSession *session);

    // Null resets the block; otherwise a stored block of 1084 bytes only.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    // True: the record is shown.
    bool RecordPasses(const PAReportRecord *record, int table) override;

    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

    // The pattern texts last applied, for the filter widget (not part of the block).
    QString m_texts[2];

private:
    uint8_t m_block[SPIFilterBlock::kSize] = {};
};
