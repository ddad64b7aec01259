/*
 * Re-runs the bench's own executable for one case and carries the result back into the parent's
 * benchmark state. The parent sets an environment variable for the child, narrows it to one case
 * with a filter and has it write JSON to a temporary file, which is then read for timing,
 * counters, label and error. The same variable tells the child to decode in its own process, so
 * children do not start children of their own.
 */
#include "bench/decode/CaseProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *kChildVariable = "JX_BENCH_CASE_CHILD";

// The fields the benchmark library writes of every run; the rest are the case's counters.
const QSet<QString> &libraryFields()
{
    static const QSet<QString> fields{"name", "family_index", "per_family_instance_index", "run_name", "run_type",
                                      "repetitions", "repetition_index", "threads", "iterations", "real_time",
                                      "cpu_time", "time_unit", "items_per_second", "bytes_per_second", "label",
                                      "error_occurred", "error_message", "aggregate_name", "aggregate_unit"};
    return fields;
}

} // namespace

bool InCaseChild()
{
    const char *v = std::getenv(kChildVariable);
    return v && std::strcmp(v, "1") == 0;
}

// The switch counts only when it is exactly "1": unset, "0" or "yes" still gives each case a
// child.
bool CasesInChildren()
{
    // Under valgrind (callgrind over a short capture) the case runs where the tool looks: the
    // tool preloads its core into the program it runs.
    const char *preload = std::getenv("LD_PRELOAD");
    if (InCaseChild() || (preload && std::strstr(preload, "vgpreload")))
        return false;
    const char *v = std::getenv("JX_BENCH_IN_PROCESS");
    return !v || std::strcmp(v, "1") != 0;
}

double PeakResidentMiB()
{
    // ru_maxrss is a high-water mark that never falls, so in a shared process it would include
    // earlier cases.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // KiB on Linux
}

void RunCaseInChild(benchmark::State &state, const std::string &name)
{
    // Removed with the JSON file when this function returns, so the result has to be read before
    // then.
    QTemporaryDir dir;
    const QString out = dir.filePath("case.json");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Case names are plug-in names and densities: letters, digits, "_" and "/", none of them
    // special in the library's expressions.
    const QString filter = "^" + QString::fromStdString(name) + "(/|$)";
    // The filter's ending accepts the bare name or one followed by "/" and more, so "dec_can/fd"
    // does not also pick "dec_can/fd-dense".
    child.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                {"--benchmark_filter=" + filter, "--benchmark_format=json", "--benchmark_out=" + out,
                 "--benchmark_out_format=json"});
    const bool ended = child.waitForStarted(-1) && child.waitForFinished(-1);
    if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        for (auto _ : state)
            state.SetIterationTime(0);
        state.SkipWithError(("the case's process ended with status " + std::to_string(child.exitCode()) +
                             (child.exitStatus() == QProcess::CrashExit ? " (crashed)" : ""))
                                .c_str());
        return;
    }
    QFile file(out);
    // A file that can't be opened or parsed gives an empty array, reported as "wrote no result"
    // after the loop.
    const QJsonArray runs =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object().value("benchmarks").toArray()
                                       : QJsonArray();
    const QJsonObject run = runs.isEmpty() ? QJsonObject() : runs.first().toObject();
    for (auto _ : state) {
        // One iteration, timed at the child's fastest decode.
        const double changes = std::max(1.0, run.value("changes").toDouble());
        // For example, 20 ns/change over 5000000 changes gives 0.1 s.
        state.SetIterationTime(run.value("ns/change").toDouble() * changes / 1e9);
    }
    if (run.isEmpty()) {
        state.SkipWithError("the case's process wrote no result");
        return;
    }
    if (run.value("error_occurred").toBool()) {
        state.SkipWithError(run.value("error_message").toString().toStdString().c_str());
        return;
    }
    // The library writes counters as plain keys beside its own fields, so its names are filtered
    // out and non-numeric values skipped.
    for (auto it = run.begin(); it != run.end(); ++it)
        if (!libraryFields().contains(it.key()) && it.value().isDouble())
            state.counters[it.key().toStdString()] = it.value().toDouble();
    const double seconds = run.value("ns/change").toDouble() * std::max(1.0, run.value("changes").toDouble()) / 1e9;
    // Items are rate times time: 5e8 samples/s over 0.1 s gives 5e7. Zero time sets none.
    if (seconds > 0)
        state.SetItemsProcessed(int64_t(run.value("samples/s").toDouble() * seconds));
    if (run.contains("label"))
        state.SetLabel(run.value("label").toString().toStdString());
}
