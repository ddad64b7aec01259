/*
 * Supplies the tables and wording with which the smart-card report explains bytes, and keeps no
 * state between calls. Instruction lookups go through find over one table, which gives the name,
 * the purpose and the role of P3, so these cannot disagree about an instruction. ExplainParameter
 * and ExplainStatusWord2 split a byte into its bit fields, fetch phrases from the small local
 * functions and put the result together with Format. Lookups return pointers to constant strings,
 * or null where the table has no text, while composed texts are returned as std::string.
 */
#include "plugins/dec_smartcard/CardVocabulary.h"

#include <cstdarg>
#include <cstdio>

namespace CardVocabulary {

namespace {

// Fi and Di as the report gives them; 0 marks a reserved code (Di code 7 included).
const int kFi[16] = {372, 372, 558, 744, 1116, 1488, 1860, 0, 0, 512, 768, 1024, 1536, 2048, 0, 0};
// The index is the low nibble of TA1: code 5 gives 16, code 8 gives 12, and 0 stands for a
// reserved code, as in kFi.
const int kDi[16] = {0, 1, 2, 4, 8, 16, 32, 0, 12, 20, 0, 0, 0, 0, 0, 0};

// What the length byte of an instruction announces: Lc counts bytes sent to the card, Le bytes the
// card returns, and None makes neither IsCommandDataIns nor IsResponseDataIns true.
enum class P3 { None, Lc, Le };

// One row of the instruction table. Name and purpose may be null independently of p3, which still
// applies.
struct Instruction {
    int ins;
    const char *name;
    const char *purpose;
    P3 p3;
};

// The p3 column steers the parser as well as the wording: it decides whether the bytes after P3
// are read as data or as a status word. Keep each ins unique, since find returns the first match
// and a second row would never be reached.
const Instruction kInstructions[] = {
    {0x20, "VERIFY", "compare presented PIN/secret with the reference data", P3::Lc},
    {0x24, "CHANGE REFERENCE DATA", "change a reference PIN/secret stored in the card", P3::Lc},
    {0x2C, "RESET RETRY COUNTER", "unblock and reset a PIN's retry counter", P3::Lc},
    {0x46, "GENERATE ASYMMETRIC KEY PAIR", "compute an asymmetric key pair on the card", P3::None},
    {0x70, "MANAGE CHANNEL", "open or close a logical channel", P3::None},
    {0x82, "EXTERNAL AUTHENTICATE", "verify a host-computed cryptogram against the card's key", P3::Lc},
    {0x84, "GET CHALLENGE", "card returns Le random bytes for cryptogram challenge", P3::Le},
    {0x88, "INTERNAL AUTHENTICATE", "card returns a cryptogram computed over host-supplied data", P3::None},
    {0xA4, "SELECT FILE", "navigate to an EF/DF/MF using FID, AID or path", P3::Lc},
    {0xB0, "READ BINARY", "read raw bytes from a transparent EF at the given offset", P3::Le},
    {0xB2, "READ RECORD", "read a record from a structured EF", P3::Le},
    {0xC0, "GET RESPONSE", "fetch the response APDU buffered after a previous T=0 command", P3::Le},
    {0xC2, "ENVELOPE", "send a chained envelope-wrapped command", P3::None},
    {0xCA, "GET DATA", "retrieve a primitive data object identified by tag in P1-P2", P3::Le},
    {0xCB, "GET DATA (odd INS)", nullptr, P3::Le},
    {0xD0, "WRITE BINARY", "write bytes to a transparent EF (one-shot, no erase)", P3::Lc},
    {0xD2, "WRITE RECORD", "write a record into a structured EF", P3::Lc},
    {0xD6, "UPDATE BINARY", "update bytes of a transparent EF at the given offset", P3::Lc},
    {0xDA, "PUT DATA", "store a data object identified by tag", P3::Lc},
    {0xDB, nullptr, nullptr, P3::Lc},
    {0xDC, "UPDATE RECORD", "update a record in a structured EF", P3::Lc},
    {0xE0, "CREATE FILE", "create a new file in the current DF", P3::Lc},
    {0xE2, "APPEND RECORD", "append a new record to a cyclic/linear EF", P3::Lc},
    {0xE4, "DELETE FILE", "remove a file from the file system", P3::Lc},
};

// Linear search through the table. The result points into static data, so it stays valid, and it
// is null for an unlisted instruction; callers have to test for that.
const Instruction *find(int ins)
{
    for (const Instruction &i : kInstructions)
        if (i.ins == ins)
            return &i;
    return nullptr;
}

// Expects the whole P1 of SELECT FILE, not a masked part, so a value such as 0x05 falls through to
// the reserved text.
const char *selectMethod(int p1)
{
    switch (p1) {
    case 0x00: return "Select MF, DF or EF by File-ID (or implicit when data field is empty)";
    case 0x01: return "Select child DF by File-ID";
    case 0x02: return "Select child EF by File-ID";
    case 0x03: return "Select parent DF of the current DF";
    case 0x04: return "Select DF by DF-name / Application Identifier (AID)";
    case 0x08: return "Select by path from the Master File (absolute path)";
    case 0x09: return "Select by path from the current DF (relative path)";
    default: return "reserved or proprietary selection method";
    }
}

const char *selectFormat(int f)
{
    switch (f) {
    case 0x0: return "return File Control Information (FCI), optional template";
    case 0x4: return "return File Management Data (FMD) template (62'XX')";
    case 0x8: return "return File Control Parameters (FCP) template (64'XX')";
    case 0xC: return "no response data";
    default: return "proprietary";
    }
}

// Expects the low three bits of P2. Modes 0, 1 and 7 have no case and get the general text.
const char *recordMode(int m)
{
    switch (m) {
    case 2: return "select next record relative to current pointer";
    case 3: return "select previous record relative to current pointer";
    case 4: return "P1 is an absolute record number";
    case 5: return "read all records from P1 to the last";
    case 6: return "read all records from the last back to P1";
    default: return "proprietary record addressing";
    }
}

// Indexed by bits 5 and 4 of the P2 of SELECT FILE; the caller masks with 3, which keeps the index
// inside the four entries.
const char *const kOccurrence[4] = {"first or only occurrence", "last occurrence", "next occurrence",
                                    "previous occurrence"};

// Details for SW1=0x6A, the status whose second byte has a list of its own. An SW2 without a case
// gets the general parameter error.
const char *sw2After6A(int sw2)
{
    switch (sw2) {
    case 0x80: return "Incorrect parameters in command data field";
    case 0x81: return "Function not supported by the card / file";
    case 0x82: return "File or application not found";
    case 0x83: return "Record not found";
    case 0x84: return "Not enough memory space in the file";
    case 0x85: return "Lc inconsistent with TLV structure of the data field";
    case 0x86: return "Incorrect parameters P1-P2";
    case 0x87: return "Lc inconsistent with P1-P2";
    case 0x88: return "Reference data (PIN/key) not found";
    case 0x89: return "File already exists";
    case 0x8A: return "DF name already exists";
    default: return "Wrong parameters checking error (P1-P2 / data field)";
    }
}

} // namespace

// Formats into a fixed buffer and returns a copy. Arguments must match the format string, and a %s
// argument must not be null, which is why callers replace or test missing names first.
std::string Format(const char *f, ...)
{
    char text[640];
    va_list args;
    va_start(args, f);
    // Writes at most 639 characters and the terminating zero, so a longer text is cut off and not
    // rejected; the returned length is not needed for that.
    std::vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

// The mask keeps the index within the 16 entries for any int; a caller passing a whole byte would
// get the entry of its low nibble.
int Fi(int code) { return kFi[code & 15]; }
int Di(int code) { return kDi[code & 15]; }

const char *ProtocolType(int t)
{
    switch (t) {
    case 0: return "character-oriented";
    case 1: return "block-oriented";
    case 14: return "non-ISO (proprietary)";
    default: return "RFU";
    }
}

// Null covers two cases, an unlisted instruction and a listed one without a name such as 0xDB.
const char *InsName(int ins)
{
    const Instruction *i = find(ins);
    return i ? i->name : nullptr;
}

const char *InsPurpose(int ins)
{
    const Instruction *i = find(ins);
    return i ? i->purpose : nullptr;
}

// False for an unlisted instruction, so its P3 is not taken as a length. As an instruction has a
// single P3 role, this and IsResponseDataIns are never both true.
bool IsCommandDataIns(int ins)
{
    const Instruction *i = find(ins);
    return i && i->p3 == P3::Lc;
}

bool IsResponseDataIns(int ins)
{
    const Instruction *i = find(ins);
    return i && i->p3 == P3::Le;
}

// Chooses the layout by instruction first and by parameter second. n is 1 for P1, and the branches
// that differ treat any other value as P2. Value is expected to be a single byte.
std::string ExplainParameter(int ins, int n, int value)
{
    const char *insName = InsName(ins);
    // The name goes into %s below, so null is replaced by a plain word; 0xDB and unlisted
    // instructions then read "command command-specific parameter".
    const char *name = insName ? insName : "command";
    switch (ins) {
    case 0x20:
    case 0x24:
    case 0x2C:
        if (n == 1)
            return Format("Parameter 1 P1=0x%02X - %s action qualifier (00=verify/change current PIN, 01=verify "
                          "new PIN, etc.)",
                          value, name);
        // Bit 7 selects the scope and the low five bits the number: P2=0x81 is specific reference
        // data, number 1.
        return Format("Parameter 2 P2=0x%02X - %s reference selector\n[7] scope=%d - %s\n[4:0] reference "
                      "number=%d - which PIN/key in the card",
                      value, name, (value >> 7) & 1,
                      (value & 0x80) ? "specific reference data" : "global reference data", value & 0x1F);
    case 0xA4:
        if (n == 1)
            return Format("Parameter 1 P1=0x%02X - %s selection method\nMethod: %s", value, name,
                          selectMethod(value));
        // P2=0x0C splits into occurrence 0, the first or only one, and return format 0xC, no
        // response data.
        return Format("Parameter 2 P2=0x%02X - %s response options\n[5:4] file occurrence=%d - %s\n[3:0] return "
                      "format=0x%X - %s",
                      value, name, (value >> 4) & 3, kOccurrence[(value >> 4) & 3], value & 15,
                      selectFormat(value & 15));
    case 0xB0:
    case 0xD0:
    case 0xD6:
        // Bit 7 of P1 chooses between two meanings, so it is tested before the offset is read.
        // With it clear, P1=0x12 and P2=0x34 address offset 0x1234.
        if (n == 1 && !(value & 0x80))
            return Format("Parameter 1 P1=0x%02X - %s offset addressing\n[7] mode=0 - current EF mode\n[6:0] "
                          "offset high 7 bits = 0x%02X (full offset is P1 || P2)",
                          value, name, value & 0x7F);
        // Bit 7 is set here, since the branch above took the other case. P1=0x81 therefore names
        // the file with short identifier 1 and carries no offset bits.
        if (n == 1)
            return Format("Parameter 1 P1=0x%02X - %s offset addressing\n[7] mode=1 - short-EF mode\n[4:0] "
                          "SFI=%d - Short File Identifier (offset high byte is in P2 only)",
                          value, name, value & 0x1F);
        return Format("Parameter 2 P2=0x%02X - %s offset low byte (combined with P1 forms the byte offset into "
                      "the EF)",
                      value, name);
    case 0xB2:
    case 0xD2:
    case 0xDC:
    case 0xE2:
        if (n == 1)
            return Format("Parameter 1 P1=0x%02X - %s record number (1..254; 0x00 means use the current record "
                          "pointer)",
                          value, name);
        // The upper five bits are the file and the lower three the mode: P2=0x0C gives SFI=1 and
        // mode 4, where P1 is an absolute record number.
        return Format("Parameter 2 P2=0x%02X - %s record addressing\n[7:3] SFI=%d\n[2:0] mode=0x%X - %s", value,
                      name, (value >> 3) & 0x1F, value & 7, recordMode(value & 7));
    // The two parameters form one 16-bit tag, P1 the high byte and P2 the low one, so one text
    // serves both.
    case 0xCA:
    case 0xDA:
        return Format("Parameter %d P%d=0x%02X - %s byte %s of the Data Object Tag identifying the object to "
                      "read/write",
                      n, n, value, name, n == 1 ? "high" : "low");
    default:
        return Format("Parameter %d P%d=0x%02X - %s command-specific parameter", n, n, value, name);
    }
}

// Explains SW1 before SW2 is known, so the texts refer to SW2 where the detail lies there.
const char *StatusWord1Meaning(int sw1)
{
    switch (sw1) {
    case 0x90: return "Normal completion - command processed successfully (SW2 carries proprietary qualifier)";
    case 0x61:
        return "Normal completion with more response data available - host should issue GET RESPONSE using "
               "Le=SW2";
    case 0x6C: return "Wrong Le - card indicates the correct Le value in SW2; host should re-send with adjusted Le";
    case 0x62: return "Warning - non-volatile memory unchanged (e.g. end of file reached, file deactivated)";
    case 0x63: return "Warning - non-volatile memory changed (e.g. verification failed but counter updated)";
    case 0x64: return "Execution error - non-volatile memory unchanged (transient failure)";
    case 0x65: return "Execution error - non-volatile memory changed (partial update may have occurred)";
    case 0x66: return "Security-related issue (specific cause in SW2)";
    case 0x67: return "Wrong length (Lc or Le is incorrect)";
    case 0x68: return "Class byte function not supported (specific cause in SW2)";
    case 0x69: return "Command not allowed (specific cause in SW2)";
    case 0x6A: return "Wrong parameters P1-P2 / data field (specific cause in SW2)";
    case 0x6B: return "Wrong parameters P1-P2 (offset outside EF, etc.)";
    case 0x6D: return "Instruction code (INS) not supported or invalid";
    case 0x6E: return "Class byte (CLA) not supported";
    case 0x6F: return "No precise diagnosis available (catch-all error)";
    // 0x90 has its own case above, so the class test here catches 0x91 to 0x9F; other values are
    // left as card-specific.
    default: return (sw1 & 0xF0) == 0x90 ? "Normal completion (proprietary SW1=9XYZ class)" : "Card-specific status";
    }
}

// Needs the SW1 received just before, because the same SW2 means different things after different
// first bytes.
std::string ExplainStatusWord2(int sw1, int sw2)
{
    // A length byte of 0 stands for 256. SW=0x6100 thus reports 256 bytes, while the text for 0x61
    // still gives Le=0, the value to be sent.
    const int n = sw2 == 0 ? 256 : sw2;
    std::string meaning;
    switch (sw1) {
    case 0x61:
        meaning = Format("Normal end with %d byte%s of response data still available - host should issue GET "
                         "RESPONSE Le=%d",
                         n, Plural(sw2), sw2);
        break;
    case 0x62: meaning = "Warning processing - state of non-volatile memory unchanged"; break;
    case 0x63:
        // A high nibble of 0xC marks a retry counter in the low nibble: SW=0x63C3 means three
        // attempts remain, and 0x63C0 none.
        meaning = (sw2 & 0xF0) == 0xC0
                      ? Format("Warning - verification failed, %d retry attempt(s) remaining for the reference data",
                               sw2 & 15)
                      : "Warning processing - state of non-volatile memory changed";
        break;
    case 0x64: meaning = "Execution error - state of non-volatile memory unchanged"; break;
    case 0x65: meaning = "Execution error - state of non-volatile memory changed"; break;
    case 0x6A: meaning = sw2After6A(sw2); break;
    case 0x6B: meaning = "Wrong parameters P1-P2"; break;
    case 0x6C:
        meaning = Format("Wrong Le field - card indicates correct Le is %d byte%s; resend with adjusted Le", n,
                         Plural(sw2));
        break;
    case 0x6D: meaning = "Instruction code (INS) not supported or invalid"; break;
    case 0x6E: meaning = "Class byte (CLA) not supported"; break;
    case 0x6F: meaning = "No precise diagnosis available"; break;
    case 0x90:
        meaning = sw2 == 0 ? "Normal end of command, no further qualification" : "Normal completion (proprietary qualifier)";
        break;
    default: meaning = "Card-specific status"; break;
    }
    // The inner text passes through Format again, so the limit of 639 characters covers heading
    // and meaning together. c_str() is needed because a std::string cannot go through the variable
    // arguments.
    return Format("Status Word 2 SW2=0x%02X - combined SW=0x%02X%02X\nMeaning: %s", sw2, sw1, sw2, meaning.c_str());
}

} // namespace CardVocabulary
