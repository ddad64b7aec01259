/*
 * Reads the scan chain's device list and the BSDL files it points to, and turns one section into a
 * name, instruction length, capture value, opcode table and reset flag. ReadDevice keeps the
 * list's text between calls, reloads it when the path or the write time changes, finds the section
 * of the current index and hands the lines after its key to walk. A BSDL line there runs a
 * BsdlReader, whose results replace what the section gave before it. The index has to be set
 * before ReadDevice is called, and a failed read can leave the entry partly filled, so the return
 * value decides whether it may be used.
 */
#include "plugins/dec_jtag/JtagDeviceFile.h"

#include "plugins/framework/export/MsgStore.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace jtag {

namespace {

bool readAll(const std::string &path, std::string *text)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    text->assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

// Lower-case letters are not digits here, so "1f" reads as 1 and the number ends at the f.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Upper-case hexadecimal digits from `at`, kept to 32 bits; false when there are none.
bool hexNumber(const std::string &t, size_t at, uint32_t *value, size_t *end)
{
    uint32_t v = 0;
    size_t i = at;
    // Unsigned arithmetic drops the high digits of a long number, so the last eight remain:
    // 123456789 gives 0x23456789.
    while (i < t.size() && hexDigit(t[i]) >= 0)
        v = v * 16 + uint32_t(hexDigit(t[i++]));
    *value = v;
    *end = i;
    return i > at;
}

// The text from `at` up to CR, LF or '#', of 1 to `most` characters; false when empty, too long
// or running to the end of the text.
bool fieldText(const std::string &t, size_t at, size_t most, std::string *out)
{
    // Blanks are kept: "CPU #1" gives "CPU " with its trailing space, which counts towards the
    // limit.
    const size_t end = t.find_first_of("\r\n#", at);
    if (end == std::string::npos || end == at || end - at > most)
        return false;
    *out = t.substr(at, end - at);
    return true;
}

// A single '#' opens a key line and a doubled one marks a line to ignore. ReadDevice applies the
// same rule by looking at the character before the key it found.
bool keyLine(const std::string &t, size_t line) { return line + 1 < t.size() && t[line] == '#' && t[line + 1] != '#'; }

bool startsWith(const std::string &t, size_t at, const char *key)
{
    return t.compare(at, std::strlen(key), key) == 0;
}

} // namespace

// The search comes before the check for room, so a full table still merges names into opcodes it
// holds, while new opcodes are dropped. Opcode 15 added as BYPASS and then as HIGHZ ends up with
// the one name BYPASS\HIGHZ.
void InstructionTable::Add(uint32_t opcode, const std::string &name)
{
    for (int32_t i = 0; i < count; ++i) {
        if (opcodes[size_t(i)] != opcode)
            continue;
        std::array<char, kNameSlot> &slot = names[size_t(i)];
        // Joined in a separate string because snprintf must not read from the slot it is writing.
        const std::string joined = std::string(slot.data()) + "\\" + name;
        std::snprintf(slot.data(), slot.size(), "%s", joined.c_str());
        return;
    }
    if (count >= kMaxInstructions)
        return;
    opcodes[size_t(count)] = opcode;
    std::snprintf(names[size_t(count)].data(), kNameSlot, "%s", name.c_str());
    ++count;
}

std::string JtagDeviceFile::EnsureFile(const std::string &folder)
{
    const std::string path = folder + kFileName;
    // Opening for reading is the test for presence, and a readable file keeps its content.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        // No default text is shipped: the file starts empty for the user to fill.
        QFile created(QString::fromStdString(path));
        created.open(QIODevice::WriteOnly);
    }
    return path;
}

std::string JtagDeviceFile::EnsureInDataFolder()
{
    char folder[260] = {};
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // Guarantees a terminating zero whatever was written to the buffer, since the conversion to
    // std::string reads up to it.
    folder[sizeof folder - 1] = 0;
    return EnsureFile(folder);
}

