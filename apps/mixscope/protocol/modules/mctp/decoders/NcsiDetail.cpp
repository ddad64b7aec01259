#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"

namespace {

QString NcsiText(const char *text) { return QLatin1String(text); }

// "0000402fh"
QString Value32Text(uint32_t value) { return QString::number(value, 16).rightJustified(8, QLatin1Char('0')) + QLatin1Char('h'); }

uint32_t NcsiBe32(const DetailCursor &c, int i)
{
    return (uint32_t(c.at(i)) << 24) | (uint32_t(c.at(i + 1)) << 16) | (uint32_t(c.at(i + 2)) << 8) | c.at(i + 3);
}

// A 16-bit code over two rows, its value and name beside the high byte.
void NcsiCodeRows(DetailCursor &c, int i, const char *name, const char *codeName)
{
    QString text = QLatin1String("  (=") + DetailHex2(c.at(i)) + DetailHex2(c.at(i + 1)) + QLatin1Char('h');
    if (*codeName)
        text += QLatin1Char(' ') + QLatin1String(codeName);
    text += QLatin1Char(')');
    c.HexAt(i, NcsiText(name) + QLatin1String("[15:8]"), text);
    c.HexAt(i + 1, NcsiText(name) + QLatin1String("[7:0]"));
}

// A 32-bit big-endian field over four rows, its value beside the first byte.
void NcsiWord32Rows(DetailCursor &c, int i, const char *name, const QString &extra = QString())
{
    c.HexAt(i, NcsiText(name) + QLatin1String("[31:24]"), QLatin1String("  (=") + Value32Text(NcsiBe32(c, i)) + extra + QLatin1Char(')'));
    c.HexAt(i + 1, NcsiText(name) + QLatin1String("[23:16]"));
    c.HexAt(i + 2, NcsiText(name) + QLatin1String("[15:8]"));
    c.HexAt(i + 3, NcsiText(name) + QLatin1String("[7:0]"));
}

void NcsiCountRow(DetailCursor &c, int i, const char *name, int64_t count)
{
    c.Row(i);
    c.Field(NcsiText(name), 8, QString::number(count) + QLatin1String(" bytes"));
}

} // namespace

void AddNcsiDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O)
{
    DetailCursor c(layout, body, n, O, QStringLiteral("#FFFFFF"));
    n = c.size();
    if (n == 0)
        return;
    c.HexAt(0, NcsiText("MC ID"));
    if (n >= 2)
        c.HexAt(1, NcsiText("Header Revision"));
    if (n >= 3)
        c.HexAt(2, NcsiText("Reserved"));
    if (n >= 4)
        c.HexAt(3, NcsiText("Instance ID"));
    if (n < 5)
        return;

    const uint8_t T = c.at(4);
    const unsigned rsp = T >> 7;
    const unsigned command = T & 0x7F;
    const bool aen = T == 0xFF;
    QString typeText = DetailHex2(T);
    if (!aen)
        typeText += rsp ? QLatin1String(" (Rsp)") : QLatin1String(" (Req)");
    // 7Fh as a request carries no command of its own: the AEN name belongs to FFh only.
    const char *name = T == 0x7F ? "" : NcsiCommandName(command);
    if (*name)
        typeText += QLatin1Char(' ') + QLatin1String(name);
    c.Row(4);
    c.setColour(QStringLiteral("#FCF3CF"));
    c.Field(NcsiText("Rsp"), 1, DetailBitText(rsp));
    c.Field(NcsiText("Control Packet Type"), 7, typeText);
    c.setColour(QStringLiteral("#FFFFFF"));

    if (n >= 6) {
        c.Row(5);
        c.Field(NcsiText("Pkg"), 3, QString::number(c.at(5) >> 5));
        c.Field(NcsiText("Channel"), 5, QString::number(c.at(5) & 0x1F));
    }
    int L = 0;
    if (n >= 8) {
        const uint8_t b6 = c.at(6), b7 = c.at(7);
        L = ((b6 & 0x0F) << 8) | b7;
        if (aen) {
            c.HexAt(6, NcsiText("Reserved"));
            c.Row(7);
            c.Field(NcsiText("Payload Length"), 8, QString::number(b7) + QLatin1String(" (") + DetailHex2(b7) + QLatin1String("h)"));
        } else {
            c.Row(6);
            QString flags = QString::number(b6 >> 4);
            if (b6 & 0x10)
                flags += QLatin1String(" (Poll Ind.)");
            c.Field(NcsiText("Flags[7:4]"), 4, flags);
            c.Field(NcsiText("Payload Length[11:8]"), 4,
                    QString::number(b6 & 0x0F) + QLatin1String(" (len=") + QString::number(L) + QLatin1Char(')'));
            c.Row(7);
            c.Field(NcsiText("Payload Length[7:0]"), 8,
                    QString::number(b7) + QLatin1String(" (") + DetailHex2(b6 & 0x0F) + DetailHex2(b7) + QLatin1String("h)"));
        }
    }
    const int p = (4 - (L & 3)) & 3;
    int E = n;
    int C = -1;
    if (n >= 8 && n >= L + p + 20) {
        E = 16 + L;
        C = 16 + L + p;
    }
    for (int i = 8; i < 16 && i < n; ++i)
        c.HexAt(i, QStringLiteral("Reserved Byte %1").arg(i - 8));

    if (aen) {
        for (int i = 16; i < 19 && i < E; ++i)
            c.HexAt(i, NcsiText("Reserved"));
        if (E > 19) {
            const char *aenName = NcsiAenTypeName(c.at(19));
            c.HexAt(19, NcsiText("AEN Type"), *aenName ? QLatin1String(" (") + QLatin1String(aenName) + QLatin1Char(')') : QString());
        }
        if (E > 20)
            NcsiCountRow(c, 20, "AEN Data", E - 20);
    } else if (rsp) {
        if (E > 17)
            NcsiCodeRows(c, 16, "Response Code", NcsiResponseCodeName((unsigned(c.at(16)) << 8) | c.at(17)));
        if (E > 19)
            NcsiCodeRows(c, 18, "Reason Code", NcsiReasonCodeName((unsigned(c.at(18)) << 8) | c.at(19)));
        if (command == 0x0A) {
            if (E > 20) {
                if (E > 23)
                    NcsiWord32Rows(c, 20, "Link Status");
                if (E > 27)
                    NcsiWord32Rows(c, 24, "Other Indications");
                if (E > 31)
                    NcsiWord32Rows(c, 28, "OEM Link Status");
                if (E > 32)
                    NcsiCountRow(c, 32, "Response Payload (tail)", E - 32);
            }
        } else if (command == 0x50 && E > 23) {
            NcsiWord32Rows(c, 20, "Manufacturer ID");
            if (E > 24)
                NcsiCountRow(c, 24, "Return Data", E - 24);
        } else if (E > 20) {
            NcsiCountRow(c, 20, "Response Payload", E - 20);
        }
    } else if (E > 16) {
        NcsiCountRow(c, 16, "Control Packet Payload", E - 16);
    }

    if (C >= 0) {
        if (p > 0)
            NcsiCountRow(c, C - p, "Payload Padding", p);
        const uint32_t V = NcsiBe32(c, C);
        NcsiWord32Rows(c, C, "Checksum", V == 0 ? QStringLiteral(" (0 = not implemented)") : QString());
        if (C + 4 < n)
            NcsiCountRow(c, C + 4, "Pad", n - C - 4);
    }
}

