// Older LAW files converted into projects: every fixture's status, the project read back by an
// independent Python reader and by the project's own head and view readers, an older target
// left whole by every failure, and the inflation that keeps only what zlib produced.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/law/ConvertedProject.h"
#include "apps/mixscope/files/law/LawDecoders.h"
#include "apps/mixscope/files/loader/LawFileConverterPart.h"
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "core/settings/EnvProperties.h"
#include "common/stream/jXDataStream.h"
#include "testing/RecordedUserWarnings.h"
#include "testing/ScriptedDesktop.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <zlib.h>

namespace {

// Not a valid project, so a target that was written in any way differs from it.
const QByteArray kOldProject = "an older project the user kept";

// A file that cannot be opened reads as empty, so a target that has vanished also fails a
// comparison with the older project.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion here leaves only this helper; the calling test is marked as failed but goes
// on. The file is closed on return, so the converter finds all the bytes on disk.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The defaults are the one pair of mode and flag that converts; other pairs are passed only to
// show that they do nothing. Returns the loader's status unchanged.
int32_t Convert(const QString &source, const QString &target, int mode = 0, int flag = 1)
{
    WaveFileLoader loader;
    loader.setFiles(mode, source, flag, target);
    return loader.Run();
}

// Each test gets its own temporary folder, which a script fills with the source files and a
// manifest of expected results. Targets written by one test are therefore never seen by another. A
// case's name links its manifest entry, its source and its target.
class LawConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("apps/mixscope/files/law/tests/law_cases.py", {m_dir.path()});
        ASSERT_TRUE(run.ok()) << run;
        const QJsonDocument doc = QJsonDocument::fromJson(ReadAll(m_dir.filePath("manifest.json")));
        m_cases = doc.object();
        // A missing or broken manifest parses to an empty object, and the loop over the cases
        // would then pass without testing anything.
        ASSERT_FALSE(m_cases.isEmpty());
    }
    QString Source(const QString &name) const { return m_dir.filePath(name + ".law"); }
    QString Target(const QString &name) const { return m_dir.filePath(name + ".MSW"); }

    ScriptedDesktop m_desktop; // a 1920-pixel primary screen
    QTemporaryDir m_dir;
    QJsonObject m_cases;
};

