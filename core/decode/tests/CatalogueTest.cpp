// The plug-in catalogue over a folder of the shipped plug-ins and two test libraries, with its
// cache file read back by an independent reader.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/decode/PluginLibrary.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/decode/tests/DecodeEnvReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// The tests count on there being seven names: with the NAND test library a scan lists eight
// decoders, and with the library that is no decoder it has nine files to look at.
const char *const kShipped[] = {"dec_3wire", "dec_hdlc", "dec_i2c", "dec_irda", "dec_microwire", "dec_spi", "dec_uart"};

// Each test works on its own copies of the libraries, so it can delete, add or re-date files
// without touching the shipped folder.
class CatalogueTest : public DecodeHostTest
{
protected:
    void SetUp() override
    {
        DecodeHostTest::SetUp();
        // QFile::copy creates no directories, so the folder has to exist first.
        ASSERT_TRUE(QDir().mkpath(folder()));
        for (const char *name : kShipped)
            ASSERT_TRUE(QFile::copy(ShippedPluginPath(name), folder() + name + ".so")) << name;
        ASSERT_TRUE(QFile::copy(TestPluginPath("dec_test_nandflash"), folder() + "dec_test_nandflash.so"));
        ASSERT_TRUE(QFile::copy(TestPluginPath("dec_test_notdecoder"), folder() + "dec_test_notdecoder.so"));
        // The observer captures this fixture and notes the bare file name of each load attempt. It
        // has to be taken out again before the fixture is destroyed.
        m_previous = SetPluginLoadObserver([this](const QString &p) { m_loads << QFileInfo(p).fileName(); });
    }
    void TearDown() override
    {
        SetPluginLoadObserver(m_previous);
        DecodeHostTest::TearDown();
    }

    QString folder() { return path("cwd/plugin/x64/"); }
    QString cacheFile() { return WorkingFolder() + "DecodeEnv.kzr"; }

    void Scan()
    {
        // Cleared first, so that m_loads describes the latest scan alone. The settings object is
        // new for each scan as well, so nothing can carry over inside it.
        m_loads.clear();
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }

    // The cache as the independent reader sees it: key -> fields.
    std::map<QString, QStringList> ReadCache() { return ReadDecodeEnvCache(cacheFile()); }

    QStringList m_loads;
    PluginLoadObserver m_previous;
};

TEST_F(CatalogueTest, ScanListsTheDecodersOrderedByDisplayName)
{
    Scan();
    ASSERT_EQ(DecodeNames().size(), 8); // the seven and "Nand Flash"; the other library is no decoder
    EXPECT_EQ(DisplayNames().size(), 8);
    EXPECT_EQ(DllPaths().size(), 8);
    // Neighbours are compared without regard to case, and equal names are allowed.
    for (int i = 1; i < DisplayNames().size(); ++i)
        EXPECT_LE(DisplayNames()[i - 1].compare(DisplayNames()[i], Qt::CaseInsensitive), 0) << i;
    for (int i = 0; i < DllPaths().size(); ++i) {
        EXPECT_TRUE(DllPaths()[i].startsWith(folder())) << DllPaths()[i].toStdString();
        // Entry i of the three lists describes one library.
        if (!DecodeNames()[i].startsWith("NAND")) {
            // The NAND library is left out because the list spells its name differently from what
            // the library itself reports.
            EXPECT_EQ(ReadDecodeNameFromDLL(DllPaths()[i]), DecodeNames()[i]);
        }
    }
    EXPECT_FALSE(DllPaths().join(' ').contains("notdecoder"));
}

