/*
 * Turns the characters of a UART decode pass into Modbus frame records and gives each record its
 * label text and colours. Run takes the settings into members, decodes, and has AssembleFrame
 * build a frame whenever a line goes idle and once more at the end. AssembleFrame reads a line's
 * raw records, names each character by its place in the frame, appends the result to the lane's
 * stores and empties the raw ones. RecordText later needs just the finished code and the colour
 * settings, because check results and errors travel as bits in the code.
 */
#include "plugins/dec_modbus/VoModbus.h"

#include "plugins/dec_modbus/ModbusSettings.h"

#include "common/crc/CrcModbus.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/PutText.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <string>

void VoModbus::setFormat(_PLUGINCFG *cfg)
{
    // FrameParams fills the whole structure, so it comes before AutoDetect, which gets the format
    // by pointer together with the Auto Detect setting.
    m_format = Modbus::FrameParams(cfg);
    AutoDetect(cfg, &m_format, Modbus::AutoDetectOn(cfg));
    const uint32_t to = Modbus::kRangeTo.get(cfg);
    // A choice outside 1 to 6 is passed on as 0.
    m_rangeEnd = CaptureMark(cfg, to >= 1 && to <= 6 ? to : 0);
    m_ascii = Modbus::Ascii(cfg);
    m_check = Modbus::CheckOn(cfg);
}

void VoModbus::PrepareReport(_PLUGINCFG *cfg) { setFormat(cfg); }

bool VoModbus::Run(_PLUGINCFG *cfg)
{
    setFormat(cfg);
    // Characters whose stop bit is off the idle level, and breaks, belong to no frame.
    SetDropFramingErrors(true);
    // A failed pass returns before the last frames are assembled.
    if (!DecodePass(cfg, m_format))
        return false;
    // The capture can end without an idle time after the last frame, so what is still in the raw
    // stores is assembled here. If the idle call already took it, the store is empty and
    // AssembleFrame returns at once.
    AssembleFrame(cfg, 0);
    if (Modbus::RxOn(cfg))
        AssembleFrame(cfg, 1);
    return true;
}

void VoModbus::OnLineIdle(_PLUGINCFG *cfg, void *, int line, int) { AssembleFrame(cfg, line); }

// Codes and positions are parallel stores: entry i of one belongs to entry i of the other, so both
// are appended to together.
void VoModbus::append(int line, uint32_t code, int64_t position)
{
    LaneCodes(line).Append(code);
    LanePositions(line).Append(position);
}

// Returns true for a mismatch, not for a match. The two header characters lead and the two LRC and
// two end characters close the frame, so with 14 characters the sum covers indexes 2 to 9 and is
// compared with 10 and 11.
bool VoModbus::CheckLrc(const uint8_t *chars, int count)
{
    // Too short to hold header, LRC and end, which counts as a mismatch; it also keeps count - 6
    // from wrapping when it becomes a size_t.
    if (count < 6)
        return true;
    // The standard's LRC: the bytes from the address to the last data byte.
    const uint8_t lrc = CrcModbus::AsciiLrc(chars + 2, size_t(count - 6));
    return CrcModbus::AsciiByte(chars[count - 4], chars[count - 3]) != lrc;
}

