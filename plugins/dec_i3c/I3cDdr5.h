#pragma once
// The DDR5 sideband register lines of the MIPI I3C report: the addressed SPD hub, thermal sensor
// or PMIC named by the device-type bits of its address, each byte written or read explained as a
// register access.

#include "plugins/framework/engines/i3c/I3cAnalysis.h"

#include <string>

namespace i3c {

int GetDdr5DeviceClass(int address);
// The field text of a register value (empty where the register has none).
std::string FormatHubRegisterField(int r, int b);
std::string FormatPmicRegisterField(int r, int b);

class Ddr5RegisterLines : public Ddr5Lines
{
public:
    explicit Ddr5RegisterLines(cJxI3CAnalysis *analysis) : m_analysis(analysis) {}
    void Reset() override;
    void Address(int address, int rnw, char *suffix, size_t size) override;
    void Release() override { m_device = false; }
    bool Byte(int byte, int64_t position, ReportOut &out) override;

    static std::string RegisterNameLine(int r, int page, int cls);
    static std::string RegisterValueLine(int b, int r, int cls);
    static std::string RegisterBlockLabel(int u, int n, int page);

private:
    cJxI3CAnalysis *m_analysis;
    bool m_device = false;
    bool m_read = false;
    int m_pointer = -1;
    int m_counter = 0;
    int m_class = 0;
    int m_page = 0;
    std::string m_block;
};

} // namespace i3c
