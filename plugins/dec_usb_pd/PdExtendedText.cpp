/*
 * Turns the data block of a USB Power Delivery extended message into text lines, fed one byte at a
 * time. Start sets the reader up for one message, and Feed passes each byte to the layout for the
 * message type. A layout either gathers bytes until a field is whole and emits its line, or builds
 * up a longer text that Feed hands out when the line is complete. The running byte index selects
 * the field, so bytes must come in order from the first and none may be left out. EPR capabilities
 * take another path: their four-byte objects go to the shared object description, together with
 * state that outlasts one chunk.
 */
#include "plugins/dec_usb_pd/PdExtendedText.h"

#include "plugins/dec_usb_pd/PdObjectLines.h"

using namespace pdtext;

namespace {

const char *pick(uint32_t bit, const char *zero, const char *one) { return bit ? one : zero; }

// Indexed by a two-bit field in sdb and ppssdb, so four entries cover each possible value.
const char *const kTemperature[4] = {"Not Supported", "Normal", "Warning", "Over temperature"};

// 0 and 1 are special values, and from 2 on the byte is the temperature itself: 45 gives "45
// degree C".
std::string temperature(uint8_t b)
{
    return b == 0 ? std::string("Feature not supported") : b == 1 ? std::string("< 2 degree C") : Format("%d degree C", b);
}

// Splits one 16-bit peak current field. 0x106D has 13 in bits 0 to 4, 3 in bits 5 to 10 and 2 in
// bits 11 to 14, which gives 130% overload, 60 ms and 10% duty cycle.
std::string peakCurrent(int offset, int number, uint32_t v)
{
    // Steps of 10%, held at 250 from 25 on, though the five bits could reach 31.
    const uint32_t overload = Bits(v, 4, 0) >= 25 ? 250 : Bits(v, 4, 0) * 10;
    return Format("Offset%d:Peak Current%d=%u%% overload;%u ms overload period;%u%% Duty Cycle;%s", offset, number,
                  overload, Bits(v, 10, 5) * 20, Bits(v, 14, 11) * 5,
                  pick(Bit(v, 15), "Voltage droop(0)", "5% voltage droop on VBUS(1)"));
}

// The value counts tenths of a watt-hour, so 500 is "50.0 WH". 0 and FFFF are not capacities and
// are caught first; the caller gives the text for FFFF.
std::string capacity(uint32_t v, const char *unknown)
{
    if (v == 0)
        return "Battery not present";
    if (v == 0xFFFF)
        return unknown;
    return Format("%.1f WH", v * 0.1);
}

} // namespace

// Replaces the whole reader with a fresh one before anything is set, so index, gathered bytes,
// pending text and remembered flags of the last message cannot reach this one.
void PdExtendedReader::Start(int type, int kind, const PdExtendedHeader &header, PdObjectState &objects, bool detail)
{
    *this = PdExtendedReader();
    m_active = true;
    m_type = type;
    m_kind = kind;
    m_header = header;
    // Kept as a pointer: the caller's object state must outlive the Feed calls.
    m_objects = &objects;
    m_detail = detail;
    // A new capabilities list starts with the first chunk that carries data. Requests for a chunk
    // and later chunks leave the list as it is, so it can go on across chunks. An object is four
    // bytes, so a size of 28 announces 7.
    if ((type == 17 || type == 18) && !header.requestChunk && header.chunkNumber == 0)
        objects.StartCapabilities(header.dataSize / 4);
}

// Adds the byte to the value being gathered, low byte first, and returns true at offset `last`:
// 34h and then 12h give 1234h. The place comes from the distance to m_fieldStart, which the field
// before must have set.
bool PdExtendedReader::field(int last, Step &, uint8_t byte)
{
    const int shift = 8 * (m_index - m_fieldStart);
    // A shift outside 0 to 31 is undefined for a 32-bit value, so such a byte is left out.
    if (shift >= 0 && shift < 32)
        m_acc |= uint32_t(byte) << shift;
    return m_index == last;
}

