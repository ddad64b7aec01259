#include "core/remote/JsonSchemaTable.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>

void JsonSchemaTable::setTable(const JsonSchemaEntry *entries, int count)
{
    m_entries = entries;
    m_count = entries ? std::max(count, 0) : 0;
}

QByteArray JsonSchemaTable::nameOf(int id) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i].id == id)
            return QByteArray(m_entries[i].name);
    return QByteArrayLiteral("Unknown");
}

int JsonSchemaTable::idOf(const QByteArray &name) const
{
    for (int i = 0; i < m_count; ++i)
        if (name == QByteArray(m_entries[i].name))
            return m_entries[i].id;
    return 0;
}

int JsonSchemaTable::readImportSchema(const char *jsonText, char *nameBuffer) const
{
    QByteArray name;
    const int id = readImportSchema(jsonText, &name);
    if (nameBuffer) {
        const size_t n = std::min<size_t>(size_t(name.size()), NameBufferSize - 1);
        std::memcpy(nameBuffer, name.constData(), n);
        nameBuffer[n] = '\0';
    }
    return id;
}

int JsonSchemaTable::readImportSchema(const char *jsonText, QByteArray *nameOut) const
{
    if (nameOut)
        nameOut->clear();
    if (!jsonText)
        return 0;
    rapidjson::Document document;
    document.Parse(jsonText);
    if (document.HasParseError() || !document.IsObject())
        return 0;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        if (std::strcmp(member->name.GetString(), "importSchema") != 0
            || member->name.GetStringLength() != std::strlen("importSchema"))
            continue;
        if (!member->value.IsString())
            return 0;
        const QByteArray name(member->value.GetString(), int(member->value.GetStringLength()));
        if (nameOut)
            *nameOut = name;
        return idOf(name);
    }
    return 0;
}
