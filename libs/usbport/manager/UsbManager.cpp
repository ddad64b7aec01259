/*
 * Publishes what the scanner finds in the shared registry and builds this process's own list from
 * it. A count request goes through TakeSnapshot and RefreshRegistry: the owner table is given to
 * the scanner, the scan runs, its records go back into the segment, and a private copy filtered by
 * product group is merged into the list that Connect indexes. Connecting and disconnecting edit
 * the owner table, which later refreshes read. The recursive mutex orders this process's threads
 * and is taken before the segment's lock, which orders processes and is not held during a scan.
 */
#include "libs/usbport/manager/UsbManager.h"

#include "platform/os/ProcessStartTime.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <signal.h>
#include <unistd.h>

namespace usbport {

namespace {
uint64_t ownId()
{
    return static_cast<uint64_t>(::getpid());
}

bool processGone(uint64_t pid)
{
    // Id 0 marks a free slot, so it does not count as a process that has gone. An id above
    // INT32_MAX does: it would not survive the cast to pid_t, and kill must not be called with a
    // negative number, which addresses process groups.
    if (pid == 0 || pid > static_cast<uint64_t>(INT32_MAX))
        return pid != 0;
    // Signal 0 delivers nothing and only tests whether the id exists. A process of another user
    // fails with EPERM although it runs, hence the test for ESRCH alone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

uint64_t ownStartTime()
{
    static const uint64_t start = ProcessStartTime(static_cast<int64_t>(::getpid()));
    return start;
}

// The process that wrote an owner record has ended: its id is free, or it now belongs to a
// process that started at another time (the kernel hands ids out again). A record without a
// start time, as earlier versions wrote it, is judged by its id alone.
bool ownerGone(const OwnerRecord &o)
{
    if (processGone(o.processId))
        return true;
    if (o.processId == 0 || o.startTime == 0)
        return false;
    // For example, a record with start time 1000 whose id now belongs to a process started at 9000
    // is gone. A result of 0 proves nothing, so the record then stays with its owner.
    const uint64_t now = ProcessStartTime(static_cast<int64_t>(o.processId));
    return now != 0 && now != o.startTime;
}

// The start time keeps a process from claiming a record left by an earlier process that had the
// same id.
bool ownedHere(const OwnerRecord &o)
{
    return o.processId == ownId() && (o.startTime == 0 || o.startTime == ownStartTime());
}

// Holds the segment's lock for a scope. The result of lock() is kept so that the destructor does
// not give back a lock it never obtained.
struct SharedLock
{
    explicit SharedLock(jxos::SharedSegment &m) : memory(m), locked(m.lock()) {}
    ~SharedLock()
    {
        if (locked)
            memory.unlock();
    }
    jxos::SharedSegment &memory;
    bool locked;
};

// The path is left out on purpose, so an instrument moved to another port still matches its entry.
// All 32 serial bytes are compared, including those after the terminator, so records must fill the
// tail alike.
bool sameInstrument(const DeviceRecord &a, const DeviceRecord &b)
{
    return a.modelId == b.modelId && std::memcmp(a.serial, b.serial, sizeof a.serial) == 0;
}
} // namespace

OldDeviceRecord narrow(const DeviceRecord &r)
{
    OldDeviceRecord o;
    // This works because the older record is exactly the first 304 bytes of the current one, which
    // adds 8 bytes at the end. A field inserted before eepromMode would break both conversions.
    std::memcpy(&o, &r, sizeof o);
    return o;
}

DeviceRecord widen(const OldDeviceRecord &o)
{
    DeviceRecord r{};
    std::memcpy(&r, &o, sizeof o);
    // The copy does not reach this field, and the 0 it was initialised with would pass for a known
    // mode.
    r.eepromMode = -1;
    r.flashFlag = 0;
    return r;
}

namespace {
std::string keyPrefix()
{
    const char *prefix = std::getenv("USBPORT_KEY_PREFIX");
    // A null pointer must not reach the std::string constructor, so an unset variable becomes an
    // empty prefix.
    return prefix ? prefix : "";
}
} // namespace

// The two layouts need separate keys because their sizes and offsets differ: ownerCount is at
// 10124 here and at 9868 in the older one.
std::string UsbManager::registryKey()
{
    return keyPrefix() + "usbportSharedDataV2";
}

std::string UsbManager::olderRegistryKey()
{
    return keyPrefix() + "usbportSharedData";
}

// The process that creates the segment clears it and takes over the older registry; the others
// attach to it as it is. If neither works, data_ stays null and the calls that need the registry
// return early.
UsbManager::UsbManager() : shared_(registryKey()), copy_(std::make_unique<DeviceRegistry>())
{
    std::memset(copy_.get(), 0, sizeof(DeviceRegistry));
    // A registry that its last process removes between our create and attach is made again.
    for (int attempt = 0; attempt < 3 && !data_; ++attempt) {
        if (shared_.create(sizeof(DeviceRegistry))) {
            data_ = shared_.data();
            {
                // The inner block gives the lock back before migrateOlder, which takes it itself.
                SharedLock lock(shared_);
                std::memset(data_, 0, sizeof(DeviceRegistry));
            }
            migrateOlder();
        } else if (shared_.error() != jxos::SharedSegment::Error::AlreadyExists) {
            break;
        } else if (shared_.attach()) {
            // A larger segment is accepted, but in a smaller one the record tables would run past
            // its end.
            if (shared_.size() >= sizeof(DeviceRegistry))
                data_ = shared_.data();
            else
                break;
        }
    }
}

// The id can only be cleared while the segment is attached, so detaching comes last; clearing the
// list closes the channels before that.
UsbManager::~UsbManager()
{
    UnregisterProcess();
    list_.clear();
    if (shared_.isAttached())
        shared_.detach();
}

void UsbManager::migrateOlder()
{
    jxos::SharedSegment older(olderRegistryKey());
    if (!older.attach())
        return;
    // Only the exact older size is read, since with another size the offsets could not be relied
    // on.
    if (older.size() != sizeof(OldDeviceRegistry)) {
        older.detach();
        return;
    }
    // Copying to the heap lets the older segment be unlocked and detached before the current one
    // is locked, so the two locks are never held together.
    auto old = std::make_unique<OldDeviceRegistry>();
    older.lock();
    std::memcpy(old.get(), older.data(), sizeof(OldDeviceRegistry));
    older.unlock();
    older.detach();
    SharedLock lock(shared_);
    DeviceRegistry *r = registry();
    r->processCount = old->processCount;
    std::memcpy(r->processIds, old->processIds, sizeof r->processIds);
    // The counts come from shared memory and then serve as loop limits, so a value such as 40 is
    // cut to the 32 records that exist.
    r->deviceCount = std::min<uint32_t>(old->deviceCount, kMaxRecords);
    for (uint32_t i = 0; i < r->deviceCount; ++i)
        r->devices[i] = widen(old->devices[i]);
    r->ownerCount = std::min<uint32_t>(old->ownerCount, kMaxRecords);
    for (uint32_t i = 0; i < r->ownerCount; ++i) {
        const OldOwnerRecord &o = old->owners[i];
        OwnerRecord &w = r->owners[i];
        w.processId = o.processId;
        w.zero0 = o.zero0;
        w.released = o.released;
        w.startTime = o.startTime;
        w.device = widen(o.device);
    }
}

// The caller holds the segment's lock. This table stores no start times, so a process is judged by
// its id alone.
void UsbManager::freeDeadProcesses()
{
    DeviceRegistry *r = registry();
    for (uint64_t &id : r->processIds) {
        if (id != 0 && processGone(id)) {
            id = 0;
            // The count is unsigned, and stepping below 0 would turn it into 4294967295.
            if (r->processCount > 0)
                --r->processCount;
        }
    }
}

bool UsbManager::RegisterProcess()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!attached())
        return false;
    SharedLock lock(shared_);
    // Clearing dead ids first keeps crashed processes from filling the 16 slots for good. If all
    // are still taken, registration fails.
    freeDeadProcesses();
    DeviceRegistry *r = registry();
    for (uint64_t &id : r->processIds) {
        if (id == 0) {
            id = ownId();
            ++r->processCount;
            return true;
        }
    }
    return false;
}

