// What every plug-in's decoder makes of the settings words its dialog stored (stored/<plugin>.words,
// the "stored" lines of each state), compared with what it made of them before
// (stored/<plugin>.decode): the words and the decode they ask for must not drift apart. Each
// plug-in is loaded as a host loads it, given its defaults, then the block exactly as the dialog
// left it (every word of the fixture, every other settings word zero), and decodes one busy
// capture; its records and report are hashed as the output-pin tables hash them.
//
// JX_CAPTURE_STORED_DECODE=<folder> writes the files there instead of comparing.
#include "plugins/framework/settings/tests/StoredFixture.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/decodehost/OutputPins.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char *const kPlugins[] = {JX_STORED_SETTINGS_PLUGINS};
const char *const kStates[] = {"default", "far", "near", "middle", "reset"};

// A file a plug-in's decode reads from the data folder, which its words only point to.
struct DataFile {
    const char *plugin;
    const char *name;
    const char *text;
};
const DataFile kDataFiles[] = {
    // The bus text decoder's groups: channels, gap time and value texts.
    {"dec_text_table", "CvtBusTab.txt",
     "[Ch_1]\n0,1,2,3,\n[Gap Time_1]\n200ns,\n[Para_1]\n0,zero,1\n3,three,2\n5,five,3\n9,nine,4\n12,twelve,5\n"
     "[Ch_2]\n3,1,0,6,\n[Gap Time_2]\n0ns,\n[Para_2]\n1,one,2\n5,five,3\n12,twelve,9\n"},
};

// Plug-ins whose output the words cannot show: they decode nothing here, and the row says why.
struct NothingFromWords {
    const char *plugin;
    const char *reason;
};
const NothingFromWords kNothingFromWords[] = {
    {"dec_math", "its dialog refuses to store without a configure name (\"Configure Name Can Not Be Empty\"), "
                 "so every state keeps the defaults, which ask neither for a configure of the expressions file nor "
                 "for older settings"},
    {"dec_xy", "it makes no records and no report: its figure goes to the host's drawing list"},
};

// The rate the dialogs were opened under (the words keep it too).
constexpr uint64_t kRate = 100000000;

// Sixteen channels in runs of bit times from two samples up to a 300 bit/s bit at the rate
// above, each run after an idle time with every line high. In each bit a quarter of the
// channels are clocks, low in the first half and high in the second; the others take a fresh
// random level as the clocks fall, but for a quarter that changes only every sixteenth bit (a
// select or a frame line); now and then a line changes while the clocks are high (a start or
// stop condition). Each bit time comes four times, the roles one channel further along each
// time. Clocked, framed and timed decoders all find edges at the pace they expect on the
// channels they expect somewhere in it, whatever channels and rates their settings choose.
Capture busyCapture()
{
    struct Run {
        int64_t bit;
        int bits;
    };
    const Run kRuns[] = {{2, 160}, {4, 160}, {25, 160}, {100, 160}, {400, 160},
                         {868, 160}, {2500, 160}, {10417, 160}, {333333, 12}};
    constexpr int kIdleBits = 24;
    auto rotated = [](int by) { return uint16_t(0x1111u << by | 0x1111u >> (16 - by)); };
    PinRandom random{226};
    Capture capture;
    uint8_t word[16] = {};
    auto put = [&](int64_t at, uint16_t levels) {
        std::memcpy(word, &levels, 2);
        capture.Append(at, word);
    };
    capture.Append(0, word);
    int64_t at = 0;
    for (int n = 0; n < int(std::size(kRuns)) * 4; ++n) {
        const Run &run = kRuns[n / 4];
        const int role = n % 4;
        const uint16_t clocks = rotated(role), slow = rotated((role + 3) % 4);
        const uint16_t fast = uint16_t(~(clocks | slow));
        const int64_t bit = run.bit;
        at += bit * kIdleBits;
        uint16_t levels = 0xFFFF;
        put(at, levels);
        for (int k = 0; k < run.bits; ++k, at += bit) {
            const uint16_t kept = (k % 16 == 0) ? uint16_t(random.Next() & slow) : uint16_t(levels & slow);
            levels = uint16_t((random.Next() & fast) | kept);
            put(at, levels);
            levels |= clocks;
            put(at + bit / 2, levels);
            if (random.Below(8) == 0) {
                levels ^= uint16_t(random.Next() & fast);
                put(at + bit / 2 + bit / 4, levels);
            }
        }
        put(at, 0xFFFF);
    }
    capture.Finish(at + 10417 * kIdleBits);
    return capture;
}

const Capture &theCapture()
{
    static const Capture capture = busyCapture();
    return capture;
}

struct StoredWord {
    uint32_t offset;
    uint32_t value;
};

// The "<state> stored <offset> <word>" lines of a .words fixture, by state.
std::map<std::string, std::vector<StoredWord>> storedWords(const std::vector<std::string> &lines)
{
    std::map<std::string, std::vector<StoredWord>> states;
    for (const std::string &line : lines) {
        std::istringstream in(line);
        std::string state, phase, offset, value;
        in >> state >> phase >> offset >> value;
        if (phase != "stored" || offset == "box" || offset == "stayed" || value.empty())
            continue;
        states[state].push_back({uint32_t(std::stoul(offset, nullptr, 16)), uint32_t(std::stoul(value, nullptr, 16))});
    }
    return states;
}

