#pragma once
// The one door through which the programs run modal boxes and dialogs. The real implementation
// runs them; tests install a scripted one (testing/ScriptedModalDialogs.h), so that no test ever
// blocks on a modal box.

class QMessageBox;

class ModalDialogs
{
public:
    virtual ~ModalDialogs();

    // Runs a prepared message box modally and returns the standard button clicked (as
    // QMessageBox::exec does).
    virtual int execMessageBox(QMessageBox &box) = 0;
};

// The implementation in force: the real one unless a test installed its own.
ModalDialogs &modalDialogs();

// Installs an implementation (not owned); nullptr restores the real one.
void setModalDialogs(ModalDialogs *dialogs);
