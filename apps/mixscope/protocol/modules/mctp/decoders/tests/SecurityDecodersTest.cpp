// The SPDM, NVMe-MI, secured SPDM, CXL and vendor-defined message decoders and their name
// tables: each body of a table of cases against the rows it must give, as
// "label | name:width=value | ...".
#include "apps/mixscope/protocol/modules/mctp/decoders/CxlDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/NvmeMiDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecuredSpdmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SpdmDetail.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/VendorDefinedDetail.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Named, so that the helpers stay apart from those of the other decoder tests in one unity file.
namespace security_decoder_cases {
namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;
using Decoder = std::function<void(MctpDetailLayout &, const uint8_t *, int, int)>;

// Turns a layout into strings that EXPECT_EQ can compare and print. Row order and field order are
// kept, and a row without fields gives its label alone. Colours are left out of the text, so a
// wrong colour passes through Check unseen; the tests that care about colour read the layout
// itself.
Rows Dump(const MctpDetailLayout &layout)
{
    Rows rows;
    for (const MctpDetailRow &row : layout) {
        std::string text = row.label.toStdString();
        for (const MctpDetailField &f : row.fields)
            text += " | " + f.name.toStdString() + ":" + std::to_string(f.width) + "=" + f.value.toStdString();
        rows.push_back(text);
    }
    return rows;
}

// Runs one decoder into a fresh layout. The base is the number the decoder gives to body[0], so
// with the default of 1 a label "+5" means body[4]. All labels in the case tables count this way,
// one more than the C++ index.
MctpDetailLayout Layout(const Decoder &decoder, const Bytes &body, int base = 1)
{
    MctpDetailLayout layout;
    // The body in a buffer of its own size, so that a sanitiser sees any read past its end.
    std::vector<uint8_t> copy(body);
    // An empty body goes in as a null pointer with length 0, so the "empty" cases also hold the
    // decoders to not touching the pointer when there is nothing to read.
    decoder(layout, copy.empty() ? nullptr : copy.data(), int(copy.size()), base);
    return layout;
}

// Joins parts written as braced lists. An inner {7, 7} is the two bytes 7 and 7, not seven sevens,
// because braces choose the vector's list constructor.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The round brackets matter here: they choose the count-and-value constructor, where braces would
// ask for a list of two elements. The default AAh is what shows up in expected rows such as
// "AAAAAAAAAAh".
Bytes Fill(int count, uint8_t value = 0xAA) { return Bytes(size_t(count), value); }

// Bytes that rise by one and wrap after FFh. With a suitable first value a byte can equal its own
// offset, so a row read from the wrong place shows a wrong value instead of the same filler.
Bytes Counting(int count, uint8_t first = 0)
{
    Bytes b;
    for (int i = 0; i < count; ++i)
        b.push_back(uint8_t(first + i));
    return b;
}

// One body with its expected rows, in one of two modes. Without `only`, `rows` is the complete
// list, so empty `rows` demand that the decoder write nothing. With `only`, `rows` holds just the
// picked rows, in the order of the indexes, and `count` fixes the total so that an extra or
// missing row still fails.
struct Case
{
    Case(const char *what_, Bytes body_, Rows rows_, std::vector<int> only_ = {}, size_t count_ = 0)
        : what(what_), body(std::move(body_)), rows(std::move(rows_)), only(std::move(only_)), count(count_)
    {}
    const char *what;
    Bytes body;
    Rows rows;             // the whole list when `only` is empty
    std::vector<int> only; // else: these row indexes (negative from the end) and the row count
    // Read only when `only` has entries; a case that lists all its rows leaves it at 0.
    size_t count;
};

// Runs the cases one after another through the same decoder. An EXPECT failure lets the run go on,
// but an ASSERT failure returns from this function, so the later cases of that table are skipped
// while the calling test carries on with its next statement. The ASSERT macros also need the
// function to return void.
void Check(const Decoder &decoder, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const Rows got = Dump(Layout(decoder, c.body));
        if (c.only.empty()) {
            EXPECT_EQ(got, c.rows) << c.what;
            continue;
        }
        // Not fatal on purpose of the flow below: with a wrong total the picked rows are still
        // compared, which shows where the layout went off.
        EXPECT_EQ(got.size(), c.count) << c.what;
        // The loop reads rows[k] for each index in `only`, so lists of different length would read
        // past the end of `rows`. A table entry with a forgotten row stops here.
        ASSERT_EQ(c.only.size(), c.rows.size()) << c.what;
        for (size_t k = 0; k < c.only.size(); ++k) {
            // A negative index counts from the end: -1 in a layout of 5 rows is row 4. The size is
            // cast to int first, since adding a negative int to a size_t would be done in unsigned
            // arithmetic.
            const int index = c.only[k] < 0 ? int(got.size()) + c.only[k] : c.only[k];
            // The total was checked without stopping, so the layout may be shorter than the case
            // expects. Without this bound got[index] could read outside the vector.
            ASSERT_TRUE(index >= 0 && index < int(got.size())) << c.what << " row " << c.only[k];
            EXPECT_EQ(got[size_t(index)], c.rows[k]) << c.what << " row " << c.only[k];
        }
    }
}

// Binds the sizes that an SPDM message does not carry itself. S is the signature length, H the
// hash length, and M decides whether a CHALLENGE_AUTH has a summary hash. H = 2 by default keeps
// the bodies short and lets a digest split into two rows. A and E stay at the defaults of
// SpdmSizeState.
Decoder Spdm(int32_t S = 256, int32_t H = 2, int32_t M = 1)
{
    SpdmSizeState sizes;
    sizes.S = S;
    sizes.H = H;
    sizes.M = M;
    // The state is captured by value, since the local `sizes` is gone when Check calls the
    // decoder.
    return [sizes](MctpDetailLayout &l, const uint8_t *b, int n, int O) { AddSpdmDetail(l, b, n, O, sizes); };
}

// IC says whether the message ends in an integrity check. With 1 the decoder can split the last
// four bytes off as MIC rows, with 0 they stay part of the data.
Decoder Nvme(int IC)
{
    return [IC](MctpDetailLayout &l, const uint8_t *b, int n, int O) { AddNvmeMiDetail(l, b, n, O, IC); };
}

// The flag picks the command name table: opcode 4000h has a name only with false, 5100h only with
// true.
Decoder Cxl(bool fmApi)
{
    return [fmApi](MctpDetailLayout &l, const uint8_t *b, int n, int O) { AddCxlDetail(l, b, n, O, fmApi); };
}

// The type is 7Eh for a two-byte PCI vendor ID or 7Fh for a four-byte IANA number, and it decides
// how many bytes come off before the payload.
Decoder Vendor(unsigned type)
{
    return [type](MctpDetailLayout &l, const uint8_t *b, int n, int O) { AddVendorDefinedDetail(l, b, n, O, type); };
}

// The first row of a body that starts with 12h: one byte, two fields of four bits, with the high
// nibble as the major version. Cases that begin with another version spell the row out.
const std::string kVersion12 = "+1 | SPDM major version:4=1 | SPDM minor version:4=2";

// ---- SPDM ----

