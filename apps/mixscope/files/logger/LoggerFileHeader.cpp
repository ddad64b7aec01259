/*
 * Fetches a logger file's header through the run time's reader and accepts it only at full length
 * and with verify code 6150.
 */
#include "apps/mixscope/files/logger/LoggerFileHeader.h"

#include "apps/mixscope/services/binding/AnalyserPort.h"

#include <cstring>

bool ReadLoggerFileHeader(const QString &path, LA_LOG_HEADER &header)
{
    const QByteArray local = path.toUtf8();
    uint8_t raw[sizeof(LA_LOG_HEADER)] = {};
    if (!AnalyserPort::laLogReadFile(local.constData())
        || AnalyserPort::laLogReadHeader(raw, int32_t(sizeof raw)) != int32_t(sizeof raw))
        return false;
    // Filled even when the code is wrong, so callers must go by the result.
    std::memcpy(&header, raw, sizeof header);
    return header.verifyCode == 6150;
}
