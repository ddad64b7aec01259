#pragma once
// The accelerometer decoder: four-wire SPI transactions to a three-axis accelerometer. Each
// transaction opens with a command byte on SDI (bit 7 read/write, bit 6 auto-increment, bits
// 5-0 the register address) and goes on with data bytes, SDI and SDO both sampled at every byte.
// Each event is two records, its kind and its value; a transaction ends with an end record at
// the last clock edge of its last whole byte. The bits come off the clocked-lane engine.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GraphicsList;
struct PluginRect;

namespace Acc {

// One sample of the curve file: 24 bytes, little-endian.
struct AccCurveSample {
    uint64_t position;
    uint32_t axis;     // 0 X, 1 Y, 2 Z
    int32_t raw;       // signed 16-bit sample
    int32_t scale;     // full scale in g in force (0 for a reserved code)
    uint32_t unused;
};
static_assert(sizeof(AccCurveSample) == 24, "the curve file's record");

// The rebuild request of the curve file: set at load and after every settings dialog, cleared by
// an Analysis that wrote a report.
extern bool CurveRebuildRequest;

class CAccMeterAnalysis : public PluginDecoder
{
public:
    ~CAccMeterAnalysis() override;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

    static const char *RegisterName(const _PLUGINCFG *cfg, uint32_t address);

    // The curve file of the last decode, made on first need; false when it cannot be written.
    bool BuildCurveFile(_PLUGINCFG *cfg, int64_t n);
    const std::string &CurveFile() const { return m_curveFile; }
    // Draws the curve view of the block's settings into the list.
    void DrawCurve(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect &rect, int64_t first, int64_t last,
                   int64_t records);

private:
    struct Pending {
        uint32_t code;
        int64_t position;
    };
    void addEvent(int64_t position, uint32_t kind, uint32_t high, uint32_t low);
    bool lastPendingIsEnd() const { return !m_pending.empty() && m_pending[m_pending.size() - 2].code == kEndKind; }
    void settle();
    void flushPending();
    bool decodeLoop(_PLUGINCFG *cfg, int64_t start, int64_t end);

    static constexpr uint32_t kEndKind = 7;
    std::vector<Pending> m_pending; // events held back: kind entry, value entry
    int32_t m_channels[4] = {0, 1, 2, 3};
    bool m_provisional = false; // the newest end record may still be withdrawn
    bool m_csHigh = false, m_sdiFalling = false, m_sdoFalling = false;
    std::string m_curveFile;
};

} // namespace Acc
