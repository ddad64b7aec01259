#pragma once

#include <rapidjson/document.h>

#include <QString>

#include <cstddef>
#include <cstdint>

// Typed look-ups of one key in a JSON object. Every one gives false when obj is not an
// object, or when the key is present with a value of the wrong type. A missing key leaves
// out unchanged and gives true, unless required is set. With a key given more than once the
// first is taken.

// Signed or unsigned integers; reals fail. Keeps the low 32 bits.
bool JsonGetInt(const rapidjson::Value &obj, const char *key, int32_t &out, bool required = false);
// Any number.
bool JsonGetReal(const rapidjson::Value &obj, const char *key, double &out, bool required = false);
bool JsonGetBool(const rapidjson::Value &obj, const char *key, bool &out, bool required = false);
// The text as UTF-8 in the document.
bool JsonGetText(const rapidjson::Value &obj, const char *key, QString &out, bool required = false);

// One row of a name table: the text in the document and the number it stands for.
struct JsonEnumName
{
    const char *name;
    int value;
};

// A text looked up (exactly) in a name table; a text not in the table fails.
bool JsonGetEnum(const rapidjson::Value &obj, const char *key, const JsonEnumName *table,
                 size_t count, int &out, bool required = false);

template <size_t N>
bool JsonGetEnum(const rapidjson::Value &obj, const char *key, const JsonEnumName (&table)[N],
                 int &out, bool required = false)
{
    return JsonGetEnum(obj, key, table, N, out, required);
}
