#pragma once
// Points the mapped lists' temporary names at a folder of the test's own, named the way the
// program names them ("Jx" + process id + counter + ".tmp"), and restores the source after.

#include "core/data/TempNameSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString folder = m_dir.path();
        m_previous = jx::data::SetTempNameFunction([folder, this] {
            return folder + QStringLiteral("/Jx%1%2.tmp")
                                .arg(QCoreApplication::applicationPid())
                                .arg(m_counter++);
        });
    }
    void TearDown() override { jx::data::SetTempNameFunction(m_previous); }

    QStringList TempFiles() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("Jx*.tmp")}, QDir::Files);
    }

    QTemporaryDir m_dir;
    int m_counter = 0;
    jx::data::TempNameFunction m_previous;
};
