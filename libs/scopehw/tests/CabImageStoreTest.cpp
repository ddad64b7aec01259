// The FPGA image pack as the binding reads it: packs from an independent Python writer (its own
// scrambler), damaged directories and payload places, and the pack the build writes.
#include "libs/scopehw/core/CabImageStore.h"
#include "libs/scopehw/core/FpgaImageNames.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using scopehw::CabImageStore;

namespace {

// The script has two modes: "write" makes a pack from a JSON plan, and "list" prints the entries
// of an existing one.
const char kScript[] = "libs/scopehw/tests/cab_pack.py";

// The payload bytes the Python writer makes for (seed, size).
QByteArray expectedPayload(int seed, int size)
{
    // This formula has to stay the same as the one in the Python script. The i * 7 part repeats
    // every 256 bytes; the i >> 5 part shifts it, so that a block returned from the wrong place
    // shows up. For seed 1, byte 0 is 31 and byte 32 is 256 & 0xFF = 0.
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((seed * 31 + i * 7 + (i >> 5)) & 0xFF);
    return b;
}

class CabPack : public ::testing::Test
{
protected:
    // Each call writes to the same pack path in the temporary folder and replaces the pack before
    // it, so finish the lookups on one store before writing the next.
    QString write(const QJsonArray &entries, int trailing = 0)
    {
        const QString planFile = dir.filePath("plan.json");
        QFile f(planFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"entries", entries}, {"trailing", trailing}}).toJson());
        // The plan has to be closed, and with that flushed, before the other process reads it.
        f.close();
        const QString pack = dir.filePath("ZD5TFwPack.bin");
        const auto run = jxtest::RunPythonScript(kScript, {"write", pack, planFile});
        EXPECT_TRUE(run.ok()) << run;
        return pack;
    }
    // Tests add further keys to the returned object, such as "offset" or "stated", to make the
    // writer record something other than the truth.
    static QJsonObject entry(const char *name, int seed, int size)
    {
        return QJsonObject{{"name", name}, {"seed", seed}, {"size", size}};
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(CabPack, EveryEntryComesBackByteForByte)
{
    // The sizes are chosen for their edges: a single byte, and 70,000, which is more than 16 bits
    // can count.
    const CabImageStore store(write({entry("NR7Z8_Std.bin", 1, 5000), entry("LP4W12_SPI.bin", 2, 1), entry("ZD5T_ChkStack.bin", 3, 70000)}));
    EXPECT_EQ(store.entryCount(), 3);
    EXPECT_EQ(store.Lookup("NR7Z8_Std.bin"), expectedPayload(1, 5000));
    EXPECT_EQ(store.Lookup("LP4W12_SPI.bin"), expectedPayload(2, 1));
    EXPECT_EQ(store.Lookup("ZD5T_ChkStack.bin"), expectedPayload(3, 70000));
    EXPECT_TRUE(store.Lookup("LP4W12_SPIX.bin").isEmpty());
    // Names compare over the asked name's length only: a shorter name finds the entry it begins.
    EXPECT_EQ(store.Lookup("ZD5T_ChkStack"), expectedPayload(3, 70000));
    EXPECT_TRUE(store.Lookup(QString(65, QChar('N'))).isEmpty());
}

TEST_F(CabPack, DirectoryEndsAtTheFirstBadRecord)
{
    QJsonObject third = entry("C.bin", 3, 10);
    third["bad_check"] = true;
    // D.bin is a good record, yet it is not found: reading stops at the failed check of the third,
    // and nothing behind it is looked at.
    const CabImageStore store(write({entry("A.bin", 1, 10), entry("B.bin", 2, 10), third, entry("D.bin", 4, 10)}));
    EXPECT_EQ(store.entryCount(), 2);
    EXPECT_FALSE(store.Lookup("B.bin").isEmpty());
    EXPECT_TRUE(store.Lookup("C.bin").isEmpty());
    EXPECT_TRUE(store.Lookup("D.bin").isEmpty());
}

TEST_F(CabPack, ExactDirectoryAndATrailingPartialRecord)
{
    // Zero-length entries: the file is exactly 88 x 3 bytes.
    const QString exact = write({entry("A.bin", 1, 0), entry("B.bin", 1, 0), entry("C.bin", 1, 0)});
    EXPECT_EQ(QFile(exact).size(), 3 * 88);
    const CabImageStore store(exact);
    EXPECT_EQ(store.entryCount(), 3);
    // A lookup gives the same empty result for a payload of length 0 and for a name that is not
    // there; here only the entry count tells them apart.
    EXPECT_TRUE(store.Lookup("B.bin").isEmpty());   // a payload of length 0
    // The 40 bytes at the end are less than one record of 88, so they do not count as a third
    // entry.
    const CabImageStore partial(write({entry("A.bin", 1, 0), entry("B.bin", 1, 0)}, 40));
    EXPECT_EQ(partial.entryCount(), 2);
}

TEST_F(CabPack, PayloadPlacesAndSizesOutsideTheFileGiveNothing)
{
    struct Case
    {
        const char *what;
        QJsonObject e;
    };
    QJsonObject pastEnd = entry("X.bin", 1, 100), tooLong = entry("X.bin", 1, 100), negative = entry("X.bin", 1, 100),
                huge = entry("X.bin", 1, 100), wrongSize = entry("X.bin", 1, 100);
    pastEnd["offset"] = 1 << 20;
    tooLong["length"] = 1 << 20;
    negative["offset"] = -8;
    // The value goes in as 64 bits because as a 32-bit int it would turn into -16.
    huge["stated"] = static_cast<qint64>(0xFFFFFFF0u);   // never allocated
    wrongSize["stated"] = 99;
    const Case cases[] = {{"offset past the end", pastEnd}, {"length past the end", tooLong},
                          {"negative offset", negative}, {"stated size of 4 GiB", huge}, {"stated size wrong", wrongSize}};
    for (const Case &c : cases) {
        const CabImageStore store(write({entry("A.bin", 1, 10), c.e}));
        // The damaged entry still counts as part of the directory; it is its lookup that gives
        // nothing, and the good entry beside it stays readable.
        EXPECT_EQ(store.entryCount(), 2) << c.what;
        EXPECT_TRUE(store.Lookup("X.bin").isEmpty()) << c.what;
        EXPECT_EQ(store.Lookup("A.bin"), expectedPayload(1, 10)) << c.what;
    }
}

TEST_F(CabPack, MissingPackIsEmpty)
{
    const CabImageStore store(dir.filePath("none.bin"));
    EXPECT_EQ(store.entryCount(), 0);
    EXPECT_TRUE(store.Lookup("NR7Z8_Std.bin").isEmpty());
}

TEST(BuiltScopePack, HoldsEveryImageNameTheBackEndBuildsEachNamedInItsHeader)
{
    const QString path = JX_BUILD_DIR "/lib/ZD5TFwPack.bin";
    const CabImageStore store(path);
    // The order matters as well as the content: the last loop compares the listing line by line
    // with this vector, so the two extra names have to come at its end, as they do in the pack.
    std::vector<std::string> names = scopehw::AllFpgaImageNames();
    names.push_back("NR7Z_Dummy.bin");
    names.push_back("ZD5T_ChkStack.bin");
    EXPECT_EQ(store.entryCount(), static_cast<int>(names.size()));
    for (const std::string &n : names) {
        const QByteArray image = store.Lookup(QString::fromStdString(n));
        ASSERT_GT(image.size(), 52) << n;
        // The image carries its own name in the 16 bytes from offset 40, ended by a zero and
        // without ".bin". Comparing it shows that the directory name leads to the right payload
        // and not merely to some payload.
        EXPECT_EQ(QByteArray(image.constData() + 40, 16).split('\0').front().toStdString() + ".bin", n);
    }
    // The Python reader unscrambles every name and inflates every payload.
    const auto run = jxtest::RunPythonScript(kScript, {"list", path});
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), static_cast<int>(names.size()));
    // The space after the name closes it off, so a longer name with the same beginning does not
    // pass.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(lines[static_cast<int>(i)].startsWith(QByteArray::fromStdString(names[i] + " "))) << lines[static_cast<int>(i)].constData();
}
