#include "core/json/JsonLookups.h"

#include <cstring>

namespace {

// The common frame of every typed look-up: a value that is not an object fails; a missing key
// leaves the output unchanged and succeeds unless it is required; a present key is handed to
// take, which converts it into the output or fails on the wrong type.
template <typename Take>
bool lookUp(const rapidjson::Value &obj, const char *key, bool required, Take take)
{
    if (!obj.IsObject() || key == nullptr)
        return false;
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd())
        return !required;
    return take(it->value);
}

} // namespace

bool JsonGetInt(const rapidjson::Value &obj, const char *key, int32_t &out, bool required)
{
    return lookUp(obj, key, required, [&](const rapidjson::Value &v) {
        // Signed and unsigned integers alike keep their low 32 bits; reals are refused.
        if (v.IsUint64())
            out = static_cast<int32_t>(static_cast<uint32_t>(v.GetUint64()));
        else if (v.IsInt64())
            out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.GetInt64())));
        else
            return false;
        return true;
    });
}

bool JsonGetReal(const rapidjson::Value &obj, const char *key, double &out, bool required)
{
    return lookUp(obj, key, required, [&](const rapidjson::Value &v) {
        if (!v.IsNumber())
            return false;
        out = v.GetDouble();
        return true;
    });
}

bool JsonGetBool(const rapidjson::Value &obj, const char *key, bool &out, bool required)
{
    return lookUp(obj, key, required, [&](const rapidjson::Value &v) {
        if (!v.IsBool())
            return false;
        out = v.GetBool();
        return true;
    });
}

bool JsonGetText(const rapidjson::Value &obj, const char *key, QString &out, bool required)
{
    return lookUp(obj, key, required, [&](const rapidjson::Value &v) {
        if (!v.IsString())
            return false;
        out = QString::fromUtf8(v.GetString(), static_cast<int>(v.GetStringLength()));
        return true;
    });
}

bool JsonGetEnum(const rapidjson::Value &obj, const char *key, const JsonEnumName *table,
                 size_t count, int &out, bool required)
{
    return lookUp(obj, key, required, [&](const rapidjson::Value &v) {
        if (!v.IsString())
            return false;
        const char *text = v.GetString();
        const size_t length = v.GetStringLength();
        for (size_t i = 0; i < count; ++i) {
            if (std::strlen(table[i].name) == length && std::memcmp(table[i].name, text, length) == 0) {
                out = table[i].value;
                return true;
            }
        }
        return false;
    });
}
