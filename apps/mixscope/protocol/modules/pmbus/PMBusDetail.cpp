/*
 * Turns one PMBus command and its data bytes into the text of a detail view. FormatPMBusDetail
 * fetches from the record store what the bytes alone do not tell, namely the status, the direction
 * and the bytes of the row above, and passes them to FormatPMBusDetailText. That function picks a
 * layout by the command code in the header word, gathers the lines in a std::string and ends with
 * a hex dump and an HTML wrap. The number decoders and the flag tables serve its cases. The
 * command names sit in a table built on first use and only read afterwards.
 */
#include "apps/mixscope/protocol/modules/pmbus/PMBusDetail.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <QModelIndex>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One slot for each byte value, so a code from 0 to 255 can be looked up without a search or a
// missing-entry check. The constructor fills it in layers, and a later layer overwrites an earlier
// one.
struct NameTable
{
    // The 40 bytes include the terminator; snprintf would cut a longer name at 39 characters
    // instead of running into the next slot.
    char names[256][40];
    NameTable()
    {
        // The order of the entries does not matter, since each is written to the slot of its own
        // code. The code is used as an index without a check and must stay within 0x00 to 0xFF.
        static const struct { int code; const char *name; } fixed[] = {
            {0x00, "PAGE"}, {0x01, "OPERATION"}, {0x02, "ON_OFF_CONFIG"}, {0x03, "CLEAR_FAULTS"}, {0x04, "PHASE"},
            {0x05, "PAGE_PLUS_WRITE"}, {0x06, "PAGE_PLUS_READ"}, {0x07, "ZONE_CONFIG"}, {0x08, "ZONE_ACTIVE"},
            {0x10, "WRITE_PROTECT"}, {0x11, "STORE_DEFAULT_ALL"}, {0x12, "RESTORE_DEFAULT_ALL"},
            {0x13, "STORE_DEFAULT_CODE"}, {0x14, "RESTORE_DEFAULT_CODE"}, {0x15, "STORE_USER_ALL"},
            {0x16, "RESTORE_USER_ALL"}, {0x17, "STORE_USER_CODE"}, {0x18, "RESTORE_USER_CODE"}, {0x19, "CAPABILITY"},
            {0x1A, "QUERY"}, {0x1B, "SMBALERT_MASK"}, {0x20, "VOUT_MODE"}, {0x21, "VOUT_COMMAND"}, {0x22, "VOUT_TRIM"},
            {0x23, "VOUT_CAL_OFFSET"}, {0x24, "VOUT_MAX"}, {0x25, "VOUT_MARGIN_HIGH"}, {0x26, "VOUT_MARGIN_LOW"},
            {0x27, "VOUT_TRANSITION_RATE"}, {0x28, "VOUT_DROOP"}, {0x29, "VOUT_SCALE_LOOP"},
            {0x2A, "VOUT_SCALE_MONITOR"}, {0x2B, "VOUT_MIN"}, {0x30, "COEFFICIENTS"}, {0x31, "POUT_MAX"},
            {0x32, "MAX_DUTY"}, {0x33, "FREQUENCY_SWITCH"}, {0x34, "POWER_MODE"}, {0x35, "VIN_ON"}, {0x36, "VIN_OFF"},
            {0x37, "INTERLEAVE"}, {0x38, "IOUT_CAL_GAIN"}, {0x39, "IOUT_CAL_OFFSET"}, {0x3A, "FAN_COFIG_1_2"},
            {0x3B, "FAN_COMMAND_1"}, {0x3C, "FAN_COMMAND_2"}, {0x3D, "FAN_CONFIG_3_4"}, {0x3E, "FAN_COMMAND_3"},
            {0x3F, "FAN_COMMAND_4"}, {0x40, "VOUT_OV_FAULT_LIMIT"}, {0x41, "VOUT_OV_FAULT_RESPONSE"},
            {0x42, "VOUT_OV_WARN_LIMIT"}, {0x43, "VOUT_UV_WARN_LIMIT"}, {0x44, "VOUT_UV_FAULT_LIMIT"},
            {0x45, "VOUT_UV_FAULT_RESPONSE"}, {0x46, "IOUT_OC_FAULT_LIMIT"}, {0x47, "IOUT_OC_FAULT_RESPONSE"},
            {0x48, "IOUT_OC_LV_FAULT_LIMIT"}, {0x49, "IOUT_OC_LV_FAULT_RESPONSE"}, {0x4A, "IOUT_OC_WARN_LIMIT"},
            {0x4B, "IOUT_UC_FAULT_LIMIT"}, {0x4C, "IOUT_UC_FAULT_RESPONSE"}, {0x4F, "OT_FAULT_LIMIT"},
            {0x50, "OT_FAULT_RESPONSE"}, {0x51, "OT_WARN_LIMIT"}, {0x52, "UT_WARN_LIMIT"}, {0x53, "UT_FAULT_LIMIT"},
            {0x54, "UT_FAULT_RESPONSE"}, {0x55, "VIN_OV_FAULT_LIMIT"}, {0x56, "VIN_OV_FAULT_RESPONSE"},
            {0x57, "VIN_OV_WARN_LIMIT"}, {0x58, "VIN_UV_WARN_LIMIT"}, {0x59, "VIN_UV_FAULT_LIMIT"},
            {0x5A, "VIN_UV_FAULT_RESPONSE"}, {0x5B, "IIN_OC_FAULT_LIMIT"}, {0x5C, "IIN_OC_FAULT_RESPONSE"},
            {0x5D, "IIN_OC_WARN_LIMIT"}, {0x5E, "POWER_GOOD_ON"}, {0x5F, "POWER_GOOD_OFF"}, {0x60, "TON_DELAY"},
            {0x61, "TON_RISE"}, {0x62, "TON_MAX_FAULT_LIMIT"}, {0x63, "TON_MAX_FAULT_RESPONSE"}, {0x64, "TOFF_DELAY"},
            {0x65, "TOFF_FALL"}, {0x66, "TOFF_MAX_WARN_LIMIT"}, {0x67, "Reserved (Was Used In Rev. 1.0)"},
            {0x68, "POUT_OP_FAULT_LIMIT"}, {0x69, "POUT_OP_FAULT_RESPONSE"}, {0x6A, "POUT_OP_WARN_LIMIT"},
            {0x6B, "PIN_OP_WARN_LIMIT"}, {0x70, "Reserved (Test Input Fuse A)"}, {0x71, "Reserved (Test Input Fuse B)"},
            {0x72, "Reserved (Test Input OR-ing A)"}, {0x73, "Reserved (Test Input OR-ing B)"},
            {0x74, "Reserved (Test Output OR-ing)"}, {0x78, "STATUS_BYTE"}, {0x79, "STATUS_WORD"},
            {0x7A, "STATUS_VOUT"}, {0x7B, "STATUS_IOUT"}, {0x7C, "STATUS_INPUT"}, {0x7D, "STATUS_TEMPERATURE"},
            {0x7E, "STATUS_CML"}, {0x7F, "STATUS_OTHER"}, {0x80, "STATUS_MFR_SPECIFIC"}, {0x81, "STATUS_FANS_1_2"},
            {0x82, "STATUS_FANS_3_4"}, {0x83, "READ_KWH_IN"}, {0x84, "READ_KWH_OUT"}, {0x85, "READ_KWH_CONFIG"},
            {0x86, "READ_EIN"}, {0x87, "READ_EOUT"}, {0x88, "READ_VIN"}, {0x89, "READ_IIN"}, {0x8A, "READ_VCAP"},
            {0x8B, "READ_VOUT"}, {0x8C, "READ_IOUT"}, {0x8D, "READ_TEMPERATURE_1"}, {0x8E, "READ_TEMPERATURE_2"},
            {0x8F, "READ_TEMPERATURE_3"}, {0x90, "READ_FAN_SPEED_1"}, {0x91, "READ_FAN_SPEED_2"},
            {0x92, "READ_FAN_SPEED_3"}, {0x93, "READ_FAN_SPEED_4"}, {0x94, "READ_DUTY_CYCLE"},
            {0x95, "READ_FREQUENCY"}, {0x96, "READ_POUT"}, {0x97, "READ_PIN"}, {0x98, "PMBUS_REVISION"},
            {0x99, "MFR_ID"}, {0x9A, "MFR_MODEL"}, {0x9B, "MFR_REVISION"}, {0x9C, "MFR_LOCATION"}, {0x9D, "MFR_DATE"},
            {0x9E, "MFR_SERIAL"}, {0x9F, "APP_PROFILE_SUPPORT"}, {0xA0, "MFR_VIN_MIN"}, {0xA1, "MFR_VIN_MAX"},
            {0xA2, "MFR_IIN_MAX"}, {0xA3, "MFR_PIN_MAX"}, {0xA4, "MFR_VOUT_MIN"}, {0xA5, "MFR_VOUT_MAX"},
            {0xA6, "MFR_IOUT_MAX"}, {0xA7, "MFR_POUT_MAX"}, {0xA8, "MFR_TAMBIENT_MAX"}, {0xA9, "MFR_TAMBIENT_MIN"},
            {0xAA, "MFR_EFFICIENCY_LL"}, {0xAB, "MFR_EFFICIENCY_HL"}, {0xAC, "MFR_PIN_ACCURACY"},
            {0xAD, "IC_DEVICE_ID"}, {0xAE, "IC_DEVICE_REV"}, {0xC0, "MFR_MAX_TEMP_1"}, {0xC1, "MFR_MAX_TEMP_2"},
            {0xC2, "MFR_MAX_TEMP_3"}, {0xFE, "MFR_SPECIFIC_COMMAND_EXT"}, {0xFF, "PMBUS_COMMAND_EXT"}};
        // This has to run first: it gives a text to the codes that no later layer names, such as
        // 0x09 or 0xC3, and would wipe out names already written.
        for (auto &n : names)
            std::snprintf(n, sizeof n, "Reserved");
        // These names count in decimal from the start of the range, so 0xBF becomes USER_DATA_15.
        for (int c = 0xB0; c <= 0xBF; ++c)
            std::snprintf(names[c], sizeof names[c], "USER_DATA_%02d", c - 0xB0);
        // These names carry the code itself in hex, so 0xC4 becomes MFR_SPECIFIC_C4.
        for (int c = 0xC4; c <= 0xFD; ++c)
            std::snprintf(names[c], sizeof names[c], "MFR_SPECIFIC_%02X", unsigned(c));
        for (const auto &f : fixed)
            std::snprintf(names[f.code], sizeof names[f.code], "%s", f.name);
    }
};

