/*
 * Turns raw IO-Link octets and numbers into report text and computes the six-bit message check
 * sum. The functions keep no state and depend only on their arguments, so they can be called in
 * any order. Direct parameter octets are chosen by address and ISDU payloads by index and
 * subindex; both paths share the system command texts. Values outside the known codes end in a
 * reserved, vendor or empty text, or in 0, instead of an error.
 */
#include "plugins/dec_iolink/IOLinkTexts.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace IOLink {

namespace {

// The XOR of a message's octets, seeded with 52h, compressed from eight bits to six.
uint8_t compress6(uint8_t c)
{
    auto b = [c](int n) { return (c >> n) & 1; };
    // Bits 5 and 4 are the parities of the odd and the even bits; bits 3 to 0 are the parities of
    // neighbouring pairs, from the top pair down. The seed 0x52 alone, as for a message of no
    // octets, gives 0x2D.
    return uint8_t((b(7) ^ b(5) ^ b(3) ^ b(1)) << 5 | (b(6) ^ b(4) ^ b(2) ^ b(0)) << 4 | (b(7) ^ b(6)) << 3 |
                   (b(5) ^ b(4)) << 2 | (b(3) ^ b(2)) << 1 | (b(1) ^ b(0)));
}

uint8_t xorOf(const uint8_t *octets, size_t count)
{
    uint8_t c = 0x52;
    for (size_t i = 0; i < count; ++i)
        c = uint8_t(c ^ octets[i]);
    return c;
}

} // namespace

uint8_t Checksum6(const uint8_t *octets, size_t count) { return compress6(xorOf(octets, count)); }

uint8_t Checksum6(const uint8_t *octets, size_t count, size_t checkOctet)
{
    // XORing the check bits in a second time cancels them, so the octet counts with only its top
    // two bits and the caller's buffer stays unchanged. A checkOctet past the end cancels nothing
    // and gives the plain sum.
    const uint8_t check = checkOctet < count ? uint8_t(octets[checkOctet] & 0x3F) : 0;
    return compress6(uint8_t(xorOf(octets, count) ^ check));
}

const char *SpeedClass(double bitRate)
{
    // The three classes lie at 1, 8 and 48 times 4800 bit/s, each accepted within 10 percent,
    // bounds excluded. A measured 40000 gives 8.33 and so COM2, while 9600 gives 2 and falls
    // through to COMx.
    const double r = bitRate / 4800.0;
    if (r > 0.9 && r < 1.1)
        return "COM1";
    if (r > 7.2 && r < 8.8)
        return "COM2";
    if (r > 43.2 && r < 52.8)
        return "COM3";
    return "COMx";
}

int PdLength(uint8_t descriptor)
{
    // Bit 7 selects the coding of the low five bits; bit 6 is ignored here. With bit 7 clear the
    // value is the length, up to 16: 0x08 gives 8 and 0x11 gives 0. With it set the length is
    // stored one less, and values below 2 are rejected: 0x83 gives 4 and 0x81 gives 0.
    const int length = descriptor & 0x1F;
    if (!(descriptor & 0x80))
        return length <= 16 ? length : 0;
    return length >= 2 && length <= 31 ? length + 1 : 0;
}

// These name tables are plain arrays without a bounds check, so an index must already be masked to
// the table's size: 0 to 3 here, 0 to 7 for the event instances and 0 to 1 for the event sources.
const char *const kChannelNames[4] = {"Process", "Page", "Diagnosis", "ISDU"};
const char *const kTypeNames[4] = {"Type 0", "Type 1", "Type 2", "reserved"};
const char *const kStateNames[4] = {"Startup", "Pre-Operate", "Operate", ""};
const char *const kEventTypes[4] = {"Reserved", "Notification", "Warning", "Error"};
const char *const kEventModes[4] = {"Reserved", "SINGLE_SHOT", "DISAPPEARS", "APPEARS"};
const char *const kEventInstances[8] = {"Unknown", "Reserved", "Reserved", "Reserved",
                                        "Application", "Reserved", "Reserved", "Reserved"};
