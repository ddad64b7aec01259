#pragma once
// Small routines of the main window: loading a translation for a language switch, reading one
// record of the electrical-validation capture log while a progress dialog follows the file
// position, finding a report column by its header, and the Windows language id of a language.

#include "common/scope/ev/EvCaptureLog.h"

#include <QString>
#include <QtGlobal>

class QAbstractItemModel;
class QIODevice;
class QProgressDialog;
class QTranslator;

// Takes translator out of the application, loads path (else the same path below the program's
// folder) and installs it again only when that load succeeded.
void LoadTranslation(QTranslator &translator, const QString &path);

// Reads the record at the device's position. False when there is no record or device, at the
// end, on a short read, when a block length exceeds 2^28 (then nothing is stored) or the blocks
// claim more bytes than the device has left (the header words are then already stored). The
// progress dialog (range 0 to 100), when given with totalSize > 0, follows position x 40 /
// totalSize.
bool ReadCaptureLogRecord(QIODevice *device, EVCaptureLog::LoadedRecord *record, QProgressDialog *progress,
                          qint64 totalSize);
// Waveform blocks are read in pieces of this size.
constexpr int kCaptureLogChunkBytes = 8192;

// The first column whose horizontal header text equals title, ignoring case; -1 when there is
// none or no model.
int FindReportColumn(const QAbstractItemModel *model, const QString &title);

// 1028 for "zh_tw", 2052 for "zh_cn" (any case), else 1033.
quint16 WindowsLanguageId(const QString &code);
// Hands the id of code to the platform's thread UI-language hook; gives the id.
quint16 ApplyWindowsLanguage(const QString &code);
