// One offscreen picture of each settings dialog, saved for a person to look at: the Options
// dialog on both tabs and the Font Settings dialog. The pictures must not be blank.
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"

#include "core/settings/tests/ShellFolderFixture.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DialogPictures : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        QDir().mkpath(QStringLiteral(GRAB_DIR));
    }
    static void save(QWidget *w, const char *name)
    {
        w->show();
        QTest::qWait(0); // let the layouts settle; no timing is involved
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // More than one colour: the widgets were drawn.
        const QRgb first = image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; y += 7)
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixel(x, y) != first;
        EXPECT_TRUE(varied) << name;
        EXPECT_TRUE(image.save(QStringLiteral(GRAB_DIR "/%1.png").arg(QLatin1String(name))));
    }
};

TEST_F(DialogPictures, OptionsBothTabsAndFontSettings)
{
    QPointer<EnvSettingDlg> options = new EnvSettingDlg;
    save(options, "options_general");
    options->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    save(options, "options_shortcut");
    delete options;
    QPointer<FontSettingDlg> fonts = new FontSettingDlg;
    save(fonts, "font_settings");
    delete fonts;
}

} // namespace