const char *const kEventSources[2] = {"DEVICE", "MASTER"};

const char *IsduKindText(int kind)
{
    static const char *const texts[10] = {"Reserved",        "No Service",     "Write Requset",   "Read Requset",
                                          "Write Response+", "Write Response-", "Read Response+", "Read Response-",
                                          "IDLE",            "Busy"};
    return kind >= 1 && kind <= 9 ? texts[kind] : texts[0];
}

// Master and device services are decoded separately because each side has its own codes; only 0
// means the same in both. A code belonging to the other side, such as 5 here, becomes kNoKind.
int MasterIsduKind(int service)
{
    switch (service) {
    case 0: return kNoService;
    case 1: case 2: case 3: return kWriteRequest;
    case 9: case 10: case 11: return kReadRequest;
    default: return kNoKind;
    }
}

int DeviceIsduKind(int service)
{
    switch (service) {
    case 0: return kNoService;
    case 4: return kWriteResponseMinus;
    case 5: return kWriteResponsePlus;
    case 12: return kReadResponseMinus;
    case 13: return kReadResponsePlus;
    default: return kNoKind;
    }
}

int IndexOctets(int service)
{
    // A read service is the matching write service plus 8, so both share a case. Service 10, for
    // example, carries an index octet and a subindex octet.
    switch (service) {
    case 1: case 9: return 1;
    case 2: case 10: return 2;
    case 3: case 11: return 3;
    default: return 0;
    }
}

const char *IndexFormatText(int service)
{
    switch (IndexOctets(service)) {
    case 1: return "(8_Index)";
    case 2: return "(8_Index_Subindex)";
    case 3: return "(16_Index_Subindex)";
    default: return "";
    }
}

namespace {

// The format must hold exactly one conversion that takes an int. Output beyond 127 characters is
// cut, and a zero octet printed with %c ends the returned string at that point.
std::string printf1(const char *format, int a)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

// An empty payload gives an empty string, without even the label that is part of the format.
std::string hexOctets(const char *name, const std::vector<uint8_t> &payload)
{
    std::string text;
    for (uint8_t v : payload)
        text += printf1(name, v);
    return text;
}

// With ranges set, 64 to 127 and 160 upwards get texts of their own; otherwise they read as
// reserved. The direct parameter page passes true and ISDU index 2 passes false, so value 64 reads
// differently in the two places.
std::string systemCommand(uint8_t value, bool ranges)
{
    static const char *const commands[7] = {nullptr,
                                            "SystemCommand: ParamUploadStart",
                                            "SystemCommand: ParamUploadEnd",
                                            "SystemCommand: ParamDownloadStart",
                                            "SystemCommand: ParamDownloadEnd",
                                            "SystemCommand: ParamDownloadStore",
                                            "SystemCommand: ParamBreak"};
    // Entry 0 of the table is null and only keeps the values equal to their positions. The lower
    // bound matters, since a std::string must not be built from a null pointer.
    if (value >= 1 && value <= 6)
        return commands[value];
    switch (value) {
    case 128: return "SystemCommand: Device reset";
    case 129: return "SystemCommand: Application reset";
    case 130: return "SystemCommand: Restore factory settings";
    case 131: return "SystemCommand: Back-to-box";
    default: break;
    }
    if (ranges && value >= 64 && value <= 127)
        return "SystemCommand: Reserved for profiles";
    if (ranges && value >= 160)
        return "SystemCommand: Vendor specific";
    return "SystemCommand: Reserved";
}

// A cycle time octet in ms: bits 0-5 times the time base of bits 6-7, plus its offset.
double cycleTime(uint8_t value)
{
    static const double base[4] = {0.1, 0.4, 1.6, 0};
    static const double offset[4] = {0, 6.4, 32, 0};
    // The offsets make the ranges follow on from each other. 0x14 is 20 * 0.1 = 2.0 ms, 0x48 is 8
    // * 0.4 + 6.4 = 9.6 ms and 0xBF is 63 * 1.6 + 32 = 132.8 ms. Time base 3 gives 0.
    const int b = value >> 6;
    return (value & 0x3F) * base[b] + offset[b];
}

} // namespace