TEST(SpdmDetail, HeaderAndErrors)
{
    // A short body ends the rows where the bytes end, and an unnamed code keeps its number without
    // a name. The error code shapes the bytes after the header: 42h names four of them, while
    // other codes put them into ExtendedErrorData, where two bytes give two rows and twenty give a
    // length. GET_VERSION has no such bytes, so its fifth byte must add no row, which the total of
    // 4 proves. An unlisted code gives its rest as "Payload" with a length only.
    Check(Spdm(), {
        {"empty", {}, {}},
        {"version byte alone", {0x12}, {kVersion12}},
        {"version 1.3 and a code", {0x13, 0x04}, {"+1 | SPDM major version:4=1 | SPDM minor version:4=3", "+2 | Request Response Code:8=04h VERSION"}},
        {"GET_VERSION", {0x12, 0x84, 0x00, 0x00},
         {kVersion12, "+2 | Request Response Code:8=84h GET_VERSION", "+3 | Param1:8=00h", "+4 | Param2:8=00h"}},
        {"GET_VERSION with extra bytes shows none of them", {0x10, 0x84, 0x00, 0x00, 0x01}, {"+4 | Param2:8=00h"}, {-1}, 4},
        {"unnamed code", {0x12, 0x07, 0x01}, {"+2 | Request Response Code:8=07h", "+3 | Param1:8=01h"}, {1, 2}, 3},
        {"ResponseNotReady", {0x12, 0x7F, 0x42, 0x00, 0x05, 0xE0, 0x07, 0x01},
         {kVersion12, "+2 | Request Response Code:8=7Fh ERROR", "+3 | Param1 (ErrorCode):8=42h ResponseNotReady",
          "+4 | Param2 (ErrorData):8=00h", "+5 | RDTExponent:8=05h", "+6 | RequestCode:8=E0h GET_MEASUREMENTS",
          "+7 | Token:8=07h", "+8 | RDTM:8=01h"}},
        {"ResponseNotReady with an unnamed request code", {0x12, 0x7F, 0x42, 0x00, 0x05, 0x00}, {"+6 | RequestCode:8=00h"}, {-1}, 6},
        {"error 05h with 20 bytes", Cat({{0x12, 0x7F, 0x05, 0x00}, Fill(20)}),
         {"+3 | Param1 (ErrorCode):8=05h Unspecified", "+5 | ExtendedErrorData:8=20 bytes"}, {2, 4}, 5},
        {"unnamed error code with two bytes", {0x12, 0x7F, 0x30, 0x00, 0xAB, 0xCD},
         {"+3 | Param1 (ErrorCode):8=30h", "+5 | ExtendedErrorData[7:0]:8=ABh", "+6 | ExtendedErrorData[15:8]:8=CDh"}, {2, 4, 5}, 6},
        {"RESPOND_IF_READY", {0x12, 0xFF, 0xE0, 0x07},
         {"+3 | Param1 (RequestCode):8=E0h GET_MEASUREMENTS", "+4 | Param2 (Token):8=07h"}, {2, 3}, 4},
        {"unlisted code with payload", {0x12, 0x6D, 0x00, 0x00, 1, 2, 3}, {"+5 | Payload:8=3 bytes"}, {-1}, 5},
        {"KEY_UPDATE names its params", {0x12, 0xE9, 0x01, 0x05}, {"+3 | Param1 (KeyOperation):8=01h", "+4 | Param2 (Tag):8=05h"}, {2, 3}, 4},
    });
}

TEST(SpdmDetail, DigestsAndCertificates)
{
    // Mask 05h has bits 0 and 2 set, so the digests belong to slots 0 and 2. They lie packed with
    // no gap for slot 1: the second starts at offset 4 + 32 = 36, label +37. With 40 bytes after
    // the header, 32 go to the first digest and 8 are left, so the second row names its full
    // length and what is present.
    Check(Spdm(256, 32), {
        {"slot mask 05h at H = 32", Cat({{0x12, 0x01, 0x00, 0x05}, Fill(64)}),
         {"+5 | Digest[slot 0] (H=32):8=32 bytes", "+37 | Digest[slot 2] (H=32):8=32 bytes"}, {4, 5}, 6},
        {"slot mask 05h, second digest cut", Cat({{0x12, 0x01, 0x00, 0x05}, Fill(40)}),
         {"+37 | Digest[slot 2] (H=32):8=32 bytes (truncated to 8)"}, {-1}, 6},
    });
    // With no slot bit set one digest is still taken, and the byte after it becomes trailing. In
    // CERTIFICATE, 58h 02h is little-endian 0258h = 600, more than the 100 bytes present, so the
    // row gives both numbers. A portion length of 0 lets the chain take all 20 bytes left. A
    // two-byte length cut to one byte stays a single row under its whole range, with "(+1 more)".
    Check(Spdm(), {
        {"slot mask 01h at H = 2", {0x12, 0x01, 0x00, 0x01, 0xAA, 0xBB},
         {"+5 | Digest[7:0] (H=2):8=AAh", "+6 | Digest[15:8] (H=2):8=BBh"}, {4, 5}, 6},
        {"no slot bit", {0x12, 0x01, 0x00, 0x00, 0xAA, 0xBB, 0xCC},
         {"+5 | Digest[7:0] (H=2):8=AAh", "+6 | Digest[15:8] (H=2):8=BBh", "+7 | (trailing bytes)[7:0]:8=CCh"}, {4, 5, 6}, 7},
        {"CERTIFICATE 600 of 100", Cat({{0x12, 0x02, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00}, Fill(100)}),
         {"+5 | PortionLength[7:0] (LE):8=58h", "+6 | PortionLength[15:8] (LE):8=02h", "+7 | RemainderLength[7:0] (LE):8=00h",
          "+8 | RemainderLength[15:8] (LE):8=00h", "+9 | CertChain (DER):8=600 bytes (truncated to 100)"},
         {4, 5, 6, 7, 8}, 9},
        {"CERTIFICATE without a portion length", Cat({{0x12, 0x02, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00}, Fill(20)}),
         {"+9 | CertChain (DER):8=20 bytes"}, {-1}, 9},
        {"CERTIFICATE with a length cut", {0x12, 0x02, 0x00, 0x00, 0x58}, {"+5 | PortionLength[15:0] (LE):8=58h (+1 more)"}, {-1}, 5},
        {"GET_CERTIFICATE", {0x12, 0x82, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04},
         {"+5 | Offset[7:0] (LE):8=00h", "+6 | Offset[15:8] (LE):8=01h", "+7 | Length[7:0] (LE):8=00h", "+8 | Length[15:8] (LE):8=04h"},
         {4, 5, 6, 7}, 8},
    });
}

