// The settings page's clock-stretching editor as the program installs it: the trigger family's
// own dialog opens over the page with the page's values, and only OK hands its values back.
#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"
#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchEditor.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "testing/ScriptedModalDialogs.h"
#include "ui_cSetClkStretchingDlg.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace i2c_clock_stretch_editor_test {

// Installs the real editor before each test and removes it afterwards, because the installed
// editor is shared state that would otherwise reach later tests.
struct ClockStretchEditor : ::testing::Test
{
    void SetUp() override { InstallI2CClockStretchEditor(); }
    void TearDown() override { SetI2CClockStretchEditor(nullptr); }

    ScriptedModalDialogs dialogs;
    QWidget parent;
};

// Starts with two checks set and adds the third in the dialog, so the result shows both that
// untouched values survive and that edited ones come back.
TEST_F(ClockStretchEditor, OkHandsBackWhatTheDialogHolds)
{
    I2CClockStretchValues values;
    values.stretchCheck = true;
    values.timeoutCheck = true;
    values.timeoutNs = 700;
    QString shownTimeout;
    QString title;
    // The script is registered before the editor is called, since that call returns only once the
    // dialog has closed. The cast to a reference throws if another kind of dialog opens.
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto &dialog = dynamic_cast<cSetClkStretchingDlg &>(d);
        title = dialog.windowTitle();
        // The text is read before it is overwritten, to prove that the dialog opened with the
        // caller's 700.
        shownTimeout = dialog.Form()->leTimeout->text();
        dialog.Form()->ckViolation->setChecked(true);
        dialog.Form()->leTimeout->setText(QStringLiteral("5000"));
        dialog.Form()->bnOK->click();
    });
    ASSERT_TRUE(I2CClockStretchEditorInstalled()(values, &parent));
    EXPECT_EQ(title, QStringLiteral("Clock Stretching Settings"));
    EXPECT_EQ(shownTimeout, QStringLiteral("700"));
    EXPECT_TRUE(values.stretchCheck);
    EXPECT_TRUE(values.violationCheck);
    EXPECT_EQ(values.timeoutNs, 5000u);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_TRUE(dialogs.shownDialogs().front().hadParent);
}

// Edits a box and the timeout before pressing Cancel, so the test would fail if the editor wrote
// to the caller's values while the dialog was open.
TEST_F(ClockStretchEditor, CancelLeavesTheValuesAsTheyWere)
{
    I2CClockStretchValues values;
    values.timeoutCheck = true;
    values.timeoutNs = 1234;
    dialogs.actOnNextDialog([](QDialog &d) {
        auto &dialog = dynamic_cast<cSetClkStretchingDlg &>(d);
        dialog.Form()->ckViolation->setChecked(true);
        dialog.Form()->leTimeout->setText(QStringLiteral("99"));
        dialog.Form()->bnCancel->click();
    });
    EXPECT_FALSE(I2CClockStretchEditorInstalled()(values, &parent));
    EXPECT_TRUE(values.timeoutCheck);
    EXPECT_FALSE(values.violationCheck);
    EXPECT_EQ(values.timeoutNs, 1234u);
}

} // namespace i2c_clock_stretch_editor_test
