#include "plugins/dec_smbus/interp/VoMCTP.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace SMBus {

namespace mctp_walk {
namespace {

using M = VoMCTP;

M &self(cI2CBasedRptDetail &d) { return static_cast<M &>(d); }

#define JX_END {-1, nullptr}

const ValueName kCompletion[] = {{0, "SUCCESS"},
                                 {1, "ERROR"},
                                 {2, "ERROR_INVALID_DATA"},
                                 {3, "ERROR_INVALID_LENGTH"},
                                 {4, "ERROR_NOT_READY"},
                                 {5, "ERROR_UNSUPPORTED_CMD"},
                                 {0x80, "NOT_SUPPORTED"},
                                 JX_END};
const ValueName kCommands[] = {{0x00, "Resrv."},
                               {0x01, "Set Endpoint ID"},
                               {0x02, "Get Endpoint ID"},
                               {0x03, "Get Endpoint UUID"},
                               {0x04, "Get MCTP Version Support"},
                               {0x05, "Get Message Type Support"},
                               {0x06, "Get Vendor Defined Message Support"},
                               {0x07, "Resolve Endpt ID"},
                               {0x08, "Allocate Endpt IDs"},
                               {0x09, "Routing Information Update"},
                               {0x0A, "Get Routing Table Entries"},
                               {0x0B, "Prepare for Endpoint Discovery"},
                               {0x0C, "Endpoint Discovery"},
                               {0x0D, "Discovery Notify"},
                               {0x0E, "Get Network ID"},
                               {0x0F, "Query Hop"},
                               {0x10, "Resolve UUID"},
                               {0x11, "Query rate limit"},
                               {0x12, "Request TX rate limit"},
                               {0x13, "Update rate limit"},
                               {0x14, "Query Supported Interfaces"},
                               {0xF0, "Transport Specific"},
                               {0xF1, "Transport Specific"},
                               {0xF2, "Transport Specific"},
                               {0xF3, "Transport Specific"},
                               {0xF4, "Transport Specific"},
                               {0xF5, "Transport Specific"},
                               {0xF6, "Transport Specific"},
                               {0xF7, "Transport Specific"},
                               {0xF8, "Transport Specific"},
                               {0xF9, "Transport Specific"},
                               {0xFA, "Transport Specific"},
                               {0xFB, "Transport Specific"},
                               {0xFC, "Transport Specific"},
                               {0xFD, "Transport Specific"},
                               {0xFE, "Transport Specific"},
                               {0xFF, "Transport Specific"},
                               JX_END};
const ValueName kMessageTypes[] = {{0x00, "MCTP control"},       {0x01, "PLDM"},
                                   {0x02, "NC-SI over MCTP"},    {0x03, "Ethernet over MCTP"},
                                   {0x04, "NVMe over MCTP"},     {0x7E, "Vendor Defined-PCI"},
                                   {0x7F, "Vendor Defined-IANA"}, JX_END};
const ValueName kVersionTypes[] = {{0xFF, "MCTP base spec. version info"},
                                   {0x7E, "PCI"},
                                   {0x7F, "IANA"},
                                   {0x00, "MCTP Control"},
                                   {0x01, "PLDM"},
                                   {0x02, "NC-SI over MCTP"},
                                   {0x03, "Ethernet over MCTP"},
                                   {0x04, "NVMe"},
                                   JX_END};
const ValueName kEntryTypes[] = {{0, "Entry corresponds to a single endpoint"},
                                 {1, "Entry reflects an EID range"},
                                 {2, "Entry is for a single endpoint"},
                                 {3, "Entry is an EID range for a bridge"},
                                 JX_END};
const ValueName kBindings[] = {{0x00, "Resrv"},
                               {0x01, "MCTP over SMBus"},
                               {0x02, "MCTP over PCIe VDM"},
                               {0x03, "Reserved for MCTP over USB"},
                               {0x04, "MCTP over KCS"},
                               {0x05, "MCTP over Serial"},
                               {0xFF, "Vendor defined"},
                               JX_END};
const ValueName kMedia[] = {{0x00, "Unspecified"},
                            {0x01, "SMBus 2.0 100 kHz compatible"},
                            {0x02, "SMBus 2.0 + I2C 100 kHz compatible"},
                            {0x03, "I2C 100 kHz compatible"},
                            {0x04, "I2C 400 kHz compatible"},
                            {0x05, "I2C 1 MHz compatible"},
                            {0x06, "I2C 3.4 MHz compatible"},
                            {0x07, "Reserv"},
                            {0x08, "PCIe 1.1 compatible"},
                            {0x09, "PCIe 2.0 compatible"},
                            {0x0A, "PCIe 2.1 compatible"},
                            {0x0B, "PCIe 3.0 compatible"},
                            {0x0C, "Resrv"},
                            {0x0D, "Resrv"},
                            {0x0E, "Resrv"},
                            {0x0F, "PCI compatible"},
                            {0x10, "USB 1.1 compatible"},
                            {0x11, "USB 2.0 compatible"},
                            {0x12, "USB 3.0 compatible"},
                            {0x13, "Resrv"},
                            {0x14, "Resrv"},
                            {0x15, "Resrv"},
                            {0x16, "Resrv"},
                            {0x17, "Resrv"},
                            {0x18, "NC-SI over RBT"},
                            {0x20, "KCS1/Legacy"},
                            {0x21, "KCS1/PCI"},
                            {0x22, "Serial Host2/Legacy"},
                            {0x23, "Serial Host2/PCI"},
                            {0x24, "Asynchronous Serial"},
                            {0x25, "Resrv"},
                            JX_END};
const ValueName kInterfaces[] = {{0x00, "Resrv"},
                                 {0x01, "Resrv"},
                                 {0x02, "Keyboard Controller Style"},
                                 {0x03, "8250 UART Register Compatible"},
                                 {0x04, "16450 UART Register Compatible"},
                                 {0x05, "16550/16550A UART Register Compatible"},
                                 {0x06, "16650/16650A UART Register Compatible"},
                                 {0x07, "16750/16750A UART Register Compatible"},
                                 {0x08, "16850/16850A UART Register Compatible"},
                                 {0xF0, "OEM"},
                                 JX_END};
const ValueName kCheck[] = {{0, "No check"}, {1, "Check"}, JX_END};
const ValueName kSetOperation[] = {{0, "Set EID"}, {1, "Force EID"}, {2, "Reset EID"}, {3, "Set Discovered Flag"}, JX_END};
const ValueName kIllegal[] = {{0, "illegal"}, {0xFF, "illegal"}, JX_END};
const ValueName kAssignment[] = {{0, "Accepted"}, {1, "Rejected"}, {2, "Resrv"}, {3, "Resrv"}, JX_END};
const ValueName kAllocation[] = {{0, "Device not use EID"},
                                 {1, "Endpt requires EID allocation"},
                                 {2, "Endpt uses an EID and allocated"},
                                 {3, "Resrv"},
                                 JX_END};
const ValueName kPool[] = {{0, "No dynamic EID pool"}, JX_END};
const ValueName kNotAssigned[] = {{0, "Not yet assigned"}, JX_END};
const ValueName kEndpointType[] = {{0, "Simple endpoint"}, {1, "Bus owner/bridge"}, {2, "Resrv"}, {3, "Resrv"}, JX_END};
const ValueName kEidType[] = {{0, "Dynamic EID"}, {1, "Static EID supported"}, {2, "Static EID supported"},
                              {3, "Static EID supported"}, JX_END};
const ValueName kNoMoreSets[] = {{0xFF, "No more capability sets"}, JX_END};
const ValueName kVendorFormat[] = {{0, "PCI Vendor ID"}, {1, "IANA Enterprise Number"}, JX_END};
const ValueName kAllocOperation[] = {{0, "Allocate EIDs"}, {1, "Force allocation"}, {2, "Get allocation information"},
                                     {3, "Resrv"}, JX_END};
const ValueName kAllocStatus[] = {{0, "Allocation was accepted"}, {1, "Allocation was rejected"}, {2, "Resrv"},
                                  {3, "Resrv"}, JX_END};
const ValueName kNoMoreEntries[] = {{0xFF, "No more entries"}, JX_END};
const ValueName kDynamic[] = {{0, "Dynamically created"}, {1, "Statically configured"}, JX_END};
const ValueName kHopTarget[] = {{0, "Resrv."}, {0xFF, "Resrv."}, JX_END};
const ValueName kTxLimiting[] = {{0, "Requested and non-requested"}, {1, "Only to non-requested"}, JX_END};
const ValueName kRateSupport[] = {{0, "Not supported"}, {1, "supported"}, JX_END};

// ---- handler terms ----
int base(const M &m) { return m.transport + m.control; }
int classState(const M &m) { return base(m) + m.commandClass; }
int requestState(const M &m) { return classState(m) + m.tagOwner + m.request; }
int terminal(const M &m) { return int(uint32_t(classState(m)) | 0x80000000u); }
bool otherBus(const M &m, int table)
{
    return (m.transport == M::kI3c && table == 1) || (m.transport == M::kSmbus && table == 2);
}
// The row belongs to the set of the command being walked (a shared handler acts only there).
bool ownSet(const M &m, int row, int table) { return M::RowClass(table, row) == m.commandClass && m.commandClass; }
void keep(int &field, int x)
{
    if (field == 0)
        field = x;
}
void setText(int table, int row, const char *text)
{
    DescRow &r = M::Table(table)[row];
    std::snprintf(r.text, sizeof r.text, "%s", text);
}

int SetSmbusTransport(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (x == 0x0F)
        m.transport = M::kSmbus;
    return m.transport;
}
int SetI3cTransport(cI2CBasedRptDetail &d, int, int, int)
{
    M &m = self(d);
    if (m.runFlag() == 0)
        m.transport = M::kI3c;
    return m.transport;
}
int SetPendingReadTransport(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.runFlag() == 0 && x == 0xAE)
        m.transport = M::kPendingRead;
    return m.transport;
}
int SetTagOwner(cI2CBasedRptDetail &d, int x, int, int table)
{
    M &m = self(d);
    if (otherBus(m, table))
        return 0;
    if (x == 1)
        m.tagOwner = 0x100;
    return m.transport;
}
int SetMessageType(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (x == 0)
        m.control = M::kControl;
    return base(m);
}
int SetRequestFlag(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (x == 1)
        m.request = 0x200;
    return base(m);
}
int SetDatagramFlag(cI2CBasedRptDetail &d, int, int, int) { return base(self(d)); }
int SetCommandClass(cI2CBasedRptDetail &d, int x, int, int table)
{
    M &m = self(d);
    if (otherBus(m, table) || m.commandClass)
        return 0;
    m.commandClass = M::CommandClass(x);
    return base(m);
}
// The completion code after the command code: a response's first byte of data. A request's first
// data byte is here instead, so its command rows take the byte; a response prints the code and its
// rows take the bytes after it.
int EnterCompletionCode(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.tagOwner || m.request)
        return requestState(m);
    if (m.commandClass == 0xF000000)
        keep(m.hopResult, x);
    if (m.commandClass)
        m.promote = classState(m);
    return 0;
}
int PromoteRequestState(cI2CBasedRptDetail &d, int, int, int) { return requestState(self(d)); }
int PromoteClassState(cI2CBasedRptDetail &d, int, int, int) { return classState(self(d)); }
int EnterRequestRows(cI2CBasedRptDetail &d, int, int row, int table)
{
    M &m = self(d);
    return M::RowClass(table, row) == m.commandClass ? requestState(m) : 0;
}
int EnterResponseRows(cI2CBasedRptDetail &d, int, int row, int table)
{
    M &m = self(d);
    return M::RowClass(table, row) == m.commandClass ? classState(m) : 0;
}
int KeepUpdateCount(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x9000000)
        return 0;
    keep(m.updateCount, x);
    return requestState(m);
}
int KeepHopResult(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0xF000000)
        return 0;
    keep(m.hopResult, x);
    return classState(m);
}
int KeepTransportBinding(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x600000)
        return 0;
    if (m.binding == 0) {
        m.binding = x;
        if (x == 0xFF)
            m.vendor = 0x600;
    }
    return requestState(m);
}
int SetVendorIdFormat(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x6000000 || (m.tagOwner && m.request))
        return 0;
    if (m.vendor == 0)
        m.vendor = x == 0 ? 0x500 : x == 1 ? 0x600 : 0;
    return classState(m);
}
int EnterVendorData(cI2CBasedRptDetail &d, int, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x6000000 || !m.vendor)
        return 0;
    return classState(m) + m.vendor;
}
int EnterTransportCommand(cI2CBasedRptDetail &d, int, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x600000)
        return 0;
    return requestState(m) + m.vendor;
}
bool incoming(int table, int row) { return std::strstr(M::Table(table)[row].name, "Incoming") != nullptr; }
int KeepTransmissionUnit(cI2CBasedRptDetail &d, int x, int row, int table)
{
    M &m = self(d);
    if (m.commandClass != 0xF000000)
        return 0;
    keep(incoming(table, row) ? m.incomingUnit : m.outgoingUnit, x);
    return classState(m);
}
int ShowTransmissionUnit(cI2CBasedRptDetail &d, int x, int row, int table)
{
    M &m = self(d);
    if (m.commandClass != 0xF000000)
        return 0;
    int &unit = incoming(table, row) ? m.incomingUnit : m.outgoingUnit;
    unit = unit * 256 + x;
    char text[48];
    std::snprintf(text, sizeof text, "; %d bytes", (unit + 4) * 16);
    setText(table, row, text);
    return classState(m);
}
int CheckHopResult(cI2CBasedRptDetail &d, int, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0xF000000)
        return 0;
    return m.hopResult == 2 ? terminal(m) : classState(m);
}
int KeepVersionCount(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x4000000)
        return 0;
    keep(m.versionCount, x);
    return classState(m);
}
int KeepMajorVersion(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x4000000)
        return 0;
    if (m.versionCount != 0 && m.versionCount == m.versionsShown)
        return terminal(m);
    m.major = x;
    return classState(m);
}
int KeepMinorVersion(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x4000000)
        return 0;
    m.minor = x;
    return classState(m);
}
int KeepUpdateVersion(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x4000000)
        return 0;
    m.update = x;
    return classState(m);
}
int ShowVersionEntry(cI2CBasedRptDetail &d, int x, int row, int table)
{
    M &m = self(d);
    if (otherBus(m, table) || m.commandClass != 0x4000000)
        return 0;
    ++m.versionsShown;
    m.alpha = x;
    // A byte F0-FF stands for its low nibble, a byte 0 ends the version.
    char text[128] = "*MCTP Version ";
    bool ended = false;
    for (int part : {m.major, m.minor, m.update}) {
        if (part == 0) {
            ended = true;
            break;
        }
        const int digit = (part & 0xF0) == 0xF0 ? part & 0x0F : part;
        std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%d.", digit);
    }
    if (!ended && m.alpha != 0) {
        const int a = (m.alpha & 0xF0) == 0xF0 ? m.alpha & 0x0F : m.alpha;
        const size_t n = std::strlen(text);
        text[n] = char(a);
        text[n + 1] = 0;
    }
    setText(table, row, text);
    return classState(m);
}
int KeepMessageTypeCount(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x5000000)
        return 0;
    keep(m.messageTypeCount, x);
    return classState(m);
}
int CountMessageType(cI2CBasedRptDetail &d, int, int, int table)
{
    M &m = self(d);
    if (otherBus(m, table) || m.commandClass != 0x5000000)
        return 0;
    if (m.messageTypeCount != 0 && m.messageTypeCount == m.messageTypesShown)
        return terminal(m);
    ++m.messageTypesShown;
    return classState(m);
}
int CheckUpdateEntry(cI2CBasedRptDetail &d, int, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x9000000)
        return 0;
    if (m.updatesSeen == m.updateCount)
        return terminal(m);
    return requestState(m);
}
int KeepAddressSize(cI2CBasedRptDetail &d, int x, int row, int table)
{
    M &m = self(d);
    if ((m.commandClass != 0xA000000 && m.commandClass != 0x100000) || !ownSet(m, row, table))
        return 0;
    keep(m.addressSize, x);
    return classState(m);
}
int ShowI3cAddress(cI2CBasedRptDetail &d, int x, int row, int table)
{
    M &m = self(d);
    const int c = m.commandClass;
    if (otherBus(m, table) || !(c == 0x7000000 || c == 0x9000000 || c == 0xA000000 || c == 0x100000) ||
        !ownSet(m, row, table))
        return 0;
    if (c == 0x100000 && m.tagOwner && m.request)
        return classState(m);
    char text[48];
    std::snprintf(text, sizeof text, "; I3C Address(%02X)", unsigned((x >> 1) & 0x7F));
    setText(table, row, text);
    if (c == 0x9000000) {
        if (m.updatesSeen != 0 && m.updatesSeen == m.updateCount)
            return requestState(m);
        ++m.updatesSeen;
    }
    if ((c == 0xA000000 || c == 0x100000) && m.addressSize != 0) {
        if (m.addressShown != 0 && m.addressShown == m.addressSize)
            return terminal(m);
        ++m.addressShown;
    }
    return requestState(m);
}
int KeepInterfaceCount(cI2CBasedRptDetail &d, int x, int, int)
{
    M &m = self(d);
    if (m.commandClass != 0x500000)
        return 0;
    keep(m.interfaceCount, x);
    return classState(m);
}
int CountInterface(cI2CBasedRptDetail &d, int, int, int table)
{
    M &m = self(d);
    if (otherBus(m, table) || m.commandClass != 0x500000)
        return 0;
    if (m.interfaceCount == 0 || m.interfaceCount == m.interfacesShown)
        return terminal(m);
    ++m.interfacesShown;
    return classState(m);
}
int CollectUuid(cI2CBasedRptDetail &d, int x, int row, int table)
{
    M &m = self(d);
    if (otherBus(m, table) || (m.commandClass != 0x3000000 && m.commandClass != 0xE000000) || !ownSet(m, row, table))
        return 0;
    if (m.uuidCount < 16)
        m.uuid[m.uuidCount++] = uint8_t(x);
    if (m.uuidCount == 16) {
        const uint8_t *u = m.uuid;
        char text[64];
        std::snprintf(text, sizeof text, "*UUID:%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", u[0],
                      u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], u[14], u[15]);
        setText(table, row, text);
        m.uuidCount = 0;
    }
    return classState(m);
}