// The block's settings part as the fixture's words give it: every word from the display radix
// to the progress word but the report's mapping name and the result arrays (the host's, as
// blockLines of the words test leaves them out), zero where no word is given.
bool applyWords(_PLUGINCFG &cfg, const std::vector<StoredWord> &words, std::string *why)
{
    auto *bytes = reinterpret_cast<uint8_t *>(&cfg);
    auto hostOwned = [](size_t off) {
        return off >= offsetof(_PLUGINCFG, szReportName) && off < offsetof(_PLUGINCFG, reserved312);
    };
    for (size_t off = offsetof(_PLUGINCFG, dwRadix); off < offsetof(_PLUGINCFG, iProgress); off += 4)
        if (!hostOwned(off))
            std::memset(bytes + off, 0, 4);
    for (const StoredWord &w : words) {
        if (w.offset % 4 || w.offset < offsetof(_PLUGINCFG, dwRadix) || w.offset >= offsetof(_PLUGINCFG, iProgress) ||
            hostOwned(w.offset)) {
            *why = "a word outside the settings at " + std::to_string(w.offset);
            return false;
        }
        std::memcpy(bytes + w.offset, &w.value, 4);
    }
    return true;
}

// The trigger in the middle of the capture and cursors A to E at its sixths, in order, so that a
// range from one marker to another holds part of it.
void placeCursors(_PLUGINCFG &cfg, int64_t end)
{
    cfg.i64Marks[1] = end / 2;
    for (int k = 2; k < 7; ++k)
        cfg.i64Marks[k] = end * (k - 1) / 6;
}

// "<state> records <count> <digest> report <bytes> <digest>"
std::string decodeLine(const char *plugin, const char *state, const std::vector<StoredWord> &words)
{
    DecodeHost host;
    for (const DataFile &f : kDataFiles) {
        if (std::strcmp(f.plugin, plugin) != 0)
            continue;
        QFile file(QDir(host.DataFolder()).filePath(QString::fromLatin1(f.name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(f.text) != qint64(std::strlen(f.text))) {
            ADD_FAILURE() << plugin << ": cannot write " << file.fileName().toStdString();
            return {};
        }
    }
    if (!host.Load(DecodeHost::PluginPath(plugin))) {
        ADD_FAILURE() << plugin << ": " << host.Error().toStdString();
        return {};
    }
    host.SetCapture(&theCapture(), kRate);
    placeCursors(host.Cfg(), theCapture().End());
    host.DefaultSettings();
    std::string why;
    if (!applyWords(host.Cfg(), words, &why)) {
        ADD_FAILURE() << plugin << " " << state << ": " << why;
        return {};
    }
    const int n = host.Analysis();
    const OutputDigests d = DigestsOf(host, n);
    return QString::asprintf("%s records %d %016llx report %d %016llx", state, n, (unsigned long long)d.records,
                             int(host.Report().size()), (unsigned long long)d.report)
        .toStdString();
}

void writeFixture(const QString &path, const char *plugin, const std::vector<std::string> &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) << path.toStdString();
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "# What " << plugin << " decodes under the words its dialog stored in each state of\n"
        << "# " << plugin << ".words, from one busy capture of 16 channels at 100 MHz: the state, the\n"
        << "# records it published and their digest (code and position of each, FNV-1a), the bytes of\n"
        << "# its report and their digest.\n";
    for (const std::string &l : lines)
        out << QString::fromStdString(l) << '\n';
}

// The first digest (or count) of a decode line that differs, by name, as kept and as seen now.
std::string firstDifference(const std::string &expected, const std::string &seen)
{
    static const char *const kNames[] = {"state", "", "record count", "records digest", "", "report bytes",
                                         "report digest"};
    std::istringstream a(expected), b(seen);
    for (const char *name : kNames) {
        std::string x, y;
        a >> x;
        b >> y;
        if (x != y)
            return std::string(*name ? name : "layout") + " " + x + ", now " + (y.empty() ? "(none)" : y);
    }
    return "nothing";
}

class StoredDecode : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(StoredDecode, DecodesTheStoredWordsAsBefore)
{
    const char *plugin = GetParam();
    const QString wordsPath = StoredFixturePath(QStringLiteral(JX_STORED_SETTINGS_DIR), plugin, ".words");
    const auto states = storedWords(ReadStoredFixture(wordsPath));
    ASSERT_FALSE(states.empty()) << "no stored words in " << wordsPath.toStdString();
    std::vector<std::string> lines;
    for (const char *state : kStates) {
        const auto it = states.find(state);
        ASSERT_TRUE(it != states.end()) << plugin << ": no words of state " << state;
        lines.push_back(decodeLine(plugin, state, it->second));
        ASSERT_FALSE(lines.back().empty()) << plugin << " " << state;
    }
    for (const NothingFromWords &row : kNothingFromWords) {
        if (std::strcmp(row.plugin, plugin) != 0)
            continue;
        for (const std::string &line : lines)
            EXPECT_NE(line.find(" records 0 cbf29ce484222325 report 0 "), std::string::npos)
                << plugin << " decodes something now (" << line << "); it was listed as decoding nothing "
                << "from its words alone because " << row.reason;
    }
    const QString captureTo = qEnvironmentVariable("JX_CAPTURE_STORED_DECODE");
    if (!captureTo.isEmpty()) {
        QDir().mkpath(captureTo);
        writeFixture(StoredFixturePath(captureTo, plugin, ".decode"), plugin, lines);
        return;
    }
    const QString path = StoredFixturePath(QStringLiteral(JX_STORED_SETTINGS_DIR), plugin, ".decode");
    const std::vector<std::string> expected = ReadStoredFixture(path);
    ASSERT_EQ(expected.size(), lines.size()) << "decodes kept in " << path.toStdString();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(expected[i], lines[i]) << plugin << " " << kStates[i] << ": "
                                         << firstDifference(expected[i], lines[i]);
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, StoredDecode, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
