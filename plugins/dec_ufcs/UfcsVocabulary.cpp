/*
 * Turns the bytes of UFCS messages into the texts that the labels and the report show. For a data
 * object the command number picks an entry of kMessages, whose field list gives the bits, name and
 * print form of each line; ExtractBits fetches the value and valueText writes it into a Text.
 * Header and command lines take a shorter path through format and the name tables. Nothing is kept
 * here between calls: progress through a message lives in the caller's line count and unconsumed
 * byte count, which DataObjectText updates, so the fields of an object must be asked for in
 * ascending order.
 */
#include "plugins/dec_ufcs/UfcsVocabulary.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Ufcs {

namespace {

// Indexed by the low four bits of the control command, so all sixteen slots must stay filled and
// in number order.
const char *const kControlNames[16] = {"Ping",
                                       "ACK",
                                       "NCK",
                                       "Accept",
                                       "Soft_Reset",
                                       "Power_Ready",
                                       "Get_Output_Capabilities",
                                       "Get_Source_Info",
                                       "Get_Sink_Info",
                                       "Get_Cable_Info",
                                       "Get_Device_Info",
                                       "Get_Error_Info",
                                       "Detect_Cable_Info",
                                       "Start_Cable_Detect",
                                       "End_Cable_Detect",
                                       "Exit_UFCS_Mode"};

// Slot n names data message n; slot 0 keeps the index equal to the command number. The number
// comes from a whole byte, so readers check it against the table's end first.
const char *const kDataNames[12] = {"Reserved",          "Output_Capabilities", "Request",
                                    "Source_Information", "Sink_Information",    "Cable_Information",
                                    "Device_Information", "Error_Information",   "Config_Watchdog",
                                    "Refuse",             "Verify_Request",      "Verify_Response"};

// The address and type tables have one entry for each value of a 3-bit field, so a value cut from
// three bits needs no bound check.
const char *const kAddressNames[8] = {"Power supply equipment", "Charging equipment", "Cable electronic label",
                                      "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"};
const char *const kTypeNames[8] = {"Control Message", "Data Message", "User-Defined Message", "Reserved",
                                   "Reserved",        "Reserved",     "Reserved",             "Reserved"};
// The refuse reason is a whole byte, so valueText checks that it is at most 7 before reading this
// table.
const char *const kRefuseReasons[8] = {"Reserved", "Unrecognized command or data", "Unsupported command or data",
                                       "Busy",     "Request out of range",         "Others",
                                       "Reserved", "Reserved"};

// Selects how valueText prints a field. A new form needs its own case there: the switch has no
// default, so an unhandled form would leave the line with nothing after the name.
enum class Form : uint8_t {
    kDecimal,      // "%d"
    kHex1,         // "%01X"
    kHex2,         // "%02X"
    kPair,         // "%02X %02X" of object bytes `arg` and `arg` + 1
    kCurrentStep,  // names with the 3-bit value
    kVoltStep,
    kVolt4,        // "%3.3fV(%04X)" v / 1000
    kColonVolt4,   // ":%3.3fV(%04X)" v / 1000
    kAmp4,         // "%3.3fA(%04X)"
    kAmp2,         // "%3.3fA(%02X)"
    kReqVolt,      // "%3.3fV(%04X)" v * 10 / 1000
    kColonReqVolt, // ":%3.3fV(%04X)" v * 10 / 1000
    kTempInternal, // v - 50, or "No Internal Temp."
    kTempUsb,
    kMilliVolt,    // "%3.3fmV(%04X)"
    kColonMilliAmp,
    kReserved,     // "Reserved"
    kMs,           // "%d ms"
    kTypeName,     // "%s(%s)" with 3 binary digits
    kCommandSn,
    kRefuseReason,
    kText,         // the fixed text `fixed`
    kOnOff,        // "%s(%d)" 0 ON, 1 OFF
};

// One description line of a data object. hi and lo are inclusive bit numbers, bit 0 being the
// lowest bit of the object's last byte. Only kPair reads arg and only kText reads fixed.
struct Field {
    int hi, lo;
    const char *name;
    Form form;
    int arg;
    const char *fixed;
};

// Bits 55-40 are object bytes 1 and 2, so the bytes 13 88 there give
// "[55-40]MaxOutputVolt:5.000V(1388)".
const Field kOutputCapabilities[] = {
    {63, 60, "OutputModeNumber", Form::kDecimal, 0, nullptr}, {59, 57, "CurrentStep", Form::kCurrentStep, 0, nullptr},
    {56, 56, "MinVoltStep", Form::kVoltStep, 0, nullptr},      {55, 40, "MaxOutputVolt", Form::kVolt4, 0, nullptr},
    {39, 24, "MinOutputVolt", Form::kColonVolt4, 0, nullptr},  {23, 8, "MaxOutputCurrent", Form::kAmp4, 0, nullptr},
    {7, 0, "MinOutputCurrent", Form::kAmp2, 0, nullptr}};
const Field kRequest[] = {{63, 60, "OutputModeNumber", Form::kDecimal, 0, nullptr},
                          {59, 32, "Reserved", Form::kReserved, 0, nullptr},
                          {31, 16, "ReqOutputVolt", Form::kReqVolt, 0, nullptr},
                          {15, 0, "ReqOutputCurrent", Form::kColonReqVolt, 0, nullptr}};
const Field kSourceInformation[] = {{63, 48, "Reserved", Form::kPair, 0, nullptr},
                                    {47, 40, "SourceTemp(Internal)", Form::kTempInternal, 0, nullptr},
                                    {39, 32, "SourceTemp(USB)", Form::kTempUsb, 0, nullptr},
                                    {31, 16, "OutputVolt", Form::kMilliVolt, 0, nullptr},
                                    {15, 0, "OutputCurrent", Form::kColonMilliAmp, 0, nullptr}};
const Field kSinkInformation[] = {{63, 48, "Reserved", Form::kPair, 0, nullptr},
                                  {47, 40, "SinkTemp(Battery)", Form::kTempInternal, 0, nullptr},
                                  {39, 32, "SinkTemp(USB)", Form::kTempUsb, 0, nullptr},
                                  {31, 16, "OutputVolt", Form::kMilliVolt, 0, nullptr},
                                  {15, 0, "OutputCurrent", Form::kColonMilliAmp, 0, nullptr}};
const Field kCableInformation[] = {{63, 48, "CableManuID", Form::kPair, 0, nullptr},
                                   {47, 32, "CableManuID(CableElectronicLabel)", Form::kPair, 2, nullptr},
                                   {31, 16, "CableImpedance", Form::kDecimal, 0, nullptr},
                                   {15, 8, "MaxCarringVolt", Form::kDecimal, 0, nullptr},
                                   {7, 0, "MaxCarringCurrent", Form::kDecimal, 0, nullptr}};
const Field kDeviceInformation[] = {{63, 48, "VendorID", Form::kPair, 0, nullptr},
                                    {47, 32, "VendorID(IC)", Form::kPair, 2, nullptr},
                                    {31, 16, "HW.Ver", Form::kPair, 4, nullptr},
                                    {15, 0, "SW.Ver", Form::kPair, 6, nullptr}};
// The one-bit entries print 0 or 1. In the object 00 00 40 00 bit 14 is bit 6 of byte 2, which
// gives "[14]Watchdog:1".
const Field kErrorInformation[] = {
    {31, 15, "Reserved", Form::kPair, 0, nullptr},  {14, 14, "Watchdog", Form::kDecimal, 0, nullptr},
    {13, 13, "CRC", Form::kDecimal, 0, nullptr},     {12, 12, "InputPower", Form::kDecimal, 0, nullptr},
    {11, 11, "Leakage", Form::kDecimal, 0, nullptr}, {10, 10, "UVP", Form::kDecimal, 0, nullptr},
    {9, 9, "OVP", Form::kDecimal, 0, nullptr},       {8, 8, "D+OVP", Form::kDecimal, 0, nullptr},
    {7, 7, "D-OVP", Form::kDecimal, 0, nullptr},     {6, 6, "CCOVP", Form::kDecimal, 0, nullptr},
    {5, 5, "Source OTP", Form::kDecimal, 0, nullptr}, {4, 4, "USB OTP", Form::kDecimal, 0, nullptr},
    {3, 3, "SCP(Output)", Form::kDecimal, 0, nullptr}, {2, 2, "OCP(Output)", Form::kDecimal, 0, nullptr},
    {1, 1, "UVP(Output)", Form::kDecimal, 0, nullptr}, {0, 0, "OVP(Output)", Form::kDecimal, 0, nullptr}};
const Field kConfigWatchdog[] = {{15, 0, "Timeout", Form::kMs, 0, nullptr}};
const Field kRefuse[] = {{31, 28, "Reserved", Form::kHex1, 0, nullptr},    {27, 24, "MsgSN", Form::kDecimal, 0, nullptr},
                         {23, 19, "Reserved", Form::kHex2, 0, nullptr},    {18, 16, "MsgType", Form::kTypeName, 0, nullptr},
                         {15, 8, "CommandSN", Form::kCommandSn, 0, nullptr}, {7, 0, "RefuseReason", Form::kRefuseReason, 0, nullptr}};
// The two verify messages are described by byte ranges instead of values. Their 0, 0 bit numbers
// are placeholders, and DataObjectText leaves the bit range out for commands 0x0A and 0x0B.
const Field kVerifyRequest[] = {{0, 0, "KeySN", Form::kText, 0, "Byte0"}, {0, 0, "Random", Form::kText, 0, "Byte1-Byte16"}};
const Field kVerifyResponse[] = {{0, 0, "Encryption", Form::kText, 0, "Byte0-Byte31"},
                                 {0, 0, "Random", Form::kText, 0, "Byte32-Byte47"}};
const Field kTestMode[] = {{15, 15, "Reserved", Form::kDecimal, 0, nullptr}, {14, 14, "TestMode", Form::kOnOff, 0, nullptr},
                           {13, 11, "DeviceAddress", Form::kDecimal, 0, nullptr}, {10, 8, "MsgType", Form::kDecimal, 0, nullptr},
                           {7, 0, "MsgSN", Form::kHex2, 0, nullptr}};

// The layout lists the bytes of one object, its number of fields and the most objects described in
// a message. DataObjectText bounds its index by the layout's field count, so that count must match
// the length of the array behind fields.
struct Message {
    DataObjectLayout layout;
    const Field *fields;
};

// Indexed by the data command. Entry 0 has no field list, and callers of the table admit commands
// 1 to 12 only, so its null pointer is not followed.
const Message kMessages[13] = {{{0, 0, 0}, nullptr},
                               {{8, 7, 15}, kOutputCapabilities},
                               {{8, 4, 1}, kRequest},
                               {{8, 5, 1}, kSourceInformation},
                               {{8, 5, 1}, kSinkInformation},
                               {{8, 5, 1}, kCableInformation},
                               {{8, 4, 1}, kDeviceInformation},
                               {{4, 16, 1}, kErrorInformation},
                               {{2, 1, 1}, kConfigWatchdog},
                               {{4, 6, 1}, kRefuse},
                               {{17, 2, 1}, kVerifyRequest},
                               {{48, 2, 1}, kVerifyResponse},
                               {{2, 5, 1}, kTestMode}};

// The attribute lets the compiler check the arguments against the format string. Output longer
// than 255 characters is cut.
std::string format(const char *f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *f, ...)
{
    char text[256];
    va_list args;
    va_start(args, f);
    std::vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

// The low three bits, most significant first: 5 gives "101".
std::string binary3(uint64_t v)
{
    char t[4] = {char('0' + (v >> 2 & 1)), char('0' + (v >> 1 & 1)), char('0' + (v & 1)), 0};
    return t;
}

// A field's text built in place: the report makes one for every field of every data object, and
// a formatted print of each cost more than the rest of its line.
class Text
{
public:
    // Characters beyond kRoom are dropped, so a long text is cut instead of running past the
    // buffer. Each appender returns the object so that calls can be chained.
    Text &s(const char *t)
    {
        while (*t && m_n < kRoom)
            m_b[m_n++] = *t++;
        return *this;
    }
    Text &c(char ch)
    {
        if (m_n < kRoom)
            m_b[m_n++] = ch;
        return *this;
    }
    // printf's "%d".
    Text &d(int v)
    {
        if (v < 0)
            c('-');
        // The magnitude is taken in unsigned arithmetic because negating the smallest int would
        // overflow.
        return digits(v < 0 ? 0u - unsigned(v) : unsigned(v), 1);
    }
    // printf's "%0<width>X".
    Text &x(unsigned v, int width)
    {
        // Eight places hold every digit of a 32-bit value. Digits come out lowest first, so they
        // are collected here and appended in reverse; the do loop still gives one digit for zero.
        char t[8];
        int k = 0;
        do {
            t[k++] = "0123456789ABCDEF"[v & 0xF];
            v >>= 4;
        } while (v != 0);
        for (int i = k; i < width; ++i)
            c('0');
        while (k > 0)
            c(t[--k]);
        return *this;
    }
    // printf's "%3.3f" of a count of thousandths taken through float, as the device's units are:
    // float(v) / 1000 times 1000 is exact in double, so the nearest integer (ties to even, as
    // printf rounds) gives the three decimals.
    Text &thousandths(uint64_t v)
    {
        // For 3050 the scaled value rounds to 3050, which splits into 3 and 50; padding the
        // remainder to three digits gives "3.050" and not "3.50".
        const double scaled = double(float(v) / 1000.0f) * 1000.0;
        const uint64_t r = uint64_t(std::nearbyint(scaled));
        digits(r / 1000, 1);
        c('.');
        return digits(r % 1000, 3);
    }
    std::string str() const { return std::string(m_b, size_t(m_n)); }
    void to(std::string *out) const { out->assign(m_b, size_t(m_n)); }

private:
    static constexpr int kRoom = 255; // as the formatted texts' buffer held
    Text &digits(uint64_t v, int width)
    {
        // Room for the 20 digits of the largest 64-bit value.
        char t[24];
        int k = 0;
        do {
            t[k++] = char('0' + v % 10);
            v /= 10;
        } while (v != 0);
        for (int i = k; i < width; ++i)
            c('0');
        while (k > 0)
            c(t[--k]);
        return *this;
    }
    // Not NUL-terminated and not cleared: only the first m_n characters are valid, which is why
    // str() and to() pass the length.
    char m_b[kRoom];
    int m_n = 0;
};

// A one-bit field shows a single number, "[14]", and a wider one shows both ends, "[55-40]".
void rangeText(Text &t, int hi, int lo)
{
    t.c('[').d(hi);
    if (hi != lo)
        t.c('-').d(lo);
    t.c(']');
}

// Appends the field's value as the report shows it.
void valueText(Text &t, const Field &f, uint64_t v, int n, const uint32_t *object)
{
    // The fields printed through iv or u are at most 16 bits wide in the tables, so narrowing the
    // value loses nothing.
    const int iv = int(v);
    const unsigned u = unsigned(v);
    switch (f.form) {
    case Form::kDecimal: t.d(iv); break;
    case Form::kHex1: t.x(u, 1); break;
    case Form::kHex2: t.x(u, 2); break;
    // Reads the object's bytes directly and ignores v, so arg must agree with the field's bit
    // range by hand: bits 47-32 of an 8-byte object need arg 2.
    case Form::kPair: t.x(object[f.arg] & 0xFF, 2).c(' ').x(object[f.arg + 1] & 0xFF, 2); break;
    case Form::kCurrentStep: {
        static const char *const kSteps[8] = {"10mA(000b)",     "20mA(001b)",     "30mA(010b)",     "40mA(011b)",
                                              "50mA(100b)",     "Reserved(101b)", "Reserved(110b)", "Reserved(111b)"};
        t.s(kSteps[v & 7]);
        break;
    }
    case Form::kVoltStep: t.s(v ? "20mV(1b)" : "10mV(0b)"); break;
    case Form::kVolt4: t.thousandths(v).s("V(").x(u, 4).c(')'); break;
    case Form::kColonVolt4: t.c(':').thousandths(v).s("V(").x(u, 4).c(')'); break;
    case Form::kAmp4: t.thousandths(v).s("A(").x(u, 4).c(')'); break;
    case Form::kAmp2: t.thousandths(v).s("A(").x(u, 2).c(')'); break;
    // The raw count is in steps of ten thousandths, and the hex in brackets stays raw: 0x01F4 is
    // 500, printed as "5.000V(01F4)".
    case Form::kReqVolt: t.thousandths(v * 10).s("V(").x(u, 4).c(')'); break;
    case Form::kColonReqVolt: t.c(':').thousandths(v * 10).s("V(").x(u, 4).c(')'); break;
    // Zero means that no temperature is reported. Other values carry an offset of 50, so 75 prints
    // 25 and 20 prints -30.
    case Form::kTempInternal: v ? t.d(iv - 50) : t.s("No Internal Temp."); break;
    case Form::kTempUsb: v ? t.d(iv - 50) : t.s("No USB Temp."); break;
    case Form::kMilliVolt: t.thousandths(v).s("mV(").x(u, 4).c(')'); break;
    case Form::kColonMilliAmp: t.c(':').thousandths(v).s("mA(").x(u, 4).c(')'); break;
    case Form::kReserved: t.s("Reserved"); break;
    case Form::kMs: t.d(iv).s(" ms"); break;
    case Form::kTypeName: t.s(MessageTypeName(uint32_t(v))).c('(').s(binary3(v).c_str()).c(')'); break;
    // The number belongs to the control or the data list according to the message type in bits
    // 18-16 of the same object, so that field is extracted again here. Number 6 is
    // "Get_Output_Capabilities(06)" for type 0 and "Device_Information(06)" for type 1. The bounds
    // keep the lookups within their tables; other types and numbers show the hex alone.
    case Form::kCommandSn: {
        const uint64_t type = ExtractBits(n, object, 18, 16);
        if (type == 0 && v < 16)
            t.s(ControlName(uint32_t(v))).c('(').x(u, 2).c(')');
        else if (type == 1 && v < 12)
            t.s(kDataNames[v]).c('(').x(u, 2).c(')');
        else
            t.x(u, 2);
        break;
    }
    case Form::kRefuseReason:
        if (v <= 7)
            t.s(kRefuseReasons[v]).c('(').x(u, 1).c(')');
        else
            t.s("Reserved(").x(u, 1).c(')');
        break;
    case Form::kText: t.s(f.fixed); break;
    case Form::kOnOff: t.s(v ? "OFF" : "ON").c('(').d(iv).c(')'); break;
    }
}

} // namespace

// The mask keeps the index inside the table, so the upper four bits are ignored: 0x13 gives the
// same name as 0x03.
const char *ControlName(uint32_t command) { return kControlNames[command & 0xF]; }

const char *DataMessageName(uint32_t command) { return command >= 1 && command <= 11 ? kDataNames[command] : "Reserved"; }

const char *MessageTypeName(uint32_t type) { return kTypeNames[type & 7]; }

// A command outside 1 to 12 gets a default layout instead of a table entry. The report tests for a
// byte count below 1 before it tries to describe objects.
DataObjectLayout LayoutOf(uint32_t command) { return command >= 1 && command <= 12 ? kMessages[command].layout : DataObjectLayout(); }

// Treats the n entries as one big-endian number with bytes[0] on top and returns bits hi to lo,
// right-aligned. Only the low eight bits of an entry count. An inverted range, or one that reaches
// beyond the n bytes, gives 0.
uint64_t ExtractBits(int n, const uint32_t *bytes, int hi, int lo)
{
    if (lo > hi || lo < 0 || hi >= 8 * n)
        return 0;
    // A byte's run of the field's bits at a time, from the top (bit j is in bytes[n - 1 - j / 8]).
    uint64_t v = 0;
    for (int k = hi / 8; k >= lo / 8; --k) {
        // top and bottom are the field's limits within byte k. For bits 8-3 of the header 24 0A,
        // the first byte gives its bit 0, which is 0, and the second gives its bits 7 to 3, which
        // are 1; joining them gives version 1.
        const int top = std::min(hi, 8 * k + 7) - 8 * k, bottom = std::max(lo, 8 * k) - 8 * k;
        const int count = top - bottom + 1;
        v = v << count | ((bytes[n - 1 - k] >> bottom) & ((1u << count) - 1));
    }
    return v;
}

// The first header byte is the upper one. The header 24 0A gives address "Charging
// equipment(001)", MsgSN 2, version 1 and type "User-Defined Message(010)". A field number above 3
// returns false and leaves out unchanged; the report relies on this when a data object has more
// lines than the header.
bool HeaderFieldText(int field, const uint32_t header[2], std::string *out)
{
    const uint32_t h[2] = {header[0] & 0xFF, header[1] & 0xFF};
    const uint64_t addr = ExtractBits(2, h, 15, 13);
    const uint64_t type = ExtractBits(2, h, 2, 0);
    switch (field) {
    case 0: *out = format("[15-13]Addr:%s(%s)", kAddressNames[addr], binary3(addr).c_str()); return true;
    case 1: *out = format("[12-9]MsgSN:%d", int(ExtractBits(2, h, 12, 9))); return true;
    case 2: *out = format("[8-3]Version:%d", int(ExtractBits(2, h, 8, 3))); return true;
    case 3: *out = format("[2-0]MsgType:%s(%s)", kTypeNames[type], binary3(type).c_str()); return true;
    default: return false;
    }
}

// Clears out first, so a line without command text does not repeat the previous one. The result
// tells whether the kind has such a line, but kNone returns true with an empty text, so the caller
// must also test for emptiness, as headerLine does.
bool CommandText(MessageKind kind, int line, const uint32_t *bytes, std::string *out)
{
    out->clear();
    switch (kind) {
    case MessageKind::kVendor:
        if (line == 0)
            *out = format("Vendor:%02X(MSB)", unsigned(bytes[0] & 0xFF));
        else if (line == 1)
            *out = format("Vendor:%02X(LSB)", unsigned(bytes[1] & 0xFF));
        else if (line == 2)
            *out = format("Len:%d", int(bytes[2] & 0xFF));
        return line >= 0 && line <= 2;
    case MessageKind::kData: {
        const uint32_t c = bytes[0] & 0xFF;
        if (line == 0) {
            if (c == 0xFF)
                *out = format("DataMsg CMD:Test Request(%02X)", c);
            else if (c >= 1 && c <= 11)
                *out = format("DataMsg CMD:%s(%02X)", kDataNames[c], c);
            else
                *out = format("Reserved(%02X)", c);
        } else if (line == 1) {
            *out = format("Len:%d", int(bytes[1] & 0xFF));
        }
        return line == 0 || line == 1;
    }
    case MessageKind::kControl:
        if (line == 0)
            *out = format("Control CMD:%s(%01X)", ControlName(bytes[0]), unsigned(bytes[0] & 0xF));
        return line == 0;
    case MessageKind::kNone: break;
    }
    return true;
}

// Writes one field's line, for example "[31-16]ReqOutputVolt:5.000V(01F4)". It returns false while
// fewer bytes than one whole object are unconsumed, so a caller can ask after every group of
// eight: a 17-byte verify request yields nothing until its last byte is counted. object must point
// at the first unconsumed byte and have the layout's full byte count readable.
bool DataObjectText(int *lineCount, uint32_t command, int field, const uint32_t *object, int *unconsumed,
                    std::string *out)
{
    if (command < 1 || command > 12)
        return false;
    const Message &m = kMessages[command];
    if (*unconsumed < m.layout.bytes)
        return false;
    // Raises the caller's line count from the four header lines to the number of fields when the
    // object has more, such as 16 for error information. The report's loop rereads the count on
    // each pass and so reaches the added fields.
    if (*lineCount < m.layout.fields)
        *lineCount = m.layout.fields;
    if (field < 0 || field >= m.layout.fields)
        return false;
    const Field &f = m.fields[field];
    const int n = m.layout.bytes;
    const uint64_t v = ExtractBits(n, object, f.hi, f.lo);
    Text t;
    if (command != 0x0A && command != 0x0B)
        rangeText(t, f.hi, f.lo);
    t.s(f.name).c(':');
    valueText(t, f, v, n, object);
    t.to(out);
    // The object is given up only with its last field. The report finds the object by subtracting
    // the unconsumed count from its byte count, so reducing it earlier would move the remaining
    // fields onto the wrong bytes. Bytes beyond this object stay counted for the next one.
    if (field == m.layout.fields - 1)
        *unconsumed -= n;
    return true;
}

} // namespace Ufcs
