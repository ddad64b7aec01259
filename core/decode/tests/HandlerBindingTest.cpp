// Binding a plug-in, the messages the host sends it, and the settings the handler keeps.
#include "core/decode/tests/DecodeHostFixture.h"

#include "common/stream/jXDataStream.h"
#include "core/decode/PluginLibrary.h"
#include "testing/python/RunPython.h"

#include <QFile>

#include <cstring>

namespace {

// Checks what the handler tells a plug-in and what it keeps for itself, using a recorder plug-in
// that logs calls and exposes the timing block and channel table it received. A test resets the
// log, acts on the handler, then reads the log or the exposed data through a PluginLibrary of its
// own. This works because loading the same path again gives the instance the handler uses. The
// remaining tests look at the handler's settings: the channel map, blocks saved in three versions,
// and an applied setting record.
class HandlerBindingTest : public DecodeHostTest
{
protected:
    // The call log of the test plug-in loaded from path (the host's instance of it).
    static QString Log(const QString &path)
    {
        PluginLibrary lib(path);
        auto log = lib.Bind<const char *(*)()>("JxTestLog");
        // A library that lacks the export gives a text no expectation matches, instead of a call
        // through null.
        return log ? QString::fromLatin1(log()) : QStringLiteral("<no log>");
    }
    static void ResetLog(const QString &path)
    {
        PluginLibrary lib(path);
        if (auto reset = lib.Bind<void (*)()>("JxTestReset"))
            reset();
    }
    QString recorder = TestPluginPath("dec_test_recorder");
    // The log lives in the plug-in's memory: held loaded here, it outlasts the handler's own
    // unloading of the library.
    PluginLibrary recorderHeld{recorder};
};

TEST_F(HandlerBindingTest, BindingCallsThePluginInOrder)
{
    LaDecodeHandler h;
    ResetLog(recorder);
    h.SetDecodeName(recorder);
    // Binding alone asks for no defaults, which is why the settings stay invalid until
    // DefaultSetting.
    EXPECT_EQ(Log(recorder), "Msg0;Msg8;Msg12;Msg2;GetPluginInfo;");
    EXPECT_FALSE(h.SettingsValid());

    // The same path again changes nothing.
    h.DefaultSetting();
    // Cleared after DefaultSetting, so that only calls made by the repeated SetDecodeName could
    // appear.
    ResetLog(recorder);
    h.SetDecodeName(recorder);
    EXPECT_EQ(Log(recorder), "");
    EXPECT_TRUE(h.SettingsValid());

    // A switch: DeleteNotify once to the old library, defaults from the new one, settings invalid.
    const QString second = path("work/dec_test_recorder_second.so");
    // A copied file is a library of its own to the loader, with separate memory and so a separate
    // log.
    ASSERT_TRUE(QFile::copy(recorder, second));
    ResetLog(recorder);
    h.SetDecodeName(second);
    EXPECT_EQ(Log(recorder), "DeleteNotify;");
    EXPECT_EQ(Log(second), "Msg0;Msg8;Msg12;Msg2;DefaultSettings;GetPluginInfo;");
    EXPECT_FALSE(h.SettingsValid());
}

TEST_F(HandlerBindingTest, DeviceFamilyMessageOnlyForIds200To227)
{
    // Both ends of the range and the ids just outside it.
    for (int id : {199, 200, 227, 228}) {
        LaDecodeHandler h;
        h.SetDecodeName(recorder);
        h.SetDeviceID(id);
        ResetLog(recorder);
        // Moving the trigger sends the messages again, which shows the effect of the id in a fresh
        // log.
        h.SetTrigPos(0);
        // Compares two truth values, so the message is required inside the range and forbidden
        // outside it.
        EXPECT_EQ(Log(recorder).startsWith("Msg11;"), id >= 200 && id <= 227) << id;
        EXPECT_TRUE(Log(recorder).endsWith("Msg0;Msg8;Msg12;Msg2;")) << id;
    }
}

// Copies in the host's byte order, as the plug-in's structure holds it, and at any offset. The
// caller keeps offset plus size within the block.
void put32(uint8_t *b, int off, uint32_t v) { std::memcpy(b + off, &v, 4); }
void put64(uint8_t *b, int off, uint64_t v) { std::memcpy(b + off, &v, 8); }

TEST_F(HandlerBindingTest, TimingBlockAsTheTableGivesIt)
{
    // Changes at samples 10, 500 and 20000 of a 1 MS/s capture (1,000,000 ps a sample).
    auto capture = MakeCapture({{10, 1}, {500, 0}, {20000, 1}}, 1000000);
    LaDecodeHandler h;
    h.SetDecodeName(recorder);
    const int64_t start = 1700000000123; // ms
    h.SetDecodeData(capture.get(), nullptr, false, 1000000, 7000000000, start);
    // Starts as zeros because the comparison covers whole bytes: offsets 4 to 7, which nothing
    // below fills, must be zero too.
    uint8_t expected[96] = {};
    put32(expected, 0, 96);
    put64(expected, 8, 1000000);
    put64(expected, 16, 1000000);
    put64(expected, 24, uint64_t(start));
    put64(expected, 32, 10000000);
    put64(expected, 40, 20000000000);
    put64(expected, 48, uint64_t(start) * 1000);
    // The capture time belongs to the first stored change, not to sample 0. The last change comes
    // (20,000,000,000 - 10,000,000) / 1,000,000 = 19,990 microseconds later.
    put64(expected, 56, uint64_t(start) * 1000 + (20000000000 - 10000000) / 1000000);
    put64(expected, 64, 7000000000);
    // Likewise for the trigger: (7,000,000,000 - 10,000,000) / 1,000,000 = 6,990 microseconds
    // after the first change.
    put64(expected, 72, uint64_t(start) * 1000 + (7000000000 - 10000000) / 1000000);
    put64(expected, 80, 10);
    put64(expected, 88, 20000);
    PluginLibrary lib(recorder);
    // The pointer is kept and read again after SetTrigPos below, without asking the plug-in a
    // second time.
    const auto *timing = lib.Bind<const PluginTimingBlock *(*)()>("JxTestTiming")();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(timing), 96), QByteArray(reinterpret_cast<const char *>(expected), 96));
    EXPECT_EQ(h.Settings().i64First, 10);
    EXPECT_EQ(h.Settings().i64Last, 20000);
    EXPECT_EQ(h.Settings().u64ChangeCount, 3u);
    EXPECT_EQ(h.Settings().i64Marks[0], 20000);

    // Without a capture time the microsecond fields stay 0; the trigger moves with SetTrigPos.
    h.SetDecodeData(capture.get(), nullptr, false, 1000000, 0, 0);
    h.SetTrigPos(5000000);
    std::memset(expected + 24, 0, 8);
    // Clears two neighbouring fields at once, offsets 48 and 56.
    std::memset(expected + 48, 0, 16);
    std::memset(expected + 72, 0, 8);
    put64(expected, 64, 5000000);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(timing), 96), QByteArray(reinterpret_cast<const char *>(expected), 96));
}

