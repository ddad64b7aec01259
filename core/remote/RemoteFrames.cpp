/*
 * Encodes reply frames and decodes request frames, all opening with the same 16 bytes from
 * header(): magic, then type. The encoders append a payload to that header; the decoder compares
 * the input with it, then checks the text's byte count before reading any characters.
 */
#include "core/remote/RemoteFrames.h"

#include <QtEndian>

namespace {

void appendBig64(QByteArray &out, int64_t v)
{
    char b[8];
    qToBigEndian<qint64>(v, b);
    out.append(b, 8);
}

void appendBig32(QByteArray &out, uint32_t v)
{
    char b[4];
    qToBigEndian<quint32>(v, b);
    out.append(b, 4);
}

QByteArray header(int64_t type)
{
    QByteArray out;
    appendBig64(out, RemoteFrameMagic);
    appendBig64(out, type);
    return out;
}

} // namespace

QByteArray remoteTextFrame(const QString &text)
{
    QByteArray out = header(RemoteTextFrame);
    // A null string is told apart from an empty one, whose count is 0.
    if (text.isNull()) {
        appendBig32(out, 0xFFFFFFFFu);
        return out;
    }
    appendBig32(out, uint32_t(text.size()) * 2u);
    for (const QChar c : text) {
        char b[2];
        qToBigEndian<quint16>(c.unicode(), b);
        out.append(b, 2);
    }
    return out;
}

QByteArray remoteDataFrame(const QByteArray &data)
{
    QByteArray out = header(RemoteDataFrame);
    appendBig64(out, data.size());
    out.append(data);
    return out;
}

QByteArray remoteResultFrame(uint32_t result, uint32_t status)
{
    QByteArray out = header(RemoteResultFrame);
    appendBig32(out, result);
    appendBig32(out, status);
    return out;
}

RemoteRequest decodeRemoteRequest(const QByteArray &bytes)
{
    RemoteRequest request;
    static const QByteArray textHeader = header(RemoteTextFrame);
    const int known = qMin(bytes.size(), textHeader.size());
    // Comparing only the bytes at hand lets a partial header pass as incomplete, while one wrong
    // byte drops the input at once.
    if (bytes.left(known) != textHeader.left(known))
        return request;
    // The fixed part is 20 bytes: 8 of magic, 8 of type and 4 of byte count.
    if (bytes.size() < 20) {
        request.state = RemoteRequestState::Incomplete;
        return request;
    }
    request.state = RemoteRequestState::Command;
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const uint32_t count = qFromBigEndian<quint32>(p + 16);
    if (count == 0xFFFFFFFFu) {
        request.frameSize = 20;
        return request;
    }
    // The state is already Command here, so an unusable count yields an empty command with
    // frameSize 0.
    if (count % 2 != 0 || count > RemoteMaxTextBytes)
        return request;
    // The count is checked against what arrived before anything is allocated for it.
    if (uint64_t(bytes.size()) - 20u < count) {
        request.state = RemoteRequestState::Incomplete;
        return request;
    }
    request.text.resize(int(count / 2));
    for (uint32_t i = 0; i < count / 2; ++i)
        request.text[int(i)] = QChar(qFromBigEndian<quint16>(p + 20 + 2 * i));
    // A five-character command has a count of 10, so its frame takes 30 bytes.
    request.frameSize = int(20 + count);
    return request;
}
