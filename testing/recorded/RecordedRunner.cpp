/*
 * Runs a table of recorded captures through a decoder plug-in and checks what comes out. For a
 * row, the test looks for the recording, decodes it with the row's channels and settings, and
 * compares the records with the expected file; where the table and the row ask for it, events are
 * then compared with those of sigrok-cli. The session and the records travel from step to step in
 * a RecordedDecode, and a step that fails returns its reason as an assertion result. With
 * JX_RECORDED_WRITE set, the expected file is rewritten before it is compared. A separate check
 * finds recordings in a folder that have no row.
 */
#include "testing/recorded/RecordedRunner.h"

#include "testing/decodehost/Capture.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <type_traits>

namespace {

QString expectedFileName(const RecordedRow &row)
{
    if (!row.expected.empty())
        return QString::fromStdString(row.expected);
    // Just the last suffix is dropped, so a.b.sr gives a.b.txt.
    return QFileInfo(QString::fromStdString(row.capture)).completeBaseName() + QStringLiteral(".txt");
}

::testing::AssertionResult apply(_PLUGINCFG &cfg, const CfgWord &w)
{
    auto set = [&w](auto &field) {
        using T = std::decay_t<decltype(field)>;
        // Bits outside the mask keep their present value, so a row can change one option and leave
        // its neighbours: a field of 0xF5 with mask 0x0F and value 0x03 becomes 0xF3.
        field = T((uint32_t(field) & ~w.mask) | (w.value & w.mask));
    };
    switch (w.field) {
    case CfgField::Settings:
        if (w.index < 0 || w.index >= int(sizeof cfg.dwSettings / sizeof cfg.dwSettings[0]))
            return ::testing::AssertionFailure() << "no settings word " << w.index;
        set(cfg.dwSettings[w.index]);
        break;
    case CfgField::DecoderFlags: set(cfg.wDecoderFlags); break;
    case CfgField::Flags: set(cfg.dwFlags); break;
    case CfgField::Radix: set(cfg.dwRadix); break;
    }
    return ::testing::AssertionSuccess();
}

QString eventText(const std::vector<CrossEvent> &events, size_t i)
{
    // One list may be longer than the other, so an index past the end is shown as "(none)".
    return i < events.size() ? QStringLiteral("%1 @%2").arg(events[i].text).arg(events[i].position)
                             : QStringLiteral("(none)");
}

} // namespace

std::vector<RecordedCase> RecordedCases(const RecordedTable &table)
{
    std::vector<RecordedCase> cases;
    // A case holds the table's address and a row number, not a copy, so the table must outlive the
    // tests made from it.
    for (size_t i = 0; i < table.rows.size(); ++i)
        cases.push_back({&table, i});
    return cases;
}

