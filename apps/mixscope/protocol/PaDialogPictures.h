#pragma once
// The pictures of the protocol analyser's start-up, about and wait dialogs live in this folder's
// resource file; a static library's resources are registered only when asked for, so each
// dialog asks before it builds its form.

void InitPaDialogPictures();
