// The DSI settings dialog in the test process, driven with QTest (the shared D-PHY cases), and
// its own rule: "Show DCS Command" follows "Advanced Decode", the DCS colour both.
#include "plugins/dec_dsi_lp/cMipiDSIDlg.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dphy/tests/DphyDialogCases.h"

using namespace dphytest;

TEST(DsiLpDialog, OkWithHsAndThreeLanes) { OkWithHsAndThreeLanes<cMipiDSIDlg>("MIPI DSI Settings", "dsi_lp_settings.png"); }
TEST(DsiLpDialog, RaisingLanesFillsTheSpins) { RaisingLanesFillsTheSpinsAfterTheLastUsedOne<cMipiDSIDlg>(); }
TEST(DsiLpDialog, SpinStepOutsideTheChannels) { SpinStepOutsideTheChannelsLeavesTheText<cMipiDSIDlg>(); }
TEST(DsiLpDialog, CancelChangesOnlyTheResultWord) { CancelChangesOnlyTheResultWord<cMipiDSIDlg>(); }
TEST(DsiLpDialog, UnmarkedBlockOpensWithTheDefaults) { UnmarkedBlockOpensWithTheDefaults<cMipiDSIDlg>(); }

TEST(DsiLpDialog, ShowDcsFollowsAdvancedDecode)
{
    auto cfg = DefaultBlock();
    cMipiDSIDlg dialog(cfg.get());
    dialog.show();
    EXPECT_TRUE(dialog.ShowDcs()->isVisible());
    EXPECT_TRUE(dialog.ShowDcs()->isEnabled());
    EXPECT_FALSE(dialog.Colours()->Picker(5)->isEnabled());
    dialog.ShowDcs()->setChecked(true);
    EXPECT_TRUE(dialog.Colours()->Picker(5)->isEnabled());
    dialog.Advanced()->setChecked(false);
    EXPECT_FALSE(dialog.ShowDcs()->isEnabled());
    EXPECT_FALSE(dialog.Colours()->Picker(5)->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(cfg->dwSettings[0] & 3u, 2u); // the stored bit follows the box's last state
}
