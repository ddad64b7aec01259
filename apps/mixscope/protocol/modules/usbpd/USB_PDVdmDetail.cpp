// The detail texts of Vendor_Defined messages: the VDM header, the Discover Identity VDOs in the
// older and the 3.x layouts, Discover SVIDs and Modes, the DisplayPort VDOs and the user's own
// names from the definition file.
#include "apps/mixscope/protocol/modules/usbpd/PDVdmDefinitions.h"
#include "apps/mixscope/protocol/modules/usbpd/USB_PDDetailText.h"
#include "common/usbpd/UsbPdVdmNames.h"

#include <QByteArray>

using namespace usbpd_bits;

namespace {

// The names the decoder plug-in shows alike.
const auto &kCommandTypes = usbpdnames::kCommandTypes;
// These are references, so an edit to the shared arrays changes the texts here as well. They are
// indexed directly from bit fields and must cover the full width: eight entries for the product
// types and both power lists, four for connector, plug, termination, current and voltage, two for
// the direction.
const auto &kUfpOld = usbpdnames::kUfpProductTypesOld;
const auto &kDfp = usbpdnames::kDfpProductTypes;
const auto &kConnector = usbpdnames::kConnectorTypes;
const auto &kPlugOld = usbpdnames::kPlugTypesOld;
const auto &kPassiveTermination = usbpdnames::kPassiveTerminations;
const auto &kActiveTermination = usbpdnames::kActiveTerminations;
const auto &kCurrent3 = usbpdnames::kVbusCurrents3;
const auto &kMaxVoltage = usbpdnames::kMaxVbusVoltages;
const auto &kDirection = usbpdnames::kDirectionality;
const auto &kU3Power = usbpdnames::kU3CLdPower;
const auto &kUfpPower = usbpdnames::kUfpVconnPower;

// Latencies 0..7 are common to both cables; above them a passive cable has one more, an active
// cable three more of its own.
const char *latency(unsigned v, bool active)
{
    // The callers pass a four-bit field, so v is 0 to 15. Value 9 gives "2000ns (~200m)" for an
    // active cable but "Reserved" for a passive one, and the shared array is never indexed above
    // 7.
    if (v < 8)
        return usbpdnames::kCableLatencies[v];
    if (!active)
        return v == 8 ? "70ns (>~7m)" : "Reserved";
    return v == 8 ? "1000ns (~100m)" : v == 9 ? "2000ns (~200m)" : v == 10 ? "3000ns (~300m)" : "Reserved";
}

// Indexed by the five-bit command field without a check, hence the full 32 entries. The two
// DisplayPort names at 16 and 17 are used for any SVID unless the definition file supplies another
// name.
const char *const kCommands[32] = {"Reserved", "Discover Identity", "Discover SVIDs", "Discover Modes", "Enter Mode",
                                   "Exit Mode", "Attention", "Reserved", "Reserved", "Reserved", "Reserved",
                                   "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
                                   "DisplayPort Status Update", "DisplayPort Configure", "Reserved", "Reserved",
                                   "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
                                   "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved"};
const char *const kVersions[4] = {"1.0", "2.0", "Reserved", "Reserved"};
const char *const kUfp3[8] = {"Not a UFP", "PDUSB Hub", "PDUSB Peripheral", "PSD", "Reserved",
                              "Alternate Mode Adapter(AMA)", "Vconn-Powered USB Device(VPD)", "Reserved"};
const char *const kCable[8] = {"Not a Cable Plug/VPD", "Reserved", "Reserved", "Passive Cable", "Active Cable",
                               "Reserved", "Reserved", "Reserved"};
const char *const kPlug3[4] = {"Reserv", "Reserv", "USB Type-C", "Captive"};
// Two tables for the two polarities: with kNoYes a set bit means "Yes", with kYesNo a clear bit
// does. Swapping them reverses the displayed meaning without any compile error.
const char *const kNoYes[2] = {"No", "Yes"};
const char *const kYesNo[2] = {"Yes", "No"};
const char *const kCurrentOld[4] = {"Reserv", "3A", "5A", "Reserv"};
// The four signalling tables are not interchangeable. Value 3 is "USB2.0 billboard only" in the
// first two, "Reserved" in the third and "USB4 Gen3" in the fourth.
const char *const kSignalA[8] = {"USB2.0 only", "USB3.1 Gen1 and USB2.0", "USB3.1 Gen1,Gen2 and USB2.0",
                                 "USB2.0 billboard only", "Reserved", "Reserved", "Reserved", "Reserved"};
const char *const kSignalB[8] = {"USB2.0 only", "USB3.2 Gen1 and USB2.0", "USB3.2 Gen1,Gen2 and USB2.0",
                                 "USB2.0 billboard only", "Reserved", "Reserved", "Reserved", "Reserved"};
const char *const kSignalC[8] = {"USB2.0 only", "USB3.1 Gen1", "USB3.1 Gen1 and Gen2", "Reserved", "Reserved",
                                 "Reserved", "Reserved", "Reserved"};
const char *const kSignalD[8] = {"USB2.0 only", "USB3.2 Gen1", "USB3.2/USB4 Gen2", "USB4 Gen3", "Reserved",
                                 "Reserved", "Reserved", "Reserved"};
const char *const kAmaPower[8] = {"1 W", "1.5 W", "2 W", "3 W", "4 W", "5 W", "6 W", "Reserved"};
const char *const kSelect[4] = {"USB", "UFP_U as DFP_D", "UFP_U as UFP_D", "Reserved"};
const char *const kPortCapability[4] = {"Reserved", "UFP_D", "DFP_D", "Both UFP_D and DFP_D"};
const char *const kConnected[4] = {"Neither DFP_D nor UFP_D is connected, or Adapter is disabled", "DFP_D", "UFP_D",
                                   "Both DFP_D and UFP_D are connected"};

// A name of the definition file without the line end it was read with.
QByteArray shown(std::string name)
{
    // Strips the whole run of line ends, so "Name\r\n" becomes "Name"; breaks inside the name
    // stay. The empty test guards back(), which must not be called on an empty string.
    while (!name.empty() && (name.back() == '\r' || name.back() == '\n'))
        name.pop_back();
    return QByteArray::fromStdString(name);
}

// The caller chooses the type wording and may pass a null SVID name, which drops the name from the
// SVID line. For 0xFF01A110 the fields are SVID FF01, version index 1 ("2.0"), object position 1,
// command type index 0 and command 16.
QString structuredHeader(uint32_t v, const char *svidName, const char *command, const char *type)
{
    const unsigned svid = Bits(v, 31, 16);
    const char *version = kVersions[Bits(v, 14, 13)], *commandType = kCommandTypes[Bits(v, 7, 6)];
    const int position = int(Bits(v, 10, 8));
    if (svidName)
        return USB_PDText("%08X\nSVID(%04X; %s)\nVDM Type(%s)\nStructured VDM Version(%s)\nObject Position(%d)\n"
                          "Command Type(%s)\nCommand(%s)\n",
                          v, svid, svidName, type, version, position, commandType, command);
    return USB_PDText("%08X\nSVID(%04X)\nVDM Type(%s)\nStructured VDM Version(%s)\nObject Position(%d)\nCommand Type(%s)\n"
                      "Command(%s)\n",
                      v, svid, type, version, position, commandType, command);
}

QString idHeader(uint32_t v, bool cable, bool rev3)
{
    // The same three bits are read through different tables. Value 3 is "Passive Cable" for a
    // cable in either layout, but "PSD" for a port partner in the 3.x layout. The raw number is
    // printed too, so reserved values can still be told apart.
    const unsigned p = Bits(v, 29, 27);
    const char *line = cable ? "Cable Plug/VPD Product Type" : "UFP Product Type";
    const char *type = cable ? kCable[p] : (rev3 ? kUfp3[p] : kUfpOld[p]);
    if (!rev3)
        return USB_PDText("ID Header VDO(%08X)\nUSB Host(%d)\nUSB Device(%d)\n%s(%s, %d)\nModal Operation(%d)\nUSB Vendor ID(%X)\n",
                          v, Bit(v, 31), Bit(v, 30), line, type, int(p), Bit(v, 26), Bits(v, 15, 0));
    // The 3.x layout adds the DFP product type from bits 25..23 and the connector type from bits
    // 22..21; the older form leaves those bits unshown.
    return USB_PDText("ID Header VDO(%08X)\nUSB Host(%d)\nUSB Device(%d)\n%s(%s, %d)\nModal Operation(%d)\n"
                      "DFP Product Type(%s, %d)\nConnector Type(%s, %d)\nUSB Vendor ID(%X)\n",
                      v, Bit(v, 31), Bit(v, 30), line, type, int(p), Bit(v, 26), kDfp[Bits(v, 25, 23)],
                      int(Bits(v, 25, 23)), kConnector[Bits(v, 22, 21)], int(Bits(v, 22, 21)), Bits(v, 15, 0));
}

QString passiveCable(uint32_t v, bool rev3)
{
    // The layouts share most positions but not bits 10..7. The older one reads them as four
    // separate direction bits, while the 3.x one takes bits 10..9 as the maximum voltage and
    // leaves 8 and 7 out. The wrong layout would therefore give plausible but false text.
    if (!rev3)
        return USB_PDText("Passive Cable VDO(%08X)\nHW Version(%X)\nFirmwave Version(%X)\nUSB Captive(%s)\nCable Latency(%s)\n"
                          "Cable Termination Type(%s)\nSSTX1 Dir(%s)\nSSTX2 Dir(%s)\nSSRX1 Dir(%s)\nSSRX2 Dir(%s)\n"
                          "VBUS Current Handling Capability(%s)\nVBus thru cable(%s)\nUSB SuperSpeed Signaling Support(%s)\n",
                          v, Bits(v, 31, 28), Bits(v, 27, 24), kPlugOld[Bits(v, 19, 18)], latency(Bits(v, 16, 13), false),
                          kPassiveTermination[Bits(v, 12, 11)], kDirection[Bit(v, 10)], kDirection[Bit(v, 9)],
                          kDirection[Bit(v, 8)], kDirection[Bit(v, 7)], kCurrentOld[Bits(v, 6, 5)], kNoYes[Bit(v, 4)],
                          kSignalC[Bits(v, 2, 0)]);
    return USB_PDText("Passive Cable VDO(%08X)\nHW Version(%X)\nFirmwave Version(%X)\nVDO Version(%X)\nUSB Captive(%s)\n"
                      "EPR Capable(%s, %d)\nCable Latency(%s)\nCable Termination Type(%s)\nMaximum VBUS Voltage(%s)\n"
                      "VBUS Current Handling Capability(%s)\nUSB SuperSpeed Signaling Support(%s)\n",
                      v, Bits(v, 31, 28), Bits(v, 27, 24), Bits(v, 23, 21), kPlug3[Bits(v, 19, 18)],
                      Bit(v, 17) ? "EPR Capable" : "Not EPR Capable", Bit(v, 17), latency(Bits(v, 16, 13), false),
                      kPassiveTermination[Bits(v, 12, 11)], kMaxVoltage[Bits(v, 10, 9)], kCurrentOld[Bits(v, 6, 5)],
                      kSignalD[Bits(v, 2, 0)]);
}

QString activeCable1(uint32_t v, bool rev3)
{
    // Uses the active cable's latency and termination names; otherwise the older form follows the
    // passive cable's, with bit 3 added for the second controller.
    if (!rev3)
        return USB_PDText("Active Cable VDO(%08X)\nHW Version(%X)\nFirmware Version(%X)\nUSB Captive(%s)\nCable Latency(%s)\n"
                          "Cable Termination Type(%s)\nSSTX1 Dir(%s)\nSSTX2 Dir(%s)\nSSRX1 Dir(%s)\nSSRX2 Dir(%s)\n"
                          "VBUS Current Handling Capability(%s)\nVBUS Through Cable(%s)\nSOP''Controller Present(%s)\n"
                          "USB SuperSpeed Signaling Support(%s)\n",
                          v, Bits(v, 31, 28), Bits(v, 27, 24), kPlugOld[Bits(v, 19, 18)], latency(Bits(v, 16, 13), true),
                          kActiveTermination[Bits(v, 12, 11)], kDirection[Bit(v, 10)], kDirection[Bit(v, 9)],
                          kDirection[Bit(v, 8)], kDirection[Bit(v, 7)], kCurrentOld[Bits(v, 6, 5)], kNoYes[Bit(v, 4)],
                          kNoYes[Bit(v, 3)], kSignalC[Bits(v, 2, 0)]);
    // Bit 8 set means that SBU is not supported, which is why its line goes through kYesNo. The
    // SBU type line is then dropped altogether: sbuType is empty and fills its %s with nothing.
    // When it is present it brings its own line end, so the format has none after that %s.
    const bool noSbu = Bit(v, 8);
    const QString sbuType = noSbu ? QString() : USB_PDText("SBU Type(%s)\n", Bit(v, 7) ? "Active" : "Passive");
    return USB_PDText("Active Cable VDO(%08X)\nHW Version(%X)\nFirmware Version(%X)\nVDO Version(%X)\nUSB Captive(%s)\n"
                      "Cable Latency(%s)\nCable Termination Type(%s)\nMaximum VBUS Voltage(%s)\nSBU Supported(%s)\n%s"
                      "VBUS Current Handling Capability(%s)\nVBUS Through Cable(%s)\nSOP''Controller Present(%s)\n"
                      "USB SuperSpeed Signaling Support(%s)\n",
                      v, Bits(v, 31, 28), Bits(v, 27, 24), Bits(v, 23, 21), kPlug3[Bits(v, 19, 18)],
                      latency(Bits(v, 16, 13), true), kActiveTermination[Bits(v, 12, 11)], kMaxVoltage[Bits(v, 10, 9)],
                      kYesNo[Bit(v, 8)], sbuType.toLatin1().constData(), kCurrent3[Bits(v, 6, 5)], kNoYes[Bit(v, 4)],
                      kNoYes[Bit(v, 3)], noSbu ? kSignalC[Bits(v, 2, 0)] : kSignalA[Bits(v, 2, 0)]);
}

QString activeCable2(uint32_t v)
{
    // Polarity changes from field to field. The USB4, USB2.0 and USB3.2 bits (8, 5 and 4) mean
    // supported when clear, while the optical isolation bit 2 means yes when set. An all-zero
    // object therefore shows those three as "Yes" and isolation as "No". The two temperatures are
    // printed as raw hexadecimal bytes.
    return USB_PDText("Active Cable VDO(%08X)\nMaximum Operating Temperature(%02X)\nShutdown Temperature(%02X)\nU3/CLd Power(%s)\n"
                      "U3 to U0 transition mode(%s)\nPhysical connection(%s)\nActive element(%s)\nUSB4 Supported(%s)\n"
                      "USB2.0 Hub Hops(%d)\nUSB2.0 Supported(%s)\nUSB3.2 Supported(%s)\nUSB Lanes Supported(%s)\n"
                      "Optically Isolated Active Cable(%s)\nUSB Gen(%s)\n",
                      v, Bits(v, 31, 24), Bits(v, 23, 16), kU3Power[Bits(v, 14, 12)],
                      Bit(v, 11) ? "U3 to U0 throu U3S" : "U3 to U0 direct", Bit(v, 10) ? "Optical" : "Copper",
                      Bit(v, 9) ? "Active Retimer" : "Active Redriver", kYesNo[Bit(v, 8)], int(Bits(v, 7, 6)),
                      kYesNo[Bit(v, 5)], kYesNo[Bit(v, 4)], Bit(v, 3) ? "2 lanes" : "1 lane", kNoYes[Bit(v, 2)],
                      Bit(v, 0) ? " Gen 2 or higher" : "Gen 1");
}

QString ama(uint32_t v, bool rev3)
{
    // The older layout has its direction bits at 11..8, one place higher than in the cable
    // objects, because the power field here takes bits 7..5. The 3.x layout drops the directions
    // and shows a VDO version from bits 23..21.
    if (!rev3)
        return USB_PDText("AMA VDO(%08X)\nHW Version(%X)\nFirmwave Version(%X)\nSSTX1 Dir(%s)\nSSTX2 Dir(%s)\nSSRX1 Dir(%s)\n"
                          "SSRX2 Dir(%s)\nVconn Power(%s)\nVconn Required(%s)\nVBus Required(%s)\n"
                          "USB SuperSpeed Signaling Support(%s)\n",
                          v, Bits(v, 31, 28), Bits(v, 27, 24), kDirection[Bit(v, 11)], kDirection[Bit(v, 10)],
                          kDirection[Bit(v, 9)], kDirection[Bit(v, 8)], kAmaPower[Bits(v, 7, 5)], kNoYes[Bit(v, 4)],
                          kNoYes[Bit(v, 3)], kSignalB[Bits(v, 2, 0)]);
    return USB_PDText("AMA VDO(%08X)\nHW Version(%X)\nFirmwave Version(%X)\nVDO Version(%X)\nVconn Power(%s)\nVconn Required(%s)\n"
                      "VBus Required(%s)\nUSB SuperSpeed Signaling Support(%s)\n",
                      v, Bits(v, 31, 28), Bits(v, 27, 24), Bits(v, 23, 21), kAmaPower[Bits(v, 7, 5)], kNoYes[Bit(v, 4)],
                      kNoYes[Bit(v, 3)], kSignalB[Bits(v, 2, 0)]);
}

QString vpd(uint32_t v)
{
    // Bit 0 says whether charge-through is supported. When it is clear, the current and impedance
    // fields are not shown at all, rather than printed as zeros.
    if (!Bit(v, 0))
        return USB_PDText("VPD VDO(%08X)\nHW Version(%X)\nFirmware Version(%X)\nVDO Version(%X)\nMaximum VBus Voltage(%s)\n", v,
                          Bits(v, 31, 28), Bits(v, 27, 24), Bits(v, 23, 21), kMaxVoltage[Bits(v, 16, 15)]);
    // The VBus impedance counts in steps of 2, so a raw 25 shows as 50m ohm; the ground impedance
    // is printed unscaled.
    return USB_PDText("VPD VDO(%08X)\nHW Version(%X)\nFirmware Version(%X)\nVDO Version(%X)\nMaximum VBus Voltage(%s)\n"
                      "Charge Through Current Support(%d)\nVBus Impedance(%dm ohm)\nGround Impedance(%dm ohm)\n"
                      "Charge Through Support(%d)\n",
                      v, Bits(v, 31, 28), Bits(v, 27, 24), Bits(v, 23, 21), kMaxVoltage[Bits(v, 16, 15)], Bit(v, 14),
                      int(Bits(v, 12, 7)) * 2, int(Bits(v, 6, 1)), Bit(v, 0));
}

QString ufp1(uint32_t v)
{
    std::string capability, modes;
    // Bits 24 to 27 map to capability names 0 to 3 in order. Set bits add up in one string, and
    // with none set the parentheses stay empty.
    for (int b = 0; b < 4; ++b)
        if (Bit(v, 24 + b))
            capability += usbpdnames::kUsbCapabilities[b];
    // The mode bits are independent of each other: with bits 3 and 4 set the text is "TBT3 USB
    // Type-C 2.0 ". Each name ends in a space, which serves as the separator.
    if (Bit(v, 3))
        modes += "TBT3 ";
    if (Bit(v, 4))
        modes += "USB Type-C 2.0 ";
    if (Bit(v, 5))
        modes += "Not USB Type-C 2.0 ";
    return USB_PDText("UFP VDO1(%08X)\nUFP VDO Version(%s)\nDevice Capability(%s)\nConnector Type_Legacy(%d)\n"
                      "VCONN Power(%s, %d)\nVCONN Required(%d)\nVBus Required(%d)\nAlternate Modes(%s)\nUSB Support(%s)\n",
                      v, Bits(v, 31, 29) == 0 ? "1.0" : "Reserved", capability.c_str(), int(Bits(v, 23, 22)),
                      kUfpPower[Bits(v, 10, 8)], int(Bits(v, 10, 8)), Bit(v, 7), Bit(v, 6), modes.c_str(),
                      kSignalD[Bits(v, 2, 0)]);
}

QString dfp(uint32_t v)
{
    // The host bits combine in the same way. For 0x03000002 the text shows "USB2.0 USB3.2 " and
    // port number 2.
    std::string host;
    if (Bit(v, 24))
        host += "USB2.0 ";
    if (Bit(v, 25))
        host += "USB3.2 ";
    if (Bit(v, 26))
        host += "USB4 ";
    return USB_PDText("DFP VDO(%08X)\nHost Capability(%s)\nConnector Type_Legacy(%d)\nPort Number(%d)\n", v, host.c_str(),
                      int(Bits(v, 23, 22)), int(Bits(v, 4, 0)));
}

// The DisplayPort pin letter of the lowest set bit among `count` bits from `lo`, else null.
const char *lowestPin(uint32_t v, int lo, int count)
{
    // There are six letters, so count must not exceed 6. The letter follows the position relative
    // to lo: with lo = 8, bit 10 is "C".
    static const char *const kLetters[6] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < count; ++i)
        if (Bit(v, lo + i))
            return kLetters[i];
    return nullptr;
}

