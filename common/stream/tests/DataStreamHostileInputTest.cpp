// Streams that lie about their contents: every read ends with a status, never an exception, an
// abort or an allocation the bytes cannot back.
#include "common/stream/jXDataStream.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An unreadable fixture gives an empty array, so the size assertion in the calling test fails
// before anything is parsed.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(JX_SOURCE_DIR "/common/stream/tests/fixtures/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Big-endian is the byte order QDataStream uses for its lengths and type ids: Word(5) gives 00 00
// 00 05.
QByteArray Word(quint32 w)
{
    QByteArray b(4, '\0');
    qToBigEndian(w, b.data());
    return b;
}

// The bytes as one compressed block, framed as compress mode writes it.
QByteArray AsBlock(const QByteArray &plain)
{
    // qCompress puts the uncompressed size in its own first four bytes. The result is therefore
    // frame length at 0, claimed size at 4 and zlib data from 8.
    const QByteArray packed = qCompress(plain, -1);
    return Word(quint32(packed.size())) + packed;
}

using Read = std::function<void(jXDataStream &)>;

const Read kVariant = [](jXDataStream &s) { QVariant v; s >> v; };
const Read kString = [](jXDataStream &s) { QString v; s >> v; };
const Read kBytes = [](jXDataStream &s) { QByteArray v; s >> v; };
// A refused read sets the pointer to null, so the delete[] holds for both outcomes.
const Read kCString = [](jXDataStream &s) { char *v = nullptr; s >> v; delete[] v; };

struct Hostile
{
    const char *name;
    QByteArray bytes;
    Read read;
};

// A variant is a type word, a null-flag byte and then its payload. The first six entries fail on
// the type alone. The two after them pass it and fail on the length at offset 5: 2,000,000,000
// claimed with 2 bytes left. 0xFFFFFFFE is one below the null marker and so counts as a length;
// for a C string even 0xFFFFFFFF does, since that form has no null marker.
const Hostile kHostile[] = {
    {"variant string list", Word(QMetaType::QStringList) + '\0' + Word(400000000), kVariant},
    {"variant byte-array list", Word(QMetaType::QByteArrayList) + '\0' + Word(500000000), kVariant},
    {"variant map", Word(QMetaType::QVariantMap) + '\0' + Word(300000000), kVariant},
    {"variant list", Word(QMetaType::QVariantList) + '\0' + Word(300000000), kVariant},
    {"variant user type", Word(QMetaType::User) + '\0' + Word(4) + "QPen", kVariant},
    {"variant image", Word(QMetaType::QImage) + '\0' + Word(0), kVariant},
    {"variant string longer than the rest", Word(QMetaType::QString) + '\0' + Word(2000000000) + "ab", kVariant},
    {"variant bytes longer than the rest", Word(QMetaType::QByteArray) + '\0' + Word(0x7FFFFFF0) + "ab", kVariant},
    {"string longer than the rest", Word(1000000) + QByteArray(8, 'a'), kString},
    {"bytes longer than the rest", Word(0xFFFFFFFE) + "abc", kBytes},
    {"c string longer than the rest", Word(0xFFFFFFFF) + "abc", kCString},
};

} // namespace

TEST(DataStreamHostileInput, AVariantClaimingHalfABillionByteArraysIsRefused)
{
    QByteArray doc = Fixture("variant-bytearray-list-count.bin");
    ASSERT_EQ(doc.size(), 26);
    jXDataStream in(&doc, QIODevice::ReadOnly);
    qint32 word = 0;
    // Starting from a valid value shows that the refused read replaces it with an invalid QVariant
    // instead of leaving it untouched.
    QVariant v = 7;
    in >> word >> v;
    EXPECT_EQ(word, 0x16118B03);
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(in.status(), jXDataStream::ReadCorruptData);
}

TEST(DataStreamHostileInput, ABlockClaimingTwoGibibytesIsRefusedBeforeItIsInflated)
{
    QByteArray doc = Fixture("block-claims-2gib.bin");
    ASSERT_EQ(doc.size(), 44);
    // Bytes 4 to 7 hold the claimed size, 2,147,418,112. Even if all 40 bytes after the frame
    // length belong to the block, fetchBlock accepts at most (40 - 4) * 1032 + 1024 = 38,176.
    ASSERT_EQ(qFromBigEndian<quint32>(doc.constData() + 4), 0x7FFF0000u);
    jXDataStream in(&doc, QIODevice::ReadOnly);
    in.setCompressMode(true);
    qint32 v = -1;
    in >> v;
    // The read then goes on against an empty block and runs past its end, but the first failure
    // recorded is the one kept.
    EXPECT_EQ(in.status(), jXDataStream::ReadCorruptData);
}

TEST(DataStreamHostileInput, LengthsAndTypesAreCheckedInPlainAndCompressMode)
{
    for (const Hostile &h : kHostile) {
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(std::string(h.name) + (compressed ? " (compressed)" : " (plain)"));
            QByteArray doc = compressed ? AsBlock(h.bytes) : h.bytes;
            jXDataStream in(&doc, QIODevice::ReadOnly);
            in.setCompressMode(compressed);
            h.read(in);
            EXPECT_EQ(in.status(), jXDataStream::ReadCorruptData);
        }
    }
}

TEST(DataStreamHostileInput, ABlockFramedLongerThanTheFileIsRefused)
{
    QByteArray doc = AsBlock(Word(5));
    // The new length replaces four bytes with four, so nothing shifts. It exceeds what the device
    // has left, and fetchBlock refuses the frame before reading it.
    doc.replace(0, 4, Word(quint32(doc.size()) * 1000));
    jXDataStream in(&doc, QIODevice::ReadOnly);
    in.setCompressMode(true);
    qint32 v = -1;
    in >> v;
    EXPECT_EQ(in.status(), jXDataStream::ReadCorruptData);
}

TEST(DataStreamHostileInput, EveryVariantTypeTheFilesHoldStillReadsBack)
{
    // The two null values at the end are stored with length 0xFFFFFFFF, which must pass as the
    // null marker and not be refused as an oversized length.
    const QVariant values[] = {
        QVariant(),          QVariant(true),       QVariant(qint32(-5)),
        QVariant(quint32(7)), QVariant(-(qint64(1) << 40)), QVariant(quint64(1) << 63),
        QVariant(2.5),       QVariant(QStringLiteral("Mirel")), QVariant(QByteArray("\x01\x02\x03", 3)),
        QVariant(QString()), QVariant(QByteArray()),
    };
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        QByteArray doc;
        {
            jXDataStream out(&doc, QIODevice::ReadWrite);
            out.setCompressMode(compressed);
            for (const QVariant &v : values)
                out << v;
            ASSERT_TRUE(out.finish());
        }
        jXDataStream in(&doc, QIODevice::ReadOnly);
        in.setCompressMode(compressed);
        for (const QVariant &want : values) {
            QVariant got;
            in >> got;
            // QVariant compares numbers of different types by value, so the type needs its own
            // check.
            EXPECT_EQ(got.userType(), want.userType());
            EXPECT_EQ(got, want);
            // A null and an empty QString compare equal, so equality alone would not show a lost
            // null state.
            EXPECT_EQ(got.isNull(), want.isNull());
        }
        EXPECT_EQ(in.status(), jXDataStream::Ok);
        EXPECT_TRUE(in.atEnd());
    }
}
