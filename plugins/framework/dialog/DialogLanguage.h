#pragma once
// The plug-in dialogs in the program's interface language. A dialog is built with its English
// texts; in Traditional or Simplified Chinese (the program's default locale, which its language
// switch sets) the texts of its title, labels, buttons, group titles and list items are replaced
// from the dialog's own table first and then from the texts every dialog shares (the buttons and
// the decode-range lists), with a family's table between the two where the dialog has one. Texts
// in none (channel names, units, numbers) stay as they are, and so does every text inside a
// widget marked with KeepDialogText.

#include <QString>

#include <cstddef>

class QLabel;
class QWidget;

enum class DialogLanguage { English, TraditionalChinese, SimplifiedChinese };

// One English text with its two Chinese forms (UTF-8).
struct DialogText {
    const char *english, *traditional, *simplified;
};

struct DialogTexts {
    const DialogText *texts = nullptr;
    size_t count = 0;
    // The texts a family of dialogs shares (the decoders of one kind of bus), looked up after the
    // dialog's own and before the texts every dialog shares.
    const DialogTexts *family = nullptr;
    DialogTexts() = default;
    DialogTexts(const DialogText *t, size_t n) : texts(t), count(n) {}
    template <size_t N>
    DialogTexts(const DialogText (&t)[N]) : texts(t), count(N) {}
    // The same table with `shared` looked up after it.
    DialogTexts Then(const DialogTexts &shared) const
    {
        DialogTexts t = *this;
        t.family = &shared;
        return t;
    }
};

// The variant of the program's default locale (QLocale()): Chinese in the Traditional script or
// of Taiwan, Hong Kong or Macau is Traditional, other Chinese Simplified, anything else English.
DialogLanguage CurrentDialogLanguage();

// The text in the language: the dialog's own table first, then its family's, then the shared texts.
QString DialogTextIn(const QString &english, DialogTexts own, DialogLanguage language);
// One entry's form in the language.
QString DialogTextIn(const DialogText &text, DialogLanguage language);

// Replaces the dialog's texts in place (nothing in English).
void ApplyDialogLanguage(QWidget *dialog, DialogTexts own, DialogLanguage language = CurrentDialogLanguage());

// The texts inside `widget` keep their English (names the protocol gives, the same words used
// elsewhere in the dialog with another meaning); on the dialog itself, every text of a dialog that
// exists in English only.
void KeepDialogText(QWidget *widget);

// The hint lines some Chinese forms carry above their colour lists and their range lists.
extern const DialogText kColourListHint;
extern const DialogText kRangeListHint;

// A hint line the Chinese forms carry and the English one does not: a label in Chinese, null in
// English.
QLabel *DialogHint(const DialogText &text, DialogLanguage language = CurrentDialogLanguage());
