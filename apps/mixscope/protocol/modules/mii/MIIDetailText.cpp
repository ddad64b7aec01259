/*
 * Builds the detail text for one cell of an MII record. The model index selects the record and
 * cell, the record's other cells supply the header lines, and the selected cell's bytes from the
 * seventh on become a hex dump. Whenever there is nothing to show, out is left as the caller
 * passed it.
 */
#include "apps/mixscope/protocol/modules/mii/MIIDetailText.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"
#include "apps/mixscope/protocol/modules/mii/cPAMII_FWData.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QModelIndex>

void MIIGetCellText(PAProtocolSession *, jXListBase<PAReportRecord> *store, uint32_t number, const QByteArray &,
                    const QModelIndex &index, QString &out)
{
    const int64_t row = index.row();
    if (!store || row < 0 || uint64_t(row) >= store->GetCount())
        return;
    const PAReportRecord *r = store->GetAt(uint64_t(row));
    // Column 0 is the timestamp, which isn't among the cells, so column 5 (Data) is cell 4.
    const int cellIndex = index.column() - 1;
    if (!r || cellIndex < 0 || cellIndex >= PAReportRecord::kCells)
        return;
    const QByteArray cell = r->m_cells[cellIndex].toByteArray();
    if (cell.isEmpty())
        return;
    const QString direction = r->m_cells[0].toString();
    const QString destination = r->m_cells[1].toString();
    const QString source = r->m_cells[2].toString();
    const QString type = r->m_cells[3].toString();
    const QString fcs = r->m_cells[5].toString();
    // A cell of six bytes or fewer gives an empty payload, while the header lines are still
    // written.
    const QByteArray payload = cell.size() > 6 ? cell.mid(6) : QByteArray();
    // Both halves of the number hold the EtherType, so the low 16 bits are enough. A record
    // without a type gets no name.
    const QString name = type.isEmpty() ? QString() : cPAMII_FWData::EtherTypeName(uint16_t(number & 0xFFFF));
    QString text = QStringLiteral(" Direction: ") + direction + QStringLiteral("\n Address:\n    Destination: ")
                   + destination + QStringLiteral("\n    Source     : ") + source + QStringLiteral("\n EtherType: ")
                   + name + QLatin1Char('(') + type + QStringLiteral(")\n FCS: ") + fcs + QStringLiteral("\n\n");
    text += PAHexDumpText(payload, 8, 0, QStringLiteral("[Raw Data]"), true, 0);
    out = PAWrapCourierHtml(text);
}
