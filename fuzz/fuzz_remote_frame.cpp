// A remote-control request frame as a client's socket delivers it (bytes from anyone who can
// connect). Besides not crashing or allocating for a count the bytes do not hold, a command
// frame's text must come back the same when it is framed again.
#include "core/remote/RemoteFrames.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const RemoteRequest request = decodeRemoteRequest(bytes);
    if (request.state == RemoteRequestState::Command && !request.text.isEmpty()) {
        const RemoteRequest again = decodeRemoteRequest(remoteTextFrame(request.text));
        if (again.state != RemoteRequestState::Command || again.text != request.text)
            std::abort();
    }
    return 0;
}