TEST(SpdmDetail, FieldWriters)
{
    // Through the writers directly: three present bytes of a declared five, ten of forty.
    struct Case { Bytes body; int p; int64_t count; const char *name; int next; Rows rows; };
    // The declared count picks the form, not the bytes present: ten bytes of a declared forty give
    // a length, three of a declared five give hex. Hex reaches up to 16 declared bytes, and 17
    // turn into a length. A complete two-byte field is split, with the bracket in its name
    // replaced by the bit range of each byte. The return value is the next offset, held to the end
    // of the body even for a count of 2^40, and a count of zero or less moves nothing.
    const std::vector<Case> cases = {
        {{0x0A, 0x0B, 0x0C}, 0, 5, "Field", 3, {"+0 | Field:8=0A0B0Ch (+2 more)"}},
        {Fill(10, 0x11), 0, 40, "Field", 10, {"+0 | Field:8=40 bytes (truncated to 10)"}},
        {{1, 2, 3, 4, 5}, 0, 5, "Five", 5, {"+0 | Five:8=0102030405h"}},
        {Fill(16, 0xEE), 0, 16, "Sixteen", 16, {"+0 | Sixteen:8=EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEh"}},
        {Fill(17), 0, 17, "Seventeen", 17, {"+0 | Seventeen:8=17 bytes"}},
        {{1, 2, 3}, 1, 2, "Word[15:0] (LE)", 3, {"+1 | Word[7:0] (LE):8=02h", "+2 | Word[15:8] (LE):8=03h"}},
        {{1, 2, 3}, 1, 2, "Plain[2]", 3, {"+1 | Plain[7:0]:8=02h", "+2 | Plain[15:8]:8=03h"}},
        {{1, 2, 3}, 3, 2, "Past the end", 3, {}},
        {{1, 2, 3}, 0, 0, "Nothing", 0, {}},
        {{1, 2, 3}, 0, -4, "Negative", 0, {}},
        {{1, 2, 3}, 0, int64_t(1) << 40, "Huge", 3, {"+0 | Huge:8=1099511627776 bytes (truncated to 3)"}},
    };
    for (const Case &c : cases) {
        // The writers append, so each case needs its own layout or it would see the rows of the
        // case before.
        MctpDetailLayout layout;
        const Bytes body = c.body;
        // The base is 0 here, so the labels equal the offset p, unlike in the tables run through
        // Check.
        EXPECT_EQ(AddSpdmBytesField(layout, body.data(), int(body.size()), 0, c.p, c.count, QLatin1String(c.name)), c.next) << c.name;
        EXPECT_EQ(Dump(layout), c.rows) << c.name;
    }
    MctpDetailLayout layout;
    const Bytes one = {0x42};
    // The label is base plus offset, 7 + 0. The text "(66)" comes from the caller and is only
    // appended; the writer does not work it out from 42h.
    EXPECT_EQ(AddSpdmByteField(layout, one.data(), 1, 7, 0, QStringLiteral("Count"), QStringLiteral("(66)")), 1);
    // Offset 1 is the end of a one-byte body: the offset comes back unchanged and no row is added,
    // so the comparison below still finds one row. This lets a decoder call the writers in a row
    // without a length test before each.
    EXPECT_EQ(AddSpdmByteField(layout, one.data(), 1, 7, 1, QStringLiteral("Absent")), 1);
    EXPECT_EQ(Dump(layout), Rows({"+7 | Count:8=42h (66)"}));
}

TEST(SpdmDetail, NegotiatedLayouts)
{
    // NEGOTIATE_ALGORITHMS with one extended asymmetric algorithm and two hash ones.
    const Bytes negotiate = Cat({{0x12, 0xE3, 0x02, 0x00, 0x30, 0x00, 0x01, 0x00}, {0x90, 0x00, 0x00, 0x00}, {0x03, 0x00, 0x00, 0x00},
                                 Fill(12, 0x00), {0x01, 0x02, 0x00, 0x00}, Fill(4, 0x11), Fill(8, 0x22), Fill(6, 0x33)});
    // Later offsets depend on counts read earlier. In NEGOTIATE_ALGORITHMS the counts 1 and 2, at
    // four bytes each, put ExtHash at 32 + 4 = 36 and the tables at 36 + 8 = 44, labels +37 and
    // +45. PSK_EXCHANGE has lengths 2, 3 and 1, so its parts start at 12, 14 and 17. Fields of two
    // to four complete bytes take a row per byte, which the picked indexes must allow for. VERSION
    // drops an entry that is cut in half, and a StandardID of 0103h gets no name although its low
    // byte is 03h.
    Check(Spdm(), {
        {"NEGOTIATE_ALGORITHMS", negotiate,
         {"+5 | Length[7:0] (LE):8=30h", "+6 | Length[15:8] (LE):8=00h", "+7 | MeasurementSpecification:8=01h",
          "+8 | Reserved (OtherParamsSupport [1.2+]):8=00h", "+9 | BaseAsymAlgo[7:0] (LE):8=90h", "+13 | BaseHashAlgo[7:0] (LE):8=03h",
          "+17 | Reserved[12]:8=000000000000000000000000h", "+29 | ExtAsymCount:8=01h (1)", "+30 | ExtHashCount:8=02h (2)",
          "+31 | Reserved[7:0]:8=00h", "+33 | ExtAsym[7:0] (A*4):8=11h", "+37 | ExtHash (E*4):8=2222222222222222h",
          "+45 | ReqAlgStruct tables:8=333333333333h"},
         {4, 5, 6, 7, 8, 12, 16, 17, 18, 19, 21, 25, 26}, 27},
        {"CAPABILITIES 1.1", Cat({{0x11, 0x61, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00}, {0xF6, 0x7B, 0x00, 0x00}, Fill(8)}),
         {"+5 | Reserved:8=00h", "+6 | CTExponent:8=0Ch", "+7 | Reserved:8=00h", "+8 | Reserved:8=00h",
          "+9 | Flags[7:0] (LE):8=F6h", "+12 | Flags[31:24] (LE):8=00h"},
         {4, 5, 6, 7, 8, 11}, 12},
        {"CAPABILITIES 1.2", Cat({{0x12, 0x61, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00}, {0xF6, 0x7B, 0x00, 0x00}, {0x00, 0x10, 0x00, 0x00},
                                  {0x00, 0x00, 0x01, 0x00}}),
         {"+9 | Flags[7:0] (LE):8=F6h", "+13 | DataTransferSize[7:0] (LE):8=00h", "+14 | DataTransferSize[15:8] (LE):8=10h",
          "+19 | MaxSPDMmsgSize[23:16] (LE):8=01h", "+20 | MaxSPDMmsgSize[31:24] (LE):8=00h"},
         {8, 12, 13, 18, 19}, 20},
        {"GET_CAPABILITIES 1.0 has the header alone", {0x10, 0xE1, 0x00, 0x00}, {"+4 | Param2:8=00h"}, {-1}, 4},
        {"VERSION with two entries", {0x10, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x10, 0x00, 0x11},
         {"+5 | Reserved:8=00h", "+6 | VersionNumberEntryCount:8=02h (2)", "+7 | VersionEntry[0] Update[7:4]/Rivod[3:0]:8=00h",
          "+8 | VersionEntry[0] Major[7:4]/Minor[3:0]:8=10h", "+9 | VersionEntry[1] Update[7:4]/Rivod[3:0]:8=00h",
          "+10 | VersionEntry[1] Major[7:4]/Minor[3:0]:8=11h"},
         {4, 5, 6, 7, 8, 9}, 10},
        {"VERSION with an entry cut", {0x10, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x10, 0x00},
         {"+8 | VersionEntry[0] Major[7:4]/Minor[3:0]:8=10h"}, {-1}, 8},
        {"VENDOR_DEFINED_REQUEST PCISIG", {0x12, 0xFE, 0x00, 0x00, 0x03, 0x00, 0x02, 0x86, 0x80, 0x05, 0x00, 1, 2, 3, 4, 5, 9},
         {"+5 | StandardID[7:0]:8=03h PCISIG", "+6 | StandardID[15:8]:8=00h", "+7 | Len:8=02h (2)", "+8 | VendorID[7:0] (LE):8=86h",
          "+9 | VendorID[15:8] (LE):8=80h", "+10 | ReqLength[7:0] (LE):8=05h", "+11 | ReqLength[15:8] (LE):8=00h",
          "+12 | VendorDefinedReqPayload:8=0102030405h", "+17 | (trailing bytes)[7:0]:8=09h"},
         {4, 5, 6, 7, 8, 9, 10, 11, 12}, 13},
        {"VENDOR_DEFINED_RESPONSE with a high standard byte", {0x12, 0x7E, 0x00, 0x00, 0x03, 0x01},
         {"+5 | StandardID[7:0]:8=03h", "+6 | StandardID[15:8]:8=01h"}, {4, 5}, 6},
        {"VENDOR_DEFINED_RESPONSE of five bytes", {0x12, 0x7E, 0x00, 0x00, 0x07}, {"+5 | StandardID[7:0]:8=07h CXL"}, {-1}, 5},
        {"ENCAP_RSP_ACK with a slot", {0x12, 0x6B, 0x01, 0x02, 0x00}, {"+5 | EncapsulatedRequest[7:0] (SlotID):8=00h"}, {-1}, 5},
        {"GET_MEASUREMENTS with a nonce", Cat({{0x12, 0xE0, 0x01, 0x05}, Fill(32), {0x03, 0xAB}}),
         {"+5 | Nonce[32]:8=32 bytes", "+37 | SlotIDParam:8=03h", "+38 | (trailing bytes)[7:0]:8=ABh"}, {4, 5, 6}, 7},
        {"GET_MEASUREMENTS without one", {0x12, 0xE0, 0x00, 0x05, 0xAB}, {"+5 | (trailing bytes)[7:0]:8=ABh"}, {-1}, 5},
        {"MEASUREMENTS", Cat({{0x12, 0x60, 0x00, 0x00, 0x01, 0x05, 0x00, 0x00}, Fill(5), Fill(32), {0x00, 0x00}, Fill(256)}),
         {"+5 | NumberOfBlocks:8=01h (1)", "+6 | MeasurementRecordLength[7:0] (LE):8=05h", "+8 | MeasurementRecordLength[23:16] (LE):8=00h",
          "+9 | MeasurementRecord (L):8=AAAAAAAAAAh", "+14 | Nonce[32]:8=32 bytes", "+46 | OpaqueLength[7:0] (LE):8=00h",
          "+48 | Signature (S=256):8=256 bytes"},
         {4, 5, 7, 8, 9, 10, 12}, 13},
        {"PSK_EXCHANGE", Cat({{0x12, 0xE6, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x01, 0x00}, {7, 7}, {8, 8, 8}, {9}}),
         {"+5 | ReqSessionID[7:0] (LE):8=01h", "+7 | PSKHintLength(P)[7:0] (LE):8=02h", "+13 | PSKHint[7:0] (P):8=07h",
          "+15 | RequesterContext[7:0] (R):8=08h", "+18 | OpaqueData[7:0]:8=09h"},
         {4, 6, 12, 14, 17}, 18},
    });
}