QString displayPortCapabilities(uint32_t v)
{
    // A zero byte and a byte with unknown bits are kept apart: zero gives "Not Supported", while a
    // byte with just bits above the five tested makes lowestPin return null, shown as "Resrv".
    // Null must not reach the %s, so both pointers are tested again in the call.
    const char *ufp = Bits(v, 23, 16) == 0 ? "Not Supported" : lowestPin(v, 16, 5);
    // Bit 13 takes precedence over the lower pins. A pin byte of 0x0C shows "C", its lowest set
    // bit, but 0x2C shows "F".
    const char *dfpPins = Bits(v, 15, 8) == 0 ? "Not Supported" : (Bit(v, 13) ? "F" : lowestPin(v, 8, 5));
    // Bit 2 is tested first, so "DP v1.3" is shown when both signalling bits are set.
    const char *signalling = Bit(v, 2) ? "DP v1.3" : (Bit(v, 3) ? "USB Gen 2" : "Reserved");
    return USB_PDText("%08X\nUFP_D Pin Assignments Supported(%s)\nDFP_D Pin Assignments Supported(%s)\n"
                      "USB r2.0 Signalling Not Used(%s)\nReceptacle Indication(%s)\n"
                      "Signalling for Transport of DisplayPort Protoco(%s)\nPort Capability(%s)\n",
                      v, ufp ? ufp : "Resrv", dfpPins ? dfpPins : "Resrv",
                      Bit(v, 7) ? "Not Required on A6-A7 or B6-B7" : "Required on A6-A7 or B6-B7",
                      Bit(v, 6) ? "Type-C Receptacle" : "Type-C Plug", signalling, kPortCapability[Bits(v, 1, 0)]);
}

