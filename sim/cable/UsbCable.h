#pragma once
// The USB cable of a simulated instrument, pulled out and plugged back by a test outside the
// program that runs the instrument: a file both name. The instrument is unplugged while the file
// holds "out", plugged in otherwise (no file, or any other text). An empty path is no cable: the
// instrument stays plugged in.

#include <string>

namespace sim {

class UsbCable
{
public:
    UsbCable() = default;
    explicit UsbCable(std::string path) : m_path(std::move(path)) {}

    bool connected() const { return !m_path.empty(); }
    bool pluggedIn() const;

private:
    std::string m_path;
};

} // namespace sim