TEST(SpdmDetail, SizesComeFromTheCallersState)
{
    // 232 bytes that fit H = 48 and S = 96: header 4, chain hash 48, nonce 32, summary hash 48,
    // opaque length 2, opaque data 2, signature 96. The different filler bytes make a field taken
    // from its neighbour visible.
    const Bytes challengeAuth = Cat({{0x12, 0x03, 0x00, 0x01}, Fill(48, 0x01), Fill(32, 0x02), Fill(48, 0x03), {0x02, 0x00, 0x0A, 0x0B},
                                     Fill(96, 0x04)});
    Check(Spdm(96, 48, 1), {
        {"CHALLENGE_AUTH with a summary hash", challengeAuth,
         {"+5 | CertChainHash (H=48):8=48 bytes", "+53 | Nonce[32]:8=32 bytes", "+85 | MeasurementSummaryHash (H=48):8=48 bytes",
          "+133 | OpaqueLength[7:0] (LE):8=02h", "+134 | OpaqueLength[15:8] (LE):8=00h", "+135 | OpaqueData[7:0]:8=0Ah",
          "+136 | OpaqueData[15:8]:8=0Bh", "+137 | Signature (S=96):8=96 bytes"},
         {4, 5, 6, 7, 8, 9, 10, 11}, 12},
    });
    // Same bytes with M = 0, which shows that the decoder trusts the caller's state and not the
    // message. The summary hash is not taken, so its first two bytes are read as the opaque
    // length: 0303h = 771. After offset 86 there are 232 - 86 = 146 bytes, all used up by the
    // opaque data, and no signature row follows.
    Check(Spdm(96, 48, 0), {
        {"CHALLENGE_AUTH without one", challengeAuth,
         {"+53 | Nonce[32]:8=32 bytes", "+85 | OpaqueLength[7:0] (LE):8=03h", "+86 | OpaqueLength[15:8] (LE):8=03h",
          "+87 | OpaqueData:8=771 bytes (truncated to 146)"},
         {5, 6, 7, 8}, 9},
    });
}

TEST(SpdmDetail, PskExchangeResponseHashOnlyWhenThereIsRoom)
{
    // Q = 2, L = 1, H = 2: the summary hash is taken when n - p >= L + 2H + Q = 7.
    const Bytes head = {0x12, 0x66, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00};
    // M is 1 in both tables, so the length alone makes the difference. Seven bytes after the head
    // just reach the limit. Five are below it and split as context 2, opaque data 1 and verify
    // data 2. Each of these bytes has a row of its own, hence 12 + 7 = 19 and 12 + 5 = 17 rows.
    Check(Spdm(), {
        {"with the hash", Cat({head, {0xA1, 0xA2, 0xC1, 0xC2, 0xD1, 0xE1, 0xE2}}),
         {"+13 | MeasurementSummaryHash[7:0] (H=2):8=A1h", "+15 | ResponderContext[7:0] (Q):8=C1h", "+17 | OpaqueData[7:0]:8=D1h",
          "+18 | ResponderVerifyData[7:0] (H=2):8=E1h"},
         {12, 14, 16, 17}, 19},
        {"without it", Cat({head, {0xC1, 0xC2, 0xD1, 0xE1, 0xE2}}),
         {"+13 | ResponderContext[7:0] (Q):8=C1h", "+15 | OpaqueData[7:0]:8=D1h", "+16 | ResponderVerifyData[7:0] (H=2):8=E1h"},
         {12, 14, 15}, 17},
    });
}

TEST(SpdmDetail, HeaderAndBodyColours)
{
    // Colours are checked here because Dump leaves them out. The four header bytes share one
    // colour, and every field in them must have it.
    const MctpDetailLayout l = Layout(Spdm(), {0x12, 0x84, 0x00, 0x00});
    for (const MctpDetailRow &row : l)
        for (const MctpDetailField &f : row.fields)
            EXPECT_EQ(f.colour.toStdString(), "#FCF3CF") << f.name.toStdString();
    // A fifth byte is needed to get a row behind the header; its white background sets the body
    // apart.
    const MctpDetailLayout body = Layout(Spdm(), {0x12, 0x83, 0x00, 0x00, 0x01});
    EXPECT_EQ(body.last().fields.first().colour.toStdString(), "#FFFFFF");
}

