/*
 * Turns single bytes of sideband traffic into labelled text rows and keeps no state of its own
 * between calls. StxRows splits a start symbol into its fields. RegisterRows picks a helper by
 * rule set and register number, and the helper picks its rows by the byte index t, so the data
 * bytes of a register are passed in one at a time. What carries over is the caller's
 * AsymmetricFlags: byte 2 of register 12 writes them under the USB4 2.0 rules, and register 14
 * reads them to choose its labels. A register without known fields gives an empty vector.
 */
#include "plugins/dec_sbchannel/SbDetailRows.h"

#include "plugins/framework/format/ValueFormat.h"

using namespace SbChannel;

namespace {

// n counts from the least significant bit: v = 0x20 with n = 5 ends the row in "1".
std::string bit(const char *text, uint8_t v, int n) { return std::string(text) + ((v >> n) & 1 ? "1" : "0"); }

// The caller masks and shifts first, so v is the bare field. width is 4 for fields of up to four
// bits and 8 for wider ones, also when those have 5, 6 or 7 bits.
std::string value(const _PLUGINCFG *cfg, const char *text, uint32_t v, int width)
{
    char out[128];
    FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, width, out, sizeof out);
    return std::string(text) + out;
}

std::string twoBits(const char *text, uint8_t v, int n)
{
    // The mask keeps the index within 0 to 3: v = 0xB4 with n = 4 gives 0xB & 3 = 3, which is
    // "11b".
    static const char *const kForms[4] = {"00b", "01b", "10b", "11b"};
    return std::string(text) + kForms[(v >> n) & 3];
}

using Rows = std::vector<std::string>;

// Bytes 0 to 2 have rows and a later byte adds none. With v2 false the newer bits are left out,
// not shown as 0.
void linkConfiguration(Rows &r, int t, uint8_t v, bool v2, AsymmetricFlags &flags)
{
    if (t == 0) {
        r.push_back(bit("Byte0 [0]Enabling Decision (Lane 0): ", v, 0));
        r.push_back(bit("      [1]Enabling Decision (Lane 1): ", v, 1));
        if (v2) {
            r.push_back(bit("      [2]Asymmetric Decision (Tx): ", v, 2));
            r.push_back(bit("      [3]Asymmetric Decision (Rx): ", v, 3));
        }
    } else if (t == 1) {
        r.push_back(bit("Byte1 [0]Enabling Request (Lane 0): ", v, 0));
        r.push_back(bit("      [1]Enabling Request (Lane 1): ", v, 1));
        r.push_back(bit("      [4]Bonding Support: ", v, 4));
        r.push_back(bit("      [5]Gen 3 Support: ", v, 5));
        r.push_back(bit("      [6]RS-FEC Request (Gen 2): ", v, 6));
        r.push_back(bit("      [7]RS-FEC Request (Gen 3): ", v, 7));
    } else if (t == 2) {
        r.push_back(bit("Byte2 [0]USB4 Sideband Channel Support: ", v, 0));
        r.push_back(bit("      [1]TBT3-Compatible Speeds Support: ", v, 1));
        if (v2) {
            r.push_back(bit("      [2]Gen 4 Support: ", v, 2));
            r.push_back(bit("      [3]Asymmetric Support 3 Tx: ", v, 3));
            r.push_back(bit("      [4]Asymmetric Support 3 Rx: ", v, 4));
            r.push_back(bit("      [5]Request Asymmetric Tx: ", v, 5));
            r.push_back(bit("      [6]Request Asymmetric Rx: ", v, 6));
            // Reached for byte 2 under v2 alone, so the flags keep their value through the other
            // bytes until the next such byte. v = 0x08 gives tx 1 and rx 0, v = 0x10 the reverse.
            flags.tx = (v >> 3) & 1;
            flags.rx = (v >> 4) & 1;
        }
    }
}

void txffe(const _PLUGINCFG *cfg, Rows &r, int t, uint8_t v)
{
    // The last two rows fill three of the five entries and leave the rest null. Those must not
    // reach bit(), which builds a std::string from its text.
    static const char *const kRequest[4][5] = {
        {"Byte0 [3:0]TxFFE Request (Lane 0): ", "      [4]Rx Locked (Lane 0): ", "      [5]Rx Active (Lane 0): ",
         "      [6]Clock Switch Done (Lane 0): ", "      [7]New Request (Lane 0): "},
        {"Byte1 [3:0]TxFFE Request (Lane 1): ", "      [4]Rx Locked (Lane 1): ", "      [5]Rx Active (Lane 1): ",
         "      [6]Clock Switch Done (Lane 1): ", "      [7]New Request (Lane 1): "},
        {"Byte2 [3:0]TxFFE Setting (Lane 0): ", "      [6]Request Done (Lane 0): ", "      [7]Tx Active (Lane 0): "},
        {"Byte3 [3:0]TxFFE Setting (Lane 1): ", "      [6]Request Done (Lane 1): ", "      [7]Tx Active (Lane 1): "}};
    if (t < 0 || t > 3)
        return;
    r.push_back(value(cfg, kRequest[t][0], v & 0xF, 4));
    if (t < 2) {
        // Label k belongs to bit 3 + k, so k = 1 to 4 covers bits 4 to 7. v = 0x95 gives a request
        // of 5, then 1, 0, 0, 1.
        for (int k = 1; k < 5; ++k)
            r.push_back(bit(kRequest[t][k], v, 3 + k));
    } else {
        r.push_back(bit(kRequest[t][1], v, 6));
        r.push_back(bit(kRequest[t][2], v, 7));
    }
}

