#pragma once
// The head of a logger file, as the run time's reader gives it.

#include <QString>

struct LA_LOG_HEADER;

// Opens the logger file with the run time's reader (created by the caller) and takes its
// header: false unless it is a 152-byte header of version 6150. The file stays open.
bool ReadLoggerFileHeader(const QString &path, LA_LOG_HEADER &header);
