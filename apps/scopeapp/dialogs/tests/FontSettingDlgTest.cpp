// The fonts in force and the Font Settings dialog under an offscreen screen, in a document
// folder of the test's own.
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/tables/SettingDefaults.h"

#include "core/settings/tests/ShellFolderFixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FontSettings : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        m_file = path("doc/Mirel/ZUV/EnvSettings.kzr");
        UserFontCache().clear();
    }
    QByteArray bytes() const
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void click(QDialog *dlg, const char *name) { QTest::mouseClick(dlg->findChild<QPushButton *>(name), Qt::LeftButton); }
    QString m_file;
};

TEST_F(FontSettings, RolesOutsideTheTableGiveArial10WithoutTheFile)
{
    QFile::remove(m_file);
    for (int role : {-1, 3}) {
        const QFont f = UserFont(role);
        EXPECT_EQ(f.family(), "Arial") << role;
        EXPECT_EQ(f.pointSize(), 10) << role;
        EXPECT_FALSE(f.bold() || f.italic()) << role;
    }
    EXPECT_FALSE(QFileInfo::exists(m_file));
    EXPECT_TRUE(UserFontCache().isEmpty());
}

TEST_F(FontSettings, EmptyFileGivesArialAndDefaultProposesCourierForReports)
{
    {
        EnvSettingsFile f;
        ASSERT_EQ(f.preparePath(m_file, 0), 0);
    }
    for (int role = 0; role < 3; ++role)
        EXPECT_EQ(UserFont(role), QFont("Arial", 10)) << role;
    QPointer<FontSettingDlg> dlg = new FontSettingDlg;
    click(dlg, "bnDefault");
    const char *families[3] = {"Arial", "Arial", "Courier"};
    for (int row = 0; row < 3; ++row) {
        // The box names the face the family resolves to here (Arial and Courier stand-ins).
        EXPECT_EQ(QFontInfo(dlg->fontBox(row)->currentFont()).family(), QFontInfo(QFont(families[row])).family()) << row;
        EXPECT_EQ(dlg->sizeBox(row)->currentText(), "10") << row;
    }
    // Cancel after Default: neither the file nor the fonts in force change.
    click(dlg, "bnCancel");
    delete dlg;
    EXPECT_EQ(bytes(), QByteArray());
    EXPECT_EQ(UserFont(2), QFont("Arial", 10));
}

TEST_F(FontSettings, SizeOutsideTheListStoresTheFirstItemAndOkNeedsNoFileRead)
{
    QFont big("Arial", 30);
    ASSERT_TRUE(SaveUserFonts({big, QFont("Arial", 12), QFont("Arial", 14)}));
    QPointer<FontSettingDlg> dlg = new FontSettingDlg;
    EXPECT_EQ(dlg->sizeBox(0)->currentText(), "6");
    EXPECT_EQ(dlg->sizeBox(1)->currentText(), "12");
    dlg->sizeBox(2)->setCurrentIndex(dlg->sizeBox(2)->findText("20"));
    click(dlg, "bnOK");
    delete dlg;
    // The fonts in force come from the cache: the file is gone and they are still there.
    QFile::remove(m_file);
    EXPECT_EQ(UserFont(0).pointSize(), 6);
    EXPECT_EQ(UserFont(1).pointSize(), 12);
    EXPECT_EQ(UserFont(2).pointSize(), 20);
    EXPECT_FALSE(QFileInfo::exists(m_file));
}

} // namespace
