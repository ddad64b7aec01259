/*
 * Builds the box on the stack, gives it one accept button and hands it to the modal seam, which
 * must finish with it before returning.
 */
#include "apps/scopeapp/shell/ScopeMessageBox.h"

#include "core/seams/ModalDialogs.h"

#include <QIcon>
#include <QPushButton>

namespace dso {

void ShowMessageBox(const QString &title, const QString &text, QMessageBox::Icon icon, QWidget *parent)
{
    const QFont font(QStringLiteral("Arial"), 10);
    QMessageBox box(parent);
    box.setFont(font);
    box.setWindowTitle(title);
    // Shorter texts gain trailing spaces, longer ones stay whole.
    box.setText(text.leftJustified(50, QLatin1Char(' ')));
    box.setIcon(icon);
    QPushButton *ok = box.addButton(QMessageBox::tr("OK"), QMessageBox::AcceptRole);
    ok->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
    ok->setFont(font);
    ok->setMinimumWidth(80);
    modalDialogs().execMessageBox(box);
}

} // namespace dso
