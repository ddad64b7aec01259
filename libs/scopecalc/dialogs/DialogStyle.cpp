/*
 * Reads the shared dialog sheet from the program's resources on each call and edits its text for
 * the variant asked for.
 */
#include "libs/scopecalc/dialogs/DialogStyle.h"

#include <QFile>
#include <QRegularExpression>

// Kept out of the unnamed namespace, because Q_INIT_RESOURCE does not work inside one.
static void InitDialogResources()
{
    // The resource lives in a static library: registered by hand, once.
    static const bool done = [] {
        Q_INIT_RESOURCE(ScopecalcDialogs);
        return true;
    }();
    (void)done;
}

namespace {

QString ReadSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString DialogStyleSheet(DialogSheet variant)
{
    InitDialogResources();
    QString sheet = ReadSheet(QStringLiteral(":/ScopecalcDialogs/DialogStyle.qss"));
    switch (variant) {
    case DialogSheet::Plain:
        break;
    case DialogSheet::WithSpinBox:
        // Matches the sheet's text exactly, so a reworded selector list there would leave the
        // sheet unchanged.
        sheet.replace(QStringLiteral("QDoubleSpinBox, QMenu"), QStringLiteral("QDoubleSpinBox, QSpinBox, QMenu"));
        break;
    case DialogSheet::WithoutComboBox:
        // Takes out a rule that starts a line, up to its first closing brace.
        sheet.remove(QRegularExpression(QStringLiteral("(^|\\n)QComboBox\\s*\\{[^}]*\\}")));
        break;
    case DialogSheet::MeasEdit:
        sheet += QStringLiteral("\n") + ReadSheet(QStringLiteral(":/ScopecalcDialogs/MeasEditStyle.qss"));
        break;
    }
    return sheet;
}
