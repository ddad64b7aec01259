#pragma once
// The records of the CAN decoder. A field record's code is its kind (0..31) and its position the
// sample where the field begins; a field with a value is followed by a value record at the same
// position whose code is the value:
//   single bits (SRR, IDE, RTR, R0, R1, E_R0, BRS, ESI, the delimiters): 0 dominant, 1 recessive
//   identifiers and data bytes: the bits, first received most significant
//   DLC: the data length in bytes (CAN FD codes 9-15 as 12 ... 64)
//   CRC, CRC17, CRC21: bits 0-28 the received CRC, bits 29-30 its kind (0 15 bits, 1 17, 2 21),
//       bit 31 a failed check
//   SC: the four received stuff-count bits (Gray-coded count, parity)
//   ACK: the bit, with bit 31 when the slot did not hold the expected level
//   EOF: 0 when EOF and both delimiters were recessive; else bit 0 EOF, bit 1 ACK delimiter, bit 2
//       CRC delimiter dominant

#include <cstdint>

namespace CanRec {

enum Kind : uint32_t {
    kUnknown = 0, kIdle = 1, kStuffBit = 2, kSof = 3, kBaseId = 4, kExtId = 5, kSrr = 6, kIde = 7, kRtr = 8,
    kR0 = 9, kR1 = 10, kDlc = 11, kData = 12, kDataNext = 13, kCrc = 14, kEdlR0 = 15, kBrs = 16, kEsi = 17,
    kStuffCount = 18, kCrc17 = 19, kCrc21 = 20, kCrcDel = 21, kAck = 22, kAckDel = 23, kEof = 24,
    kEofFinish = 25, kStuffError = 26, kActiveError = 27, kPassiveError = 28, kErrorDel = 29, kOverload = 30,
    kOverloadDel = 31, kKindCount = 32
};

constexpr uint32_t kCrcFailed = 0x80000000u;
constexpr uint32_t kAckError = 0x80000000u;

struct KindRow {
    const char *label;     // short label of the labels
    const char *fieldName; // name in the SDK report
    uint8_t valueSize;     // bytes of the SDK report's value, 0 none
    int8_t slot;           // colour slot, -1 none
};

// Indexed by kind.
extern const KindRow kKinds[kKindCount];

// The error texts of labels and report.
enum Info { kInfoCrc, kInfoAck, kInfoForm, kInfoStuff, kInfoBit, kInfoBreakError, kInfoActive, kInfoPassive,
            kInfoOverload, kInfoBreakUnknown, kInfoErrorDel, kInfoCount };
extern const char *const kInfoTexts[kInfoCount];

} // namespace CanRec
