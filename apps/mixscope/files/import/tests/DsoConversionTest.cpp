// The analog conversion on real text files: thresholds with hysteresis, differential pairs,
// trigger alignment, the run-length encoding, the labels, and its temporary value files.
#include "apps/mixscope/files/import/tests/ImportFixture.h"

#include "core/settings/Folders.h"

#include <QCoreApplication>
#include <QDir>

using namespace importtest;

namespace {

// This process's temporary files in the temporary folder (other tests may run beside it).
QStringList ownTempFiles()
{
    // The process id in the pattern keeps the files of tests running beside this one out of the
    // list. entryList sorts by name by default, so two listings of the same files compare equal.
    const QString prefix = QStringLiteral("Jx%1_").arg(QCoreApplication::applicationPid());
    return QDir(TempFolder()).entryList({prefix + QStringLiteral("*")}, QDir::Files);
}

} // namespace

// Tests fill some of the twelve slots through use(), run convert(), and check the engine's lists
// or what the fixture's writer was handed. Slots left alone stay as reset() made them. The members
// are public because the case functions of RefusedInputsLeaveNoProject reach them through a
// reference to this class.
class DsoConversion : public ImportTest
{
public:
    void SetUp() override
    {
        // The base step comes first: it installs the project writer that convert() ends in.
        ImportTest::SetUp();
        for (int i = 0; i < 12; ++i)
            slots_[i].reset(i);
        // Listed before the test body runs, so a file that was already there is not blamed on the
        // test.
        tempBefore = ownTempFiles();
    }
    void TearDown() override { EXPECT_EQ(ownTempFiles(), tempBefore) << "a value file was left"; }

    // Slot s reads one value per line from a file of those values.
    ImportChannelSetting &use(int s, const QList<double> &values, const QString &name = QString())
    {
        QByteArray text;
        // number() writes six significant digits by default, enough for the values used here. Each
        // value ends its own line, so n values make n lines and an empty list makes an empty file.
        for (double v : values)
            text += QByteArray::number(v) + '\n';
        // The name follows the slot number, so slots never share a file, and a second use() of a
        // slot overwrites its first file.
        slots_[s].sourceFile = write(QStringLiteral("ch%1.csv").arg(s), text);
        slots_[s].channelName = name.isEmpty() ? QStringLiteral("ch%1").arg(s) : name;
        // With conversion off a slot gives just its digital label. A test that wants the analog
        // label too must turn it on after use(), which clears it on each call.
        slots_[s].convertEnabled = false;
        // The reference lets a test set one more field in the same statement. Fields not set above
        // keep their earlier value when use() is called again.
        return slots_[s];
    }
    QString missing() const { return dir.filePath(QStringLiteral("none.csv")); }
    bool convert() { return engine.convertDsoChannels(output(), slots_, 12); }
    // a is the time of one word in picoseconds, and words must not be empty. bitsOver(1000, {1, 1,
    // 0, 0}) gives (0, 1), (2000, 0) and the end mark (3000, 0).
    std::vector<Entry> bitsOver(uint64_t a, const std::vector<uint64_t> &words)
    {
        // The run-length form of words, as the conversion should give it.
        std::vector<Entry> e{{0, words[0]}};
        for (size_t j = 1; j < words.size(); ++j) {
            if (words[j] != e.back().word)
                e.push_back({a * j, words[j]});
        }
        // The end mark repeats the last word at its own time, unless that word was a change and so
        // already has an entry: {1, 0, 1} ends with (2000, 1) alone.
        if (a * (words.size() - 1) > e.back().time)
            e.push_back({a * (words.size() - 1), words.back()});
        return e;
    }

    ImportChannelSetting slots_[12];
    QStringList tempBefore;
};