const NameTable &nameTable()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together. It lives until the program ends, so pointers to the names can be handed out
    // freely.
    static const NameTable t;
    return t;
}

// The flag tables run from the highest bit down: entry 0 belongs to bit 7 and entry 7 to bit 0.
// bits() depends on that order.
const char *const kStatusByte[8] = {"BUSY", "OFF", "VOUT_OV_FAULT", "IOUT_OC_FAULT", "VIN_UV_FAULT", "TEMPERATURE",
                                    "CML", "NONE OF THE ABOVE"};
// Entry 0 is bit 15 of the status word, because the table is applied to the high byte alone.
const char *const kStatusWordHigh[8] = {"VOUT", "IOUT/POUT", "INPUT", "MFR _SPECIFIC", "PG_STATUS#", "FANS", "OTHER",
                                        "UNKNOWN"};
const char *const kStatusVout[8] = {"VOUT_OV_FAULT", "VOUT_OV_WARNING", "VOUT_UV_WARNING", "VOUT_UV_FAULT",
                                    "VOUT_MAX Warning", "TON_MAX_FAULT", "TOFF_MAX_WARNING", "VOUT Tracking Error [1]"};
const char *const kStatusIout[8] = {"IOUT_OC_FAULT", "IOUT_OC_LV_FAULT", "IOUT_OC_WARNING", "IOUT_UC_FAULT",
                                    "Current Share Fault [1]", "In Power Limiting Mode [2]", "POUT_OP_FAULT",
                                    "POUT_OP_WARNING"};
