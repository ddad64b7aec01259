// The texts of Vendor_Defined messages as tables of VDM words: header forms, the described SVIDs
// of the description file, Discover SVIDs and Modes, DisplayPort, and Discover Identity with its
// product-type VDOs.
#include "plugins/dec_usb_pd/PdVdmText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One case's input: the VDM words and the settings that RunMessage copies to the state. The tables
// fill it by position, so {{0xFF018010}, 0, false, false, false, true} turns on `file` alone;
// moving a member changes the meaning of those rows.
struct Message {
    std::vector<uint32_t> words; // header first
    int kind = 0;
    bool revision3 = false, cablePlug = false, detail = false, file = false;
};

// Parses the built-in text on the first call and hands out that one table afterwards. Its static
// lifetime keeps the pointer that RunMessage stores in the state valid after the call.
const VdmTable &DefaultFile()
{
    static const VdmTable table = [] {
        VdmTable t;
        t.Parse(VdmTable::kDefaultText, VdmTable::kDefaultTextSize);
        return t;
    }();
    return table;
}

// The lines of every object, in order; `invalid` is the header's signalling verdict.
std::vector<Lines> RunMessage(const Message &m, PdVdmState &st, bool *invalid = nullptr)
{
    // These four are overwritten on each run, while the rest of the state is left to StartMessage.
    // A caller that passes the same state twice therefore sees what carries over between messages,
    // as describedSvids does.
    st.revision3 = m.revision3;
    st.cablePlug = m.cablePlug;
    st.detail = m.detail;
    st.table = m.file ? &DefaultFile() : nullptr;
    st.StartMessage();
    std::vector<Lines> out;
    // Objects go through in order with one shared state and no index, so the state has to carry
    // what the earlier words said. 0xFF018087 reads as SVIDs just because the header 0xFF008042
    // came first.
    for (size_t i = 0; i < m.words.size(); ++i) {
        bool bad = false;
        out.push_back(DescribeVdmObject(m.words[i], m.kind, st, bad));
        if (i == 0 && invalid)
            *invalid = bad;
    }
    return out;
}

// Runs the whole message on a fresh state, since the last object cannot be described without the
// ones before it. The message needs at least one word: back() on an empty list is undefined.
Lines Last(const Message &m)
{
    PdVdmState st;
    return RunMessage(m, st).back();
}

} // namespace

TEST(PdVdmText, CompactTexts)
{
    struct Case {
        Message m;
        const char *text; // of the last object
    };
    // In a header the SVID is bits 31:16, bit 15 set means structured, bits 7:6 are the command
    // type and bits 4:0 the command: 0xFF008041 is SVID FF00, structured, type 1 (ACK), command 1
    // (Discover Identity). In the ID Header after it, bits 29:27 decide how the later VDOs are
    // read: 0x18001234 gives 3, a passive cable, 0x20001234 gives 4, an active one, and 0x28001234
    // gives 5, an AMA. 0x01001234 has 0 there and 2 in bits 25:23, the host.
    const Case cases[] = {
        {{{0xFF008001}}, "FF008001 ; SVID(PD SID=FF00);Structured VDM(1);Command Type(REQ);Command(Discover Identity)"},
        {{{0x80878010}}, "80878010 ; SVID(8087);Structured VDM(1);Command Type(REQ);Command(DisplayPort Status Update)"},
        {{{0xFF018010}, 0, false, false, false, true},
         "FF018010 ; SVID(FF01;DisplayPort);Structured VDM;Command Type(REQ);Command(DisplayPort Status Update)"},
        {{{0x80878010}, 0, false, false, false, true},
         "80878010 ; SVID(8087;Intel Vendor-defined message);Structured VDM;Command Type(REQ);Command(DISCOVER_BUTTONS)"},
        {{{0x80878010, 0x101}, 0, false, false, false, true},
         "00000101 ; VDO1(0101):reserved;Sleep button;reserved;Power chassis button;"},
        {{{0x80878010, 0x101}}, "00000101 ; VDO1(0101)"},
        {{{0x12340567}}, "12340567 ; Vendor ID(VID=1234);Unstructured VDM(0)"},
        {{{0xFF008042, 0xFF018087}}, "FF018087 ; VDO0(SVID:DisplayPort(FF01))"},
        {{{0xFF008042, 0xFF018087, 0x80870000}}, "80870000 ; VDO1(SVID:8087)"},
        {{{0x12348043, 0x405}}, "00000405 ; Mode1(00000405)"},
        {{{0xFF018043, 0x00042146}},
         "00042146 ; USB r2.0(Required);Receptacle(Type-C Receptacle);Signalling(DP v1.3);Capability(DFP_D)"},
        {{{0xFF018051, 0x00000C06}}, "00000C06 ; Signalling(DP v1.3);Select Configuration(UFP_U as UFP_D)"},
        {{{0xFF018050, 0x00000185}}, "00000185 ; IRQ_HPD(1);HPD State(High);Exit DisplayPort(N)"},
        {{{0xFF018046, 0x00000080}}, "00000080 ; IRQ_HPD(0);HPD State(High);Exit DisplayPort(N)"},
        // Discover Identity: ID Header, Cert Stat, Product, then the product type's VDOs.
        {{{0xFF008041, 0x08001234}}, "08001234h ; UFP Product Type(PDUSB Hub);USB Vendor ID(1234)"},
        {{{0xFF008041, 0x30001234}, 1, true, true},
         "30001234h ; Cable Plug/VPD Product Type(Vconn-Powered USB Device(VPD));DFP Product Type(Undefined);"
         "USB Vendor ID(1234)"},
        {{{0xFF008041, 0x08001234, 0xABCD}}, "0000ABCDh ; XID(0000ABCD)"},
        {{{0xFF008041, 0x08001234, 0xABCD, 0x56780102}}, "56780102h ; USB Product ID(5678);bcdDevice(0102)"},
        {{{0xFF008041, 0x08001234, 0, 0, 0x05000001}, 0, true},
         "05000001h ; UFP VDO1;Device Capability(USB2.0 USB3.2 );USB Highest Speed(USB3.2 Gen1)"},
        {{{0xFF008041, 0x08001234, 0, 0, 0, 0x12}, 0, true}, "00000012h ; Pad VDO(00000012)"},
        {{{0xFF008041, 0x08001234, 0, 0, 0}}, "00000000h ; Product Type VDO(00000000)"},
        // A host (DFP product type 2) that is no UFP: VDO 3 is its DFP VDO.
        {{{0xFF008041, 0x01001234, 0, 0, 0x05000003}, 0, true}, "05000003h ; DFP VDO;Host Capability(USB2.0 USB4 )"},
        {{{0xFF008041, 0x18001234, 0, 0, 0x00080002}, 1, false, true},
         "00080002h ; Cable VDO;USB Captive(USB Type C);USB Speed Support(USB3.1 Gen1 and Gen2)"},
        {{{0xFF008041, 0x20001234, 0, 0, 0, 0x45000000}, 1, true, true},
         "45000000h ; Cable VDO;Max.Temperature(45h);USB4 Support(Yes)"},
        {{{0xFF008041, 0x28001234, 0, 0, 0x00000003}},
         "00000003h ; AMA VDO;Vconn Power(1W);USB Support(USB2.0 billboard only)"},
    };
    for (const Case &c : cases) {
        const Lines lines = Last(c.m);
        // Without `detail` an object gives exactly one line. Stopping here keeps lines[0] from
        // being read out of an empty list.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0], c.text);
    }
}

