/*
 * Maps PLDM type, command and completion code numbers to fixed names through switch statements,
 * with no state and no allocation. A command number means nothing without its type, so
 * PldmCommandName first picks the table for the type and then looks up the command in it.
 * Completion codes go the other way round: the codes specific to one command are tried first and
 * the rest fall through to the generic list. The returned pointers are string literals, so callers
 * may keep them and must not free them.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmNames.h"

// Unlike the other lookups here, an unknown type gives "?" and not an empty text, so a caller
// cannot test for an empty string to detect it.
const char *PldmTypeName(unsigned type)
{
    switch (type) {
    case 0: return "MessageControl";
    case 1: return "SMBIOS";
    case 2: return "Platform";
    case 3: return "BIOS";
    case 4: return "FRU";
    case 5: return "Firmware";
    case 6: return "RDE";
    case 7: return "FILE";
    case 63: return "OEM";
    default: return "?";
    }
}

namespace {

// Commands 0x06 to 0x09 are named here although the message detail has no field layout for them;
// there their payload appears as a byte count.
const char *BaseCommandName(unsigned command)
{
    switch (command) {
    case 0x01: return "SetTID";
    case 0x02: return "GetTID";
    case 0x03: return "GetPLDMVersion";
    case 0x04: return "GetPLDMTypes";
    case 0x05: return "GetPLDMCommands";
    case 0x06: return "SelectPLDMVersion";
    case 0x07: return "NegotiateTransferParameters";
    case 0x08: return "MultipartSend";
    case 0x09: return "MultipartReceive";
    default: return "";
    }
}

// The numbers come in groups with gaps between them, such as 0x17 to 0x20, so a switch is used and
// not an array indexed by command. A number in a gap gives the empty text.
const char *PlatformCommandName(unsigned command)
{
    switch (command) {
    case 0x03: return "GetTerminusUID";
    case 0x04: return "SetEventReceiver";
    case 0x05: return "GetEventReceiver";
    case 0x0A: return "PlatformEventMessage";
    case 0x0B: return "PollForPlatformEventMsg";
    case 0x0C: return "EventMessageSupported";
    case 0x0D: return "EventMessageBufferSize";
    case 0x10: return "SetNumericSensorEnable";
    case 0x11: return "GetSensorReading";
    case 0x12: return "GetSensorThresholds";
    case 0x13: return "SetSensorThresholds";
    case 0x14: return "RestoreSensorThresholds";
    case 0x15: return "GetSensorHysteresis";
    case 0x16: return "SetSensorHysteresis";
    case 0x17: return "InitNumericSensor";
    case 0x20: return "SetStateSensorEnables";
    case 0x21: return "GetStateSensorReadings";
    case 0x22: return "InitStateSensor";
    case 0x30: return "SetNumericEffecterEnable";
    case 0x31: return "SetNumericEffecterValue";
    case 0x32: return "GetNumericEffecterValue";
    case 0x38: return "SetStateEffecterEnables";
    case 0x39: return "SetStateEffecterStates";
    case 0x3A: return "GetStateEffecterStates";
    case 0x40: return "GetPLDMEventLogInfo";
    case 0x41: return "EnablePLDMEventLogging";
    case 0x42: return "ClearPLDMEventLog";
    case 0x43: return "GetPLDMEventLogTimestamp";
    case 0x44: return "SetPLDMEventLogTimestamp";
    case 0x45: return "ReadPLDMEventLog";
    case 0x46: return "GetPLDMEventLogPolicyInfo";
    case 0x47: return "SetPLDMEventLogPolicy";
    case 0x48: return "FindPLDMEventLogEntry";
    case 0x50: return "GetPDRRepositoryInfo";
    case 0x51: return "GetPDR";
    case 0x52: return "FindPDR";
    case 0x53: return "GetPDRRepositorySignature";
    case 0x58: return "RunInitAgent";
    default: return "";
    }
}

const char *FruCommandName(unsigned command)
{
    switch (command) {
    case 0x01: return "GetFRURecordTableMetadata";
    case 0x02: return "GetFRURecordTable";
    case 0x03: return "SetFRURecordTable";
    case 0x04: return "GetFRURecordByOption";
    default: return "";
    }
}

// Two runs, 0x01 to 0x05 and 0x10 to 0x22, with nothing named between them. A new entry must have
// a number not yet used in this switch, since duplicate case labels do not compile.
const char *FirmwareCommandName(unsigned command)
{
    switch (command) {
    case 0x01: return "QueryDeviceIdentifiers";
    case 0x02: return "GetFirmwareParameters";
    case 0x03: return "QueryDownstreamDevices";
    case 0x04: return "QueryDownstreamIdentifiers";
    case 0x05: return "GetDnstrFirmwareParameters";
    case 0x10: return "RequestUpdate";
    case 0x11: return "GetPackageData";
    case 0x12: return "GetDeviceMetaData";
    case 0x13: return "PassComponentTable";
    case 0x14: return "UpdateComponent";
    case 0x15: return "RequestFirmwareData";
    case 0x16: return "TransferComplete";
    case 0x17: return "VerifyComplete";
    case 0x18: return "ApplyComplete";
    case 0x19: return "GetMetaData";
    case 0x1A: return "ActivateFirmware";
    case 0x1B: return "GetStatus";
    case 0x1C: return "CancelUpdateComponent";
    case 0x1D: return "CancelUpdate";
    case 0x1E: return "ActivatePendingCompImgSet";
    case 0x1F: return "ActivatePendingCompImg";
    case 0x20: return "RequestDnstrDeviceUpdate";
    case 0x21: return "GetComponentOpaqueData";
    case 0x22: return "UpdateSecurityRevision";
    default: return "";
    }
}

} // namespace

// The same number names different commands under different types: 0x02 is GetTID for type 0,
// GetFRURecordTable for type 4 and GetFirmwareParameters for type 5. Types such as 1 (SMBIOS) or 3
// (BIOS) have a type name but no command table, so their commands give the empty text.
const char *PldmCommandName(unsigned type, unsigned command)
{
    switch (type) {
    case 0: return BaseCommandName(command);
    case 2: return PlatformCommandName(command);
    case 4: return FruCommandName(command);
    case 5: return FirmwareCommandName(command);
    default: return "";
    }
}

// Codes from 0x80 up depend on the command, so the type and command must be those of the response
// being decoded. For type 0, code 0x84 is a version error under command 0x05 but has no name under
// command 0x03.
const char *PldmCompletionCodeName(unsigned type, unsigned command, unsigned code)
{
    if (type == 0 && command == 0x03) {
        switch (code) {
        case 0x80: return "INVALID_DATA_TRANSFER_HANDLE";
        case 0x81: return "INVALID_TRANSFER_OPERATION_FLAG";
        case 0x83: return "INVALID_PLDM_TYPE_IN_REQUEST_DATA";
        // Leaving the switch is not the end of the lookup: codes such as 0x00 still reach the
        // generic list at the bottom.
        default: break;
        }
    }
    if (type == 0 && command == 0x05) {
        switch (code) {
        case 0x83: return "INVALID_PLDM_TYPE_IN_REQUEST_DATA";
        case 0x84: return "INVALID_PLDM_VERSION_IN_REQUEST_DATA";
        default: break;
        }
    }
    return PldmGenericCompletionCodeName(code);
}

// Holds the codes that do not depend on the command. The highest is 0x23, so none of them collides
// with the command-specific codes from 0x80 up.
const char *PldmGenericCompletionCodeName(unsigned code)
{
    switch (code) {
    case 0x00: return "SUCCESS";
    case 0x01: return "ERROR";
    case 0x02: return "ERROR_INVALID_DATA";
    case 0x03: return "ERROR_INVALID_LENGTH";
    case 0x04: return "ERROR_NOT_READY";
    case 0x05: return "ERROR_UNSUPPORTED_PLDM_CMD";
    case 0x20: return "ERROR_INVALID_PLDM_TYPE";
    case 0x21: return "ERROR_INVALID_TRANSFER_CONTEXT";
    case 0x22: return "ERROR_INVALID_DATA_TRANSFER_HANDLE";
    case 0x23: return "ERROR_UNEXPECTED_TRANSFER_FLAG_OPERATION";
    default: return "";
    }
}
