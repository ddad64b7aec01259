#pragma once
// The arithmetic of a re-analysis over the modified EV report tables: excluded rows removed,
// partly excluded rows counted down, the rows relabelled and each detail table's overview row
// recomputed (minimum, mean, maximum, count, result) from what is left.

#include "apps/scopeapp/reports/EVExclusionMark.h"

#include <QList>
#include <QString>

class QAbstractItemModel;

// A cell's leading number (false when it has none) and its unit text.
bool CellNumber(const QString &text, double *value, QString *unit);
// The factor of a unit text: "ns" 1e-9, "us" 1e-6, "kHz" 1e3, "V" 1 ...
double UnitFactor(const QString &unit);
// Tags and "<...>" removed, the four entities replaced, trimmed.
QString StripRichText(const QString &text);

struct ModifiedDetail
{
    QAbstractItemModel *model = nullptr; // the modified detail table (rows tagged with EVRowValue)
    QString title;                       // its tab title, possibly rich text
};

// Applies the marks (item = index into details) to the tables.
void ApplyExclusionMarksToTables(QAbstractItemModel *overview, const QList<ModifiedDetail> &details,
                                 const QList<EVExclusionMark> &marks);
