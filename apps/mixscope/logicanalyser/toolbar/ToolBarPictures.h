#pragma once
// The toolbar's pictures live in this module's resource file; a static library's resources are
// registered only when asked for, so the toolbar and its dialog ask before they build a form.

void InitToolBarPictures();
