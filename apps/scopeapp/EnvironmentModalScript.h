#pragma once
// A scripted answer to the program's modal boxes, chosen from outside the process, so that a
// test that starts the real program is never blocked by a box nobody can click. Off unless
// JX_MODAL_SCRIPT names a file: every box is then appended to it as one JSON line (title, text,
// button texts) and answered without being shown: by the first of its buttons whose text is
// listed in JX_MODAL_CLICK (comma-separated), else by its escape button. Dialogs are listed
// with their labels' texts and rejected, choosers cancelled and pop-up menus dismissed.

#include "core/seams/ModalDialogs.h"

#include <QStringList>

class EnvironmentModalScript final : public ModalDialogs
{
public:
    EnvironmentModalScript(const QString &logPath, const QStringList &clicks);

    int execMessageBox(QMessageBox &box) override;
    int execDialog(QDialog &dialog) override;
    QAction *execMenu(QMenu &menu, const QPoint &globalPos) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                              QFileDialog::Options options) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter, QFileDialog::Options options) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                              QString *selectedFilter, QFileDialog::Options options) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter, QFileDialog::Options options) override;

private:
    void record(const QString &kind, const QString &title, const QString &text, const QStringList &buttons);

    QString m_logPath;
    QStringList m_clicks;
};

// Installs the script when the environment asks for it; answers whether it did. The object
// lives for the rest of the process.
bool InstallEnvironmentModalScript();