// Ends a field: emits its line and clears the gathered value. `next` is the offset at which the
// following field starts; a wrong one would shift its bytes to the wrong place. The last field of
// a block passes 0.
void PdExtendedReader::fieldText(Step &s, std::string text, int next)
{
    s.lines.push_back(std::move(text));
    s.complete = true;
    m_acc = 0;
    m_fieldStart = next;
}

// Gathers bytes into one long line and marks where it ends; Feed moves the text to the step and
// empties it, which is why the prefix appears again on the next line.
void PdExtendedReader::dumpByte(Step &s, uint8_t byte, const char *prefix, const char *format)
{
    if (m_pending.empty())
        m_pending = prefix;
    // A byte takes three characters, two digits and a space. Without room for them it is dropped,
    // but the line still ends where it should.
    if (m_pending.size() + 3 <= kPendingCapacity)
        m_pending += Format(format, byte);
    // Lines end at fixed offsets, not after 16 bytes shown: a dump that begins at offset 4 has 12
    // bytes on its first line.
    if (m_index % 16 == 15 || m_index == m_header.dataSize - 1)
        s.complete = true;
}

// Handles the identification fields that several blocks begin with. True means the byte was used
// here and the caller must not look at it.
bool PdExtendedReader::idFields(Step &s, uint8_t b)
{
    if (m_index <= 1) {
        if (field(1, s, b))
            fieldText(s, Format("Offset0:VID=%04X", m_acc), 2);
        return true;
    }
    if (m_index <= 3) {
        if (field(3, s, b))
            fieldText(s, Format("Offset2:PID=%04X", m_acc), 4);
        return true;
    }
    // Types 5 and 7 have just VID and PID, so their own fields start at offset 4. For the others
    // XID and the two versions follow, and their own fields start at 10.
    if (m_type == 5 || m_type == 7)
        return false;
    if (m_index <= 7) {
        if (field(7, s, b))
            fieldText(s, Format("Offset4:XID=%08X", m_acc), 8);
        return true;
    }
    if (m_index == 8) {
        fieldText(s, Format("Offset8:FW Version=%02X", b), 9);
        return true;
    }
    if (m_index == 9) {
        fieldText(s, Format("Offset9:HW Version=%02X", b), 10);
        return true;
    }
    return false;
}

void PdExtendedReader::scedb(Step &s, uint8_t b)
{
    if (idFields(s, b))
        return;
    switch (m_index) {
    case 10:
        fieldText(s, Format("Offset10:Voltage Regulation=%s;%s", pick(Bit(b, 2), "25% IoC", "90% IoC"),
                            Bits(b, 1, 0) == 0 ? "150mA/us Load Step" : ""), 11);
        return;
    case 11: fieldText(s, Format("Offset11:Holdup Time=%d ms", b), 12); return;
    case 12:
        fieldText(s, Format("Offset12:Compliance=%s %s %s", pick(Bit(b, 0), "LPS(0)", "LPS set(1)"),
                            pick(Bit(b, 1), "PS1(0)", "PS1 set(1)"), pick(Bit(b, 2), "PS2(0)", "PS2 set(1)")), 13);
        return;
    case 13:
        fieldText(s, Format("Offset13:Touch Current=%s %s %s", pick(Bit(b, 0), "EPS(0)", "Low touch Current EPS(1)"),
                            pick(Bit(b, 1), "GND(0)", "GND pin supported(1)"),
                            pick(Bit(b, 2), "GND(0)", "GND pin intended for protective earth(1)")), 14);
        return;
    case 14: case 15: case 16: case 17: case 18: case 19: {
        // Clearing the lowest bit gives the first offset of the pair: index 17 belongs to 16,
        // which is peak current (16 - 14) / 2 + 1 = 2.
        const int first = m_index & ~1;
        if (field(first + 1, s, b))
            fieldText(s, peakCurrent(first, (first - 14) / 2 + 1, m_acc), first + 2);
        return;
    }
    case 20:
        // The pointer from c_str() is good here, as the temporary string lives until the whole
        // statement is done.
        fieldText(s, Format("Offset20:Touch Temp=%s", b == 0 ? "default" : (b == 1 || b == 2) ? Format("TS%d", b).c_str()
                                                                                              : "Reserved"), 21);
        return;
    case 21:
        // Bit 1 describes the external supply, so its text stays empty when bit 0 says there is
        // none.
        fieldText(s, Format("Offset21:Source Inputs=%s;%s;%s", pick(Bit(b, 0), "No ext supply(0)", "Ext supply(1)"),
                            Bit(b, 0) ? pick(Bit(b, 1), "Constrained(0)", "UnConstrained(1)") : "",
                            pick(Bit(b, 2), "No Internal Battery(0)", "Internal Battery(1)")), 22);
        return;
    case 22:
        fieldText(s, Format("Offset22:Batteries=%u Batteries Slot;%u Fixed Batteries", Bits(b, 7, 4), Bits(b, 3, 0)), 23);
        return;
    case 23: fieldText(s, Format("Offset23:SPR PDP=%u", Bits(b, 6, 0)), 24); return;
    case 24: fieldText(s, Format("Offset24:EPR PDP=%d", b), 0); return;
    default: return;
    }
}

