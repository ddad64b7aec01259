#pragma once
// The customised report's selection block in the window's section of project and settings
// files: the count, the record size, the records and, from version 20181225, the user widths.

#include "apps/mixscope/reports/custom/CustRptColumn.h"

#include <QList>
#include <QVector>

class jXDataStream;

constexpr int32_t kCustWidthsVersion = 20181225; // blocks from this version carry widths

void WriteColumnBlock(jXDataStream &stream, const QList<CUST_RPT_COLUMN> &columns, const QVector<int32_t> &widths);
// False for a damaged block (a negative or impossible count or size, too few bytes); then
// nothing is given back. Records shorter than 96 bytes get zero tails, longer ones lose the
// rest. widths is touched only for a version that carries them.
bool ReadColumnBlock(jXDataStream &stream, int32_t version, QList<CUST_RPT_COLUMN> *columns,
                     QVector<int32_t> *widths);
