#include "core/remote/RemoteRequestStream.h"

void RemoteRequestStream::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // What was taken goes before the buffer grows, so that a long run of frames is not copied
    // again and again.
    if (m_start > 0) {
        m_bytes.remove(0, m_start);
        m_start = 0;
    }
    m_bytes.append(bytes);
}

bool RemoteRequestStream::takeFrame(RemoteRequest &request)
{
    if (isEmpty())
        return false;
    const QByteArray rest = QByteArray::fromRawData(m_bytes.constData() + m_start, size());
    request = decodeRemoteRequest(rest);
    if (request.state == RemoteRequestState::Incomplete)
        return false;
    if (request.frameSize > 0 && request.frameSize < size())
        m_start += request.frameSize;
    else
        clear();
    return true;
}

void RemoteRequestStream::clear()
{
    m_bytes.clear();
    m_start = 0;
}
