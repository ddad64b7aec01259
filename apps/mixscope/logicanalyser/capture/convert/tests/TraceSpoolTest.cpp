// The stacked trace spool: trace words Python wrote become a record file that Python's struct
// reads back as the changes only, with the trigger and end rules; an empty spool.
#include "apps/mixscope/logicanalyser/capture/convert/TraceSpool.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ConvertFixture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/FakeConversionSource.h"

class TraceSpooling : public ConvertTest
{
};

TEST_F(TraceSpooling, PythonTraceWordsGiveARecordFileOfTheChangesOnly)
{
    const QJsonObject want = python({"trace", path("")});
    FakeConversionSource source;
    source.devices[0] = readFile("trace.bin");
    source.chunk = 4099; // chunks that cut words are read whole words at a time by the spool
    {
        TraceSpool spool;
        std::vector<char> buffer(4096);
        ASSERT_TRUE(spool.Fill(source, 0, buffer.data(), buffer.size()));
        EXPECT_TRUE(spool.TriggerFound());
        EXPECT_EQ(spool.TriggerTime(), want["triggerTime"].toInt());
        EXPECT_EQ(spool.FileSize(), 12 * want["records"].toInt());
        const QJsonObject read = python({"trace_check", spool.FileName()});
        EXPECT_EQ(read["records"], want["records"]);
        EXPECT_EQ(read["first"], want["first"]);
        EXPECT_EQ(read["last"], want["last"]);
        EXPECT_EQ(read["sum"], want["sum"]);
        // Read back in portions smaller than the file: every record once, in order.
        ASSERT_TRUE(spool.BeginRead(1000));
        int64_t time = 0, previous = -1;
        uint32_t value = 0;
        int count = 0;
        while (spool.NextRecord(time, value)) {
            ASSERT_GT(time, previous);
            previous = time;
            ++count;
        }
        EXPECT_EQ(count, want["records"].toInt());
        EXPECT_EQ(QJsonArray({double(time), double(value)}), want["last"].toArray());
    }
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(TraceSpooling, AnEmptySpoolHasNothingToRead)
{
    FakeConversionSource source;
    TraceSpool spool;
    std::vector<char> buffer(4096);
    ASSERT_TRUE(spool.Fill(source, 3, buffer.data(), buffer.size()));
    EXPECT_FALSE(spool.BeginRead(1048576));
    int64_t t;
    uint32_t v;
    EXPECT_FALSE(spool.NextRecord(t, v));
    EXPECT_FALSE(spool.TriggerFound());
}

TEST_F(TraceSpooling, AReplacementFileStandsInForTheInstrumentsChunks)
{
    // Instrument 1's chunks come from its replacement file; past the file's end they are empty.
    const std::vector<uint32_t> own(4000, 0x01000001u), played = {0x00000005u, 0x03000006u, 0x80000010u, 0x01000007u};
    FakeConversionSource source;
    source.devices[1] = FakeConversionSource::Words(own);
    source.chunk = 1024;
    QDir().mkpath(path("replay"));
    QFile file(path("replay/KVB_Stack1.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<char> bytes = FakeConversionSource::Words(played);
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();
    TraceSpool spool;
    spool.SetReplacementFolder(path("replay"));
    std::vector<char> buffer(1024);
    ASSERT_TRUE(spool.Fill(source, 1, buffer.data(), buffer.size()));
    ASSERT_TRUE(spool.BeginRead(16));
    std::vector<std::pair<int64_t, uint32_t>> got;
    int64_t t;
    uint32_t v;
    while (spool.NextRecord(t, v))
        got.emplace_back(t, v);
    EXPECT_EQ(got, (std::vector<std::pair<int64_t, uint32_t>>{{0, 5}, {3, 6}, {20, 7}}));
    EXPECT_EQ(source.positions[1], source.devices[1].size()) << "the instrument's own data is still read";
}
