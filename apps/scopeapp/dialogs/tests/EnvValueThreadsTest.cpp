// Library worker threads look the environment values up while the GUI thread stores them and
// refills its list, and every thread takes temporary file names: the values stay whole and no
// two names are equal. Run under ThreadSanitizer by the thread pass.
#include "apps/scopeapp/dialogs/EnvValue.h"

#include "core/settings/tests/ShellFolderFixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class EnvValueThreads : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        m_doc = useDocumentFolder();
    }
    QString m_doc;
};

TEST_F(EnvValueThreads, WorkersReadWhileTheGuiThreadStores)
{
    constexpr int kWorkers = 4;
    constexpr int kNamesEach = 200;
    std::atomic<bool> stop{false};
    std::atomic<int> badValues{0};
    std::mutex namesMutex;
    QSet<QString> names;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            QStringList mine;
            for (int i = 0; i < kNamesEach; ++i)
                mine.append(dso::TempFileName());
            // Keep reading until the GUI thread is done storing.
            while (!stop.load()) {
                const QString folder = EnvValue(0).toString();
                const int height = EnvValue(1).toInt();
                if (!folder.endsWith('/') || height < 15 || height > 100)
                    ++badValues;
            }
            std::lock_guard<std::mutex> lock(namesMutex);
            for (const QString &n : mine)
                names.insert(n);
        });
    }
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(SetEnvValue(1, 15 + i));
        LoadEnvValues();
    }
    stop = true;
    for (std::thread &t : workers)
        t.join();
    EXPECT_EQ(badValues.load(), 0);
    EXPECT_EQ(names.size(), kWorkers * kNamesEach);
    EXPECT_EQ(EnvValue(1), QVariant(64));
}

} // namespace
