/*
 * Turns the bytes of a battery transfer into report text by walking descriptor tables that are
 * built once and shared by all interpreter objects. The command byte goes through table 0, whose
 * handler stores the command; the data tables' handlers answer 0 unless the stored command is
 * their own. Word bytes gather low byte first and characters gather in a block, and the finished
 * text is written into a shared row. Because rows outlive a transfer, Reset has to clear both the
 * object's counters and the print marks on the text rows.
 */
#include "plugins/dec_smbus/interp/VoSBS.h"
#include "plugins/dec_smbus/interp/SbsTables.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace SMBus {

namespace {

// Added to every command so that command 0x00 (stored as 0x2000) stays distinct from no command
// yet (stored as 0).
constexpr int kCommandState = 0x2000;
constexpr int kTextRows = 16;

DescRow row(int key, int state, int detail, const char *name, bool pushed, RowHandler handler)
{
    DescRow r{key, state, detail, 0, 7, 0, name, nullptr, 1, {}, pushed, handler};
    r.text[0] = ' ';
    return r;
}

// Key -1 ends a table; the loops over rows here stop on it and have no other bound.
DescRow endRow() { return DescRow{-1, 0, 0, 0, 0, 0, "", nullptr, 0, {}, false, nullptr}; }

// The command table and the data tables, made once and shared by every interpreter object: the
// handlers write their texts into the rows, and the text commands mark which row prints.
struct Tables {
    std::vector<DescRow> rows[VoSBS::kTables];
    DescRow *table[VoSBS::kTables];

    Tables()
    {
        for (int c = 0; c < Sbs::kCommands; ++c)
            rows[0].push_back(row(0, kCommandState + c, 1, Sbs::RowName(c), true, &VoSBS::SetSbsCommand));
        rows[0].push_back(endRow());
        for (int t = 1; t < VoSBS::kTables; ++t) {
            // Table numbers skip command 0x23: table 0x23 serves command 0x22 and table 0x24
            // serves command 0x24.
            const int c = VoSBS::CommandOfTable(t);
            if (Sbs::CommandOf(c).format == Sbs::WordFormat::kText) {
                for (int key = 1; key <= kTextRows; ++key)
                    rows[t].push_back(row(key, kCommandState + c, 0, " ", false, &VoSBS::CollectSbsText));
            } else {
                // Only the second byte's row prints, since the value is not known until both bytes
                // are in.
                rows[t].push_back(row(1, kCommandState + c, 0, " ", false, &VoSBS::FormatWord));
                rows[t].push_back(row(2, kCommandState + c, 0, " ", true, &VoSBS::FormatWord));
            }
            rows[t].push_back(endRow());
        }
        // Row addresses are taken only after every push_back, because a growing vector moves its
        // rows.
        for (int t = 0; t < VoSBS::kTables; ++t)
            table[t] = rows[t].data();
    }
};

Tables &tables()
{
    static Tables t;
    return t;
}

void setRowText(DescRow &r, const char *text)
{
    // Text longer than the row is cut, and it is always terminated.
    std::snprintf(r.text, sizeof r.text, "%s", text);
}

} // namespace

// Builds the shared tables now, so the first transfer does not have to.
VoSBS::VoSBS() { tables(); }

bool VoSBS::Accepts(int table) const { return table <= kTables && (m_command & kCommandState) != 0; }

int VoSBS::Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines)
{
    return Walk(tables().table, kTables, call, state, lines);
}

void VoSBS::Reset()
{
    cI2CBasedRptDetail::Reset();
    m_command = m_word = m_collected = 0;
    std::memset(m_block, 0, sizeof m_block);
    Tables &t = tables();
    // The marks set by CollectSbsText sit in the shared rows, so without this the row of an
    // earlier text's length would stay marked.
    for (int c = 0x20; c <= 0x22; ++c)
        for (DescRow *r = t.table[TableOfCommand(c)]; r->key != -1; ++r)
            r->pushed = false;
}

std::string VoSBS::Body(const DescRow &row, int field, int table) const
{
    // Command rows hold only a blank text, so their line comes from the name.
    if (table == 0)
        return row.name;
    return cI2CBasedRptDetail::Body(row, field, table);
}

int VoSBS::SetSbsCommand(cI2CBasedRptDetail &self, int value, int, int)
{
    VoSBS &sbs = static_cast<VoSBS &>(self);
    sbs.m_command = kCommandState + value;
    return sbs.m_command;
}

