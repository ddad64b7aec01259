// The MIPI I3C plug-in on the generic export layer: identity, quick set, channel names, the
// analysis and report runs over the shared I3C frame decoder with this plug-in's DDR5 register
// lines, ClearDataArray and the SDK layer's exports.
#include "plugins/dec_i3c/I3cDdr5.h"
#include "plugins/dec_i3c/I3cDlg.h"
#include "plugins/dec_i3c/I3cSettings.h"
#include "plugins/framework/engines/i3c/I3cAnalysis.h"
#include "plugins/framework/engines/i3c/I3cLayerExports.h"
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/sdk/DaziSdk.h"
#include "plugins/framework/sdk/SdkReport.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace i3c;

namespace {

// Report column widths after the clock column, ended by 0.
int32_t g_widths[7] = {50, 180, 180, 180, 240, 720, 0};

const char *const kSdkFields[6] = {"S/Sr", "Address", "Command", "Data", "Error", "Information"};

// The decoder of this plug-in: the shared frame decoder with the DDR5 register lines.
class I3cDecoder : public cJxI3CAnalysis
{
public:
    I3cDecoder() : m_ddr5(this) { SetDdr5Lines(&m_ddr5); }

private:
    Ddr5RegisterLines m_ddr5;
};

I3cDecoder *&decoderSlot()
{
    static I3cDecoder *d = nullptr;
    return d;
}

// The module's one decoder, made at the first export that needs it; ClearDataArray before any
// decode finds none.
I3cDecoder &decoder()
{
    I3cDecoder *&d = decoderSlot();
    if (!d) {
        static std::unique_ptr<I3cDecoder> owner(new I3cDecoder);
        d = owner.get();
    }
    return *d;
}

// An SDK host's report: each report line becomes one record line whose six fields hold the first
// eight bytes of the six column texts.
class SdkOut : public ReportOut
{
public:
    explicit SdkOut(SdkReport &report) : m_report(report) {}
    void Clock(int64_t position) override
    {
        m_clock = position;
        m_dirty = true;
    }
    void Column(int column, const char *text) override
    {
        if (column < 0 || column >= 6)
            return;
        m_text[column] = text ? text : "";
        m_dirty = true;
    }
    void Flush() override
    {
        if (!m_dirty)
            return;
        m_report.SetTimestamp(m_clock);
        for (int k = 0; k < 6; ++k) {
            uint64_t v = 0;
            for (size_t b = 0; b < 8 && b < m_text[k].size(); ++b)
                v |= uint64_t(uint8_t(m_text[k][b])) << (8 * b);
            m_report.PutField(k, v);
            m_text[k].clear();
        }
        m_report.CommitLine();
        m_dirty = false;
    }

private:
    SdkReport &m_report;
    int64_t m_clock = 0;
    bool m_dirty = false;
    std::string m_text[6];
};

} // namespace

JX_I3C_LAYER_IDENTITY("I3C", "MIPI I3C", g_widths)
JX_I3C_LAYER_EXPORTS(decoder)

void DecoderDefaults(PluginSettingsV2 *settings) { ApplyI3cDefaults(settings); }

int32_t DecoderAnalysis(PluginSettingsV2 *settings, int64_t **positions, uint32_t **codes)
{
    I3cDecoder &d = decoder();
    d.Codes().Reset();
    d.Positions().Reset();
    if (!d.Decode(*settings)) {
        d.Codes().Reset();
        d.Positions().Reset();
        d.Codes().Append(1);
        d.Positions().Append(std::max<int64_t>(cJxI3CAnalysis::RangeStart(*settings), 0));
    }
    d.Positions().Finish();
    d.Codes().Finish();
    *positions = d.Positions().View();
    *codes = d.Codes().View();
    if (!*positions || !*codes)
        return 0;
    return int32_t(d.Positions().Count());
}

void DecoderReport(PluginSettingsV2 *settings, const int64_t *, const uint32_t *, int32_t n)
{
    I3cDecoder &d = decoder();
    d.UseSettings(*settings);
    if (settings->dwFlags & kCfgNoReport) {
        // An SDK host reads its report back through the daziSDKRdRPT exports.
        if (d.Codes().Count() == 0)
            return;
        SdkReport report;
        if (!report.Open(nullptr, n))
            return;
        char folder[261] = {};
        if (!GetMsgInfo(0, folder))
            folder[0] = 0;
        folder[260] = 0;
        report.SetFolder(folder);
        report.SetDecoderName("I3C");
        for (int k = 0; k < 6; ++k) {
            report.SetFieldName(k, kSdkFields[k]);
            report.SetFieldDataSize(k, 8);
        }
        SdkOut out(report);
        d.WalkReport(out);
        report.Close();
        return;
    }
    d.ReportKept().reset();
    if (!FwReportOpen(n, true))
        return;
    d.BuildReport();
    d.ReportKept() = FwReportFinish();
}

bool DecoderReportColumns(PluginSettingsV2 *, char *text)
{
    std::strcpy(text, "S / Sr,Address (h),Command,Data (h),Error,Information");
    return true;
}

void DecoderConfigDialog(PluginSettingsV2 *settings) { RunI3cDialog(settings); }

JX_EXPORT_LAYER_PLUGIN()
JX_DAZI_SDK_EXPORTS(GetPluginInfo)

JX_PLUGIN_EXPORT void ClearDataArray()
{
    GuardedExportVoid([] {
        if (I3cDecoder *d = decoderSlot()) {
            d->Codes().Release();
            d->Positions().Release();
        }
    });
}
