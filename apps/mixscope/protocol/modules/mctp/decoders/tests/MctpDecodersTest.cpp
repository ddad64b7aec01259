// The MCTP message decoders (control, PLDM, NC-SI, Ethernet) and their name tables: each body
// of a table of cases against the rows it must give, as "label | name:width=value | ...".
#include "apps/mixscope/protocol/modules/mctp/decoders/EthernetDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpControlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NcsiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmNames.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Decoder = void (*)(MctpDetailLayout &, const uint8_t *, int, int);
using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;

// Flattens a layout into one string per row so that a mismatch prints readably. The width is
// decimal, and a row without fields gives just its label.
std::vector<std::string> Dump(const MctpDetailLayout &layout)
{
    std::vector<std::string> rows;
    for (const MctpDetailRow &row : layout) {
        std::string text = row.label.toStdString();
        for (const MctpDetailField &f : row.fields)
            text += " | " + f.name.toStdString() + ":" + std::to_string(f.width) + "=" + f.value.toStdString();
        rows.push_back(text);
    }
    return rows;
}

// The default base of 1 labels body byte i as "+(i + 1)", which is how the expected rows below are
// numbered.
Rows Decode(Decoder decoder, const Bytes &body, int base = 1)
{
    MctpDetailLayout layout;
    // The body in a buffer of its own size, so that a sanitiser sees any read past its end.
    std::vector<uint8_t> copy(body);
    // An empty body is passed as an explicit null with size 0, so the "empty" cases also check
    // that a decoder accepts a null pointer.
    decoder(layout, copy.empty() ? nullptr : copy.data(), int(copy.size()), base);
    return Dump(layout);
}

