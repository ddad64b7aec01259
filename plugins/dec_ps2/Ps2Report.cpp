// The PS/2 reports: Keyboard and Mouse modes a line per command, response and packet (with the
// key's name, a mouse packet's fields line by line), Other mode a line per byte with its parity
// and acknowledge, and its Matlab file.
#include "plugins/dec_ps2/MatlabWriter.h"
#include "plugins/dec_ps2/PS2NameTables.h"
#include "plugins/dec_ps2/PS2_Analysis.h"
#include "plugins/dec_ps2/Ps2Labels.h"
#include "plugins/dec_ps2/Ps2Settings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Ps2 {

namespace {

// The values are the colour pair numbers that BuildReport registers by plain number, so a change
// of order here has to be made there as well.
enum Pair { kHost = 0, kDevice = 1, kParityPair = 2, kAckPair = 3, kPlain = 4, kError = 5, kPass = 6 };

// Gives two upper-case digits with a leading zero, so 5 becomes "05"; the bits above the low byte
// are dropped.
std::string hex(uint32_t byte)
{
    char t[8];
    std::snprintf(t, sizeof t, "%02X", byte & 0xff);
    return t;
}

// "[n]" padded to six characters and a blank.
std::string field(const char *bits) { return std::string(bits) + std::string(6 - std::min<size_t>(6, std::strlen(bits)), ' ') + " "; }

// Writes rows for the three-column layout of Keyboard and Mouse modes. It only borrows the writer,
// which must outlive it.
struct Line {
    ReportWriter &w;
    void Colours(int pair)
    {
        for (int c = 0; c < w.ColumnCount(); ++c)
            w.SetColumnColor(c, pair);
    }
    // Sets, fills and flushes one complete row. The row colour goes on first and the Information
    // colour after it, since Colours would overwrite the single cell. An infoPair of -1 keeps the
    // row colour there. The columns return to plain after the flush so that the next row does not
    // inherit this one's colours.
    void Put(int64_t clock, int pair, const char *description, const std::string &data, const std::string &info,
             int infoPair = -1)
    {
        w.SetClock(clock);
        Colours(pair);
        w.SetColumnText(0, description);
        w.SetColumnText(1, data.c_str());
        w.SetColumnText(2, info.c_str());
        if (infoPair >= 0)
            w.SetColumnColor(2, infoPair);
        w.FlushLine();
        Colours(kPlain);
    }
};

} // namespace

void PS2_Analysis::BuildReport(_PLUGINCFG *cfg)
{
    // The mode reports and eachRecord work from this member, so it has to be set before the run
    // starts.
    m_cfg = cfg;
    RunReport(*this, cfg, true, [&](ReportWriter &w) {
        auto pair = [&](int p, int colour) { w.SetColorPair(p, CColorPicker::GetTextColor(colour), CColorPicker::GetColor(colour)); };
        // These numbers are the Pair values in order: host, device, parity, acknowledge, plain,
        // error and pass.
        pair(0, HostColour(cfg));
        pair(1, DeviceColour(cfg));
        pair(2, 11);
        pair(3, 11);
        pair(4, 7);
        pair(5, 14);
        pair(6, 11);
        const Mode mode = ModeOf(cfg);
        // The column positions are fixed by these lists: Line::Put writes its information to
        // column 2, which is Parity in Other mode, so ReportRaw fills its cells itself.
        const std::vector<std::string> titles = mode == Mode::kOther
                                                    ? std::vector<std::string>{"Description", "Data(h)", "Parity", "ACK", "ASCII", "Information"}
                                                    : std::vector<std::string>{"Description", "Data(h)", "Information"};
        for (int c = 0; c < int(titles.size()); ++c)
            w.SetColumnName(c, titles[size_t(c)].c_str());
        w.WriteHeader();
        for (int c = 0; c < int(titles.size()); ++c)
            w.SetColumnColor(c, kPlain);
        // Without a decoding mode no rows are written beneath the header.
        switch (mode) {
        case Mode::kKeyboard: ReportKeyboard(w); break;
        case Mode::kMouse: ReportMouse(w); break;
        case Mode::kOther: ReportRaw(w); break;
        case Mode::kNone: break;
        }
    });
}

// The records of a pass: all but the last (the closing IDLE), with the progress from 500 on.
template <typename Body>
static void eachRecord(_PLUGINCFG *cfg, CodeStore &codes, PositionStore &positions, Body body)
{
    const int64_t n = codes.Count();
    // The total excludes the closing record and is held at 1 or more, so an empty store does not
    // give a total of zero or below.
    ProgressGate progress = ProgressGate::Records(cfg, n > 1 ? n - 1 : 1, 500, 1000);
    ReportWalk::ForEachRecord(cfg, 1, [&] { return codes.Count(); }, [&](int64_t i) {
        progress.At(i);
        body(codes.Get(i), positions.Get(i));
        return true;
    });
}

