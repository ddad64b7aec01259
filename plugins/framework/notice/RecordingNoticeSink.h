#pragma once
// The notice sink of tests: keeps every notice posted, from any thread, and puts the previous
// sink back when it goes.

#include "plugins/framework/notice/PluginNotice.h"

#include <mutex>
#include <vector>

class RecordingNoticeSink : public PluginNotice::Sink
{
public:
    RecordingNoticeSink() : m_previous(PluginNotice::Install(this)) {}
    ~RecordingNoticeSink() override { PluginNotice::Install(m_previous); }
    RecordingNoticeSink(const RecordingNoticeSink &) = delete;
    RecordingNoticeSink &operator=(const RecordingNoticeSink &) = delete;

    void Post(const PluginNotice::Notice &notice) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notices.push_back(notice);
    }
    std::vector<PluginNotice::Notice> Notices() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notices;
    }

private:
    PluginNotice::Sink *m_previous;
    mutable std::mutex m_mutex;
    std::vector<PluginNotice::Notice> m_notices;
};
