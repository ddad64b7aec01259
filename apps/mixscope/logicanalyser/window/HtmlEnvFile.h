#pragma once
// The HTML-report settings file UserEnv_Html.kzr (document folder + "/Mirel/ZUV/"): key lines
// each followed by its value, the user-info detail enclosed in """ and free to span lines.
// Report saving reads it into its options before the export dialog and writes it back after.

#include <QString>

class cPASaveCSVDat;

// Empty when no document folder is known.
QString HtmlEnvFilePath();

// The file's values into the options' HTML fields; a missing or unreadable file gives the
// defaults. False when the file could not be read.
bool ReadHtmlEnvFile(const QString &path, cPASaveCSVDat &options);
// The seven keys and values in their order, written atomically; false when it failed.
bool WriteHtmlEnvFile(const QString &path, const cPASaveCSVDat &options);

// path without the extension of its file-name part ("a/my.dir/run" stays whole).
QString CutFileExtension(const QString &path);
