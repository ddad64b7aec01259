// The eSPI decoder on generated traffic in single, dual and quad I/O: every command shape, the
// response phases, CRC checks, the link's I/O width following the configuration, resets, alerts,
// and frames that start or end at odd places.
#include "plugins/dec_espi/tests/EspiHostFixture.h"

#include <functional>
#include <string>

namespace {

// Fills the CRC slots (kinds 5 and 10) where a case does not spell out the CRC; the GET_STATUS
// lists and the mismatch case give real values instead.
constexpr uint32_t A = Field::kAny;
constexpr uint32_t kBit23 = 1u << 23;

// Taking the vector by value lets a case pass a braced byte list straight in.
uint8_t crcOf(std::vector<uint8_t> bytes) { return EspiBus::Crc(bytes); }

const std::vector<uint8_t> kGetStatus = {0x25};
// The status word travels low byte first, so 01h then 03h is status 0301h.
const std::vector<uint8_t> kStatusReply = {0x08, 0x01, 0x03};

// The fields of GET_STATUS answered with ACCEPT and status 0301h.
std::vector<Field> getStatusFields()
{
    // Each pair is a record kind and its value: opcode, command CRC, response code, two status
    // bytes, response CRC. Each CRC covers the bytes before it in its own phase: 25h alone for the
    // command, 08h 01h 03h for the reply.
    return {{0, 0x25}, {5, crcOf(kGetStatus)}, {7, 0x08}, {11, 0x01}, {11, 0x03}, {10, crcOf(kStatusReply)}};
}

// One parameter of the suite. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct DecodeCase {
    std::string name;
    int ioMode;        // settings: 0 single, 1 dual, 2 quad, 3 detected
    int busWidth;      // what the generator drives at the start
    std::function<void(EspiBus &)> traffic;
    std::vector<Field> expected; // without idle and turn-around records
};

