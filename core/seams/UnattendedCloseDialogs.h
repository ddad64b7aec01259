#pragma once
// The modal-dialog door for a program that closes with nobody at the screen (the session ended
// it by a signal): what would wait for a person is answered at once and never shows.
//
// A box gets the answer that lets the close go on without keeping anything half-done: the
// button that leaves ("Exit", "Discard"), else "No to All" or "No" (to a save, to an overwrite),
// else its only button or one that accepts without saving ("OK"), else its escape button. A
// chooser is cancelled and a menu dismissed. A dialog runs as it would: one that shows work in
// progress ends by itself, and one that waits on a person is for the closer to reject.

#include "core/seams/ModalDialogs.h"

class QAbstractButton;

// The button of `box` that a close with nobody at the screen presses; null for a box without
// buttons.
QAbstractButton *UnattendedCloseAnswer(const QMessageBox &box);

class UnattendedCloseDialogs final : public ModalDialogs
{
public:
    int execMessageBox(QMessageBox &box) override;
    QAction *execMenu(QMenu &menu, const QPoint &globalPos) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                              QFileDialog::Options options = QFileDialog::ShowDirsOnly) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter = nullptr, QFileDialog::Options options = {}) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                              QString *selectedFilter = nullptr, QFileDialog::Options options = {}) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter = nullptr, QFileDialog::Options options = {}) override;
};
