#pragma once
// What a user does in the trigger dialogs' fields, as QTest events.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Replaces the field's text by typing.
inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void Press(QAbstractButton *button, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

inline void ChooseItem(QComboBox *list, const QString &text) { list->setCurrentIndex(list->findText(text)); }
