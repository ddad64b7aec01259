#pragma once
// The analyser windows' toolbar commands that the main window answers (run and stop, the
// file commands, new windows, language, settings, the VISA monitor), wired by the main window as
// it creates the window.

class VirtualSubWindow;
class VKRMainWindow;

// Connects a logic-analyser or protocol-analyser window's toolbar to main; any other window is
// left as it is. Called
// right after the window is made, so the main window's slots run after the window's own.
void ConnectLaToolBar(VirtualSubWindow *view, VKRMainWindow &main);
