// The EV settings and power-sequence blobs: their byte form read by Python struct, and the
// blobs a reader must refuse or skip.
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace {

// Fills a record with values unlike the defaults, writes it as a blob and checks the bytes through
// an independent Python parser before reading them back. The refusal tests assemble blobs record
// by record: a big-endian tag and length, then the payload. A settings read applies records as it
// meets them, so a failure can leave a half-filled target, while the power-sequence reader adds
// nothing unless the whole blob is good.
EV_SETTINGS custom()
{
    EV_SETTINGS s;
    s.iBusType = 2;
    s.iLineCount = 4;
    s.general.iClockCount = 1234;
    s.general.i64SampleRate = 2500000000ULL;
    s.general.dbVerticalPosition = -3.5;
    s.general.iTriggerPosition = -40;
    s.general.i64ReservedB = 1000000;
    for (int i = 0; i < EV_SETTINGS::kLines; ++i) {
        s.lines[i].sSource = int16_t(i % 4);
        s.lines[i].ucProbeKind = uint8_t(i & 1);
        s.lines[i].ucProbeAtten = uint8_t(i & 1 ? 0 : 10);
        s.lines[i].ucReserved = uint8_t(i == 3);
        s.lines[i].i64Threshold = -int64_t(i) * 100000;
        s.lines[i].ucHysteresis = 50;
    }
    for (int i = 0; i < 4096; ++i)
        s.limitBlock[i] = uint8_t(i * 3);
    std::memcpy(s.limitBlock, "UART", 4);
    s.busBlockA[1023] = 0xA5;
    s.busBlockB[0] = 0x5A;
    return s;
}

// Frames one record. The length is written by hand because writeRawData adds none of its own.
QByteArray record(qint32 tag, const QByteArray &payload)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s << tag << qint32(payload.size());
    s.writeRawData(payload.constData(), payload.size());
    return out;
}

// Payloads of the general fields are little-endian memory images, unlike the big-endian tag and
// length around them.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

