// A folder world for the oscilloscope decode tests: the application's data folder, a current
// folder whose plugin/x64/ holds copies of the plug-ins a test names, the shipped and test
// plug-ins' paths, and the lists' entries.
#pragma once

#include "libs/scopecalc/scopecalc.h"
#include "libs/scopecalc/tests/DecodeInputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

inline QString ShippedPlugin(const char *name)
{
    return QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + QLatin1String(name) + QStringLiteral(".so");
}

inline QString TestPlugin(const char *name)
{
    return QStringLiteral(JX_DECODE_TEST_PLUGIN_DIR "/") + QLatin1String(name) + QStringLiteral(".so");
}

class ScopeDecodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(path("cwd/plugin/x64")));
        ASSERT_TRUE(QDir().mkpath(path("app")));
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(path("cwd")));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QString path(const QString &relative) const { return m_root.path() + QLatin1Char('/') + relative; }
    QString appFolder() const { return path("app/"); }
    QString tempFolder() const { return path("app/Temp/"); }
    QString pluginFolder() const { return path("cwd/plugin/x64/"); }
    // Copies a plug-in into the current folder's plug-in folder under `as`.
    void Install(const QString &from, const QString &as)
    {
        ASSERT_TRUE(QFile::copy(from, pluginFolder() + as + ".so")) << as.toStdString();
    }

    QTemporaryDir m_root;
    QString m_previous;
};

// The list's entries as (time, 16-bit record).
inline std::vector<std::pair<uint64_t, uint16_t>> Entries(const WFM_LIST &list)
{
    std::vector<std::pair<uint64_t, uint16_t>> out;
    for (uint64_t i = 0; i < WfmListCount(list); ++i) {
        const uint8_t *r = list.pSamples->GetAt(2 * i);
        out.emplace_back(*list.pTimeStamps->GetAt(i), uint16_t(r[0] | (r[1] << 8)));
    }
    return out;
}
