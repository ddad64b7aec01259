/*
 * Builds a titled separator as a widget of its own for each place that shows the action, with the
 * parent owning it and its parts.
 */
#include "apps/mixscope/widgets/MySeparateAction.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

MySeparateAction::MySeparateAction(const QString &title, QWidget *parent)
    : QWidgetAction(parent), m_strTitle(title)
{
    setSeparator(true);
}

QWidget *MySeparateAction::createWidget(QWidget *parent)
{
    auto *container = new QWidget(parent);
    auto *layout = new QHBoxLayout(container);
    auto *label = new QLabel(m_strTitle, container);
    label->setFont(QFont(QStringLiteral("Arial"), 9, 63));
    auto *line = new QFrame(container);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label, 0);
    // Stretch 1 against the label's 0 gives the line all the spare width.
    layout->addWidget(line, 1);
    container->setLayout(layout);
    return container;
}