const char *NcsiCommandName(unsigned command)
{
    switch (command) {
    case 0x00: return "Clear Initial State";
    case 0x01: return "Select Package";
    case 0x02: return "Deselect Package";
    case 0x03: return "Enable Channel";
    case 0x04: return "Disable Channel";
    case 0x05: return "Reset Channel";
    case 0x06: return "Enable Channel Network TX";
    case 0x07: return "Disable Channel Network TX";
    case 0x08: return "AEN Enable";
    case 0x09: return "Set Link";
    case 0x0A: return "Get Link Status";
    case 0x0B: return "Set VLAN Filter";
    case 0x0C: return "Enable VLAN";
    case 0x0D: return "Disable VLAN";
    case 0x0E: return "Set MAC Address";
    case 0x10: return "Enable Broadcast Filter";
    case 0x11: return "Disable Broadcast Filter";
    case 0x12: return "Enable Global Multicast Filter";
    case 0x13: return "Disable Global Multicast Filter";
    case 0x14: return "Set NC-SI Flow Control";
    case 0x15: return "Get Version ID";
    case 0x16: return "Get Capabilities";
    case 0x17: return "Get Parameters";
    case 0x18: return "Get Controller Packet Statistics";
    case 0x19: return "Get NC-SI Statistics";
    case 0x1A: return "Get NC-SI Pass-through Statistics";
    case 0x1B: return "Get Package Status";
    case 0x25: return "Get NC Capabilities and Settings";
    case 0x26: return "Set NC Configuration";
    case 0x27: return "Get PF Assignment";
    case 0x28: return "Set PF Assignment";
    case 0x29: return "Get Channel Configuration";
    case 0x2A: return "Set Channel Configuration";
    case 0x2B: return "Get Partition Configuration";
    case 0x2C: return "Set Partition Configuration";
    case 0x2D: return "Get Boot Config";
    case 0x2E: return "Set Boot Config";
    case 0x2F: return "Get Partition Statistics";
    case 0x30: return "Set Module Management Data";
    case 0x31: return "Get FC Link Status";
    case 0x32: return "Get Module Management Data";
    case 0x33: return "Set Pass-through Mode Control";
    case 0x34: return "Get Pass-through Mode";
    case 0x35: return "Get VF Allocation";
    case 0x36: return "Set VF Allocation";
    case 0x38: return "Get InfiniBand Link Status";
    case 0x39: return "Get InfiniBand Statistics";
    case 0x47: return "Settings Commit";
    case 0x48: return "Get ASIC Temperature";
    case 0x49: return "Get Ambient Temperature";
    case 0x4A: return "Get Transceiver Temperature";
    case 0x4B: return "Thermal Shutdown Control";
    case 0x4C: return "Transmit Data to NC";
    case 0x4D: return "Receive Data from NC";
    case 0x4E: return "Get Inventory Information";
    case 0x50: return "OEM Command";
    case 0x51: return "PLDM Request";
    case 0x52: return "Get Package UUID";
    case 0x53: return "Query and Set OEM AEN";
    case 0x54: return "Get Supported Media";
    case 0x55: return "Transport-specific AEN Enable";
    case 0x56: return "Query Pending NC PLDM Request";
    case 0x57: return "Send NC PLDM Reply";
    case 0x58: return "Get MC MAC Address";
    case 0x60: return "SPDM";
    case 0x61: return "Query Pending NC SPDM Request";
    case 0x62: return "Send NC SPDM Reply";
    case 0x7F: return "AEN";
    default: return "";
    }
}

