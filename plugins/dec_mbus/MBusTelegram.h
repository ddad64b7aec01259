#pragma once
// The M-Bus telegram parser: which part of an EN 13757-2 telegram each character is (its field
// kind) and, inside the user data of long frames, which EN 13757-3 item it carries (its item
// code). Pure logic on bytes: the line decoder feeds it every character of one or both lines.
//
// Record codes of the decoder (one a character, plus gap markers):
//   bits 0-7 the character, 12-19 the item code (user data only), 20-23 the field kind,
//   26 check-sum error, 27 parity error, 28 received on the Slave line, 29 on the Master line;
//   0x40000000 alone marks idle after a character's stop bit (no label).

#include <cstdint>

namespace MBus {

enum FieldKind : uint32_t {
    kOutside = 0x0,      // a byte that opens no telegram or breaks its rules
    kStop = 0x5,         // every 16h
    kCheckSum = 0x6,
    kUserData = 0x7,
    kCiField = 0x8,
    kAField = 0x9,
    kCField = 0xA,
    kLField = 0xB,
    kLongStart = 0xC,    // 68h of a long frame
    kControlStart = 0xD, // 68h of a frame with L = 3 (or whose L is not known yet)
    kShortStart = 0xE,   // 10h
    kSingle = 0xF,       // E5h outside a telegram
};

constexpr uint32_t kKindShift = 20;
constexpr uint32_t kItemShift = 12;
constexpr uint32_t kCheckSumError = 0x4000000;
constexpr uint32_t kParityError = 0x8000000;
constexpr uint32_t kSlaveLine = 0x10000000;
constexpr uint32_t kMasterLine = 0x20000000;
constexpr uint32_t kGapMarker = 0x40000000;

inline uint32_t KindOf(uint32_t code) { return (code >> kKindShift) & 0xF; }
inline uint32_t ItemOf(uint32_t code) { return (code >> kItemShift) & 0xFF; }

// Item codes of user-data bytes (and the record states of the application layer, whose values
// they share).
enum Item : uint8_t {
    kNoItem = 0x00,
    kFabrication4 = 0xD7, kFabrication3 = 0xD8, kFabrication2 = 0xD9, kFabrication1 = 0xDA,
    kApplicationError = 0xDB,
    kEnhancedId7 = 0xDC,
    kPrimaryAddress = 0xDD,
    kLvar = 0xDE,
    kManufacturerData = 0xDF,
    kData = 0xE2,
    kVife = 0xE3,
    kVif = 0xE4,
    kDife = 0xE5,
    kDif = 0xE6,
    kSignature2 = 0xE7, kSignature1 = 0xE8,
    kStatus = 0xE9,
    kMedium = 0xEA,
    kVersion = 0xEB,
    kManufacturerHigh = 0xEC, kManufacturerLow = 0xED,
    kCounter2Byte4 = 0xEE, kCounter2Byte3 = 0xEF, kCounter2Byte2 = 0xF1, kCounter2Byte1 = 0xF2,
    kCounter1Byte4 = 0xF3, kCounter1Byte3 = 0xF4, kCounter1Byte2 = 0xF5, kCounter1Byte1 = 0xF6,
    kMediumUnitHigh = 0xF7, kMediumUnitLow = 0xF8,
    kFixedStatus = 0xF9,
    kAccessNumber = 0xFA,
    kIdent4 = 0xFB, kIdent3 = 0xFC, kIdent2 = 0xFD, kIdent1 = 0xFE,
    kResetSubcode = 0xFF,
};

// Data bytes a DIF's data field announces (-1: variable length, an LVAR byte follows).
int32_t DifDataLength(uint8_t dif);
// Data bytes that follow an LVAR byte.
int32_t LvarLength(uint8_t lvar);

class TelegramParser
{
public:
    // Everything back to the state of a new decoder: at the start of every decode, so that one
    // capture decoded twice gives the same records.
    void Reset() { *this = TelegramParser(); }
    // No telegram open; the application layer keeps its state.
    void CloseFrame();

    // The field word of one character: kind << 20, the check-sum error, the item code << 12.
    // Only the low 8 bits of the character word count.
    uint32_t FrameStep(uint32_t character);
    // Set by the last FrameStep when the first L byte showed that the open 68h frame is long.
    bool PromoteRequested() const { return m_promote; }

    // The item code of user-data byte `index` (0 is the byte after the CI field).
    uint8_t ApplicationStep(int32_t ci, int32_t index, uint8_t b);

    int32_t FrameKind() const { return m_kind; }

private:
    void resetFrame();
    uint8_t recordStep(int32_t ci, uint8_t b);
    uint8_t stateAfterValueInfo() const;

    // Link layer.
    int32_t m_kind = 0;     // 0 no telegram, else a FieldKind of a start
    int32_t m_position = 0; // index of the next character (the start character is 0)
    int32_t m_length = 0;   // L as received (3 when 68h opens, 2 for a short frame)
    int32_t m_c = 0, m_a = 0, m_ci = 0;
    int32_t m_sum = 0;      // compared on its low byte
    bool m_promote = false;
    // Application layer: survives from telegram to telegram within a decode.
    int32_t m_state = 0;    // an Item of the record states, 0 before the first byte
    int32_t m_remaining = 0;
    int32_t m_dataIndex = 0;
    int32_t m_lastDif = 0, m_lastDife = 0, m_lastVif = 0, m_lastVife = 0;
};

} // namespace MBus
