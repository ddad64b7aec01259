/*
 * Turns a group of captured channels into a list of bus values and sample positions. A run loads
 * the shared table, asks the host's data check, clears the record stores and then walks the chosen
 * range change by change. The publishing step hands those stores to the host and reads the outcome
 * the run left in m_outcome, so it has to come after the run.
 */
#include "plugins/dec_text_table/VoCvtTxtTab.h"

#include "plugins/dec_text_table/CvtBusTable.h"
#include "plugins/dec_text_table/CvtTxtTabSettings.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

namespace {

// Choices 1 to 6 name a capture mark; 0 and anything above 6 fall back to the capture's edge,
// which is sample 0 for a start and the capture end for an end.
int64_t choicePosition(const _PLUGINCFG *cfg, uint32_t choice, bool end)
{
    if (choice == 0 || choice > 6)
        return end ? CaptureEnd(cfg) : 0;
    return CaptureMark(cfg, choice);
}

} // namespace

// The two marks may lie in either order, so they are swapped where needed and the caller gets
// first <= last.
void VoCvtTxtTab::Range(const _PLUGINCFG *cfg, int64_t *first, int64_t *last)
{
    *first = choicePosition(cfg, BusText::StartChoice(cfg), false);
    *last = choicePosition(cfg, BusText::EndChoice(cfg), true);
    if (*first >= *last)
        std::swap(*first, *last);
}

bool VoCvtTxtTab::RunDecode(_PLUGINCFG *cfg)
{
    // Set before the load so that an early return reports a missing table, not the previous run's
    // outcome.
    m_outcome = kNoTable;
    if (SharedBusTable().Load(CvtBusTable::PathInDataFolder()) != 1)
        return false;
    if (cfg->pfnDataCheck && (cfg->pfnDataCheck(this, cfg, 1) & 1)) {
        m_outcome = kRefused;
        return false;
    }
    ResetStores();
    // Defaults go only into a block without the mark; settings already stored there are kept.
    if (!BusText::Marked(cfg))
        BusText::WriteDefaultWords(cfg);
    decode(cfg);
    m_outcome = kDecoded;
    return true;
}

int64_t VoCvtTxtTab::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    if (!decoded)
        return m_outcome == kRefused ? -1 : 0;
    // The closing record is left out of the count: a group without channels publishes that one
    // record and returns 0.
    return Positions().Count() - 1;
}

bool VoCvtTxtTab::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    return records != 0 && cfg->szReportName[0] != 0;
}

void VoCvtTxtTab::decode(_PLUGINCFG *cfg)
{
    const CvtBusTable &table = SharedBusTable();
    const int g = BusText::Group(cfg);
    const BusGroup &group = table.Group(g);
    const int64_t gap = table.GapSamples(g, cfg->u64SampleRate);
    // At most 16 channels, the size of the bits array below.
    const int count = std::clamp(group.channelCount, 0, 16);
    cfg->dwInputCount = uint32_t(count);
    for (int i = 0; i < count; ++i)
        cfg->iChannelMap[i] = group.channels[size_t(i)];

    int64_t first = 0, last = 0;
    Range(cfg, &first, &last);
    SampleCursor cursor;
    cursor.Init(cfg, first, last);
    cursor.ClearChannels();
    ChangeBit bits[16];
    for (int i = 0; i < count; ++i) {
        cursor.AddChannel(group.channels[size_t(i)]);
        bits[i] = ChangeBit(group.channels[size_t(i)]);
    }
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    // Channels that follow one another in the low half of the sample word (the usual bus) give
    // their value with one shift.
    const int32_t base = count > 0 ? group.channels[0] : 0;
    bool consecutive = count > 0 && base >= 0 && base + count <= 64;
    // Channels 3,1,0,6 fail at i = 1, since 1 is not 3 + 1, and are then gathered bit by bit.
    for (int i = 1; i < count && consecutive; ++i)
        consecutive = group.channels[size_t(i)] == base + i;
    const uint32_t mask = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;

    // The bus as it stands at the range start: the value of the first record.
    int64_t previous = first, recorded = first;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= uint32_t(SampleCursor::Bit(word, group.channels[size_t(i)])) << i;
    ProgressGate progress = ProgressGate::Pass(cfg, first, last, 0);
    CursorChange batch[128];
    // A batch's records go to the stores as one run each.
    uint32_t runCodes[128];
    // A change adds at most one record, so a batch of 128 cannot overfill the run as long as it is
    // flushed after each batch.
    int64_t runPositions[128];
    int run = 0;
    auto flush = [&]() {
        Codes().AppendEach(runCodes, run);
        Positions().AppendEach(runPositions, run);
        run = 0;
    };
    if (count > 0) {
        for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
            for (int c = 0; c < n; ++c) {
                const int64_t k = batch[c].position;
                if (!progress.Step(k)) {
                    flush();
                    return; // stopped: no closing record
                }
                uint32_t now = 0;
                if (consecutive) {
                    now = uint32_t(batch[c].low >> base) & mask;
                } else {
                    for (int i = 0; i < count; ++i)
                        now |= uint32_t(bits[i].In(batch[c])) << i;
                }
                // The distance counts from the change that triggered the last record, not from the
                // previous change. With a gap of 10 and changes at 100, 103 and 300, the one at
                // 100 records the start value, 103 is absorbed, and 300 records the value that
                // began at 103.
                if (k - recorded > gap) {
                    runCodes[run] = value;
                    runPositions[run++] = previous;
                    recorded = k;
                }
                // Updated only after the test above, which records the value that held before this
                // change.
                value = now;
                previous = k;
            }
            flush();
        }
    }
    // The closing record: the value the bus settled on at its last change.
    AddRecord(value, previous);
}
