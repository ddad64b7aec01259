/*
 * Animates trailing dots behind a status text with a chain of one-shot timers. Each armed tick
 * carries the generation current at that moment, and showStatus raises it, so a tick armed earlier
 * finds a mismatch and neither draws nor arms a successor.
 */
#include "apps/scopeapp/shell/splash/JxSplashScreen.h"

#include "core/seams/ProgramClock.h"

JxSplashScreen::JxSplashScreen(const QPixmap &pixmap) : QSplashScreen(pixmap)
{
    timerRunning = true;
    armTimer();
}

JxSplashScreen::~JxSplashScreen()
{
    timerRunning = false;
    ++tickGeneration;
}

void JxSplashScreen::armTimer()
{
    const quint64 generation = tickGeneration;
    programClock().singleShot(kDotIntervalMs, this, [this, generation] {
        if (!timerRunning || generation != tickGeneration)
            return;
        onTimer();
        armTimer();
    });
}

void JxSplashScreen::showStatus(const QString &text, int align, const QColor &color)
{
    dotCount = 0;
    messageText = text;
    alignment = align;
    colour = color;
    showMessage(messageText, alignment, colour);
    // Restart the period too, so the first dot follows the new text by a whole interval.
    ++tickGeneration;
    if (timerRunning)
        armTimer();
}

void JxSplashScreen::onTimer()
{
    ++dotCount;
    // Four dots step to five, which wraps to none, so one cycle takes five ticks.
    if (dotCount > kMaxDots)
        dotCount = 0;
    showMessage(messageText + QString(dotCount, QLatin1Char('.')), alignment, colour);
}
