#include "core/app/SimulatedStartup.h"

#include "platform/usb/UsbClock.h"

#include <QEvent>
#include <QWidget>

#include <atomic>
#include <thread>

namespace {

// The time of the clock it stands in for; a wait lets the other threads run and returns.
class InstantWaitClock : public jxusb::Clock
{
public:
    uint64_t nowMs() override { return time.load()->nowMs(); }
    void sleepMs(uint32_t) override { std::this_thread::yield(); }
    std::atomic<jxusb::Clock *> time{nullptr};
};

// One for the process: a thread that took it just before the start-up ended may still call it.
InstantWaitClock &instantWaitClock()
{
    static InstantWaitClock clock;
    return clock;
}

} // namespace

SimulatedStartup::SimulatedStartup() : m_replaced(&jxusb::usbClock())
{
    InstantWaitClock &clock = instantWaitClock();
    if (m_replaced == &clock) {
        m_running = false;   // another start-up runs already
        return;
    }
    clock.time = m_replaced;
    jxusb::setUsbClock(&clock);
}

SimulatedStartup::~SimulatedStartup()
{
    end();
}

void SimulatedStartup::endWhenShown(QWidget *window)
{
    if (!m_running || !window)
        return;
    if (window->isVisible())
        end();
    else
        window->installEventFilter(this);
}

void SimulatedStartup::end()
{
    if (!m_running)
        return;
    m_running = false;
    jxusb::setUsbClock(m_replaced);
}

bool SimulatedStartup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        watched->removeEventFilter(this);
        end();
    }
    return QObject::eventFilter(watched, event);
}
