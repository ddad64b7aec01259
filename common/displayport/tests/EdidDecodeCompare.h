#pragma once
// The rows of a walked EDID base block against edid-decode's reading of the same bytes (parsed
// by edid_decode_values.py): identification, version, size, gamma, chromaticity, established,
// standard and detailed timings, the display descriptors and the checksum verdict. Shared by
// the walk's own tests and the AUX analyser's, which gathers the block from the bus.

#include "common/displayport/EdidWalk.h"

#include <QString>

#include <string>
#include <vector>

std::vector<std::string> EdidRowValues(const std::vector<jx::edid::EdidRow> &rows, const std::string &title);
// The first value of the title, or "<none>".
std::string EdidRowFirst(const std::vector<jx::edid::EdidRow> &rows, const std::string &title);
// Records gtest failures for every disagreement; bin is the path of the EDID file.
void CompareEdidRowsWithEdidDecode(const std::vector<jx::edid::EdidRow> &rows, const QString &bin);
