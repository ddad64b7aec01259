#pragma once
// The DALI module's reader of the capture words: the instrument hands one word per received byte
// of the DALI line (with an end mark on the frame's last word and a 2-bit error code). The reader
// collects a frame's bytes, takes one byte as a backward frame (an answer, explained against the
// query that asked for it), two as a forward frame and three as a DALI-2 24-bit frame, and lists
// each finished frame at once as one record of five texts, counting it in the statistics.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cDALIStat;

// The fields of one capture word (targets of the word layout).
struct DALIWordFields
{
    uint32_t endA = 0;      // bit 8
    uint32_t endB = 0;      // bit 9: the same meaning as bit 8
    uint32_t byte = 0;      // bits 7..0
    uint32_t present = 0;   // bit 10: the word carries a received byte
    uint32_t error = 0;     // bits 12..11
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace DALIWord {
constexpr uint32_t kEndA = 1u << 8, kEndB = 1u << 9, kPresent = 1u << 10;
inline uint32_t Byte(uint8_t value) { return kPresent | value; }
inline uint32_t Error(uint32_t code) { return (code & 3u) << 11; }
} // namespace DALIWord

class cPADALI_FWData : public cPAFWData
{
public:
    // Row colours of the records (the low four bits of the status byte).
    static constexpr uint8_t kBackward = 8, kAddressed = 9, kAttention = 6, kSpecial = 13;
    // The time-out: a frame left open this many gap units (ten bit periods each) is closed.
    static constexpr uint64_t kTimeoutGaps = 102;

    cPADALI_FWData(PAProtocolSession *session, int columnCount);
    ~cPADALI_FWData() override;

    // Always true; a finished frame is listed here.
    bool ParseWord() override;
    void EmitRecord() override {}

    // The start of a capture (phase 3 of the run slot).
    void BeginCapture(int64_t length, bool flag);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // Bits low..high of value shifted down; low 31 with high 0 the whole value; a negative bound
    // gives -1; bounds in the wrong order are swapped.
    static int32_t ExtractBits(uint32_t value, int32_t low, int32_t high);
    // The Description of a backward frame answering command number command (0-299) with byte;
    // argument is the last forward frame's argument, which the "Res = " line shows.
    static QString DescribeResponse(int32_t command, uint8_t byte, int32_t argument = 0);

    DALIWordFields m_w;
    uint32_t m_uLevel = 0;   // bits 27..13; the decoder does not read them

    uint64_t GapUnit() const { return m_u64Gap; }
    int32_t LastCommand() const { return m_iLastCommand; }
    int ColumnCount() const { return m_iColumns; }

private:
    cDALIStat *Stat() const;
    void endFrame();
    void backward();
    void forward();
    void frame24();
    void finish(struct PAReportRecord &r);

    int m_iColumns;
    int32_t m_iCount = 0;
    uint64_t m_u64Start = 0;
    uint64_t m_u64LastByte = 0;       // time of the open frame's latest byte
    int32_t m_iFirst = 0;
    uint8_t m_u8Second = 0;
    int32_t m_iThird = 0;
    QString m_raw;
    QString m_errorText;
    bool m_bEmitted = false;          // a frame has been listed in this capture
    uint64_t m_u64LastEmitted = 0;
    int32_t m_iLastCommand = 0;
    int32_t m_iLastArgument = 0;      // the last forward frame's second byte
    uint64_t m_u64LastEnd = 0;
    uint64_t m_u64Gap = 0;
};
