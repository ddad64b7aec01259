// Field interpretation of the TC6 register tables: the lookup, the field texts, the halves of
// register pairs and the texts they make together.
#include "plugins/dec_oatc6/Tc6Registers.h"

#include <cstdio>

namespace {

// Turns one register access into readable text and joins values split over two registers.
// DescribeRegister finds the row for a map and address, interpret cuts the value into field texts
// and stores settings or halves in Tc6RegisterState, and combinedText then prints what the halves
// make together. The state is shared between calls: a half waits there for its partner, and
// timestamp texts depend on settings taken from an earlier OA_CONFIG0 access, so the order of
// calls matters. A pair is forgotten once printed, while timestamps stay.
uint32_t bitsOf(uint32_t value, const FieldEntry &e)
{
    const int width = e.high - e.low + 1;
    // A full 32-bit field needs its own case, because shifting a 32-bit one by 32 is undefined.
    const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    uint32_t v = (value >> e.low) & mask;
    if (e.reversed) {
        uint32_t r = 0;
        for (int b = 0; b < width; ++b)
            r |= ((v >> b) & 1u) << (width - 1 - b);
        v = r;
    }
    return v;
}

// Returns the format for a field, or null when choices exist but neither the value nor a
// kOtherValues entry matches; interpret then leaves the field out.
const char *textFor(const FieldEntry &e, uint32_t v, uint32_t value)
{
    if (e.choices.empty())
        return e.text;
    const uint32_t select = e.selectBit < 0 ? v : v * 2 + ((value >> e.selectBit) & 1u);
    const char *other = nullptr;
    for (const ValueText &c : e.choices) {
        if (c.value == select)
            return c.text;
        // The fallback is only remembered, so an exact match later in the list still wins.
        if (c.value == kOtherValues)
            other = c.text;
    }
    return other;
}

// Where each half of a pair puts its register bits: `width` bits at `shift`, and the value's
// bits from `clearFrom` up zeroed (64: none).
struct Placement {
    int shift, width, clearFrom;
};
// Address prints six bytes, Value uses the rule's text as the whole format, and Seconds prints the
// upper 16 and lower 32 bits as two numbers.
enum class PairForm { Address, Value, Seconds };
struct PairRule {
    Placement high, low;
    PairForm form;
    const char *text; // Value: the value's format; Address: the label before " = "; Seconds: the prefix
};

// Indexed by slot number, so the rows must keep the order of the slot constants. The null texts of
// the first three are never used as formats, since TakePairText turns timestamp slots away.
const PairRule kPairRules[kSlotCount] = {
    {{32, 32, 64}, {0, 32, 64}, PairForm::Value, nullptr}, // timestamps: their own texts
    {{32, 32, 64}, {0, 32, 64}, PairForm::Value, nullptr},
    {{32, 32, 64}, {0, 32, 64}, PairForm::Value, nullptr},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Address, nullptr}, // address filters: Src or Dst by type
    {{32, 16, 48}, {0, 32, 48}, PairForm::Address, nullptr},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Address, nullptr},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Address, nullptr},
    {{32, 32, 64}, {0, 32, 48}, PairForm::Address, "Addr Mask"},
    {{32, 32, 64}, {0, 32, 48}, PairForm::Seconds, ""},
    {{16, 16, 32}, {0, 16, 32}, PairForm::Value, "%08llXh"},
    {{16, 16, 32}, {0, 16, 32}, PairForm::Value, "%08llXh"},
    {{16, 16, 32}, {0, 16, 32}, PairForm::Value, "%08llXh"},
    {{16, 8, 24}, {0, 16, 24}, PairForm::Value, "%06llXh"},
    {{16, 8, 24}, {0, 16, 24}, PairForm::Value, "%06llXh"},
    {{16, 8, 24}, {0, 16, 24}, PairForm::Value, "%06llXh"},
    {{16, 8, 24}, {0, 16, 24}, PairForm::Value, "%06llXh"},
    {{16, 4, 20}, {0, 16, 20}, PairForm::Value, "Stop Threshold: %05llXh"},
    {{16, 4, 20}, {0, 16, 20}, PairForm::Value, "Start Threshold: %05llXh"},
    {{16, 4, 20}, {0, 16, 20}, PairForm::Value, "Credit Top Limit: %05llXh"},
    {{16, 4, 20}, {0, 16, 20}, PairForm::Value, "Credit Bottom Limit: %05llXh"},
    {{16, 4, 20}, {0, 16, 20}, PairForm::Value, "Credit Counter: %05llXh"},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Seconds, "CLKSEC: "},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Seconds, "CLKSEC: "},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Seconds, "CLKSEC: "},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Seconds, "CLKSEC: "},
    {{32, 16, 48}, {0, 32, 48}, PairForm::Seconds, "CLKSEC: "},
};

