#pragma once
// The one door through which the programs run modal boxes and dialogs. The real implementation
// runs them; tests install a scripted one (testing/ScriptedModalDialogs.h), so that no test ever
// blocks on a modal box.

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QAction;
class QDialog;
class QMenu;
class QMessageBox;
class QPoint;
class QWidget;

class ModalDialogs
{
public:
    virtual ~ModalDialogs();

    // Runs a prepared message box modally and returns the standard button clicked (as
    // QMessageBox::exec does).
    virtual int execMessageBox(QMessageBox &box) = 0;

    // A box was answered unshown with answer while nobody was there (UnattendedScope); the real
    // implementation keeps no note of it, a test's may.
    virtual void boxAnsweredUnattended(const QMessageBox &box, const QAbstractButton &answer);

    // Runs a prepared dialog modally and returns its result (as QDialog::exec does).
    virtual int execDialog(QDialog &dialog);

    // Runs a pop-up menu modally at a global position (as QMenu::exec does) and returns the
    // action chosen, null when the menu was dismissed.
    virtual QAction *execMenu(QMenu &menu, const QPoint &globalPos);

    // The platform's file and folder choosers, with QFileDialog's static functions' arguments.
    // An empty answer (empty list) means the user cancelled.
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                      QFileDialog::Options options = QFileDialog::ShowDirsOnly);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr,
                                 QFileDialog::Options options = {});
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter = nullptr,
                                      QFileDialog::Options options = {});
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr,
                                 QFileDialog::Options options = {});
};

// The implementation in force: the real one unless a test installed its own.
ModalDialogs &modalDialogs();

// Installs an implementation (not owned); nullptr restores the real one.
void setModalDialogs(ModalDialogs *dialogs);

// While one lives, nobody is there to answer a box: every message box run through the door is
// answered at once, unshown, with unattendedAnswer; the implementation in force does not run it,
// only hears of it (boxAnsweredUnattended), and dialogs and choosers still reach it. A remote
// command holds one while it runs, so that it never waits for a person (a close with nobody at
// the screen answers otherwise: UnattendedCloseDialogs). Scopes nest; the GUI thread holds them.
class UnattendedScope
{
public:
    UnattendedScope();
    ~UnattendedScope();
    UnattendedScope(const UnattendedScope &) = delete;
    UnattendedScope &operator=(const UnattendedScope &) = delete;
};

bool isUnattended();

// The button a box is answered with when nobody is there: its default button; else its first
// button of the yes, accept or apply role, in that order (the affirmative answer, as a box that
// its user chose not to see again gives); else its escape button; else its first button. Null
// for a box without buttons.
QAbstractButton *unattendedAnswer(const QMessageBox &box);
