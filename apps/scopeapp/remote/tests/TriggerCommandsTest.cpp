// Trigger, data-source, waveform and preamble commands, command by command.
#include "InterpreterFixture.h"

#include "apps/scopeapp/remote/RemoteTriggerWords.h"

#include "testing/python/RunPython.h"

#include <QTemporaryDir>

using namespace scopeapp;
using namespace scopeapp::testing;

namespace {

class TriggerCommands : public InterpreterFixture
{
};

// The pointer leads into the host's own settings: what a test writes through it, such as a source
// of 300, is what the next query reads. The type must fit the trigger selected at that moment, so
// it is fetched anew for each use.
template <class T>
T *trigger(ScriptedRemoteHost &host)
{
    return TrigParamCast<T>(host.settings.GetTrigParam());
}

} // namespace

TEST_F(TriggerCommands, CouplingModeAndSource)
{
    // Several words can stand for one value, and the reply uses a single form: HFR is answered as
    // HFREJ. MODE is the exception, as it takes words but answers numbers: AUTO 0, NORMAL 1,
    // SINGLE 2. A missing parameter gives 1015, an unknown word 13, and a source that is no
    // channel 1014.
    run({
        {"TRIGGER:A:COUPLING HFR", 0, 0},
        {"TRIGGER:A:COUPLING?", 1, 0, "HFREJ"},
        {"TRIG:A:COUP noise", 0, 0},
        {"TRIG:A:COUP?", 1, 0, "NOISEREJ"},
        {"TRIGGER:A:COUPLING AC", 2, 13},
        {"TRIGGER:A:COUPLING", 2, 1015},
        {"TRIGGER:A:MODE SINGLE", 0, 0},
        {"TRIGGER:A:MODE?", 1, 0, "2"},
        {"TRIGGER:A:MODE normal", 0, 0},
        {"TRIGGER:A:MODE?", 1, 0, "1"},
        {"TRIGGER:A:MODE AUTO", 0, 0},
        {"TRIGGER:A:MODE?", 1, 0, "0"},
        {"TRIGGER:A:MODE ONCE", 2, 13},
        {"TRIGGER:A:MODE", 2, 1015},
        {"TRIGGER:A:SOURCE CH2", 0, 0},
        {"TRIGGER:A:SOURCE?", 1, 0, "CH2"},
        {"TRIGGER:A:SOURCE ext", 0, 0},
        {"TRIGGER:A:SOURCE?", 1, 0, "EXT"},
        {"TRIGGER:A:SOURCE CH0", 2, 1014},
        {"TRIGGER:A:SOURCE CH5", 2, 1014},
        {"TRIGGER:A:SOURCE X", 2, 1014},
        {"TRIGGER:A:SOURCE", 2, 1015},
        {"TRIGGER:A:SOURCE CH4", 0, 0},
        {"TRIGGER:A:SOURCE?", 1, 0, "CH4"},
    });
    // 8192 is 0x2000, sent by the last accepted SOURCE command. The last accepted mode was AUTO,
    // hence mode 0 below.
    EXPECT_EQ(host.notices.back(), std::make_pair(8192, 2));
    EXPECT_EQ(host.settings.iTrigMode, 0);
    EXPECT_EQ(host.settings.iRunState, -1);
}

TEST_F(TriggerCommands, SourcesOfStackedInstrumentsAreChannels)
{
    // CH6 is accepted only because of this layout; the test above, with the fixture's own layout,
    // has CH5 refused.
    host.settings.SetChannelLayout(2, 8);
    run({{"TRIGGER:A:SOURCE CH6", 0, 0}, {"TRIGGER:A:SOURCE?", 1, 0, "CH6"}});
    // A stored source that names no channel is not answered with a guess.
    trigger<TrigParam_Edge>(host)->iSource = 300;
    run({{"TRIGGER:A:SOURCE?", 2, 2}});
    // Without a group count the query still answers.
    host.settings.iGroupCount = 0;
    // Stored sources count from 0, so 1 is answered as CH2.
    trigger<TrigParam_Edge>(host)->iSource = 1;
    run({{"TRIGGER:A:SOURCE?", 1, 0, "CH2"}});
}

