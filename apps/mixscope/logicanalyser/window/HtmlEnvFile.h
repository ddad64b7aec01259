#pragma once
// The HTML-report settings file UserEnv_Html.kzr (document folder + "/Mirel/ZUV/"): key lines
// each followed by its value, the user-info detail enclosed in """ and free to span lines (the
// quotes are looked for after the detail's key only).
// Report saving reads it into its options before the export dialog and writes it back after.

#include <QString>

class cPASaveCSVDat;

// Empty when no document folder is known.
QString HtmlEnvFilePath();

// The file's values into the options' HTML fields; a missing or unreadable file gives the
// defaults. False when the file could not be read.
bool ReadHtmlEnvFile(const QString &path, cPASaveCSVDat &options);
// Why the options cannot be kept in the file (empty when they can). The file has no escapes: a
// title or path holding a line break, or ending in a carriage return (read as the end of a line
// written with both), would not read back, and """ in the title or the detail would end the
// detail early for readers that take it between the file's first two """.
QString HtmlEnvFileRefusal(const cPASaveCSVDat &options);
// The seven keys and values in their order, written atomically; false when it failed or was
// refused (refusal then says why).
bool WriteHtmlEnvFile(const QString &path, const cPASaveCSVDat &options, QString *refusal = nullptr);

// path without the extension of its file-name part ("a/my.dir/run" stays whole).
QString CutFileExtension(const QString &path);
