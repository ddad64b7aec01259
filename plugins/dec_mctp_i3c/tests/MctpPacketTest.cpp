// MCTP packets over I3C through the plug-in as a host loads it: the packet layer's cases as one
// table (endpoint check, PEC, IBI, sequence and tag tracking, raw bytes), and the PEC of every
// generated packet checked by crcmod; SPDM sizes from the settings and the messages, stored
// counts past their fields among them.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"

#include "testing/decodehost/DecoderBlockFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The values are record type codes as the decoder reports them. An address record of type kAddr
// belongs to a known endpoint; any other target gives type 11 instead. kRaw is one byte shown
// without a layout, and kEnd closes a transfer.
constexpr uint32_t kAddr = 64, kPecOk = 77, kPecBad = 78, kIbi = 79, kRaw = 255, kEnd = 1;
// 0x47 is 71, one of the codes in kHeaderRecords below; 0x66 is 102, which follows the five
// records 96 to 100 that a control request's first two bytes give.
constexpr uint32_t kSeq = 0x47, kMessageData = 0x66;

// Loads the plug-in through the host fixture and turns each decode into a list of typed records.
// The host is shared by all decodes of one test, so settings words and files in the data folder
// carry over from one Run to the next.
class MctpPacketTest : public PluginHostFixture
{
protected:
    MctpPacketTest() : PluginHostFixture("dec_mctp_i3c", 100000000) {}

    // Builds the samples from the bus, decodes them and parses the host's codes and positions into
    // records. Each call is a complete new decode, so a test can call it twice on the same bus to
    // see what a changed setting does.
    std::vector<I3cRecord> Records(const I3cBus &bus)
    {
        Run(bus.Build(), 100000000);
        return ParseI3cRecords(host.Codes(), host.Positions());
    }
};

// Drops values and positions, which lets a check compare the whole shape of a decode in one
// EXPECT_EQ and print both lists when they differ.
std::vector<uint32_t> Types(const std::vector<I3cRecord> &records)
{
    std::vector<uint32_t> out;
    for (const I3cRecord &r : records)
        out.push_back(r.type);
    return out;
}

