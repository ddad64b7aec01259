/*
 * Runs modal boxes, menus and choosers through one replaceable object, or answers message boxes by
 * itself while nobody is there. The base class carries the Qt calls, so an implementation has to
 * supply only execMessageBox. Living UnattendedScope objects are counted, and while the count is
 * above zero modalDialogs gives out the unattended object instead of the slot's. That object
 * clicks a button on the box without showing it, tells the slot's implementation, and forwards the
 * rest there.
 */
#include "core/seams/ModalDialogs.h"

#include "core/seams/SeamSlot.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>


ModalDialogs::~ModalDialogs() = default;

void ModalDialogs::boxAnsweredUnattended(const QMessageBox &, const QAbstractButton &) {}

int ModalDialogs::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

QAction *ModalDialogs::execMenu(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

QString ModalDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                        QFileDialog::Options options)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

QString ModalDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
}

QStringList ModalDialogs::openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter, QString *selectedFilter,
                                        QFileDialog::Options options)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, selectedFilter, options);
}

QString ModalDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, options);
}

namespace {

class RealModalDialogs final : public ModalDialogs
{
public:
    int execMessageBox(QMessageBox &box) override { return box.exec(); }
};

RealModalDialogs g_real;
SeamSlot<ModalDialogs> g_slot(g_real);
// A count and not a flag, so that scopes can nest: with two alive it is 2, and the end of the
// inner one leaves 1, which still counts as unattended.
std::atomic<int> g_unattended{0};

// Answers boxes itself and hands everything else to the implementation in force.
class UnattendedModalDialogs final : public ModalDialogs
{
public:
    // Goes to g_slot for the implementation in force, as the forwarding methods below do:
    // modalDialogs() would give this same object back while a scope lives, and those methods would
    // then call themselves without end.
    int execMessageBox(QMessageBox &box) override
    {
        // A box shown without buttons gets an OK; so does one answered unshown.
        if (box.buttons().isEmpty())
            box.addButton(QMessageBox::Ok);
        // The box's own click handling sets its clicked button and its result, as a person's click does.
        QAbstractButton *answer = unattendedAnswer(box);
        // Not checked for null, since the box has at least one button by now. The click comes
        // before the report, so that the listener sees a box whose clicked button and result are
        // already set.
        answer->click();
        g_slot.get().boxAnsweredUnattended(box, *answer);
        return box.result();
    }
    // The forwarding overrides are needed although the base class has working bodies: inherited,
    // those would open the real Qt dialog and pass over an installed implementation.
    int execDialog(QDialog &dialog) override { return g_slot.get().execDialog(dialog); }
    QAction *execMenu(QMenu &menu, const QPoint &globalPos) override { return g_slot.get().execMenu(menu, globalPos); }
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                              QFileDialog::Options options) override
    {
        return g_slot.get().existingDirectory(parent, caption, dir, options);
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter, QFileDialog::Options options) override
    {
        return g_slot.get().openFileName(parent, caption, dir, filter, selectedFilter, options);
    }
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                              QString *selectedFilter, QFileDialog::Options options) override
    {
        return g_slot.get().openFileNames(parent, caption, dir, filter, selectedFilter, options);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter, QFileDialog::Options options) override
    {
        return g_slot.get().saveFileName(parent, caption, dir, filter, selectedFilter, options);
    }
};

UnattendedModalDialogs g_unattendedDialogs;

} // namespace

ModalDialogs &modalDialogs()
{
    // Decided on each call, so a reference kept from inside a scope would go on answering boxes
    // unshown after the scope has ended.
    if (g_unattended.load() > 0)
        return g_unattendedDialogs;
    return g_slot.get();
}

UnattendedScope::UnattendedScope()
{
    ++g_unattended;
}

UnattendedScope::~UnattendedScope()
{
    --g_unattended;
}

bool isUnattended()
{
    return g_unattended.load() > 0;
}

QAbstractButton *unattendedAnswer(const QMessageBox &box)
{
    if (QAbstractButton *byDefault = box.defaultButton())
        return byDefault;
    const QList<QAbstractButton *> buttons = box.buttons();
    // The roles form the outer loop, so role counts before position: in a box listing an Apply
    // button ahead of a Yes button, with no default set, Yes is the answer.
    for (const QMessageBox::ButtonRole role : {QMessageBox::YesRole, QMessageBox::AcceptRole, QMessageBox::ApplyRole})
        for (QAbstractButton *button : buttons)
            if (box.buttonRole(button) == role)
                return button;
    if (QAbstractButton *escape = box.escapeButton())
        return escape;
    return buttons.isEmpty() ? nullptr : buttons.first();
}

void setModalDialogs(ModalDialogs *dialogs)
{
    g_slot.install(dialogs);
}