std::string DirectParameterText(int address, uint8_t value)
{
    char text[160];
    switch (address) {
    case 0:
        switch (value) {
        case 0x5A: return "MasterCommand: Fallback";
        case 0x95: return "MasterCommand: MasterIdent";
        case 0x96: return "MasterCommand: DeviceIdent";
        case 0x97: return "MasterCommand: DeviceStartup";
        case 0x98: return "MasterCommand: ProcessDataOutputOperate";
        case 0x99: return "MasterCommand: DeviceOperate";
        case 0x9A: return "MasterCommand: DevicePreoperate";
        default: return "MasterCommand: Reserved";
        }
    case 1:
    case 2: {
        std::string ms = FormatFixed(cycleTime(value), 1);
        while (ms.size() < 3)
            ms.insert(ms.begin(), ' ');
        return std::string(address == 1 ? "MasterCycleTime=" : "MinCycleTime=") + ms + "ms";
    }
    // 0x2B, for example, reads as ISDU supported, MSeqOp 5 and MSeqPreOp 2.
    case 3:
        std::snprintf(text, sizeof text, "M-sequenceCapability:[ISDU=%s,MSeqOp=%d,MSeqPreOp=%d]",
                      (value & 1) ? "supported" : "not supported", (value >> 1) & 7, (value >> 4) & 3);
        return text;
    case 4:
        std::snprintf(text, sizeof text, "RevisionID=%d.%d", value >> 4, value & 15);
        return text;
    case 5:
        std::snprintf(text, sizeof text, "ProcessDataIn:[%d Bit, SIO=%s]", PdLength(value),
                      (value & 0x40) ? "supported" : "not supported");
        return text;
    case 6:
        return printf1("ProcessDataOut:[%d Bit]", PdLength(value));
    case 7:
    case 8:
        // Subtracting 6 numbers the octets 1 and 2. Each octet is printed by itself, not joined
        // into one ID.
        std::snprintf(text, sizeof text, "VendorID %d=%d", address - 6, value);
        return text;
    case 9:
    case 10:
    case 11:
        std::snprintf(text, sizeof text, "DeviceID %d=%d", address - 8, value);
        return text;
    case 12: return "FunctionID 1=Reserved";
    case 13: return "FunctionID 2=Reserved";
    case 14: return "Reserved";
    case 15: return systemCommand(value, true);
    default: return "Vendor specific";
    }
}

