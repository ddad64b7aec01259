// The measurement table as its view shows it: the column headers and the measurement names of
// the type column in the interface's language.
// The table itself keeps the analysis library's English texts, which waveform files and reports
// store and read back whatever language the program shows.
#pragma once

#include <QIdentityProxyModel>

class MeasHeaderProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit MeasHeaderProxy(QAbstractItemModel *table, QObject *parent);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The header text of a column in the interface's language; a text it does not know unchanged.
    static QString translatedHeader(const QString &english);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The type column's text ("Frequency(CH1, Edge: Rise)") in the interface's language; a text
    // of another form unchanged.
    static QString translatedType(const QString &english);
    // The table behind a view's model: the proxy's source, or the model itself.
    static QAbstractItemModel *tableOf(QAbstractItemModel *model);

protected:
    // A language switch reaches the proxy with its view: the headers are asked for again.
    bool event(QEvent *event) override;
};
