#include "plugins/dec_usb_pd/PdObjectText.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string format(const char *f, ...)
{
    char text[256];
    va_list args;
    va_start(args, f);
    std::vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

uint32_t bits(uint32_t w, int high, int low) { return (w >> low) & ((1u << (high - low + 1)) - 1); }

const char *const kApdoNames[4] = {"SPR Programmable Power Supply", "EPR Adjust Voltage Supply",
                                   "SPR Adjustable Voltage Supply", "Reserved"};

std::string pdo(uint32_t w, bool sink, PdObjectState &st)
{
    const int type = int(bits(w, 31, 30));
    st.lastType = type;
    if (st.count < 8)
        st.types[st.count++] = type;
    if (st.count >= st.expected)
        st.complete = true;
    const char *current = sink ? "Oper.Current" : "Max.Current";
    switch (type) {
    case 0:
        if (w == 0)
            return "NULL(Empty)";
        return format("Fixed supply;Voltage(%.2fV);%s(%.2fA)", bits(w, 19, 10) * 0.05, current, bits(w, 9, 0) * 0.01);
    case 1:
        return format("Battery Type;Max.Voltage(%.2fV);Min.Voltage(%.2fV);%s(%.2fW)", bits(w, 29, 20) * 0.05,
                      bits(w, 19, 10) * 0.05, sink ? "Oper.Power" : "Max.Power", bits(w, 9, 0) * 0.25);
    case 2:
        return format("Variable Supply Type;Max.Voltage(%.2fV);Min.Voltage(%.2fV);%s(%.2fA)", bits(w, 29, 20) * 0.05,
                      bits(w, 19, 10) * 0.05, current, bits(w, 9, 0) * 0.01);
    default: break;
    }
    const int a = int(bits(w, 29, 28));
    st.avs = a == 1 || a == 2;
    const char *name = kApdoNames[a];
    switch (a) {
    case 0:
        return format("%s Type(APDO);Power Limit(%u);Max.Voltage(%.2fV);Min.Voltage(%.2fV);Max.Current(%.2fA)", name,
                      bits(w, 27, 27), bits(w, 24, 17) * 0.1, bits(w, 15, 8) * 0.1, bits(w, 6, 0) * 0.05);
    case 1:
        return format("%s Type(APDO);Peak Current(%u);Max.Voltage(%.2fV);Min.Voltage(%.2fV);PDP(%uW)", name,
                      bits(w, 27, 26), bits(w, 25, 17) * 0.1, bits(w, 15, 8) * 0.1, bits(w, 7, 0));
    case 2:
        return format("%s Type(APDO);Peak Current(%u);(9~15V)Max.Current(%.2fA);(15~20V)Max.Current(%.2fA)", name,
                      bits(w, 27, 26), bits(w, 19, 10) * 0.01, bits(w, 9, 0) * 0.01);
    default:
        return format("%s Type(APDO);Reserved(%07X)", name, bits(w, 27, 0));
    }
}

std::string rdo(uint32_t w, const PdObjectState &st)
{
    // The PDO the request selects decides how it reads; position 0 takes the last PDO.
    const int n = int(bits(w, 30, 28));
    int type = 0;
    if (n == 0)
        type = st.lastType;
    else if (n <= st.count)
        type = st.types[n - 1];
    if (type == 3) {
        const double step = st.avs ? 0.025 : 0.02;
        return format("%s Type;Output Volt.(%.2fV);Operating Current(%.2fA)", st.avs ? "AVS" : "Programmable",
                      bits(w, 19, 9) * step, bits(w, 6, 0) * 0.05);
    }
    if (type == 1)
        return format("Battery Type;Oper.Power(%.2fW);Max.Power(%.2fW)", bits(w, 19, 10) * 0.25,
                      bits(w, 9, 0) * 0.25);
    return format("Fixed and Variable Type;Oper.Current(%.2fA);Max.Current(%.2fA)", bits(w, 19, 10) * 0.01,
                  bits(w, 9, 0) * 0.01);
}

} // namespace

std::string DescribeObject(uint32_t w, int type, PdObjectState &state)
{
    const std::string word = format("%08X", w);
    switch (type) {
    case 1: return word + " ; " + pdo(w, false, state);
    case 4: return word + " ; " + pdo(w, true, state);
    case 2: return word + " ; " + rdo(w, state);
    case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 15: return word;
    default: return word + " ; Reserved";
    }
}
