// The SVID tables (commands, acknowledges, registers), the VID-to-voltage rules and the labels
// the host draws over each record.
#include "plugins/dec_svid/SvidDecoder.h"

#include "plugins/framework/format/DecimalText.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <cstring>

namespace Svid {

// Indexed by command code. The command field has five bits and can reach 31, so a reader must
// check for values below 20 first, as LabelText does.
const char *const kCommandNames[20] = {
    "Extended(00h)",          "SetVID-fast(01h)",       "SetVID-slow(02h)",      "SetVID-Decay(03h)",
    "SetPS(04h)",             "SetRegADR(05h)",         "SetRegDAT(06h)",        "GetReg(07h)",
    "Test Mode(08h)",         "SetWP(09h)",             "SetRegAddr_Vendor(0Ah)", "SetRegData_Vendor(0Bh)",
    "GetReg_Vendor(0Ch)",     "GetReg_PktPecent(0Dh)",  "GetReg_PktAlert(0Eh)",  "GetReg_PktBad(0Fh)",
    "GetReg_VrEvent(10h)",    "SetRegAddr_TestCfg(11h)", "SetRegData_TestCfg(12h)", "GetReg_TestCfg(13h)",
};
// Indexed by the two acknowledge bits; masking with 3 keeps any value inside the table.
const char *const kAckNames[4] = {"Error(0)", "NAK(1)", "ACK(2)", "Reject(3)"};

namespace {

// The name carries its own hexadecimal code, so labels can print it as it stands.
struct RegisterEntry {
    uint8_t code;
    const char *name;
};
// Codes such as 38h, 39h, 48h and 5Dh to 5Fh have no entry, so a position in this table is not the
// register code and lookups must compare the code field.
const RegisterEntry kRegisters[] = {
    {0x00, "VENDOR_ID(00h)"}, {0x01, "PROD_ID(01h)"}, {0x02, "PROD_REV(02h)"}, {0x03, "PROD_DATE(03h)"},
    {0x04, "LOT_CODE(04h)"}, {0x05, "PROTOCOL_ID(05h)"}, {0x06, "CAPABILITY(06h)"}, {0x07, "STEP_SIZE(07h)"},
    {0x08, "BIAS_VID_TABL(08h)"}, {0x09, "VIDOMAX_H_CAPA(09h)"}, {0x0A, "VIDOMAX_L(0Ah)"},
    {0x0B, "VIN_FULLSCALE_H(0Bh)"}, {0x0C, "VIN_FULLSCALE_L(0Ch)"}, {0x0D, "VOUT_FULLSCALE_H(0Dh)"},
    {0x0E, "VOUT_FULLSCALE_L(0Eh)"}, {0x0F, "ALLCALL_ACT(0Fh)"}, {0x10, "STATUS1(10h)"}, {0x11, "STATUS2(11h)"},
    {0x12, "TEMPERATURE(12h)"}, {0x13, "PMIC_GLOBAL_ST(13h)"}, {0x14, "LASTREAD(14h)"}, {0x15, "IOUT_H(15h)"},
    {0x16, "VOUT_H(16h)"}, {0x17, "VR_TEMP(17h)"}, {0x18, "POUT_H(18h)"}, {0x19, "IIN_H(19h)"},
    {0x1A, "VIN_H(1Ah)"}, {0x1B, "PIN_H(1Bh)"}, {0x1C, "STATUS2_LASTREAD(1Ch)"}, {0x1D, "PARERR_CNT(1Dh)"},
    {0x1E, "CFG_FILE_ID(1Eh)"}, {0x1F, "I_C2CL(1Fh)"}, {0x20, "ICC_IN_MAX(20h)"}, {0x21, "ICC_MAX(21h)"},
    {0x22, "TEMP_MAX(22h)"}, {0x23, "DC_LL(23h)"}, {0x24, "SR_FAST(24h)"}, {0x25, "SR_SLOW(25h)"},
    {0x26, "VBOOT(26h)"}, {0x27, "VR_TOLERANCE(27h)"}, {0x28, "I_OFFSET(28h)"}, {0x29, "T_OFFSET(29h)"},
    {0x2A, "SLOW_SR_SEL_HC(2Ah)"}, {0x2B, "PS4_EXIT_LAT(2Bh)"}, {0x2C, "PS3_EXIT_LAT(2Ch)"},
    {0x2D, "EN_SVID_RDY_T(2Dh)"}, {0x2E, "PIN_MAX(2Eh)"}, {0x2F, "PIN_ALERT_TH(2Fh)"}, {0x30, "VID_MAX(30h)"},
    {0x31, "VID_SETTING(31h)"}, {0x32, "PWR_STATE(32h)"}, {0x33, "OFFSET(33h)"}, {0x34, "MULTI_VR_CFG(34h)"},
    {0x35, "MAIN_ADDR_PTR(35h)"}, {0x36, "DC_LL_FINE(36h)"}, {0x37, "TRACKVID(37h)"}, {0x3A, "WP0(3Ah)"},
    {0x3B, "WP1(3Bh)"}, {0x3C, "WP2(3Ch)"}, {0x3D, "WP3(3Dh)"}, {0x3E, "WP4(3Eh)"}, {0x3F, "WP5(3Fh)"},
    {0x40, "WP6(40h)"}, {0x41, "WP7(41h)"}, {0x42, "IVID1_VID(42h)"}, {0x43, "IVID1_I(43h)"},
    {0x44, "IVID2_VID(44h)"}, {0x45, "IVID2_I(45h)"}, {0x46, "IVID3_VID(46h)"}, {0x47, "IVID3_I(47h)"},
    {0x49, "PSYSC_DBC_CLR(49h)"}, {0x4A, "PSYS_CR_LVL_H(4Ah)"}, {0x4B, "PSYS_W2_LVL_H(4Bh)"},
    {0x4C, "PSYS_W1_LVL_H(4Ch)"}, {0x4D, "PSYS_WARN2_CNT(4Dh)"}, {0x4E, "PSYS_WARN1_CNT(4Eh)"},
    {0x4F, "PSYSC_DBC_SET(4Fh)"}, {0x50, "ICCMAX_ADD/HIGH_PWR(50h)"}, {0x51, "PIN_MAX_ADD/PWRSTATE_SUP(51h)"},
    {0x52, "PIN_ALERT_ADD/PHSHED_SUP(52h)"}, {0x53, "PHSHED_ACT(53h)"}, {0x54, "NEGVREN_SUP(54h)"},
    {0x55, "NEGVREN_ACT(55h)"}, {0x56, "DIGOUT_STATUS(56h)"}, {0x57, "WP_SLEW_0(57h)"}, {0x58, "WP_SLEW_1(58h)"},
    {0x59, "WP_SLEW_2(59h)"}, {0x5A, "WP_SLEW_3(5Ah)"}, {0x5B, "WP_SLEW_TT(5Bh)"}, {0x5C, "C2CL_EVENTCNT(5Ch)"},
    {0x60, "CAL_CAPABILITY(60h)"}, {0x61, "CAL_REQUEST(61h)"}, {0x62, "CAL_IMAG_A(62h)"}, {0x63, "CAL_IMAG_B(63h)"},
    {0x64, "CAL_STATUS(64h)"}, {0x70, "EXP_ACCURACY(70h)"}, {0x71, "IOUT_L(71h)"}, {0x72, "VOUT_L(72h)"},
    {0x73, "POUT_L(73h)"}, {0x74, "IIN_L(74h)"}, {0x75, "VIN_L(75h)"}, {0x76, "PIN_L(76h)"},
    {0x77, "PSYS_CR_LVL_L(77h)"}, {0x78, "PSYS_W2_LVL_L(78h)"}, {0x79, "PSYS_W1_LVL_L(79h)"},
};
// Adding or removing a register breaks the build until this count is changed with it.
static_assert(sizeof kRegisters / sizeof kRegisters[0] == 105, "the register table's entries");

// Indexed by record kind 0 to 14, in step with kSlots; callers turn away higher kinds before
// indexing either table.
const char *const kLabelNames[15] = {"Start", "Addr", "Cmd", "MA.Payload", "P", "End", "Turn", "Ack",
                                     "SL.Payload", "P", "Turn", "Frame fill", "Alert", "Idle", "Unknown"};
// Colour slot per kind 0..14 (-1: no label).
const int kSlots[15] = {0, 1, 2, 3, 4, 8, 6, 7, 5, 4, 6, 9, -1, -1, 14};

} // namespace

// Scans the table from the start. A null result has to be handled before the name reaches a %s
// format, which is why the master payload label has a Reserved form.
const char *RegisterName(uint32_t reg)
{
    for (const RegisterEntry &e : kRegisters)
        if (e.code == reg)
            return e.name;
    return nullptr;
}

// Converts a code to volts with a line chosen by the spec's VID kind. Code 151 with offset 0 gives
// 150 * 0.005 + 0.25 = 1.0 V by default, twice that for kind 1, and 151 * 0.01 + 0.19 = 1.7 V for
// kind 3.
double VidToVolts(uint32_t vid, int pwmSpec, int offset)
{
    // Tested before the offset is added, so code 0 stays at 0 V whatever the offset is.
    if (vid == 0)
        return 0.0;
    const double v = double(int(vid) + offset);
    switch (VidKindOf(pwmSpec)) {
    case 1: return ((v - 1) * 0.005 + 0.25) * 2;
    case 3: return v * 0.01 + 0.19;
    case 4: return v * 0.005 + 0.245;
    case 5: return v * 0.01 + 0.49;
    default: return (v - 1) * 0.005 + 0.25;
    }
}

// Kind 0 keeps three decimals so that its 5 mV steps stay visible: 0.255 remains 0.255, while
// 0.250 becomes 0.25.
std::string FormatVolts(double volts, int vidKind)
{
    const int digits = vidKind == 0 ? 3 : 2;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, volts);
    TrimDecimal(text, digits);
    return text;
}

} // namespace Svid

