/*
 * Converts a finished self-test text with toLocal8Bit and copies as many bytes as fit, keeping the
 * last one for the terminator.
 */
#include "libs/scopeapi/selftest/SelfTestText.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

void CopySelfTestText(const QString &text, char *out, int size)
{
    if (!out || size < 1)
        return;
    const QByteArray bytes = text.toLocal8Bit();
    const int length = std::min(bytes.size(), size - 1);
    if (length > 0)
        std::memcpy(out, bytes.constData(), size_t(length));
    out[length] = '\0';
}