// ---- the tables ----

// A row as the command sets list it, with its key in the SMBus layout of the MCTP base
// standard (the first byte after the command code is key 10).
struct Spec {
    int key, high, low;
    const char *name;
    const ValueName *values;
    RowHandler handler;
    bool pushed;
};
struct Set {
    int cls;      // command class
    int flags;    // 0x300 for a request set, plus a vendor-data flag
    std::vector<Spec> rows;
};

Spec b(int key, const char *name, const ValueName *v = nullptr, RowHandler h = nullptr)
{
    return Spec{key, 7, 0, name, v, h, true};
}
Spec f(int key, int high, int low, const char *name, const ValueName *v = nullptr, RowHandler h = nullptr)
{
    return Spec{key, high, low, name, v, h, true};
}
Spec cc(const char *name = "Response : Completion Code", RowHandler h = &EnterResponseRows)
{
    return b(10, name, kCompletion, h);
}

std::vector<Set> commandSets(bool i3c)
{
    std::vector<Set> sets;
    auto add = [&](int cls, int flags, std::vector<Spec> rows) { sets.push_back(Set{cls, flags, std::move(rows)}); };
    const int rq = 0x300;
    add(0x1000000, rq,
        {f(10, 7, 2, "Request : Resrv", nullptr, &PromoteRequestState), f(10, 1, 0, "Operation", kSetOperation),
         b(11, "Endpoint ID", kIllegal)});
    add(0x1000000, 0,
        {cc(i3c ? "Response : Completion Code" : "Response : Completion code", &PromoteClassState), f(11, 7, 6, "Resrv"),
         f(11, 5, 4, "EID assignment status", kAssignment), f(11, 3, 2, "Resrv"),
         f(11, 1, 0, "Endpoint ID allocation status", kAllocation), b(12, "EID Setting"), b(13, "EID Pool Size", kPool)});
    add(0x2000000, 0,
        {cc(), b(11, "Endpoint ID", kNotAssigned), f(12, 7, 6, "Resrv"), f(12, 5, 4, "Endpoint Type", kEndpointType),
         f(12, 3, 2, "Resrv"), f(12, 1, 0, "Endpoint ID Type", kEidType), b(13, "Medium-Specific Information")});
    auto uuidRows = [&](const char *const names[16]) {
        std::vector<Spec> rows{cc()};
        for (int k = 0; k < 16; ++k) {
            Spec s = b(11 + k, names[k], nullptr, &CollectUuid);
            s.pushed = k == 15;
            rows.push_back(s);
        }
        return rows;
    };
    static const char *const kUuid1[16] = {"time low", "time low",  "time low", "time low", "time mid", "time mid",
                                           "time high", "version",  "resrv",    "clock seq", "node",     "node",
                                           "node",     "node",      "node",     "node"};
    static const char *const kUuid2[16] = {"Time Low",  "Time Low",      "Time Low", "Time Low", "Time Mid", "Time Mid",
                                           "Time High", "Version Field", "Clock Seq", "Resrv",    "Node",     "Node",
                                           "Node",      "Node",          "Node",     "Node"};
    static const char *const kNetwork[16] = {"Time Low",  "Time Low", "Time Low",  "Time Low", "Time Mid", "Time Mid",
                                             "Time High", "Version",  "Clock Seq", "Resrv",    "Node",     "Node",
                                             "Node",      "Node",     "Node",      "Node"};
    add(0x3000000, 0, uuidRows(i3c ? kUuid2 : kUuid1));
    add(0x4000000, rq,
        {b(10, i3c ? "Message Type Number" : "Request : Message Type Number", kVersionTypes, &EnterRequestRows)});
    {
        std::vector<Spec> rows{cc(), b(11, "Version Number Entry count", nullptr, &KeepVersionCount)};
        static const char *const kMajor[8] = {"Entry 1 : Major Version Number", "Entry 2 : Major Version Number",
                                              "Entry 3 : Major Version Number", "Entry 4 : Major Version Number",
                                              "Entry 5 : Major Version Number", "Entry 6 : Major Version Number",
                                              "Entry 7 : Major Version  Number", "Entry 8 : Major Version Number"};
        static const char *const kVersion[8] = {"Entry 1 : Version", "Entry 2 : Version", "Entry 3 : Version",
                                                "Entry 4 : Version", "Entry 5 : Version", "Entry 6 : Version",
                                                "Entry 7 : Version", "Entry 8 : Version"};
        for (int k = 1; k <= 8; ++k) {
            const int key = 8 + 4 * k;
            Spec major = b(key, kMajor[k - 1], nullptr, &KeepMajorVersion), minor = b(key + 1, "Minor Version Number", nullptr, &KeepMinorVersion),
                 upd = b(key + 2, "Update Version Number", nullptr, &KeepUpdateVersion);
            major.pushed = minor.pushed = upd.pushed = false;
            rows.insert(rows.end(), {major, minor, upd, b(key + 3, kVersion[k - 1], nullptr, &ShowVersionEntry)});
        }
        add(0x4000000, 0, rows);
    }
    {
        std::vector<Spec> rows{cc(), b(11, "MCTP Message Type Count", nullptr, &KeepMessageTypeCount)};
        for (int k = 12; k <= 19; ++k)
            rows.push_back(b(k, "MCTP Message", kMessageTypes, &CountMessageType));
        add(0x5000000, 0, rows);
    }
    add(0x6000000, rq, {b(10, "Request:Vendor ID Set Selector", nullptr, &EnterRequestRows)});
    add(0x6000000, 0,
        {cc(), b(11, "Vendor ID Set Selector", kNoMoreSets), b(12, "Vendor ID", kVendorFormat, &SetVendorIdFormat)});
    add(0x6000000, 0x500, {b(13, "Vendor ID Dat", nullptr, &EnterVendorData), b(14, "Vendor ID Dat", nullptr, &EnterVendorData)});
    add(0x6000000, 0x600,
        {b(13, "Vendor ID Dat", nullptr, &EnterVendorData), b(14, "Vendor ID Dat", nullptr, &EnterVendorData),
         b(15, "Vendor ID Dat", nullptr, &EnterVendorData), b(16, "Vendor ID Dat", nullptr, &EnterVendorData)});
    add(0x7000000, rq, {b(10, "Request : Target Endpoint ID", nullptr, &EnterRequestRows)});
    add(0x7000000, 0, {cc(), b(11, "Bridge Endpoint ID"), b(12, "Physical Address", nullptr, &ShowI3cAddress)});
    add(0x8000000, rq,
        {f(10, 7, 2, "Request : Resrv", nullptr, &EnterRequestRows), f(10, 1, 0, "Operation", kAllocOperation),
         b(11, "Number of Endpoint IDs"), b(12, "Starting Endpoint ID")});
    add(0x8000000, 0,
        {cc(), f(11, 7, 2, "Resrv", nullptr, &EnterResponseRows), f(11, 1, 0, "Allocation Status", kAllocStatus),
         b(12, "Endpoint ID Pool Size"), b(13, "First Endpoint ID")});
    {
        std::vector<Spec> rows{b(10, "Request : Count of Update Entries", nullptr, &KeepUpdateCount)};
        for (int e = 1; e <= 4; ++e) {
            const int key = 7 + 4 * e;
            rows.insert(rows.end(), {f(key, 7, 4, "Resrv", nullptr, &CheckUpdateEntry), f(key, 3, 0, "Entry Type", kEntryTypes),
                                     b(key + 1, "Size of EID Range"), b(key + 2, "First EID in EID Range"),
                                     b(key + 3, "Physical Address", nullptr, &ShowI3cAddress)});
        }
        add(0x9000000, rq, rows);
    }
    add(0x9000000, 0, {cc()});
    add(0xA000000, rq, {b(10, "Request : Entry Handle", nullptr, &EnterRequestRows)});
    {
        std::vector<Spec> rows{cc(),
                               b(11, "Next Entry Handle", kNoMoreEntries),
                               b(12, "Number of routing table entries", nullptr, &EnterResponseRows),
                               b(13, "Size of EID range", nullptr, &EnterResponseRows),
                               b(14, "Starting EID"),
                               f(15, 7, 6, "Entry Type", kEntryTypes),
                               f(15, 5, 5, "Dynamic/Static Entry", kDynamic),
                               f(15, 4, 0, "Port number"),
                               b(16, "Physical Transport Binding", kBindings),
                               b(17, "Physical Media Type", kMedia, &EnterResponseRows),
                               b(18, "Physical Address Size", nullptr, &KeepAddressSize)};
        for (int k = 19; k <= 26; ++k)
            rows.push_back(b(k, "Physical Address", nullptr, &ShowI3cAddress));
        add(0xA000000, 0, rows);
    }
    add(0xB000000, 0, {cc()});
    add(0xC000000, 0, {cc()});
    add(0xD000000, 0, {cc()});
    add(0xE000000, 0, uuidRows(kNetwork));
    add(0xF000000, rq, {b(10, "Request : Target Endpoint ID", kHopTarget, &EnterRequestRows), b(11, "Message type")});
    add(0xF000000, 0,
        {cc("Response : Completion Code", &KeepHopResult), b(11, "EID", nullptr, &CheckHopResult), b(12, "Message Type"),
         b(13, "Maximum Supported Incoming", nullptr, &KeepTransmissionUnit),
         b(14, "Maximum Supported Incoming", nullptr, &ShowTransmissionUnit),
         b(15, "Maximum Supported Outgoing", nullptr, &KeepTransmissionUnit),
         b(16, "Maximum Supported Outgoing", nullptr, &ShowTransmissionUnit)});
    {
        std::vector<Spec> rows{b(10, "Request : UUID1", nullptr, &EnterRequestRows)};
        static const char *const kNames[15] = {"UUID2",  "UUID3",  "UUID4",  "UUID5",  "UUID6",  "UUID7",  "UUID8", "UUID9",
                                               "UUID10", "UUID11", "UUID12", "UUID13", "UUID14", "UUID15", "UUID16"};
        for (int k = 0; k < 15; ++k)
            rows.push_back(b(11 + k, kNames[k]));
        rows.push_back(b(26, "Entry Handle"));
        add(0x100000, rq, rows);
    }
    {
        std::vector<Spec> rows{cc(),
                               b(11, "Next Entry Handle", kNoMoreEntries),
                               b(12, "Number of EID entries"),
                               b(13, "EID"),
                               b(14, "Physical Transport Binding", kBindings),
                               b(15, "Physical Media", kMedia),
                               b(16, "Physical Address Size", nullptr, &KeepAddressSize)};
        for (int k = 17; k <= 24; ++k)
            rows.push_back(b(k, "Physical Address", nullptr, &ShowI3cAddress));
        add(0x100000, 0, rows);
    }
    {
        std::vector<Spec> rows{cc()};
        auto run = [&](int from, int to, const char *name) {
            for (int k = from; k <= to; ++k)
                rows.push_back(b(k, name));
        };
        run(11, 14, "Receive Buffer Size");
        run(15, 15, "Max. Receive Data Rate Limit");
        run(16, 18, "Max. Receive Data rate Limit");
        run(19, 22, "Transmit Rate Limiter Capabilities");
        run(23, 26, "Minimum Supported Rate Limit");
        run(27, 29, "Maximum Supported Burst Size");
        run(30, 33, "Present Setting");
        rows.insert(rows.end(), {f(34, 7, 2, "Resrv"), f(34, 1, 1, "Transmit Rate Limiting", kTxLimiting),
                                 f(34, 0, 0, "Rate limiting Support on EID", kRateSupport)});
        add(0x200000, 0, rows);
    }
    add(0x300000, rq,
        {b(10, "Request : EID Transmit Maximal Burst Size", nullptr, &EnterRequestRows), b(11, "EID Transmit Maximal Burst Size"),
         b(12, "EID Transmit Maximal Burst Size"), b(13, "EID Maximal Transmit Data Rate Limit"),
         b(14, "EID Maximal Transmit Data Rate Limit"), b(15, "EID Maximal Transmit Data Rate Limit"),
         b(16, "EID Maximal Transmit Data Rate Limit")});
    add(0x300000, 0,
        {cc(), b(11, "EID Transmit Burst Size"), b(12, "EID Transmit Burst Size"), b(13, "EID Transmit Burst Size"),
         b(14, "EID Transmit Burst Size"), b(15, "EID Transmit Data Rate Limit"), b(16, "EID Transmit Data Rate Limit"),
         b(17, "EID Transmit Data Rate Limit"), b(18, "EID Transmit Data Rate Limit")});
    add(0x400000, rq,
        {b(10, "EID Transmit Burst Size", nullptr, &EnterRequestRows), b(11, "EID Transmit Burst Size"),
         b(12, "EID Transmit Burst Size"), b(13, "EID Transmit Data Rate Limit"), b(14, "EID Transmit Data Rate Limit"),
         b(15, "EID Transmit Data Rate Limit"), b(16, "EID Transmit Data Rate Limitt")});
    add(0x400000, 0, {cc()});
    {
        std::vector<Spec> rows{cc(), b(11, "Supported Interfaces Count", nullptr, &KeepInterfaceCount)};
        for (int k = 12; k <= 26; k += 2)
            rows.insert(rows.end(), {b(k, "Interface Type", kInterfaces, &CountInterface), b(k + 1, "Interface EID")});
        add(0x500000, 0, rows);
    }
    {
        std::vector<Spec> rows{b(10, "Request : MCTP Physical Transport Binding", kBindings, &KeepTransportBinding),
                               b(11, "MCTP Physical Media", kMedia)};
        for (int k = 12; k <= 19; ++k)
            rows.push_back(b(k, "Transport Specific Command", nullptr, &EnterTransportCommand));
        add(0x600000, rq, rows);
    }
    add(0x600000, 0x900, {b(12, "Vendor ID Dat", nullptr, &EnterTransportCommand), b(13, "Vendor ID Dat", nullptr, &EnterTransportCommand),
                          b(14, "Vendor ID Dat", nullptr, &EnterTransportCommand), b(15, "Vendor ID Dat", nullptr, &EnterTransportCommand)});
    add(0x600000, 0, {cc()});
    return sets;
}

