#pragma once

#include "apps/mixscope/services/powerseq/PSSettings.h"
#include "core/json/JsonBase.h"
#include "core/json/JsonParser.h"

#include <rapidjson/document.h>

#include <QList>

// The power-sequence document is read into a list of entries.
template <>
struct JsonHeldRecord<PS_SETTINGS>
{
    using Type = QList<PS_SETTINGS>;
};

// Reader of a power-sequence (timing-check) settings document. A successful load appends
// the document's entries to the list held by the object; the caller copies that list back.
// Saving is not supported.
class JsonPSSettings : public JsonBase<PS_SETTINGS>, public JsonParser
{
public:
    explicit JsonPSSettings(const QList<PS_SETTINGS> &settings);

    bool loadFile(const char *path) override;
    bool loadStream(FILE *stream) override;
    bool loadString(const char *text) override;
    bool saveFile(const char *path) override;
    bool saveStream(FILE *stream) override;
    bool saveBuffer(char *buffer, size_t capacity, size_t *written) override;

    // 0 after success; 2 save not supported; 3 file or stream unreadable or not JSON;
    // 4 text not JSON; 5-24 and 26 the key that failed.
    int lastError() const { return m_lastError; }

private:
    bool parse(const rapidjson::Value &root);
    bool fail(int error);

    int m_lastError = 0;
};
