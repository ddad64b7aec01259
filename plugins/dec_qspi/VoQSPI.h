#pragma once
// The QSPI decoder object: chip select, clock and 1, 2, 4 or 8 data lines, decoded by one of
// three decoders: the line decoder (modes CMD and DATA), the command/address/data decoder (mode
// CMD+ADDR, with display sync words and image restoration) and the table-driven user format.
//
// Record codes: the high nibble is the kind.
//   0xB sync word byte (first four bytes of a transaction on the sync path), bits 0-7 the byte
//   0xC address byte   0xD command byte   0xE data byte (line decoder: bits 8-27 the byte's index
//   in the transaction, saturating at 0xFFFFF)   0xF0000000 range start, transaction end (and
//   every change while CS is inactive), range end.
//   User format: kind = field index 0..14, bits 24-27 the command row, bits 8-15 the unit number
//   in the field (1 for the first), bits 0-7 the value.

#include "plugins/dec_qspi/CommandTable.h"
#include "plugins/dec_qspi/ImageSettings.h"

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChangeBatch;
class ReportWriter;
class SampleCursor;

class VoQSPI : public PluginDecoder
{
public:
    static constexpr uint32_t kEnd = 0xF0000000u;
    static constexpr uint32_t kSync = 0xB0000000u;
    static constexpr uint32_t kAddress = 0xC0000000u;
    static constexpr uint32_t kCommand = 0xD0000000u;
    static constexpr uint32_t kDataByte = 0xE0000000u;
    static constexpr uint32_t kMaxByteIndex = 0xFFFFF;

    VoQSPI();
    ~VoQSPI() override;

    bool RunDecode(_PLUGINCFG *cfg) override { return QspiDecode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override;
    // Analysis counts the records after the range start's; a failed decode still publishes.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override
    {
        PublishStores(cfg);
        return decoded ? Positions().Count() - 1 : 0;
    }

    // An outside host's report: the object is fresh, so it takes the decode range (and, for the
    // user format, the command table) from the settings first.
    void ReportRoutine(_PLUGINCFG *cfg) override;

    bool QspiDecode(_PLUGINCFG *cfg);
    const qspi::CommandTable &Table() const { return *m_table; }
    // The table the labels and the report read; the decoder of the user format refills it.
    qspi::CommandTable &Table() { return *m_table; }
    int64_t RangeStart() const { return m_rangeStart; }
    int64_t RangeEnd() const { return m_rangeEnd; }

private:
    // The sampled lines of one change: [0] CS, [1] CLK, [2 + k] line Dk.
    struct Lines {
        uint8_t bit[10] = {};
    };

    void reportStandard(ReportWriter &w);
    void reportUserFormat(ReportWriter &w);

    bool decodeLineMode();
    bool decodeCmdAddr();
    bool decodeUserFormat();

    // Cursor set-up over the watched slots; reads the first sample into `now`.
    void openCursor(SampleCursor &cursor, int watched, int read);
    void readLines(const CursorChange &c, Lines *lines) const;
    // A sampling edge of the latch setting (a value above 2 counts as both edges).
    bool sampleEdge(const Lines &before, const Lines &now) const
    {
        return (m_onRising && !before.bit[1] && now.bit[1]) || (m_onFalling && before.bit[1] && !now.bit[1]);
    }
    // Always active without CS; else at its level.
    bool csActive(const Lines &now) const { return !m_csUsed || now.bit[0] == m_csLevel; }
    void add(uint32_t code, int64_t position) { AddRecord(code, position); }
    // The user format's records of the current field are held back (the newest kHeld) so that
    // a field of negative length can hand its last ones to the next field; the rest go on.
    void holdRecord(uint32_t code, int64_t position);
    void releaseHeld();

    _PLUGINCFG *m_cfg = nullptr;                 // the block of the current call
    int64_t m_rangeStart = 0, m_rangeEnd = 0;    // decode range of the last run
    int64_t m_position = 0;                      // position of the change being processed
    int m_slotOf[10] = {};                       // sampled line -> channel-map slot (-1: none)
    int m_read = 0;                              // sampled lines that are read ([0] CS .. )
    ChangeBit m_bits[10];                        // each sampled line's bit
    bool m_onRising = true, m_onFalling = false; // the latch edges of the run
    bool m_csUsed = true;                        // CS in use
    uint8_t m_csLevel = 0;                       // CS level that means active
    std::unique_ptr<qspi::CommandTable> m_table;       // the user format's commands
    qspi::ImageSettings m_image;                       // image restoration settings of the last CMD+ADDR run

    static constexpr size_t kHeld = 32;
    std::vector<std::pair<uint32_t, int64_t>> m_held; // records of the current field, oldest first
};
