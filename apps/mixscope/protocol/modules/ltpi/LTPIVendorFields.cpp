/*
 * Turns a user-editable CSV file into field descriptions and uses them to show the vendor bytes of
 * 16-byte LTPI frames as HTML table rows. Loading finds the file, writes the default one if there
 * is none, parses it line by line and replaces a table shared by the whole process under a mutex.
 * For a frame, the scope is worked out first, then each matching field has its bits extracted,
 * formatted as a raw value and, for enumerations and scaled values, decoded. The first request for
 * rows loads the file; later edits take effect only when it is loaded again.
 */
#include "apps/mixscope/protocol/modules/ltpi/LTPIVendorFields.h"

#include "apps/mixscope/protocol/session/PASettingsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Written out unchanged when no vendor file exists, so it is both the user's guide and working
// input: each line must remain a comment, blank, the header or something LTPIParseVendorLine
// accepts.
const char kLtpiVendorDefault[] =
    "# ==========================================================================\n"
    "# JxLTPI_Vendor.csv - user-definable OEM/vendor field parsing for LTPI.\n"
    "# Applies to OEM/vendor regions of LTPI frames that are otherwise 'Reserved'.\n"
    "# One field per line:  Scope, Byte, MSB, LSB, Name, Format, Enum\n"
    "#   Scope : ADV_OEM CFG_OEM ACC_OEM DATA_OEM IO_OEM  OP:<hex>  *\n"
    "#   Byte  : 0..15 | range 6..9(BE)/9..6(LE) | byte.bit span 7[3]..8[2] | single-byte bits 5[3:0].  Use '..' NOT "
    "'-' (Excel dates 7-8; plain-text edit).\n"
    "#   MSB,LSB: bit range within the (combined) value; use -1,-1 for the whole (multi-)byte\n"
    "#   Format: hex | dec | sdec | bin | ascii | enum | scale:<factor>[:<unit>[:<offset>]]\n"
    "#           sdec = signed; scale = engineering value raw*factor+offset with unit\n"
    "#   Enum  : (enum only) val=name pairs joined by '|' e.g. 0=Off|1=On|2=Std\n"
    "# Tier   : single-byte simple fields = BASIC; cross-byte / sdec / scale / little-endian = ADVANCED.\n"
    "#          The settings 'Advanced' toggle enables advanced fields; Basic applies only single-byte ones.\n"
    "# Lines starting with # are comments.  EDIT AS PLAIN TEXT, NOT EXCEL - Excel turns 7-8 into a date, so byte "
    "ranges are written 7..8 here.\n"
    "# ==========================================================================\n"
    "Scope,Byte,MSB,LSB,Name,Format,Enum\n"
    "\n"
    "# --- Example: Advertise/Configure/Accept OEM capability bytes (Cap Type >= 0x81) ---\n"
    "ADV_OEM,5,7,4,Vendor Major Rev,dec,\n"
    "ADV_OEM,5,3,0,Vendor Minor Rev,dec,\n"
    "ADV_OEM,6,-1,-1,Vendor Feature Bits,hex,\n"
    "ADV_OEM,6,0,0,Feature: Secure Boot,enum,0=No|1=Yes\n"
    "ADV_OEM,7..8,-1,-1,Vendor Board ID (16-bit),dec,\n"
    "# byte.bit span example: byte7 bit3 (MSB) to byte8 bit2 (LSB); brackets override MSB/LSB cols\n"
    "ADV_OEM,7[3]..8[2],-1,-1,Vendor SubField,hex,\n"
    "\n"
    "# --- Example: Default Data OEM command (command byte 0x05..0xFF) ---\n"
    "DATA_OEM,5,-1,-1,OEM Command,enum,5=Vendor Ping|6=Vendor Echo|7=Vendor Reset\n"
    "DATA_OEM,6..9,-1,-1,OEM Address (32-bit BE),hex,\n"
    "DATA_OEM,10,-1,-1,OEM Arg,hex,\n"
    "# little-endian multi-byte: write the range high-to-low (12..11 => byte11 = LSByte, byte12 = MSByte)\n"
    "DATA_OEM,12..11,-1,-1,OEM Count (16-bit LE),dec,\n"
    "\n"
    "# --- Example: Default I/O OEM-Reserved bytes 11..14 ---\n"
    "IO_OEM,11,-1,-1,OEM Status,hex,\n"
    "IO_OEM,12,7,7,OEM Alert,enum,0=Clear|1=Alert\n"
    "IO_OEM,13,-1,-1,OEM Temp (signed),sdec,\n"
    "IO_OEM,14,-1,-1,OEM Voltage,scale:0.05:V,\n"
    "\n"
    "# --- Example: K28.7 OEM operational frame, subtype 0x10 ---\n"
    "OP:10,2,-1,-1,Custom Field A,hex,\n"
    "OP:10,3,-1,-1,Custom Field B,ascii,\n"
    "OP:10,4..5,-1,-1,OEM Sensor,scale:0.1:degC:-40,\n";

