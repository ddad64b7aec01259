/*
 * Hands the two record stores the column tables and session their reading depends on. A context
 * goes in through the list interface under a mutex and comes out as a copy, which element matching
 * and file images then use.
 */
#include "apps/mixscope/protocol/records/PARecordStore.h"

#include <QMutexLocker>

void PARecordContextHolder::SetContext(const PARecordContext &context)
{
    QMutexLocker lock(&m_lock);
    m_context = context;
}

PARecordContext PARecordContextHolder::Context() const
{
    QMutexLocker lock(&m_lock);
    return m_context;
}

PARecordContext PAStoreContext(const PARecordStore *store)
{
    // The cast yields null both for a null pointer and for a list without a context holder, so
    // either gives the empty context.
    const auto *holder = dynamic_cast<const PARecordContextHolder *>(store);
    return holder ? holder->Context() : PARecordContext();
}

void PASetStoreContext(PARecordStore *store, const PARecordContext &context)
{
    if (auto *holder = dynamic_cast<PARecordContextHolder *>(store))
        holder->SetContext(context);
}

bool PAMemoryRecordStore::ElementMatches(const PAReportRecord &element, const PAReportRecord &pattern) const
{
    return element.Matches(pattern, Context());
}

bool PAFileRecordStore::ElementMatches(const PAReportRecord &element, const PAReportRecord &pattern) const
{
    return element.Matches(pattern, Context());
}

int PAFileRecordStore::WriteElementImage(const PAReportRecord &e, char *buffer) const
{
    // One copy serves the size check and the write, so a context set meanwhile cannot change the
    // table between them.
    const PARecordContext context = Context();
    const PAColumnTable *table = context.Table(e.m_u8Table);
    if (e.ImageBytes(table) > kScratchBytes) {
        // Too large for one image: its time and flags are kept, the cells are lost and the
        // store reports the failure.
        PAReportRecord bare;
        bare.m_u64Time = e.m_u64Time;
        bare.m_u8Flags = e.m_u8Flags;
        bare.m_u8Table = e.m_u8Table;
        m_fFailed = true;
        return bare.WriteImage(buffer, table);
    }
    return e.WriteImage(buffer, table);
}
