// The waveform-set stream against an independent Python writer and reader, with its progress,
// stop and the streams a reader must refuse.
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/tests/WaveFixture.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <vector>

namespace {

// Compares the stream of a WAVE_DATA with one that a Python script writes and reads on its own.
// patternRecord() must match the script's pattern value for value, because the bytes of the two
// are compared whole. The later tests pass a QBuffer subclass that watches progress and raises the
// stop flag, and then damage a good stream at computed offsets. Those offsets follow from the
// order and width of the items and from the list lengths in the pattern, so a change to any of
// these moves them.
const char *const kScript = "common/scope/wave/tests/wave_stream.py";
constexpr int kMiB = 1048576;

// The same record as the Python script's pattern().
WAVE_DATA patternRecord(bool big = false)
{
    WAVE_DATA w;
    w.flags = 0x123;
    w.recordLength = 1000;
    // The negative values here and below show that signs survive the trip.
    w.i64Item4 = -4;
    w.analogSampleRate = 250000000;
    w.digitalSampleRate = 125000000;
    w.i64Item7 = 7;
    w.acqHorzPosition = -88888;
    w.i32Item9 = 9;
    for (int i = 0; i < 64; ++i) {
        w.block10[i] = uint8_t(i + 10);
        w.block11[i] = uint8_t(255 - i);
        w.deviceOffset[i] = i * 3 - 5;
        w.deviceStart[i] = i * 1000;
    }
    w.i32Item12 = -12;
    w.i32Item13 = 13;
    for (int i = 0; i < 8; ++i)
        w.raw14[i] = uint8_t(14 + i);
    // Needs more than 32 bits, so a shortened item would show.
    w.i64Item15 = int64_t(1) << 40;
    w.trigFineOffset = -1800;
    w.digitalBase = 19;
    w.digitalStart = 20;
    w.digitalSkew = 1000;
    w.i64Item22 = 22;
    w.i32Item23 = 23;
    for (int i = 0; i < 256; ++i)
        w.block24[i] = uint8_t(i % 251);
    // Bytes 0 to 31 in the first record and 32 to 63 in the second, so a swap or shift between
    // them would show.
    for (int r = 0; r < 2; ++r) {
        WaveRecord32 rec;
        for (int i = 0; i < 32; ++i)
            rec.bytes[i] = uint8_t(r * 32 + i);
        w.records32.append(rec);
    }
    w.channelsPerDevice = 2;
    for (int k = 0; k < 3; ++k)
        w.scaleRecords.append({128.0 + k, 0.5 * k, 0.001 * (k + 1), 0.0, 10.0});
    w.analogCodes = {52, 52, 0};
    w.digitalCodes = {56, 56, 56};
    w.i64Item31 = 31;
    w.i64Item32 = -32;
    w.flag33 = 1;
    // The second device is empty: it has a size entry and counts as a buffer, but adds no bytes to
    // the stream.
    for (int size : {big ? 3 * kMiB : 10, 0}) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7) & 255);
        AddDeviceBuffer(w, bytes);
    }
    return w;
}

// The whole stream in memory, with progress and a stop flag that is never raised.
QByteArray written(const WAVE_DATA &w)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    double progress = 0;
    std::atomic<bool> stop{false};
    EXPECT_TRUE(w.WriteTo(s, &progress, &stop, true, true));
    return out;
}

class WaveStream : public ::testing::Test
{
protected:
    // The options change what the script writes, such as "old" for the form with four device
    // entries.
    QByteArray pythonWritten(QStringList options = {})
    {
        const QString path = dir.filePath("python.bin");
        const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, QStringList{"write", path} + options);
        EXPECT_TRUE(run.ok()) << run;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QJsonObject pythonRead(const QByteArray &bytes)
    {
        const QString path = dir.filePath("ours.bin");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript(kScript, {"read", path});
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }
    QTemporaryDir dir;
};

TEST_F(WaveStream, BytesEqualAnIndependentWriterAndReadBack)
{
    const QByteArray ours = written(patternRecord());
    EXPECT_EQ(ours, pythonWritten());

    QByteArray theirs = pythonWritten();
    jXDataStream s(&theirs, QIODevice::ReadOnly);
    WAVE_DATA w;
    ASSERT_TRUE(w.ReadFrom(s));
    const WAVE_DATA p = patternRecord();
    EXPECT_EQ(w.flags, p.flags);
    EXPECT_EQ(w.acqHorzPosition, -88888);
    EXPECT_EQ(w.deviceOffset[63], p.deviceOffset[63]);
    EXPECT_EQ(std::memcmp(w.block24, p.block24, 256), 0);
    EXPECT_EQ(w.scaleRecords.size(), 3);
    // 0.001 * (2 + 1), the third record of the pattern.
    EXPECT_DOUBLE_EQ(w.scaleRecords[2].voltsPerCode, 0.003);
    EXPECT_EQ(w.digitalCodes, p.digitalCodes);
    EXPECT_TRUE(w.dataPresent);
    // the 10-byte buffer, then nothing for the trailing empty device
    ASSERT_EQ(w.buffers.size(), 1);
    int64_t size = 0;
    const uint8_t *bytes = w.DeviceBytes(0, &size);
    // The size is that of the data; the padding behind it is not included.
    ASSERT_EQ(size, 10);
    EXPECT_EQ(bytes[9], 63);
    EXPECT_EQ((*w.buffers[0])[10 + kWaveBufferPadding - 1], 0); // padding
}