// The lock guards both the fields and the loaded mark. It is not recursive, so no function here
// may call another that takes it while holding it.
struct LtpiVendorTable
{
    QMutex lock;
    std::vector<LTPIVendorField> fields;
    bool loaded = false;
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive at once.
LtpiVendorTable &ltpiVendorTable()
{
    static LtpiVendorTable t;
    return t;
}

std::string ltpiTrim(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n'))
        --b;
    return s.substr(a, b - a);
}

std::string ltpiUpper(std::string s)
{
    // The cast keeps bytes above 127 from reaching toupper as negative numbers, for which its
    // behaviour is undefined.
    for (char &c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

// A number in C notation (0x hexadecimal, leading 0 octal); 0 for none.
// A number of the file, held to a range far beyond any byte or bit of a frame, so that a field's
// width and span are worked out without overflowing whatever the file says.
long ltpiNumber(const std::string &s)
{
    // Conversion stops at the first character that does not fit, which the byte column relies on:
    // "7[3]" gives 7 and "3:0]" gives 3.
    return std::clamp(std::strtol(s.c_str(), nullptr, 0), -65536L, 65535L);
}

// Cuts by bytes to what fits and terminates the result. The room must be at least 1, or room - 1
// would wrap around.
void ltpiCopy(char *to, size_t room, const std::string &from)
{
    const size_t n = std::min(from.size(), room - 1);
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}

// The bracketed bit of a byte part: "7[3]" or "5[3:0]"; high and low, false without brackets.
bool ltpiBits(const std::string &part, long &high, long &low)
{
    // Without a bracket high and low stay untouched, so the caller's starting values remain in
    // force. A single bit serves as both ends.
    const size_t open = part.find('[');
    if (open == std::string::npos)
        return false;
    const std::string inside = part.substr(open + 1);
    high = ltpiNumber(inside);
    const size_t colon = inside.find(':');
    low = colon == std::string::npos ? high : ltpiNumber(inside.substr(colon + 1));
    return true;
}

// Width in bits for the digits of hexadecimal and binary output and for the sign bit. A negative
// bound means the whole field: bytes 7 to 8 give 16. The result is held to 1 to 32, which keeps
// the shifts based on it valid.
int ltpiWidth(const LTPIVendorField &e)
{
    int w = e.msb < 0 || e.lsb < 0 ? 8 * (e.last - e.first + 1) : e.msb - e.lsb + 1;
    return std::max(1, std::min(w, 32));
}

QString ltpiEscape(const QString &s) { return s.toHtmlEscaped(); }

} // namespace

const char *LTPIVendorDefaultText() { return kLtpiVendorDefault; }

// A file beside the program takes precedence over the one in the settings folder. The path is
// worked out on each call, so a file placed there later is found at the next load.
QString LTPIVendorFilePath()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    const QString beside = dir + QStringLiteral("/JxLTPI_Vendor.csv");
    if (QFileInfo::exists(beside))
        return beside;
    // An installed program's folder is not the user's to write: the file lives with the
    // protocol analyser's other side files.
    const QString folder = PASettingsFolder();
    // The settings folder is joined without a separator, so it has to end in one already.
    return (folder.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : folder) + QStringLiteral("JxLTPI_Vendor.csv");
}

// Reads and parses without holding the lock, then swaps in the finished list, so readers see
// either the old table or the new one. Lines that do not parse are skipped.
void LTPILoadVendorFile()
{
    const QString path = LTPIVendorFilePath();
    if (!QFileInfo::exists(path)) {
        // QSaveFile puts the file in place only on commit, so an interrupted write leaves no
        // half-written default behind.
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
            out.write(kLtpiVendorDefault);
            out.commit();
        }
    }
    std::vector<LTPIVendorField> fields;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        while (!in.atEnd() && int(fields.size()) < kLTPIVendorMaxFields) {
            // Lines of at most 1023 characters; a longer one is read in pieces.
            const QByteArray line = in.readLine(1024);
            // An empty result before the end means that reading failed; without this exit the loop
            // would not finish.
            if (line.isEmpty())
                break;
            LTPIVendorField e;
            if (LTPIParseVendorLine(line.constData(), e))
                fields.push_back(e);
        }
    }
    LtpiVendorTable &t = ltpiVendorTable();
    QMutexLocker lock(&t.lock);
    t.fields = std::move(fields);
    // Set even if the file could not be read. The table is then empty, and LTPIVendorRows does not
    // try the disk again for every frame.
    t.loaded = true;
}

