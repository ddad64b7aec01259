// The oscilloscope's catalogue over copies of the seven shipped plug-ins and two test libraries:
// its lists, its oscilloscope list, its look-ups, the cache read back by the Python reader, and a
// second scan that loads nothing.
#include "libs/scopecalc/tests/DecodeFixture.h"

#include "core/decode/tests/DecodeEnvReader.h"

#include <QFileInfo>

#include <map>

namespace {

// Installs plug-in copies in a temporary current folder, lets LaDecodeInfoLoader scan them, and
// checks what it lists, finds and writes to its cache. The constructor already does a scan, so a
// test must install its files before creating the catalogue. The cache lands in the application
// folder, apart from the plug-ins, and is read back on its own to compare with the lists. A load
// observer counts library loads, which tells a scan served from the cache from one that opens the
// files.
const char *const kShipped[] = {"dec_3wire", "dec_hdlc", "dec_i2c", "dec_irda", "dec_microwire", "dec_spi", "dec_uart"};

// The observer passes back the pointer it was registered with, here the address of a test's int.
// That variable must outlive the registration, so the tests unregister before they return.
void CountLoad(const char *, void *counter)
{
    ++*static_cast<int *>(counter);
}

class DecodeCatalogue : public ScopeDecodeTest
{
protected:
    // The base SetUp must run first: it creates the plug-in folder that Install copies into and
    // makes its parent the current folder.
    void SetUp() override
    {
        ScopeDecodeTest::SetUp();
        for (const char *name : kShipped)
            Install(ShippedPlugin(name), name);
        Install(TestPlugin("dec_test_nandflash"), "dec_test_nandflash");
        Install(TestPlugin("dec_test_notdecoder"), "dec_test_notdecoder");
    }
    QString cacheFile() const { return appFolder() + "DecodeEnv.kzr"; }