// Every fixture gives the status its case names; a failure leaves the older target byte for
// byte, and no sibling file is left behind. The projects written are read by Python.
TEST_F(LawConversion, EachCaseGivesItsStatusAndAnOlderTargetStaysWholeUnlessWritten)
{
    for (auto it = m_cases.begin(); it != m_cases.end(); ++it) {
        const QString name = it.key();
        const int want = it.value().toObject().value("status").toInt();
        // Planted anew for each case, since both outcomes are judged by comparing against it.
        WriteAll(Target(name), kOldProject);
        const int32_t got = Convert(Source(name), Target(name));
        EXPECT_EQ(got, want) << name.toStdString();
        // The branch follows the expected status, not the one returned, so a wrong status cannot
        // also pick the check that would suit it.
        if (WaveFileLoader::LawStatusWritten(want))
            EXPECT_NE(ReadAll(Target(name)), kOldProject) << name.toStdString();
        else
            EXPECT_EQ(ReadAll(Target(name)), kOldProject) << name.toStdString();
        // Asked for the status actually returned, so an unexpected one needs a text as well.
        EXPECT_FALSE(WaveFileLoader::LawStatusText(got).isEmpty());
    }
    // Keeps the names that do not end in law, MSW or json. What remains would be a temporary
    // sibling that was neither renamed nor removed.
    const QStringList left = QDir(m_dir.path()).entryList(QDir::Files).filter(QRegularExpression("^(?!.*\\.(law|MSW|json)$)"));
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("apps/mixscope/files/law/tests/read_converted.py", {m_dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
    // The script's output is searched too, so a reported mismatch fails the test even if the
    // script ended normally.
    EXPECT_FALSE(run.out.contains("FAIL")) << run.out.toStdString();
}

TEST_F(LawConversion, UnreadableSourceOrUnwritableTargetIsStatusOneAndWritesNothing)
{
    EXPECT_EQ(Convert(m_dir.filePath("missing.law"), Target("missing")), WaveFileLoader::kLawCannotOpen);
    EXPECT_FALSE(QFile::exists(Target("missing")));
    // The source is a good one here, so the status can only come from the target, whose folder
    // does not exist.
    EXPECT_EQ(Convert(Source("full302"), m_dir.filePath("no/such/folder/x.MSW")), WaveFileLoader::kLawCannotOpen);
    // A folder already bears the target's name, so no file can be put in its place.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("a folder.MSW"));
    EXPECT_EQ(Convert(Source("full302"), m_dir.filePath("a folder.MSW")), WaveFileLoader::kLawCannotOpen);
}

TEST_F(LawConversion, OnlyModeZeroWithFlagOneConverts)
{
    EXPECT_EQ(Convert(Source("full302"), Target("full302"), 1, 1), WaveFileLoader::kLawNotRun);
    EXPECT_EQ(Convert(Source("full302"), Target("full302"), 0, 0), WaveFileLoader::kLawNotRun);
    // No older target was planted in this test, so the check shows that neither call created one.
    EXPECT_FALSE(QFile::exists(Target("full302")));
}

// The file commands' part: a project only when it was written; the reason before the user
// otherwise, and a warning over a partial conversion that still opens.
TEST_F(LawConversion, OpenPartOpensOnlyWrittenProjects)
{
    // Puts the converter into the shared command parts, which outlive this test; the last line
    // takes it out again so that later tests start without it.
    RegisterLawFileConverter();
    FileCommandParts &parts = fileCommandParts();
    ASSERT_TRUE(parts.convertLawFile);
    RecordedUserWarnings warnings;
    EXPECT_TRUE(parts.convertLawFile(Source("full302"), Target("full302"), nullptr));
    EXPECT_TRUE(QFile::exists(Target("full302")));
    EXPECT_TRUE(warnings.shown().isEmpty());
    // A refused source must return false, leave no target and show exactly one warning carrying
    // the text of the refusal.
    EXPECT_FALSE(parts.convertLawFile(Source("rate0"), Target("rate0"), nullptr));
    EXPECT_FALSE(QFile::exists(Target("rate0")));
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(warnings.shown().size(), 1);
    EXPECT_TRUE(warnings.shown()[0].text.contains(WaveFileLoader::LawStatusText(WaveFileLoader::kLawRefused)));
    // A partial conversion still returns true. The recorder keeps earlier warnings, so the count
    // is now 2 and the new one is at index 1.
    EXPECT_TRUE(parts.convertLawFile(Source("cut_samples"), Target("cut_samples"), nullptr));
    ASSERT_EQ(warnings.shown().size(), 2);
    EXPECT_EQ(warnings.shown()[1].title, "Warning");
    parts.convertLawFile = nullptr;
}

// The project's own readers take the converted file: the head as a logic-analyser window's,
// then the view's part with its labels, cursors and transitions.
class CollectingSink final : public jx::section::ViewSectionSink
{
public:
    // Keeps the sample width the reader announces, so that the test can compare it with the 8
    // bytes of 64 channels.
    bool BeginData(int64_t, int32_t bytes) override
    {
        m_bytes = bytes;
        return true;
    }
    // Appends to what is there, so the lists come out whole and in order however many portions the
    // reader delivers.
    void TimeStamps(const uint64_t *ts, int64_t n) override { times.insert(times.end(), ts, ts + n); }
    // The count is in bytes here, not in samples: one 64-bit sample adds eight elements.
    void Samples(const uint8_t *s, int64_t n) override { samples.insert(samples.end(), s, s + n); }
    // Takes nothing from the stream and reports 0; the test looks only at labels, cursors and
    // transitions.
    int64_t Records(jXDataStream &, int64_t, std::atomic<int> *) override { return 0; }
    std::vector<uint64_t> times;
    std::vector<uint8_t> samples;
    int32_t m_bytes = 0;
};

TEST_F(LawConversion, ProjectReadersTakeTheConvertedFile)
{
    ASSERT_EQ(Convert(Source("full302"), Target("full302")), WaveFileLoader::kLawConverted);
    QFile file(Target("full302"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    jXDataStream s(&file);
    ProjectFile::HeaderInfo info;
    // The head and the view are read from one stream, each reader starting where the last one
    // stopped, so the order of these calls is that of the file.
    ASSERT_EQ(ProjectFile::readHeader(s, file.size(), file.fileName(), false, nullptr, info),
              ProjectFile::ReadRefusal::None);
    EXPECT_EQ(info.record.winType, ProjectFile::kWindowLogicAnalyser);
    EXPECT_FALSE(info.waveOnly);
    EXPECT_EQ(info.record.progVersion, 0x01094Cu);
    // The section's two leading numbers are read by hand, because ReadViewSection is called with
    // the stream already past them.
    qint64 section = 0, id = 0;
    s >> section >> id;
    EXPECT_EQ(section, 20161206);
    EXPECT_EQ(id, -1);
    jx::section::ViewSection view;
    CollectingSink sink;
    QString why;
    // The label limit passed here equals kMaxLawLabels, the most the channel list can produce.
    ASSERT_TRUE(jx::section::ReadViewSection(s, view, 250, sink, nullptr, nullptr, &why)) << why.toStdString();
    // Asserted because the labels are indexed up to 5 below.
    ASSERT_EQ(view.labels.size(), 6u);
    EXPECT_STREQ(view.labels[1].szName, "DATA");
    EXPECT_EQ(view.labels[1].iType, kLabelGroup);
    // The converter reverses the members of a bus, so the first channel of the label is the last
    // member in the source's list.
    EXPECT_EQ(view.labels[1].Channel(0), 3);
    EXPECT_STREQ(view.labels[2].szDecodeName, "UART");
    EXPECT_EQ(view.labels[5].iHeight, EnvSettingValue(0).toInt()); // stored height 0: the default
    // Cursor A, stored in the source as a sample position and here multiplied by the sample period
    // into ps.
    EXPECT_EQ(view.cursors.i64Position[0], 50000);
    EXPECT_EQ(view.trigTS, 200000);
    // Decoder entries run parallel to the labels, so entry 2 belongs to the UART label checked
    // above.
    EXPECT_TRUE(view.decoders[2].present);
    EXPECT_EQ(view.decoders[2].aiWords[0], 9600);
    EXPECT_EQ(sink.m_bytes, 8);
    const QJsonArray want = m_cases.value("full302").toObject().value("transitions").toArray();
    // The counts must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(sink.times.size(), size_t(want.size()));
    for (int i = 0; i < want.size(); ++i) {
        // JSON numbers arrive as doubles, which hold whole numbers exactly up to 2^53, so expected
        // times and values must stay within that.
        EXPECT_EQ(sink.times[size_t(i)], uint64_t(want[i].toArray()[0].toDouble()));
        uint64_t v = 0;
        // The samples lie in a plain byte list, so each value is copied out rather than read
        // through a cast pointer.
        std::memcpy(&v, sink.samples.data() + 8 * i, 8);
        EXPECT_EQ(v, uint64_t(want[i].toArray()[1].toDouble()));
    }
}

// A damaged stream gives the bytes before the damage and no zero padding.
TEST(LawInflate, KeepsOnlyWhatZlibProduced)
{
    // A varying pattern, so that zero padding could not be mistaken for data. The largest product,
    // 199999 * 7919 = 1583792081, still fits an int.
    QByteArray plain(200000, '\0');
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char((i * 7919) >> 5);
    QByteArray packed(int(compressBound(uLong(plain.size()))), '\0');
    // Goes in as the room available and comes back as the packed size, to which the buffer is then
    // cut.
    uLongf n = uLongf(packed.size());
    ASSERT_EQ(compress(reinterpret_cast<Bytef *>(packed.data()), &n,
                       reinterpret_cast<const Bytef *>(plain.constData()), uLong(plain.size())),
              Z_OK);
    packed.resize(int(n));
    const jx::law::InflatedChunk whole = jx::law::InflateLawChunk(packed.constData(), packed.size(), plain.size());
    EXPECT_TRUE(whole.complete);
    EXPECT_EQ(whole.bytes, plain);
    // The output is full after 1000 bytes while the stream has more to give; inflate then returns
    // Z_OK, which counts as complete.
    const jx::law::InflatedChunk longer = jx::law::InflateLawChunk(packed.constData(), packed.size(), 1000);
    EXPECT_TRUE(longer.complete); // cut at the expected length
    EXPECT_EQ(longer.bytes, plain.left(1000));
    // With a third of the input the stream starts well and then runs dry. The bytes obtained must
    // be an exact beginning of the original.
    const jx::law::InflatedChunk cut = jx::law::InflateLawChunk(packed.constData(), packed.size() / 3, plain.size());
    EXPECT_FALSE(cut.complete);
    EXPECT_GT(cut.bytes.size(), 0);
    EXPECT_LT(cut.bytes.size(), plain.size());
    EXPECT_EQ(cut.bytes, plain.left(cut.bytes.size()));
    QByteArray damaged = packed;
    // XOR with a value other than zero is certain to change the byte. The stream's header stays
    // intact, so inflation begins normally and fails later.
    damaged[int(n / 2)] = char(damaged[int(n / 2)] ^ 0x5A);
    const jx::law::InflatedChunk bad = jx::law::InflateLawChunk(damaged.constData(), damaged.size(), plain.size());
    EXPECT_FALSE(bad.complete);
    // Only the length is compared: zlib may decode some altered bytes before it notices the
    // damage, so the content need not match the original.
    EXPECT_LT(bad.bytes.size(), plain.size());
    // The first byte does not name the deflate method, so zlib rejects the header and produces
    // nothing.
    EXPECT_TRUE(jx::law::InflateLawChunk("junk", 4, 100).bytes.isEmpty());
    // A length below 1 returns before zlib is set up, even though the stream itself is good.
    EXPECT_TRUE(jx::law::InflateLawChunk(packed.constData(), packed.size(), -1).bytes.isEmpty());
}

// The writer refuses what a project cannot hold, before it touches the target.
TEST(ConvertedProjectWriter, RefusesWhatAProjectCannotHold)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("t.MSW");
    WriteAll(target, kOldProject);
    CaptureLists capture;
    jx::law::PrepareLawLists(capture);
    // One more than the 250 labels a project may hold.
    std::vector<CHINFO> labels(251);
    jx::law::ConvertedProject p;
    p.capture = &capture;
    p.labels = &labels;
    QString why;
    EXPECT_FALSE(jx::law::WriteConvertedProject(target, p, &why));
    EXPECT_FALSE(why.isEmpty());
    // The project holds the address of the vector, not of its elements, so resizing it here is
    // seen by the next call. Two labels with one decoder entry then give the mismatch.
    labels.resize(2);
    std::vector<jx::section::DecoderEntry> decoders(1);
    p.decoders = &decoders;
    EXPECT_FALSE(jx::law::WriteConvertedProject(target, p, &why));
    // A null decoder list is allowed, which leaves the definition count, one over its limit, as
    // the only reason to refuse.
    p.decoders = nullptr;
    p.definitionRecords = jx::law::kMaxDefinitionRecords + 1;
    EXPECT_FALSE(jx::law::WriteConvertedProject(target, p, &why));
    // Compared after all three refusals and before the write that succeeds.
    EXPECT_EQ(ReadAll(target), kOldProject);
    p.definitionRecords = 0;
    // The same project with each cause removed is written, so the refusals came from those causes
    // alone. It also shows that a capture without entries is accepted.
    EXPECT_TRUE(jx::law::WriteConvertedProject(target, p, &why)) << why.toStdString();
}

} // namespace

namespace {

// On a full disk the converted project is not written: the writer says so and the older
// project of that name stays whole, with no sibling left beside it.
TEST(ConvertedProjectWriter, AFullDiskLeavesTheOlderProjectWhole)
{
    jxtest::FullDiskOptions options;
    // Far less than the capture needs: 200000 samples of 8 bytes are 1600000 bytes before any time
    // stamps.
    options.room = 64 * 1024;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [](const std::string &folder) { WriteAll(QString::fromStdString(folder + "/p.MSW"), kOldProject); },
        [](const std::string &folder) -> std::string {
            CaptureLists capture;
            jx::law::PrepareLawLists(capture);
            uint64_t x = 88172645463325252ull;
            for (uint64_t i = 0; i < 200000; ++i) {
                // A xorshift step, giving samples that hardly compress, so the data outgrows the
                // room even if it were packed. The seed must not be zero, or each value would be
                // zero.
                x ^= x << 13;
                x ^= x >> 7;
                x ^= x << 17;
                uint8_t sample[8];
                std::memcpy(sample, &x, 8);
                // The random part is at most 7 and the step is 10, so the times always rise: entry
                // 1 lies in 10 to 17 and entry 2 in 20 to 27.
                capture.AppendEntry(i * 10 + (x & 7), sample);
            }
            // Called after the last append and before the writer reads the lists.
            capture.PrepareForRead();
            const std::vector<CHINFO> labels(3);
            jx::law::ConvertedProject p;
            p.labels = &labels;
            p.capture = &capture;
            p.sampleRate = 100000000;
            QString why;
            // An empty string stands for the expected refusal, so a write that claims success
            // shows up as text in the outcome.
            return jx::law::WriteConvertedProject(QString::fromStdString(folder + "/p.MSW"), p, &why)
                       ? "written on a full disk"
                       : "";
        });
    // Without a completed run the comparison of before and after would say nothing.
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    EXPECT_EQ(run.outcome, "");
    EXPECT_EQ(run.after, run.before);
}

} // namespace
