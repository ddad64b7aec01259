#pragma once
// The queue the CBUS decoder holds its newest records in: appended at the back, handed to the
// stores from the front, now and then taken back from the back. One array whose room stays from
// one decode to the next, so that the per-edge hand-over allocates nothing (a deque allocates and
// frees a block every few hundred records).

#include <cstddef>
#include <vector>

namespace Cbus {

template <typename T>
class HeldQueue
{
public:
    size_t size() const { return m_items.size() - m_head; }
    bool empty() const { return m_items.size() == m_head; }
    void clear()
    {
        m_items.clear();
        m_head = 0;
    }
    void push_back(T value) { m_items.push_back(value); }
    void pop_back() { m_items.pop_back(); }
    T front() const { return m_items[m_head]; }
    void pop_front()
    {
        // The taken front is dropped from the array once it outweighs what is still held.
        if (++m_head >= kCompactAt && 2 * m_head >= m_items.size()) {
            m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_head));
            m_head = 0;
        }
    }
    T operator[](size_t i) const { return m_items[m_head + i]; }
    const T *begin() const { return m_items.data() + m_head; }
    const T *end() const { return m_items.data() + m_items.size(); }

private:
    static constexpr size_t kCompactAt = 256;

    std::vector<T> m_items;
    size_t m_head = 0; // the front's index
};

} // namespace Cbus
