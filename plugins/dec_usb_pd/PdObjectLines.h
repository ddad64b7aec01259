#pragma once
// Shared by the object formatters: printf-style texts, bit fields, and the two forms of a text.

#include <cstdint>
#include <string>
#include <vector>

struct PdObjectState;

namespace pdtext {

std::string Format(const char *f, ...) __attribute__((format(printf, 1, 2)));

inline uint32_t Bits(uint32_t w, int high, int low) { return (w >> low) & ((1u << (high - low + 1)) - 1); }
inline uint32_t Bit(uint32_t w, int bit) { return (w >> bit) & 1; }

using Lines = std::vector<std::string>;

// The compact form: "%08X ; " and the summary.
inline Lines Compact(uint32_t w, const std::string &summary) { return {Format("%08X ; ", w) + summary}; }

// Power and request objects. `variant` is the data message type: 4 reads as Sink, 1 as Source.
// `store` keeps the PDO in the capabilities list (not for EPR_Request's copy of a PDO).
Lines PowerObject(uint32_t w, int variant, bool detail, PdObjectState &state, bool store);
Lines RequestObject(uint32_t w, bool detail, const PdObjectState &state);

// The other data messages' objects.
Lines BistObject(uint32_t w, bool detail, bool revision3);
Lines BatteryStatusObject(uint32_t w, bool detail);
Lines AlertObject(uint32_t w, bool detail);
Lines CountryObject(uint32_t w, bool detail);
Lines EnterUsbObject(uint32_t w, bool detail);
Lines EprModeObject(uint32_t w, bool detail);
Lines SourceInfoObject(uint32_t w, bool detail);
Lines RevisionObject(uint32_t w, bool detail);

} // namespace pdtext

namespace pdtext {

// Builds an object's text in either form: detail lines as they come (dropped in the compact form),
// then one text behind the word's prefix, the compact summary or the last detail text.
class ObjectText
{
public:
    explicit ObjectText(bool detail) : m_detail(detail) {}
    bool Detail() const { return m_detail; }
    void Line(std::string text)
    {
        if (m_detail)
            m_lines.push_back(std::move(text));
    }
    Lines Finish(const std::string &prefix, const std::string &compact, const std::string &last)
    {
        m_lines.push_back(prefix + (m_detail ? last : compact));
        return std::move(m_lines);
    }

private:
    bool m_detail;
    Lines m_lines;
};

template <int N>
const char *NameOf(const char *const (&names)[N], uint32_t v, const char *beyond = "Reserved")
{
    return v < uint32_t(N) ? names[v] : beyond;
}

} // namespace pdtext
