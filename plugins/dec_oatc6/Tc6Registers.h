#pragma once
// What the TC6 report says about a register word: its name, address and value, one text per
// register field and, for registers that hold half of a wider value or a timestamp, the value
// the two halves make together. The knowledge is constant data: one description table per
// memory map the decoder knows (0-4 and 10), each row a register with its field entries (text,
// bit range, value texts). One Tc6RegisterState per report keeps the configuration bits and the
// halves seen so far, so pairs combine across transactions in capture order.

#include <cstddef>
#include <cstdint>
#include <vector>

// One field text of a register: `text` applied as a printf format to the value of bits
// high..low (moved down to bit 0), or, with value texts, the text the value selects.
struct ValueText {
    uint32_t value;   // the field value this text stands for (kOtherValues: any value not listed)
    const char *text; // printf format applied to the field value
};
constexpr uint32_t kOtherValues = 0xFFFFFFFFu;

struct FieldEntry {
    const char *text = nullptr;      // format of the value (entries without value texts)
    uint8_t high = 0, low = 0;       // register bits of the value
    bool reversed = false;           // bit `low` becomes the most significant shown bit
    int8_t selectBit = -1;           // >= 0: value texts selected by value * 2 + this bit
    std::vector<ValueText> choices;  // value texts; a value none of them takes gives no text
};

// The halves a row feeds, beside its field texts.
enum class RegisterEffect : uint8_t {
    None,
    Config,  // OA_CONFIG0: timestamp, protection, payload-size and FCS copies
    High,    // the high half of pair slot `slot`
    Low,     // the low half of pair slot `slot`
    IdHigh,  // PHY_ID1
    IdLow,   // PHY_ID2
};

struct RegisterRow {
    uint32_t mms;                     // memory map of the table holding the row
    uint32_t address;                 // register address; its low 16 bits are compared
    uint32_t width;                   // register width in bits (16 or 32), for the reader
    char name[64];                    // register name
    std::vector<FieldEntry> fields;   // field texts in display order
    RegisterEffect effect = RegisterEffect::None;
    int8_t slot = -1;                 // pair slot of High and Low rows
};

// The pair slots of Tc6RegisterState, in their order.
enum Tc6Slot : int8_t {
    kTimestampA, kTimestampB, kTimestampC,
    kFilter1, kFilter2, kFilter3, kFilter4,
    kAddressMask, kMacTimer,
    kToCnt, kBcnCnt, kTimeout,
    kTxmPat, kTxmMsk, kRxmPat, kRxmMsk,
    kStopThreshold, kStartThreshold, kTopLimit, kBottomLimit, kCreditCounter,
    kClockSeconds, kGenerator0, kGenerator1, kGenerator2, kGenerator3,
    kSlotCount
};

struct PairSlot {
    uint64_t value = 0;
    uint8_t highSeen = 0;
    uint8_t lowSeen = 0;
    int32_t type = 0; // address filters: 1 source, 0 destination
};

struct Tc6RegisterState {
    int32_t timestampsEnabled = 0; // timestamp registers also give a timestamp text
    int32_t timestamp64 = 0;       // 1: 64-bit timestamps, 0: 32-bit
    int32_t protectedMode = 0;     // PROTE of the last OA_CONFIG0
    int32_t blockPayloadSize = 0;  // BPS of the last OA_CONFIG0
    int32_t txFcsValidation = 0;   // TXFCSVE of the last OA_CONFIG0
    struct {
        uint32_t value = 0;        // the 22 OUI bits: PHY_ID1 in 21:6, PHY_ID2 bits 15:10 in 5:0
        uint8_t highSeen = 0;
        uint8_t lowSeen = 0;
    } phyId;
    PairSlot pairSlots[kSlotCount];
};

// The most field texts one register gives.
constexpr int kMaxRegisterFields = 14;

// The field texts of one register, owned by the caller; entries hold 127 characters.
struct FieldList {
    static constexpr int kEntries = 16;
    static constexpr size_t kChars = 128;
    char text[kEntries][kChars];
    int32_t count = 0;
};

// A memory map's description table (rows in lookup order); empty for maps without one.
struct RegisterTable {
    const RegisterRow *rows = nullptr;
    size_t count = 0;
};
RegisterTable RegisterTableOf(uint32_t mms);

// The name of memory map `mms` ("Reserved(%Xh)" for maps without a table); always true.
bool DescribeMemoryMap(Tc6RegisterState &state, uint32_t mms, char *text, size_t size);

// One register word of memory map 0, 1, 2, 3, 4 or 10: the register line, the combined text and
// the field texts. A register without a row gives the line "Reserved(%08Xh)" of the value and
// leaves the combined text and the fields untouched; the answer is then false.
bool DescribeStandardRegister(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line,
                              size_t lineSize, char *combined, size_t combinedSize, FieldList &fields);
bool DescribeMacRegister(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line, size_t lineSize,
                         char *combined, size_t combinedSize, FieldList &fields);
bool DescribePcsRegister(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line, size_t lineSize,
                         char *combined, size_t combinedSize, FieldList &fields);
bool DescribePmaRegister(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line, size_t lineSize,
                         char *combined, size_t combinedSize, FieldList &fields);
bool DescribeVendorRegister(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line,
                            size_t lineSize, char *combined, size_t combinedSize, FieldList &fields);
bool DescribeMiscRegister(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line, size_t lineSize,
                          char *combined, size_t combinedSize, FieldList &fields);

// The operation of memory map `mms`; a map without a table gives the "Reserved(%08Xh)" line too.
bool DescribeRegister(Tc6RegisterState &state, uint32_t mms, uint16_t address, uint32_t value, char *line,
                      size_t lineSize, char *combined, size_t combinedSize, FieldList &fields);

// The timestamp texts of slot kTimestampA, B or C.
void FormatTimestamp32(const Tc6RegisterState &state, int slot, char *text, size_t size);
void FormatTimestamp64(const Tc6RegisterState &state, int slot, char *text, size_t size);
// The combined text of a pair slot when both halves were seen (the halves are then forgotten);
// false and an empty text otherwise, and for the timestamp slots.
bool TakePairText(Tc6RegisterState &state, int slot, char *text, size_t size);
