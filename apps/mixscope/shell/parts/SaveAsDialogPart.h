#pragma once
// The save-as dialog as the file commands' part: the logic-analyser window's cursors and size
// estimates go in, the choice comes back as SAVE_AS_OPTION.

struct SAVE_AS_OPTION;
class QString;
class QWidget;
class VirtualSubWindow;

bool RunSaveAsDialog(VirtualSubWindow *view, const QString &proposal, int rows, QWidget *parent,
                     SAVE_AS_OPTION &option);
void RegisterSaveAsDialog();
