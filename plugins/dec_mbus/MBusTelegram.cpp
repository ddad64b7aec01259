/*
 * Turns received characters into field words, one a character, with two nested state machines.
 * FrameStep follows the telegram by m_kind and m_position and passes the user-data bytes of long
 * frames to ApplicationStep, which picks an item by the CI field, from a table or through
 * recordStep. Characters must come in the order received, and PromoteRequested must be read before
 * the next FrameStep, which clears it. The record state is separate from the frame state, so
 * closing a telegram leaves it as it was.
 */
#include "plugins/dec_mbus/MBusTelegram.h"

namespace MBus {

namespace {

// Fixed data respond (CI 73h, 77h): user-data bytes 0..15.
constexpr uint8_t kFixedItems[16] = {kIdent1,        kIdent2,        kIdent3,        kIdent4,
                                     kAccessNumber,  kFixedStatus,   kMediumUnitLow, kMediumUnitHigh,
                                     kCounter1Byte1, kCounter1Byte2, kCounter1Byte3, kCounter1Byte4,
                                     kCounter2Byte1, kCounter2Byte2, kCounter2Byte3, kCounter2Byte4};
// The 12-byte header of a variable data respond (CI 72h, 76h).
constexpr uint8_t kHeaderItems[12] = {kIdent1,          kIdent2,         kIdent3,   kIdent4,
                                      kManufacturerLow, kManufacturerHigh, kVersion, kMedium,
                                      kAccessNumber,    kStatus,         kSignature1, kSignature2};
// Data send (CI 51h, 55h) records whose data bytes carry an address: DIF 0Ch / VIF 79h and the
// enhanced identification of DIF 07h / VIF 79h.
constexpr uint8_t kSendIdentItems[4] = {kIdent1, kIdent2, kIdent3, kIdent4};
constexpr uint8_t kEnhancedItems[8] = {kIdent1,          kIdent2,           kIdent3,     kIdent4,
                                       kManufacturerLow, kManufacturerHigh, kEnhancedId7, kMedium};
constexpr uint8_t kFabricationItems[4] = {kFabrication1, kFabrication2, kFabrication3, kFabrication4};

bool variableRespond(int32_t ci) { return ci == 0x72 || ci == 0x76; }
bool dataSend(int32_t ci) { return ci == 0x51 || ci == 0x55; }

uint32_t field(FieldKind kind) { return uint32_t(kind) << kKindShift; }

} // namespace

// The low four bits choose the length; the extension bit and the other high bits play no part. 8Ch
// gives index 12 and so 4 bytes.
int32_t DifDataLength(uint8_t dif)
{
    static constexpr int8_t kLength[16] = {0, 1, 2, 3, 4, 4, 6, 8, 0, 1, 2, 3, 4, -1, 6, 0};
    return kLength[dif & 0xF];
}

// Three of the ranges count from their own base: C4h gives 4 and E8h gives 8, while 14h is the
// plain count 20. From F0h up the result is 0, which makes recordStep end the record at once.
int32_t LvarLength(uint8_t lvar)
{
    if (lvar < 0xC0)
        return lvar;
    if (lvar < 0xD0)
        return lvar - 0xC0;
    if (lvar < 0xE0)
        return lvar - 0xD0;
    if (lvar < 0xF0)
        return lvar - 0xE0;
    return 0;
}

void TelegramParser::resetFrame()
{
    m_kind = 0;
    m_position = 0;
    m_length = 0;
    m_c = m_a = m_ci = 0;
    m_sum = 0;
}

// Clearing the kind is enough, because the next start character sets position, length and sum
// afresh.
void TelegramParser::CloseFrame()
{
    m_kind = 0;
}

uint32_t TelegramParser::FrameStep(uint32_t character)
{
    const uint8_t b = uint8_t(character);
    m_promote = false;
    // The opening 68h was labelled before its L was known: an L above 3 makes it a long frame.
    if (m_kind == kControlStart && m_position == 1 && b > 3) {
        m_promote = true;
        m_kind = kLongStart;
    }
    if (b == 0x16) {
        resetFrame();
        return field(kStop);
    }
    if (m_kind == kLongStart || m_kind == kControlStart) {
        if (m_position == 1 || m_position == 2) {
            // An L below 3 could not cover C, A and CI, and the second L must repeat the first.
            // Either failure drops the telegram, and the byte counts as outside it.
            if (b < 3 || (m_position == 2 && b != m_length)) {
                resetFrame();
                return field(kOutside);
            }
            m_length = b;
            ++m_position;
            return field(kLField);
        }
        if (m_position == 3) {
            if (b != 0x68) {
                resetFrame();
                return field(kOutside);
            }
            m_position = 4;
            return uint32_t(m_kind) << kKindShift;
        }
        if (m_position >= 4 && m_position <= 6) {
            // The sum covers C, A, CI and user data, not the 68h and L bytes before them.
            m_sum += b;
            const int32_t at = m_position++;
            if (at == 4) {
                m_c = b;
                return field(kCField);
            }
            if (at == 5) {
                m_a = b;
                return field(kAField);
            }
            m_ci = b;
            return field(kCiField);
        }
        // Must be tested before the user-data branch, which would otherwise take the check sum as
        // data. With L = 9, C, A and CI stand at 4 to 6, six data bytes at 7 to 12 and the check
        // sum at 13.
        if (m_position == m_length + 4) {
            ++m_position;
            return field(kCheckSum) | (b != uint8_t(m_sum) ? kCheckSumError : 0);
        }
        if (m_kind == kLongStart) {
            m_sum += b;
            // User data starts at position 7, so the byte after the CI field gets index 0.
            const uint8_t item = ApplicationStep(m_ci, m_position - 7, b);
            ++m_position;
            return field(kUserData) | uint32_t(item) << kItemShift;
        }
        resetFrame();
        return field(kOutside);
    }
    if (m_kind == kShortStart) {
        const int32_t at = m_position++;
        if (at == 1) {
            m_sum += b;
            return field(kCField);
        }
        if (at == 2) {
            m_sum += b;
            return field(kAField);
        }
        // A short frame sums C and A alone: 40h and 01h need the check sum 41h.
        if (at == 3)
            return field(kCheckSum) | (b != uint8_t(m_sum) ? kCheckSumError : 0);
        resetFrame();
        return field(kOutside);
    }
    m_sum = 0;
    if (b == 0x10) {
        m_kind = kShortStart;
        m_position = 1;
        m_length = 2;
        return field(kShortStart);
    }
    if (b == 0x68) {
        m_kind = kControlStart;
        m_position = 1;
        m_length = 3;
        return field(kControlStart);
    }
    resetFrame();
    return field(b == 0xE5 ? kSingle : kOutside);
}

uint8_t TelegramParser::ApplicationStep(int32_t ci, int32_t index, uint8_t b)
{
    switch (ci) {
    case 0x50:
        return index == 0 ? kResetSubcode : kNoItem;
    case 0x70:
        return index == 0 ? kApplicationError : kNoItem;
    case 0x73:
    case 0x77:
        return index >= 0 && index < 16 ? kFixedItems[index] : uint8_t(kNoItem);
    case 0x72:
    case 0x76:
        if (index >= 0 && index < 12) {
            // Set on each header byte, so that byte 12 is read as a DIF whatever state an earlier
            // telegram left behind.
            m_state = kDif;
            return kHeaderItems[index];
        }
        return recordStep(ci, b);
    case 0x51:
    case 0x55:
        return recordStep(ci, b);
    default:
        return kNoItem;
    }
}

// Chosen by the length from the DIF: 0 means the record is complete, -1 that an LVAR byte must
// give the length first, and a positive count that data follows.
uint8_t TelegramParser::stateAfterValueInfo() const
{
    if (m_remaining == 0)
        return kDif;
    return m_remaining < 0 ? kLvar : kData;
}

// Returns what the byte is and sets m_state to what the next one will be. For 0Ch 78h the DIF
// announces 4 bytes and the VIF has no extension bit, so four data bytes follow and then a new
// DIF.
uint8_t TelegramParser::recordStep(int32_t ci, uint8_t b)
{
    switch (m_state) {
    case 0:
    case kDif:
        m_dataIndex = 0;
        m_lastDif = b;
        // In a variable data respond these two values start manufacturer data, which has no record
        // structure; in a data send they are handled as ordinary DIFs.
        if (variableRespond(ci) && (b == 0x0F || b == 0x1F)) {
            m_state = kManufacturerData;
        } else {
            m_remaining = DifDataLength(b);
            m_state = (b & 0x80) ? kDife : kVif;
        }
        return kDif;
    case kDife:
        m_dataIndex = 0;
        m_lastDife = b;
        m_state = (b & 0x80) ? kDife : kVif;
        return kDife;
    case kVif:
        m_lastVif = b;
        m_state = (b & 0x80) ? uint8_t(kVife) : stateAfterValueInfo();
        return kVif;
    case kVife:
        m_lastVife = b;
        if (!(b & 0x80))
            m_state = stateAfterValueInfo();
        return kVife;
    case kLvar:
        m_remaining = LvarLength(b);
        m_state = m_remaining > 0 ? kData : kDif;
        return kLvar;
    case kData: {
        uint8_t item = kData;
        // The comparisons use the whole DIF and VIF, extension bit included, so 8Ch does not match
        // 0Ch. The limits on i also keep the table index in range.
        const int32_t i = m_dataIndex;
        if (variableRespond(ci) && m_lastDif == 0x0C && m_lastVif == 0x78 && i < 4)
            item = kFabricationItems[i];
        else if (dataSend(ci) && m_lastDif == 0x01 && m_lastVif == 0x7A && i == 0)
            item = kPrimaryAddress;
        else if (dataSend(ci) && m_lastDif == 0x0C && m_lastVif == 0x79 && i < 4)
            item = kSendIdentItems[i];
        else if (dataSend(ci) && m_lastDif == 0x07 && m_lastVif == 0x79 && i < 8)
            item = kEnhancedItems[i];
        if (--m_remaining <= 0) {
            m_remaining = 0;
            m_state = kDif;
        }
        ++m_dataIndex;
        return item;
    }
    // Leaves m_state alone, so the bytes that follow in this telegram get the same item.
    case kManufacturerData:
    default:
        return kManufacturerData;
    }
}

} // namespace MBus
