// Request frames as the transports decode and gather them, against Qt's own data stream as the reference of
// the encoding; bounds on what a frame may claim.
#include "core/remote/RemoteFrames.h"
#include "core/remote/RemoteRequestStream.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

// Builds a text frame with Qt's own serialiser, so that the decoder is not checked only against
// this project's encoder. QDataStream writes big-endian by default and stores a QString as a
// 32-bit count of bytes followed by UTF-16 units. A null QString is written as the count FFFFFFFF
// with no characters.
QByteArray streamed(const QString &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The casts fix both header fields at eight bytes, whatever integer type the constants have.
    out << qint64(RemoteFrameMagic) << qint64(RemoteTextFrame) << text;
    return bytes;
}

} // namespace

TEST(RequestDecodeTest, TheIdnRequestHasTheDocumentedBytes)
{
    // Eight bytes of magic, eight of frame type, then the count 0000000A: ten bytes for the five
    // UTF-16 units of *IDN?, 30 bytes in all.
    const QByteArray expected = QByteArray::fromHex("0000000005C748290000000000003E27"
                                                    "0000000A002A00490044004E003F");
    EXPECT_EQ(remoteTextFrame(QStringLiteral("*IDN?")), expected);
    EXPECT_EQ(streamed(QStringLiteral("*IDN?")), expected);
    const RemoteRequest r = decodeRemoteRequest(expected);
    EXPECT_EQ(r.state, RemoteRequestState::Command);
    EXPECT_EQ(r.text, "*IDN?");
}

TEST(RequestDecodeTest, EveryPrefixOfAFrameWaitsForTheRest)
{
    // The two non-ASCII characters take one UTF-16 unit each, so a count taken from the UTF-8
    // length would not fit this frame.
    const QString text = QString::fromUtf8("*FILE:LOAD \"Messung ä 测.MSW\"");
    const QByteArray frame = streamed(text);
    // The cuts fall in the header, the count and the characters, and n = 0 covers empty input. The
    // loop stops one byte short of the whole frame.
    for (int n = 0; n < frame.size(); ++n)
        EXPECT_EQ(decodeRemoteRequest(frame.left(n)).state, RemoteRequestState::Incomplete) << n;
    const RemoteRequest whole = decodeRemoteRequest(frame + "trailing bytes are not looked at");
    EXPECT_EQ(whole.state, RemoteRequestState::Command);
    EXPECT_EQ(whole.text, text);
}

TEST(RequestDecodeTest, UnusableStringsAreEmptyCommandsAndOtherFramesDropped)
{
    QByteArray head = QByteArray::fromHex("0000000005C748290000000000003E27");
    // FFFFFFFF is the data stream's mark for a null string. The comparison does not tell null from
    // empty, as QString treats the two as equal.
    EXPECT_EQ(decodeRemoteRequest(head + QByteArray::fromHex("FFFFFFFF")).text, QString());
    // Three bytes cannot be whole UTF-16 units. All three are present, and the frame still counts
    // as a command, with empty text.
    const RemoteRequest odd = decodeRemoteRequest(head + QByteArray::fromHex("00000003414243"));
    EXPECT_EQ(odd.state, RemoteRequestState::Command);
    EXPECT_TRUE(odd.text.isEmpty());
    // A count far beyond any request is refused before anything is allocated for it.
    const RemoteRequest huge = decodeRemoteRequest(head + QByteArray::fromHex("7FFFFFFE0041"));
    // Only two of the claimed bytes are there, yet the state is not Incomplete: waiting for the
    // rest would hold the connection's input for a count that is never met.
    EXPECT_EQ(huge.state, RemoteRequestState::Command);
    EXPECT_TRUE(huge.text.isEmpty());

    // The magic is right but the type is the one remoteDataFrame writes, which is an answer and
    // not a request.
    EXPECT_EQ(decodeRemoteRequest(QByteArray::fromHex("0000000005C74829000000000000949700")).state,
              RemoteRequestState::Dropped);
    EXPECT_EQ(decodeRemoteRequest("GET / HTTP/1.1\r\n\r\n").state, RemoteRequestState::Dropped);
}

