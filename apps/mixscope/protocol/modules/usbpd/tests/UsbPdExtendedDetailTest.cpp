// The details of extended messages: their payload fields by message code, decoded through a
// session where the chunks matter (Source_Capabilities_Extended, Status, PPS_Status, the EPR
// capabilities), and as a table of payloads for every decoder, short ones included.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"

#include <QModelIndex>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace usbpdextendedtest {

namespace P = USB_PDParamBlock;
using namespace usbpdtest;

// The decoded part of a detail and whether the "[Raw Data]" dump follows it.
struct Detail
{
    // Stays empty when the payload gives no fields, as for one that is too short; the dump can
    // still follow.
    std::string fields;
    bool dump = false;
};

// Cuts the plain text at the first "[Raw Data]" so that the expected strings need not repeat the
// dump. Without that marker the whole text counts as fields.
Detail split(const QString &html)
{
    const std::string text = PAHtmlPlainText(html).toStdString();
    size_t at = text.find("[Raw Data]");
    if (at == std::string::npos)
        return {text, false};
    // The dump is a block of its own: the plain text puts a line break before it.
    if (at > 0 && text[at - 1] == '\n')
        --at;
    return {text.substr(0, at), true};
}

// Sends packets through a session, so that the descriptor and payload of each row come from the
// decode itself. The table test at the end needs none of this and calls the detail function
// directly.
struct UsbPdExtended
    : patest::ModuleSessionFixture<P::kProtocolId, USB_PDModuleOps, cUSB_PDParam, cUSB_PDFilter, cPAUSB_PD_FWData>
{
    void decode(const std::vector<Packet> &packets) { decodeAlone(WordsOf(packets)); }
    // Rebuilds the request for row r's detail from cell 9, which holds six descriptor bytes and
    // then the data. The row must exist; a cell of fewer than six bytes gives an empty Detail.
    Detail detail(uint64_t r)
    {
        const QByteArray bytes = list.GetAt(r)->m_cells[9].toByteArray();
        if (bytes.size() < 6)
            return {};
        const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
        // Bytes 1 to 4 of the descriptor form the number, most significant first. Bytes 0 and 5
        // are not passed on.
        const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
        // The model holds no data. Its row and column counts matter because QStandardItemModel
        // returns an invalid index for a position outside them.
        QStandardItemModel model(int(list.GetCount()), 13);
        QString out;
        session.GetCellText(&list, number, bytes.mid(6), model.index(int(r), 10), out);
        return split(out);
    }
};

// The object count has to cover the two bytes of the extended header and the padded payload, four
// bytes an object: 26 payload bytes need (26 + 2) / 4 = 7.
uint16_t ExtHeader(int type, int objects, int id = 0) { return Header(type, objects, id, 2, true, true, true); }

