#include "plugins/framework/engines/i3c/I3cCccTable.h"

#include <array>

namespace i3c {

namespace {

struct Table {
    std::array<CccEntry, 256> rows;
    CccEntry debug58{0x58, kCccBroadcast, "DBGACTION", "Debug Action"};
    CccEntry debugD7{0xD7, kCccDirect, "DBGOPCODE", "Network Adaptor Operation"};
    CccEntry debugD8{0xD8, kCccDirect, "DBGACTION", "Debug Action"};

    Table()
    {
        for (uint32_t c = 0; c < 256; ++c) {
            const bool vendor = (c >= 0x61 && c <= 0x7F) || (c >= 0xE0 && c <= 0xFE);
            rows[c] = {c, kCccOther, vendor ? "Vendor Ext." : "Resv.", vendor ? "Vendor Extension" : "Reserved"};
        }
        rows[0x1F].longName = "Reserved (End of HDR CCC)";
        both(0x00, "ENEC", "Enable Events Command");
        both(0x01, "DISEC", "Disable Events Command");
        static const char *const kEntas[4] = {"ENTAS0", "ENTAS1", "ENTAS2", "ENTAS3"};
        static const char *const kEntasLong[4] = {"Enter Activity State 0", "Enter Activity State 1",
                                                  "Enter Activity State 2", "Enter Activity State 3"};
        for (int i = 0; i < 4; ++i)
            both(0x02 + i, kEntas[i], kEntasLong[i]);
        both(0x06, "RSTDAA", "Reset Dynamic Address Assignment");
        set(0x07, kCccBroadcast, "ENTDAA", "Enter Dynamic Address Assignment");
        set(0x08, kCccBroadcast, "DEFTGTS", "Define List of Targets");
        both(0x09, "SETMWL", "Set Max Write Length");
        both(0x0A, "SETMRL", "Set Max Read Length");
        set(0x0B, kCccBroadcast, "ENTTM", "Enter Test Mode");
        set(0x0C, kCccBroadcast, "SETBUSCON", "Set Bus Context");
        both(0x12, "ENDXFER", "Data Transfer Ending Procedure Control");
        static const char *const kHdr[8] = {"ENTHDR0", "ENTHDR1", "ENTHDR2", "ENTHDR3",
                                            "ENTHDR4", "ENTHDR5", "ENTHDR6", "ENTHDR7"};
        static const char *const kHdrLong[8] = {"Enter HDR Mode 0", "Enter HDR Mode 1", "Enter HDR Mode 2",
                                                "Enter HDR Mode 3", "Enter HDR Mode 4", "Enter HDR Mode 5",
                                                "Enter HDR Mode 6", "Enter HDR Mode 7"};
        for (int i = 0; i < 8; ++i)
            set(0x20 + i, kCccBroadcast, kHdr[i], kHdrLong[i]);
        set(0x28, kCccBroadcast, "SETXTIME", "Exchange Timing Information");
        set(0x98, kCccDirect, "SETXTIME", "Set Exchange Timing Information");
        set(0x29, kCccBroadcast, "SETAASA", "Set All Addresses to Static Addresses");
        both(0x2A, "RSTACT", "Target Reset Action");
        set(0x2B, kCccBroadcast, "DEFGRPA", "Define List of Group Address");
        both(0x2C, "RSTGRPA", "Reset Group Address");
        both(0x2D, "MLANE", "Multi-Lane Data Transfer Control");
        set(0x87, kCccDirect, "SETDASA", "Set Dynamic Address from Static Address");
        set(0x88, kCccDirect, "SETNEWDA", "Set New Dynamic Address");
        set(0x8B, kCccDirect, "GETMWL", "Get Max Write Length");
        set(0x8C, kCccDirect, "GETMRL", "Get Max Read Length");
        set(0x8D, kCccDirect, "GETPID", "Get Provisioned ID");
        set(0x8E, kCccDirect, "GETBCR", "Get Bus Characteristics Register");
        set(0x8F, kCccDirect, "GETDCR", "Get Device Characteristics Register");
        set(0x90, kCccDirect, "GETSTATUS", "Get Device Status");
        set(0x91, kCccDirect, "GETACCCR", "Get Accept Controller Role");
        set(0x93, kCccDirect, "SETBRGTGT", "Set Bridge Targets");
        set(0x94, kCccDirect, "GETMXDS", "Get Max Data Speed");
        set(0x95, kCccDirect, "GETCAPS", "Get Optional Feature Capabilities");
        set(0x96, kCccDirect, "SETROUTE", "Set Route");
        set(0x97, kCccDirect, "D2DXFER", "Device to Device(s) Tunneling Control");
        set(0x99, kCccDirect, "GETXTIME", "Get Exchange Timing Information");
        set(0x9B, kCccDirect, "SETGRPA", "Set Group Address");
    }
    void set(int code, int kind, const char *s, const char *l) { rows[size_t(code)] = {uint32_t(code), kind, s, l}; }
    void both(int code, const char *s, const char *l)
    {
        set(code, kCccBroadcast, s, l);
        set(code + 0x80, kCccDirect, s, l);
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

const CccEntry &GetCccEntry(int code, bool mipiDebug)
{
    const Table &t = table();
    code &= 0xFF;
    if (mipiDebug) {
        if (code == 0x58)
            return t.debug58;
        if (code == 0xD7)
            return t.debugD7;
        if (code == 0xD8)
            return t.debugD8;
    }
    return t.rows[size_t(code)];
}

DefiningByteRow DefiningByte(int code, int b)
{
    b &= 0xFF;
    switch (code & 0xFF) {
    case 0x12: case 0x92:
        switch (b) {
        case 0x55: return {"For HDR-TSL / HDR-TSP: Confirm Set-up and Initiate Data Transfer", 1};
        case 0x7F: return {"For HDR-TSL / HDR-TSP: Early Termination Parameters", 1};
        case 0xAA: return {"For HDR-DDR: Confirm Set-up and Initiate Data Transfer", 1};
        case 0xF7: return {"For HDR-DDR: Early Termination Parameters", 1};
        case 0xFC: return {"Monitor Early Termination Capability", 1};
        default: return {"Reserved", 0};
        }
    case 0x2A: case 0x9A:
        switch (b) {
        case 0x00: return {"No Reset on Target Reset Pattern", 1};
        case 0x01: return {"Reset the I3C Peripheral Only", 1};
        case 0x02: return {"Reset the Whole Target", 1};
        case 0x03: return {"Debug Network Adapter Reset", 1};
        case 0x04: return {"Virtual Target Detect", 1};
        case 0x81: return {"Return Time to Reset Peripheral", 1};
        case 0x82: return {"Return Time to Reset Whole Target", 1};
        case 0x83: return {"Return Time for Debug Network Adaptor Reset", 1};
        case 0x84: return {"Return Virtual Target Indication", 1};
        default:
            if ((b >= 0x40 && b <= 0x7F) || (b >= 0xE0 && b <= 0xEF))
                return {"Reserved for Vendors and external standards", 0};
            if (b >= 0xF0 && b <= 0xFE)
                return {"Vendor Extensions", 0};
            return {"Reserved", 0};
        }
    case 0x2D: case 0x9D:
        switch (b) {
        case 0x00: return {"SDR-ML Frame Format", 1};
        case 0x20: return {"HDR-DDR-ML Frame Format", 1};
        case 0x21: return {"HDR-TSP-ML Frame Format", 1};
        case 0x23: return {"HDR-BT-ML Frame Format", 1};
        case 0x7F: return {"Reset ML", 0};
        case 0x9B: return {"Get Group ML Capabilities", 1};
        case 0x9C: return {"Get Group ML Report", -1};
        case 0xFF: return {"Get ML Capabilities", -1};
        default: return {"Reserved", 0};
        }
    case 0x90:
        if (b == 0x00)
            return {"TGTSTAT", 2};
        if (b == 0x91)
            return {"PRECR", 2};
        return {(b >= 0xE0 && b <= 0xFE) ? "Vendor Extensions" : "Reserved", 0};
    case 0x94:
        if (b == 0x00)
            return {"WRRDTURN", 5};
        if (b == 0x91)
            return {"CRHDLY", 1};
        return {(b >= 0xE0 && b <= 0xFE) ? "Vendor Extensions" : "Reserved", 0};
    case 0x95:
        switch (b) {
        case 0x00: return {"TGTCAPS", 4};
        case 0x5A: return {"TESTPAT", 4};
        case 0x91: return {"CRCAPS", 2};
        case 0x93: return {"VTCAPS", 2};
        case 0xD7: return {"DBGCAPS", -1};
        default: return {(b >= 0xE0 && b <= 0xFE) ? "Vendor Extensions" : "Reserved", 0};
        }
    default:
        return {nullptr, -1};
    }
}

const char *SetxtimeSubCommand(int b)
{
    switch (b & 0xFF) {
    case 0x3F: return "TPH";
    case 0x7F: return "Sync Time (ST)";
    case 0x8F: return "ODR";
    case 0x9F: return "TU";
    case 0xBF: return "Delay Time (DT)";
    case 0xDF: return "Enter Async Mode 0";
    case 0xEF: return "Enter Async Mode 1";
    case 0xF7: return "Enter Async Mode 2";
    case 0xFB: return "Enter Async Mode 3";
    case 0xFD: return "Async Trigger";
    case 0xFF: return "Exit";
    default: return "Reserved";
    }
}

const char *DcrName(int v)
{
    switch (v & 0xFF) {
    case 0x00: return "Generic (for v1.0 Devices)";
    case 0x01: return "Do Not Use";
    case 0x02: return "Heart Rate Sensor";
    case 0x03: return "ECG sensor";
    case 0x04: return "EKG sensor";
    case 0x05: return "GSR (Galvanic Skin Response)";
    case 0x06: return "Breathalyzer";
    case 0x07: return "Glucose (Blood Glucose)";
    case 0x08: return "Oxymeter (Blood Oxygenation)";
    case 0x20: return "Do Not Use";
    case 0x21: return "Touch";
    case 0x22: return "Gesture (Touchless)";
    case 0x23: return "Grip";
    case 0x24: return "Fingerprint";
    case 0x25: return "Haptic";
    case 0x26: return "Gesture (Acoustic Ultrasonic)";
    case 0x27: return "Audio Alarm";
    case 0x40: return "Do Not Use";
    case 0x41: return "Accelerometer";
    case 0x42: return "Gyroscope";
    case 0x43: return "Magnetometer";
    case 0x44: return "Accel/Gyro Combo";
    case 0x45: return "Accel/Mag Combo";
    case 0x46: return "Accel/Gyro/Mag Combo";
    case 0x60: return "Do Not Use";
    case 0x61: return "Ambient Light";
    case 0x62: return "Pressure";
    case 0x63: return "Temperature";
    case 0x64: return "Humidity";
    case 0x65: return "UV sensor";
    case 0x66: return "Air Quality";
    case 0x67: return "IR sensor";
    case 0x80: return "Do Not Use";
    case 0x81: return "Proximity";
    case 0x82: return "RGB";
    case 0x83: return "Accelerometer (Mechanical Shock)";
    case 0x84: return "Oxygen sensor";
    case 0x85: return "Mass flow sensor";
    case 0x86: return "Switch or Solenoid Valve Control";
    case 0x87: return "Goniometer";
    case 0x88: return "Position sensor";
    case 0x89: return "Throttle Control";
    case 0x8A: return "Force/Stress sensor";
    case 0xA0: return "Do Not Use";
    case 0xA1: return "NFC (Near Field Communication)";
    case 0xA2: return "IR data link";
    case 0xA3: return "RF data link";
    case 0xB8: return "Do Not Use";
    case 0xB9: return "Security device";
    case 0xC0: return "Do Not Use";
    case 0xC1: return "Bridge";
    case 0xC2: return "Hub";
    case 0xC3: return "Bus Monitor";
    case 0xC4: return "Secondary Controller";
    case 0xC5: return "Memory";
    case 0xC6: return "Microcontroller";
    case 0xC7: return "PMIC";
    case 0xC8: return "IO Expander";
    case 0xC9: return "Debug Target System (TS)";
    case 0xCA: return "Debug and Test System (DTS)";
    case 0xCB: return "Dual Role Debug System (TS and DTS)";
    case 0xCC: return "MCTP";
    case 0xD0: return "Reserved for JESD403 DTI = 0000";
    case 0xD1: return "Reserved for JESD403 DTI = 0001";
    case 0xD2: return "Thermal Sensor - First";
    case 0xD3: return "Reserved for JESD403 DTI = 0011";
    case 0xD4: return "Differential DIMM Memory First Buffer";
    case 0xD5: return "Differential DIMM Memory Second Buffer";
    case 0xD6: return "Thermal Sensor - Second";
    case 0xD7: return "Reserved for JESD403 DTI = 0111";
    case 0xD8: return "PMIC - Second";
    case 0xD9: return "PMIC - First";
    case 0xDA: return "SPD Hub";
    case 0xDB: return "Register Clock Divider";
    case 0xDC: return "PMIC - Third";
    case 0xDD: return "Reserved for JESD403 DTI = 1011";
    case 0xDE: return "Reserved for JESD403 DTI = 1110";
    case 0xDF: return "Reserved for JESD403 DTI = 1111";
    case 0xE0: return "Do Not Use";
    case 0xE1: return "FPGA/PLD Configuration";
    case 0xE2: return "Camera Photometer";
    case 0xE3: return "Camera Shutter Control";
    case 0xE4: return "Camera Focus Control";
    default: return "";
    }
}

std::vector<const char *> BcrBitText(uint8_t bcr, int selector)
{
    const bool v10 = selector == kBcrWordingV10;
    if (!v10 && selector != 16 && selector != 17 && selector != 32)
        return {};
    const int role = (bcr >> 6) & 3;
    const char *const roles[2][2] = {{"I3C Target", "I3C Controller-capable"}, {"I3C Slave", "I3C Master"}};
    const bool bit5 = bcr & 0x20, bit4 = bcr & 0x10;
    return {
        role < 2 ? roles[v10][role] : "Reserved",
        v10 ? (bit5 ? "HDR Capable" : "SDR Only")
            : (bit5 ? "Supports optional advanced capabilities" : "Does not support optional advanced capabilities"),
        v10 ? (bit4 ? "Is a Bridge Device" : "Not a Bridge Device")
            : (bit4 ? "Is a Virtual Target" : "Not a Virtual Target"),
        (bcr & 0x08) ? "Device will not always response to I3C Bus commands" : "Device will always response to I3C Bus commands",
        (bcr & 0x04) ? "One or more data bytes follow the accepted IBI" : "No data byte follows the accepted IBI",
        (bcr & 0x02) ? "IBI request capable" : "Not IBI request capable",
        (bcr & 0x01) ? "Max data speed limitation" : "No max data speed limitation",
    };
}

} // namespace i3c