TEST(EvSettingsBlob, RecordsInOrderReadByPython)
{
    const EV_SETTINGS s = custom();
    const QByteArray blob = SerializeEVSettings(s);
    EXPECT_EQ(blob.size(), 10181);
    QTemporaryDir dir;
    QFile f(dir.filePath("ev.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(blob);
    f.close();
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("common/scope/ev/tests/ev_blob.py", {"records", f.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    // 13 general records, 128 line entries and 3 blocks make 144.
    ASSERT_EQ(records.size(), 144);
    // 104 stands before 103: the order is that of the stored form, not of the numbers.
    const int order[] = {100, 101, 102, 104, 103, 105, 106, 107, 108, 109, 110, 111, 112};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(records[i].toArray()[0].toInt(), order[i]);
    auto payload = [&](int i) { return QByteArray::fromHex(records[i].toArray()[2].toString().toLatin1()); };
    EXPECT_EQ(payload(0), le32(2));                       // bus type, memory image
    EXPECT_EQ(payload(2), le32(1234));                    // clock count
    double position = 0;
    std::memcpy(&position, payload(11).constData(), 8);
    EXPECT_DOUBLE_EQ(position, -3.5);
    // line 3: source 3, reserved 1, threshold -300000, hysteresis 50, kind 1, attenuation 0, big-endian
    EXPECT_EQ(records[13 + 3].toArray()[0].toInt(), 2000);
    EXPECT_EQ(payload(13 + 3).toHex(), QByteArray("000301fffffffffffb6c2032" "0100"));
    EXPECT_EQ(records[141].toArray()[0].toInt(), 3000);
    EXPECT_EQ(payload(141).size(), 1024);
    EXPECT_EQ(uint8_t(payload(141)[1023]), 0xA5);
    EXPECT_EQ(payload(142).left(4), QByteArray("UART"));
    EXPECT_EQ(records[143].toArray()[0].toInt(), 5000);

    EV_SETTINGS back;
    ASSERT_TRUE(DeserializeEVSettings(back, blob));
    // A completed read clears the default flag; the failed read in the next test leaves it at 1.
    EXPECT_EQ(back.fDefault, 0);
    EXPECT_EQ(SerializeEVSettings(back), blob); // every stored field came back
}

TEST(EvSettingsBlob, UnknownTagsBadLengthsAndCutBlobs)
{
    const QByteArray good = SerializeEVSettings(custom());
    {
        EV_SETTINGS s;
        EXPECT_FALSE(DeserializeEVSettings(s, QByteArray()));
        // The same unknown tag 10 is skipped further down, so it is its place as the first record
        // that gets this blob refused.
        EXPECT_FALSE(DeserializeEVSettings(s, record(10, "MirelEVTesting") + good)); // unknown first
        EXPECT_FALSE(DeserializeEVSettings(s, record(2000, QByteArray(14, '\0'))));   // a line first
        // The bus type after the skipped record is still found, which shows the skip goes by the
        // record's length. 101 may also come before 100.
        EXPECT_TRUE(DeserializeEVSettings(s, record(101, le32(3)) + record(10, "x") + record(100, le32(6))));
        EXPECT_EQ(s.iBusType, 6u);
    }
    {
        // A bus type of 8 bytes fails with the records before it applied.
        EV_SETTINGS s;
        EXPECT_FALSE(DeserializeEVSettings(s, record(101, le32(9)) + record(100, QByteArray(8, '\1'))));
        // There is no rollback, so a caller that must keep its old values on failure should read
        // into a scratch record.
        EXPECT_EQ(s.iLineCount, 9u);
        EXPECT_EQ(s.fDefault, 1);
    }
    {
        // A short block record zeroes the rest of its block.
        EV_SETTINGS s = custom();
        // custom() put 0xA5 in byte 1023, so the zero found there shows the rest was cleared and
        // not just left alone.
        ASSERT_TRUE(DeserializeEVSettings(s, record(101, le32(2)) + record(3000, QByteArray(16, '\x77'))));
        EXPECT_EQ(s.busBlockA[15], 0x77);
        EXPECT_EQ(s.busBlockA[16], 0);
        EXPECT_EQ(s.busBlockA[1023], 0);
        // One byte more than the block holds is refused, not truncated.
        EXPECT_FALSE(DeserializeEVSettings(s, record(101, le32(2)) + record(3000, QByteArray(1025, 'x'))));
    }
    {
        // Cut blobs and lengths that run past the end or are negative.
        EV_SETTINGS s;
        EXPECT_FALSE(DeserializeEVSettings(s, good.left(good.size() - 1)));
        // Five bytes hold a whole tag but only one byte of the length.
        EXPECT_FALSE(DeserializeEVSettings(s, good.left(5)));
        QByteArray negative = record(101, le32(2));
        // Tag 2000 with length -1. The valid record in front makes the length the reason for the
        // refusal, not the first tag.
        negative += QByteArray::fromHex("000007d0ffffffff");
        EXPECT_FALSE(DeserializeEVSettings(s, negative));
    }
    {
        // A short line entry reads zero for what it lacks.
        EV_SETTINGS_LINE line;
        EXPECT_TRUE(DeserializeEVSettingsLine(line, QByteArray::fromHex("0005")));
        EXPECT_EQ(line.sSource, 5);
        EXPECT_EQ(line.i64Threshold, 0);
        // Zero, not the 10 that the defaults give: a short entry does not fall back to defaults.
        EXPECT_EQ(line.ucProbeAtten, 0);
    }
}

TEST(PowerSeqBlob, ItemsRoundTripAndBadBlobsAddNothing)
{
    QList<PowerSeqItem> items = {PowerSeqItem(), PowerSeqItem()};
    items[0].firstCode = 3;
    items[0].secondCode = -1;
    items[0].values = {QVariant(1.5), QVariant(QString("VDD")), QVariant(qint64(1) << 40)};
    items[1].firstCode = 7;
    const QByteArray blob = SerializePowerSeqList(items);
    EXPECT_EQ(blob.left(8).toHex(), QByteArray("6926914700000002"));

    // The target already holds one item, so a size of 3 shows that reading appends.
    QList<PowerSeqItem> out = {PowerSeqItem()};
    ASSERT_TRUE(DeserializePowerSeqList(out, blob));
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[1].secondCode, -1);
    EXPECT_EQ(out[1].values, items[0].values);
    EXPECT_EQ(out[2].firstCode, 7);

    QList<PowerSeqItem> none;
    EXPECT_TRUE(DeserializePowerSeqList(none, QByteArray::fromHex("6926914700000000")));
    EXPECT_TRUE(none.isEmpty());
    QByteArray wrongMagic = blob;
    wrongMagic[0] = 0x70;
    QByteArray hugeCount = blob;
    hugeCount.replace(4, 4, QByteArray::fromHex("7fffffff"));
    // The cut blob loses only its last two bytes, after a complete first item, so a reader that
    // appended while parsing would leave two items in the target. The last blob has a count of -1.
    for (const QByteArray &bad : {wrongMagic, blob.left(blob.size() - 2), hugeCount, QByteArray::fromHex("69269147ffffffff")}) {
        QList<PowerSeqItem> target = {PowerSeqItem()};
        EXPECT_FALSE(DeserializePowerSeqList(target, bad));
        EXPECT_EQ(target.size(), 1);
    }
}

} // namespace
