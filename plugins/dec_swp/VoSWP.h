#pragma once
// The SWP decoder object: follows S1, the front end's voltage signal whose clock cells carry a 1
// in a long high time and a 0 in a short one, and S2, the UICC's current signal, a pulse while
// S1 is high for a 1. Stuffed bits are removed, start-of-frame and end-of-frame flags found on
// either line, frame bytes assembled and the frame's CRC-16/XMODEM checked.
//
// Element codes:
//   0x08000000 marker (decode start and end, an aborted frame, after an end of frame)
//   0x80000000 S1 start of frame   0x40000000 S2 start of frame   0x10000000 end of frame
//   0x20000000 + n << 8 + b  S1 frame byte b, n its number in the frame (1-255)
//   0x01000000 + n << 8 + b  S2 frame byte
//   0x04000000 + b           CRC byte; 0x100 on the first of the two, 0x00800000 on both when
//                            the check fails

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/PendingRecords.h"

#include <cstdint>
#include <vector>

class SampleCursor;

class VoSWP : public PluginDecoder
{
public:
    static constexpr uint32_t kMarker = 0x08000000, kS1Sof = 0x80000000, kS2Sof = 0x40000000,
                              kEof = 0x10000000, kS1Byte = 0x20000000, kS2Byte = 0x01000000,
                              kCrcByte = 0x04000000, kCrcFirst = 0x100, kCrcError = 0x00800000;
    // Frames of up to 255 bytes: the bytes, the two CRC bytes and the end flag, 8 bits each.
    static constexpr size_t kFrameBits = (255 + 3) * 8;

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;

    // The LLC lines of one frame (its byte codes in order, the header first) in column `column`.
    void InterpretLlcFrame(ReportWriter &w, int count, int column, const uint32_t *bytes);

private:
    // The bit period from the intervals between S1 rising edges; 0 without any.
    int64_t estimatePeriod(SampleCursor &cursor);
    void decode(SampleCursor &cursor, int64_t period);
    void add(uint32_t code, int64_t position)
    {
        m_pending.AddCode(code);
        m_pending.AddPosition(position);
    }

    void macView(ReportWriter &w, _PLUGINCFG *cfg, bool llc);

    _PLUGINCFG *m_cfg = nullptr; // the block of the current pass
    PendingRecords m_pending;    // the newest elements, held back for the CRC bytes
    int64_t m_first = 0, m_last = 0; // the decode range
    int32_t m_s1 = 0, m_s2 = 1;  // capture channels of S1 and S2
    bool m_useS2 = false;
    // The LLC state of one report pass.
    int m_window = 4;            // SHDLC window size
    int m_proposed = 0;          // the window size an RSET from S1 proposed
    bool m_rsetPending = false;
};