TEST_F(TriggerCommands, LevelsReachTheHardwareThroughTheNotice)
{
    run({
        {"TRIGGER:A:METHOD RUNT", 0, 0},
        {"TRIGGER:A:THRESHOLD 1.2V 0.8V", 0, 0},
        {"TRIGGER:A:THRESHOLD?", 1, 0, "1.2 V 800 mV"},
    });
    // This is the 0x2000 of the source notice with the top bit set as well. The cast is needed
    // because the value does not fit a positive int.
    EXPECT_EQ(host.notices.back(), std::make_pair(int(0x80002000), 2));
    // An edge trigger has one level, so the second number is accepted but not answered. A bare 1.5
    // means volts here. The value 0 has to come back as 0 V, and a negative level keeps its sign.
    run({
        {"TRIGGER:A:METHOD EDGE", 0, 0},
        {"TRIGGER:A:THRES 1.5 0.3", 0, 0},
        {"TRIGGER:A:THRES?", 1, 0, "1.5 V"},
        {"TRIGGER:A:THRESHOLD 0V", 0, 0},
        {"TRIGGER:A:THRESHOLD?", 1, 0, "0 V"},
        {"TRIGGER:A:THRESHOLD -200mV", 0, 0},
        {"TRIGGER:A:THRESHOLD?", 1, 0, "-200 mV"},
        {"TRIGGER:A:THRESHOLD", 2, 1015},
        {"TRIGGER:A:METHOD VIDEO", 0, 0},  // a video trigger has a row without a level
        {"TRIGGER:A:THRESHOLD?", 1, 0, "0 V"},
        {"TRIGGER:A:METHOD I2C", 0, 0},
        {"TRIGGER:A:THRESHOLD 1V", 0, 0},
    });
}

TEST_F(TriggerCommands, MethodsWithTheirParameters)
{
    // Times in the command are picoseconds: 5000000 is answered as 5.000 us.
    run({
        {"TRIGGER:A:METHOD WIDTH LOW G 5000000", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "WIDTH LOW G 5.000 us"},
    });
    const TrigParam_Width *w = trigger<TrigParam_Width>(host);
    // The cast result is checked with ASSERT because the lines below read through it; a plain
    // EXPECT would go on and use a null pointer.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->iCondition, 1);
    EXPECT_EQ(w->iMode, 1);
    // The record holds nanoseconds where the command gave picoseconds: 5000000 / 1000 = 5000.
    EXPECT_DOUBLE_EQ(w->tTime[0].dbTime, 5000.0);
    const int stores = host.stores;
    run({
        // An unknown further word is refused and changes nothing.
        {"TRIGGER:A:METHOD EDGE SIDEWAYS", 2, 13},
        {"TRIGGER:A:METHOD WIDTH LOW X 1000", 2, 13},
        {"TRIGGER:A:METHOD?", 1, 0, "WIDTH LOW G 5.000 us"},
        {"TRIGGER:A:METHOD FOO", 2, 1015},
        {"TRIGGER:A:METHOD", 2, 1015},
    });
    // All words are checked before anything is stored. In WIDTH LOW X 1000 the first two words are
    // good, yet the bad third one must keep the whole command from taking effect.
    EXPECT_EQ(host.stores, stores);
    // Words left out keep their earlier values: after width either, the condition G and the 5.000
    // us are still there. Surplus words are dropped where the type has no use for them, as the 5
    // after ODD FIELD and the words after PATTERN.
    run({
        {"TRIGGER:A:METHOD width either", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "WIDTH EITHER G 5.000 us"},
        {"TRIGGER:A:METHOD RUNT", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "RUNT HIGH L"},
        {"TRIGGER:A:METHOD RUNT LOW NE 2000", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "RUNT LOW NE 2.000 ns"},
        {"TRIGGER:A:METHOD TIMEOUT EITHER 3000000000", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "TIMEOUT EITHER 3.000 ms"},
        {"TRIGGER:A:METHOD EDGE FALLING", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "EDGE FALLING"},
        {"TRIGGER:A:METHOD VIDEO SCANLINE 17", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "VIDEO SCANLINE 17"},
        {"TRIGGER:A:METHOD VIDEO \"odd field\" 5", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "VIDEO ODD FIELD"},
        {"TRIGGER:A:METHOD I2C", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "I2C"},
        {"TRIGGER:A:METHOD PATTERN extra words", 0, 0},
        {"TRIGGER:A:METHOD?", 1, 0, "PATTERN"},
    });
    EXPECT_EQ(host.settings.iTrigType, 4);
    // Only the 0x1000 bit is tested, so other bits in the notice do not matter.
    EXPECT_EQ(host.notices.back().first & 0x1000, 0x1000);
}

