#include "apps/mixscope/shell/app/JxApplication.h"

#include "apps/mixscope/shell/app/JxApplicationPrivate.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"

JxApplication::JxApplication(int &argc, char **argv)
    : SingleApplication(argc, argv), d(new JxApplicationPrivate(this))
{
    d->setup();
    // The run-time binding asks the guard whether this copy must run without hardware.
    AnalyserPort::setDemoModeQuery(&SingleApplication::isDemoMode);
}

// The private part goes first, so the single-instance lock is the last thing released.
JxApplication::~JxApplication()
{
    delete d;
}

JxVISA *JxApplication::visa() const
{
    return d->visa();
}

JsonSchemaTable *JxApplication::schemaTable() const
{
    return d->schemaTable();
}
