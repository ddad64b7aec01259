#pragma once
// A .kzr file in a temporary folder, with raw access to its bytes.

#include "core/settings/EnvSettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class KzrFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + QStringLiteral("/Test.kzr");
    }

    // Prepares the store on a fresh file holding raw.
    EnvSettingsFile storeWith(const QByteArray &raw)
    {
        setBytes(raw);
        EnvSettingsFile store;
        EXPECT_EQ(store.preparePath(m_path, 1), 0);
        return store;
    }

    void setBytes(const QByteArray &raw)
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(raw);
    }

    QByteArray bytes() const
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    QString m_path;
};