// Each message fits in one chunk and gives one row. The two messages of type 2 expect different
// layouts: seven fields for the one with ten payload bytes, two for the one with six.
TEST_F(UsbPdExtended, ChunksStatusAndPps)
{
    // Multi-byte fields are little-endian. The bytes 4A A9 at offset 18 read 0xA94A: the low five
    // bits are 10 (100%), the next six are 10 (200 ms at 20 ms a step), the next four are 5 (25%),
    // and the top bit is set (5% droop). FF 7F at offset 14 has 31 in its low five bits, yet 250%
    // is expected, so that field is capped.
    const std::vector<uint8_t> scedb = {0x34, 0x12, 0x78, 0x56, 0xDD, 0xCC, 0xBB, 0xAA, 0x01, 0x02, 0x05, 0x03, 0x03,
                                        0x01, 0xFF, 0x7F, 0x00, 0x00, 0x4A, 0xA9, 0x05, 0x03, 0x21, 0x8A, 0x8C, 0x00};
    // The low bits of the extended header state a size below the padded length: 25 of 26 bytes, 7
    // of 10, 1 of 6 and 4 of 6.
    decode({Extended(ExtHeader(1, 7), 0x8000 | 25, scedb),
            Extended(ExtHeader(2, 3, 1), 0x8000 | 7, {0x19, 0x1E, 0x21, 0x1E, 0x04, 0x06, 0x0A, 0, 0, 0}),
            Extended(ExtHeader(2, 2, 2), 0x8000 | 1, {0x00, 0x01, 0, 0, 0, 0}),
            Extended(ExtHeader(12, 2, 3), 0x8000 | 4, {0xE8, 0x03, 0x28, 0x0A, 0, 0})});
    ASSERT_EQ(list.GetCount(), 4u);
    // In the last text E8 03 is 1000 steps of 20 mV, and 28 is 40 steps of 50 mA. The flag byte 0A
    // has bit 3 set for current foldback and 1 in bits 1 and 2 for a normal PTF.
    const std::vector<std::string> want = {
        "Offset 0:VID(1234)\nOffset 2:PID(5678)\nOffSet 4:XID(AABBCCDD)\nOffset 8:FW Version(01)\nOffset 9:HW Version(02)\n"
        "Offset 10:Voltage Regulation(500mA/us Load Step;90% IoC)\nOffset 11:Holdup Time(03)\nOffset 12:Compliance(LPS/PS1)\n"
        "Offset 13:Touch Current(EPS)\nOffset 14:Peak Current1(OverLoad 250%/Period 1260 ms/Duty 75%/VBus Droop 0%)\n"
        "Offset 16:Peak Current2(OverLoad 0%/Period 0 ms/Duty 0%/VBus Droop 0%)\n"
        "Offset 18:Peak Current3(OverLoad 100%/Period 200 ms/Duty 25%/VBus Droop 5%)\nOffset 20:Touch Temp(Reserved)\n"
        "Offset 21:Source Inputs(External supply present/External supply is unconstrained)\n"
        "Offset 22:Batteries(2 Hot Swappable Batteries;1 Fixed Batteries)\nOffset 23:SPR PDP(0A)\nOffset 24:EPR PDP(8C)\n",
        "Offset 0:Internal Temp(25 degree C)\n"
        "Offset 1:Present Input(External Power/AC Internal Power from Battery Internal Power from non-Battery)\n"
        "Offset 2:Present Battery Input(Hot Swappable Battery(2)/Fixed Battery(1))\n"
        "Offset 3:Event Flags(OCPOTP Sink(OVP)/Source(Reserved) CF mode)\nOffset 4:Temperature Status(Warning)\n"
        "Offset 5:Power Status(Cable supported current;Insufficient power;N;N;N)\n"
        "Offset 6:Power Status Change(New Power State(Modern Standby, 2);New Power State Indicator(On LED, 1))\n",
        "Offset 0:Internal Temp(feature not supported)\nOffset 1:Flags(Thermal Shutdown On)\n",
        "Offset 0:Output Voltage(20000 mV)\nOffset 2:Output Current(2000 mA)\n"
        "Offset 3:Real Time Flags(PTF-Normal;Current Foldback mode)\n"};
    for (uint64_t r = 0; r < 4; ++r) {
        const Detail d = detail(r);
        EXPECT_EQ(d.fields, want[r]) << r;
        EXPECT_TRUE(d.dump) << r;
    }
}

