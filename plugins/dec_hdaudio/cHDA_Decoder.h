#pragma once
// The HD Audio link decoder object: BCLK, SYNC, optionally RST#, and the SDO line or one to four
// SDI lines of the link between a High Definition Audio controller and its codecs.
//
// SYNC is sampled at every BCLK edge into an 8-edge history: eight high levels in a row are a
// frame sync, the pattern 1110 followed by four bits an outbound stream tag (read from SYNC
// itself). After a frame sync the data line(s) are cut into the frame's fields by a reader: the
// SDO reader takes one bit at every edge (a 40-bit command, then 8-bit samples), the SDI reader
// one bit per line at every falling edge (Valid, Unsol, reserved bits, the 32-bit response, then
// stream tag, length and samples).
//
// Record words: bits 0-15 the code (HdaSettings.h), bits 16-31 the value; a Response record is
// followed, at the same position, by the raw 32-bit response. Positions: the sample of the
// field's first bit; for SYNC events the first edge of the eight.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

class ReportWriter;

// The field reader of one direction.
class cHDA_Data
{
public:
    virtual ~cHDA_Data() = default;
    // The frame sync: the first field of a frame is read next.
    virtual void Reset() = 0;
    // One edge's bits from the change's word; true when the field completes (Value holds it).
    virtual bool PushBits(const CursorChange &c) = 0;
    // Whether the reader takes a bit at an edge that leaves BCLK at `level`.
    virtual bool TakesEdge(bool level) const = 0;
    // Whether outbound stream tags on SYNC are the reader's (SDO).
    virtual bool HasSyncTags() const = 0;
    // An outbound stream tag: sample bytes are read next.
    virtual void StartSamples() = 0;

    void SetLineCount(int n) { m_lines = n < 1 ? 1 : n > 4 ? 4 : n; }
    void SetChannels(const int32_t *channels, int n);
    int64_t FieldStart() const { return m_fieldStart; }
    void SetFieldStart(int64_t position) { m_fieldStart = position; }
    uint32_t Value() const { return m_value; }
    uint32_t State() const { return m_state; }

protected:
    int m_bits = 0;          // bits of the field read so far
    int m_payloadLength = 8; // SDO: bits of the verb payload (8 or 16)
    uint32_t m_state = 0;    // the record code of the field being read
    uint32_t m_value = 0;    // shifted in most significant bit first
    int64_t m_fieldStart = 0;
    ChangeBit m_line[4];     // the data lines, line 0 first
    int m_lines = 1;
    uint32_t m_countdown = 0; // SDI: sample bytes left of the packet
};

class cHDA_SDO : public cHDA_Data
{
public:
    void Reset() override;
    bool PushBits(const CursorChange &c) override;
    bool TakesEdge(bool) const override { return true; }
    bool HasSyncTags() const override { return true; }
    void StartSamples() override;
};

class cHDA_SDI : public cHDA_Data
{
public:
    void Reset() override;
    bool PushBits(const CursorChange &c) override;
    bool TakesEdge(bool level) const override { return !level; }
    bool HasSyncTags() const override { return false; }
    void StartSamples() override {}
};

class cHDA_Decoder : public PluginDecoder
{
public:
    // True when the decode gave records and both stores are in step. The host's stop word is
    // only read: it is the host's, and clearing it could drop a stop it has just asked for.
    bool Setup(_PLUGINCFG *cfg);
    // The edge loop: 0 when the host asked to stop (or the cursor cannot start), else 1.
    int Decode(SampleCursor &cursor);
    void WriteReport(_PLUGINCFG *cfg);

    bool RunDecode(_PLUGINCFG *cfg) override { return Setup(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // A failed decode publishes nothing.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

private:
    void buildReport(ReportWriter &w);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_sync = -1, m_bclk = -1, m_rst = -1;
    int32_t m_data[4] = {-1, -1, -1, -1};
    int64_t m_first = 0, m_last = 0;
    cHDA_Data *m_reader = nullptr; // only during a Setup
};
