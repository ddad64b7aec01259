// The trigger-parameter objects: the standard types' bytes against a Python struct writer, the
// row rules, and the protocol trigger's form with damaged counts.
#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

namespace {

// Maps the names used by the Python script to makers of empty trigger objects, so one loop can
// compare each type's saved bytes with an independent writer. The tests after it cover how each
// type maps rows to sources and levels, how the protocol trigger builds its program, and what Load
// does with damaged bytes. Throughout, a refused Load must leave the object as it was, which is
// checked by saving before and after. ProtocolForm builds the damaged input by letting the counts
// differ from what is written.
std::map<std::string, std::function<std::unique_ptr<TrigParam>()>> StandardTypes()
{
    return {
        {"Edge", [] { return std::make_unique<TrigParam_Edge>(); }},
        {"Video", [] { return std::make_unique<TrigParam_Video>(); }},
        {"Width", [] { return std::make_unique<TrigParam_Width>(); }},
        {"Runt", [] { return std::make_unique<TrigParam_Runt>(); }},
        {"Pattern", [] { return std::make_unique<TrigParam_Pattern>(); }},
        {"State", [] { return std::make_unique<TrigParam_State>(); }},
        {"Timeout", [] { return std::make_unique<TrigParam_Timeout>(); }},
        {"Transition", [] { return std::make_unique<TrigParam_Transition>(); }},
        {"SetupHold", [] { return std::make_unique<TrigParam_SetupHold>(); }},
        {"B_Trig", [] { return std::make_unique<TrigParam_B_Trig>(); }},
        {"B_Event", [] { return std::make_unique<TrigParam_B_Event>(); }},
        {"Window", [] { return std::make_unique<TrigParam_Window>(); }},
    };
}

// A file that cannot be opened gives empty bytes, so a missing one shows up as a failed comparison
// or Load.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TrigParamAgainstPython, StandardTypesSaveAsTheStructWriterPacks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The script writes a default and a numbered file per type into the directory and prints a
    // line for each: name, source, level 0 and level 1.
    const jxtest::PythonRun run = jxtest::RunPythonScript("common/scope/tests/trig_struct.py", {dir.path()});
    ASSERT_TRUE(run.ok()) << run;
    const auto types = StandardTypes();
    int checked = 0;
    // Without trimmed() the final newline would yield an empty last line, which fails the count of
    // four parts.
    for (const QByteArray &line : run.out.trimmed().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        ASSERT_EQ(parts.size(), 4) << line.toStdString();
        const std::string name = parts[0].toStdString();
        SCOPED_TRACE(name);
        // Asserted first, because types.at() throws for an unknown name.
        ASSERT_TRUE(types.count(name));
        const std::unique_ptr<TrigParam> fresh = types.at(name)();
        EXPECT_EQ(fresh->Save(), ReadFile(dir.filePath(parts[0] + ".default.bin")));

        const QByteArray numbered = ReadFile(dir.filePath(parts[0] + ".numbered.bin"));
        std::unique_ptr<TrigParam> loaded = types.at(name)();
        ASSERT_TRUE(loaded->Load(numbered));
        // The numbered bytes must survive loading and saving; defaults alone would not show a
        // field that Load skips.
        EXPECT_EQ(loaded->Save(), numbered);
        EXPECT_EQ(loaded->GetSource(0), parts[1].toInt());
        EXPECT_EQ(loaded->GetLevel(0), parts[2].toLongLong());
        EXPECT_EQ(loaded->GetLevel(1), parts[3].toLongLong());
        // Short bytes are refused and change nothing.
        std::unique_ptr<TrigParam> cut = types.at(name)();
        // One byte short is the hardest cut to notice, as all but the end of the last field can be
        // read.
        EXPECT_FALSE(cut->Load(numbered.left(numbered.size() - 1)));
        EXPECT_EQ(cut->Save(), fresh->Save());
        ++checked;
    }
    // Catches a script that leaves out a type, since the loop tests just what was printed.
    EXPECT_EQ(checked, 12);
}

TEST(TrigParam, EdgeRefusesVideoBytesAndStaysAsItWas)
{
    TrigParam_Edge edge;
    // Values other than the defaults, so that a reset after the refused Load would be seen as well
    // as a partial write.
    edge.iSlope = 2;
    edge.i64Level = 42;
    const QByteArray before = edge.Save();
    TrigParam_Video video;
    video.iTrigOn = 3;
    EXPECT_FALSE(edge.Load(video.Save()));
    EXPECT_EQ(edge.Save(), before);
    EXPECT_TRUE(edge.Load(before));
}