TEST(PdVdmText, SignallingCheckAndDescribedSvids)
{
    struct Case {
        uint32_t header;
        int kind;
        bool invalid;
    };
    // The verdict depends on header and kind together: Discover Identity (command 1) passes on
    // kinds 0 and 1 but not on 2, Attention (command 6) on 0 but not on 1. 0x12340001 has bit 15
    // clear, so it is unstructured and its low bits are no command to check.
    const Case cases[] = {{0xFF008001, 0, false}, {0xFF008001, 1, false}, {0xFF008001, 2, true},
                          {0xFF018006, 0, false}, {0xFF018006, 1, true},  {0xFF018043, 2, false},
                          {0x12340001, 3, false}};
    for (const Case &c : cases) {
        PdVdmState st;
        bool invalid = false;
        Message m;
        m.words = {c.header};
        m.kind = c.kind;
        RunMessage(m, st, &invalid);
        EXPECT_EQ(invalid, c.invalid) << std::hex << c.header << " on " << c.kind;
    }
    // DisplayPort headers never consult the file; a named SVID is listed once.
    PdVdmState st;
    RunMessage({{0xFF018010}, 0, false, false, false, true}, st);
    EXPECT_TRUE(st.describedSvids.empty());
    RunMessage({{0x80878010}, 0, false, false, false, true}, st);
    // The list outlives StartMessage, so a duplicate from this second, equal message would show as
    // a second element.
    RunMessage({{0x80878010}, 0, false, false, false, true}, st);
    EXPECT_EQ(st.describedSvids, std::vector<uint32_t>{0x8087});
    // A file match without an SVID name lists nothing and keeps the built-in command name.
    VdmTable noSvid;
    // Both entries match 0x43218003, whose bits 7:6 and 14:13 are 0, but neither covers bits 31:16
    // or 4:0, so SVID 4321 stays unnamed and command 3 keeps its own text. The (1) after
    // Structured VDM goes when a table is set, as it does for the DisplayPort header FF018010 in
    // the compact texts.
    const std::string text = "##VDM\n#Header\nBits<7:6>,0,Request\nBits<14:13>,0,Version one\n#Header\n##VDM\n";
    noSvid.Parse(text.data(), text.size());
    PdVdmState plain;
    plain.table = &noSvid;
    bool bad = false;
    EXPECT_EQ(DescribeVdmObject(0x43218003, 0, plain, bad),
              Lines{"43218003 ; SVID(4321);Structured VDM;Command Type(REQ);Command(Discover Modes)"});
    EXPECT_TRUE(plain.describedSvids.empty());
}

