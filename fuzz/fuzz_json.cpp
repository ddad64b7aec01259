// core/json's standard reader on any bytes. Besides not crashing, what it reads must match
// RapidJSON's own reader (same grammar, same integer kinds, reals within rounding) and survive
// a write and a second read bit for bit.
#include "core/json/JsonLookups.h"
#include "core/json/JsonReader.h"
#include "fuzz/FuzzSupport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

enum class Kind { Null, False, True, Object, Array, String, Int, Uint, Int64, Uint64, Real };

// The number tests overlap in RapidJSON: 5 passes IsInt, IsUint and IsInt64 alike. The order
// therefore decides the kind, narrowest first: 5 is Int, 3000000000 is Uint, -3000000000 is Int64
// and 2^63 is Uint64.
Kind kindOf(const rapidjson::Value &v)
{
    switch (v.GetType()) {
    case rapidjson::kNullType: return Kind::Null;
    case rapidjson::kFalseType: return Kind::False;
    case rapidjson::kTrueType: return Kind::True;
    case rapidjson::kObjectType: return Kind::Object;
    case rapidjson::kArrayType: return Kind::Array;
    case rapidjson::kStringType: return Kind::String;
    case rapidjson::kNumberType: break;
    }
    if (v.IsDouble())
        return Kind::Real;
    if (v.IsInt())
        return Kind::Int;
    if (v.IsUint())
        return Kind::Uint;
    if (v.IsInt64())
        return Kind::Int64;
    return Kind::Uint64;
}

bool closeReals(double ours, double theirs)
{
    if (ours == theirs)
        return true;
    // RapidJSON's normal-precision path is off by a few units in the last place, and gives
    // infinity or zero at the edges of the range.
    if (std::isinf(theirs))
        return std::fabs(ours) > 1e307;
    // The relative bound below cannot cover this range: 1e-310 against 0 would be allowed a
    // difference of only about 1e-322.
    if (std::fabs(ours) < 1e-290 && std::fabs(theirs) < 1e-290)
        return true;
    // The bound scales with the larger magnitude, so values near 1000 may differ by 1e-9.
    return std::fabs(ours - theirs) <= 1e-12 * std::fmax(std::fabs(ours), std::fabs(theirs));
}

// exact: reals bit for bit; else within rounding of RapidJSON's reader.
bool same(const rapidjson::Value &a, const rapidjson::Value &b, bool exact)
{
    const Kind k = kindOf(a);
    // Numbers must agree in kind as well as value, so 1 and 1.0 differ.
    if (k != kindOf(b))
        return false;
    switch (k) {
    case Kind::Object: {
        if (a.MemberCount() != b.MemberCount())
            return false;
        // Members are compared pairwise in stored order, so reordered keys count as a difference.
        // The equal counts checked above keep j inside b.
        for (auto i = a.MemberBegin(), j = b.MemberBegin(); i != a.MemberEnd(); ++i, ++j) {
            if (!same(i->name, j->name, exact) || !same(i->value, j->value, exact))
                return false;
        }
        return true;
    }
    case Kind::Array: {
        if (a.Size() != b.Size())
            return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i) {
            if (!same(a[i], b[i], exact))
                return false;
        }
        return true;
    }
    case Kind::String:
        // Comparing lengths first keeps memcmp inside both strings, and bytes after an embedded
        // NUL still count.
        return a.GetStringLength() == b.GetStringLength()
               && std::memcmp(a.GetString(), b.GetString(), a.GetStringLength()) == 0;
    case Kind::Real: {
        const double x = a.GetDouble(), y = b.GetDouble();
        // The byte comparison tells 0.0 from -0.0, which closeReals takes as equal.
        return exact ? std::memcmp(&x, &y, sizeof x) == 0 : closeReals(x, y);
    }
    case Kind::Int:
    case Kind::Uint:
    case Kind::Int64:
    case Kind::Uint64:
        return a.GetUint64() == b.GetUint64();
    default:
        return true;
    }
}

// Runs every typed getter on every member, whatever its type, and drops the results: only a crash
// matters here. An array returns at once, so objects inside arrays are not visited.
void lookups(const rapidjson::Value &obj)
{
    static const JsonEnumName kNames[] = {{"DC", 0}, {"AC", 1}};
    if (!obj.IsObject())
        return;
    for (auto m = obj.MemberBegin(); m != obj.MemberEnd(); ++m) {
        const char *key = m->name.GetString();
        int32_t i = 0;
        double d = 0;
        bool b = false;
        QString t;
        int e = 0;
        JsonGetInt(obj, key, i, true);
        JsonGetReal(obj, key, d, true);
        JsonGetBool(obj, key, b, true);
        JsonGetText(obj, key, t, true);
        JsonGetEnum(obj, key, kNames, e, true);
        lookups(m->value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    rapidjson::Document ours;
    // The reader gets no length, so it sees the text only up to the first NUL. Refused input ends
    // the run without asking RapidJSON.
    if (!JsonParseText(text.c_str(), ours))
        return 0;
    lookups(ours);

    // With a NUL inside, the readers would see different texts, as RapidJSON is given the full
    // size.
    if (std::memchr(data, 0, size) == nullptr) {
        rapidjson::Document theirs;
        theirs.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(text.c_str(), size);
        if (theirs.HasParseError() || !same(ours, theirs, false))
            std::abort();
    }

    rapidjson::StringBuffer written;
    rapidjson::Writer<rapidjson::StringBuffer> writer(written);
    // The writer refuses infinity and NaN, so a real read as either aborts here.
    if (!ours.Accept(writer))
        std::abort();
    rapidjson::Document again;
    if (!JsonParseText(written.GetString(), again) || !same(ours, again, true))
        std::abort();
    return 0;
}