QString displayPortStatus(uint32_t v)
{
    // Each bit stands alone and has wording for both states, so the text always has the same
    // lines. For 0x9A that means HPD high, multi-function preferred, adapter enabled, and
    // connection value 2, "UFP_D".
    return USB_PDText("%08X\nIRQ_HPD(%d)\nHPD Status(%s)\nExit DisplayPort Mode Request(%s)\nUSB Configuration Request(%s)\n"
                      "Multi-function Perferred(%s)\nEnabled(%s)\nPower Low(%s)\nDFP_D/UFP_D Connected(%s)\n",
                      v, Bit(v, 8), Bit(v, 7) ? "HPD_High" : "HPD_Low",
                      Bit(v, 6) ? "Request exit from DisplayPort Mode (if in DisplayPort Mode)" : "Maintain current mode",
                      Bit(v, 5) ? "Request switch to USB Configuration (if in DisplayPort Configuration)"
                                : "Maintain current configuration",
                      Bit(v, 4) ? "Multi-function preferred" : "No preference for Multi-function",
                      Bit(v, 3) ? "Adapter DisplayPort functionality is enabled and operational"
                                : "Adapter DisplayPort functionality is disabled",
                      Bit(v, 2) ? "Adapter has detected low power and disabled DisplayPort support"
                                : "Adapter is functioning normally or is disabled",
                      kConnected[Bits(v, 1, 0)]);
}

