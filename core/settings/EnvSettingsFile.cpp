#include "core/settings/EnvSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <cstring>
#include <vector>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

bool isCSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// Steps past leading white space and an optional sign, as the C conversions do; gives the
// position of the first digit.
int skipSpaceAndSign(const QString &text, bool &negative)
{
    int pos = 0;
    while (pos < text.size() && isCSpace(text[pos]))
        ++pos;
    negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+')))
        negative = text[pos++] == QLatin1Char('-');
    return pos;
}

// Decimal conversion as the C library's strtoll does it (leading white space, an optional
// sign, digits up to the first non-digit, 0 when there is none), saturating at the limits,
// but independent of the C locale.
int64_t parseDecimal(const QString &text, int64_t minimum, int64_t maximum)
{
    bool negative = false;
    int pos = skipSpaceAndSign(text, negative);
    // Accumulate towards the sign so that the minimum itself is reachable.
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const ushort u = text[pos].unicode();
        if (u < '0' || u > '9')
            break;
        const int digit = u - '0';
        if (negative) {
            if (value < (minimum + digit) / 10)
                return minimum;
            value = value * 10 - digit;
        } else {
            if (value > (maximum - digit) / 10)
                return maximum;
            value = value * 10 + digit;
        }
    }
    return value;
}

// One byte group: up to three characters read as hexadecimal as strtol with base 16 reads them.
uint8_t parseHexGroup(const QString &group)
{
    bool negative = false;
    int pos = skipSpaceAndSign(group, negative);
    long value = 0;
    for (; pos < group.size(); ++pos) {
        const ushort u = group[pos].unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return uint8_t(negative ? -value : value);
}

int skipLineBreaks(const QString &text, int pos)
{
    while (pos < text.size() && (text[pos] == QLatin1Char('\r') || text[pos] == QLatin1Char('\n')))
        ++pos;
    return pos;
}

QString sectionOf(const QString &key, const QString &value)
{
    return QLatin1Char('[') + key + QLatin1Char(']') + kLineBreak + value + QLatin1Char(';') + kLineBreak;
}

} // namespace

int EnvSettingsFile::preparePath(const QString &path, int noCreate)
{
    m_path = path;
    m_inMemory = false;
    m_memory.clear();
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            return 0;
    }
    const int slash = m_path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        QDir().mkpath(m_path.left(slash));
    if (noCreate != 0)
        return 1;
    // NewOnly: a file that exists but cannot be read is not emptied.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return 1;
    file.close();
    return 0;
}

void EnvSettingsFile::prepareMemory(const QByteArray &bytes)
{
    m_path.clear();
    m_inMemory = true;
    m_memory = bytes;
}

void EnvSettingsFile::remove()
{
    QFile::remove(m_path);
}

