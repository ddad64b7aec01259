/*
 * Holds the name tables for registers and lane states and the writer of the default settings. The
 * label and report code ask for names by rule set and raw byte; each lookup masks or range-checks
 * the byte, so any value yields a valid string.
 */
#include "plugins/dec_sbchannel/SbChannelSettings.h"

namespace SbChannel {

namespace {

// One table serves several numberings, each entering at its own offset, so inserting an entry
// would shift the names of the others.
const char *const kLaneStates[18] = {"Fall",        "RESERVED",  "Resume", "LRoff",     "Fall",     "RESERVED",
                                     "Resume",      "LRoff",     "SwitchRx2Tx", "SwitchAck", "OpDone", "Undefined",
                                     "Recovery",    "Reserved",  "Reserved",    "Gen 2 speed", "Gen 3 speed",
                                     "Gen 4 speed"};

const char *usb4Name(bool v2, uint32_t reg)
{
    switch (reg) {
    case 0: return "Vendor ID";
    case 1: return "Product ID ";
    case 5: return v2 ? "Debug Configuration" : "Undefined";
    case 6: return v2 ? "Debug " : "Undefined";
    case 7: return v2 ? "LRD Tuning" : "Undefined";
    case 8: return "Opcode";
    case 9: return "MetaData";
    case 12: return "Link Configuration";
    case 13: return v2 ? "Gen 2/3 TxFFE" : "TxFFE";
    case 14: return v2 ? "Gen 4 TxFFE" : "Undefined";
    case 15: return v2 ? "SB Channel Version" : "Sideband Channel Version";
    case 18: return "Data";
    default: break;
    }
    // Reached only by numbers without a case above; 2 to 4, 10, 11 and those past 127 stay
    // undefined.
    if (reg == 16 || reg == 17 || (reg >= 19 && reg <= 127))
        return "vendor specific ";
    return "Undefined";
}

const char *tbt3Name(uint32_t reg)
{
    static const char *const kNames[19] = {"VID",  "DID",   "ProtoVer", "Mode",           "Type",
                                           "UID",  "oUID",  "Reserved", "Cmd",            "Data",
                                           "HVREq", "DescriptorHead", "LinkEnable", "IECS_TXFEE",
                                           "Reserved", "Version", "TargetAccess", "FlashAccess", "MSG_OUT_RDATA"};
    return reg < 19 ? kNames[reg] : "Undefined";
}

} // namespace

const char *RegisterName(Rules rules, uint32_t reg)
{
    reg &= 0xFF;
    return rules == Rules::kTbt3 ? tbt3Name(reg) : usb4Name(rules == Rules::kUsb4v2, reg);
}

const char *LseName(Rules rules, uint32_t v)
{
    // USB4 2.0 uses three bits from entry 4, the others four bits from entry 0: 0x04 is
    // "SwitchRx2Tx" under USB4 2.0 and "Fall" otherwise.
    return rules == Rules::kUsb4v2 ? kLaneStates[4 + (v & 7)] : kLaneStates[v & 0xF];
}

const char *ElseName(uint32_t v) { return kLaneStates[10 + ((v >> 4) & 3)]; }

void WriteDefaults(_PLUGINCFG *cfg)
{
    // The range choices stay as they are; colour slot k takes colour k.
    cfg->dwInputCount = 2;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    // Zeroed first so that only default flags remain once the field table is applied.
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[1] = 0;
    WriteFieldDefaults(cfg, kFieldTable); // the rest of word 2 stays
    cfg->iDlgResult = 1;
}

} // namespace SbChannel
