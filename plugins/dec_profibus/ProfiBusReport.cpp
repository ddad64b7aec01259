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
#include <cstring>
#include <string>

using namespace ProfiBus;

namespace {

// The first ten values double as indices into kPairColours in writeReport, so both lists must keep
// the same order. The information and error pairs follow them and are set separately.
enum Pair { kSdPair, kLePair, kDaPair, kSaPair, kFcPair, kDsapPair, kSsapPair, kDuPair, kFcsPair, kEdPair,
            kInformationPair, kErrorPair };
// Red sits in the low byte of these colour values.
constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF;

// Null means the code has no name here. Callers rely on that to leave the information blank or to
// omit the "(Request)" suffix.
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
    // 0x4D has bit 6 set and low digit 13, giving "SRD high"; 0x08 has it clear and gives response
    // 8. Bits 4, 5 and 7 do not affect the name.
    return (fc & 0x40) ? requestName(fc & 0xF) : responseName(fc & 0xF);
}

std::string rateText(double rate)
{
    char text[96];
    // Both limits are exclusive: 1500000 gives "1.50 MHz", while exactly 1000000 gives "1000.00
    // KHz". The last branch checks the range before its cast because converting a NaN or an
    // out-of-range double to an integer is undefined; such a rate prints as 0.
    if (rate > 1000000)
        std::snprintf(text, sizeof text, "Start Delimiter; Baud Rate: %.2f MHz", rate / 1000000);
    else if (rate > 1000)
        std::snprintf(text, sizeof text, "Start Delimiter; Baud Rate: %.2f KHz", rate / 1000);
    else
        std::snprintf(text, sizeof text, "Start Delimiter; Baud Rate: %lld Hz",
                      (long long)(rate > -9.2e18 && rate < 9.2e18 ? rate : 0));
    return text;
}