QString displayPortConfigure(uint32_t v)
{
    const char *pin = "Reserved";
    // A configuration selects a single pin assignment, so the byte is compared as a whole: 4 is
    // "C", but 0x0C, with two bits set, falls to "Reserved". The capabilities text treats the same
    // pattern differently.
    switch (Bits(v, 15, 8)) {
    case 0: pin = "De-select"; break;
    case 1: pin = "A"; break;
    case 2: pin = "B"; break;
    case 4: pin = "C"; break;
    case 8: pin = "D"; break;
    case 16: pin = "E"; break;
    case 32: pin = "F"; break;
    default: break;
    }
    // For 0x00000406 the pin byte is 4 ("C"), bits 5..2 are 1 ("DP v1.3") and bits 1..0 are 2
    // ("UFP_U as UFP_D").
    const unsigned s = Bits(v, 5, 2);
    const char *signalling = s == 0 ? "Unspecified" : s == 1 ? "DP v1.3" : s == 2 ? "Gen 2" : "Reserved";
    return USB_PDText("%08X\nConfigure UFP_U Pin Assignment(%s)\nSignaling for Transport of DisplayPort Protocol(%s)\n"
                      "Select Configuration(%s)\n",
                      v, pin, signalling, kSelect[Bits(v, 1, 0)]);
}

