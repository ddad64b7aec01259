#pragma once
// Where a seam keeps its implementation in force: the real one unless a test installed its own.
// The installed pointer is atomic, as worker threads ask for the seam while tests swap it.

#include <atomic>

template <class Seam>
class SeamSlot
{
public:
    explicit SeamSlot(Seam &real) : m_real(real) {}

    Seam &get() const
    {
        Seam *installed = m_installed.load();
        return installed ? *installed : m_real;
    }
    // Not owned; nullptr restores the real one.
    void install(Seam *seam) { m_installed.store(seam); }

private:
    Seam &m_real;
    std::atomic<Seam *> m_installed{nullptr};
};