// The expected text of the chunk names just its two filled objects, so the zero objects behind
// them must add nothing.
TEST_F(UsbPdExtended, EprCapabilitiesByChunk)
{
    // Two SPR objects first; the first EPR chunk holds them, the request chunk only its header.
    std::vector<uint8_t> chunk0 = {0x2C, 0x91, 0x01, 0x08, 0x2C, 0xD1, 0x02, 0x00};
    // Fills the room of seven objects, 7 x 4 - 2 = 26 bytes. The declared size of 40 is larger
    // than this one chunk.
    chunk0.resize(26, 0);
    decode({Message(kSop, Header(1, 2, 0, 2), {0x0801912C, 0x0002D12C}),
            Extended(ExtHeader(17, 7, 1), 0x8000 | 40, chunk0),
            Extended(Header(17, 1, 2, 2, false, false, true), 0x8000 | 0x0400 | 0x0800, {0, 0})});
    // The first message takes a row for each of its two objects, which puts the chunk in row 2 and
    // the request in row 3.
    ASSERT_EQ(list.GetCount(), 4u);
    // 0801912C holds 100 in bits 10 to 19, 100 x 50 mV = 5.00 V, and 300 in the low ten bits, 300
    // x 10 mA = 3.00 A. 0002D12C holds 180 there, so 9.00 V.
    EXPECT_EQ(detail(2).fields,
              "Fixed Supply PDO-Source(0801912C)\nDual-Role Power(0)\nUSB Suspend Supported(0)\nUnconstrained Power(1)\n"
              "USB Communications Capable(0)\nDual-Role Data(0)\nUnchunked Extended Messages Supported(0)\n"
              "EPR Mode Capable(0)\nPeak Current(0)\nVoltage(5.00 V)\nMaximum Current(3.00 A)\n\n"
              "Fixed Supply PDO-Source(0002D12C)\nDual-Role Power(0)\nUSB Suspend Supported(0)\nUnconstrained Power(0)\n"
              "USB Communications Capable(0)\nDual-Role Data(0)\nUnchunked Extended Messages Supported(0)\n"
              "EPR Mode Capable(0)\nPeak Current(0)\nVoltage(9.00 V)\nMaximum Current(3.00 A)\n\n");
    // Only the first line is compared. The header word 0x8C00 has zero size bits, while the
    // expected Size(2) equals the two payload bytes sent.
    const std::string request = detail(3).fields;
    EXPECT_EQ(request.substr(0, request.find('\r')).substr(0, request.find('\n')), "Chunked(1)/Request(1)/Size(2)");
}