std::string RecordedCaseName(const ::testing::TestParamInfo<RecordedCase> &info)
{
    const RecordedRow &row = info.param.table->rows[info.param.row];
    std::string name = QFileInfo(expectedFileName(row)).completeBaseName().toStdString();
    // GoogleTest takes letters, digits and underscores in a parameterized name, so a-b.txt becomes
    // a_b. The names must also differ within a table: a-b.txt beside a_b.txt would clash. The cast
    // is needed because isalnum is undefined for negative char values.
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

void PrintTo(const RecordedCase &c, std::ostream *os)
{
    *os << c.table->plugin << " on " << c.table->rows[c.row].capture;
}

QString RecordedCapturePath(const RecordedRow &row)
{
    return SigrokDumpsFolder(QString()) + QLatin1Char('/') + QString::fromStdString(row.capture);
}

QString RecordedExpectedPath(const RecordedTable &table, const RecordedRow &row)
{
    return QString::fromLatin1(table.expectedFolder) + QLatin1Char('/') + expectedFileName(row);
}

bool RecordedWriteRequested()
{
    const char *value = std::getenv("JX_RECORDED_WRITE");
    // Unset, empty and "0" mean no; other values, "false" among them, mean yes.
    return value && *value && std::string(value) != "0";
}

::testing::AssertionResult DecodeRecordedRow(const RecordedTable &table, const RecordedRow &row, RecordedDecode *out)
{
    const QString path = RecordedCapturePath(row);
    QString error;
    if (!LoadSigrokSession(path, &out->session, &error))
        return ::testing::AssertionFailure() << error.toStdString();
    DecodeHost host;
    if (auto loaded = LoadWithDefaults(host, table.plugin); !loaded)
        return loaded << " (" << table.plugin << ")";
    // A reference into the host, taken after the load so that the row's channels and settings go
    // on top of the defaults. The changes must be in place before Analysis runs.
    _PLUGINCFG &cfg = host.Cfg();
    for (const InputProbe &c : row.channels) {
        const int channel = out->session.Probe(QString::fromStdString(c.probe));
        if (channel < 0)
            return ::testing::AssertionFailure() << "no probe " << c.probe << " in " << path.toStdString()
                                                 << " (it has " << out->session.probes.join(' ').toStdString() << ")";
        if (c.input < 0 || c.input >= int(sizeof cfg.iChannelMap / sizeof cfg.iChannelMap[0]))
            return ::testing::AssertionFailure() << "no plug-in input " << c.input;
        cfg.iChannelMap[c.input] = channel;
    }
    // Words are applied in row order, so two on one field add up where their masks are apart, and
    // the later one wins where they overlap.
    for (const CfgWord &w : row.settings)
        if (auto applied = apply(cfg, w); !applied)
            return applied;

    // The host is handed the address of this local, so what the caller needs is copied into out
    // before the function returns.
    const Capture capture = Capture::FromRaw(out->session.samples, out->session.unitSize);
    // Some recordings lack a usable rate; the decoders here count in samples.
    host.SetCapture(&capture, out->session.sampleRate ? out->session.sampleRate : 1);
    // A negative count is treated as no records, so the loops below do not run and the comparison
    // with the expected file decides.
    const size_t n = size_t(std::max(host.Analysis(), 0));
    LabelledRecords &d = out->decoded;
    d.records.clear();
    // Sized in advance because the loop below fills in the first record of a group and leaves the
    // rest empty: with positions 5, 5, 9, labels 0 and 2 are set and label 1 stays empty.
    d.labels.assign(n, QString());
    for (size_t i = 0; i < n; ++i)
        d.records.emplace_back(host.Codes()[i], host.Positions()[i]);
    for (size_t i = 0; i < n; i = host.GroupEnd(i))
        d.labels[i] = host.GroupLabel(i, host.GroupEnd(i)).text;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CheckExpectedRecords(const RecordedTable &table, const RecordedRow &row,
                                                const LabelledRecords &decoded)
{
    const QString path = RecordedExpectedPath(table, row);
    if (RecordedWriteRequested()) {
        const QStringList header = {
            QStringLiteral("%1 on %2").arg(QString::fromLatin1(table.plugin), QString::fromStdString(row.capture)),
            QStringLiteral("position code label (hex; records at one position share the first one's label)"),
            QStringLiteral("written with JX_RECORDED_WRITE=1, see testing/recorded/README.md")};
        QString error;
        if (!WriteExpectedRecords(path, FormatExpectedRecords(header, decoded), &error))
            return ::testing::AssertionFailure() << error.toStdString();
    }
    // A file just written is read back and compared as well, so a rewrite that does not give the
    // same records still fails.
    return SameRecords(ReadExpectedRecords(path), decoded, path);
}

::testing::AssertionResult RecordedFolderCovered(const RecordedTable &table, const QString &folder, size_t minimumRows)
{
    std::set<QString> rows;
    for (const RecordedRow &row : table.rows)
        rows.insert(QFileInfo(RecordedCapturePath(row)).canonicalFilePath());
    QStringList missing;
    QDirIterator it(folder, {QStringLiteral("*.sr")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!rows.count(QFileInfo(path).canonicalFilePath()))
            missing << QDir(folder).relativeFilePath(path);
    }
    if (!missing.isEmpty())
        return ::testing::AssertionFailure() << "recordings with no row in the " << table.plugin
                                             << " table: " << missing.join(QStringLiteral(", ")).toStdString();
    // A folder that is empty or absent yields no missing recordings, so this bound is what catches
    // a table that has lost rows.
    if (table.rows.size() < minimumRows)
        return ::testing::AssertionFailure() << table.rows.size() << " rows, at least " << minimumRows << " expected";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameEvents(const CrossComparison &c)
{
    // Without this, two empty lists would count as equal and a sigrok-cli run that gave nothing
    // would pass.
    if (c.theirs.empty())
        return ::testing::AssertionFailure() << "sigrok-cli gave no " << c.what.toStdString();
    // Events are paired by index and their texts must be equal. With a tolerance of 2, positions
    // 100 and 102 agree and 100 and 103 do not; a negative tolerance leaves positions out.
    const std::vector<size_t> differing = FirstDifferences(c.ours.size(), c.theirs.size(), [&c](size_t i) {
        return c.ours[i].text == c.theirs[i].text &&
               (c.tolerance < 0 || std::llabs(c.ours[i].position - c.theirs[i].position) <= c.tolerance);
    });
    if (differing.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << c.what.toStdString() << ": " << c.ours.size() << " of ours, " << c.theirs.size() << " of sigrok-cli"
            << (c.tolerance < 0 ? std::string(" (positions not compared)")
                                : " (positions within " + std::to_string(c.tolerance) + " samples)")
            << "\nfirst differing events:";
    for (size_t i : differing)
        failure << "\n  #" << i << " ours " << eventText(c.ours, i).toStdString() << ", sigrok-cli "
                << eventText(c.theirs, i).toStdString();
    return failure;
}

// The runner's own tests link it without a table.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RecordedCaptureTest);

TEST_P(RecordedCaptureTest, DecodesAsRecorded)
{
    const RecordedTable &table = *GetParam().table;
    const RecordedRow &row = table.rows[GetParam().row];
    const QString path = RecordedCapturePath(row);
    if (!QFileInfo::exists(path))
        JX_RECORDED_UNAVAILABLE("no recording " << path.toStdString());
    RecordedDecode decode;
    // FAIL ends the test here, as there are no records to compare. The comparisons below use
    // ADD_FAILURE instead, so a mismatch with the expected file does not keep the cross-check from
    // running.
    if (const auto decoded = DecodeRecordedRow(table, row, &decode); !decoded)
        FAIL() << decoded.message();
    // The messages are written for the reader: they are given as they are.
    if (const auto same = CheckExpectedRecords(table, row, decode.decoded); !same)
        ADD_FAILURE() << same.message();
    if (!table.crossCheck || row.sigrok.empty())
        return;
    if (!SigrokCliAvailable())
        JX_RECORDED_UNAVAILABLE("sigrok-cli is not installed");
    // The cross-check is given the records just decoded, not those of the expected file, so it
    // also tests a freshly rewritten file's content independently.
    const RecordedRun run{row, path, decode.session, decode.decoded.records};
    for (const CrossComparison &c : table.crossCheck(run))
        if (const auto same = SameEvents(c); !same)
            ADD_FAILURE() << same.message();
}