void UsbManager::UnregisterProcess()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!attached())
        return;
    SharedLock lock(shared_);
    DeviceRegistry *r = registry();
    for (uint64_t &id : r->processIds) {
        if (id == ownId()) {
            id = 0;
            if (r->processCount > 0)
                --r->processCount;
            // One call frees one slot, matching RegisterProcess, which takes a new slot on every
            // call without looking for its own id.
            break;
        }
    }
}

// Works in three steps: copy the owners under the lock, scan without it, write the results under
// it again. Scanning can involve waiting for instruments to start up, and other processes would be
// blocked for that time.
int UsbManager::RefreshRegistry()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!attached())
        return 0;
    {
        SharedLock lock(shared_);
        // An instrument is another process's only while that process runs: the record of one
        // that ended without letting go (killed, crashed) would keep the instrument listed
        // unopened, with what that process knew of it, for as long as the registry lives.
        std::vector<OwnerRecord> live(registry()->owners, registry()->owners + kMaxRecords);
        // Ids are cleared in the private copy only; the shared table keeps the record until
        // ownerSlotFor reuses its slot.
        for (OwnerRecord &o : live)
            if (o.processId != 0 && ownerGone(o))
                o.processId = 0;
        scanner_.PreloadKnown(live.data(), kMaxRecords);
    }
    const int n = std::min(scanner_.Scan(), kMaxRecords);
    SharedLock lock(shared_);
    DeviceRegistry *r = registry();
    // Slots from n upwards keep their old contents, so readers must stop at deviceCount.
    r->deviceCount = static_cast<uint32_t>(n);
    for (int i = 0; i < n; ++i)
        r->devices[i] = scanner_.record(i);
    return n;
}

