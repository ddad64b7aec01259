// The detail table of one analysed acquisition of the power-sequence test: a row per timing spec,
// fourteen columns (spec, limits, value and verdict, threshold rules, edge indices, acquisition
// number). Immutable after construction; its owner deletes it.
#pragma once

#include "libs/scopeapi/powerseq/PowerSeqRecords.h"

#include <QAbstractTableModel>

class PowerSeqDetailReport : public QAbstractTableModel
{
public:
    static constexpr int kColumns = 14;

    PowerSeqDetailReport(const PowerSeqSpecList *specs, int acquisitionIndex);
    ~PowerSeqDetailReport() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Microvolts rounded to millivolts with a blank before the unit ("1.2 V"): the voltage texts of
    // the oscilloscope side, which the analyser's shared formatting writes without the blank.
    static QString VoltageText(double microvolts);
    // The translated display name of a measurement code 256-288; empty for another code.
    static QString TypeName(int type);

private:
    QString DisplayText(const PowerSeqSpec &spec, int column) const;

    PowerSeqSpecList m_specs;
    int m_acquisition = 0;
};