const char *const kStatusInput[8] = {"VIN_OV_FAULT", "VIN_OV_WARNING", "VIN_UV_WARNING", "VIN_UV_FAULT",
                                     "Unit Off For Insufficient Input Voltage [1]", "IIN_OC_FAULT", "IIN_OC_WARNING",
                                     "PIN_OP_WARNING"};
// Only the upper four bits have texts, so this table must be used with a count of 4; a count of 8
// would read past its end.
const char *const kStatusTemp[4] = {"OT_FAULT", "OT_WARNING", "UT_WARNING", "UT_FAULT"};
const char *const kStatusCml[8] = {"Invalid Or Unsupported Command Received", "Invalid Or Unsupported Data Received",
                                   "Packet Error Check Failed", "Memory Fault Detected [1]",
                                   "Processor Fault Detected [2]", "Reserved",
                                   "A communication fault other than the ones listed in this table has occurred",
                                   "Other Memory Or Logic Fault has occurred [3]"};
const char *const kStatusOther[8] = {"Reserved (Replaced by STATUS_FANS)", "Reserved (Replaced By STATUS_FANS)",
                                     "Input A Fuse Or Circuit Breaker Fault [1]",
                                     "Input B Fuse Or Circuit Breaker Fault [1]", "Input A OR-ing Device Fault [2]",
                                     "Input B OR-ing Device Fault [2]", "Output OR-ing Device Fault [3]",
                                     "First To Assert SMBALERT#"};
const char *const kFans12[8] = {"Fan 1 Fault [1]", "Fan 2 Fault [1]", "Fan 1 Warning [2]", "Fan 2 Warning [2]",
                                "Fan 1 Speed Overridden [3]", "Fan 2 Speed Overridden [3]", "Airflow Fault [4]",
                                "Airflow Warning [4]"};
const char *const kFans34[8] = {"Fan 3 Fault [1]", "Fan 4 Fault [1]", "Fan 3 Warning [2]", "Fan 4 Warning [2]",
                                "Fan 3 Speed Overridden [3]", "Fan 4 Speed Overridden [3]", "Reserved", "Reserved"};

// printf into a std::string (the C locale is the program's numeric locale).
template <typename... A>
void put(std::string &s, const char *format, A... args)
{
    // One call adds at most 511 characters and anything longer is cut, so long texts are better
    // split over several calls.
    char text[512];
    // The arguments pass through C varargs: a uint8_t arrives as an int and suits %02X, but a
    // std::string or QString must be converted to a char pointer first.
    std::snprintf(text, sizeof text, format, args...);
    s += text;
}

// Adds one line for each set bit, from bit 7 downwards, and nothing for a zero byte. With
// kStatusByte, 0x42 prints OFF (0x40, i = 1) and CML (0x02, i = 6). The count limits how far down
// it looks and must not exceed the table's length.
void bits(std::string &s, uint8_t v, const char *const *texts, int count)
{
    for (int i = 0; i < count; ++i)
        if (v & (0x80 >> i))
            put(s, "%s\n", texts[i]);
}

