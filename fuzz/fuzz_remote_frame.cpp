// A remote-control connection's bytes as a client's socket delivers them (bytes from anyone who
// can connect), cut into reads of sizes the input's end chooses, so that one read holds several
// frames, a frame and a part of the next, or a part of one. Besides not crashing or allocating
// for a count the bytes do not hold: what a connection keeps after its whole frames are taken is
// at most one unfinished frame; a command's text framed again reads back the same; and the
// commands framed again one after another and cut at the same places give the same commands.
#include "core/remote/RemoteFrames.h"
#include "core/remote/RemoteRequestStream.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

namespace {

// Feeds the pieces in turn and gives every command taken; checks what stays held after each.
QStringList commandsOf(const std::vector<QByteArray> &pieces, std::vector<QString> *reframe)
{
    RemoteRequestStream stream;
    QStringList commands;
    for (const QByteArray &piece : pieces) {
        stream.append(piece);
        RemoteRequest request;
        while (stream.takeFrame(request)) {
            if (request.state != RemoteRequestState::Command)
                continue;
            commands.append(request.text);
            if (!request.text.isEmpty()) {
                const RemoteRequest again = decodeRemoteRequest(remoteTextFrame(request.text));
                if (again.state != RemoteRequestState::Command || again.text != request.text)
                    std::abort();
            }
            // A frame whose end was known can be sent again as it was read.
            if (reframe && request.frameSize > 0)
                reframe->push_back(request.text);
        }
        if (stream.size() >= 20 + int(RemoteMaxTextBytes))
            std::abort();
    }
    return commands;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    std::vector<size_t> cuts;
    std::vector<QByteArray> pieces;
    while (in.remaining_bytes() > 0) {
        const size_t n = in.ConsumeIntegralInRange<size_t>(1, 96);
        const std::vector<char> piece = in.ConsumeBytes<char>(n);
        cuts.push_back(piece.size());
        pieces.emplace_back(piece.data(), int(piece.size()));
    }
    std::vector<QString> reframe;
    commandsOf(pieces, &reframe);

    // The commands whose frames were whole, framed again back to back and cut at the same sizes
    // (the rest in one piece), come out the same and in order.
    QByteArray stream;
    QStringList expected;
    for (const QString &text : reframe) {
        stream += remoteTextFrame(text);
        expected.append(text);
    }
    std::vector<QByteArray> again;
    int at = 0;
    for (size_t cut : cuts) {
        if (at >= stream.size())
            break;
        again.push_back(stream.mid(at, int(cut)));
        at += int(cut);
    }
    if (at < stream.size())
        again.push_back(stream.mid(at));
    if (commandsOf(again, nullptr) != expected)
        std::abort();
    return 0;
}
