#pragma once
// The cases an independent Python generator prints for a module's tests: one case a line, its
// fields separated by tabs, the lists inside a field by separators of their own.

#include "testing/python/RunPython.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace jxtest {

// The pieces of s between the separators (one piece when there is none).
inline std::vector<std::string> SplitGeneratorField(const std::string &s, const std::string &by)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t next = s.find(by, at);
        out.push_back(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos)
            return out;
        at = next + by.size();
    }
}

// The script's (a path from the tree's root) non-empty lines, each split into its tab-separated
// fields. A run that fails, or a line without `fields` fields, fails the test; such a line is left
// out.
inline std::vector<std::vector<std::string>> GeneratorLines(const QString &script, size_t fields)
{
    const PythonRun run = RunPythonScript(script);
    EXPECT_TRUE(run.ok()) << run;
    std::vector<std::vector<std::string>> out;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        std::vector<std::string> parts = SplitGeneratorField(line.toStdString(), "\t");
        if (parts.size() != fields) {
            ADD_FAILURE() << line.toStdString();
            continue;
        }
        out.push_back(std::move(parts));
    }
    return out;
}

// The records a case expects: " / " between them, "none" for none.
inline std::vector<std::string> GeneratedRecords(const std::string &field)
{
    return field == "none" ? std::vector<std::string>{} : SplitGeneratorField(field, " / ");
}

} // namespace jxtest