uint32_t UsbManager::TakeSnapshot(DeviceRegistry &out)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::memset(&out, 0, sizeof out);
    if (!attached())
        return 0;
    RefreshRegistry();
    {
        SharedLock lock(shared_);
        std::memcpy(copy_.get(), data_, sizeof(DeviceRegistry));
    }
    const DeviceRegistry &c = *copy_;
    // Group 13 is the scanner's initial value and means no filter, so the registry is handed out
    // whole.
    if (scanner_.RegisteredGroup() == 13) {
        out = c;
        return c.deviceCount;
    }
    out.processCount = c.processCount;
    std::memcpy(out.processIds, c.processIds, sizeof out.processIds);
    out.ownerCount = c.ownerCount;
    std::memcpy(out.owners, c.owners, sizeof out.owners);
    uint32_t taken = 0;
    // Accepted records move up without gaps: if 0 and 2 of three pass, they become 0 and 1. An
    // index in the snapshot is therefore not an index in the registry.
    for (uint32_t i = 0; i < std::min<uint32_t>(c.deviceCount, kMaxRecords); ++i)
        if (scanner_.Accepts(c.devices[i].modelId))
            out.devices[taken++] = c.devices[i];
    out.deviceCount = taken;
    return taken;
}

// The caller's buffer must hold a whole OldDeviceRegistry, 20368 bytes. With a null pointer the
// scan still runs and the count before group filtering is returned.
uint32_t UsbManager::DeviceInfo(void *out)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!attached()) {
        if (out)
            std::memset(out, 0, sizeof(OldDeviceRegistry));
        return 0;
    }
    const int n = RefreshRegistry();
    {
        SharedLock lock(shared_);
        std::memcpy(copy_.get(), data_, sizeof(DeviceRegistry));
    }
    const DeviceRegistry &c = *copy_;
    if (!out)
        return c.deviceCount;
    auto o = std::make_unique<OldDeviceRegistry>();
    std::memset(o.get(), 0, sizeof(OldDeviceRegistry));
    o->processCount = c.processCount;
    std::memcpy(o->processIds, c.processIds, sizeof o->processIds);
    o->ownerCount = c.ownerCount;
    uint32_t result;
    if (scanner_.RegisteredGroup() == 13) {
        o->deviceCount = std::min<uint32_t>(c.deviceCount, kMaxRecords);
        for (uint32_t i = 0; i < o->deviceCount; ++i)
            o->devices[i] = narrow(c.devices[i]);
        for (uint32_t i = 0; i < std::min<uint32_t>(c.ownerCount, kMaxRecords); ++i) {
            const OwnerRecord &w = c.owners[i];
            OldOwnerRecord &v = o->owners[i];
            v.processId = w.processId;
            v.released = w.released;
            v.startTime = w.startTime;
            v.device = narrow(w.device);
        }
        result = static_cast<uint32_t>(n);
    } else {
        uint32_t taken = 0;
        for (int i = 0; i < n; ++i)
            if (scanner_.Accepts(c.devices[i].modelId))
                o->devices[taken++] = narrow(c.devices[i]);
        o->deviceCount = taken;
        result = taken;
    }
    std::memcpy(out, o.get(), sizeof(OldDeviceRegistry));
    return result;
}