// Each result is a printf pattern with exactly one %s, which writeReport fills with the byte's
// text. The default also serves the byte values that are no delimiter, since the table is built
// for all 256.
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
    // With no records the report is just its header, unless u64Continue is set: records may then
    // still be arriving, and the walk below asks for the count through a callback.
    if (Codes().Count() == 0 && cfg->u64Continue == 0)
        return;

    const std::string rate = rateText(m_format.baud);
    // The texts of every byte, made once a report: the byte alone, each field's column text and
    // the length's information.
    enum Field { kSdField, kLeField, kDaField, kSaField, kFcField, kDuField, kFcsField, kEdField, kFields };
    static const char *const kFieldPatterns[kFields] = {nullptr,    "LE (%s)",  "DA (%s)",  "SA (%s)",
                                                        "FC (%s)",  "DU (%s)",  "FCS (%s)", "ED (%s)"};
    std::string byteText[256], fieldText[kFields][256], lengthText[256];
    for (int v = 0; v < 256; ++v) {
        byteText[v] = ByteText(cfg, uint32_t(v));
        char text[64];
        for (int f = 0; f < kFields; ++f) {
            std::snprintf(text, sizeof text, f == kSdField ? sdName(uint32_t(v)) : kFieldPatterns[f], byteText[v].c_str());
            fieldText[f][v] = text;
        }
        lengthText[v] = "Datalen " + byteText[v];
    }
    const std::string unknown = "Unknown (--)";
    // The report's state of the frame in progress.
    bool inFrame = false, sd2 = false, rateShown = false;
    uint32_t da = 0, sa = 0, fc = 0, duSum = 0, le = 0;
    int sd2Bytes = 0;
    // Runs at an end delimiter and at an unknown character, so that the next start delimiter
    // counts as the start of a new telegram.
    const auto endFrame = [&] {
        inFrame = sd2 = false;
        da = sa = 0;
        sd2Bytes = 0;
    };
    uint32_t previous = 0; // the byte of the record before
    std::string address;
    ProgressGate progress = ProgressGate::Pass(cfg, m_range.start, m_range.end, 1);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t c) {
        const int64_t at = Positions().Get(c);
        if (!progress.Step(at))
            return false;
        const uint32_t code = Codes().Get(c);
        const uint32_t byte = code & 0xFF;
        // Gap records write no line, but their low byte still becomes the previous byte.
        if (code == kGapRecord) {
            previous = byte;
            return true;
        }
        const std::string *column0 = nullptr;
        const char *info = "";
        size_t infoLength = 0;
        // Only the pointer is kept until the line is written, so the text must outlive this
        // branch. That is why the rate, length and address strings are declared outside the record
        // callback; a temporary string would leave the pointer dangling.
        const auto say = [&](const char *text) {
            info = text;
            infoLength = std::strlen(text);
        };
        const auto sayText = [&](const std::string &text) {
            info = text.data();
            infoLength = text.size();
        };
        int pair0 = kSdPair, pair1 = kInformationPair;
        // Comes before the field bits so that a bad character is never summed or counted as a
        // field. If several error bits are set, the first in this chain names the line.
        if (code & kUnknownBit) {
            column0 = &unknown;
            pair0 = pair1 = kErrorPair;
            say((code & kNotEndBit)        ? "Can NOT Identify the Packet!"
                : (code & kStopErrorBit)   ? "Error End Bit!"
                : (code & kParityErrorBit) ? "Error Parity!"
                                           : "");
            endFrame();
        } else if (code & kSdBit) {
            column0 = &fieldText[kSdField][byte];
            const bool sc = (code & kScFrame) != 0;
            // An SD2 telegram repeats its delimiter after the two length bytes. The frame is
            // already open by then, so the second one gets no information text.
            if (!sc && !inFrame) {
                if (rateShown)
                    say("Start Delimiter");
                else
                    sayText(rate);
                rateShown = true;
            }
            // A short confirmation is a whole telegram in one character, so it leaves no frame
            // open.
            inFrame = !sc;
            if (byte == 0x68)
                sd2 = true;
        } else if (code & kEdBit) {
            column0 = &fieldText[kEdField][byte];
            pair0 = kEdPair;
            say("End Delimiter");
            endFrame();
        } else if (code & kFcBit) {
            column0 = &fieldText[kFcField][byte];
            pair0 = kFcPair;
            fc = byte;
            const char *function = functionName(byte);
            say(function ? function : "");
            // The length byte covers DA, SA, FC and DU, so each of those four branches counts its
            // byte. With DA, SA, FC and two data bytes the count is 5, which LE must equal.
            if (sd2)
                ++sd2Bytes;
        } else if (code & kLeBit) {
            column0 = &fieldText[kLeField][byte];
            pair0 = kLePair;
            sayText(lengthText[byte]);
            if (sd2)
                le = byte;
        } else if (code & kDaBit) {
            column0 = &fieldText[kDaField][byte];
            pair0 = kDaPair;
            da = byte;
            if (sd2)
                ++sd2Bytes;
        } else if (code & kSaBit) {
            column0 = &fieldText[kSaField][byte];
            pair0 = kSaPair;
            sa = byte;
            // The source is this byte and the destination is the record just before it, as DA
            // directly precedes SA in a telegram.
            address = "Addr " + byteText[byte] + " -> " + byteText[previous];
            // Looks one record ahead for the direction. The suffix is left out when SA is the last
            // record so far, when the next one is not a good FC byte, or when its function code
            // has no name.
            if (c + 1 < Codes().Count()) {
                const uint32_t next = Codes().Get(c + 1);
                if ((next & kFcBit) && !(next & kUnknownBit)) {
                    const uint32_t f = next & 0xFF;
                    if ((f & 0x40) && requestName(f & 0xF))
                        address += " (Request)";
                    else if (!(f & 0x40) && responseName(f & 0xF))
                        address += " (Response)";
                }
            }
            sayText(address);
            if (sd2)
                ++sd2Bytes;
        } else if (code & kDuBit) {
            column0 = &fieldText[kDuField][byte];
            pair0 = kDuPair;
            // The sum may wrap without harm, as only its low eight bits are compared.
            duSum += byte;
            if (sd2)
                ++sd2Bytes;
        } else if (code & kFcsBit) {
            column0 = &fieldText[kFcsField][byte];
            pair0 = kFcsPair;
            // The check is the sum modulo 256: DA 0x02, SA 0x01, FC 0x49 and one data byte 0xFF
            // add up to 0x14B, so 0x4B is expected.
            const uint32_t expected = (da + sa + fc + duSum) & 0xFF;
            // Cleared once the expected value is taken, so that this telegram's bytes do not enter
            // the next one's sum.
            da = sa = fc = duSum = 0;
            // The length is checked first, so a telegram failing both tests reports only the
            // length. When both hold, the information stays blank.
            if (sd2 && int(le) != sd2Bytes) {
                say("Invalid SD2 LE!");
                pair1 = kErrorPair;
            } else if (byte != expected) {
                say("Error FCS!");
                pair1 = kErrorPair;
            }
        } else {
            // A record with none of the tested bits writes no line; leaving here also ensures
            // column0 is set for the code below.
            previous = byte;
            return true;
        }
        w.SetClock(at);
        w.SetColumnColor(0, pair0);
        w.SetColumnPlain(0, column0->data(), int(column0->size()));
        w.SetColumnColor(1, pair1);
        w.SetColumnPlain(1, info, int(infoLength));
        w.FlushLine();
        previous = byte;
        return true;
    });
}
