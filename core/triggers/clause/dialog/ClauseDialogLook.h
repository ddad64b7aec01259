#pragma once
// The colours of the clause diagram's buttons and the words their captions and the editor tabs
// are made of. The analyser program's dialogs keep their own look; the oscilloscope program
// hands its look in at start-up for the Scope layout, so that the colours and words stay in that
// program's tables.

#include <QColor>
#include <QString>

struct ClauseDialogLook
{
    QColor normal; // clause object and closable buttons at rest
    QColor hover;  // a closable button with the pointer inside it
    QColor down;   // either kind of button while pressed, whatever else holds
    QColor active; // the clause object button whose object the editor shows
    // By clause object kind: 0 state, 1 (as 0), 2 counter, 3 timer. Captions are the object word,
    // " " and the object's number; the editor tabs take the setting word.
    QString objectWords[4];
    QString settingWords[4];
};

const ClauseDialogLook &AnalyserClauseLook();
// The Scope layout's look: the one installed, the analyser's until then. GUI thread only.
const ClauseDialogLook &ScopeClauseLook();
void SetScopeClauseLook(const ClauseDialogLook &look);
