// The details of Vendor_Defined messages decoded through a session: the VDM header, Discover
// Identity from cables in revisions 2.0 and 3.0 and from a source, Discover SVIDs and Modes,
// DisplayPort Attention and Configure, vendor commands with and without the definition file.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDDetailText.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDFilter.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "common/usbpd/UsbPdVdmText.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace usbpdvdmdetailtest {

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;
using namespace usbpdtest;

// Runs USB PD captures through a module session and reads back the detail text of single rows.
// Each test has its own temporary settings folder, so a definition file already on the machine
// cannot change the results.
struct UsbPdVdm : patest::ModuleSessionFixture<P::kProtocolId, USB_PDModuleOps, cUSB_PDParam, cUSB_PDFilter, cPAUSB_PD_FWData>
{
    void SetUp() override
    {
        patest::ModuleSessionFixture<P::kProtocolId, USB_PDModuleOps, cUSB_PDParam, cUSB_PDFilter, cPAUSB_PD_FWData>::SetUp();
        ASSERT_TRUE(folder.isValid());
        PASetSettingsFolderBase(folder.path());
    }
    void TearDown() override
    {
        // Reset here because folder is deleted with the fixture, after TearDown; otherwise the
        // base would go on naming a removed directory.
        PASetSettingsFolderBase(QString());
        patest::ModuleSessionFixture<P::kProtocolId, USB_PDModuleOps, cUSB_PDParam, cUSB_PDFilter, cPAUSB_PD_FWData>::TearDown();
    }
    // Rows count from 0 again after each call; a test that decodes twice expects the second
    // capture's rows alone.
    void decode(const std::vector<Packet> &packets) { decodeAlone(WordsOf(packets)); }
    // Row r's "Data Object(s)" detail as the window asks for it.
    std::string detail(uint64_t r)
    {
        // A marker that differs from the empty text expected of a row without detail, so a missing
        // row cannot pass for one.
        if (r >= list.GetCount())
            return "no row";
        const QByteArray bytes = list.GetAt(r)->m_cells[9].toByteArray();
        if (bytes.size() < 6)
            return {};
        const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
        // Bytes 1 to 4 of the six-byte prefix are a big-endian number: 00 00 01 02 gives 258. The
        // casts come before the shifts because a byte promoted to int could overflow when shifted
        // by 24.
        const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
        // index() gives an invalid index outside the model, so the model needs the list's row
        // count and more than 10 columns; its cells stay empty.
        QStandardItemModel model(int(list.GetCount()), 13);
        QString out;
        session.GetCellText(&list, number, bytes.mid(6), model.index(int(r), 10), out);
        return PAHtmlPlainText(out).toStdString();
    }
    void writeDefinitions(const QByteArray &text)
    {
        // WriteOnly truncates an older file, and f is flushed and closed on leaving scope, before
        // the caller goes on. A failed ASSERT_TRUE leaves just this helper, not the calling test.
        QFile f(PASettingsFolder() + QStringLiteral("USBPD_VDM.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir folder;
};

struct Row
{
    uint64_t row;
    std::string text;
};

void expectRows(UsbPdVdm &t, const char *name, const std::vector<Row> &rows)
{
    // EXPECT lets one run report all differing rows; rows not listed go unchecked.
    for (const Row &r : rows)
        EXPECT_EQ(t.detail(r.row), r.text) << name << " row " << r.row;
}

// Fields cut across hex digits: the A in bits 19 to 16 is 1010, so bits 19 and 18 give 2 (USB
// Type-C) and bit 17 gives EPR capable. In 2022, bit 13 is latency 1 and bit 5 is 3A.
const uint32_t kPassive = 0x120A2022; // HW 1, FW 2, USB Type-C, EPR capable, <10ns, 3A, signalling 2

TEST_F(UsbPdVdm, DiscoverIdentityFromACableInBothRevisions)
{
    // SOP', cable plug: ID Header of a passive cable, Cert Stat, Product, the cable VDO.
    const std::vector<uint32_t> objects = {0xFF00A041, 0x18001234, 0x00000001, 0x56780100, kPassive};
    // Each data object gets a row, the VDM header first. In FF00A041 the A is 1010, structured
    // with version field 1 (2.0), and 41 is command type 1 (ACK) with command 1. Bits 29 to 27 of
    // 18001234 hold 3, which selects the passive cable layout for row 4.
    decode({Message(kSopPrime, Header(15, 5, 1, 2, false, true), objects)});
    ASSERT_EQ(list.GetCount(), 5u);
    expectRows(*this, "3.0",
               {{0, "FF00A041\nSVID(FF00; PD SID)\nVDM Type(Structured VDM(1))\nStructured VDM Version(2.0)\n"
                    "Object Position(0)\nCommand Type(ACK)\nCommand(Discover Identity)\n"},
                {1, "ID Header VDO(18001234)\nUSB Host(0)\nUSB Device(0)\nCable Plug/VPD Product Type(Passive Cable, 3)\n"
                    "Modal Operation(0)\nDFP Product Type(Undefined, 0)\nConnector Type(Resrv, 0)\nUSB Vendor ID(1234)\n"},
                {2, "CERT STAT VDO(00000001)\nXID(00000001)\n"},
                {3, "PRODUCT VDO(56780100)\nUSB Product ID(5678)\nbcdDevice(0100)\n"},
                {4, "Passive Cable VDO(120A2022)\nHW Version(1)\nFirmwave Version(2)\nVDO Version(0)\nUSB Captive(USB Type-C)\n"
                    "EPR Capable(EPR Capable, 1)\nCable Latency(<10ns (~1m))\nCable Termination Type(VCONN not required)\n"
                    "Maximum VBUS Voltage(20V)\nVBUS Current Handling Capability(3A)\n"
                    "USB SuperSpeed Signaling Support(USB3.2/USB4 Gen2)\n"}});

    // The same words under the older revision: bits 10 to 7 now read as four directions, all 0 and
    // so Fixed, and the ID Header loses its DFP type and connector lines.
    decode({Message(kSopPrime, Header(15, 5, 1, 1, false, true), objects)});
    ASSERT_EQ(list.GetCount(), 5u);
    expectRows(*this, "2.0",
               {{1, "ID Header VDO(18001234)\nUSB Host(0)\nUSB Device(0)\nCable Plug/VPD Product Type(Passive Cable, 3)\n"
                    "Modal Operation(0)\nUSB Vendor ID(1234)\n"},
                {4, "Passive Cable VDO(120A2022)\nHW Version(1)\nFirmwave Version(2)\nUSB Captive(USB Type C)\n"
                    "Cable Latency(<10ns (~1m))\nCable Termination Type(VCONN not required)\nSSTX1 Dir(Fixed)\n"
                    "SSTX2 Dir(Fixed)\nSSRX1 Dir(Fixed)\nSSRX2 Dir(Fixed)\nVBUS Current Handling Capability(3A)\n"
                    "VBus thru cable(No)\nUSB SuperSpeed Signaling Support(USB3.1 Gen1 and Gen2)\n"}});
}

TEST_F(UsbPdVdm, ActiveCableVdosByLayout)
{
    // Active cable (product type 4): VDO1 with SBU supported (bit 8 clear, SBU type active) and VDO2.
    const uint32_t vdo1 = 0x11000000 | (2u << 18) | (9u << 13) | (3u << 11) | (1u << 9) | 0x80 | 0x40 | 0x10 | 0x8 | 1;
    // Comes to 5A46658D. Some flags are inverted: bit 8 set reads as USB4 not supported, while
    // bits 5 and 4 left clear read as USB2.0 and USB3.2 supported.
    const uint32_t vdo2 = 0x5A460000 | (6u << 12) | (1u << 10) | (1u << 8) | (2u << 6) | 0x8 | 0x4 | 0x1;
    decode({Message(kSopPrime, Header(15, 6, 1, 2, false, true), {0xFF00A041, 0x20000000, 0, 0, vdo1, vdo2})});
    ASSERT_EQ(list.GetCount(), 6u);
    // vdo1 comes to 11093AD9: latency 9 in bits 16 to 13, 1 in bits 10 and 9 for 30V, 2 in bits 6
    // and 5 for 5A.
    expectRows(*this, "active 3.x",
               {{4, "Active Cable VDO(" + QString::number(vdo1, 16).toUpper().rightJustified(8, '0').toStdString()
                        + ")\nHW Version(1)\nFirmware Version(1)\nVDO Version(0)\nUSB Captive(USB Type-C)\n"
                          "Cable Latency(2000ns (~200m))\nCable Termination Type(Both ends Active,VCONN required)\n"
                          "Maximum VBUS Voltage(30V)\nSBU Supported(Yes)\nSBU Type(Active)\n"
                          "VBUS Current Handling Capability(5A)\nVBUS Through Cable(Yes)\nSOP''Controller Present(Yes)\n"
                          "USB SuperSpeed Signaling Support(USB3.1 Gen1 and USB2.0)\n"},
                {5, "Active Cable VDO(5A46658D)\nMaximum Operating Temperature(5A)\nShutdown Temperature(46)\n"
                    "U3/CLd Power(<50uW)\nU3 to U0 transition mode(U3 to U0 direct)\nPhysical connection(Optical)\n"
                    "Active element(Active Redriver)\nUSB4 Supported(No)\nUSB2.0 Hub Hops(2)\nUSB2.0 Supported(Yes)\n"
                    "USB3.2 Supported(Yes)\nUSB Lanes Supported(2 lanes)\nOptically Isolated Active Cable(Yes)\n"
                    "USB Gen( Gen 2 or higher)\n"}});
}

TEST_F(UsbPdVdm, DiscoverIdentityFromASourceIsNoCablePlug)
{
    // SOP from a DFP source: header bit 8 is the power role, not a cable plug.
    decode({Message(kSop, Header(15, 7, 2, 2, true, true),
                    {0xFF00A041, 0xD1608087, 0x00000000, 0x00010002, 0x050002C9, 0x00001234, 0x02000003})});
    ASSERT_EQ(list.GetCount(), 7u);
    // D1608087 holds 2 in bits 29 to 27 (UFP type), 2 in bits 25 to 23 (DFP type) and 3 in bits 22
    // and 21 (connector). With both types present the UFP VDO comes first, then a pad word, then
    // the DFP VDO.
    expectRows(*this, "source",
               {{1, "ID Header VDO(D1608087)\nUSB Host(1)\nUSB Device(1)\nUFP Product Type(PDUSB Peripheral, 2)\n"
                    "Modal Operation(0)\nDFP Product Type(PDUSB Host, 2)\nConnector Type(USB Type-C Plug, 3)\n"
                    "USB Vendor ID(8087)\n"},
                {4, "UFP VDO1(050002C9)\nUFP VDO Version(1.0)\nDevice Capability(USB2.0 USB3.2 )\nConnector Type_Legacy(0)\n"
                    "VCONN Power(2W, 2)\nVCONN Required(1)\nVBus Required(1)\nAlternate Modes(TBT3 )\n"
                    "USB Support(USB3.2 Gen1)\n"},
                {5, "UFP VDO2-Pad VDO(00001234)\n"},
                {6, "DFP VDO(02000003)\nHost Capability(USB3.2 )\nConnector Type_Legacy(0)\nPort Number(3)\n"}});
}

TEST_F(UsbPdVdm, SvidsModesAndDisplayPort)
{
    // The messages make 2 + 2 + 3 + 2 + 2 = 11 rows, with headers in rows 0, 2, 4, 7 and 9. The
    // header's SVID chooses the layout: modes under FF01 get DisplayPort fields, those under 8087
    // are just numbered.
    decode({Message(kSop, Header(15, 2, 0, 2), {0xFF00A042, 0xFF010000}),
            Message(kSop, Header(15, 2, 1, 2), {0xFF01A043, 0x000C0045}),
            Message(kSop, Header(15, 3, 2, 2), {0x8087A043, 0x00000001, 0x00000002}),
            Message(kSop, Header(15, 2, 3, 2), {0xFF018106, 0x0000009A}),
            Message(kSop, Header(15, 2, 4, 2), {0xFF018111, 0x00000406})});
    ASSERT_EQ(list.GetCount(), 11u);
    // The status 9A is 10011010: HPD in bit 7, multi-function in bit 4, enabled in bit 3, and 2
    // (UFP_D) in bits 1 and 0. In 406 the 4 is pin assignment C, and 06 splits into 1 (DP v1.3)
    // and 2 (UFP_U as UFP_D).
    expectRows(*this, "svids and modes",
               {{1, "FF010000\nVDO (SVID: DisplayPort(FF01))\nVDO (SVID: 0000)\n"},
                {3, "000C0045\nUFP_D Pin Assignments Supported(C)\nDFP_D Pin Assignments Supported(Not Supported)\n"
                    "USB r2.0 Signalling Not Used(Required on A6-A7 or B6-B7)\nReceptacle Indication(Type-C Receptacle)\n"
                    "Signalling for Transport of DisplayPort Protoco(DP v1.3)\nPort Capability(UFP_D)\n"},
                {5, "00000001\nMode 1(00000001)\n"},
                {6, "00000002\nMode 2(00000002)\n"},
                {7, "FF018106\nSVID(FF01; DisplayPort)\nVDM Type(Structured VDM(1))\nStructured VDM Version(1.0)\n"
                    "Object Position(1)\nCommand Type(REQ)\nCommand(Attention)\n"},
                {8, "0000009A\nIRQ_HPD(0)\nHPD Status(HPD_High)\nExit DisplayPort Mode Request(Maintain current mode)\n"
                    "USB Configuration Request(Maintain current configuration)\n"
                    "Multi-function Perferred(Multi-function preferred)\n"
                    "Enabled(Adapter DisplayPort functionality is enabled and operational)\n"
                    "Power Low(Adapter is functioning normally or is disabled)\nDFP_D/UFP_D Connected(UFP_D)\n"},
                {10, "00000406\nConfigure UFP_U Pin Assignment(C)\nSignaling for Transport of DisplayPort Protocol(DP v1.3)\n"
                     "Select Configuration(UFP_U as UFP_D)\n"}});
}

TEST_F(UsbPdVdm, VendorCommandsWithAndWithoutTheDefinitionFile)
{
    const std::vector<Packet> bus = {Message(kSop, Header(15, 2, 0, 2), {0x80878010, 0x00000101}),
                                     Message(kSop, Header(15, 2, 1, 2), {0x12340001, 0xCAFE0000})};
    // The option off: standard names, VDO numbers from 1.
    decode(bus);
    ASSERT_EQ(list.GetCount(), 4u);
    // Command 16 gets its DisplayPort name although the SVID is 8087, so without definitions the
    // number alone decides. 12340001 has bit 15 clear and is therefore unstructured.
    expectRows(*this, "option off",
               {{0, "80878010\nSVID(8087)\nVDM Type(Structured)\nStructured VDM Version(1.0)\nObject Position(0)\n"
                    "Command Type(REQ)\nCommand(DisplayPort Status Update)\n"},
                {1, "00000101\nVDO 1(00000101)\n"},
                {2, "12340001\nVendor ID(1234)\nVDM Type(Unstructured VDM(0))\n"},
                {3, "CAFE0000\nVDO 1(CAFE0000)\n"}});

    // The option on with the built-in definitions: the SVID, the command and the VDO's fields.
    block()[P::kVdm] = 1;
    writeDefinitions(QByteArray(kUsbPdVdmDefaultText, int(kUsbPdVdmDefaultTextSize)));
    decode(bus);
    expectRows(*this, "option on",
               {{0, "80878010\nSVID(8087; Intel Vendor-defined message)\nVDM Type(Structured VDM(1))\n"
                    "Structured VDM Version(1.0)\nObject Position(0)\nCommand Type(REQ)\nCommand(DISCOVER_BUTTONS)\n"},
                {1, "00000101\nVDO 1(00000101):\nreserved\nSleep button\nreserved\nPower chassis button\n\n"}});
    // 8087 and 1234: the vendor ID of an unstructured message is kept too.
    EXPECT_EQ(B::Get<uint32_t>(block(), P::kSvidCount), 2u) << "the capture's SVIDs are kept";

    // An SVID outside the kept list gets no text from the definitions.
    B::Put<uint32_t>(block(), P::kSvidCount, 1);
    // Slot 0 now holds 1234 and the count is 1, so 8087 is out of the list. Nothing is decoded
    // again; the list is consulted when the detail is asked for.
    B::Put<uint32_t>(block(), P::kSvids, 0x1234);
    EXPECT_EQ(detail(1), "");
    // A file that cannot be opened is as if the option were off.
    QFile::remove(PASettingsFolder() + QStringLiteral("USBPD_VDM.txt"));
    // kVdm is still 1, so this also shows that the definitions are not remembered from the earlier
    // calls.
    EXPECT_EQ(detail(1), "00000101\nVDO 1(00000101)\n");
    // Position 9 follows the first line: eight hex digits and a newline.
    EXPECT_EQ(detail(0).find("SVID(8087)\nVDM Type(Structured)\n"), 9u);
}

TEST_F(UsbPdVdm, AVdoWithoutItsHeaderAboveHasNoDetail)
{
    decode({Message(kSop, Header(15, 3, 0, 2), {0xFF00A042, 0xFF010000, 0x80870000})});
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(detail(2), "80870000\nVDO (SVID: 8087)\nVDO (SVID: 0000)\n");
    // The capture started inside the message: the header row is gone.
    std::vector<PAReportRecord> rest = {*list.GetAt(1), *list.GetAt(2)};
    // The records have to be copied out before this, as the list is refilled from them; old row 2
    // becomes row 1.
    list.Clear();
    for (const PAReportRecord &r : rest)
        list.Append(&r);
    // Empty rather than "no row": the row exists, but no header above it tells which command its
    // word belongs to.
    EXPECT_EQ(detail(1), "");
}

TEST_F(UsbPdVdm, AtMostSixtyFourSvidsAreKept)
{
    block()[P::kVdm] = 1;
    std::vector<Packet> bus;
    // Gives 70 different SVIDs, 0x1000 to 0x1045. The cast keeps the initializer unsigned, since
    // an int would narrow inside the braces.
    for (int i = 0; i < 70; ++i)
        bus.push_back(Message(kSop, Header(15, 1, i & 7, 2), {uint32_t(0x1000 + i) << 16 | 0x8001}));
    bus.push_back(Message(kSop, Header(15, 1, 0, 2), {0x10008001}));
    decode(bus);
    ASSERT_EQ(list.GetCount(), 71u);
    EXPECT_EQ(B::Get<uint32_t>(block(), P::kSvidCount), 64u);
    // Entries are four bytes apart, so slot 63 lies at offset 252. It holds 0x1000 + 63 = 0x103F:
    // the first 64 are kept in order of arrival and later ones are dropped.
    EXPECT_EQ(B::Get<uint32_t>(block(), P::kSvids + 4 * 63), 0x103Fu);
    EXPECT_EQ(reader().SvidCount(), 64);
}

TEST(UsbPdVdmText, IdentityVdosByProductType)
{
    struct Case
    {
        uint32_t v;
        // index counts from the ID Header as 0, so 3 is the first product VDO; p and dfpType are
        // the two product types an ID Header carries.
        int index, p, dfpType;
        bool cable, rev3;
        const char *text;
    };
    // In 21000A59 the A is 1010, so the directions alternate between Configurable and Fixed;
    // revision 3.x drops them and reads a VDO version from bits 23 to 21. In 1100C50B bit 0 turns
    // the charge-through lines on: VBus impedance 10 in bits 12 to 7 is shown doubled as 20,
    // ground impedance 5 in bits 6 to 1 as it is.
    const std::vector<Case> cases = {
        {0x21000A59, 3, 5, 0, false, false,
         "AMA VDO(21000A59)\nHW Version(2)\nFirmwave Version(1)\nSSTX1 Dir(Configurable)\nSSTX2 Dir(Fixed)\n"
         "SSRX1 Dir(Configurable)\nSSRX2 Dir(Fixed)\nVconn Power(2 W)\nVconn Required(Yes)\nVBus Required(Yes)\n"
         "USB SuperSpeed Signaling Support(USB3.2 Gen1 and USB2.0)\n"},
        {0x21200A59, 3, 5, 0, false, true,
         "AMA VDO(21200A59)\nHW Version(2)\nFirmwave Version(1)\nVDO Version(1)\nVconn Power(2 W)\nVconn Required(Yes)\n"
         "VBus Required(Yes)\nUSB SuperSpeed Signaling Support(USB3.2 Gen1 and USB2.0)\n"},
        {0x11008000, 3, 6, 0, false, true,
         "VPD VDO(11008000)\nHW Version(1)\nFirmware Version(1)\nVDO Version(0)\nMaximum VBus Voltage(30V)\n"},
        {0x1100C50B, 3, 6, 0, false, true,
         "VPD VDO(1100C50B)\nHW Version(1)\nFirmware Version(1)\nVDO Version(0)\nMaximum VBus Voltage(30V)\n"
         "Charge Through Current Support(1)\nVBus Impedance(20m ohm)\nGround Impedance(5m ohm)\nCharge Through Support(1)\n"},
        {0x11008000, 3, 6, 0, false, false, ""},   // no VPD before revision 3.0
        {0x050002C9, 3, 2, 0, false, false, ""},   // nor a UFP VDO
        // A DFP that names no UFP product type: its DFP VDO comes first.
        {0x04000001, 3, 0, 2, false, true, "DFP VDO(04000001)\nHost Capability(USB4 )\nConnector Type_Legacy(0)\nPort Number(1)\n"},
        {0x04000001, 5, 3, 0, true, true, ""},
        {0x00000000, 6, 2, 0, false, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(USB_PDIdentityText(c.v, c.index, c.p, c.dfpType, c.cable, c.rev3).toStdString(), c.text)
            << std::hex << c.v << " index " << c.index << " type " << c.p;
}

} // namespace usbpdvdmdetailtest