bool EnvSettingsFile::readAll(QByteArray &bytes) const
{
    if (m_inMemory) {
        bytes = m_memory;
        return true;
    }
    // Read-only open: a file that may not be written still reads.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

bool EnvSettingsFile::readText(QString &text) const
{
    // The whole file is the text: a NUL byte (a damaged file, or one another program wrote) is a
    // character like any other, so the sections behind it stay readable and a rewrite finds
    // them where they are.
    QByteArray bytes;
    if (!readAll(bytes))
        return false;
    text = QString::fromUtf8(bytes.constData(), bytes.size());
    return true;
}

int EnvSettingsFile::valueStart(const QString &text, const QString &key)
{
    const QString marker = QLatin1Char('[') + key + QLatin1Char(']');
    const int found = text.indexOf(marker);
    return found < 0 ? -1 : found + marker.size();
}

QString EnvSettingsFile::valueText(const QString &text, int start)
{
    start = skipLineBreaks(text, start);
    if (start >= text.size())
        return {};
    const int end = text.indexOf(QLatin1Char(';'), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

int EnvSettingsFile::readInt(const QString &key, int &value, int defaultValue)
{
    QString text;
    if (!readText(text))
        return 1;
    const int start = valueStart(text, key);
    if (start < 0) {
        value = defaultValue;
        return 1;
    }
    value = int(parseDecimal(valueText(text, start), INT_MIN, INT_MAX));
    return 0;
}

int EnvSettingsFile::readInt64(const QString &key, int64_t &value, int64_t defaultValue)
{
    QString text;
    if (!readText(text))
        return 1;
    const int start = valueStart(text, key);
    if (start < 0) {
        value = defaultValue;
        return 1;
    }
    value = parseDecimal(valueText(text, start), INT64_MIN, INT64_MAX);
    return 0;
}

int EnvSettingsFile::readString(const QString &key, QString &value, const QString &defaultValue)
{
    QString text;
    if (!readText(text))
        return 1;
    const int start = valueStart(text, key);
    if (start < 0) {
        value = defaultValue;
        return 1;
    }
    // The text starts past the line break that follows the key, taken as two characters.
    value = valueText(text, start + 2);
    return 0;
}

int EnvSettingsFile::readStringPastBreak(const QString &key, QString &value, const QString &defaultValue)
{
    QByteArray bytes;
    if (!readAll(bytes))
        return 1;
    const QByteArray marker = (QLatin1Char('[') + key + QLatin1Char(']')).toUtf8();
    const int found = bytes.indexOf(marker);
    if (found < 0) {
        value = defaultValue;
        return 1;
    }
    int start = found + marker.size() + 1;
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    if (start >= bytes.size()) {
        value.clear();
        return 0;
    }
    int end = bytes.indexOf(';', start);
    if (end < 0)
        end = bytes.size();
    value = QString::fromUtf8(bytes.constData() + start, end - start);
    return 0;
}

int EnvSettingsFile::readBlock(const QString &key, QByteArray &bytes, int n)
{
    QString text;
    if (!readText(text))
        return 1;
    const int start = valueStart(text, key);
    if (start < 0)
        return 1;
    const QString block = valueText(text, start);
    bytes.clear();
    int pos = 0;
    while (bytes.size() < n) {
        pos = skipLineBreaks(block, pos);
        if (pos >= block.size())
            break;
        bytes.append(char(parseHexGroup(block.mid(pos, 3))));
        pos += 3;
    }
    return 0;
}

int EnvSettingsFile::readBytes(const QString &key, void *buffer, int n)
{
    QByteArray parsed;
    if (readBlock(key, parsed, n) != 0)
        return 1;
    // Bytes the block does not hold read as 0.
    if (n > 0) {
        std::memset(buffer, 0, size_t(n));
        std::memcpy(buffer, parsed.constData(), size_t(parsed.size()));
    }
    return 0;
}

bool EnvSettingsFile::writeSection(const QString &key, const QString &section)
{
    QByteArray bytes;
    if (!readAll(bytes))
        return false;
    // A file marked read-only stays as it is, also for a user whom the system would let write.
    const QFileInfo info(m_path);
    if (!m_inMemory && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return false;

    // The section is spliced into the file's bytes: every other byte stays as it was, also
    // bytes that are not UTF-8 and NUL bytes. The search runs over the whole file, as reads do.
    const QByteArray marker = (QLatin1Char('[') + key + QLatin1Char(']')).toUtf8();
    const int found = bytes.indexOf(marker);
    int start = bytes.size();
    int end = bytes.size();
    if (found >= 0) {
        start = found;
        const int next = bytes.indexOf('[', found + marker.size());
        end = next >= 0 ? next : bytes.size();
    }
    bytes.replace(start, end - start, section.toUtf8());
    if (m_inMemory) {
        m_memory = bytes;
        return true;
    }

    // Written beside the old file and renamed over it, so a crash or a full disk leaves the
    // old file whole.
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s count:
    // the buffered flush inside commit() does not report it.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size())
        return false; // the unfinished sibling is discarded
    return file.commit();
}

bool EnvSettingsFile::writeInt(const QString &key, int value)
{
    return writeSection(key, sectionOf(key, QString::number(value)));
}

bool EnvSettingsFile::writeUInt(const QString &key, unsigned int value)
{
    return writeSection(key, sectionOf(key, QString::number(value)));
}

bool EnvSettingsFile::writeInt64(const QString &key, int64_t value)
{
    return writeSection(key, sectionOf(key, QString::number(qlonglong(value))));
}

bool EnvSettingsFile::writeString(const QString &key, const QString &text)
{
    if (text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(';')) || text.contains(QChar(0)))
        return false;
    return writeSection(key, sectionOf(key, text));
}

bool EnvSettingsFile::writeBytes(const QString &key, const void *buffer, int n)
{
    static const char digits[] = "0123456789abcdef";
    const auto *bytes = static_cast<const uint8_t *>(buffer);
    QString value;
    value.reserve(n * 3 + (n / 16) * 2 + 2);
    for (int i = 0; i < n; ++i) {
        // Each line of 16 groups starts on its own line below the key.
        if (i % 16 == 0)
            value += kLineBreak;
        const uint8_t b = bytes[i];
        value += b >= 16 ? QLatin1Char(digits[b >> 4]) : QLatin1Char(' ');
        value += QLatin1Char(digits[b & 15]);
        value += QLatin1Char(' ');
    }
    const QString section = QLatin1Char('[') + key + QLatin1Char(']') + value + QLatin1Char(';') + kLineBreak;
    return writeSection(key, section);
}
