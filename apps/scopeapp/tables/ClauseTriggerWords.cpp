/*
 * Fixed colours and caption words for the clause-trigger dialogs; the colours are returned by
 * value, the words as pointers to static arrays that live until the program ends.
 */
#include "apps/scopeapp/tables/ClauseTriggerWords.h"

QColor ClauseButtonNormal() { return QColor(229, 229, 229); }
QColor ClauseButtonHover() { return QColor(202, 221, 220); }
QColor ClauseButtonDown() { return QColor(163, 163, 163); }
QColor ClauseButtonActive() { return QColor(255, 204, 153); }

const QString *ClauseObjectWords()
{
    // No end entry marks the table, so callers must keep the kind within 0 to 3.
    static const QString words[4] = {QStringLiteral("State"), QStringLiteral("State"), QStringLiteral("Counter"),
                                     QStringLiteral("Timer")};
    return words;
}

const QString *ClauseSettingWords()
{
    static const QString words[4] = {QStringLiteral("Event"), QStringLiteral("Event"),
                                     QStringLiteral("Counter Settings"), QStringLiteral("Timer Settings")};
    return words;
}