// Lets a case put a header in front of a run of equal bytes. Bytes(10, 0x11) with parentheses is
// ten bytes of 11h; with braces it would be the two bytes 0Ah and 11h.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The counterpart of Concat for expected rows, used where several cases share the same leading
// rows.
Rows Join(std::initializer_list<Rows> parts)
{
    Rows all;
    for (const Rows &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Case
{
    // The constructor supplies the defaults, so a case that compares the whole list leaves out the
    // last two arguments.
    Case(const char *what_, Bytes body_, Rows rows_, std::vector<int> only_ = {}, size_t count_ = 0)
        : what(what_), body(std::move(body_)), rows(std::move(rows_)), only(std::move(only_)), count(count_)
    {}
    const char *what;
    Bytes body;
    Rows rows;             // the whole list when `only` is empty
    std::vector<int> only; // else: these row indexes (negative from the end) and the row count
    // Compared only when `only` is not empty; a case that lists all its rows fixes the count
    // through them.
    size_t count;
};

// Runs the cases in order, with c.what in each message to name the failing one. An ASSERT leaves
// this function at once and skips the remaining cases, whereas a failed EXPECT lets them run.
void Check(Decoder decoder, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const Rows got = Decode(decoder, c.body);
        // A case with neither rows nor indexes takes this branch as well and so requires that the
        // decoder adds no row.
        if (c.only.empty()) {
            EXPECT_EQ(got, c.rows) << c.what;
            continue;
        }
        // An EXPECT, so that a wrong row count does not hide which of the selected rows differ.
        EXPECT_EQ(got.size(), c.count) << c.what;
        // Guards c.rows[k] below, which is indexed by the position in `only`.
        ASSERT_EQ(c.only.size(), c.rows.size()) << c.what;
        for (size_t k = 0; k < c.only.size(); ++k) {
            // A negative index counts from the end: with five rows, -1 becomes 4.
            const int index = c.only[k] < 0 ? int(got.size()) + c.only[k] : c.only[k];
            // Rules out a bad index before got is read, for instance when a decoder gave too few
            // rows.
            ASSERT_TRUE(index >= 0 && index < int(got.size())) << c.what << " row " << c.only[k];
            EXPECT_EQ(got[size_t(index)], c.rows[k]) << c.what << " row " << c.only[k];
        }
    }
}

// ---- MCTP control ----

TEST(MctpControlDetail, Bodies)
{
    // The first byte split into bits 7, 6, 5 and 4 to 0; each case appends the instance id. 81h
    // gives Rq 1 and id 01, 80h gives Rq 1 and id 00.
    const std::string rq1 = "+1 | Rq:1=1 | D:1=0 | rsvd:1=0 | Instance ID:5=";
    const std::string rs0 = "+1 | Rq:1=0 | D:1=0 | rsvd:1=0 | Instance ID:5=";
    // With one row per byte, row index k has the label "+(k + 1)"; a payload summary takes a
    // single row. The cases cover whole, cut and overlong bodies. In "version entries cut short"
    // the first four-byte entry fills +5 to +8, and the two bytes left of the second become a
    // payload row, which makes nine rows for ten bytes. Bit fields are checked by value: 05h
    // splits into rsvd 01 and operation 01, and 12h into 00, 01, 00 and 02. Completion code 80h
    // gets a text that depends on the command.
    Check(AddMctpControlDetail, {
        {"empty", {}, {}},
        {"response of two bytes", {0x00, 0x05}, {rs0 + "00", "+2 | Command Code:8=05 (GetMessageTypeSupport)"}},
        {"request without fields, three more bytes", {0x81, 0x0C, 0xAA, 0xBB, 0xCC},
         {rq1 + "01", "+2 | Command Code:8=0C (EndpointDiscovery)", "+3 | Payload:8=3 bytes"}},
        {"set endpoint ID 00", {0x80, 0x01, 0x00, 0x00},
         {rq1 + "00", "+2 | Command Code:8=01 (SetEndpointID)", "+3 | rsvd:6=00 | Operation:2=00",
          "+4 | Endpoint ID:8=00 (illegal)"}},
        {"set endpoint ID FF", {0x80, 0x01, 0x01, 0xFF}, {"+3 | rsvd:6=00 | Operation:2=01", "+4 | Endpoint ID:8=FF (illegal)"},
         {2, 3}, 4},
        {"set endpoint ID 0A", {0x80, 0x01, 0x05, 0x0A}, {"+3 | rsvd:6=01 | Operation:2=01", "+4 | Endpoint ID:8=0A"}, {2, 3}, 4},
        {"vendor message support, IANA", {0x00, 0x06, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x57, 0x12, 0x34},
         {rs0 + "00", "+2 | Command Code:8=06 (GetVendorMessageSupport)", "+3 | Completion Code:8=00 (SUCCESS)",
          "+4 | Vendor ID Set Selector:8=00", "+5 | Vendor ID Format:8=01 (IANA)", "+6 | IANA Enterprise No:8=00",
          "+7 | IANA Enterprise No:8=00", "+8 | IANA Enterprise No:8=01", "+9 | IANA Enterprise No:8=57",
          "+10 | 16-bit value/bitfield:8=12", "+11 | 16-bit value/bitfield:8=34"}},
        {"vendor message support, PCI", {0x00, 0x06, 0x00, 0x01, 0x00, 0x80, 0x86, 0x00, 0x01, 0xEE},
         {"+4 | Vendor ID Set Selector:8=01", "+5 | Vendor ID Format:8=00 (PCI)", "+6 | PCI Vendor ID:8=80",
          "+7 | PCI Vendor ID:8=86", "+8 | 16-bit value/bitfield:8=00", "+9 | 16-bit value/bitfield:8=01",
          "+10 | Payload:8=1 bytes"},
         {3, 4, 5, 6, 7, 8, 9}, 10},
        {"query hop, all message types", {0x00, 0x0F, 0x00, 0x08, 0xFF, 0x00, 0x40, 0x00, 0x41},
         {"+4 | Next Bridge EID:8=08", "+5 | Message Type:8=FF (all message types)", "+6 | Max Incoming Txn Unit[15:8]:8=00",
          "+9 | Max Outgoing Txn Unit[7:0]:8=41"},
         {3, 4, 5, 8}, 9},
        {"query hop, PLDM", {0x00, 0x0F, 0x00, 0x08, 0x01}, {"+5 | Message Type:8=01 (PLDM)"}, {-1}, 5},
        {"query hop request", {0x80, 0x0F, 0x09, 0x7E}, {"+3 | Target Endpoint ID:8=09", "+4 | MCTP Message Type:8=7E"}, {2, 3}, 4},
        {"completion 80h of version support", {0x00, 0x04, 0x80},
         {rs0 + "00", "+2 | Command Code:8=04 (GetMCTPVersionSupport)", "+3 | Completion Code:8=80 (message type number not supported)"}},
        {"completion 80h of routing update", {0x00, 0x09, 0x80}, {"+3 | Completion Code:8=80 (insufficient space in routing table)"}, {-1}, 3},
        {"completion 80h of another command", {0x00, 0x05, 0x80}, {"+3 | Completion Code:8=80 (COMMAND_SPECIFIC)"}, {-1}, 3},
        {"transport-specific request", {0x80, 0xF3, 0x01, 0x02, 0xAA, 0xBB},
         {rq1 + "00", "+2 | Command Code:8=F3 (TransportSpecific)", "+3 | PHY-Transport Binding ID:8=01",
          "+4 | PHY-Media Type ID:8=02", "+5 | Transport Specific Data:8=AA", "+6 | Transport Specific Data:8=BB"}},
        {"version entries cut short", {0x00, 0x04, 0x00, 0x02, 0xF1, 0xF3, 0xF1, 0x00, 0xF1, 0xF2},
         {"+4 | Version Entry Count:8=02", "+5 | Major[0]:8=F1", "+8 | Rivod[0]:8=00", "+9 | Payload:8=2 bytes"}, {3, 4, 7, 8}, 9},
        {"message type support", {0x00, 0x05, 0x00, 0x02, 0x00, 0x05},
         {"+4 | Msg Type Count:8=02", "+5 | Msg Type[0]:8=00 (MCTP Control)", "+6 | Msg Type[1]:8=05 (SPDM)"}, {3, 4, 5}, 6},
        {"endpoint ID response", {0x00, 0x02, 0x00, 0x0A, 0x12, 0x03},
         {"+4 | Endpoint ID:8=0A", "+5 | rsvd:2=00 | Endpoint Type:2=01 | rsvd:2=00 | Endpoint ID Type:2=02",
          "+6 | Medium-Specific Info rsvd[7:1]:7=01 | Fairness arbitration support[0]:1=1"},
         {3, 4, 5}, 6},
        {"routing update entries", {0x80, 0x09, 0x02, 0x01, 0x11, 0x02, 0x20, 0x30, 0x12, 0x03},
         {"+3 | Count of update entries:8=02", "+4 | rsvd:4=00 | Entry Type[0]:4=01", "+8 | rsvd:4=03 | Entry Type[1]:4=00",
          "+10 | First EID in Range:8=03"},
         {2, 3, 7, 9}, 10},
    });
}

TEST(MctpControlDetail, Names)
{
    // Hides the file's own Case inside this test. The code is signed because -1 is one of the
    // inputs.
    struct Case { int32_t code; const char *name; };
    // The values sit at the edges of the ranges: 14h is named and 15h is reserved, EFh is reserved
    // and F0h starts the transport-specific codes. -1 gives an empty name, not "Reserved".
    for (const Case &c : {Case{-1, ""}, Case{0x00, "Reserved"}, Case{0x01, "SetEndpointID"}, Case{0x0B, "PrepareForEndpointDiscovery"},
                          Case{0x14, "QuerySupportedInterfaces"}, Case{0x15, "Reserved"}, Case{0xEF, "Reserved"},
                          Case{0xF0, "TransportSpecific"}, Case{0xFF, "TransportSpecific"}})
        EXPECT_STREQ(MctpControlCommandName(c.code), c.name) << c.code;
    // 5 and 6 straddle the end of the generic codes, 127 and 128 the start of the command-specific
    // ones.
    for (const Case &c : {Case{-1, ""}, Case{0, "SUCCESS"}, Case{5, "ERROR_UNSUPPORTED_CMD"}, Case{6, "Reserved"},
                          Case{127, "Reserved"}, Case{128, "COMMAND_SPECIFIC"}, Case{255, "COMMAND_SPECIFIC"}})
        EXPECT_STREQ(MctpCompletionCodeName(c.code), c.name) << c.code;
    // Code 80h has its own text for commands 04h and 09h; the next three lines check that another
    // code or another command falls back to the general name.
    EXPECT_STREQ(MctpCommandCompletionCodeName(0x04, 0x80), "message type number not supported");
    EXPECT_STREQ(MctpCommandCompletionCodeName(0x09, 0x80), "insufficient space in routing table");
    EXPECT_STREQ(MctpCommandCompletionCodeName(0x04, 0x81), "COMMAND_SPECIFIC");
    EXPECT_STREQ(MctpCommandCompletionCodeName(0x01, 0x80), "COMMAND_SPECIFIC");
    // A generic code keeps its generic name even for a command that has a text of its own for 80h.
    EXPECT_STREQ(MctpCommandCompletionCodeName(0x09, 0x02), "ERROR_INVALID_DATA");
}

// ---- PLDM ----

TEST(PldmDetail, Bodies)
{
    // Used twice in the GetPDR bodies. After the four leading bytes the two handles fill +5 to
    // +12, which puts transferFlag at +13.
    const Bytes handle = {0x01, 0x02, 0x03, 0x04};
    // The GetPDR cases differ in the flag and the bytes behind the record data: the same extra
    // byte CCh is a payload row with flag 05h and transferCRC with flag 04h. A responseCount of
    // 10h with one data byte present shows that byte alone. GetPLDMTypes names eight of its ten
    // data bytes and leaves "2 bytes" of payload. GetSensorReading with one byte treats it as
    // RearmEventState, while three bytes give the SensorID pair first. Code 83h is named for
    // GetPLDMVersion but not for a platform response.
    Check(AddPldmDetail, {
        {"empty", {}, {}},
        {"short response", {0x01, 0x02, 0x03},
         {"+1 | Rq:1=0 | D:1=0 | rsvd:1=0 | Instance ID:5=01", "+2 | Hdr Ver:2=0 | PLDM Type:6=02 (Platform)",
          "+3 | Command Code:8=03 (GetTerminusUID)"}},
        {"short request", {0x81, 0x00, 0x04},
         {"+1 | Rq:1=1 | D:1=0 | rsvd:1=0 | Instance ID:5=01", "+2 | Hdr Ver:2=0 | PLDM Type:6=00 (MessageControl)",
          "+3 | Command Code:8=04 (GetPLDMTypes)"}},
        {"GetPLDMTypes response with 10 bytes", Concat({{0x01, 0x00, 0x04, 0x00}, Bytes(10, 0x11)}),
         {"+4 | Completion Code:8=00 (SUCCESS)", "+5 | PLDMTypes[0]:8=11", "+12 | PLDMTypes[7]:8=11", "+13 | Payload:8=2 bytes"},
         {3, 4, 11, 12}, 13},
        {"type 8", {0x81, 0x48, 0x01}, {"+2 | Hdr Ver:2=1 | PLDM Type:6=08 (?)", "+3 | Command Code:8=01"}, {1, 2}, 3},
        {"GetSensorReading with one byte", {0x81, 0x02, 0x11, 0x05}, {"+4 | RearmEventState:8=05"}, {-1}, 4},
        {"GetSensorReading with the pair", {0x81, 0x02, 0x11, 0x05, 0x00, 0x01},
         {"+4 | SensorID:8=05", "+5 | SensorID:8=00", "+6 | RearmEventState:8=01"}, {3, 4, 5}, 6},
        {"GetPDR, flag 05h", Concat({{0x01, 0x02, 0x51, 0x00}, handle, handle, {0x05, 0x03, 0x00, 0xA1, 0xA2, 0xA3}}),
         {"+13 | transferFlag:8=05", "+14 | responseCount:8=03", "+15 | responseCount:8=00", "+16 | recordData:8=A1",
          "+18 | recordData:8=A3"},
         {12, 13, 14, 15, 17}, 18},
        {"GetPDR, flag 05h and one more byte", Concat({{0x01, 0x02, 0x51, 0x00}, handle, handle, {0x05, 0x03, 0x00, 0xA1, 0xA2, 0xA3, 0xCC}}),
         {"+19 | Payload:8=1 bytes"}, {-1}, 19},
        {"GetPDR, flag 04h", Concat({{0x01, 0x02, 0x51, 0x00}, handle, handle, {0x04, 0x03, 0x00, 0xA1, 0xA2, 0xA3, 0xCC}}),
         {"+18 | recordData:8=A3", "+19 | transferCRC:8=CC"}, {-2, -1}, 19},
        {"GetPDR, record data cut short", Concat({{0x01, 0x02, 0x51, 0x00}, handle, handle, {0x04, 0x10, 0x00, 0xA1}}),
         {"+16 | recordData:8=A1"}, {-1}, 16},
        {"SetStateEffecterStates cut short", {0x81, 0x02, 0x39, 0x01, 0x00, 0x02, 0x01, 0x02, 0x03},
         {"+4 | effecterID:8=01", "+5 | effecterID:8=00", "+6 | compositeEffecterCount:8=02", "+7 | setRequest[0]:8=01",
          "+8 | effecterState[0]:8=02", "+9 | setRequest[1]:8=03"},
         {3, 4, 5, 6, 7, 8}, 9},
        {"83h of GetPLDMVersion", {0x01, 0x00, 0x03, 0x83},
         {"+3 | Command Code:8=03 (GetPLDMVersion)", "+4 | Completion Code:8=83 (INVALID_PLDM_TYPE_IN_REQUEST_DATA)"}, {2, 3}, 4},
        {"83h of a platform response", {0x01, 0x02, 0x11, 0x83}, {"+4 | Completion Code:8=83"}, {-1}, 4},
        {"firmware GetStatus", Concat({{0x02, 0x05, 0x1B, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
         {"+5 | CurrentState:8=01", "+11 | UpdateOptionFlagsEnabled:8=07", "+14 | UpdateOptionFlagsEnabled:8=0A"}, {4, 10, 13}, 14},
    });
}

TEST(PldmNames, Tables)
{
    // Type 8 has no name and reads "?", whereas 63 is "OEM".
    EXPECT_STREQ(PldmTypeName(8), "?");
    EXPECT_STREQ(PldmTypeName(63), "OEM");
    EXPECT_STREQ(PldmTypeName(7), "FILE");
    // An unnamed command must give an empty string: EXPECT_STREQ compares the characters and
    // treats a null pointer as different from "".
    EXPECT_STREQ(PldmCommandName(2, 0x06), "");
    EXPECT_STREQ(PldmCommandName(1, 0x01), "");
    EXPECT_STREQ(PldmCommandName(0, 0x09), "MultipartReceive");
    EXPECT_STREQ(PldmCommandName(2, 0x58), "RunInitAgent");
    EXPECT_STREQ(PldmCommandName(4, 0x04), "GetFRURecordByOption");
    EXPECT_STREQ(PldmCommandName(5, 0x22), "UpdateSecurityRevision");
    // The name depends on type, command and code together. For the same command 82h has no name
    // and 81h has one.
    EXPECT_STREQ(PldmCompletionCodeName(0, 0x03, 0x82), "");
    EXPECT_STREQ(PldmCompletionCodeName(0, 0x03, 0x81), "INVALID_TRANSFER_OPERATION_FLAG");
    EXPECT_STREQ(PldmCompletionCodeName(2, 0x11, 0x80), "");
    // A generic code is named through the same function, whatever the type and command.
    EXPECT_STREQ(PldmCompletionCodeName(0, 0x05, 0x01), "ERROR");
    EXPECT_STREQ(PldmCompletionCodeName(0, 0x05, 0x84), "INVALID_PLDM_VERSION_IN_REQUEST_DATA");
    EXPECT_STREQ(PldmGenericCompletionCodeName(0x23), "ERROR_UNEXPECTED_TRANSFER_FLAG_OPERATION");
    EXPECT_STREQ(PldmGenericCompletionCodeName(0x06), "");
}

// ---- NC-SI ----

// A control packet: header with type T, payload length L, the payload bytes, the padding and checksum.
Bytes NcsiPacket(uint8_t T, int L, const Bytes &payload, uint32_t checksum, int extra = 0)
{
    // The length is split as in the header, its upper four bits in byte 6 and the rest in byte 7:
    // L = 258 gives 01h and 02h. Byte 5 is 20h, package 1 and channel 0.
    Bytes b = {0x00, 0x01, 0x00, 0x05, T, 0x20, uint8_t((L >> 8) & 0x0F), uint8_t(L)};
    // Eight reserved zeros bring the header to 16 bytes, which the resize below counts on.
    b.insert(b.end(), 8, 0x00);
    b.insert(b.end(), payload.begin(), payload.end());
    // Fills the payload up to a multiple of four. The outer & 3 turns a padding of 4 into 0: L = 5
    // gets three bytes and L = 4 none. The size follows L, so a payload list shorter than L is
    // filled with zeros and a longer one would be cut.
    b.resize(16 + L + ((4 - (L & 3)) & 3), 0x00);
    // Written most significant byte first, so 12345678h becomes 12 34 56 78.
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(checksum >> s));
    // Bytes behind the checksum; the decoder is expected to report them as "Pad".
    b.insert(b.end(), size_t(extra), 0xEE);
    return b;
}

Rows NcsiReserved()
{
    Rows r;
    // Body bytes 8 to 15 carry the labels +9 to +16.
    for (int k = 0; k < 8; ++k)
        r.push_back("+" + std::to_string(9 + k) + " | Reserved Byte " + std::to_string(k) + ":8=00");
    return r;
}

TEST(NcsiDetail, Bodies)
{
    // Matches the first four bytes of the packets below, which are the same in the cases that join
    // these rows.
    const Rows head = {"+1 | MC ID:8=00", "+2 | Header Revision:8=01", "+3 | Reserved:8=00", "+4 | Instance ID:8=05"};
    const Bytes fivePayload = {1, 2, 3, 4, 5};
    // 16 header bytes, 5 of payload, 3 of padding, 4 of checksum and 2 extra make the 30 bytes of
    // the case name.
    const Bytes request30 = NcsiPacket(0x03, 5, fivePayload, 0x12345678, 2);
    // E in the case names is where the payload ends: 16 + L, so L = 6 gives 22. Cutting the
    // 30-byte request to 27 leaves the checksum one byte short, and the 11 bytes behind the header
    // are then expected as one payload row. Link status fields are expected in whole groups of
    // four: with L = 14 two groups fit, and the last two payload bytes have no row before the
    // padding at +31. The OEM Command reports its two leftover bytes at E = 22 as response payload
    // instead. A checksum of zero reads "not implemented".
    Check(AddNcsiDetail, {
        {"empty", {}, {}},
        {"seven bytes", {0x00, 0x01, 0x00, 0x05, 0x01, 0x00, 0x00},
         Join({head, {"+5 | Rsp:1=0 | Control Packet Type:7=01 (Req) Select Package", "+6 | Pkg:3=0 | Channel:5=0"}})},
        {"type 7Fh", {0x00, 0x01, 0x00, 0x05, 0x7F}, {"+5 | Rsp:1=0 | Control Packet Type:7=7F (Req)"}, {-1}, 5},
        {"type FFh", {0x00, 0x01, 0x00, 0x05, 0xFF}, {"+5 | Rsp:1=1 | Control Packet Type:7=FF AEN"}, {-1}, 5},
        {"type 81h", {0x00, 0x01, 0x00, 0x05, 0x81}, {"+5 | Rsp:1=1 | Control Packet Type:7=81 (Rsp) Select Package"}, {-1}, 5},
        {"L = 5, n = 30", request30,
         Join({head,
               {"+5 | Rsp:1=0 | Control Packet Type:7=03 (Req) Enable Channel", "+6 | Pkg:3=1 | Channel:5=0",
                "+7 | Flags[7:4]:4=0 | Payload Length[11:8]:4=0 (len=5)", "+8 | Payload Length[7:0]:8=5 (0005h)"},
               NcsiReserved(),
               {"+17 | Control Packet Payload:8=5 bytes", "+22 | Payload Padding:8=3 bytes", "+25 | Checksum[31:24]:8=12  (=12345678h)",
                "+26 | Checksum[23:16]:8=34", "+27 | Checksum[15:8]:8=56", "+28 | Checksum[7:0]:8=78", "+29 | Pad:8=2 bytes"}})},
        {"L = 5, n = 27", Bytes(request30.begin(), request30.begin() + 27), {"+17 | Control Packet Payload:8=11 bytes"}, {-1}, 17},
        {"zero checksum", NcsiPacket(0x03, 4, {1, 2, 3, 4}, 0),
         {"+17 | Control Packet Payload:8=4 bytes", "+21 | Checksum[31:24]:8=00  (=00000000h (0 = not implemented))"}, {16, 17}, 21},
        {"poll indication", Concat({{0x00, 0x01, 0x00, 0x05, 0x03, 0x3F, 0x11, 0x02}}),
         {"+6 | Pkg:3=1 | Channel:5=31", "+7 | Flags[7:4]:4=1 (Poll Ind.) | Payload Length[11:8]:4=1 (len=258)",
          "+8 | Payload Length[7:0]:8=2 (0102h)"},
         {5, 6, 7}, 8},
        {"response and reason codes", NcsiPacket(0x83, 4, {0x00, 0x01, 0x09, 0x06}, 1),
         {"+17 | Response Code[15:8]:8=00  (=0001h COMMAND_FAILED)", "+18 | Response Code[7:0]:8=01",
          "+19 | Reason Code[15:8]:8=09  (=0906h Link Command Failed-Hardware Access Error)", "+20 | Reason Code[7:0]:8=06",
          "+21 | Checksum[31:24]:8=00  (=00000001h)"},
         {16, 17, 18, 19, 20}, 24},
        {"Get Link Status, E = 22", NcsiPacket(0x8A, 6, {0x00, 0x00, 0x00, 0x00, 0xAA, 0xBB}, 2),
         {"+20 | Reason Code[7:0]:8=00", "+23 | Payload Padding:8=2 bytes", "+25 | Checksum[31:24]:8=00  (=00000002h)"},
         {19, 20, 21}, 25},
        {"Get Link Status, E = 30: link status and other indications, no OEM link status",
         NcsiPacket(0x8A, 14, Concat({{0, 0, 0, 0}, {0x00, 0x00, 0x40, 0x2F}, {0, 0, 0, 1}, {0x55, 0x66}}), 2),
         {"+21 | Link Status[31:24]:8=00  (=0000402fh)", "+25 | Other Indications[31:24]:8=00  (=00000001h)",
          "+28 | Other Indications[7:0]:8=01", "+31 | Payload Padding:8=2 bytes", "+33 | Checksum[31:24]:8=00  (=00000002h)"},
         {20, 24, 27, 28, 29}, 33},
        {"Get Link Status, whole", NcsiPacket(0x8A, 20, Concat({{0, 0, 0, 0}, {0x00, 0x00, 0x40, 0x2F}, Bytes(8, 0x00), {9, 9, 9, 9}}), 2),
         {"+21 | Link Status[31:24]:8=00  (=0000402fh)", "+24 | Link Status[7:0]:8=2F", "+25 | Other Indications[31:24]:8=00  (=00000000h)",
          "+29 | OEM Link Status[31:24]:8=00  (=00000000h)", "+32 | OEM Link Status[7:0]:8=00", "+33 | Response Payload (tail):8=4 bytes",
          "+37 | Checksum[31:24]:8=00  (=00000002h)"},
         {20, 23, 24, 28, 31, 32, 33}, 37},
        {"OEM Command, E = 22", NcsiPacket(0xD0, 6, {0, 0, 0, 0, 0x11, 0x22}, 3),
         {"+20 | Reason Code[7:0]:8=00", "+21 | Response Payload:8=2 bytes"}, {19, 20}, 26},
        {"OEM Command, E = 30", NcsiPacket(0xD0, 14, Concat({{0, 0, 0, 0}, {0x00, 0x00, 0x40, 0x2F}, Bytes(6, 0x77)}), 3),
         {"+21 | Manufacturer ID[31:24]:8=00  (=0000402fh)", "+22 | Manufacturer ID[23:16]:8=00", "+23 | Manufacturer ID[15:8]:8=40",
          "+24 | Manufacturer ID[7:0]:8=2F", "+25 | Return Data:8=6 bytes", "+31 | Payload Padding:8=2 bytes"},
         {20, 21, 22, 23, 24, 25}, 30},
        {"AEN 75h", NcsiPacket(0xFF, 4, {0, 0, 0, 0x75}, 4),
         {"+7 | Reserved:8=00", "+8 | Payload Length:8=4 (04h)", "+17 | Reserved:8=00", "+20 | AEN Type:8=75 (Transport-specific AEN)",
          "+21 | Checksum[31:24]:8=00  (=00000004h)"},
         {6, 7, 16, 19, 20}, 24},
        {"AEN 40h", NcsiPacket(0xFF, 4, {0, 0, 0, 0x40}, 4), {"+20 | AEN Type:8=40"}, {19}, 24},
        {"AEN 9Ah with data", NcsiPacket(0xFF, 6, {0, 0, 0, 0x9A, 1, 2}, 4),
         {"+20 | AEN Type:8=9A (OEM AEN)", "+21 | AEN Data:8=2 bytes", "+23 | Payload Padding:8=2 bytes"}, {19, 20, 21}, 26},
    });
}

TEST(NcsiDetail, Names)
{
    // A command number without a name gives an empty string, which the decoder rows rely on to
    // leave the name out.
    EXPECT_STREQ(NcsiCommandName(0x0F), "");
    EXPECT_STREQ(NcsiCommandName(0x58), "Get MC MAC Address");
    EXPECT_STREQ(NcsiCommandName(0x7F), "AEN");
    // A code with the top bit set is vendor-defined, as with 8123h among the reason codes below.
    EXPECT_STREQ(NcsiResponseCodeName(0x8001), "OEM/Vendor Response");
    EXPECT_STREQ(NcsiResponseCodeName(0x0105), "");
    EXPECT_STREQ(NcsiResponseCodeName(0x0004), "DELAYED_RESPONSE");
    // Takes just the low code, without the vendor range checked above.
    EXPECT_STREQ(NcsiStandardResponseCodeName(0x05), "");
    // This name and the next differ in a single character, "-" against "/"; each is checked
    // exactly as it is spelled.
    EXPECT_STREQ(NcsiReasonCodeName(0x0906), "Link Command Failed-Hardware Access Error");
    EXPECT_STREQ(NcsiReasonCodeName(0x0A06), "Link Command Failed/Hardware Access Error");
    EXPECT_STREQ(NcsiReasonCodeName(0x8123), "OEM/Vendor Reason");
    EXPECT_STREQ(NcsiReasonCodeName(0x7FFF), "Unknown/Unsupported Command Type");
    // 000Bh directly follows the named 000Ah and must stay unnamed.
    EXPECT_STREQ(NcsiReasonCodeName(0x000B), "");
    EXPECT_STREQ(NcsiReasonCodeName(0x000A), "SECONDARY_DEVICE_NOT_POWERED");
    EXPECT_STREQ(NcsiReasonCodeName(0x0106), "");
    // Named values from separate ranges, with 40h as the unnamed one; the last two lines add a
    // vendor type and a further transport-specific neighbour.
    EXPECT_STREQ(NcsiAenTypeName(0x75), "Transport-specific AEN");
    EXPECT_STREQ(NcsiAenTypeName(0x40), "");
    EXPECT_STREQ(NcsiAenTypeName(0x9A), "OEM AEN");
    EXPECT_STREQ(NcsiAenTypeName(0x72), "Pending SPDM Request");
}

// ---- Ethernet ----

const Bytes kAddresses = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};

TEST(EthernetDetail, Bodies)
{
    Bytes ipv4 = Concat({kAddresses, {0x08, 0x00}});
    // Fills new bytes only, so the 14 bytes of addresses and Ethertype stay and 46 bytes of 45h
    // follow, the payload size expected below.
    ipv4.resize(60, 0x45);
    // A tag takes four bytes, TPID then TCI. TCI 2005h is PCP 1, DEI 0 and VID 5, and FFFFh is 7,
    // 1 and 4095. At most two tags are expected to be unwrapped: with three 8100h tags the third
    // appears as the Ethertype and its TCI as two payload bytes. A note that needs two bytes is
    // left out when the body ends after the first, as with the lone TCI byte E0h or the lone
    // Ethertype byte 08h. The row for 0600h shows the value without a name.
    Check(AddEthernetDetail, {
        {"empty", {}, {}},
        {"four bytes", {1, 2, 3, 4},
         {"+1 | Destination Address[47:40]:8=01", "+2 | Destination Address[39:32]:8=02", "+3 | Destination Address[31:24]:8=03",
          "+4 | Destination Address[23:16]:8=04"}},
        {"untagged IPv4 of 60 bytes", ipv4,
         {"+6 | Destination Address[7:0]:8=06", "+7 | Source Address[47:40]:8=A1", "+12 | Source Address[7:0]:8=A6",
          "+13 | Ethertype[15:8]:8=08  (=0800h IPv4)", "+14 | Ethertype[7:0]:8=00", "+15 | Ethernet Payload:8=46 bytes"},
         {5, 6, 11, 12, 13, 14}, 15},
        {"QinQ", Concat({kAddresses, {0x88, 0xA8, 0x00, 0x05, 0x81, 0x00, 0x20, 0x05, 0x08, 0x00, 0xFF}}),
         {"+13 | L2 Tag TPID[15:8]:8=88  (=88A8h 802.1ad)", "+14 | L2 Tag TPID[7:0]:8=A8", "+15 | L2 Tag TCI[15:8]:8=00  (PCP 0, DEI 0, VID 5)",
          "+16 | L2 Tag TCI[7:0]:8=05", "+17 | L2 Tag TPID[15:8]:8=81  (=8100h 802.1Q)", "+18 | L2 Tag TPID[7:0]:8=00",
          "+19 | L2 Tag TCI[15:8]:8=20  (PCP 1, DEI 0, VID 5)", "+20 | L2 Tag TCI[7:0]:8=05", "+21 | Ethertype[15:8]:8=08  (=0800h IPv4)",
          "+22 | Ethertype[7:0]:8=00", "+23 | Ethernet Payload:8=1 bytes"},
         {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}, 23},
        {"three 8100 tags", Concat({kAddresses, {0x81, 0x00, 0xFF, 0xFF, 0x81, 0x00, 0x00, 0x02, 0x81, 0x00, 0x00, 0x03}}),
         {"+15 | L2 Tag TCI[15:8]:8=FF  (PCP 7, DEI 1, VID 4095)", "+21 | Ethertype[15:8]:8=81  (=8100h VLAN)", "+22 | Ethertype[7:0]:8=00",
          "+23 | Ethernet Payload:8=2 bytes"},
         {14, 20, 21, 22}, 23},
        {"cut after a TCI byte", Concat({kAddresses, {0x81, 0x00, 0xE0}}),
         {"+13 | L2 Tag TPID[15:8]:8=81  (=8100h 802.1Q)", "+14 | L2 Tag TPID[7:0]:8=00", "+15 | L2 Tag TCI[15:8]:8=E0"}, {12, 13, 14}, 15},
        {"cut after a TPID", Concat({kAddresses, {0x81, 0x00}}), {"+14 | L2 Tag TPID[7:0]:8=00"}, {-1}, 14},
        {"cut after an Ethertype byte", Concat({kAddresses, {0x08}}), {"+13 | Ethertype[15:8]:8=08"}, {-1}, 13},
        {"LLDP", Concat({kAddresses, {0x88, 0xCC}}), {"+13 | Ethertype[15:8]:8=88  (=88CCh LLDP)", "+14 | Ethertype[7:0]:8=CC"}, {-2, -1}, 14},
        {"length 0600h", Concat({kAddresses, {0x06, 0x00, 0x01}}), {"+13 | Ethertype[15:8]:8=06  (=0600h)", "+15 | Ethernet Payload:8=1 bytes"}, {-3, -1}, 15},
        {"cut inside the source address", {1, 2, 3, 4, 5, 6, 7, 8}, {"+8 | Source Address[39:32]:8=08"}, {-1}, 8},
    });
}

TEST(EthernetDetail, Names)
{
    // Hides the file's own Case here too; the type is unsigned to match the hex values printed on
    // failure.
    struct Case { unsigned type; const char *name; };
    // 0600h, 05DCh and 1234h must have no name. 05DCh is 1500, which IEEE 802.3 reads as a frame
    // length and not as a type.
    for (const Case &c : {Case{0x0800, "IPv4"}, Case{0x0806, "ARP"}, Case{0x8100, "VLAN"}, Case{0x86DD, "IPv6"}, Case{0x8809, "LACP/Slow"},
                          Case{0x880B, "PPP"}, Case{0x88A8, "QinQ"}, Case{0x88CC, "LLDP"}, Case{0x88F7, "PTP"}, Case{0x0600, ""},
                          Case{0x05DC, ""}, Case{0x1234, ""}})
        EXPECT_STREQ(EthertypeName(c.type), c.name) << std::hex << c.type;
}

// Random bodies of 0 to 300 bytes, each in a buffer of exactly its size: every row a decoder
// opens names a byte of the body (offset O .. O+n-1), rows appear in increasing offset order,
// and both renderings are built. Under the sanitiser build a read past the end fails here too.
TEST(MctpDecoders, RandomBodiesStayInsideTheBody)
{
    // The order matters: index 2 is the NC-SI decoder, which gets special bodies below. The loop
    // limit of 4 has to follow the size of this array.
    const Decoder decoders[] = {AddMctpControlDetail, AddPldmDetail, AddNcsiDetail, AddEthernetDetail};
    // A fixed seed gives the same bodies on each run, so a failure can be repeated.
    QRandomGenerator random(0x4D435450);
    for (int d = 0; d < 4; ++d) {
        for (int round = 0; round < 400; ++round) {
            // The upper bound is exclusive, so 301 allows 300 bytes.
            const int n = int(random.bounded(301));
            std::vector<uint8_t> body(static_cast<size_t>(n));
            for (uint8_t &b : body)
                b = uint8_t(random.bounded(256));
            // Half the NC-SI bodies get a payload length that fits, so that padding and checksum show.
            if (n > 7 && d == 2 && round % 2) {
                // n > 7 guarantees that bytes 6 and 7 exist. Clearing byte 6 leaves the length to
                // byte 7 alone.
                body[6] = 0x00;
                // The cast keeps the low eight bits, so a draw of 299 in a long body becomes 43.
                body[7] = uint8_t(random.bounded(n));
            }
            const int base = int(random.bounded(40));
            MctpDetailLayout layout;
            // A row that is already there makes sure the decoder appends to the layout rather than
            // replacing it. It also shows how the renderings treat a row without fields.
            AddDetailRow(layout, QStringLiteral("PEC"));
            decoders[d](layout, body.empty() ? nullptr : body.data(), n, base);
            // An empty body must add nothing, and a body of one byte or more must add at least one
            // row besides the first.
            ASSERT_EQ(layout.size() > 1, n > 0) << d << ' ' << n;
            // One below the base, so that a first row at offset base passes the strict comparison.
            int last = base - 1;
            // Starts at 1 to skip the "PEC" row, whose label is not an offset.
            for (int r = 1; r < layout.size(); ++r) {
                const QString &label = layout[r].label;
                ASSERT_TRUE(label.startsWith(QLatin1Char('+'))) << label.toStdString();
                // Drops the plus sign, so "+17" is read as 17.
                const int offset = label.mid(1).toInt();
                // Strictly greater: two rows for the same byte, or a row that goes back, fail
                // here.
                ASSERT_GT(offset, last) << d << " row " << r;
                // The last byte of the body has offset base + n - 1, so base + n already lies
                // outside.
                ASSERT_LT(offset, base + n) << d << " row " << r;
                last = offset;
                // Catches a row that was opened but given no field.
                ASSERT_FALSE(layout[r].fields.isEmpty());
            }
            EXPECT_TRUE(MctpLayoutTableHtml(layout).endsWith(QLatin1String("</table>")));
            // Must be empty exactly when the decoder added nothing, although the "PEC" row is
            // there: a row without fields adds nothing to this rendering.
            EXPECT_EQ(MctpLayoutFieldsHtml(layout).isEmpty(), n == 0);
        }
    }
}

} // namespace
