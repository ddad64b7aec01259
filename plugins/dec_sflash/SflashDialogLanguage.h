#pragma once
// The plug-in's dialogs in the program's language (plugins/framework/dialog/DialogLanguage.h)
// with the serial-flash dialogs' own texts.

#include "plugins/framework/dialog/DialogLanguage.h"

class QWidget;

namespace sflash {

using ::DialogLanguage;
using ::CurrentDialogLanguage;

// Replaces the texts of `dialog` (its title, labels, buttons, group titles and list items) that
// have a translation in the variant; texts without one (channel names, units, numbers) stay.
void ApplyDialogLanguage(QWidget *dialog, DialogLanguage language = CurrentDialogLanguage());

} // namespace sflash
