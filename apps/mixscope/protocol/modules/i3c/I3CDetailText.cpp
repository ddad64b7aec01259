#include "apps/mixscope/protocol/modules/i3c/I3CDetailText.h"

#include "apps/mixscope/protocol/detail/PADetailText.h"

bool I3CBuildRecordDetail(const cPAI3C_FWData *, jXListBase<PAReportRecord> *, const QModelIndex &, QString &out)
{
    out = PAWrapCourierHtml(QStringLiteral("(no detail data available)\n"));
    return true;
}
