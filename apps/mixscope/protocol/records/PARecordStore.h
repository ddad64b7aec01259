#pragma once
// The record list of one protocol table: the large-list interface over protocol records, in
// memory (first table) or in a temporary record-list file (second table, filtered views). Each
// store keeps its own copy of the column tables and session it was given, which its file
// images and its searches read.

#include "core/data/jXListBase.h"
#include "core/data/jXListFileExt.h"
#include "core/data/jXListRAM.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QMutex>

// Plain lists of records compare by matching without columns, which matches nothing; the stores
// below match with their own context.
template <>
inline bool jXListElementEqual(const PAReportRecord &a, const PAReportRecord &b)
{
    return a.Matches(b, PARecordContext());
}

using PARecordStore = jXListBase<PAReportRecord>;

// The context a store reads its records with; set by the model that holds the store.
class PARecordContextHolder
{
public:
    virtual ~PARecordContextHolder() = default;
    void SetContext(const PARecordContext &context);
    PARecordContext Context() const;

private:
    mutable QMutex m_lock;
    PARecordContext m_context;
};

// The context of any store (empty for lists that are not protocol record stores).
PARecordContext PAStoreContext(const PARecordStore *store);
void PASetStoreContext(PARecordStore *store, const PARecordContext &context);

class PAMemoryRecordStore : public jXListRAM<PAReportRecord>, public PARecordContextHolder
{
protected:
    bool ElementMatches(const PAReportRecord &element, const PAReportRecord &pattern) const override;
};

class PAFileRecordStore : public jXListFileExt<PAReportRecord>, public PARecordContextHolder
{
protected:
    bool ElementMatches(const PAReportRecord &element, const PAReportRecord &pattern) const override;
    int WriteElementImage(const PAReportRecord &e, char *buffer) const override;
};
