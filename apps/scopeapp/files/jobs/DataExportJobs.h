// The export jobs of the waveform windows: the sample tables (text and CSV), the MATLAB script,
// the CSV copy of a report tab's table and the waveform pictures. Each writes a sibling of its
// target and puts it in place only when complete: a failed or cancelled export leaves the old
// file as it was and no partial file.
#pragma once

#include "apps/scopeapp/files/jobs/FileJobs.h"

#include <QSize>
#include <QString>

class QAbstractItemModel;
class QIODevice;
class WfmSubWnd;

// FILE_TXT, FILE_CSV, FILE_CSV_REPORT and FILE_MATLAB: every chosen window (window index -1:
// all of the host's) into the one file, one after the other. False when a window fails or none
// is chosen; a cancelled export writes nothing and answers true when nothing failed before.
bool SaveDataExport(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex,
                    _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel);
// FILE_BMP, FILE_PNG and FILE_JPG; with several windows the last picture remains.
bool SaveWaveformPicture(WaveFileHost &host, const SAVEAS_SETTING &setting, int windowIndex,
                         _FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel);

// The table of the window's report tab `setting.iReportIdx` as CSV into `device`; false when
// that tab holds no item view with a model.
bool SaveReportTableCsv(WfmSubWnd *window, const SAVEAS_SETTING &setting, QIODevice &device,
                        const FileJobCancel &cancel);
// The same over a table model: the header texts as they are, every cell quoted ("=" before the
// quotes of a cell without comma, so that a spreadsheet keeps the text), quotes doubled, "μ"
// written as "u", every cell followed by a comma.
bool WriteReportTableCsv(const QAbstractItemModel &model, QIODevice &device, const FileJobCancel &cancel);
// The model of the item view on report tab `index` (or inside that tab), null for none.
QAbstractItemModel *ReportTableModel(WfmSubWnd *window, int index);

// The format text of a picture type ("BMP", "PNG", "JPG"), empty for another type.
QString PictureFormatOf(int fileType);
// The size of an exported picture: 800 and 600 for a configured 0, always 800 x 600 while
// auto saving.
QSize ExportPictureSize(const QSize &configured, bool autoSaving);

// The job table with the data-export, picture and report-document jobs filled in.
SaveJobTable ExportJobTable(SaveJobTable jobs = SaveJobTable());