TEST_F(HandlerBindingTest, ChannelTableFromTheLabels)
{
    int32_t single[] = {5}, bus3[] = {7, 8, 9}, bus1[] = {11};
    CHINFO labels[4];
    auto label = [&](int i, const char *name, int32_t kind, int32_t n, int32_t *list) {
        std::strcpy(labels[i].szName, name);
        labels[i].iType = kind;
        labels[i].SetChannels(list, n);
    };
    label(0, "CLK", kLabelSignal, 1, single);
    label(1, "DATA", kLabelGroup, 3, bus3);
    label(2, "I2C", kLabelDecode, 0, nullptr);
    label(3, "ONE", kLabelGroup, 1, bus1);
    labels[2].uiValueType = 3;
    labels[2].uiColor = 9;
    LaDecodeHandler h;
    // The last argument picks label 2, the decode label, whose value type and colour go into the
    // settings.
    h.SetLabelTable(labels, 4, 2);
    EXPECT_EQ(h.Settings().dwRadix, 3u);
    EXPECT_EQ(h.Settings().dwLabelColor, 9u);
    h.SetDecodeName(recorder);
    PluginLibrary lib(recorder);
    int n = 0;
    const PluginChannelDesc *t = lib.Bind<const PluginChannelDesc *(*)(int *)>("JxTestChannels")(&n);
    struct Entry {
        int32_t channel, kind;
        const char *name;
    };
    // A single signal has kind 1. A group starts with kind 2 and its name, continues with 3 and
    // closes with 9999, both unnamed; a group of one has just the 2. The decode label adds no
    // entry, and kind 0 ends the table: 1 + 3 + 1 + 1 = 6.
    const Entry expected[] = {{5, 1, "CLK"}, {7, 2, "DATA"}, {8, 3, ""}, {9, 9999, ""}, {11, 2, "ONE"}, {0, 0, ""}};
    ASSERT_EQ(n, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t[i].iChannel, expected[i].channel) << i;
        EXPECT_EQ(t[i].iKind, expected[i].kind) << i;
        EXPECT_STREQ(t[i].szLabel, expected[i].name) << i;
    }

    // A bus of 300 channels fills 255 entries and the end entry, no more.
    std::vector<int32_t> wide(300);
    for (int i = 0; i < 300; ++i)
        wide[size_t(i)] = i;
    CHINFO big;
    big.iType = kLabelGroup;
    big.SetChannels(wide.data(), 300);
    h.SetLabelTable(&big, 1, 0);
    // Binding sent the first table; this call passes the new one to the plug-in already bound.
    h.SetMessageInfoForDLL();
    t = lib.Bind<const PluginChannelDesc *(*)(int *)>("JxTestChannels")(&n);
    ASSERT_EQ(n, 256);
    EXPECT_EQ(t[254].iChannel, 254);
    // The bus is cut off before its last channel, so the final filled entry is still a middle one
    // and no 9999 appears.
    EXPECT_EQ(t[254].iKind, 3);
    EXPECT_EQ(t[255].iKind, 0);
}

