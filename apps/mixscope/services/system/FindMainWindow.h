#pragma once

class QWidget;

// The main window a widget belongs to: the widget itself or the first of its parents whose
// accessible name is "VKRMainWindow"; null when there is none.
QWidget *FindMainWindow(QWidget *widget);