// Kinds 1 and 2 have a short layout of two bytes; other kinds use the seven fields below.
void PdExtendedReader::sdb(Step &s, uint8_t b)
{
    if (m_kind == 1 || m_kind == 2) {
        if (m_index == 0)
            fieldText(s, "Offset0:Internal Temp=" + temperature(b), 1);
        else if (m_index == 1)
            fieldText(s, Format("Offset1:Flags=%s", Bit(b, 0) ? "Thermal Shutdown" : "None"), 0);
        return;
    }
    static const char *const kPowerStates[8] = {"Not Supported", "S0", "Modern Standby", "S3", "S4", "S5", "G3", "Resrv"};
    static const char *const kIndicators[8] = {"Off LED", "On LED", "Blinking LED", "Breathing LED",
                                               "Resrv", "Resrv", "Resrv", "Resrv"};
    switch (m_index) {
    case 0: fieldText(s, "Offset0:Internal Temp=" + temperature(b), 1); return;
    case 1: {
        std::string text = "Offset1:Present Input=";
        if (Bit(b, 1))
            text += Bit(b, 2) ? "External Power;AC;" : "External Power;DC;";
        // Remembered for the next byte, whose battery numbers are shown just when this bit is set.
        m_batteryInput = Bit(b, 3);
        if (m_batteryInput)
            text += "Internal Power from Battery;";
        if (Bit(b, 4))
            text += "Internal Power from non-Battery";
        fieldText(s, text, 2);
        return;
    }
    case 2:
        fieldText(s, m_batteryInput ? Format("Offset2:Present Battery Input=Hot Swappable Battery(%u);Fixed Battery(%u)",
                                             Bits(b, 7, 4), Bits(b, 3, 0))
                                    : Format("Offset2:Present Battery Input=%s", "Reserved"), 3);
        return;
    case 3:
        fieldText(s, Format("Offset3:Event Flags;OCP event=%u;OTP event=%u;OVP event=%u;%s", Bit(b, 1), Bit(b, 2),
                            Bit(b, 3), pick(Bit(b, 4), "CV mode", "CF mode")), 4);
        return;
    case 4: fieldText(s, Format("Offset4:Temperature Status=%s", kTemperature[Bits(b, 2, 1)]), 5); return;
    case 5:
        fieldText(s, Format("Offset5:Power Status=%s;%s;%s;%s;%s",
                            pick(Bit(b, 1), "Cable supported current(0)", "Cable supported current(1)"),
                            pick(Bit(b, 2), "Insufficient power(0)", "Insufficient power(1)"),
                            pick(Bit(b, 3), "Insufficient external power(0)", "Insufficient external power(1)"),
                            pick(Bit(b, 4), "Event flags(0)", "Event flags(1)"),
                            pick(Bit(b, 5), "Temperature(0)", "Temperature(1)")), 6);
        return;
    case 6:
        // Both fields have three bits, so they stay within the eight names. 0Ah is state 2,
        // "Modern Standby", with indicator 1, "On LED".
        fieldText(s, Format("Offset6:Power Status Change=New Power State(%s, %u);New Power State Indicator(%s, %u)",
                            kPowerStates[Bits(b, 2, 0)], Bits(b, 2, 0), kIndicators[Bits(b, 5, 3)], Bits(b, 5, 3)), 0);
        return;
    default: return;
    }
}

