/*
 * Stands in for modal dialogs by taking answers from four queues, one each for boxes, dialogs,
 * choosers and menus, which the test fills before the code under test runs. Each exec or chooser
 * call first records what it was given, then takes the front entry of its queue, or falls back to
 * a dismissal when the queue is empty. Entries match by order alone, so one that is left over or
 * missing shifts the answers of later calls of the same kind. There is no lock, so scripting and
 * calls belong on one thread.
 */
#include "testing/ScriptedModalDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

ScriptedModalDialogs::ScriptedModalDialogs()
{
    setModalDialogs(this);
}

ScriptedModalDialogs::~ScriptedModalDialogs()
{
    setModalDialogs(nullptr);
}

void ScriptedModalDialogs::answerNext(QMessageBox::StandardButton button)
{
    // The click lets the box's own signals and clickedButton() follow as for a user. If the box
    // lacks the button nothing is clicked, yet the button's code is still returned.
    m_answers.push_back([button](QMessageBox &box) {
        if (QAbstractButton *b = box.button(button))
            b->click();
        return int(button);
    });
}

void ScriptedModalDialogs::clickNext(const QString &buttonText)
{
    // The text must match exactly, including any "&" that marks a mnemonic: "&Retry" is not found
    // as "Retry". A standard button returns its own code; a custom button returns -1, and so does
    // a text that no button has, so only clickedButton() tells these two apart.
    m_answers.push_back([buttonText](QMessageBox &box) {
        for (QAbstractButton *b : box.buttons()) {
            if (b->text() == buttonText) {
                b->click();
                return box.standardButton(b) != QMessageBox::NoButton ? int(box.standardButton(b)) : -1;
            }
        }
        return -1;
    });
}

namespace {

// Copies the values out, since the box may be gone by the time the test looks at the record. A
// custom default button is recorded as NoButton, the same as none at all.
ShownMessageBox describe(const QMessageBox &box)
{
    ShownMessageBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    for (QAbstractButton *b : box.buttons())
        seen.buttonTexts << b->text();
    seen.standardButtons = box.standardButtons();
    if (QAbstractButton *d = box.defaultButton())
        seen.defaultButton = box.standardButton(d);
    seen.font = box.font();
    seen.hadParent = box.parentWidget() != nullptr;
    return seen;
}

} // namespace

// Only records: no scripted answer is used up, so the queue still lines up with the boxes that
// reach execMessageBox.
void ScriptedModalDialogs::boxAnsweredUnattended(const QMessageBox &box, const QAbstractButton &answer)
{
    m_unattended.append({describe(box), answer.text()});
}

int ScriptedModalDialogs::execMessageBox(QMessageBox &box)
{
    // Recorded before the answer runs, so a box raised by the click comes after this one in
    // shown().
    m_shown.append(describe(box));

    if (m_answers.empty()) {
        QAbstractButton *escape = box.escapeButton();
        if (escape)
            escape->click();
        // A box with no escape button, or with a custom one, reports Cancel even if it has no
        // Cancel button.
        return escape && box.standardButton(escape) != QMessageBox::NoButton
                   ? int(box.standardButton(escape))
                   : int(QMessageBox::Cancel);
    }
    // The answer leaves the queue before it runs, so that a further box opened by the click takes
    // the next entry and not this one again.
    auto answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer(box);
}

void ScriptedModalDialogs::actOnNextDialog(std::function<void(QDialog &)> act)
{
    m_dialogActs.push_back(std::move(act));
}

void ScriptedModalDialogs::acceptNextDialog()
{
    actOnNextDialog([](QDialog &dialog) { dialog.done(QDialog::Accepted); });
}

void ScriptedModalDialogs::rejectNextDialog()
{
    actOnNextDialog([](QDialog &dialog) { dialog.done(QDialog::Rejected); });
}

