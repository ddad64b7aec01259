// What SENT shows of its records: labels and colours, the report table, its column titles and
// widths, the message-ID names.
#include "plugins/dec_sent/SentDecoder.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace sent {

// Entries 0 to 15 are indexed by a 4-bit ID and entries from 16 on by an 8-bit ID plus 16: ID 0x29
// is entry 16 + 41 = 57, "Sensor ID #1". Named 8-bit IDs end at 0x2C, entry 60; the texts after it
// describe ranges. Inserting a name would shift each later ID.
const char *const kMessageIdNames[65] = {
    "Air Temperature", "Undefinded", "Humidity", "Undefined", "Barometric Pressure", "Undefined", "Undefined",
    "Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
    "Not assigned", "Error and Status Codes", "reserved", "Channel 1/2 Sensor type", "Configuration Code",
    "Manufacturer Code", "Protocol Standard Revision", "Fast Channel 1 Characteristic X1",
    "Fast Channel 1 Characteristic X2", "Fast Channel 1 Characteristic Y1", "Fast Channel 1 Characteristic Y2",
    "Fast Channel 2 Characteristic X1", "Fast Channel 2 Characteristic X2", "Fast Channel 2 Characteristic Y1",
    "Fast Channel 2 Characteristic Y2", "Not Assigned", "Supplementary data channel #1,1",
    "Supplementary data channel #1,2", "Supplementary data channel #1 Characteristic X1",
    "Supplementary data channel #1 Characteristic X2", "Supplementary data channel #1 Characteristic Y1",
    "Supplementary data channel #1 Characteristic Y2", "Supplementary data channel #2,1",
    "Supplementary data channel #2,2", "Supplementary data channel #2 Characteristic X1",
    "Supplementary data channel #2 Characteristic X2", "Supplementary data channel #2 Characteristic Y1",
    "Supplementary data channel #2 Characteristic Y2", "Supplementary data channel #3,1",
    "Supplementary data channel #3,2", "Supplementary data channel #3 Characteristic X1", "Reserved",
    "Supplementary data channel #3 Characteristic X2", "Supplementary data channel #3 Characteristic Y1",
    "Supplementary data channel #3 Characteristic Y2", "Supplementary data channel #4,1",
    "Supplementary data channel #4,2", "Supplementary data channel #4 Characteristic X1",
    "Supplementary data channel #4 Characteristic X2", "Supplementary data channel #4 Characteristic Y1",
    "Supplementary data channel #4Characteristic Y2", "Sensor ID #1", "Sensor ID #2", "Sensor ID #3", "Sensor ID #4",
    "Reserved", "To be defined by OEM/Supplier", "ASCII character OEM codes", "To be defined by OEM/Supplier",
};

// Returns null when the ID has a name of its own, which tells the caller to look it up in the
// table. Otherwise 0x2D to 0x7F, 0x90 to 0x97 and the remaining IDs each get a range text.
const char *EightBitIdRange(uint32_t id)
{
    if (id <= 0x2C)
        return nullptr;
    if (id <= 0x7F)
        return kMessageIdNames[61];
    if (id >= 0x90 && id <= 0x97)
        return kMessageIdNames[63];
    return kMessageIdNames[62];
}

