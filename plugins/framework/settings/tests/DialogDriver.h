#pragma once
// A plug-in's settings dialog driven as a user drives it, through the plug-in's ConfigDialog.

#include "testing/decodehost/DecodeHost.h"

#include <functional>
#include <string>
#include <vector>

class QDialog;

// Opens the dialog on the host's block, lets `before` change its controls and presses OK. A box
// the dialog shows is answered with its first button; another modal window it opens (a file
// chooser) is closed; a dialog that stays open after OK (it refused what it was given) is
// cancelled. Returns "box <text>" for each box and "stayed open" for a refusal.
std::vector<std::string> OpenAndPressOk(DecodeHost &host, const std::function<void(QDialog *)> &before = {});
