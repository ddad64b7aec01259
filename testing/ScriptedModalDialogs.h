#pragma once
// Test stand-in for the modal-dialog seam: answers each message box with the next scripted
// button (or a default), each dialog with the next scripted action and each file or folder
// chooser with the next scripted path, without showing anything, and records what was asked.
// Boxes, dialogs and choosers have queues of their own, so that a dialog's scripted action may
// itself meet boxes and choosers.

#include "core/seams/ModalDialogs.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

struct ShownMessageBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;        // in the box's button order
    QMessageBox::StandardButtons standardButtons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QFont font;
    bool hadParent = false;
};

struct ShownDialog
{
    QString className; // the dialog's most derived QObject class
    QString objectName;
    QString title;
    bool hadParent = false;
};

struct ShownMenu
{
    QStringList entries;   // texts of the menu's own actions, in order (separators as "")
    QPoint globalPos;
};

struct ShownChooser
{
    enum Kind { ExistingDirectory, OpenFileName, OpenFileNames, SaveFileName };
    Kind kind = ExistingDirectory;
    QString caption;
    QString dir;
    QString filter;
    bool hadParent = false;
};

class ScriptedModalDialogs final : public ModalDialogs
{
public:
    // Installs itself for the life of the object.
    ScriptedModalDialogs();
    ~ScriptedModalDialogs() override;

    // The next box is answered with this standard button.
    void answerNext(QMessageBox::StandardButton button);
    // The next box is answered by clicking the button whose text is given (custom buttons).
    void clickNext(const QString &buttonText);
    // Boxes with no scripted answer are closed as with Escape (QMessageBox's escape button).

    // The next dialog runs act (which fills in fields, clicks buttons, ...) instead of its event
    // loop; its result is what the dialog holds afterwards (Rejected unless act finished it).
    void actOnNextDialog(std::function<void(QDialog &)> act);
    // The next dialog is finished with done(Accepted) or done(Rejected) at once.
    void acceptNextDialog();
    void rejectNextDialog();
    // Dialogs with no scripted action are rejected.

    // The next pop-up menu triggers its entry with this text (searched in its submenus too);
    // menus with no scripted answer are dismissed.
    void chooseNextMenuEntry(const QString &text);

    // The next file or folder chooser answers with path (empty: cancelled); a file-names chooser
    // answers with the list.
    void chooseNext(const QString &path);
    void chooseNextFiles(const QStringList &paths);
    // Choosers with no scripted answer are cancelled.

    const QList<ShownMessageBox> &shown() const { return m_shown; }
    // Boxes answered unshown while nobody was there (UnattendedScope), with the answer's text.
    const QList<QPair<ShownMessageBox, QString>> &answeredUnattended() const { return m_unattended; }
    const QList<ShownDialog> &shownDialogs() const { return m_shownDialogs; }
    const QList<ShownChooser> &shownChoosers() const { return m_shownChoosers; }
    const QList<ShownMenu> &shownMenus() const { return m_shownMenus; }

    int execMessageBox(QMessageBox &box) override;
    void boxAnsweredUnattended(const QMessageBox &box, const QAbstractButton &answer) override;
    int execDialog(QDialog &dialog) override;
    QAction *execMenu(QMenu &menu, const QPoint &globalPos) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                              QFileDialog::Options options) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter, QFileDialog::Options options) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter, QString *selectedFilter,
                              QFileDialog::Options options) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter, QFileDialog::Options options) override;

private:
    QStringList nextChoice(ShownChooser::Kind kind, QWidget *parent, const QString &caption,
                           const QString &dir, const QString &filter);

    std::deque<std::function<int(QMessageBox &)>> m_answers;
    std::deque<std::function<void(QDialog &)>> m_dialogActs;
    std::deque<QStringList> m_choices;
    std::deque<QString> m_menuChoices;
    QList<ShownMenu> m_shownMenus;
    QList<ShownMessageBox> m_shown;
    QList<QPair<ShownMessageBox, QString>> m_unattended;
    QList<ShownDialog> m_shownDialogs;
    QList<ShownChooser> m_shownChoosers;
};
