#pragma once
// The clause-trigger dialogs' button colours and the words of their captions and editor tabs,
// as this program shows them.

#include <QColor>
#include <QString>

// (229, 229, 229) at rest, (202, 221, 220) a closable button under the pointer, (163, 163, 163)
// pressed, (255, 204, 153) the object being edited.
QColor ClauseButtonNormal();
QColor ClauseButtonHover();
QColor ClauseButtonDown();
QColor ClauseButtonActive();
// By clause object kind: 0 state, 1 (as 0), 2 counter, 3 timer.
const QString *ClauseObjectWords();
const QString *ClauseSettingWords();
