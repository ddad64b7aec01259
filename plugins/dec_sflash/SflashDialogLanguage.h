#pragma once
// The plug-in's dialogs in the program's language: the same controls with their texts in
// traditional or simplified Chinese when the program runs in one of them (its default locale),
// English otherwise.

class QWidget;

namespace sflash {

enum class DialogLanguage { English, TraditionalChinese, SimplifiedChinese };

// The variant for the program's default locale (QLocale()).
DialogLanguage CurrentDialogLanguage();
// Replaces the texts of `dialog` (its title, labels, buttons, group titles and list items) that
// have a translation in the variant; texts without one (channel names, units, numbers) stay.
void ApplyDialogLanguage(QWidget *dialog, DialogLanguage language = CurrentDialogLanguage());

} // namespace sflash