bool LTPIVendorLoaded()
{
    LtpiVendorTable &t = ltpiVendorTable();
    QMutexLocker lock(&t.lock);
    return t.loaded;
}

int LTPIVendorFieldCount()
{
    LtpiVendorTable &t = ltpiVendorTable();
    QMutexLocker lock(&t.lock);
    return int(t.fields.size());
}

// Returns a copy, which stays valid if the table is replaced. The index is checked under the lock
// because a reload may have shortened the table since the caller asked for the count.
LTPIVendorField LTPIVendorFieldAt(int i)
{
    LtpiVendorTable &t = ltpiVendorTable();
    QMutexLocker lock(&t.lock);
    return i >= 0 && i < int(t.fields.size()) ? t.fields[size_t(i)] : LTPIVendorField();
}

// Parses one CSV line into e. It returns false for blank lines, comments, the header, fewer than
// six columns or a first byte outside 0 to 15; in that last case e has already been overwritten,
// so use it only on true.
bool LTPIParseVendorLine(const char *text, LTPIVendorField &e)
{
    if (!text)
        return false;
    std::string line(text, std::min<size_t>(std::strlen(text), 1023));
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    size_t a = 0;
    while (a < line.size() && (line[a] == ' ' || line[a] == '\t'))
        ++a;
    line = line.substr(a);
    if (line.empty() || line[0] == '#' || ltpiUpper(line.substr(0, 5)) == "SCOPE")
        return false;
    std::vector<std::string> cols;
    size_t from = 0;
    while (cols.size() < 7) {
        const size_t comma = line.find(',', from);
        // The seventh column also ends at a comma, and anything after that is dropped, so an
        // enumeration list cannot contain commas.
        if (comma == std::string::npos || cols.size() == 6) {
            cols.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            break;
        }
        cols.push_back(line.substr(from, comma - from));
        from = comma + 1;
    }
    // The enumeration column is optional; the other six are required.
    if (cols.size() < 6)
        return false;
    for (std::string &c : cols)
        c = ltpiTrim(c);
    e = LTPIVendorField();
    const std::string scope = ltpiUpper(cols[0]);
    // The order fixes the scope numbers 1 to 5, which must agree with what LTPIVendorScopeOf
    // returns. Other text, "*" included, leaves the default scope.
    static const char *const kScopes[5] = {"ADV_OEM", "CFG_OEM", "ACC_OEM", "DATA_OEM", "IO_OEM"};
    for (int s = 0; s < 5; ++s)
        if (scope == kScopes[s])
            e.scope = s + 1;
    if (scope.compare(0, 3, "OP:") == 0) {
        e.scope = 6;
        // The subtype is hexadecimal with or without 0x: "OP:10" means 16.
        e.subtype = int32_t(std::strtol(scope.c_str() + 3, nullptr, 16) & 0xFF);
    }

    const std::string byteCol = cols[1].substr(0, 63);
    std::string first, second;
    bool inBracket = false, split = false;
    size_t i = 0;
    for (; i < byteCol.size(); ++i) {
        const char c = byteCol[i];
        if (c == '[')
            inBracket = true;
        else if (c == ']')
            inBracket = false;
        // Separators count only outside brackets. "7[3]..8[2]" splits into "7[3]" and "8[2]", and
        // the whole run of separator characters is skipped.
        if (!inBracket && (c == '-' || c == '.' || c == '~')) {
            split = true;
            break;
        }
        first += c;
    }
    if (split) {
        while (i < byteCol.size() && (byteCol[i] == '-' || byteCol[i] == '.' || byteCol[i] == '~'))
            ++i;
        second = byteCol.substr(i);
    }
    const long f = ltpiNumber(first);
    long e1 = -1, low1 = -1;
    const bool bracket1 = ltpiBits(first, e1, low1);
    long h = f, g = -1;
    bool bracket2 = false;
    if (split) {
        h = ltpiNumber(second);
        long high2 = -1;
        bracket2 = ltpiBits(second, high2, g);
    }
    // A range written high to low means little-endian. "12..11" is stored as first 11, last 12
    // with the mark set, so first is not greater than last in either order.
    e.littleEndian = h < f ? 1 : 0;
    e.first = int32_t(std::min(f, h));
    e.last = int32_t(std::max(f, h));
    if (byteCol.find('[') == std::string::npos) {
        e.msb = int32_t(ltpiNumber(cols[2]));
        e.lsb = int32_t(ltpiNumber(cols[3]));
    } else if (split) {
        e.lsb = int32_t(std::max(bracket2 ? g : -1, 0L));
        // Bits are numbered from the low end of the combined value. For "7[3]..8[2]" the low bit
        // is 2 and the high bit 3 + 8 * 1 = 11, a field of 10 bits. A side without a bracket
        // reaches to the end of its byte, 7 or 0.
        e.msb = int32_t((bracket1 ? e1 : 7) + 8 * std::labs(h - f));
    } else {
        e.msb = int32_t(e1);
        e.lsb = int32_t(low1);
    }
    ltpiCopy(e.name, sizeof e.name, cols[4]);
    const std::string format = ltpiUpper(cols[5]);
    if (format == "DEC")
        e.format = 1;
    else if (format == "SDEC")
        e.format = 5;
    else if (format == "BIN")
        e.format = 2;
    else if (format == "ASCII")
        e.format = 3;
    else if (format == "ENUM")
        e.format = 4;
    if (format.compare(0, 6, "SCALE:") == 0) {
        e.format = 6;
        std::vector<std::string> pieces;
        // Taken from the original column, not the upper-case copy, so that a unit such as degC
        // keeps its spelling.
        const std::string rest = cols[5].substr(6);
        size_t p = 0;
        while (p <= rest.size()) {
            const size_t c = rest.find(':', p);
            const std::string piece = ltpiTrim(rest.substr(p, c == std::string::npos ? std::string::npos : c - p));
            // Empty pieces are left out and the rest are assigned by position: factor, unit,
            // offset. An offset therefore needs a unit in front of it.
            if (!piece.empty())
                pieces.push_back(piece);
            if (c == std::string::npos)
                break;
            p = c + 1;
        }
        if (pieces.size() > 0)
            e.factor = std::strtod(pieces[0].c_str(), nullptr);
        if (pieces.size() > 1)
            ltpiCopy(e.unit, sizeof e.unit, pieces[1]);
        if (pieces.size() > 2)
            e.offset = std::strtod(pieces[2].c_str(), nullptr);
    }
    if (e.first < 0 || e.first > 15)
        return false;
    // Limits a field to four bytes inside the frame so that its value fits in 32 bits: 6..12
    // becomes 6..9.
    e.last = std::min({e.last, 15, e.first + 3});
    if (e.format == 4 && cols.size() > 6 && !cols[6].empty()) {
        size_t p = 0;
        const std::string &list = cols[6];
        while (p <= list.size() && e.enumCount < 32) {
            const size_t bar = list.find('|', p);
            const std::string piece = list.substr(p, bar == std::string::npos ? std::string::npos : bar - p);
            const size_t eq = piece.find('=');
            // Pieces without an equals sign are skipped and take no slot. At most 32 pairs are
            // kept.
            if (!piece.empty() && eq != std::string::npos) {
                e.enumValues[e.enumCount] = int32_t(ltpiNumber(ltpiTrim(piece.substr(0, eq))));
                ltpiCopy(e.enumNames[e.enumCount], sizeof e.enumNames[0], ltpiTrim(piece.substr(eq + 1)));
                ++e.enumCount;
            }
            if (bar == std::string::npos)
                break;
            p = bar + 1;
        }
    }
    return true;
}

