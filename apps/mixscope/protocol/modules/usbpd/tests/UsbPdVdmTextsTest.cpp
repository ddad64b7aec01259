// The module's Discover Identity texts beside the decoder plug-in's on the same VDOs: the field
// names both take from the shared tables read alike, and where the two name a value differently
// the case says so (the module's texts are those its detail view is specified to show).
#include "apps/mixscope/protocol/modules/usbpd/USB_PDDetailText.h"
#include "plugins/dec_usb_pd/PdVdmText.h"

#include <gtest/gtest.h>

#include <string>

namespace usbpdvdmtextstest {

struct Vdo
{
    uint32_t v;
    int index;       // 0 the ID Header
    int productType; // of the ID Header
    bool cable, rev3;
};

// Fills the decoder state from the case instead of from decoded messages, and ends each line with
// a newline so the result has the shape of the module's text.
std::string plugin(const Vdo &c)
{
    PdVdmState st;
    st.detail = true;
    st.revision3 = c.rev3;
    st.cablePlug = c.cable;
    st.productType = c.productType;
    std::string out;
    for (const std::string &line : pdtext::FormatIdentityVdo(c.v, c.index, st))
        out += line + "\n";
    return out;
}

// The DFP type passed is 0, yet an ID Header case still shows one, read from the word itself: bits
// 25 to 23 of 02608087 hold 4.
std::string module(const Vdo &c)
{
    return USB_PDIdentityText(c.v, c.index, c.productType, 0, c.cable, c.rev3).toStdString();
}

TEST(UsbPdVdmTexts, SharedNamesReadAlike)
{
    struct Case
    {
        Vdo vdo;
        const char *both;
    };
    // Each fragment must occur in both texts. Several stop before the closing bracket because the
    // plug-in can add the raw value there, as in "(Reserved, 0h)". In 00082000 bit 13 gives
    // latency 1; in 05000200 bits 10 to 8 hold 2, shown as 2W.
    const Case cases[] = {
        {{0x02608087, 0, 0, false, true}, "DFP Product Type(Alternate Mode Controller(AMC), 4)"},
        {{0x02608087, 0, 0, false, true}, "Type(USB Type-C Plug, 3)"},
        {{0x08000000, 0, 1, false, false}, "UFP Product Type(PDUSB Hub, 1)"},
        {{0x00082000, 3, 3, true, false}, "Cable Latency(<10ns (~1m)"},
        {{0x00082000, 3, 3, true, false}, "Cable Termination Type(VCONN not required"},
        {{0x00080400, 3, 3, true, false}, "SSTX1 Dir(Configurable"},
        {{0x000C0000, 3, 3, true, false}, "(Captive"},
        {{0x00001A00, 3, 4, true, true}, "Cable Termination Type(Both ends Active,VCONN required"},
        {{0x00000200, 3, 3, true, true}, "Voltage(30V"},
        {{0x00000030, 3, 4, true, true}, "Current Handling Capability(3A"},
        {{0x00006000, 4, 4, true, true}, "U3/CLd Power(<50uW"},
        {{0x05000200, 3, 2, false, true}, "Device Capability(USB2.0 USB3.2 "},
        {{0x05000200, 3, 2, false, true}, "VCONN Power(2W, 2)"},
    };
    for (const Case &c : cases) {
        const std::string p = plugin(c.vdo), m = module(c.vdo);
        // The whole text is printed on a failure, so the log shows the wording that was found
        // instead.
        EXPECT_NE(p.find(c.both), std::string::npos) << c.both << " in the plug-in's\n" << p;
        EXPECT_NE(m.find(c.both), std::string::npos) << c.both << " in the module's\n" << m;
    }
}

TEST(UsbPdVdmTexts, WhereTheNamesPart)
{
    struct Case
    {
        const char *name;
        Vdo vdo;
        const char *plugin, *module;
    };
    // Each side is held to its own wording, so changing one to match the other fails its row.
    // 28000000 has 101 in bits 29 to 27, product type 5; 00080000 has 10 in bits 19 and 18, plug
    // type 2.
    const Case cases[] = {
        {"the 3.x UFP type 5", {0x28000000, 0, 5, false, true}, "UFP Product Type(Reserved, 5)",
         "UFP Product Type(Alternate Mode Adapter(AMA), 5)"},
        {"a cable plug of type 0", {0x00000000, 0, 0, true, true}, "Product Type(Not a Cable Plug, 0)",
         "Product Type(Not a Cable Plug/VPD, 0)"},
        {"the 3.x plug type 2", {0x00080000, 3, 3, true, true}, "(USB Type C, 2h)", "USB Captive(USB Type-C)"},
        {"the older VBUS current 0", {0x00000000, 3, 3, true, false}, "Capability(Reserved, 0h)",
         "VBUS Current Handling Capability(Reserv)"},
        {"the AMA's VCONN power", {0x00000000, 3, 5, false, true}, "Vconn Power(1W, 0h)", "Vconn Power(1 W)"},
    };
    for (const Case &c : cases) {
        const std::string p = plugin(c.vdo), m = module(c.vdo);
        EXPECT_NE(p.find(c.plugin), std::string::npos) << c.name << ": plug-in\n" << p;
        EXPECT_NE(m.find(c.module), std::string::npos) << c.name << ": module\n" << m;
    }
}

} // namespace usbpdvdmtextstest
