#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"

#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "core/settings/Folders.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <thread>

namespace pacapture_test {

// The hooks in the operations table are plain functions without a context argument, so they reach
// their record through this one static object. It outlives each test, which is why
// RegisterRecordingModule clears it.
ModuleRecord &moduleRecord()
{
    static ModuleRecord r;
    return r;
}

namespace {

// Copies the bytes, so the record does not depend on what happens to the caller's buffer later. A
// call with null or empty data is recorded too, with its phase and no bytes. The result is the
// number of calls so far, 1 for the first.
int recordDecode(PAProtocolSession *, const uint8_t *data, int64_t length, int phase)
{
    ModuleRecord &r = moduleRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    DecodeCall c;
    c.phase = phase;
    if (data && length > 0)
        c.bytes.assign(data, data + length);
    r.calls.push_back(std::move(c));
    return int(r.calls.size());
}

int recordFwConfig(PAProtocolSession *, uint8_t **block)
{
    *block = new uint8_t[4]{1, 2, 3, 4};
    // The length comes from the record and not from the block, so a test can answer -4 over the
    // same four bytes.
    return moduleRecord().fwConfigResult;
}

} // namespace

void RegisterRecordingModule()
{
    {
        std::lock_guard<std::mutex> lock(moduleRecord().mutex);
        moduleRecord().calls.clear();
        moduleRecord().fwConfigResult = 4;
    }
    RegisterAllTestModules();
    // Works on a copy of the row registered just before, so every operation except the two
    // replaced below stays as it was.
    PAProtocolOps ops = PAProtocolTableEntry(PAFindProtocolEntry(2240)).ops;
    ops.RunProtocolDecode = &recordDecode;
    ops.GetFwConfig = &recordFwConfig;
    PARegisterProtocolModule(2240, ops);
}

void UnregisterRecordingModule() { UnregisterAllTestModules(); }

void StandInWorld::SetUp()
{
    ShellFolderTest::SetUp();
    useDocumentFolder();
    ASSERT_TRUE(QDir().mkpath(path("work")));
    settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
    // The folder was written straight to the settings file, so the cached settings are reloaded
    // before WorkingFolder is asked.
    ReloadEnvSettingCache();
    ASSERT_EQ(WorkingFolder(), path("work") + "/");
    ASSERT_TRUE(standIn.loaded());
    RuntimeLibraryLoader::setLibraryFolder(QString::fromStdString(standIn.folder()));
    standIn.setResult("paInit", -1, 1);
    standIn.setResult("paInitExt", -1, 1);
    ASSERT_TRUE(RuntimeLibraryLoader::load());
    standIn.reset();
    // Polled: answered, not recorded.
    standIn.setQuiet("paReadQueueData", 1);
    standIn.setQuiet("paGetInfo", 1);
    standIn.setQuiet("laReadFWInfo", 1);
    standIn.setResult("paReadQueueData", -1, 1);
    RegisterRecordingModule();
    ASSERT_EQ(session.Create(2240), 1);
    PAParamBlock::Put<uint64_t>(session.GetParamData(), PAParamBlock::kSampleRate, 100000000);
}

void StandInWorld::TearDown()
{
    if (thread) {
        // A capture left running is stopped the hard way, so that the next test starts clean.
        if (!ended.load() && capture)
            capture->Stop(false);
        join(60000);
    }
    delete capture;
    capture = nullptr;
    delete thread;
    thread = nullptr;
    // The test thread runs no event loop here, so pending deleteLater requests are carried out by
    // hand while the session still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session.Release();
    UnregisterRecordingModule();
    RuntimeLibraryLoader::unload();
    RuntimeLibraryLoader::setLibraryFolder(QString());
    ShellFolderTest::TearDown();
}

// The fixture keeps both pointers and deletes them in TearDown, so a test must not delete its
// capture. The capture is moved before the thread starts, which makes the started signal run
// process() in the new thread.
void StandInWorld::start(PACapture *c)
{
    capture = c;
    thread = new QThread;
    c->moveToThread(thread);
    QObject::connect(thread, &QThread::started, c, &PACapture::process);
    // A direct connection sets the flag in the emitting thread at once, without needing an event
    // loop to deliver it.
    QObject::connect(c, &PACapture::finished, c, [this] { ended.store(true); }, Qt::DirectConnection);
    thread->start();
}

// True also when no thread was started. After a timeout it returns false without waiting for the
// ended flag, which might never come.
bool StandInWorld::join(int timeoutMs)
{
    if (!thread)
        return true;
    const bool done = thread->wait(unsigned(timeoutMs));
    // The capture's last step is seen here before anything of it is deleted.
    while (done && !ended.load(std::memory_order_acquire))
        QThread::yieldCurrentThread();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

bool StandInWorld::waitForCall(const std::string &prefix, int timeoutMs)
{
    // Real time is needed here: the fixture's own clock stands still, so a deadline taken from it
    // would never pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const std::string &c : standIn.calls())
            if (c.compare(0, prefix.size(), prefix) == 0)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The first matching call is part of the result, and later calls are kept whatever their name.
// Without a match the result is empty, so a check for a call in it fails.
std::vector<std::string> StandInWorld::callsAfter(const std::string &prefix)
{
    std::vector<std::string> all = standIn.calls(), out;
    bool on = false;
    for (const std::string &c : all) {
        if (!on && c.compare(0, prefix.size(), prefix) == 0)
            on = true;
        if (on)
            out.push_back(c);
    }
    return out;
}

// The fields lie end to end: two bytes at 44, two at 46 and four at 48. memcpy writes them into
// the byte array without any demand on its alignment.
QNP_FW_TRIG_INFO StandInWorld::trigInfo(uint16_t write, uint16_t read, uint32_t flags)
{
    QNP_FW_TRIG_INFO info;
    const uint32_t tag = QNP_FW_TRIG_INFO::kTag;
    std::memcpy(info.bytes, &tag, 4);
    std::memcpy(info.bytes + 44, &write, 2);
    std::memcpy(info.bytes + 46, &read, 2);
    std::memcpy(info.bytes + 48, &flags, 4);
    return info;
}

void StandInWorld::queueBlock(int slot, const std::vector<uint8_t> &bytes)
{
    standIn.queueBytes("paReadQueueData", slot, bytes.data(), int32_t(bytes.size()));
}

void StandInWorld::queueTrigInfo(uint16_t write, uint16_t read, uint32_t flags)
{
    const QNP_FW_TRIG_INFO info = trigInfo(write, read, flags);
    standIn.queueBytes("paGetInfo", 12, info.bytes, 1024);
    standIn.setResult("paGetInfo", 12, 1);
}

void StandInWorld::setTrigInfo(uint16_t write, uint16_t read, uint32_t flags)
{
    const QNP_FW_TRIG_INFO info = trigInfo(write, read, flags);
    standIn.setBytes("paGetInfo", 12, info.bytes, 1024);
    standIn.setResult("paGetInfo", 12, 1);
}

} // namespace pacapture_test
