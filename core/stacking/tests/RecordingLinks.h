/*
 * Lets tests run the link-check thread without hardware and look afterwards at which hooks ran, in
 * what order and for which device.
 */
#pragma once
// A link-check family that records its hooks' calls and reports each device's index as the code
// on its first input.

#include "core/stacking/StackLinkThread.h"

#include <mutex>
#include <string>
#include <vector>

class RecordingLinks final : public StackLinkThread
{
public:
    // Stops the thread here, while the hooks and the log it uses still exist.
    ~RecordingLinks() override { stopAndWait(); }
    std::vector<std::string> calls() const
    {
        // The thread may be appending while a test reads, so the test gets a copy.
        std::lock_guard<std::mutex> l(m);
        return log;
    }

protected:
    void beginCheck(const std::vector<int> &devices) override
    {
        for (int d : devices)
            note("start " + std::to_string(d));
    }
    bool readLink(size_t, int d, StackLinkWords &out) override
    {
        note("read " + std::to_string(d));
        out = StackLinkWords();
        // Makes reported() true; the index in word 2 then comes back through firstInput().
        out.words[1] = 1;
        out.words[2] = uint32_t(d);
        return true;
    }
    void endCheck(const std::vector<int> &devices) override
    {
        for (int d : devices)
            note("end " + std::to_string(d));
    }

private:
    void note(const std::string &s)
    {
        std::lock_guard<std::mutex> l(m);
        log.push_back(s);
    }
    mutable std::mutex m;
    std::vector<std::string> log;
};