// Works in two passes, because the meaning of a character depends on its distance from the end of
// the frame: the first collects the characters and so their number d, the second classifies them
// and writes the records.
void VoModbus::AssembleFrame(_PLUGINCFG *cfg, int line)
{
    (void)cfg;
    CodeStore &raw = Codes(line);
    PositionStore &rawPositions = Positions(line);
    const int64_t n = raw.Count();
    if (n == 0)
        return;
    // A frame's records lie in the store's first half: read as one array (a longer one, which
    // may have spilled, record by record).
    if (n <= CodeStore::kHalf) {
        raw.Finish();
        rawPositions.Finish();
    }
    const uint32_t *codes = raw.View();
    const int64_t *positions = rawPositions.View();
    auto codeAt = [&](int64_t i) { return codes ? codes[i] : raw.Get(i); };
    auto positionAt = [&](int64_t i) { return positions ? positions[i] : rawPositions.Get(i); };
    m_characters.clear();
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t c = codeAt(i);
        // The mask leaves out bit 31, and the character is taken from bits 4 to 11 of the record.
        if ((c & 0x7F000000) == VoUart::kData)
            m_characters.push_back(uint8_t(c >> 4));
    }
    const int d = int(m_characters.size());
    // A two-byte RTU frame cannot carry a CRC: it is kept as without the check.
    const bool crc = !m_ascii && m_check && d > 2;

    // The first checksum record needs the mismatch mark too, but the result is known only at the
    // second one. It is held back until then, and a separator between the two is held with it so
    // that the records stay in order of position. Several separators in between shrink to the
    // latest.
    uint32_t held = 0;         // the first checksum record, until the second one
    int64_t heldAt = 0;
    bool holding = false;
    int64_t separatorAt = 0;   // the latest separator while one is held
    bool separator = false;
    int j = 0;
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t c = codeAt(i);
        const int64_t p = positionAt(i);
        if ((c & 0x7F000000) != VoUart::kData) {
            if (holding) {
                separatorAt = p;
                separator = true;
            } else {
                append(line, 0, p);
            }
            continue;
        }
        const uint32_t character = (c >> 4) & 0xFF;
        uint32_t kind = kDataByte;
        uint32_t extra = (c & VoUart::kParityError) ? kParityMark : 0;
        if (m_ascii) {
            // The place alone decides the kind; a wrong value there is still given that kind and
            // merely flagged, which RecordText shows as "*".
            auto expect = [&](uint32_t k, uint32_t value) {
                kind = k;
                if (character != value)
                    extra |= kUnexpected;
            };
            // The order of the tests settles short frames, where places overlap. With five
            // characters index 1 is both d - 4 and the second header character, and the header
            // wins; index 2 then becomes kLrc2 with nothing held and is marked as a mismatch. In
            // longer frames indexes 2 to 7 give kinds 3 to 8, the address, function and byte count
            // pairs of the pattern table.
            if (j == 0)
                expect(kHeader1, 0x33);
            else if (j == 1)
                expect(kHeader2, 0x41);
            else if (j == d - 1)
                expect(kEnd2, 0x0A);
            else if (j == d - 2)
                expect(kEnd1, 0x0D);
            else if (m_check && j == d - 3)
                kind = kLrc2;
            else if (m_check && j == d - 4)
                kind = kLrc1;
            else if (j <= 7)
                kind = uint32_t(j + 1);
        } else if (crc) {
            // The checksum places are tested before the function: of three characters the first is
            // the address and the other two are the CRC, with no function record.
            if (j == 0)
                kind = kAddress1;
            else if (j == d - 1)
                kind = kCrc2;
            else if (j == d - 2)
                kind = kCrc1;
            else if (j == 1)
                kind = kFunction1;
        } else {
            // With two characters the second counts as the last data byte, not as the function.
            if (j == 0)
                kind = kAddress1;
            else if (j == d - 1)
                extra |= kLastData;
            else if (j == 1)
                kind = kFunction1;
        }
        ++j;
        const uint32_t code = Code(kind, character) | extra;
        if (kind == kCrc1 || kind == kLrc1) {
            held = code;
            heldAt = p;
            holding = true;
            separator = false;
            continue;
        }
        if (kind == kCrc2 || kind == kLrc2) {
            bool mismatch = true;
            if (kind == kCrc2) {
                // The CRC covers all but the last two characters and arrives low byte first: a sum
                // of 1234h expects 34h, then 12h.
                const uint16_t sum = CrcModbus::Compute(m_characters.data(), size_t(d - 2));
                mismatch = m_characters[size_t(d - 2)] != uint8_t(sum) || m_characters[size_t(d - 1)] != uint8_t(sum >> 8);
            } else if (holding) {
                mismatch = CheckLrc(m_characters.data(), d);
            }
            // Both checksum records carry the same mark, so the pair is coloured alike.
            const uint32_t mark = mismatch ? kMismatch : 0;
            if (holding) {
                append(line, held | mark, heldAt);
                if (separator)
                    append(line, 0, separatorAt);
            }
            append(line, code | mark, p);
            holding = separator = false;
            continue;
        }
        append(line, code, p);
    }
    // Only a frame cut short leaves its first checksum record held.
    if (holding) {
        append(line, held | kMismatch, heldAt);
        if (separator)
            append(line, 0, separatorAt);
    }
    // The next frame on this line must start from empty stores, or these characters would be
    // counted into it.
    raw.Reset();
    rawPositions.Reset();
}

// The code is the low 32 bits of the record. Returns false for a separator and true for a
// character.
bool VoModbus::RecordText(_PLUGINCFG *cfg, uint64_t record, char *text, int32_t size)
{
    const uint32_t code = uint32_t(record);
    const uint32_t kind = KindOf(code);
    cfg->dwLabelStyle = 0;
    struct Pattern {
        const char *prefix;
        int colour;   // a word 1 field, or -1 for the fixed colour
        int fixed;
        bool err;     // "(Err)" for a parity error
    };
    using namespace Modbus;
    // Indexed by the record's kind, so the order must follow the kind numbers. The marker for a
    // fixed colour is -1 because 0 is a valid field, kTxRxColour.
    static const Pattern patterns[16] = {
        {"IDLE", -1, 0, false},           {"Header:", kHeaderColour, 0, true},  {"Header:", kHeaderColour, 0, true},
        {"Address:", kAddressColour, 0, false}, {"Address:", kAddressColour, 0, false},
        {"Function:", kFunctionColour, 0, false}, {"Function:", kFunctionColour, 0, false},
        {"ByteCnt:", kFunctionColour, 0, false}, {"ByteCnt:", kFunctionColour, 0, false},
        {"Data:", kDataColour, 0, false},   {"CRC:", -1, 11, false},              {"CRC:", -1, 11, false},
        {"LRC:", -1, 11, false},            {"LRC:", -1, 11, false},              {"End:", -1, 11, true},
        {"End:", -1, 11, true},
    };
    const Pattern &pattern = patterns[kind];
    if (kind == kSeparator) {
        cfg->dwLabelFillColor = CColorPicker::GetColor(0);
        cfg->dwLabelTextColor = CColorPicker::GetTextColor(0);
        PutText(text, size, pattern.prefix);
        return false;
    }
    char value[64];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, value, sizeof value);
    std::string label = std::string(pattern.prefix) + value;
    if (code & kUnexpected)
        label += "*";
    if (pattern.err && (code & kParityMark))
        label += "(Err)";
    int colour = pattern.colour >= 0 ? ColourIndex(cfg, Colour(pattern.colour)) : pattern.fixed;
    // Error colour 14 is applied last and replaces the configured one. A parity error recolours
    // every kind of character, though "(Err)" is added for header and end characters alone.
    if ((kind == kCrc1 || kind == kCrc2 || kind == kLrc1 || kind == kLrc2) && (code & kMismatch))
        colour = 14;
    if (code & (kParityMark | kUnexpected))
        colour = 14;
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    PutText(text, size, label);
    return true;
}
