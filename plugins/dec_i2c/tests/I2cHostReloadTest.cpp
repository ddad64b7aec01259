// Hosts come and go over one plug-in: the settings dialog may run, the host unloads and loads the
// plug-in again, or a second host decodes with the same loaded library.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<uint32_t, int64_t>>;

Capture twoTransfers()
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0xA5);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x12, false);
    g.Stop();
    return g.Build();
}

Records decode(DecodeHost &host, const Capture &capture)
{
    host.SetCapture(&capture, 10000000);
    const int n = host.Analysis();
    Records records;
    for (int i = 0; i < n; ++i)
        records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
    return records;
}

// Runs the settings dialog once and leaves it with OK, as a user would.
void runDialog(DecodeHost &host)
{
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            for (QPushButton *b : modal->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("OK"))
                    b->click();
    });
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

std::unique_ptr<DecodeHost> loadedHost()
{
    auto host = std::make_unique<DecodeHost>();
    EXPECT_TRUE(host->Load(DecodeHost::PluginPath("dec_i2c"))) << host->Error().toStdString();
    EXPECT_TRUE(host->DefaultSettings());
    return host;
}

bool libraryMapped()
{
    void *handle = ::dlopen(QFile::encodeName(DecodeHost::PluginPath("dec_i2c")).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(I2cHostReloadTest, UnloadAfterTheDialogReallyUnloads)
{
    ASSERT_FALSE(libraryMapped());
    auto host = loadedHost();
    ASSERT_TRUE(host->Loaded());
    runDialog(*host);
    // Nothing of the dialog may outlive the call: its widgets' code goes with the library.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    host.reset();
    EXPECT_FALSE(libraryMapped());
}

TEST(I2cHostReloadTest, SecondHostOverTheLoadedLibraryGetsRecords)
{
    // A second reference keeps the library loaded between the hosts, as a host that shares it.
    void *pin = ::dlopen(QFile::encodeName(DecodeHost::PluginPath("dec_i2c")).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pin, nullptr);
    const Capture capture = twoTransfers();

    auto first = loadedHost();
    const Records expected = decode(*first, capture);
    ASSERT_FALSE(expected.empty());
    runDialog(*first);
    EXPECT_EQ(decode(*first, capture), expected);
    const QString oldFolder = first->DataFolder();
    first.reset();
    ASSERT_FALSE(QDir(oldFolder).exists());

    for (int round = 0; round < 2; ++round) {
        auto next = loadedHost();
        EXPECT_EQ(decode(*next, capture), expected) << round;
        EXPECT_EQ(decode(*next, capture), expected) << round;
    }
    ::dlclose(pin);
}

TEST(I2cHostReloadTest, HostsSideBySideDecodeAlike)
{
    const Capture capture = twoTransfers();
    auto a = loadedHost();
    auto b = loadedHost();
    const Records expected = decode(*a, capture);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(decode(*b, capture), expected);
    a.reset();
    EXPECT_EQ(decode(*b, capture), expected);
}