TEST_F(DsoConversion, ThresholdWithHysteresis)
{
    use(0, {0.0, 3.3, 3.3, 0.0});
    ASSERT_TRUE(convert());
    // Four values make three words, because the first value of a single-ended slot yields none.
    // The words are 1, 1, 0, so the fall lands at 2 x 1000 ps.
    EXPECT_EQ(engine.rowCount, 3);
    EXPECT_EQ(engine.channelCount, 128);
    EXPECT_EQ(engine.sampleRate, 1e9);
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{0, 1}, {2000, 0}}));
    EXPECT_EQ(written.entries, entriesOf(engine.lists));
}

TEST_F(DsoConversion, RunLengthOfWords)
{
    use(0, {3.3, 3.3, 3.3, 3.3, 3.3, 3.3});
    use(1, {0, 0, 0, 3.3, 3.3, 3.3});
    use(2, {3.3, 3.3, 3.3, 3.3, 3.3, 3.3});
    ASSERT_TRUE(convert());
    // Slot n is bit n. Slots 0 and 2 are high throughout, 1 + 4 = 5, and slot 1 adds 2 from its
    // fourth value on, which is word 2. The words 5, 5, 7, 7, 7 leave two changes and an end mark
    // at 4000.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{0, 5}, {2000, 7}, {4000, 7}}));
    EXPECT_EQ(written.labelNames, (QStringList{"ch0", "ch1", "ch2"}));
}

TEST_F(DsoConversion, SlowerSlotsRepeatTheirWords)
{
    use(0, {0, 3.3, 0, 3.3, 0});
    use(1, {0, 3.3, 0}).sampleIntervalPs = 4000;
    use(2, {0, 3.3, 3.3, 3.3}).sampleIntervalPs = 500; // below slot 0's: writes no word
    ASSERT_TRUE(convert());
    EXPECT_EQ(engine.rowCount, 8);
    // Slot 0 gives the bits 1, 0, 1, 0 and then nothing. Slot 1 gives 1, 0 at four times the
    // interval, so each fills four words: 2, 2, 2, 2, 0, 0, 0, 0. Together they make 3, 2, 3, 2
    // and four zeros.
    EXPECT_EQ(entriesOf(engine.lists), bitsOver(1000, {3, 2, 3, 2, 0, 0, 0, 0}));
}

TEST_F(DsoConversion, TriggerAlignment)
{
    QList<double> high;
    for (int i = 0; i < 201; ++i)
        high << 3.3;
    use(0, high).triggerPosition = 101;
    use(1, high).triggerPosition = 51;
    ASSERT_TRUE(convert());
    // Position 101 counts from one, so slot 0's trigger is at offset 100 and slot 1's at 50. Slot
    // 1 is moved 100 - 50 = 50 words later to bring both triggers together.
    EXPECT_EQ(engine.commonTriggerOffset, 100);
    EXPECT_EQ(engine.captureTrigger, 100);
    // Slot 0 from word 0 to 199, slot 1 from word 50 (its offset 50) to 249.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{0, 1}, {50000, 3}, {200000, 2}, {249000, 2}}));
}

TEST_F(DsoConversion, DifferentialPairAndAnalogLabels)
{
    use(2, {1.0, 1.2, 0.0, 1.2}, QStringLiteral("CH 1")).inputType = 1;
    use(3, {1.2, 0.0, 1.2, 1.0}).inputType = 2;
    // Enabled on the first slot of the pair alone. The pair gives one digital and one analog
    // label, both named after that slot with the space taken out.
    slots_[2].convertEnabled = true;
    ASSERT_TRUE(convert());
    ASSERT_EQ(engine.labelCount, 2);
    EXPECT_EQ(QByteArray(engine.labels[0].szName), "CH1");
    EXPECT_EQ(engine.labels[0].Channel(0), 2);
    EXPECT_EQ(QByteArray(engine.labels[1].szName), "CH1DSO");
    EXPECT_EQ(engine.labels[1].Channel(0), 4096);
    EXPECT_EQ(engine.labels[1].i64VoltDiv, 500000); // peak 1.2 V: 4 x 0.5 V is past it, 4 x 0.2 V not
    // Differences -0.2, 1.2, -1.2, 0.2: one word per value from the first on, in bits 2 and 3.
    EXPECT_EQ(entriesOf(engine.lists), bitsOver(1000, {0, 12, 0, 12}));
}

