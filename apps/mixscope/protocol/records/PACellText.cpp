/*
 * Turns one record cell into the text its table column shows. PACellText chooses by the column's
 * format between plain text, a number, a byte dump, a type name from the session and Latin-1
 * characters, and gives an invalid QVariant for other formats. Byte dumps first go through
 * PASplitCellBytes, which uses the cell's first byte to separate data from marks. Numbers and
 * dumps both hand their marks to PADecorateMarks.
 */
#include "apps/mixscope/protocol/records/PACellText.h"

#include "apps/mixscope/protocol/records/PATimeText.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

namespace {

QString hex(uint64_t v, int width)
{
    return QStringLiteral("%1").arg(qulonglong(v), width, 16, QLatin1Char('0')).toUpper();
}

QString byteHex(uint8_t b) { return hex(b, 2); }

} // namespace

uint32_t PACellNumber(const QVariant &cell) { return uint32_t(cell.toULongLong()); }

// Format 3 keeps the value in the low byte and the marks in the next one, so 0x0341 is value 0x41
// with marks 3. Format 5 has a 16-bit value and its marks in the top byte. In other formats all 32
// bits are the value and the marks are 0.
QString PANumberText(uint32_t v, int32_t valueType, int32_t format)
{
    uint32_t number = v, marks = 0;
    if (format == 3) {
        number = v & 0xFF;
        marks = (v >> 8) & 0xFF;
    } else if (format == 5) {
        number = v & 0xFFFF;
        marks = v >> 24;
    }
    QString text;
    switch (valueType) {
    case 6: text = hex(number & 0xFF, 2); break;
    case 7:
    case 9: text = hex(number & 0xFFFF, 4); break;
    case 8: text = hex(number, format == 3 ? 2 : 8); break;
    case 11: text = hex(number, 0); break;
    case 13: text = QChar(ushort(number & 0xFF)); break;
    case 14: text = hex(number, 6); break;
    // The cast makes the decimal signed, so 0xFFFFFFFF reads as -1.
    default: text = QString::number(int32_t(number)); break;
    }
    return PADecorateMarks(text, marks) + QLatin1Char(' ');
}

PACellBytes PASplitCellBytes(const QByteArray &x)
{
    PACellBytes out;
    const int n = x.size();
    if (n == 0)
        return out;
    out.layout = uint8_t(x[0]);
    switch (out.layout) {
    case 2: {
        // Data and marks are equal halves, which lets the dump use one index for both: 7 bytes
        // give 3 of each.
        const int k = (n - 1) / 2;
        out.data = x.mid(1, k);
        out.marks = x.mid(1 + k, k);
        break;
    }
    case 3:
        // Byte 5 decides whether marks follow, so a shorter cell is returned with valid still
        // false and the dump reads "Exception".
        if (n < 6)
            return out;
        if (uint8_t(x[5]) == 2) {
            const int k = (n - 6) / 2;
            out.data = x.mid(6, k);
            out.marks = x.mid(6 + k, k);
        } else {
            out.data = x.mid(6);
        }
        break;
    case 4:
        if (n < 2)
            return out;
        out.data = x.mid(1, 1);
        break;
    default: out.data = x.mid(1); break;
    }
    out.valid = true;
    return out;
}

QString PAByteDumpText(const QByteArray &cell, int bytesPerCell, bool lineBreak)
{
    const PACellBytes b = PASplitCellBytes(cell);
    if (!b.valid)
        return QStringLiteral("Exception");
    const int k = b.data.size();
    QString text;
    if (b.layout == 5) {
        for (int i = 0; i < k; ++i)
            text += byteHex(uint8_t(b.data[i]));
        return text;
    }
    const bool marked = !b.marks.isEmpty();
    // Counts the bytes in the current row of 32. Separators go in front of the next byte, so a
    // dump of exactly 32 bytes gets no line break at its end.
    int g = 0;
    for (int i = 0; i < k; ++i) {
        if (g == 8 || g == 16 || g == 24)
            text += QStringLiteral("  ");
        if (g == 32) {
            g = 0;
            if (lineBreak)
                text += QLatin1Char('\n');
        }
        const QString one = byteHex(uint8_t(b.data[i]));
        text += marked ? PADecorateMarks(one, uint8_t(b.marks[i])) : one;
        // With a limit of 4 and 10 bytes, the dots follow the fourth byte directly. A limit of 0
        // or less, or one not below the byte count, shows everything.
        if (bytesPerCell > 0 && i == bytesPerCell - 1 && bytesPerCell < k) {
            text += QStringLiteral("...");
            break;
        }
        text += QLatin1Char(' ');
        ++g;
    }
    return text;
}

QVariant PACellText(const QVariant &cell, int32_t valueType, int32_t format, PAProtocolSession *session,
                    int bytesPerCell, bool lineBreak)
{
    // A text in a column of numbers or type names is a row's own words (the window's marker
    // rows: "*** Capture Started"), shown as they are rather than read as the number 0.
    const bool text = cell.userType() == QMetaType::QString;
    switch (format) {
    case 1: return cell.toString();
    case 2:
    case 3:
    case 5:
    case 9:
    case 11:
        if (text)
            return cell.toString();
        break;
    default: break;
    }
    switch (format) {
    case 2:
    case 3:
    case 5: return PANumberText(PACellNumber(cell), valueType, format);
    case 4: return PAByteDumpText(cell.toByteArray(), bytesPerCell, lineBreak);
    // Format 9 looks up only the low byte, while format 11 passes the whole number.
    case 9: return session ? session->GetRecordTypeName(int(PACellNumber(cell) & 0xFF)) : QString();
    case 11: return session ? session->GetRecordTypeName(int(PACellNumber(cell))) : QString();
    case 10: {
        QByteArray bytes;
        if (session && session->m_u8NumericAdjust) {
            const uint32_t v = PACellNumber(cell);
            // The number is unpacked low byte first, so 0x4241 becomes "AB" followed by two zero
            // characters.
            for (int k = 0; k < 4; ++k)
                bytes.append(char(uint8_t(v >> (8 * k))));
        } else {
            bytes = cell.toByteArray();
        }
        if (bytes.isEmpty())
            return QString();
        // Every byte is a character, zero bytes too (the text overload stops at the first one).
        const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
        return session ? session->AdjustCellText(text) : text;
    }
    default: return QVariant();
    }
}