TEST_F(WaveStream, PythonReadsOurStream)
{
    const QJsonObject r = pythonRead(written(patternRecord(true)));
    EXPECT_EQ(r["version"].toInt(), 0x20230831);
    EXPECT_EQ(r["flags"].toInt(), 0x123);
    EXPECT_EQ(r["fine"].toInt(), -1800);
    EXPECT_EQ(r["deviceOffset"].toArray().size(), 64);
    EXPECT_EQ(r["sizes"].toArray()[0].toInt(), 3 * kMiB);
    // The count includes the empty device, although a record read back keeps just the first
    // buffer.
    EXPECT_EQ(r["buffers"].toInt(), 2);
    EXPECT_EQ(r["dataBytes"].toInt(), 3 * kMiB);
    EXPECT_EQ(r["analogCodes"].toArray().size(), 3);
}

TEST_F(WaveStream, OlderStreamsAndRangeChecks)
{
    QByteArray old = pythonWritten({"old", "rate0"});
    jXDataStream s(&old, QIODevice::ReadOnly);
    WAVE_DATA w;
    w.deviceOffset[10] = 777; // past the four entries an older stream carries: kept
    ASSERT_TRUE(w.ReadFrom(s));
    // Entry 3 is the last that an older stream carries.
    EXPECT_EQ(w.deviceOffset[3], 3 * 3 - 5);
    EXPECT_EQ(w.deviceOffset[10], 777);
    EXPECT_EQ(w.deviceStart[3], 3000);
    EXPECT_EQ(w.trigFineOffset, -1800);
    // The zero rates of the stream are replaced on reading, as is the item below them.
    EXPECT_EQ(w.analogSampleRate, 10000000);
    EXPECT_EQ(w.digitalSampleRate, 10000000);
    EXPECT_EQ(w.i64Item7, 1000);
    EXPECT_EQ(w.buffers.size(), 1);
}

// Records the caller's progress at every read or write the stream makes, and raises the stop
// flag once `stopAfter` bytes have gone through.
class WatchedBuffer : public QBuffer
{
public:
    WatchedBuffer(QByteArray *bytes, const double *progress) : QBuffer(bytes), m_progress(progress) {}
    std::vector<double> seen;
    std::atomic<bool> stop{false};
    // A negative value means the flag is never raised.
    qint64 stopAfter = -1;

protected:
    qint64 readData(char *data, qint64 n) override
    {
        // Noted before the bytes move, so this is the progress as it stood when the call was made.
        note();
        return QBuffer::readData(data, n);
    }
    qint64 writeData(const char *data, qint64 n) override
    {
        note();
        const qint64 done = QBuffer::writeData(data, n);
        m_through += done;
        // Raised after the write has been done in full; the stream sees it when it looks before
        // its next piece.
        if (stopAfter >= 0 && m_through > stopAfter)
            stop = true;
        return done;
    }

private:
    void note()
    {
        // Repeats are left out, since many small reads of the settings happen at the same
        // progress.
        if (seen.empty() || seen.back() != *m_progress)
            seen.push_back(*m_progress);
    }
    const double *m_progress;
    qint64 m_through = 0;
};

TEST_F(WaveStream, ProgressGrowsByPiece)
{
    QByteArray bytes = written(patternRecord(true));
    double progress = 0;
    WatchedBuffer device(&bytes, &progress);
    // Unbuffered, so that QIODevice does not read ahead and the calls arrive as the stream makes
    // them.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    jXDataStream s(&device);
    WAVE_DATA w;
    ASSERT_TRUE(w.ReadFrom(s, &progress, &device.stop));
    // No read follows the last piece, so the final value is added by hand. It is 50 and not 80,
    // because the empty device's 30 are never added.
    device.seen.push_back(progress);
    // 3 MiB over two devices: three pieces of 60 / 2 / 3
    const std::vector<double> want = {0, 20, 30, 40, 50};
    EXPECT_EQ(device.seen, want);
    EXPECT_EQ(w.buffers.size(), 1);
}

