#pragma once
// Walks the capture for the customised report's channel and bus columns, stopping only at the
// entries where a watched channel changes, and gives each label's value there as text.

#include "common/labels/CHINFO.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <vector>

class CaptureLists;

class LabelValueCursor
{
public:
    void Init(const CaptureLists *lists, const CHINFO *table, int32_t count, const QVector<int32_t> &labels,
              uint64_t divisor);
    uint64_t Clock() const;
    bool Next();
    bool AtEnd() const;
    int32_t IndexOfLabel(const QString &name) const { return int32_t(m_names.indexOf(name)); }
    QString Value(int column);
    QString LastValue(int column) const;

private:
    void readMasked(uint64_t i, std::vector<uint8_t> &out) const;

    const CaptureLists *m_pLists = nullptr;
    const CHINFO *m_pTable = nullptr;
    int32_t m_iCount = 0;
    QVector<int32_t> m_labels;
    uint64_t m_u64Index = 0;
    uint64_t m_u64Divisor = 1;
    QStringList m_names;
    std::vector<uint8_t> m_mask, m_current, m_previous; // one capture sample wide
    QStringList m_values;
};
