/*
 * Turns a stream of characters into whole telegrams. The first character picks a field table, and
 * m_next walks that table, resting on the data field while its bytes arrive. The records wait in
 * fixed arrays until the table's end, when codes and positions move to their stores together.
 * ResetFrame abandons a telegram that is still open.
 */
#include "plugins/dec_profibus/ProfiBusFrames.h"

namespace ProfiBus {

void FrameAssembler::ResetFrame()
{
    m_open = false;
    m_type = 0;
    m_format = nullptr;
    m_next = 0;
    m_duExpected = 0;
    m_duCount = 0;
    m_count = 0;
}

void FrameAssembler::add(uint32_t code, int64_t position)
{
    if (m_count < kMaxRecords) {
        m_codes[m_count] = code;
        m_positions[m_count] = position;
        ++m_count;
    }
}

void FrameAssembler::write()
{
    m_stores.Codes().AppendEach(m_codes, m_count);
    m_stores.Positions().AppendEach(m_positions, m_count);
    // The reset comes last because it clears the count both appends rely on.
    ResetFrame();
}

void FrameAssembler::FrameByte(int64_t position, uint8_t byte, bool parityError, bool stopError)
{
    static const Field kSd1[] = {kSd, kDa, kSa, kFc, kFcs, kEd, kEnd};
    static const Field kSd2[] = {kSd, kLe, kLer, kSdr, kDa, kSa, kFc, kDu, kFcs, kEd, kEnd};
    static const Field kSd3[] = {kSd, kDa, kSa, kFc, kDu, kFcs, kEd, kEnd};
    static const Field kSd4[] = {kSd, kDa, kSa, kEnd};
    const uint32_t errors = (parityError ? kParityErrorBit : 0) | (stopError ? kStopErrorBit : 0);
    if (!m_open) {
        switch (byte) {
        case 0x10: m_type = kSd1Frame; m_format = kSd1; break;
        case 0x68: m_type = kSd2Frame; m_format = kSd2; break;
        case 0xA2: m_type = kSd3Frame; m_format = kSd3; m_duExpected = 8; break;
        case 0xDC: m_type = kSd4Frame; m_format = kSd4; break;
        case 0xE5:
            // A short acknowledgement is a whole telegram.
            m_count = 0;
            add(kScFrame | kSdBit | byte | errors, position);
            write();
            return;
        default:
            return; // no start delimiter: no record
        }
        m_open = true;
        m_count = 0;
        m_duCount = 0;
        add(m_type | kSdBit | byte | errors, position);
        m_next = 1;
        return;
    }
    const Field f = field();
    uint32_t code = m_type | byte | errors;
    switch (f) {
    case kLe:
    case kLer:
        code |= kLeBit;
        // LE also counts DA, SA and FC, hence the 3: an LE of 5 leaves two DU bytes. The repeated
        // LE overwrites the first.
        m_duExpected = int32_t(byte) - 3;
        break;
    // A wrong byte here loses its value and frame type but still fills its field, so the telegram
    // goes on.
    case kSdr: code = byte == 0x68 ? code | kSdBit : kUnknownBit | errors; break;
    case kDa: code |= kDaBit; break;
    case kSa: code |= kSaBit; break;
    case kFc: code |= kFcBit; break;
    case kDu: code |= kDuBit; ++m_duCount; break;
    case kFcs: code |= kFcsBit; break;
    case kEd: code = byte == 0x16 ? code | kEdBit : kUnknownBit | kNotEndBit | errors; break;
    default: break;
    }
    add(code, position);
    // With two DU bytes expected, the first returns here and the second moves on to the FCS.
    if (f == kDu && m_duCount < m_duExpected)
        return;
    ++m_next;
    // A DU part of no length: the FCS follows the FC.
    if (field() == kDu && m_duExpected <= 0)
        ++m_next;
    if (field() == kEnd)
        write();
}

} // namespace ProfiBus
