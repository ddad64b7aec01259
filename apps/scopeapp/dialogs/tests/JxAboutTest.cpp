// The about box under an offscreen screen: the rights line's year comes from the program's
// clock, the device block is shown as given (empty with no instrument), and a picture of it.
#include "apps/scopeapp/dialogs/JxAbout.h"

#include "testing/ScriptedClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(JxAbout, YearFromTheClockAndTheDeviceBlockAsGiven)
{
    struct Case
    {
        int year;
        QString devices;
        QString shown;
    };
    const Case cases[] = {
        {2031, QString(), QString()},
        {2026, "ZS-1000 SN 42\r\n--------\r\nZS-2000 SN 7", "ZS-1000 SN 42\n--------\nZS-2000 SN 7"},
    };
    for (const Case &c : cases) {
        ScriptedClock clock;
        clock.setCurrentDateTime(QDateTime(QDate(c.year, 6, 1), QTime(12, 0)));
        QPointer<JxAbout> about = new JxAbout(c.devices);
        EXPECT_TRUE(about->lbCopyRight->text().contains(QString::number(c.year))) << about->lbCopyRight->text().toStdString();
        EXPECT_EQ(about->lbDevInfo->text(), c.shown);
        EXPECT_EQ(about->lbDevInfoTitle->text(), "Device Infomation:");
        EXPECT_EQ(about->lbVersion->text(), "Version 1.9.76");
        EXPECT_TRUE(about->lbName->text().endsWith(" (x64)"));
        about->show();
        if (!c.devices.isEmpty()) {
            QDir().mkpath(QStringLiteral(GRAB_DIR));
            EXPECT_TRUE(about->grab().save(QStringLiteral(GRAB_DIR "/about.png")));
        }
        // Close ends its life.
        QTest::mouseClick(about->bnClose, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(about.isNull());
    }
}

} // namespace