// Takes the first list by value and returns it extended, so calls can nest and the shared
// constants passed in stay as they are.
std::vector<uint32_t> Join(std::vector<uint32_t> a, const std::vector<uint32_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The eleven records of the four header bytes and the message type byte. With the address record
// before them they take indices 0 to 11, so a message body starts at index 12 in every check that
// uses that offset. A packet without SOM has no type byte and gives fewer.
const std::vector<uint32_t> kHeaderRecords = {65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75};

// A control request: Rq set, GetEndpointID.
std::vector<uint8_t> ControlRequest(MctpHeader h = {})
{
    std::vector<uint8_t> b = MctpHeaderBytes(h, true);
    // 0x80 sets the top bit only, so the remaining bits of the byte, the instance ID among them,
    // are zero.
    b.push_back(0x80);
    b.push_back(0x02);
    return b;
}

// One row of the table: write puts the transfer on an empty bus, check receives the records
// decoded from it. The name goes into the failure trace.
struct PacketCase {
    const char *name;
    std::function<void(I3cBus &)> write;
    std::function<void(const std::vector<I3cRecord> &)> check;
};

// Builds the table for PacketLayerCases. The lambdas run after this function has returned, so
// those that need a local row or list must capture it by value.
std::vector<PacketCase> Cases()
{
    std::vector<PacketCase> cases;
    cases.push_back({"CleanControlRequest", [](I3cBus &b) { WriteMctpPacket(b, 0x30, ControlRequest()); },
                     [](const std::vector<I3cRecord> &r) {
                         // Index 0 is the address, 1 to 11 the header, 12 to 15 the four fields of
                         // byte 0x80, 16 the command code, 17 the PEC and 18 the end. The indexed
                         // checks below rely on this order.
                         EXPECT_EQ(Types(r), Join(Join({kAddr}, kHeaderRecords), {96, 97, 98, 99, 100, kPecOk, kEnd}));
                         // The address record holds the byte as sent: the 7-bit address 0x30
                         // shifted left by one with the write bit 0, which is 0x60.
                         EXPECT_EQ(r[0].Value(), 0x60u);
                         EXPECT_EQ(r[3].Value(), 0x08u); // destination EID
                         EXPECT_EQ(r[11].Value(), 0x00u); // message type
                         EXPECT_EQ(r[16].Value(), 0x02u); // command code
                         // The PEC runs over the address byte as well as the packet, hence the
                         // leading 0x60 in the model's input.
                         EXPECT_EQ(r[17].Value(), uint32_t(ModelPec({0x60, 0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02})));
                         EXPECT_EQ(r.back().Value(), 4u); // ended by a STOP
                     }});
    // The fourth argument, 0x5A, is sent in place of the right PEC; -1 in other calls leaves the
    // computed one.
    cases.push_back({"WrongPecCarriesBoth", [](I3cBus &b) { WriteMctpPacket(b, 0x30, ControlRequest(), 0x5A); },
                     [](const std::vector<I3cRecord> &r) {
                         const uint32_t computed = ModelPec({0x60, 0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02});
                         ASSERT_GE(r.size(), 2u);
                         // The end record is last, so the PEC record is the one before it.
                         const I3cRecord &pec = r[r.size() - 2];
                         EXPECT_EQ(pec.type, kPecBad);
                         // The shift binds before the OR: the computed PEC sits in bits 0 to 7 and
                         // the received one in bits 8 to 15, so the value reads 0x5A00 plus the
                         // computed byte.
                         EXPECT_EQ(pec.Value(), computed | 0x5Au << 8);
                         EXPECT_EQ(OfType(r, 100).size(), 1u); // the bytes before it stay
                     }});
    // One message in three packets whose sequence numbers run 1, 2, 0. The first packet may start
    // at any number, here 1; the last breaks the count, since 3 should follow 2.
    cases.push_back({"SequenceOneTwoZero",
                     [](I3cBus &b) {
                         MctpHeader h;
                         h.eom = 0;
                         h.sequence = 1;
                         std::vector<uint8_t> first = MctpHeaderBytes(h, true);
                         first.insert(first.end(), {0x80, 0x30, 0x00, 0x11});
                         WriteMctpPacket(b, 0x30, first);
                         // Without SOM the packet carries no message type byte, so MctpHeaderBytes
                         // is called with false and the data follows the four header bytes
                         // directly.
                         h.som = 0;
                         h.sequence = 2;
                         std::vector<uint8_t> middle = MctpHeaderBytes(h, false);
                         middle.insert(middle.end(), {0x21, 0x22});
                         WriteMctpPacket(b, 0x30, middle);
                         h.eom = 1;
                         h.sequence = 0;
                         std::vector<uint8_t> last = MctpHeaderBytes(h, false);
                         last.insert(last.end(), {0x31, 0x32});
                         WriteMctpPacket(b, 0x30, last);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         const std::vector<I3cRecord> seq = OfType(r, kSeq);
                         ASSERT_EQ(seq.size(), 3u);
                         EXPECT_EQ(seq[0].Value(), 1u);
                         EXPECT_EQ(seq[1].Value(), 2u);
                         // A mismatch keeps the received number in the low bits, sets bit 8 and
                         // puts the expected number from bit 9 up: received 0, expected 3 gives
                         // 0x100 + 0x600 = 0x700. A number in order is the bare value, as in the
                         // two lines above.
                         EXPECT_EQ(seq[2].Value(), 0x100u | 3u << 9);
                         // The later packets' bytes go on as the first packet's message data.
                         const std::vector<I3cRecord> data = OfType(r, kMessageData);
                         // Bytes 0x80 and 0x30 of the first packet are its request fields and
                         // command code, so it adds only 0x00 and 0x11. With two bytes from each
                         // later packet that makes six, and index 2 is the first byte of the
                         // middle packet.
                         ASSERT_EQ(data.size(), 6u);
                         EXPECT_EQ(data[2].Value(), 0x21u);
                         EXPECT_EQ(data[5].Value(), 0x32u);
                         // A wrong sequence number is reported but does not drop the packet from
                         // its message: its bytes are still message data, not raw.
                         EXPECT_TRUE(OfType(r, kRaw).empty());
                         EXPECT_EQ(OfType(r, kPecOk).size(), 3u);
                     }});
    // A packet with SOM clear and no message pending for it to continue.
    cases.push_back({"MiddlePacketWithoutStartIsRaw",
                     [](I3cBus &b) {
                         MctpHeader h;
                         h.som = 0;
                         h.eom = 0;
                         h.sequence = 2;
                         std::vector<uint8_t> bytes = MctpHeaderBytes(h, false);
                         bytes.insert(bytes.end(), {0x21, 0x22});
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         // The header stops after record 70: no sequence, tag or type records
                         // follow. The two data bytes come out raw, and the PEC is still checked.
                         EXPECT_EQ(Types(r), (std::vector<uint32_t>{kAddr, 65, 66, 67, 68, 69, 70, kRaw, kRaw, kPecOk, kEnd}));
                     }});
    // A read from an endpoint address that begins with a START is taken as an in-band interrupt.
    // Its byte 0xAE gets a record of its own type, and neither header nor PEC records appear.
    cases.push_back({"IbiMandatoryByte",
                     [](I3cBus &b) {
                         b.Start();
                         b.Address(0x30, 1);
                         b.ReadByte(0xAE, 0);
                         b.Stop();
                     },
                     [](const std::vector<I3cRecord> &r) {
                         EXPECT_EQ(Types(r), (std::vector<uint32_t>{kAddr, kIbi, kEnd}));
                         EXPECT_EQ(r[1].Value(), 0xAEu);
                     }});
    // 0x10 is not in the endpoint list in force here, so the address record has type 11 and the
    // bytes are shown raw. The last byte is not taken as a PEC: two bytes sent give two raw
    // records.
    cases.push_back({"NoEndpointShownRaw",
                     [](I3cBus &b) {
                         b.Start();
                         b.Address(0x10, 0);
                         b.Byte(0x12);
                         b.Byte(0x34);
                         b.Stop();
                     },
                     [](const std::vector<I3cRecord> &r) {
                         EXPECT_EQ(Types(r), (std::vector<uint32_t>{11, kRaw, kRaw, kEnd}));
                         EXPECT_EQ(r[0].Value(), 0x20u);
                         EXPECT_EQ(r[2].Value(), 0x34u);
                     }});
    // A message type without a layout still gets its full header, type included. The three body
    // bytes are raw, and the last byte of the transfer remains the PEC.
    cases.push_back({"UnknownMessageTypeRawUntilPec",
                     [](I3cBus &b) {
                         MctpHeader h;
                         h.type = 0x20;
                         std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
                         bytes.insert(bytes.end(), {0x01, 0x02, 0x03});
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         EXPECT_EQ(Types(r), Join(Join({kAddr}, kHeaderRecords), {kRaw, kRaw, kRaw, kPecOk, kEnd}));
                     }});
    // The broadcast address 0x7E and the command bytes after it must leave no record at all: the
    // expected list starts with the endpoint address that follows the repeated START.
    cases.push_back({"CccBeforePacketIsNotMctp",
                     [](I3cBus &b) {
                         b.Start();
                         b.Address(0x7E, 0);
                         b.Byte(0x80); // ENEC, direct: the data bytes until the next repeated START are its own
                         b.Byte(0x01);
                         // The final argument makes the packet begin with a repeated START. A STOP
                         // here would end the command's transfer and the case would no longer test
                         // a packet directly behind a command.
                         WriteMctpPacket(b, 0x30, ControlRequest(), -1, true);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         EXPECT_EQ(Types(r), Join(Join({kAddr}, kHeaderRecords), {96, 97, 98, 99, 100, kPecOk, kEnd}));
                     }});
    // A request takes its command's layout; a command without rows leaves the rest raw.
    cases.push_back({"SetEndpointIdRequestLayout",
                     [](I3cBus &b) {
                         std::vector<uint8_t> bytes = MctpHeaderBytes({}, true);
                         bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x0A, 0x55});
                         WriteMctpPacket(b, 0x30, bytes);
                         bytes = MctpHeaderBytes({}, true);
                         bytes.insert(bytes.end(), {0x80, 0x05, 0x01});
                         WriteMctpPacket(b, 0x30, bytes);
                         bytes = MctpHeaderBytes({}, true);
                         bytes.insert(bytes.end(), {0x80, 0x00, 0x01});
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         const std::vector<uint32_t> types = Types(r);
                         // The first of three packets: twelve address and header records, then ten
                         // for the body, PEC and end. A layout record's code is the row number in
                         // the upper bits, the command code in bits 8 to 15 and 0x64 for a request
                         // below, so 0x10164 is row 1 of command 1.
                         const std::vector<uint32_t> first(types.begin() + 12, types.begin() + 22);
                         EXPECT_EQ(first, (std::vector<uint32_t>{96, 97, 98, 99, 100, 0x164, 0x10164, 0x20164, kPecOk, kEnd}));
                         EXPECT_EQ(First(r, 0x10164)->Value(), 0x0Au);
                         // GetMessageTypeSupport: its request's one field; command 0 has no layout.
                         const std::vector<uint32_t> second(types.end() - 23, types.end() - 20);
                         // Counted from the back: the third packet has 12 + 5 + 3 = 20 records, so
                         // the three records before those are the end of the second packet.
                         EXPECT_EQ(second, (std::vector<uint32_t>{0x564, kPecOk, kEnd}));
                         const std::vector<uint32_t> third(types.end() - 3, types.end());
                         EXPECT_EQ(third, (std::vector<uint32_t>{kRaw, kPecOk, kEnd}));
                     }});
    // Counted lists: each item decoded by the same rows, the list's end leaving the rest raw.
    cases.push_back({"MessageTypeSupportListsItsCount",
                     [](I3cBus &b) {
                         std::vector<uint8_t> bytes = MctpHeaderBytes({}, true);
                         bytes.insert(bytes.end(), {0x00, 0x05, 0x00, 0x03, 0x00, 0x01, 0x05, 0xEE});
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         const std::vector<uint32_t> types = Types(r);
                         // Index 17 is the completion code, 0x65, and 18 the count, 3. Codes of
                         // response rows end in 0x65 where request rows end in 0x64. The three
                         // items all repeat row 1, and 0xEE lies past the count and is raw.
                         const std::vector<uint32_t> body(types.begin() + 12, types.end());
                         EXPECT_EQ(body, (std::vector<uint32_t>{96, 97, 98, 99, 100, 0x65, 0x565, 0x10565, 0x10565,
                                                                0x10565, kRaw, kPecOk, kEnd}));
                         EXPECT_EQ(r[19].Value(), 0x00u);
                         EXPECT_EQ(r[20].Value(), 0x01u);
                         EXPECT_EQ(r[21].Value(), 0x05u);
                     }});
    cases.push_back({"VersionSupportItemsOfFourBytes",
                     [](I3cBus &b) {
                         std::vector<uint8_t> bytes = MctpHeaderBytes({}, true);
                         bytes.insert(bytes.end(), {0x00, 0x04, 0x00, 0x02, 0xF1, 0xF3, 0xF1, 0x00, 0xF1, 0xF2, 0xF0, 0x41});
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         const std::vector<uint32_t> types = Types(r);
                         // The slice starts at 18, after the completion code. Row 0 is the count,
                         // 2; rows 1 to 4 are the bytes of one entry and run again for the second,
                         // so indices 19 to 22 and 23 to 26 hold the two entries.
                         const std::vector<uint32_t> body(types.begin() + 18, types.end());
                         EXPECT_EQ(body, (std::vector<uint32_t>{0x465, 0x10465, 0x20465, 0x30465, 0x40465, 0x10465,
                                                                0x20465, 0x30465, 0x40465, kPecOk, kEnd}));
                         EXPECT_EQ(r[26].Value(), 0x41u); // the second entry's alpha byte
                     }});
    // Get Vendor Defined Message Support: format 1 switches to the IANA layout, whose own format
    // row reads the same byte.
    cases.push_back({"VendorSupportIanaForm",
                     [](I3cBus &b) {
                         std::vector<uint8_t> bytes = MctpHeaderBytes({}, true);
                         bytes.insert(bytes.end(), {0x00, 0x06, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x57, 0x12, 0x34, 0x99});
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         const std::vector<uint32_t> types = Types(r);
                         // Nine bytes give ten records, because the format byte 0x01 is read by
                         // row 1 of the plain layout and again as 0x18665. Bit 15 of the code
                         // marks the switched layout: 0x86 is command 0x06 with 0x80 added. The
                         // rows go on from there with one record per byte.
                         const std::vector<uint32_t> body(types.begin() + 18, types.end());
                         EXPECT_EQ(body, (std::vector<uint32_t>{0x665, 0x10665, 0x18665, 0x28665, 0x38665, 0x48665,
                                                                0x58665, 0x68665, 0x78665, 0x88665, kPecOk, kEnd}));
                     }});
    // Routing table entries: the physical address is as long as its size field says.
    cases.push_back({"RoutingEntriesWithTwoByteAddresses",
                     [](I3cBus &b) {
                         std::vector<uint8_t> bytes = MctpHeaderBytes({}, true);
                         // 0xFF and the entry count 2 come first, giving rows 0 and 1; each pass
                         // of the loop then adds an eight-byte entry.
                         bytes.insert(bytes.end(), {0x00, 0x0A, 0x00, 0xFF, 0x02});
                         for (int k = 0; k < 2; ++k)
                             bytes.insert(bytes.end(), {0x01, uint8_t(0x10 + k), 0x00, 0x01, 0x02, 0x02, 0x30, uint8_t(0x31 + k)});
                         // One byte past the second entry, which must be raw: it shows that both
                         // addresses took exactly two bytes and the list ended at its count.
                         bytes.push_back(0x77);
                         WriteMctpPacket(b, 0x30, bytes);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         const std::vector<uint32_t> types = Types(r);
                         // Eight bytes give ten records, since bit fields share a byte. Row 0x0A
                         // appears twice because it repeats for each byte of the two-byte address,
                         // 0x30 0x31 in the first entry.
                         const std::vector<uint32_t> entry = {0x20A65, 0x30A65, 0x40A65, 0x50A65, 0x60A65,
                                                              0x70A65, 0x80A65, 0x90A65, 0xA0A65, 0xA0A65};
                         std::vector<uint32_t> want = {0xA65, 0x10A65};
                         want = Join(Join(want, entry), entry);
                         want = Join(want, {kRaw, kPecOk, kEnd});
                         EXPECT_EQ(std::vector<uint32_t>(types.begin() + 18, types.end()), want);
                     }});
    // PLDM: a command's layout by type and code, for requests and responses; lists of sensor
    // states; a record transfer over its response count, with the CRC rows after flag 4.
    struct PldmCase {
        const char *name;
        std::vector<uint8_t> body;
        std::vector<uint32_t> records; // from the rq bit on
    };
    // The seven records of the first three body bytes: 0x70 to 0x73 split the first, 0x74 and 0x75
    // the second, and 0x76 is the command code. A response adds 0x77 for its completion code.
    const std::vector<uint32_t> pldmHeader = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76};
    // Row codes hold the row number, the command code and then 0x76 for a request or 0x77 for a
    // response. The sensor list's count 2 runs rows 1 to 4 twice and leaves 0xEE raw. In the
    // transfer, rows 0 to 0x0A take eleven bytes, the last two being the count 02 00, low byte
    // first; so 0xAA and 0xBB are both row 0x0B, and 0xCC is the CRC row 0x0C.
    const PldmCase pldm[] = {
        {"PldmGetTidRequest", {0x80, 0x00, 0x02, 0x11}, Join(pldmHeader, {0x000276})},
        {"PldmGetTidResponse", {0x00, 0x00, 0x02, 0x00, 0x05}, Join(pldmHeader, {0x77, 0x000277})},
        {"PldmRequestWithoutLayout", {0x80, 0x00, 0x09, 0x11, 0x22}, Join(pldmHeader, {0x78, 0x78})},
        {"PldmStateSensorList",
         {0x00, 0x02, 0x21, 0x00, 0x02, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xEE},
         Join(pldmHeader, {0x77, 0x002177, 0x012177, 0x022177, 0x032177, 0x042177, 0x012177, 0x022177, 0x032177,
                           0x042177, kRaw})},
        {"PldmPdrTransferWithCrc",
         {0x00, 0x02, 0x51, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x04, 0x02, 0x00, 0xAA, 0xBB, 0xCC},
         Join(pldmHeader, {0x77, 0x005177, 0x015177, 0x025177, 0x035177, 0x045177, 0x055177, 0x065177, 0x075177,
                           0x085177, 0x095177, 0x0A5177, 0x0B5177, 0x0B5177, 0x0C5177})},
    };
    // Each row is captured by value because the pldm array is gone by the time the lambdas run.
    for (const PldmCase &p : pldm)
        cases.push_back({p.name,
                         [p](I3cBus &b) {
                             MctpHeader h;
                             h.type = 1;
                             std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
                             bytes.insert(bytes.end(), p.body.begin(), p.body.end());
                             WriteMctpPacket(b, 0x30, bytes);
                         },
                         [p](const std::vector<I3cRecord> &r) {
                             const std::vector<uint32_t> types = Types(r);
                             // Twelve leading records plus the PEC and the end. With fewer the
                             // slices below would start past their own end, so the check stops
                             // here; it leaves only this lambda, and later cases still run.
                             ASSERT_GE(types.size(), 14u);
                             EXPECT_EQ(std::vector<uint32_t>(types.begin() + 12, types.end() - 2), p.records);
                             EXPECT_EQ(std::vector<uint32_t>(types.end() - 2, types.end()),
                                       (std::vector<uint32_t>{kPecOk, kEnd}));
                         }});
    // NC-SI: the header's payload length leads to the payload's layout, then to the padding to
    // a 32-bit boundary and the checksum; response and reason codes carry their high byte.
    struct NcsiCase {
        const char *name;
        uint8_t type;
        std::vector<uint8_t> payload;
        std::vector<uint32_t> records; // after the header's 17 records
    };
    // The four checksum bytes and the 0x00 after them give five records, numbered 0x93 to 0x97
    // without a payload and 0xD4 to 0xD8 behind one. The two-byte payload shows as 0x91 twice and
    // its two padding bytes as 0xD3 twice; the four-byte response payload needs no padding.
    const NcsiCase ncsi[] = {
        {"NcsiRequestWithoutPayload", 0x00, {}, {0x93, 0x94, 0x95, 0x96, 0x97}},
        {"NcsiResponseCodes", 0x80, {0x00, 0x01, 0x4D, 0x02}, {0x99, 0x9A, 0x9B, 0x9C, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}},
        {"NcsiRequestPadded", 0x09, {0x12, 0x34}, {0x91, 0x91, 0xD3, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}},
    };
    // Records 0x80 to 0x90 for the 16 header bytes that the write step sends, one more than the
    // bytes because one of them is split. They fill indices 12 to 28, so the payload's records
    // start at 29.
    std::vector<uint32_t> ncsiHeader;
    for (uint32_t id = 0x80; id <= 0x90; ++id)
        ncsiHeader.push_back(id);
    for (const NcsiCase &n : ncsi)
        cases.push_back({n.name,
                         [n](I3cBus &b) {
                             MctpHeader h;
                             h.type = 2;
                             std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
                             const size_t length = n.payload.size();
                             // The payload length goes out high byte first in the last two of
                             // these eight bytes; eight zero bytes then complete the 16-byte
                             // header.
                             bytes.insert(bytes.end(), {0x00, 0x01, 0x00, 0x07, n.type, 0x00, uint8_t(length >> 8),
                                                        uint8_t(length)});
                             bytes.insert(bytes.end(), 8, 0x00);
                             bytes.insert(bytes.end(), n.payload.begin(), n.payload.end());
                             // Fills up to a multiple of four: a length of 2 adds 4 - 2 = 2 bytes.
                             // The outer remainder turns the 4 that lengths 0 and 4 would give
                             // into 0.
                             bytes.insert(bytes.end(), (4 - length % 4) % 4, 0x00);
                             bytes.insert(bytes.end(), {0xC1, 0xC2, 0xC3, 0xC4, 0x00});
                             WriteMctpPacket(b, 0x38, bytes);
                         },
                         [n, ncsiHeader](const std::vector<I3cRecord> &r) {
                             const std::vector<uint32_t> types = Types(r);
                             ASSERT_GE(types.size(), 31u);
                             EXPECT_EQ(std::vector<uint32_t>(types.begin() + 12, types.begin() + 29), ncsiHeader);
                             EXPECT_EQ(std::vector<uint32_t>(types.begin() + 29, types.end() - 2), n.records);
                             // Only the response carries a reason code. The record of its second
                             // byte holds both bytes, 0x4D and 0x02, as 0x4D02, so the high byte
                             // is not lost to a reader of that record alone.
                             if (n.type == 0x80) {
                                 EXPECT_EQ(First(r, 0x9C)->Value(), 0x4D02u);
                             }
                         }});
    // Ethernet, NVMe-MI: a VLAN tag relabels the Ethertype bytes as its TPID and shifts the
    // untagged layout by four; the first NVMe-MI byte picks the layout, a response's status
    // another, and a message with the integrity bit shows its last four data bytes as the MIC.
    struct BodyCase {
        const char *name;
        // The message type and the IC bit for the header. The cases with and without the MIC send
        // the same body and differ only in this bit.
        int type, ic;
        std::vector<uint8_t> body;
        std::vector<uint32_t> records;
    };
    // Twelve consecutive records, 0xA0 to 0xAB, one for each byte of the two addresses at the
    // start of a frame.
    std::vector<uint32_t> macs;
    for (uint32_t id = 0xA0; id <= 0xAB; ++id)
        macs.push_back(id);
    const std::vector<uint8_t> addresses = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto withMacs = [&](std::vector<uint8_t> rest) {
        std::vector<uint8_t> b = addresses;
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    };
    // The records of the first 15 bytes of the NVMe-MI command: four from byte 0x08, three from
    // the two bytes after it, one from 0x01, three from the zero bytes, and four each from the two
    // 32-bit words 1 to 4 and 5 to 8.
    const std::vector<uint32_t> nvmeCommand = {0xB9, 0xBA, 0xBB, 0xBC, 0xC5, 0xC4, 0xBB, 0xBD, 0x0100BB, 0x0100BB,
                                               0x0100BB, 0xC0, 0xC0, 0xC0, 0xC0, 0xC1, 0xC1, 0xC1, 0xC1};
    // A tag gives 0xE5 0xE6 for its TPID and 0xAE 0xAF for the two bytes behind it. After two tags
    // a third 0x81 0x00 is read as the Ethertype, 0xB0 0xB1. The first byte 0x90 selects codes
    // with 0x82 in bits 8 to 15, 0x88 those with 0x81. The status 0x02 in the last case moves the
    // bytes behind it to the 0x86 layout, while status 0 in the case before stays in its own.
    const BodyCase bodies[] = {
        {"EthernetUntagged", 3, 0, withMacs({0x08, 0x00, 0x45, 0x00}), Join(macs, {0xB0, 0xB1, 0xB2, 0xB2})},
        {"EthernetVlanTag", 3, 0, withMacs({0x81, 0x00, 0x20, 0x05, 0x08, 0x00, 0x45}),
         Join(macs, {0xE5, 0xE6, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2})},
        {"EthernetTwoTagsAtMost", 3, 0, withMacs({0x88, 0xA8, 0x00, 0x01, 0x81, 0x00, 0x00, 0x02, 0x81, 0x00, 0x45}),
         Join(macs, {0xE5, 0xE6, 0xAE, 0xAF, 0xE5, 0xE6, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2})},
        {"NvmeMiCommandWithMic", 4, 1,
         {0x08, 0x00, 0x00, 0x01, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0x55, 0x66, 0xD1, 0xD2, 0xD3, 0xD4},
         Join(nvmeCommand, {0xBF, 0xBF, 0x5C3, 0x5C3, 0x5C3, 0x5C3})},
        {"NvmeMiCommandWithoutIcHasNoMic", 4, 0,
         {0x08, 0x00, 0x00, 0x01, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0x55, 0x66, 0xD1, 0xD2, 0xD3, 0xD4},
         Join(nvmeCommand, {0xBF, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF})},
        {"NvmeAdminResponse", 4, 0, {0x90, 0x00, 0x00, 0x00, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x77},
         {0xB9, 0xBA, 0xBB, 0xBC, 0x82C5, 0x82C4, 0x82BB, 0x82BE, 0x0182BB, 0x0182BB, 0x0182BB, 0x82DD, 0x82DD, 0x82DD,
          0x82DD, 0x82DE, 0x82DE, 0x82DE, 0x82DE, 0x82DF, 0x82DF, 0x82DF, 0x82DF, 0x82BF}},
        {"NvmeStatusErrorLayout", 4, 0, {0x88, 0x00, 0x00, 0x02, 0, 0, 0, 0x99},
         {0xB9, 0xBA, 0xBB, 0xBC, 0x81C5, 0x81C4, 0x81BB, 0x81BE, 0x0086BB, 0x0086BB, 0x0086BB, 0x0086BF}},
    };
    for (const BodyCase &c : bodies)
        cases.push_back({c.name,
                         [c](I3cBus &b) {
                             MctpHeader h;
                             h.type = c.type;
                             h.ic = c.ic;
                             std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
                             bytes.insert(bytes.end(), c.body.begin(), c.body.end());
                             // Both targets must be known endpoints, or the header records would
                             // be missing and the body would not start at index 12.
                             WriteMctpPacket(b, c.type == 3 ? 0x3C : 0x40, bytes);
                         },
                         [c](const std::vector<I3cRecord> &r) {
                             const std::vector<uint32_t> types = Types(r);
                             ASSERT_GE(types.size(), 14u);
                             EXPECT_EQ(std::vector<uint32_t>(types.begin() + 12, types.end() - 2), c.records);
                             EXPECT_EQ(std::vector<uint32_t>(types.end() - 2, types.end()),
                                       (std::vector<uint32_t>{kPecOk, kEnd}));
                         }});
    // Four bytes after the address are just the MCTP header, so nothing is left to be a PEC.
    // Neither a match nor a mismatch may be reported, but the transfer still gets its end record.
    cases.push_back({"ShortTransferHasNoPec",
                     [](I3cBus &b) {
                         b.Start();
                         b.Address(0x30, 0);
                         for (int v : {0x01, 0x08, 0x09, 0xC8})
                             b.Byte(v);
                         b.Stop();
                     },
                     [](const std::vector<I3cRecord> &r) {
                         EXPECT_TRUE(OfType(r, kPecOk).empty());
                         EXPECT_TRUE(OfType(r, kPecBad).empty());
                         EXPECT_EQ(r.back().type, kEnd);
                     }});
    // A complete packet from another source, with another tag, arrives between the two packets of
    // a message. The pending message must survive it and take the last packet as its continuation.
    cases.push_back({"SinglePacketBetweenPacketsOfAPendingMessage",
                     [](I3cBus &b) {
                         MctpHeader h;
                         h.eom = 0;
                         h.tag = 3;
                         std::vector<uint8_t> first = MctpHeaderBytes(h, true);
                         first.insert(first.end(), {0x80, 0x30, 0x00, 0x11});
                         WriteMctpPacket(b, 0x30, first);
                         MctpHeader other;
                         other.source = 0x0A;
                         WriteMctpPacket(b, 0x31, ControlRequest(other));
                         h.som = 0;
                         h.eom = 1;
                         h.sequence = 1;
                         std::vector<uint8_t> last = MctpHeaderBytes(h, false);
                         last.insert(last.end(), {0x41, 0x42});
                         WriteMctpPacket(b, 0x30, last);
                     },
                     [](const std::vector<I3cRecord> &r) {
                         EXPECT_TRUE(OfType(r, kRaw).empty());
                         const std::vector<I3cRecord> seq = OfType(r, kSeq);
                         ASSERT_EQ(seq.size(), 3u);
                         // Number 1 follows the pending message's 0 and carries no error bits: the
                         // foreign packet, itself numbered 0, did not disturb the count.
                         EXPECT_EQ(seq[2].Value(), 1u);
                         // 0x00 and 0x11 from the first packet and 0x41 and 0x42 from the last.
                         // The request in between ends with its command code and adds no data.
                         EXPECT_EQ(OfType(r, kMessageData).size(), 4u);
                     }});
    return cases;
}

