// The detail text of the USB 1.1 "Data" cell as the record view asks for it: the standard request
// of a SETUP stage, the descriptor fields of the data packets that follow a GET_DESCRIPTOR, and the
// hex dump; and the module's request names against the USB decoder plug-in's.
#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Detail.h"
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Filter.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"
#include "plugins/dec_usb/UsbRequests.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace usb11detailtest {

namespace P = USB11ParamBlock;
using namespace usb11test;

using Fixture = patest::ModuleSessionFixture<P::kProtocolId, &USB11ModuleOps, cUSB11Param, cUSB11Filter, cPAUSB11_FWData>;

struct USB11Detail : Fixture
{
    void decode(const std::vector<Packet> &packets) { decodeAlone(Traffic{false, packets}.Words()); }
    // The whole detail of row r's data cell as plain text; empty without a data cell.
    std::string detail(uint64_t r)
    {
        const QByteArray bytes = list.GetAt(r)->m_cells[3].toByteArray();
        if (bytes.size() < 6)
            return {};
        const auto *b = reinterpret_cast<const uint8_t *>(bytes.constData());
        const uint32_t number = uint32_t(b[1]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 8 | b[4];
        QStandardItemModel model(int(list.GetCount()), 7);
        QString out;
        session.GetCellText(&list, number, bytes.mid(6), model.index(int(r), 4), out);
        return PAHtmlPlainText(out).toStdString();
    }
    // The part before the hex dump.
    std::string fields(uint64_t r)
    {
        const std::string d = detail(r);
        // The dump starts on a line of its own.
        const size_t at = d.find("\n[Raw Data]");
        return at == std::string::npos ? "(no dump) " + d : d.substr(0, at);
    }
};

// ---- Requests ---------------------------------------------------------------------------------

struct RequestCase
{
    const char *name;
    std::vector<uint8_t> setup;
    std::string text;
};

class USB11Requests : public USB11Detail, public ::testing::WithParamInterface<RequestCase>
{
};

TEST_P(USB11Requests, SetupStage)
{
    decode({Token(0x2D, 1, 0), Data(0xC3, GetParam().setup)});
    EXPECT_EQ(fields(1), GetParam().text);
    EXPECT_NE(detail(1).find("[Raw Data]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    USB11, USB11Requests,
    ::testing::Values(
        RequestCase{"GetDeviceDescriptor",
                    {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00},
                    "\nbmRequestType(80):\n Direction(Device-to-host)\n Type(Standard)\n Recipient(Device)\n"
                    "\nbRequest(06):\n GET_DESCRIPTOR\n\nwValue(0100):\n Device\n\nwIndex(0000)\n\nwLength(0012)\n"},
        RequestCase{"GetReportDescriptor",
                    {0x81, 0x06, 0x00, 0x22, 0x00, 0x00, 0x74, 0x00},
                    "\nbmRequestType(81):\n Direction(Device-to-host)\n Type(Standard)\n Recipient(Interface)\n"
                    "\nbRequest(06):\n GET_DESCRIPTOR\n\nwValue(2200):\n Report\n\nwIndex(0000)\n\nwLength(0074)\n"},
        // A descriptor type without a text leaves the value's line without one.
        RequestCase{"SetDescriptorOfUnknownType",
                    {0x00, 0x07, 0x02, 0x30, 0x09, 0x04, 0x20, 0x00},
                    "\nbmRequestType(00):\n Direction(Host-to-device)\n Type(Standard)\n Recipient(Device)\n"
                    "\nbRequest(07):\n SET_DESCRIPTOR\n\nwValue(3002):\n\nwIndex(0409)\n\nwLength(0020)\n"},
        RequestCase{"SetAddress",
                    {0x00, 0x05, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00},
                    "\nbmRequestType(00):\n Direction(Host-to-device)\n Type(Standard)\n Recipient(Device)\n"
                    "\nbRequest(05):\n SET_ADDRESS\n\nwValue(000C)\n\nwIndex(0000)\n\nwLength(0000)\n"},
        RequestCase{"ReservedRequestOfAClass",
                    {0x21, 0x04, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
                    "\nbmRequestType(21):\n Direction(Host-to-device)\n Type(Class)\n Recipient(Interface)\n"
                    "\nbRequest(04):\n Reserved for future use\n\nwValue(0000)\n\nwIndex(0001)\n\nwLength(0000)\n"},
        RequestCase{"VendorRequestPastTheTable",
                    {0xC3, 0x40, 0x34, 0x12, 0x78, 0x56, 0x02, 0x01},
                    "\nbmRequestType(C3):\n Direction(Device-to-host)\n Type(Vendor)\n Recipient(Other)\n"
                    "\nbRequest(40):\n \n\nwValue(1234)\n\nwIndex(5678)\n\nwLength(0102)\n"},
        RequestCase{"ReservedTypeAndRecipient",
                    {0x65, 0x0C, 0x00, 0x00, 0x81, 0x00, 0x02, 0x00},
                    "\nbmRequestType(65):\n Direction(Host-to-device)\n Type(Reserved)\n Recipient(Reserved)\n"
                    "\nbRequest(0C):\n SYNCH_FRAME\n\nwValue(0000)\n\nwIndex(0081)\n\nwLength(0002)\n"},
        // Not eight bytes: only the hex dump.
        RequestCase{"ShortSetupStage", {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12}, ""}),
    [](const ::testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

// ---- Descriptors ------------------------------------------------------------------------------

struct DescriptorCase
{
    const char *name;
    uint8_t type;                 // wValue high byte of the GET_DESCRIPTOR
    std::vector<uint8_t> bytes;   // the descriptor, sent in eight-byte packets
    std::vector<std::string> slices;
};

class USB11Descriptors : public USB11Detail, public ::testing::WithParamInterface<DescriptorCase>
{
};

TEST_P(USB11Descriptors, DataStage)
{
    const DescriptorCase &c = GetParam();
    decode(ControlRead(3, {0x80, 0x06, 0x00, c.type, 0x00, 0x00, uint8_t(c.bytes.size()), 0x00}, c.bytes));
    // Rows: SETUP, DATA0, ACK, then IN, DATA, ACK per slice.
    for (size_t k = 0; k < c.slices.size(); ++k)
        EXPECT_EQ(fields(4 + 3 * k), c.slices[k]) << "slice " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    USB11, USB11Descriptors,
    ::testing::Values(
        DescriptorCase{"Device",
                       1,
                       {0x12, 0x01, 0x10, 0x01, 0x00, 0x00, 0x00, 0x08, 0x83, 0x04, 0x40, 0x57, 0x00, 0x02, 0x01, 0x02,
                        0x03, 0x01},
                       {"Device Descriptor:\n bLength(12)\n bDescriptorType(Device)\n bcdUSB(0110)\n bDeviceClass(00)\n "
                        "bDeviceSubClass(00)\n bDeviceProtocol(00)\n bMaxPacketSize0(08)\n",
                        "Device Descriptor:\n idVendor(0483)\n idProduct(5740)\n bcdDevice(0200)\n iManufacture(01)\n "
                        "iProduct(02)\n",
                        "Device Descriptor:\n iSerialNumber(03)\n bNumConfigurations(01)\n"}},
        DescriptorCase{"ConfigurationWithInterfaceAndEndpoint",
                       2,
                       {0x09, 0x02, 0x22, 0x00, 0x01, 0x01, 0x00, 0xA0, 0x32, 0x09, 0x04, 0x00, 0x00, 0x01, 0x04, 0x01,
                        0x02, 0x00},
                       // Only the slices the table names: the interface's bytes in slice 2 are past it.
                       {"Configuration Descriptor:\n bLength(09)\n bDescriptorType(Configuration)\n wTotalLength(0022)\n "
                        "bNumInterfaces(01)\n bConfigurationValue(01)\n iConfiguration(00)\n bmAttributes(A0)\n"
                        "  D7(1):Reserved\n  D6(0):Self-powered\n  D5:(1):Remote Wakeup\n  D4..0:(00):Reserved\n",
                        "Configuration Descriptor:\n MaxPower(32) = 100 mA\n", ""}},
        DescriptorCase{"StringLanguages", 3, {0x06, 0x03, 0x09, 0x04, 0x07, 0x04},
                       {"String Descriptor:\n bLength(06)\n bDescriptorType(String)\n wLANGID:409 407 \n"}},
        // Eleven bytes: the second slice has three, its last value a high byte of 0.
        DescriptorCase{"StringOddSlice", 3, {0x0B, 0x03, 0x41, 0x00, 0x42, 0x00, 0x43, 0x00, 0x44, 0x00, 0x45},
                       {"String Descriptor:\n bLength(0B)\n bDescriptorType(String)\n wLANGID:41 42 43 \n",
                        " wLANGID:44 45 \n"}},
        // Interface class 04h has no name.
        DescriptorCase{"InterfaceOfUnnamedClass", 4, {0x09, 0x04, 0x00, 0x01, 0x02, 0x04, 0x00, 0x07, 0x05},
                       {"Interface Descriptor:\n bLength(09)\n bDescriptorType(Interface)\n bInterfaceNumber(00)\n "
                        "bAlternateSetting(01)\n bNumEndpoints(02)\n bInterfaceClass(04):---\n bInterfaceSubClass(00)\n "
                        "bInterfaceProtocol(07):Reserved\n",
                        "Interface Descriptor:\n iInterface(05)\n"}},
        DescriptorCase{"HidInterface", 4, {0x09, 0x04, 0x00, 0x00, 0x01, 0x03, 0x01, 0x02},
                       {"Interface Descriptor:\n bLength(09)\n bDescriptorType(Interface)\n bInterfaceNumber(00)\n "
                        "bAlternateSetting(00)\n bNumEndpoints(01)\n bInterfaceClass(03):HID (Human Interface Device)\n "
                        "bInterfaceSubClass(01)\n bInterfaceProtocol(02):Keyboard\n"}},
        // bmAttributes 05h is past the four transfer types.
        DescriptorCase{"EndpointAttributesPastTheTable", 5, {0x07, 0x05, 0x81, 0x05, 0x40, 0x00, 0x0A},
                       {"Endpoint Descriptor:\n bLength(07)\n bDescriptorType(Endpoint)\n bEndpointAddress(81):IN\n "
                        "bmAttributes(05):Resreved\n wMaxPacketSize(0040)\n bInterval(0A)\n"}},
        DescriptorCase{"InterruptOutEndpoint", 5, {0x07, 0x05, 0x02, 0x03, 0x08, 0x00, 0x01},
                       {"Endpoint Descriptor:\n bLength(07)\n bDescriptorType(Endpoint)\n bEndpointAddress(02):OUT\n "
                        "bmAttributes(03):Interrupt\n wMaxPacketSize(0008)\n bInterval(01)\n"}},
        // A report descriptor's bytes are shown only as a dump.
        DescriptorCase{"Report", 0x22, {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0}, {"", ""}},
        DescriptorCase{"DeviceQualifierHasNoFields", 6, {0x0A, 0x06, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40}, {""}}),
    [](const ::testing::TestParamInfo<DescriptorCase> &info) { return std::string(info.param.name); });

TEST_F(USB11Detail, HexDumpOfThePayload)
{
    decode({Token(0x69, 3, 1), Data(0x4B, {0x41, 0x42, 0x00, 0xFF})});
    const std::string d = detail(1);
    EXPECT_EQ(fields(1), "") << "no request or descriptor before the dump";
    EXPECT_NE(d.find("41 42 00 FF"), std::string::npos) << d;
    EXPECT_NE(d.find("AB.."), std::string::npos) << d;
    // The text is wrapped as fixed-width HTML.
    QString html;
    const QByteArray cell = list.GetAt(1)->m_cells[3].toByteArray();
    QStandardItemModel model(2, 7);
    session.GetCellText(&list, 0x004B0004, cell.mid(6), model.index(1, 4), html);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<pre><span style=\" font-family:'Courier';\">"))) << html.toStdString();
    // A length of 0 appends nothing.
    QString none = QStringLiteral("kept");
    USB11GetCellText(nullptr, nullptr, 0x2D2D0000, QByteArray("\x01\x02", 2), QModelIndex(), none);
    EXPECT_EQ(none, QStringLiteral("kept"));
    // Without a store the bytes handed with the call are read, no further than they go.
    const QString alone = PAHtmlPlainText(USB11DetailText(0x002D0008, QByteArray("\x80\x06\x00\x01", 4)));
    EXPECT_EQ(alone.indexOf(QStringLiteral("bmRequestType")), -1) << "four bytes are no SETUP stage";
    EXPECT_NE(alone.indexOf(QStringLiteral("80 06 00 01")), -1);
}

// ---- The plug-in's texts ----------------------------------------------------------------------

// The standard request names, the type and the recipient of bmRequestType are one copy shared
// with the USB decoder plug-in; the rest of each reader's texts are its own.
TEST(USB11RequestTexts, AgainstTheDecoderPlugin)
{
    bool showValue = false, wide = false;
    const auto pluginRequest = [&](uint8_t type, uint8_t request) {
        int recognised = -1;
        return UsbRequest::Label(UsbRequest::RequestCode(type, request, &recognised), &showValue, &wide);
    };
    // bmRequestType each standard request is recognised under by the plug-in.
    const uint8_t typeOf[13] = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x80, 0x00, 0x81, 0x01, 0x82};
    for (int b = 0; b < 13; ++b) {
        const std::string ours = USB11Names::Request(b), theirs = pluginRequest(typeOf[b], uint8_t(b));
        if (b == 2 || b == 4) {
            // The reserved numbers: "Reserved for future use" here, "RESERVED" in the plug-in.
            EXPECT_EQ(ours, "Reserved for future use");
            EXPECT_EQ(theirs, "RESERVED");
        } else {
            EXPECT_EQ(ours, theirs) << b;
        }
    }
    // From 13 on: no name here, the plug-in's generic label.
    EXPECT_EQ(std::string(USB11Names::Request(13)), "");
    EXPECT_EQ(pluginRequest(0x40, 13), "bRequest:");
    // Type and recipient agree but for the plug-in's colon.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(std::string(USB11Names::RequestType(t)) + ":",
                  UsbRequest::Label(UsbRequest::kType + uint32_t(t << 5), &showValue, &wide));
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(std::string(USB11Names::Recipient(r)) + ":",
                  UsbRequest::Label(UsbRequest::kRecipient + uint32_t(r), &showValue, &wide));
    // The direction: whole words here, the plug-in's short label.
    EXPECT_EQ(std::string(USB11Names::Direction(1)), "Device-to-host");
    EXPECT_EQ(UsbRequest::Label(UsbRequest::kDirection + 0x80, &showValue, &wide), "D to H:");
    EXPECT_EQ(std::string(USB11Names::Direction(0)), "Host-to-device");
    EXPECT_EQ(UsbRequest::Label(UsbRequest::kDirection, &showValue, &wide), "H to D:");
    // Descriptor types: the same standard types, in capitals in the plug-in's report, which knows
    // neither OTG nor the HID class types.
    const char *const capitals[] = {"DEVICE", "CONFIGURATION", "STRING", "INTERFACE", "ENDPOINT", "DEVICE_QUALIFIER",
                                    "OTHER_SPEED_CONFIGURATION", "INTERFACE_POWER"};
    for (int type = 1; type <= 8; ++type) {
        QString ours = QString::fromLatin1(USB11Names::DescriptorType(type)).toUpper();
        ours.replace(QLatin1Char(' '), QLatin1Char('_'));
        EXPECT_EQ(ours.toStdString(), UsbRequest::DescriptorTypeName(uint8_t(type)));
        EXPECT_EQ(ours.toStdString(), capitals[type - 1]);
    }
    EXPECT_EQ(std::string(USB11Names::DescriptorType(9)), "On-The-Go (OTG)");
    EXPECT_EQ(std::string(UsbRequest::DescriptorTypeName(9)), "Unknown");
    EXPECT_EQ(std::string(USB11Names::DescriptorType(0x22)), "Report");
    EXPECT_EQ(std::string(UsbRequest::DescriptorTypeName(0x22)), "Unknown");
    EXPECT_EQ(USB11Names::DescriptorType(0), nullptr);
    EXPECT_EQ(std::string(UsbRequest::DescriptorTypeName(0)), "Unknown");
}

} // namespace usb11detailtest
