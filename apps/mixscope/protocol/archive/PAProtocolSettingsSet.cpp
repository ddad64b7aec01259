/*
 * Holds the stored settings of several protocols: for each id a parameter block, two filter blocks
 * and two PAStatList trees, all as owned copies. Calls that take an id act only on an entry that
 * already carries it, so SetId comes before storing or preparing. The Find calls return pointers
 * into the set, which a later store may overwrite or free. Save writes the blocks without ids,
 * names or trees; Load reads each id from inside the parameter block and fills the entry that has
 * it.
 */
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"

#include "common/stream/jXDataStream.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace B = PAParamBlock;

namespace {

constexpr int32_t kMarker = -1;
constexpr int kFilterProbeSize = 32768;

// Ids of parameter blocks stored by earlier versions.
uint32_t translateLegacyId(uint32_t id)
{
    // A stored 106 is looked up as 330; an id missing from the left column passes unchanged.
    static const uint32_t kPairs[][2] = {{105, 340}, {106, 330}, {107, 310}, {109, 320}};
    for (const auto &p : kPairs)
        if (p[0] == id)
            return p[1];
    return id;
}

void clearTree(std::unique_ptr<PAStatList> &tree)
{
    if (tree)
        PAClearStatTree(*tree);
    tree.reset();
}

} // namespace

// An array of the right size is reused, so pointers handed out earlier then see the new bytes; any
// other size frees the old array. The data must therefore not point into this block, and n must
// not be negative.
void PAProtocolSettingsSet::Block::Assign(const uint8_t *data, int n)
{
    if (!bytes || size != n)
        bytes = std::make_unique<uint8_t[]>(size_t(n));
    size = n;
    std::memcpy(bytes.get(), data, size_t(n));
}

PAProtocolSettingsSet::PAProtocolSettingsSet(PAProtocolSession *session, int count)
    : m_iCount(std::clamp(count, 0, kCapacity)), m_pSession(session)
{
}

PAProtocolSettingsSet::PAProtocolSettingsSet(PAProtocolSession *session, const PAProtocolSettingsSet &other)
    : m_iCount(other.m_iCount), m_pSession(session)
{
    *this = other;
}

PAProtocolSettingsSet::~PAProtocolSettingsSet()
{
    for (Entry &e : m_entries)
        clearEntry(e);
}

void PAProtocolSettingsSet::clearEntry(Entry &e)
{
    e.id = 0;
    e.name.clear();
    e.param.Reset();
    e.filter[0].Reset();
    e.filter[1].Reset();
    clearTree(e.stat[0]);
    clearTree(e.stat[1]);
}

PAProtocolSettingsSet &PAProtocolSettingsSet::operator=(const PAProtocolSettingsSet &other)
{
    if (&other == this)
        return *this;
    m_iCount = other.m_iCount;
    m_pSession = other.m_pSession;
    m_uStamp = other.m_uStamp;
    // Only what the source has is copied. A block or tree it lacks leaves the target's own in
    // place, and so do entries past its count.
    for (int i = 0; i < other.m_iCount; ++i) {
        const Entry &from = other.m_entries[size_t(i)];
        Entry &to = m_entries[size_t(i)];
        to.id = from.id;
        to.name = from.name;
        for (int k = 0; k < 2; ++k) {
            if (from.filter[k].size > 0)
                to.filter[k].Assign(from.filter[k].bytes.get(), from.filter[k].size);
            if (from.stat[k]) {
                if (!to.stat[k])
                    to.stat[k] = std::make_unique<PAStatList>();
                PACopyStatTree(*to.stat[k], *from.stat[k]);
            }
        }
        // The stamp was written into the block when it was stored; it is copied as it stands.
        if (from.param.size > 0)
            to.param.Assign(from.param.bytes.get(), from.param.size);
    }
    return *this;
}

// Searches only the entries within the count, and the first of equal ids wins.
int PAProtocolSettingsSet::IndexOf(uint32_t id) const
{
    for (int i = 0; i < m_iCount; ++i)
        if (m_entries[size_t(i)].id == id)
            return i;
    return -1;
}

uint32_t PAProtocolSettingsSet::IdAt(int i) const { return inSet(i) ? m_entries[size_t(i)].id : 0; }

void PAProtocolSettingsSet::SetId(int i, uint32_t id)
{
    if (inSet(i))
        m_entries[size_t(i)].id = id;
}

QString PAProtocolSettingsSet::Name(int i) const { return inSet(i) ? m_entries[size_t(i)].name : QString(); }

void PAProtocolSettingsSet::SetName(int i, const QString &name)
{
    if (inSet(i))
        m_entries[size_t(i)].name = name;
}