namespace {

// Static because ColumnWidths gives out its address.
uint32_t g_widths[8] = {100, 100, 150, 150, 100, 150, 200, 0};

// Formats a value in the chosen number base at the given bit width. A failed conversion yields an
// empty string, so a cell is blank instead of holding a partial text.
std::string formatted(uint32_t value, uint32_t radix, int32_t bits)
{
    char text[64] = {};
    if (FwFormatValue(value, radix, bits, text, sizeof text) < 0)
        text[0] = 0;
    return text;
}

// A rate of 0 gives 0 instead of a division by zero. At 10 MHz, 1680 samples are 168 us.
double microseconds(uint32_t samples, uint64_t rate)
{
    return rate ? double(samples) * 1e6 / double(rate) : 0.0;
}

// The texts of the 16 nibble values in one number base, formatted once per report: every
// status, data and CRC cell is one of them.
struct NibbleTexts {
    char text[16][64] = {};
    explicit NibbleTexts(uint32_t radix)
    {
        // Failed conversions leave an empty text, as in formatted().
        for (uint32_t v = 0; v < 16; ++v)
            if (FwFormatValue(v, radix, 4, text[v], sizeof text[v]) < 0)
                text[v][0] = 0;
    }
    const char *operator[](uint32_t v) const { return text[v & 0xF]; }
};

// The sync-width cell of the last width written: a sensor's sync pulses mostly repeat their
// sample count, and the text of a width never changes within a report.
struct SyncWidthText {
    // valid is needed beside samples because a first width of 0 would otherwise match the initial
    // value. The rate is not compared, so one object may serve only a single rate.
    uint32_t samples = 0;
    bool valid = false;
    char text[48] = {};
    const char *Of(uint32_t width, uint64_t rate)
    {
        if (!valid || width != samples) {
            std::snprintf(text, sizeof text, "%0.2f us", microseconds(width, rate));
            samples = width;
            valid = true;
        }
        return text;
    }
};

// A count of ticks in decimal, as "%d" writes it for the 22-bit pause field.
const char *decimal(uint32_t value, char (&text)[24])
{
    // The digits are written backwards from the end of the buffer. The result points into text, so
    // it is valid only as long as the caller's array.
    char *p = text + sizeof text;
    *--p = 0;
    // The body runs at least once, so 0 is written as "0" and not as an empty text.
    do {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value);
    return p;
}

} // namespace

uint32_t *VoSENT::ColumnWidths()
{
    return g_widths;
}

// These titles have to agree with the column names that WriteReport sets for the same mode.
const char *VoSENT::ColumnTitles(uint32_t mode)
{
    return mode == kFastChannel ? "Sync Width,S & C,Data,CRC,Pause Ticks,Information" : "ID,Data,CRC,Information";
}

