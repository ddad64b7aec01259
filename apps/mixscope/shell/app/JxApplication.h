#pragma once
// The analyser program's application object: the single-instance guard of its base, plus the
// remote-control server, the remote-control marker and the JSON schema table the main window
// fills.

#include "core/app/SingleApplication.h"

class JsonSchemaTable;
class JxApplicationPrivate;
class JxVISA;

class JxApplication : public SingleApplication
{
public:
    JxApplication(int &argc, char **argv);
    ~JxApplication() override;

    // The same server object for the whole life of the application.
    JxVISA *visa() const;
    JsonSchemaTable *schemaTable() const;

private:
    JxApplicationPrivate *d;  // owned
};