// Every case gets a new bus but the same host, so this also runs some sixty decodes' worth of
// state through one loaded plug-in only if nothing leaks between them; a case must not depend on
// its place in the table.
TEST_F(MctpPacketTest, PacketLayerCases)
{
    for (const PacketCase &c : Cases()) {
        SCOPED_TRACE(c.name);
        I3cBus bus;
        c.write(bus);
        bus.Idle(40);
        const std::vector<I3cRecord> records = Records(bus);
        // A fatal assertion inside check returns from that lambda only, so the order test below
        // and the remaining cases still run.
        c.check(records);
        // Positions never decrease.
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_LE(records[i - 1].position, records[i].position) << i;
    }
}

TEST_F(MctpPacketTest, RecordsAreFourEntriesEach)
{
    I3cBus bus;
    WriteMctpPacket(bus, 0x30, ControlRequest());
    // Run returns the number of code entries, which is four times the number of records.
    const int n = Run(bus.Build(), 100000000);
    ASSERT_GT(n, 0);
    EXPECT_EQ(n % 4, 0);
    // The top byte of each entry marks its place within the record: 1, 2, 4, 8 and then 1 again.
    // An entry lost or added anywhere would shift every mark after it.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(host.Codes()[size_t(i)] >> 24, 1u << (i % 4)) << i;
}

