#pragma once
// What the chart tests share: a working folder of the test's own (the store files go to its
// "Temp/"), series filled with chosen points, and an independent reading of the store files.

#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QDir>

#include <functional>
#include <memory>
#include <vector>

class ChartFolderTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        ASSERT_TRUE(QDir().mkpath(EnvSettingDefaultFolder()));
        ASSERT_TRUE(QDir(TempFolder()).exists());
    }

    static QStringList StoreFiles()
    {
        return QDir(TempFolder()).entryList({QStringLiteral("GraphicStore*")}, QDir::Files);
    }
};

// Points x = x0 + i * dx, y = f(i), for i in [0, n).
inline std::vector<GraphPoint> MakePoints(size_t n, quint64 x0, quint64 dx, const std::function<double(size_t)> &f)
{
    std::vector<GraphPoint> points(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = GraphPoint{x0 + quint64(i) * dx, f(i)};
    return points;
}

inline std::unique_ptr<GraphSeries> SeriesOf(const std::vector<GraphPoint> &points, const QString &name = "S")
{
    std::unique_ptr<GraphSeries> series = GraphSeries::Create(name);
    if (series) {
        for (const GraphPoint &p : points)
            series->AddPoint(p);
    }
    return series;
}
