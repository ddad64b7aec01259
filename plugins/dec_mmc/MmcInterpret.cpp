/*
 * Turns raw MMC/eMMC argument, status and register bytes into readable text lines, passing each to
 * the caller's LineSink and keeping no state between calls. DescribeArgument selects a layout by
 * command number; CMD1 goes on to WriteOcr, and CMD6 to DescribeSwitchArgument, which cuts out an
 * index and value for DescribeExtCsdWrite. WriteCardStatus, WriteCid and WriteCsd each decode
 * their own bytes directly. Input arrays are read most significant byte first. Extracted fields
 * index fixed text tables, so a field has to be masked or range-checked to fit its table before
 * the lookup.
 */
#include "plugins/dec_mmc/MmcInterpret.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace mmc {

namespace {

// The separate declaration carries the format attribute, which lets the compiler check the
// arguments of each call against a literal format string. A std::string therefore has to be passed
// as c_str(), since varargs cannot carry the object itself.
std::string fmt(const char *f, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char *f, ...)
{
    // One formatted piece holds at most 255 characters; vsnprintf cuts longer text and still
    // terminates it. Lines that grow with the data, such as the CCC list in WriteCsd, are joined
    // in a std::string from short pieces instead.
    char t[256];
    va_list a;
    va_start(a, f);
    std::vsnprintf(t, sizeof t, f, a);
    va_end(a);
    return t;
}

// Builds the 32-bit word with b[0] as bits 31-24, so 03 B7 02 00 becomes 03B70200h. The casts come
// before the shifts because a uint8_t promotes to signed int, where a byte of 80h or more shifted
// by 24 would not fit.
uint32_t word32(const uint8_t b[4])
{
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

// A field of a 128-bit register given as 16 bytes, byte 0 holding bits 127-120.
uint32_t field(const uint8_t r[16], int hi, int lo)
{
    // Collects the bits from hi down to lo, shifting earlier ones up, so a field may cross byte
    // borders without special handling. Both positions must lie within 0-127, and more than 32
    // bits would push the top ones out of v.
    uint32_t v = 0;
    for (int bit = hi; bit >= lo; --bit) {
        // Bit numbers fall as byte indices rise. For bit 102 the byte is 15 - 12 = 3 and the
        // position inside it is 102 % 8 = 6, so field(r, 102, 99) reads bits 6-3 of r[3].
        const int byte = 15 - bit / 8;
        v = (v << 1) | ((r[byte] >> (bit % 8)) & 1);
    }
    return v;
}

// An inclusive span of byte indices sharing one name; a one-byte field has first equal to last.
struct NameRange {
    int first, last;
    const char *name;
};

// Ascending and free of overlaps, so the first match in ExtCsdFieldName is the only one. Indices
// in the gaps, such as 27 or 135, come out as "Reserved". A new entry has to keep its span clear
// of its neighbours, or the earlier entry hides it.
const NameRange kExtCsdNames[] = {
    {15, 15, "CMDQ_MODE_EN"}, {16, 16, "SECURE_REMOVAL_TYPE"}, {17, 17, "PRODUCT_STATE_AWARENESS_ENABLEMENT"},
    {18, 21, "MAX_PRE_LOADING_DATA_SIZE"}, {22, 25, "PRE_LOADING_DATA_SIZE"}, {26, 26, "FFU_STATUS"},
    {29, 29, "MODE_OPERATION_CODES"}, {30, 30, "MODE_CONFIG"}, {31, 31, "BARRIER_CTRL"}, {32, 32, "FLUSH_CACHE"},
    {33, 33, "CACHE_CTRL"}, {34, 34, "POWER_OFF_NOTIFICATION"}, {35, 35, "PACKED_FAILURE_INDEX"},
    {36, 36, "PACKED_COMMAND_STATUS"}, {37, 51, "CONTEXT_CONF"}, {52, 53, "EXT_PARTITIONS_ATTRIBUTE"},
    {54, 55, "EXCEPTION_EVENTS_STATUS"}, {56, 57, "EXCEPTION_EVENTS_CTRL"}, {58, 58, "DYNCAP_NEEDED"},
    {59, 59, "CLASS_6_CTRL"}, {60, 60, "INI_TIMEOUT_EMU"}, {61, 61, "DATA_SECTOR_SIZE"},
    {62, 62, "USE_NATIVE_SECTOR"}, {63, 63, "NATIVE_SECTOR_SIZE"}, {64, 127, "VENDOR_SPECIFIC_FIELD"},
    {130, 130, "PROGRAM_CID_CSD_DDR_SUPPORT"}, {131, 131, "PERIODIC_WAKEUP"}, {132, 132, "TCASE_SUPPORT"},
    {133, 133, "PRODUCTION_STATE_AWARENESS"}, {134, 134, "SEC_BAD_BLK_MGMNT"}, {136, 139, "ENH_START_ADDR"},
    {140, 142, "ENH_SIZE_MULT"}, {143, 145, "GP_SIZE_MULT_GP0"}, {146, 148, "GP_SIZE_MULT_GP1"},
    {149, 151, "GP_SIZE_MULT_GP2"}, {152, 154, "GP_SIZE_MULT_GP3"}, {155, 155, "PARTITION_SETTING_COMPLETED"},
    {156, 156, "PARTITIONS_ATTRIBUTE"}, {157, 159, "MAX_ENH_SIZE_MULT"}, {160, 160, "PARTITIONING_SUPPORT"},
    {161, 161, "HPI_MGMT"}, {162, 162, "RST_n_FUNCTION"}, {163, 163, "BKOPS_EN"}, {164, 164, "BKOPS_START"},
    {165, 165, "SANITIZE_START"}, {166, 166, "WR_REL_PARAM"}, {167, 167, "WR_REL_SET"},
    {168, 168, "RPMB_SIZE_MULT"}, {169, 169, "FW_CONFIG"}, {171, 171, "USER_WP"}, {173, 173, "BOOT_WP"},
    {174, 174, "BOOT_WP_STATUS"}, {175, 175, "ERASE_GROUP_DEF"}, {177, 177, "BOOT_BUS_CONDITIONS"},
    {178, 178, "BOOT_CONFIG_PROT"}, {179, 179, "PARTITION_CONFIG"}, {181, 181, "ERASED_MEM_CONT"},
    {183, 183, "BUS_WIDTH"}, {184, 184, "STROBE_SUPPORT"}, {185, 185, "HS_TIMING"}, {187, 187, "POWER_CLASS"},
    {189, 189, "CMD_SET_REV"}, {191, 191, "CMD_SET"}, {192, 192, "EXT_CSD_REV"},
    {194, 194, "CSD structure version"}, {196, 196, "DEVICE_TYPE"}, {197, 197, "DRIVER_STRENGTH"},
    {198, 198, "OUT_OF_INTERRUPT_TIME"}, {199, 199, "PARTITION_SWITCH_TIME"}, {200, 200, "PWR_CL_52_195"},
    {201, 201, "PWR_CL_26_195"}, {202, 202, "PWR_CL_52_360"}, {203, 203, "PWR_CL_26_360"},
    {205, 205, "MIN_PERF_R_4_26"}, {206, 206, "MIN_PERF_W_4_26"}, {207, 207, "MIN_PERF_R_8_26_4_52"},
    {208, 208, "MIN_PERF_W_8_26_4_52"}, {209, 209, "MIN_PERF_R_8_52"}, {210, 210, "MIN_PERF_W_8_52"},
    {212, 215, "SEC_COUNT"}, {216, 216, "SLEEP_NOTIFICATION_TIME"}, {217, 217, "S_A_TIMEOUT"},
    {218, 218, "PRODUCTION_STATE_AWARENESS_TIMEOUT"}, {219, 219, "S_C_VCCQ"}, {220, 220, "S_C_VCC"},
    {221, 221, "HC_WP_GRP_SIZE"}, {222, 222, "REL_WR_SEC_C"}, {223, 223, "ERASE_TIMEOUT_MULT"},
    {224, 224, "HC_ERASE_GRP_SIZE"}, {225, 225, "ACC_SIZE"}, {226, 226, "BOOT_SIZE_MULTI"},
    {228, 228, "BOOT_INFO"}, {229, 229, "SEC_TRIM_MULT"}, {230, 230, "SEC_ERASE_MULT"},
    {231, 231, "SEC_FEATURE_SUPPORT"}, {232, 232, "TRIM_MULT"}, {234, 234, "MIN_PERF_DDR_R_8_52"},
    {235, 235, "MIN_PERF_DDR_W_8_52"}, {236, 236, "PWR_CL_200_130"}, {237, 237, "PWR_CL_200_195"},
    {238, 238, "PWR_CL_DDR_52_195"}, {239, 239, "PWR_CL_DDR_52_360"}, {240, 240, "CACHE_FLUSH_POLICY"},
    {241, 241, "INI_TIMEOUT_AP"}, {242, 245, "CORRECTLY_PRG_SECTORS_NUM"}, {246, 246, "BKOPS_STATUS"},
    {247, 247, "POWER_OFF_LONG_TIME"}, {248, 248, "GENERIC_CMD6_TIME"}, {249, 252, "CACHE_SIZE"},
    {253, 253, "PWR_CL_DDR_200_360"}, {254, 261, "FIRMWARE_VERSION"}, {262, 263, "DEVICE_VERSION"},
    {264, 264, "OPTIMAL_TRIM_UNIT_SIZE"}, {265, 265, "OPTIMAL_WRITE_SIZE"}, {266, 266, "OPTIMAL_READ_SIZE"},
    {267, 267, "PRE_EOL_INFO"}, {268, 268, "DEVICE_LIFE_TIME_EST_TYP_A"}, {269, 269, "DEVICE_LIFE_TIME_EST_TYP_B"},
    {270, 301, "VENDOR_PROPRIETARY_HEALTH_REPORT"}, {302, 305, "NUMBER_OF_FW_SECTORS_CORRECTLY_PROGRAMMED"},
    {307, 307, "CMDQ_DEPTH"}, {308, 308, "CMDQ_SUPPORT"}, {486, 486, "BARRIER_SUPPORT"}, {487, 490, "FFU_ARG"},
    {491, 491, "OPERATION_CODES_TIMEOUT"}, {492, 492, "FFU_FEATURES"}, {493, 493, "SUPPORTED_MODES"},
    {494, 494, "EXT_SUPPORT"}, {495, 495, "LARGE_UNIT_SIZE_M1"}, {496, 496, "CONTEXT_CAPABILITIES"},
    {497, 497, "TAG_RES_SIZE"}, {498, 498, "TAG_UNIT_SIZE"}, {499, 499, "DATA_TAG_SUPPORT"},
    {500, 500, "MAX_PACKED_WRITES"}, {501, 501, "MAX_PACKED_READS"}, {502, 502, "BKOPS_SUPPORT"},
    {503, 503, "HPI_FEATURES"}, {504, 504, "S_CMD_SET"}, {505, 505, "EXT_SECURITY_ERR"},
};

// Entry v - 1 holds 100us x 2^v: v = 1 gives 200us and v = 23 gives 838.861s. The timeScale lambda
// does the offset and the range check, so the length of 23 must match its limit.
const char *const kT100us[23] = {"200us", "400us", "800us", "1.6ms", "3.2ms", "6.4ms", "12.8ms", "25.6ms",
                                 "51.2ms", "102.4ms", "204.8ms", "409.6ms", "819.2ms", "1.638s", "3.277s",
                                 "6.554s", "13.107s", "26.214s", "52.429s", "104.858s", "209.715s", "419.430s",
                                 "838.861s"};
// The same doubling from a 100ns base: v = 17 selects entry 16, 100ns x 131072 = 13.107ms.
const char *const kT100ns[23] = {"200ns", "400ns", "800ns", "1.6us", "3.2us", "6.4us", "12.8us", "25.6us",
                                 "51.2us", "102.4us", "204.8us", "409.6us", "819.2us", "1.638ms", "3.277ms",
                                 "6.554ms", "13.107ms", "26.214ms", "52.429ms", "104.858ms", "209.715ms",
                                 "419.430ms", "838.861ms"};
// The same doubling from a 10us base, from 20us at v = 1 to 83.886s at v = 23.
const char *const kT10us[23] = {"20us", "40us", "80us", "160us", "320us", "640us", "1.28ms", "2.56ms",
                                "5.12ms", "10.24ms", "20.48ms", "40.96ms", "81.92ms", "163.8ms", "327.7ms",
                                "655.4ms", "1.31s", "2.621s", "5.243s", "10.486s", "20.972s", "41.943s", "83.886s"};

// Indexed by the class number from performanceClass, in step with both rate tables. Entry 0 is
// empty because performanceText words class 0 without a letter. The letters skip some of the
// alphabet, so they cannot be computed from the index.
const char *const kClassLetters[15] = {"", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "M", "O", "R", "T"};
// Each rate is the register value times 0.3 MB/s: value 8 gives 2.4 and value 160 gives 48.0.
// Entry 0 repeats the 2.4 of class A because it names the threshold that a class 0 device does not
// reach.
const char *const kSdrRates[15] = {"2.4", "2.4", "3.0", "4.5", "6.0", "9.0", "12.0", "15.0",
                                   "18.0", "21.0", "24.0", "30.0", "36.0", "42.0", "48.0"};
// Twice the single data rate entry at the same index; performanceText picks this table for bytes
// 234 and 235.
const char *const kDdrRates[15] = {"4.8", "4.8", "6.0", "9.0", "12.0", "18.0", "24.0", "30.0",
                                   "36.0", "42.0", "48.0", "60.0", "72.0", "84.0", "96.0"};

// Maps a register value to its position in kValues, which is also the index into the letter and
// rate tables. Value 20 gives 4, which is class D. Values between the listed ones, such as 9, give
// -1, and callers must test for that before calling performanceText.
int performanceClass(int v)
{
    static const int kValues[15] = {0, 8, 10, 15, 20, 30, 40, 50, 60, 70, 80, 100, 120, 140, 160};
    for (int i = 0; i < 15; ++i)
        if (kValues[i] == v)
            return i;
    return -1;
}

// Needs cls within 0-14, as it indexes the tables unchecked. Class 4 reads "Class D: Equals
// 6.0MB/s", or 12.0MB/s with ddr set; class 0 names the lowest rate as not reached.
std::string performanceText(int cls, bool ddr)
{
    const char *rate = ddr ? kDdrRates[cls] : kSdrRates[cls];
    if (cls == 0)
        return fmt("not reaching the %sMB/s value", rate);
    return fmt("Class %s: Equals %sMB/s", kClassLetters[cls], rate);
}

// Takes one power class nibble for the 3.6V fields. The table covers 0-14 and 15 is the open-ended
// top class, so the check must come before the lookup. The peak is 100mA above the RMS figure in
// each row: class 5 gives 220mA and 320mA.
std::string p360(int c)
{
    static const int kRms[15] = {100, 120, 150, 180, 200, 220, 250, 300, 350, 400, 450, 500, 600, 700, 800};
    if (c >= 15)
        return "Max RMS Current: >800mA, Max Peak Current: >900mA";
    return fmt("Max RMS Current: %dmA, Max Peak Current: %dmA", kRms[c], kRms[c] + 100);
}

// The 1.95V counterpart of p360. The gap between RMS and peak varies here, 65mA in class 0 but
// 100mA in class 9, so the peaks need a table of their own.
std::string p195(int c)
{
    static const int kRms[15] = {65, 70, 80, 90, 100, 120, 140, 160, 180, 200, 250, 300, 350, 400, 500};
    static const int kPeak[15] = {130, 140, 160, 180, 200, 220, 240, 260, 280, 300, 350, 400, 450, 500, 600};
    if (c >= 15)
        return "Max RMS Current: >500mA, Max Peak Current: >600mA";
    return fmt("Max RMS Current: %dmA, Max Peak Current: %dmA", kRms[c], kPeak[c]);
}

} // namespace

// Searches the spans in order and falls back to "Reserved", so the result is not null for any
// index, negative ones included. It points to a string literal that lives as long as the program
// and must not be freed.
const char *ExtCsdFieldName(int index)
{
    for (const NameRange &r : kExtCsdNames)
        if (index >= r.first && index <= r.last)
            return r.name;
    return "Reserved";
}

// Describes one EXT_CSD byte, where i is the byte index and v its value, expected within 0-255.
// Raw bytes and contiguous groups are dealt with first, and the large switch takes the rest.
// Fields spanning several bytes are shown one byte at a time, because a call sees a single byte.
void DescribeExtCsdWrite(const LineSink &out, int i, int v)
{
    // Indices outside 16-505 produce no text at all. When DescribeSwitchArgument passes such an
    // index, its own access, index and value lines are the whole description.
    if (i < 16 || i > 505)
        return;
    const char *name = ExtCsdFieldName(i);
    // Opens a multi-line entry; the bullets that follow carry the details. The indices listed as
    // tight print the colon straight after the bracket and the others put a space before it, so
    // the choice changes the output text.
    auto header = [&]() {
        const bool tight = i == 16 || i == 17 || i == 32 || i == 33 || i == 36;
        out(fmt(tight ? "%s[%d]:" : "%s[%d] :", name, i));
    };
    auto bullet = [&](const char *label, const std::string &text) { out(fmt(" -%s: %s", label, text.c_str())); };
    // Reports a single bit of v as one of two texts. A case that passes no texts gets "Not set"
    // and "Set".
    auto bit = [&](const char *label, int b, const char *zero = "Not set", const char *one = "Set") {
        bullet(label, ((v >> b) & 1) ? one : zero);
    };
    // The text goes in as an argument, not as the format, so a percent sign inside it is printed
    // as it stands. The life time texts of bytes 268 and 269 depend on this.
    auto plain = [&](const std::string &text) { out(fmt("%s[%d]: %s", name, i, text.c_str())); };
    auto labelled = [&](const char *label, const std::string &text) {
        out(fmt("%s[%d] %s: %s", name, i, label, text.c_str()));
    };
    auto number = [&](const char *label, long long n, const char *unit) {
        out(fmt("%s[%d] %s: %lld %s", name, i, label, n, unit));
    };
    auto raw = [&](int value) { out(fmt("%s[%d]: %Xh", name, i, value)); };
    // For linear units, where the value is a count of scale. The scales passed are nonzero, so n
    // is 0 exactly when v is 0, and that case gets its own wording instead of "0 ms". With scale
    // 300, v = 4 prints 1200 ms.
    auto scaled = [&](const char *label, long long scale, const char *zero, const char *unit) {
        const long long n = (long long)v * scale;
        if (n == 0)
            labelled(label, zero);
        else
            number(label, n, unit);
    };
    // For exponential timeouts. Zero means undefined and has no table entry, hence the v - 1; the
    // limit of 23 keeps the lookup inside the three timeout tables.
    auto timeScale = [&](const char *label, const char *const *table) {
        if (v == 0)
            labelled(label, "Not defined");
        else if (v <= 23)
            labelled(label, table[v - 1]);
        else
            labelled(label, "Reserved");
    };

    // Single bytes shown just as a hex number. This switch and the range test below return early,
    // so a case added further down for one of these indices would not be reached.
    switch (i) {
    case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 35: case 58: case 132:
    case 164: case 165: case 191: case 222: case 497: case 500: case 501:
        raw(v);
        return;
    default: break;
    }
    // Bytes of multi-byte numbers and vendor areas. One byte of SEC_COUNT, for instance, has no
    // meaning by itself, so each is printed raw under the name of its field.
    if ((i >= 64 && i <= 127) || (i >= 136 && i <= 154) || (i >= 157 && i <= 159) || (i >= 212 && i <= 215) ||
        (i >= 242 && i <= 245) || (i >= 249 && i <= 252) || (i >= 254 && i <= 263) || (i >= 270 && i <= 305) ||
        (i >= 487 && i <= 490)) {
        raw(v);
        return;
    }
    // Fifteen context bytes share one layout, and i - 36 numbers them 1-15. With v = 0Fh, bits 1-0
    // give a read/write context, bit 2 turns on Large Unit rules, bits 5-3 give multiplier 2, and
    // bits 7-6 give MODE0.
    if (i >= 37 && i <= 51) {
        out(fmt("%s[%d] %s%d:", name, i, "ID #", i - 36));
        static const char *const kDir[4] = {"Context is closed and is no longer active",
                                            "Configured and activated as a write-only context",
                                            "Configured and activated as a read-only context",
                                            "Configured and activated as a read/write context"};
        bullet("Config direction and activate", kDir[v & 3]);
        bit("Large Unit Context", 2, "Context is not following Large Unit rules", "Context follows Large Unit rules");
        // The multiplier applies only while Large Unit rules are on, so it is left out otherwise.
        // It is stored minus one, which makes a field of 0 mean 1.
        if (v & 4)
            out(fmt(" -%s: %s%d", "Large Unit Multiplier", "The unit is multiplied by ", ((v >> 3) & 7) + 1));
        static const char *const kRel[4] = {"MODE0", "MODE1", "MODE2", "Reserved"};
        bullet("Reliability Mode", kRel[(v >> 6) & 3]);
        return;
    }
    // The single data rate performance bytes. A value that matches no class prints nothing,
    // because performanceText cannot take -1.
    if (i >= 205 && i <= 210) {
        const int c = performanceClass(v);
        if (c >= 0)
            plain(performanceText(c, false));
        return;
    }
    static const char *const kRemoval[4] = {"Erase of the physical memory", "Overwriting annd erase",
                                            "Overwriting with a random character", "Vendor defined"};
    switch (i) {
    // Bits 3-0 list the supported removal types and bits 5-4 select one of them, with the same
    // numbering for both. With v = 19h, bits 0 and 3 list the physical erase and the vendor
    // defined type, and the selection is 1, overwriting and erase.
    case 16: {
        header();
        out(fmt(" -%s:", "Supported Secure Removal Type"));
        bool any = false;
        for (int b = 0; b < 4; ++b)
            if ((v >> b) & 1) {
                out(fmt("  -%s", kRemoval[b]));
                any = true;
            }
        // An empty support mask still gets a line, so that the list heading does not stand alone.
        if (!any)
            out(fmt("  -%s", "Null"));
        bullet("Configure Secure Removal Type", kRemoval[(v >> 4) & 3]);
        return;
    }
    case 17:
        header();
        bit("Manual mode Supported", 0, "Not support by the device", "Support by the device");
        bit("Auto mode Supported", 1, "Not support by the device", "Support by the device");
        bit("Production State Awareness enable", 4, "Disabled", "Enabled");
        bit("Mode", 5, "Manual mode", "Auto mode");
        return;
    case 26:
        plain(v == 0 ? "Success" : v == 0x10 ? "General error" : v == 0x11 ? "Firmware install error"
              : v == 0x12 ? "Error in downloading firmware" : "Reserved");
        return;
    case 29: plain(v == 1 ? "FFU_INSTALL" : v == 2 ? "FFU_ABORT" : "Reserved"); return;
    case 30: plain(v == 0 ? "Normal Mode" : v == 1 ? "FFU Mode" : v == 0x10 ? "Vendor Specific Mode" : "Reserved"); return;
    case 32: header(); bit("FLUSH", 0, "Reset value", "Triggers the flush"); return;
    case 33: header(); bit("CACHE_EN", 0, "Cache is OFF", "Cache is ON"); return;
    // Values above 4 fall outside the table and print nothing, unlike the fields here that fall
    // back to "Reserved".
    case 34: {
        static const char *const k[5] = {"NO_POWER_NOTIFICATION", "POWERED_ON", "POWER_OFF_SHORT", "POWER_OFF_LONG",
                                         "SLEEP_NOTIFICATION"};
        if (v <= 4)
            plain(k[v]);
        return;
    }
    case 36: header(); bit("Error", 0); bit("Indexed Error", 1); return;
    // Two partitions share each byte, the lower-numbered one in the low nibble. For i = 52 and v =
    // 21h, EXT_1 is "System code" and EXT_2 is "Non-persistent". A nibble above 2 gets no bullet,
    // but the raw line printed first still shows it.
    case 52: case 53: {
        raw(v);
        static const char *const k[3] = {"Default", "System code", "Non-persistent"};
        if ((v & 0xF) <= 2)
            bullet(i == 52 ? "EXT_1" : "EXT_3", k[v & 0xF]);
        if (((v >> 4) & 0xF) <= 2)
            bullet(i == 52 ? "EXT_2" : "EXT_4", k[(v >> 4) & 0xF]);
        return;
    }
    case 54:
        header();
        bit("URGENT_BKOPS", 0); bit("DYNCAP_NEEDED", 1); bit("SYSPOOL_EXHAUSTED", 2); bit("PACKED_FAILURE", 3);
        bit("EXTENDED_SECURITY_FAILURE", 4);
        return;
    case 56:
        header();
        bit("DYNCAP_EVENT_EN", 1, "Disable", "Enable"); bit("SYSPOOL_EVENT_EN", 2, "Disable", "Enable");
        bit("PACKED_EVENT_EN", 3, "Disable", "Enable"); bit("EXTENDED_SECURITY_EN", 4, "Disable", "Enable");
        return;
    case 59: if (v <= 1) labelled("Class 6 usage", v ? "Dynamic Capacity" : "Write Protect"); return;
    case 60: scaled("Initialization Time out value", 100, "Not defined", "ms"); return;
    case 61: case 63: if (v <= 1) plain(v ? "4KB" : "512B"); return;
    case 62: if (v <= 1) plain(v ? "Device sector size > 512B" : "Device sector size = 512B"); return;
    case 130: header(); bit("PROGRAM_CID_CSD_DDR_SUPPORT", 0, "Not support DDR", "Support DDR"); return;
    // The top three bits choose the unit and the low five bits the count: 65h is unit 3 with count
    // 5, "5 days". Unit 0 means no period, so the count is ignored.
    case 131: {
        const int unit = (v >> 5) & 7;
        static const char *const kUnits[8] = {"", "months", "weeks", "days", "hours", "minutes", "reserved", "reserved"};
        if (unit == 0)
            labelled("WAKEUP_PERIOD", "infinity");
        else
            number("WAKEUP_PERIOD", v & 0x1F, kUnits[unit]);
        return;
    }
    case 133: {
        static const char *const k[4] = {"NORMAL", "PRE_SOLDERING_WRITES", "PRE_SOLDERING_POST_WRITES",
                                         "AUTO_PRE_SOLDERING"};
        plain(v <= 3 ? k[v] : "Reserved");
        return;
    }
    case 134: header(); bit("SEC_BAD_BLK", 0, "Feature disabled", "All data must be erased"); return;
    case 155: header(); bit("PARTITION_SETTING_COMPLETED", 0, "Not yet", "Yes"); return;
    case 156:
        header();
        bit("ENH_USR", 0, "Default", "Set Enhanced attribute in User Data Area");
        bit("ENH_1", 1, "Default", "In General Purpose partition 1");
        bit("ENH_2", 2, "Default", "In General Purpose partition 2");
        bit("ENH_3", 3, "Default", "In General Purpose partition 3");
        bit("ENH_4", 4, "Default", "In General Purpose partition 4");
        return;
    case 160:
        header();
        bit("PARTITIONING_EN", 0, "obsolete", "Supports partitioning features");
        bit("ENH_ATTRIBUTE_EN", 1, "obsolete", "Support enhanced technological features");
        bit("EXT_ATTRIBUTE_EN", 2, "n/a", "Support extended partitions attribute");
        return;
    case 161: header(); bit("HPI_EN", 0, "Not activated by the host", "Activated by the host"); return;
    case 162: {
        header();
        static const char *const k[4] = {"RST_n is temporarily disabled", "RST_n is permanently enabled",
                                         "RST_n is permanently disabled", "Reserved"};
        bullet("RST_n_ENABLE", k[v & 3]);
        return;
    }
    case 163: header(); bit("ENABLE", 0, "Not support", "Support"); return;
    case 166:
        header();
        bit("HS_CTRL_REL", 0, "obsolete", "WR_DATA_REL in the WR_REL_SET are R/W");
        bit("EN_REL_WR", 2, "obsolete", "supports the enhanced reliable write");
        return;
    case 167:
        header();
        bit("WR_DATA_REL_USR", 0, "Not protect", "Protect"); bit("WR_DATA_REL_1", 1, "Not protect", "Protect");
        bit("WR_DATA_REL_2", 2, "Not protect", "Protect"); bit("WR_DATA_REL_3", 3, "Not protect", "Protect");
        bit("WR_DATA_REL_4", 4, "Not protect", "Protect");
        return;
    // Counts units of 128 Kbytes up to 128: v = 32 gives 4096 Kbytes and v = 128 the maximum of
    // 16384. The reserved range starts at 129.
    case 168:
        if (v == 0)
            labelled("RPMB partition size", "No RPMB partition");
        else if (v >= 129)
            labelled("RPMB partition size", "Reserved");
        else
            number("RPMB partition size", (long long)v * 128, "Kbytes");
        return;
    case 169: header(); bit("Update_Disable", 0, "FW updates enabled", "FW update disabled permanently"); return;
    case 171:
        header();
        bit("US_PWR_WP_EN", 0, "Not applied", "Apply"); bit("US_PERM_WP_EN", 2, "Not applied", "Apply");
        bit("US_PWR_WP_DIS", 3, "Apply", "Disable"); bit("US_PERM_WP_DIS", 4, "Apply", "Disable");
        bit("CD_PERM_WP_DIS", 6, "Permitted to set PERM_WP_PROTECT", "Disable the use of PERM_WP_PROTECT");
        bit("PERM_PSWD_DIS", 7, "Enabled", "Disabled");
        return;
    case 173:
        header();
        bit("B_PWR_WP_EN", 0, "Boot region is not power-on write protected", "Enable Power-On Period write protection");
        // Bit 7 says whether protection is chosen per boot area. The selector bits 1 and 3 are
        // described only when it is set, because they name an area only then.
        if (v & 0x80)
            bit("B_PWR_WP_SEC_SEL", 1, "B_PWR_WP_EN applies to boot Area1 only", "B_PWR_WP_EN applies to boot Area2 only");
        bit("B_PERM_WP_EN", 2, "Boot region is not permanently write protected", "Boot region is permanently write protected");
        if (v & 0x80)
            bit("B_PERM_WP_SEC_SEL", 3, "B_PERM_WP_EN applies to boot Area1 only", "B_PERM_WP_EN applies to boot Area2 only");
        bit("B_PERM_WP_DIS", 4, "Master is permitted to set B_PERM_WP_EN", "Permanently disable the use of B_PERM_WP_EN");
        bit("B_PWR_WP_DIS", 6, "Master is permitted to set B_PWR_WP_EN", "Disable the use of B_PWR_WP_EN");
        bit("B_SEC_WP_SEL", 7);
        return;
    case 174: {
        header();
        static const char *const k1[4] = {"Boot Area 1 is not protected", "Boot Area 1 is Power on protected",
                                          "Boot Area 1 is Permanently Protected", "Reserved"};
        static const char *const k2[4] = {"Boot Area 2 is not protected", "Boot Area 2 is Power on protected",
                                          "Boot Area 2 is Permanently Protected", "Reserved"};
        bullet("B_AREA_1_WP", k1[v & 3]);
        bullet("B_AREA_2_WP", k2[(v >> 2) & 3]);
        return;
    }
    case 175: header(); bit("ENABLE", 0, "Use old erase group size", "Use high-capacity erase unit size"); return;
    // Three fields in one byte: width in bits 1-0, the reset behaviour in bit 2, and the mode in
    // bits 4-3. A value of 0Ah gives x8 width, a reset to x1 after boot, and SDR with High Speed
    // timings.
    case 177: {
        header();
        static const char *const kw[4] = {"x1(sdr) or x4(ddr) bus width", "x4 (sdr/ddr) bus width",
                                          "x8 (sdr/ddr) bus width", "Reserved"};
        static const char *const km[4] = {"SDR + backward compatible timings", "SDR + High Speed timings", "DDR",
                                          "Reserved"};
        bullet("BOOT_BUS_WIDTH", kw[v & 3]);
        bit("RESET_BOOT_BUS_CONDITIONS", 2, "Reset bus width to x1, SDR, backward compatible timings",
            "Retain BOOT_BUS_WIDTH and BOOT_MODE values");
        bullet("BOOT_MODE", km[(v >> 3) & 3]);
        return;
    }
    case 178:
        header();
        bit("PWR_BOOT_CONFIG_PROT", 0, "not enabled", "Disable the change");
        bit("PERM_BOOT_CONFIG_PROT", 4, "not enabled", "Permanently disable the change");
        return;
    // Bits 2-0 select the partition being accessed, bits 5-3 the one used for boot, and bit 6 the
    // acknowledge. So 48h means no boot partition access, boot from partition 1, and the
    // acknowledge sent.
    case 179: {
        header();
        static const char *const ka[8] = {"No access to boot partition", "R/W boot partition 1", "R/W boot partition 2",
                                          "R/W Replay Protected Memory Block (RPMB)",
                                          "Access to General Purpose partition 1", "Access to General Purpose partition 2",
                                          "Access to General Purpose partition 3", "Access to General Purpose partition 4"};
        static const char *const ke[8] = {"Device not boot enabled", "Boot partition 1 enabled for boot",
                                          "Boot partition 2 enabled for boot", "Reserved", "Reserved", "Reserved",
                                          "Reserved", "User area enabled for boot"};
        bullet("PARTITION_ACCESS", ka[v & 7]);
        bullet("BOOT_PARTITION_ENABLE", ke[(v >> 3) & 7]);
        bit("BOOT_ACK", 6, "No boot acknowledge sent", "Boot acknowledge sent during boot operation Bit");
        return;
    }
    case 181:
        plain(v == 0 ? "Erased memory range shall be \u2018""0\u2019" : v == 1 ? "Erased memory range shall be \u2018""1\u2019"
                                                                              : "Reserved");
        return;
    // Bit 7 adds a line of its own, and the width lookup masks it off. Thus 86h prints the strobe
    // line and then entry 6, the 8 bit dual data rate bus.
    case 183: {
        if (v & 0x80)
            out(fmt("%s[%d]: STROB_Enhanced", name, i));
        static const char *const k[8] = {"1 bit data bus", "4 bit data bus", "8 bit data bus", "Reserved", "Reserved",
                                         "4 bit data bus (dual data rate)", "8 bit data bus (dual data rate)", "Reserved"};
        plain(k[v & 7]);
        return;
    }
    // The low nibble is the timing and the high nibble the driver strength: 13h gives HS400 with
    // strength 1h. A timing above 3 has no name and its bullet is skipped, while the strength is
    // still shown.
    case 185: {
        header();
        static const char *const k[4] = {"backwards compatibility", "High Speed", "HS200", "HS400"};
        if ((v & 0xF) <= 3)
            bullet("Timing Interface", k[v & 0xF]);
        out(fmt(" -%s: %Xh", "Select Device Strength", (v >> 4) & 0xF));
        return;
    }
    case 187: raw(v & 0xF); return;
    case 189: labelled("MMC Revision", v == 0 ? "v4.0" : "Reserved"); return;
    case 192: {
        static const char *const k[9] = {"Revision 1.0 (for MMC v4.0)", "Revision 1.1 (for MMC v4.1)",
                                         "Revision 1.2 (for MMC v4.2)", "Revision 1.3 (for MMC v4.3)",
                                         "Revision 1.4 (Obsolete)", "Revision 1.5 (for MMC v4.41)",
                                         "Revision 1.6 (for MMC v4.5, v4.51)", "Revision 1.7 (for MMC v5.0)",
                                         "Revision 1.8 (for MMC v5.1)"};
        if (v <= 8)
            plain(k[v]);
        return;
    }
    case 194: {
        static const char *const k[3] = {"CSD version No. 1.0", "CSD version No. 1.1", "CSD version No. 1.2"};
        if (v <= 2)
            plain(k[v]);
        return;
    }
    // Each set bit is a separate capability, so one byte can give several bullets: 57h has bits 0,
    // 1, 2, 4 and 6 set and prints five. Zero returns before the header, which would otherwise
    // stand alone.
    case 196: {
        if (v == 0)
            return;
        header();
        static const char *const k[8] = {
            "High-Speed eMMC @ 26MHz - at rated device voltage(s)", "High-Speed eMMC @ 52MHz - at rated device voltage(s)",
            "High-Speed Dual Data Rate eMMC @ 52MHz - 1.8V or 3V I/O", "High-Speed Dual Data Rate eMMC @ 52MHz - 1.2V I/O",
            "HS200 Single Data Rate eMMC @ 200 MHz - 1.8V I/O", "HS200 Single Data Rate eMMC @ 200 MHz - 1.2V I/O",
            "HS400 Dual Data Rate eMMC @ 200MHz \u2013 1.8V I/O", "HS400 Dual Data Rate eMMC @ 200MHz \u2013 1.2V I/O"};
        for (int b = 0; b < 8; ++b)
            if ((v >> b) & 1)
                bullet("Device Type", k[b]);
        return;
    }
    // Collects the supported types on one line, so v = 3 ends in "Type0 Type1 ". The early return
    // avoids a label with nothing after it.
    case 197: {
        if ((v & 0xF) == 0)
            return;
        std::string l = fmt("%s[%d] %s: ", name, i, "Support");
        for (int b = 0; b < 4; ++b)
            if ((v >> b) & 1)
                l += fmt("Type%d ", b);
        out(l);
        return;
    }
    case 198: case 199: scaled("Time", 10, "Not defined", "ms"); return;
    // Each power class byte holds two classes, the 8-bit bus in the high nibble and the 4-bit bus
    // in the low one. The groups differ only in the current table: these bytes use the 1.95V one
    // and the next group the 3.6V one.
    case 200: case 201: case 238:
        header(); bullet("8bit bus", p195((v >> 4) & 0xF)); bullet("4bit bus", p195(v & 0xF));
        return;
    case 202: case 203: case 236: case 237: case 239: case 253:
        header(); bullet("8bit bus", p360((v >> 4) & 0xF)); bullet("4bit bus", p360(v & 0xF));
        return;
    case 216: timeScale("timeout", kT10us); return;
    case 217: timeScale("Sleep/Awake Timeout", kT100ns); return;
    case 218: case 491: timeScale("timeout", kT100us); return;
    // The current is 2^v uA for v within 1-13, so v = 7 gives 128 uA. Zero has to be caught first,
    // as the shift would turn it into 1 uA.
    case 219: case 220:
        if (v == 0)
            labelled("Sleep current", "Not defined");
        else if (v >= 14)
            labelled("Sleep current", "Reserved");
        else
            number("Sleep current", 1ll << v, "uA");
        return;
    case 221:
        if (v == 0)
            labelled("Write protect group size", "No support");
        else
            number("Write protect group size", v, "high-capacity erase unit size");
        return;
    case 223: scaled("Erase Timeout", 300, "No support", "ms"); return;
    case 224: scaled("Erase Unit Size", 524288, "No support", "bytes"); return;
    // The size doubles from 512 bytes at v = 1 to 65536 bytes at v = 8. The tests for 0 and for 9
    // and above also keep the shift count within 0-7.
    case 225:
        if (v == 0)
            labelled("Super-page size", "Not defined");
        else if (v >= 9)
            labelled("Super-page size", "Reserved");
        else
            number("Super-page size", 512ll << (v - 1), "bytes");
        return;
    case 226: scaled("Boot Partition size", 128, "No boot partition available", "Kbytes"); return;
    case 228:
        header();
        bit("ALT_BOOT_MODE", 0, "not support", "support"); bit("DDR_BOOT_MODE", 1, "not support", "support");
        bit("HS_BOOT_MODE", 2, "not support", "support");
        return;
    // The real timeout is also multiplied by ERASE_TIMEOUT_MULT, which is byte 223 and not
    // available in this call. The text therefore keeps it as a symbolic factor: v = 17 prints
    // "ERASE_TIMEOUT_MULT x 5100 ms".
    case 229: case 230: {
        const char *label = i == 229 ? "Secure TRIM Timeout" : "Secure Erase Timeout";
        if (v == 0)
            labelled(label, "Not defined");
        else
            out(fmt("%s[%d] %s: %s %d %s", name, i, label, "ERASE_TIMEOUT_MULT x", v * 300, "ms"));
        return;
    }
    case 231:
        header();
        bit("SECURE_ER_EN (R)", 0, "not supported", "supported"); bit("SEC_BD_BLK_EN (R)", 2, "not supported", "supported");
        bit("SEC_GB_CL_EN (R)", 4, "not supported", "supported"); bit("SEC_SANITIZE", 6, "not supported", "supported");
        return;
    case 232: scaled("TRIM Timeout", 300, "Not defined", "ms"); return;
    // The same class lookup as bytes 205-210, but worded with the dual data rate table.
    case 234: case 235: {
        const int c = performanceClass(v);
        if (c >= 0)
            plain(performanceText(c, true));
        return;
    }
    case 241: scaled("Max. timeout", 100, "Not defined", "ms"); return;
    case 246: {
        static const char *const k[4] = {"No operations required", "Operations outstanding (non critical)",
                                         "Operations outstanding (performance being impacted)",
                                         "Operations outstanding (critical)"};
        labelled("OUTSTANDING", k[v & 3]);
        return;
    }
    case 247: case 248: scaled("Max. timeout", 10, "Not defined", "ms"); return;
    case 264: {
        if (v == 0) {
            plain("Not defined");
        } else if (v >= 21) {
            plain("Reserved");
        } else {
            // The size doubles from 4KB at v = 1. It is a power of two, so the divisions below
            // leave no remainder: v = 9 gives 1024, shown as 1MB, and v = 20 gives 2097152, shown
            // as 2GB.
            const long long kb = 4ll << (v - 1);
            if (kb >= 1048576)
                out(fmt("%s[%d]: %lld%s", name, i, kb / 1048576, "GB"));
            else if (kb >= 1024)
                out(fmt("%s[%d]: %lld%s", name, i, kb / 1024, "MB"));
            else
                out(fmt("%s[%d]: %lld%s", name, i, kb, "KB"));
        }
        return;
    }
    case 265: case 266:
        if (v == 0)
            plain("Not defined");
        else
            out(fmt("%s[%d]: %d%s", name, i, v * 4, "KB"));
        return;
    case 267: {
        static const char *const k[4] = {"Not defined", "Normal", "Warning", "Urgent"};
        plain(v <= 3 ? k[v] : "Reserved");
        return;
    }
    // Each step from 1 to 10 stands for a tenth of the device life: v = 3 prints "20% -30%". The
    // percent signs are doubled only in the text that passes through fmt as a format; the other
    // texts reach plain as they are.
    case 268: case 269:
        if (v == 0)
            plain("Not defined");
        else if (v == 1)
            plain("0% - 10% device life time used");
        else if (v <= 10)
            plain(fmt("%d%% -%d%% device life time used", (v - 1) * 10, v * 10));
        else if (v == 11)
            plain("Exceeded maximum estimated time");
        else
            plain("Reserved");
        return;
    case 492:
        header(); out(fmt("%s: %s", "SUPPORTED_MODE_OPERATION_CODES", (v & 1) ? "Device support this field" : "Device does not support this field"));
        return;
    case 493:
        header();
        out(fmt("%s: %s", "FFU", (v & 1) ? "Supported by the device" : "Not supported by the device"));
        out(fmt("%s: %s", "VSM", (v & 2) ? "Supported by the device" : "Not supported by the device"));
        return;
    case 494:
        header(); out(fmt(" -%s: %d", "System code", v & 1)); out(fmt(" -%s: %d", "Non-persistent", (v >> 1) & 1));
        return;
    // The register holds the size minus one, so 0 means 1 MB.
    case 495: number("Large Unit size", v + 1, "MB"); return;
    case 496:
        header(); out(fmt(" -%s: %d", "MAX_CONTEXT_ID", v & 0xF));
        out(fmt(" -%s: %d", "LARGE_UNIT_MAX_MULTIPLIER_M1", (v >> 4) & 7));
        return;
    // The size is written as a power, not as a number, because v can be far larger than any shift
    // count an integer allows.
    case 498: out(fmt("%s[%d] %s: 2^%d %s", name, i, "Tag Unit Size", v, "sector size")); return;
    case 499: header(); bit("SYSTEM_DATA_TAG_SUPPORT", 0, "not supported", "supported"); return;
    case 502: header(); bit("SUPPORTED", 0, "Obsolete", "BKOPS_STATUS, BKOPS_EN, BKOPS_START and URGENT_BKOPS"); return;
    case 503:
        header();
        bit("HPI_SUPPORT", 0, "Obsolete", "HPI mechanism supported");
        bit("HPI_IMPLEMENTATION", 1, "HPI mechanism implementation based on CMD13",
            "HPI mechanism implementation based on CMD12");
        return;
    case 504:
        header();
        for (int b = 0; b <= 4; ++b)
            if ((v >> b) & 1)
                out(fmt(" -Bit%d: %s", b, b == 0 ? "Standard MMC" : "Allocated by MMCA"));
        return;
    case 505: header(); bit("SEC_INVALID_COMMAND_PARAMETERS", 0); bit("ACCESS_DENIED", 1); return;
    // Named bytes without a case, such as 31 or 55, end here without a line.
    default: return;
    }
}

// Splits a CMD6 argument. 03B70200h gives access 3 (Write Byte), index B7h = 183 and value 02h,
// which DescribeExtCsdWrite then explains as "8 bit data bus".
void DescribeSwitchArgument(const LineSink &out, const uint8_t b[4])
{
    const uint32_t arg = word32(b);
    // The index has eight bits, so at most byte 255 can be reached from here. The descriptions of
    // higher bytes serve callers that pass an index to DescribeExtCsdWrite directly.
    const int a = int((arg >> 24) & 3), i = int((arg >> 16) & 0xFF), v = int((arg >> 8) & 0xFF);
    static const char *const kAccess[4] = {"Command Set", "Set Bits", "Clear Bits", "Write Byte"};
    out(fmt("%s %Xh, %s", "[25:24] Access:", a, kAccess[a]));
    // Access 0 selects a command set and uses only bits 2-0. The index and value have no meaning
    // then, so they are not passed on.
    if (a != 0) {
        out(fmt("%s %Xh (%d)", "[23:16] Index:", i, i));
        out(fmt("%s %Xh", "[15:8] Value:", v));
        DescribeExtCsdWrite(out, i, v);
    } else {
        out(fmt("%s %Xh", "[2:0] Cmd Set:", arg & 7));
    }
}

// Lays out the 32-bit argument b by command number. A command without a case emits nothing, so the
// caller cannot count on getting a line. The lambdas below fix the number style of each line; only
// the 16-bit fields follow style.radix, and the rest have a fixed base.
void DescribeArgument(const LineSink &out, const ValueStyle &style, const uint8_t b[4], int command)
{
    const uint32_t arg = word32(b);
    // Prints the upper half of the argument, used for both RCA and DSR. An argument of 00010000h
    // reads "0001h" with radix 0 and "0000000000000001b" with any other radix.
    auto sixteen = [&](const char *label) {
        const uint32_t v = arg >> 16;
        if (style.radix == 0) {
            out(fmt("%s %04Xh", label, v));
        } else {
            char bits[17];
            for (int k = 0; k < 16; ++k)
                bits[k] = ((v >> (15 - k)) & 1) ? '1' : '0';
            // The loop fills just the 16 digits, and the %s below needs this terminator.
            bits[16] = 0;
            out(fmt("%s %sb", label, bits));
        }
    };
    auto rca = [&]() { sixteen("Bit[31:16] RCA:"); };
    auto dec = [&](const char *label, long long v) { out(fmt("%s %lld", label, v)); };
    auto hex = [&](const char *label, uint32_t v) { out(fmt("%s %Xh", label, v)); };
    auto txt = [&](const char *label, const char *v) { out(fmt("%s %s", label, v)); };
    switch (command) {
    case 1: WriteOcr(out, b); return;
    case 3: case 7: case 9: case 10: case 15: case 55: rca(); return;
    case 4: sixteen("Bit[31:16] DSR:"); return;
    case 5:
        rca();
        out((arg >> 15) & 1 ? "[15] Sleep/Awake: Sleep" : "[15] Sleep/Awake: Awake");
        return;
    case 6: DescribeSwitchArgument(out, b); return;
    // The RCA is listed only together with a set HPI bit; an argument with bit 0 clear gives no
    // lines.
    case 12:
        if (arg & 1) {
            rca();
            out("[0] HPI: set");
        }
        return;
    case 13:
        rca();
        if (!((arg >> 15) & 1))
            out("[15] SQS: 0");
        out(arg & 1 ? "[0] HPI: set" : "[0] HPI: not set");
        return;
    case 16: dec("[31:0] Block length:", arg); return;
    case 17: case 18: case 24: case 25: case 28: case 29: case 35: case 36: hex("[31:0] Data address:", arg); return;
    // Bit 30 decides how the upper bits are read. A packed command shows only its block count,
    // while a non-packed one also has flags and a context ID. So 80000008h is a non-packed
    // reliable write of 8 blocks.
    case 23:
        if ((arg >> 30) & 1) {
            out("[30] Packed");
            dec("[15:0] Number of block:", arg & 0xFFFF);
        } else {
            dec("[31] Reliable Wr request:", (arg >> 31) & 1);
            out("[30] non-Packed");
            dec("[29] Tag request:", (arg >> 29) & 1);
            dec("[28:25] Context ID:", (arg >> 25) & 0xF);
            dec("[24] Forced programming:", (arg >> 24) & 1);
            dec("[15:0] Number of block:", arg & 0xFFFF);
        }
        return;
    case 30: case 31: hex("[31:0] Wr protect Dat addr:", arg); return;
    case 38:
        dec("[31] Secure request:", (arg >> 31) & 1);
        dec("[15] Force Garbage Collect request:", (arg >> 15) & 1);
        dec("[1] Discard Enable:", (arg >> 1) & 1);
        dec("[0] Identify Wr Blocks for Erase:", arg & 1);
        return;
    case 39:
        rca();
        dec("[15] register write flag:", (arg >> 15) & 1);
        hex("[14:8] register address:", (arg >> 8) & 0x7F);
        hex("[7:0] register data:", arg & 0xFF);
        return;
    // The parameters of a queued task. 40050010h has bit 30 set for a read, task ID 5 in bits
    // 20-16 and 10h blocks; the ID and the count are printed in hex.
    case 44:
        dec("[31] Reliable Wr Request:", (arg >> 31) & 1);
        txt("[30] DD:", (arg >> 30) & 1 ? "read" : "write");
        dec("[29] Tag request:", (arg >> 29) & 1);
        hex("[28:25] Context ID:", (arg >> 25) & 0xF);
        dec("[24] Forced Programming:", (arg >> 24) & 1);
        txt("[23] Priority:", (arg >> 23) & 1 ? "high" : "simple");
        hex("[20:16] Task ID:", (arg >> 16) & 0x1F);
        hex("[15:0] Number of Blocks:", arg & 0xFFFF);
        return;
    case 45: dec("[31:0] Start block address:", int32_t(arg)); return;
    case 46: case 47: dec("[20:16] Task ID:", (arg >> 16) & 0x1F); return;
    // Op-code 2 discards a single task, so the ID in bits 20-16 is shown with it. Any other
    // op-code gets the entire-queue text without an ID.
    case 48:
        if ((arg & 0xF) == 2)
            out(fmt("%s %s %d", "[20:16] Task ID:", "Discard ID", int((arg >> 16) & 0x1F)));
        else
            out(fmt("%s %s", "[3:0] TM op-code", "Discard entire queue:"));
        return;
    case 53: case 54:
        hex("[31:16] Security Protocol Specific:", arg >> 16);
        hex("[15:8] Security Protocol:", (arg >> 8) & 0xFF);
        return;
    case 56: out(arg & 1 ? "[0] RD/WR: Host read block data" : "[0] RD/WR: Host wirte block data"); return;
    default: return;
    }
}

// Prints the status fields that apply to the given command, so the same status word can give
// different lines after different commands. The caller has to supply the command that the response
// belongs to.
void WriteCardStatus(const LineSink &out, const uint8_t b[4], int command)
{
    // One mask per command number, with bit n set when the status field at bit n is to be listed.
    // A zero entry, such as CMD11, silences the command. Bit 7, SWITCH_ERROR, is set only for
    // CMD6, and bit 24, LOCK_UNLOCK_FAILED, only for CMD42.
    static const uint32_t kMask[64] = {
        0x02981F40, 0x00C80000, 0x00C80000, 0x02D81F40, 0x02D81F40, 0x02D83F40, 0x02D83FC0, 0x02D83F40,
        0x02D83F40, 0x02D83F40, 0x02D83F40, 0,          0x02D81F40, 0x02D81F40, 0x02D83F40, 0x02983F40,
        0x22D83F40, 0xE2F83F40, 0xE2F83F40, 0x02D83F40, 0,          0x02F83F40, 0,          0x02D83F40,
        0xE2D83F40, 0xE2D83F40, 0x02D93F40, 0x02D93F40, 0x82D83F40, 0x82D83F40, 0x9AD83F40, 0,
        0,          0,          0,          0x9AD81F40, 0x12D81F40, 0,          0x02D89F40, 0x02D83F40,
        0x02D83F40, 0,          0x03D83F40, 0,          0,          0,          0,          0,
        0,          0,          0,          0,          0,          0xE2F83F40, 0xE2D83F40, 0x02983F60,
        0x02D83F60, 0,          0,          0,          0,          0,          0,          0,
    };
    // One status bit and its two texts. An entry without a label stands for the four-bit
    // CURRENT_STATE field, which the loop formats separately.
    struct Field {
        int bit;
        const char *label, *zero, *one;
    };
    // The order here is the order of the output, from the highest bit down. A mask bit without an
    // entry in this table has no effect.
    static const Field kFields[] = {
        {31, "[31] ADDRESS_OUT_OF_RANGE:", "no error", "error"},
        {30, "[30] ADDRESS_MISALIGN:", "no error", "error"},
        {29, "[29] BLOCK_LEN_ERROR:", "no error", "error"},
        {28, "[28] ERASE_SEQ_ERROR:", "no error", "error"},
        {27, "[27] ERASE_PARAM:", "no error", "error"},
        {26, "[26] WP_VIOLATION:", "no error", "error"},
        {25, "[25] DEVICE_IS_LOCKED:", "Device unlocked", "Device locked"},
        {24, "[24] LOCK_UNLOCK_FAILED:", "no error", "error"},
        {23, "[23] COM_CRC_ERROR:", "no error", "error"},
        {22, "[22] ILLEGAL_COMMAND:", "no error", "error"},
        {21, "[21] DEVICE_ECC_FAILED:", "success", "failure"},
        {20, "[20] CC_ERROR:", "no error", "error"},
        {19, "[19] ERROR:", "no error", "error"},
        {16, "[16] CID/CSD_OVERWRITE:", "no error", "error"},
        {15, "[15] WP_ERASE_SKIP:", "not protected", "protected"},
        {13, "[13] ERASE_RESET:", "cleared", "set"},
        {12, nullptr, nullptr, nullptr},
        {8, "[8] READ_FOR_DATA:", "not ready", "ready"},
        {7, "[7] SWITCH_ERROR:", "no error", "switch error"},
        {6, "[6] EXCEPTION_EVENT:", "no event", "an exception event has occurred"},
        {5, "[5] APP_CMD:", "Disabled", "Enabled"},
    };
    // Indexed by the whole four-bit state, so all 16 values need an entry, the reserved ones
    // included.
    static const char *const kStates[16] = {"Idle", "Ready", "Ident", "Stby", "Tran", "Data", "Rcv", "Prg",
                                            "Dis", "Btst", "Slp", "Reserved", "Reserved", "Reserved", "Reserved",
                                            "Reserved"};
    // The mask table has exactly 64 entries, and this keeps an unknown or negative command number
    // from indexing outside it.
    if (command < 0 || command > 63)
        return;
    const uint32_t status = word32(b), mask = kMask[command];
    for (const Field &f : kFields) {
        if (!((mask >> f.bit) & 1))
            continue;
        // This test must come before the general output, which would pass the null label and texts
        // to %s. With a status of 00000900h, bits 12-9 give 4, "Tran", and bit 8 adds "ready".
        if (!f.label) {
            out(fmt("%s %s", "[12:9] CURRENT_STATE:", kStates[(status >> 9) & 0xF]));
            continue;
        }
        out(fmt("%s %s", f.label, ((status >> f.bit) & 1) ? f.one : f.zero));
    }
}

// Serves the OCR register and, through DescribeArgument, the argument of CMD1. C0FF8080h passes
// the check below and reads as power up OK, sector mode and dual voltage.
void WriteOcr(const LineSink &out, const uint8_t b[4])
{
    const uint32_t ocr = word32(b);
    // Only a word whose bits 23-8 are FF80h is described. Any other voltage pattern, an all-zero
    // argument included, returns without a line.
    if (((ocr >> 16) & 0xFF) != 0xFF || ((ocr >> 8) & 0xFF) != 0x80)
        return;
    out((ocr >> 31) & 1 ? "Bit[31] OCR register power up OK" : "Bit[31] OCR register power up busy");
    // Only 0 and 2 have a meaning, byte and sector mode; 1 and 3 are reported as reserved.
    const uint32_t access = (ocr >> 29) & 3;
    out(access == 2 ? "Bit[30:29] Access mode: sector mode"
                    : access == 0 ? "Bit[30:29] Access mode: byte mode" : "Bit[30:29] Reserved");
    out((ocr >> 7) & 1 ? "Bit[7] Dual voltage Multimedia card & eMMC" : "Bit[7] High voltage Multimedia card");
}

// Decodes the card identification from 16 bytes, with r[0] holding bits 127-120. The last byte,
// r[15], is not read. Only MID, CBX and OID follow the caller's number style; the other fields
// have a fixed format.
void WriteCid(const LineSink &out, const ValueStyle &style, const uint8_t r[16])
{
    // The buffer starts out as an empty string, so building the std::string from it is valid
    // whatever the formatter writes.
    auto inR = [&](uint32_t v) {
        char t[128] = "";
        FormatValueDefault(style.flags, v, style.radix == 0 ? 0 : 3, 8, t, sizeof t);
        return std::string(t);
    };
    static const char *const kCbx[4] = {"Device", "BGA", "POP", "Reserved"};
    out(fmt("%s %s", "[127:120] MID:", inR(r[0]).c_str()));
    out(fmt("%s %s, ", "[113:112] CBX:", inR(r[1] & 3).c_str()) + kCbx[r[1] & 3]);
    out(fmt("%s %s", "[111:104] OID:", inR(r[2]).c_str()));
    // The six name bytes appear twice, first in hex and then as text in brackets. Bytes outside
    // the printable ASCII range become dots in the text, and the hex part still shows their real
    // value.
    std::string pnm = "[103:56] PNM: ";
    for (int i = 3; i <= 8; ++i)
        pnm += fmt(i < 8 ? "%02X " : "%02X", r[i]);
    pnm += " [";
    for (int i = 3; i <= 8; ++i)
        pnm += (r[i] >= 0x20 && r[i] < 0x7F) ? char(r[i]) : '.';
    pnm += "]";
    out(pnm);
    out(fmt("%s %d.%d", "[55:48] PRV:", r[9] >> 4, r[9] & 0xF));
    out(fmt("%s %02X %02X %02X %02X", "[47:16] PSN:", r[10], r[11], r[12], r[13]));
    static const char *const kMonths[16] = {"Error!", "January", "February", "March", "April", "May", "June",
                                            "July", "August", "September", "October", "November", "December",
                                            "Error!", "Error!", "Error!"};
    // The four-bit year counts from 1997, but the values 0-12 are used again from 2013. The CID
    // alone does not tell which applies, so both years are given. For r[14] = 5Ah this prints May
    // and "2007 or 2023", while 13-15 can only mean 2010-2012.
    const int year = r[14] & 0xF;
    std::string y;
    if (year <= 12)
        y = fmt("%d or %d", 1997 + year, 2013 + year);
    else
        y = fmt("%d", 1997 + year);
    out(fmt("%s %s %s ", "[15:8] MDT:", kMonths[r[14] >> 4], y.c_str()));
}

// Decodes the card-specific data from 16 bytes laid out as field expects. Values are shown field
// by field from the top bit down; C_SIZE and C_SIZE_MULT stay raw and no capacity is worked out
// from them.
void WriteCsd(const LineSink &out, const uint8_t r[16])
{
    auto line = [&](const char *label, const char *text) { out(fmt("%s %s", label, text)); };
    static const char *const kStructure[4] = {"CSD version No. 1.0", "CSD version No. 1.1", "CSD version No. 1.2",
                                              "Version is coded in EXT_CSD"};
    line("[127:126] CSD_STRUCTURE:", kStructure[field(r, 127, 126)]);
    const uint32_t spec = field(r, 125, 122);
    line("[125:122] SPEC_VERS:", spec <= 3 ? "Allocated by MMCA" : spec == 4 ? "Version 4.1 4.2 4.3" : "Reserved");
    static const double kTaacMant[16] = {0, 1.0, 1.2, 1.3, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 7.0, 8.0};
    // The three-bit unit is split into a multiplier and a unit name. For a TAAC byte of 27h, tm =
    // 4 gives 1.5 and tu = 7 gives 10 ms, so the line shows 15.0ms.
    static const int kTaacMul[8] = {1, 10, 100, 1, 10, 100, 1, 10};
    static const char *const kTaacUnit[8] = {"ns", "ns", "ns", "us", "us", "us", "ms", "ms"};
    const uint32_t tm = field(r, 118, 115), tu = field(r, 114, 112);
    // Mantissa 0 is a reserved code, and the product would otherwise show up as a time of 0.0.
    if (tm == 0)
        out(fmt("%s unknown", "[119:112] TAAC:"));
    else
        out(fmt("%s %.1f%s", "[119:112] TAAC:", kTaacMant[tm] * kTaacMul[tu], kTaacUnit[tu]));
    out(fmt("%s %d%s", "[111:104] NSAC:", int(field(r, 111, 104)), "Clk cycle"));
    // Close to kTaacMant but not equal: entry 6 is 2.6 instead of 2.5 and entry 11 is 5.2 instead
    // of 5.0, so the two tables cannot be merged. A TRAN_SPEED byte of 32h takes entry 6 times 10
    // MHz and prints 26.0MHz.
    static const double kSpeedMant[16] = {0, 1.0, 1.2, 1.3, 1.5, 2.0, 2.6, 3.0, 3.5, 4.0, 4.5, 5.2, 5.5, 6.0, 7.0, 8.0};
    static const int kSpeedMul[4] = {100, 1, 10, 100};
    static const char *const kSpeedUnit[4] = {"KHz", "MHz", "MHz", "MHz"};
    const uint32_t sm = field(r, 102, 99), su = field(r, 98, 96);
    if (sm == 0 || su >= 4)
        out(fmt("%s unknown", "[103:96] TRAN_SPEED:"));
    else
        out(fmt("%s %.1f%s", "[103:96] TRAN_SPEED:", kSpeedMant[sm] * kSpeedMul[su], kSpeedUnit[su]));
    // Each of the 12 bits stands for one command class. For 8F5h the first line lists classes 0,
    // 2, 4, 5, 6 and 7, and a second line holds class 11.
    const uint32_t ccc = field(r, 95, 84);
    std::string cl = "[95:84] CCC: ";
    int onLine = 0;
    bool firstLine = true;
    for (int c = 0; c < 12; ++c) {
        if (!((ccc >> c) & 1))
            continue;
        if (onLine > 0)
            cl += ", ";
        cl += fmt("class %d", c);
        ++onLine;
        // Breaks the list after six classes. Resetting onLine keeps the second line from starting
        // with a comma, and at most six classes can remain, so one break is enough.
        if (onLine == 6 && firstLine) {
            out(cl);
            cl.clear();
            onLine = 0;
            firstLine = false;
        }
    }
    // With exactly six classes the text is empty after the break, and this prevents a blank line.
    // With no class set, the label is still there and is printed by itself.
    if (!cl.empty())
        out(cl);
    // The length is stored as an exponent, so 9 means 512 bytes. Code 15 is an extension marker
    // and must not be shifted into a size.
    auto blockLength = [&](const char *label, uint32_t v) {
        if (v == 15)
            line(label, "Extension");
        else
            out(fmt("%s %d%s", label, 1 << v, "Bytes"));
    };
    blockLength("[83:80] READ_BL_LEN:", field(r, 83, 80));
    line("[79:79] READ_BL_PARTIAL:", field(r, 79, 79) ? "1" : "0");
    line("[78:78] WRITE_BLK_MISALIGN:", field(r, 78, 78) ? "allowed" : "invalid");
    line("[77:77] READ_BLK_MISALIGN:", field(r, 77, 77) ? "allowed" : "invalid");
    line("[76:76] DSR_IMP:", field(r, 76, 76) ? "Implemented" : "Not implemented");
    out(fmt("%s %d", "[73:62] C_SIZE:", int(field(r, 73, 62))));
    static const char *const kMin[8] = {"0.5mA", "1mA", "5mA", "10mA", "25mA", "35mA", "60mA", "100mA"};
    static const char *const kMax[8] = {"1mA", "5mA", "10mA", "25mA", "35mA", "45mA", "80mA", "200mA"};
    line("[61:59] VDD_R_CURR_MIN:", kMin[field(r, 61, 59)]);
    line("[58:56] VDD_R_CURR_MAX:", kMax[field(r, 58, 56)]);
    line("[55:53] VDD_W_CURR_MIN:", kMin[field(r, 55, 53)]);
    line("[52:50] VDD_W_CURR_MAX:", kMax[field(r, 52, 50)]);
    out(fmt("%s %d", "[49:47] C_SIZE_MULT:", int(field(r, 49, 47))));
    out(fmt("%s %d", "[46:42] ERASE_GRP_SIZE:", int(field(r, 46, 42))));
    out(fmt("%s %d", "[41:37] ERASE_GRP_MULT:", int(field(r, 41, 37))));
    // Stored minus one, so a field of 0 means one erase group and takes the singular wording.
    const uint32_t wp = field(r, 36, 32);
    out(fmt("%s %d%s", "[36:32] WP_GRP_SIZE:", int(wp + 1), wp == 0 ? "erase group" : "erase groups"));
    line("[31:31] WP_GRP_ENABLE:", field(r, 31, 31) ? "Enable" : "Disable");
    static const char *const kEcc[4] = {"None", "BCH(542,512)", "reserved", "reserved"};
    line("[30:29] DEFAULT_ECC:", kEcc[field(r, 30, 29)]);
    // The write time is a power-of-two multiple of the read time: a field of 2 prints 4.
    out(fmt("%s %d", "[28:26] R2W_FACTOR:", 1 << field(r, 28, 26)));
    blockLength("[25:22] WRITE_BL_LEN:", field(r, 25, 22));
    line("[21:21] WRITE_BL_PARTIAL:", field(r, 21, 21) ? "1" : "0");
    line("[16:16] CONTENT_PROT_APP:", field(r, 16, 16) ? "Support" : "Not support");
    const uint32_t group = field(r, 15, 15);
    out(fmt("%s %d", "[15:15] FILE_FORMAT_GRP:", int(group)));
    line("[14:14] COPY:", field(r, 14, 14) ? "Copied" : "Original");
    line("[13:13] PERM_WRITE_PROTECT:", field(r, 13, 13) ? "1" : "0");
    line("[12:12] TMP_WRITE_PROTECT:", field(r, 12, 12) ? "1" : "0");
    static const char *const kFormat[4] = {"Hard disk-like file system with partition table",
                                           "DOS FAT with boot only(no partition table)", "Universal File Format",
                                           "Others / Unknown"};
    // The format names hold only while FILE_FORMAT_GRP is 0. With the group bit set, all four
    // codes are reserved and the table is not consulted.
    line("[11:10] FILE_FORMAT:", group ? "Reserved" : kFormat[field(r, 11, 10)]);
    line("[9:8] ECC:", kEcc[field(r, 9, 8)]);
}

} // namespace mmc