    // Maps a section name, such as "/plugin/x64/dec_i2c.so", to its values in order; the tests
    // read the file size at 0 and the decoder name at 1.
    std::map<QString, QStringList> ReadCache() { return ReadDecodeEnvCache(cacheFile()); }
};

TEST_F(DecodeCatalogue, ListsLookUpsAndCache)
{
    LaDecodeInfoLoader catalogue(appFolder());
    // The three lists run in parallel: one index stands for the same library in each.
    const QStringList &display = *catalogue.GetDecodeDisplayNameLists();
    const QStringList &decode = *catalogue.GetDecodeNameList();
    const QStringList &paths = *catalogue.GetDLLNameList();
    ASSERT_EQ(decode.size(), 8); // the seven and "Nand Flash"; the other library is no decoder
    ASSERT_EQ(display.size(), 8);
    ASSERT_EQ(paths.size(), 8);
    // Order is by display name without regard to case; the decoder names and paths follow that
    // order, so they needn't be sorted themselves.
    for (int i = 1; i < display.size(); ++i)
        EXPECT_LE(display[i - 1].compare(display[i], Qt::CaseInsensitive), 0) << i;
    // Rebuilds the expected oscilloscope list by filtering on the decoder name but collecting the
    // display name, in catalogue order.
    QStringList offered;
    for (int i = 0; i < decode.size(); ++i)
        if (LaDecodeInfoLoader::IsDecodeValidInDSO(decode[i]))
            offered << display[i];
    const std::map<QString, QStringList> cache = ReadCache();
    const int i2c = decode.indexOf("I2C");
    // Both indices are -1 when nothing is found, so the table checks for >= 0 before indexing, or
    // uses value(), which gives an empty string instead.
    const int nand = paths.indexOf(pluginFolder() + "dec_test_nandflash.so");
    struct Case {
        const char *what;
        bool holds;
    };
    // The conditions are evaluated while the table is built, then reported one by one, so a failed
    // one doesn't hide the rest. Note the two spellings: the cache section keeps "Nand Flash",
    // while the decoder list gives "NAND Flash" for the same library.
    const Case cases[] = {
        {"the oscilloscope list holds the offered decoders only", *catalogue.GetDsoDecodeDisplayNameLists() == offered},
        {"... which leaves some out", offered.size() < display.size() && !offered.isEmpty()},
        {"entry i of the lists is one library", i2c >= 0 && paths[i2c] == pluginFolder() + "dec_i2c.so" &&
                                                  LaDecodeInfoLoader::ReadDecodeNameFromDLL(paths[i2c]) == "I2C"},
        {"Nand Flash is found as NAND Flash", nand >= 0 && decode[nand] == "NAND Flash" &&
                                                  catalogue.GetDLLNameFromDecodeName("NAND Flash") == paths[nand]},
        {"a library without a display name shows its decoder name", nand >= 0 && display[nand] == "Nand Flash"},
        {"the file by display name", catalogue.GetDLLNameFromDecodeName(display[0]) == paths[0]},
        {"the file by name is case-sensitive", catalogue.GetDLLNameFromDecodeName("i2c").isEmpty()},
        {"the index without regard to case", catalogue.GetDecodeIndexFromDecodeName(appFolder(), "i2c") == i2c},
        {"the display name without regard to case",
         catalogue.GetDisplayNameFromDecodeName(appFolder(), "i2C") == display.value(i2c)},
        {"an unknown name", catalogue.GetDecodeIndexFromDecodeName(appFolder(), "none") == -1 &&
                                catalogue.GetDLLNameFromDecodeName("none").isEmpty()},
        {"one cache section per decoder", cache.size() == 8},
        {"no section for what is no decoder", !cache.count("/plugin/x64/dec_test_notdecoder.so")},
        {"a section holds the file's size and names",
         cache.count("/plugin/x64/dec_i2c.so") &&
             cache.at("/plugin/x64/dec_i2c.so").value(0) == QString::number(QFileInfo(paths.value(i2c)).size()) &&
             cache.at("/plugin/x64/dec_i2c.so").value(1) == "I2C"},
        {"the cache keeps Nand Flash", cache.count("/plugin/x64/dec_test_nandflash.so") &&
                                           cache.at("/plugin/x64/dec_test_nandflash.so").value(1) == "Nand Flash"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.holds) << c.what;

    // An empty catalogue looks names up in a fresh one of the folder it is given.
    const LaDecodeInfoLoader empty;
    EXPECT_EQ(empty.GetDecodeIndexFromDecodeName(appFolder(), "i2c"), i2c);
    EXPECT_EQ(empty.GetDisplayNameFromDecodeName(appFolder(), "i2c"), display.value(i2c));
}

TEST_F(DecodeCatalogue, ASecondScanLoadsNoLibrary)
{
    // This first scan fills the cache and runs before the observer is set, so its loads aren't
    // counted.
    LaDecodeInfoLoader catalogue(appFolder());
    QFile before(cacheFile());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Kept to show that two further scans, one of them after a library was removed, leave the
    // cache file the same byte for byte.
    const QByteArray bytes = before.readAll();
    before.close();
    // What is no decoder leaves no trace in the cache, so only it is loaded again.
    int loads = 0;
    ScopecalcSetPluginLoadObserver(&CountLoad, &loads);
    catalogue.ScanAllDecodeDLL();
    EXPECT_EQ(loads, 1);
    // With the non-decoder gone, the remaining eight libraries are all in the cache and the next
    // scan has nothing to load.
    ASSERT_TRUE(QFile::remove(pluginFolder() + "dec_test_notdecoder.so"));
    loads = 0;
    catalogue.ScanAllDecodeDLL();
    ScopecalcSetPluginLoadObserver(nullptr, nullptr);
    EXPECT_EQ(loads, 0);
    // Eight names with no loads means the entries came from the cache.
    EXPECT_EQ(catalogue.GetDecodeNameList()->size(), 8);
    QFile after(cacheFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(DecodeCatalogue, DuplicateDisplayNamesStayReachable)
{
    Install(ShippedPlugin("dec_i2c"), "dec_i2c_second");
    LaDecodeInfoLoader catalogue(appFolder());
    const QStringList &paths = *catalogue.GetDLLNameList();
    // Two libraries, each giving "I2C" once as display name and once as decoder name, make 4;
    // merging the duplicates would give 2.
    EXPECT_EQ(catalogue.GetDecodeDisplayNameLists()->count("I2C") + catalogue.GetDecodeNameList()->count("I2C"), 4);
    EXPECT_TRUE(paths.contains(pluginFolder() + "dec_i2c.so"));
    EXPECT_TRUE(paths.contains(pluginFolder() + "dec_i2c_second.so"));
}

TEST_F(DecodeCatalogue, NoFolderScansNothing)
{
    int loads = 0;
    // Registered before the catalogue exists, because the constructor would do the scan that is to
    // be counted.
    ScopecalcSetPluginLoadObserver(&CountLoad, &loads);
    // The braces matter: with parentheses around QString() this line would declare a function
    // instead of an object.
    LaDecodeInfoLoader catalogue{QString()};
    ScopecalcSetPluginLoadObserver(nullptr, nullptr);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(catalogue.GetDecodeNameList()->isEmpty());
    EXPECT_TRUE(catalogue.GetDsoDecodeDisplayNameLists()->isEmpty());
    // An empty folder must not leave a cache behind in the test's application folder either.
    EXPECT_FALSE(QFile::exists(cacheFile()));
}

} // namespace
