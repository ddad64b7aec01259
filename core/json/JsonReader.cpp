#include "core/json/JsonReader.h"

#include <cstring>
#include <string>

namespace {

// Iterative: deeply nested input cannot exhaust the stack. Full precision: reals come out
// correctly rounded, as the documents' writers expect.
constexpr unsigned kReadFlags = rapidjson::kParseValidateEncodingFlag
        | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;

bool parseBytes(const char *data, size_t length, rapidjson::Document &doc)
{
    // A NUL byte can never be part of a JSON text; the parser would take it for the end.
    if (std::memchr(data, '\0', length) != nullptr)
        return false;
    doc.Parse<kReadFlags>(data, length);
    return !doc.HasParseError();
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