TEST(TrigParam, RowRules)
{
    TrigParam_Pattern pattern;
    pattern.SetSource(3, 9);
    EXPECT_EQ(pattern.iSource[3], 9);
    // A pattern row stands for its own channel: GetSource gives the row number, not the 9 stored
    // in iSource.
    EXPECT_EQ(pattern.GetSource(3), 3);
    pattern.SetLevel(4, 7);
    EXPECT_EQ(pattern.GetLevel(4), 0);
    EXPECT_EQ(pattern.GetChannelCount(), 4);
    EXPECT_EQ(pattern.GetSourceCount(), 4);

    TrigParam_Runt runt;
    runt.SetLevel(1, 5);
    EXPECT_EQ(runt.GetLevel(1), 5);
    EXPECT_EQ(runt.GetLevel(2), 0);
    // Runt has one source for all rows, so row 7 sets it too, while its levels have two separate
    // rows.
    runt.SetSource(7, 3);
    EXPECT_EQ(runt.GetSource(0), 3);

    TrigParam_State state;
    state.SetSource(1, 6);
    EXPECT_EQ(state.iSource2, 6);
    EXPECT_EQ(state.GetSource(2), 0);

    TrigParam_Video video;
    EXPECT_FALSE(video.HasLevel());
    // Video has no level; setting one is ignored and reading gives 0.
    video.SetLevel(0, 9);
    EXPECT_EQ(video.GetLevel(0), 0);

    TrigParam_Edge edge;
    edge.SetProtocolFlag(true);
    EXPECT_FALSE(edge.GetProtocolFlag());
    EXPECT_FALSE(edge.IsLaSource());
    EXPECT_TRUE(edge.GetProgram(true, 4).isEmpty());
    // The cast goes by the object's real type, so it is tried through a base pointer, and a wrong
    // type gives nullptr.
    TrigParam *base = &edge;
    EXPECT_EQ(TrigParamCast<TrigParam_Edge>(base), &edge);
    EXPECT_EQ(TrigParamCast<TrigParam_Window>(base), nullptr);
    EXPECT_EQ(TrigParamCast<TrigParam_Protocol>(base), nullptr);
}

TEST(TrigParamProtocol, LevelsProgramAndOffsets)
{
    TrigParam_Protocol i2c(0x1005);
    // The four rows share a level: setting row 2 sets them all, and row 4 is ignored.
    i2c.SetLevel(2, 900000);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(i2c.GetLevel(row), 900000);
    i2c.SetLevel(4, 1);
    EXPECT_EQ(i2c.GetLevel(0), 900000);
    EXPECT_EQ(i2c.GetLevel(4), 0);

    i2c.listChannel = {3, 5};
    // Shorter than 8 bytes on purpose, so GetProgram has to add four zeros before the channels.
    i2c.aProgram = QByteArray(4, '\x7f');
    EXPECT_EQ(i2c.GetChannelCount(), 2);
    EXPECT_EQ(i2c.GetSource(1), 5);
    EXPECT_EQ(i2c.GetSource(2), 0);
    // The program grows to hold the lines at byte 8 on.
    EXPECT_EQ(i2c.GetProgram(false, 10), QByteArray("\x7f\x7f\x7f\x7f\0\0\0\0\x03\x05", 10));
    // 3 + 10 and 5 + 10 give 0x0d and 0x0f.
    EXPECT_EQ(i2c.GetProgram(true, 10).mid(8), QByteArray("\x0d\x0f", 2));
    // The flag marks the sources as logic channels, whose numbers go in without the offset even
    // when the caller asks for it.
    i2c.SetProtocolFlag(true);
    EXPECT_TRUE(i2c.IsLaSource());
    EXPECT_EQ(i2c.GetProgram(true, 10).mid(8), QByteArray("\x03\x05", 2));

    TrigParam_Protocol plain(0x1021);
    plain.listChannel = {1, 2};
    plain.aProgram = "prog";
    // For 0x1021 the program comes back untouched, with neither channels nor offset written into
    // it.
    EXPECT_EQ(plain.GetProgram(true, 3), QByteArray("prog"));
    TrigParam *base = &plain;
    EXPECT_EQ(TrigParamCast<TrigParam_Protocol>(base), &plain);
}

