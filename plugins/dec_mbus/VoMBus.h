#pragma once
// The M-Bus decoder object: the characters of one line (Master) or two (Master and Slave),
// timed against a bit period measured on the Master line or taken from the settings, each passed
// through the telegram parser and kept as one record (MBusTelegram.h gives the code), with a gap
// marker where a line idles after a stop bit. The newest 19 records wait in a queue before they
// reach the stores, so that the first L byte can still relabel its frame's opening 68h and the
// next start bit can take the place of a gap marker. The report, with the advanced report's
// information lines, reads the stores.

#include "plugins/dec_mbus/MBusInterpret.h"
#include "plugins/dec_mbus/MBusTelegram.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;

class VoMBus : public PluginDecoder
{
public:
    // Records that wait at most in the queue before the stores.
    static constexpr int kQueued = 19;
    // The colour table: the seven colour indexes of settings word 1, then 7 and 14 (the report's
    // colour pairs 7 and 8).
    static constexpr int kColourEntries = 9;

    // False when the host's data check refused the capture (stores untouched) or a line's
    // channel is not the capture's.
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;

    int ColourEntry(int entry) const { return entry >= 0 && entry < kColourEntries ? m_colours[entry] : 0; }
    // What the last decode measured or was given (0 when it found no bit period).
    int32_t BitPeriod() const { return m_bitPeriod; }
    int32_t BaudRate() const { return m_baud; }
    // The Master polarity the last decode used (after the automatic choice).
    uint32_t MasterPolarity() const { return m_polarity[0]; }

private:
    struct Queued {
        uint32_t code;
        int64_t position;
    };
    void fillColours(const _PLUGINCFG *cfg);
    // Setup: settings, bit period, polarity; false when no character can be timed.
    bool setUp(SampleCursor &cursor);
    uint32_t detectPolarity(SampleCursor &cursor);
    void decodeLines(SampleCursor &cursor);
    void queue(uint32_t code, int64_t position);
    void promote();
    void flushQueue();
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;             // the decode range (samples)
    bool m_twoLines = false;         // Master and Slave
    int32_t m_channel[2] = {0, 1};   // capture channels of Master and Slave
    uint32_t m_polarity[2] = {0, 0}; // MBus::Polarity of each line
    bool m_msbFirst = false;
    uint32_t m_parity = 0;           // 0 none, odd values odd, other values even
    int32_t m_bitPeriod = 0;         // samples a bit
    int32_t m_baud = 0;              // bits per second
    int m_bitsPerCharacter = 10;     // start, 8 data, (parity,) stop
    int m_colours[kColourEntries] = {};
    MBus::TelegramParser m_parser;
    MBus::Interpreter m_interpreter;
    // The queue: a ring of 32 of which at most kQueued + 1 are used.
    Queued m_queue[32] = {};
    int m_head = 0, m_count = 0;
};
