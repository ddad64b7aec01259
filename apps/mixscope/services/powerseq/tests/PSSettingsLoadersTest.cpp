/*
 * Checks the two free loaders, LoadPSSettingsJsonFile() for a path and LoadPSSettingsJson() for
 * text, by the entries they append to a caller's list. A successful load adds its entries after
 * those already there, and a failed one leaves the list as it was. The tests seed the list with a
 * marker entry to see both effects.
 */
#include "apps/mixscope/services/powerseq/LoadPSSettingsJson.h"
#include "PSSettingsTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

const char kDocument[] = R"({"recordLength": 4096, "useHysteresis": true,
  "digital": {"channel": [{"source": 1, "label": "PWR_OK"}]}})";

QList<PS_SETTINGS> earlierEntries()
{
    PS_SETTINGS e;
    // 99 is not among the ids that kDocument produces, so this entry cannot be confused with a
    // loaded one.
    e.entryId = 99;
    e.valuesPerItem = 1;
    e.values << QStringLiteral("kept");
    return {e};
}

class PSSettingsFileLoader : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // An ASSERT would return without a value, which does not compile in a function returning
        // QString. The file closes when f goes out of scope, so the bytes are on disk before the
        // caller loads them.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PSSettingsFileLoader, ReadsADocumentOnDiskAfterTheEarlierEntries)
{
    // The literal is split after \xB5 because the C that follows is a hex digit and would be read
    // as part of the escape.
    const QString path = write(QString::fromUtf8("Power seq \xC2\xB5" "C.json"), kDocument);
    QList<PS_SETTINGS> target = earlierEntries();
    ASSERT_TRUE(LoadPSSettingsJsonFile(path, target));
    // Fatal on mismatch, since the lines below index the list: target[0] is the marker and
    // target[7] is the last loaded entry, id 4.
    ASSERT_EQ(EntryIds(target), (QList<int>{99, 2, 7, 14, 10, 6, 16, 4}));
    EXPECT_TRUE(SameValues(target[0].values, {QStringLiteral("kept")}));
    EXPECT_TRUE(SameValues(target[1].values, {4096}));
    EXPECT_TRUE(SameValues(target[3].values, {1}));
    EXPECT_TRUE(SameValues(target[7].values, {1, QStringLiteral("PWR_OK")}));
}

TEST_F(PSSettingsFileLoader, FailuresLeaveTheTargetAsItWas)
{
    const QString broken = write("broken.json", R"({"recordLength": 4096)");
    // Well-formed JSON with a valid recordLength, refused for its empty trigger, so a partial
    // result must not reach the target.
    const QString badKey = write("badkey.json", R"({"recordLength": 4096, "trigger": {}})");
    for (const QString &path : {dir.filePath("missing.json"), broken, badKey, dir.path(), QString()}) {
        SCOPED_TRACE(path.toStdString());
        QList<PS_SETTINGS> target = earlierEntries();
        EXPECT_FALSE(LoadPSSettingsJsonFile(path, target));
        ASSERT_EQ(EntryIds(target), QList<int>{99});
        EXPECT_TRUE(SameValues(target[0].values, {QStringLiteral("kept")}));
    }
}

TEST(PSSettingsTextLoader, ReadsTextAndLeavesTheTargetOnFailure)
{
    QList<PS_SETTINGS> target;
    ASSERT_TRUE(LoadPSSettingsJson(kDocument, target));
    EXPECT_EQ(EntryIds(target), (QList<int>{2, 7, 14, 10, 6, 16, 4}));

    for (const QByteArray &text : {QByteArray("{\"recordLength\": 1.0}"), QByteArray("not json"),
                                   QByteArray()}) {
        SCOPED_TRACE(text.toStdString());
        QList<PS_SETTINGS> kept = earlierEntries();
        EXPECT_FALSE(LoadPSSettingsJson(text, kept));
        EXPECT_EQ(EntryIds(kept), QList<int>{99});
    }
}

TEST(PSSettingsFileLoaderNumbers, ALongMantissaWithATinyExponentReadsAsItsReal)
{
    // This document crashed the reader inside the JSON parser's full-precision conversion.
    QList<PS_SETTINGS> target;
    ASSERT_TRUE(LoadPSSettingsJsonFile(
            JX_SOURCE_DIR "/apps/mixscope/services/powerseq/tests/fixtures/long-mantissa-tiny-exponent.json", target));
    ASSERT_EQ(EntryIds(target).last(), 6);
    // Guards the slice below, which takes values 5 and 6. SameValues() also compares types, so an
    // integer 0 would not pass for 0.0.
    ASSERT_EQ(target.last().values.size(), 11);
    // Below the least subnormal double: zero, as strtod rounds it.
    EXPECT_TRUE(SameValues(target.last().values.mid(5, 2), {0.0, 2.0}));
}
