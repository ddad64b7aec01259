#pragma once
// The start of a program whose instruments are all simulated (JX_SIM_ANALYSER, JX_SIM_SCOPE).
// Before its window shows, a program talks to its instruments with pauses sized for real
// hardware: a second after each re-enumeration, up to a second for each configuration image a
// controller takes in, two and a half seconds before each store read. A simulated controller has
// done its work when the request returns, so those pauses only keep the user waiting: from the
// construction of this object until the watched window first shows, waits on the USB clock pass
// at once, on every thread. Its time runs on as the real clock's, so that a time-out measured on
// it still means what it says. Then the clock before it returns; captures are paced as before.
#include <QObject>

class QWidget;

namespace jxusb {
class Clock;
}

class SimulatedStartup : public QObject
{
public:
    SimulatedStartup();
    ~SimulatedStartup() override;   // the real clock again, if the window never showed

    // Ends the start-up when `window` is first shown.
    void endWhenShown(QWidget *window);
    // Ends it now: the USB clock's waits take their time again.
    void end();
    bool running() const { return m_running; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    jxusb::Clock *m_replaced;   // the USB clock before the start-up, back after it
    bool m_running = true;
};
