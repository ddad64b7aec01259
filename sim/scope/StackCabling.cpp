/*
 * Keeps cabling and sent codes in separate maps keyed by serial and joins them only when a status
 * is read, so connecting and sending may happen in either order. Every method holds the one mutex
 * throughout.
 */
#include "sim/scope/StackCabling.h"

namespace sim {

void StackCabling::connect(const std::string &serial, const std::string &refFrom, const std::string &trigFrom)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cables[serial] = {refFrom, trigFrom};
}

void StackCabling::disconnectAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Scopes still sending keep their entries and go on reading 1 in word 1.
    m_cables.clear();
}

void StackCabling::setSending(const std::string &serial, uint32_t ref, uint32_t trig)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sending[serial] = {ref, trig};
}

void StackCabling::stopSending(const std::string &serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sending.erase(serial);
}

std::vector<uint32_t> StackCabling::statusOf(const std::string &serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> words(8, 0);
    // A scope that isn't sending reads all zeros, whatever arrives on its inputs.
    if (!m_sending.count(serial))
        return words;
    words[1] = 1;
    const auto c = m_cables.find(serial);
    if (c == m_cables.end())
        return words;
    const auto ref = m_sending.find(c->second.ref);
    const auto trig = m_sending.find(c->second.trig);
    // A silent source reads as 0, just like a sent 0. If both cables come from a scope sending {7,
    // 9}, the words are 0, 1, 7, 9, then zeros.
    words[2] = ref != m_sending.end() ? ref->second.ref : 0;
    words[3] = trig != m_sending.end() ? trig->second.trig : 0;
    return words;
}

void StackCabling::recordValue(const std::string &serial, int64_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[serial].push_back(value);
}

std::vector<int64_t> StackCabling::values(const std::string &serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto v = m_values.find(serial);
    return v == m_values.end() ? std::vector<int64_t>() : v->second;
}

} // namespace sim
