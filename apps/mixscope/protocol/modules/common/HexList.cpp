/*
 * Turns a text of blank-separated hexadecimal fields into values and back. Parsing gathers
 * characters into a field that a blank or the end of the text closes; formatting fills a fixed
 * buffer, one value and blank at a time.
 */
#include "apps/mixscope/protocol/modules/common/HexList.h"

#include <QByteArray>

#include <cstdio>

namespace {

uint32_t fieldValue(const QByteArray &field)
{
    bool ok = false;
    const uint32_t v = field.toUInt(&ok, 16);
    // A field that isn't hexadecimal still takes a slot, as 0.
    return ok ? v : 0;
}

} // namespace

void PAParseHexList(const QString &text, uint32_t *values, int *count)
{
    int n = 0;
    if (values) {
        const QByteArray chars = text.toUpper().toLatin1();
        QByteArray field;
        for (int i = 0; i < chars.size() && n < kPAHexListMax; ++i) {
            const char c = chars[i];
            if (c == ' ') {
                if (i > 0 && !field.isEmpty())
                    values[n++] = fieldValue(field);
                field.clear();
                continue;
            }
            field.append(c);
            // A byte has at most two digits: a longer field is no byte and is skipped.
            if (field.size() >= 3)
                field.clear();
        }
        if (n < kPAHexListMax && !field.isEmpty())
            values[n++] = fieldValue(field);
    }
    if (count)
        *count = n;
}

QString PAFormatHexList(const uint32_t *values, int n)
{
    char text[64] = {};
    int used = 0;
    for (int i = 0; values && i < n && i < kPAHexListMax; ++i) {
        char one[16];
        const int len = std::snprintf(one, sizeof one, "%X ", unsigned(values[i]));
        // Only whole values are written: of values with eight digits, nine characters each with
        // the blank, seven fill the 63 exactly and the eighth is left out.
        if (used + len > 63)
            break;
        for (int k = 0; k < len; ++k)
            text[used++] = one[k];
    }
    return QString::fromLatin1(text, used);
}
