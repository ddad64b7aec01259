#include "core/json/JsonReader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Iterative: deeply nested input cannot exhaust the stack. Numbers come as their text and are
// converted here: RapidJSON's own full-precision conversion crashes on some long mantissas
// with tiny exponents, and its normal one is not correctly rounded.
constexpr unsigned kReadFlags = rapidjson::kParseValidateEncodingFlag
        | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;

// Decimal exponent of the first significant digit of a JSON number's text (which has at least
// one non-zero digit), for telling an overflow from an underflow.
long long leadingDigitExponent(const char *p, const char *end)
{
    if (*p == '-')
        ++p;
    bool found = false;
    long long position = 0;
    long long intDigits = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (!found && *p != '0') {
            found = true;
            position = -intDigits; // made the digit's power of ten once the count is known
        }
        ++intDigits;
    }
    if (found)
        position += intDigits - 1;
    if (p < end && *p == '.') {
        long long k = 0;
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            ++k;
            if (!found && *p != '0') {
                found = true;
                position = -k;
            }
        }
    }
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (exponent < 1000000000LL) // far beyond any double; saturates
                exponent = exponent * 10 + (*p - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    return position + exponent;
}

// Passes the reader's events on to the document, turning each number's text into what
// RapidJSON's own number parsing gives (an integer when the text has no fraction or exponent
// and fits 64 bits, else a real), with the real correctly rounded.
class NumberTextHandler
{
public:
    explicit NumberTextHandler(rapidjson::Document &doc) : m_doc(doc) {}

    bool Null() { return m_doc.Null(); }
    bool Bool(bool b) { return m_doc.Bool(b); }
    bool Int(int i) { return m_doc.Int(i); }
    bool Uint(unsigned u) { return m_doc.Uint(u); }
    bool Int64(int64_t i) { return m_doc.Int64(i); }
    bool Uint64(uint64_t u) { return m_doc.Uint64(u); }
    bool Double(double d) { return m_doc.Double(d); }
    bool String(const char *s, rapidjson::SizeType n, bool copy) { return whole(s, n) && m_doc.String(s, n, copy); }
    bool StartObject() { return m_doc.StartObject(); }
    bool Key(const char *s, rapidjson::SizeType n, bool copy) { return whole(s, n) && m_doc.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType members) { return m_doc.EndObject(members); }
    bool StartArray() { return m_doc.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return m_doc.EndArray(elements); }

    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        const char *const end = text + length;
        const bool integer = std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
        if (integer) {
            if (*text == '-') {
                int64_t i = 0;
                const auto r = std::from_chars(text, end, i);
                if (r.ec == std::errc() && r.ptr == end)
                    return m_doc.Int64(i);
            } else {
                uint64_t u = 0;
                const auto r = std::from_chars(text, end, u);
                if (r.ec == std::errc() && r.ptr == end)
                    return m_doc.Uint64(u);
            }
            // Beyond 64 bits: a real, as RapidJSON reads it.
        }
        double d = 0;
        const auto r = std::from_chars(text, end, d);
        if (r.ec == std::errc() && r.ptr == end)
            return m_doc.Double(d);
        if (r.ec != std::errc::result_out_of_range || r.ptr != end)
            return false;
        // Too large for a double is refused (there is no Infinity); too small is zero, as
        // strtod gives it.
        if (leadingDigitExponent(text, end) >= 0)
            return false;
        return m_doc.Double(*text == '-' ? -0.0 : 0.0);
    }

private:
    // The bytes are checked UTF-8 on the way in, but an escaped lone low surrogate comes out
    // as the three bytes of that surrogate (ED B0..BF), which name no character.
    static bool whole(const char *s, rapidjson::SizeType n)
    {
        for (rapidjson::SizeType i = 0; i + 1 < n; ++i) {
            if (uint8_t(s[i]) == 0xED && uint8_t(s[i + 1]) >= 0xA0)
                return false;
        }
        return true;
    }

    rapidjson::Document &m_doc;
};

bool parseBytes(const char *data, size_t length, rapidjson::Document &doc)
{
    // A NUL byte can never be part of a JSON text; the parser would take it for the end.
    if (std::memchr(data, '\0', length) != nullptr)
        return false;
    bool ok = false;
    auto generate = [&](rapidjson::Document &target) {
        rapidjson::MemoryStream bytes(data, length);
        NumberTextHandler handler(target);
        rapidjson::Reader reader;
        ok = !reader.Parse<kReadFlags>(bytes, handler).IsError();
        return ok;
    };
    doc.Populate(generate);
    if (!ok)
        doc.SetNull();
    return ok;
}

} // namespace

bool JsonParseText(const char *text, rapidjson::Document &doc)
{
    if (text == nullptr)
        return false;
    return parseBytes(text, std::strlen(text), doc);
}

bool JsonParseStream(FILE *stream, rapidjson::Document &doc)
{
    if (stream == nullptr)
        return false;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, stream);
        bytes.append(chunk, got);
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(stream))
        return false;
    return parseBytes(bytes.data(), bytes.size(), doc);
}

bool JsonParseFile(const char *path, rapidjson::Document &doc)
{
    if (path == nullptr)
        return false;
    FILE *stream = std::fopen(path, "rb");
    if (stream == nullptr)
        return false;
    const bool ok = JsonParseStream(stream, doc);
    std::fclose(stream);
    return ok;
}