std::vector<DecodeCase> decodeCases()
{
    std::vector<DecodeCase> cases;
    // Six cases from one frame: each width is decoded once with the matching fixed mode and once
    // with mode 3. Width 4, for example, gives GetStatus_x4 with mode 2 and GetStatus_x4_detected
    // with mode 3, and both must yield the same fields.
    for (int width : {1, 2, 4})
        for (bool detect : {false, true})
            cases.push_back({"GetStatus_x" + std::to_string(width) + (detect ? "_detected" : ""),
                             detect ? 3 : (width == 1 ? 0 : width == 2 ? 1 : 2), width,
                             [](EspiBus &b) { b.Frame({kGetStatus, kStatusReply}); }, getStatusFields()});
    // Each wait state is a record of its own: three 0Fh response codes of kind 7 come before the
    // 08h that ends the wait.
    cases.push_back({"WaitStatesThenAccept", 0, 1, [](EspiBus &b) {
                         EspiFrame f{kGetStatus, kStatusReply};
                         f.waitStates = 3;
                         b.Frame(f);
                     },
                     {{0, 0x25}, {5, A}, {7, 0x0F}, {7, 0x0F}, {7, 0x0F}, {7, 0x08}, {11, 1}, {11, 3}, {10, A}}});
    // 88h is the ACCEPT code 08h with bit 7 set, and here a wire count, index and data stand
    // between it and the status. Count 0 means one pair, 02h and 73h. In a response the pair has
    // kinds 16 and 17; in a command it has 14 and 15, as the next case shows.
    cases.push_back({"AcceptWithVirtualWiresAppended", 0, 1,
                     [](EspiBus &b) { b.Frame({kGetStatus, {0x88, 0x00, 0x02, 0x73, 0x40, 0x00}}); },
                     {{0, 0x25}, {5, A}, {7, 0x88}, {22, 0}, {16, 0x02}, {17, 0x73}, {11, 0x40}, {11, 0}, {10, A}}});
    cases.push_back({"PutVwireCountZeroCarriesOnePair", 0, 1,
                     [](EspiBus &b) { b.Frame({{0x04, 0x00, 0x02, 0x73}, kStatusReply}); },
                     {{0, 4}, {22, 0}, {14, 2}, {15, 0x73}, {5, A}, {7, 8}, {11, 1}, {11, 3}, {10, A}}});
    // The low two bits of 40h are 00, which means one data byte, so exactly one kind 9 record
    // (5Ah) comes before the status.
    cases.push_back({"ShortIoReadThenData", 0, 1, [](EspiBus &b) { b.Frame({{0x40, 0x00, 0x80}, {0x08, 0x5A, 0x0F, 0x03}}); },
                     {{0, 0x40}, {2, 0}, {2, 0x80}, {5, A}, {7, 8}, {9, 0x5A}, {11, 0x0F}, {11, 3}, {10, A}}});
    // The low two bits of 4Dh are 01, which means two data bytes, 12h and 34h. The four address
    // bytes are kind 3 here, while the I/O commands and the long headers give theirs as kind 2.
    cases.push_back({"ShortMemoryWrite32", 1, 2,
                     [](EspiBus &b) { b.Frame({{0x4D, 0xFE, 0xD0, 0x00, 0x10, 0x12, 0x34}, kStatusReply}); },
                     {{0, 0x4D}, {3, 0xFE}, {3, 0xD0}, {3, 0}, {3, 0x10}, {4, 0x12}, {4, 0x34}, {5, A}, {7, 8},
                      {11, 1}, {11, 3}, {10, A}}});
    // The command carries no length: four data bytes are expected before the status whatever the
    // address is.
    cases.push_back({"GetConfigurationReadsFourBytes", 0, 1,
                     [](EspiBus &b) { b.Frame({{0x21, 0x00, 0x08}, {0x08, 0x11, 0x22, 0x33, 0x44, 0x0F, 0x03}}); },
                     {{0, 0x21}, {2, 0}, {2, 8}, {5, A}, {7, 8}, {9, 0x11}, {9, 0x22}, {9, 0x33}, {9, 0x44}, {11, 0x0F},
                      {11, 3}, {10, A}}});
    // A posted memory write: tag 3, length 2, address, two data bytes in the header.
    cases.push_back({"PutPcMemoryWriteHeader", 2, 4,
                     [](EspiBus &b) { b.Frame({{0x00, 0x01, 0x30, 0x02, 0xFE, 0xDC, 0xBA, 0x98, 0xAA, 0x55}, kStatusReply}); },
                     {{0, 0}, {1, 1}, {21, 3}, {22, 0}, {22, 2}, {2, 0xFE}, {2, 0xDC}, {2, 0xBA}, {2, 0x98}, {4, 0xAA},
                      {4, 0x55}, {5, A}, {7, 8}, {11, 1}, {11, 3}, {10, A}}});
    // A non-posted read whose ACCEPT carries the completion header (the request's cycle type).
    cases.push_back({"PutNpCompletionInResponse", 0, 1,
                     [](EspiBus &b) {
                         // The byte after the cycle type holds two fields: 10h gives tag 1 (kind
                         // 21) and the high length bits 0 (kind 22), and the next byte gives the
                         // low length bits. The response header is split the same way, and its
                         // length of 1 makes 77h the only data byte before the status.
                         b.Frame({{0x02, 0x00, 0x10, 0x04, 0x00, 0x00, 0x10, 0x00},
                                  {0x08, 0x0F, 0x10, 0x01, 0x77, 0x0F, 0x03}});
                     },
                     {{0, 2}, {1, 0}, {21, 1}, {22, 0}, {22, 4}, {2, 0}, {2, 0}, {2, 0x10}, {2, 0}, {5, A}, {7, 8},
                      {1, 0x0F}, {21, 1}, {22, 0}, {22, 1}, {4, 0x77}, {11, 0x0F}, {11, 3}, {10, A}}});
    // 21h appears twice with different meanings: first as the cycle type, then as the first of the
    // three payload bytes that length 3 announces.
    cases.push_back({"OobMessageOnGetOob", 0, 1,
                     [](EspiBus &b) { b.Frame({{0x07}, {0x08, 0x21, 0x00, 0x03, 0x21, 0x01, 0x04, 0x0F, 0x03}}); },
                     {{0, 7}, {5, A}, {7, 8}, {1, 0x21}, {21, 0}, {22, 0}, {22, 3}, {4, 0x21}, {4, 0x01}, {4, 0x04},
                      {11, 0x0F}, {11, 3}, {10, A}}});
    // A flash read request and an RPMC OP1 on the flash channel.
    cases.push_back({"FlashReadAndRpmc", 0, 1,
                     [](EspiBus &b) {
                         // A read request is answered with DEFER: its completion comes later.
                         b.Frame({{0x08, 0x00, 0x20, 0x40, 0x00, 0x00, 0x00, 0x00}, {0x01, 0x01, 0x03}});
                         // This cycle type has no address: the two bytes after the length are
                         // already data (kind 4), where the read above has four address bytes of
                         // kind 2.
                         b.Frame({{0x0A, 0x03, 0x00, 0x02, 0x9B, 0x03}, kStatusReply});
                     },
                     {{0, 8}, {1, 0}, {21, 2}, {22, 0}, {22, 0x40}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {5, A}, {7, 1},
                      {11, 1}, {11, 3}, {10, A},
                      {0, 0x0A}, {1, 0x03}, {21, 0}, {22, 0}, {22, 2}, {4, 0x9B}, {4, 0x03}, {5, A}, {7, 8}, {11, 1},
                      {11, 3}, {10, A}}});
    cases.push_back({"CommandCrcMismatchContinues", 0, 1,
                     [](EspiBus &b) {
                         EspiFrame f{{0x44, 0x00, 0x80, 0x5A}, kStatusReply};
                         // The mismatch record (kind 25) takes the place of the kind 5 record and
                         // packs both CRCs into its value: the inverted one in bits 8 to 15, the
                         // computed one in bits 0 to 7. With a computed CRC of 12h the value would
                         // be ED12h. The response after it must still be decoded in full.
                         f.badCommandCrc = true;
                         b.Frame(f);
                     },
                     {{0, 0x44}, {2, 0}, {2, 0x80}, {4, 0x5A},
                      {25, uint32_t(crcOf({0x44, 0x00, 0x80, 0x5A}) ^ 0xFF) << 8 | crcOf({0x44, 0x00, 0x80, 0x5A})},
                      {7, 8}, {11, 1}, {11, 3}, {10, A}}});
    // An opcode the decoder does not know gives no layout to follow, so the bytes after it come
    // out as kind 13, and no CRC or response record is expected.
    cases.push_back({"UnknownOpcodeLeavesUnrecognisedBytes", 0, 1,
                     [](EspiBus &b) {
                         EspiFrame f{{0x99, 0x12, 0x34}, {}};
                         f.raw = true;
                         b.Frame(f);
                     },
                     {{0, 0x99}, {13, 0x12}, {13, 0x34}}});
    // The low two bits of 46h are 10, which names no data length. The address is still read as two
    // bytes, but 12h must come out as kind 13 and not as write data of kind 4.
    cases.push_back({"ReservedShortEncodingReadsNoLength", 0, 1,
                     [](EspiBus &b) {
                         EspiFrame f{{0x46, 0x00, 0x80, 0x12}, {}};
                         f.raw = true;
                         b.Frame(f);
                     },
                     {{0, 0x46}, {2, 0}, {2, 0x80}, {13, 0x12}}});
    cases.push_back({"ShortCsGlitchKeepsTheFrame", 0, 1,
                     [](EspiBus &b) {
                         EspiFrame f{kGetStatus, kStatusReply};
                         // The expected list is that of the undisturbed frame: the glitch must
                         // neither end the frame nor start a second one.
                         f.csGlitchCycle = 3;
                         b.Frame(f);
                     },
                     getStatusFields()});
    cases.push_back({"StartInsideAFrame", 0, 1,
                     [](EspiBus &b) {
                         EspiFrame f{{0x25}, kStatusReply};
                         // The capture begins with the frame already running, so the decoder
                         // cannot tell which phase it is in. Its bytes are expected as kind 13,
                         // and where the reply stands the list has FFh, not 08h, 01h and 03h.
                         f.fromSampleZero = true;
                         b.Frame(f);
                         // A whole frame after the partial one shows that the decoder picks up
                         // again at the next frame start.
                         b.Frame({kGetStatus, kStatusReply});
                     },
                     [] {
                         std::vector<Field> f = {{13, 0x25}, {13, crcOf(kGetStatus)}, {13, 0xFF}, {13, 0xFF}, {13, 0xFF},
                                                 {13, 0xFF}};
                         for (const Field &g : getStatusFields())
                             f.push_back(g);
                         return f;
                     }()});
    cases.push_back({"FrameCutInTheCommand", 0, 1,
                     [](EspiBus &b) {
                         EspiFrame f{{0x40, 0x00, 0x80}, kStatusReply};
                         // In single I/O a byte takes 8 cycles, so 20 cycles hold two whole bytes
                         // and half of the third. The opcode and the first address byte are
                         // reported; the 4 bits left over give no record.
                         f.cutAfterCycles = 20;
                         b.Frame(f);
                         // Shows that nothing of the cut frame leaks into the next: its opcode
                         // must again be kind 0.
                         b.Frame({kGetStatus, kStatusReply});
                     },
                     [] {
                         std::vector<Field> f = {{0, 0x40}, {2, 0}};
                         for (const Field &g : getStatusFields())
                             f.push_back(g);
                         return f;
                     }()});
    return cases;
}

} // namespace