void PdExtendedReader::bcdb(Step &s, uint8_t b)
{
    if (idFields(s, b))
        return;
    // idFields has used offsets 0 to 3 by now, so this branch sees 4 and 5.
    if (m_index <= 5) {
        if (field(5, s, b))
            fieldText(s, "Offset4:Battery Design Capacity=" + capacity(m_acc, "design capacity unknown"), 6);
    } else if (m_index <= 7) {
        if (field(7, s, b))
            fieldText(s, "Offset6:Battery Last Full Charge Capacity=" + capacity(m_acc, "last full charge capacity unknown"),
                      8);
    } else if (m_index == 8) {
        fieldText(s, std::string("Offset8:Battery Type=") + (Bit(b, 0) ? "Invalid Battery reference" : ""), 0);
    }
}

void PdExtendedReader::gmidb(Step &s, uint8_t b)
{
    if (m_index == 0) {
        // Decides how the next byte is read: as battery numbers, or as reserved.
        m_batteryTarget = b == 1;
        fieldText(s, std::string("Offset0:Manufacturer Info Target=") + (b == 0 ? "Port/Cable Plug" : b == 1 ? "Battery" : ""),
                  1);
    } else if (m_index == 1) {
        fieldText(s, m_batteryTarget ? Format("Offset1:Manufacturer Info Ref=Fixed Batteries(%u);Hot Swappable Batteries(%u)",
                                              Bits(b, 3, 0), Bits(b, 7, 4))
                                     : std::string("Offset1:Manufacturer Info Ref=Reserved"), 0);
    }
}

void PdExtendedReader::midb(Step &s, uint8_t b)
{
    // Bytes past the stated size are ignored, so they cannot start another string.
    if (idFields(s, b) || m_index >= m_header.dataSize)
        return;
    if (m_pending.empty())
        m_pending = "Offset4:Manufacturer String=";
    // The string ends at its zero byte, at the block's end, or where the text is full.
    if (b == 0 || m_index >= m_header.dataSize - 1 || m_pending.size() >= kPendingCapacity) {
        // The closing byte belongs to the text too, unless it is the zero or there is no room for
        // it.
        if (b != 0 && m_pending.size() < kPendingCapacity)
            m_pending += char(b);
        s.complete = true;
        return;
    }
    m_pending += char(b);
}

void PdExtendedReader::ppssdb(Step &s, uint8_t b)
{
    if (m_rawBytes) {
        fieldText(s, Format("%02X", b), m_index + 1);
        return;
    }
    switch (m_index) {
    // Just gathers the low byte; the voltage is judged once the high byte is there.
    case 0: field(1, s, b); return;
    case 1:
        field(1, s, b);
        if (m_acc == 0xFFFF) {
            // No voltage to show: the following bytes are shown as they are.
            m_rawBytes = true;
            fieldText(s, Format("%02X", b), 2);
        } else {
            // Steps of 20 mV: 250 is 5.00 V. The current below has steps of 50 mA, so 60 is 3.00
            // A.
            fieldText(s, Format("Offset0:Output Voltage=%.2f V", m_acc * 0.02), 2);
        }
        return;
    case 2:
        fieldText(s, b == 0xFF ? std::string("Offset2:Output Current=Not Support(FF)")
                               : Format("Offset2:Output Current=%.2f A", b * 0.05), 3);
        return;
    case 3:
        fieldText(s, Format("Offset3:Real Time Flags=PTF:%s;%s", kTemperature[Bits(b, 2, 1)],
                            pick(Bit(b, 3), "Constant Volt. mode", "Current Foldback mode")), 0);
        return;
    default: return;
    }
}