// Replaces only the half's own bits, so the other half survives. For kTxmPat, FF12h goes in as 8
// bits at 16 and 3456h as 16 bits at 0, giving 123456h; the FFh is masked off.
template <typename Value>
void place(Value &target, const Placement &p, uint32_t value)
{
    const uint64_t field = p.width >= 32 ? 0xFFFFFFFFull : (1ull << p.width) - 1;
    uint64_t v = uint64_t(target) & ~(field << p.shift);
    v |= (uint64_t(value) & field) << p.shift;
    // 64 means that nothing is cleared, and it must skip this line because a 64-bit shift by 64 is
    // undefined.
    if (p.clearFrom < 64)
        v &= (1ull << p.clearFrom) - 1;
    target = Value(v);
}

bool isTimestamp(int slot)
{
    return slot >= kTimestampA && slot <= kTimestampC;
}

void empty(char *text, size_t size)
{
    if (size > 0)
        text[0] = 0;
}

// The field texts and the state updates of one row.
void interpret(Tc6RegisterState &state, const RegisterRow &row, uint32_t value, FieldList &fields)
{
    fields.count = 0;
    for (const FieldEntry &e : row.fields) {
        // Entries beyond the capacity of the list are dropped.
        if (fields.count >= FieldList::kEntries)
            break;
        const uint32_t v = bitsOf(value, e);
        if (const char *text = textFor(e, v, value))
            std::snprintf(fields.text[fields.count++], FieldList::kChars, text, v);
    }
    switch (row.effect) {
    case RegisterEffect::None: break;
    case RegisterEffect::Config:
        state.timestampsEnabled = int32_t(value >> 7 & 1);
        state.timestamp64 = int32_t(value >> 6 & 1);
        state.protectedMode = int32_t(value >> 5 & 1);
        state.blockPayloadSize = int32_t(value & 7);
        state.txFcsValidation = int32_t(value >> 14 & 1);
        break;
    case RegisterEffect::High: {
        PairSlot &s = state.pairSlots[row.slot];
        place(s.value, kPairRules[row.slot].high, value);
        // The high register of an address filter also holds its type in bit 16, outside the 16
        // address bits that place keeps. TakePairText uses it to choose Src Addr (1) or Dst Addr.
        if (row.slot >= kFilter1 && row.slot <= kFilter4)
            s.type = int32_t(value >> 16 & 1);
        s.highSeen = 1;
        break;
    }
    case RegisterEffect::Low: {
        PairSlot &s = state.pairSlots[row.slot];
        place(s.value, kPairRules[row.slot].low, value);
        s.lowSeen = 1;
        break;
    }
    case RegisterEffect::IdHigh:
        // With PHY_ID1 = 0007h and PHY_ID2 = C1B3h, this stores 7 << 6 = 1C0h and the other half
        // adds C1B3h >> 10 = 30h, so the combined text is 0001F0h.
        place(state.phyId.value, Placement{6, 16, 22}, value);
        state.phyId.highSeen = 1;
        break;
    case RegisterEffect::IdLow:
        place(state.phyId.value, Placement{0, 6, 22}, value >> 10);
        state.phyId.lowSeen = 1;
        break;
    }
}

void combinedText(Tc6RegisterState &state, const RegisterRow &row, char *text, size_t size)
{
    empty(text, size);
    if (row.effect == RegisterEffect::IdHigh || row.effect == RegisterEffect::IdLow) {
        if (state.phyId.highSeen && state.phyId.lowSeen) {
            std::snprintf(text, size, "%06Xh", state.phyId.value);
            // Cleared after printing, so the next text needs both registers again.
            state.phyId = {};
        }
    } else if (row.effect == RegisterEffect::High || row.effect == RegisterEffect::Low) {
        if (!isTimestamp(row.slot)) {
            TakePairText(state, row.slot, text, size);
        } else if (state.timestampsEnabled) {
            const PairSlot &s = state.pairSlots[row.slot];
            // A 32-bit timestamp lies wholly in the low register, so the high one is not waited
            // for; the 64-bit form needs both.
            if (state.timestamp64 == 0 && s.lowSeen)
                FormatTimestamp32(state, row.slot, text, size);
            else if (state.timestamp64 == 1 && s.highSeen && s.lowSeen)
                FormatTimestamp64(state, row.slot, text, size);
        }
    }
}

} // namespace

bool DescribeRegister(Tc6RegisterState &state, uint32_t mms, uint16_t address, uint32_t value, char *line,
                      size_t lineSize, char *combined, size_t combinedSize, FieldList &fields)
{
    const RegisterTable table = RegisterTableOf(mms);
    for (size_t i = 0; i < table.count; ++i) {
        const RegisterRow &row = table.rows[i];
        if ((row.address & 0xFFFF) != address)
            continue;
        // Must run before combinedText, which checks the seen flags and would otherwise miss the
        // half that has just arrived.
        interpret(state, row, value, fields);
        std::snprintf(line, lineSize, "%s(Addr: 0x%04X) 0x%08X", row.name, unsigned(address), value);
        combinedText(state, row, combined, combinedSize);
        return true;
    }
    // Here combined and fields keep what the caller left in them; the false result says that they
    // do not describe this register.
    std::snprintf(line, lineSize, "Reserved(%08Xh)", value);
    return false;
}

