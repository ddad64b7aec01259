#include "apps/mixscope/widgets/charts/GraphSavedRecords.h"

#include <QVector>

#include <algorithm>
#include <cstring>

void WriteLatin1Field(const QString &text, char *field, int size)
{
    std::memset(field, 0, size_t(size));
    // By code point, so that a character beyond the 16-bit range is one "?" as well.
    const QVector<uint> codes = text.toUcs4();
    const int n = std::min(codes.size(), size - 1);
    for (int i = 0; i < n; ++i)
        field[i] = codes[i] <= 0xFF ? char(codes[i]) : '?';
}

QString ReadLatin1Field(const char *field, int size)
{
    const char *end = static_cast<const char *>(std::memchr(field, 0, size_t(size - 1)));
    return QString::fromLatin1(field, end ? int(end - field) : size - 1);
}
