#pragma once
// Reads a power-sequence settings file (".csv" or ".txt": Latin-1 text of bracketed sections,
// each closed by a line that begins with ";") into the list of sections that the waveform window
// keeps and the automation library's power-sequence test evaluates, and writes the acquisition
// settings the list implies into a settings record. The import never talks to the instrument.

#include "common/scope/ev/PowerSeqSettings.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CtrlPanelParam;

// One section: firstCode its kind (PowerSeqSectionKind), secondCode the values one data line
// gives, the values of all its lines one line after the other.
using PowerSeqSection = PowerSeqSetting;

class PowerSeqSettingsImport
{
    Q_DECLARE_TR_FUNCTIONS(PowerSeqSettingsImport)

public:
    // Files at or above this size are not read (the import then fails with "Format Error!").
    static constexpr qint64 kMaxFileSize = 10000000;

    // A ".csv" or ".txt" file (either case) into `out`; false with the message set otherwise,
    // and `out` is left as it was.
    bool readFile(const QString &path, QList<PowerSeqSection> &out);
    // The same over bytes already read (the file's whole content).
    bool readBytes(const QByteArray &bytes, QList<PowerSeqSection> &out);
    // Checks the list and, when every section is taken, stores its settings into `param`; on
    // failure `param` is unchanged and the error code holds the failing section's kind.
    bool apply(const QList<PowerSeqSection> &list, CtrlPanelParam &param);

    // The reading failure's text, else the text of the check's error code.
    QString message() const;
    static QString codeMessage(int code);

    const QString &errorText() const { return m_errorText; }
    int errorCode() const { return m_errorCode; }

private:
    QString m_errorText;
    int m_errorCode = 0;
    QStringList m_channelLabels;  // labels declared so far in the file being read
};

// One line of the buffer from `pos`: up to the first line feed outside double quotes (a quote
// after a backslash does not count), without its "\r\n" or "\n"; a last line without line feed
// gets a ";" when it lacks one. False at the end of the buffer.
bool SettingsLineReader(const QByteArray &buffer, int &pos, QString &line);
// The comma-separated fields of a line; commas inside double quotes do not separate, a field
// in quotes loses them, a line ending in a comma has no empty last field.
QStringList SplitSettingsLine(const QString &line);
