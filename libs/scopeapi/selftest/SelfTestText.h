// What the analog self tests hand back to their C callers.
#pragma once

#include <QString>

// The text into a caller's buffer in the local 8-bit encoding: at most size - 1 bytes (a cut may
// split a multi-byte character) and a zero byte; nothing for a null buffer or a size below 1.
void CopySelfTestText(const QString &text, char *out, int size);