const uint8_t *PAProtocolSettingsSet::FindParamBlock(uint32_t id) const
{
    const int i = IndexOf(id);
    return i >= 0 ? m_entries[size_t(i)].param.bytes.get() : nullptr;
}

int PAProtocolSettingsSet::ParamBlockSize(uint32_t id) const
{
    const int i = IndexOf(id);
    return i >= 0 ? m_entries[size_t(i)].param.size : 0;
}

bool PAProtocolSettingsSet::HasParamBlock(uint32_t id) const { return ParamBlockSize(id) != 0; }

uint8_t PAProtocolSettingsSet::StoredLaFlag(uint32_t id) const
{
    const uint8_t *b = FindParamBlock(id);
    // 0 also stands for an unknown id, a missing block and a block too short to contain this byte.
    return b && ParamBlockSize(id) > B::kLaSideCapture ? b[B::kLaSideCapture] : 0;
}

bool PAProtocolSettingsSet::StoreParamBlock(uint32_t id, uint8_t *block, int size)
{
    const int i = IndexOf(id);
    if (!block || size <= 0 || size > kMaxBlockSize || i < 0)
        return false;
    // The stamp is written into the caller's buffer before the copy, so both carry it. A block
    // that ends before these four bytes is stored without a stamp.
    if (size >= B::kModelFlags + 4)
        B::Put<uint32_t>(block, B::kModelFlags, m_uStamp);
    m_entries[size_t(i)].param.Assign(block, size);
    return true;
}

const uint8_t *PAProtocolSettingsSet::FindExtraBlock(uint32_t id, int table) const
{
    const int i = IndexOf(id);
    return i >= 0 && (table == 0 || table == 1) ? m_entries[size_t(i)].filter[table].bytes.get() : nullptr;
}

int PAProtocolSettingsSet::CopyFilterBlock(uint32_t id, uint8_t *buffer, int bufferSize, int table) const
{
    const int i = IndexOf(id);
    if (i < 0 || !buffer || (table != 0 && table != 1))
        return 0;
    const Block &b = m_entries[size_t(i)].filter[table];
    // A block that does not fit is not cut short: nothing is copied and 0 is returned, as for an
    // unknown id.
    if (!b.bytes || b.size > bufferSize)
        return 0;
    std::memcpy(buffer, b.bytes.get(), size_t(b.size));
    return b.size;
}

bool PAProtocolSettingsSet::StoreFilterBlock(uint32_t id, const uint8_t *block, int size, int table)
{
    const int i = IndexOf(id);
    if (!block || size <= 0 || size > kMaxBlockSize || i < 0 || (table != 0 && table != 1))
        return false;
    m_entries[size_t(i)].filter[table].Assign(block, size);
    return true;
}

// Fills only the gaps of an entry: missing blocks become zeros of the length the session uses,
// missing trees become empty ones. Without a session just the trees are made.
void PAProtocolSettingsSet::PrepareEntry(uint32_t id)
{
    const int i = IndexOf(id);
    if (i < 0)
        return;
    Entry &e = m_entries[size_t(i)];
    if (e.param.size == 0 && m_pSession) {
        std::vector<uint8_t> probe(kMaxBlockSize, 0);
        // Only the returned length matters; the session's current values in probe are thrown away.
        const int n = m_pSession->GetParamBlock(probe.data(), kMaxBlockSize);
        if (n > 0) {
            std::vector<uint8_t> zeros(size_t(n), 0);
            if (n >= B::kModelFlags + 4)
                B::Put<uint32_t>(zeros.data(), B::kModelFlags, m_uStamp);
            e.param.Assign(zeros.data(), n);
        }
    }
    for (int k = 0; k < 2 && m_pSession; ++k) {
        if (e.filter[k].size != 0)
            continue;
        std::vector<uint8_t> probe(kFilterProbeSize, 0);
        const int n = m_pSession->GetFilterBlock(probe.data(), kFilterProbeSize, k);
        if (n > 0) {
            const std::vector<uint8_t> zeros(size_t(n), 0);
            e.filter[k].Assign(zeros.data(), n);
        }
    }
    for (auto &tree : e.stat)
        if (!tree)
            tree = std::make_unique<PAStatList>();
}

void PAProtocolSettingsSet::StoreStatTree(uint32_t id, const PAStatList *tree, int table)
{
    const int i = IndexOf(id);
    if (i < 0 || !tree || (table != 0 && table != 1))
        return;
    auto &saved = m_entries[size_t(i)].stat[table];
    if (!saved)
        saved = std::make_unique<PAStatList>();
    PACopyStatTree(*saved, *tree);
}

