/*
 * Explains smart-card bytes one at a time with a state machine whose position is the member state.
 * Explain switches on that state, builds the text for the byte and sets the state for the next
 * one. During the answer-to-reset, T0 and the TD bytes load the four presence flags and
 * nextInterfaceByte turns them into the next state. In the command phase, ins and p3 are
 * remembered because the parameter, length and data texts depend on them. Bytes must therefore
 * arrive in order, after a Reset or StartAt. Tables and longer wordings come from CardVocabulary.
 */
#include "plugins/dec_smartcard/CardParseState.h"

#include "plugins/dec_smartcard/CardVocabulary.h"


using namespace CardVocabulary;

// The order matches the State values 0 to 15, so an index into this array is also the state
// StartAt enters. kSW2 (16) has no name, because it needs the sw1 of the byte before it.
const char *const kInitStateNames[16] = {"Reset",    "ATR.TS",   "ATR.T0",   "ATR.TA1",  "ATR.TB1",  "ATR.TC1",
                                         "ATR.TD1",  "ATR.Hist", "ATR.TCK",  "APDU.CLA", "APDU.INS", "APDU.P1",
                                         "APDU.P2",  "APDU.P3",  "APDU.Data", "APDU.SW1"};

namespace {

const char *presence(bool on) { return on ? "present" : "absent"; }
// Control bytes become '.', so a raw 0x0A cannot add a false line to a text whose lines are
// separated by '\n'.
char printable(uint8_t b) { return b >= 0x20 && b <= 0x7E ? char(b) : '.'; }

} // namespace

// Starts the machine in the middle of an exchange by filling in what the skipped bytes would have
// set. Starting at P1, P2 or P3 leaves ins at 0, which is not in the instruction table, so the
// parameters get general wording and P3 leads straight to SW1.
void CardParseState::StartAt(int index)
{
    if (index < 0 || index > 15)
        return;
    // Clears every field, autoInverse included, so a caller that wants autoInverse must set it
    // after this call.
    Reset();
    state = index;
    // Marks just the chosen byte as present in group 1. Starting at TB1, for example,
    // nextInterfaceByte finds no further flag, no historical bytes and no TCK due, and goes on to
    // CLA. Starting at TD1, the byte itself loads the flags of group 2.
    if (index >= kTA && index <= kTD) {
        group = 1;
        ta = index == kTA;
        tb = index == kTB;
        tc = index == kTC;
        td = index == kTD;
    }
    if (index == kHistorical)
        historicalCount = historicalLeft = 15; // both, so the first reads "#0 of 15"
    // A negative count means the length is unknown; Explain then stays in kData until the state is
    // reset from outside.
    if (index == kData)
        dataLeft = -1;
}

// Picks the next ATR state from what is still pending: the interface bytes of the current group in
// the order TA, TB, TC, TD, then the historical bytes, then TCK, then the first command. Callers
// must clear the flag of the byte just explained first, or the same state would be chosen again.
void CardParseState::nextInterfaceByte()
{
    if (ta)
        state = kTA;
    else if (tb)
        state = kTB;
    else if (tc)
        state = kTC;
    else if (td)
        state = kTD;
    else if (historicalLeft > 0)
        state = kHistorical;
    else if (tckDue)
        state = kTCK;
    else
        state = kCLA;
}