TEST(SpdmAlgorithmSizes, NegotiateAndAlgorithms)
{
    // Builds a NEGOTIATE_ALGORITHMS of 32 bytes from what the size reader looks at: the asymmetric
    // bits in bytes 8 and 9, the hash bits from byte 12, the two counts in bytes 28 and 29. So
    // `asym` holds bits 0 to 7 and `asymNext` bits 8 to 15.
    auto negotiate = [](uint8_t asym, uint8_t asymNext, uint8_t hash) {
        Bytes m(32, 0x00);
        m[0] = 0x12; m[1] = 0xE3; m[8] = asym; m[9] = asymNext; m[12] = hash; m[28] = 3; m[29] = 4;
        return m;
    };
    SpdmSizeState s;
    Bytes m = negotiate(0x90, 0x00, 0x03);
    SpdmAlgorithmSizes(m.data(), int(m.size()), 0xE3, s);
    // 90h sets bits 4 and 7, and the 64 bytes of bit 4 are taken over the 96 of bit 7. Hash bits 0
    // and 1 are both set as well, and there the longer one, 48, is taken.
    EXPECT_EQ(s.S, 64);
    EXPECT_EQ(s.H, 48);
    EXPECT_EQ(s.A, 3);
    EXPECT_EQ(s.E, 4);
    m = negotiate(0x90, 0x01, 0x03);
    SpdmAlgorithmSizes(m.data(), int(m.size()), 0xE3, s);
    // Bit 8 is added to the same 90h, and its 132 bytes go before both of the others.
    EXPECT_EQ(s.S, 132);
    // SM2 with SM3, and EdDSA Ed448 alone.
    m = negotiate(0x00, 0x02, 0x40);
    SpdmAlgorithmSizes(m.data(), int(m.size()), 0xE3, s);
    EXPECT_EQ(s.S, 64);
    EXPECT_EQ(s.H, 32);
    m = negotiate(0x00, 0x08, 0x00);
    SpdmAlgorithmSizes(m.data(), int(m.size()), 0xE3, s);
    EXPECT_EQ(s.S, 114);
    // No hash bit is set in this message, so 32 is the value left by the SM3 call before it. The
    // order of the calls on `s` matters for this line.
    EXPECT_EQ(s.H, 32);

    // Nothing set and nothing present leave the state alone.
    SpdmSizeState kept;
    // Numbers that none of the algorithms in this test gives, so a write that should not happen
    // shows at once.
    kept.S = 7; kept.H = 9; kept.A = 5; kept.E = 6;
    m = negotiate(0x00, 0x00, 0x80);
    // A length of 28 ends just before the two counts, so A keeps its 5. The asymmetric bits are
    // zero and hash bit 7 names no known size, so S and H stay too.
    SpdmAlgorithmSizes(m.data(), 28, 0xE3, kept);
    EXPECT_EQ(kept.S, 7);
    EXPECT_EQ(kept.H, 9);
    EXPECT_EQ(kept.A, 5);
    // One byte more brings in the count at offset 28 but not the one at 29: A becomes 3 while E
    // keeps its 6.
    SpdmAlgorithmSizes(m.data(), 29, 0xE3, kept);
    EXPECT_EQ(kept.A, 3);
    EXPECT_EQ(kept.E, 6);
    // 61h is CAPABILITIES, which negotiates no algorithms, so even a full-length buffer must
    // change nothing.
    SpdmAlgorithmSizes(m.data(), int(m.size()), 0x61, kept);
    EXPECT_EQ(kept.S, 7);
    // The same bytes as ALGORITHMS: byte 12 (80h) is then BaseAsymSel, and bit 7 gives 96.
    SpdmAlgorithmSizes(m.data(), int(m.size()), 0x63, kept);
    EXPECT_EQ(kept.S, 96);
    // For ALGORITHMS the hash selection is read at offset 16, which is zero in these bytes, so H
    // is still the 9 set at the start.
    EXPECT_EQ(kept.H, 9);
    // A message that ends after the asymmetric byte takes no extra test of the byte after it.
    m = negotiate(0x10, 0x01, 0x00);
    // Length 9 covers byte 8 but not byte 9, whose bit would have given 132. The 64 therefore
    // proves that the length is respected and not just the buffer. The hash bits at offset 12 are
    // out of reach as well.
    SpdmAlgorithmSizes(m.data(), 9, 0xE3, kept);
    EXPECT_EQ(kept.S, 64);
    EXPECT_EQ(kept.H, 9);

    // ALGORITHMS: BaseAsymSel at 12, BaseHashSel at 16, the counts at 32 and 33.
    Bytes r(36, 0x00);
    r[1] = 0x63; r[12] = 0x80; r[16] = 0x04; r[32] = 1; r[33] = 0;
    SpdmSizeState t;
    // This overload takes the four sizes as separate references instead of the state; the call
    // below goes back to the state and passes a null message, which must leave it as it is.
    SpdmAlgorithmSizes(r.data(), int(r.size()), 0x63, t.S, t.H, t.A, t.E);
    EXPECT_EQ(t.S, 96);
    EXPECT_EQ(t.H, 64);
    EXPECT_EQ(t.A, 1);
    EXPECT_EQ(t.E, 0);
    SpdmAlgorithmSizes(nullptr, 0, 0x63, t);
    EXPECT_EQ(t.S, 96);
}

// ---- NVMe-MI ----

const std::string kNvmeRow2 = "+2 | Rsvd:7=00 | MEB:1=0";

