#pragma once
// What the application object owns beside the toolkit: the remote-control server, the marker
// that says a copy with remote control runs, and the schema table of the JSON exchange. The marker
// is a lock the system drops with the process, so a killed copy leaves no marker behind.

#include <QObject>

#include <memory>

class JsonSchemaTable;
class JxApplication;
class JxVISA;
class ProcessLock;

class JxApplicationPrivate : public QObject
{
public:
    // The key of the remote-control marker.
    static const char *markerKey();

    explicit JxApplicationPrivate(JxApplication *owner);
    ~JxApplicationPrivate() override;

    // Creates the server, the marker (none, silently, when another copy holds it) and the
    // unfilled schema table, replacing any held before.
    void setup();

    JxApplication *owner() const { return m_owner; }
    JxVISA *visa() const { return m_visa.get(); }
    JsonSchemaTable *schemaTable() const { return m_schemaTable.get(); }
    bool holdsMarker() const { return m_marker != nullptr; }

private:
    JxApplication *m_owner;
    std::unique_ptr<JxVISA> m_visa;
    std::unique_ptr<ProcessLock> m_marker;  // none when another copy holds it
    std::unique_ptr<JsonSchemaTable> m_schemaTable;
};