// Call it once per received byte, since each call in a known state consumes the byte. Cases that
// number bytes or groups build their text before changing the counters, so the text shows the
// position of this byte and not of the next.
std::string CardParseState::Explain(uint8_t b)
{
    std::string text;
    switch (state) {
    case kReset:
    case kTS:
        if (b == 0x3B)
            text = "Initial Character TS=0x3B - Direct Convention (logic 1 = high level, byte sent LSB first, even "
                   "parity)";
        else if (b == 0x3F && autoInverse)
            text = "Initial Character TS=0x3F - Inverse Convention (logic 1 = low level, byte sent MSB first, even "
                   "parity)\n  >> Auto-detected from raw 0x03 on the wire. Hex column values are corrected, but for "
                   "the Parity column to read 'OK' you should also tick 'Invert Bits' in the dialog (this flips "
                   "VoUart's parity expectation from EVEN to ODD to match the wire-level encoding).";
        else if (b == 0x3F)
            text = "Initial Character TS=0x3F - Inverse Convention (logic 1 = low level, byte sent MSB first, even "
                   "parity)";
        else
            text = Format("Initial Character TS=0x%02X - INVALID TS value\n  Expected: 0x3B (Direct Convention) or "
                          "0x3F (Inverse Convention)\n  Likely causes: (a) capture started mid-stream so this byte "
                          "is actually CLA/INS/data, not TS; (b) RST edge was missed and the state machine "
                          "misaligned. Try setting the dialog's 'Initial State' to APDU.CLA, or lower the Reset "
                          "Timeout so the auto-reset realigns.",
                          b);
        // An invalid TS moves on to T0 as well; the machine does not search for a valid start.
        state = kT0;
        break;
    case kT0: {
        group = 1;
        // The historical bytes come after all interface groups, so the count is kept here until
        // nextInterfaceByte finds no flag left. T0=0x95 sets ta and td and K=5: TA1 and TD1
        // follow, then, if TD1 is 0x00, five historical bytes.
        historicalCount = historicalLeft = b & 15;
        ta = b & 0x10;
        tb = b & 0x20;
        tc = b & 0x40;
        td = b & 0x80;
        text = Format("Format Byte T0=0x%02X - announces ATR interface bytes presence and historical-byte "
                      "count\n[7:4] Y1=0x%X - presence map: TA1=%s, TB1=%s, TC1=%s, TD1=%s\n[3:0] K=%d - %d "
                      "historical byte%s follow the interface bytes",
                      b, b >> 4, presence(ta), presence(tb), presence(tc), presence(td), b & 15, b & 15,
                      Plural(b & 15));
        nextInterfaceByte();
        break;
    }
    case kTA:
        if (group == 1) {
            // Both nibbles index the tables, and 0 marks a reserved code. TA1=0x95 gives Fi(9)=512
            // and Di(5)=16.
            const int fi = Fi(b >> 4), di = Di(b & 15);
            text = Format("Global Interface TA1=0x%02X - clock-rate (Fi) and baud-rate (Di) adjustment\n[7:4] "
                          "FI=0x%X -> Fi=%d clock cycles per ETU (%s)\n[3:0] DI=0x%X -> Di=%d baud-rate adjustment "
                          "factor (%s)",
                          b, b >> 4, fi, fi > 0 ? "ISO 7816-3 Table 7" : "RFU/invalid", b & 15, di,
                          di > 0 ? "ISO 7816-3 Table 8" : "RFU/invalid");
        } else if (group == 2) {
            text = Format("Specific Mode Byte TA2=0x%02X - sent only when card enters specific mode without "
                          "PPS\n[4] mode=%d - %s\n[3:0] T=%d - protocol forced to T=%d",
                          b, (b >> 4) & 1, (b & 0x10) ? "implicit (parameters from TA1)" : "explicit/defined-by-interface",
                          b & 15, b & 15);
        } else {
            text = Format("Interface Byte TA%d=0x%02X - T-protocol specific (see TDi for the T value that selected "
                          "this group)",
                          group, b);
        }
        // The flag has to go before the call, otherwise nextInterfaceByte would return to kTA.
        ta = false;
        nextInterfaceByte();
        break;
    case kTB:
        // From group 3 on the byte is read as T=1 timing: TB3=0x45 gives BWI=4 and CWI=5, which
        // the formulas in the text turn into 2^4 * 960 + 11 = 15371 ETU and 2^5 + 11 = 43 ETU.
        if (group == 1)
            text = Format("Global Interface TB1=0x%02X - deprecated VPP signalling, retained for compatibility\n[6:5] "
                          "II=%d - programming current indicator\n[4:0] PI1=%d - programming voltage indicator "
                          "(0x00 means VPP is not connected on the card)",
                          b, (b >> 5) & 3, b & 0x1F);
        else if (group == 2)
            text = Format("Global Interface TB2=0x%02X - PI2 (programming voltage value, overrides TB1 PI1 when "
                          "present)",
                          b);
        else
            text = Format("Interface Byte TB%d=0x%02X - T=1 timing parameters\n[7:4] BWI=%d - Block Waiting Integer "
                          "(BWT = 2^BWI * 960 + 11 ETU)\n[3:0] CWI=%d - Character Waiting Integer (CWT = 2^CWI + 11 "
                          "ETU)",
                          group, b, b >> 4, b & 15);
        tb = false;
        nextInterfaceByte();
        break;
    case kTC:
        if (group == 1)
            text = Format("Global Interface TC1=0x%02X - N=%d (Extra Guard Time in ETUs added between consecutive "
                          "characters sent from card to interface; 0xFF means minimum delay)",
                          b, b);
        else if (group == 2 || b <= 1)
            text = Format("Interface Byte TC%d=0x%02X - T=1 error detection\n[7:1] reserved=0\n[0] redundancy "
                          "code=%d - %s",
                          group, b, b & 1, (b & 1) ? "CRC (2 bytes)" : "LRC (1 byte)");
        else
            text = Format("Interface Byte TC%d=0x%02X - protocol-specific (see TDi for the T value selecting this "
                          "group)",
                          group, b);
        tc = false;
        nextInterfaceByte();
        break;
    case kTD: {
        const int t = b & 15, next = group + 1;
        // Only ever set, never cleared here: one protocol other than T=0 makes TCK due even if a
        // later TD announces T=0 again.
        if (t != 0)
            tckDue = true;
        text = Format("Structural Interface TD%d=0x%02X - announces next interface group and the protocol it "
                      "describes\n[7:4] Y%d=0x%X - next group: TA%d=%s, TB%d=%s, TC%d=%s, TD%d=%s\n[3:0] T=%d - "
                      "protocol T=%d (%s)",
                      group, b, next, b >> 4, next, presence(b & 0x10), next, presence(b & 0x20), next,
                      presence(b & 0x40), next, presence(b & 0x80), t, t, ProtocolType(t));
        // The flags now describe the new group, and the old td is overwritten with them, so no
        // separate clearing is needed. TD1=0x80 leads straight to TD2; TD2=0x31 then makes TCK due
        // and announces TA3 and TB3.
        group = next;
        ta = b & 0x10;
        tb = b & 0x20;
        tc = b & 0x40;
        td = b & 0x80;
        nextInterfaceByte();
        break;
    }
    case kHistorical:
        text = Format("Historical Byte #%d of %d = 0x%02X (ASCII '%c') - card/manufacturer-specific information "
                      "(not interpreted by ISO 7816 base spec)",
                      historicalCount - historicalLeft, historicalCount, b, printable(b));
        // The text above counts from 0, so with K=5 the bytes read #0 to #4. After the last one
        // TCK follows if it is due, otherwise the first command.
        if (--historicalLeft <= 0) {
            historicalLeft = 0;
            state = tckDue ? kTCK : kCLA;
        }
        break;
    case kTCK:
        text = Format("Check Character TCK=0x%02X - XOR of every ATR byte from T0 through the last historical byte; "
                      "card sends TCK only when at least one protocol other than T=0 is indicated; XOR of T0..TCK "
                      "should equal 0",
                      b);
        state = kCLA;
        break;
    case kCLA: {
        // Indexed by the top two bits of CLA; b is 8 bits wide, so b >> 6 stays within 0 to 3.
        static const char *const classes[4] = {"ISO 7816 inter-industry", "ISO 7816 inter-industry",
                                               "reserved for future use", "proprietary"};
        text = Format("Class Byte CLA=0x%02X - start of a new APDU command header\n[7:6] class=%d - %s\n[5] "
                      "command-chaining bit=%d - %s\n[4:3] secure-messaging indicator=%d\n[1:0] logical channel=%d",
                      b, b >> 6, classes[b >> 6], (b >> 5) & 1,
                      (b & 0x20) ? "more commands chained" : "last command in chain", (b >> 3) & 3, b & 3);
        cla = b;
        state = kINS;
        break;
    }
    case kINS: {
        const char *name = InsName(b);
        const char *purpose = InsPurpose(b);
        // A table entry may lack a purpose (0xCB) or even a name (0xDB); an entry without a name
        // gets the same text as an unlisted instruction.
        if (name && purpose)
            text = Format("Instruction Byte INS=0x%02X - %s\nPurpose: %s", b, name, purpose);
        else if (name)
            text = Format("Instruction Byte INS=0x%02X - %s", b, name);
        else
            text = Format("Instruction Byte INS=0x%02X - card-/application-specific instruction (not in ISO 7816-4 "
                          "standard set)",
                          b);
        // Kept for the rest of the command: it selects the P1 and P2 texts, decides what P3 means
        // and appears in the data texts.
        ins = b;
        state = kP1;
        break;
    }
    case kP1:
        text = ExplainParameter(ins, 1, b);
        state = kP2;
        break;
    case kP2:
        text = ExplainParameter(ins, 2, b);
        state = kP3;
        break;
    case kP3:
        p3 = b;
        // The test for b > 0 matters because kData consumes a byte before it checks the count;
        // with Lc=0 it would take the first status byte for data.
        if (IsCommandDataIns(ins) && b > 0) {
            text = Format("Length Byte Lc=0x%02X = %d decimal - %d byte%s of command data follow in the data field",
                          b, b, b, Plural(b));
            commandData = true;
            dataLeft = b;
            state = kData;
        } else if (IsResponseDataIns(ins) && b > 0) {
            text = Format("Length Byte Le=0x%02X = %d decimal - host expects up to %d byte%s of response data (value "
                          "0 would mean 256)",
                          b, b, b, Plural(b));
            commandData = false;
            dataLeft = b;
            state = kData;
        } else {
            text = Format("Length Byte P3=0x%02X - no command/response data for this INS (case-1 APDU)", b);
            state = kSW1;
        }
        break;
    case kData:
        // Has to be tested before the countdown below, which would otherwise treat the negative
        // count as finished and move on to SW1.
        if (dataLeft < 0) {
            text = Format("Data byte 0x%02X (ASCII '%c') - unknown-length APDU data; parser stays in this state until "
                          "RST or idle timeout resets it",
                          b, printable(b));
            break;
        }
        // p3 stays fixed while dataLeft falls, so their difference is a position counted from 0:
        // with P3=0x02 the bytes read #0 and #1, and then SW1 is expected.
        text = commandData ? Format("Command Data byte #%d of %d = 0x%02X (ASCII '%c') - host -> card payload for "
                                    "INS=0x%02X",
                                    p3 - dataLeft, p3, b, printable(b), ins)
                           : Format("Response Data byte #%d of %d = 0x%02X (ASCII '%c') - card -> host payload for "
                                    "INS=0x%02X",
                                    p3 - dataLeft, p3, b, printable(b), ins);
        if (--dataLeft <= 0)
            state = kSW1;
        break;
    case kSW1:
        // Kept because SW2 can only be explained together with it.
        sw1 = b;
        text = Format("Status Word 1 SW1=0x%02X - high-byte of the 16-bit completion code\nMeaning: %s", b,
                      StatusWord1Meaning(b));
        state = kSW2;
        break;
    case kSW2:
        text = ExplainStatusWord2(sw1, b);
        // The status word closes the command, so the next byte is read as the CLA of a new one.
        state = kCLA;
        break;
    default:
        break;
    }
    // Format already stops at 639 characters; this applies the same limit to the texts assigned
    // directly as literals.
    if (text.size() > 639)
        text.resize(639);
    return text;
}
