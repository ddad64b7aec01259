/*
 * Creates what the application object hands out. The accessors give null until setup has run, and
 * a marker held elsewhere does not stop the rest.
 */
#include "apps/mixscope/shell/app/JxApplicationPrivate.h"

#include "core/app/ProcessLock.h"
#include "core/remote/JsonSchemaTable.h"
#include "core/remote/JxVISA.h"

const char *JxApplicationPrivate::markerKey()
{
    return "Wnetm_WMX";
}

JxApplicationPrivate::JxApplicationPrivate(JxApplication *owner) : m_owner(owner) {}

// Members go in reverse order: the schema table, the marker, then the server.
JxApplicationPrivate::~JxApplicationPrivate() = default;

void JxApplicationPrivate::setup()
{
    m_visa = std::make_unique<JxVISA>();

    // The old lock goes first; otherwise a second setup would be refused by this object's own
    // marker.
    m_marker.reset();
    auto marker = std::make_unique<ProcessLock>(QString::fromLatin1(markerKey()));
    if (marker->tryLock())
        m_marker = std::move(marker);

    m_schemaTable = std::make_unique<JsonSchemaTable>();
}
