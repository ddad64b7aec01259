/*
 * Keeps two looks as function-local statics: the fixed analyser look and a replaceable Scope look
 * that starts as its copy.
 */
#include "core/triggers/clause/dialog/ClauseDialogLook.h"

const ClauseDialogLook &AnalyserClauseLook()
{
    static const ClauseDialogLook look = {
        QColor(230, 235, 253),
        QColor(202, 221, 220),
        QColor(144, 185, 183),
        QColor(255, 204, 153),
        {QStringLiteral("State"), QStringLiteral("State"), QStringLiteral("Counter"), QStringLiteral("Timer")},
        {QStringLiteral("Event"), QStringLiteral("Event"), QStringLiteral("Counter Setting"),
         QStringLiteral("Timer Setting")},
    };
    return look;
}

namespace {
ClauseDialogLook &installedScopeLook()
{
    static ClauseDialogLook look = AnalyserClauseLook();
    return look;
}
} // namespace

const ClauseDialogLook &ScopeClauseLook() { return installedScopeLook(); }

// Overwrites the installed object in place, so a reference obtained earlier from ScopeClauseLook
// shows the new values too.
void SetScopeClauseLook(const ClauseDialogLook &look) { installedScopeLook() = look; }