// Decodes an IEEE half-precision number: one sign bit, five exponent bits and ten fraction bits.
// For 0x3C00 the exponent is 15 and the fraction 0, so 1024 * 2^(15 - 25) gives 1.0. Exponent 0
// has no hidden leading bit and covers zero and the subnormals in steps of 2^-24; exponent 31 is
// infinity, or NaN when the fraction is not zero.
double halfValue(uint16_t w)
{
    const int e = (w >> 10) & 0x1F;
    const int m = w & 0x3FF;
    double v;
    if (e == 0)
        v = std::ldexp(double(m), -24);
    else if (e == 31)
        v = m ? NAN : INFINITY;
    else
        v = std::ldexp(double(m | 0x400), e - 25);
    // The sign goes on last and applies to each branch, so 0x8000 yields a negative zero.
    return (w & 0x8000) ? -v : v;
}

// A view of bytes that it does not own; the QByteArray behind it must outlive it and stay
// unmodified.
struct Buf
{
    const uint8_t *b;
    int L;
    // An index outside the data reads as 0, so short data never leads to a read past the end. A 0
    // may therefore mean a missing byte, which is why the callers check L before they print.
    uint8_t at(int i) const { return i >= 0 && i < L ? b[i] : 0; }
    // The low byte comes first: the bytes 34 12 give 0x1234.
    uint16_t w() const { return uint16_t(at(1) << 8 | at(0)); }
};

} // namespace

// The mask keeps any int within the table, and the returned pointer stays valid for the life of
// the program.
const char *PMBusCommandName(int code) { return nameTable().names[code & 0xFF]; }

// Decodes one part of a linear number, chosen by its width. Five bits are a signed exponent,
// returned as the power of two itself and not as the exponent. Eleven bits are a signed mantissa,
// and any other width returns the value as it is.
double PMBusDecodeLinearField(int value, int bits)
{
    if (bits == 5) {
        // Two's complement in five bits gives -16 to 15: 0x1E is 30, bit 4 is set, so n becomes -2
        // and the result 0.25.
        int n = value & 0x1F;
        if (n & 0x10)
            n -= 32;
        // Raises 2 to the size of n by repeated squaring. For 5, binary 101, p takes base 2, skips
        // 4 and takes 16, which makes 32.
        double p = 1.0;
        double base = 2.0;
        for (int k = n < 0 ? -n : n; k; k >>= 1, base *= base)
            if (k & 1)
                p *= base;
        // A negative exponent is the reciprocal of the positive power, which is exact for powers
        // of two.
        return n < 0 ? 1.0 / p : p;
    }
    // Bit 10 is the sign: 0x7FF gives 2047 - 2048 = -1. A positive value is returned without
    // masking, so the caller passes the eleven bits only.
    if (bits == 11)
        return (value & 0x400) ? double((value & 0x7FF) - 0x800) : double(value);
    return double(value);
}

// The top five bits are the exponent and the low eleven the mantissa. 0xF064 splits into 0x1E, a
// factor of 0.25, and 0x064 = 100, which gives 25.
double PMBusLinear11(uint16_t w)
{
    return PMBusDecodeLinearField(w & 0x7FF, 11) * PMBusDecodeLinearField(w >> 11, 5);
}

