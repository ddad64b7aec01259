#pragma once
// The HTML report settings file: sections "[Key]" or "[First.Second]", value lines and a ";"
// terminator, lines ended by CR LF (a lone LF stays inside a value). The export dialog writes a
// default file to start from and loads a chosen one into its record and HTML report options.

#include <QByteArray>
#include <QString>

#include <cstdint>

class cPASaveCSVDat;

// Codes of a settings file that cannot be used; 8000 + n names test item n.
enum PAHtmlSettingsCode : int {
    kHtmlSettingsOk = 0,
    kHtmlSaveTypeError = 3,
    kHtmlFileMissing = 1000,
    kHtmlTestItemError = 8000,
    kHtmlTimeRangeError = 9002,
    kHtmlHeightError = 9003,
    kHtmlWidthError = 9004,
};

// "DefaultHtmlSettings.csv" in the working folder.
QString DefaultHtmlSettingsPath();
// The default file's 33 lines, each with CR LF (525 bytes).
QByteArray DefaultHtmlSettingsBytes();
// Writes them to path through a sibling renamed into place; false, the old file whole, when
// that fails.
bool WriteDefaultHtmlSettingsFile(const QString &path);

// A time with its unit ("1.5us", "10ns", "2s", "7ps", units in any case and place) in whole
// picoseconds, rounded to the nearest; 0 for no unit or no number. ok (when given) is false for a
// negative time and one of 2^64 ps or more, which give 0.
uint64_t ParseTimePs(const QString &text, bool *ok = nullptr);

// Reads the file's bytes into dat (HTML options reset first; title, user information and save
// type back to their defaults): 0, or the code of the first error, the values read before it
// kept.
int LoadHtmlSettingsBytes(const QByteArray &bytes, cPASaveCSVDat &dat);
// The same from a file; kHtmlFileMissing, with only the options reset, when it cannot be read.
int LoadHtmlSettingsFile(const QString &path, cPASaveCSVDat &dat);

// Title and text of the box for a non-zero code (empty texts for 0 and unknown codes).
struct PAHtmlSettingsMessage
{
    QString title, text;
};
PAHtmlSettingsMessage HtmlSettingsMessage(int code);
