/*
 * Reads and writes EV settings as JSON, with files, C streams, strings and fixed buffers as ends.
 * The loaders parse a document and pass it to fromJson(), which picks the bus by its protocol word
 * and hands the root to that bus's import. The savers go through prettyText(), which calls
 * toJson() to pick the bus by its type number and export it. A failing step returns false and
 * leaves its code in m_error. The free functions wrap one such object and hand settings back only
 * after success.
 */
#include "apps/scopeapp/ev/JsonEVSettings.h"

#include "apps/scopeapp/ev/EVBusRegistry.h"

#include <rapidjson/filereadstream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <memory>
#include <vector>

JsonEVSettings::JsonEVSettings(const EV_SETTINGS &settings) : JsonBase<EV_SETTINGS>(settings) {}

bool JsonEVSettings::fromJson(const rapidjson::Value &root)
{
    const rapidjson::Value *flag = EVJsonMember(root, "reportModified");
    // A missing flag, or one that is not a boolean, reads as false and does not fail the load.
    reportModified = flag && flag->IsBool() && flag->GetBool();
    const rapidjson::Value *protocol = EVJsonMember(root, "protocol");
    const EVBusEntry *bus = protocol && protocol->IsString()
                                ? EVBusByWord(protocol->GetString(), protocol->GetStringLength())
                                : nullptr;
    if (!bus) {
        m_error = kEVJsonBadProtocol;
        return false;
    }
    // The import works directly on the held settings, so callers should take held() only after a
    // true result.
    return ImportEVBusSection(*bus, root, held(), m_error);
}

bool JsonEVSettings::toJson(rapidjson::Document &document)
{
    const EVBusEntry *bus = EVBusByType(int32_t(held().iBusType));
    if (!bus) {
        m_error = kEVJsonBadProtocol;
        return false;
    }
    document.SetObject();
    auto &alloc = document.GetAllocator();
    // The names and the schema text are literals, which rapidjson refers to without copying; the
    // allocator serves the member storage.
    document.AddMember("importSchema", "Electrical Validation", alloc);
    document.AddMember("reportModified", reportModified, alloc);
    return ExportEVBusSection(*bus, held(), document, m_error);
}

bool JsonEVSettings::prettyText(std::string &text)
{
    rapidjson::Document document;
    if (!toJson(document))
        return false;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // The writer can refuse a document, for example one holding a NaN or infinite number, which
    // JSON cannot express.
    if (!document.Accept(writer)) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    text.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

bool JsonEVSettings::loadFile(const char *path)
{
    FILE *f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    // loadStream() leaves the stream open, so the handle opened here is closed here, whatever the
    // result.
    const bool ok = loadStream(f);
    std::fclose(f);
    return ok;
}

bool JsonEVSettings::loadStream(FILE *stream)
{
    if (!stream) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    // The file is parsed in pieces of up to 64 KiB; the buffer has to outlive the parse.
    std::vector<char> buffer(65536);
    rapidjson::FileReadStream in(stream, buffer.data(), buffer.size());
    rapidjson::Document document;
    document.ParseStream(in);
    if (document.HasParseError()) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    return fromJson(document);
}

bool JsonEVSettings::loadString(const char *text)
{
    rapidjson::Document document;
    document.Parse(text ? text : "");
    if (document.HasParseError()) {
        // Text that does not parse has its own error code, while a stream that does not parse
        // reports the file as unreadable.
        m_error = kEVJsonTextUnparsable;
        return false;
    }
    return fromJson(document);
}

bool JsonEVSettings::saveFile(const char *path)
{
    std::string text;
    if (!prettyText(text))
        return false;
    // Written beside and renamed into place, so a failed save leaves the old file whole;
    // unbuffered, as the buffered flush inside commit() does not report a short write.
    QSaveFile file(QFile::decodeName(path ? path : ""));
    // The order of the tests matters: commit() is reached only after a full write, and a QSaveFile
    // destroyed without a commit drops its temporary file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    m_error = kEVJsonOk;
    return true;
}

bool JsonEVSettings::saveStream(FILE *stream)
{
    std::string text;
    if (!prettyText(text))
        return false;
    // The flush brings out write errors the C library would otherwise hold back until later. The
    // stream stays open for the caller.
    if (!stream || std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    m_error = kEVJsonOk;
    return true;
}

bool JsonEVSettings::saveBuffer(char *buffer, size_t capacity, size_t *written)
{
    // Cleared first, so that each failing path reports 0 bytes.
    if (written)
        *written = 0;
    std::string text;
    if (!prettyText(text))
        return false;
    // No NUL is added, so a text of 1000 bytes fits a capacity of exactly 1000. A text that does
    // not fit is refused whole, not cut.
    if (!buffer || capacity < text.size()) {
        m_error = kEVJsonFileUnreadable;
        return false;
    }
    std::memcpy(buffer, text.data(), text.size());
    if (written)
        *written = text.size();
    m_error = kEVJsonOk;
    return true;
}

bool LoadEVSettingsJsonFile(const QString &path, EV_SETTINGS &settings, bool *reportModified, int32_t *error)
{
    // The C runtime opens the 8-bit form of the path the file dialogs return.
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f)
        return false;
    JsonEVSettings doc(settings);
    const bool ok = doc.loadStream(f);
    std::fclose(f);
    if (error)
        *error = doc.error();
    if (!ok)
        return false;
    // Reached only after a successful load, so a failed one leaves the caller's settings and flag
    // as they were.
    settings = doc.held();
    if (reportModified)
        *reportModified = doc.reportModified;
    return true;
}

bool LoadEVSettingsJson(const QByteArray &text, EV_SETTINGS &settings, int32_t *error)
{
    JsonEVSettings doc(settings);
    // QByteArray keeps a NUL after its data; the text ends at its first NUL.
    const bool ok = doc.loadString(text.constData());
    if (error)
        *error = doc.error();
    if (!ok)
        return false;
    settings = doc.held();
    return true;
}

bool SaveEVSettingsJsonFile(const QString &path, const EV_SETTINGS &settings, bool reportModified, int32_t *error)
{
    JsonEVSettings doc(settings);
    doc.reportModified = reportModified;
    // saveFile() decodes the path again with decodeName(), the counterpart of encodeName().
    const bool ok = doc.saveFile(QFile::encodeName(path).constData());
    if (error)
        *error = doc.error();
    return ok;
}

QByteArray SaveEVSettingsJson(const EV_SETTINGS &settings, size_t maximum, size_t *written, int32_t *error)
{
    JsonEVSettings doc(settings);
    // The maximum is a hard limit: a longer text gives an empty result and a count of 0.
    std::vector<char> buffer(maximum, '\0');
    size_t n = 0;
    const bool ok = doc.saveBuffer(buffer.data(), buffer.size(), &n);
    if (error)
        *error = doc.error();
    if (written)
        *written = ok ? n : 0;
    // Only the n bytes written are copied out, not the zero fill behind them.
    return ok ? QByteArray(buffer.data(), int(n)) : QByteArray();
}
