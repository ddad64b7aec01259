// The EV JSON settings file: the document frame ("importSchema", "reportModified", "protocol")
// around the section of the bus the registry knows for the record's bus type or the document's
// bus word, and the four entry points the wizard and the remote commands use.
#pragma once

#include "common/scope/ev/EvSettings.h"
#include "core/json/JsonBase.h"
#include "core/json/JsonParser.h"

#include <rapidjson/document.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class JsonEVSettings : public JsonBase<EV_SETTINGS>, public JsonParser
{
public:
    explicit JsonEVSettings(const EV_SETTINGS &settings);

    bool loadFile(const char *path) override;
    bool loadStream(FILE *stream) override;
    bool loadString(const char *text) override;
    bool saveFile(const char *path) override;
    bool saveStream(FILE *stream) override;
    bool saveBuffer(char *buffer, size_t capacity, size_t *written) override;

    bool fromJson(const rapidjson::Value &root);
    bool toJson(rapidjson::Document &document);

    int32_t error() const { return m_error; }

    bool reportModified = false;

private:
    // The pretty-printed text of the held record; false (error set) when the bus cannot write it.
    bool prettyText(std::string &text);

    int32_t m_error = 0;
};

// Reads a JSON file over settings; on false settings is unchanged. *reportModified, when given,
// receives the file's "reportModified".
bool LoadEVSettingsJsonFile(const QString &path, EV_SETTINGS &settings, bool *reportModified = nullptr,
                            int32_t *error = nullptr);
// The text ends at its first NUL.
bool LoadEVSettingsJson(const QByteArray &text, EV_SETTINGS &settings, int32_t *error = nullptr);
bool SaveEVSettingsJsonFile(const QString &path, const EV_SETTINGS &settings, bool reportModified,
                            int32_t *error = nullptr);
// The pretty-printed text, empty (written 0) when it is longer than maximum or cannot be written.
QByteArray SaveEVSettingsJson(const EV_SETTINGS &settings, size_t maximum, size_t *written, int32_t *error = nullptr);