bool listed(const USB_PDVdmNames &names, unsigned svid)
{
    // A null list counts as empty whatever svidCount says, so the answer is false.
    for (int i = 0; names.svids && i < names.svidCount; ++i)
        if (names.svids[i] == svid)
            return true;
    return false;
}

} // namespace

QString USB_PDVdmHeaderText(uint32_t v, const USB_PDVdmNames &names)
{
    // Bit 15 has to be tested first: when it is clear the lower bits are not a structured header,
    // and just the vendor ID is decoded.
    if (!Bit(v, 15))
        return USB_PDText("%08X\nVendor ID(%04X)\nVDM Type(Unstructured VDM(0))\n", v, Bits(v, 31, 16));
    const unsigned svid = Bits(v, 31, 16);
    const char *command = kCommands[Bits(v, 4, 0)];
    // The two standard SVIDs return before the definition file is consulted, so the user's entries
    // cannot rename them.
    if (svid == 0xFF00 || svid == 0xFF01)
        return structuredHeader(v, svid == 0xFF00 ? "PD SID" : "DisplayPort", command, "Structured VDM(1)");
    // Definitions are loaded anew for each header text and nothing is kept between calls. If
    // loading or the lookup fails, control drops to the built-in text below, so a bad path costs
    // the user's names but not the detail.
    if (names.option) {
        PDVdmDefinitions defs;
        std::string svidName, commandName;
        if (defs.Load(names.path) && defs.FindHeader(v, svidName, commandName)) {
            // The two byte arrays stay in named variables because structuredHeader receives bare
            // pointers into them. An empty SVID name becomes null, which selects the form without
            // a name; an empty command name falls back to the built-in one.
            const QByteArray s = shown(svidName), c = shown(commandName);
            return structuredHeader(v, svidName.empty() ? nullptr : s.constData(),
                                    commandName.empty() ? command : c.constData(), "Structured VDM(1)");
        }
    }
    return structuredHeader(v, nullptr, command, "Structured");
}

