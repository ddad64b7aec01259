// Runs the independent Python reader of logger files and hands back its "key=value" lines.
#pragma once

#include "testing/python/RunPython.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Turns the reader script's output into a map that tests look up by key, with splitEntry decoding
// its split entries and sha256Hex giving a digest to compare. A failed run adds a non-fatal test
// failure and returns an empty map, so callers carry on and must expect missing keys.
inline std::map<std::string, std::string> pyReadLogger(const std::string &path)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("libs/acqlink/logger/tests/read_logger.py"), {QString::fromStdString(path)});
    std::map<std::string, std::string> out;
    if (!run.ok()) {
        ADD_FAILURE() << "read_logger.py " << path << ": " << run;
        return out;
    }
    for (const QByteArray &line : run.out.split('\n')) {
        const int eq = line.indexOf('=');
        // Lines without '=' or with an empty key are dropped; only the first '=' separates, so
        // "a=b=c" gives "b=c".
        if (eq > 0)
            out[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    return out;
}

inline std::string sha256Hex(const std::vector<uint8_t> &bytes)
{
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<int>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Split entry i as "end,start,size,offset" split into numbers.
inline std::vector<unsigned long long> splitEntry(const std::map<std::string, std::string> &m, int i)
{
    std::vector<unsigned long long> v;
    // A missing entry gives an empty vector, so check the size before indexing.
    auto it = m.find("split" + std::to_string(i));
    if (it == m.end())
        return v;
    // A piece that is not a number becomes 0.
    for (const QString &s : QString::fromStdString(it->second).split(','))
        v.push_back(s.toULongLong());
    return v;
}
