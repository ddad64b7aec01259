#pragma once
// A test in a folder world of its own whose decoder lists hold the shipped plug-ins: the
// current folder's plugin/x64 when it exists, else the build's plugin/x64 beside the program.

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QDir>

#include <gtest/gtest.h>

class ShippedDecodersTest : public ShellFolderTest
{
protected:
    // Gives the test a working folder of its own and scans the plug-in folder into the lists,
    // whatever it holds.
    void ScanDecoderFolder()
    {
        useDocumentFolder();
        ASSERT_TRUE(QDir().mkpath(path("work")));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        ReloadEnvSettingCache();
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }

    // As ScanDecoderFolder, for a test that needs the shipped plug-ins there.
    void ScanShippedDecoders()
    {
        ScanDecoderFolder();
        ASSERT_TRUE(DisplayNames().contains(QStringLiteral("I2C"))) << "the shipped plug-ins are missing";
    }
};
