// The command names, the bit-name and field-value tables, and the Information text of one
// transaction.
#include "plugins/dec_pmbus/PMBusCommands.h"

#include "plugins/dec_pmbus/AnalysisPM.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace PMBus {

namespace {

// One code with its fixed name. Codes without an entry here get a generated name or "Reserved" in
// CommandTable.
struct Named {
    uint8_t code;
    const char *name;
};

// The named codes; the ranges between them are filled in by CommandName's table builder.
const Named kNamed[] = {
    {0x00, "PAGE"}, {0x01, "OPERATION"}, {0x02, "ON_OFF_CONFIG"}, {0x03, "CLEAR_FAULTS"}, {0x04, "PHASE"},
    {0x05, "PAGE_PLUS_WRITE"}, {0x06, "PAGE_PLUS_READ"}, {0x07, "ZONE_CONFIG"}, {0x08, "ZONE_ACTIVE"},
    {0x10, "WRITE_PROTECT"}, {0x11, "STORE_DEFAULT_ALL"}, {0x12, "RESTORE_DEFAULT_ALL"},
    {0x13, "STORE_DEFAULT_CODE"}, {0x14, "RESTORE_DEFAULT_CODE"}, {0x15, "STORE_USER_ALL"},
    {0x16, "RESTORE_USER_ALL"}, {0x17, "STORE_USER_CODE"}, {0x18, "RESTORE_USER_CODE"}, {0x19, "CAPABILITY"},
    {0x1A, "QUERY"}, {0x1B, "SMBALERT_MASK"}, {0x20, "VOUT_MODE"}, {0x21, "VOUT_COMMAND"}, {0x22, "VOUT_TRIM"},
    {0x23, "VOUT_CAL_OFFSET"}, {0x24, "VOUT_MAX"}, {0x25, "VOUT_MARGIN_HIGH"}, {0x26, "VOUT_MARGIN_LOW"},
    {0x27, "VOUT_TRANSITION_RATE"}, {0x28, "VOUT_DROOP"}, {0x29, "VOUT_SCALE_LOOP"}, {0x2A, "VOUT_SCALE_MONITOR"},
    {0x2B, "VOUT_MIN"}, {0x30, "COEFFICIENTS"}, {0x31, "POUT_MAX"}, {0x32, "MAX_DUTY"}, {0x33, "FREQUENCY_SWITCH"},
    {0x34, "POWER_MODE"}, {0x35, "VIN_ON"}, {0x36, "VIN_OFF"}, {0x37, "INTERLEAVE"}, {0x38, "IOUT_CAL_GAIN"},
    {0x39, "IOUT_CAL_OFFSET"}, {0x3A, "FAN_COFIG_1_2"}, {0x3B, "FAN_COMMAND_1"}, {0x3C, "FAN_COMMAND_2"},
    {0x3D, "FAN_CONFIG_3_4"}, {0x3E, "FAN_COMMAND_3"}, {0x3F, "FAN_COMMAND_4"}, {0x40, "VOUT_OV_FAULT_LIMIT"},
    {0x41, "VOUT_OV_FAULT_RESPONSE"}, {0x42, "VOUT_OV_WARN_LIMIT"}, {0x43, "VOUT_UV_WARN_LIMIT"},
    {0x44, "VOUT_UV_FAULT_LIMIT"}, {0x45, "VOUT_UV_FAULT_RESPONSE"}, {0x46, "IOUT_OC_FAULT_LIMIT"},
    {0x47, "IOUT_OC_FAULT_RESPONSE"}, {0x48, "IOUT_OC_LV_FAULT_LIMIT"}, {0x49, "IOUT_OC_LV_FAULT_RESPONSE"},
    {0x4A, "IOUT_OC_WARN_LIMIT"}, {0x4B, "IOUT_UC_FAULT_LIMIT"}, {0x4C, "IOUT_UC_FAULT_RESPONSE"},
    {0x4F, "OT_FAULT_LIMIT"}, {0x50, "OT_FAULT_RESPONSE"}, {0x51, "OT_WARN_LIMIT"}, {0x52, "UT_WARN_LIMIT"},
    {0x53, "UT_FAULT_LIMIT"}, {0x54, "UT_FAULT_RESPONSE"}, {0x55, "VIN_OV_FAULT_LIMIT"},
    {0x56, "VIN_OV_FAULT_RESPONSE"}, {0x57, "VIN_OV_WARN_LIMIT"}, {0x58, "VIN_UV_WARN_LIMIT"},
    {0x59, "VIN_UV_FAULT_LIMIT"}, {0x5A, "VIN_UV_FAULT_RESPONSE"}, {0x5B, "IIN_OC_FAULT_LIMIT"},
    {0x5C, "IIN_OC_FAULT_RESPONSE"}, {0x5D, "IIN_OC_WARN_LIMIT"}, {0x5E, "POWER_GOOD_ON"}, {0x5F, "POWER_GOOD_OFF"},
    {0x60, "TON_DELAY"}, {0x61, "TON_RISE"}, {0x62, "TON_MAX_FAULT_LIMIT"}, {0x63, "TON_MAX_FAULT_RESPONSE"},
    {0x64, "TOFF_DELAY"}, {0x65, "TOFF_FALL"}, {0x66, "TOFF_MAX_WARN_LIMIT"}, {0x67, "Reserved (Was Used In Rev. 1.0)"},
    {0x68, "POUT_OP_FAULT_LIMIT"}, {0x69, "POUT_OP_FAULT_RESPONSE"}, {0x6A, "POUT_OP_WARN_LIMIT"},
    {0x6B, "PIN_OP_WARN_LIMIT"}, {0x70, "Reserved (Test Input Fuse A)"}, {0x71, "Reserved (Test Input Fuse B)"},
    {0x72, "Reserved (Test Input OR-ing A)"}, {0x73, "Reserved (Test Input OR-ing B)"},
    {0x74, "Reserved (Test Output OR-ing)"}, {0x78, "STATUS_BYTE"}, {0x79, "STATUS_WORD"}, {0x7A, "STATUS_VOUT"},
    {0x7B, "STATUS_IOUT"}, {0x7C, "STATUS_INPUT"}, {0x7D, "STATUS_TEMPERATURE"}, {0x7E, "STATUS_CML"},
    {0x7F, "STATUS_OTHER"}, {0x80, "STATUS_MFR_SPECIFIC"}, {0x81, "STATUS_FANS_1_2"}, {0x82, "STATUS_FANS_3_4"},
    {0x83, "READ_KWH_IN"}, {0x84, "READ_KWH_OUT"}, {0x85, "READ_KWH_CONFIG"}, {0x86, "READ_EIN"}, {0x87, "READ_EOUT"},
    {0x88, "READ_VIN"}, {0x89, "READ_IIN"}, {0x8A, "READ_VCAP"}, {0x8B, "READ_VOUT"}, {0x8C, "READ_IOUT"},
    {0x8D, "READ_TEMPERATURE_1"}, {0x8E, "READ_TEMPERATURE_2"}, {0x8F, "READ_TEMPERATURE_3"},
    {0x90, "READ_FAN_SPEED_1"}, {0x91, "READ_FAN_SPEED_2"}, {0x92, "READ_FAN_SPEED_3"}, {0x93, "READ_FAN_SPEED_4"},
    {0x94, "READ_DUTY_CYCLE"}, {0x95, "READ_FREQUENCY"}, {0x96, "READ_POUT"}, {0x97, "READ_PIN"},
    {0x98, "PMBUS_REVISION"}, {0x99, "MFR_ID"}, {0x9A, "MFR_MODEL"}, {0x9B, "MFR_REVISION"}, {0x9C, "MFR_LOCATION"},
    {0x9D, "MFR_DATE"}, {0x9E, "MFR_SERIAL"}, {0x9F, "APP_PROFILE_SUPPORT"}, {0xA0, "MFR_VIN_MIN"},
    {0xA1, "MFR_VIN_MAX"}, {0xA2, "MFR_IIN_MAX"}, {0xA3, "MFR_PIN_MAX"}, {0xA4, "MFR_VOUT_MIN"},
    {0xA5, "MFR_VOUT_MAX"}, {0xA6, "MFR_IOUT_MAX"}, {0xA7, "MFR_POUT_MAX"}, {0xA8, "MFR_TAMBIENT_MAX"},
    {0xA9, "MFR_TAMBIENT_MIN"}, {0xAA, "MFR_EFFICIENCY_LL"}, {0xAB, "MFR_EFFICIENCY_HL"}, {0xAC, "MFR_PIN_ACCURACY"},
    {0xAD, "IC_DEVICE_ID"}, {0xAE, "IC_DEVICE_REV"}, {0xC0, "MFR_MAX_TEMP_1"}, {0xC1, "MFR_MAX_TEMP_2"},
    {0xC2, "MFR_MAX_TEMP_3"}, {0xFE, "MFR_SPECIFIC_COMMAND_EXT"}, {0xFF, "PMBUS_COMMAND_EXT"},
};

// A name for each of the 256 byte values, so a lookup needs no search. An entry has room for 39
// characters and the closing zero; snprintf would cut a longer name.
struct CommandTable {
    char names[256][40];
    CommandTable()
    {
        // Every entry is filled first and the fixed names are written over it afterwards, so the
        // order of the two loops matters. A code in neither a range nor the list, such as 0x09 or
        // 0xC3, stays "Reserved".
        for (int c = 0; c < 256; ++c) {
            // The user data names count in decimal from the start of their range: 0xB0 becomes
            // USER_DATA_00 and 0xBF becomes USER_DATA_15. The manufacturer range shows the code
            // itself in hex, so 0xC4 becomes MFR_SPECIFIC_C4.
            if (c >= 0xB0 && c <= 0xBF)
                std::snprintf(names[c], sizeof names[c], "USER_DATA_%02d", c - 0xB0);
            else if (c >= 0xC4 && c <= 0xFD)
                std::snprintf(names[c], sizeof names[c], "MFR_SPECIFIC_%02X", c);
            else
                std::snprintf(names[c], sizeof names[c], "Reserved");
        }
        for (const Named &n : kNamed)
            std::snprintf(names[n.code], sizeof names[n.code], "%s", n.name);
    }
};

// The status tables run from bit 7 at index 0 down to bit 0 at index 7, the order in which bitList
// reads them. Reordering one would attach the texts to the wrong bits.
const char *const kStatusByte[8] = {"BUSY", "OFF", "VOUT_OV_FAULT", "IOUT_OC_FAULT", "VIN_UV_FAULT", "TEMPERATURE",
                                    "CML", "NONE OF THE ABOVE"};
// The second byte of the status word, bits 15 to 8; the first byte shares kStatusByte.
const char *const kStatusWordHigh[8] = {"VOUT", "IOUT or POUT", "INPUT", "MFR _SPECIFIC", "POWER_GOOD#", "FANS",
                                        "OTHER", "UNKNOWN"};
const char *const kStatusVout[8] = {"VOUT_OV_FAULT", "VOUT_OV_WARNING", "VOUT_UV_WARNING", "VOUT_UV_FAULT",
                                    "VOUT_MAX Warning", "TON_MAX_FAULT", "TOFF_MAX_WARNING", "VOUT Tracking Error [1]"};
const char *const kStatusIout[8] = {"IOUT_OC_FAULT", "IOUT_OC_LV_FAULT", "IOUT_OC_WARNING", "IOUT_UC_FAULT",
                                    "Current Share Fault [1]", "In Power Limiting Mode [2]", "POUT_OP_FAULT",
                                    "POUT_OP_WARNING"};
const char *const kStatusInput[8] = {"VIN_OV_FAULT", "VIN_OV_WARNING", "VIN_UV_WARNING", "VIN_UV_FAULT",
                                     "Unit Off For Insufficient Input Voltage [1]", "IIN_OC_FAULT", "IIN_OC_WARNING",
                                     "PIN_OP_WARNING"};
// Has entries for bits 7 to 4 only, so bitList must be called with 4 as the lowest bit or it reads
// past the end.
const char *const kStatusTemperature[4] = {"OT_FAULT", "OT_WARNING", "UT_WARNING", "UT_FAULT"};
const char *const kStatusCml[8] = {"Invalid Or Unsupported Command Received/", "Invalid Or Unsupported Data Received/",
                                   "Packet Error Check Failed/", "Memory Fault Detected [1]/",
                                   "Processor Fault Detected [2]/", "Reserved/",
                                   "A communication fault other than the ones listed in this table has occurred/",
                                   "Other Memory Or Logic Fault has occurred [3]/"};
const char *const kStatusOther[8] = {"Reserved (Replaced by STATUS_FANS)/", "Reserved (Replaced By STATUS_FANS)/",
                                     "Input A Fuse Or Circuit Breaker Fault [1]/",
                                     "Input B Fuse Or Circuit Breaker Fault [1]/", "Input A OR-ing Device Fault [2]/",
                                     "Input B OR-ing Device Fault [2]/", "Output OR-ing Device Fault [3]/",
                                     "First To Assert SMBALERT#/"};
const char *const kStatusFans12[8] = {"Fan 1 Fault [1]/", "Fan 2 Fault [1]/", "Fan 1 Warning [2]/", "Fan 2 Warning [2]/",
                                      "Fan 1 Speed Overridden [3]/", "Fan 2 Speed Overridden [3]/", "Airflow Fault [4]/",
                                      "Airflow Warning [4]/"};
const char *const kStatusFans34[8] = {"Fan 3 Fault [1]/", "Fan 4 Fault [1]/", "Fan 3 Warning [2]/", "Fan 4 Warning [2]/",
                                      "Fan 3 Speed Overridden [3]/", "Fan 4 Speed Overridden [3]/", "Reserved/",
                                      "Reserved/"};

// In the pairs and groups from here on the index is the field's own value, so entry 0 is the text
// for a cleared bit. Most texts end in a slash that separates them from the next one on the line.
const char *const kQuery7[2] = {"Command is not supported/", "Command is supported/"};
const char *const kQuery6[2] = {"Command is not supported for write/", "Command is supported for write/"};
const char *const kQuery5[2] = {"Command is not supported for read/", "Command is supported for read/"};
// Indexed by the three bits 4 to 2 of the query answer, so all eight values need an entry.
const char *const kQueryFormat[8] = {"Linear Data Format used/", "16 bit signed number/", "Reserved/",
                                     "Direct Mode Format used/", "8 bit unsigned number/", "VID Mode Format used/",
                                     "Manufacturer specific format used/", "Command does not return numeric data/"};
const char *const kCap7[2] = {"Packet Error Checking not supported/", "Packet Error Checking is supported/"};
const char *const kCap65[4] = {"Maximum speed:100 kHz/", "Maximum speed:400 kHz/", "Maximum speed:1 MHz/", "Reserved/"};
const char *const kCap4[2] = {"No SMBALERT#/", "Have a SMBALERT#/"};
const char *const kCap3[2] = {"LINEAR11;ULINEAR16;SLINEAR16;DIRECT/", "IEEE Half Precision Floating Point/"};
const char *const kCap2[2] = {"AVSBus Not Supported/", "AVSBus Supported/"};
// Covers modes 0 to 3. The caller must handle larger values before indexing.
const char *const kVoutModes[4] = {"ULINEAR16", "VID", "Direct", "IEEE Half Precision Floating Point"};
const char *const kOp7[2] = {"Output OFF/", "Output ON/"};
const char *const kOp6[2] = {"Output is turned off immediately/", "Set in the TOFF_DELAY and TOFF_FALL/"};
// Indexed by bits 5 and 4 of the operation byte together: 1 is the low margin, 2 the high margin.
const char *const kOp54[4] = {"Nominal output voltage is set by VOUT_COMMAND/",
                              "Nominal output voltage is set by VOUT_MARGIN_LOW/",
                              "Nominal output voltage is set by VOUT_MARGIN_HIGH/",
                              "Nominal output voltage is set by AVS_VOUT_COMMAND/"};
const char *const kOp1[2] = {"Nominal output voltage is not updated/", "Nominal output voltage is updated/"};
const char *const kKwhIn7[2] = {"READ_KWH_IN is not supported/", "READ_KWH_IN is supported/"};
const char *const kKwhIn65[4] = {"Input energy units are mW-hours/", "Input energy units are W-hours/",
                                 "Input energy units are kW-hours/", "Reserved/"};
const char *const kKwhOut7[2] = {"READ_KWH_OUT is not supported/", "READ_KWH_OUT is supported/"};
const char *const kKwhOut65[4] = {"Output energy units are mW-hours/", "Output energy units are W-hours/",
                                  "Output energy units are kW-hours/", "Reserved/"};
// This table and the next serve both bytes of the energy configuration, input and output alike.
const char *const kKwh4[2] = {"Unsigned 32 bit integer/", "IEEE Single Precision format/"};
const char *const kKwh3[2] = {"The accumulated value is volatile/", "The reported value is non-volatile/"};

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the pattern.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *pattern, ...)
{
    // A result longer than 511 characters is cut by vsnprintf and still ends in a zero. Returning
    // it makes a string of its own, so the local buffer may go.
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Each set bit's text and a "/", from bit 7 down to bit `lowest`.
void bitList(std::string &text, uint32_t value, const char *const *names, int lowest = 0)
{
    // With kStatusByte the value 0x41 gives "OFF/NONE OF THE ABOVE/": bit 6 picks index 1 and bit
    // 0 picks index 7. A value of 0 adds nothing.
    for (int b = 7; b >= lowest; --b)
        if (value & (1u << b)) {
            text += names[7 - b];
            text += '/';
        }
}

// A half-precision value in the Voltage text: its magnitude, the sign in front.
std::string halfVoltage(uint32_t raw)
{
    // Splits the word into a sign bit, five exponent bits and ten mantissa bits.
    const bool negative = (raw & 0x8000) != 0;
    const int exponent = int((raw >> 10) & 0x1F);
    const uint32_t mantissa = raw & 0x3FF;
    const char *sign = negative ? "-" : "";
    // An exponent of all ones is no number: infinity if the mantissa is 0, otherwise NaN, which is
    // shown without a sign.
    if (exponent == 0x1F)
        return mantissa ? "Voltage(NaN V)" : format("Voltage(%sInf V)", sign);
    // Normal values get the hidden bit 0x400, and 25 is the exponent bias of 15 plus the ten
    // mantissa bits. 0x3E00 has exponent 15 and mantissa 0x200, so 1536 / 1024 gives "Voltage(1.50
    // V)". With exponent 0 there is no hidden bit and the scale is fixed at 2^-24; such values
    // print as 0.00.
    const double magnitude = exponent == 0 ? std::ldexp(double(mantissa), -24)
                                           : std::ldexp(double(mantissa | 0x400), exponent - 25);
    return format("Voltage(%s%0.2f V)", sign, magnitude);
}

} // namespace