QString USB_PDIdentityText(uint32_t v, int index, int p, int dfpType, bool cable, bool rev3)
{
    // The first three objects have fixed meanings whatever the product type is. From index 3 on,
    // the type taken from the ID Header decides the layout, so the caller must supply values from
    // the same message.
    switch (index) {
    case 0:
        return idHeader(v, cable, rev3);
    case 1:
        return USB_PDText("CERT STAT VDO(%08X)\nXID(%08X)\n", v, v);
    case 2:
        return USB_PDText("PRODUCT VDO(%08X)\nUSB Product ID(%04X)\nbcdDevice(%04X)\n", v, Bits(v, 31, 16), Bits(v, 15, 0));
    default:
        break;
    }
    // A device that names no UFP product type may still be a DFP: its DFP VDO comes first.
    if (rev3 && !cable && p == 0 && index == 3 && dfpType >= 1 && dfpType <= 3)
        return dfp(v);
    // The third product object exists here just for hubs and peripherals in the 3.x layout. For
    // product type 2 the sequence is ufp1 at index 3, the pad at index 4 and dfp at index 5.
    if (index == 5)
        return rev3 && (p == 1 || p == 2) ? dfp(v) : QString();
    if (index != 3 && index != 4)
        return {};
    // The remaining indexes are 3 and 4. An active cable uses both for different objects, so the
    // index picks the decoder. Types without a decoder give an empty text, as do types 1, 2 and 6
    // in the older layout.
    switch (p) {
    case 3:
        return passiveCable(v, rev3);
    case 4:
        return index == 3 ? activeCable1(v, rev3) : activeCable2(v);
    case 5:
        return ama(v, rev3);
    case 6:
        return rev3 ? vpd(v) : QString();
    case 1:
    case 2:
        if (!rev3)
            return {};
        return index == 3 ? ufp1(v) : USB_PDText("UFP VDO2-Pad VDO(%08X)\n", v);
    default:
        return {};
    }
}

