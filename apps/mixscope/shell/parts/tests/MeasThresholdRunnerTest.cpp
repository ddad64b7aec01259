// The report's threshold dialog, once installed, is the capture dialogs' one run through the
// modal seam: OK gives the edited levels back, Cancel leaves them, one level empties the second.
#include "apps/mixscope/reports/LaMeasThresholdDialog.h"
#include "apps/mixscope/shell/parts/MeasThresholdDialogRunner.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(MeasThresholdRunner, TheInstalledDialogRunsThroughTheSeam)
{
    ScriptedModalDialogs dialogs;
    SetMeasThresholdDialog(nullptr);
    InstallMeasThresholdDialog();
    LaMeasThresholdDialog *d = MeasThresholdDialog();
    ASSERT_NE(d, nullptr);
    double a = 0.9, b = 0.1;
    int ma = 1, mb = 1;
    dialogs.rejectNextDialog();
    EXPECT_FALSE(d->Run(0, a, ma, b, mb));
    EXPECT_EQ(a, 0.9);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "ZUV_MeasThresDlg");
    dialogs.acceptNextDialog();
    EXPECT_TRUE(d->Run(0, a, ma, b, mb));
    EXPECT_DOUBLE_EQ(a, 0.9);
    EXPECT_DOUBLE_EQ(b, 0.1);
    EXPECT_EQ(ma, 1);
    dialogs.acceptNextDialog();
    EXPECT_TRUE(d->Run(1, a, ma, b, mb));
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(mb, 0);
    SetMeasThresholdDialog(nullptr);
}