// Channels near the int limit, as a damaged file gives them: each keeps its low byte with the
// offset added.
TEST(TrigParamProtocol, ChannelsAtTheIntLimitWrapInTheProgram)
{
    QFile f(QStringLiteral(JX_SOURCE_DIR "/common/scope/tests/fixtures/protocol-channel-int-max.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TrigParam_Protocol i2c(0x1005);
    ASSERT_TRUE(i2c.Load(f.readAll()));
    EXPECT_EQ(i2c.listChannel, (QList<int32_t>{INT32_MAX, -1}));
    // INT32_MAX + 3 wraps to 0x80000002 and -1 + 3 is 2, so the low byte is 0x02 for both.
    EXPECT_EQ(i2c.GetProgram(true, 3).mid(8), QByteArray("\x02\x02", 2));
}

TEST(TrigParamProtocol, FormRoundTripsWithSixteenChannels)
{
    TrigParam_Protocol source(0x1010);
    for (int i = 0; i < 16; ++i)
        source.listChannel.append(i + 1);
    source.i64Level[3] = -7;
    source.iProtocolFlag = 1;
    source.aProgram = QByteArray(40, '\x11');
    // The last byte of the 2288-byte record, so a record copied short would lose it.
    jx::triggers::RecordBytes(*source.pClauseRecord)[2287] = 0x5A;
    TrigParam_Protocol loaded(0x1010);
    ASSERT_TRUE(loaded.Load(source.Save()));
    EXPECT_EQ(loaded.listChannel, source.listChannel);
    EXPECT_EQ(loaded.i64Level[3], -7);
    EXPECT_EQ(loaded.iProtocolFlag, 1);
    EXPECT_EQ(loaded.aProgram, source.aProgram);
    EXPECT_EQ(jx::triggers::RecordBytes(*loaded.pClauseRecord)[2287], 0x5A);
    EXPECT_EQ(loaded.Save(), source.Save());
    // A copy owns its own record.
    TrigParam_Protocol copy(loaded);
    // Were the record pointer shared between copies, this write would show up in loaded.
    jx::triggers::RecordBytes(*copy.pClauseRecord)[0] = 1;
    EXPECT_EQ(jx::triggers::RecordBytes(*loaded.pClauseRecord)[0], 0);
}

namespace {

// Writes the saved form in order: id, level count and levels, flag, clause record, channel count
// and channels, program. The counts are given apart from the numbers written, so a form can claim
// more or less than it holds.
QByteArray ProtocolForm(int32_t id, int32_t levelCount, int levelsWritten, int32_t channelCount,
                        int channelsWritten, bool withProgram = true)
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    s << qint32(id) << qint32(levelCount);
    for (int i = 0; i < levelsWritten; ++i)
        s << qint64(100 + i);
    s << true;
    const QByteArray record(2288, '\x22');
    // Raw, with no length in front: the record has a fixed size, unlike the program, which is
    // written as a QByteArray.
    s.writeRawData(record.constData(), record.size());
    s << qint32(channelCount);
    for (int i = 0; i < channelsWritten; ++i)
        s << qint32(i);
    if (withProgram)
        s << QByteArray("p");
    return bytes;
}

} // namespace

// Two counts matter most: five levels would run past the four rows, and a million channels would
// ask for about 4 MB that the bytes do not hold.
TEST(TrigParamProtocol, DamagedFormsLeaveTheObjectAsItWas)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        {"whole", ProtocolForm(0x1005, 4, 4, 2, 2), true},
        {"fewer levels: the rest are 0", ProtocolForm(0x1005, 2, 2, 2, 2), true},
        {"no levels", ProtocolForm(0x1005, 0, 0, 0, 0), true},
        {"more than four levels", ProtocolForm(0x1005, 5, 5, 2, 2), false},
        {"a negative level count", ProtocolForm(0x1005, -1, 0, 2, 2), false},
        {"more channels than the bytes hold", ProtocolForm(0x1005, 4, 4, 1000000, 2), false},
        {"a negative channel count", ProtocolForm(0x1005, 4, 4, -2, 0), false},
        {"no program", ProtocolForm(0x1005, 4, 4, 2, 2, false), false},
        {"another trigger's form", ProtocolForm(0x1006, 4, 4, 2, 2), false},
        {"cut in the clause record", ProtocolForm(0x1005, 4, 4, 2, 2).left(1000), false},
    };
    for (const Case &c : cases) {
        TrigParam_Protocol p(0x1005);
        // Old contents that no form contains, so a Load that wrote some fields before failing
        // would change the saved bytes.
        p.listChannel = {9, 9, 9};
        p.aProgram = "old";
        const QByteArray before = p.Save();
        EXPECT_EQ(p.Load(c.bytes), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(p.Save(), before) << c.what;
        }
    }
    TrigParam_Protocol p(0x1005);
    ASSERT_TRUE(p.Load(ProtocolForm(0x1005, 2, 2, 2, 2)));
    // Levels are written as 100 + i, so row 1 holds 101; row 2 was not in the form and must be 0
    // rather than keep its earlier level.
    EXPECT_EQ(p.i64Level[1], 101);
    EXPECT_EQ(p.i64Level[2], 0);
    EXPECT_EQ(p.listChannel, (QList<int32_t>{0, 1}));
    EXPECT_EQ(p.aProgram, QByteArray("p"));
}
