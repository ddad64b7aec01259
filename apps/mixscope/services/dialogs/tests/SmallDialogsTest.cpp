/*
 * Checks that the choice between timing check and straps is taken over by OK alone. The
 * constructor argument presets the radio buttons, and timingCheckSelected() gives the choice that
 * counts after closing.
 */
#include "DialogFixture.h"

#include "apps/mixscope/services/dialogs/TimingFuncSelDlg.h"

#include <QPushButton>
#include <QRadioButton>

using TimingFuncSelDlgTest = DialogTest;

TEST_F(TimingFuncSelDlgTest, OkKeepsTheSelectionAndCancelTheFormerChoice)
{
    TimingFuncSelDlg checks(true);
    showAndGrab(checks, QStringLiteral("TimingFuncSelDlg"));
    EXPECT_TRUE(checks.timingCheckButton()->isChecked());
    EXPECT_FALSE(checks.strapButton()->isChecked());
    checks.okButton()->click();
    EXPECT_EQ(checks.result(), int(QDialog::Accepted));
    EXPECT_TRUE(checks.timingCheckSelected());

    TimingFuncSelDlg straps(false);
    EXPECT_TRUE(straps.strapButton()->isChecked());
    straps.timingCheckButton()->click();
    EXPECT_FALSE(straps.strapButton()->isChecked()) << "the two exclude each other";
    straps.cancelButton()->click();
    EXPECT_EQ(straps.result(), int(QDialog::Rejected));
    // The timing button is checked by now, but the cancel leaves the initial false in force.
    EXPECT_FALSE(straps.timingCheckSelected());
}
