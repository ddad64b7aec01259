#pragma once
// What the I2C family's dialog tests (the I2C and HID over I2C trigger dialogs, the I2C settings
// dialogs) share: a left click, and a grab for a person to look at.
#include "testing/python/TriggerBlockReader.h"

#include <QString>
#include <QTest>
#include <QWidget>

namespace i2ctest {

inline void Click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// A grab for a person to look at, when JX_WIDGET_GRABS names a folder.
inline void SaveGrab(QWidget &widget, const QString &name)
{
    jxtest::SaveWidgetGrab(widget, name);
}

} // namespace i2ctest