// Checks the PEC in two independent ways: the bytes generated here go to a Python script using
// crcmod, and the same bus goes through the decoder. An error common to the test's model and the
// decoder would still show in the script's result.
TEST_F(MctpPacketTest, GeneratedPecsMatchCrcmod)
{
    QStringList packets;
    I3cBus bus;
    // The packets vary in target, endpoints, tag, message type 0 to 9 and body length 0 to 23
    // bytes. The largest source, 0x80 + 3 * 23 = 0xC5, still fits a byte.
    for (int k = 0; k < 24; ++k) {
        MctpHeader h;
        h.destination = 0x10 + k;
        h.source = 0x80 + 3 * k;
        h.tag = k & 7;
        h.type = k % 10;
        std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
        for (int i = 0; i < k; ++i)
            bytes.push_back(uint8_t(i * 37 + k));
        std::vector<uint8_t> sent;
        // The targets run from 0x2C to 0x43. All must be known endpoints, because a PEC record is
        // expected for each of the 24 packets below. The last argument receives the bytes as sent.
        WriteMctpPacket(bus, 0x2C + (k % 32), bytes, -1, false, true, &sent);
        // One hex string per packet, passed to the script as one argument each.
        packets << QByteArray(reinterpret_cast<const char *>(sent.data()), int(sent.size())).toHex();
    }
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_mctp_i3c/tests/mctp_pec_check.py", packets);
    ASSERT_TRUE(run.ok()) << run;
    const auto values = jxtest::NameValueLines<int64_t>(run.out);
    EXPECT_EQ(values.at("check"), 0xF4);
    EXPECT_EQ(values.at("ok"), 24) << run.out.constData();
    // The decoder agrees: every packet's PEC record is a match.
    const std::vector<I3cRecord> records = Records(bus);
    // The count matters as well as the absence of mismatches: a packet that was not recognised at
    // all would give neither record.
    EXPECT_EQ(OfType(records, kPecOk).size(), 24u);
    EXPECT_TRUE(OfType(records, kPecBad).empty());
}

