#pragma once
// The Chinese texts the audio decoders' settings dialogs share (their channel names, the framing
// lists and the sound options), looked up after a dialog's own table: each dialog's table keeps
// only the texts that are its own.

#include "plugins/framework/dialog/DialogLanguage.h"

// A dialog's own table followed by the audio dialogs' shared one.
DialogTexts AudioDialogTexts(DialogTexts own);