TEST(NvmeMiDetail, Bodies)
{
    // Header of four bytes, tag, two CPSP bytes and then four MIC bytes. The same rows are
    // expected with IC 0 and 1, so a control primitive shows its MIC whatever the flag says.
    const Bytes primitive = {0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44};
    const Rows primitiveRows = {"+1 | ROR:1=0 | NMIMT:4=00 | Rsvd:2=00 | CSI:1=0", kNvmeRow2, "+3 | Reserved:8=00",
                                "+4 | CtrlPrim Opcode:8=00 (Pause)", "+5 | Tag:8=05", "+6 | CPSP[7:0]:8=00", "+7 | CPSP[15:8]:8=00 (0)",
                                "+8 | MIC[7:0] (CRC32C):8=11", "+9 | MIC[15:8]:8=22", "+10 | MIC[23:16]:8=33", "+11 | MIC[31:24]:8=44"};
    // From offset 7 on each byte equals its own zero-based offset. Data Offset at 27 must
    // therefore start with 1Bh, and the MIC at 100 - 4 = 96 with 60h.
    const Bytes admin100 = Cat({{0x10, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00}, Counting(93, 7)});
    // These bodies give the same rows for both values of IC, apart from the note added to Message
    // Data. The trace puts the value of ic into a failure message, which would otherwise look the
    // same for both rounds.
    for (int ic : {0, 1}) {
        SCOPED_TRACE(ic);
        // The first byte holds ROR in bit 7, NMIMT in bits 6 to 3 and CSI in bit 0, so 88h is a
        // response of type 1 and 18h a request of type 3. Type and ROR choose the layout, and in a
        // response the status chooses again: 04h brings the PEL fields, where 0Bh splits into 1
        // and bit 3, and bytes 10h 01h read little-endian as 272.
        Check(Nvme(ic), {
            {"empty", {}, {}},
            {"one byte", {0x08}, {"+1 | ROR:1=0 | NMIMT:4=01 | Rsvd:2=00 | CSI:1=0"}},
            {"NVMSubsysHealthPoll alone", {0x08, 0x00, 0x00, 0x01},
             {"+1 | ROR:1=0 | NMIMT:4=01 | Rsvd:2=00 | CSI:1=0", kNvmeRow2, "+3 | Reserved:8=00", "+4 | Opcode:8=01 (NVMSubsysHealthPoll)"}},
            {"control primitive with its MIC", primitive, primitiveRows},
            {"PEL of status 04h", {0x88, 0x01, 0x00, 0x04, 0x0B, 0x10, 0x01},
             {"+1 | ROR:1=1 | NMIMT:4=01 | Rsvd:2=00 | CSI:1=0", "+2 | Rsvd:7=00 | MEB:1=1", "+3 | Reserved:8=00",
              "+4 | Status:8=04 (InvalidParameter)", "+5 | PEL Reserved:5=01 | PEL Error Bit:3=03", "+6 | PEL Error Byte[7:0]:8=10",
              "+7 | PEL Error Byte[15:8]:8=01 (272)"}},
            {"NMIMT 3 request", {0x18, 0x00, 0x00, 0x07, 0xAA, 0xBB},
             {"+4 | Opcode:8=07", "+5 | Message Data:8=2 bytes" + std::string(ic ? " (IC=1: incl. 4B MIC trailer)" : "")}, {3, 4}, 5},
            {"control primitive response, status 0", {0x80, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00},
             {"+4 | Status:8=00 (Success)", "+5 | Tag:8=01", "+6 | CPSR[7:0]:8=02", "+7 | CPSR[15:8]:8=00 (2)"}, {3, 4, 5, 6}, 7},
            {"control primitive response, status 02h", {0x80, 0x00, 0x00, 0x02, 0x01, 0x02, 0x03, 0x04},
             {"+4 | Status:8=02 (InternalError)", "+5 | Reserved:8=01", "+7 | Reserved:8=03", "+8 | Message Data:8=1 bytes"
              + std::string(ic ? " (IC=1: incl. 4B MIC trailer)" : "")}, {3, 4, 6, 7}, 8},
            {"CtrlPrim VendorSpecific", {0x00, 0x00, 0x00, 0xF0}, {"+4 | CtrlPrim Opcode:8=F0 (CtrlPrim VendorSpecific)"}, {-1}, 4},
        });
    }
    // With IC = 1 the MIC comes off the end once four bytes are left behind the fixed fields. The
    // 100-byte request has fixed fields up to offset 67, so the data is 100 - 67 - 4 = 29 bytes.
    // The 17-byte command has just two bytes left after NMD1, too few for a MIC, so they stay
    // Request Data with the note.
    Check(Nvme(1), {
        {"NVMe Admin of 100 bytes", admin100,
         {"+5 | Command Flags:8=00", "+6 | Controller ID[7:0]:8=01", "+7 | Controller ID[15:8]:8=00 (1)", "+8 | SQE Dword 1-5:8=20 bytes",
          "+28 | Data Offset (DOFST)[7:0]:8=1B", "+35 | Data Length (DLEN)[31:24]:8=22", "+36 | Reserved:8=8 bytes",
          "+44 | SQE Dword 10-15:8=24 bytes", "+68 | Request Data:8=29 bytes", "+97 | MIC[7:0] (CRC32C):8=60", "+100 | MIC[31:24]:8=63"},
         {4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 22}, 23},
        {"status E5h of ten bytes", {0x88, 0x00, 0x00, 0xE5, 1, 2, 3, 4, 5, 6},
         {"+4 | Status:8=E5", "+5 | Response Data (vendor-specific format):8=2 bytes", "+7 | MIC[7:0] (CRC32C):8=03",
          "+8 | MIC[15:8]:8=04", "+9 | MIC[23:16]:8=05", "+10 | MIC[31:24]:8=06"},
         {3, 4, 5, 6, 7, 8}, 9},
        {"NVMe-MI command of 17 bytes", Cat({{0x08, 0x00, 0x00, 0x01}, Counting(13, 0x30)}),
         {"+5 | Reserved:8=30", "+7 | Reserved:8=32", "+8 | NMD0[7:0]:8=33", "+11 | NMD0[31:24]:8=36", "+12 | NMD1[7:0]:8=37",
          "+15 | NMD1[31:24]:8=3A", "+16 | Request Data:8=2 bytes (IC=1: incl. 4B MIC trailer)"},
         {4, 6, 7, 10, 11, 14, 15}, 16},
        {"NVMe-MI response", {0x88, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x0A, 0x0B, 0x0C, 0x0D},
         {"+5 | NMRESP[7:0]:8=01", "+6 | NMRESP[15:8]:8=02", "+7 | NMRESP[23:16]:8=03", "+8 | Response Data:8=1 bytes",
          "+9 | MIC[7:0] (CRC32C):8=0A"},
         {4, 5, 6, 7, 8}, 12},
        {"NVMe Admin response", Cat({{0x90, 0x00, 0x00, 0x00}, Counting(20, 0x40)}),
         {"+5 | Reserved:8=40", "+8 | CQE Dword 0[7:0]:8=43", "+12 | CQE Dword 1[7:0]:8=47", "+16 | CQE Dword 3[7:0]:8=4B",
          "+19 | CQE Dword 3[31:24]:8=4E", "+20 | Response Data:8=1 bytes", "+21 | MIC[7:0] (CRC32C):8=50"},
         {4, 7, 11, 15, 18, 19, 20}, 24},
        {"PCIe request", Cat({{0x20, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00}, Counting(12, 0x60), {0x71, 0x72, 0x73, 0x74}}),
         {"+4 | Opcode:8=02 (PCIeMemRead)", "+5 | Reserved:8=00", "+7 | Controller ID[15:8]:8=00 (3)",
          "+8 | PCIe Request Dword 0[7:0]:8=60", "+19 | PCIe Request Dword 2[31:24]:8=6B", "+20 | MIC[7:0] (CRC32C):8=71"},
         {3, 4, 6, 7, 18, 19}, 23},
    });
    // Without IC the tail is data to the end: the three bytes after the PCIe dwords become one
    // REQD row. A 50-byte admin request stops inside the last dword block, and the row gives the 7
    // bytes present, not the 24 of a whole block.
    Check(Nvme(0), {
        {"NVMe Admin of 50 bytes", Cat({{0x10, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00}, Counting(43, 7)}),
         {"+36 | Reserved:8=8 bytes", "+44 | SQE Dword 10-15:8=7 bytes"}, {-2, -1}, 18},
        {"PCIe request with data", Cat({{0x20, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00}, Counting(12, 0x60), {1, 2, 3}}),
         {"+20 | Request Data (REQD):8=3 bytes"}, {-1}, 20},
    });
}

// ---- Secured SPDM ----

