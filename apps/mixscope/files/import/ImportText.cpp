/*
 * Reads lines and interprets numbers and time units in cells for the text readers; nothing is kept
 * between calls except the position in the caller's file.
 */
#include "apps/mixscope/files/import/ImportText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace jx::import {

QByteArray readLine(QFile &file, qint64 max)
{
    if (file.atEnd())
        return QByteArray();
    QByteArray line = file.readLine(max + 1);
    // Readers stop at a null array, so null is reserved for the end of the file.
    if (line.isNull())
        line = QByteArray("");
    return line;
}

bool startsWithNoCase(const QByteArray &line, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    return size_t(line.size()) >= n && qstrnicmp(line.constData(), prefix, uint(n)) == 0;
}

double leadingNumber(const QByteArray &text)
{
    return std::atof(text.constData());
}

double nanosecondsPerUnit(const QByteArray &cell, bool anyCase, double none)
{
    int s = -1;
    for (int i = 0; i < cell.size(); ++i) {
        if (cell[i] == 's' || (anyCase && cell[i] == 'S')) {
            s = i;
            break;
        }
    }
    if (s < 0)
        return none;
    // The letter before the first "s" decides: "1.5us" gives 1e3, and "2s" falls to the default,
    // 1e9.
    const char before = s > 0 ? char(anyCase ? std::tolower(uchar(cell[s - 1])) : cell[s - 1]) : 0;
    switch (before) {
    case 'p': return 1e-3;
    case 'n': return 1;
    case 'u': return 1e3;
    case 'm': return 1e6;
    default: return 1e9;
    }
}

uint64_t stepOf(double step)
{
    // The negated comparison also catches NaN; converting NaN or 2^64 to an integer would be
    // undefined.
    if (!(step > 0) || step >= 18446744073709551616.0)
        return 0;
    return uint64_t(step);
}

} // namespace jx::import