const char *NcsiResponseCodeName(unsigned code)
{
    if (code & 0x8000)
        return "OEM/Vendor Response";
    if (code > 0x00FF)
        return "";
    return NcsiStandardResponseCodeName(code);
}

const char *NcsiStandardResponseCodeName(unsigned code)
{
    switch (code) {
    case 0x00: return "COMMAND_COMPLETED";
    case 0x01: return "COMMAND_FAILED";
    case 0x02: return "COMMAND_UNAVAILABLE";
    case 0x03: return "COMMAND_UNSUPPORTED";
    case 0x04: return "DELAYED_RESPONSE";
    default: return "";
    }
}

const char *NcsiReasonCodeName(unsigned code)
{
    switch (code) {
    case 0x7FFF: return "Unknown/Unsupported Command Type";
    case 0x0901: return "Set Link Host OS/Driver Conflict";
    case 0x0902: return "Set Link Media Conflict";
    case 0x0903: return "Set Link Parameter Conflict";
    case 0x0904: return "Set Link Power Mode Conflict";
    case 0x0905: return "Set Link Speed Conflict";
    case 0x0906: return "Link Command Failed-Hardware Access Error";
    case 0x0907: return "Set Link SerDes Conflict";
    case 0x0908: return "Set Link FEC Conflict";
    case 0x0909: return "Set Link EEE Conflict";
    case 0x090A: return "Set Link LT Conflict";
    case 0x090B: return "Set Link Parallel Detection Conflict";
    case 0x0A06: return "Link Command Failed/Hardware Access Error";
    case 0x0B07: return "VLAN Tag Is Invalid";
    case 0x0E08: return "MAC Address Is Zero";
    case 0x1409: return "Independent transmit and receive enable/disable control is not supported";
    case 0x4C01: return "Abort Transfer";
    case 0x4C02: return "Invalid Data Handle";
    case 0x4C03: return "Sequence count error";
    case 0x4C04: return "Insufficient Storage";
    case 0x4D01: return "Abort Transfer";
    case 0x4D02: return "Invalid Handle Value";
    case 0x4D03: return "Sequence count error";
    default: break;
    }
    if (code & 0x8000)
        return "OEM/Vendor Reason";
    if (code > 0x00FF)
        return "";
    switch (code) {
    case 0x00: return "NO_ERROR";
    case 0x01: return "INTF_INIT_REQUIRED";
    case 0x02: return "PARAMETER_IS_INVALID";
    case 0x03: return "CHANNEL_NOT_READY";
    case 0x04: return "PACKAGE_NOT_READY";
    case 0x05: return "INVALID_PAYLOAD_LENGTH";
    case 0x06: return "INFORMATION_NOT_AVAILABLE";
    case 0x07: return "INTERVENTION_REQUIRED";
    case 0x08: return "LINK_CMD_FAILED_HW_ACCESS_ERROR";
    case 0x09: return "COMMAND_TIMEOUT";
    case 0x0A: return "SECONDARY_DEVICE_NOT_POWERED";
    default: return "";
    }
}

const char *NcsiAenTypeName(unsigned type)
{
    switch (type) {
    case 0x00: return "Link Status Change";
    case 0x01: return "Configuration Required";
    case 0x02: return "Host NC Driver Status Change";
    case 0x03: return "Delayed Response Ready";
    case 0x04: return "InfiniBand Link Status Change";
    case 0x05: return "Fibre Channel Link Status Change";
    case 0x06: return "Transceiver Event";
    case 0x07: return "Request Data Transfer";
    case 0x08: return "Partition Link Status Change";
    case 0x09: return "Thermal Shutdown Event";
    case 0x70: return "Medium Change";
    case 0x71: return "Pending PLDM Request";
    case 0x72: return "Pending SPDM Request";
    default: break;
    }
    if (type >= 0x73 && type <= 0x7F)
        return "Transport-specific AEN";
    if (type >= 0x80 && type <= 0xFF)
        return "OEM AEN";
    return "";
}
