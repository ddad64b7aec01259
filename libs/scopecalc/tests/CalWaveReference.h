// The math and FFT results against calwave_reference.py: the test writes each case's inputs into
// a temporary folder, the script computes numpy's results there, and the values are compared
// within a stated tolerance (NaN against NaN, infinities by sign).
#pragma once

#include "testing/python/RunPython.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class CalWaveReference
{
public:
    QString Write(const QString &name, const void *data, qint64 bytes)
    {
        QFile f(m_dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(static_cast<const char *>(data), bytes), bytes);
        return name;
    }
    void Add(QJsonObject c) { m_cases.append(c); }
    // Runs the script over every case added; false when it failed.
    bool Run()
    {
        QFile f(m_dir.path() + "/cases.json");
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QJsonDocument(m_cases).toJson());
        f.close();
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("libs/scopecalc/tests/calwave_reference.py", {f.fileName()});
        EXPECT_TRUE(run.ok()) << run;
        return run.ok();
    }
    std::vector<double> Result(const QString &name) const
    {
        QFile f(m_dir.path() + "/" + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        std::vector<double> v(size_t(b.size()) / sizeof(double));
        std::memcpy(v.data(), b.constData(), v.size() * sizeof(double));
        return v;
    }

private:
    QTemporaryDir m_dir;
    QJsonArray m_cases;
};

// Equal within `tolerance` (absolute), NaN to NaN and infinities by sign; the first index that
// differs, or -1.
inline int FirstDifference(const QList<double> &ours, const std::vector<double> &theirs, double tolerance)
{
    if (size_t(ours.size()) != theirs.size())
        return 0;
    for (int i = 0; i < ours.size(); ++i) {
        const double a = ours[i], b = theirs[size_t(i)];
        if (std::isnan(a) || std::isnan(b)) {
            if (std::isnan(a) != std::isnan(b))
                return i;
        } else if (std::isinf(a) || std::isinf(b)) {
            if (a != b)
                return i;
        } else if (std::fabs(a - b) > tolerance) {
            return i;
        }
    }
    return -1;
}