TEST_F(DsoConversion, ScaleAndUnits)
{
    const struct {
        double peak;
        int unit;
        int64_t scale;
    } cases[] = {{1.2, 0, 500000}, {0.001, 0, 2000}, {100, 0, 10000000}, {1200, 1, 500000}, {30000, 2, 10000}};
    for (const auto &c : cases) {
        // The negative value is half as large, so c.peak is the largest magnitude in the file.
        use(0, {0, c.peak, -c.peak / 2}).voltUnit = c.unit;
        slots_[0].convertEnabled = true;
        ASSERT_TRUE(convert());
        ASSERT_EQ(engine.labelCount, 2);
        EXPECT_EQ(engine.labels[1].i64VoltDiv, c.scale) << c.peak;
    }
}

TEST_F(DsoConversion, BlankLinesAndColumns)
{
    ImportChannelSetting &s = use(0, {});
    s.sourceFile = write("cols.csv", "t;v\n0;0\n1;3.3\n\n2;3.3\n");
    s.separatorChar = ';';
    s.dataColumn = 2;
    // Row 2 skips the heading line. The values left are 0, 3.3, 3.3, which make two words.
    s.startRow = 2;
    ASSERT_TRUE(convert());
    EXPECT_EQ(entriesOf(engine.lists), bitsOver(1000, {1, 1})); // the blank line has no column 2
    s.dataColumn = 1;
    s.startRow = 1;
    s.sourceFile = write("cols.csv", "0\n3.3\n\n3.3\n"); // the blank line reads 0
    ASSERT_TRUE(convert());
    EXPECT_EQ(entriesOf(engine.lists), bitsOver(1000, {1, 0, 1}));
}

TEST_F(DsoConversion, CutAtTheEndOfTheWords)
{
    engine.setSampleWordLimit(10);
    QList<double> values;
    for (int i = 0; i < 30; ++i)
        values << (i % 2 ? 3.3 : 0);
    use(0, values);
    use(1, values).triggerPosition = 40; // its offset would start it past the array's end
    ASSERT_TRUE(convert());
    // Thirty values would make 29 words; under a limit of 10 the conversion keeps 9, one fewer
    // than the limit.
    EXPECT_EQ(engine.keptSamples, 9);
    EXPECT_EQ(engine.rowCount, 9);
}

TEST_F(DsoConversion, RefusedInputsLeaveNoProject)
{
    const QByteArray older = "older\n";
    const struct {
        const char *what;
        std::function<void(DsoConversion &)> set;
    } cases[] = {
        {"missing file", [](DsoConversion &t) { t.use(0, {1, 2}).sourceFile = t.missing(); }},
        {"no value", [](DsoConversion &t) { t.use(0, {1, 2}).dataColumn = 3; }},
        {"unequal pair", [](DsoConversion &t) { t.use(0, {1, 2}).inputType = 1; t.use(1, {1, 2, 3}).inputType = 2; }},
        {"interval 0", [](DsoConversion &t) { t.use(0, {1, 2}).sampleIntervalPs = 0; }},
        {"no slot", [](DsoConversion &) {}},
    };
    for (const auto &c : cases) {
        // Without this reset a case would inherit the slots of the one before: "no slot" would
        // still find the unequal pair.
        for (int i = 0; i < 12; ++i)
            slots_[i].reset(i);
        c.set(*this);
        // Written afresh for each case, so that a refusal which damaged the older project shows in
        // its own case.
        write("out.MSW", older);
        written.calls = 0;
        EXPECT_FALSE(convert()) << c.what;
        // The refusal has to come before the writer is called, not from the writer failing.
        EXPECT_EQ(written.calls, 0) << c.what;
        QFile file(output());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), older) << c.what;
    }
}