TEST(RequestDecodeTest, AnswerFrames)
{
    // After the 16-byte header come two 32-bit numbers: the result 2 and the status 1004, which is
    // 0x3EC.
    EXPECT_EQ(remoteResultFrame(2, 1004),
              QByteArray::fromHex("0000000005C748290000000003B4C96E00000002000003EC"));
    // An empty payload still gives a frame of 24 bytes, the header and eight zero bytes.
    EXPECT_EQ(remoteDataFrame({}), QByteArray::fromHex("0000000005C7482900000000000094970000000000000000"));
}

TEST(RequestStreamTest, EveryWholeFrameIsTakenInTurnAndTheRestWaits)
{
    // The middle frame holds a null string, so it ends right after its count. It must yield an
    // empty command without hiding the start of the third frame.
    const QByteArray frames = streamed("*IDN? a") + streamed(QString()) + streamed("*IDN? c");
    // Every way of cutting the bytes into two arrivals gives the same three commands.
    for (int cut = 0; cut <= frames.size(); ++cut) {
        RemoteRequestStream stream;
        QStringList texts;
        RemoteRequest r;
        // Draining between the two arrivals makes the stream keep an unfinished frame across a
        // failed takeFrame. At cut 0 and at the full size one of the arrivals is empty.
        stream.append(frames.left(cut));
        while (stream.takeFrame(r))
            texts.append(r.text);
        stream.append(frames.mid(cut));
        // The same r is used again, so takeFrame has to overwrite its text; otherwise the empty
        // command would repeat the text before it.
        while (stream.takeFrame(r)) {
            EXPECT_EQ(r.state, RemoteRequestState::Command);
            texts.append(r.text);
        }
        EXPECT_EQ(texts, QStringList({"*IDN? a", "", "*IDN? c"})) << cut;
        EXPECT_TRUE(stream.isEmpty()) << cut;
    }
}

TEST(RequestStreamTest, AFrameThatHidesWhereTheNextStartsTakesWhatIsHeldWithIt)
{
    // In each case the length of the first frame cannot be relied on, so the start of the next one
    // is unknown.
    struct Case
    {
        const char *name;
        QByteArray first;
        RemoteRequestState state;
    };
    const QByteArray head = QByteArray::fromHex("0000000005C748290000000000003E27");
    for (const Case &c : {Case{"odd count", head + QByteArray::fromHex("00000003414243"), RemoteRequestState::Command},
                          Case{"huge count", head + QByteArray::fromHex("7FFFFFFE0041"), RemoteRequestState::Command},
                          Case{"data frame", QByteArray::fromHex("0000000005C74829000000000000949700"),
                               RemoteRequestState::Dropped}}) {
        RemoteRequestStream stream;
        // The valid request arrives in the same append and is lost with the bad frame: one
        // takeFrame reports the bad frame and leaves the stream empty.
        stream.append(c.first + streamed("*IDN?"));
        RemoteRequest r;
        ASSERT_TRUE(stream.takeFrame(r)) << c.name;
        EXPECT_EQ(r.state, c.state) << c.name;
        EXPECT_TRUE(r.text.isEmpty()) << c.name;
        EXPECT_TRUE(stream.isEmpty()) << c.name;
        // The stream goes on with what comes next.
        stream.append(streamed("*IDN?"));
        ASSERT_TRUE(stream.takeFrame(r)) << c.name;
        EXPECT_EQ(r.text, "*IDN?") << c.name;
    }

    // The start of a frame is held until it is whole; a partial header of another kind is not.
    RemoteRequestStream stream;
    RemoteRequest r;
    // Five bytes agree with the magic so far. The sixth should be C7 and "x" is 78, so the
    // mismatch is settled without waiting for all 16 header bytes.
    stream.append(head.left(5));
    EXPECT_FALSE(stream.takeFrame(r));
    EXPECT_EQ(stream.size(), 5);
    stream.append("x");
    EXPECT_TRUE(stream.takeFrame(r));
    EXPECT_EQ(r.state, RemoteRequestState::Dropped);
    EXPECT_EQ(stream.size(), 0);
}
