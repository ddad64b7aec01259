#pragma once
// What the application object owns beside the toolkit. The device-ownership marker is a named
// one-byte shared-memory segment; on Linux such a segment outlives a crashed holder, so only the
// primary instance (whose lock the system drops with the process) makes it, after removing one
// a dead primary left behind.

#include <QObject>

#include <memory>

class JsonSchemaTable;
class JxApplication;
class JxVISA;
class QSharedMemory;

class JxApplicationPrivate : public QObject
{
public:
    // The key of the marker segment, also the name of the local remote-control server.
    static const char *ownershipKey();

    explicit JxApplicationPrivate(JxApplication *owner);
    // The marker goes first (the segment is released), then the table, then the server.
    ~JxApplicationPrivate() override;

    // Creates the server, the marker (primary instances only; none, silently, when it cannot be
    // made) and the empty configuration-type table, replacing any held before.
    void setup(bool primary);

    // The marker segment, after removing what dead holders left at its key; none when a live
    // holder has it or it cannot be made.
    static std::unique_ptr<QSharedMemory> makeOwnershipMarker();

    JxApplication *application = nullptr;
    std::unique_ptr<JxVISA> visa;
    std::unique_ptr<QSharedMemory> ownershipMemory; // none when the segment was not made
    std::unique_ptr<JsonSchemaTable> configTypes;
};