using namespace Svid;

// The record argument has two forms. With kCfgRecordList set it is a pointer to a count followed
// by that many codes; otherwise it is a single code. The text is emptied first, so a return of -1
// leaves an empty string behind.
int SvidDecoder::LabelText(const _PLUGINCFG *cfg, uint64_t record, char *text, int32_t size)
{
    if (!text || size <= 0)
        return -1;
    text[0] = 0;
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    // Bounded by the caller's size, so a long name is cut and still terminated.
    auto put = [&](const char *format, auto... args) { std::snprintf(text, size_t(size), format, args...); };

    if (cfg->dwFlags & kCfgRecordList) {
        const auto *group = reinterpret_cast<const uint32_t *>(uintptr_t(record));
        // The count is checked before any code is read, so group[1] is known to exist below.
        if (!group || group[0] < 1 || group[0] > kMaxListedCodes)
            return -1;
        const uint32_t first = group[1];
        // The second code is the command copy filed right after a payload, and its low byte is the
        // command. Without one, the all-ones value matches no command.
        const uint32_t copy = group[0] >= 2 ? (group[2] & 0xFF) : 0xFFFFFFFFu;
        const uint32_t kind = KindOf(first), v = ValueOf(first);
        if (kind > 14 || kind == 12 || kind == 13)
            return -1;
        if (kind == kSvidMaPayload) {
            const uint32_t payload = v & 0xFF;
            // For commands 5 and 7 the master payload is a register address, so it is shown by
            // name; for other commands it is plain data.
            if (copy == 5 || copy == 7) {
                if (const char *name = RegisterName(payload))
                    brief ? put("%s", name) : put("MA.PL:%s", name);
                else
                    brief ? put("Reserved(%02Xh)", payload) : put("MA.PL:Reserved(%02Xh)", payload);
            } else {
                brief ? put("%02Xh", payload) : put("MA.PL:%02Xh", payload);
            }
        } else if (kind == kSvidSlPayload) {
            const uint32_t payload = v & 0xFF;
            // 35h has an entry in the register table, so the name is not null here.
            if (copy == 7 && payload == 0x35)
                brief ? put("%s", RegisterName(payload)) : put("SL.PL:%s", RegisterName(payload));
            else
                brief ? put("%02Xh", payload) : put("SL.PL:%d(%02Xh)", int(payload), payload);
        } else {
            put("%s", kLabelNames[kind]);
        }
        // A start flagged for its preamble takes slot 14, the same one as Unknown.
        return kind == kSvidStart && (v & kFlagPreamble) ? 14 : kSlots[kind];
    }

    const uint32_t code = uint32_t(record);
    uint32_t kind = KindOf(code);
    const uint32_t v = ValueOf(code);
    // A command copy on its own (value 0) reads as the row of its command code; codes of kinds
    // past the table (copies of commands 18 to 31) get no label.
    if (kind > 14)
        return -1;
    switch (kind) {
    case kSvidStart:
        put("%s", brief ? "S" : "Start");
        return (v & kFlagPreamble) ? 14 : 0;
    case kSvidAddr:
        brief ? put("%X", v) : put("%s:%X", "Addr", v);
        return 1;
    case kSvidCmd:
        // Codes from 20 up have no name and are shown in hexadecimal, so 20 reads as 14h in the
        // brief form.
        if (v < 20)
            brief ? put("%s", kCommandNames[v]) : put("%s:%s", "Cmd", kCommandNames[v]);
        else
            brief ? put("%02Xh", v) : put("%s:%02X", "Cmd", v);
        return 2;
    case kSvidMaPayload:
    case kSvidSlPayload:
        // The mask removes the status flags kept above the data byte: 8040h is shown as 40h.
        brief ? put("%02Xh", v & 0xFF) : put("%s:%02Xh", kind == kSvidMaPayload ? "MA.Payload" : "SL.Payload", v & 0xFF);
        return kind == kSvidMaPayload ? 3 : 5;
    case kSvidMaParity:
    case kSvidSlParity:
        // The flag is removed from the text and shown through the colour: 4001h prints 1 and takes
        // slot 14 instead of 4.
        brief ? put("%X", v & ~kFlagParity) : put("%s:%X", "P", v & ~kFlagParity);
        return (v & kFlagParity) ? 14 : 4;
    case kSvidAck:
        put("%s", kAckNames[v & 3]);
        return 7;
    case kSvidEnd:
    case kSvidTurn:
    case kSvidFinalTurn:
    case kSvidFrameFill:
    case kSvidUnknown:
        put("%s", kLabelNames[kind]);
        return kSlots[kind];
    // Reached by Alert and Idle, which get no label.
    default:
        return -1;
    }
}
