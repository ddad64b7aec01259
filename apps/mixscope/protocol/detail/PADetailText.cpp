/*
 * Builds the HTML fragments of a detail view, chiefly a hex dump, and converts between text and
 * bytes. The dump colours its header and line offsets through the wrapping helpers, which insert
 * their text unescaped, so callers must pass text that is already valid markup. The remaining
 * functions work independently: they reduce HTML to plain text, parse typed hex, and prefix data
 * cells with a kind byte.
 */
#include "apps/mixscope/protocol/detail/PADetailText.h"

#include "core/settings/EnvProperties.h"

#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

constexpr int kDetailByteNumbersSetting = 24;

QString hexColor(const QColor &c)
{
    return QString::asprintf("%02X%02X%02X", unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
}

// 1024 x 2^k bytes for the setting k, a negative k dividing; never below 1.
int64_t defaultDumpLimit()
{
    const int k = EnvSettingValue(kDetailByteNumbersSetting).toInt();
    // The clamp keeps the result between 1024 >> 10 = 1 and 1024 << 20 = 2^30. A setting of 2
    // gives 4096 bytes, -3 gives 128, and one that is not a number counts as 0, giving 1024.
    const int shift = qBound(-10, k, 20);
    return shift >= 0 ? int64_t(1024) << shift : int64_t(1024) >> -shift;
}

// A parse error ends the loop, and the characters gathered before it are still returned.
QString joinedCharacters(const QString &xml)
{
    QXmlStreamReader reader(xml);
    QString text;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            text += reader.text();
    }
    return text;
}

} // namespace

QString PAWrapColorHtml(const QString &text, const QColor &color)
{
    // Both arguments go into one arg() call, so a "%1" inside the text is not taken for a
    // placeholder.
    return QStringLiteral("<span style=\"color:#%1;\">%2</span>").arg(hexColor(color), text);
}

QString PAWrapBackgroundHtml(const QString &text, const QColor &color)
{
    return QStringLiteral("<span style=\"background-color:#%1;\">%2</span>").arg(hexColor(color), text);
}

QString PAWrapBoldHtml(const QString &text) { return QStringLiteral("<b>") + text + QStringLiteral("</b>"); }

QString PAWrapCourierHtml(const QString &text)
{
    return QStringLiteral("<pre><span style=\" font-family:'Courier';\">") + text + QStringLiteral("</span></pre>");
}

