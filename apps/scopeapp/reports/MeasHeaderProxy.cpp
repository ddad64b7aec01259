#include "apps/scopeapp/reports/MeasHeaderProxy.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// The analysis library's headers, and those of waveform files written before version 18.
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Type"),         QT_TRANSLATE_NOOP("MeasHeaderProxy", "Current"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Average"),      QT_TRANSLATE_NOOP("MeasHeaderProxy", "Minimum"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Maximum"),      QT_TRANSLATE_NOOP("MeasHeaderProxy", "STD"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Ref. Counter"), QT_TRANSLATE_NOOP("MeasHeaderProxy", "Acq. Counter"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Ref. Count"),   QT_TRANSLATE_NOOP("MeasHeaderProxy", "Acq. Count"),
};

} // namespace

MeasHeaderProxy::MeasHeaderProxy(QAbstractItemModel *table, QObject *parent) : QIdentityProxyModel(parent)
{
    setSourceModel(table);
}

QString MeasHeaderProxy::translatedHeader(const QString &english)
{
    for (const char *header : kHeaders)
        if (english == QLatin1String(header))
            return QCoreApplication::translate("MeasHeaderProxy", header);
    return english;
}

QVariant MeasHeaderProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant value = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !value.canConvert<QString>())
        return value;
    return translatedHeader(value.toString());
}

QAbstractItemModel *MeasHeaderProxy::tableOf(QAbstractItemModel *model)
{
    if (auto *proxy = qobject_cast<MeasHeaderProxy *>(model))
        return proxy->sourceModel();
    return model;
}

bool MeasHeaderProxy::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    return QIdentityProxyModel::event(event);
}
