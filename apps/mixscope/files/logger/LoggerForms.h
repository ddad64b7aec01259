#pragma once
// What the logger dialogs' forms share: a child widget made with its object name.

#include <QLatin1String>
#include <QWidget>

template <typename W>
W *NamedFormWidget(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