TEST_F(CatalogueTest, EdgeCases)
{
    Scan();
    const std::map<QString, QStringList> cache = ReadCache();
    struct Case {
        const char *what;
        bool holds;
    };
    // This is -1 when the library is missing. The rows below test for that before indexing, and
    // test count before at, which would throw; a missing entry thus fails its row instead of
    // ending the test.
    const int nand = DllPaths().indexOf(folder() + "dec_test_nandflash.so");
    // Conditions are evaluated while the table is built, against the one scan above. In a cache
    // entry, field 1 is the decoder name and field 2 the display name.
    const Case cases[] = {
        {"a library that reports Nand Flash is listed as NAND Flash", nand >= 0 && DecodeNames()[nand] == "NAND Flash"},
        {"its cache section keeps Nand Flash",
         cache.count("/plugin/x64/dec_test_nandflash.so") && cache.at("/plugin/x64/dec_test_nandflash.so")[1] == "Nand Flash"},
        {"without GetDisplayName the display name is the decoder name", nand >= 0 && DisplayNames()[nand] == "Nand Flash"},
        {"... in the cache too",
         cache.count("/plugin/x64/dec_test_nandflash.so") && cache.at("/plugin/x64/dec_test_nandflash.so")[2] == "Nand Flash"},
        {"no section for a library that is no decoder", !cache.count("/plugin/x64/dec_test_notdecoder.so")},
        {"one section per decoder", cache.size() == 8},
        {"index by decoder name ignores case", GetDecodeIndexFromDecodeName("i2c") == DecodeNames().indexOf("I2C")},
        {"index by display name", GetDecodeIndexFromDecodeName(DisplayNames()[0].toLower()) == 0},
        {"library path by name is case-sensitive", GetDLLNameFromDecodeName("i2c").isEmpty()},
        {"library path by exact name", GetDLLNameFromDecodeName("I2C") == folder() + "dec_i2c.so"},
        {"an unknown name", GetDecodeIndexFromDecodeName("nothing") == -1 && GetDLLNameFromDecodeName("nothing").isEmpty()},
        {"display name by name", GetDisplayNameFromDecodeName("i2c") == DisplayNames()[DecodeNames().indexOf("I2C")]},
        {"input count of a library", ReadInputCountFromDLL(folder() + "dec_test_nandflash.so") == 6},
        {"input count of no decoder", ReadInputCountFromDLL(folder() + "dec_test_notdecoder.so") == 0},
        {"the current directory's folder wins", DecoderPluginFolder() == folder()},
    };
    // EXPECT rather than ASSERT, so one run reports every row that fails.
    for (const Case &c : cases)
        EXPECT_TRUE(c.holds) << c.what;

    DECODE_QUICKSET quick{};
    // The odd spelling also checks that the name is matched without regard to case.
    EXPECT_TRUE(GetDecodeQuickSet("sDiO", &quick)); // no SDIO library here
    EXPECT_EQ(quick.dwChannels, 6u);
    EXPECT_EQ(quick.dwThreshold, 800u);
    EXPECT_EQ(quick.u64SampleRate, 0u);
    DECODE_QUICKSET nandQuick{};
    EXPECT_TRUE(GetDecodeQuickSet("NAND Flash", &nandQuick)); // no GetQuickSetInfo: from GetPluginInfo
    EXPECT_EQ(nandQuick.dwChannels, 6u);
    EXPECT_EQ(nandQuick.dwThreshold, 1600u);
    DECODE_QUICKSET none{};
    EXPECT_FALSE(GetDecodeQuickSet("nothing", &none));
}

TEST_F(CatalogueTest, SecondScanLoadsNothingAndWritesTheSameCache)
{
    Scan();
    // Nine files are in the folder; the bound is a minimum because one library may be loaded more
    // than once in a scan.
    EXPECT_GE(m_loads.size(), 9);
    QFile first(cacheFile());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    first.close();
    const QStringList names = DecodeNames();

    // A library that is no decoder leaves no trace, so it alone is asked again.
    Scan();
    EXPECT_EQ(m_loads, QStringList{"dec_test_notdecoder.so"});
    // With the only uncached file gone, the third scan has to be served entirely from the cache.
    ASSERT_TRUE(QFile::remove(folder() + "dec_test_notdecoder.so"));
    Scan();
    EXPECT_TRUE(m_loads.isEmpty()) << m_loads.join(' ').toStdString();
    QFile second(cacheFile());
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Byte equality after two more scans shows that rewriting the cache adds, drops and reorders
    // nothing.
    EXPECT_EQ(second.readAll(), bytes);
    EXPECT_EQ(DecodeNames(), names);

    // The records hold each file's size and time, as the reader decodes them.
    for (const auto &section : ReadCache()) {
        // Only the file name of the section key is used, because the key starts at /plugin and is
        // not a full path. Field 0 is the size, field 3 the modification time in milliseconds.
        const QFileInfo file(folder() + QFileInfo(section.first).fileName());
        EXPECT_EQ(section.second[0].toLongLong(), file.size()) << section.first.toStdString();
        EXPECT_EQ(section.second[3].toLongLong(), file.lastModified().toMSecsSinceEpoch());
    }
}

