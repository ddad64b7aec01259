#pragma once
// The control face of the stand-in "acqlinkx" run time: a test library that exports the entry
// points the program binds (plus the variant's Init and Close), records every call as text and
// answers from a script. Tests reach these functions by loading the same library file
// (AcqlinkxStandIn below), so that they share its state with the program's binding.
//
// Answers: every entry point returns its scripted result (0 unless scripted). Keys pick the
// answer: the slot for slot functions, the type for paGetInfo, 100 x index + item for
// paDevGetModelInfo, the row for paQueryDemoModel, -1 where nothing else fits; an answer
// scripted under the key -1 serves every key. Out buffers are filled from scripted bytes
// (paGetInfo, paDevGetModelInfo, paQueryDemoModel's name, laReadFWInfo and the read functions),
// at most as many bytes as the call says its buffer holds where it says so (16 for
// paQueryDemoModel's name, the most the run time writes there).

#include <cstdint>

extern "C" {
typedef void (*AcqlinkxReset)(void);
typedef void (*AcqlinkxSetResult)(const char *name, int32_t key, int64_t result);
typedef void (*AcqlinkxSetBytes)(const char *name, int32_t key, const void *bytes, int32_t length);
typedef int32_t (*AcqlinkxCallCount)(void);
// Copies call i ("paConnectDev(0,1,4)") into text; its length, -1 past the last call.
typedef int32_t (*AcqlinkxCall)(int32_t i, char *text, int32_t size);
// Queues an answer used once (in order, before the fixed bytes) for an out buffer: for
// paReadQueueData (key: the slot) each queued block is handed out by one call.
typedef void (*AcqlinkxQueueBytes)(const char *name, int32_t key, const void *bytes, int32_t length);
typedef int32_t (*AcqlinkxQueuedCount)(const char *name, int32_t key);
// Polled entry points can be left out of the record (on = 1).
typedef void (*AcqlinkxSetQuiet)(const char *name, int32_t on);
}

#ifdef __cplusplus
#include <string>
#include <vector>

// The stand-in's file, built for the tests (libacqlinkx.so in a folder of its own).
std::string AcqlinkxStandInPath();

// The stand-in loaded by path (the loader's copy, when it has loaded it, is the same one).
class AcqlinkxStandIn
{
public:
    AcqlinkxStandIn();
    ~AcqlinkxStandIn();
    AcqlinkxStandIn(const AcqlinkxStandIn &) = delete;
    AcqlinkxStandIn &operator=(const AcqlinkxStandIn &) = delete;

    bool loaded() const { return reset != nullptr; }
    // The folder it sits in, for the loader's library folder.
    std::string folder() const;
    std::vector<std::string> calls() const;
    // The calls of one entry point, in order.
    std::vector<std::string> callsOf(const std::string &name) const;

    AcqlinkxReset reset = nullptr;
    AcqlinkxSetResult setResult = nullptr;
    AcqlinkxSetBytes setBytes = nullptr;
    AcqlinkxCallCount callCount = nullptr;
    AcqlinkxCall call = nullptr;
    AcqlinkxQueueBytes queueBytes = nullptr;
    AcqlinkxQueuedCount queuedCount = nullptr;
    AcqlinkxSetQuiet setQuiet = nullptr;

private:
    void *handle_ = nullptr;
};
#endif