DescRow makeRow(int key, int state, int high, int low, const char *name, const ValueName *v, RowHandler h, bool pushed = true)
{
    DescRow r{key, state, 0, 0, high, low, name, v, 1, {}, pushed, h};
    r.text[0] = ' ';
    return r;
}

struct Tables {
    std::vector<DescRow> rows[M::kTables];
    std::vector<int> classes[M::kTables];
    DescRow *table[M::kTables];

    void push(int t, const DescRow &r, int cls)
    {
        rows[t].push_back(r);
        classes[t].push_back(cls);
    }

    void transportTable(int t, bool i3c)
    {
        const int part = i3c ? M::kI3c : M::kSmbus, control = part + M::kControl, shift = i3c ? 3 : 0;
        if (!i3c) {
            push(t, makeRow(0, part, 7, 0, "MCTP Cmd Code", nullptr, &SetSmbusTransport), 0);
            push(t, makeRow(1, part, 7, 0, "Byte Count", nullptr, nullptr), 0);
            push(t, makeRow(2, part, 7, 1, "Source Salve Addr.", nullptr, nullptr), 0);
            push(t, makeRow(2, part, 0, 0, "MCTP bit(Shall be set to 1)", nullptr, nullptr), 0);
        }
        const struct {
            int key, high, low;
            const char *name;
            const ValueName *v;
            RowHandler h;
            bool control;
        } header[] = {
            {3, 7, 4, "MCTP Resrv.", nullptr, i3c ? &SetI3cTransport : nullptr, false},
            {3, 3, 0, "Hdr Version", nullptr, nullptr, false},
            {4, 7, 0, "Dest. Endpt ID", nullptr, nullptr, false},
            {5, 7, 0, "Src. Endpt ID", nullptr, nullptr, false},
            {6, 7, 7, "SOM", nullptr, nullptr, false},
            {6, 6, 6, "EOM", nullptr, nullptr, false},
            {6, 5, 4, "Pkt Seq#", nullptr, nullptr, false},
            {6, 3, 3, "TO", nullptr, &SetTagOwner, false},
            {6, 2, 0, "Msg Tag", nullptr, nullptr, false},
            {7, 7, 7, "IC", kCheck, nullptr, false},
            {7, 6, 0, "Msg. Type", kMessageTypes, &SetMessageType, true},
            {8, 7, 7, "Rq", nullptr, &SetRequestFlag, true},
            {8, 6, 6, "D", nullptr, &SetDatagramFlag, true},
            {8, 5, 5, "RSVD", nullptr, nullptr, true},
            {8, 4, 0, "Instance ID", nullptr, nullptr, true},
            {9, 7, 0, "Cmd Code", kCommands, &SetCommandClass, true},
            {10, 7, 0, "Completion Code", kCompletion, &EnterCompletionCode, true},
        };
        for (const auto &h : header)
            push(t, makeRow(h.key - shift, h.control ? control : part, h.high, h.low, h.name, h.v, h.h), 0);
        for (const Set &set : commandSets(i3c))
            for (const Spec &s : set.rows)
                push(t, makeRow(s.key - shift, control + set.cls + set.flags, s.high, s.low, s.name, s.values, s.handler, s.pushed),
                     set.cls);
    }

