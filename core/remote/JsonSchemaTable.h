#pragma once
// The configuration schemas of the remote JSON exchange: rows of (id, name), set once by the
// main window. A document names its schema by its top-level key "importSchema".

#include <QByteArray>

#include <cstddef>

struct JsonSchemaEntry
{
    int id;
    const char *name;
};

class JsonSchemaTable
{
public:
    // Size of the name buffer readImportSchema fills.
    static constexpr size_t NameBufferSize = 260;

    // Keeps the rows (static data of the caller).
    void setTable(const JsonSchemaEntry *entries, int count);

    // The name of the first row with the id; "Unknown" when there is none.
    QByteArray nameOf(int id) const;
    // The id of the first row whose name equals the text byte by byte; 0 when there is none.
    int idOf(const QByteArray &name) const;
    // The schema id of a JSON document (NUL-terminated text), 0 when it names none. The name read
    // goes to the buffer of NameBufferSize bytes, NUL-terminated (empty when none); a longer name
    // is cut there, and its id is still that of the whole name.
    int readImportSchema(const char *jsonText, char *nameBuffer) const;
    // The same with the whole name, however long.
    int readImportSchema(const char *jsonText, QByteArray *name) const;

private:
    const JsonSchemaEntry *m_entries = nullptr;
    int m_count = 0;
};