TEST_F(HandlerBindingTest, SampleMultiplier)
{
    struct Row {
        uint64_t rate, multiplier;
    };
    // The multiplier is 10^12 / rate in whole numbers, so rate 3 drops its remainder. It never
    // falls below 1: rate 0 gives 1 without a division, and 2 * 10^12, whose quotient would be 0,
    // gives 1 as well.
    const Row rows[] = {{0, 1}, {1, 1000000000000ull}, {3, 333333333333ull}, {1000000, 1000000},
                        {1000000000000ull, 1}, {2000000000000ull, 1}};
    for (const Row &r : rows) {
        LaDecodeHandler h;
        h.SetDecodeData(nullptr, nullptr, false, r.rate, 0, 0);
        EXPECT_EQ(h.GetSRMul(), r.multiplier) << r.rate;
    }
}

TEST_F(HandlerBindingTest, ChannelMapShiftAndDefaults)
{
    LaDecodeHandler h;
    h.SetDecodeName(recorder);
    for (int32_t &e : h.Settings().iChannelMap)
        e = 40;
    h.ShiftChannelMap(true, false);
    h.ShiftChannelMap(true, false);
    // A shift takes 32 off each entry, 40 - 32 = 8, and the handler remembers it, so the second
    // call does nothing.
    EXPECT_EQ(h.Settings().iChannelMap[0], 8); // shifted once
    EXPECT_EQ(h.Settings().dwMaxCh, 32u);
    h.ShiftChannelMap(false, false);
    EXPECT_EQ(h.Settings().iChannelMap[0], 40);
    h.ShiftChannelMap(true, true); // records the state without shifting
    EXPECT_EQ(h.Settings().iChannelMap[0], 40);
    h.ShiftChannelMap(false, false);
    // The state said shifted although the entries had not moved, so undoing it adds 32 to 40.
    EXPECT_EQ(h.Settings().iChannelMap[0], 72);

    const int32_t map[] = {3, 4, 5};
    h.SetDecodeChannel(map, 3);
    h.DefaultSetting();
    // Channels set beforehand survive the next DefaultSetting only, while the settings words
    // already come from the plug-in in that same call.
    EXPECT_EQ(h.Settings().iChannelMap[1], 4); // kept once
    EXPECT_EQ(h.Settings().dwSettings[0], 0xD5u);
    h.DefaultSetting();
    EXPECT_EQ(h.Settings().iChannelMap[1], 101); // the plug-in's default
}