TEST(SecuredSpdmDetail, Bodies)
{
    const Rows session = {"+1 | SessionID[7:0]:8=01", "+2 | SessionID[15:8]:8=02", "+3 | SessionID[23:16]:8=03", "+4 | SessionID[31:24]:8=04"};
    const Rows sequence = {"+5 | SeqNum[7:0]:8=05", "+6 | SeqNum[15:8]:8=06"};
    // Takes the rows by value, so the shared session prefix is not changed from one case to the
    // next.
    auto with = [](Rows rows, std::initializer_list<std::string> more) {
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    };
    // The bodies grow so that each length limit is crossed. The session needs 4 bytes, the
    // sequence number 2 more, the length another 2; a remainder too short for the next field is
    // shown as Payload. In the nine-byte case 07h 01h gives 0107h = 263, printed as declared
    // beside the 1 byte present. The forty-byte case has room for the inner length, so the last
    // row says Len=32 but 30 bytes.
    Check(AddSecuredSpdmDetail, {
        {"empty", {}, {}},
        {"two bytes", {0x01, 0x02}, {"+1 | SessionID:8=01", "+2 | SessionID:8=02"}},
        {"four bytes", {1, 2, 3, 4}, session},
        {"five bytes", {1, 2, 3, 4, 5}, with(session, {"+5 | Payload:8=1 bytes"})},
        {"six bytes", {1, 2, 3, 4, 5, 6}, with(session, {sequence[0], sequence[1]})},
        {"seven bytes", {1, 2, 3, 4, 5, 6, 7}, with(session, {sequence[0], sequence[1], "+7 | Payload:8=1 bytes"})},
        {"nine bytes", {1, 2, 3, 4, 5, 6, 0x07, 0x01, 0xAA},
         with(session, {sequence[0], sequence[1], "+7 | Length[7:0]:8=07", "+8 | Length[15:8]:8=01",
                        "+9 | ApplicationData (+RandomData) + MAC:8=Len=263, 1 bytes (encrypted)"})},
        {"forty bytes", Cat({{1, 2, 3, 4, 5, 6, 0x20, 0x00, 0x1E, 0x00}, Fill(30)}),
         {"+9 | Application Data Length[7:0] (enc-mode, encrypted):8=1E",
          "+10 | Application Data Length[15:8] (enc-mode, encrypted):8=00",
          "+11 | ApplicationData (+RandomData) + MAC:8=Len=32, 30 bytes (encrypted)"},
         {8, 9, 10}, 11},
    });
}

// ---- CXL ----