void PAProtocolSettingsSet::RestoreStatTree(uint32_t id, PAStatList *tree, int table) const
{
    const int i = IndexOf(id);
    if (i < 0 || !tree || (table != 0 && table != 1))
        return;
    // A known id with nothing saved empties the caller's tree, so another protocol's items do not
    // stay in it. An unknown id or table has already returned with the tree untouched.
    const auto &saved = m_entries[size_t(i)].stat[table];
    if (saved)
        PACopyStatTree(*tree, *saved);
    else
        PAClearStatTree(*tree);
}

void PAProtocolSettingsSet::FreeStatTrees(int i)
{
    if (!inSet(i))
        return;
    clearTree(m_entries[size_t(i)].stat[0]);
    clearTree(m_entries[size_t(i)].stat[1]);
}

// Writes the count, then for each entry the parameter block, the marker and both filter blocks,
// each block led by its size. An entry with 3 parameter bytes and no filters becomes 3, the three
// bytes, -1, 0, 0.
bool PAProtocolSettingsSet::Save(jXDataStream &stream) const
{
    stream << qint32(m_iCount);
    const auto put = [&stream](const Block &b) {
        stream << qint32(b.bytes ? b.size : 0);
        if (b.bytes && b.size > 0)
            stream.writeRawData(reinterpret_cast<const char *>(b.bytes.get()), b.size);
    };
    for (int i = 0; i < m_iCount; ++i) {
        const Entry &e = m_entries[size_t(i)];
        put(e.param);
        stream << qint32(kMarker);
        put(e.filter[0]);
        put(e.filter[1]);
    }
    return stream.status() == jXDataStream::Ok;
}

bool PAProtocolSettingsSet::Load(jXDataStream &stream)
{
    struct Read
    {
        std::vector<uint8_t> param, filter[2];
        bool hasFilter[2] = {false, false};
    };
    bool ok = true;
    // ok stays false after the first failure, so later reads cannot hide it, and a failed read
    // does not leave an old value in v.
    const auto readInt = [&](int32_t &v) {
        v = 0;
        stream >> v;
        ok = ok && stream.status() == jXDataStream::Ok;
        return ok;
    };
    const auto readBlock = [&](int32_t size, std::vector<uint8_t> &to) {
        // Checked before the buffer is sized, so a damaged size cannot ask for a negative or huge
        // allocation.
        if (size < 0 || size > kMaxBlockSize) {
            ok = false;
            return false;
        }
        to.assign(size_t(size), 0);
        if (size > 0 && stream.readRawData(reinterpret_cast<char *>(to.data()), size) != size)
            ok = false;
        ok = ok && stream.status() == jXDataStream::Ok;
        return ok;
    };
    int32_t n = 0;
    if (!readInt(n) || n < 0 || n > kCapacity)
        return false;
    // The whole form is read before anything is taken, so a bad stream changes nothing.
    std::vector<Read> entries(static_cast<size_t>(n));
    for (Read &r : entries) {
        int32_t s = 0, m = 0;
        if (!readInt(s) || !readBlock(s, r.param) || !readInt(m))
            return false;
        // No block size can be -1, so this number tells two forms apart. With -1, two sized filter
        // blocks follow; any other value, say 16, is itself the size of a single filter block.
        if (m == kMarker) {
            for (int k = 0; k < 2; ++k) {
                int32_t fs = 0;
                if (!readInt(fs) || !readBlock(fs, r.filter[k]))
                    return false;
                r.hasFilter[k] = true;
            }
        } else {
            if (!readBlock(m, r.filter[0]))
                return false;
            r.hasFilter[0] = true;
        }
    }
    for (const Read &r : entries) {
        // Too short to contain an id, so the entry is passed over together with its filters.
        if (r.param.size() < B::kProtocolId + 4)
            continue;
        // The translation serves only the lookup; the block is stored with the id bytes it was
        // read with.
        const uint32_t id = translateLegacyId(B::Get<uint32_t>(r.param.data(), B::kProtocolId));
        // Every slot is searched, the ones past the count too; id 0 marks an unused slot.
        Entry *e = nullptr;
        for (Entry &candidate : m_entries)
            if (id != 0 && candidate.id == id) {
                e = &candidate;
                break;
            }
        // Settings for an id that the set does not hold are dropped, and Load still succeeds.
        if (!e)
            continue;
        e->param.Assign(r.param.data(), int(r.param.size()));
        for (int k = 0; k < 2; ++k) {
            // The single-filter form says nothing about the second table, which keeps its present
            // block. A filter that was read with size 0, in contrast, removes the stored one.
            if (!r.hasFilter[k])
                continue;
            if (r.filter[k].empty())
                e->filter[k].Reset();
            else
                e->filter[k].Assign(r.filter[k].data(), int(r.filter[k].size()));
        }
    }
    return true;
}
