#include "core/json/JsonLookups.h"

#include <cstring>

namespace {

// The value under key, or null when there is none to examine; ok then tells whether the
// look-up as a whole succeeds (false for obj not an object or a required key missing).
const rapidjson::Value *findMember(const rapidjson::Value &obj, const char *key, bool required,
                                   bool &ok)
{
    ok = false;
    if (!obj.IsObject() || key == nullptr)
        return nullptr;
    const auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) {
        ok = !required;
        return nullptr;
    }
    ok = true;
    return &it->value;
}

} // namespace

bool JsonGetInt(const rapidjson::Value &obj, const char *key, int32_t &out, bool required)
{
    bool ok = false;
    const rapidjson::Value *v = findMember(obj, key, required, ok);
    if (v == nullptr)
        return ok;
    if (v->IsUint64())
        out = static_cast<int32_t>(static_cast<uint32_t>(v->GetUint64()));
    else if (v->IsInt64())
        out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v->GetInt64())));
    else
        return false;
    return true;
}

bool JsonGetReal(const rapidjson::Value &obj, const char *key, double &out, bool required)
{
    bool ok = false;
    const rapidjson::Value *v = findMember(obj, key, required, ok);
    if (v == nullptr)
        return ok;
    if (!v->IsNumber())
        return false;
    out = v->GetDouble();
    return true;
}

bool JsonGetBool(const rapidjson::Value &obj, const char *key, bool &out, bool required)
{
    bool ok = false;
    const rapidjson::Value *v = findMember(obj, key, required, ok);
    if (v == nullptr)
        return ok;
    if (!v->IsBool())
        return false;
    out = v->GetBool();
    return true;
}

bool JsonGetText(const rapidjson::Value &obj, const char *key, QString &out, bool required)
{
    bool ok = false;
    const rapidjson::Value *v = findMember(obj, key, required, ok);
    if (v == nullptr)
        return ok;
    if (!v->IsString())
        return false;
    out = QString::fromUtf8(v->GetString(), static_cast<int>(v->GetStringLength()));
    return true;
}

bool JsonGetEnum(const rapidjson::Value &obj, const char *key, const JsonEnumName *table,
                 size_t count, int &out, bool required)
{
    bool ok = false;
    const rapidjson::Value *v = findMember(obj, key, required, ok);
    if (v == nullptr)
        return ok;
    if (!v->IsString())
        return false;
    const char *text = v->GetString();
    const size_t length = v->GetStringLength();
    for (size_t i = 0; i < count; ++i) {
        if (std::strlen(table[i].name) == length && std::memcmp(table[i].name, text, length) == 0) {
            out = table[i].value;
            return true;
        }
    }
    return false;
}