std::string VoSBS::WordText(int command, uint16_t w)
{
    const Sbs::Command &c = Sbs::CommandOf(command);
    char text[kRowText];
    switch (c.format) {
    case Sbs::WordFormat::kUnsigned:
        std::snprintf(text, sizeof text, "*01 [15:0] %d %s", int(w), c.unit);
        break;
    case Sbs::WordFormat::kSigned:
        // Two's complement: 0xFFFF is 65535 - 65536 = -1.
        std::snprintf(text, sizeof text, "*01 [15:0] %d %s", w > 0x7FFF ? int(w) - 0x10000 : int(w), c.unit);
        break;
    case Sbs::WordFormat::kPercent:
        if (w <= 100)
            std::snprintf(text, sizeof text, "*01 [15:0] %d %%", int(w));
        else
            std::snprintf(text, sizeof text, "*01 [15:0] -- %%");
        break;
    case Sbs::WordFormat::kBoolean:
        std::snprintf(text, sizeof text, "*01 [15:0] %s", w ? "TRUE" : "FALSE");
        break;
    case Sbs::WordFormat::kTemperature:
        // In the C locale whatever the desktop's: the report reads "298.2", never "298,2".
        std::snprintf(text, sizeof text, "*01 [15:0] %s degree K", FormatFixed(w * 0.1, 1).c_str());
        break;
    case Sbs::WordFormat::kModeFlags: {
        std::string names;
        for (const Sbs::Flag &f : Sbs::kModeFlagTable) {
            const std::string piece = std::string("#") + f.name + " ";
            // A name that would bring the list to 512 characters is left out, though a shorter one
            // after it may still fit.
            if ((w & f.bit) && names.size() + piece.size() < 512)
                names += piece;
        }
        std::snprintf(text, sizeof text, "*01 [15:0] %04Xh = %s", unsigned(w), names.c_str());
        break;
    }
    case Sbs::WordFormat::kStatusFlags: {
        // Counting first tells the second loop which set bit is a group's last and takes the
        // closing brace: two status bits A and B give "#Status{A/B}". The entries of a group must
        // be adjacent in kStatusTable, or the two groups' texts would mix.
        int left[2] = {0, 0}; // set bits of the status and the alarm group still to write
        for (const Sbs::StatusBit &b : Sbs::kStatusTable)
            if (w & b.bit)
                ++left[b.alarm];
        std::string groups;
        bool opened[2] = {false, false};
        for (const Sbs::StatusBit &b : Sbs::kStatusTable) {
            if (!(w & b.bit))
                continue;
            const int g = b.alarm;
            groups += opened[g] ? "/" : g ? "#Alarms{" : "#Status{";
            opened[g] = true;
            groups += b.name;
            if (--left[g] == 0)
                groups += "}";
        }
        std::snprintf(text, sizeof text, "*01 [15:0] %04Xh = %s#Error{%s}", unsigned(w), groups.c_str(),
                      Sbs::ErrorName(w & 0xF));
        break;
    }
    case Sbs::WordFormat::kSpecInfo:
        std::snprintf(text, sizeof text, "*01 [15:0] %s, Vscale(%d), IPscale(%d)", Sbs::VersionName(w),
                      (w >> 8) & 0xF, (w >> 12) & 0xF);
        break;
    case Sbs::WordFormat::kDate:
        // Day is bits 4..0, month 8..5 and year 15..9, with no base year added: 0x5A2F gives
        // D(15)/M(1)/Y(45).
        std::snprintf(text, sizeof text, "*01 [15:0] D(%d)/M(%d)/Y(%d)", w & 0x1F, (w >> 5) & 0xF, (w >> 9) & 0x7F);
        break;
    default:
        std::snprintf(text, sizeof text, "*01 [15:0] %04Xh", unsigned(w));
        break;
    }
    return text;
}

int VoSBS::FormatWord(cI2CBasedRptDetail &self, int value, int row, int table)
{
    VoSBS &sbs = static_cast<VoSBS &>(self);
    const int c = CommandOfTable(table);
    if (sbs.m_command != kCommandState + c)
        return 0;
    // The first byte lands in bits 7..0 and the second in 15..8: 0xAC then 0x0D make 0x0DAC, which
    // is 3500.
    sbs.m_word |= (value & 0xFF) << (8 * sbs.m_collected);
    if (++sbs.m_collected == 2) {
        const std::string text = WordText(c, uint16_t(sbs.m_word));
        // Cleared at once so that the next word starts again at its low byte.
        sbs.m_word = sbs.m_collected = 0;
        if (sbs.m_command & kCommandState)
            setRowText(tables().table[table][row], text.c_str());
    }
    return kCommandState + c;
}

int VoSBS::CollectSbsText(cI2CBasedRptDetail &self, int value, int row, int table)
{
    VoSBS &sbs = static_cast<VoSBS &>(self);
    const int c = CommandOfTable(table);
    if (sbs.m_command != kCommandState + c)
        return 0;
    if (sbs.m_collected >= kTextRows)
        sbs.m_collected = 0;
    sbs.m_block[sbs.m_collected++] = char(value);
    DescRow *rows = tables().table[table];
    // The row to print is the one of the last character, at most key 15. With m_count 6, key 5 is
    // marked and the fifth character completes the text below.
    const int last = sbs.m_count - 1 > 15 ? 15 : sbs.m_count - 1;
    for (DescRow *r = rows; r->key != -1; ++r)
        if (r->key == last)
            r->pushed = true;
    if (sbs.m_collected == sbs.m_count - 1 || sbs.m_collected == 15) {
        char text[kRowText];
        std::memcpy(text, sbs.m_block, size_t(sbs.m_collected));
        // The block keeps old characters after a text is done, so the terminator is what ends a
        // shorter one.
        text[sbs.m_collected] = 0;
        setRowText(rows[row], text);
        sbs.m_word = sbs.m_collected = 0;
    }
    return kCommandState + c;
}

} // namespace SMBus