TEST(CxlDetail, Bodies)
{
    const Bytes identify = {0x00, 0x05, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const Rows reserved(4, "");
    // The length has 21 bits: two bytes little-endian, then the low five bits of the third. FFh
    // FFh 7Fh gives 1FFFFFh = 2097151, and the two bits above belong to Resv. The split into BgOp,
    // Resv and length needs all three bytes; six or seven byte bodies show the raw bytes. In a
    // response the return code and the vendor status are shown as whole pairs, so nine bytes give
    // 8 rows and eleven give 10, while a request shows its ninth byte alone.
    Check(Cxl(false), {
        {"empty", {}, {}},
        {"IdentifyMemDev on type 8", identify,
         {"+1 | Category:8=00 (Req)", "+2 | Msg Tag:8=05", "+3 | Resv:8=00", "+4 | Opcode[7:0]:8=00 (4000 (IdentifyMemDev))",
          "+5 | Opcode[15:8]:8=40", "+6 | Payload Length[7:0]:8=00 (len=0)", "+7 | Payload Length[15:8]:8=00",
          "+8 | BgOp[23]:1=0 | Resv[22:21]:2=0 | Payload Length[20:16]:5=0", "+9 | Reserved (RC/VendorStatus in Rsp):8=00",
          "+10 | Reserved (RC/VendorStatus in Rsp):8=00", "+11 | Reserved (RC/VendorStatus in Rsp):8=00",
          "+12 | Reserved (RC/VendorStatus in Rsp):8=00"}},
        {"return code 15h", {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x15, 0x00, 0x00, 0x00},
         {"+1 | Category:8=01 (Rsp)", "+4 | Opcode[7:0]:8=01 (0001 (Identify))", "+9 | Return Code[7:0]:8=15 (0015 (UnsupportedMailboxCmd))",
          "+10 | Return Code[15:8]:8=00", "+11 | Vendor Status[7:0]:8=00", "+12 | Vendor Status[15:8]:8=00"},
         {0, 3, 8, 9, 10, 11}, 12},
        {"return code 17h", {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x17, 0x00}, {"+9 | Return Code[7:0]:8=17 (0017)"}, {-2}, 10},
        {"BgOp length bytes", {0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x80},
         {"+6 | Payload Length[7:0]:8=10 (len=16)", "+7 | Payload Length[15:8]:8=00",
          "+8 | BgOp[23]:1=1 | Resv[22:21]:2=0 | Payload Length[20:16]:5=0"},
         {5, 6, 7}, 8},
        {"all length bits", {0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x7F},
         {"+6 | Payload Length[7:0]:8=FF (len=2097151)", "+8 | BgOp[23]:1=0 | Resv[22:21]:2=3 | Payload Length[20:16]:5=31"}, {5, 7}, 8},
        {"six bytes", {0x00, 0x01, 0x02, 0x03, 0x04, 0x05}, {"+5 | Opcode[15:8]:8=04", "+6 | Payload Length:8=05"}, {-2, -1}, 6},
        {"seven bytes", {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, {"+6 | Payload Length:8=05", "+7 | Payload Length:8=06"}, {-2, -1}, 7},
        {"four bytes", {0x00, 0x01, 0x02, 0x03}, {"+4 | Command:8=03"}, {-1}, 4},
        {"response of twenty bytes", Cat({{0x01, 0x00, 0x00, 0x00, 0x42, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, Fill(8)}),
         {"+4 | Opcode[7:0]:8=00 (4200 (GetHealthInfo))", "+13 | Payload:8=8 bytes"}, {3, -1}, 13},
        {"response of nine bytes", {0x01, 0, 0, 0, 0, 0, 0, 0, 0x15}, {"+8 | BgOp[23]:1=0 | Resv[22:21]:2=0 | Payload Length[20:16]:5=0"}, {-1}, 8},
        {"response of eleven bytes", {0x01, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0x77}, {"+10 | Return Code[15:8]:8=00"}, {-1}, 10},
        {"request of nine bytes", {0x00, 0, 0, 0, 0, 0, 0, 0, 0x15}, {"+9 | Reserved (RC/VendorStatus in Rsp):8=15"}, {-1}, 9},
    });
    // The same identify bytes as above lose their name with the other table, while the rest of the
    // layout keeps its 12 rows. Five bytes are enough for the name, since the opcode ends there.
    Check(Cxl(true), {
        {"IdentifyMemDev on type 7", identify, {"+4 | Opcode[7:0]:8=00 (4000)"}, {3}, 12},
        {"IdentifySwitchDev on type 7", {0x00, 0x00, 0x00, 0x00, 0x51}, {"+4 | Opcode[7:0]:8=00 (5100 (IdentifySwitchDev))"}, {3}, 5},
    });
}

// ---- Vendor-defined ----

TEST(VendorDefinedDetail, Bodies)
{
    // This ID is big-endian, 80h 86h for 8086h, while the VendorID inside an SPDM vendor message
    // is little-endian. The joined number and its name stand on the first row only. A single byte
    // cannot hold the ID and is shown as Payload.
    Check(Vendor(0x7E), {
        {"empty", {}, {}},
        {"80 86 01 02", {0x80, 0x86, 0x01, 0x02},
         {"+1 | PCI Vendor ID[15:8] (0x7E):8=80 (8086h(Intel))", "+2 | PCI Vendor ID[7:0]:8=86", "+3 | Payload:8=2 bytes"}},
        {"one byte", {0x80}, {"+1 | Payload:8=1 bytes"}},
        {"unnamed", {0x12, 0x34}, {"+1 | PCI Vendor ID[15:8] (0x7E):8=12 (1234h)", "+2 | PCI Vendor ID[7:0]:8=34"}},
        {"NVIDIA", {0x10, 0xDE}, {"+1 | PCI Vendor ID[15:8] (0x7E):8=10 (10DEh(NVIDIA))"}, {0}, 2},
    });
    // Four bytes, high byte first: 00000137h is 311. Three bytes are not read as a shorter number
    // but shown as Payload. The largest number must print as 4294967295, which a signed 32-bit
    // value would turn into -1.
    Check(Vendor(0x7F), {
        {"empty", {}, {}},
        {"00 00 01 37", {0x00, 0x00, 0x01, 0x37},
         {"+1 | IANA Enterprise[31:24] (0x7F):8=00 (00000137h (BE)(311, Microsoft))", "+2 | IANA Enterprise[23:16]:8=00",
          "+3 | IANA Enterprise[15:8]:8=01", "+4 | IANA Enterprise[7:0]:8=37"}},
        {"three bytes", {0x00, 0x00, 0x01}, {"+1 | Payload:8=3 bytes"}},
        {"unnamed with payload", {0x00, 0x00, 0xAB, 0xCD, 0x01},
         {"+1 | IANA Enterprise[31:24] (0x7F):8=00 (0000ABCDh (BE)(43981))", "+5 | Payload:8=1 bytes"}, {0, 4}, 5},
        {"largest number", {0xFF, 0xFF, 0xFF, 0xFF}, {"+1 | IANA Enterprise[31:24] (0x7F):8=FF (FFFFFFFFh (BE)(4294967295))"}, {0}, 4},
    });
    // The ID bytes have the header colour and the payload byte in row 2 is white.
    const MctpDetailLayout l = Layout(Vendor(0x7E), {0x80, 0x86, 0x01});
    EXPECT_EQ(l[0].fields[0].colour.toStdString(), "#FCF3CF");
    EXPECT_EQ(l[2].fields[0].colour.toStdString(), "#FFFFFF");
}

// ---- Names ----

int Named(const char *(*lookup)(unsigned), unsigned last)
{
    int count = 0;
    // Counts the codes from 0 to `last` inclusive that have a name. The lookup must return an
    // empty string for an unknown code, not null, since its first character is read without a
    // test.
    for (unsigned code = 0; code <= last; ++code)
        count += *lookup(code) ? 1 : 0;
    return count;
}

TEST(SecurityNames, Tables)
{
    // The total fixes the size of the table over all 16-bit codes, so adding or removing a name
    // means changing the number here. It also catches a lookup that cuts its argument to eight
    // bits: the names would then come back again and again through the range.
    EXPECT_EQ(Named(SpdmCodeName, 0xFFFF), 46);
    EXPECT_STREQ(SpdmCodeName(0x00), "");
    EXPECT_STREQ(SpdmCodeName(0x07), "");
    EXPECT_STREQ(SpdmCodeName(0x80), "");
    EXPECT_STREQ(SpdmCodeName(0x7F), "ERROR");
    // Cut to eight bits, 17Fh would be 7Fh and come back as ERROR. The standards body 0103h
    // further down guards against the same slip.
    EXPECT_STREQ(SpdmCodeName(0x17F), "");
    EXPECT_STREQ(SpdmCodeName(0xEE), "SET_CERTIFICATE");
    EXPECT_EQ(Named(SpdmErrorCodeName, 0xFFFF), 21);
    EXPECT_STREQ(SpdmErrorCodeName(0x43), "RequestResynch");
    EXPECT_STREQ(SpdmErrorCodeName(0x12), "");
    EXPECT_EQ(Named(SpdmStandardsBodyName, 0xFFFF), 9);
    EXPECT_STREQ(SpdmStandardsBodyName(8), "JEDEC");
    EXPECT_STREQ(SpdmStandardsBodyName(0x0103), "");
    EXPECT_EQ(Named(NvmeMiStatusName, 0xFFFF), 19);
    EXPECT_STREQ(NvmeMiStatusName(0x2A), "SanitizeInProgress");
    EXPECT_STREQ(NvmeMiStatusName(0x08), "");
    EXPECT_EQ(Named(CxlReturnCodeName, 0xFFFF), 23);
    EXPECT_STREQ(CxlReturnCodeName(0x0016), "PayloadInvalidLen");
    EXPECT_STREQ(CxlReturnCodeName(0x0017), "");
    // The two command tables share opcodes such as 0001h but differ in others, so 5100h and 4000h
    // are each tried in both directions.
    EXPECT_STREQ(CxlMemDevCommandName(0x5100), "");
    EXPECT_STREQ(CxlFmApiCommandName(0x5100), "IdentifySwitchDev");
    EXPECT_STREQ(CxlMemDevCommandName(0x0001), "Identify");
    EXPECT_STREQ(CxlFmApiCommandName(0x0001), "Identify");
    EXPECT_STREQ(CxlFmApiCommandName(0x4000), "");
    EXPECT_STREQ(CxlMemDevCommandName(-1), "");
    int mem = 0, fm = 0;
    // Starts at -2 because these lookups take a signed opcode. A negative value must give an empty
    // string, and a name found there would raise the totals.
    for (int op = -2; op <= 0xFFFF; ++op) {
        mem += *CxlMemDevCommandName(op) ? 1 : 0;
        fm += *CxlFmApiCommandName(op) ? 1 : 0;
    }
    EXPECT_EQ(mem, 19);
    EXPECT_EQ(fm, 18);
}

TEST(SecurityNames, NvmeMiOpcodes)
{
    struct Case { int nmimt, opcode; const char *name; };
    // Opcode -1 gives the general name of the message type. The other entries stand on both sides
    // of the range limits: for type 0, 4 is the last named opcode, 5 to 239 fall back to the
    // general name and 240 starts the vendor range; for type 1 the vendor range starts at C0h.
    // Type 4 answers "Reserved" for opcode 6, and a type without a table gives an empty string
    // whatever the opcode.
    const std::vector<Case> cases = {
        {0, -1, "Control Primitive"}, {0, 0, "Pause"}, {0, 4, "Replay"}, {0, 5, "Control Primitive"}, {0, 239, "Control Primitive"},
        {0, 0xF0, "CtrlPrim VendorSpecific"}, {0, 255, "CtrlPrim VendorSpecific"},
        {1, -1, "NVMe-MI Command"}, {1, 0, "ReadNVMeMIDataStruct"}, {1, 11, "MEBWrite"}, {1, 12, "NVMe-MI Command"},
        {1, 191, "NVMe-MI Command"}, {1, 0xC0, "NVMe-MI VendorSpecific"},
        {2, -1, "NVMe Admin Command"}, {2, 0x03, "NVMe Admin Command"}, {2, 0x06, "Identify"}, {2, 0x86, "GetLBAStatus"},
        {2, 0x7C, "DoorbellBufferCfg"}, {2, 0xFF, "NVMe Admin Command"},
        {4, -1, "PCIe Command"}, {4, 0, "PCIeConfigRead"}, {4, 5, "PCIeIOWrite"}, {4, 6, "Reserved"},
        {3, 0, ""}, {3, -1, ""}, {5, 1, ""}, {-1, 0, ""}, {15, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(NvmeMiOpcodeName(c.nmimt, c.opcode), c.name) << c.nmimt << " " << c.opcode;
}

} // namespace
} // namespace security_decoder_cases
