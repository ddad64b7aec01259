#pragma once
// A fixture that gives the shell's folder functions a world of their own: a home folder for the
// whole test program (so nothing reaches the real user's Documents), and per test a fresh
// current folder, where "EnvConfig.kzr" is looked for, and a document folder below it.

#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// Home and XDG configuration of the test program; set once, kept until it ends.
inline QString isolatedHome()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
        return true;
    }();
    (void)set;
    return home.path();
}

class ShellFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        isolatedHome();
        m_root = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_root->isValid());
        ASSERT_TRUE(QDir().mkpath(path("cwd")));
        m_previousCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(path("cwd")));
        systemconfig_detail::resetConfiguredFolderWarning();
        ReloadEnvSettingCache();
    }

    void TearDown() override
    {
        QDir::setCurrent(m_previousCurrent);
        systemconfig_detail::resetConfiguredFolderWarning();
        ReloadEnvSettingCache();
    }

    // Absolute path below the test's own folder.
    QString path(const QString &relative) const { return m_root->path() + QLatin1Char('/') + relative; }

    // The Documents folder the system reports inside the isolated home.
    static QString documentsFolder() { return isolatedHome() + QStringLiteral("/Documents"); }

    void writeConfig(const QString &key, const QString &text)
    {
        EnvSettingsFile config;
        ASSERT_EQ(config.preparePath(QStringLiteral("EnvConfig.kzr"), 0), 0);
        ASSERT_TRUE(config.writeString(key, text));
    }

    // Points the document folder at path("doc") through "EnvConfig.kzr" and refills the
    // property cache from there; gives that folder.
    QString useDocumentFolder()
    {
        writeConfig(QStringLiteral("DocumentFolder"), path("doc"));
        ReloadEnvSettingCache();
        return path("doc");
    }

    // "EnvSettings.kzr" of the document folder, prepared.
    EnvSettingsFile settingsFile()
    {
        EnvSettingsFile file;
        EXPECT_EQ(file.preparePath(path("doc/Mirel/ZUV/EnvSettings.kzr"), 0), 0);
        return file;
    }

    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_previousCurrent;
};
