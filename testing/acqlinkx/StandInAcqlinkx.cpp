// The stand-in "acqlinkx" run time (see AcqlinkxControl.h): every entry point the program binds,
// recording its calls and answering from a script.
#include "libs/acqlink/acqlink.h"
#include "testing/acqlinkx/AcqlinkxControl.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// C linkage keeps the plain names that dlsym looks up, and default visibility exports them even if
// the library is built with hidden symbols.
#define STANDIN_CONTROL extern "C" __attribute__((visibility("default")))

namespace {

using Key = std::pair<std::string, int32_t>;

struct Script
{
    // Guards every member below. It is not recursive, so record, fill and result each lock and
    // release it on their own, and an entry point must not hold it while calling one of them.
    std::mutex mutex;
    std::vector<std::string> calls;
    // Return values, held as 64 bits and narrowed to the entry point's own type when answered.
    std::map<Key, int64_t> results;
    // Fixed answers for out buffers; they are copied, not used up, so each call gets the same
    // bytes again.
    std::map<Key, std::vector<uint8_t>> bytes;
    // Answers used once each, in order, before the fixed bytes above.
    std::map<Key, std::deque<std::vector<uint8_t>>> queued;
    // Entry points whose calls are answered but not recorded (polled ones).
    std::set<std::string> quiet;
    // The block paReadQueueData handed out last, per slot (valid until the slot's next call).
    std::map<int32_t, std::vector<uint8_t>> lastBlock;
};

// Created at the first call and shared by everything that uses this loaded library, which is how a
// test's script reaches the calls the program makes.
Script &script()
{
    static Script s;
    return s;
}

// Writes one argument in the form tests compare against. Buffers appear only as "p" or "0", since
// their addresses differ from run to run.
template <typename T>
void put(std::ostringstream &out, T value)
{
    // This test must come before the general pointer test, which would also match texts. The text
    // must not be null, so entry points pass "" instead. One-byte values go through int, or a
    // uint8_t of 1 would be written as a control character.
    if constexpr (std::is_same_v<T, const char *>)
        out << '"' << value << '"';   // texts the caller passes in
    else if constexpr (std::is_pointer_v<T>)
        out << (value ? "p" : "0");   // buffers
    else if constexpr (sizeof(T) == 1)
        out << int(value);
    else
        out << value;
}

// Adds one call to the record as text, for example paRead(0,p,64). Entry points call it before
// they answer, so a call is on record even when its answer is 0.
template <typename... A>
void record(const char *name, A... args)
{
    {
        std::lock_guard<std::mutex> lock(script().mutex);
        // Checked in a block of its own so that the lock is gone before the second one below; the
        // text is put together without holding it.
        if (!script().quiet.empty() && script().quiet.count(name))
            return;
    }
    std::ostringstream out;
    out << name << '(';
    // Counts the arguments so that a comma goes before each one but the first. The fold over the
    // comma operator runs left to right, which keeps the order of the parameters.
    int i = 0;
    ((out << (i++ ? "," : ""), put(out, args)), ...);
    out << ')';
    // Calls from several threads are listed in the order in which they reach this lock.
    std::lock_guard<std::mutex> lock(script().mutex);
    script().calls.push_back(out.str());
}

// Looks for the exact key first, then for -1, which serves every key. The iterator points into the
// shared maps, so the caller must hold the mutex for as long as it uses it.
template <typename Map>
auto find(Map &map, const char *name, int32_t key)
{
    auto it = map.find({name, key});
    // With neither key scripted this is end(), which callers must test for.
    return it != map.end() ? it : map.find({name, -1});
}

// The scripted return value, or 0. With 1 under key -1 and 0 under key 2, slot 2 gets 0 and the
// other slots get 1.
int64_t result(const char *name, int32_t key)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    auto it = find(script().results, name, key);
    return it != script().results.end() ? it->second : 0;
}

