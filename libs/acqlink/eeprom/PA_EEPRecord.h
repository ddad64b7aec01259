// The instrument's identity record in its EEPROM: reading (with the protected copies), writing
// (sealed, read back), and the analog calibration cache.
#pragma once

#include "libs/acqlink/acqlink.h"

#include <array>
#include <cstdint>
#include <vector>

namespace acqlink {

class PA_USBList;
struct PA_USBHandle;

class PA_EEPRecord
{
public:
    explicit PA_EEPRecord(PA_USBHandle &handle);

    PA_EEP_IDENTITY record{};            // the parsed record
    std::array<uint8_t, 256> raw{};      // the EEPROM image it came from
    bool kindFlag = false;               // EEPROM kind 1 or 2: record at 0x4000000
    bool valid = false;                  // the last read succeeded
    std::vector<uint8_t> analogCal;      // 512 bytes once read

    bool readRecord();
    bool writeRecord();
    uint32_t address() const { return kindFlag ? 0x4000000u : 0u; }

    static void sealCopy(PA_EEP_COPY &copy);
    static bool copyValid(const PA_EEP_COPY &copy);
    // Check of the copy at byte 1024 of the first 2048 EEPROM bytes.
    static bool rescanCopyValid(const uint8_t *record188);
    // Applies the protected copies to a record as it is read.
    static void applyCopies(PA_EEP_IDENTITY &record);

    PA_USBHandle &handle;   // reads go through the process's current USB list
};

} // namespace acqlink
