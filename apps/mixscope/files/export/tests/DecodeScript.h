#pragma once
// A decode label's records given as a list; can raise a stop flag after some records, as a
// user's Cancel would in the middle of an export.

#include "apps/mixscope/files/export/ExportSource.h"

#include <vector>

namespace jx::files::testing {

class ScriptedDecode : public ExportDecodeSource
{
public:
    explicit ScriptedDecode(std::vector<ExportDecodeRecord> records, std::vector<int> channels = {})
        : m_records(std::move(records)), m_channels(std::move(channels))
    {
    }
    void Rewind() override { m_next = 0; }
    bool Next(ExportDecodeRecord &r) override
    {
        if (m_stop && m_next == m_stopAfter)
            *m_stop = true;
        if (m_next >= m_records.size())
            return false;
        r = m_records[m_next++];
        return true;
    }
    int64_t FirstTimeStamp() override { return m_records.empty() ? 0 : m_records.front().start; }
    std::vector<int> InputChannels() const override { return m_channels; }

    void StopAfter(size_t n, bool *flag)
    {
        m_stopAfter = n;
        m_stop = flag;
    }

private:
    std::vector<ExportDecodeRecord> m_records;
    std::vector<int> m_channels;
    size_t m_next = 0;
    size_t m_stopAfter = 0;
    bool *m_stop = nullptr;
};

} // namespace jx::files::testing
