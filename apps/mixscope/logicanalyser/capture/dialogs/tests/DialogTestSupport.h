#pragma once
// What the capture dialogs' tests share: widgets found by object name, combo items chosen by
// text, and pictures of the dialogs saved when JX_DIALOG_GRABS names a folder.

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

template <class W>
W *Child(const QObject &owner, const char *name)
{
    W *w = owner.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Chooses the item with this text as a user would (the index-change signal fires).
inline bool ChooseText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    return true;
}

inline void ShowAndGrab(QWidget &widget, const QString &name)
{
    widget.show();
    widget.adjustSize();
    QCoreApplication::processEvents();
    const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
    if (!folder.isEmpty())
        widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}