// Runs the scripted action in place of the event loop. An action that only fills in fields and
// never finishes the dialog leaves the result at Rejected, just as an empty queue does.
int ScriptedModalDialogs::execDialog(QDialog &dialog)
{
    ShownDialog seen;
    seen.className = QString::fromLatin1(dialog.metaObject()->className());
    seen.objectName = dialog.objectName();
    seen.title = dialog.windowTitle();
    seen.hadParent = dialog.parentWidget() != nullptr;
    m_shownDialogs.append(seen);

    // As exec does: the result starts as Rejected and is what done() last set.
    dialog.setResult(QDialog::Rejected);
    if (!m_dialogActs.empty()) {
        // Taken off the queue first, because the action may open another dialog, which must get
        // the following entry.
        auto act = std::move(m_dialogActs.front());
        m_dialogActs.pop_front();
        act(dialog);
    }
    return dialog.result();
}

void ScriptedModalDialogs::chooseNext(const QString &path)
{
    // An empty path is queued as an empty list, so that a cancelled chooser uses up its turn:
    // after chooseNext("") and chooseNext("/a"), the first chooser is cancelled and the second
    // gives "/a".
    m_choices.push_back(path.isEmpty() ? QStringList() : QStringList{path});
}

void ScriptedModalDialogs::chooseNextFiles(const QStringList &paths)
{
    m_choices.push_back(paths);
}

QStringList ScriptedModalDialogs::nextChoice(ShownChooser::Kind kind, QWidget *parent, const QString &caption,
                                             const QString &dir, const QString &filter)
{
    ShownChooser seen;
    seen.kind = kind;
    seen.caption = caption;
    seen.dir = dir;
    seen.filter = filter;
    seen.hadParent = parent != nullptr;
    m_shownChoosers.append(seen);
    if (m_choices.empty())
        return {};
    QStringList choice = std::move(m_choices.front());
    m_choices.pop_front();
    return choice;
}

QString ScriptedModalDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                                QFileDialog::Options)
{
    // value(0) gives an empty string for an empty list, which is how a cancelled chooser reads. Of
    // several queued paths a single-path chooser returns the first and drops the rest.
    return nextChoice(ShownChooser::ExistingDirectory, parent, caption, dir, QString()).value(0);
}

QString ScriptedModalDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                           const QString &filter, QString *, QFileDialog::Options)
{
    return nextChoice(ShownChooser::OpenFileName, parent, caption, dir, filter).value(0);
}

QStringList ScriptedModalDialogs::openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                                const QString &filter, QString *, QFileDialog::Options)
{
    return nextChoice(ShownChooser::OpenFileNames, parent, caption, dir, filter);
}

QString ScriptedModalDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                           const QString &filter, QString *, QFileDialog::Options)
{
    return nextChoice(ShownChooser::SaveFileName, parent, caption, dir, filter).value(0);
}

void ScriptedModalDialogs::chooseNextMenuEntry(const QString &text)
{
    m_menuChoices.push_back(text);
}

namespace {

// Searches depth first in menu order and returns the first match. An action that opens a submenu
// is searched but never matched by its own text, and a search that fails inside it goes on with
// the next action.
QAction *FindMenuEntry(QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions()) {
        if (a->menu()) {
            if (QAction *inner = FindMenuEntry(*a->menu(), text))
                return inner;
        } else if (!a->isSeparator() && a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

} // namespace

QAction *ScriptedModalDialogs::execMenu(QMenu &menu, const QPoint &globalPos)
{
    ShownMenu seen;
    // Submenus appear here by their title only; their inner entries are not recorded, though they
    // can be chosen.
    for (QAction *a : menu.actions())
        seen.entries << (a->isSeparator() ? QString() : a->text());
    seen.globalPos = globalPos;
    m_shownMenus.append(seen);
    if (m_menuChoices.empty())
        return nullptr;
    // The text is used up even if no entry has it; the call then returns null, like a dismissed
    // menu.
    const QString text = m_menuChoices.front();
    m_menuChoices.pop_front();
    QAction *chosen = FindMenuEntry(menu, text);
    // As a click does: the entry triggers, and its menu reports it.
    if (chosen && chosen->isEnabled())
        chosen->trigger();
    return chosen && chosen->isEnabled() ? chosen : nullptr;
}
