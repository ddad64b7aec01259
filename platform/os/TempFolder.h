// The system's folder for temporary files, without Qt.
#pragma once

#include <string>

namespace jxos {

// $TMPDIR when set and not empty, else "/tmp"; without a trailing "/".
std::string TempFolder();

} // namespace jxos
