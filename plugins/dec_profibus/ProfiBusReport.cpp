// The PROFIBUS report: a line per record (gap records give none), the field and its byte in
// column "Frame", and in "Information" the bit rate at the first start delimiter, the
// function-code names of FC bytes, the addresses of SA bytes and the FCS and SD2 length checks.
#include "plugins/dec_profibus/ProfiBusFrames.h"
#include "plugins/dec_profibus/ProfiBusLabels.h"
#include "plugins/dec_profibus/ProfiBusSettings.h"
#include "plugins/dec_profibus/cJxProfiBusAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <cstdio>
#include <string>

using namespace ProfiBus;

namespace {

enum Pair { kSdPair, kLePair, kDaPair, kSaPair, kFcPair, kDsapPair, kSsapPair, kDuPair, kFcsPair, kEdPair,
            kInformationPair, kErrorPair };
constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF;

const char *requestName(uint32_t code)
{
    switch (code) {
    case 4: return "SDN low (Send Data with No acknowledge)";
    case 6: return "SDN high (Send Data with No acknowledge)";
    case 7: return "Reserved/Request Diagnostic Data";
    case 9: return "Request FDL Status With Reply";
    case 12: return "SRD low (Send and Request Data with acknowledge)";
    case 13: return "SRD high (Send and Request Data with acknowledge)";
    case 14: return "Request ID With Reply";
    case 15: return "Request LSAP Status With Reply";
    default: return nullptr;
    }
}

const char *responseName(uint32_t code)
{
    switch (code) {
    case 0: return "ACK Positive";
    case 1: return "ACK Negative (FDL/FMA1/2 user error UE, interface error)";
    case 2: return "ACK Negative (No resource/memory space for Send Data (RR)";
    case 3: return "ACK Negative (No service activated (RS), SAP not activated)";
    case 8: return "Response FDL/FMA1/2 Data low and Send Data OK)";
    case 9: return "ACK Negative (No response FDL/FMA1/2 Data & Send Data OK)";
    case 10: return "Response FDL Data High and Send Data OK";
    case 12: return "Response FDL Data Low, No resource for Send Data";
    case 13: return "Response FDL Data High Resource For Send Data";
    default: return nullptr;
    }
}

// The name of an FC byte: a request's when bit 6 is set, else a response's.
const char *functionName(uint32_t fc)
{
    return (fc & 0x40) ? requestName(fc & 0xF) : responseName(fc & 0xF);
}

std::string rateText(double rate)
{
    char text[96];
    if (rate > 1000000)
        std::snprintf(text, sizeof text, "Start Delimiter; Baud Rate: %.2f MHz", rate / 1000000);
    else if (rate > 1000)
        std::snprintf(text, sizeof text, "Start Delimiter; Baud Rate: %.2f KHz", rate / 1000);
    else
        std::snprintf(text, sizeof text, "Start Delimiter; Baud Rate: %lld Hz",
                      (long long)(rate > -9.2e18 && rate < 9.2e18 ? rate : 0));
    return text;
}

const char *sdName(uint32_t byte)
{
    switch (byte) {
    case 0x10: return "SD1 (%s)";
    case 0x68: return "SD2 (%s)";
    case 0xA2: return "SD3 (%s)";
    case 0xDC: return "SD4 (%s)";
    default: return "SC (%s)";
    }
}

} // namespace

void cJxProfiBusAnalysis::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    RunReport(*this, cfg, false, [&](ReportWriter &w) { writeReport(w, cfg); });
}

