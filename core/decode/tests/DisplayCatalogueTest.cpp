// The catalogue finds the display decoders of a plug-in folder by their short names.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"

#include <QDir>
#include <QFile>

// Fills a plug-in folder of the test's own with three decoders, scans it, and looks the entries up
// by decode name. The copies must be in place before the scan. Decode name and display name can
// differ: DP_AuxCh is shown as DP_Aux.
TEST_F(DecodeHostTest, DisplayDecodersAreFoundByTheirShortNames)
{
    // The trailing slash matters, as file names are appended directly.
    const QString folder = path("cwd/plugin/x64/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"dec_dpaux", "dec_edid", "dec_i2c"})
        ASSERT_TRUE(QFile::copy(ShippedPluginPath(name), folder + name + ".so")) << name;
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    EXPECT_EQ(GetDLLNameFromDecodeName("DP_AuxCh"), folder + "dec_dpaux.so");
    EXPECT_EQ(GetDLLNameFromDecodeName("DDC(EDID)"), folder + "dec_edid.so");
    EXPECT_EQ(GetDisplayNameFromDecodeName("DP_AuxCh"), "DP_Aux");
    EXPECT_EQ(GetDisplayNameFromDecodeName("DDC(EDID)"), "DDC(EDID)");
    EXPECT_EQ(ReadInputCountFromDLL(folder + "dec_edid.so"), 6);
    EXPECT_EQ(ReadInputCountFromDLL(folder + "dec_dpaux.so"), 1);
}