void version(const _PLUGINCFG *cfg, Rows &r, int t, uint8_t v)
{
    static const char *const kNames[4] = {"Byte0 [7:0]Sub Version: ", "Byte1 [7:0]Minor Version: ",
                                          "Byte2 [7:0]Major Version LSB: ", "Byte3 [7:0]Major Version MSB: "};
    // The test keeps t inside kNames; a byte after the fourth gives no row.
    if (t >= 0 && t <= 3)
        r.push_back(value(cfg, kNames[t], v, 8));
}

// Byte 0 is a request and byte 3 a setting whatever the flags say, while bytes 1 and 2 change
// roles. With neither flag they are request and setting, with tx alone both are requests, and with
// rx both are settings, also when tx is set too.
void gen4Txffe(const _PLUGINCFG *cfg, Rows &r, int t, uint8_t v, const AsymmetricFlags &flags)
{
    static const char *const kByte[4] = {"Byte0", "Byte1", "Byte2", "Byte3"};
    if (t == 0) {
        r.push_back(value(cfg, "Byte0 [5:0]Gen 4 TxFFE Request: ", v & 0x3F, 8));
        r.push_back(bit("      [7]New Request: ", v, 7));
        return;
    }
    if (t < 1 || t > 3)
        return;
    bool setting = t == 3;
    if (t == 1 || t == 2)
        setting = flags.rx ? true : flags.tx ? false : t == 2;
    if (setting) {
        // The joined string lives until the end of this statement and value() copies its text, so
        // the row holds no pointer to it.
        r.push_back(value(cfg, (std::string(kByte[t]) + " [5:0]Gen 4 TxFFE Setting: ").c_str(), v & 0x3F, 8));
        r.push_back(bit("      [6]Request Done: ", v, 6));
        r.push_back(bit("      [7]Start TxFFE: ", v, 7));
    } else {
        r.push_back(value(cfg, (std::string(kByte[t]) + " [5:0]Gen 4 TxFFE Request: ").c_str(), v & 0x3F, 8));
        r.push_back(bit("      [7]New Request: ", v, 7));
    }
}