// Calls the detail function without a session, a list or a valid index: the number and the payload
// are all these decoders get.
TEST(UsbPdExtendedDetail, PayloadsByDecoder)
{
    struct Case
    {
        // The code as the names table counts it, 80 plus the extended message type: 92 is type 12,
        // PPS_Status.
        int code;
        std::vector<uint8_t> payload;
        std::string fields;
    };
    // 22 bytes, of which the expected text uses offsets 0 to 20. At offset 18 the byte 8F reads as
    // 15, its low seven bits; the bytes after it, 1E and 64, are 30 and 100.
    std::vector<uint8_t> skedb = {0x34, 0x12, 0x78, 0x56, 0x04, 0x03, 0x02, 0x01, 0x10, 0x20, 0x01, 0x01, 0xCD, 0xAB,
                                  0x05, 0x07, 0x12, 0x19, 0x8F, 0x1E, 0x64, 0x00};
    // Pairs of entries mark the edges: code 92 has no fields with four bytes but has them with
    // six, and code 96 has none with two but has them with four. For code 110 five bytes decode,
    // while 261, one more than the 260 data bytes USB PD allows in an extended message, leave the
    // fields empty. In code 85, F4 01 is 500 tenths, hence 50 WH, and FFFF means unknown.
    const std::vector<Case> cases = {
        {81, std::vector<uint8_t>(25, 0), ""},          // one byte short of its fields
        {82, {0x30, 0x00}, ""},
        {83, {0x05, 0x00}, "Offset 0:Battery Cap Ref(Hot Swappable Batteries)\n"},
        {84, {0x09, 0x00}, "Offset 0:Battery Cap Ref(Reserved)\n"},
        {85, {0x34, 0x12, 0x78, 0x56, 0xF4, 0x01, 0xFF, 0xFF, 0x01, 0x00},
         "Offset 0:VID(1234)\nOffset 2:PID(5678)\nOffSet 4:Battery Design Capacity(50.000000 WH)\n"
         "Offset 6:Battery Last Full Charge Capacity(last full charge capacity unknown)\n"
         "Offset 8:Battery Type(Invalid Battery reference)\n"},
        {86, {0x01, 0x04, 0x00, 0x00, 0x00, 0x00},
         "Offset 0:Manufacturer Info Target(Battery)\nOffset 1:Manufacturer Info Ref(Hot Swappable Batteries)\n"},
        {86, {0x00, 0x04, 0x00}, "Offset 0:Manufacturer Info Target(Port/Cable Plug)\nOffset 1:Manufacturer Info Ref(Reserved)\n"},
        {87, {0x34, 0x12, 0x78, 0x56}, "Offset 0:VID(1234)\nOffset 2:PID(5678)\n"},
        {87, {0x12, 0x00, 0x78, 0x56, 'A', 'c', 'm', 'e', 0, 0},
         "Offset 0:VID(  12)\nOffset 2:PID(5678)\nOffset 4:Manufacturer String(Acme)\n"},
        {92, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00},
         "Offset 0:Output Voltage(Not Supported)\nOffset 2:Output Current(Not Supported)\n"
         "Offset 3:Real Time Flags(PTF-Not Supported;Constant Voltage mode)\n"},
        {92, {0xE8, 0x03, 0x28, 0x0A}, ""},
        {93, {0x53, 0x55, 0x00, 0x00, 0x01, 0x02},
         "Offset 0:Country Code(5553)\nOffset 2:Reserved(   0)\nOffset 4:Country Specific Data(01)"
         "Offset 5:Country Specific Data(02)"},
        {94, {0x02, 0x00, 0x53, 0x55, 0x45, 0x44}, "Offset 0:Length(2)\nOffset 2:Country Code(5553)Offset 4:Country Code(4445)"},
        {95, skedb,
         "Offset 0:VID(1234)\nOffset 2:PID(5678)\nOffSet 4:XID(01020304)\nOffset 8:FW Version(10)\nOffset 9:HW Version(20)\n"
         "Offset 10:SKEDB Version(1.0)\nOffset 11:Load Step(500mA/us)\nOffset 12:Sink Load Characteristics(ABCD)\n"
         "Offset 14:Compliance(LPS  PS2)\nOffset 15:Touch Temp(Reserved)\nOffset 16:Battery Info=Swappable(1);Fixed(2)\n"
         "Offset 17:Sink Modes(PPS;;;Battery;Battery unlimited)\nOffset 18:Sink Min.PDP(15)\n"
         "Offset 19:Sink Operational PDP(30)\nOffset 20:Sink Max.PDP(100)\n"},
        {96, {0x03, 0x00}, ""},
        {96, {0x03, 0x07, 0x00, 0x00}, "Offset 0:Type(EPR_KeepAlive, 3)\nOffset 1:Data(07)\n"},
        {96, {0x09, 0x00, 0x00, 0x00}, "Offset 0:Type(Resrv, 9)\nOffset 1:Data(00)\n"},
        {88, {0x01, 0x02, 0x03, 0x04}, ""},
        {110, {0x00, 0x00, 0x87, 0x80, 0xAB}, "VDM Header/VID(8087)/Unstructured VDM(0)\nOffset 4:VDE Data(AB)"},
        {110, std::vector<uint8_t>(261, 0), ""},
    };
    for (const Case &c : cases) {
        const QByteArray payload(reinterpret_cast<const char *>(c.payload.data()), int(c.payload.size()));
        // The length takes the two middle bytes, since it can pass 255: 261 is 0x0105, so 01 and
        // 05. The code is raised by 128 in the lowest byte, which makes 92 into DC.
        const uint32_t number = 1u << 24 | uint32_t(payload.size() >> 8 & 0xFF) << 16 | uint32_t(payload.size() & 0xFF) << 8
                                | uint32_t(c.code + 128);
        QString out;
        USB_PDGetCellText(nullptr, nullptr, number, payload, QModelIndex(), out);
        const Detail d = split(out);
        EXPECT_EQ(d.fields, c.fields) << c.code << " of " << c.payload.size();
        // Checked for the empty cases too: a payload that cannot be decoded must still be shown as
        // bytes.
        EXPECT_TRUE(d.dump) << "the payload's dump follows its fields: " << c.code;
    }
}

} // namespace usbpdextendedtest
