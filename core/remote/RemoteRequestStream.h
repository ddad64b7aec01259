#pragma once
// The requests of one connection as its bytes arrive: pieces of a frame are gathered until it is
// whole, and every whole frame in what arrived is taken in turn, so that requests written back
// to back each become a command. The bytes after a whole frame stay for the next one.

#include "core/remote/RemoteFrames.h"

#include <QByteArray>

class RemoteRequestStream
{
public:
    void append(const QByteArray &bytes);

    // The next frame: true with a command or a dropped frame in request; false while nothing or
    // only the start of a frame is held. After a frame that tells nothing of where the next one
    // starts (another magic or type, an unusable byte count) everything held is dropped with it:
    // what follows cannot be told apart from the rest of that frame.
    bool takeFrame(RemoteRequest &request);

    // Bytes held: the start of an incomplete frame, and whole frames not yet taken.
    int size() const { return m_bytes.size() - m_start; }
    bool isEmpty() const { return size() == 0; }
    void clear();

private:
    QByteArray m_bytes;
    int m_start = 0;  // bytes of m_bytes already taken
};