std::string IsduIndexText(int index, int subindex, const std::vector<uint8_t> &d)
{
    // Octets missing from a short payload read as 0, so the fixed layouts below need no length
    // checks. An empty payload for index 2 therefore still gives a text, the reserved one.
    auto at = [&d](size_t i) -> int { return i < d.size() ? d[i] : 0; };
    char text[160];
    if (index == 2)
        return systemCommand(uint8_t(at(0)), false);
    if (index == 3) {
        switch (subindex) {
        case 1: {
            static const char *const commands[6] = {"Reserved",       "DS_UploadStart", "DS_UploadEnd",
                                                    "DS_DownloadStart", "DS_DownloadEnd", "DS_Break"};
            if (at(0) >= 6)
                return "DS_Command:Reserved";
            return std::string("DS_Command=") + commands[at(0)];
        }
        case 2: {
            static const char *const states[4] = {"Inactive", "Upload", "Download", " Data Storage locked"};
            // Bits 1 and 2 pick the state and bit 7 the upload flag: 0x82 gives Upload with the
            // request pending.
            std::snprintf(text, sizeof text, "State_Property=[State of Data Storage=%s, DS_UPLOAD_FLAG=%s]",
                          states[(at(0) >> 1) & 3], (at(0) & 0x80) ? "DS_UPLOAD_REQ pending" : "no DS_UPLOAD_REQ");
            return text;
        }
        case 3: return printf1("Data_Storage_Size=%d", at(3));
        case 4: {
            // The first octet is the most significant, so 00 00 01 02 prints 258. The casts come
            // before the shifts because an int could not hold an octet of 0x80 or more shifted by
            // 24.
            const unsigned long sum = (unsigned long)at(0) << 24 | (unsigned long)at(1) << 16 |
                                      (unsigned long)at(2) << 8 | (unsigned long)at(3);
            std::snprintf(text, sizeof text, "Parameter_Checksum=%lu", sum);
            return text;
        }
        case 5: {
            std::string list = "Index_List=[";
            for (size_t i = 0; i + 1 < d.size(); i += 3) {
                if (i > 0)
                    list += ", ";
                std::snprintf(text, sizeof text, "%d.%d", at(i), at(i + 1));
                list += text;
            }
            return list + "]";
        }
        default: return "";
        }
    }
    if (index == 12) {
        std::snprintf(text, sizeof text, "DeviceAccessLocks=[%02x %02x]", at(0), at(1));
        return text;
    }
    if (index >= 13 && index <= 15) {
        static const char *const names[3] = {"ProfileCharacteristic", "PDInputDescriptor", "PDOutputDescriptor"};
        // The first octet is printed through at(), so an empty payload shows as 00.
        std::string s = std::string(names[index - 13]) + printf1("=%02x ", at(0));
        for (size_t i = 1; i < d.size(); ++i)
            s += printf1("%02x ", d[i]);
        return s;
    }
    if (index >= 16 && index <= 26) {
        static const char *const names[11] = {"VendorName",       "VendorText",   "ProductName",     "ProductID",
                                              "ProductText",      "SerialNumber", "HardwareRevision", "FirmwareRevision",
                                              "Application-SpecificTag", "FunctionTag", "LocationTag"};
        // The octets "AB" give "VendorName=[A B ]". A zero octet adds neither character nor space,
        // so an empty payload gives "VendorName=[]".
        std::string s = std::string(names[index - 16]) + printf1("=[%c ", at(0));
        for (size_t i = 1; i < d.size(); ++i)
            s += printf1("%c ", d[i]);
        return s + "]";
    }
    if (index == 32)
        return printf1("ErrorCount=%ud", at(0) * 256 + at(1));
    if (index == 36)
        return printf1("DeviceStatus=%ud", at(0));
    if (index == 37)
        return hexOctets("DetailedDeviceStatus=%02x ", d);
    if (index == 40)
        return hexOctets("ProcessDataInput=%02x ", d);
    if (index == 41)
        return hexOctets("ProcessDataOutput=%02x ", d);
    if (index == 48)
        return printf1("OffsetTime=%d", at(0));
    if (index >= 64 && index <= 254)
        return hexOctets("Preferred Index=%02x ", d);
    if (index >= 256 && index <= 16383)
        return hexOctets("Extended Index=%02x ", d);
    // The profile range is split around 16896 to 17151, which the next test takes. The ranges do
    // not overlap, so their order is free.
    if ((index >= 16384 && index <= 16895) || (index >= 17152 && index <= 20479))
        return hexOctets("Profile specific Index=%02x ", d);
    if (index >= 16896 && index <= 17151)
        return hexOctets("Safety specific Index=%02x ", d);
    if (index >= 20480 && index <= 20735)
        return hexOctets("Wireless specific Index=%02x ", d);
    // Indexes in the gaps, such as 33 or 255, and those above 20735 have no text.
    return "";
}

} // namespace IOLink