// Key bytes are collected between the packet markers and written as one unit at the closing
// marker, while every other handled record produces its rows at once. The packet state lives
// outside the callback because it has to last from one record to the next.
void PS2_Analysis::ReportKeyboard(ReportWriter &w)
{
    Line line{w};
    std::vector<uint8_t> bytes;
    std::vector<int64_t> at;
    uint32_t setKind = 0x131;
    std::string name;
    eachRecord(m_cfg, Codes(), Positions(), [&](uint32_t code, int64_t p) {
        const uint32_t kind = code >> 20, nn = code & 0xff;
        const std::string v = hex(nn);
        // Bytes only accumulate here; the kind of the last one picks the scan code set for the
        // name lookup.
        if (kind >= 0x130 && kind <= 0x132) {
            bytes.push_back(uint8_t(nn));
            at.push_back(p);
            setKind = kind;
            return;
        }
        // Clearing at the opening marker discards bytes left from a packet that was never closed.
        if (code == 0x18000000) {
            bytes.clear();
            at.clear();
            return;
        }
        if (code == 0x19000000) {
            // A packet with no bytes has no position to report, and front() on an empty vector is
            // undefined.
            if (bytes.empty())
                return;
            // KeyName packs the bytes into 64 bits, so eight is the longest packet that can be
            // looked up. The row takes the position of the first byte.
            if (bytes.size() <= 8) {
                std::string data;
                for (uint8_t b : bytes)
                    data += hex(b) + " ";
                line.Put(at.front(), kDevice, "Device to Host", data, KeyName(setKind, bytes));
            } else {
                // A longer packet is spread over rows of eight bytes, all in the error colour. Ten
                // bytes give a row of eight and a row of two, and only the last row says that the
                // key code is unknown.
                w.SetClock(at.front());
                line.Colours(kError);
                std::string data;
                for (size_t k = 0; k < bytes.size(); ++k) {
                    data += hex(bytes[k]) + " ";
                    // The second condition flushes a final row that is not full; when the length
                    // is a multiple of eight both hold at once and the row is still written only
                    // once.
                    if ((k + 1) % 8 == 0 || k + 1 == bytes.size()) {
                        w.SetColumnText(0, "Device to Host");
                        w.SetColumnText(1, data.c_str());
                        if (k + 1 == bytes.size())
                            w.SetColumnText(2, "Unknown Key Code");
                        w.FlushLine();
                        line.Colours(kError);
                        data.clear();
                    }
                }
                line.Colours(kPlain);
            }
            bytes.clear();
            at.clear();
            return;
        }
        switch (kind) {
        case 0xc00:
            LookupName(NameTable::kKeyboardCommands, nn, &name);
            line.Put(p, kHost, "Host to Device Command", v, name);
            break;
        case 0x1a0: line.Put(p, kDevice, "Device Response", v, "Device resend the last byte"); break;
        case 0x1b0: line.Put(p, kDevice, "Device Response", v, "Device ask host to resend the command/parameter"); break;
        case 0x1f0: line.Put(p, kDevice, "Device Response", v, "Echo"); break;
        case 0x1f1: line.Put(p, kDevice, "Device Response", v, "Echo Missing", kError); break;
        case 0x210: line.Put(p, kDevice, "Device Response", v, "Device ID Byte 1"); break;
        case 0x220: line.Put(p, kDevice, "Device Response", v, "Device ID Byte 2"); break;
        case 0x300: line.Put(p, kDevice, "Device Response", v, "Self-test pass", kPass); break;
        case 0x310: line.Put(p, kDevice, "Device Response", v, "Self-test fail", kError); break;
        case 0x610: line.Put(p, kDevice, "Device Response", v, "ACK"); break;
        case 0x620: line.Put(p, kDevice, "Device Response", v, "ACK Missing", kError); break;
        case 0x400: line.Put(p, kError, "", v, "Unknown Byte"); break;
        case 0x1c1: line.Put(p, kHost, "Set LEDs Parameter", v, "Invalid Parameter", kError); break;
        case 0x1c0: {
            static const char *const kBits[3] = {"[2]", "[1]", "[0]"};
            static const char *const kNames[3] = {"CapsLock: ", "NumberLock: ", "ScrollLock: "};
            // Bits are listed from 2 down to 0, one row each at the same position. A parameter of
            // 05 shows CapsLock set, NumberLock not set and ScrollLock set.
            for (int k = 0; k < 3; ++k)
                line.Put(p, kHost, "Set LEDs Parameter", v,
                         field(kBits[k]) + kNames[k] + ((nn >> (2 - k)) & 1 ? "Set" : "Not Set"));
            break;
        }
        case 0x1d0: line.Put(p, kHost, "Get Current Scan Code Set Parameter", v, ""); break;
        case 0x1d1:
            line.Put(p, kHost, "Set Current Scan Code Set Parameter", v, "Set Scan Code Set " + std::to_string(nn));
            break;
        case 0x1d2: line.Put(p, kHost, "Get/Set Scan Code Set Parameter", v, "Invalid Parameter", kError); break;
        case 0x1d3: line.Put(p, kDevice, "Device Response Current Scan Code Set", v, "Scan Code Set " + std::to_string(nn)); break;
        case 0x1d4: line.Put(p, kDevice, "Device Response Current Scan Code Set", v, "Invalid Parameter", kError); break;
        case 0x1e1: line.Put(p, kHost, "Set Typematic Rate and Delay Parameter", v, "Invalid Parameter", kError); break;
        // One parameter byte is split into three rows. For 2B, bits 6 and 5 hold 1, giving a delay
        // of (1 + 1) * 250 = 500 ms, and the low five bits give 0B as the index into the rate
        // table.
        case 0x1e0: {
            LookupName(NameTable::kTypematicRates, nn & 0x1f, &name);
            const char *d = "Set Typematic Rate and Delay Parameter";
            line.Put(p, kHost, d, v, field("[7]") + "Must be 0: " + std::to_string(nn & 0x80));
            line.Put(p, kHost, d, v,
                     field("[6:5]") + "Delay before keys repeat: " + std::to_string((((nn >> 5) & 3) + 1) * 250) + " ms");
            line.Put(p, kHost, d, v, field("[4:0]") + "Repeat Rate: " + name + " Hz");
            break;
        }
        // Kinds that have no case, such as the closing idle record's, add no row.
        default: break;
        }
    });
}

