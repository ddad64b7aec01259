#pragma once
// The Matlab file of the PS/2 Other-mode report: the decoded bytes' times (seconds from the range
// start), directions ('HD'/'DH') and data ('0A'), written as three variables Octave and Matlab
// read. Problems are told on the error stream and leave the writer off or the value out.

#include <cstdint>
#include <string>
#include <vector>

namespace Ps2 {

class MatlabWriter
{
public:
    // folder: the host's data folder; the file is "<folder>/PS2_Matlab.m".
    MatlabWriter(bool enabled, const std::string &folder, int64_t rangeStart);

    void AddTime(int64_t position, int64_t sampleRate);
    void AddDirection(const std::string &text);
    void AddData(const std::string &text);
    // Writes the file (replacing one there); false when it could not be written.
    bool Write() const;

    bool Enabled() const { return m_enabled; }
    const std::string &Path() const { return m_path; }

private:
    bool m_enabled;
    int64_t m_start;
    std::string m_path;
    std::vector<double> m_times;
    std::vector<std::string> m_directions, m_data;
};

} // namespace Ps2
