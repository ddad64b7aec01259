#pragma once
// The pictures of the clause-trigger dialogs (":/icon/res/..." and the oscilloscope program's
// ":/Pic/res/..."). They live in a static library, so the resource is registered by hand.

void InitClauseDialogIcons();