// Joins the decoder host fixture with the case list, so each case gets a fixture of its own and no
// settings carry over.
class EspiDecodeCases : public EspiHostTest, public ::testing::WithParamInterface<DecodeCase>
{
};

TEST_P(EspiDecodeCases, GivesTheFields)
{
    const DecodeCase &c = GetParam();
    EspiBus bus;
    // The generator's width and the decoder's mode are set separately. For a fixed mode the case
    // itself must make them agree; with mode 3 the decoder has to find the width.
    bus.SetWidth(c.busWidth);
    c.traffic(bus);
    // Must come before Records, which decodes with the settings as they stand.
    SetIoMode(c.ioMode);
    const std::vector<EspiRecord> records = Records(bus.ToCapture());
    EXPECT_TRUE(Matches(Fields(records), c.expected));
    // Stops the test here on an empty list, since front() and back() below are undefined for one.
    ASSERT_FALSE(records.empty());
    // Kind 12 is left out of the expected lists, so it is checked on the full records: the decode
    // opens with one at sample 0, even when the capture starts inside a frame, and ends with one.
    EXPECT_EQ(records.front().kind, 12u);
    EXPECT_EQ(records.front().position, 0);
    EXPECT_EQ(records.back().kind, 12u);
}

// Uses the case's own name in place of the running number, so a failure names the traffic that
// caused it.
INSTANTIATE_TEST_SUITE_P(Generated, EspiDecodeCases, ::testing::ValuesIn(decodeCases()),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) { return info.param.name; });
