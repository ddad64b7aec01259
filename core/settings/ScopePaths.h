#pragma once
// Path texts of the oscilloscope program, in the "/" form of this platform: the shared path
// helpers under the names the program uses, and its own splitting rules.

#include "common/text/PathText.h"
#include "common/text/TextElide.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"

#include <QString>

namespace dso {

// Every "\" turned into "/" and every run of separators reduced to one ("//server/x" -> "/server/x").
QString BackslashPath(const QString &path);
// The absolute form (relative paths against the working folder), through BackslashPath.
QString NativeAbsolutePath(const QString &path);
// Cleaned, "/" separators, a trailing separator kept.
inline QString PathWithSlash(const QString &path) { return NormalizePath(path); }
inline QString PathFileName(const QString &path) { return FileNameOfPath(path); }
inline QString PathBaseName(const QString &path, const QString &suffix) { return BaseNameOfPath(path, suffix); }
// Up to and including the last "/" (else "\"), cleaned, ending with "/"; empty for a bare name.
QString PathDirectory(const QString &path);
// The folder, the file name without its last "." and what follows, then newSuffix.
QString PathReplaceSuffix(const QString &path, const QString &newSuffix);
// The first n characters and "..." for a longer text; a shorter one is taken for a path and cleaned.
QString ElideText(const QString &text, int n);
// The document folder: "DocumentFolder" of EnvConfig.kzr (one warning per process when it cannot
// be reached), else the documents location, else $HOME/Mirel_DocumentFolder.
using ::resolveDocumentFolder;
// The documents location followed by "Mirel/ZD5T/", each level created when missing.
QString ProductDocumentsFolder();
using ::ClearFolder;
using ::FolderOfPathExists;
using ::IsFolderWritable;

} // namespace dso
