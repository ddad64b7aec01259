/*
 * Answers every modal request on the spot, without starting an event loop. A message box goes
 * through UnattendedCloseAnswer, which tries a fixed order of preferences, and execMessageBox then
 * clicks the button found and returns its code. Menus and file choosers ignore their arguments and
 * return the null or empty result of a cancelled one.
 */
#include "core/seams/UnattendedCloseDialogs.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

QAbstractButton *firstInRole(const QMessageBox &box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton *button : box.buttons())
        if (box.buttonRole(button) == role)
            return button;
    return nullptr;
}

} // namespace

QAbstractButton *UnattendedCloseAnswer(const QMessageBox &box)
{
    const QList<QAbstractButton *> buttons = box.buttons();
    if (buttons.isEmpty())
        return nullptr;
    if (QAbstractButton *leave = firstInRole(box, QMessageBox::DestructiveRole))
        return leave;
    // NoToAll also has NoRole, so it must be looked up before the role search below; a plain No
    // could be found first and the next changed document would ask again.
    if (QAbstractButton *none = box.button(QMessageBox::NoToAll))
        return none;
    if (QAbstractButton *no = firstInRole(box, QMessageBox::NoRole))
        return no;
    if (buttons.size() == 1)
        return buttons.front();
    // Save and SaveAll are left out on purpose: Ok with Cancel gives Ok, but Save with Cancel
    // falls through to Cancel.
    for (const QMessageBox::StandardButton accepting :
         {QMessageBox::Ok, QMessageBox::YesToAll, QMessageBox::Yes, QMessageBox::Ignore})
        if (QAbstractButton *button = box.button(accepting))
            return button;
    // The box has not been shown, so Qt has not picked its escape button yet unless one was set.
    if (QAbstractButton *escape = box.escapeButton())
        return escape;
    if (QAbstractButton *reject = firstInRole(box, QMessageBox::RejectRole))
        return reject;
    return buttons.front();
}

int UnattendedCloseDialogs::execMessageBox(QMessageBox &box)
{
    QAbstractButton *answer = UnattendedCloseAnswer(box);
    if (!answer)
        return QMessageBox::Ok;   // a shown box without buttons gets an OK
    // The click makes the box record its clickedButton(), which callers with custom buttons
    // compare, although exec() never ran.
    answer->click();
    const QMessageBox::StandardButton standard = box.standardButton(answer);
    // A custom button has no standard code and gives -1.
    return standard != QMessageBox::NoButton ? int(standard) : -1;
}

QAction *UnattendedCloseDialogs::execMenu(QMenu &, const QPoint &)
{
    return nullptr;
}

QString UnattendedCloseDialogs::existingDirectory(QWidget *, const QString &, const QString &, QFileDialog::Options)
{
    return {};
}

QString UnattendedCloseDialogs::openFileName(QWidget *, const QString &, const QString &, const QString &, QString *,
                                        QFileDialog::Options)
{
    return {};
}

QStringList UnattendedCloseDialogs::openFileNames(QWidget *, const QString &, const QString &, const QString &,
                                             QString *, QFileDialog::Options)
{
    return {};
}

QString UnattendedCloseDialogs::saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *,
                                        QFileDialog::Options)
{
    return {};
}