// An unreadable file clears the cached text and path, a missing section sets the length to -1, and
// an error inside a section keeps the fields read up to that point.
bool JtagDeviceFile::ReadDevice(const std::string &path, bool checkOnly)
{
    bool changed = m_path.empty() || m_path != path;
    m_path = path;
    QFileInfo info(QString::fromStdString(path));
    if (!info.isFile() || !info.isReadable()) {
        m_text.clear();
        m_path.clear();
        return false;
    }
    const QDateTime written = info.lastModified();
    if (written != m_lastWrite) {
        m_lastWrite = written;
        changed = true;
    }
    if (changed && !readAll(path, &m_text)) {
        m_text.clear();
        // The new write time is already stored, so only the emptied path makes the next call try
        // to load the file again.
        m_path.clear();
        return false;
    }
    char key[8];
    // SetDeviceIndex keeps the index to 0-255, so the key is six characters and fits with its
    // zero; index 10 gives "#ID:0A".
    std::snprintf(key, sizeof key, "#ID:%02X", m_index);
    const size_t at = m_text.find(key);
    if (at == std::string::npos || (at > 0 && m_text[at - 1] == '#')) {
        m_length = -1;
        return false;
    }
    // Returns before the clearing below, so a check leaves the entry of the previous read in
    // place.
    if (checkOnly)
        return true;
    if (!m_table)
        m_table = std::make_unique<InstructionTable>();
    *m_table = InstructionTable();
    m_name.clear();
    m_length = 0;
    m_capture = 0;
    m_reset = false;
    const size_t next = m_text.find_first_of("\r\n", at);
    // A section whose ID line ends the text is valid, with no name, length 0 and no instructions.
    return next == std::string::npos || walk(next);
}

// Takes one line per pass and ignores lines without a known key. A bad name, length, capture value
// or BSDL file fails the section, while a bad INST or TRST line ends the walk early but returns
// true with what was read so far.
bool JtagDeviceFile::walk(size_t from)
{
    const std::string &t = m_text;
    size_t pos = from;
    while (pos < t.size()) {
        const size_t line = t.find_first_not_of("\r\n", pos);
        if (line == std::string::npos)
            break;
        size_t end = t.find_first_of("\r\n", line);
        if (end == std::string::npos)
            end = t.size();
        pos = end;
        if (!keyLine(t, line))
            continue;
        const size_t k = line + 1;
        uint32_t value = 0;
        size_t after = 0;
        if (startsWith(t, k, "ID:")) {
            // The next device's section ends this one.
            break;
        } else if (startsWith(t, k, "NAME:")) {
            if (!fieldText(t, k + 5, 31, &m_name))
                return false;
        } else if (startsWith(t, k, "LENGTH:")) {
            // The number is hexadecimal, so "10" means 16 bits. The signed comparison also rejects
            // values from 0x80000000 up.
            if (!hexNumber(t, k + 7, &value, &after) || int32_t(value) < 1)
                return false;
            m_length = int32_t(value);
        } else if (startsWith(t, k, "CAPTURE:")) {
            if (!hexNumber(t, k + 8, &value, &after) || value < 1)
                return false;
            m_capture = value;
        } else if (startsWith(t, k, "INST:")) {
            std::string name;
            // One character separates opcode and name: in "#INST:0F BYPASS" the number ends at the
            // blank and the name starts just after it.
            if (!hexNumber(t, k + 5, &value, &after) || after + 1 >= t.size() || !fieldText(t, after + 1, 31, &name))
                return true;
            // Stored without Add, so a repeated opcode gets an entry of its own here instead of a
            // merged name.
            if (m_table->count < kMaxInstructions) {
                m_table->opcodes[size_t(m_table->count)] = value;
                std::snprintf(m_table->names[size_t(m_table->count)].data(), kNameSlot, "%s", name.c_str());
                ++m_table->count;
            }
        } else if (startsWith(t, k, "BSDL:")) {
            std::string bsdlPath;
            if (!fieldText(t, k + 5, 255, &bsdlPath))
                return false;
            BsdlReader bsdl;
            if (!bsdl.Read(bsdlPath))
                return false;
            // Only lines below this one in the section can still override or add to the BSDL
            // values. The cut matches the 31 characters allowed in a NAME line.
            m_name = bsdl.entity.substr(0, 31);
            m_length = bsdl.length;
            m_capture = bsdl.capture;
            m_reset = bsdl.reset;
            *m_table = bsdl.table;
        } else if (startsWith(t, k, "TRST:")) {
            if (!hexNumber(t, k + 5, &value, &after))
                return true;
            // Zero leaves the flag alone, so this line cannot undo a reset pin found in a BSDL
            // file.
            if (value)
                m_reset = true;
        }
    }
    return true;
}

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == ';' || c == '"' || c == '(' || c == ')'; }

// The first token at or after `at`.
std::string tokenFrom(const std::string &line, size_t at)
{
    size_t i = at;
    while (i < line.size() && separator(line[i]))
        ++i;
    size_t j = i;
    while (j < line.size() && !separator(line[j]))
        ++j;
    return line.substr(i, j - i);
}