TEST(PdVdmText, DetailLines)
{
    struct Case {
        Message m;
        Lines lines;
    };
    // The low half of 0xFF01A151 has bit 15 set, version 1 in bits 14:13, object position 1 in
    // bits 10:8, type 1 in bits 7:6 and command 11 hex in bits 4:0. In the VPD word 0x4119, bit 0
    // is charge-through, bit 14 picks 5A, bits 12:7 hold 2, which in steps of 2 milliohm is the 4
    // left out, and bits 6:1 hold the 12 shown. In 0x12691803 bit 4 is clear: VBus does not pass.
    const Case cases[] = {
        {{{0xFF008001}, 0, false, false, true},
         {"SVID(PD SID=FF00)", "Structured VDM(1)", "Version 1.0(0)", "Object Position(0)", "Command Type(REQ, 0)",
          "FF008001 ; Command(Discover Identity, 01)"}},
        {{{0xFF01A151}, 0, false, false, true},
         {"Standard or Vendor ID(FF01;DisplayPort)", "VDM Type=Structured VDM(1)", "Structured VDM Version(1)",
          "Object Position(1)", "Command Type(ACK, 1)", "FF01A151 ; Command(DisplayPort Configure, 11)"}},
        {{{0x80878010}, 0, false, false, true, true},
         {"SVID(8087;Intel Vendor-defined message)", "Structured VDM(1)", "Version(0)", "Object Position(0)",
          "Command Type(REQ, 0)", "80878010 ; Command(DISCOVER_BUTTONS)"}},
        {{{0x12340567}, 0, false, false, true},
         {"Vendor ID(VID=1234)", "Unstructured VDM(0)", "12340567 ; Available for Vendor Use(567)"}},
        {{{0xFF008042, 0xFF018087}, 0, false, false, true}, {"VDO(SVID:DisplayPort(FF01))", "FF018087 ; VDO(SVID:8087)"}},
        {{{0xFF018051, 0x00000C06}, 0, false, false, true},
         {"Config UFP_U Pin Assignment(Resrv, 0C)", "Signaling for Transport of DisplayPort Protocol(DP v1.3, 1)",
          "00000C06 ; Select Configuration(UFP_U as UFP_D, 2)"}},
        {{{0xFF018043, 0x00042146}, 0, false, false, true},
         {"UFP_D Pin Assignments Supported(C, 04)", "DFP_D Pin Assignments Supported(F, 21)",
          "USB r2.0 Signalling(Required, 0)", "Receptacle Indication(Type-C Receptacle)",
          "Signalling for Transport of DisplayPort(DP v1.3, 1)", "00042146 ; Port Capability(DFP_D, 2)"}},
        {{{0xFF008041, 0xC4C01234}, 0, true, false, true},
         {"USB Host(1)", "USB Device(1)", "UFP Product Type(Not a UFP, 0)", "Modal Operation(1)",
          "DFP Product Type(PDUSB Hub, 1)", "Connectort Type(USB Type-C Receptacle, 2)", "C4C01234h ; USB Vendor ID(1234)"}},
        // A VPD without charge-through shows neither current support nor impedances.
        {{{0xFF008041, 0x30001234, 0, 0, 0x00008000}, 1, true, true, true},
         {"VPD VDO", "HW Version(0h)", "Firmware Version(0h)", "VDO Version(1.0,0h)", "Maximum VBus Voltage(30V, 1h)",
          "00008000h ; Charge Through Support(0h)"}},
        // With it: a VBus impedance of 4 milliohm is left out, a ground impedance of 12 shown.
        {{{0xFF008041, 0x30001234, 0, 0, 0x00004119}, 1, true, true, true},
         {"VPD VDO", "HW Version(0h)", "Firmware Version(0h)", "VDO Version(1.0,0h)", "Maximum VBus Voltage(20V, 0h)",
          "Charge Through Current Support(5A, 1h)", "Ground Impedance(12m ohm)", "00004119h ; Charge Through Support(1h)"}},
        // An active cable whose VBus does not go through has no current-handling line.
        {{{0xFF008041, 0x20001234, 0, 0, 0x12691803}, 1, true, true, true},
         {"Cable VDO", "HW Version(1h)", "Firmware Version(2h)", "VDO Version(1.3, 3h)",
          "Type-C Captive(USB Type C, 2h)", "EPR Capable(Not EPR Capable, 0h)", "Cable Latency(1000ns (~100m), 8h)",
          "Cable Termination Type(Both ends Active,VCONN required, 3h)", "Maximum VBus Voltage(20V, 0h)",
          "SBU Supported(Yes, 0h)", "SBU Type(Passive, 0h)", "VBus thru cable(No, 0h)", "SOP''(0h)",
          "12691803h ; USB Speed Support(USB4 Gen3, 3h)"}},
    };
    // Whole lists are compared, so a line too many, such as an impedance that must stay hidden,
    // fails just like a missing one.
    for (const Case &c : cases)
        EXPECT_EQ(Last(c.m), c.lines) << std::hex << c.m.words.back();
}