// Joins the field's bytes in its byte order and cuts out its bits. The bounds are limited again
// here, so a description that did not come from the parser cannot read past the 16 bytes the
// caller must supply.
uint32_t LTPIVendorFieldValue(const LTPIVendorField &e, const uint8_t frame[16])
{
    uint64_t v = 0;
    const int first = std::max(0, std::min(e.first, 15));
    const int last = std::max(first, std::min({e.last, 15, first + 3}));
    if (e.littleEndian)
        for (int b = last; b >= first; --b)
            v = v << 8 | frame[b];
    else
        for (int b = first; b <= last; ++b)
            v = v << 8 | frame[b];
    if (e.msb >= 0 && e.lsb >= 0 && e.lsb < 32) {
        // With bytes 0x12 and 0x34 at 7 and 8, the field 7[3]..8[2] gives 0x1234 >> 2 = 0x48D, and
        // the 10-bit mask leaves 0x08D. If the high bit is below the low one, the result is 0.
        v >>= e.lsb;
        const int bits = e.msb - e.lsb + 1;
        if (bits < 32)
            v &= bits > 0 ? (uint64_t(1) << bits) - 1 : 0;
    }
    return uint32_t(v);
}

// Gives the raw value in the field's notation. Scaled fields show the plain integer here and
// enumerations fall to hexadecimal; their meaning comes from LTPIDecodeVendorValue.
QString LTPIFormatVendorValue(const LTPIVendorField &e, uint32_t value)
{
    const int w = ltpiWidth(e);
    char text[64];
    switch (e.format) {
    case 1:
    case 6: std::snprintf(text, sizeof text, "%u", value); break;
    case 2: {
        std::string bits = "0b";
        for (int k = w - 1; k >= 0; --k)
            bits += ((value >> k) & 1) ? '1' : '0';
        return QString::fromStdString(bits);
    }
    case 3:
        if (value >= 32 && value <= 126)
            std::snprintf(text, sizeof text, "'%c' (0x%02X)", char(value), value);
        else
            std::snprintf(text, sizeof text, "0x%02X", value);
        break;
    case 5: {
        int64_t s = value;
        // Two's complement at the field's own width: for 8 bits, 0xF6 is 246, the top bit is set,
        // and 246 - 256 gives -10. The subtraction is done in 64 bits so that it cannot overflow.
        if (w < 32 && (value >> (w - 1)) & 1)
            s = int64_t(value) - (int64_t(1) << w);
        else if (w >= 32)
            s = int32_t(value);
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(s));
        break;
    }
    // Pads to the field's width, rounded up to whole digits: 10 bits take three.
    default: std::snprintf(text, sizeof text, "0x%0*X", std::max(1, (w + 3) / 4), value); break;
    }
    return QString::fromLatin1(text);
}

