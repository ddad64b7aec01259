#pragma once
// The conversion of a protocol-analyser window into a logic-analyser project, as the file
// commands' part: the window's waveform (the raw channels its capture included, with the decode
// labels its protocol gives them) goes into a logic-analyser window of its own that is written as
// a project and never shown; the main window then opens that project.

class QString;
class QWidget;
class VirtualSubWindow;

// True when the target could be made (its folder exists or was created); saved tells whether the
// project was written.
bool ConvertPaWindowToLa(VirtualSubWindow *paWindow, QWidget *waveformArea, const QString &target, bool *saved);
void RegisterPaToLaConversion();
