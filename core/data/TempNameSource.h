#pragma once
// Where the mapped lists take their temporary file names. By default TempFileName of core/settings
// (the working folder's "Temp/" folder); tests point it at a folder of their own.

#include <QString>

#include <functional>

namespace jx::data {

using TempNameFunction = std::function<QString()>;

// A new unique temporary file path (empty when no source is available).
QString NextTempFileName();

// Replaces the source; an empty function restores the default. Returns the previous one.
TempNameFunction SetTempNameFunction(TempNameFunction fn);

} // namespace jx::data
