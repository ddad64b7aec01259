/*
 * Turns a record code into its label text and palette colour. The upper 16 bits of a code choose
 * the kind and the low byte carries a value, which may also choose between names. LabelOf is the
 * full path: it picks a colour by kind, asks IsValueKind whether the byte is to be shown, and
 * takes the text from ValueText or straight from RecordName. Names that end in an open bracket are
 * left open by RecordName and closed by ValueText, after the value.
 */
#include "plugins/dec_cbus/CbusLabels.h"

#include "plugins/dec_cbus/CbusSettings.h"
#include "plugins/dec_cbus/VoCBUS.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Cbus {

namespace {

// Scans the table for an exact match and gives null for a code it does not list. The caller must
// test for that, since 0x00 is itself a listed key.
const char *keyName(uint32_t key)
{
    static const struct {
        uint8_t code;
        const char *name;
    } keys[] = {
        {0x00, "Select"}, {0x01, "Up"}, {0x02, "Down"}, {0x03, "Left"}, {0x04, "Right"}, {0x05, "Right-Up"},
        {0x06, "Right-Down"}, {0x07, "Left-Up"}, {0x08, "Left-Down"}, {0x09, "Root Menu"}, {0x0A, "Setup Menu"},
        {0x0B, "Contents Menu"}, {0x0C, "Favorite Menu"}, {0x0D, "Exit"}, {0x20, "Numeric 0"}, {0x21, "Numeric 1"},
        {0x22, "Numeric 2"}, {0x23, "Numeric 3"}, {0x24, "Numeric 4"}, {0x25, "Numeric 5"}, {0x26, "Numeric 6"},
        {0x27, "Numeric 7"}, {0x28, "Numeric 8"}, {0x29, "Numeric 9"}, {0x2A, "Dot"}, {0x2B, "Enter"},
        {0x2C, "Clear"}, {0x30, "Channel Up"}, {0x31, "Channel Down"}, {0x32, "Previous Channel"},
        {0x33, "Sound Select"}, {0x34, "Input Select"}, {0x35, "Show Information"}, {0x36, "Help"},
        {0x37, "Page Up"}, {0x38, "Page Down"}, {0x41, "Volume Up"}, {0x42, "Volume Down"}, {0x43, "Mute"},
        {0x44, "Play"}, {0x45, "Stop"}, {0x46, "Pause"}, {0x47, "Record"}, {0x48, "Rewind"},
        {0x49, "Fast Forward"}, {0x4A, "Eject"}, {0x4B, "Forward"}, {0x4C, "Backward"}, {0x50, "Angle"},
        {0x51, "Subpicture"}, {0x60, "Play_Function"}, {0x61, "Pause_Play_Function"}, {0x62, "Record_Function"},
        {0x63, "Pause_Record_Function"}, {0x64, "Stop_Function"}, {0x65, "Mute_Function"},
        {0x66, "Restore_Volume_Function"}, {0x67, "Tune_Function"}, {0x68, "Select_Media_Function"},
        {0x71, "F1(Blue)"}, {0x72, "F2(Red)"}, {0x73, "F3(Green)"}, {0x74, "F4(Yellow)"}, {0x75, "F5"},
        {0x7E, "Vendor_Specific"},
    };
    for (const auto &k : keys)
        if (k.code == key)
            return k.name;
    return nullptr;
}

// Gives the name for a control byte with its bracket still open, or an empty text for an unlisted
// byte, so the result can be used without a null test.
const char *controlName(uint32_t v)
{
    switch (v) {
    case 0x30: return "SOF(";
    case 0x32: return "EOF(";
    case 0x33: return "ACK(";
    case 0x34: return "NACK(";
    case 0x35: return "ABORT(";
    case 0x50: return "CONT(";
    case 0x51: return "STOP(";
    case 0x60: return "WRITE_STATE(";
    case 0x61: return "READ_DEVCAP(";
    case 0x62: return "GET_STATE(";
    case 0x63: return "GET_VENDOR_ID(";
    case 0x64: return "SET_HPD(";
    case 0x65: return "CLR_HPD(";
    case 0x68: return "MSC_MSG(";
    case 0x69: return "GET_SC1_ERRORCODE(";
    case 0x6A: return "GET_DDC_ERRORCODE(";
    case 0x6B: return "GET_MSC_ERRORCODE(";
    case 0x6C: return "WRITE_BURST(";
    case 0x6D: return "GET_SC3_ERRORCODE(";
    default: return "";
    }
}

} // namespace

