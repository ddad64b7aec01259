// The private part of the application object: one server for its whole life, and a marker that a
// second copy silently goes without and that is free again once its holder is gone.
#include "apps/mixscope/shell/app/JxApplicationPrivate.h"

#include "core/app/ProcessLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class JxApplicationPrivateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_oldRuntime); }

    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
};

TEST_F(JxApplicationPrivateTest, SetupHoldsServerTableAndMarker)
{
    JxApplicationPrivate first(nullptr);
    first.setup();
    ASSERT_NE(first.visa(), nullptr);
    ASSERT_NE(first.schemaTable(), nullptr);
    EXPECT_TRUE(first.holdsMarker());

    ProcessLock other(QString::fromLatin1(JxApplicationPrivate::markerKey()));
    EXPECT_FALSE(other.tryLock());
}

TEST_F(JxApplicationPrivateTest, SecondCopyGoesWithoutMarkerUntilTheFirstIsGone)
{
    auto first = std::make_unique<JxApplicationPrivate>(nullptr);
    first->setup();
    JxApplicationPrivate second(nullptr);
    second.setup();
    EXPECT_TRUE(first->holdsMarker());
    EXPECT_FALSE(second.holdsMarker());
    EXPECT_NE(second.visa(), nullptr);

    first.reset();
    second.setup();
    EXPECT_TRUE(second.holdsMarker());
}

} // namespace