QString USB_PDSvidText(uint32_t v)
{
    const auto part = [](unsigned s) {
        // Each object carries two SVIDs, upper half first: 0xFF011234 gives "DisplayPort(FF01)"
        // and then "1234". A zero half is still printed, as "0000".
        return s == 0xFF01 ? USB_PDText("DisplayPort(%04X)", s) : USB_PDText("%04X", s);
    };
    return USB_PDText("%08X\nVDO (SVID: %s)\nVDO (SVID: %s)\n", v, part(v >> 16).toLatin1().constData(),
                      part(v & 0xFFFF).toLatin1().constData());
}

QString USB_PDModeText(uint32_t v, int index, unsigned svid)
{
    // The DisplayPort layout applies to any index. For other SVIDs the raw value is shown under a
    // number counted from 1, so index 0 is "Mode 1".
    if (svid == 0xFF01)
        return displayPortCapabilities(v);
    return USB_PDText("%08X\nMode %d(%08X)\n", v, index + 1, v);
}

QString USB_PDOtherVdoText(uint32_t v, int k, int command, unsigned svid, const USB_PDVdmNames &names)
{
    // The SVID must match as well as the command, since these command numbers may mean something
    // else under another SVID. Commands 6 and 16 share one status layout. These tests precede the
    // definition file, so its entries cannot replace the DisplayPort texts.
    if (svid == 0xFF01 && (command == 6 || command == 16))
        return displayPortStatus(v);
    if (svid == 0xFF01 && command == 17)
        return displayPortConfigure(v);
    if (names.option) {
        PDVdmDefinitions defs;
        std::string lines;
        if (defs.Load(names.path) && defs.FindVdo(command, k, v, lines)) {
            // A description that was found but whose SVID is not in the list suppresses the text
            // entirely, without the plain line at the end. That plain line is for a disabled
            // option, a failed load or no matching definition.
            if (!listed(names, svid))
                return {};
            // The descriptions keep the line ends of the file; the text shows one line each.
            for (size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at))
                lines.erase(at, 1);
            // The lines follow the raw value, and one more line end is added after them, so a
            // description that already ends in one leaves a blank line.
            return USB_PDText("%08X\nVDO %d(%08X):\n%s\n", v, k, v, lines.c_str());
        }
    }
    return USB_PDText("%08X\nVDO %d(%08X)\n", v, k, v);
}
