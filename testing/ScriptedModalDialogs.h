#pragma once
// Test stand-in for the modal-dialog seam: answers each message box with the next scripted
// button (or a default) without showing it, and records what the box said.

#include "core/seams/ModalDialogs.h"

#include <QFont>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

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

    const QList<ShownMessageBox> &shown() const { return m_shown; }

    int execMessageBox(QMessageBox &box) override;

private:
    std::deque<std::function<int(QMessageBox &)>> m_answers;
    QList<ShownMessageBox> m_shown;
};
