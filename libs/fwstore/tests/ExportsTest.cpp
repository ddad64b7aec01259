/*
 * Checks the library's symbol table from three sides: names resolved through dlsym, the dynamic
 * symbols that nm lists, and the header's export macro. All three are held against
 * kFwStoreExportNames, so a new export has to be added there and in the header together.
 */
#include "FwStoreLibrary.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

TEST(FwStoreExports, EveryExportResolvesByNameFromALocalLoad)
{
    FwStoreLibrary library;
    ASSERT_TRUE(library.loaded()) << library.error;
    EXPECT_EQ(kFwStoreExportNames.size(), 24u);
    // The empty routine serves both names.
    EXPECT_EQ(reinterpret_cast<void *>(library.Init), reinterpret_cast<void *>(library.Close));
    library.Init();
    library.Close();
}

TEST(FwStoreExports, DynamicSymbolsAreExactlyThePlainCExports)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", QString::fromStdString(fwStoreLibraryPath())});
    ASSERT_TRUE(nm.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    std::set<std::string> exported;
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // A defined symbol prints as address, type and name; type T is code, so data symbols are
        // left out.
        if (fields.size() == 3 && fields[1].toUpper() == "T")
            exported.insert(fields[2].toStdString());
    }
    EXPECT_EQ(exported, std::set<std::string>(kFwStoreExportNames.begin(), kFwStoreExportNames.end()));
}

TEST(FwStoreExports, HeaderListNamesTheSameExportsInResolveOrder)
{
    std::vector<std::string> fromHeader;
#define FWSTORE_TEST_NAME(name) fromHeader.push_back(#name);
    FWSTORE_FOR_EACH_EXPORT(FWSTORE_TEST_NAME)
#undef FWSTORE_TEST_NAME
    const std::vector<std::string> expected(kFwStoreExportNames.begin(), kFwStoreExportNames.end() - 2);
    // The list's last two names, Init and Close, are not in the header macro and are cut off.
    // Order counts here, unlike in the set comparison above.
    EXPECT_EQ(fromHeader, expected);
}