// Copies the scripted bytes into an out buffer of `capacity` bytes (-1: the call does not say).
int64_t fill(const char *name, int32_t key, void *buffer, int64_t capacity)
{
    // Leaves before the queue is touched, so a call with a null buffer does not use up a queued
    // answer.
    if (!buffer)
        return 0;
    std::lock_guard<std::mutex> lock(script().mutex);
    const std::vector<uint8_t> *answer = nullptr;
    // Owns a queued answer after it has left the queue; a pointer to the queue's front would
    // dangle once that is popped.
    std::vector<uint8_t> once;
    // A queue that has run empty stays in the map, so a slot that once had its own queue goes on
    // to the fixed bytes and not to the queue under -1.
    auto q = find(script().queued, name, key);
    if (q != script().queued.end() && !q->second.empty()) {
        // The answer is taken whole, whatever the buffer holds: of 100 queued bytes, a 64-byte
        // buffer gets the first 64 and the other 36 are gone.
        once = std::move(q->second.front());
        q->second.pop_front();
        answer = &once;
    } else {
        auto it = find(script().bytes, name, key);
        if (it == script().bytes.end())
            return 0;
        answer = &it->second;
    }
    int64_t n = int64_t(answer->size());
    // Any negative capacity means that the whole answer is copied, so the test must script no more
    // bytes than the caller's buffer can take.
    if (capacity >= 0)
        n = std::min(n, capacity);
    if (n > 0)
        std::memcpy(buffer, answer->data(), size_t(n));
    // The number of bytes copied, which the read functions return as their own result.
    return n;
}

} // namespace

// Contains the return statement, so it has to come last in an entry point, after record and fill.
// The name is turned into text and must match the one the test scripts. The cast narrows: -1
// answered as uint8_t arrives as 255.
#define ANSWER(R, name, key) return static_cast<R>(result(#name, key))

// Back to a blank script: no calls, all results 0. It also frees the blocks that paReadQueueData
// handed out, so pointers from before must no longer be used.
STANDIN_CONTROL void acqlinkx_reset(void)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    script().calls.clear();
    script().results.clear();
    script().bytes.clear();
    script().queued.clear();
    script().quiet.clear();
    script().lastBlock.clear();
}

STANDIN_CONTROL void acqlinkx_queueBytes(const char *name, int32_t key, const void *bytes, int32_t length)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    // The bytes are copied, so the caller's buffer may go at once. A length of 0 or less queues an
    // empty answer, which still counts as one and takes up one call.
    script().queued[{name, key}].emplace_back(p, p + std::max(length, 0));
}

STANDIN_CONTROL int32_t acqlinkx_queuedCount(const char *name, int32_t key)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    // Only the exact key counts here, without the fallback to -1; find, unlike [], adds no empty
    // queue for a key merely asked about.
    auto it = script().queued.find({name, key});
    return it == script().queued.end() ? 0 : int32_t(it->second.size());
}

// Affects only the record: a quiet entry point still fills buffers and returns its scripted
// result. Calls recorded earlier stay.
STANDIN_CONTROL void acqlinkx_setQuiet(const char *name, int32_t on)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    if (on)
        script().quiet.insert(name);
    else
        script().quiet.erase(name);
}

STANDIN_CONTROL void acqlinkx_setResult(const char *name, int32_t key, int64_t value)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    // A later value for the same name and key replaces the earlier one.
    script().results[{name, key}] = value;
}

STANDIN_CONTROL void acqlinkx_setBytes(const char *name, int32_t key, const void *bytes, int32_t length)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    // An empty answer is not the same as none: stored under a slot's own key, it keeps that slot
    // from falling back to the bytes under -1.
    script().bytes[{name, key}] = std::vector<uint8_t>(p, p + std::max(length, 0));
}

STANDIN_CONTROL int32_t acqlinkx_callCount(void)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    return int32_t(script().calls.size());
}

