/*
 * Reads, writes and explains the math plug-in's configure file. LoadConfigures pulls the file into
 * one string, ParseConfigures walks it with Lines to fill the list, and FormatConfigures builds
 * text in that same layout for SaveConfigures to store. ParseLegacy takes the older layout by byte
 * offsets instead of by lines. The readers report through code and value, which ConfigureErrorText
 * turns into a message, so the numbers given to fail are positions in its text table.
 * ParseConstant and ConditionIndexOf interpret single texts and touch no file.
 */
#include "plugins/dec_math/MathConfigFile.h"

#include "plugins/framework/dialog/PluginMessageBox.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8FileStream.h"
#include "plugins/framework/report/SaveWholeFile.h"

#include "common/plugin/PluginExports.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MathFile {

namespace {

// Each mark is a single bit, so a count can share the number with its mark: three configures are
// written as 0x10000003, printed as 268435459.
constexpr uint32_t kHeader = 0x80000000u, kVersion = 0x20000000u, kAmount = 0x10000000u, kStart = 0x08000000u,
                   kConfigureEnd = 0x04000000u, kFileEnd = 0x40000000u;
constexpr size_t kLineRoom = 1023; // what a 1024-byte line buffer holds

// The file as text lines: each up to its LF (kept), the CRs before the LF dropped. A line longer
// than the 1024-byte line buffer keeps its first 1023 bytes and its line end, so that the file
// keeps its count of lines and what is read writes back as it was read.
class Lines
{
public:
    explicit Lines(const std::string &bytes) : m_bytes(bytes) {}
    // A line handed out holds at least one byte: its LF or, for a last line without one, the rest
    // of the text. ParseConfigures leans on this when it drops the first character of a name.
    bool Next(std::string &line)
    {
        if (m_pos >= m_bytes.size())
            return false;
        const size_t lf = m_bytes.find('\n', m_pos);
        const size_t end = lf == std::string::npos ? m_bytes.size() : lf;
        size_t n = end - m_pos;
        // Every CR before the LF: a line end written as CR CR LF reads back as the LF alone too.
        while (lf != std::string::npos && n > 0 && m_bytes[m_pos + n - 1] == '\r')
            --n;
        line.assign(m_bytes, m_pos, std::min(n, kLineRoom));
        if (lf != std::string::npos)
            line.push_back('\n');
        m_pos = lf == std::string::npos ? m_bytes.size() : lf + 1;
        return true;
    }

private:
    // Not a copy: the string must outlive the reader and stay unchanged while m_pos points into
    // it.
    const std::string &m_bytes;
    size_t m_pos = 0;
};

// atoi's reading of a line: leading blanks, a sign and digits, clamped to 32 bits.
int32_t numberOf(const std::string &line)
{
    // A line that starts with no number gives 0 and so carries no mark bit.
    const long long v = std::strtoll(line.c_str(), nullptr, 10);
    return int32_t(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

bool readFile(const std::string &path, std::string &bytes)
{
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    char buffer[65536];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // Tested before the append, so the string never grows past the limit; a file of exactly
        // kMaxFileBytes is still taken.
        if (int64_t(bytes.size() + n) > kMaxFileBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, n);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells the two apart.
    if (std::ferror(f))
        ok = false;
    std::fclose(f);
    return ok;
}

void putNumber(std::string &out, uint32_t word)
{
    char text[16];
    // The signed form matters because numberOf clamps to the signed range: kHeader goes out as
    // -2147483648 and reads back as the same bits, while 2147483648 would come back as 0x7FFFFFFF.
    std::snprintf(text, sizeof text, "%d\n", int32_t(word));
    out += text;
}

QString tr(const char *text)
{
    // The context has to be the one the QT_TRANSLATE_NOOP entries are marked with, or the lookup
    // finds no translation.
    return QCoreApplication::translate("MathConfigure", text);
}

} // namespace

std::string WithLineEnd(const std::string &text)
{
    // An LF anywhere in the text counts, not just a last one, so this expects a single line;
    // applying it twice adds nothing.
    return text.find('\n') == std::string::npos ? text + "\n" : text;
}

std::string WithoutLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string JoinPath(const std::string &folder)
{
    // An empty folder gives the bare file name, relative to the working directory; ConfigurePath
    // returns before it could ask for that.
    if (folder.empty())
        return kFileName;
    return folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
}

std::string ConfigurePath()
{
    char folder[264] = {};
    // The empty path returned here makes LoadConfigures and LoadLegacy fail with code 0 without
    // opening anything.
    if (!GetMsgInfo(kMsgDataFolder, folder) || folder[0] == 0)
        return {};
    return JoinPath(folder);
}

bool ParseConfigures(const std::string &bytes, std::vector<MathConfigure> &list, int &code, int &value)
{
    list.clear();
    value = 0;
    Lines lines(bytes);
    std::string line;
    auto fail = [&](int c, int v = 0) {
        code = c;
        value = v;
        return false;
    };
    // The header line has to be there, but its content is not checked.
    if (!lines.Next(line))
        return fail(16);
    if (!lines.Next(line))
        return fail(16);
    const uint32_t version = uint32_t(numberOf(line));
    if (!(version & kVersion))
        return fail(2);
    // The low 16 bits are the version proper; 1 is the one FormatConfigures writes.
    if ((version & 0xFFFF) != 1)
        return fail(15);
    if (!lines.Next(line))
        return fail(16);
    const uint32_t amount = uint32_t(numberOf(line));
    if (!(amount & kAmount))
        return fail(3);
    const uint32_t n = amount & 0xFFFF;
    for (uint32_t c = 0; c < n; ++c) {
        if (!lines.Next(line)) // the start mark (not checked)
            return fail(16);
        if (!lines.Next(line))
            return fail(16);
        const int32_t k = numberOf(line);
        if (k < 0)
            return fail(20);
        if (k < 3)
            return fail(19);
        // The lines up to the end mark; only as many as K says are kept, the rest counted.
        std::vector<std::string> collected;
        int64_t count = 0;
        bool ended = false;
        while (lines.Next(line)) {
            if (uint32_t(numberOf(line)) & kConfigureEnd) {
                ended = true;
                break;
            }
            if (count < k)
                collected.push_back(line);
            ++count;
        }
        if (!ended)
            return fail(16);
        // Past this check collected holds exactly K lines, at least 3, so indexes 0 and 1 exist.
        // The check on m then keeps index 2 + m at K - 1 or below.
        if (count != k)
            return fail(5);
        // The item and operand counts must fit the K lines before anything is stored.
        const int32_t m = numberOf(collected[1]);
        if (m < 0 || int64_t(m) > int64_t(k) - 3)
            return fail(8, m);
        const int32_t operands = numberOf(collected[size_t(2 + m)]);
        if (operands != k - 3 - m)
            return fail(10, operands);
        MathConfigure configure;
        configure.name = collected[0].substr(1);
        configure.items.assign(collected.begin() + 2, collected.begin() + 2 + m);
        configure.operands.assign(collected.begin() + 3 + m, collected.end());
        list.push_back(std::move(configure));
    }
    // The loop ends on the amount, so whatever follows the last configure, the file end mark
    // included, is not read.
    code = kSuccess;
    return true;
}

bool LoadConfigures(const std::string &path, std::vector<MathConfigure> &list, int &code, int &value)
{
    std::string bytes;
    // A file that breaks off in reading or is too large gets the same code 0 as one that does not
    // open. The list is emptied here because ParseConfigures, which otherwise does it, is not
    // reached.
    if (path.empty() || !readFile(path, bytes)) {
        list.clear();
        code = 0;
        value = 0;
        return false;
    }
    return ParseConfigures(bytes, list, code, value);
}

std::string FormatConfigures(const std::vector<MathConfigure> &list)
{
    std::string out;
    putNumber(out, kHeader);
    putNumber(out, kVersion + 1);
    // The reader takes the amount from the low 16 bits, so the count is capped at 65535; the loop
    // below stops at the same number, which keeps the amount equal to the configures written.
    putNumber(out, kAmount + uint32_t(std::min<size_t>(list.size(), 0xFFFF)));
    size_t written = 0;
    for (const MathConfigure &c : list) {
        if (++written > 0xFFFF)
            break;
        putNumber(out, kStart);
        // The 3 stands for the name line and the two count lines.
        putNumber(out, uint32_t(c.items.size() + c.operands.size() + 3));
        // The '#' makes numberOf read the name line as 0, so a name such as "67108864" cannot be
        // taken for the end mark. ParseConfigures drops this one character again.
        out += "#" + WithLineEnd(c.name);
        putNumber(out, uint32_t(c.items.size()));
        for (const std::string &item : c.items)
            out += WithLineEnd(item);
        putNumber(out, uint32_t(c.operands.size()));
        for (const std::string &operand : c.operands)
            out += WithLineEnd(operand);
        putNumber(out, kConfigureEnd);
    }
    putNumber(out, kFileEnd);
    return out;
}

bool SaveConfigures(const std::string &path, const std::vector<MathConfigure> &list, QString *error)
{
    const std::string text = FormatConfigures(list);
    return SaveWholeFile(QString::fromUtf8(path.c_str()), QByteArray(text.data(), int(text.size())), error);
}

QString ConfigureErrorText(int code, int value)
{
    // Indexed by error code, so the order of the entries must stay. The strings are only marked
    // here; tr looks them up at each call, so a translator installed later still applies.
    static const char *const kTexts[kMessages] = {
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Fail To Open The The Configure File"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Header Flag"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Fail To Get The Version Number"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Fail To Get The Configure Amount"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Illegal Value Of The Configure Amount"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Incompatible Configure Item Amount"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: End Flag"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Configure Name"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Illegal Value Of The Math List Items"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Empty String Of Math List Item"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Illegal Value Of The Operand Amount"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Empty String Of Operand Text"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Illegal Value Of Label Amount"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Unknown Label"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Illegal Value Of Channel Amount"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: The Math Version Is Not Supported Now"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Configure File End With Unexcepted Behavior"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Fail To Pin The Position Of The Start Of Configure"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Fail To Pin The Position Of The End Of Configure"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: No Enough Infomation For Rebuilding Configure List"),
        QT_TRANSLATE_NOOP("MathConfigure", "Error: Illegal Value of Configure Item Amount"),
    };
    // kSuccess equals kMessages, so the success code has no text and lands here too.
    if (code < 0 || code >= kMessages)
        return tr("Error: Unknown Message");
    const QString text = tr(kTexts[code]);
    // These codes carry a number worth showing: code 8 with value 7 ends in ", Got 7".
    if (code == 4 || code == 8 || code == 10 || code == 12 || code == 14)
        return QStringLiteral("%1, Got %2").arg(text).arg(value);
    return text;
}

void ShowConfigureError(QWidget *parent, int code, int value)
{
    ShowPluginMessage(parent, QMessageBox::Warning, tr("Math"), ConfigureErrorText(code, value));
}

namespace {

// The text's lines (CR LF, LF or CR ends), without their ends.
std::vector<std::string> splitLines(const std::string &text)
{
    // A blank line is kept as an empty string, but a line end closing the text adds none:
    // "a\r\n\r\nb\n" gives "a", "" and "b".
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}

bool allDigits(const std::string &s)
{
    // At most nine digits keep the number below 2^31, so atoi and atoll cannot overflow on a text
    // that passes.
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// For "14\r\nL0 + L1,2," N is 14, so the second comma is byte 13, the first is byte 11, M is 2 and
// the items are bytes 4 to 10. Two 128-byte records would follow from byte 14 and the settings
// text from byte 270. A failure after the items are read leaves them in out.
bool ParseLegacy(const std::string &bytes, Legacy &out, int &code, int &value)
{
    out = Legacy{};
    value = 0;
    auto fail = [&](int c, int v = 0) {
        code = c;
        value = v;
        return false;
    };
    // The count line: the byte count N of the text part (the file from its start through ",M,").
    const size_t firstEnd = bytes.find_first_of("\r\n");
    if (firstEnd == std::string::npos || !allDigits(bytes.substr(0, firstEnd)))
        return fail(17);
    const int64_t n = std::atoll(bytes.substr(0, firstEnd).c_str());
    // N of at least 3 keeps secondComma - 1 from wrapping below zero.
    if (n < 3 || n > int64_t(bytes.size()) || bytes[size_t(n - 1)] != ',')
        return fail(17);
    const size_t secondComma = size_t(n - 1);
    const size_t firstComma = bytes.rfind(',', secondComma - 1);
    if (firstComma == std::string::npos || firstComma <= firstEnd)
        return fail(17);
    const std::string mText = bytes.substr(firstComma + 1, secondComma - firstComma - 1);
    if (!allDigits(mText))
        return fail(12, std::atoi(mText.c_str()));
    const int64_t m = std::atoll(mText.c_str());
    // This bound keeps the record copies inside the bytes and settingsAt no larger than their
    // size, so the later substr cannot throw.
    if (m > 256 || n + 128 * m > int64_t(bytes.size()))
        return fail(12, int(m));
    // The items: the lines between the count line and the first comma.
    size_t itemsStart = firstEnd;
    if (bytes[itemsStart] == '\r' && itemsStart + 1 < bytes.size() && bytes[itemsStart + 1] == '\n')
        ++itemsStart;
    ++itemsStart;
    if (itemsStart <= firstComma)
        out.items = splitLines(bytes.substr(itemsStart, firstComma - itemsStart));
    for (int64_t i = 0; i < m; ++i) {
        ChannelGroupRecord r;
        // Copied rather than cast, since N can be any number and the record may start at an
        // unaligned address.
        std::memcpy(&r, bytes.data() + n + 128 * i, sizeof r);
        // Ends the name within its array even when the stored bytes fill it.
        r.name[sizeof r.name - 1] = 0;
        out.labels.push_back(r);
    }
    // The settings text: at most 256 bytes ending in ';'.
    const size_t settingsAt = size_t(n + 128 * m);
    const std::string tail = bytes.substr(settingsAt, 256);
    const size_t semicolon = tail.find(';');
    if (semicolon == std::string::npos)
        return fail(18);
    const std::vector<std::string> lines = splitLines(tail.substr(0, semicolon));
    if (lines.size() < 8)
        return fail(19);
    // The mask keeps this in 0 to 15 whatever the text says: 18 becomes 2, and a text without a
    // number gives 0.
    out.resultColour = std::atoi(lines[1].c_str()) & 0xF;
    out.from = uint32_t(std::atoi(lines[2].c_str())) & 0xF;
    out.to = uint32_t(std::atoi(lines[3].c_str())) & 0xF;
    out.conditionColour = std::atoi(lines[4].c_str()) & 0xF;
    out.constantText = lines[5].substr(0, 63);
    out.conditionText = lines[6];
    out.selected = std::atoi(lines[7].c_str());
    code = kSuccess;
    return true;
}

bool LoadLegacy(const std::string &path, Legacy &out, int &code, int &value)
{
    std::string bytes;
    // This exit leaves out as it was; the reset to defaults happens in ParseLegacy.
    if (path.empty() || !readFile(path, bytes)) {
        code = 0;
        value = 0;
        return false;
    }
    return ParseLegacy(bytes, out, code, value);
}

int64_t ParseConstant(const std::string &whole, bool &hex, bool &decimal)
{
    const std::string text = whole.substr(0, 63);
    hex = decimal = false;
    if (text.find_first_of("hH") != std::string::npos) {
        hex = true;
        // Only the last character is dropped, so an 'h' anywhere else stays among the digits and
        // makes the result 0. "1Fh" leaves "1F", which is 31.
        std::string digits = text.substr(0, text.size() - 1);
        if (digits.size() > 16)
            return 0;
        uint64_t v = 0;
        for (char c : digits) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0)
                return 0;
            v = v << 4 | uint64_t(d);
        }
        // Sixteen digits fill all 64 bits, so "FFFFFFFFFFFFFFFFh" comes out as -1.
        return int64_t(v);
    }
    // Twenty characters are just enough for the lowest value, "-9223372036854775808".
    if (text.size() > 20)
        return 0;
    decimal = true;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    unsigned __int128 v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + unsigned(c - '0');
        // The limit is 2^63, not INT64_MAX, because a negative text may reach it; the check after
        // the loop refuses it for a positive one.
        if (v > (static_cast<unsigned __int128>(1) << 63))
            return 0;
    }
    if (!negative && v > static_cast<unsigned __int128>(INT64_MAX))
        return 0;
    // Negating as unsigned avoids signed overflow: 2^63 maps onto itself and becomes INT64_MIN.
    return negative ? int64_t(0 - uint64_t(v)) : int64_t(uint64_t(v));
}

// The match is exact, so a line end must be stripped first.
int ConditionIndexOf(const std::string &text)
{
    static const char *const kTexts[5] = {">", ">=", "=", "<", "<="};
    for (int i = 0; i < 5; ++i)
        if (text == kTexts[i])
            return i;
    return -1;
}

} // namespace MathFile