// known may be null. It turns false only for a kind the switch does not list: an empty text alone
// does not mean that, as a plain control with an unlisted byte has one too.
std::string RecordName(uint32_t code, bool *known)
{
    // Bits 8 to 15 go into neither part, so they do not affect the name.
    const uint32_t kind = code & 0xFFFF0000u, v = code & 0xFF;
    if (known)
        *known = true;
    switch (kind) {
    case kIdle: return "Idle";
    case kDiscovery: return "Discovery Pulse";
    case kWake: return "Wake Pulse";
    case kArbSink: return "ARB_SINK";
    case kArbSource: return "ARB_SRC";
    case kNack: return "NACK";
    case kParityError: return "P: Error";
    case kAck: return "ACK";
    case kParityOk: return "P: OK";
    // Bit 0 makes the same choice in LabelOf, which takes the control or the data packet colour by
    // it; the two tests must agree.
    case kPacketType: return (code & 1) ? "cPacket" : "dPacket";
    case kHeader: {
        static const char *const headers[4] = {"DDC(00)", "Vendor(01)", "MSC(10)", "Reserved(03)"};
        return headers[code & 3];
    }
    case kSync: return "SYNC";
    case kUnknown: return "unknown";
    // The name here depends on the byte, while the control kinds further down have one fixed name
    // each: byte 0x30 gives the SOF text.
    case kPlainControl: return controlName(v);
    case 0x10D00000u: return "Reserved: ";
    case 0x10E00000u: return "EOF(";
    case 0x10F00000u: return "GET_SC3_ERRORCODE(";
    case 0x11000000u: return "WRITE_BURST(";
    case 0x12000000u: return "GET_MSC_ERRORCODE(";
    case 0x13000000u: return "GET_DDC_ERRORCODE(";
    case 0x14000000u: return "GET_SC1_ERRORCODE(";
    case 0x15000000u: return "MSC_MSG(";
    case 0x16000000u: return "CLR_HPD(";
    case 0x17000000u: return "SET_HPD(";
    case 0x18000000u: return "GET_VENDOR_ID(";
    case 0x19000000u: return "GET_STATE(";
    case 0x1A000000u: return "READ_DEVCAP(";
    case 0x1B000000u: return "SET_INT(";
    case 0x1C000000u: return "WRITE_STATE(";
    case 0x1D000000u: return "ABORT(";
    case 0x1E000000u: return "NACK(";
    case 0x1F000000u: return "ACK(";
    // The same byte reads differently by kind: 1 is an ineffective key code here, an unrecognized
    // action code under 0x20800000 and an invalid sub-command under 0x20B00000. A byte without a
    // name gets a prefix ending in a colon, so ValueText shows the bare value after it.
    case 0x20700000u: return v == 0 ? "No Error(" : v == 1 ? "Ineffective Key code(" : "Status: ";
    case 0x20800000u:
        switch (v) {
        case 0: return "No Error(";
        case 1: return "Unrecognized act. code(";
        case 2: return "Unsupported act. code(";
        case 3: return "Responder Busy(";
        default: return "Error code: ";
        }
    case 0x20900000u: return v == 0 ? "Poll(" : v == 0x10 ? "CONTENT_ON(" : v == 0x11 ? "CONTENT_OFF(" : "Action code(";
    case 0x20A00000u:
        return v == 0 ? "No Error(" : v == 1 ? "Ineffective Key code(" : v == 2 ? "Responder busy(" : "Status: ";
    case 0x20B00000u: return v == 0 ? "No Error(" : v == 1 ? "Invalid Sub-command(" : "Status: ";
    case 0x20C00000u: return "UCPE(";
    case 0x20D00000u: return "UCPK(";
    case 0x20E00000u: return "UCP(";
    case 0x20F00000u: return "RAPK(";
    case 0x21000000u: return "RAP(";
    case 0x22000000u: return "RCPE(";
    case 0x23000000u: return "RCPK(";
    case 0x24000000u: return "RCP(";
    case 0x25000000u: return "MSGE(";
    case 0x25F00000u: {
        // The low seven bits are the key and the top bit marks a release: 0x41 gives "Press Volume
        // Up(" and 0xC1 gives "Release Volume Up(". A key missing from the table, such as 0x0E,
        // gives "Press Reserved: ".
        const char *name = keyName(v & 0x7F);
        const std::string action = v < 0x80 ? "Press " : "Release ";
        return name ? action + name + "(" : action + "Reserved: ";
    }
    case 0x26000000u: return "Offset: ";
    case 0x27000000u:
        switch (v) {
        case 1: return "Threshold exceeded(";
        case 2: return "Protocol Err(";
        case 4: return "Peer timed out(";
        case 8: return "Invalid Op code(";
        case 16: return "Bad offset(";
        case 32: return "Peer is busy(";
        default: return "No Err(";
        }
    case 0x28000000u: return "Segval: ";
    case 0x29000000u: return "Data: ";
    case 0x2A000000u: return "Offset: ";
    case 0x2B000000u: return "Address: ";
    case 0x2C000000u: return "Write SOF(";
    case 0x2D000000u: return "Read SOF(";
    case 0x2E000000u: return "Short Read SOF(";
    case 0x2F000000u: return "Segment Read SOF(";
    default:
        if (known)
            *known = false;
        return "";
    }
}

