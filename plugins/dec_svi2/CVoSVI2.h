#pragma once
// The SVI2 decoder: AMD's Serial VID Interface from SVC (clock), SVD (the processor's frames) and
// SVT (the regulator's telemetry), or, in the SVI1.x mode, the first generation's I2C-like frame
// on SVC and SVD. Records reach two pairs of stores: the report stream (both lines in time
// order) and the display stream (the line chosen for the waveform labels).
//
// Its settings: Svi2Settings.h.

#include "plugins/dec_svi2/Svi2Settings.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ReportWriter;
class SampleCursor;

namespace Svi2 {

// SVI2 record codes (kind in the high bits, value in the low 12).
enum : uint32_t {
    kConst = 0xD0000000u, kVdd1Sel = 0xC0000000u, kVdd2Sel = 0xB0000000u, k8thBit = 0xA0000000u, kAck = 0x80000000u,
    kPsi0 = 0x40000000u, kVid = 0x20000000u, kPsi1 = 0x10000000u, kTfn = 0x08000000u, kLeftVid = 0x04000000u,
    kLlTrim = 0x02000000u, kOffsetTrim = 0x01000000u, kSvt0 = 0x00800000u, kSvt1 = 0x00400000u,
    kVdd1Volt = 0x00200000u, kVdd1Curr = 0x00100000u, kVdd2Volt = 0x00080000u, kVdd2Curr = 0x00040000u,
    kSvtStart = 0x00020000u, kSvdStart = 0x00010000u, kSvtStop = 0x0000A000u, kSvdStop = 0x00008000u,
    kSvtUnknown = 0x00004000u, kSvdUnknown = 0x00002000u, kIdle = 0x00001000u,
};
// SVI1.x record codes (value in the low 8 bits).
enum : uint32_t {
    k1Vid = 0x80000000u, k1Const = 0x40000000u, k1Reserved = 0x20000000u, k1Vdd1 = 0x10000000u,
    k1Vdd0 = 0x08000000u, k1Vddnb = 0x04000000u, k1PsiL = 0x02000000u, k1WrRd = 0x01000000u, k1Ack = 0x00800000u,
    k1Nack = 0x00400000u, k1Start = 0x00200000u, k1Stop = 0x00100000u, k1Unknown = 0x00080000u,
};
// The colour index of row r (0 Start / Stop .. 12 VDDNB) in the layout the flags name.
int ColourOf(const _PLUGINCFG *cfg, int row);

// The label of a record: text, colour index, and false for a record without a label.
bool Svi2LabelText(const _PLUGINCFG *cfg, uint32_t code, char *text, int32_t size, int *colour);
bool Svi1LabelText(const _PLUGINCFG *cfg, uint32_t code, char *text, int32_t size, int *colour);

} // namespace Svi2

class CVoSVI2 : public PluginDecoder
{
public:
    ~CVoSVI2() override;
    // 1 when a decode ran, 0 when the host's data check refused it.
    int32_t Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg) != 0 ? 1 : 0; }
    void ReportRoutine(_PLUGINCFG *cfg) override { WriteReport(cfg); }

    // The outside host's streams: report positions 0, codes 1; display positions 3, codes 4.
    void BindHostStreams(const HostStreams *streams);
    CodeStore &ReportCodes() { return m_reportCodes; }
    PositionStore &ReportPositions() { return m_reportPositions; }

private:
    struct Item {
        uint32_t code;
        int64_t position;
    };
    struct Queue {
        std::vector<Item> items;
        size_t head = 0;
        bool Empty() const { return head == items.size(); }
        void Pop()
        {
            if (++head == items.size()) {
                items.clear();
                head = 0;
            }
        }
    };
    struct Line {
        int level = 0;
        int64_t rise = 0, fall = 0;
        bool open = false, settled = false, startArmed = true, stopArmed = false;
        bool startPending = false, stopPending = false;
        int state = 0;
        int records = 0;
        int bits = 0;
        uint32_t value = 0;
        int64_t fieldStart = 0;
    };

    bool decodeSvi2(SampleCursor &cursor);
    bool decodeSvi1(SampleCursor &cursor);
    void stepSvd(int64_t edge, int bit);
    void stepSvt(int64_t edge, int bit);
    void mergeStep();
    void svdQueue(uint32_t code, int64_t at, bool counts = true);
    void svtQueue(uint32_t code, int64_t at);
    void report(uint32_t code, int64_t at);

    void reportSvi2(ReportWriter &w);
    void reportSvi1(ReportWriter &w);
    void reportSvdField(ReportWriter &w, uint32_t code, int64_t position);
    void reportSvtField(ReportWriter &w, uint32_t code, int64_t position);
    void reportTelemetryInfo(ReportWriter &w, int frame);
    void resetRowColors(ReportWriter &w);
    // A field's text, made once a report: the radix and the flags hold for the whole report.
    template <typename Make>
    const std::string &cellText(uint32_t key, Make make)
    {
        auto found = m_cellTexts.find(key);
        if (found == m_cellTexts.end())
            found = m_cellTexts.emplace(key, make()).first;
        return found->second;
    }

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int32_t m_channels[3] = {0, 1, 2};
    bool m_showSvt = false;
    Line m_svc, m_svd, m_svt;
    Queue m_svdQueue, m_svtQueue;
    bool m_vidLowPending = false, m_thirdByteDone = false, m_ackWaiting = false;
    int m_svt1 = 0, m_svt0 = 0;
    uint32_t m_lastDisplay = 0, m_lastReport = 0;
    CodeStore m_reportCodes;
    PositionStore m_reportPositions;

    // Report latches.
    int m_tfn = 0, m_vdd1 = 0, m_vdd2 = 0, m_latchSvt1 = 0, m_latchSvt0 = 0;
    bool m_svdInvalid = false, m_svtInvalid = false;
    int64_t m_commandPosition = 0, m_votfPosition = 0;
    // The texts of the report's fields by record code (kind and value).
    std::unordered_map<uint32_t, std::string> m_cellTexts;
};