const char *CommandName(uint32_t code)
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // returned pointer.
    static const CommandTable table;
    // The mask keeps the index inside the table even when the caller passes a whole record word.
    return table.names[code & 0xFF];
}

// Returns two to the power of a five-bit two's complement number, covering 2^-16 to 2^15. Bits
// above the lowest five are ignored.
double PmbusExponent(uint32_t field)
{
    field &= 0x1F;
    // For negative fields the magnitude is the inverted low four bits plus one. 0x17 gives 8 + 1,
    // so the result is 2^-9; 0x1F gives 2^-1 and 0x10 gives 2^-16.
    if (field & 0x10)
        return std::ldexp(1.0, -int((~field & 0xF) + 1));
    return std::ldexp(1.0, int(field));
}

// Decodes a word with an 11-bit signed mantissa in the low bits and a 5-bit signed exponent above
// it. The bytes 00 and D3 give mantissa 0x300, or 768, and exponent field 0x1A, or -6: 768 / 64 =
// 12.
double PmbusLinear11(uint32_t low, uint32_t high)
{
    int32_t mantissa = int32_t((high & 7) << 8 | (low & 0xFF));
    // Bit 10 is the mantissa's sign. Subtracting 0x800 maps 0x400..0x7FF to -1024..-1, so 0x7FF
    // becomes -1.
    if (mantissa & 0x400)
        mantissa -= 0x800;
    // The high byte is masked before the shift so that stray upper bits cannot reach the exponent.
    return double(mantissa) * PmbusExponent((high & 0xFF) >> 3);
}

} // namespace PMBus