TEST_F(MctpPacketTest, ColumnTitles)
{
    const std::string titles = host.ReportColumns().toStdString();
    EXPECT_EQ(titles, "Clock,SlaveAddr,HeaderVer,DEID,SEID,SOM,EOM,PktSeq.,TO,MsgTag,IC,MsgType,MsgBody,PEC");
    // The length, commas included, is checked apart from the text.
    EXPECT_EQ(titles.size(), 84u);
}

// A packet of 40 body bytes: MsgBody lines of 16, 16 and 8 bytes, the last with the PEC.
TEST_F(MctpPacketTest, ReportOfFortyBodyBytes)
{
    I3cBus bus;
    MctpHeader h;
    // Destination 0xFF is what makes the report add "(Broadcast)" to the DEID cell checked below.
    h.destination = 0xFF;
    std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
    std::vector<uint8_t> body{0x80, 0x02};
    for (int i = 2; i < 40; ++i)
        body.push_back(uint8_t(0xA0 + i));
    bytes.insert(bytes.end(), body.begin(), body.end());
    std::vector<uint8_t> sent;
    WriteMctpPacket(bus, 0x30, bytes, -1, false, true, &sent);
    ASSERT_GT(Run(bus.Build(), 100000000), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // One less than the 14 titles, because Clock is not among these columns. Indices therefore
    // start at SlaveAddr: 2 is DEID, 10 MsgType, 11 MsgBody and 12 PEC.
    ASSERT_EQ(t.columns.size(), 13);
    EXPECT_EQ(t.columns[11], "MsgBody");
    ASSERT_EQ(t.rows.size(), 3u);
    // Formats the body bytes from index from up to but not including to, two upper-case digits
    // each with a space between, as the MsgBody cell does.
    const auto hex = [&](size_t from, size_t to) {
        QStringList out;
        for (size_t k = from; k < to; ++k)
            out << QString::asprintf("%02X", body[k]);
        return out.join(' ');
    };
    EXPECT_EQ(t.rows[0].cells.value(11), hex(0, 16));
    EXPECT_EQ(t.rows[1].cells.value(11), hex(16, 32));
    EXPECT_EQ(t.rows[2].cells.value(11), hex(32, 40));
    // The report shows the 7-bit address, 30, with the direction as text, whereas the address
    // record holds the shifted byte 0x60.
    EXPECT_TRUE(t.rows[0].cells.value(0).startsWith("30")) << t.rows[0].cells.value(0).toStdString();
    EXPECT_TRUE(t.rows[0].cells.value(0).endsWith("(WR)"));
    EXPECT_TRUE(t.rows[0].cells.value(2).endsWith("(Broadcast)")) << t.rows[0].cells.value(2).toStdString();
    EXPECT_TRUE(t.rows[0].cells.value(10).startsWith("MCTP Control(0)-Request"))
        << t.rows[0].cells.value(10).toStdString();
    // The last byte sent is the PEC. It belongs to the line that ends the packet, so the middle
    // line's PEC cell must be empty.
    EXPECT_TRUE(t.rows[2].cells.value(12).contains(QString::asprintf("%02X", sent.back())))
        << t.rows[2].cells.value(12).toStdString();
    EXPECT_TRUE(t.rows[1].cells.value(12).isEmpty());
}

// A vendor PCI message with the data folder's OEM definition: one more report line; a decode
// without the file writes the default file.
TEST_F(MctpPacketTest, OemOverlayLineInTheReport)
{
    I3cBus bus;
    MctpHeader h;
    h.type = 0x7E;
    std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
    bytes.insert(bytes.end(), {0x80, 0x86, 0x2A});
    WriteMctpPacket(bus, 0x7C, bytes);
    // This first decode makes the plug-in write its default definition file, which the exists
    // check below depends on.
    ASSERT_GT(Run(bus.Build(), 100000000), 0);
    QFile file(host.DataFolder() + "mctp_oem.txt");
    ASSERT_TRUE(file.exists());
    // Truncating replaces the default definitions, leaving the one line written here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Byte 2 of the body, counted with the two vendor ID bytes 80 86, is 0x2A; its upper four bits
    // give the 2 in the expected line.
    file.write("VPCI:0x8086, Flags, 2, 4, 4, LE\n");
    // The file must be closed before the next decode reads it, as buffered text would otherwise
    // not be on disk yet.
    file.close();
    ASSERT_GT(Run(bus.Build(), 100000000), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // One line for the packet and one for the definition, whose text stands in the MsgBody column
    // of its own row.
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells.value(11), "80 86 2A");
    EXPECT_TRUE(t.rows[0].cells.value(10).startsWith("Vendor PCI"));
    EXPECT_EQ(t.rows[1].cells.value(11), "OEM[ Flags:2 ]");
}

// SPDM: the sizes in force place and size the rows. The settings give the start; NEGOTIATE_
// ALGORITHMS, ALGORITHMS, CHALLENGE and the opaque lengths change them as the messages go.
class MctpSpdmTest : public MctpPacketTest
{
protected:
    // The records of the last packet written, from its first SPDM field on, without PEC and end.
    std::vector<uint32_t> lastBody(const I3cBus &bus)
    {
        // Decodes the whole bus, since earlier messages can change the sizes used for the last
        // one. The loop keeps the last address record found, skips the twelve address and header
        // records behind it and cuts off the PEC and the end.
        const std::vector<uint32_t> types = Types(Records(bus));
        size_t start = 0;
        for (size_t k = 0; k + 1 < types.size(); ++k)
            if (types[k] == kAddr)
                start = k + 12;
        return std::vector<uint32_t>(types.begin() + long(start), types.end() - 2);
    }
    // Writes one SPDM message as a single packet to 0x48. The body starts after the version and
    // code bytes, which give the records 0xB3, 0xB4 and 0xB5 at the head of each expected list.
    void spdm(I3cBus &bus, uint8_t code, std::vector<uint8_t> body, uint8_t version = 0x12)
    {
        MctpHeader h;
        h.type = 5;
        std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
        bytes.push_back(version);
        bytes.push_back(code);
        bytes.insert(bytes.end(), body.begin(), body.end());
        WriteMctpPacket(bus, 0x48, bytes);
    }
    // Sets the starting sizes in settings words 3 to 6. Word 4 is the digest length in bytes, and
    // words 5 and 6 are counts of extended algorithms. Call it before the decode; the words stay
    // until they are set again.
    void sizes(uint32_t s, uint32_t h, uint32_t a, uint32_t e)
    {
        host.Cfg().dwSettings[3] = s;
        host.Cfg().dwSettings[4] = h;
        host.Cfg().dwSettings[5] = a;
        host.Cfg().dwSettings[6] = e;
    }
};

// The expected records of a row that spans several bytes: one record per byte, all with the same
// code.
std::vector<uint32_t> Repeat(uint32_t code, int n) { return std::vector<uint32_t>(size_t(n), code); }

// The expected records of consecutive rows. The default step raises the row number in the upper
// bits: Ids(0x0403B8, 32) runs from 0x0403B8 to 0x2303B8, so the next row is 0x2403B8.
std::vector<uint32_t> Ids(uint32_t first, int n, uint32_t step = 0x10000)
{
    std::vector<uint32_t> out;
    for (int k = 0; k < n; ++k)
        out.push_back(first + uint32_t(k) * step);
    return out;
}

TEST_F(MctpSpdmTest, NegotiatedP384AndSha384SizeTheChallengeAuth)
{
    // The starting digest length is 32 on purpose: the 48-byte fields expected below can only come
    // from the negotiation.
    sizes(256, 32, 1, 1);
    I3cBus bus;
    // The bytes 0x80 and 0x02 select the P-384 signature and the SHA-384 digest of the test's
    // name. The length field, 20 00, is 32 and counts the version and code too: 2 + 14 + 12 + 4.
    std::vector<uint8_t> negotiate = {0x00, 0x00, 0x20, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x02, 0, 0, 0};
    negotiate.insert(negotiate.end(), 12, 0x00);
    negotiate.insert(negotiate.end(), {0x00, 0x00, 0x00, 0x00}); // ExtAsymCount, ExtHashCount 0
    spdm(bus, 0xE3, negotiate);
    std::vector<uint8_t> auth = {0x00, 0x00};
    auth.insert(auth.end(), 48 + 32 + 48, 0x5A);
    auth.insert(auth.end(), {0x00, 0x00}); // no opaque data
    auth.insert(auth.end(), 96, 0xA5);
    spdm(bus, 0x03, auth);
    // SPDM row codes hold the row number, the message code, here 0x03, and 0xB8. A 48-byte digest,
    // 32 single-byte rows, another 48-byte digest and two length bytes lead to the signature. Row
    // 0x27 is absent because the opaque length is zero, and row 0x28 covers 96 bytes.
    std::vector<uint32_t> want = {0xB3, 0xB4, 0xB5, 0x0103B8, 0x0203B8};
    want = Join(want, Repeat(0x0303B8, 48));
    want = Join(want, Ids(0x0403B8, 32));
    want = Join(want, Repeat(0x2403B8, 48));
    want = Join(want, {0x2503B8, 0x2603B8});
    want = Join(want, Repeat(0x2803B8, 96));
    EXPECT_EQ(lastBody(bus), want);
}

TEST_F(MctpSpdmTest, DigestsOfTheSlotMaskThenRaw)
{
    sizes(256, 48, 1, 1);
    I3cBus bus;
    // Slot mask 0x03 has two bits set, so two digests of 48 bytes follow under one row, 96 records
    // in all. The byte 0x99 after them is past the message's layout and is raw.
    std::vector<uint8_t> digests = {0x00, 0x03};
    digests.insert(digests.end(), 96, 0x11);
    digests.push_back(0x99);
    spdm(bus, 0x01, digests);
    EXPECT_EQ(lastBody(bus), Join(Join({0xB3, 0xB4, 0xB5, 0x0101B8, 0x0201B8}, Repeat(0x0301B8, 96)), {kRaw}));
}

TEST_F(MctpSpdmTest, CapabilitiesSizesFromVersionOneTwo)
{
    // The same 18 bytes are sent under both versions. Version 1.2 has a row for each of them;
    // version 1.1 ends after ten, and the other eight are raw.
    std::vector<uint8_t> body(18, 0x01);
    for (const uint8_t version : {0x11, 0x12}) {
        I3cBus bus;
        spdm(bus, 0x61, body, version);
        std::vector<uint32_t> want = Join({0xB3, 0xB4, 0xB5}, Ids(0x0161B8, version >= 0x12 ? 18 : 10));
        if (version < 0x12)
            want = Join(want, Repeat(kRaw, 8));
        EXPECT_EQ(lastBody(bus), want) << int(version);
    }
}

// A packet of another message between the packets of an SPDM message leaves the sizes alone:
// its ALGORITHMS would have made the digest 48 bytes long.
TEST_F(MctpSpdmTest, AForeignPacketDoesNotResizeTheReassembledMessage)
{
    sizes(256, 32, 1, 1);
    I3cBus bus;
    MctpHeader first;
    first.type = 5;
    first.eom = 0;
    first.tag = 1;
    std::vector<uint8_t> bytes = MctpHeaderBytes(first, true);
    bytes.insert(bytes.end(), {0x12, 0x01, 0x00, 0x01});
    // Ten of the 32 digest bytes the settings call for; the last packet brings the other 22 and
    // one byte more.
    bytes.insert(bytes.end(), 10, 0x11);
    WriteMctpPacket(bus, 0x48, bytes);
    MctpHeader other;
    other.type = 5;
    // Another source and another tag make this a message of its own, although it goes to the same
    // target.
    other.source = 0x0A;
    other.tag = 2;
    bytes = MctpHeaderBytes(other, true);
    std::vector<uint8_t> algorithms = {0x12, 0x63, 0x00, 0x00, 0x20, 0x00, 0x01, 0x00, 0x01, 0, 0, 0, 0x80, 0, 0, 0, 0x02};
    bytes.insert(bytes.end(), algorithms.begin(), algorithms.end());
    WriteMctpPacket(bus, 0x48, bytes);
    MctpHeader last;
    last.som = 0;
    last.sequence = 1;
    last.tag = 1;
    bytes = MctpHeaderBytes(last, false);
    bytes.insert(bytes.end(), 22, 0x22);
    bytes.push_back(0x99);
    WriteMctpPacket(bus, 0x48, bytes);
    const std::vector<uint32_t> types = Types(Records(bus));
    // The last packet's 23 data records stand before its PEC and end, hence 25 back from the end.
    // With a digest of 48 bytes 0x99 would still be inside the digest row; raw shows that 10 + 22
    // = 32 stayed in force.
    EXPECT_EQ(std::vector<uint32_t>(types.end() - 25, types.end() - 2), Join(Repeat(0x0301B8, 22), {kRaw}));
}

// A second decode starts from the rows as built: the sizes of the first one's conversation are
// gone, the settings' are in force.
TEST_F(MctpSpdmTest, ASecondDecodeStartsFromTheSettings)
{
    sizes(256, 32, 1, 1);
    I3cBus first;
    std::vector<uint8_t> negotiate = {0x00, 0x00, 0x20, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x02, 0, 0, 0};
    negotiate.insert(negotiate.end(), 12, 0x00);
    negotiate.insert(negotiate.end(), {0x00, 0x00, 0x00, 0x00});
    spdm(first, 0xE3, negotiate);
    std::vector<uint8_t> digests = {0x00, 0x01};
    digests.insert(digests.end(), 48, 0x11);
    spdm(first, 0x01, digests);
    // In the first decode the negotiation raises the digest from 32 to 48 bytes, so the whole
    // digest fits its row.
    EXPECT_EQ(lastBody(first), Join({0xB3, 0xB4, 0xB5, 0x0101B8, 0x0201B8}, Repeat(0x0301B8, 48)));
    I3cBus second;
    spdm(second, 0x01, digests);
    // The same digest message without a negotiation before it: the first 32 bytes fill the row and
    // the other 16 are raw. Sizes left over from the first decode would give 48 again.
    EXPECT_EQ(lastBody(second), Join(Join({0xB3, 0xB4, 0xB5, 0x0101B8, 0x0201B8}, Repeat(0x0301B8, 32)), Repeat(kRaw, 16)));
}

// Stored counts of extended algorithms past the 0 .. 15 the dialog offers read as 15: the rows
// sized by four bytes an entry stay inside the int range. The fixture is the decoder-block fuzz
// target's input that showed it (the plug-in's default seed with word 5 = 0x1FFFFFFF, cut to two
// samples), decoded as the target decodes it.
TEST_F(MctpSpdmTest, StoredCountsPastTheirFieldReadAsTheLargest)
{
    std::vector<uint8_t> algorithms = {0x00, 0x00, 0x24, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x02, 0, 0, 0};
    algorithms.insert(algorithms.end(), 12, 0x00);
    algorithms.insert(algorithms.end(), 8, 0x33);
    std::vector<std::vector<uint32_t>> bodies;
    // 15 is the reference and the largest valid count. The other two, multiplied by four bytes an
    // entry, would pass the range of int if used as stored.
    for (const uint32_t count : {15u, 0x1FFFFFFFu, 0xFFFFFFFFu}) {
        sizes(256, 32, count, count);
        I3cBus bus;
        spdm(bus, 0x63, algorithms);
        bodies.push_back(lastBody(bus));
    }
    // Whole record lists are compared, so a count read as anything but 15 would show as rows
    // placed or sized differently.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2], bodies[0]);

    DecoderBlockInput::Input read;
    EXPECT_TRUE(DecodesAsTheFuzzTargetDoes(host, "dec_mctp_i3c",
                                           "plugins/dec_mctp_i3c/tests/fixtures/ext-asym-count-past-the-int-range.bin",
                                           &read));
    // Makes sure the fixture still holds the count it is there for; otherwise the decode above
    // could pass without testing it.
    const uint32_t word5 = read.stored.settings[5];
    EXPECT_EQ(word5, 0x1FFFFFFFu);
}

// Advanced decoding: a message type whose flag is set gets a line per field after its packet
// line; with the flag clear the report shows the header columns, body bytes and PEC only.
TEST_F(MctpPacketTest, FieldLinesOfMessageTypesBrokenDown)
{
    I3cBus bus;
    MctpHeader h;
    h.type = 1;
    std::vector<uint8_t> bytes = MctpHeaderBytes(h, true);
    bytes.insert(bytes.end(), {0x80, 0x00, 0x02}); // PLDM GetTID request
    WriteMctpPacket(bus, 0x30, bytes);
    bytes = MctpHeaderBytes({}, true);
    bytes.insert(bytes.end(), {0x00, 0x05, 0x00, 0x02, 0x00, 0x01}); // control GetMessageTypeSupport response
    WriteMctpPacket(bus, 0x2C, bytes);

    ASSERT_GT(Run(bus.Build(), 100000000), 0);
    ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells.value(11), "80 00 02");
    EXPECT_TRUE(t.rows[0].cells.value(10).startsWith("PLDM(1)-Request")) << t.rows[0].cells.value(10).toStdString();

    // Bit 16 plus the message type is that type's flag: 17 for PLDM, type 1, and 16 for control,
    // type 0. The OR keeps the other bits of the word as they are.
    host.Cfg().dwSettings[2] |= 1u << 17 | 1u << 16; // PLDM and control broken down
    ASSERT_GT(Run(bus.Build(), 100000000), 0);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList lines;
    // Field lines use the MsgBody column too, so collecting that one column gives packet lines and
    // field lines in report order.
    for (const auto &row : t.rows)
        lines << row.cells.value(11);
    // A field line reads byte index, bit range, name and value, with byte 0 being the first byte
    // after the message type. Byte 0x80 gives rq = 1 from bit 7 and zeros below. The count 02 in
    // byte 3 yields two list lines, for bytes 4 and 5.
    const QStringList want = {
        "80 00 02",
        "0[7]: rq = 1",
        "0[6]: D = 0",
        "0[5]: rsvd = 0",
        "0[4-0]: Instance ID = 00",
        "1[7-6]: Header Version = 0",
        "1[5-0]: PLDM Type = 00 (PLDM Message Control and Discovery)",
        "2[7-0]: Command Code = 02 (Get Terminus ID)",
        "00 05 00 02 00 01",
        "0[7]: Request = 0",
        "0[6]: Datagram = 0",
        "0[5]: Reserved = 0",
        "0[4-0]: Instance ID = 00",
        "1[7-0]: Command Code = 05 (Get Message Type Support)",
        "2[7-0]: Completion Code = 00 (Command completed successfully)",
        "3[7-0]: MCTP Message Type Count = 02",
        "4[7-0]: List of Message Type numbers = 00 (MCTP Control Message)",
        "5[7-0]: List of Message Type numbers = 01 (PLDM over MCTP)",
    };
    EXPECT_EQ(lines, want) << lines.join('\n').toStdString();
}

