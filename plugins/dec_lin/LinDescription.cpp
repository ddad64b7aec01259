/*
 * Turns description text into tables line by line and answers lookups on them. ReadFile and
 * ReadText cut the text into lines, and line() hands each one to three separate state machines for
 * the groups, the encoding types and the representations. Their state lives in members and carries
 * over from line to line, so a section may span many lines. Order in the text matters for frames:
 * a slot copies the size of a signal read before it. Syntax errors are not reported; a piece that
 * cannot be read becomes an empty name or a zero.
 */
#include "plugins/dec_lin/LinDescription.h"

#include "plugins/framework/report/Utf8FileStream.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace LinText {

std::string Before(const std::string &text, const char *x)
{
    const size_t at = text.find(x);
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

std::string After(const std::string &text, const char *x)
{
    const size_t at = text.find(x);
    return at == std::string::npos ? text : text.substr(at + std::char_traits<char>::length(x));
}

// Spaces go wherever they stand, so " Motor Speed" becomes "MotorSpeed"; other blanks such as tabs
// stay.
std::string Name(const std::string &text)
{
    std::string name;
    name.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            name.push_back(c);
    return name;
}

bool Contains(const std::string &text, const char *x) { return text.find(x) != std::string::npos; }

namespace {

// The set isspace accepts in the C locale, written out so that neither the locale nor a negative
// char matters.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Gives -1 for a character that is no digit of the base: 'a' is 10, which base 16 takes and base
// 10 refuses.
int digit(char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

int32_t integer(const std::string &text, int base)
{
    size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The 64-bit value never enters a step above 2^31, so multiplying by 16 and adding a digit
    // cannot overflow.
    int64_t value = 0;
    for (int d; i < text.size() && (d = digit(text[i], base)) >= 0; ++i) {
        value = value * base + d;
        // Beyond the 32-bit range the value stays at its bound.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    // The bound is 2147483648, one more than a positive result can hold, so "-2147483648" is read
    // exactly and anything lower stops there. The positive case below takes the extra one back.
    if (negative)
        return int32_t(-value);
    return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(value);
}

} // namespace

int32_t Int(const std::string &text) { return integer(text, 10); }
int32_t Hex(const std::string &text) { return integer(text, 16); }

double Real(const std::string &text)
{
    size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand
    // first.
    if (i < text.size() && text[i] == '+')
        ++i;
    // The number is read the same whatever locale the program runs in.
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Read as far as it goes: the sign of what was written, at the largest magnitude.
        const bool negative = i < text.size() && text[i] == '-';
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace LinText

using namespace LinText;

namespace {

// The file's lines, each without its line end.
bool readLines(const std::string &path, std::vector<std::string> *lines)
{
    if (path.empty())
        return false;
    // Binary mode leaves the bytes as stored; the loop below strips the carriage return, so both
    // common line ends read alike.
    FILE *f = Utf8FOpen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string text;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    size_t from = 0;
    // Blank lines are kept, because ReadFromList counts lines by position. A newline at the very
    // end adds no extra line, and for a last line without one, from ends one past the size, which
    // stops the loop.
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines->push_back(std::move(line));
        from = end + 1;
    }
    return true;
}

} // namespace

// Resets the reading state along with the tables, so a section left open by one text does not run
// on into the next, and m_frame and m_type do not outlive the vectors they point into.
void LinDescription::Clear()
{
    *this = LinDescription();
}

bool LinDescription::ReadFromList(const std::string &listPath, int index)
{
    Clear();
    std::vector<std::string> list;
    if (index < 0 || !readLines(listPath, &list))
        return false;
    // A list shorter than the index names no file.
    const std::string path = size_t(index) < list.size() ? list[size_t(index)] : std::string();
    // An empty path fails in readLines, so a short list and a blank line both give false.
    return ReadFile(path);
}

bool LinDescription::ReadFile(const std::string &path)
{
    Clear();
    std::vector<std::string> lines;
    if (!readLines(path, &lines))
        return false;
    for (const std::string &l : lines)
        line(l);
    return true;
}

// Does not clear first: the text is added to the tables and continues from the state the last call
// left. Call Clear for a fresh start.
void LinDescription::ReadText(const std::string &text)
{
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string l = text.substr(from, end - from);
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        line(l);
        from = end + 1;
    }
}

void LinDescription::line(const std::string &text)
{
    // Each machine sees every line and picks out its own. "Signal_encoding_types {" reaches
    // groupLine too, but it does not contain "Signals", so no group opens there.
    groupLine(text);
    encodingLine(text);
    representationLine(text);
}

void LinDescription::groupLine(const std::string &text)
{
    switch (m_group) {
    case Group::kNone: {
        // A group opens only when its name and the brace stand on the same line. A line with a
        // brace but no known name leaves the group at kNone.
        if (!Contains(text, "{"))
            return;
        if (Contains(text, "Diagnostic_signals"))
            m_group = Group::kDiagSignals;
        else if (Contains(text, "Diagnostic_frames"))
            m_group = Group::kDiagFrames;
        else if (Contains(text, "Signals"))
            m_group = Group::kSignals;
        else if (Contains(text, "Frames"))
            m_group = Group::kFrames;
        else if (Contains(text, "Nodes"))
            m_group = Group::kNodes;
        m_inBody = false;
        m_frame = nullptr;
        return;
    }
    // Node lines are passed over up to the closing brace; nothing is stored from them.
    case Group::kNodes:
        if (Contains(text, "}"))
            m_group = Group::kNone;
        return;
    case Group::kSignals:
        signalLine(text, m_signals);
        return;
    case Group::kDiagSignals:
        signalLine(text, m_diagSignals);
        return;
    case Group::kFrames:
        frameLine(text, false);
        return;
    case Group::kDiagFrames:
        frameLine(text, true);
        return;
    }
}

void LinDescription::signalLine(const std::string &text, std::vector<LinSignal> &table)
{
    // A line with both braces is still a signal, as in "Sig: 16, {0, 0}, Master;", whose initial
    // value is a list. This test comes before the capacity check so that a full table still finds
    // the end of its section.
    if (Contains(text, "}") && !Contains(text, "{")) {
        m_group = Group::kNone;
        return;
    }
    if (table.size() >= kSignals)
        return;
    LinSignal s;
    // "Speed: 8, 0, Master;" gives the name "Speed" and size 8. A line without a colon is stored
    // with an empty name, which frameLine passes over when it matches slots.
    s.szName = Name(Before(text, ":"));
    s.iSize = Int(Before(After(text, ":"), ","));
    table.push_back(std::move(s));
}

void LinDescription::frameLine(const std::string &text, bool diagnostic)
{
    std::vector<LinFrame> &frames = diagnostic ? m_diagFrames : m_frames;
    const bool open = Contains(text, "{");
    const bool close = Contains(text, "}");
    if (open) {
        // Set even when the table is full, so that the dropped frame's closing brace is not taken
        // for the end of the whole section.
        m_inBody = true;
        m_frame = nullptr;
        if (frames.size() >= kFrames)
            return; // its slots are dropped with it
        LinFrame f;
        f.szName = Name(Before(text, ":"));
        // Hex stops at an 'x' and would read "0x3C" as 0, so the digits are taken from behind it.
        // A plain frame's identifier ends at a comma, as in "Frm: 0x10, Node, 8 {", a diagnostic
        // one's at the brace.
        const std::string afterX = After(After(text, ":"), "x");
        f.iId = Hex(Before(afterX, diagnostic ? "{" : ","));
        frames.push_back(std::move(f));
        // The pointer holds until the next push_back on this vector, and each opening line sets
        // m_frame anew before that happens.
        m_frame = &frames.back();
        return;
    }
    // Braces nest two deep: the first closing one ends the frame, the next one, met outside a
    // body, ends the section.
    if (close) {
        if (m_inBody) {
            m_inBody = false;
            m_frame = nullptr;
        } else {
            m_group = Group::kNone;
        }
        return;
    }
    if (!m_inBody || !m_frame || m_frame->frameSlots.size() >= kSlots)
        return;
    LinFrameSlot slot;
    const std::string name = Before(text, ",");
    // Containment lets the indent before the name pass. The first match in table order wins: with
    // Speed declared as 8 bits, "  Speed, 16;" gives size 8 and offset 16.
    for (const LinSignal &s : diagnostic ? m_diagSignals : m_signals) {
        if (!s.szName.empty() && Contains(name, s.szName.c_str())) {
            slot.szSignal = s.szName;
            slot.iSize = s.iSize;
            slot.iOffset = Int(Before(After(text, ","), ";"));
            break;
        }
    }
    // A slot that matched no signal is stored as well, with its offset still -1, and ReadSlot
    // answers kEnd for it.
    m_frame->frameSlots.push_back(std::move(slot));
}

void LinDescription::encodingLine(const std::string &text)
{
    if (!m_encodingOpen) {
        if (Contains(text, "Signal_encoding_types") && Contains(text, "{")) {
            m_encodingOpen = true;
            m_inType = false;
            m_type = nullptr;
        }
        return;
    }
    if (Contains(text, "{")) {
        // As with frames, a type beyond the capacity still counts as open, so its closing brace
        // does not end the section.
        m_inType = true;
        m_type = nullptr;
        if (m_encodings.size() >= kEncodings)
            return;
        LinEncodingType t;
        t.szName = Name(Before(text, "{"));
        m_encodings.push_back(std::move(t));
        m_type = &m_encodings.back();
        return;
    }
    if (Contains(text, "}")) {
        if (m_inType) {
            m_inType = false;
            m_type = nullptr;
        } else {
            m_encodingOpen = false;
        }
        return;
    }
    if (!m_inType || !m_type || m_type->values.size() >= kValues)
        return;
    LinEncodingValue v;
    const std::string kind = Before(text, ",");
    const std::string r1 = After(text, ",");
    // Takes the text between the first two quotes, without its spaces; with no quotes the result
    // is empty.
    auto quoted = [](const std::string &rest) { return Name(Before(After(rest, "\""), "\"")); };
    if (Contains(kind, "logical_value")) {
        v.iKind = 0;
        v.iMin = v.iMax = Int(Before(r1, ","));
        v.szText = quoted(After(r1, ","));
    } else if (Contains(kind, "physical_value")) {
        // For example, physical_value, 0, 250, 0.5, -40, "C"; gives iMin 0, iMax 250, dScale 0.5,
        // dOffset -40 and szText "C".
        v.iKind = 1;
        v.iMin = Int(Before(r1, ","));
        const std::string r2 = After(r1, ",");
        v.iMax = Int(Before(r2, ","));
        const std::string r3 = After(r2, ",");
        v.dScale = Real(Before(r3, ","));
        const std::string r4 = After(r3, ",");
        v.dOffset = Real(Before(r4, ","));
        v.szText = quoted(After(r4, ","));
    }
    // Other kinds of value are kept too, with iKind left at -1.
    m_type->values.push_back(std::move(v));
}

void LinDescription::representationLine(const std::string &text)
{
    if (!m_representationOpen) {
        if (Contains(text, "Signal_representation")) {
            m_representationOpen = true;
            m_entryOpen = false;
        }
        return;
    }
    std::string rest = text;
    // Each pass cuts off one piece through its separator, so the loop ends. "Enc: A, B;" sets
    // szEncoding to "Enc" at the colon, adds A at the comma, then adds B and stores the entry at
    // the semicolon. An entry may run over several lines, since m_entry is a member.
    while (!rest.empty()) {
        if (Contains(rest, ":")) {
            m_entry = LinRepresentation();
            m_entry.szEncoding = Name(Before(rest, ":"));
            m_entryOpen = true;
            rest = After(rest, ":");
        } else if (Contains(rest, ",")) {
            if (m_entryOpen && m_entry.members.size() < kMembers)
                m_entry.members.push_back(Name(Before(rest, ",")));
            rest = After(rest, ",");
        } else if (Contains(rest, ";")) {
            if (m_entryOpen) {
                if (m_entry.members.size() < kMembers)
                    m_entry.members.push_back(Name(Before(rest, ";")));
                if (m_representations.size() < kRepresentations)
                    m_representations.push_back(std::move(m_entry));
                // The entry may have been moved from, so it is set to a known empty state.
                m_entry = LinRepresentation();
                m_entryOpen = false;
            }
            rest = After(rest, ";");
            break;
        } else {
            break;
        }
    }
    if (Contains(rest, "}"))
        m_representationOpen = false;
}

const LinFrame *LinDescription::FindFrame(int32_t id, bool diagnostic) const
{
    for (const LinFrame &f : diagnostic ? m_diagFrames : m_frames)
        if (f.iId == id)
            return &f;
    return nullptr;
}

const LinEncodingType *LinDescription::FindEncoding(const std::string &signal) const
{
    const std::string *encoding = nullptr;
    for (const LinRepresentation &r : m_representations)
        for (const std::string &m : r.members)
            if (!m.empty() && Contains(signal, m.c_str())) {
                // The break leaves only the inner loop, so a later representation can still
                // replace this match.
                encoding = &r.szEncoding;
                break;
            }
    // An empty name is contained in every string and would match the first type, so it counts as
    // not found.
    if (!encoding || encoding->empty())
        return nullptr;
    for (const LinEncodingType &t : m_encodings)
        if (Contains(t.szName, encoding->c_str()))
            return &t;
    return nullptr;
}

LinDescription::SlotRead LinDescription::ReadSlot(const LinFrameSlot &slot, uint64_t v, int64_t bytes, uint64_t *raw,
                                                  int *start, int *end)
{
    if (bytes > 15 || slot.iOffset < 0 || int64_t(slot.iOffset) >= 8 * bytes)
        return SlotRead::kEnd;
    // Summed in 64 bits, as an offset and a size near the 32-bit limit would overflow an int.
    const int64_t last = int64_t(slot.iOffset) + slot.iSize - 1;
    // These limits keep both shifts below within 0 to 63. Offset 8 with size 4 gives last 11, a
    // right shift by 52 and the mask 0xF: the upper half of data byte 2. The outputs are written
    // only for kValue.
    if (slot.iSize < 1 || slot.iSize > 63 || last > 63)
        return SlotRead::kNoValue;
    *start = slot.iOffset;
    *end = int(last);
    *raw = (v >> (63 - last)) & ((uint64_t(1) << slot.iSize) - 1);
    return SlotRead::kValue;
}
