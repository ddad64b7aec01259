/*
 * Checks that code asking for its module's folder gets that of the binary it sits in: the program
 * for the test itself, and the library for a probe loaded at run time.
 */
#include "platform/os/ModuleFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <gtest/gtest.h>

TEST(ModuleFolder, TheProgramGetsItsOwnFolder)
{
    EXPECT_EQ(ModuleFolder(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
}

TEST(ModuleFolder, ALoadedLibraryGetsTheFolderItWasLoadedFrom)
{
    QLibrary probe(QStringLiteral(OS_MODULE_PROBE));
    ASSERT_TRUE(probe.load()) << probe.errorString().toStdString();
    using Probe = const char *(*)();
    auto folderOf = reinterpret_cast<Probe>(probe.resolve("ProbeModuleFolder"));
    ASSERT_NE(folderOf, nullptr);
    const QString expected = QFileInfo(QStringLiteral(OS_MODULE_PROBE)).canonicalPath();
    // The returned text lies in a static buffer of the library, so it is read before unload().
    EXPECT_EQ(QString::fromUtf8(folderOf()), expected);
    // The two folders must differ, or the check above would prove nothing.
    EXPECT_NE(expected, ModuleFolder());
    probe.unload();
}

TEST(ModuleFolder, UnknownAddressGivesEmpty)
{
    EXPECT_TRUE(ModuleFolderOf(nullptr).isEmpty());
}
