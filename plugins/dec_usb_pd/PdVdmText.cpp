// The VDM header, the dispatch of a Vendor_Defined message's VDOs, Discover SVIDs and Modes, and
// the DisplayPort alternate mode's VDOs (SVID FF01h).
#include "plugins/dec_usb_pd/PdVdmText.h"

#include "plugins/dec_usb_pd/PdObjectLines.h"

#include "common/usbpd/UsbPdVdmNames.h"

#include <algorithm>

namespace pdtext {

namespace {

// Turns each 32-bit object of a Vendor_Defined message into report lines, with PdVdmState carrying
// what one object must tell the next. The first object after StartMessage is decoded by vdmHeader;
// its SVID and command are then stored and steer how vdo reads each later object. Texts come from
// three sources: built-in DisplayPort decoders, the optional description table, and a generic form
// when neither applies. SVIDs the table has named outlive the message, so objects must be passed
// in stream order with the same state.
constexpr uint32_t kDisplayPort = 0xFF01;
constexpr uint32_t kPdSid = 0xFF00;

const auto &kCommandTypes = usbpdnames::kCommandTypes;
const char *const kVersions[4] = {"1.0", "2.0", "Reserved", "Resreved"};

// Commands 16 and 17 lie past the end of kNames, which stops at 6, so they are tested first. Other
// values, such as 7 to 15, are left to NameOf's handling of an index outside the table.
const char *commandName(uint32_t c)
{
    static const char *const kNames[] = {"Reserved",  "Discover Identity", "Discover SVIDs", "Discover Modes",
                                         "Enter Mode", "Exit Mode",        "Attention"};
    if (c == 16)
        return "DisplayPort Status Update";
    if (c == 17)
        return "DisplayPort Configure";
    return NameOf(kNames, c);
}

std::string word(uint32_t w) { return Format("%08X ; ", w); }

// Splits the header into its bit fields and picks the wording by SVID. For FF01A144h the SVID is
// FF01, bit 15 marks it structured, the version field is 1, the object position 1, the command
// type 1 and the command 4 (Enter Mode). It reads the SVID from `h`, not from `st`, because the
// caller stores the new values only afterwards. `valid` is written for commands 1 and 6 alone, so
// the caller must set it beforehand.
Lines vdmHeader(uint32_t h, int kind, PdVdmState &st, bool &valid)
{
    const uint32_t command = Bits(h, 4, 0), type = Bits(h, 7, 6), svid = Bits(h, 31, 16);
    const uint32_t version = Bits(h, 14, 13), position = Bits(h, 10, 8);
    ObjectText t(st.detail);
    // Bit 15 clear means the low 15 bits have no standard layout, so this returns before the
    // ordered-set check and `valid` keeps the caller's value.
    if (!Bit(h, 15)) {
        if (!st.detail)
            return Compact(h, Format("Vendor ID(VID=%02X);Unstructured VDM(0)", svid));
        return {Format("Vendor ID(VID=%02X)", svid), "Unstructured VDM(0)",
                Format("%08X ; Available for Vendor Use(%02X)", h, Bits(h, 14, 0))};
    }
    // Discover Identity may come on SOP and SOP', Attention on SOP only.
    if (command == 1)
        valid = kind == 0 || kind == 1;
    else if (command == 6)
        valid = kind == 0;
    // The two-bit type indexes the table with no range test, so the table needs an entry for each
    // value from 0 to 3.
    const char *typeName = kCommandTypes[type];
    // DisplayPort is handled ahead of the description file, so its built-in names win and FF01h is
    // never added to describedSvids here.
    if (svid == kDisplayPort) {
        t.Line(Format("Standard or Vendor ID(%04X;%s)", svid, "DisplayPort"));
        t.Line("VDM Type=Structured VDM(1)");
        t.Line(Format("Structured VDM Version(%u)", version));
        t.Line(Format("Object Position(%u)", position));
        t.Line(Format("Command Type(%s, %u)", typeName, type));
        return t.Finish(word(h),
                        Format("SVID(%04X;%s);Structured VDM;Command Type(%s);Command(%s)", svid, "DisplayPort",
                               typeName, commandName(command)),
                        Format("Command(%s, %02X)", commandName(command), command));
    }
    if (st.table) {
        // Both buffers start empty, and an empty one after a match means the file gave no such
        // name. A missing command name falls back to the built-in one.
        char svidName[VdmTable::kNameSize] = {}, fileCommand[VdmTable::kNameSize] = {};
        if (st.table->MatchHeader(h, svidName, fileCommand, st.lookup)) {
            const std::string name = fileCommand[0] ? fileCommand : commandName(command);
            if (svidName[0]) {
                // This list is what later lets vdo() use the file's descriptions. StartMessage
                // does not clear it, hence the duplicate test and the cap: once 64 SVIDs are held,
                // a further one still gets its name in this header, but its VDOs keep the generic
                // text.
                if (st.describedSvids.size() < PdVdmState::kMaxDescribed &&
                    std::find(st.describedSvids.begin(), st.describedSvids.end(), svid) == st.describedSvids.end())
                    st.describedSvids.push_back(svid);
                t.Line(Format("SVID(%04X;%s)", svid, svidName));
                t.Line("Structured VDM(1)");
                t.Line(Format("Version(%u)", version));
                t.Line(Format("Object Position(%u)", position));
                t.Line(Format("Command Type(%s, %u)", typeName, type));
                return t.Finish(word(h),
                                Format("SVID(%04X;%s);Structured VDM;Command Type(%s);Command(%s)", svid, svidName,
                                       typeName, name.c_str()),
                                fileCommand[0] ? Format("Command(%s)", fileCommand)
                                               : Format("Command(%s, %02X)", commandName(command), command));
            }
            // The file matched the header without naming the SVID, so this header adds nothing to
            // describedSvids.
            t.Line(Format("SVID(%04X)", svid));
            t.Line("Structured VDM(1)");
            t.Line(Format("Version(%u)", version));
            t.Line(Format("Object Position(%u)", position));
            t.Line(Format("Command Type(%s)", typeName));
            return t.Finish(word(h),
                            Format("SVID(%04X);Structured VDM;Command Type(%s);Command(%s)", svid, typeName,
                                   name.c_str()),
                            Format("Command(%s)", name.c_str()));
        }
    }
    const std::string sid = svid == kPdSid ? Format("SVID(PD SID=%04X)", svid) : Format("SVID(%04X)", svid);
    t.Line(sid);
    t.Line("Structured VDM(1)");
    t.Line(Format("Version %s(%u)", kVersions[version], version));
    t.Line(Format("Object Position(%u)", position));
    t.Line(Format("Command Type(%s, %u)", typeName, type));
    return t.Finish(word(h),
                    sid + Format(";Structured VDM(1);Command Type(%s);Command(%s)", typeName, commandName(command)),
                    Format("Command(%s, %02X)", commandName(command), command));
}

// Gives one letter for a bit mask: the lowest set bit of 0 to 4 wins, so 0Ch yields "C". Bit 5
// counts only for a DFP_D mask, where it overrides the others: 24h yields "F", while 20h in a
// UFP_D mask yields "Resrv". Callers print the whole byte beside the letter.
std::string pinLetter(uint32_t byte, bool dfp)
{
    if (byte == 0)
        return "Not Supported";
    std::string text = "Resrv";
    for (int b = 0; b < 5; ++b)
        if (byte & (1u << b)) {
            text = std::string(1, char('A' + b));
            break;
        }
    if (dfp && (byte & 0x20))
        text = "F";
    return text;
}

Lines dpCapabilities(uint32_t v, bool detail)
{
    static const char *const kCapability[4] = {"Resrv", "UFP_D", "DFP_D", "UFP_D/DFP_D"};
    const char *usb2 = Bit(v, 7) ? "Not Required" : "Required";
    const char *receptacle = Bit(v, 6) ? "Type-C Receptacle" : "Type-C Plug";
    // Bit 2 takes precedence over bit 3, so with both set the text is "DP v1.3" while the detail
    // line prints the full four-bit field as 3.
    const char *signalling = Bit(v, 2) ? "DP v1.3" : Bit(v, 3) ? "USB Gen 2" : "Resrv";
    const char *capability = kCapability[Bits(v, 1, 0)];
    ObjectText t(detail);
    t.Line(Format("UFP_D Pin Assignments Supported(%s, %02X)", pinLetter(Bits(v, 23, 16), false).c_str(),
                  Bits(v, 23, 16)));
    t.Line(Format("DFP_D Pin Assignments Supported(%s, %02X)", pinLetter(Bits(v, 15, 8), true).c_str(),
                  Bits(v, 15, 8)));
    t.Line(Format("USB r2.0 Signalling(%s, %u)", usb2, Bit(v, 7)));
    t.Line(Format("Receptacle Indication(%s)", receptacle));
    t.Line(Format("Signalling for Transport of DisplayPort(%s, %u)", signalling, Bits(v, 5, 2)));
    return t.Finish(word(v),
                    Format("USB r2.0(%s);Receptacle(%s);Signalling(%s);Capability(%s)", usb2, receptacle, signalling,
                           capability),
                    Format("Port Capability(%s, %u)", capability, Bits(v, 1, 0)));
}

// For 0000009Ah, HPD is High, bits 4 and 3 give "Y" for multi-function and adapter enabled, and
// the low two bits are 2, giving "UFP_D". The single-bit values also index kNy, which relies on
// Bit() returning 0 or 1.
Lines dpStatus(uint32_t v, bool detail)
{
    static const char *const kNy[2] = {"N", "Y"};
    static const char *const kConnected[4] = {"Neither/Adapter disabled", "DFP_D", "UFP_D", "Both"};
    const char *hpd = Bit(v, 7) ? "High" : "Low";
    ObjectText t(detail);
    t.Line(Format("IRQ_HPD(%u)", Bit(v, 8)));
    t.Line(Format("HPD State(%s, %u)", hpd, Bit(v, 7)));
    t.Line(Format("Exit DisplayPort Mode Request(%s, %u)", kNy[Bit(v, 6)], Bit(v, 6)));
    t.Line(Format("USB Configuration Request(%s, %u)", Bit(v, 5) ? "Switch USB Config" : "Maintain DP", Bit(v, 5)));
    t.Line(Format("Multi-function Preferred(%s, %u)", kNy[Bit(v, 4)], Bit(v, 4)));
    t.Line(Format("DisplayPort adapter enabled(%s, %u)", kNy[Bit(v, 3)], Bit(v, 3)));
    t.Line(Format("Power Low(%s, %u)", Bit(v, 2) ? "Detected" : "Normally/Disabled", Bit(v, 2)));
    return t.Finish(word(v), Format("IRQ_HPD(%u);HPD State(%s);Exit DisplayPort(%s)", Bit(v, 8), hpd, kNy[Bit(v, 6)]),
                    Format("DFP_D/UFP_D Connected(%s, %u)", kConnected[Bits(v, 1, 0)], Bits(v, 1, 0)));
}

Lines dpConfigure(uint32_t v, bool detail)
{
    static const char *const kSelect[4] = {"USB", "UFP_U as DFP_D", "UFP_U as UFP_D", "Resrv"};
    static const char *const kSignalling[3] = {"Unspecified", "DP v1.3", "Gen 2"};
    const uint32_t pins = Bits(v, 15, 8);
    const char *pin = "Resrv";
    static const struct { uint32_t byte; const char *name; } kPins[] = {
        {0x00, "De-select"}, {0x01, "A"}, {0x02, "B"}, {0x04, "C"}, {0x08, "D"}, {0x10, "E"}, {0x20, "F"}};
    // The byte must equal an entry exactly, unlike in pinLetter: 04h gives "C", but 0Ch matches
    // nothing and stays "Resrv". Zero has its own meaning here, "De-select".
    for (const auto &p : kPins)
        if (p.byte == pins)
            pin = p.name;
    // The four-bit field is used as a number, not as flags: 1 is "DP v1.3", 2 is "Gen 2", and 3 or
    // above falls back to "Resrv".
    const char *signalling = NameOf(kSignalling, Bits(v, 5, 2), "Resrv");
    const char *select = kSelect[Bits(v, 1, 0)];
    ObjectText t(detail);
    t.Line(Format("Config UFP_U Pin Assignment(%s, %02X)", pin, pins));
    t.Line(Format("Signaling for Transport of DisplayPort Protocol(%s, %u)", signalling, Bits(v, 5, 2)));
    return t.Finish(word(v), Format("Signalling(%s);Select Configuration(%s)", signalling, select),
                    Format("Select Configuration(%s, %u)", select, Bits(v, 1, 0)));
}

// Chooses the decoder from the command and SVID saved from the header. The order of tests matters:
// the discovery commands are taken first whatever the SVID, then the DisplayPort commands, then
// the description file, and last the generic line that takes whatever remains.
Lines vdo(uint32_t w, PdVdmState &st)
{
    const uint32_t c = st.command, s = st.svid;
    const int n = st.vdoCounter;
    if (c == 1)
        return FormatIdentityVdo(w, n, st);
    if (c == 2) {
        // One VDO packs two SVIDs, the upper half first: FF018087h holds FF01 and then 8087. In
        // the detail form each gets a line, and the raw word goes on the last.
        const uint32_t high = Bits(w, 31, 16), low = Bits(w, 15, 0);
        auto form = [](uint32_t id) {
            return id == kDisplayPort ? Format("(SVID:DisplayPort(%04X))", id) : Format("(SVID:%04X)", id);
        };
        if (!st.detail)
            return {word(w) + Format("VDO%d", n) + form(high)};
        return {"VDO" + form(high), word(w) + "VDO" + form(low)};
    }
    if (c == 3) {
        if (s == kDisplayPort)
            return dpCapabilities(w, st.detail);
        // The counter is 0 for the first VDO after the header, so adding one makes the first mode
        // print as Mode1.
        return {word(w) + Format("Mode%d(%08X)", n + 1, w)};
    }
    // Attention (6) carries the same status layout as Status Update (16), so both share one
    // decoder.
    if (s == kDisplayPort && (c == 16 || c == 6))
        return dpStatus(w, st.detail);
    if (s == kDisplayPort && c == 17)
        return dpConfigure(w, st.detail);
    if (st.table) {
        char description[VdmTable::kDescriptionSize] = {};
        // A description is used only if the file also named this SVID in some header so far;
        // otherwise the generic line below is printed.
        if (st.table->DescribeVdo(c, n, w, st.lookup, description) &&
            std::find(st.describedSvids.begin(), st.describedSvids.end(), s) != st.describedSvids.end())
            return {word(w) + Format("VDO%d(%04X):%s", n + 1, w, description)};
    }
    return {word(w) + Format("VDO%d(%04X)", n + 1, w)};
}

} // namespace

// Adds to whatever `text` already holds, in ascending bit order: 5 appends entries 0 and 2. Bits
// above 3 are ignored, so the caller need not mask them.
void AppendUsbCapabilities(std::string &text, uint32_t bits)
{
    for (int b = 0; b < 4; ++b)
        if (bits & (1u << b))
            text += usbpdnames::kUsbCapabilities[b];
}

} // namespace pdtext

// The headerSeen flag decides whether `w` is a header or a VDO, so StartMessage must run before
// each message; without it the next header would be read as one more VDO of the previous message.
std::vector<std::string> DescribeVdmObject(uint32_t w, int kind, PdVdmState &st, bool &invalidSignaling)
{
    using namespace pdtext;
    if (!st.headerSeen) {
        st.headerSeen = true;
        bool valid = true;
        Lines lines = vdmHeader(w, kind, st, valid);
        invalidSignaling = !valid;
        // Saved for the VDOs that follow, which carry neither SVID nor command of their own.
        st.svid = Bits(w, 31, 16);
        st.command = Bits(w, 4, 0);
        st.commandType = Bits(w, 7, 6);
        st.vdoCounter = 0;
        return lines;
    }
    // The ordered-set verdict is given on the header call only; each VDO call resets it to false.
    invalidSignaling = false;
    Lines lines = vdo(w, st);
    // Counted after the text is built, so vdo() sees a zero-based index.
    ++st.vdoCounter;
    return lines;
}
