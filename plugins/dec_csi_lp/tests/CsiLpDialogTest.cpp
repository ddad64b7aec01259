// The CSI settings dialog in the test process, driven with QTest (the shared D-PHY cases), and
// its own rule: "Show DCS Command" is not offered.
#include "plugins/dec_csi_lp/cMipiCSIDlg.h"

#include "plugins/framework/dphy/tests/DphyDialogCases.h"
#include "testing/SectionPictureCheck.h"

using namespace dphytest;

TEST(CsiLpDialog, OkWithHsAndThreeLanes) { OkWithHsAndThreeLanes<cMipiCSIDlg>("MIPI CSI Settings", "csi_lp_settings.png"); }
TEST(CsiLpDialog, RaisingLanesFillsTheSpins) { RaisingLanesFillsTheSpinsAfterTheLastUsedOne<cMipiCSIDlg>(); }
TEST(CsiLpDialog, SpinStepOutsideTheChannels) { SpinStepOutsideTheChannelsLeavesTheText<cMipiCSIDlg>(); }
TEST(CsiLpDialog, CancelChangesOnlyTheResultWord) { CancelChangesOnlyTheResultWord<cMipiCSIDlg>(); }
TEST(CsiLpDialog, UnmarkedBlockOpensWithTheDefaults) { UnmarkedBlockOpensWithTheDefaults<cMipiCSIDlg>(); }

TEST(CsiLpDialog, ShowDcsIsNotOffered)
{
    auto cfg = DefaultBlock();
    cMipiCSIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_FALSE(dialog.ShowDcs()->isVisible());
    EXPECT_FALSE(dialog.Colours()->Picker(5)->isEnabled());
}

TEST(CsiLpDialog, EachSectionShowsItsPictureUnderItsTitle)
{
    auto cfg = DefaultBlock();
    cMipiCSIDlg dialog(cfg.get());
    ExpectSectionPicturesAtTitles(dialog, {"Channel ", "Color", "Range"});
}