void PdExtendedReader::skedb(Step &s, uint8_t b)
{
    if (idFields(s, b))
        return;
    static const char *const kLoadStep[4] = {"150mA/us(Def)", "500mA/us", "Reserved", "Reserved"};
    static const char *const kTouch[4] = {"Not applicable", "Default", "TS1", "TS2"};
    switch (m_index) {
    case 10: fieldText(s, Format("Offset10:SKEDB Version=%s", b == 1 ? "1.0" : "Reserved"), 11); return;
    case 11: fieldText(s, Format("Offset11:Load Step=%s", kLoadStep[Bits(b, 1, 0)]), 12); return;
    case 12: case 13:
        if (field(13, s, b))
            fieldText(s, Format("Offset12:Sink Load Characteristics=%04X", m_acc), 14);
        return;
    case 14:
        fieldText(s, Format("Offset14:Compliance=%s %s %s", pick(Bit(b, 0), "LPS(0)", "LPS(1)"),
                            pick(Bit(b, 1), "PS1(0)", "PS1(1)"), pick(Bit(b, 2), "PS2(0)", "PS2(1)")), 15);
        return;
    case 15: fieldText(s, Format("Offset15:Touch Temp=%s", NameOf(kTouch, b)), 16); return;
    // The high nibble counts swappable batteries and the low one fixed ones: 21h is 2 and 1.
    case 16: fieldText(s, Format("Offset16:Battery Info=Swappable(%X);Fixed(%X)", Bits(b, 7, 4), Bits(b, 3, 0)), 17); return;
    case 17:
        fieldText(s, Format("Offset17:Sink Modes=%s;%s;%s;%s;%s", pick(Bit(b, 0), "PPS(0)", "PPS(1)"),
                            pick(Bit(b, 1), "VBus(0)", "VBus(1)"), pick(Bit(b, 2), "Mains(0)", "Mains(1)"),
                            pick(Bit(b, 3), "Battery(0)", "Battery(1)"),
                            pick(Bit(b, 4), "Battery unlimited(0)", "Battery unlimited(1)")), 18);
        return;
    // The three values from here use seven bits and print as decimal; the EPR ones after them use
    // the whole byte and print as hex.
    case 18: fieldText(s, Format("Offset18:Sink Min.PDP=%u", Bits(b, 6, 0)), 19); return;
    case 19: fieldText(s, Format("Offset19:Sink Operational PDP=%u", Bits(b, 6, 0)), 20); return;
    case 20: fieldText(s, Format("Offset20:Sink Max.PDP=%u", Bits(b, 6, 0)), 21); return;
    case 21: fieldText(s, Format("Offset21:EPR Sink Min.PDP=%02X", b), 22); return;
    case 22: fieldText(s, Format("Offset22:EPR Sink Oper.PDP=%02X", b), 23); return;
    case 23: fieldText(s, Format("Offset23:EPR Sink Max.PDP=%02X", b), 0); return;
    default: return;
    }
}

// Gathers four bytes into an object, low byte first, and has it described as soon as it is whole:
// 2C 91 01 0A become 0A01912C. The group has its own counter and word, apart from those that
// field() uses.
void PdExtendedReader::eprCapabilities(Step &s, uint8_t b)
{
    if (m_header.requestChunk)
        return;
    // The 28th byte of a first chunk restarts the group (the chunk's data ends before it).
    if (m_header.chunked && m_header.chunkNumber == 0 && m_header.dataSize != 0 && m_index == 27) {
        m_group = 0;
        m_groupWord = 0;
    }
    m_groupWord |= uint32_t(b) << (8 * m_group);
    // The last byte of the block closes the group even when it is short; the bytes not received
    // then count as zero.
    if (++m_group < 4 && m_index + 1 != m_header.dataSize)
        return;
    const uint32_t word = m_groupWord;
    // Cleared before the check below can return, so a skipped object leaves nothing behind for the
    // next one.
    m_group = 0;
    m_groupWord = 0;
    PdObjectState &objects = *m_objects;
    // Once the list is complete, further objects are skipped, unless they come in a chunked
    // message that has data.
    if (objects.complete && !(m_header.chunked && m_header.dataSize != 0))
        return;
    // EPR Source Capabilities read as a source's PDOs, EPR Sink Capabilities as a sink's.
    s.lines = DescribeObjectLines(word, m_type == 18 ? 4 : 1, objects, m_detail);
    // Set after the lines are made, so the last object is still described as part of an open list.
    if (m_index + 1 == m_header.dataSize)
        objects.complete = true;
    s.complete = true;
}

