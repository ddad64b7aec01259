#pragma once
// The frame both programs' stacking start-up dialogs stand on: the form's upper part, the warning
// label and the OK and Cancel buttons with their texts (again on a language change), the clicks in
// the single and stack tables, the chosen devices, the OK rule, and the link-check thread's start
// and stop, also when the dialog is closed. What each program checks, detects and draws stays in
// its own dialog.

#include "core/stacking/StackDialogParts.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;
class StackLinkThread;

class StackDeviceDialog : public QDialog
{
    Q_OBJECT
public:
    ~StackDeviceDialog() override;

    int selectedCount() const { return m_iSelCount; }
    QStringList stackOrder() const { return m_stackOrder; }
    // The detection thread, null without detection or once it was stopped.
    StackLinkThread *linkThread() const { return m_pThread; }

    // Starts the link-check thread once (exec does it before its event loop).
    void startLinkCheck();
    // Ends the check timer and the thread, waiting (bounded) for it; a second call does nothing.
    void stopLinkCheck();

public slots:
    // A tick in a table's first column: one device in single mode, the stack order in stack mode.
    void on_ListViewClicked(QModelIndex index);
    // The mode buttons: the thread rests in single mode.
    void on_ConnectionModeRaClicked();

protected:
    // maxStack: the longest stack order the dialog keeps.
    StackDeviceDialog(int maxStack, QWidget *parent);

    // Takes the detection thread (null: none); the dialog deletes it.
    void setLinkThread(StackLinkThread *thread) { m_pThread = thread; }
    // The bottom row's label and buttons, made here and placed by the form.
    void createButtons(const QString &okIcon, const QString &cancelIcon);
    // Connects the mode buttons and the tables' clicks here, and gives the tables' columns their
    // widths (24 for the tick, 130 for each text).
    void wireForm();
    // The form's texts and the buttons'; retranslateExtra adds a dialog's own.
    void retranslate();
    virtual void retranslateExtra() {}
    // The widgets of the mode chosen; dialogs add their own rules.
    virtual void applyConnectionMode();
    // Single mode: the first ticked row; stack mode: where the stack order's identities stand in
    // ids (one identity a device position).
    QList<int> chosenPositions(const QStringList &ids);
    // OK needs one device in single mode, and in stack mode two or more over a right chain.
    void applyOkRule();

    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    StackForm m_form;
    QLabel *lbStackWarning = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QTimer *m_pTimer = nullptr;     // the check tick, made by the dialog in stack mode
    QStringList m_stackOrder;       // identities, first instrument first
    int m_iSelCount = 0;
    bool m_fChainOk = false;        // the last check found every cable right

private:
    const int m_maxStack;
    StackLinkThread *m_pThread = nullptr;
};
