// The self test's copy of the first 2048 EEPROM bytes, written into the temporary folder with an
// exclusive create (never over an existing file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace acqlink {

// Path written, empty when nothing could be written.
std::string writeDiagnosticDump(const std::vector<uint8_t> &bytes);

} // namespace acqlink