// Gives the meaning next to the raw value: the name for an enumeration, the scaled number with its
// unit for scale. Other formats and values missing from the list give an empty string.
QString LTPIDecodeVendorValue(const LTPIVendorField &e, uint32_t value)
{
    if (e.format == 4) {
        for (int k = 0; k < e.enumCount && k < 32; ++k)
            if (uint32_t(e.enumValues[k]) == value)
                return QString::fromUtf8(e.enumNames[k]);
        return QString();
    }
    if (e.format == 6) {
        char text[96];
        // For scale:0.1:degC:-40 a raw 650 becomes 650 * 0.1 - 40, shown as "25 degC".
        const double x = double(value) * e.factor + e.offset;
        if (e.unit[0])
            std::snprintf(text, sizeof text, "%g %s", x, e.unit);
        else
            std::snprintf(text, sizeof text, "%g", x);
        return QString::fromUtf8(text);
    }
    return QString();
}

// Writes the position back in the notation of the file, the most significant end first, so a
// little-endian field reads high to low.
QString LTPIVendorByteLabel(const LTPIVendorField &e)
{
    char text[48];
    if (e.last > e.first && e.msb >= 0) {
        const auto at = [&e](int bit, int &byte, int &b) {
            // Undoes the parser's numbering: in big-endian bytes 7 to 8, bit 11 is byte 8 - 1 = 7,
            // bit 3, and bit 2 is byte 8, bit 2, giving "7[3]..8[2]".
            byte = e.littleEndian ? e.first + bit / 8 : e.last - bit / 8;
            b = bit % 8;
        };
        int mb, mbit, lb, lbit;
        at(e.msb, mb, mbit);
        at(std::max(e.lsb, 0), lb, lbit);
        std::snprintf(text, sizeof text, "%d[%d]..%d[%d]", mb, mbit, lb, lbit);
    } else if (e.last > e.first) {
        if (e.littleEndian)
            std::snprintf(text, sizeof text, "%d..%d", e.last, e.first);
        else
            std::snprintf(text, sizeof text, "%d..%d", e.first, e.last);
    } else {
        std::snprintf(text, sizeof text, "%d", e.first);
    }
    return QString::fromLatin1(text);
}

