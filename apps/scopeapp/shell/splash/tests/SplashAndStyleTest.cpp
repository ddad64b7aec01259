// The splash's dots under the scripted clock, and the style's one changed hint.
#include "apps/scopeapp/shell/splash/JxSplashScreen.h"
#include "apps/scopeapp/shell/splash/myStyle.h"

#include "testing/ScriptedClock.h"

#include <QComboBox>
#include <QDir>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

QPixmap picture()
{
    QPixmap pixmap(320, 180);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

TEST(JxSplashScreenDots, WithoutATextTheDotsRunOneToFourThenNone)
{
    // The scripted clock has to exist before the splash, whose constructor already arms the first
    // tick.
    ScriptedClock clock;
    JxSplashScreen splash(picture());
    EXPECT_EQ(splash.message(), "");
    // One millisecond short of the interval, so the two checks pin the first dot to 500 ms.
    clock.advance(499);
    EXPECT_EQ(splash.dots(), 0);
    clock.advance(1);
    EXPECT_EQ(splash.message(), ".");
    // Goes on from one dot at 500 ms: the ticks at 1000, 1500 and 2000 ms give two to four dots,
    // 2500 ms gives none and 3000 ms one again.
    for (const char *text : {"..", "...", "....", "", "."}) {
        clock.advance(JxSplashScreen::kDotIntervalMs);
        EXPECT_EQ(splash.message(), QString::fromLatin1(text));
    }
}

TEST(JxSplashScreenDots, AStatusShowsAtOnceAndRestartsTheDots)
{
    ScriptedClock clock;
    JxSplashScreen splash(picture());
    clock.advance(1500); // three dots
    ASSERT_EQ(splash.dots(), 3);
    clock.advance(250);  // half-way to the fourth
    // The clock stands at 1750 ms with the old tick due at 2000 ms. The check 499 ms later would
    // see a dot if that tick were still live.
    splash.showStatus("Preparing Environment", Qt::AlignLeft | Qt::AlignBottom, Qt::black);
    EXPECT_EQ(int(Qt::AlignLeft | Qt::AlignBottom), 65);
    EXPECT_EQ(splash.message(), "Preparing Environment");
    clock.advance(499);
    EXPECT_EQ(splash.message(), "Preparing Environment");
    clock.advance(1);
    EXPECT_EQ(splash.message(), "Preparing Environment.");
    clock.advance(500);
    EXPECT_EQ(splash.message(), "Preparing Environment..");

    splash.show();
    const QString png = QDir::temp().filePath("jxsplash.png");
    EXPECT_TRUE(splash.grab().save(png));
}

TEST(JxSplashScreenDots, NoTickOutlivesTheSplash)
{
    ScriptedClock clock;
    // Held by pointer so that the splash can be destroyed while the clock still has its tick
    // pending.
    auto splash = std::make_unique<JxSplashScreen>(picture());
    splash.reset();
    clock.advance(2000); // a tick reaching a destroyed splash would crash here
    SUCCEED();
}

TEST(MyStyleHints, TheComboPopUpHintIsZeroAndEveryOtherIsFusions)
{
    myStyle style;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    QComboBox combo;
    // setStyle takes no ownership; the style is declared first and so outlives the box.
    combo.setStyle(&style);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // Fusion answers the pop-up hint with non-zero only for a box that cannot be edited.
    option.editable = false;
    EXPECT_EQ(style.styleHint(QStyle::StyleHint(25), &option, &combo), 0);
    EXPECT_NE(fusion->styleHint(QStyle::SH_ComboBox_Popup, &option, &combo), 0); // so the change shows
    for (int hint = 0; hint <= int(QStyle::SH_SpinBox_StepModifier); ++hint) {
        if (hint == 25)
            continue;
        EXPECT_EQ(style.styleHint(QStyle::StyleHint(hint), &option, &combo),
                  fusion->styleHint(QStyle::StyleHint(hint), &option, &combo))
            << hint;
    }
}

} // namespace