// Writes the label of one record and returns its colour index, or -1 if there is no buffer or the
// code has no known kind. The order of the tests matters: messages and sync pulses carry payload
// in bits that mark other kinds further down, so the highest kind bits are tested first.
int32_t VoSENT::DataConv(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size)
{
    if (!text || size <= 0)
        return -1;
    text[0] = 0;
    const size_t room = size_t(size);
    const uint32_t radix = s.dwRadix;
    // Good and bad messages differ only in bit 28: 0x20000000 against 0x30000000, for example.
    const bool bad = (code >> 28) & 1;
    // Idle has all bits set and would pass as a message below.
    if (code == kIdle) {
        std::snprintf(text, room, "Idle");
        return 15;
    }
    if (code & 0x20000000u) {
        std::snprintf(text, room, bad ? "Msg. ID:%s  Dat:%s  CRC4:%s(Err)" : "Msg. ID:%s  Dat:%s  CRC4:%s",
                      formatted((code >> 12) & 0xF, radix, 4).c_str(), formatted((code >> 4) & 0xFF, radix, 8).c_str(),
                      formatted(code & 0xF, radix, 4).c_str());
        return bad ? 14 : 1;
    }
    if (code & 0x40000000u) {
        std::snprintf(text, room, bad ? "4b-ID:%s  16b-Dat:%s  CRC6:%s(Err)" : "4b-ID:%s  16b-Dat:%s  CRC6:%s",
                      formatted((code >> 6) & 0xF, radix, 4).c_str(), formatted((code >> 10) & 0xFFFF, radix, 16).c_str(),
                      formatted(code & 0x3F, radix, 6).c_str());
        return bad ? 14 : 1;
    }
    if (code & 0x80000000u) {
        std::snprintf(text, room, bad ? "8b-ID:%s  12b-Dat:%s  CRC6:%s(Err)" : "8b-ID:%s  12b-Dat:%s  CRC6:%s",
                      formatted((code >> 18) & 0xFF, radix, 8).c_str(), formatted(code & 0xFFF, radix, 12).c_str(),
                      formatted((code >> 12) & 0x3F, radix, 6).c_str());
        return bad ? 14 : 1;
    }
    // The error code contains the kSync bit, so it has to be caught before the general sync test.
    if (code == kSyncError) {
        std::snprintf(text, room, "Sync_Err");
        return 14;
    }
    if (code & kSync) {
        std::snprintf(text, room, "Sync Width: %0.2f us", microseconds(code & 0x3FFFFFF, s.u64SampleRate));
        return 0;
    }
    // Tested before the ticks are converted, because 2 ticks would otherwise be clamped and shown
    // as a nibble of 0.
    if (code == kStatus + kWidthError || code == kDataNibble + kWidthError || code == kCrc + kWidthError) {
        std::snprintf(text, room, "Nibbles_Err");
        return 14;
    }
    // A label is made from one record alone, without its frame's status pulse, so 12 ticks always
    // count as zero here: 20 ticks read as 8. WriteReport can use the status offset.
    const int32_t ticks = int32_t(code & 0xFF);
    if (code & kStatus) {
        std::snprintf(text, room, "S & C: %s", formatted(uint32_t(std::clamp(ticks - 12, 0, 15)), radix, 4).c_str());
        return 1;
    }
    if (code & kDataNibble) {
        std::snprintf(text, room, "Dat: %s", formatted(uint32_t(std::clamp(ticks - 12, 0, 15)), radix, 4).c_str());
        return 4;
    }
    if (code & kCrc) {
        const uint32_t v = (code >> 4) & 0xF;
        // The low four bits hold the verdict and the next four the value: 0x00800073 is a received
        // 7 that did not match.
        if ((code & 0xF) == 3) {
            std::snprintf(text, room, "CRC_Err: %s", formatted(v, radix, 4).c_str());
            return 14;
        }
        std::snprintf(text, room, "CRC: %s", formatted(v, radix, 4).c_str());
        return 3;
    }
    // This code also has the kPause bit set and would be shown as 4 ticks by the test below.
    if (code == kPauseError) {
        std::snprintf(text, room, "Pause_Err");
        return 14;
    }
    if (code & kPause) {
        std::snprintf(text, room, "Pause Ticks: %d", int(code & 0x3FFFFF));
        return 5;
    }
    return -1;
}

