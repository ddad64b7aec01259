#pragma once
// The QSPI plug-in's side files in the host's data folder (SetMsgInfo type 0).

#include <string>

namespace qspi {

// The data folder text the host sent, as the plug-in appends file names to it ("" without one).
std::string DataFolder();
// Reads a whole side file (at most kSideFileLimit bytes); false when it cannot be opened.
constexpr size_t kSideFileLimit = size_t(4) << 20;
bool ReadSideFile(const std::string &path, std::string *text);
// Creates the file with the text when no file of that name exists; an existing file, even one
// that cannot be written, is left alone. Nothing is reported: the editor shows a missing file.
void WriteSideFileIfMissing(const std::string &path, const char *text);

} // namespace qspi