TEST_F(CatalogueTest, AReplacedLibraryOfEqualSizeIsLoadedAgain)
{
    Scan();
    QFile file(folder() + "dec_uart.so");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The content is left alone, so the size stays equal and the time, a minute later, is the only
    // sign of a replacement.
    const QDateTime newer = QFileInfo(file).lastModified().addSecs(60);
    ASSERT_TRUE(file.setFileTime(newer, QFileDevice::FileModificationTime));
    file.close();
    Scan();
    EXPECT_FALSE(m_loads.isEmpty());
    // The library that is no decoder is loaded in every scan, so it is dropped from the list
    // first. The check after it keeps the loop from passing on an empty list.
    m_loads.removeAll("dec_test_notdecoder.so");
    ASSERT_FALSE(m_loads.isEmpty());
    for (const QString &load : m_loads)
        EXPECT_EQ(load.toStdString(), "dec_uart.so");
    // The new time must reach the cache too, or each later scan would load the library again.
    EXPECT_EQ(ReadCache().at("/plugin/x64/dec_uart.so")[3].toLongLong(), newer.toMSecsSinceEpoch());
}

TEST_F(CatalogueTest, TwoLibrariesWithOneDisplayNameBothAppear)
{
    // The copy differs in file name only, so both entries carry the same decoder and display names
    // and the sort puts them side by side.
    ASSERT_TRUE(QFile::copy(folder() + "dec_i2c.so", folder() + "dec_i2c_second.so"));
    Scan();
    EXPECT_EQ(DecodeNames().count("I2C"), 2);
    const int first = DecodeNames().indexOf("I2C");
    EXPECT_EQ(DecodeNames()[first + 1], "I2C"); // equal display names sit together
}

TEST_F(CatalogueTest, WithoutAFolderHereTheOneBesideTheProgramIsRead)
{
    ASSERT_TRUE(QDir(path("cwd/plugin")).removeRecursively());
    // Canonical paths are compared because the same folder can be spelled in different ways, for
    // instance through a link.
    EXPECT_EQ(QFileInfo(DecoderPluginFolder()).canonicalFilePath(), QFileInfo(JX_BUILD_DIR "/plugin/x64").canonicalFilePath());
}

TEST(CatalogueNames, NamesAreBoundedByTheirBuffers)
{
    const QString path = TestPluginPath("dec_test_unterminated");
    // The expected lengths, 16 and 80, are where reading has to stop even if no terminator has
    // been found.
    EXPECT_EQ(ReadDecodeNameFromDLL(path), QString(16, 'N'));
    EXPECT_EQ(ReadDisplayNameFromDLL(path), QString(80, 'D'));
}

TEST(CatalogueNames, CutAtACharacterBoundary)
{
    struct Row {
        QString name;
        QByteArray stored;
    };
    // At most 31 bytes are kept. Forty letters are cut to 31; 29 letters and the two-byte
    // character make exactly 31 and stay whole; with 30 letters the character is dropped entirely,
    // not split.
    const Row rows[] = {
        {"I2C", "I2C"},
        {QString(40, 'a'), QByteArray(31, 'a')},
        {QString(30, 'a') + QString::fromUtf8("\xC3\xA9"), QByteArray(30, 'a')}, // the two-byte é would pass 31
        {QString(29, 'a') + QString::fromUtf8("\xC3\xA9"), QByteArray(29, 'a') + "\xC3\xA9"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Utf8Cut(r.name, kDecodeEnvNameBytes), r.stored) << r.name.toStdString();
}

} // namespace
