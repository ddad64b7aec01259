/*
 * Builds the picture entry afresh whenever a menu asks for its widget and remembers the latest
 * one. Qt calls createWidget(), and the menu's parent widget owns what it returns.
 */
#include "apps/scopeapp/reports/MyWidgetAction.h"

#include <QHBoxLayout>
#include <QLabel>

MyWidgetAction::MyWidgetAction(const QPixmap &picture, int width, int height, QObject *parent)
    : QWidgetAction(parent)
    , m_picture(picture)
    , m_width(width)
    , m_height(height)
{
}

QWidget *MyWidgetAction::createWidget(QWidget *parent)
{
    auto *container = new QWidget(parent);
    auto *layout = new QHBoxLayout(container);
    auto *label = new QLabel(QString(), container);
    // The menu, not the label, takes the clicks.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    container->setStyleSheet(QStringLiteral("QWidget:hover{background:rgb(154, 182, 205);}"));
    // The label keeps this size whatever the picture's, and the margins below add 2 pixels per
    // side.
    label->setFixedSize(m_width, m_height);
    label->setPixmap(m_picture);
    label->resize(label->sizeHint());
    layout->addWidget(label);
    layout->setContentsMargins(2, 2, 2, 2);
    container->setLayout(layout);
    m_container = container;
    m_layout = layout;
    m_label = label;
    return container;
}
