#include "core/seams/ModalDialogs.h"

#include "core/seams/SeamSlot.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>


ModalDialogs::~ModalDialogs() = default;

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

} // namespace

ModalDialogs &modalDialogs()
{
    return g_slot.get();
}

void setModalDialogs(ModalDialogs *dialogs)
{
    g_slot.install(dialogs);
}