TEST_F(WaveStream, StopEndsTheWriteAfterThePieceUnderWay)
{
    WAVE_DATA w = patternRecord();
    w.buffers.clear();
    w.bufferSizes.clear();
    AddDeviceBuffer(w, QByteArray(5 * kMiB, 'x'));
    // Settings alone, written to learn their length; the buffer count is part of them.
    QByteArray head;
    {
        jXDataStream s(&head, QIODevice::WriteOnly);
        double progress = 0;
        ASSERT_TRUE(w.WriteTo(s, &progress, nullptr, true, false));
    }
    QByteArray bytes;
    double progress = 0;
    WatchedBuffer device(&bytes, &progress);
    // The first piece ends 10 bytes below this mark and the second passes it, so the flag is up
    // before the third and two of five pieces are written.
    device.stopAfter = head.size() + kMiB + 10; // during the second piece
    ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    jXDataStream s(&device);
    // A stop is not an error of the stream, so the result is true.
    EXPECT_TRUE(w.WriteTo(s, &progress, &device.stop, true, true));
    EXPECT_EQ(bytes.size(), head.size() + 2 * kMiB);
    // One buffer of five pieces gives 60 / 5 = 12 a piece, so 20 + 24 = 44.
    EXPECT_DOUBLE_EQ(progress, 20 + 2 * 60.0 / 5);
}

TEST_F(WaveStream, BrokenStreamsLeaveAnEmptyRecord)
{
    const QByteArray good = written(patternRecord());
    // The 10 bytes of the first device are all the data there is; everything before them is
    // settings.
    const int headSize = good.size() - 10;
    // Replaces four bytes with v, high byte first, as the stream stores its counts: 3 becomes 00
    // 00 00 03, and -1 becomes ff ff ff ff.
    auto withInt = [&](int at, qint32 v) {
        QByteArray b = good;
        const QByteArray word = QByteArray::fromHex(QByteArray::number(quint32(v), 16).rightJustified(8, '0'));
        b.replace(at, 4, word);
        return b;
    };
    // offsets in the pattern stream: the list of 32-byte records follows 4+4+48+4+128+8+8+8+1024+40+4+256
    const int records32At = 4 + 4 + 48 + 4 + 128 + 8 + 8 + 8 + 1024 + 40 + 4 + 256;
    // Past the list's count and its two records of 32 bytes: 1536 + 4 + 64 = 1604.
    const int cpdAt = records32At + 4 + 64;
    const int sizesAt = cpdAt + 4; // the list's count, its elements after it
    // The buffer count is the last item of the settings.
    const int countAt = headSize - 4;
    struct Case { const char *what; QByteArray bytes; };
    QByteArray negativeSize = good;
    // The first size, past the list's own count, becomes -1; all bits set reads the same in either
    // byte order.
    negativeSize.replace(sizesAt + 4, 8, QByteArray::fromHex("ffffffffffffffff"));
    negativeSize.replace(countAt, 4, QByteArray::fromHex("00000002"));
    QByteArray tooLarge = good; // 4 GiB stated for the first device
    // List elements are raw memory, low byte first here, so the 1 in the fifth byte is 2^32. The
    // reader fails in its first piece, with 10 bytes left of the 1 MiB it asks for.
    tooLarge.replace(sizesAt + 4, 8, QByteArray::fromHex("0000000001000000"));
    // 700 bytes end inside the first device array, which runs from 212 to 724. A count of 3 is one
    // more than the two sizes, and the huge record count ends where the stream does.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut in the settings", good.left(700)},
        {"cut in the buffer", good.left(good.size() - 3)},
        {"buffer larger than the stream", tooLarge},
        {"more buffers than sizes", withInt(countAt, 3)},
        {"negative buffer count", withInt(countAt, -1)},
        {"huge record count", withInt(records32At, 0x7FFFFFFF)},
        {"negative record count", withInt(records32At, -2)},
        {"no channels per device", withInt(cpdAt, 0)},
        {"negative size", negativeSize},
    };
    for (const Case &c : cases) {
        QByteArray bytes = c.bytes;
        jXDataStream s(&bytes, QIODevice::ReadOnly);
        // Starts from a filled record, so that the checks below show it was emptied and not just
        // left alone.
        WAVE_DATA w = patternRecord();
        w.dataPresent = true;
        EXPECT_FALSE(w.ReadFrom(s)) << c.what;
        EXPECT_EQ(w.recordLength, 0) << c.what;
        EXPECT_TRUE(w.buffers.isEmpty()) << c.what;
        EXPECT_TRUE(w.bufferSizes.isEmpty()) << c.what;
        EXPECT_FALSE(w.dataPresent) << c.what;
    }
    // the unchanged stream reads
    QByteArray bytes = good;
    // Shows that the refusals above come from the changes made and not from the pattern itself.
    jXDataStream s(&bytes, QIODevice::ReadOnly);
    WAVE_DATA w;
    EXPECT_TRUE(w.ReadFrom(s));
}

} // namespace
