// The VDOs of a Discover Identity message: ID Header, Cert Stat, Product, and the product-type
// VDOs of UFPs, cables, Alternate Mode Adapters and VCONN-powered devices, with the DFP VDO.
#include "plugins/dec_usb_pd/PdObjectLines.h"
#include "plugins/dec_usb_pd/PdVdmText.h"

#include "common/usbpd/UsbPdVdmNames.h"

namespace pdtext {

namespace {

const char *const kReserved = "Reserved";
// The 3.x UFP types as this decoder names them; the older ones are the shared table.
const char *const kUfpTypes3[8] = {"Not a UFP", "PDUSB Hub", "PDUSB Peripheral", "PSD", "Reserved", "Reserved", "Reserved",
                                   "Reserved"};
// Indexed by the three-bit product type. Places 3, 4 and 6 are the values FormatIdentityVdo tests
// to choose the cable and VPD layouts.
const char *const kCableTypes[8] = {"Not a Cable Plug", "Reserved", "Reserved", "Passive Cable", "Active Cable",
                                    "Reserved", "Vconn-Powered USB Device(VPD)", "Reserved"};
const auto &kDfpTypes = usbpdnames::kDfpProductTypes;
const auto &kConnectorTypes = usbpdnames::kConnectorTypes;
// Four names for a three-bit field, so look it up through NameOf and do not index it directly.
const char *const kHighestSpeed[] = {"USB2.0 only", "USB3.2 Gen1", "USB3.2/USB4 Gen2", "USB4 Gen3"};
const auto &kFixedConfigurable = usbpdnames::kDirectionality;
// For fields where a clear bit means yes, such as "USB4 Supported". Swapping it with kNoYes would
// invert the report.
const char *const kYesNo[2] = {"Yes", "No"};
const char *const kNoYes[2] = {"No", "Yes"};
const auto &kVbusVoltage = usbpdnames::kMaxVbusVoltages;

// The whole VDO as eight hexadecimal digits with leading zeros, put in front of the decoded text.
std::string prefix(uint32_t v) { return Format("%08Xh ; ", v); }

// "Label(name, value)" lines, with the value in hexadecimal as the cable, AMA and VPD tables show it.
std::string named(const char *label, const char *name, uint32_t value)
{
    return Format("%s(%s, %Xh)", label, name, value);
}

// Besides giving the text, this stores both product types in the state, where FormatIdentityVdo
// and cableVdo1 read them for the later VDOs. With a cable plug on revision 3, 18001234h has 3 in
// bits 29..27, giving "Cable Plug/VPD Product Type(Passive Cable, 3)" and vendor ID 1234.
Lines idHeader(uint32_t v, PdVdmState &st)
{
    const uint32_t p = Bits(v, 29, 27), dfp = Bits(v, 25, 23), connector = Bits(v, 22, 21);
    st.productType = int(p);
    st.dfpProductType = int(dfp);
    // A cable plug uses one table for both revisions; only the UFP names depend on the revision.
    const char *type = st.cablePlug ? kCableTypes[p] : (st.revision3 ? kUfpTypes3 : usbpdnames::kUfpProductTypesOld)[p];
    const uint32_t vid = Bits(v, 15, 0);
    ObjectText t(st.detail);
    t.Line(Format("USB Host(%u)", Bit(v, 31)));
    t.Line(Format("USB Device(%u)", Bit(v, 30)));
    t.Line(Format(st.cablePlug ? "Cable Plug/VPD Product Type(%s, %u)" : "UFP Product Type(%s, %u)", type, p));
    t.Line(Format("Modal Operation(%u)", Bit(v, 26)));
    std::string compact;
    // The DFP product type and connector type are reported for revision 3 only. The DFP type is
    // stored above in either case, but FormatIdentityVdo uses it only with revision 3.
    if (st.revision3) {
        t.Line(Format("DFP Product Type(%s, %u)", kDfpTypes[dfp], dfp));
        t.Line(Format("Connectort Type(%s, %u)", kConnectorTypes[connector], connector));
        compact = Format(st.cablePlug ? "Cable Plug/VPD Product Type(%s);DFP Product Type(%s);USB Vendor ID(%X)"
                                      : "UFP Product Type(%s);DFP Product Type(%s);USB Vendor ID(%X)",
                         type, kDfpTypes[dfp], vid);
    } else {
        compact = Format(st.cablePlug ? "Cable Plug Product Type(%s);USB Vendor ID(%X)"
                                      : "UFP Product Type(%s);USB Vendor ID(%X)",
                         type, vid);
    }
    return t.Finish(prefix(v), compact, Format("USB Vendor ID(%X)", vid));
}

Lines ufpVdo(uint32_t v, const PdVdmState &st)
{
    const auto &kVconnPower = usbpdnames::kUfpVconnPower;
    std::string capability, modes;
    AppendUsbCapabilities(capability, Bits(v, 27, 24));
    // Bits 3 to 5 are separate flags, so several names can stand together. With bits 3 and 4 set
    // the line reads "Alternate Modes(TBT3 USB Type-C 2.0 , 3)"; each name brings its own trailing
    // space.
    if (Bit(v, 3))
        modes += "TBT3 ";
    if (Bit(v, 4))
        modes += "USB Type-C 2.0 ";
    if (Bit(v, 5))
        modes += "Not USB Type-C 2.0 ";
    const char *speed = NameOf(kHighestSpeed, Bits(v, 2, 0));
    ObjectText t(st.detail);
    t.Line("UFP VDO1");
    t.Line(Format("UFP VDO Version(%s, %u)", Bits(v, 31, 29) == 0 ? "1.0" : kReserved, Bits(v, 31, 29)));
    t.Line(Format("Device Capability(%s, %u)", capability.c_str(), Bits(v, 27, 24)));
    t.Line(Format("Connector Type_Legacy(%u)", Bits(v, 23, 22)));
    t.Line(Format("VCONN Power(%s, %u)", kVconnPower[Bits(v, 10, 8)], Bits(v, 10, 8)));
    t.Line(Format("VCONN Required(%u)", Bit(v, 7)));
    t.Line(Format("VBus Required(%u)", Bit(v, 6)));
    t.Line(Format("Alternate Modes(%s, %u)", modes.c_str(), Bits(v, 5, 3)));
    return t.Finish(prefix(v), Format("UFP VDO1;Device Capability(%s);USB Highest Speed(%s)", capability.c_str(), speed),
                    Format("USB Highest Speed(%s, %u)", speed, Bits(v, 2, 0)));
}

// Handles product types 3 and 4, so anything not active here is a passive cable. Both the cable
// type and the revision change the layout: the same bits can have different meanings, and some
// lines appear only for one combination.
Lines cableVdo1(uint32_t v, const PdVdmState &st)
{
    const bool active = st.productType == 4, rev3 = st.revision3;
    static const char *const kCaptive3[4] = {"Reserved", "Reserved", "USB Type C", "Captive"};
    const auto &kLatency = usbpdnames::kCableLatencies;
    static const char *const kCurrentOld[4] = {"Reserved", "3A", "5A", "Reserved"};
    static const char *const kSpeed2[] = {"USB2.0 only", "USB3.1 Gen1", "USB3.1 Gen1 and Gen2"};
    const uint32_t latency = Bits(v, 16, 13);
    // The shared table is read only for values 0 to 7. Above that the meaning depends on the
    // cable: 8 is 70ns for a passive cable but 1000ns for an active one, and 9 and 10 have names
    // only for active cables.
    const char *latencyName = latency < 8 ? kLatency[latency]
                              : !active   ? (latency == 8 ? "70ns (>~7m)" : kReserved)
                              : latency == 8 ? "1000ns (~100m)"
                              : latency == 9 ? "2000ns (~200m)"
                              : latency == 10 ? "3000ns (~300m)"
                                              : kReserved;
    const char *captive = (rev3 ? kCaptive3 : usbpdnames::kPlugTypesOld)[Bits(v, 19, 18)];
    const char *speed = rev3 ? NameOf(kHighestSpeed, Bits(v, 2, 0)) : NameOf(kSpeed2, Bits(v, 2, 0));
    ObjectText t(st.detail);
    t.Line("Cable VDO");
    t.Line(Format("HW Version(%Xh)", Bits(v, 31, 28)));
    t.Line(Format("Firmware Version(%Xh)", Bits(v, 27, 24)));
    if (rev3) {
        const uint32_t version = Bits(v, 23, 21);
        // The number behind a version differs by cable type: active cables use 3 for "1.3",
        // passive ones 0 for "1.0". Other values show as reserved with the raw number beside them.
        t.Line(named("VDO Version", active ? (version == 3 ? "1.3" : kReserved) : (version == 0 ? "1.0" : kReserved),
                     version));
    }
    t.Line(named("Type-C Captive", captive, Bits(v, 19, 18)));
    if (rev3)
        t.Line(named("EPR Capable", Bit(v, 17) ? "EPR Capable" : "Not EPR Capable", Bit(v, 17)));
    t.Line(named("Cable Latency", latencyName, latency));
    t.Line(named("Cable Termination Type", (active ? usbpdnames::kActiveTerminations : usbpdnames::kPassiveTerminations)[Bits(v, 12, 11)], Bits(v, 12, 11)));
    // Bits 10 to 7 have two meanings. Before revision 3 they are four direction flags, from SSTX1
    // in bit 10 down to SSRX2 in bit 7. In revision 3, bits 10..9 hold the maximum voltage, and
    // active cables use bits 8 and 7 for SBU.
    if (!rev3) {
        static const char *const kDirs[4] = {"SSTX1 Dir", "SSTX2 Dir", "SSRX1 Dir", "SSRX2 Dir"};
        for (int i = 0; i < 4; ++i)
            t.Line(named(kDirs[i], kFixedConfigurable[Bit(v, 10 - i)], Bit(v, 10 - i)));
    } else {
        t.Line(named("Maximum VBus Voltage", kVbusVoltage[Bits(v, 10, 9)], Bits(v, 10, 9)));
        if (active) {
            t.Line(named("SBU Supported", kYesNo[Bit(v, 8)], Bit(v, 8)));
            // A clear bit 8 means SBU is supported, and only then does the type in bit 7 have a
            // meaning.
            if (!Bit(v, 8))
                t.Line(named("SBU Type", Bit(v, 7) ? "Active" : "Passive", Bit(v, 7)));
        }
    }
    // An active cable has a current rating to report only if VBus runs through it (bit 4). A
    // passive cable gets the line in every case, with its own names: 1 is 3A and 2 is 5A.
    if (!active || Bit(v, 4))
        t.Line(named("VBus Current Handling Capability", (active ? usbpdnames::kVbusCurrents3 : kCurrentOld)[Bits(v, 6, 5)], Bits(v, 6, 5)));
    // Left out only for a passive cable on revision 3.
    if (!rev3 || active)
        t.Line(named("VBus thru cable", kNoYes[Bit(v, 4)], Bit(v, 4)));
    if (active)
        t.Line(Format("SOP''(%Xh)", Bit(v, 3)));
    return t.Finish(prefix(v), Format("Cable VDO;USB Captive(%s);USB Speed Support(%s)", captive, speed),
                    named("USB Speed Support", speed, Bits(v, 2, 0)));
}

// The second cable VDO, laid out the same way whatever the revision; the state serves only for the
// detail setting. Temperatures are shown as the raw byte in hexadecimal, so 46h stands for a field
// value of 70.
Lines cableVdo2(uint32_t v, const PdVdmState &st)
{
    const auto &kU3Power = usbpdnames::kU3CLdPower;
    ObjectText t(st.detail);
    t.Line("Cable VDO");
    t.Line(Format("Maximum Operating Temperature(%02Xh)", Bits(v, 31, 24)));
    t.Line(Format("Shutdown Temperature(%02Xh)", Bits(v, 23, 16)));
    t.Line(named("U3/CLd Power", kU3Power[Bits(v, 14, 12)], Bits(v, 14, 12)));
    t.Line(named("U3 to U0 transition mode", Bit(v, 11) ? "U3 to U0 throu U3S" : "U3 to U0 direct", Bit(v, 11)));
    t.Line(named("Physical connection", Bit(v, 10) ? "Optical" : "Copper", Bit(v, 10)));
    t.Line(named("Active element", Bit(v, 9) ? "Active Retimer" : "Active Redriver", Bit(v, 9)));
    // The support flags in bits 8, 5 and 4 are inverted: a set bit 8 gives "USB4 Supported(No,
    // 1h)". The optical isolation flag in bit 2 is not, hence the other table there.
    t.Line(named("USB4 Supported", kYesNo[Bit(v, 8)], Bit(v, 8)));
    t.Line(Format("USB2.0 Hub Hops(%Xh)", Bits(v, 7, 6)));
    t.Line(named("USB2.0 Supported", kYesNo[Bit(v, 5)], Bit(v, 5)));
    t.Line(named("USB3.2 Supported", kYesNo[Bit(v, 4)], Bit(v, 4)));
    t.Line(named("USB Lanes Supported", Bit(v, 3) ? "2 lanes" : "1 lane", Bit(v, 3)));
    t.Line(named("Optically Isolated Active Cable", kNoYes[Bit(v, 2)], Bit(v, 2)));
    return t.Finish(prefix(v),
                    Format("Cable VDO;Max.Temperature(%02Xh);USB4 Support(%s)", Bits(v, 31, 24), kYesNo[Bit(v, 8)]),
                    named("USB Gen", Bit(v, 0) ? " Gen 2 or higher" : "Gen 1", Bit(v, 0)));
}

Lines amaVdo(uint32_t v, const PdVdmState &st)
{
    static const char *const kVconnPower[8] = {"1W", "1.5W", "2W", "3W", "4W", "5W", "6W", "Reserved"};
    // The first index is the revision, 0 for older and 1 for revision 3, and the second the
    // signaling value. That value has three bits but each row only four names, so the lookup goes
    // through NameOf.
    static const char *const kSignaling[2][4] = {
        {"USB2.0 only", "USB3.1 Gen1 and USB2.0", "USB3.1 Gen1,Gen2 and USB2.0", "USB2.0 billboard only"},
        {"USB2.0 only", "USB3.2 Gen1 and USB2.0", "USB3.2 Gen1,Gen2 and USB2.0", "USB2.0 billboard only"}};
    const char *power = kVconnPower[Bits(v, 7, 5)];
    const char *usb = NameOf(kSignaling[st.revision3 ? 1 : 0], Bits(v, 2, 0));
    ObjectText t(st.detail);
    t.Line("AMA VDO");
    t.Line(Format("HW Version(%Xh)", Bits(v, 31, 28)));
    t.Line(Format("Firmware Version(%Xh)", Bits(v, 27, 24)));
    if (!st.revision3) {
        static const char *const kDirs[4] = {"SSTX1 Dir", "SSTX2 Dir", "SSRX1 Dir", "SSRX2 Dir"};
        // The direction flags sit one bit higher here than in the cable VDO: SSTX1 is bit 11 and
        // SSRX2 is bit 8.
        for (int i = 0; i < 4; ++i)
            t.Line(named(kDirs[i], kFixedConfigurable[Bit(v, 11 - i)], Bit(v, 11 - i)));
    } else {
        t.Line(Format("VDO Version(%s,%Xh)", Bits(v, 23, 21) == 0 ? "1.0" : kReserved, Bits(v, 23, 21)));
    }
    t.Line(named("Vconn Power", power, Bits(v, 7, 5)));
    t.Line(named("Vconn Required", kNoYes[Bit(v, 4)], Bit(v, 4)));
    t.Line(named("VBus Required", kNoYes[Bit(v, 3)], Bit(v, 3)));
    return t.Finish(prefix(v), Format("AMA VDO;Vconn Power(%s);USB Support(%s)", power, usb),
                    named("USB Superspeed Signaling Support", usb, Bits(v, 2, 0)));
}

Lines vpdVdo(uint32_t v, const PdVdmState &st)
{
    const char *voltage = kVbusVoltage[Bits(v, 16, 15)];
    ObjectText t(st.detail);
    t.Line("VPD VDO");
    t.Line(Format("HW Version(%Xh)", Bits(v, 31, 28)));
    t.Line(Format("Firmware Version(%Xh)", Bits(v, 27, 24)));
    t.Line(Format("VDO Version(%s,%Xh)", Bits(v, 23, 21) == 0 ? "1.0" : kReserved, Bits(v, 23, 21)));
    t.Line(named("Maximum VBus Voltage", voltage, Bits(v, 16, 15)));
    // The current and impedance fields are reported only when bit 0 says charge-through is
    // supported.
    if (Bit(v, 0)) {
        t.Line(named("Charge Through Current Support", Bit(v, 14) ? "5A" : "3A", Bit(v, 14)));
        // Impedances below 10 milliohm are not shown.
        if (Bits(v, 12, 7) * 2 >= 10)
            t.Line(Format("VBus Impedance(%um ohm)", Bits(v, 12, 7) * 2));
        // This field is already in milliohms, while the VBus field above counts in steps of 2. The
        // limit applies to the resulting impedance, so VBus is shown from a field value of 5 and
        // ground from 10.
        if (Bits(v, 6, 1) >= 10)
            t.Line(Format("Ground Impedance(%um ohm)", Bits(v, 6, 1)));
    }
    return t.Finish(prefix(v), Format("VPD VDO;Max.VBus Voltage(%s,%Xh)", voltage, Bits(v, 16, 15)),
                    Format("Charge Through Support(%uh)", Bit(v, 0)));
}

// Takes the detail flag alone because nothing in this layout depends on the revision or product
// type; the caller has already checked both.
Lines dfpVdo(uint32_t v, bool detail)
{
    std::string host;
    // One flag per USB generation, so names can combine: bits 24 and 25 give "Host
    // Capability(USB2.0 USB3.2 , 3h)".
    if (Bit(v, 24))
        host += "USB2.0 ";
    if (Bit(v, 25))
        host += "USB3.2 ";
    if (Bit(v, 26))
        host += "USB4 ";
    ObjectText t(detail);
    t.Line("DFP VDO");
    t.Line(Format("Host Capability(%s, %Xh)", host.c_str(), Bits(v, 26, 24)));
    t.Line(Format("Connector Type_Legacy(%Xh)", Bits(v, 23, 22)));
    return t.Finish(prefix(v), Format("DFP VDO;Host Capability(%s)", host.c_str()),
                    Format("Port Number(%Xh)", Bits(v, 4, 0)));
}

} // namespace

// Formats VDO number n of the message, counted from 0 at the ID Header. VDO 0 has to be formatted
// first, because from n = 3 on the layout is chosen by the product types it leaves in the state.
// The revision, cable plug and detail settings must also be in place before the call.
Lines FormatIdentityVdo(uint32_t v, int n, PdVdmState &st)
{
    if (n == 0)
        return idHeader(v, st);
    if (n == 1)
        return {prefix(v) + Format("XID(%08X)", v)};
    if (n == 2) {
        // The product ID is the upper half and bcdDevice the lower: 12340100h gives "USB Product
        // ID(1234)" and "bcdDevice(0100)".
        ObjectText t(st.detail);
        t.Line(Format("USB Product ID(%04X)", Bits(v, 31, 16)));
        return t.Finish(prefix(v), Format("USB Product ID(%04X);bcdDevice(%04X)", Bits(v, 31, 16), Bits(v, 15, 0)),
                        Format("bcdDevice(%04X)", Bits(v, 15, 0)));
    }
    const int p = st.productType;
    // The DFP VDO comes at n = 3 if there is no UFP type, or at n = 5 behind the UFP VDO and a pad
    // for a hub or peripheral. This test must come before the UFP one below, which would otherwise
    // report the VDO at n = 5 as a pad.
    if (st.revision3 && (st.dfpProductType >= 1 && st.dfpProductType <= 3) &&
        ((p == 0 && n == 3) || ((p == 1 || p == 2) && n == 5)))
        return dfpVdo(v, st.detail);
    // Needs revision 3; with an older revision these two types fall through to the plain
    // hexadecimal line at the end.
    if ((p == 1 || p == 2) && st.revision3)
        return n == 3 ? ufpVdo(v, st) : Lines{prefix(v) + Format("Pad VDO(%08X)", v)};
    // The first product-type VDO is the general cable layout; whatever follows it is read with the
    // second one.
    if (p == 3 || p == 4)
        return n == 3 ? cableVdo1(v, st) : cableVdo2(v, st);
    if (p == 5)
        return amaVdo(v, st);
    // Type 6 is a VPD only in revision 3. Older messages with this value end in the plain line
    // below.
    if (p == 6 && st.revision3)
        return vpdVdo(v, st);
    // No layout is known for this product type.
    return {prefix(v) + Format("Product Type VDO(%08X)", v)};
}

} // namespace pdtext