TEST_F(TriggerCommands, EveryTypeWord)
{
    const TriggerWordList &types = TriggerWords::kTypes;
    // The count is pinned with ASSERT, so an entry added to the table or lost from it stops the
    // test before the loop.
    ASSERT_EQ(types.count, 45);
    for (int i = 0; i < types.count; ++i) {
        const QString word = QString::fromLatin1(types.names[i]);
        // The quotes keep a type word with blanks together as one parameter, and the lower case
        // shows that case does not matter.
        const Reply r = send(QStringLiteral("TRIGGER:A:METHOD \"%1\"").arg(word.toLower()));
        EXPECT_EQ(r.result, 0u) << types.names[i];
        // "EDGE" stands twice: the first one is read.
        EXPECT_EQ(host.settings.iTrigType, word == "EDGE" ? 0 : types.values[i]) << types.names[i];
        // Only the start is compared, because the reply goes on with the type's parameters, as in
        // EDGE FALLING.
        EXPECT_TRUE(send("TRIGGER:A:METHOD?").bytes.startsWith(word.toLatin1())) << types.names[i];
    }
    EXPECT_EQ(types.nameOf(4129), "EDGE");
    // EDGE stands twice and the first entry has the value 0, so 4129 and 77 cannot both be in the
    // table: a number without an entry is answered as EDGE too.
    EXPECT_EQ(types.nameOf(77), "EDGE");
}

TEST_F(TriggerCommands, Position)
{
    host.settings.SetTimeDiv(1000000);
    // The limits are set far wider than the positions used below, so that none of the results is a
    // clamped one.
    host.settings.SetHorzPosLimits(-100000000000, 100000000000);
    run({{"TRIGGER:A:POSITION 25%", 0, 0}});
    // A percentage is a place on the screen with 50% as zero. At 1000000 ps per division and ten
    // divisions, 25% gives (0.25 - 0.50) * 10 * 1000000 = -2500000.
    EXPECT_EQ(host.settings.i64HorzPos, -2500000);
    EXPECT_EQ(host.notices.back().second, -1);
    run({{"TRIGGER:A:POSITION 1.5us", 0, 0}});
    EXPECT_EQ(host.settings.i64HorzPos, 1500000);
    run({{"TRIGGER:A:POS 50%", 0, 0}, {"TRIGGER:A:POSITION", 2, 1015}, {"TRIGGER:A:POSITION?", 2, 2}});
    EXPECT_EQ(host.settings.i64HorzPos, 0);
}

