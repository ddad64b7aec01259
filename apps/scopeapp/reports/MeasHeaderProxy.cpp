/*
 * Translates the texts of a measurement table on their way to the view and leaves the source model
 * untouched. headerData() and data() fetch the source's value first and pass only display texts to
 * the lookup functions, which compare them with fixed English lists and hand back unchanged what
 * they do not find. No translated text is kept, so after a language change the signals sent by
 * event() are enough to make the views ask again.
 */
#include "apps/scopeapp/reports/MeasHeaderProxy.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>

namespace {

// The analysis library's headers, and those of waveform files written before version 18.
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Type"),         QT_TRANSLATE_NOOP("MeasHeaderProxy", "Current"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Average"),      QT_TRANSLATE_NOOP("MeasHeaderProxy", "Minimum"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Maximum"),      QT_TRANSLATE_NOOP("MeasHeaderProxy", "STD"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Ref. Counter"), QT_TRANSLATE_NOOP("MeasHeaderProxy", "Acq. Counter"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Ref. Count"),   QT_TRANSLATE_NOOP("MeasHeaderProxy", "Acq. Count"),
};

// The analysis library's measurement names, in its order.
const char *const kNames[] = {
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Frequency"),        QT_TRANSLATE_NOOP("MeasHeaderProxy", "Period"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "VMax"),             QT_TRANSLATE_NOOP("MeasHeaderProxy", "VMin"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "VHigh"),            QT_TRANSLATE_NOOP("MeasHeaderProxy", "VLow"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Vp-p"),             QT_TRANSLATE_NOOP("MeasHeaderProxy", "VAmplitude"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "VMid"),             QT_TRANSLATE_NOOP("MeasHeaderProxy", "VMean"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Vrms"),             QT_TRANSLATE_NOOP("MeasHeaderProxy", "High Duty"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Low Duty"),         QT_TRANSLATE_NOOP("MeasHeaderProxy", "High Period"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Low Period"),       QT_TRANSLATE_NOOP("MeasHeaderProxy", "Rise Time"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Fall Time"),        QT_TRANSLATE_NOOP("MeasHeaderProxy", "+Overshoot"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "-Overshoot"),       QT_TRANSLATE_NOOP("MeasHeaderProxy", "Cycle Vrms"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Cycle VMean"),      QT_TRANSLATE_NOOP("MeasHeaderProxy", "Delay"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Rise Preshoot"),    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Fall Preshoot"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Phase"),            QT_TRANSLATE_NOOP("MeasHeaderProxy", "Edge Count"),
    QT_TRANSLATE_NOOP("MeasHeaderProxy", "Pulse High Count"), QT_TRANSLATE_NOOP("MeasHeaderProxy", "Pulse Low Count"),
};

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no entry and
// gives the English text back.
QString Tr(const char *english) { return QCoreApplication::translate("MeasHeaderProxy", english); }

// A measurement name of the library in the interface's language; an edge count carries the edge
// before its name ("Rise Edge Count"). A name the library does not give (the user's own) stays.
QString TranslatedName(const QString &name)
{
    // The whole name is tried first, so "Rise Time" and "Rise Preshoot" get their own translations
    // and are not split into an edge and a name.
    for (const char *known : kNames)
        if (name == QLatin1String(known))
            return Tr(known);
    for (const char *edge : {QT_TRANSLATE_NOOP("MeasHeaderProxy", "Rise %1"), QT_TRANSLATE_NOOP("MeasHeaderProxy", "Fall %1")}) {
        // Cutting off the two characters of "%1" leaves the prefix with its blank: "Rise %1" gives
        // "Rise ".
        const QString prefix = QString::fromLatin1(edge).chopped(2);
        if (name.startsWith(prefix) && name.size() > prefix.size()) {
            const QString rest = name.mid(prefix.size());
            const QString shown = TranslatedName(rest);
            // "Rise Edge Count" leaves "Edge Count", which the recursive call translates. If the
            // rest comes back unchanged, the name stays whole instead of being half translated.
            if (shown != rest)
                return Tr(edge).arg(shown);
        }
    }
    return name;
}

} // namespace

QString MeasHeaderProxy::translatedType(const QString &english)
{
    // "Frequency(CH1, Edge: Rise)", "Delay(CH1 - CH2)", "Vrms(CH1)" or the short "Vrms(1)".
    static const QRegularExpression form(QStringLiteral("^(.+)\\((CH\\d+(?: - CH\\d+)?|\\d+(?: - \\d+)?)(?:, Edge: (Rise|Fall))?\\)$"));
    const QRegularExpressionMatch m = form.match(english);
    if (!m.hasMatch())
        return english;
    // For "Frequency(CH1, Edge: Rise)" the groups are "Frequency", "CH1" and "Rise"; the channel
    // part is copied as it stands.
    QString inner = m.captured(2);
    // The edge group is optional; without it the captured length is 0 and nothing is added.
    if (m.capturedLength(3) > 0)
        inner += QStringLiteral(", ") +
                 Tr(QT_TRANSLATE_NOOP("MeasHeaderProxy", "Edge: %1"))
                     .arg(m.captured(3) == QLatin1String("Rise") ? Tr(QT_TRANSLATE_NOOP("MeasHeaderProxy", "Rise"))
                                                                 : Tr(QT_TRANSLATE_NOOP("MeasHeaderProxy", "Fall")));
    return TranslatedName(m.captured(1)) + QLatin1Char('(') + inner + QLatin1Char(')');
}

QVariant MeasHeaderProxy::data(const QModelIndex &index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    // Other roles, such as Qt::EditRole, still give the source's own value, so the translation
    // stays a matter of display.
    if (index.column() != 0 || role != Qt::DisplayRole || !value.canConvert<QString>())
        return value;
    return translatedType(value.toString());
}

// The parent matters for event(): a widget hands LanguageChange on to its child objects, so the
// proxy should be a child of its view.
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
    // Takes off one proxy only; a null model comes back as null.
    if (auto *proxy = qobject_cast<MeasHeaderProxy *>(model))
        return proxy->sourceModel();
    return model;
}

bool MeasHeaderProxy::event(QEvent *event)
{
    // Without columns the last section would be -1, and without rows the last index would be
    // invalid, hence the two checks.
    if (event->type() == QEvent::LanguageChange && columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DisplayRole});
    }
    return QIdentityProxyModel::event(event);
}