// The top byte of the header is the command and the rest holds the byte count, which for the two
// output voltage commands shares its space with the voltage format. The text is appended to out,
// and then the whole of out is wrapped as HTML, including what the caller had put there.
void FormatPMBusDetailText(uint32_t header, const QByteArray &ownBytes, const QByteArray &previous,
                           bool statusNonZero, bool read, QString &out)
{
    const int command = int(header >> 24);
    const bool vout = command == 0x21 || command == 0x8B;
    // The voltage commands keep mode and exponent in bits 23 to 8, so only the low byte is their
    // count; reading 16 bits would mix the exponent into it.
    const int count = vout ? int(header & 0xFF) : int(header & 0xFFFF);
    // Without data out is left exactly as it came, with neither a dump nor the HTML wrap.
    if (count == 0)
        return;
    const Buf own{reinterpret_cast<const uint8_t *>(ownBytes.constData()), int(ownBytes.size())};
    QByteArray combinedBytes;
    // For these two commands a non-zero status means that the row above holds the first part of
    // the transfer. Three of its bytes are put in front of this row's bytes so that both are shown
    // together.
    const bool useCombined = statusNonZero && (command == 0x06 || command == 0x30);
    if (useCombined) {
        // The three bytes start as zeros and stay so when the row above has fewer than 8 bytes.
        // Otherwise its bytes 6, 7 and 8 are taken; with exactly 8 bytes the third one remains
        // zero.
        QByteArray head(3, '\0');
        if (previous.size() >= 8)
            for (int i = 0; i < 3; ++i)
                head[i] = 6 + i < previous.size() ? previous[6 + i] : '\0';
        combinedBytes = head + ownBytes;
    }
    // comb points into combinedBytes, which is declared outside the if block so that it lasts as
    // long as the view. Without a join it is empty and the cases read own instead.
    const Buf comb{reinterpret_cast<const uint8_t *>(combinedBytes.constData()), int(combinedBytes.size())};
    const uint8_t *b = own.b;
    const int L = own.L;
    const uint8_t b0 = own.at(0), b1 = own.at(1);
    const uint16_t w = own.w();
    std::string s;
    // Prints one of two texts by a single bit of the first byte. It reads b0, which is 0 when
    // there is no data, so it belongs inside a length check.
    auto onoff = [&](int bit, const char *label, const char *off, const char *on) {
        put(s, "%s:%s\n", label, (b0 >> bit) & 1 ? on : off);
    };
    (void)b;
    // Each case adds its text and breaks instead of returning, because the raw dump and the wrap
    // after the switch are common to all commands. Most cases print their title even when the data
    // is too short for the fields. A command without a case gets the dump alone.
    switch (command) {
    case 0x01:
        put(s, "\nOPERATION(01)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            onoff(7, "b[7]", "Output OFF", "Output ON");
            // The source of the voltage only matters while the output is on. For 0xA0 bit 7 is set
            // and bits 5:4 are 2, so VOUT_MARGIN_HIGH is named. With the output off, bit 6 tells
            // how it is switched off.
            if (b0 & 0x80) {
                static const char *const t[4] = {"Nominal output voltage is set by VOUT_COMMAND",
                                                 "Nominal output voltage is set by VOUT_MARGIN_LOW",
                                                 "Nominal output voltage is set by VOUT_MARGIN_HIGH",
                                                 "Nominal output voltage is set by AVS_VOUT_COMMAND"};
                put(s, "b[5:4]:%s\n", t[(b0 >> 4) & 3]);
            } else {
                onoff(6, "b[6]", "Output is turned off immediately", "Set in the TOFF_DELAY and TOFF_FALL");
            }
            onoff(1, "b[1]", "Nominal output voltage is not updated", "Nominal output voltage is updated");
        }
        break;
    case 0x02:
        put(s, "\nON_OFF_CONFIG (02)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            onoff(4, "b[4]", "Unit powers up any time power is present regardless of state of the CONTROL pin",
                  "Unit does not power up until commanded by the CONTROL pin and OPERATION command");
            onoff(3, "b[3]", "Unit ignores the on/off portion of the OPERATION command from serial bus",
                  "To start, the unit requires that the on/off portion of the OPERATION command is instructing the unit to run");
            onoff(2, "b[2]", "Unit ignores the CONTROL pin",
                  "Unit requires the CONTROL pin to be asserted to start the unit. Depending on bit [3]");
            onoff(1, "b[1]", "Active low", "Active high");
            onoff(0, "b[0]", "Use the programmed turn off delay and fall time",
                  "Turn off the output and stop transferring energy to the output as fast as possible");
        }
        break;
    case 0x05:
        put(s, "\nPAGE_PLUS_WRITE (05)\n\n");
        // The five fields are printed together or not at all.
        if (L > 4)
            put(s, "BLOCK COUNT(%02X)\nPAGE NUMBER(%02X)\nCOMMADN CODE(%02X)\nLOWER DATA BYTE(%02X)\nUPPER DATA BYTE(%02X)\n",
                own.at(0), own.at(1), own.at(2), own.at(3), own.at(4));
        break;
    case 0x06: {
        const Buf &x = useCombined ? comb : own;
        // Each field line asks for at least one byte beyond the field it shows, so four bytes
        // print the first three fields. The title needs only one byte.
        if (x.L > 0)
            put(s, "\nPAGE_PLUS_READ(06)\n");
        if (x.L > 1) put(s, "BLOCK COUNT=%d\n", x.at(0));
        if (x.L > 2) put(s, "PAGE NUMBER=%02X\n", x.at(1));
        if (x.L > 3) put(s, "COMMAND CODE=%02X\n", x.at(2));
        // Offsets 0 to 2 are the bytes taken from the row above, so offset 3 is the first byte of
        // this row, the count of the answer.
        if (useCombined) {
            if (x.L > 4) put(s, "BLOCK COUNT=%d\n", x.at(3));
            if (x.L > 5) put(s, "LOWER DATA BYTE=%02X\n", x.at(4));
            if (x.L > 6) put(s, "UPPER DATA BYTE=%02X\n", x.at(5));
        }
        break;
    }
    case 0x10:
        put(s, "\nWRITE_PROTECT (10)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            // Apart from the range 1 to 3 the byte is compared whole, not bit by bit, so 0x41 is
            // reported as Unknown.
            const char *t = b0 == 0x00                ? "Enable writes to all commands"
                            : (b0 >= 1 && b0 <= 3)    ? "Manufacturer specified"
                            : b0 == 0x40 ? "Disable all writes except to the WRITE_PROTECT, OPERATION and PAGE commands"
                            : b0 == 0x80 ? "Disable all writes except to the WRITE_PROTECT command"
                                         : "Unknown";
            s += t;
        }
        break;
    case 0x19:
        put(s, "\nCAPABILITY(19)\n\n");
        if (L > 0) {
            static const char *const speed[4] = {"Maximum speed:100 kHz", "Maximum speed:400 kHz",
                                                 "Maximum speed:1 MHz", "Reserved"};
            put(s, "%02X:\n", b0);
            // For 0xB0 bit 7 reports packet error checking, bits 6:5 are 1 and pick 400 kHz, and
            // bit 4 reports SMBALERT#. The two-bit mask keeps the speed index within its four
            // texts.
            put(s, "b[7]:%s\nb[6:5]:%s\nb[4]:%s\nb[3]:%s\nb[2]:%s",
                (b0 & 0x80) ? "Packet Error Checking is supported" : "Packet Error Checking not supported",
                speed[(b0 >> 5) & 3], (b0 & 0x10) ? "Have a SMBALERT#" : "No SMBALERT#",
                (b0 & 0x08) ? "IEEE Half Precision Floating Point" : "LINEAR11/ULINEAR16/SLINEAR16/DIRECT",
                (b0 & 0x04) ? "AVSBus Supported" : "AVSBus Not Supported");
        }
        break;
    case 0x1A:
        put(s, "\nQUERY(1A)\n\n");
        if (L > 0) {
            put(s, "Block:%02X\nData:%02X\n", b0, b1);
            // The second byte has two meanings. In a read it is the answer's flags: 0xEC is
            // supported, for write and for read, and its bits 4:2 are 3, direct format. In a write
            // it is the code of the command asked about, shown by name.
            if (read) {
                static const char *const fmt[8] = {"Linear Data Format used", "16 bit signed number", "Reserved",
                                                   "Direct Mode Format used", "8 bit unsigned number",
                                                   "VID Mode Format used", "Manufacturer specific format used",
                                                   "Command does not return numeric data"};
                put(s, "b[7]:%s\nb[6]:%s\nb[5]:%s\nb[4..2]:%s\n",
                    (b1 & 0x80) ? "Command is supported" : "Command is not supported",
                    (b1 & 0x40) ? "Command is supported for write" : "Command is not supported for write",
                    (b1 & 0x20) ? "Command is supported for read" : "Command is not supported for read",
                    fmt[(b1 >> 2) & 7]);
            } else {
                put(s, "%s (%02X)\n", PMBusCommandName(b1), b1);
            }
        }
        break;
    case 0x20:
        put(s, "\nVOUT_MODE(20)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            // Bits 6:5 choose the format and the low five bits are its parameter; bit 7 is shown
            // only in the hex line. 0x17 is ULINEAR16 with the raw exponent 17 in hex, printed
            // without its sign being worked out.
            const int mode = (b0 >> 5) & 3, value = b0 & 0x1F;
            if (mode == 0)
                put(s, "Mode:%s\nExponent(%X)\n", "ULINEAR16", value);
            else if (mode == 1)
                put(s, "Mode:%s\nVID Type(%X)\n", "VID", value);
            else
                put(s, "Mode:%s\nValue(%X)\n", mode == 2 ? "Direct" : "IEEE Half Precision Floating Point", value);
        }
        break;
    case 0x21:
    case 0x8B: {
        // The word itself does not say how it is coded, so mode and exponent come from the header.
        const int mode = int((header >> 16) & 0xFF);
        const int exponent = int((header >> 8) & 0xFF);
        // A mode above 3 stands for no known format: title and value are both left out and only
        // the raw dump remains.
        if (mode > 3)
            break;
        put(s, command == 0x21 ? "\nVOUT_COMMAND(21)\n\n" : "\nREAD_VOUT(8B)\n\n");
        if (L > 1) {
            put(s, "%04X:\n", w);
            if (mode == 0) {
                // An exponent of 0xFF suppresses the voltage line, as no scale can be applied.
                // With header 0x8B001702 the mode is 0 and the exponent 0x17, which is -9, so the
                // word 0x0200 gives 512 / 512 = 1.00 V.
                if (exponent != 0xFF)
                    put(s, "Voltage(%0.2f V)\n", double(w) * PMBusDecodeLinearField(exponent, 5));
            } else if (mode == 1) {
                put(s, "VID(%X)\n", w);
            } else if (mode == 2) {
                put(s, "Y(%X)\n", w);
            } else {
                const double v = halfValue(w);
                // The minus sign is written from the sign bit and the value negated to match, so
                // 0xC000 prints -2.00 and a negative zero still shows its sign.
                if (w & 0x8000)
                    put(s, "Voltage(-%0.2f V)\n", -v);
                else
                    put(s, "Voltage(%0.2f V)\n", v);
            }
        }
        break;
    }
    case 0x30: {
        const Buf &x = useCombined ? comb : own;
        if (x.L > 0)
            put(s, "\nCOEFFICIENTS(30)\n");
        if (x.L > 1) put(s, "BYTE COUNT=%d\n", x.at(0));
        if (x.L > 2) put(s, "COMMAND CODE=%02X\n", x.at(1));
        // Any non-zero byte counts as a read, and the text then says 01 whatever the value was.
        if (x.L > 3) put(s, x.at(2) ? "READ(01)\n" : "WRITE(00)\n");
        // From offset 3 on the bytes are this row's own: a count, then m and b with the low byte
        // first, then the single byte R. They are shown raw and not joined into numbers.
        if (useCombined) {
            if (x.L > 4) put(s, "BYTE COUNT=%d\n", x.at(3));
            if (x.L > 5) put(s, "m: Low Byte=%02X\n", x.at(4));
            if (x.L > 6) put(s, "m:High Byte=%02X\n", x.at(5));
            if (x.L > 7) put(s, "b: Low Byte=%02X\n", x.at(6));
            if (x.L > 8) put(s, "b:High Byte=%02X\n", x.at(7));
            if (x.L > 9) put(s, "R: One Byte=%02X\n", x.at(8));
        }
        break;
    }
    case 0x78:
        put(s, "\nSTATUS_BYTE(78)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            bits(s, b0, kStatusByte, 8);
        }
        break;
    case 0x79:
        put(s, "\nSTATUS_WORD(79)\n\n");
        // Both bytes are needed here. The low byte has the same flags as STATUS_BYTE and is listed
        // first, followed by the flags of the high byte.
        if (L > 1) {
            put(s, "%04X:\n", w);
            bits(s, b0, kStatusByte, 8);
            bits(s, b1, kStatusWordHigh, 8);
        }
        break;
    case 0x7A:
    case 0x7B:
    case 0x7C:
    case 0x7E:
    case 0x7F:
    case 0x81:
    case 0x82: {
        // Title and flag table are picked by two parallel chains whose last branch stands for
        // 0x82. A command added to these cases needs a branch in both, or it would be shown as
        // fans 3 and 4.
        const char *title = command == 0x7A   ? "\nSTATUS_VOUT(7A)\n\n"
                            : command == 0x7B ? "\nSTATUS_IOUT(7B)\n\n"
                            : command == 0x7C ? "\nSTATUS_INPUT(7C)\n\n"
                            : command == 0x7E ? "\nSTATUS_CML(7E)\n\n"
                            : command == 0x7F ? "\nSTATUS_OTHER(7F)\n\n"
                            : command == 0x81 ? "\nSTATUS_FANS_1_2(81)\n\n"
                                              : "\nSTATUS_FANS_3_4(82)\n\n";
        const char *const *texts = command == 0x7A   ? kStatusVout
                                   : command == 0x7B ? kStatusIout
                                   : command == 0x7C ? kStatusInput
                                   : command == 0x7E ? kStatusCml
                                   : command == 0x7F ? kStatusOther
                                   : command == 0x81 ? kFans12
                                                     : kFans34;
        s += title;
        if (L > 0) {
            put(s, "%02X:\n", b0);
            bits(s, b0, texts, 8);
        }
        break;
    }
    case 0x7D:
        put(s, "\nSTATUS_TEMPERATURE(7D)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            bits(s, b0, kStatusTemp, 4);
        }
        break;
    case 0x85:
        put(s, "\nREAD_KWH_CONFIG(85)\n\n");
        if (L > 1) {
            // Both bytes have the same layout: the first describes the output energy counter and
            // the second the input one.
            for (int k = 0; k < 2; ++k) {
                const uint8_t v = k == 0 ? b0 : b1;
                const char *dir = k == 0 ? "OUT" : "IN";
                const char *units = k == 0 ? "Output" : "Input";
                put(s, "%02X:\n", v);
                put(s, "b[7]:READ_KWH_%s is %ssupported\n", dir, (v & 0x80) ? "" : "not ");
                static const char *const u[4] = {"mW-hours", "W-hours", "kW-hours", nullptr};
                // The fourth unit is a null pointer that marks the reserved code, and it must be
                // tested before it reaches %s. For 0xC0 bits 6:5 are 2, which gives kW-hours.
                if (u[(v >> 5) & 3])
                    put(s, "b[6:5]:%s energy units are %s\n", units, u[(v >> 5) & 3]);
                else
                    put(s, "b[6:5]:Reserved\n");
                put(s, "b[4]:%s\n", (v & 0x10) ? "IEEE Single Precision format" : "Unsigned 32 bit integer");
                put(s, "b[3]:%s\n", (v & 0x08) ? "The reported value is non-volatile" : "The accumulated value is volatile");
            }
        }
        break;
    case 0x88:
    case 0x89:
    case 0x8A:
    case 0x8C:
    case 0x94:
    case 0x95:
    case 0x96:
    case 0x97: {
        // The two commands that reach the last branch are 0x96 and 0x97, output and input power. A
        // new command in this group would be labelled W unless it is added to the chain.
        const char *unit = command == 0x88 || command == 0x8A ? "V"
                           : command == 0x89 || command == 0x8C ? "A"
                           : command == 0x94                    ? "%"
                           : command == 0x95                    ? "KHz"
                                                                : "W";
        put(s, "\n%s(%02X)\n\n", PMBusCommandName(command), command);
        if (L > 1) {
            put(s, "%04X:\n", w);
            // %f prints six decimals, so the word 0xF064 of READ_VIN appears as 25.000000 V.
            put(s, "%f %s\n", PMBusLinear11(w), unit);
        }
        break;
    }
    case 0x8D:
    case 0x8E:
    case 0x8F:
        // The sensor number comes from the code: 0x8D - 0x8C = 1, up to 3 for 0x8F. This works
        // because the codes are consecutive, as they are for the fan speeds and maximum
        // temperatures below.
        put(s, "\nREAD_TEMPERATURE_%d(%02X)\n\n", command - 0x8C, command);
        if (L > 1) {
            put(s, "%04X:\n", w);
            put(s, "%f degree C\n", PMBusLinear11(w));
        }
        break;
    case 0x90:
    case 0x91:
    case 0x92:
    case 0x93:
        put(s, "\nREAD_FAN_SPEED_%d(%02X)\n\n", command - 0x8F, command);
        if (L > 1) {
            put(s, "%04X:\n", w);
            put(s, "%f RPM\n", PMBusLinear11(w));
        }
        break;
    case 0x98:
        put(s, "\nPMBUS_REVISION(98)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            // Each half of the byte is the minor number of one part of the standard: 0x33 reads as
            // 1.3 for both.
            put(s, "Part I Rev.:1.%d\nPart II Rev.:1.%d\n", b0 >> 4, b0 & 0xF);
        }
        break;
    case 0x9F:
        put(s, "\nAPP_PROFILE_SUPPORT(9F)\n\n");
        if (L > 4) {
            static const char *const p[4] = {
                "No Application Profiles Are Supported", "Server AC-DC Power Supply [A06]",
                "DC-DC Converters For Microprocessor Power And Other Computer Applications [A07]",
                "DC-DC Converters For General Purpose Use [A08]"};
            put(s, "Block Count(%02X)\n", own.at(0));
            put(s, "1st APP PROFILE ID BYTE(%02X):\n", own.at(1));
            // The id indexes a table of four texts, so larger values are caught first. Only the
            // first profile is named; the second is shown as bare bytes.
            if (own.at(1) > 3)
                put(s, "N/A\n");
            else
                put(s, "%s\n", p[own.at(1)]);
            put(s, "1st APP PROFILE REVISION BYTE(%02X)\n", own.at(2));
            put(s, "2nd APP PROFILE ID BYTE(%02X)\n", own.at(3));
            put(s, "2nd APP PROFILE REVISION BYTE(%02X)\n", own.at(4));
        }
        break;
    case 0xAC:
        put(s, "\nMFR_PIN_ACCURACY(AC)\n\n");
        if (L > 0) {
            put(s, "%02X:\n", b0);
            // The byte counts tenths: 0x0F prints 1.50.
            put(s, "%0.2f\n", b0 * 0.1);
        }
        break;
    case 0xC0:
    case 0xC1:
    case 0xC2:
        put(s, "\nMFR_MAX_TEMP_%d(%02X)\n\n", command - 0xBF, command);
        if (L > 1) {
            put(s, "%04X:\n", w);
            put(s, "%.02f degree C\n", PMBusLinear11(w));
        }
        break;
    default: break;
    }
    QString text = QString::fromLatin1(s.c_str());
    // The count in the header may be larger than the data at hand, so the smaller of the two sets
    // the length of the dump.
    const int dump = count < own.L ? count : own.L;
    // The dump shows this row's bytes only, without the three that may have been taken from the
    // row above.
    text += PAHexDumpText(ownBytes.left(dump), 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    out += text;
    // The wrap comes last so that it encloses text and dump together. Passing the same string in
    // again would wrap it a second time.
    out = PAWrapCourierHtml(out);
}

