// The SWP report in its two views: MAC, one line per frame with its payload (sixteen bytes a
// line) and CRC; LLC, the same lines followed by the interpretation of the frame's LLC header.
#include "plugins/dec_swp/SwpSettings.h"
#include "plugins/dec_swp/VoSWP.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/report/ReportRun.h"
#include "plugins/framework/report/ReportWalk.h"
#include "plugins/framework/samples/ProgressGate.h"

#include <string>
#include <vector>

using namespace Swp;

namespace {

// Column numbers, in the order in which ColumnTitles returns the titles.
constexpr int kType = 0, kPayload = 1, kCrc = 2, kInformation = 3;
// These continue after the three pairs numbered by Swp::Colour, so adding a colour there means
// moving them up.
constexpr int kPairPlain = 3, kPairError = 4;
// Limits what is kept for the LLC interpretation; bytes beyond it still appear in the payload
// text.
constexpr size_t kMaxFrameBytes = 255;

} // namespace

void VoSWP::BuildReport(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    RunReport(*this, cfg, true, [&](ReportWriter &w) { macView(w, cfg, !MacView(cfg)); });
}

// Walks the stored codes once and collects each frame's text until a line is complete. pending
// tells that a started line has not gone out yet. With llc set, the words of the frame are also
// gathered and handed to InterpretLlcFrame after its CRC.
void VoSWP::macView(ReportWriter &w, _PLUGINCFG *cfg, bool llc)
{
    for (int p = 0; p < kColourCount; ++p) {
        const int index = ColourIndex(cfg, p);
        w.SetColorPair(p, CColorPicker::GetTextColor(index), CColorPicker::GetColor(index));
    }
    w.SetColorPair(kPairPlain, CColorPicker::GetTextColor(7), CColorPicker::GetColor(7));
    w.SetColorPair(kPairError, CColorPicker::GetTextColor(14), CColorPicker::GetColor(14));
    const std::vector<std::string> titles = ColumnTitles(cfg);
    for (size_t c = 0; c < titles.size(); ++c)
        w.SetColumnName(int(c), titles[c].c_str());
    w.WriteHeader();
    w.SetColumnColor(kType, kPairPlain);
    w.SetColumnColor(kPayload, kPayloadColour);
    w.SetColumnColor(kCrc, kCrcColour);
    w.SetColumnColor(kInformation, kPairPlain);
    // Every LLC report starts from a window of 4 with no RSET pending; otherwise the result would
    // depend on the report run before it.
    if (llc) {
        m_window = 4;
        m_proposed = 0;
        m_rsetPending = false;
    }

    // All 256 byte texts are made once, so the walk below needs no number formatting.
    std::vector<std::string> byteText(256);
    for (int v = 0; v < 256; ++v) {
        char text[64];
        FormatValueDefault(cfg->dwFlags, uint32_t(v), cfg->dwRadix, 8, text, sizeof text);
        byteText[size_t(v)] = text;
    }
    // The column keeps what fits of a long payload text (ReportWriter cuts a cell to its size).
    std::string payload, crc;
    int payloadBytes = 0;
    bool pending = false;
    std::vector<uint32_t> frame;
    frame.reserve(kMaxFrameBytes);

    const int64_t n = Codes().Count();
    ProgressGate progress = ProgressGate::Records(cfg, n, 750, 1000, 1000);
    ReportWalk::ForEachRecord(cfg, 0, [&] { return Codes().Count(); }, [&](int64_t i) {
        progress.At(i);
        const uint32_t code = Codes().Get(i);
        if (code == kS1Sof || code == kS2Sof) {
            if (pending) {
                // A frame without its end of frame: its line goes out as it is.
                if (!payload.empty())
                    w.SetColumnText(kPayload, payload.c_str());
                w.FlushLine();
            }
            w.SetClock(Positions().Get(i));
            w.SetColumnText(kType, code == kS1Sof ? "S1" : "S2");
            payload.clear();
            crc.clear();
            payloadBytes = 0;
            frame.clear();
            pending = true;
        } else if ((code & 0xFF000000u) == kS1Byte || (code & 0xFF000000u) == kS2Byte) {
            // The MAC view holds a full line back until a 17th byte arrives, so the CRC can share
            // the last payload line: 16 bytes make one line, 20 bytes make lines of 16 and 4.
            if (!llc && payloadBytes == 16) {
                w.SetColumnText(kPayload, payload.c_str());
                w.FlushLine();
                payload.clear();
                payloadBytes = 0;
            }
            payload += byteText[code & 0xFF] + " ";
            ++payloadBytes;
            pending = true;
            if (llc) {
                if (frame.size() < kMaxFrameBytes)
                    frame.push_back(code);
                // The LLC view sends the line out as soon as it is full. After exactly 16 bytes
                // the CRC therefore stands on a line of its own.
                if (payloadBytes == 16) {
                    w.SetColumnText(kPayload, payload.c_str());
                    w.FlushLine();
                    payload.clear();
                    payloadBytes = 0;
                }
            }
        } else if ((code & 0xFF000000u) == kCrcByte) {
            // The CRC comes as two codes. The first one also ends the payload, so the unfinished
            // payload text is set here; the second completes the CRC text.
            if (code & kCrcFirst) {
                if (!payload.empty())
                    w.SetColumnText(kPayload, payload.c_str());
                crc = byteText[code & 0xFF];
            } else {
                crc += byteText[code & 0xFF];
                w.SetColumnText(kCrc, crc.c_str());
                if (llc) {
                    // The error colour has to be set before the flush that uses it, and the normal
                    // one restored after it for the next frame.
                    if (code & kCrcError)
                        w.SetColumnColor(kCrc, kPairError);
                    w.FlushLine();
                    w.SetColumnColor(kCrc, kCrcColour);
                    pending = false;
                    // Called after the CRC line is out, so that the interpretation stands below
                    // the frame it explains.
                    InterpretLlcFrame(w, int(frame.size()), kPayload, frame.data());
                    frame.clear();
                }
            }
            pending = true;
            // In the LLC view the line has already been written. The MAC view still waits for kEof
            // to flush it.
            if (llc && !(code & kCrcFirst))
                pending = false;
        } else if (code == kEof) {
            if (!llc) {
                w.FlushLine();
                pending = false;
            }
        }
        return true;
    });
    // The records can end inside a frame; what was collected of it still gets its line.
    if (pending) {
        if (!payload.empty())
            w.SetColumnText(kPayload, payload.c_str());
        w.FlushLine();
    }
}
