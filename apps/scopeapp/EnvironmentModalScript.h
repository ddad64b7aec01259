#pragma once
// A scripted answer to the program's modal boxes, chosen from outside the process, so that a
// test that starts the real program is never blocked by a box nobody can click. Off unless
// JX_MODAL_SCRIPT names a file: every box is then appended to it as one JSON line (title, text,
// button texts) and answered without being shown: by the first of its buttons whose text is
// listed in JX_MODAL_CLICK (comma-separated), else by its escape button. Dialogs are listed
// with their labels' texts and answered by the first of their enabled buttons so listed, else
// rejected (a dialog that has such a button but not yet enabled runs until it enables it, for at
// most 20 s); choosers are cancelled and pop-up menus dismissed. Every window the program shows
// (splash, main window, a dialog shown without the seam) is listed too, kind "window", with its
// title and class as title and text, so that a test sees from outside when each appeared.

#include "core/seams/ModalDialogs.h"

#include <QObject>
#include <QStringList>

class QCoreApplication;

class EnvironmentModalScript final : public QObject, public ModalDialogs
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

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void record(const QString &kind, const QString &title, const QString &text, const QStringList &buttons);

    QString m_logPath;
    QStringList m_clicks;
};

// Installs the script when the environment asks for it; answers whether it did. The object
// lives for the rest of the process.
bool InstallEnvironmentModalScript();
// Once the application object exists: the installed script lists the windows shown from then on.
void WatchEnvironmentModalWindows(QCoreApplication &app);
