#pragma once
// The channel pickers of the I2C-family trigger dialogs. The program that shows the dialogs
// hands in its own channel spin box at start-up; without one a plain spin box serves.

#include <QSpinBox>

#include <functional>

using TrigChannelPickerFactory = std::function<QSpinBox *(QWidget *parent)>;

// An empty factory brings back the plain spin box.
void SetTrigChannelPickerFactory(TrigChannelPickerFactory factory);
QSpinBox *CreateTrigChannelPicker(QWidget *parent);
