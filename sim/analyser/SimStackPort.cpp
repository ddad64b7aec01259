#include "sim/analyser/SimStackPort.h"

#include "sim/analyser/SimAnalyser.h"

namespace sim {

namespace {

// The device's port, made on first use.
std::shared_ptr<SimStackPort> portOf(SimAnalyser &device)
{
    auto lock = device.captureLock();
    std::shared_ptr<SimStackPort> &port = device.capture().stackPort;
    if (!port)
        port = std::make_shared<SimStackPort>();
    return port;
}

uint32_t arriving(const std::weak_ptr<const SimStackPort> &from, std::atomic<uint32_t> SimStackPort::*output)
{
    const std::shared_ptr<const SimStackPort> port = from.lock();
    return port ? ((*port).*output).load() : 0;
}

} // namespace

void SimStackPort::registerWritten(uint32_t reg, uint32_t value)
{
    if (reg == 1) {
        clockOut = value;
        m_hasIdentity = true;
    } else if (reg == 2) {
        triggerOut = value;
    }
}

void SimStackPort::overlayStatus(uint32_t *words) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    words[1] = m_hasIdentity ? 1 : 0;
    words[2] = arriving(m_clockFrom, &SimStackPort::clockOut);
    words[3] = arriving(m_triggerFrom, &SimStackPort::triggerOut);
}

void wireStackClock(SimAnalyser &from, SimAnalyser &to)
{
    const std::shared_ptr<SimStackPort> source = portOf(from), sink = portOf(to);
    std::lock_guard<std::mutex> lock(sink->m_mutex);
    sink->m_clockFrom = source;
}

void wireStackTrigger(SimAnalyser &from, SimAnalyser &to)
{
    const std::shared_ptr<SimStackPort> source = portOf(from), sink = portOf(to);
    std::lock_guard<std::mutex> lock(sink->m_mutex);
    sink->m_triggerFrom = source;
}

void unplugStackInputs(SimAnalyser &device)
{
    const std::shared_ptr<SimStackPort> sink = portOf(device);
    std::lock_guard<std::mutex> lock(sink->m_mutex);
    sink->m_clockFrom.reset();
    sink->m_triggerFrom.reset();
}

} // namespace sim