namespace {

// Seconds, milliseconds, microseconds and nanoseconds of a 30-bit nanosecond count.
struct SubSecond {
    uint64_t carry;
    unsigned ms, us, ns;
};
SubSecond splitNanoseconds(uint64_t v)
{
    // Thirty bits reach 1073741823, more than a second of nanoseconds, so up to one whole second
    // is carried over to the caller.
    const uint64_t n = v & 0x3FFFFFFF;
    return {n / 1000000000, unsigned(n / 1000000 % 1000), unsigned(n / 1000 % 1000), unsigned(n % 1000)};
}

} // namespace

// Returns true for reserved numbers as well, unlike DescribeRegister.
bool DescribeMemoryMap(Tc6RegisterState &, uint32_t mms, char *text, size_t size)
{
    static const char *const names[] = {"Open Alliance 10BASE-T1x MAC-PHY Standard Registers(0h)",
                                        "MAC Registers(1h)",
                                        "PHY PCS Registers(2h)",
                                        "PHY PMA/PMD Registers(3h)",
                                        "PHY Vendor Specific Registers(4h)"};
    if (mms < 5)
        std::snprintf(text, size, "%s", names[mms]);
    else if (mms == 10)
        std::snprintf(text, size, "%s", "Miscellaneous Register Descriptions(Ah)");
    else
        std::snprintf(text, size, "Reserved(%Xh)", mms);
    return true;
}

#define TC6_DESCRIBE(name, mms)                                                                              \
    bool name(Tc6RegisterState &state, uint16_t address, uint32_t value, char *line, size_t lineSize,        \
              char *combined, size_t combinedSize, FieldList &fields)                                        \
    {                                                                                                        \
        return DescribeRegister(state, mms, address, value, line, lineSize, combined, combinedSize, fields);          \
    }
TC6_DESCRIBE(DescribeStandardRegister, 0)
TC6_DESCRIBE(DescribeMacRegister, 1)
TC6_DESCRIBE(DescribePcsRegister, 2)
TC6_DESCRIBE(DescribePmaRegister, 3)
TC6_DESCRIBE(DescribeVendorRegister, 4)
TC6_DESCRIBE(DescribeMiscRegister, 10)
#undef TC6_DESCRIBE

void FormatTimestamp32(const Tc6RegisterState &state, int slot, char *text, size_t size)
{
    const uint64_t v = state.pairSlots[slot].value;
    const SubSecond t = splitNanoseconds(v);
    // The top two bits count seconds: 400F4240h is 1 second plus 1000000 ns and prints
    // 01.001.000.000.
    std::snprintf(text, size, "Timestamp_32bit (ss.ms.us.ns): %02u.%03u.%03u.%03u", unsigned((v >> 30 & 3) + t.carry),
                  t.ms, t.us, t.ns);
}

void FormatTimestamp64(const Tc6RegisterState &state, int slot, char *text, size_t size)
{
    const uint64_t v = state.pairSlots[slot].value;
    const SubSecond t = splitNanoseconds(v);
    // Hours wrap at 24 and days are not shown: 90061 seconds print as 01:01:01.
    const uint64_t seconds = (v >> 32) + t.carry;
    std::snprintf(text, size, "Timestamp_64bit (hh:mm:ss.ms.us.ns): %02u:%02u:%02u.%03u.%03u.%03u",
                  unsigned(seconds / 3600 % 24), unsigned(seconds / 60 % 60), unsigned(seconds % 60), t.ms, t.us, t.ns);
}

bool TakePairText(Tc6RegisterState &state, int slot, char *text, size_t size)
{
    empty(text, size);
    if (slot < 0 || slot >= kSlotCount || isTimestamp(slot))
        return false; // timestamps have their own texts and are never forgotten
    PairSlot &s = state.pairSlots[slot];
    if (!s.highSeen || !s.lowSeen)
        return false;
    const PairRule &rule = kPairRules[slot];
    const unsigned long long v = s.value;
    switch (rule.form) {
    case PairForm::Address:
        std::snprintf(text, size, "%s = %02llX-%02llX-%02llX-%02llX-%02llX-%02llX",
                      rule.text ? rule.text : s.type == 1 ? "Src Addr" : "Dst Addr", v >> 40 & 0xFF, v >> 32 & 0xFF,
                      v >> 24 & 0xFF, v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
        break;
    case PairForm::Value: std::snprintf(text, size, rule.text, v); break;
    case PairForm::Seconds: std::snprintf(text, size, "%s%04llX %08llX", rule.text, v >> 32 & 0xFFFF, v & 0xFFFFFFFF); break;
    }
    // Both flags and the value are reset together, so a new half is never joined to one from a
    // pair already printed.
    s.highSeen = s.lowSeen = 0;
    s.value = 0;
    return true;
}
