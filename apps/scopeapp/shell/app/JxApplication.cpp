/*
 * Ties the single-instance base to a private part that holds the server, the marker and the type
 * table, and forwards its queries there.
 */
#include "apps/scopeapp/shell/app/JxApplication.h"

#include "apps/scopeapp/shell/app/JxApplicationPrivate.h"

#include <QSharedMemory>

QString JxApplication::instanceKeyOf()
{
    return QCoreApplication::organizationName() + QLatin1Char('_') + QCoreApplication::applicationName()
           + QLatin1Char('_') + QCoreApplication::applicationVersion();
}

const char *JxApplication::ownershipKey()
{
    return JxApplicationPrivate::ownershipKey();
}

JxApplication::JxApplication(int &argc, char **argv)
    : SingleApplication(argc, argv, instanceKeyOf(), false), d(new JxApplicationPrivate(this))
{
    // Runs in the body because isPrimary() has its answer only once the base constructor has
    // finished.
    d->setup(isPrimary());
}

// The private part goes first, so the instance lock is the last thing released.
JxApplication::~JxApplication()
{
    delete d;
}

JxVISA *JxApplication::visa() const
{
    return d->visa.get();
}

JsonSchemaTable *JxApplication::jsonConfigTypes() const
{
    return d->configTypes.get();
}

bool JxApplication::holdsOwnershipMarker() const
{
    return d->ownershipMemory != nullptr;
}

JxApplication *JxApplication::instance()
{
    // The cast gives null for a plain QCoreApplication, and also when none exists yet.
    return dynamic_cast<JxApplication *>(QCoreApplication::instance());
}
