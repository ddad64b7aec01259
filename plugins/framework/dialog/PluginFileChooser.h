#pragma once
// The open-file chooser of the plug-ins' dialogs ("Add", "Load" buttons). It runs through the
// suite's modal door beside ShowPluginMessage, so a test host scripts the chosen path instead of
// blocking on the chooser.

#include <QString>

class QWidget;

// The filter as the plug-ins' dialogs write it ("Text Files (*.txt)|*.txt||": pairs of a
// description and its patterns, ';' between patterns) in the chooser's form
// ("Text Files (*.txt)"; ";;" between pairs). A description that names no pattern in
// parentheses gets its patterns added; a text without '|' is taken as it is.
QString PluginChooserFilter(const QString &pairs);

// Asks for one existing file; the path chosen, empty when the user cancelled.
QString ChoosePluginOpenFile(QWidget *parent, const QString &caption, const QString &pairs,
                             const QString &dir = QString());
