// The sin(x)/x kernel and block filter against the same formulas computed by Python.
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/tests/WaveFixture.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// Checks the interpolation of WaveBase against a Python script that works out the same values on
// its own. One test compares the coefficient tables entry by entry, the other runs the block
// filter over one set of samples given to both sides, as device bytes here and as a text file for
// the script. The script prints one number a line, which lines() turns into a list.
QList<double> lines(const QByteArray &out)
{
    QList<double> values;
    for (const QByteArray &line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            values.append(line.toDouble());
    return values;
}

TEST(SinXKernel, TablesEqualTheFormula)
{
    for (int factor : {1, 4, 8}) {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("common/scope/wave/tests/sinx_reference.py", {"kernel", QString::number(factor)});
        ASSERT_TRUE(run.ok()) << run;
        const QList<double> want = lines(run.out);
        ASSERT_EQ(want.size(), 4 * factor);
        const double *h = SinX_Helper::GetCoeffTable(factor);
        // The same pointer on a second call shows that the table is kept and not built again.
        ASSERT_EQ(h, SinX_Helper::GetCoeffTable(factor)); // computed once
        for (int m = 0; m < want.size(); ++m)
            EXPECT_NEAR(h[m], want[m], 1e-12) << "factor " << factor << " entry " << m;
    }
    EXPECT_EQ(SinX_Helper::GetCoeffTable(0), nullptr);
}

TEST(SinXInterpolation, EqualsTheReferenceFilter)
{
    QTemporaryDir dir;
    const int kSamples = 600;
    QByteArray bytes(kSamples, '\0');
    QByteArray text;
    QRandomGenerator rng(7);
    for (int i = 0; i < kSamples; ++i) {
        // a smooth wave with noise, as a trace would carry
        const int v = int(128 + 90 * std::sin(i / 9.0)) + int(rng.bounded(9)) - 4;
        bytes[i] = char(v);
        text += QByteArray::number(v) + '\n';
    }
    const QString path = dir.filePath("samples.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Closed before the script opens it, so that no samples remain in the write buffer.
    f.close();

    WAVE_DATA w;
    w.analogSampleRate = 100000000;
    w.recordLength = kSamples;
    w.analogCodes = {50};
    AddDeviceBuffer(w, bytes);
    // counts 50 and 100 (factors 8 and 4), one window running past the record's end
    for (auto [first, count] : {std::pair{100, 50}, std::pair{250, 100}, std::pair{450, 100}}) {
        std::unique_ptr<WaveBase> view(w.CreateWave(0));
        // A new view has no interpolated values yet and reads 0.
        EXPECT_EQ(view->GetInterpolated(0), 0);
        view->Interpolate(*view, first, count);
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "common/scope/wave/tests/sinx_reference.py",
            {"filter", path, QString::number(first), QString::number(count)});
        ASSERT_TRUE(run.ok()) << run;
        const QList<double> want = lines(run.out);
        ASSERT_EQ(want.size(), 900);
        for (int k = 0; k < 900; ++k)
            ASSERT_NEAR(view->GetInterpolated(k), want[k], 1) << "first " << first << " entry " << k;
        // entry 200 falls on sample first + count
        EXPECT_NEAR(view->GetInterpolated(200), 1000 * view->GetSample(first + count), 1);
    }
}

} // namespace
