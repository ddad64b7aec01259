#pragma once
// The start-up splash: one progress line that trailing dots (none to four, one more every 500 ms)
// keep moving while the main window builds itself. The ticks run on the program's clock, so
// tests move them without waiting.

#include <QColor>
#include <QPixmap>
#include <QSplashScreen>
#include <QString>

class JxSplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    static constexpr int kDotIntervalMs = 500;
    static constexpr int kMaxDots = 4;

    explicit JxSplashScreen(const QPixmap &pixmap);
    // The ticks stop before the splash goes.
    ~JxSplashScreen() override;

    // Shows text at once without dots; the dots start again from none, the next one 500 ms on.
    void showStatus(const QString &text, int alignment, const QColor &colour);

    int dots() const { return dotCount; }

public slots:
    // One animation step: one dot more, after four none again.
    void onTimer();

private:
    void armTimer();

    quint64 tickGeneration = 0; // a tick armed under an older generation is dropped
    bool timerRunning = false;
    QString messageText; // the progress text without dots (message() is the text shown)
    int alignment = 0;
    QColor colour;
    int dotCount = 0;
};
