#include "testing/ScriptedModalDialogs.h"

#include <QAbstractButton>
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
    m_answers.push_back([button](QMessageBox &box) {
        if (QAbstractButton *b = box.button(button))
            b->click();
        return int(button);
    });
}

void ScriptedModalDialogs::clickNext(const QString &buttonText)
{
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

int ScriptedModalDialogs::execMessageBox(QMessageBox &box)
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
    m_shown.append(seen);

    if (m_answers.empty()) {
        QAbstractButton *escape = box.escapeButton();
        if (escape)
            escape->click();
        return escape && box.standardButton(escape) != QMessageBox::NoButton
                   ? int(box.standardButton(escape))
                   : int(QMessageBox::Cancel);
    }
    auto answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer(box);
}
