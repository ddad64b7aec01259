#include "plugins/dec_ufcs/UfcsVocabulary.h"

#include <cstdarg>
#include <cstdio>

namespace Ufcs {

namespace {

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

const char *const kDataNames[12] = {"Reserved",          "Output_Capabilities", "Request",
                                    "Source_Information", "Sink_Information",    "Cable_Information",
                                    "Device_Information", "Error_Information",   "Config_Watchdog",
                                    "Refuse",             "Verify_Request",      "Verify_Response"};

const char *const kAddressNames[8] = {"Power supply equipment", "Charging equipment", "Cable electronic label",
                                      "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"};
const char *const kTypeNames[8] = {"Control Message", "Data Message", "User-Defined Message", "Reserved",
                                   "Reserved",        "Reserved",     "Reserved",             "Reserved"};
const char *const kRefuseReasons[8] = {"Reserved", "Unrecognized command or data", "Unsupported command or data",
                                       "Busy",     "Request out of range",         "Others",
                                       "Reserved", "Reserved"};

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

struct Field {
    int hi, lo;
    const char *name;
    Form form;
    int arg;
    const char *fixed;
};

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
const Field kVerifyRequest[] = {{0, 0, "KeySN", Form::kText, 0, "Byte0"}, {0, 0, "Random", Form::kText, 0, "Byte1-Byte16"}};
const Field kVerifyResponse[] = {{0, 0, "Encryption", Form::kText, 0, "Byte0-Byte31"},
                                 {0, 0, "Random", Form::kText, 0, "Byte32-Byte47"}};
const Field kTestMode[] = {{15, 15, "Reserved", Form::kDecimal, 0, nullptr}, {14, 14, "TestMode", Form::kOnOff, 0, nullptr},
                           {13, 11, "DeviceAddress", Form::kDecimal, 0, nullptr}, {10, 8, "MsgType", Form::kDecimal, 0, nullptr},
                           {7, 0, "MsgSN", Form::kHex2, 0, nullptr}};

struct Message {
    DataObjectLayout layout;
    const Field *fields;
};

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

std::string binary3(uint64_t v)
{
    char t[4] = {char('0' + (v >> 2 & 1)), char('0' + (v >> 1 & 1)), char('0' + (v & 1)), 0};
    return t;
}

std::string rangeText(int hi, int lo) { return hi == lo ? format("[%d]", hi) : format("[%d-%d]", hi, lo); }

std::string valueText(const Field &f, uint64_t v, int n, const uint32_t *object)
{
    const int iv = int(v);
    switch (f.form) {
    case Form::kDecimal: return format("%d", iv);
    case Form::kHex1: return format("%01X", unsigned(v));
    case Form::kHex2: return format("%02X", unsigned(v));
    case Form::kPair: return format("%02X %02X", unsigned(object[f.arg] & 0xFF), unsigned(object[f.arg + 1] & 0xFF));
    case Form::kCurrentStep: {
        static const char *const kSteps[8] = {"10mA(000b)",     "20mA(001b)",     "30mA(010b)",     "40mA(011b)",
                                              "50mA(100b)",     "Reserved(101b)", "Reserved(110b)", "Reserved(111b)"};
        return kSteps[v & 7];
    }
    case Form::kVoltStep: return v ? "20mV(1b)" : "10mV(0b)";
    case Form::kVolt4: return format("%3.3fV(%04X)", double(float(v) / 1000.0f), unsigned(v));
    case Form::kColonVolt4: return format(":%3.3fV(%04X)", double(float(v) / 1000.0f), unsigned(v));
    case Form::kAmp4: return format("%3.3fA(%04X)", double(float(v) / 1000.0f), unsigned(v));
    case Form::kAmp2: return format("%3.3fA(%02X)", double(float(v) / 1000.0f), unsigned(v));
    case Form::kReqVolt: return format("%3.3fV(%04X)", double(float(v * 10) / 1000.0f), unsigned(v));
    case Form::kColonReqVolt: return format(":%3.3fV(%04X)", double(float(v * 10) / 1000.0f), unsigned(v));
    case Form::kTempInternal: return v ? format("%d", iv - 50) : "No Internal Temp.";
    case Form::kTempUsb: return v ? format("%d", iv - 50) : "No USB Temp.";
    case Form::kMilliVolt: return format("%3.3fmV(%04X)", double(float(v) / 1000.0f), unsigned(v));
    case Form::kColonMilliAmp: return format(":%3.3fmA(%04X)", double(float(v) / 1000.0f), unsigned(v));
    case Form::kReserved: return "Reserved";
    case Form::kMs: return format("%d ms", iv);
    case Form::kTypeName: return format("%s(%s)", MessageTypeName(uint32_t(v)), binary3(v).c_str());
    case Form::kCommandSn: {
        const uint64_t type = ExtractBits(n, object, 18, 16);
        if (type == 0 && v < 16)
            return format("%s(%02X)", ControlName(uint32_t(v)), unsigned(v));
        if (type == 1 && v < 12)
            return format("%s(%02X)", kDataNames[v], unsigned(v));
        return format("%02X", unsigned(v));
    }
    case Form::kRefuseReason:
        return v <= 7 ? format("%s(%01X)", kRefuseReasons[v], unsigned(v)) : format("Reserved(%01X)", unsigned(v));
    case Form::kText: return f.fixed;
    case Form::kOnOff: return format("%s(%d)", v ? "OFF" : "ON", iv);
    }
    return std::string();
}

} // namespace

const char *ControlName(uint32_t command) { return kControlNames[command & 0xF]; }

const char *DataMessageName(uint32_t command) { return command >= 1 && command <= 11 ? kDataNames[command] : "Reserved"; }

const char *MessageTypeName(uint32_t type) { return kTypeNames[type & 7]; }

DataObjectLayout LayoutOf(uint32_t command) { return command >= 1 && command <= 12 ? kMessages[command].layout : DataObjectLayout(); }

uint64_t ExtractBits(int n, const uint32_t *bytes, int hi, int lo)
{
    if (lo > hi || lo < 0 || hi >= 8 * n)
        return 0;
    uint64_t v = 0;
    for (int j = hi; j >= lo; --j)
        v = v << 1 | ((bytes[n - 1 - j / 8] >> (j % 8)) & 1);
    return v;
}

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

bool DataObjectText(int *lineCount, uint32_t command, int field, const uint32_t *object, int *unconsumed,
                    std::string *out)
{
    if (command < 1 || command > 12)
        return false;
    const Message &m = kMessages[command];
    if (*unconsumed < m.layout.bytes)
        return false;
    if (*lineCount < m.layout.fields)
        *lineCount = m.layout.fields;
    if (field < 0 || field >= m.layout.fields)
        return false;
    const Field &f = m.fields[field];
    const int n = m.layout.bytes;
    const uint64_t v = ExtractBits(n, object, f.hi, f.lo);
    const std::string text = valueText(f, v, n, object);
    if (command == 0x0A || command == 0x0B)
        *out = format("%s:%s", f.name, text.c_str());
    else
        *out = rangeText(f.hi, f.lo) + f.name + ":" + text;
    if (field == m.layout.fields - 1)
        *unconsumed -= n;
    return true;
}

} // namespace Ufcs