namespace {

// The lines of a mouse packet's description; false when it outgrows its buffer.
bool describeMousePacket(int type, const std::vector<uint8_t> &b, int r, std::vector<std::string> *lines)
{
    auto bit = [](uint8_t v, int k) { return std::to_string((v >> k) & 1); };
    auto click = [](uint8_t v, int k) { return std::string((v >> k) & 1 ? "Clicked" : "Not Clicked"); };
    auto byteLine = [](int n, uint8_t v) {
        char t[32];
        std::snprintf(t, sizeof t, "Byte %d: %02Xh", n, v);
        return std::string(t);
    };
    // The caller must supply at least three bytes, or four for types 1 and 2, because they are
    // read here without a size check. The divisor r is in counts per millimetre and must not be
    // zero.
    const uint8_t s = b[0];
    std::vector<std::string> &l = *lines;
    l.push_back(byteLine(1, s));
    l.push_back(field("[7]") + "Y Overflow bit: " + bit(s, 7));
    l.push_back(field("[6]") + "X Overflow bit: " + bit(s, 6));
    l.push_back(field("[5]") + "Y Sign Bit: " + bit(s, 5));
    l.push_back(field("[4]") + "X Sign Bit: " + bit(s, 4));
    l.push_back(field("[3]") + "Always 1: " + bit(s, 3));
    l.push_back(field("[2]") + "Middle Btn: " + click(s, 2));
    l.push_back(field("[1]") + "Right Btn: " + click(s, 1));
    l.push_back(field("[0]") + "Left Btn: " + click(s, 0));
    // Each movement is a nine-bit two's complement number whose sign bit sits in the first byte:
    // bit 4 for X and bit 5 for Y. With bit 4 set and a second byte of F0, X is 240 - 256 = -16
    // counts.
    const int x = int(b[1]) - ((s >> 4) & 1 ? 256 : 0), y = int(b[2]) - ((s >> 5) & 1 ? 256 : 0);
    l.push_back(byteLine(2, b[1]));
    // Integer division drops the fraction towards zero: -16 counts at 4 per millimetre give -4 mm,
    // and -3 counts give 0.
    l.push_back(field("[7:0] X Movement:") + std::to_string(x / r) + " mm");
    l.push_back(byteLine(3, b[2]));
    l.push_back(field("[7:0] Y Movement:") + std::to_string(y / r) + " mm");
    if (type == 1 || type == 2) {
        const uint8_t z4 = b[3];
        // The wheel movement is a four-bit two's complement number, so F means 15 - 16 = -1 and 7
        // means 7.
        const int z = int(z4 & 0xf) - (z4 & 0x8 ? 16 : 0);
        l.push_back(byteLine(4, z4));
        if (type == 1) {
            l.push_back(field("[3:0] Z Movement:") + std::to_string(z / r) + " mm");
        } else {
            l.push_back(field("[7]") + "Always 0: " + std::to_string(z4 & 0x80));
            l.push_back(field("[6]") + "Always 0: " + std::to_string(z4 & 0x40));
            l.push_back(field("[5]") + "5th Button: " + click(z4, 5));
            l.push_back(field("[4]") + "4th Button: " + click(z4, 4));
            l.push_back(field("[3:0]") + "Z Movement: " + std::to_string(z / r) + " mm");
        }
    }
    // Each line counts one character more than its text.
    size_t total = 0;
    for (const std::string &t : l)
        total += t.size() + 1;
    return total < 2048;
}

} // namespace

