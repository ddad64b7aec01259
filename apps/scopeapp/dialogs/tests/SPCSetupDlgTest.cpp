// The compensation instructions run through the modal seam: OK gives 1; Cancel, Escape and the
// close button give 0.
#include "apps/scopeapp/dialogs/SPCSetupDlg.h"

#include "testing/ScriptedModalDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SPCSetupDlg, OkStartsEverythingElseLeavesItAsItWas)
{
    struct Case
    {
        const char *what;
        std::function<void(QDialog &)> act;
        int result;
    };
    // One row for each way out of the dialog. The results match QDialog's Accepted (1) and
    // Rejected (0).
    const Case cases[] = {
        {"OK", [](QDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("bnOK"), Qt::LeftButton); }, 1},
        {"Cancel", [](QDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("bnCancel"), Qt::LeftButton); }, 0},
        {"Escape", [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"close button", [](QDialog &d) { d.close(); }, 0},
    };
    for (const Case &c : cases) {
        // A new script per row keeps the list of shown dialogs at one entry.
        ScriptedModalDialogs modal;
        modal.actOnNextDialog([&](QDialog &d) {
            // The dialog has to be visible first: QDialog turns a close into a reject only while
            // it is shown.
            d.show();
            c.act(d);
        });
        SPCSetupDlg dlg;
        EXPECT_EQ(modalDialogs().execDialog(dlg), c.result) << c.what;
        // Asserted, because first() on an empty list is not allowed.
        ASSERT_EQ(modal.shownDialogs().size(), 1);
        EXPECT_EQ(modal.shownDialogs().first().title, "Calibration (Signal Path Compensation)");
    }
    // The texts can be read without running the dialog. The quoted \"OK\" must match the button
    // the user is told to press.
    SPCSetupDlg dlg;
    EXPECT_EQ(dlg.findChild<QLabel *>("label_3")->text(), "2. Switch probes to \"REF\".");
    EXPECT_EQ(dlg.findChild<QLabel *>("label_6")->text(), "5. Press the \"OK\" button to start calibration.");
}

} // namespace