QString PAHexDumpText(const QByteArray &bytes, int bytesPerLine, int offsetDigits, const QString &title,
                      bool withAscii, int limit)
{
    if (bytes.isEmpty())
        return QString();
    if (bytesPerLine < 1 || bytesPerLine > 32)
        bytesPerLine = 16;
    // A positive limit caps the dump, zero takes the cap from the setting, and a negative one
    // shows every byte.
    int64_t shown = bytes.size();
    bool truncated = false;
    if (limit > 0 && limit < shown) {
        shown = limit;
        truncated = true;
    } else if (limit == 0) {
        const int64_t byDefault = defaultDumpLimit();
        if (byDefault < shown) {
            shown = byDefault;
            truncated = true;
        }
    }
    // Counts the hex digits needed for offsets below the shown size: 256 bytes need 2, 257 need 3.
    // A negative offsetDigits widens that, so -2 turns 2 digits into 4.
    if (offsetDigits < 1) {
        int digits = 0;
        for (int64_t reach = 1; shown > 1 && reach < shown; reach *= 16)
            ++digits;
        offsetDigits = qMax(1, digits - offsetDigits);
    }
    const QColor grey(64, 64, 64);
    // The two extra spaces match the "h " after each offset, keeping the column numbers above
    // their bytes.
    QString header = QStringLiteral("\n%1\n").arg(title) + QString(offsetDigits + 2, QLatin1Char(' '));
    for (int i = 0; i < bytesPerLine; ++i)
        header += QStringLiteral("%1 ").arg(i, 2, 16, QLatin1Char(' ')).toUpper();
    QString result = PAWrapColorHtml(
        PAWrapBoldHtml(withAscii ? QStringLiteral("%1  ASCII\n").arg(header) : QStringLiteral("%1\n").arg(header)),
        grey);
    // Rounds up to whole lines: 20 bytes at 16 per line run to 32, and the 12 missing positions
    // become blanks so the ASCII column stays aligned.
    const int64_t end = (shown + bytesPerLine - 1) / bytesPerLine * bytesPerLine;
    QString hex, ascii;
    int previous = -1;
    for (int64_t i = 0; i < end; ++i) {
        if (i < shown) {
            // The cast keeps bytes from 0x80 up from turning negative where char is signed.
            const int b = uint8_t(bytes[int(i)]);
            hex += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
            if (withAscii) {
                // Printable characters are written as numeric references, so "<" or "&" in the
                // data cannot act as markup.
                if (b < 32 || b > 126)
                    ascii += QLatin1Char('.');
                else if (b == 110 && previous == 92)
                    // A backslash-n pair keeps its own form; the first reference carries its ";",
                    // which the text browser needs to resolve it.
                    ascii += QStringLiteral("&#%1;&#%2;").arg(92).arg(110);
                else
                    ascii += QStringLiteral("&#%1;").arg(b);
            }
            previous = b;
        } else {
            hex += QStringLiteral("   ");
        }
        if (i % bytesPerLine == bytesPerLine - 1) {
            const QString offset =
                QStringLiteral("%1").arg(i - (bytesPerLine - 1), offsetDigits, 16, QLatin1Char('0')).toUpper()
                + QStringLiteral("h ");
            result += QStringLiteral("%1%2 %3\n").arg(PAWrapColorHtml(PAWrapBoldHtml(offset), grey), hex, ascii);
            hex.clear();
            ascii.clear();
            previous = -1;
        }
    }
    if (truncated)
        result += QStringLiteral(".\n.\n.");
    return result;
}

// Read inside one added root element, so that concatenated wrappers all count; a text that is
// not well-formed before its first character data is read as HTML instead.
QString PAHtmlPlainText(const QString &html)
{
    QString text = joinedCharacters(QStringLiteral("<jxroot>") + html + QStringLiteral("</jxroot>"));
    if (text.isEmpty())
        text = QTextDocumentFragment::fromHtml(html).toPlainText();
    // If neither reading yields text, the input is returned unchanged.
    return text.isEmpty() ? html : text;
}

// Groups of one or two digits give one byte, three or four give two, high byte first: "1A2 5"
// becomes 01 A2 05. One invalid or longer group discards the whole result.
QByteArray PAHexTextBytes(const QString &text)
{
    QByteArray bytes;
    for (const QStringRef &group : text.splitRef(QLatin1Char(' '), QString::SkipEmptyParts)) {
        bool ok = false;
        const uint value = group.size() <= 4 ? group.toUInt(&ok, 16) : 0;
        if (!ok)
            return QByteArray();
        if (group.size() > 2)
            bytes.append(char(value >> 8));
        bytes.append(char(value & 0xFF));
    }
    return bytes;
}

// The leading 1 marks a cell with data only; null data leaves just that byte.
QByteArray PAMakeDataCell(const uint8_t *data, uint16_t length)
{
    QByteArray cell(1, char(1));
    if (data)
        cell.append(reinterpret_cast<const char *>(data), length);
    return cell;
}

// The leading 2 marks data followed by equally many marks, so the mark of byte i sits at 1 +
// length + i; 3 bytes make a cell of 7. If either pointer is null, only the kind byte remains.
QByteArray PAMakeDataCell2(const uint8_t *data, const uint8_t *marks, uint16_t length)
{
    QByteArray cell(1, char(2));
    if (data && marks) {
        cell.append(reinterpret_cast<const char *>(data), length);
        cell.append(reinterpret_cast<const char *>(marks), length);
    }
    return cell;
}