using namespace PMBus;

// Appends to `text` and has no state but `mode` and `exponent`, which the caller carries from one
// transaction to the next. A transaction with the mode command therefore has to be interpreted
// before the voltage it applies to. `read` matters only for command 0x1A.
void AnalysisPM::InterpretData(uint32_t command, bool read, const uint32_t *data, int count, std::string &text,
                               int32_t &mode, int32_t &exponent)
{
    // Without data there is no text, and both mode words keep their values.
    if (count <= 0 || !data)
        return;
    // Only the low eight bits of each data word count. If a second byte is missing it is taken as
    // 0, so two-byte commands still give a text for a short transfer.
    const uint32_t d0 = data[0] & 0xFF, d1 = count > 1 ? data[1] & 0xFF : 0;
    switch (command & 0xFF) {
    case 0x01:
        text += format("b[7]:%s", kOp7[d0 >> 7]);
        // Bits 5 and 4 are described only while the output is on, bit 6 only while it is off. 0x98
        // reads as output on, voltage from the low margin, and voltage not updated.
        if (d0 & 0x80)
            text += format("b[5:4]:%s", kOp54[(d0 >> 4) & 3]);
        else
            text += format("b[6]:%s", kOp6[(d0 >> 6) & 1]);
        text += format("b[1]:%s", kOp1[(d0 >> 1) & 1]);
        break;
    case 0x19:
        // 0xB0, for example, reads as packet error checking supported, 400 kHz, with SMBALERT#,
        // the LINEAR11 group of formats and no AVSBus.
        text += format("b[7]:%sb[6:5]:%sb[4]:%sb[3]:%sb[2]:%s", kCap7[d0 >> 7], kCap65[(d0 >> 5) & 3],
                       kCap4[(d0 >> 4) & 1], kCap3[(d0 >> 3) & 1], kCap2[(d0 >> 2) & 1]);
        break;
    case 0x1A:
        // Both directions use the second data byte and leave the first out of the text. A read
        // describes the answer's bits, while a write names the command being asked about: 0x21
        // gives "VOUT_COMMAND (21)".
        if (read)
            text += format("b[7]:%sb[6]:%sb[5]:%sb[4..2]:%s", kQuery7[d1 >> 7], kQuery6[(d1 >> 6) & 1],
                           kQuery5[(d1 >> 5) & 1], kQueryFormat[(d1 >> 2) & 7]);
        else
            text += format("%s (%02X)", CommandName(d1), d1);
        break;
    case 0x20:
        // The top three bits select the mode and the low five are its parameter. 0x17 is mode 0
        // with exponent field 0x17, kept undecoded until a voltage needs it.
        mode = int32_t(d0 >> 5);
        if (mode == 0) {
            text += format("Mode:%s; Exponent(%X)", kVoutModes[0], d0 & 0x1F);
            // Only mode 0 sets the exponent; the other modes leave the earlier value in place.
            exponent = int32_t(d0 & 0x1F);
        } else if (mode == 1) {
            text += format("Mode:%s; VID Type(%X)", kVoutModes[1], d0 & 0x1F);
        } else if (mode <= 3) {
            text += format("Mode:%s; Value(%X)", kVoutModes[mode], d0 & 0x1F);
        } else {
            // Reached for modes 4 to 7, that is, whenever bit 7 is set. No branch of the voltage
            // commands matches these, so a voltage after them gets no text.
            text += "Mode:Relative";
        }
        break;
    case 0x21:
    case 0x8B: {
        // The low byte comes first on the bus. With mode 0 and exponent field 0x17 the bytes 00 02
        // make 512, and 512 * 2^-9 gives "Voltage(1.00 V)".
        const uint32_t raw = d1 << 8 | d0;
        // The test for a negative exponent also guards the cast to unsigned below, as -1 stands
        // for unknown.
        if (mode == 0 && exponent >= 0)
            text += format("Voltage(%0.2f V)", double(raw) * PmbusExponent(uint32_t(exponent)));
        else if (mode == 1)
            text += format("VID(%X)", raw);
        else if (mode == 2)
            text += format("Y(%X)", raw);
        else if (mode == 3)
            text += halfVoltage(raw);
        // A mode serves one voltage value. Both words return to unknown here, so a second voltage
        // adds no text until another mode command has been seen.
        mode = -1;
        exponent = -1;
        break;
    }
    case 0x78: bitList(text, d0, kStatusByte); break;
    case 0x79:
        // The low byte is listed first, so the texts of bits 7 to 0 come before those of bits 15
        // to 8.
        bitList(text, d0, kStatusByte);
        bitList(text, d1, kStatusWordHigh);
        break;
    case 0x7A: bitList(text, d0, kStatusVout); break;
    case 0x7B: bitList(text, d0, kStatusIout); break;
    case 0x7C: bitList(text, d0, kStatusInput); break;
    // Stops at bit 4 because the table has only four entries; lower bits are ignored.
    case 0x7D: bitList(text, d0, kStatusTemperature, 4); break;
    case 0x7E: bitList(text, d0, kStatusCml); break;
    case 0x7F: bitList(text, d0, kStatusOther); break;
    case 0x81: bitList(text, d0, kStatusFans12); break;
    case 0x82: bitList(text, d0, kStatusFans34); break;
    case 0x85:
        // The low byte describes the output energy counter and the high byte the input one, each
        // with the same bit layout. LB and HB in the text tell them apart.
        text += format("LB:b[7]:%sLB:b[6:5]:%sLB:b[4]:%sLB:b[3]:%s", kKwhOut7[d0 >> 7], kKwhOut65[(d0 >> 5) & 3],
                       kKwh4[(d0 >> 4) & 1], kKwh3[(d0 >> 3) & 1]);
        text += format("HB:b[7]:%sHB:b[6:5]:%sHB:b[4]:%sHB:b[3]:%s", kKwhIn7[d1 >> 7], kKwhIn65[(d1 >> 5) & 3],
                       kKwh4[(d1 >> 4) & 1], kKwh3[(d1 >> 3) & 1]);
        break;
    // From here on the plain readings are converted by PmbusLinear11 and differ only in their
    // unit. They do not depend on the voltage mode.
    case 0x88: text += format("%f %s", PmbusLinear11(d0, d1), "V"); break;
    case 0x89: text += format("%f %s", PmbusLinear11(d0, d1), "A"); break;
    case 0x8A: text += format("%f %s", PmbusLinear11(d0, d1), "V"); break;
    case 0x8C: text += format("%f %s", PmbusLinear11(d0, d1), "A"); break;
    // The percent sign is passed as an argument, so it needs no escaping in the pattern.
    case 0x94: text += format("%f %s", PmbusLinear11(d0, d1), "%"); break;
    case 0x95: text += format("%f %s", PmbusLinear11(d0, d1), "KHz"); break;
    case 0x96: text += format("%f %s", PmbusLinear11(d0, d1), "W"); break;
    case 0x97: text += format("%f %s", PmbusLinear11(d0, d1), "W"); break;
    case 0x8D: case 0x8E: case 0x8F: case 0xC0: case 0xC1: case 0xC2:
        // Temperatures are shown with two decimals, unlike the six that %f gives the other
        // readings.
        text += format("%.02f degree C", PmbusLinear11(d0, d1));
        break;
    case 0x90: case 0x91: case 0x92: case 0x93: text += format("%f RPM", PmbusLinear11(d0, d1)); break;
    case 0x98: text += format("Part I Rev.:1.%d;Part II Rev.:1.%d", int(d0 >> 4), int(d0 & 0xF)); break;
    // The byte counts tenths, so 25 is shown as 2.50.
    case 0xAC: text += format("%0.2f", double(d0) * 0.1); break;
    // Commands without a case add nothing, and the text stays as the caller passed it.
    default: break;
    }
}
