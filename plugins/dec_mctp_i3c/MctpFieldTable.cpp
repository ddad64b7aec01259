#include "plugins/dec_mctp_i3c/MctpFieldTable.h"

namespace mctp {

namespace {

constexpr MctpFieldRow row(uint32_t id, int32_t offset, int32_t high, int32_t low, const char *name, uint32_t key,
                           uint8_t end = 0)
{
    return MctpFieldRow{id, offset, low, high, name, key, end, {0, 0, 0}, nullptr, 0, 0};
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
    row(0x000064, 6, 7, 0, "Command Code", 0x0000),
    row(0x000065, 7, 7, 0, "Completion Code", 0x0000),
    row(0x000066, 8, 7, 0, "Message Data", 0x0000, 1),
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
    const uint32_t cls = row.id & 0xFF;
    return row.layoutKey != kHeaderKey && (cls == kClassData || cls == kClassControlData);
}

} // namespace mctp