// Writes the table in one pass over the records. In fast mode a line is gathered from the sync,
// status, data, CRC and pause records of a frame and flushed at its last one; in the serial modes
// each message record is a line of its own.
void VoSENT::WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n)
{
    const PluginSettingsV2 &st = *pSettings;
    const SentSettings s = ReadSettings(st.dwSettings);
    const uint32_t radix = st.dwRadix;
    const bool fast = s.mode == kFastChannel;
    const char *const fastTitles[6] = {"Sync Width", "S & C", "Data", "CRC", "Pause Ticks", "Information"};
    const char *const serialTitles[4] = {"ID", "Data", "CRC", "Information"};
    for (int c = 0; c < (fast ? 6 : 4); ++c)
        FwReportSetColumnName(c, fast ? fastTitles[c] : serialTitles[c]);
    // The configured colours fill the pairs from 0, in the order of the dialog's colour slots.
    for (int k = 0; k < kColourSlots; ++k)
        FwReportSetColorPair(k, CColorPicker::GetTextColor(int(s.colours[k])), CColorPicker::GetColor(int(s.colours[k])));
    // Pair 6 is the plain look of the Information column and pair 7 marks errors.
    FwReportSetColorPair(6, 0x000000, 0xFFFFFF);
    FwReportSetColorPair(7, 0xFFFFFF, 0x0000FF);
    FwReportWriteHeader();
    // Maps each column to its colour pair. The columns show Data before CRC, whereas the pairs
    // have CRC at 3 and Data at 4.
    const int fastPairs[6] = {0, 1, 4, 3, 5, 6}, serialPairs[4] = {2, 4, 3, 6};
    for (int c = 0; c < (fast ? 6 : 4); ++c)
        FwReportSetColumnColor(c, fast ? fastPairs[c] : serialPairs[c]);
    // Without records the report still has its header and column colours.
    if (n <= 0)
        return;
    // The decode reports its progress from 0 to 500; the report continues from 750 to 1000.
    FwSetProgressRange(750, 1000, n);
    const NibbleTexts nibble(radix);
    SyncWidthText syncWidth;
    std::string dataText;
    int dataCount = 0;
    // The last valid status width, which moves the zero point of the data nibbles that follow.
    int32_t statusOffset = 12;
    // True while a line has been started but not yet flushed.
    bool pending = false;
    // The data cell grows a nibble at a time: it is handed to the writer when its line is
    // written (or the frame's nibbles are complete), not at every nibble.
    bool dataDirty = false;
    const auto flushLine = [&] {
        if (dataDirty) {
            FwReportSetColumnText(2, dataText.c_str());
            dataDirty = false;
        }
        FwReportFlushLine();
    };
    // Column 5 is Information in the fast layout only, so this must not be used for serial
    // messages. The colour is put back to pair 6 by the code that handles good records.
    const auto error = [&](const char *text) {
        FwReportSetColumnText(5, text);
        FwReportSetColumnColor(5, 7);
    };
    for (int32_t j = 0; j < n; ++j) {
        // Stop requests and progress are handled once in 64 records to keep their cost out of the
        // loop.
        if ((j & 63) == 0) {
            if (FwCheckStop() & 2)
                break;
            FwUpdateProgress(j);
        }
        const uint32_t code = codes[j];
        // Has to come before the message test, since idle has the message bits set too.
        if (code == kIdle)
            continue;
        const bool bad = (code >> 28) & 1;
        if (code & 0xE0000000u) {
            // In the serial layout column 2 is the CRC, and a waiting data text would overwrite it
            // when the line is flushed.
            dataDirty = false; // the message's own cells
            FwReportSetClock(positions[j]);
            uint32_t id = 0;
            std::string info;
            char line[96];
            if (code & 0x20000000u) {
                id = (code >> 12) & 0xF;
                FwReportSetColumnText(0, formatted(id, radix, 4).c_str());
                FwReportSetColumnText(1, formatted((code >> 4) & 0xFF, radix, 8).c_str());
                FwReportSetColumnText(2, formatted(code & 0xF, radix, 4).c_str());
                // A 4-bit ID indexes the name table directly, without the offset of 16 that 8-bit
                // IDs need.
                std::snprintf(line, sizeof line, "4b Msg ID:%s", kMessageIdNames[id]);
                info = bad ? "CRC4-ERR" : line;
            } else if (code & 0x40000000u) {
                id = (code >> 6) & 0xF;
                FwReportSetColumnText(0, formatted(id, radix, 4).c_str());
                FwReportSetColumnText(1, formatted((code >> 10) & 0xFFFF, radix, 16).c_str());
                FwReportSetColumnText(2, formatted(code & 0x3F, radix, 6).c_str());
                std::snprintf(line, sizeof line, "4b Msg ID:%s", kMessageIdNames[id]);
                info = bad ? "CRC6-ERR" : line;
            } else {
                id = (code >> 18) & 0xFF;
                FwReportSetColumnText(0, formatted(id, radix, 8).c_str());
                FwReportSetColumnText(1, formatted(code & 0xFFF, radix, 12).c_str());
                FwReportSetColumnText(2, formatted((code >> 12) & 0x3F, radix, 6).c_str());
                const char *range = EightBitIdRange(id);
                if (!range)
                    std::snprintf(line, sizeof line, "8b Msg ID:%s", kMessageIdNames[16 + id]);
                // An error replaces the name. The range text is preferred next, because line is
                // filled only when there is no range text.
                info = bad ? "CRC6-ERR" : range ? range : line;
            }
            FwReportSetColumnText(3, info.c_str());
            FwReportSetColumnColor(2, bad ? 7 : 3);
            FwReportSetColumnColor(3, bad ? 7 : 6);
            flushLine();
            continue;
        }
        if (code & kSync) {
            // A line still open from the previous frame is written before the clock moves to this
            // one.
            if (pending)
                flushLine();
            FwReportSetClock(positions[j]);
            pending = true;
            // A failed sync pulse has no frame after it, so it is given a line of its own.
            if (code == kSyncError) {
                error("SYNC ERR");
                flushLine();
                pending = false;
            } else {
                FwReportSetColumnText(0, syncWidth.Of(code & 0x3FFFFFF, st.u64SampleRate));
                FwReportSetColumnColor(5, 6);
            }
            continue;
        }
        const int32_t ticks = int32_t(code & 0xFF);
        if (code & (kStatus | kDataNibble)) {
            // dataText and dataCount are kept here. The decoder likewise stays at the same nibble
            // after a width error, so the next good nibbles continue the same data field.
            if ((code & 0xFF) == kWidthError) {
                error("NIBBLES ERR");
                flushLine();
                pending = false;
                continue;
            }
            if (code & kStatus) {
                statusOffset = ticks;
                FwReportSetColumnText(1, nibble[uint32_t(std::clamp(ticks - 12, 0, 15))]);
            } else {
                // The same rule as in the decoder's CRC check: a status of 11 ticks makes a
                // 15-tick nibble 4, while a status of 12 or more leaves 12 as zero.
                const int32_t off = statusOffset < 12 ? statusOffset : 12;
                dataText += nibble[uint32_t(std::clamp(ticks - off, 0, 15))];
                dataText += ' ';
                if (dataText.size() > 127)
                    dataText.resize(127);
                dataDirty = true;
                // When the last nibble is in, the cell is handed over at once and the buffer is
                // emptied for the next frame.
                if (++dataCount >= s.DataNibbles()) {
                    FwReportSetColumnText(2, dataText.c_str());
                    dataDirty = false;
                    dataText.clear();
                    dataCount = 0;
                    // Version 2008 produces no CRC record, so its line ends with the data.
                    if (!s.Version2010()) {
                        FwReportSetColumnColor(5, 6);
                        flushLine();
                        pending = false;
                        continue;
                    }
                }
            }
            FwReportSetColumnColor(5, 6);
            pending = true;
            continue;
        }
        if (code & kCrc) {
            const uint32_t v = (code >> 4) & 0xF;
            // On a mismatch the received value is still shown, in the error colour. A width error
            // has no value to show, so only the Information column changes.
            if ((code & 0xF) == 3) {
                error("CRC ERR");
                FwReportSetColumnText(3, nibble[v]);
                FwReportSetColumnColor(3, 7);
            } else if ((code & 0xF) == kWidthError) {
                error("NIBBLES ERR");
            } else {
                FwReportSetColumnText(3, nibble[v]);
                FwReportSetColumnColor(3, 3);
                FwReportSetColumnColor(5, 6);
            }
            // With the pause pulse enabled the line stays open, so that the pause ticks join the
            // same row.
            if (!s.pause) {
                flushLine();
                pending = false;
            } else {
                pending = true;
            }
            continue;
        }
        if (code == kPauseError) {
            error("PAUSE ERR");
            flushLine();
            pending = false;
            continue;
        }
        if (code & kPause) {
            char t[24];
            FwReportSetColumnText(4, decimal(code & 0x3FFFFF, t));
            flushLine();
            // Set after the flush, so that a CRC error earlier in this frame keeps its error
            // colour on the line just written.
            FwReportSetColumnColor(5, 6);
            pending = false;
        }
    }
    // The records may end in the middle of a frame; what was gathered of it is still written.
    if (pending)
        flushLine();
    if (dataDirty)
        FwReportSetColumnText(2, dataText.c_str());
}

} // namespace sent
