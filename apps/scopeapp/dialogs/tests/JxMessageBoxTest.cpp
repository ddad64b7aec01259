// The program's message box run through the scripted modal seam: which button answers what, the
// hidden parts, the do-not-remind flag, and a picture of the box.
#include "apps/scopeapp/dialogs/JxMessageBox.h"

#include "testing/ScriptedModalDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

JxMessageBox *asBox(QDialog &dialog)
{
    return qobject_cast<JxMessageBox *>(&dialog);
}

TEST(JxMessageBoxRun, TheFirstButtonAnswersOneTheSecondAndEscapeZero)
{
    ScriptedModalDialogs dialogs;
    dialogs.actOnNextDialog([](QDialog &d) { QTest::mouseClick(asBox(d)->btnAccept, Qt::LeftButton); });
    EXPECT_EQ(ShowJxMessageBox("Decode", "Enable?", 4, "Yes", "No"), 1);
    dialogs.actOnNextDialog([](QDialog &d) { QTest::mouseClick(asBox(d)->btnReject, Qt::LeftButton); });
    EXPECT_EQ(ShowJxMessageBox("Decode", "Enable?", 4, "Yes", "No"), 0);
    dialogs.actOnNextDialog([](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(ShowJxMessageBox("Decode", "Enable?", 4, "Yes", "No"), 0);
    EXPECT_EQ(ShowJxMessageBox("Demo Mode", "no answer scripted", 1, "OK", ""), 0);
    ASSERT_EQ(dialogs.shownDialogs().size(), 4);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "JxMessageBox");
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "Decode");
}

TEST(JxMessageBoxRun, EmptyTextsHideButtonsAndTheFlagFollowsEachClick)
{
    ScriptedModalDialogs dialogs;
    bool dontShow = false;
    JxMessageBox box("Demo Mode", "Instrument not found", 1, "OK", "", nullptr, &dontShow);
    EXPECT_FALSE(box.btnAccept->isHidden());
    EXPECT_TRUE(box.btnReject->isHidden());
    EXPECT_FALSE(box.ckDontShow->isHidden());
    EXPECT_EQ(box.width(), 400);
    EXPECT_FALSE(box.lbIcon->pixmap(Qt::ReturnByValue).isNull());
    dialogs.actOnNextDialog([](QDialog &d) {
        QTest::mouseClick(asBox(d)->ckDontShow, Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(box.run(), 0);
    EXPECT_TRUE(dontShow); // kept although the box was rejected

    JxMessageBox plain("t", "x", 9, "", "Cancel");
    EXPECT_TRUE(plain.btnAccept->isHidden());
    EXPECT_TRUE(plain.ckDontShow->isHidden());
    EXPECT_TRUE(plain.lbIcon->pixmap(Qt::ReturnByValue).isNull());

    JxMessageBox shown("Error", "Calibration data corrupted, please restore calibration data back to factory "
                       "settings to solve this issue!!", 3, "OK", "Cancel");
    shown.show();
    const QString png = QDir::temp().filePath("jxmessagebox.png");
    ASSERT_TRUE(shown.grab().save(png));
}

} // namespace
