/*
 * Looks up names for SPDM, NVMe-MI and CXL codes in constant tables. Codes with gaps sit in
 * CodeName tables searched by Find, while codes that run from zero without gaps sit in plain
 * arrays where the position is the code. Both ways yield an empty text when nothing matches, and
 * the functions that add a fallback test for that by looking at the first character. The tables
 * are read-only and the names are literals, so the results stay valid for the whole run.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"

#include <cstddef>

namespace {

struct CodeName
{
    unsigned code;
    const char *name;
};

// A linear search that returns the first match, so a code listed twice would show only its earlier
// name. The comparison is made in long long so that a negative opcode stays negative and matches
// nothing, where a conversion to unsigned would turn -1 into a large code.
template <size_t N>
const char *Find(const CodeName (&table)[N], long long code)
{
    for (const CodeName &entry : table)
        if (static_cast<long long>(entry.code) == code)
            return entry.name;
    return "";
}

// Indexed by the code itself.
template <size_t N>
const char *At(const char *const (&table)[N], long long code)
{
    // Both ends are checked before indexing. With the nine standards bodies, 8 gives "JEDEC" and 9
    // gives the empty text.
    return code >= 0 && code < static_cast<long long>(N) ? table[code] : "";
}

// Responses have bit 7 clear and requests have it set. Most requests are their response plus 0x80,
// such as DIGESTS 0x01 and GET_DIGESTS 0x81, but 0x7F ERROR and 0xFF RESPOND_IF_READY are not such
// a pair.
constexpr CodeName kSpdmCodes[] = {
    {0x01, "DIGESTS"}, {0x02, "CERTIFICATE"}, {0x03, "CHALLENGE_AUTH"}, {0x04, "VERSION"},
    {0x05, "CHUNK_SEND_ACK"}, {0x06, "CHUNK_GET_RSP"}, {0x60, "MEASUREMENTS"}, {0x61, "CAPABILITIES"},
    {0x62, "SUPPORTED_EVENT_TYPES"}, {0x63, "ALGORITHMS"}, {0x64, "KEY_EXCHANGE_RSP"}, {0x65, "FINISH_RSP"},
    {0x66, "PSK_EXCHANGE_RSP"}, {0x67, "PSK_FINISH_RSP"}, {0x68, "HEARTBEAT_ACK"}, {0x69, "KEY_UPDATE_ACK"},
    {0x6A, "ENCAP_REQ"}, {0x6B, "ENCAP_RSP_ACK"}, {0x6C, "END_SESSION_ACK"}, {0x6D, "CSR"},
    {0x6E, "SET_CERTIFICATE_RSP"}, {0x7E, "VENDOR_DEFINED_RESPONSE"}, {0x7F, "ERROR"}, {0x81, "GET_DIGESTS"},
    {0x82, "GET_CERTIFICATE"}, {0x83, "CHALLENGE"}, {0x84, "GET_VERSION"}, {0x85, "CHUNK_SEND"},
    {0x86, "CHUNK_GET"}, {0xE0, "GET_MEASUREMENTS"}, {0xE1, "GET_CAPABILITIES"},
    {0xE2, "GET_SUPPORTED_EVENT_TYPES"}, {0xE3, "NEGOTIATE_ALGORITHMS"}, {0xE4, "KEY_EXCHANGE"},
    {0xE5, "FINISH"}, {0xE6, "PSK_EXCHANGE"}, {0xE7, "PSK_FINISH"}, {0xE8, "HEARTBEAT"}, {0xE9, "KEY_UPDATE"},
    {0xEA, "GET_ENCAP_REQ"}, {0xEB, "DELIVER_ENCAP_RSP"}, {0xEC, "END_SESSION"}, {0xED, "GET_CSR"},
    {0xEE, "SET_CERTIFICATE"}, {0xFE, "VENDOR_DEFINED_REQUEST"}, {0xFF, "RESPOND_IF_READY"},
};

constexpr CodeName kSpdmErrorCodes[] = {
    {0x01, "InvalidRequest"}, {0x02, "InvalidSession"}, {0x03, "Busy"}, {0x04, "UnexpectedRequest"},
    {0x05, "Unspecified"}, {0x06, "DecryptError"}, {0x07, "UnsupportedRequest"}, {0x08, "RequestInFlight"},
    {0x09, "InvalidResponseCode"}, {0x0A, "SessionLimitExceeded"}, {0x0B, "SessionRequired"},
    {0x0C, "ResetRequired"}, {0x0D, "ResponseTooLarge"}, {0x0E, "RequestTooLarge"}, {0x0F, "LargeResponse"},
    {0x10, "MessageLost"}, {0x11, "InvalidPolicy"}, {0x41, "MajorVersionMismatch"}, {0x42, "ResponseNotReady"},
    {0x43, "RequestResynch"}, {0xFF, "VendorDefined"},
};

// The position is the id, so entries must not be reordered and a new one can only go at the end.
constexpr const char *kSpdmStandardsBodies[] = {"DMTF", "TCG", "USB", "PCISIG", "IANA", "HDBaseT", "MIPI", "CXL", "JEDEC"};

constexpr CodeName kNvmeMiStatuses[] = {
    {0x00, "Success"}, {0x01, "MoreProcessingReq"}, {0x02, "InternalError"}, {0x03, "InvalidCmdOpcode"},
    {0x04, "InvalidParameter"}, {0x05, "InvalidCmdSize"}, {0x06, "InvalidCmdInputSize"}, {0x07, "AccessDenied"},
    {0x20, "VPDUpdatesExceeded"}, {0x21, "PCIeInaccessible"}, {0x22, "MEBClearedSanitize"},
    {0x23, "EnclSvcFailure"}, {0x24, "EnclSvcXferFailure"}, {0x25, "EnclFailure"}, {0x26, "EnclSvcXferRefused"},
    {0x27, "UnsupEnclFunction"}, {0x28, "EnclSvcUnavailable"}, {0x29, "EnclDegraded"},
    {0x2A, "SanitizeInProgress"},
};

constexpr const char *kControlPrimitives[] = {"Pause", "Resume", "Abort", "GetState", "Replay"};

// Positions are opcodes 0 to 11. Inserting a name in the middle would shift the opcode of every
// name after it.
constexpr const char *kNvmeMiCommands[] = {
    "ReadNVMeMIDataStruct", "NVMSubsysHealthPoll", "CtrlHealthPoll", "ConfigurationSet", "ConfigurationGet",
    "VPDRead", "VPDWrite", "Reset", "SESReceive", "SESSend", "MEBRead", "MEBWrite",
};

constexpr CodeName kNvmeAdminCommands[] = {
    {0x00, "DeleteIOSubQ"}, {0x01, "CreateIOSubQ"}, {0x02, "GetLogPage"}, {0x04, "DeleteIOCompQ"},
    {0x05, "CreateIOCompQ"}, {0x06, "Identify"}, {0x08, "Abort"}, {0x09, "SetFeatures"}, {0x0A, "GetFeatures"},
    {0x0C, "AsyncEventReq"}, {0x0D, "NamespaceMgmt"}, {0x10, "FirmwareCommit"}, {0x11, "FirmwareDownload"},
    {0x14, "DeviceSelfTest"}, {0x15, "NamespaceAttach"}, {0x18, "KeepAlive"}, {0x19, "DirectiveSend"},
    {0x1A, "DirectiveReceive"}, {0x1C, "VirtualizationMgmt"}, {0x1D, "NVMeMISend"}, {0x1E, "NVMeMIReceive"},
    {0x20, "CapacityMgmt"}, {0x24, "Lockdown"}, {0x7C, "DoorbellBufferCfg"}, {0x80, "FormatNVM"},
    {0x81, "SecuritySend"}, {0x82, "SecurityReceive"}, {0x84, "Sanitize"}, {0x86, "GetLBAStatus"},
};

constexpr const char *kPcieCommands[] = {"PCIeConfigRead", "PCIeConfigWrite", "PCIeMemRead", "PCIeMemWrite",
                                         "PCIeIORead", "PCIeIOWrite"};

// The generic commands both CXL command sets begin with, listed once for the two.
constexpr CodeName kCxlGenericCommands[] = {
    {0x0001, "Identify"}, {0x0002, "BgOpStatus"}, {0x0003, "GetRspMsgLimit"}, {0x0004, "SetRspMsgLimit"},
};

constexpr CodeName kCxlMemDevCommands[] = {
    {0x0100, "GetEventRecords"}, {0x0101, "ClearEventRecords"}, {0x0102, "GetEventIntPolicy"},
    {0x0103, "SetEventIntPolicy"}, {0x0200, "GetFWInfo"}, {0x0201, "TransferFW"}, {0x0202, "ActivateFW"},
    {0x0400, "GetSupportedLogs"}, {0x0401, "GetLog"}, {0x4000, "IdentifyMemDev"}, {0x4100, "GetPartitionInfo"},
    {0x4101, "SetPartitionInfo"}, {0x4102, "GetLSA"}, {0x4103, "SetLSA"}, {0x4200, "GetHealthInfo"},
};

constexpr CodeName kCxlFmApiCommands[] = {
    {0x5100, "IdentifySwitchDev"}, {0x5101, "GetPhysPortState"}, {0x5102, "PhysPortControl"},
    {0x5103, "SendPPBCfgReq"}, {0x5200, "GetVCSInfo"}, {0x5201, "BindvPPB"}, {0x5202, "UnbindvPPB"},
    {0x5203, "GenerateAEREvent"}, {0x5300, "TunnelMgmtCmd"}, {0x5301, "SendLDCfgReq"}, {0x5302, "SendLDMemReq"},
    {0x5400, "GetLDInfo"}, {0x5401, "GetLDAllocations"}, {0x5402, "SetLDAllocations"},
};

// Positions are return codes 0 to 22, so PayloadInvalidLen is 22 and 23 has no name.
constexpr const char *kCxlReturnCodes[] = {
    "Success", "BackgroundCmdStarted", "InvalidInput", "Unsupported", "InternalError", "RetryRequired",
    "BusyOrRunning", "MediaDisabled", "FWTransferInProgress", "FWTransferOutOfOrder", "FWAuthFailed",
    "InvalidSlot", "ActivationFailed", "ActivationFailedColdResetReq", "InvalidHandle", "InvalidPhysicalAddr",
    "InjectPoisonLimitReached", "PermanentMediaFailure", "Aborted", "InvalidSecurityState",
    "IncorrectPassphrase", "UnsupportedMailboxCmd", "PayloadInvalidLen",
};

} // namespace

const char *SpdmCodeName(unsigned code) { return Find(kSpdmCodes, code); }

const char *SpdmErrorCodeName(unsigned code) { return Find(kSpdmErrorCodes, code); }

const char *SpdmStandardsBodyName(unsigned id) { return At(kSpdmStandardsBodies, id); }

const char *NvmeMiStatusName(unsigned status) { return Find(kNvmeMiStatuses, status); }

// Picks the table by message type and falls back to a generic name for the type, so known types
// never give an empty text; an unknown type does.
const char *NvmeMiOpcodeName(int nmimt, int opcode)
{
    // Settled first because -1 would pass the upper-bound tests below and index in front of the
    // arrays.
    const bool none = opcode < 0;
    switch (nmimt) {
    case 0:
        if (none)
            return "Control Primitive";
        // The cast to int keeps the comparison signed. Opcodes 0 to 4 have names, 5 to 239 get the
        // generic name and 240 upward are vendor specific.
        if (opcode < int(sizeof kControlPrimitives / sizeof *kControlPrimitives))
            return kControlPrimitives[opcode];
        return opcode >= 240 ? "CtrlPrim VendorSpecific" : "Control Primitive";
    case 1:
        if (none)
            return "NVMe-MI Command";
        if (opcode < int(sizeof kNvmeMiCommands / sizeof *kNvmeMiCommands))
            return kNvmeMiCommands[opcode];
        // Opcodes 12 to 191 get the generic name, 192 and above the vendor one.
        return opcode >= 192 ? "NVMe-MI VendorSpecific" : "NVMe-MI Command";
    case 2: {
        const char *name = none ? "" : Find(kNvmeAdminCommands, opcode);
        // An empty name covers both a missing opcode and an unlisted one, such as 0x03, and both
        // give the generic text.
        return *name ? name : "NVMe Admin Command";
    }
    case 4:
        if (none)
            return "PCIe Command";
        // This type has no vendor range: any opcode from 6 up is reported as reserved.
        return opcode < int(sizeof kPcieCommands / sizeof *kPcieCommands) ? kPcieCommands[opcode] : "Reserved";
    default: return "";
    }
}

namespace {

// Tries the shared commands 0x0001 to 0x0004, then the table passed in. No code is in both, so the
// order does not affect the result. An opcode of the other command set gives the empty text:
// 0x5100 is IdentifySwitchDev for the FM API but has no name for a memory device.
template <size_t N>
const char *CxlCommandName(const CodeName (&commands)[N], int opcode)
{
    const char *name = Find(kCxlGenericCommands, opcode);
    return *name ? name : Find(commands, opcode);
}

} // namespace

const char *CxlMemDevCommandName(int opcode) { return CxlCommandName(kCxlMemDevCommands, opcode); }

const char *CxlFmApiCommandName(int opcode) { return CxlCommandName(kCxlFmApiCommands, opcode); }

const char *CxlReturnCodeName(unsigned code) { return At(kCxlReturnCodes, code); }