// Packet bytes are collected between markers as in the keyboard report, but the byte kinds also
// settle the packet's type and length. Commands seen along the way change the resolution, so the
// record order matters: a packet is scaled by the last resolution set before it.
void PS2_Analysis::ReportMouse(ReportWriter &w)
{
    Line line{w};
    // The resolution is in counts per millimetre and starts at 4, the PS/2 default.
    int resolution = 4, length = 1;
    int type = int((m_cfg->dwSettings[kWord] >> 22) & 3);
    std::vector<uint8_t> bytes;
    std::vector<int64_t> at;
    std::string name;
    eachRecord(m_cfg, Codes(), Positions(), [&](uint32_t code, int64_t p) {
        const uint32_t kind = code >> 20, nn = code & 0xff;
        const std::string v = hex(nn);
        if (code == 0x16000000) {
            bytes.clear();
            at.clear();
            // Type 3 stands for a packet in which no byte has named a mouse type yet. If it is
            // still 3 at the closing marker, the packet is reported as incomplete.
            type = 3;
            return;
        }
        if (kind == 0x100 || kind == 0x110 || kind == 0x120 || kind == 0xd00 || kind == 0xd10) {
            // Bytes of kind 0xd10 are stored but leave type and length alone, which is how a
            // packet made up of them stays at type 3.
            if (kind != 0xd10) {
                // Types 0, 1 and 2 are the standard, scroll wheel and five button mouse; 4 marks
                // bytes whose mouse type is unknown. The lengths that go with them are 3, 4, 4 and
                // 1.
                type = kind == 0x100 ? 0 : kind == 0x110 ? 1 : kind == 0x120 ? 2 : 4;
                length = kind == 0x100 ? 3 : kind == 0xd00 ? 1 : 4;
            }
            bytes.push_back(uint8_t(nn));
            at.push_back(p);
            return;
        }
        if (code == 0x17000000) {
            // This test guarantees the bytes that describeMousePacket and the loop below index,
            // and a first position for the row.
            if (int(bytes.size()) >= length && !bytes.empty()) {
                std::string data;
                // An incomplete packet shows everything collected, an unknown type only its first
                // byte, and a known type exactly its own length.
                const size_t shown = type == 3 ? bytes.size() : type == 4 ? 1 : size_t(length);
                for (size_t k = 0; k < shown; ++k)
                    data += hex(bytes[k]) + " ";
                if (type == 3) {
                    line.Put(at.front(), kDevice, "Device to Host", data, "UnComplete Packet", kError);
                } else if (type == 4) {
                    line.Put(at.front(), kDevice, "Device to Host", data, "Unknown Mouse Type", kError);
                } else {
                    std::vector<std::string> lines;
                    if (!describeMousePacket(type, bytes, resolution, &lines)) {
                        line.Put(at.front(), kDevice, "Device to Host", data, "String Buffer not enough", kError);
                    } else {
                        // All rows share the packet's first position. Only the first one carries
                        // the description and the data, so the field rows read as its
                        // continuation.
                        for (size_t k = 0; k < lines.size(); ++k)
                            line.Put(at.front(), kDevice, k == 0 ? "Device to Host" : "", k == 0 ? data : "", lines[k]);
                    }
                }
            }
            bytes.clear();
            at.clear();
            return;
        }
        switch (kind) {
        case 0xc00:
            LookupName(NameTable::kMouseCommands, nn, &name);
            line.Put(p, kHost, "Host to Device Command", v, name);
            // Set Defaults (F6) and Reset (FF) return the mouse to its default resolution, so
            // later movements must be scaled by 4 again.
            if (nn == 0xf6 || nn == 0xff)
                resolution = 4;
            break;
        case 0x140:
            LookupName(NameTable::kSampleRates, nn, &name);
            line.Put(p, kHost, "Set Sample Rate Parameter", v, "Set Sample Rate: " + name);
            break;
        case 0x150:
            LookupName(NameTable::kResolutions, nn, &name);
            line.Put(p, kHost, "Set Resolution Parameter", v, "Set Resolution: " + name);
            // Parameters 0 to 3 mean 1, 2, 4 and 8 counts per millimetre. Larger values fall back
            // to 4, which also keeps the shift small and the divisor above zero.
            resolution = nn > 3 ? 4 : 1 << nn;
            break;
        case 0x200:
            LookupName(NameTable::kMouseIds, nn, &name);
            line.Put(p, kDevice, "Device Response Device ID", v, "Mouse Type: " + name);
            break;
        case 0x1a0: line.Put(p, kDevice, "Device Response", v, "Device resend the last byte"); break;
        case 0x1b0: line.Put(p, kDevice, "Device Response", v, "Device ask host to resend the command/parameter"); break;
        case 0x300: line.Put(p, kDevice, "Device Response", v, "Self-test pass", kPass); break;
        case 0x310: line.Put(p, kDevice, "Device Response", v, "Self-test fail", kError); break;
        case 0x610: line.Put(p, kDevice, "Device Response", v, "ACK"); break;
        case 0x620: line.Put(p, kDevice, "Device Response", v, "ACK Missing", kError); break;
        case 0x630: line.Put(p, kDevice, "Device Response", v, "Error", kError); break;
        case 0x400: line.Put(p, kError, "", v, "Unknown Byte"); break;
        default: break;
        }
    });
}