TEST_F(HandlerBindingTest, SettingsBlocksReadBackByPython)
{
    for (int version : {101, 104, 107}) {
        LaDecodeHandler h;
        _PLUGINCFG &cfg = h.Settings();
        // The top bit is set on purpose: the reader takes the 16 bits as signed, 33059 - 65536 =
        // -32477.
        cfg.wDecoderFlags = 0x8123;
        cfg.u64SampleRate = 250000000;
        for (int k = 0; k < 32; ++k)
            cfg.dwSettings[k] = uint32_t(k * 7 - 3);
        for (int k = 0; k < 256; ++k)
            cfg.iChannelMap[k] = k - 9;
        cfg.dwInputCount = 0xFFFFFFFE; // -2 sign-extended
        cfg.dwFlags = 0x8004;
        QByteArray block;
        {
            jXDataStream stream(&block, QIODevice::WriteOnly);
            // The stream is finished and closed within this scope, before the block is used.
            h.SaveSettings(&stream, version);
            ASSERT_TRUE(stream.finish());
        }
        const QString file = path(QStringLiteral("work/block%1.bin").arg(version));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(block);
        // Closed before the Python reader opens it, so that the whole block is in the file.
        out.close();
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("core/decode/tests/settings_block_reader.py", {file, QString::number(version)});
        ASSERT_TRUE(run.ok()) << run;
        // A 101 block holds 2 + 32 + 256 = 290 numbers; 104 adds the input count and 107 the flags
        // as well.
        QStringList expected{"-32477", "250000000"};
        for (int k = 0; k < 32; ++k)
            expected << QString::number(int32_t(k * 7 - 3));
        for (int k = 0; k < 256; ++k)
            expected << QString::number(k - 9);
        if (version > 101)
            expected << "-2";
        if (version > 104)
            expected << QString::number(0x8004);
        EXPECT_EQ(QString::fromLatin1(run.out).trimmed(), expected.join(' ')) << version;

        // Read back into a fresh handler: a 101 block leaves offsets 160 and 156 as they were.
        LaDecodeHandler back;
        // Values that differ from the saved ones, so a field the block does not carry can be told
        // from one that was loaded.
        back.Settings().dwInputCount = 77;
        back.Settings().dwFlags = 0x10;
        jXDataStream in(&block, QIODevice::ReadOnly);
        back.LoadSettings(&in, version);
        EXPECT_EQ(std::memcmp(back.Settings().dwSettings, cfg.dwSettings, sizeof cfg.dwSettings), 0);
        EXPECT_EQ(back.Settings().dwInputCount, version > 101 ? 0xFFFFFFFEu : 77u);
        EXPECT_EQ(back.Settings().dwFlags, version > 104 ? 0x8004u : 0x10u);
        // Loading a block makes the settings valid even though this handler has no plug-in bound.
        EXPECT_TRUE(back.SettingsValid());
    }
}

TEST_F(HandlerBindingTest, AppliedSettingRecord)
{
    LaDecodeHandler h;
    h.SetDecodeName(recorder);
    DecodeDataSetting s = {};
    s.hasSettings = 1;
    s.settings[0] = 0x11;
    s.bitsMode = 2;
    s.decoderBits = 0x0100;
    s.channels[0] = -1;
    s.channels[1] = 40;
    s.inputCount = 2;
    h.Settings().wDecoderFlags = 0x0001;
    h.ApplyDecodeDataSetting(&s, true);
    EXPECT_EQ(h.Settings().dwSettings[0], 0x11u);
    // With bitsMode 2 the record's bits join those already set: 0x0001 | 0x0100 = 0x0101.
    EXPECT_EQ(h.Settings().wDecoderFlags, 0x0101);
    // A channel of -1 is taken over as it is, not replaced by the plug-in's default.
    EXPECT_EQ(h.Settings().iChannelMap[0], -1);
    EXPECT_EQ(h.Settings().iChannelMap[1], 40);
    EXPECT_EQ(h.Settings().iChannelMap[200], 300); // past the record: the plug-in's default
    EXPECT_EQ(h.Settings().dwInputCount, 2u);
    // Applying a record makes the settings valid without a call to DefaultSetting.
    EXPECT_TRUE(h.SettingsValid());
    EXPECT_EQ(h.GetDecodeChName(1), "SDA1");
    EXPECT_EQ(h.GetReportColumnString(nullptr), "Code");
}

} // namespace