void cJxProfiBusAnalysis::writeReport(ReportWriter &w, _PLUGINCFG *cfg)
{
    w.SetColumnName(0, "Frame");
    w.SetColumnName(1, "Information");
    const Colour kPairColours[10] = {kSd, kLe, kDa, kSa, kFc, kDsap, kSsap, kDu, kFcs, kEd};
    for (int p = 0; p < 10; ++p) {
        const int index = ColourIndex(cfg, kPairColours[p]);
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kInformationPair, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.SetColorPair(kErrorPair, kRed, kWhite);
    w.WriteHeader();
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;

    const std::string rate = rateText(m_format.baud);
    std::string byteText[256];
    for (int v = 0; v < 256; ++v)
        byteText[v] = ByteText(cfg, uint32_t(v));
    // The report's state of the frame in progress.
    bool inFrame = false, sd2 = false, rateShown = false;
    uint32_t da = 0, sa = 0, fc = 0, duSum = 0, le = 0;
    int sd2Bytes = 0;
    const auto endFrame = [&] {
        inFrame = sd2 = false;
        da = sa = 0;
        sd2Bytes = 0;
    };
    std::string previous;
    ProgressGate progress = ProgressGate::Pass(cfg, m_range.start, m_range.end, 1);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t c) {
        const int64_t at = Positions().Get(c);
        if (!progress.Step(at))
            return false;
        const uint32_t code = Codes().Get(c);
        const uint32_t byte = code & 0xFF;
        const std::string &text = byteText[byte];
        if (code == kGapRecord) {
            previous = text;
            return true;
        }
        char column0[64];
        std::string info;
        int pair0 = kSdPair, pair1 = kInformationPair;
        const auto name = [&](const char *pattern) { std::snprintf(column0, sizeof column0, pattern, text.c_str()); };
        if (code & kUnknownBit) {
            std::snprintf(column0, sizeof column0, "Unknown (--)");
            pair0 = pair1 = kErrorPair;
            info = (code & kNotEndBit)        ? "Can NOT Identify the Packet!"
                   : (code & kStopErrorBit)   ? "Error End Bit!"
                   : (code & kParityErrorBit) ? "Error Parity!"
                                              : "";
            endFrame();
        } else if (code & kSdBit) {
            name(sdName(byte));
            const bool sc = (code & kScFrame) != 0;
            if (!sc && !inFrame) {
                info = rateShown ? "Start Delimiter" : rate;
                rateShown = true;
            }
            inFrame = !sc;
            if (byte == 0x68)
                sd2 = true;
        } else if (code & kEdBit) {
            name("ED (%s)");
            pair0 = kEdPair;
            info = "End Delimiter";
            endFrame();
        } else if (code & kFcBit) {
            name("FC (%s)");
            pair0 = kFcPair;
            fc = byte;
            const char *function = functionName(byte);
            info = function ? function : "";
            if (sd2)
                ++sd2Bytes;
        } else if (code & kLeBit) {
            name("LE (%s)");
            pair0 = kLePair;
            info = "Datalen " + text;
            if (sd2)
                le = byte;
        } else if (code & kDaBit) {
            name("DA (%s)");
            pair0 = kDaPair;
            da = byte;
            if (sd2)
                ++sd2Bytes;
        } else if (code & kSaBit) {
            name("SA (%s)");
            pair0 = kSaPair;
            sa = byte;
            info = "Addr " + text + " -> " + previous;
            if (c + 1 < Codes().Count()) {
                const uint32_t next = Codes().Get(c + 1);
                if ((next & kFcBit) && !(next & kUnknownBit)) {
                    const uint32_t f = next & 0xFF;
                    if ((f & 0x40) && requestName(f & 0xF))
                        info += " (Request)";
                    else if (!(f & 0x40) && responseName(f & 0xF))
                        info += " (Response)";
                }
            }
            if (sd2)
                ++sd2Bytes;
        } else if (code & kDuBit) {
            name("DU (%s)");
            pair0 = kDuPair;
            duSum += byte;
            if (sd2)
                ++sd2Bytes;
        } else if (code & kFcsBit) {
            name("FCS (%s)");
            pair0 = kFcsPair;
            const uint32_t expected = (da + sa + fc + duSum) & 0xFF;
            da = sa = fc = duSum = 0;
            if (sd2 && int(le) != sd2Bytes) {
                info = "Invalid SD2 LE!";
                pair1 = kErrorPair;
            } else if (byte != expected) {
                info = "Error FCS!";
                pair1 = kErrorPair;
            }
        } else {
            previous = text;
            return true;
        }
        w.SetClock(at);
        w.SetColumnColor(0, pair0);
        w.SetColumnText(0, column0);
        w.SetColumnColor(1, pair1);
        w.SetColumnText(1, info.c_str());
        w.FlushLine();
        previous = text;
        return true;
    });
}