// The range alone is not enough, because it can contain kinds that have no name; RecordName is
// called here just for its known flag.
bool IsValueKind(uint32_t code)
{
    const uint32_t kind = code & 0xFFFF0000u;
    bool known = false;
    RecordName(code, &known);
    return known && kind >= kFirstValueKind && kind <= kLastValueKind;
}

// Joins the name and the low byte, formatted as 8 bits by the configured flags and radix. Code
// 0x24000041 becomes "RCP(", the value and a closing bracket, while 0x29000041 starts with "Data:
// ", which opens no bracket.
std::string ValueText(const _PLUGINCFG *cfg, uint32_t code, const char (*names)[8])
{
    std::string text = RecordName(code);
    char value[128];
    FormatValue(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, value, sizeof value, names);
    text += value;
    // The search runs over the whole text, not just its end, so a name with an earlier bracket
    // pair, such as "Press F1(Blue)(", still gets one closing bracket after the value.
    if (text.find('(') != std::string::npos)
        text += ")";
    return text;
}

// Returns 0 for idle, which gets style 0 and no palette colour, and 1 for every other code. The
// text goes into the caller's buffer of the given size.
int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    const uint32_t kind = code & 0xFFFF0000u;
    cfg->dwLabelStyle = 24;
    if (kind == kIdle) {
        PutLabel(text, size, "Idle");
        cfg->dwLabelStyle = 0;
        return 0;
    }
    // Colour 14 stands for errors and unknown records, and also for kinds that neither the switch
    // nor the value test below picks up.
    int colour = 14;
    switch (kind) {
    case kSync: colour = ColourIndex(cfg, kSyncColour); break;
    case kHeader: colour = ColourIndex(cfg, kHeaderColour); break;
    case kPacketType: colour = ColourIndex(cfg, (code & 1) ? kControlColour : kDataPacketColour); break;
    case kParityOk: colour = ColourIndex(cfg, kParityColour); break;
    case kAck:
    case kNack: colour = ColourIndex(cfg, kAckColour); break;
    case kArbSink:
    case kArbSource:
    case kWake:
    case kDiscovery: colour = ColourIndex(cfg, kPulseColour); break;
    case kParityError:
    case kUnknown: colour = 14; break;
    default: break;
    }
    // Comes after the switch so that the value colour replaces whatever was chosen by kind.
    if (IsValueKind(code)) {
        PutLabel(text, size, ValueText(cfg, code));
        colour = ColourIndex(cfg, kValueColour);
    } else {
        // A kind without a name: an empty text (a made label always has one).
        PutLabel(text, size, RecordName(code));
    }
    SetPaletteLabel(cfg, colour);
    return 1;
}

} // namespace Cbus
