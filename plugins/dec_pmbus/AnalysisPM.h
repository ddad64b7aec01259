#pragma once
// The PMBus decoder object, on SCK and SDA (the SMBus physical layer). It walks both lines change
// by change: START, repeated START and STOP conditions, the address with its R/W bit, the
// acknowledge bits, and the command, data and PEC bytes of each transaction segment. A data
// byte's kind (command, extended-command prefix, data, PEC) is known only at the segment's end,
// so data bytes are held in the segment buffers and written there.
//
// Record codes: bits 0-7 the kind, bits 8-15 the byte, bits 16-23 a data byte's index in its
// segment (its acknowledge: the index + 1). Every record's position is where its field ends; the
// position store holds one entry more at its head (position 0, put there at the first START),
// so that code i spans positions i to i + 1.
//   0 idle   1 START   2 repeated START   3 7-bit address   4 8-bit address byte   7 read
//   8 write   9 ACK   10 NACK   11 read data   12 write data   13 command   14 extended prefix
//   (0xFE)   15 PEC right   16 PEC wrong   17 STOP   18 not recognised (never stored)
// Under Timeout Check only code 0 and clock-low durations in samples are stored, in pairs.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>
#include <vector>

namespace PMBus {

enum Kind : uint32_t {
    kIdle = 0, kStart = 1, kRepeatedStart = 2, kAddress7 = 3, kAddress8 = 4, kRead = 7, kWrite = 8, kAck = 9,
    kNack = 10, kReadData = 11, kWriteData = 12, kCommand = 13, kExtended = 14, kPecRight = 15, kPecWrong = 16,
    kStop = 17, kUnknown = 18
};

// The working buffers' sizes: a segment's data bytes and a transaction's bytes for the PEC.
constexpr int kSegmentBytes = 256;
constexpr int kTransactionBytes = 512;

} // namespace PMBus

class AnalysisPM : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override { return RunAnalysis(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }

    // False when the host's data check refused the decode or a channel cannot be read.
    bool RunAnalysis(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

    // Writes the Information text of one transaction into `text` (appended) and keeps the two
    // VOUT_MODE words (-1 when unknown) across transactions.
    static void InterpretData(uint32_t command, bool read, const uint32_t *data, int count, std::string &text,
                              int32_t &mode, int32_t &exponent);

private:
    struct SegmentEntry {
        int64_t byteEnd;
        uint32_t byteCode;
        int64_t ackEnd;
        uint32_t ackCode;
    };

    void decodeFrames(_PLUGINCFG *cfg);
    // Writes the closed entries of the segment buffers; `later`: a segment after a repeated
    // START; `stop`: the segment ended with a STOP (its last byte may be the PEC).
    void emitSegment(bool later, bool stop);
    void record(uint32_t code, int64_t position) { AddRecord(code, position); }
    void fillReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    bool m_pec = false;
    uint32_t m_dataKind = PMBus::kWriteData;
    // Segment buffers: entries stored, entries whose acknowledge closed, and the segment index of
    // entry 0 (a segment longer than the buffers is written in parts).
    SegmentEntry m_segment[PMBus::kSegmentBytes];
    int m_stored = 0;
    int m_closed = 0;
    int m_segmentBase = 0;
    // A segment written in parts, or a transaction longer than its buffer, gets no PEC verdict.
    bool m_segmentSplit = false;
    bool m_firstExtended = false; // the segment's byte 0 was the extended-command prefix
    uint32_t m_transaction[PMBus::kTransactionBytes];
    int m_transactionCount = 0;
    bool m_transactionOverflow = false;
};