    Tables()
    {
        push(0, makeRow(0, M::kPendingRead, 7, 0, "Pending Read ID", nullptr, &SetPendingReadTransport), 0);
        transportTable(1, false);
        transportTable(2, true);
        for (int t = 0; t < M::kTables; ++t) {
            push(t, DescRow{-1, 0, 0, 0, 0, 0, "", nullptr, 0, {}, false, nullptr}, 0);
            table[t] = rows[t].data();
        }
    }
};

Tables &tables()
{
    static Tables t;
    return t;
}

} // namespace
} // namespace mctp_walk

VoMCTP::VoMCTP() { mctp_walk::tables(); }

DescRow *VoMCTP::Table(int t) { return mctp_walk::tables().table[t]; }

int VoMCTP::RowClass(int table, int row) { return mctp_walk::tables().classes[table][size_t(row)]; }

int VoMCTP::CommandClass(int code)
{
    if (code >= 0x01 && code <= 0x0F)
        return code * 0x1000000;
    if (code >= 0x10 && code <= 0x14)
        return (code - 0x0F) * 0x100000;
    if (code >= 0xF0 && code <= 0xFF)
        return 0x600000;
    return 0;
}

bool VoMCTP::Accepts(int table) const
{
    return table <= kTables && (transport == kSmbus || transport == kPendingRead || transport == kI3c);
}

int VoMCTP::Interpret(const InterpretCall &call, int state, std::vector<std::string> &lines)
{
    pecFlag = call.pec ? 1 : 0;
    // After a response's completion code its command rows are the ones that match.
    if (promote && state >= 0 && state < promote)
        state = promote;
    promote = 0;
    return Walk(mctp_walk::tables().table, kTables, call, state, lines);
}

void VoMCTP::Reset()
{
    cI2CBasedRptDetail::Reset();
    // The run and PEC flags and the last index are rewritten by every call, the version bytes by
    // every entry; everything else lives for one transfer.
    incomingUnit = outgoingUnit = 0;
    std::memset(uuid, 0, sizeof uuid);
    uuidCount = 0;
    versionCount = versionsShown = 0;
    messageTypeCount = messageTypesShown = 0;
    updateCount = updatesSeen = 0;
    addressSize = addressShown = 0;
    hopResult = 0;
    interfaceCount = interfacesShown = 0;
    binding = 0;
    transport = control = commandClass = tagOwner = request = vendor = 0;
    promote = 0;
}

} // namespace SMBus
