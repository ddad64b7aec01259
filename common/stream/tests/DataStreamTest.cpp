// The typed data stream: the byte forms of version 16, the block cut and its framing read by
// an independent reader (Python zlib/struct), and the reported failures.
#include "common/stream/jXDataStream.h"

#include "testing/python/RunPython.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The inner scope destroys the stream before the array it writes to is returned.
QByteArray PlainBytes(const std::function<void(jXDataStream &)> &write)
{
    QByteArray out;
    {
        jXDataStream s(&out, QIODevice::ReadWrite);
        write(s);
    }
    return out;
}

// The blocks' uncompressed sizes, walking the framing after a plain part.
std::vector<int> BlockSizes(const QByteArray &file, int plainLength)
{
    std::vector<int> sizes;
    QDataStream in(file);
    // Blocks are found only through their length prefixes, so the walk has to start exactly on the
    // first one.
    in.skipRawData(plainLength);
    while (!in.atEnd()) {
        QByteArray block;
        in >> block;
        // A block that does not uncompress shows up as size 0, so it fails the caller's comparison
        // instead of being passed over.
        sizes.push_back(qUncompress(block).size());
    }
    return sizes;
}

// The forms differ in what their lengths count. "abc" as a C string stores 4, terminator included,
// while writeBytes stores just the 3 bytes given. A QString counts bytes of UTF-16, so "Ab" stores
// 4. Null strings store ffffffff and empty ones 0, but a null C string also stores 0. A QRect is
// stored as its corners: QRect(1, 2, 3, 4) has right 1 + 3 - 1 = 3 and bottom 2 + 4 - 1 = 5. The
// int variant is type 2, a zero null flag and the value.
TEST(DataStream, ByteFormsOfVersion16)
{
    struct Case {
        const char *name;
        std::function<void(jXDataStream &)> write;
        const char *hex;
    } cases[] = {
        {"qint8", [](jXDataStream &s) { s << qint8(-2); }, "fe"},
        {"bool", [](jXDataStream &s) { s << true; }, "01"},
        {"qint16", [](jXDataStream &s) { s << qint16(0x1234); }, "1234"},
        {"qint32", [](jXDataStream &s) { s << qint32(-1); }, "ffffffff"},
        {"qint64", [](jXDataStream &s) { s << qint64(0x0102030405060708); }, "0102030405060708"},
        {"double", [](jXDataStream &s) { s << 1.5; }, "3ff8000000000000"},
        {"cstring", [](jXDataStream &s) { s << "abc"; }, "0000000461626300"},
        {"nullcstring", [](jXDataStream &s) { s << static_cast<const char *>(nullptr); }, "00000000"},
        {"string", [](jXDataStream &s) { s << QStringLiteral("Ab"); }, "0000000400410062"},
        {"nullstring", [](jXDataStream &s) { s << QString(); }, "ffffffff"},
        {"emptystring", [](jXDataStream &s) { s << QString(""); }, "00000000"},
        {"bytearray", [](jXDataStream &s) { s << QByteArray("xy"); }, "000000027879"},
        {"nullbytearray", [](jXDataStream &s) { s << QByteArray(); }, "ffffffff"},
        {"rect", [](jXDataStream &s) { s << QRect(1, 2, 3, 4); }, "00000001000000020000000300000005"},
        {"variant", [](jXDataStream &s) { s << QVariant(qint32(5)); }, "000000020000000005"},
        {"writeBytes", [](jXDataStream &s) { s.writeBytes("xyz", 3); }, "0000000378797a"},
        {"writeBytesEmpty", [](jXDataStream &s) { s.writeBytes("", 0); }, "00000000"},
        {"raw", [](jXDataStream &s) { s.writeRawData("\x01\x02", 2); }, "0102"},
        {"quint32", [](jXDataStream &s) { s << quint32(0xFFFFFFFE); }, "fffffffe"},
        {"quint64", [](jXDataStream &s) { s << quint64(1); }, "0000000000000001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlainBytes(c.write).toHex(), QByteArray(c.hex)) << c.name;
}

TEST(DataStream, NullAndEmptyStringsRoundTripApart)
{
    // The number at the end acts as a sentinel: it reads back as 0xBEEF only if each string before
    // it consumed exactly its own bytes, 4 + 4 + 8.
    QByteArray blob = PlainBytes([](jXDataStream &s) { s << QString() << QString("") << "abc" << quint16(0xBEEF); });
    jXDataStream in(&blob, QIODevice::ReadOnly);
    QString a, b;
    char *c = nullptr;
    quint16 u = 0;
    in >> a >> b >> c >> u;
    EXPECT_EQ(u, 0xBEEF);
    EXPECT_TRUE(a.isNull());
    EXPECT_FALSE(b.isNull());
    EXPECT_TRUE(b.isEmpty());
    EXPECT_STREQ(c, "abc");
    // The stream allocates a C string with new[], and the caller owns it.
    delete[] c;
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.status(), jXDataStream::Ok);
}

// A plain header, then compress mode: a value straddles the 10,485,760-byte cut and stays in
// the first block; the rest goes into the last block when the stream finishes.
void WriteTestDocument(jXDataStream &s)
{
    // Written before the switch, this word goes straight to the device and lies outside the block
    // framing. A reader must take it in plain mode too.
    s << qint32(0x16118B03);
    s.setCompressMode(true);
    // These take 4 + 14 + 8 = 26 bytes of the block: the string is a length word and five UTF-16
    // units. Changing any of them, or the raw size below, moves the cut.
    s << qint32(0x12345678) << QStringLiteral("Mirel") << 2.5;
    QByteArray raw(10485730, 0);
    // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so data shifted by a
    // few bytes does not match.
    for (int k = 0; k < raw.size(); ++k)
        raw[k] = char((k * 7) & 0xFF);
    s.writeRawData(raw.constData(), raw.size()); // 10,485,756 bytes in the block
    s << qint64(-2);                              // crosses the cut: 10,485,764
    // These make up the last block: 8 + 1 + 8 = 17 bytes.
    s << QByteArray("tail") << true << "abc";
}

TEST(DataStream, CompressedDocumentIsReadByZlibAndStruct)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        jXDataStream s(&file);
        WriteTestDocument(s);
        // finish() also flushes the QFile, and the stream is destroyed before the file is closed,
        // so the script finds the whole document on disk.
        ASSERT_TRUE(s.finish());
    }
    file.close();

    const jxtest::PythonRun py =
        jxtest::RunPythonScript(QStringLiteral("common/stream/tests/read_blocks.py"), {path, "4"});
    ASSERT_TRUE(py.ok()) << py;
    const QString out = QString::fromUtf8(py.out);
    // The first block is 26 + 10,485,730 + 8 bytes. The value that crosses the limit stays whole
    // in it, because the size is tested after each write.
    EXPECT_TRUE(out.contains("blocks 10485764 17\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("plain 0x16118b03\n")) << out.toStdString();
    // 305419896 is 0x12345678 in decimal, and 61626300 is "abc" with its terminator.
    EXPECT_TRUE(out.contains("values 305419896 Mirel 2.5 raw-ok -2 tail 1 61626300\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("consumed True")) << out.toStdString();
}

TEST(DataStream, CompressedDocumentReadsBackAcrossTheCut)
{
    QByteArray blob;
    {
        jXDataStream s(&blob, QIODevice::ReadWrite);
        WriteTestDocument(s);
    } // the destructor writes the last block
    jXDataStream in(&blob, QIODevice::ReadOnly);
    qint32 magic = 0, i = 0;
    in >> magic;
    // The switch must come after the plain word is read: from here on, reads take their bytes from
    // uncompressed blocks.
    in.setCompressMode(true);
    QString text;
    double d = 0;
    in >> i >> text >> d;
    QByteArray raw(10485730, 0);
    // A raw read fetches a block only when the current one is used up, and does not join two
    // blocks. It can return the full count because all these bytes lie in the first block.
    EXPECT_EQ(in.readRawData(raw.data(), raw.size()), raw.size());
    qint64 q = 0;
    QByteArray tail;
    bool flag = false;
    // q takes the last 8 bytes of the first block, so reading tail is what fetches the second.
    char *c = nullptr;
    in >> q >> tail >> flag >> c;
    EXPECT_EQ(magic, 0x16118B03);
    EXPECT_EQ(i, 0x12345678);
    EXPECT_EQ(text, "Mirel");
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(raw[10485729], char((10485729 * 7) & 0xFF));
    EXPECT_EQ(q, -2);
    EXPECT_EQ(tail, "tail");
    EXPECT_TRUE(flag);
    EXPECT_STREQ(c, "abc");
    delete[] c;
    // True only when both the block buffer and the device behind it are used up.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.status(), jXDataStream::Ok);
}

// More blocks than are compressed at once: each reaches the device in its place, as the bytes
// that one qCompress after the other gives (a save of a long capture is dozens of blocks).
TEST(DataStream, BlocksCompressedTogetherKeepTheirOrderAndBytes)
{
    // At most six blocks are compressed at once, so nine make the writer wait for the oldest and
    // put it out while later ones are still queued.
    constexpr int kBlocks = 9;
    QByteArray blob, expected;
    {
        QDataStream framing(&expected, QIODevice::WriteOnly);
        framing.setVersion(jXDataStream::kVersion);
        jXDataStream s(&blob, QIODevice::ReadWrite);
        s.setCompressMode(true);
        for (int b = 0; b < kBlocks; ++b) {
            // One byte over the limit makes each write cut exactly one block. The fill letter and
            // the position of the 'z' differ per block, so swapped blocks would change the bytes.
            QByteArray block(jXDataStream::kBlockLimit + 1, char('a' + b));
            block[b] = 'z';
            s.writeRawData(block.constData(), block.size());
            // Streaming a QByteArray adds the same length prefix that the stream under test puts
            // before each block.
            framing << qCompress(block, -1);
        }
        EXPECT_TRUE(s.finish());
    }
    EXPECT_EQ(blob.size(), expected.size());
    EXPECT_TRUE(blob == expected);
}

TEST(DataStream, ExactlyTheLimitCutsNoBlockAndTheNextValueCutsAfterIt)
{
    QByteArray blob;
    QByteArray chunk(jXDataStream::kBlockLimit, 'a');
    {
        jXDataStream s(&blob, QIODevice::ReadWrite);
        s.setCompressMode(true);
        s.writeRawData(chunk.constData(), chunk.size());
        // A block is cut only when it holds more than the limit, so at exactly 10,485,760 bytes
        // everything is still in the buffer.
        EXPECT_TRUE(blob.isEmpty());
        s << qint8(1);
        EXPECT_TRUE(s.finish()); // the cut block may still be compressing until then
        EXPECT_FALSE(blob.isEmpty());
    } // right after a cut: no further block
    // The cut leaves the buffer empty while a write still counts as pending. finish() and the
    // destructor also test for an empty block, which keeps a second, empty one from being written.
    EXPECT_EQ(BlockSizes(blob, 0), std::vector<int>{jXDataStream::kBlockLimit + 1});
}

TEST(DataStream, CompressModeWithoutWritesAndReadOnlyStreamsAddNothing)
{
    QByteArray blob;
    {
        jXDataStream s(&blob, QIODevice::ReadWrite);
        s << qint32(7);
        s.setCompressMode(true);
    }
    // Plain writes do not mark a block as pending, so destroying the stream adds nothing after the
    // four bytes.
    EXPECT_EQ(blob.toHex(), "00000007");

    QByteArray doc;
    {
        jXDataStream s(&doc, QIODevice::ReadWrite);
        s.setCompressMode(true);
        s << qint32(1) << qint32(2);
    }
    const QByteArray before = doc;
    {
        // The device is writable here, so a block wrongly written back by the destructor would
        // reach doc. Reading clears the pending mark, which prevents that although the buffer is
        // not empty.
        jXDataStream in(&doc, QIODevice::ReadWrite);
        in.setCompressMode(true);
        EXPECT_FALSE(in.atEnd()); // before the first read: the device's end state
        qint32 one = 0;
        in >> one; // the block still holds the second value
        EXPECT_EQ(one, 1);
    }
    EXPECT_EQ(doc, before);
}

TEST(DataStream, CorruptBlockIsReportedNotReadAsZeros)
{
    QByteArray doc;
    {
        jXDataStream s(&doc, QIODevice::ReadWrite);
        s.setCompressMode(true);
        s << qint32(42);
    }
    // Offsets 0 to 3 are the frame length, 4 to 7 the claimed size and 8 to 9 the zlib header.
    // Both sizes stay intact, so the block passes the length checks and fails only in qUncompress.
    doc[12] = char(doc[12] ^ 0x55); // inside the deflate data
    doc[13] = char(doc[13] ^ 0x55);
    jXDataStream in(&doc, QIODevice::ReadOnly);
    in.setCompressMode(true);
    qint32 v = -1;
    in >> v;
    // The empty block left behind also makes the read run past its end, but the earlier status is
    // kept.
    EXPECT_EQ(in.status(), jXDataStream::ReadCorruptData);
}

TEST(DataStream, ReadPastTheEndIsReported)
{
    // Two bytes are stored and four are asked for.
    QByteArray doc = PlainBytes([](jXDataStream &s) { s << qint16(1); });
    jXDataStream in(&doc, QIODevice::ReadOnly);
    qint32 v = -1;
    in >> v;
    EXPECT_EQ(in.status(), jXDataStream::ReadPastEnd);
}

TEST(DataStream, FailedFinalWriteIsReportedByFinish)
{
    // On Linux this device opens normally but fails each write for lack of space. QFile buffers a
    // block this small, so the error appears only when finish() flushes the file.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    jXDataStream s(&full);
    s.setCompressMode(true);
    s << QStringLiteral("lost") << qint64(1);
    EXPECT_EQ(s.status(), jXDataStream::Ok); // still in the block buffer
    EXPECT_FALSE(s.finish());
    EXPECT_EQ(s.status(), jXDataStream::WriteFailed);
}

TEST(DataStream, ReaderHandleParsesASubBlock)
{
    QByteArray sub = PlainBytes([](jXDataStream &s) { s << qint32(3) << QStringLiteral("x"); });
    // The reader is a bare QDataStream working on the array itself, so sub must outlive it, and
    // errors show in the reader's own status.
    auto reader = jXDataStream::createReader(sub);
    EXPECT_EQ(reader->version(), 16);
    qint32 n = 0;
    QString x;
    *reader >> n >> x;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x, "x");
    EXPECT_TRUE(reader->atEnd());
}

} // namespace
