#pragma once
// The logger files' part of the file commands: the damage check, the recognition with the
// recording family, and the open dialog, registered with the main window's file commands.

#include <QString>

struct LA_LOG_HEADER;

// Opens the logger file with the run time's reader (created by the caller) and takes its
// header: false unless it is a 152-byte header of version 6150. The file stays open.
bool ReadLoggerFileHeader(const QString &path, LA_LOG_HEADER &header);

// Fills the logger entries of fileCommandParts(); the program calls it once at start-up.
void RegisterLoggerFileParts();
