#pragma once
// The reading of a display's DDC traffic: I2C elements (start, address, read/write, acknowledge,
// data, stop) interpreted as accesses to the E-DDC segment pointer (30h), the EDID (50h), the
// HDCP registers (3Ah, 3Bh) and the HDMI SCDC registers (54h), the bytes walked by the EDID and
// HDCP description tables and the SCDC register map. It yields report rows of four
// columns (address, offset or access, name, value) and never touches a widget; each decoder
// places the columns in its own report.

#include <cstdint>
#include <string>
#include <vector>

namespace jx::edid {

// One I2C element; kinds as the DDC decoders store them.
enum DdcElementKind : uint32_t {
    kDdcStart = 0,
    kDdcStop = 1,
    kDdcAddress = 2,
    kDdcSpecial = 3,
    kDdcSpecialSecond = 4,
    kDdcReadWrite = 5,
    kDdcAck = 6,
    kDdcData = 7,
    kDdcRepeatedStart = 8,
    kDdcCbusBits = 9,
    kDdcIdle = 10,
};

struct DdcElement {
    uint32_t kind = kDdcIdle;
    uint32_t value = 0;
    int64_t position = 0;
};

struct DdcRow {
    enum Column { kAddress, kAccess, kName, kValue, kColumns };
    int64_t clock = 0;
    std::string text[kColumns];
    bool faulty[kColumns] = {}; // the column's byte was not acknowledged as it should be
    int group = -1;             // the block offset of the EDID entry the row belongs to
};

struct DdcOptions {
    bool eightBitAddresses = true; // address elements hold the whole address byte
    // The AUX decoder's smaller variant: no access texts, no segment-read error and no SCDC.
    bool auxVariant = false;
    // Told of a failure of the interpretation ("Decoder Error"); the caller shows it without
    // blocking its thread. Null: nobody is told.
    void (*notice)(const char *text, void *user) = nullptr;
    void *noticeUser = nullptr;
};

// Interprets the elements in order (all of them: the caller leaves out what it does not report).
std::vector<DdcRow> InterpretDdc(const std::vector<DdcElement> &elements, const DdcOptions &options);

// The elements of a write of offset 0 to A0h and a read of A1h with the 128 bytes, each byte
// acknowledged but the last, interpreted as the AUX decoder's variant.
std::vector<DdcRow> InterpretEdidBlock(const uint8_t *bytes, int64_t position = 0);

} // namespace jx::edid
