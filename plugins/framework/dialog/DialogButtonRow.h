#pragma once
// The row every settings dialog ends with: "Default" on the left, OK (the default button) and
// Cancel on the right, with the etched rule above it.

#include <QObject>
#include <QPushButton>
#include <QString>

class QHBoxLayout;
class QPainter;
class QWidget;

struct DialogButtonRow {
    QPushButton *defaults = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QHBoxLayout *layout = nullptr;
};

// The texts come from the dialog, in its own translation context.
DialogButtonRow MakeDialogButtonRow(const QString &defaults, const QString &ok, const QString &cancel);

// Default to the dialog's OnDefault, OK to accept, Cancel to reject.
template <typename Dialog>
void ConnectDialogButtonRow(const DialogButtonRow &row, Dialog *dialog)
{
    QObject::connect(row.defaults, &QPushButton::clicked, dialog, &Dialog::OnDefault);
    QObject::connect(row.ok, &QPushButton::clicked, dialog, &Dialog::accept);
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &Dialog::reject);
}

// A grey line over a white one at `y`, from `x` to 5 pixels short of the widget's right edge.
void DrawEtchedRule(QPainter &painter, const QWidget &widget, int x, int y);