// Takes the next byte and returns what it finished: lines, the complete flag and perhaps a
// warning. A byte in the middle of a field gives an empty step. Before Start the reader is
// inactive and ignores bytes.
PdExtendedReader::Step PdExtendedReader::Feed(uint8_t b)
{
    Step s;
    if (!m_active)
        return s;
    switch (m_type) {
    case 1: scedb(s, b); break;
    case 2: sdb(s, b); break;
    case 3:
        fieldText(s, Format("Offset0:Battery Cap Ref=Fixed Batteries(%u);Hot Swappable Batteries(%u)", Bits(b, 3, 0),
                            Bits(b, 7, 4)), 0);
        break;
    case 4:
        fieldText(s, Format("Offset0:Battery Status Ref=Fixed Batteries(%u);Hot Swappable Batteries(%u)", Bits(b, 3, 0),
                            Bits(b, 7, 4)), 0);
        break;
    case 5: bcdb(s, b); break;
    case 6: gmidb(s, b); break;
    case 7: midb(s, b); break;
    case 8: dumpByte(s, b, "SRQDB:", "%02X "); break;
    case 9: dumpByte(s, b, "SRPDB:", "%02X "); break;
    case 10: dumpByte(s, b, "FRQDB:", "%02X "); break;
    case 11: dumpByte(s, b, "FRPDB:", "%02X "); break;
    case 12: ppssdb(s, b); break;
    case 13:
        // Offsets 2 and 3 fall between the two branches and give no text.
        if (m_index <= 1) {
            if (field(1, s, b))
                fieldText(s, Format("Offset0:Country Code=%02X", m_acc), 2);
        } else if (m_index >= 4) {
            dumpByte(s, b, "Offset4:Country Specific Data=", "%02X ");
        }
        break;
    case 14:
        if (m_index <= 1) {
            if (field(1, s, b))
                fieldText(s, Format("Offset0:Number of country codes=%u", m_acc), 2);
        } else {
            dumpByte(s, b, "Offset2:Country Code=", "%02X ");
        }
        break;
    case 15: skedb(s, b); break;
    case 16: {
        static const char *const kTypes[5] = {"Resrv", "EPR_Get_Source_Cap", "EPR_Get_Sink_Cap", "EPR_KeepAlive",
                                              "EPR_KeepAlive"};
        if (m_index == 0)
            fieldText(s, Format("Offset0:Type=%s(%d)", NameOf(kTypes, b, "Resrv"), b), 1);
        else if (m_index == 1)
            fieldText(s, Format("Offset1:Data=%02X", b), 0);
        break;
    }
    case 17: case 18: eprCapabilities(s, b); break;
    case 30:
        // The first four bytes form one word with the VID in its upper half and the VDM type in
        // bit 15. From then on each byte is a line of its own.
        if (m_index <= 3) {
            if (field(3, s, b))
                fieldText(s, Format("VDM Header/VID(%04X)/Unstructured VDM(%u)", Bits(m_acc, 31, 16), Bit(m_acc, 15)),
                          4);
        } else {
            fieldText(s, Format("VDEDB(%02X)", b), m_index + 1);
        }
        break;
    default: break;
    }
    if (s.complete) {
        // Dumps and the manufacturer string have only marked their end; here the text becomes a
        // line and is emptied for the next one.
        if (!m_pending.empty()) {
            s.lines.push_back(m_pending);
            m_pending.clear();
            m_fieldStart = 0;
        }
        // Tested at the 16th byte alone, so a message warns at most once, and just if that byte
        // completes something. The size limit is 260 bytes unchunked and 26 chunked.
        if (m_index == 15 && m_header.dataSize > 260 && !m_header.chunked)
            s.warning = "Warning: Chunk size exceeds 260 bytes(Unchunked)";
        else if (m_index == 15 && m_header.dataSize > 26 && m_header.chunked)
            s.warning = "Warning: Chunk size exceeds 26 bytes(Chunked)";
    }
    // Moves on last, because the layouts and the warning above work with the offset of the byte
    // just fed.
    ++m_index;
    return s;
}