int UsbManager::DeviceCount()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!attached())
        return 0;
    auto snap = std::make_unique<DeviceRegistry>();
    const uint32_t m = TakeSnapshot(*snap);
    // New instruments are appended, so existing indices hold; removal happens only when the list
    // is longer than the snapshot. With list {A} and snapshot {B}, this call gives {A, B}, and the
    // next one, 2 against 1, drops A.
    if (list_.size() <= m) {
        for (uint32_t i = 0; i < m; ++i) {
            const DeviceRecord &r = snap->devices[i];
            if (!r.present)
                continue;
            bool listed = false;
            for (auto &e : list_) {
                if (!sameInstrument(e.record, r))
                    continue;
                listed = true;
                // An instrument back on another path is connected there: an entry without a
                // channel takes the new record.
                if (!e.channel)
                    e.record = r;
            }
            if (!listed) {
                DeviceEntry e;
                e.record = r;
                list_.push_back(std::move(e));
            }
        }
    } else {
        // Going backwards keeps an erase from shifting entries not yet visited. Entries behind the
        // erased one move down an index.
        for (size_t k = list_.size(); k-- > 0;) {
            bool matched = false;
            for (uint32_t i = 0; i < m; ++i)
                matched = matched || sameInstrument(list_[k].record, snap->devices[i]);
            if (!matched)
                list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));   // closes its channel first
        }
    }
    return static_cast<int>(list_.size());
}

// The pointer lasts only until DeviceCount next changes the list, so callers outside hold
// listMutex while using it.
DeviceEntry *UsbManager::entry(uint32_t n)
{
    return n < list_.size() ? &list_[n] : nullptr;
}

// A slot with the same path wins even when an earlier one is free, so that a path does not get two
// records: with the path in slot 3 and slot 0 empty, the answer is 3. The caller holds the
// segment's lock.
int UsbManager::ownerSlotFor(const DeviceRecord &record)
{
    const DeviceRegistry *r = registry();
    for (int i = 0; i < kMaxRecords; ++i)
        if (r->owners[i].processId != 0 && std::strncmp(r->owners[i].device.path, record.path, sizeof record.path) == 0)
            return i;
    for (int i = 0; i < kMaxRecords; ++i) {
        const OwnerRecord &o = r->owners[i];
        if (o.processId == 0 || o.released == 1 || ownerGone(o))
            return i;
    }
    return -1;
}

bool UsbManager::Connect(uint32_t n, bool open)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    DeviceEntry *e = entry(n);
    if (!e)
        return false;
    if (open) {
        // Opening comes before the old channel is dropped, so a failed open leaves an existing
        // connection as it was.
        auto dev = UsbportDevice::OpenByPath(e->record.path);
        if (!dev)
            return false;
        dev->flashFlag = e->record.flashFlag;
        dev->eepromMode = e->record.eepromMode;
        e->channel.reset();   // a channel already there is closed before it is replaced
        e->channel = std::make_unique<DeviceChannel>(std::move(dev));
        if (attached()) {
            SharedLock lock(shared_);
            const int slot = ownerSlotFor(e->record);
            // With 32 slots held by running processes the connection still stands, but it is not
            // entered in the table.
            if (slot >= 0) {
                OwnerRecord o{};
                o.processId = ownId();
                o.startTime = ownStartTime();
                o.device = e->record;
                DeviceRegistry *r = registry();
                r->owners[slot] = o;
                r->ownerCount = std::max<uint32_t>(r->ownerCount, static_cast<uint32_t>(slot) + 1);
            }
        }
        return true;
    }
    if (!e->channel)
        return false;
    if (attached()) {
        SharedLock lock(shared_);
        DeviceRegistry *r = registry();
        for (int i = 0; i < kMaxRecords; ++i) {
            OwnerRecord &o = r->owners[i];
            // Only records of this process are marked. The id stays in the record; the released
            // flag alone lets ownerSlotFor reuse the slot.
            if (ownedHere(o) && std::strncmp(o.device.path, e->record.path, sizeof o.device.path) == 0)
                o.released = 1;
        }
    }
    e->channel.reset();
    return true;
}

// An empty slot is a success with a zeroed record; false means no registry or an index of 32 and
// above.
bool UsbManager::ReadOwner(uint32_t n, OwnerRecord &out)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::memset(&out, 0, sizeof out);
    if (!attached() || n >= kMaxRecords)
        return false;
    SharedLock lock(shared_);
    if (n < registry()->ownerCount && registry()->owners[n].processId != 0)
        out = registry()->owners[n];
    return true;
}

bool UsbManager::WriteOwner(uint32_t n, const OwnerRecord &record)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // Id 0 is refused because writing it would mark the slot as free while ownerCount grows to
    // cover it.
    if (!attached() || n >= kMaxRecords || record.processId == 0)
        return false;
    SharedLock lock(shared_);
    DeviceRegistry *r = registry();
    r->ownerCount = std::max<uint32_t>(r->ownerCount, n + 1);
    r->owners[n] = record;
    return true;
}

} // namespace usbport