// A row is assembled from several records: the byte opens it, then parity and acknowledge fill
// their own cells. It is flushed when the next byte arrives. Start and end records match no branch
// and are passed over.
void PS2_Analysis::ReportRaw(ReportWriter &w)
{
    char folder[1024] = {};
    // A failed query leaves an empty folder name instead of whatever the call may have written.
    if (!GetMsgInfo(0, folder))
        folder[0] = 0;
    // Ends the string inside the buffer even if the name filled it completely.
    folder[sizeof folder - 1] = 0;
    MatlabWriter matlab((m_cfg->dwSettings[kWord] & kMatlab) != 0, folder, m_first);
    Line line{w};
    // Tracks the last cell filled: 1 for the byte, 2 for parity, 3 for the acknowledge. Starting
    // at 1 keeps the first byte from flushing an empty row.
    int state = 1;
    eachRecord(m_cfg, Codes(), Positions(), [&](uint32_t code, int64_t p) {
        const uint32_t kind = code >> 20, nn = code & 0xff;
        if (kind == 0xc00 || kind == 0xd00) {
            // Clearing the top bit keeps the rate from turning negative in the signed type.
            matlab.AddTime(p, int64_t(m_cfg->u64SampleRate & 0x7fffffffffffffffull));
            // The finished row has to go out before its cells and colours are overwritten for the
            // new byte.
            if (state != 1) {
                w.FlushLine();
                line.Colours(kPlain);
            }
            w.SetClock(p);
            const bool host = kind == 0xc00;
            line.Colours(host ? kHost : kDevice);
            w.SetColumnText(0, host ? "Host To Device" : "Device To Host");
            matlab.AddDirection(host ? "'HD'" : "'DH'");
            const std::string v = hex(nn);
            w.SetColumnText(1, v.c_str());
            matlab.AddData(v);
            char ascii[8];
            const char c = char(nn);
            AsciiCellText(ascii, &c, 1);
            w.SetColumnText(4, ascii);
            state = 1;
        } else if (kind == 0x800 || kind == 0x700) {
            w.SetColumnText(2, code & 1 ? "1" : "0");
            // Applied after the row colour set with the byte, so that a parity error stands out in
            // its own cell.
            w.SetColumnColor(2, kind == 0x800 ? kParityPair : kError);
            state = 2;
        } else if (kind == 0x600 || kind == 0x500) {
            w.SetColumnText(3, code & 1 ? "1" : "0");
            w.SetColumnColor(3, kind == 0x600 ? kAckPair : kError);
            state = 3;
        }
    });
    // Rows are otherwise flushed only by a following byte, so the last one has to be written here.
    w.FlushLine();
    matlab.Write();
}

} // namespace Ps2
