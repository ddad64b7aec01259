#pragma once
// The PROFIBUS FDL frame assembler: the line decoder's characters grouped into telegrams by
// their start delimiter (SD1 10h, SD2 68h, SD3 A2h, SD4 DCh, SC E5h), each character given a
// record code that names its field, and each telegram's records written to the stores once all
// its fields arrived. A telegram the capture cuts off writes nothing.
//
// Record codes: bits 0-7 the character; one field bit (SD 0x100, LE/LEr 0x200, DA 0x400,
// SA 0x800, FC 0x1000, DU 0x8000, FCS 0x10000, ED 0x20000); the character's stop error 0x100000
// and parity error 0x200000; the frame type (SC 0x8000000, SD4 0x10000000, SD3 0x20000000,
// SD2 0x40000000, SD1 0x80000000). An Unknown record (0x80000: a repeated SD2 delimiter other
// than 68h, or with 0x800000 a character in the ED place other than 16h) carries only its error
// bits. Code 0 is a gap record between telegrams (no label).

#include "plugins/framework/export/paBuildReport.h"

#include <cstdint>

namespace ProfiBus {

constexpr uint32_t kSdBit = 0x100;
constexpr uint32_t kLeBit = 0x200;
constexpr uint32_t kDaBit = 0x400;
constexpr uint32_t kSaBit = 0x800;
constexpr uint32_t kFcBit = 0x1000;
constexpr uint32_t kDuBit = 0x8000;
constexpr uint32_t kFcsBit = 0x10000;
constexpr uint32_t kEdBit = 0x20000;
constexpr uint32_t kUnknownBit = 0x80000;
constexpr uint32_t kStopErrorBit = 0x100000;
constexpr uint32_t kParityErrorBit = 0x200000;
constexpr uint32_t kNotEndBit = 0x800000;
constexpr uint32_t kScFrame = 0x8000000;
constexpr uint32_t kSd4Frame = 0x10000000;
constexpr uint32_t kSd3Frame = 0x20000000;
constexpr uint32_t kSd2Frame = 0x40000000;
constexpr uint32_t kSd1Frame = 0x80000000;
constexpr uint32_t kGapRecord = 0;

class FrameAssembler
{
public:
    // The stores the finished telegrams go to.
    explicit FrameAssembler(paBuildReport &stores) : m_stores(stores) {}

    void ResetFrame();
    bool FrameOpen() const { return m_open; }
    // One character; position is where the line decoder puts its end.
    void FrameByte(int64_t position, uint8_t byte, bool parityError, bool stopError);

private:
    enum Field : uint8_t { kSd, kLe, kLer, kSdr, kDa, kSa, kFc, kDu, kFcs, kEd, kEnd };
    void add(uint32_t code, int64_t position);
    void write();
    Field field() const { return m_format[m_next]; }

    paBuildReport &m_stores;
    bool m_open = false;
    uint32_t m_type = 0;       // the frame type bit
    const Field *m_format = nullptr;
    int m_next = 0;            // the next field of the format not yet received
    int32_t m_duExpected = 0;  // DU bytes the format wants (LE - 3 for SD2, 8 for SD3)
    int32_t m_duCount = 0;
    // The telegram's records in the order of its format: at most SD, LE, LEr, SDr, DA, SA, FC, 252
    // DU bytes, FCS and ED.
    static constexpr int kMaxRecords = 9 + 256;
    uint32_t m_codes[kMaxRecords] = {};
    int64_t m_positions[kMaxRecords] = {};
    int m_count = 0;
};

} // namespace ProfiBus
