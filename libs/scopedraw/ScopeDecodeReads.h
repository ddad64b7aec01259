#pragma once
// The decode rows' reads over the analysis library's decode handler, so that the draw pass can
// hand the host's handlers to the rows.

#include "libs/scopedraw/scopedraw.h"

#include <vector>

namespace scopedraw {

class ScopeDecodeReads final : public DsoDecodeReads
{
public:
    // Takes the handler's record flags as they are now (the host holds its decode lock).
    explicit ScopeDecodeReads(dso::LaDecodeHandler &handler);

    int64_t GetWaveFirstTS() const override;
    int64_t GetWaveLastTS() const override;
    bool IsDecodeProcessing() const override;
    bool IsDecodeNeedDraw() const override;
    bool GetDecodeCvtRange(int64_t from, int64_t to, uint32_t *first, uint32_t *last) override;
    bool PreCheckDecodeData() const override;
    const uint8_t *GetDecodeInfo() const override;
    int GetDecodeInfoCnt() const override;
    int64_t GetTimestamp(uint32_t record) const override;
    bool GetDecodeData(uint32_t record, DsoDecodeText *out) override;
    QString GetDecodeData_Reduced(uint32_t record) override;

private:
    dso::LaDecodeHandler &m_handler;
    std::vector<uint8_t> m_flags;
};

// The decode rows of the host's handlers: handler k takes decode item k's row (a null handler
// leaves its row empty).
void DrawHostDecoders(DsoDisplay &display, const QList<dso::LaDecodeHandler *> &handlers, WAVE_DATA *data,
                      const PAINT_SETTING &setting);

} // namespace scopedraw
