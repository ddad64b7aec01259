#include "plugins/dec_mctp_i3c/MctpFieldTable.h"

#include <cstring>

namespace mctp {

const MctpValueName kControlCommandNames[] = {
    {0x00, "Reserved", "Reserved command code"}, {0x01, "SetEndpointID", "Set Endpoint ID"},
    {0x02, "GetEndpointID", "Get Endpoint ID"}, {0x03, "GetEndpointUUID", "Get Endpoint UUID"},
    {0x04, "GetMCTPVersionSupport", "Get MCTP Version Support"},
    {0x05, "GetMessageTypeSupport", "Get Message Type Support"},
    {0x06, "GetVendorMessageSupport", "Get Vendor Defined Message Support"},
    {0x07, "ResolveEndpointID", "Resolve Endpoint ID"}, {0x08, "AllocateEndpointIDs", "Allocate Endpoint IDs"},
    {0x09, "RoutingInfoUpdate", "Routing Information Update"},
    {0x0A, "GetRoutingTableEntries", "Get Routing Table Entries"},
    {0x0B, "PrepareForEndpointDiscovery", "Prepare For Endpoint Discovery"},
    {0x0C, "EndpointDiscovery", "Endpoint Discovery"}, {0x0D, "DiscoveryNotify", "Discovery Notify"},
    {0x0E, "GetNetworkID", "Get Network ID"}, {0x0F, "QueryHop", "Query Hop"},
    {0x10, "ResolveUUID", "Resolve UUID"}, {0x11, "QueryRateLimit", "Query rate limit"},
    {0x12, "RequestTxRateLimit", "Request TX rate limit"}, {0x13, "UpdateRateLimit", "Update rate limit"},
    {0x14, "QuerySupportedInterfaces", "Query Supported Interfaces"}, {0, nullptr, nullptr}};

const MctpValueName kControlCompletionNames[] = {
    {0x00, "SUCCESS", nullptr}, {0x01, "ERROR", nullptr}, {0x02, "ERROR_INVALID_DATA", nullptr},
    {0x03, "ERROR_INVALID_LENGTH", nullptr}, {0x04, "ERROR_NOT_READY", nullptr},
    {0x05, "ERROR_UNSUPPORTED_CMD", nullptr}, {0, nullptr, nullptr}};

const char *ValueShortName(const MctpValueName *table, uint32_t value)
{
    for (const MctpValueName *e = table; e && (e->shortName || e->longName); ++e)
        if (uint8_t(e->value) == uint8_t(value))
            return e->shortName;
    return nullptr;
}

namespace {

constexpr MctpFieldRow row(uint32_t id, int32_t offset, int32_t high, int32_t low, const char *name, uint32_t key,
                           uint8_t end = 0)
{
    return MctpFieldRow{id, offset, low, high, name, key, end, {0, 0, 0}, nullptr, 0, 0};
}

constexpr MctpFieldRow named(uint32_t id, int32_t offset, const char *name, uint32_t key, const MctpValueName *values)
{
    return MctpFieldRow{id, offset, 0, 7, name, key, 0, {0, 0, 0}, values, 0, 0};
}

// The transport header, the layout of a message type without rows and the MCTP control
// message header.
const MctpFieldRow kRows[] = {
    row(0x000041, 5, 7, 0, "Reserved", kUnknownTypeKey, 1),
    row(0x000041, 0, 7, 4, "Reserved", kHeaderKey),
    row(0x000042, 0, 3, 0, "Header Version", kHeaderKey),
    row(0x000043, 1, 7, 0, "Destination EID", kHeaderKey),
    row(0x000044, 2, 7, 0, "Source EID", kHeaderKey),
    row(0x000045, 3, 7, 7, "SOM", kHeaderKey),
    row(0x000046, 3, 6, 6, "EOM", kHeaderKey),
    row(0x000047, 3, 5, 4, "Sequence Number", kHeaderKey),
    row(0x000048, 3, 3, 3, "Tag Owner", kHeaderKey),
    row(0x000049, 3, 2, 0, "Message Tag", kHeaderKey),
    row(0x00004A, 4, 7, 7, "IC", kHeaderKey),
    row(0x00004B, 4, 6, 0, "Message Type", kHeaderKey),
    row(0x00004C, 5, 7, 0, "Data", kHeaderKey),
    row(0x00004D, -4, 7, 0, "PEC", kHeaderKey),
    row(0x000060, 5, 7, 7, "Request", 0x0000),
    row(0x000061, 5, 6, 6, "Datagram", 0x0000),
    row(0x000062, 5, 5, 5, "Reserved", 0x0000),
    row(0x000063, 5, 4, 0, "Instance ID", 0x0000),
    named(0x000064, 6, "Command Code", 0x0000, kControlCommandNames),
    named(0x000065, 7, "Completion Code", 0x0000, kControlCompletionNames),
    row(0x000066, 8, 7, 0, "Message Data", 0x0000, 1),
    row(0x000164, 7, 1, 0, "Operation", 0x0180),
    row(0x010164, 8, 7, 0, "Endpoint ID", 0x0180),
    row(0x020164, 9, 7, 0, "Message Data", 0x0180, 1),
    row(0x000165, 8, 5, 4, "EID assignment status", 0x0181),
    row(0x010165, 8, 1, 0, "Endpoint ID allocation status", 0x0181),
    row(0x020165, 9, 7, 0, "EID Setting", 0x0181),
    row(0x030165, 10, 7, 0, "EID Pool Size", 0x0181),
    row(0x040165, 11, 7, 0, "Message Data", 0x0181, 1),
};

} // namespace

const MctpFieldRow *FieldRows() { return kRows; }
int FieldRowCount() { return int(sizeof(kRows) / sizeof(kRows[0])); }

const MctpFieldRow *FindRowById(uint32_t id)
{
    for (const MctpFieldRow &r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool IsRestOfMessage(const MctpFieldRow &row)
{
    // The message-data rows of a layout take every byte after them.
    const uint32_t cls = row.id & 0xFF;
    return row.layoutKey != kHeaderKey &&
           (cls == kClassData || cls == kClassControlData || std::strcmp(row.name, "Message Data") == 0);
}

} // namespace mctp
