/*
 * Adapts the analysis library's decode handlers to the read interface the decode rows use. Most
 * calls pass straight through to the handler, while the record flags are copied once when the
 * adapter is built. DrawHostDecoders wraps the host's handlers for the length of one render call
 * and passes the rows to the display.
 */
#include "libs/scopedraw/ScopeDecodeReads.h"

#include "libs/scopecalc/LaDecodeHandler.h"

#include <memory>
#include <vector>

namespace scopedraw {

int64_t ScopeDecodeReads::GetWaveFirstTS() const { return m_handler.GetWaveFirstTS(); }
int64_t ScopeDecodeReads::GetWaveLastTS() const { return m_handler.GetWaveLastTS(); }
bool ScopeDecodeReads::IsDecodeProcessing() const { return m_handler.IsDecodeProcessing(); }
bool ScopeDecodeReads::IsDecodeNeedDraw() const { return m_handler.IsDecodeNeedDraw(); }

bool ScopeDecodeReads::GetDecodeCvtRange(int64_t from, int64_t to, uint32_t *first, uint32_t *last)
{
    return m_handler.GetDecodeCvtRange(from, to, first, last);
}

bool ScopeDecodeReads::PreCheckDecodeData() const { return m_handler.PreCheckDecodeData(); }

// Keeps a reference to the handler, which must therefore outlive this object.
ScopeDecodeReads::ScopeDecodeReads(dso::LaDecodeHandler &handler) : m_handler(handler)
{
    // The handler keeps its flags in a list, which is not one block of bytes.
    if (const QList<DECODE_PROCESS_DATA> *flags = handler.GetDecodeInfo())
        m_flags.assign(flags->begin(), flags->end());
}

const uint8_t *ScopeDecodeReads::GetDecodeInfo() const
{
    // The pointer belongs to this object and ends with it; an empty copy gives null, matching a
    // count of 0.
    return m_flags.empty() ? nullptr : m_flags.data();
}

int ScopeDecodeReads::GetDecodeInfoCnt() const { return int(m_flags.size()); }
int64_t ScopeDecodeReads::GetTimestamp(uint32_t record) const { return m_handler.GetTimestamp(record); }

bool ScopeDecodeReads::GetDecodeData(uint32_t record, DsoDecodeText *out)
{
    LA_DECODE_DATA data;
    // On failure `out` keeps its old content.
    if (!out || !m_handler.GetDecodeData(record, data))
        return false;
    out->textColor = data.crText;
    out->fillColor = data.crFill;
    out->text = data.text;
    return true;
}

QString ScopeDecodeReads::GetDecodeData_Reduced(uint32_t record) { return m_handler.GetDecodeData_Reduced(record); }

void DrawHostDecoders(DsoDisplay &display, const QList<dso::LaDecodeHandler *> &handlers, WAVE_DATA *data,
                      const PAINT_SETTING &setting)
{
    // Owns the adapters until the render call returns, since `rows` holds only plain pointers to
    // them. A null handler still takes a place, so the later rows keep their item numbers.
    std::vector<std::unique_ptr<ScopeDecodeReads>> reads;
    QList<DsoDecodeReads *> rows;
    for (dso::LaDecodeHandler *h : handlers) {
        reads.push_back(h ? std::make_unique<ScopeDecodeReads>(*h) : nullptr);
        rows.append(reads.back().get());
    }
    display.ConvertDecodeToPixmap(rows, data, setting);
}

} // namespace scopedraw
