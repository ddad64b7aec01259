#pragma once
// The PS/2 decoder (CLK and DATA of a keyboard or mouse port). Keyboard and Mouse modes follow
// the host's commands and the device's answers and group the device's unsolicited bytes into key
// and mouse packets; Other mode writes every frame element (start, data, parity, stop,
// acknowledge). Device frames are sampled on falling clock edges, host frames (announced by the
// host holding the clock low) on rising ones with the acknowledge on a falling edge.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

class ReportWriter;
class SampleCursor;

namespace Ps2 {

constexpr uint32_t kIdle = 0xf0000000u;

class PS2_Analysis : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The data folder of message type 0, for the Matlab file.
    void SetDataFolder(const std::string &folder) { m_folder = folder; }

private:
    struct ByteCollector {
        int64_t start = -1, end = -1;
        uint32_t code = 0;
        int32_t bits = 0;
        void Reset() { *this = ByteCollector(); }
    };
    enum Direction { kDeviceToHost, kHostToDevice };

    // One edge of the walk: its position, the clock and data levels after it, the time since
    // the last clock edge in samples, and whether the clock rose.
    struct Edge {
        int64_t position;
        bool rising;
        int data;
        int64_t gap;
    };
    template <typename Step>
    bool walk(SampleCursor &cursor, Step step);
    bool gapAtLeastUs(int64_t gap, uint64_t us) const;

    void FrameBitStep(int data, Direction dir, int64_t position);
    void WriteByteRecord(const ByteCollector &c);
    void DecodeKeyboard(SampleCursor &cursor);
    void DecodeMouse(SampleCursor &cursor);
    void DecodeRaw(SampleCursor &cursor);
    void RawBitStep(int data, Direction dir, int64_t position);
    void FlushKeyPacket(int scanSet);
    void FlushMousePacket(int &mouseType);

    void ReportKeyboard(ReportWriter &w);
    void ReportMouse(ReportWriter &w);
    void ReportRaw(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    std::string m_folder;
    int64_t m_first = 0, m_last = 0;
    int32_t m_clock = 0, m_data = 1;
    uint64_t m_rate = 0;
    int32_t m_state = 1, m_previous = 1, m_ones = 0, m_frameBits = 0;
    bool m_inFrame = false, m_idleWritten = false;
    ByteCollector m_collector;
    std::vector<ByteCollector> m_packet;
};

} // namespace Ps2