uint32_t bitsValue(const std::string &digits, int32_t length)
{
    // Opcodes are kept to 32 bits whatever length the file declares.
    uint32_t v = 0;
    // Digits are taken from the left, up to length of them, and characters other than '1' read as
    // 0: with length 4, "0110" gives 6 and "XX01" gives 1.
    for (size_t i = 0; i < digits.size() && int64_t(i) < int64_t(length); ++i)
        v = (v << 1) | (digits[i] == '1' ? 1u : 0u);
    return v;
}

} // namespace

// Parse adds to the members and does not clear them, so one reader serves one file; walk makes a
// new one for each BSDL line.
bool BsdlReader::Read(const std::string &path)
{
    std::string text;
    if (!readAll(path, &text))
        return false;
    Parse(text);
    return true;
}

// Ignores lines until the entity name is found, then looks for attributes; m_opcodes and
// m_capturePending carry an attribute over to the lines that hold its value. The instruction
// length has to come before the opcodes and the capture value, because bitsValue needs it.
void BsdlReader::Parse(const std::string &text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        if (end > pos)
            lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (std::string line : lines) {
        if (entity.empty()) {
            const size_t e = line.find("entity");
            const size_t comment = line.find("--");
            if (e != std::string::npos && (comment == std::string::npos || comment > e))
                entity = tokenFrom(line, e + 6);
            continue;
        }
        if (line.compare(0, 2, "--") == 0)
            continue;
        const size_t comment = line.find("--");
        if (comment != std::string::npos)
            line.resize(comment);
        if (m_opcodes && opcodeLine(line))
            continue;
        if (m_capturePending) {
            captureLine(line);
            continue;
        }
        if (line.find("ATTRIBUTE") == std::string::npos)
            continue;
        if (line.find("TAP_SCAN_RESET") != std::string::npos) {
            // Blanks are taken out first so that the spacing within "SIGNAL IS TRUE;" does not
            // matter.
            std::string packed;
            for (char c : line)
                if (c != ' ' && c != '\t')
                    packed += c;
            if (packed.find("SIGNALISTRUE;") != std::string::npos) {
                reset = true;
                continue;
            }
        }
        const size_t entityIs = line.find("ENTITY IS");
        if (line.find("INSTRUCTION_LENGTH") != std::string::npos && entityIs != std::string::npos) {
            const std::string token = tokenFrom(line, entityIs + 9);
            if (!token.empty()) {
                length = int32_t(std::min<long long>(std::atoll(token.c_str()), INT32_MAX));
                continue;
            }
        }
        if (line.find("INSTRUCTION_OPCODE") != std::string::npos) {
            m_opcodes = true;
            continue;
        }
        if (line.find("INSTRUCTION_CAPTURE") != std::string::npos && entityIs != std::string::npos) {
            // The quoted value may stand on this line or the next one. captureLine ends the wait
            // after that single line, whether or not it finds a value.
            if (line.find('"') != std::string::npos)
                captureLine(line);
            else
                m_capturePending = true;
        }
    }
}

// Reads one quoted piece of the list: "BYPASS (1111, 0000)," with length 4 adds opcodes 15 and 0
// under BYPASS. An '&' after the last quote announces another piece; without it the list closes.
bool BsdlReader::opcodeLine(const std::string &line)
{
    const size_t quote = line.find('"');
    if (quote == std::string::npos)
        return false;
    size_t at;
    if (m_continued) {
        // The value list was left open on an earlier line, so the digits found here still belong
        // to the name kept in m_name.
        at = line.find_first_of("01", quote);
        if (at == std::string::npos)
            at = line.size();
    } else {
        m_name = tokenFrom(line, quote + 1);
        const size_t open = line.find('(', quote);
        at = open == std::string::npos ? line.size() : open + 1;
    }
    // Values in the parentheses, separated by commas and spaces.
    size_t i = at;
    bool closed = false;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ')') {
            closed = true;
            break;
        }
        if (c == '"')
            break;
        if (c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ',' && line[j] != ' ' && line[j] != '\t' && line[j] != ')' && line[j] != '"')
            ++j;
        if (length > 0)
            table.Add(bitsValue(line.substr(i, j - i), length), m_name);
        i = j;
    }
    // Carried on only when values were being read and no ')' ended them.
    m_continued = !closed && at < line.size();
    const size_t lastQuote = line.rfind('"');
    const bool more = line.find('&', lastQuote) != std::string::npos;
    if (!more) {
        m_opcodes = false;
        m_continued = false;
    }
    return !more;
}

void BsdlReader::captureLine(const std::string &line)
{
    const size_t quote = line.find('"');
    m_capturePending = false;
    if (quote == std::string::npos)
        return;
    capture = bitsValue(tokenFrom(line, quote + 1), length);
}

} // namespace jtag
