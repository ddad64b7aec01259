/*
 * Builds a new caption widget for each container that asks for one; the label keeps its natural
 * width and the line, with stretch 1, takes the rest.
 */
#include "apps/scopeapp/dialogs/MySeparateAction.h"

#include "apps/scopeapp/dialogs/UserFont.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

MySeparateAction::MySeparateAction(const QString &text, QObject *parent) : QWidgetAction(parent), m_text(text)
{
    setSeparator(true);
}

QWidget *MySeparateAction::createWidget(QWidget *parent)
{
    // The parent owns the caption, and the caption owns its label and line.
    auto *caption = new QWidget(parent);
    auto *layout = new QHBoxLayout(caption);
    auto *label = new QLabel(m_text, caption);
    QFont font = UserFont(1);
    font.setWeight(63);
    label->setFont(font);
    auto *line = new QFrame(caption);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label, 0);
    layout->addWidget(line, 1);
    return caption;
}
