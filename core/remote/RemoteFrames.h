#pragma once
// The framed binary protocol of the local-socket and TCP transports. Every frame begins with two
// big-endian signed 64-bit fields, the magic and the frame type. A client sends text frames, one
// command each; the server answers with a text or data frame when there is reply data, then a
// 24-byte result frame. Strings are as Qt's data stream writes them: a big-endian 32-bit byte
// count (0xFFFFFFFF for a null string) and UTF-16 big-endian text.

#include <QByteArray>
#include <QString>

#include <cstdint>

constexpr int64_t RemoteFrameMagic = 0x05C74829;
constexpr int64_t RemoteTextFrame = 0x3E27;
constexpr int64_t RemoteDataFrame = 0x9497;
constexpr int64_t RemoteResultFrame = 0x03B4C96E;

// Largest text a request may carry (bytes of UTF-16); a longer count reads as an empty text.
constexpr uint32_t RemoteMaxTextBytes = 1u << 20;

QByteArray remoteTextFrame(const QString &text);
QByteArray remoteDataFrame(const QByteArray &data);
QByteArray remoteResultFrame(uint32_t result, uint32_t status);

// Decoding a request from the bytes received so far.
enum class RemoteRequestState
{
    Command,     // a text frame: text holds its command (empty when its string is unusable)
    Incomplete,  // the start of a text frame whose rest has not arrived yet
    Dropped,     // another magic or frame type
};

struct RemoteRequest
{
    RemoteRequestState state = RemoteRequestState::Dropped;
    QString text;
    // Bytes the frame takes at the start of the input: for a command whose end is known (a usable
    // or a null string), 20 plus its byte count; 0 when where the next frame starts cannot be
    // known (an unusable count, another magic or type), and for an incomplete frame.
    int frameSize = 0;
};

// Decodes the frame at the start of bytes; whatever follows it is not looked at. A string whose
// count is odd or beyond RemoteMaxTextBytes decodes as an empty text, as does a null string.
RemoteRequest decodeRemoteRequest(const QByteArray &bytes);
