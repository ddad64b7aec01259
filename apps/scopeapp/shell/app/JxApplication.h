#pragma once
// The oscilloscope program's application object: the single-instance guard of its base decides
// primary or secondary once, at construction; the object also owns the remote-control server,
// the device-ownership marker and the JSON configuration-type table. A secondary instance is not
// refused: the main window warns and runs it in demo mode.

#include "core/app/SingleApplication.h"

class JsonSchemaTable;
class JxApplicationPrivate;
class JxVISA;

class JxApplication : public SingleApplication
{
public:
    // Organisation name, application name and version must be set before (they make the
    // instance key; the program's path and the user are left out of it).
    JxApplication(int &argc, char **argv);
    ~JxApplication() override;

    // "Mirel_ZD5T": the marker segment's key and the local remote-control server's name.
    static const char *ownershipKey();

    // The key of the instance lock for the names set now.
    static QString instanceKeyOf();

    // The same server object for the whole life of the application.
    JxVISA *visa() const;
    // Empty (count 0) until the main window gives it its table.
    JsonSchemaTable *jsonConfigTypes() const;
    // True while this object holds the "Mirel_ZD5T" segment.
    bool holdsOwnershipMarker() const;

    // The application object of the process (null before one exists or for another class).
    static JxApplication *instance();

private:
    JxApplicationPrivate *d; // owned
};
