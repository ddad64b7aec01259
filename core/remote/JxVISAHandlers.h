#pragma once
// The plain function shapes through which the transports and the outside RPC library reach the
// remote-control server (JxVISAPrivate's five handlers). Each answers an int; 1000 when no server
// exists.

#include <cstdint>

// Kind 0: accept a command (NUL-terminated UTF-8); writes its job id; answers 0.
using RemoteCommandHandler = int (*)(uint32_t *jobId, const char *text);
// Kind 1: copy the stored reply; 9 for a count of 0 or less, the stored status when not 0.
using RemoteReadHandler = int (*)(uint32_t jobId, char *buffer, int64_t count, int64_t *copied);
// Kind 2: the stored status.
using RemoteStatusHandler = int (*)();
// Kind 3: hand a JSON document (NUL-terminated) to the interpreter.
using RemoteJsonInHandler = int (*)(uint32_t jobId, const char *json);
// Kind 4: ask the interpreter for a JSON document; copies the stored reply.
using RemoteJsonOutHandler = int (*)(uint32_t jobId, int configType, char *buffer, int64_t size, int64_t *length);

// The handler kinds as the RPC library numbers them.
enum RemoteHandlerKind : int
{
    RemoteHandlerCommand = 0,
    RemoteHandlerRead = 1,
    RemoteHandlerStatus = 2,
    RemoteHandlerJsonIn = 3,
    RemoteHandlerJsonOut = 4,
    RemoteHandlerKinds = 5,
};

// Any handler, as the RPC library's SetHandler takes it.
using RemoteAnyHandler = void (*)();
