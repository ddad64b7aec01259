// The .MEV settings file: its byte form read back by a Python struct reader, and the files a
// reader must accept, skip through or refuse.
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace {

// Pins down the .MEV byte form from the writing and the reading side. A file is a run of records,
// each a big-endian tag and length of four bytes followed by the payload. record() builds one by
// hand; its length of -2 means the payload's true size, so that other values can misstate it.
// custom() gives distinct values to write, and filled() a target full of one byte, so that a field
// the loader missed, or touched in content it refuses, shows up.
QByteArray record(qint32 tag, const QByteArray &payload, qint32 length = -2)
{
    QByteArray out(8, '\0');
    qToBigEndian<qint32>(tag, out.data());
    qToBigEndian<qint32>(length == -2 ? qint32(payload.size()) : length, out.data() + 4);
    return out + payload;
}

// Scalar payloads are little-endian, unlike the record heads.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The length is given because the closing NUL belongs to the signature: 14 letters and the NUL
// make 15 bytes.
const QByteArray kSignature("MirelEVTesting\0", 15);

// A line's payload is big-endian with the source first, so the index in byte 1 makes line i read
// source i, and the last byte gives ucProbeAtten 10. With its head a record takes 22 bytes.
QByteArray lineRecords(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += record(2000, QByteArray::fromHex("000000000000000000000000000a").replace(1, 1, QByteArray(1, char(i))));
    return out;
}

EV_SETTINGS custom()
{
    EV_SETTINGS s;
    s.iBusType = 1;
    s.iLineCount = 3;
    s.general.iClockCount = 777;
    s.general.fDefaultClockCount = 0;
    s.general.i64SampleRate = 2500000000ULL;
    s.general.i64ClockPeriod = 80000;
    s.general.iMinDivisions = 2;
    s.general.iMaxDivisions = 9;
    s.general.dbVerticalPosition = -1.25;
    s.general.iTriggerPosition = -30;
    for (int i = 0; i < EV_SETTINGS::kLines; ++i) {
        s.lines[i].sSource = int16_t(i % 5 - 1);
        s.lines[i].i64Threshold = int64_t(i) * -125000;
        s.lines[i].ucProbeKind = uint8_t(i & 1);
    }
    for (int i = 0; i < 1024; ++i)
        s.busBlockA[i] = uint8_t(i * 7);
    for (int i = 0; i < 4096; ++i)
        s.limitBlock[i] = uint8_t(i * 13);
    // Only the last byte is set, which a block cut short would lose.
    s.busBlockB[2047] = 0x5A;
    return s;
}

bool sameBytes(const EV_SETTINGS &a, const EV_SETTINGS &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

EV_SETTINGS filled(uint8_t byte)
{
    EV_SETTINGS s;
    std::memset(static_cast<void *>(&s), byte, sizeof s);
    return s;
}

} // namespace

TEST(EvSettingsFile, DefaultRecordWrittenInPartOrderAndReadByPython)
{
    for (const EV_SETTINGS &s : {EV_SETTINGS(), custom()}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.MEV");
        ASSERT_TRUE(SaveEVSettingsFile(path, s));
        const jxtest::PythonRun run = jxtest::RunPythonScript("apps/scopeapp/ev/tests/mev_reader.py", {path});
        ASSERT_TRUE(run.ok()) << run;
        const QJsonObject doc = QJsonDocument::fromJson(run.out).object();
        // 23 bytes of signature, 173 of scalars, 128 times 22 of lines and 7192 of blocks, heads
        // included, make 10204.
        EXPECT_EQ(doc["size"].toInt(), 10204);
        EXPECT_EQ(doc["signature"].toString(), QString(kSignature.toHex()));
        const QJsonArray order = doc["order"].toArray();
        ASSERT_EQ(order.size(), 1 + 13 + 128 + 3);
        // The file order is not the numeric one: 104 comes before 103, so sorting the writer's
        // tags would break this check.
        const int scalarOrder[] = {100, 101, 102, 104, 103, 105, 106, 107, 108, 109, 110, 111, 112};
        EXPECT_EQ(order[0].toArray()[0].toInt(), 10);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(order[1 + i].toArray()[0].toInt(), scalarOrder[i]);
        for (int i = 0; i < 128; ++i)
            EXPECT_EQ(order[14 + i].toArray(), (QJsonArray{2000, 14}));
        EXPECT_EQ(order[142].toArray(), (QJsonArray{3000, 1024}));
        EXPECT_EQ(order[143].toArray(), (QJsonArray{4000, 4096}));
        EXPECT_EQ(order[144].toArray(), (QJsonArray{5000, 2048}));

        const QJsonObject f = doc["fields"].toObject();
        EXPECT_EQ(f["100"].toInt(), int(s.iBusType));
        EXPECT_EQ(f["101"].toInt(), int(s.iLineCount));
        EXPECT_EQ(f["102"].toInt(), int(s.general.iClockCount));
        EXPECT_EQ(f["103"].toInt(), int(s.general.fDefaultClockCount));
        // JSON numbers are doubles, and a rate of 2500000000 would not fit the int that toInt
        // gives.
        EXPECT_EQ(f["104"].toDouble(), double(s.general.i64SampleRate));
        EXPECT_EQ(f["105"].toDouble(), double(s.general.i64ClockPeriod));
        EXPECT_EQ(f["106"].toInt(), int(s.general.iDefaultClockCount));
        EXPECT_EQ(f["107"].toDouble(), double(s.general.i64ReservedA));
        EXPECT_EQ(f["108"].toInt(), int(s.general.iMaxDivisions));
        EXPECT_EQ(f["109"].toInt(), int(s.general.iMinDivisions));
        EXPECT_EQ(f["110"].toDouble(), double(s.general.i64ReservedB));
        EXPECT_EQ(f["111"].toDouble(), s.general.dbVerticalPosition);
        EXPECT_EQ(f["112"].toInt(), s.general.iTriggerPosition);
        const QJsonArray lines = doc["lines"].toArray();
        for (int i = 0; i < 128; ++i) {
            const EV_SETTINGS_LINE &l = s.lines[i];
            // The one-byte fields are compared as signed numbers, hence the casts: 0xFF would be
            // expected as -1.
            const QJsonArray expect{l.sSource, int8_t(l.ucReserved), double(l.i64Threshold), int8_t(l.ucHysteresis),
                                    int8_t(l.ucProbeKind), int8_t(l.ucProbeAtten)};
            EXPECT_EQ(lines[i].toArray(), expect) << i;
        }
        const QJsonObject blocks = doc["blocks"].toObject();
        EXPECT_EQ(blocks["3000"].toString(), QString(QByteArray(reinterpret_cast<const char *>(s.busBlockA), 1024).toHex()));
        EXPECT_EQ(blocks["4000"].toString(), QString(QByteArray(reinterpret_cast<const char *>(s.limitBlock), 4096).toHex()));
        EXPECT_EQ(blocks["5000"].toString(), QString(QByteArray(reinterpret_cast<const char *>(s.busBlockB), 2048).toHex()));

        // Read back over a record of other bytes: every stored field equal, fDefault kept.
        EV_SETTINGS back = filled(0xAA);
        ASSERT_TRUE(LoadEVSettingsFile(path, back));
        // The eight bytes of i64ReservedA are taken from s before the comparison, so the checks
        // below say nothing about what a load puts there.
        std::memcpy(reinterpret_cast<char *>(&back) + offsetof(EV_SETTINGS, general) + offsetof(EV_SETTINGS_GENERAL, i64ReservedA),
                    reinterpret_cast<const char *>(&s) + offsetof(EV_SETTINGS, general) + offsetof(EV_SETTINGS_GENERAL, i64ReservedA), 8);
        // Comparing the written form leaves out fDefault, which the file does not carry; the next
        // check covers it.
        EXPECT_EQ(EvSettingsFile::toBytes(back), EvSettingsFile::toBytes(s));
        EXPECT_EQ(back.fDefault, 0xAA);
    }
}

TEST(EvSettingsFile, AcceptedSkippedAndRefusedContent)
{
    const QByteArray body = EvSettingsFile::toBytes(custom()).mid(23); // everything after the signature
    struct Case
    {
        const char *what;
        QByteArray content;
        bool ok;
    };
    const QByteArray signature = record(10, kSignature);
    // The rows mark the limits: the signature may lack its NUL but not carry a second one, an
    // unknown tag is passed over, a record 101 of eight bytes is refused although a good one
    // follows in the body, and 127 line records are one too few. A head takes 8 bytes, so 5 left
    // over at the end are refused too.
    const Case cases[] = {
        {"whole file", signature + body, true},
        {"14-byte signature without NUL", record(10, kSignature.left(14)) + body, true},
        {"unknown tag 11 between records", signature + record(100, le32(1)) + record(11, "abc") + body, true},
        {"signature of 16 bytes", record(10, kSignature + '\0') + body, false},
        {"other signature text", record(10, "OtherEVTesting") + body, false},
        {"no signature", body, false},
        {"record 101 of length 8", signature + record(101, QByteArray(8, '\1')) + body, false},
        {"block longer than its block", signature + body + record(3000, QByteArray(1025, 'x')), false},
        {"127 line records", signature + record(100, le32(1)) + lineRecords(127), false},
        {"cut record", (signature + body).chopped(1), false},
        {"cut head", signature + body + QByteArray(5, '\0'), false},
        {"negative length", signature + body + record(2000, QByteArray(), -1), false},
        {"length past the end", signature + body + record(5000, QByteArray(10, 'x'), 11), false},
        {"empty", QByteArray(), false},
    };
    for (const Case &c : cases) {
        EV_SETTINGS s = filled(0x33);
        const EV_SETTINGS before = s;
        EXPECT_EQ(EvSettingsFile::fromBytes(c.content, s), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(sameBytes(s, before)) << c.what << ": caller's record changed";
        } else {
            EXPECT_EQ(s.lines[1].sSource, custom().lines[1].sSource) << c.what;
        }
    }
}

TEST(EvSettingsFile, RecordRules)
{
    const QByteArray signature = record(10, kSignature);
    {
        // Records before the signature are skipped; two records 100 keep the second.
        EV_SETTINGS s;
        // The 7 is lost because it stands before the signature, and the 5 replaces the 3. The line
        // records are needed because fewer than 128 would be refused.
        ASSERT_TRUE(EvSettingsFile::fromBytes(record(100, le32(7)) + signature + record(100, le32(3)) +
                                                  record(100, le32(5)) + lineRecords(128), s));
        EXPECT_EQ(s.iBusType, 5u);
    }
    {
        // A 10-byte block record sets its 10 bytes and clears the rest.
        EV_SETTINGS s = custom();
        ASSERT_TRUE(EvSettingsFile::fromBytes(signature + record(3000, QByteArray(10, '\x77')) + lineRecords(128), s));
        EXPECT_EQ(s.busBlockA[9], 0x77);
        for (int i = 10; i < 1024; ++i)
            ASSERT_EQ(s.busBlockA[i], 0) << i;
        // A block without a record keeps what the caller had, here 1 * 13 = 13.
        EXPECT_EQ(s.limitBlock[1], custom().limitBlock[1]);
    }
    {
        // 130 line records: lines 0 to 127 from the first 128; a short entry reads zero for what it lacks.
        EV_SETTINGS s;
        QByteArray lines = lineRecords(130);
        // The first record, 8 + 14 bytes, gives way to one whose payload is only the two bytes of
        // the source.
        lines.replace(0, 8 + 14, record(2000, QByteArray::fromHex("0009")));
        ASSERT_TRUE(EvSettingsFile::fromBytes(signature + lines, s));
        EXPECT_EQ(s.lines[0].sSource, 9);
        EXPECT_EQ(s.lines[0].ucProbeAtten, 0);
        EXPECT_EQ(s.lines[0].i64Threshold, 0);
        for (int i = 1; i < 128; ++i) {
            ASSERT_EQ(s.lines[i].sSource, i) << i;
            ASSERT_EQ(s.lines[i].ucProbeAtten, 10) << i;
        }
    }
}

TEST(EvSettingsFile, FileErrors)
{
    QTemporaryDir dir;
    EV_SETTINGS s = custom();
    const EV_SETTINGS before = s;
    EXPECT_FALSE(LoadEVSettingsFile(dir.filePath("missing.MEV"), s));
    EXPECT_TRUE(sameBytes(s, before));
    EXPECT_FALSE(SaveEVSettingsFile(dir.filePath("no/such/folder/x.MEV"), s));
    // A save that cannot be done leaves the old file whole.
    const QString path = dir.filePath("old.MEV");
    ASSERT_TRUE(SaveEVSettingsFile(path, EV_SETTINGS()));
    // Without write permission on the folder no new file can be made in it. A user such as root is
    // not bound by this, so the save may still succeed, and its result decides what is checked.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool saved = SaveEVSettingsFile(path, custom());
    // Permission comes back before the next assertion, which could end the case early and leave a
    // folder that cannot be cleared.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EV_SETTINGS back;
    ASSERT_TRUE(LoadEVSettingsFile(path, back));
    // 0 is the bus type of the default record; custom() would have left 1.
    if (!saved) {
        EXPECT_EQ(back.iBusType, 0u);
    }
}