// The endpoints come from the settings words, else the data folder's file, else the built-in list.
TEST_F(MctpPacketTest, EndpointListSources)
{
    I3cBus bus;
    WriteMctpPacket(bus, 0x10, ControlRequest());
    WriteMctpPacket(bus, 0x30, ControlRequest());
    // Decodes the bus anew on each call and lists only the address records, type kAddr for an
    // endpoint and 11 for any other target, so each change of source below shows at once.
    const auto targets = [&]() {
        const std::vector<I3cRecord> r = Records(bus);
        std::vector<uint32_t> out;
        for (const I3cRecord &x : r)
            if (x.type == kAddr || x.type == 11)
                out.push_back(x.type);
        return out;
    };
    // With neither words nor file set, the built-in list applies: it has 0x30 but not 0x10.
    EXPECT_EQ(targets(), (std::vector<uint32_t>{11, kAddr}));

    QFile file(host.DataFolder() + "mctp_address.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file turns the result around: 0x10 becomes an endpoint, and Reserved takes 0x30 off the
    // list.
    file.write("0x10,PLDM\n0x30,Reserved\n");
    file.close();
    EXPECT_EQ(targets(), (std::vector<uint32_t>{kAddr, 11}));

    // Words holding only 0x30 as SPDM win over the file.
    _PLUGINCFG &c = host.Cfg();
    // Words 7 to 22 hold four bits for each of the 128 addresses, eight to a word. The digit 9 in
    // every place leaves no address as an endpoint.
    for (int w = 7; w < 23; ++w)
        c.dwSettings[w] = 0x99999999u;
    // Address 0x30 is 48: 48 / 8 = 6 picks word 13, and the remainder 0 picks its lowest digit,
    // which becomes 6 for SPDM. The file from the step above is still there and would give the
    // opposite result.
    c.dwSettings[7 + 0x30 / 8] = 0x99999996u;
    EXPECT_EQ(targets(), (std::vector<uint32_t>{11, kAddr}));
}

} // namespace
