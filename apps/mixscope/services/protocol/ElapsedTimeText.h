#pragma once
// The elapsed-time text of a running capture or logging run.

#include <QString>
#include <QtGlobal>

// "hh:mm:ss" of a duration in milliseconds: every hour digit (123:04:05), minutes and seconds
// 0-59, each at least two digits. A negative duration reads as 00:00:00.
QString ElapsedTimeText(qint64 milliseconds);