// Most registers here are wider than a byte, so their field names are listed once and without
// values. Values are decoded from v for registers 10, 11 and 12 and for the last byte of 16 and
// 17.
void tbt3(const _PLUGINCFG *cfg, Rows &r, uint8_t reg, int t, uint8_t v)
{
    // The test on t keeps a 16-byte register such as 5 from repeating its four names with each
    // data byte.
    auto fields = [&](std::initializer_list<const char *> names) {
        if (t == 0)
            for (const char *n : names)
                r.push_back(n);
    };
    switch (reg) {
    case 0: fields({"      [23:0]ee_clc_vendor_id"}); break;
    case 1: fields({"      [31:0]ee_clc_device_id"}); break;
    case 2: fields({"      [31:0]ee_clc_protocol_version"}); break;
    case 3: fields({"      [31:0]ee_clc_mode"}); break;
    case 4: fields({"      [31:0]ee_clc_type"}); break;
    case 5: fields({"      [31:0]UID0", "      [63:32]UID1", "      [95:64]UID2", "      [127:96]UID3"}); break;
    case 6: fields({"      [31:0]oUID0", "      [63:32]oUID1", "      [95:64]oUID2", "      [127:96]oUID3"}); break;
    case 8: fields({"      [31:0]iecs_cmd"}); break;
    case 10:
        r.push_back(value(cfg, "Byte0 [6:0]ee_clc_port_reg_max_wats: ", v & 0x7F, 8));
        r.push_back(bit("      [7]hvreq: ", v, 7));
        break;
    case 11:
        if (t == 0)
            r.push_back(value(cfg, "Byte0 [7:0]IECS (addr 11) DESCR_HEAD register: ", v, 8));
        else if (t == 1)
            r.push_back(value(cfg, "Byte1 [15:8]IECS (addr 11) DESCR_HEAD register: ", v, 8));
        break;
    case 12:
        if (t == 0) {
            r.push_back(bit("Byte0 [0]Lane0_is_active: ", v, 0));
            r.push_back(bit("      [1]Lane1_is_active: ", v, 1));
        } else if (t == 1) {
            r.push_back(bit("Byte1 [0]Lane0_available: ", v, 0));
            r.push_back(bit("      [1]Lane1_available: ", v, 1));
            r.push_back(bit("      [4]dual_lane_supported: ", v, 4));
            r.push_back(bit("      [5]link_20g_supported: ", v, 5));
        }
        break;
    case 13: fields({"      [31:0]txffe status IECS register"}); break;
    case 15: fields({"      [31:0]IECS VERSION"}); break;
    case 16:
        fields({"      [31:0]clc_tar_wr_data", "      [44:32]clc_tar_dw_index", "      [50:45]clc_tar_port"});
        // Byte 6 holds bits 48 to 55. clc_tar_port ends at bit 50, which is bit 2 here, so
        // clc_tar_cs starts at bit 3: v = 0x38 gives 3 and a write.
        if (t == 6) {
            r.push_back(value(cfg, "BYTE6 [4:3]clc_tar_cs: ", (v >> 3) & 3, 4));
            r.push_back((v & 0x20) ? "      [5]target access type: write" : "      [5]target access type: read");
            r.push_back(bit("      [6]clc_cio_sw_regs_access: ", v, 6));
            r.push_back(bit("      [7]clc_pcie_sw_regs_access: ", v, 7));
        }
        break;
    case 17:
        fields({"      [31:0]data_r", "      [55:32]byte_addr"});
        // byte_addr ends at bit 55, so byte 7 starts new fields: v = 0x84 gives a length of 4,
        // LC_FLASH_ACCESS_DATA, no read error and Start1_done0 1.
        if (t == 7) {
            r.push_back(value(cfg, "Byte7 [4:0]access_length: ", v & 0x1F, 8));
            r.push_back((v & 0x20) ? "      [5]data_register_select: MSG_OUT_RDATA"
                                   : "      [5]data_register_select: LC_FLASH_ACCESS_DATA");
            r.push_back(bit("      [6]Read_error: ", v, 6));
            r.push_back(bit("      [7]Start1_done0: ", v, 7));
        }
        break;
    default: break;
    }
}

} // namespace

namespace SbChannel {

std::vector<std::string> StxRows(const _PLUGINCFG *cfg, uint8_t s, bool broadcast)
{
    Rows r;
    if (s == 0 && !broadcast)
        return r;
    // Bit 6 separates the two layouts. s = 0x46 takes the index form: (0x46 >> 1) & 0xF = 3.
    if (s & 0x40) {
        r.push_back(value(cfg, "STX   [4:1]Index: ", (s >> 1) & 0xF, 4));
    } else {
        r.push_back(bit("STX   [1]ReturnBounce: ", s, 1));
        r.push_back(bit("      [2]Recipient: ", s, 2));
        r.push_back(bit("      [3]Bounce: ", s, 3));
        r.push_back(bit("      [4]Responder: ", s, 4));
    }
    return r;
}

// The rule set is chosen first because registers 12 and 13 have other fields under the TBT3 rules.
// Pass the same flags object for the bytes of a line, in order of arrival, or the register 14
// labels will not match the register 12 value before them.
std::vector<std::string> RegisterRows(const _PLUGINCFG *cfg, uint8_t reg, int t, uint8_t v, AsymmetricFlags &flags)
{
    Rows r;
    switch (RulesOf(cfg)) {
    case Rules::kUsb4v1:
        if (reg == 12)
            linkConfiguration(r, t, v, false, flags);
        else if (reg == 13)
            txffe(cfg, r, t, v);
        else if (reg == 15)
            version(cfg, r, t, v);
        break;
    case Rules::kUsb4v2:
        if (reg == 12) {
            linkConfiguration(r, t, v, true, flags);
        } else if (reg == 5) {
            if (t == 0) {
                // Four two-bit fields fill the byte, lowest pair first: v = 0x1B gives 11b, 10b,
                // 01b, 00b.
                r.push_back(twoBits("Byte0 [1:0]Scrambler Re-Sync Support Gen 2 or Gen 3: ", v, 0));
                r.push_back(twoBits("      [3:2]Scrambler Re-Sync Support Gen 4: ", v, 2));
                r.push_back(twoBits("      [5:4]Enable Scrambler Re-Sync (ESRS) Gen 2 or Gen 3: ", v, 4));
                r.push_back(twoBits("      [7:6]Enable Scrambler Re-Sync (ESRS) Gen 4: ", v, 6));
            }
        } else if (reg == 13) {
            txffe(cfg, r, t, v);
        } else if (reg == 14) {
            gen4Txffe(cfg, r, t, v, flags);
        } else if (reg == 15) {
            version(cfg, r, t, v);
        }
        break;
    case Rules::kTbt3:
        tbt3(cfg, r, reg, t, v);
        break;
    }
    return r;
}

} // namespace SbChannel