TEST_F(TriggerCommands, WaveformTransferAndPreamble)
{
    // No waveform has been taken yet. What depends on one is refused, WAVEFORM? with 2 and YMUL?
    // with 1024, while the other preamble queries answer from the settings alone.
    run({
        {"WAVEFORM?", 2, 2},
        {"WFMREADY?", 1, 0, "0"},
        {"WFMPRE:YMUL?", 2, 1024},
        {"WFMPRE:VOLTS?", 1, 0, "1.000 V"},
        {"WFMPRE:XINCR?", 1, 0, "100000"},
        {"WFMPRE:XOFS?", 1, 0, "0"},
        {"WFMPRE:CONVMETHOD?", 1, 0, "2"},
        {"WFMPRE:OFFSET?", 1, 0, "0 uV"},
        {"WFMPRE:ON?", 1, 0, "ON"},
        {"WFMPRE:POSITION?", 1, 0, "1"},
        {"WFMPRE:PROBE?", 1, 0, "10"},
    });
    QByteArray first, second;
    // The two channels get different patterns, so data from the wrong one cannot pass. Both run
    // through values above 127, where signed and unsigned reading part.
    for (int i = 0; i < 1000; ++i) {
        first.append(char(i * 7));
        second.append(char(255 - i % 256));
    }
    host.wave = TwoChannelWave({first, second});
    // Of this record, 0.04 and -0.5 come back multiplied by 1000, as 40.000 and -500.000, whereas
    // 100.0 comes back as it is. Only index 1, which is CH2, gets a record of its own.
    host.wave.scaleRecords[1] = WaveScaleRecord{100.0, -0.5, 0.04, 0.0, 10.0};
    run({
        {"WFMREADY?", 1, 0, "1"},
        {"DATA:SOURCE:CH5", 2, 1014},
        {"DATA:SOURCE:CH2", 0, 0},
        {"WFMPRE:YMUL?", 1, 0, "40.000"},
        {"WFMPRE:YOFSA?", 1, 0, "100.000"},
        {"WFMPRE:YOFSB?", 1, 0, "-500.000"},
    });
    EXPECT_EQ(host.settings.iCurChannel, 1);
    EXPECT_EQ(interpreter.iDataSource, 1);
    // The refused CH5 must not reach the host, so the list holds just the one call made for CH2.
    EXPECT_EQ(host.calls, QStringList({"channels 255"}));

    const Reply r = send("WAV?");
    // 129 is the usual 1 for a reply plus 128.
    ASSERT_EQ(r.result, 129u);
    EXPECT_EQ(r.status, 0u);
    // Each of the 1000 samples is sent as two bytes.
    ASSERT_EQ(r.bytes.size(), 2000);
    EXPECT_EQ(visa.privatePart()->currentJob().reply, r.bytes);

    // An independent reader: Python's struct, little-endian int16, against the bytes written.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile reply(dir.filePath("wave.bin")), expected(dir.filePath("codes.bin"));
    ASSERT_TRUE(reply.open(QIODevice::WriteOnly) && expected.open(QIODevice::WriteOnly));
    reply.write(r.bytes);
    expected.write(second);
    // Both files are closed first, so that buffered bytes are on disk before the other process
    // opens them.
    reply.close();
    expected.close();
    // The codes file has one byte per sample and the reply two, hence the length check in the
    // script. Iterating over bytes in Python gives 0 to 255, so code 255 must arrive as the int16
    // value 255 and not as -1.
    const jxtest::PythonRun py = jxtest::RunPython(
        {"-c",
         "import struct, sys\n"
         "data = open(sys.argv[1], 'rb').read()\n"
         "codes = open(sys.argv[2], 'rb').read()\n"
         "values = struct.unpack('<%dh' % (len(data) // 2), data)\n"
         "assert len(data) == 2 * len(codes), len(data)\n"
         "assert list(values) == list(codes), values[:8]\n"
         "print(len(values))\n",
         reply.fileName(), expected.fileName()});
    ASSERT_TRUE(py.ok()) << py;
    EXPECT_EQ(py.out.trimmed(), "1000");

    // A channel the settings have and the acquisition lacks: no data, and the buffer stays.
    run({{"DATA:SOURCE:CH3", 0, 0}, {"WAVEFORM?", 2, 2}, {"WFMPRE:YMUL?", 2, 1024}});
    // The refused query must leave the last good transfer in place, still the 2000 bytes of CH2.
    EXPECT_EQ(interpreter.remoteData.size(), 2000);
    EXPECT_TRUE(host.copiedUnderLock);
    EXPECT_EQ(host.lockDepth, 0);
    // Without this count a depth of 0 would prove little, since it also holds when no lock was
    // ever taken.
    EXPECT_GT(host.locks, 0);

    host.settings.i64SampleRate = 0;
    // The increment is one second in picoseconds divided by the sample rate, so a rate of 0 has to
    // be caught before the division. With a rate of 3 the result is 333333333333, without its
    // fraction.
    run({{"WFMPRE:XINCR?", 2, 9998}});
    host.settings.i64SampleRate = 3;
    run({{"WFMPRE:XINCR?", 1, 0, "333333333333"}});
}