// Reads one recorded call. A text that does not fit is cut and still terminated, and the length
// returned is that of the cut text: "paRun(0)" with a size of 5 gives "paRu" and 4.
STANDIN_CONTROL int32_t acqlinkx_call(int32_t i, char *text, int32_t size)
{
    std::lock_guard<std::mutex> lock(script().mutex);
    if (i < 0 || size_t(i) >= script().calls.size() || !text || size <= 0)
        return -1;
    const std::string &c = script().calls[size_t(i)];
    const size_t n = std::min(c.size(), size_t(size - 1));
    std::memcpy(text, c.data(), n);
    text[n] = 0;
    return int32_t(n);
}

// ---- The variant's own entry points ------------------------------------------------------------
STANDIN_CONTROL void Init(int32_t value) { record("Init", value); }
// Only recorded; the script and the call record survive, so a test can still read them after the
// program has shut the library down.
STANDIN_CONTROL void Close(void) { record("Close"); }

extern "C" {

// ---- frame --------------------------------------------------------------------------------------
uint8_t paInit(void) { record("paInit"); ANSWER(uint8_t, paInit, -1); }
uint8_t paInitExt(uint64_t w) { record("paInitExt", w); ANSWER(uint8_t, paInitExt, -1); }
void paClose(void) { record("paClose"); }
void paViewerMode(uint8_t on) { record("paViewerMode", on); }
int32_t SetLang(int32_t l) { record("SetLang", l); ANSWER(int32_t, SetLang, -1); }
uint8_t paSetWatchDog(int32_t s, int32_t v) { record("paSetWatchDog", s, v); ANSWER(uint8_t, paSetWatchDog, s); }

// ---- instruments and slots -----------------------------------------------------------------------
int32_t paDevQueryCnt(void) { record("paDevQueryCnt"); ANSWER(int32_t, paDevQueryCnt, -1); }
// Scripted apart from paDevQueryCnt, so a test can let the recheck find a different number.
int32_t paDevQueryCntReChk(void) { record("paDevQueryCntReChk"); ANSWER(int32_t, paDevQueryCntReChk, -1); }
int32_t paDevQueryID(int32_t k) { record("paDevQueryID", k); ANSWER(int32_t, paDevQueryID, k); }
uint8_t paDevGetModelInfo(int32_t index, int32_t item, void *out, int32_t family)
{
    record("paDevGetModelInfo", index, item, out, family);
    // Item 3 of index 2 has the key 203, for the bytes and for the result alike. The family is
    // recorded but does not choose the answer.
    fill("paDevGetModelInfo", 100 * index + item, out, -1);
    // Bytes and result are independent: with only bytes scripted the buffer is filled, yet the
    // call returns 0.
    ANSWER(uint8_t, paDevGetModelInfo, 100 * index + item);
}
uint8_t paIsDevUsed(int32_t i) { record("paIsDevUsed", i); ANSWER(uint8_t, paIsDevUsed, i); }
uint8_t paConnectDev(int32_t s, int32_t i, int32_t f) { record("paConnectDev", s, i, f); ANSWER(uint8_t, paConnectDev, s); }
uint8_t paConnectDevLA(int32_t s, int32_t i, int32_t f) { record("paConnectDevLA", s, i, f); ANSWER(uint8_t, paConnectDevLA, s); }
uint8_t paDisConnectDev(int32_t s, uint8_t r) { record("paDisConnectDev", s, r); ANSWER(uint8_t, paDisConnectDev, s); }
// Answers what is scripted for the slot, whatever paConnectDev and paDisConnectDev were asked
// before.
int32_t paIsConnectDev(int32_t s) { record("paIsConnectDev", s); ANSWER(int32_t, paIsConnectDev, s); }
uint8_t paGetInfo(int32_t s, int32_t type, void *b)
{
    record("paGetInfo", s, type, b);
    // The key is the type, not the slot, so all slots get the same answer for a type.
    fill("paGetInfo", type, b, -1);
    ANSWER(uint8_t, paGetInfo, type);
}
// Records the first value behind the pointer, so a test sees what was set; a null pointer shows as
// 0, just like a value of 0.
uint8_t paSetInfo(int32_t s, int32_t type, int32_t *v) { record("paSetInfo", s, type, v ? *v : 0); ANSWER(uint8_t, paSetInfo, type); }
uint32_t paQueryDemoModel(int32_t row, char *name, int32_t f)
{
    record("paQueryDemoModel", row, name, f);
    fill("paQueryDemoModel", row, name, 16);   // the run time's names are at most 16 bytes
    ANSWER(uint32_t, paQueryDemoModel, row);
}
uint8_t paSetDemoModel(int32_t s, uint32_t m, int32_t f) { record("paSetDemoModel", s, m, f); ANSWER(uint8_t, paSetDemoModel, s); }

// ---- command transfer and device-level functions ----------------------------------------------------
uint8_t paSendCmd(int32_t s, int32_t c, const void *b, int32_t n) { record("paSendCmd", s, c, b, n); ANSWER(uint8_t, paSendCmd, s); }
// The out pointer is recorded but not written, so the caller's variable keeps its value.
int32_t paSystemInfo(int32_t s, int32_t *r) { record("paSystemInfo", s, r); ANSWER(int32_t, paSystemInfo, s); }
int32_t paSetUSBSuspend(void) { record("paSetUSBSuspend"); ANSWER(int32_t, paSetUSBSuspend, -1); }
void paSetZUVWorkMode(int32_t s, int32_t m) { record("paSetZUVWorkMode", s, m); }

// ---- firmware and protocol ----------------------------------------------------------------------------
uint8_t paSelectProtocol(int32_t s, uint32_t m) { record("paSelectProtocol", s, m); ANSWER(uint8_t, paSelectProtocol, s); }
// Each of the three select functions has its own name in the script, so an answer for
// paSelectProtocol does not carry over to this one.
uint8_t paSelectProtocolEx(int32_t s, uint32_t m, uint64_t r, uint8_t o) { record("paSelectProtocolEx", s, m, r, o); ANSWER(uint8_t, paSelectProtocolEx, s); }
uint8_t paSelectProtocolOC(int32_t s, uint32_t m, uint64_t r, uint8_t o, uint8_t c) { record("paSelectProtocolOC", s, m, r, o, c); ANSWER(uint8_t, paSelectProtocolOC, s); }
uint8_t paEnableDL_FW(uint8_t on) { record("paEnableDL_FW", on); ANSWER(uint8_t, paEnableDL_FW, -1); }
uint8_t CheckID(int32_t id) { record("CheckID", id); ANSWER(uint8_t, CheckID, -1); }

// ---- capture control and settings ----------------------------------------------------------------------
uint8_t paRun(int32_t s) { record("paRun", s); ANSWER(uint8_t, paRun, s); }
uint8_t paStop(int32_t s) { record("paStop", s); ANSWER(uint8_t, paStop, s); }
// Returns the number of bytes delivered, so a result scripted for paRead has no effect. With
// nothing queued or scripted it returns 0.
int32_t paRead(int32_t s, void *b, int32_t n) { record("paRead", s, b, n); return int32_t(fill("paRead", s, b, n)); }
// Only the pointer and the length are recorded; the written bytes themselves are not kept.
uint8_t paWrite(int32_t s, const void *b, int32_t n) { record("paWrite", s, b, n); ANSWER(uint8_t, paWrite, s); }
uint8_t paSetSampleRate(int32_t s, uint64_t r) { record("paSetSampleRate", s, r); ANSWER(uint8_t, paSetSampleRate, s); }
uint8_t paSetDSOSampleRate(int32_t s, uint64_t r) { record("paSetDSOSampleRate", s, r); ANSWER(uint8_t, paSetDSOSampleRate, s); }
uint8_t paSetTrigIn(int32_t s, uint8_t e) { record("paSetTrigIn", s, e); ANSWER(uint8_t, paSetTrigIn, s); }
uint8_t paSetAutoRef(int32_t s, uint8_t e) { record("paSetAutoRef", s, e); ANSWER(uint8_t, paSetAutoRef, s); }
uint8_t paSetI2CThreshold(int32_t s, int32_t a, int32_t b, int32_t c) { record("paSetI2CThreshold", s, a, b, c); ANSWER(uint8_t, paSetI2CThreshold, s); }
uint8_t paSetLAThreshold(int32_t s, int32_t v) { record("paSetLAThreshold", s, v); ANSWER(uint8_t, paSetLAThreshold, s); }
uint8_t paSetLAThresholdEx(int32_t s, int32_t mv, int32_t g) { record("paSetLAThresholdEx", s, mv, g); ANSWER(uint8_t, paSetLAThresholdEx, s); }
uint8_t paEnableExtPin(int32_t s, uint8_t e) { record("paEnableExtPin", s, e); ANSWER(uint8_t, paEnableExtPin, s); }
uint8_t paSelectExtPin(int32_t s, int32_t v) { record("paSelectExtPin", s, v); ANSWER(uint8_t, paSelectExtPin, s); }
uint8_t paEnableLAMode(int32_t s, uint8_t e) { record("paEnableLAMode", s, e); ANSWER(uint8_t, paEnableLAMode, s); }
uint8_t paEnablePureLAMode(int32_t s, uint8_t e) { record("paEnablePureLAMode", s, e); ANSWER(uint8_t, paEnablePureLAMode, s); }
uint8_t paEnableNoPAMode(int32_t s, uint8_t e) { record("paEnableNoPAMode", s, e); ANSWER(uint8_t, paEnableNoPAMode, s); }
uint8_t paEnableCompress(int32_t s, uint8_t e) { record("paEnableCompress", s, e); ANSWER(uint8_t, paEnableCompress, s); }
uint8_t paSetTimeOutValue(int32_t s, uint32_t ms) { record("paSetTimeOutValue", s, ms); ANSWER(uint8_t, paSetTimeOutValue, s); }
uint8_t paSetBlockSize(int32_t s, int32_t kb) { record("paSetBlockSize", s, kb); ANSWER(uint8_t, paSetBlockSize, s); }
uint8_t paSetChMask(int32_t s, int32_t m) { record("paSetChMask", s, m); ANSWER(uint8_t, paSetChMask, s); }
uint8_t paSetChMaskLo(int32_t s, uint64_t m) { record("paSetChMaskLo", s, m); ANSWER(uint8_t, paSetChMaskLo, s); }
uint8_t paSetChMaskHi(int32_t s, uint64_t m) { record("paSetChMaskHi", s, m); ANSWER(uint8_t, paSetChMaskHi, s); }
uint8_t paSetPassCnt(int32_t s, uint32_t p) { record("paSetPassCnt", s, p); ANSWER(uint8_t, paSetPassCnt, s); }
uint8_t paSetStateMode(int32_t s, uint8_t e, uint8_t c) { record("paSetStateMode", s, e, c); ANSWER(uint8_t, paSetStateMode, s); }
uint8_t paSetStateModeEx(int32_t s, uint8_t e, const void *o) { record("paSetStateModeEx", s, e, o); ANSWER(uint8_t, paSetStateModeEx, s); }
uint8_t paTuningParam(int32_t s, uint8_t f, const void *t) { record("paTuningParam", s, f, t); ANSWER(uint8_t, paTuningParam, s); }
uint8_t paSetVoltDetect(int32_t s, uint8_t v) { record("paSetVoltDetect", s, v); ANSWER(uint8_t, paSetVoltDetect, s); }
uint8_t paSetFreqOut(int32_t s, uint8_t v) { record("paSetFreqOut", s, v); ANSWER(uint8_t, paSetFreqOut, s); }
uint8_t paSetTrigOutBehavior(int32_t s, uint8_t p, int32_t v) { record("paSetTrigOutBehavior", s, p, v); ANSWER(uint8_t, paSetTrigOutBehavior, s); }
// The array shows as "p" beside its count n, so tests can check how many entries were passed but
// not their values.
uint8_t paSetGlitchFilter(int32_t s, const uint8_t *c, int32_t n, int32_t v) { record("paSetGlitchFilter", s, c, n, v); ANSWER(uint8_t, paSetGlitchFilter, s); }
uint8_t paSetSchmittEnable(int32_t s, uint8_t e) { record("paSetSchmittEnable", s, e); ANSWER(uint8_t, paSetSchmittEnable, s); }
uint8_t paSetTrigDelay(int32_t s, int32_t d) { record("paSetTrigDelay", s, d); ANSWER(uint8_t, paSetTrigDelay, s); }
uint8_t paSetChannelDeskew(int32_t s, const int32_t *v, int32_t n) { record("paSetChannelDeskew", s, v, n); ANSWER(uint8_t, paSetChannelDeskew, s); }
uint8_t paSetChWidth(int32_t s, int32_t w) { record("paSetChWidth", s, w); ANSWER(uint8_t, paSetChWidth, s); }
uint8_t paSetDDRParam(int32_t s, int32_t t, int32_t v) { record("paSetDDRParam", s, t, v); ANSWER(uint8_t, paSetDDRParam, s); }
uint8_t paSetGTXParam(int32_t s, int32_t t, int32_t v) { record("paSetGTXParam", s, t, v); ANSWER(uint8_t, paSetGTXParam, s); }
uint8_t paSetSelI2CPort(int32_t s, uint8_t p) { record("paSetSelI2CPort", s, p); ANSWER(uint8_t, paSetSelI2CPort, s); }
// At most the 4 bytes of the status word are written; a shorter answer changes only its first
// bytes. Without one the word keeps what the caller put there.
uint8_t laGetStatus(int32_t s, uint32_t *st) { record("laGetStatus", s, st); fill("laGetStatus", s, st, 4); ANSWER(uint8_t, laGetStatus, s); }
int32_t laRead(int32_t s, void *b, int32_t n) { record("laRead", s, b, n); return int32_t(fill("laRead", s, b, n)); }
int32_t laReadSRAM(int32_t s, void *b, int32_t n) { record("laReadSRAM", s, b, n); return int32_t(fill("laReadSRAM", s, b, n)); }
int32_t laReadFWInfo(int32_t s, void *b, int32_t n) { record("laReadFWInfo", s, b, n); return int32_t(fill("laReadFWInfo", s, b, n)); }
uint8_t laSetTrigPos(int32_t s, int32_t d, int32_t p, int32_t e) { record("laSetTrigPos", s, d, p, e); ANSWER(uint8_t, laSetTrigPos, s); }
uint8_t laSetTrigPosEx(int32_t s, uint64_t t, uint64_t p, int32_t e) { record("laSetTrigPosEx", s, t, p, e); ANSWER(uint8_t, laSetTrigPosEx, s); }
uint8_t laRun(int32_t s) { record("laRun", s); ANSWER(uint8_t, laRun, s); }
uint8_t laStop(int32_t s) { record("laStop", s); ANSWER(uint8_t, laStop, s); }
uint8_t laStopEx(int32_t s) { record("laStopEx", s); ANSWER(uint8_t, laStopEx, s); }
uint8_t laSetTrigState(int32_t s, uint8_t st) { record("laSetTrigState", s, st); ANSWER(uint8_t, laSetTrigState, s); }
uint8_t laEnableForceTrig(int32_t s) { record("laEnableForceTrig", s); ANSWER(uint8_t, laEnableForceTrig, s); }
// Unlike the laRead functions this returns the scripted result, so both it and the bytes need
// scripting for a call that succeeds with data.
uint8_t laGetChActivity(int32_t s, uint8_t *a, int32_t n) { record("laGetChActivity", s, a, n); fill("laGetChActivity", s, a, n); ANSWER(uint8_t, laGetChActivity, s); }

// ---- device memory ------------------------------------------------------------------------------------------
uint8_t laReadEEPAnalogCabInfo(int32_t s, void *b, int32_t n) { record("laReadEEPAnalogCabInfo", s, b, n); fill("laReadEEPAnalogCabInfo", s, b, n); ANSWER(uint8_t, laReadEEPAnalogCabInfo, s); }
uint8_t laReadEEPZD5TCabInfo(int32_t s, void *b, int32_t n) { record("laReadEEPZD5TCabInfo", s, b, n); fill("laReadEEPZD5TCabInfo", s, b, n); ANSWER(uint8_t, laReadEEPZD5TCabInfo, s); }

// ---- read thread and read queue ----------------------------------------------------------------------------------
uint64_t paReadThread(int32_t s, uint32_t *d, uint64_t n, uint8_t single, int32_t pre) { record("paReadThread", s, d, n, single, pre); ANSWER(uint64_t, paReadThread, s); }
uint32_t paReadThreadStatus(int32_t s, uint64_t *v) { record("paReadThreadStatus", s, v); ANSWER(uint32_t, paReadThreadStatus, s); }
// None of the three counters is written; only the return value can be scripted.
uint32_t paReadThreadInfo(int32_t s, uint64_t *r, uint64_t *w, uint64_t *t) { record("paReadThreadInfo", s, r, w, t); ANSWER(uint32_t, paReadThreadInfo, s); }
uint8_t paSetReadDatUnit(int32_t s, int32_t u) { record("paSetReadDatUnit", s, u); ANSWER(uint8_t, paSetReadDatUnit, s); }
uint8_t paInitReadQueue(int32_t s, int32_t b, int32_t t) { record("paInitReadQueue", s, b, t); ANSWER(uint8_t, paInitReadQueue, s); }
// Leaves the queued blocks in place, so a test may queue them before the program opens, closes or
// clears its read queue.
void paCloseReadQueue(int32_t s) { record("paCloseReadQueue", s); }
void paPauseReadQueue(int32_t s, uint8_t p) { record("paPauseReadQueue", s, p); }
uint8_t paReadQueueData(int32_t s, uint8_t **b, int32_t *n)
{
    record("paReadQueueData", s, b, n);
    // Cleared before the search, so a call that finds no block leaves null and 0 and not the
    // values of the call before.
    if (b)
        *b = nullptr;
    if (n)
        *n = 0;
    // Blocks queued for the slot come out one per call; the queue empty, the call finds none.
    {
        // The block around this lock ends before ANSWER, which locks the same mutex again in
        // result.
        std::lock_guard<std::mutex> lock(script().mutex);
        auto q = script().queued.find({"paReadQueueData", s});
        if (q != script().queued.end() && !q->second.empty()) {
            // The block moves here so that its memory outlives the queue entry. Storing it frees
            // the slot's previous block; blocks of other slots stay valid.
            std::vector<uint8_t> &held = script().lastBlock[s];
            held = std::move(q->second.front());
            q->second.pop_front();
            // An empty block, or a call without both out pointers, still uses up its queue entry
            // but reports no data.
            if (b && n && !held.empty()) {
                *b = held.data();
                *n = int32_t(held.size());
            }
        }
    }
    // The result does not follow from the block: a test that queues blocks must also script a
    // result if the program expects nonzero for success.
    ANSWER(uint8_t, paReadQueueData, s);
}
// A scripted number, not the count of blocks still queued; acqlinkx_queuedCount gives that one.
int32_t paReadQueueDataCnt(int32_t s) { record("paReadQueueDataCnt", s); ANSWER(int32_t, paReadQueueDataCnt, s); }
void paReadQueueClear(int32_t s) { record("paReadQueueClear", s); }

// ---- stream logger and logger files ------------------------------------------------------------------------------
uint8_t laLogInit(int32_t s) { record("laLogInit", s); ANSWER(uint8_t, laLogInit, s); }
uint8_t laLogClose(int32_t s) { record("laLogClose", s); ANSWER(uint8_t, laLogClose, s); }
uint8_t laLogStart(int32_t s, const char *dir, const uint8_t *p, int32_t n, char *name, int32_t size, uint64_t split)
{
    // A null dir is recorded as "", because put cannot write a null text. The name is an out
    // buffer of type char *, so it shows as "p" and not as text.
    record("laLogStart", s, dir ? dir : "", p, n, name, size, split);
    // Copies the scripted bytes as they are, so they must include the terminating zero if the
    // program reads the name as a string.
    fill("laLogStart", s, name, size);
    ANSWER(uint8_t, laLogStart, s);
}
uint8_t laLogStop(int32_t s) { record("laLogStop", s); ANSWER(uint8_t, laLogStop, s); }
uint8_t laLogCancel(int32_t s) { record("laLogCancel", s); ANSWER(uint8_t, laLogCancel, s); }
// The character is recorded as its number: 'C' appears as 67.
uint8_t laLogGetDiskInfo(int32_t s, char d, uint32_t *t, uint32_t *f) { record("laLogGetDiskInfo", s, int(d), t, f); ANSWER(uint8_t, laLogGetDiskInfo, s); }
// At most 152 bytes are written to h, however long the scripted answer is.
int32_t laLogGetInfo(int32_t s, void *h) { record("laLogGetInfo", s, h); fill("laLogGetInfo", s, h, 152); ANSWER(int32_t, laLogGetInfo, s); }
uint8_t laLogIsCorrupted(const char *p, int32_t *c) { record("laLogIsCorrupted", p ? p : "", c); ANSWER(uint8_t, laLogIsCorrupted, -1); }
uint8_t laLogRepair(const char *s, const char *t, int32_t *c, double *p) { record("laLogRepair", s ? s : "", t ? t : "", c, p); ANSWER(uint8_t, laLogRepair, -1); }
// The message buffer and its length are left as they were, so the caller sees only the scripted
// result.
uint8_t laLogRepairErrMsg(int32_t *c, char *b, int32_t *n) { record("laLogRepairErrMsg", c, b, n); ANSWER(uint8_t, laLogRepairErrMsg, -1); }
uint8_t laLogReadFile(const char *p) { record("laLogReadFile", p ? p : ""); ANSWER(uint8_t, laLogReadFile, -1); }
// The logger file reads have no slot, so their bytes are scripted under -1.
int32_t laLogReadHeader(void *b, int32_t n) { record("laLogReadHeader", b, n); return int32_t(fill("laLogReadHeader", -1, b, n)); }
int32_t laLogReadUserParam(void *b, int32_t n) { record("laLogReadUserParam", b, n); return int32_t(fill("laLogReadUserParam", -1, b, n)); }
// Queued blocks come out one per call, which lets a test play a file in pieces. After the last one
// the fixed bytes repeat on every call, so a loop that reads until 0 ends only if none are
// scripted.
int32_t laLogReadData(void *b, int32_t n) { record("laLogReadData", b, n); return int32_t(fill("laLogReadData", -1, b, n)); }
int64_t laLogSplitFile(const char *s, const char *t, int32_t part) { record("laLogSplitFile", s ? s : "", t ? t : "", part); ANSWER(int64_t, laLogSplitFile, part); }
// The part number is the key, so each part of a split file can have its own bytes and result; at
// most 32 bytes are written.
uint8_t laLogSplitFileInfo(const char *p, int32_t part, void *r) { record("laLogSplitFileInfo", p ? p : "", part, r); fill("laLogSplitFileInfo", part, r, 32); ANSWER(uint8_t, laLogSplitFileInfo, part); }
// Returns the scripted result and not the byte count, so the caller does not learn from it how
// much of b was filled.
uint8_t laLogSplitFileRead(const char *p, int32_t part, void *b, int32_t n) { record("laLogSplitFileRead", p ? p : "", part, b, n); fill("laLogSplitFileRead", part, b, n); ANSWER(uint8_t, laLogSplitFileRead, part); }
uint8_t laLogSetSplitBaseSize(int32_t b) { record("laLogSetSplitBaseSize", b); ANSWER(uint8_t, laLogSetSplitBaseSize, -1); }

} // extern "C"