// Collects the context of the selected cell and formats its bytes. The session is not used. If the
// store is missing or the index does not fit it, the defaults stay in force, which are no previous
// bytes, status zero and not a read, and the data is still formatted.
void FormatPMBusDetail(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t headerWord,
                       const QByteArray &data, const QModelIndex &index, QString &out)
{
    const int64_t row = index.row();
    // Cells are counted from the second column, so column 0 gives -1 and is turned away by the
    // range check below.
    const int cell = index.column() - 1;
    QByteArray previous;
    bool statusNonZero = false;
    bool read = false;
    // An invalid model index has row and column -1. The sign of the row is tested before the cast
    // to unsigned, which would otherwise turn -1 into a huge row number.
    if (store && row >= 0 && uint64_t(row) < store->GetCount() && cell >= 0 && cell < PAReportRecord::kCells) {
        if (const PAReportRecord *r = store->GetAt(uint64_t(row))) {
            // Cell 0 holds the status and cell 2 the direction, where 2 means a read. A cell
            // without a value counts as status zero or as not a read.
            statusNonZero = r->m_cells[0].isValid() && r->m_cells[0].toInt() != 0;
            read = r->m_cells[2].isValid() && r->m_cells[2].toInt() == 2;
        }
        // The bytes come from the same column one row up. The first row has none above it, so
        // previous stays empty and a joined text starts with three zero bytes.
        if (row > 0)
            if (const PAReportRecord *p = store->GetAt(uint64_t(row - 1)))
                previous = p->m_cells[cell].toByteArray();
    }
    FormatPMBusDetailText(headerWord, data, previous, statusNonZero, read, out);
}