// Decides which fields still appear with the advanced switch off: those within one byte that are
// neither signed nor scaled.
bool LTPIVendorFieldIsBasic(const LTPIVendorField &e)
{
    return e.first == e.last && !e.littleEndian && e.format != 5 && e.format != 6;
}

// Maps a frame to the scope numbers used by the parser, with 0 for a frame that has no vendor
// region. The subtype is set only for scope 6 and is -1 otherwise.
int LTPIVendorScopeOf(const uint8_t f[16], int &subtype)
{
    subtype = -1;
    if (f[0] == 0xDC) {
        // The capability byte sits at a different place when f[1] is 0. Values below 129 are not
        // vendor types, and f[1] of 0, 1 or 2 yields scope 1, 2 or 3.
        const uint8_t cap = f[1] == 0 ? f[4] : f[2];
        if (cap < 129 || f[1] > 2)
            return 0;
        return f[1] + 1;
    }
    if (f[0] == 0xFC) {
        if (f[1] == 0)
            return 5;
        if (f[1] == 1)
            return f[5] >= 5 ? 4 : 0;
        if (f[1] >= 16) {
            subtype = f[1];
            return 6;
        }
    }
    return 0;
}

// Builds the table rows for one frame, in the order of the file. The result is empty if the frame
// has no vendor region or no field applies.
QString LTPIVendorRows(const uint8_t f[16], bool advanced)
{
    if (!LTPIVendorLoaded())
        LTPILoadVendorFile();
    int subtype = -1;
    const int scope = LTPIVendorScopeOf(f, subtype);
    if (scope == 0)
        return QString();
    std::vector<LTPIVendorField> fields;
    {
        LtpiVendorTable &t = ltpiVendorTable();
        QMutexLocker lock(&t.lock);
        // Works on a copy so that the lock is not held while formatting and a reload cannot pull
        // the list away.
        fields = t.fields;
    }
    QString rows;
    for (const LTPIVendorField &e : fields) {
        // A field of scope 0 applies to every frame that reaches this point. For scope 6 the
        // subtype must match too, unless the field has -1.
        const bool applies = e.scope == 0 || (e.scope == scope && (scope != 6 || e.subtype == -1 || e.subtype == subtype));
        if (!applies || !(advanced || LTPIVendorFieldIsBasic(e)))
            continue;
        QString bits;
        // A field without bit bounds shows the full byte range. One spanning bytes with bounds
        // shows nothing here, as its label already names the bits.
        if (e.msb < 0)
            bits = QStringLiteral("[7:0]");
        else if (e.last > e.first)
            bits = QString();
        else if (e.msb == e.lsb)
            bits = QStringLiteral("[%1]").arg(e.msb);
        else
            bits = QStringLiteral("[%1:%2]").arg(e.msb).arg(e.lsb);
        const uint32_t v = LTPIVendorFieldValue(e, f);
        // Passing all five strings to one arg call replaces the markers in a single pass, so a
        // "%1" within a name from the file stays as text. Text that can come from the file is
        // escaped first to keep it from being read as markup.
        rows += QStringLiteral("<tr style='background:#eef9ee;'><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(LTPIVendorByteLabel(e), bits, ltpiEscape(QString::fromUtf8(e.name)),
                         ltpiEscape(LTPIFormatVendorValue(e, v)), ltpiEscape(LTPIDecodeVendorValue(e, v)));
    }
    return rows;
}
