/*
 * Connects the window's conversion commands to functions installed from elsewhere, and reports the
 * result when a conversion ends. Each command checks its conditions, shows a hint and stops if one
 * fails, and otherwise passes the window to the installed function. The finish handler reads the
 * source range from the window's capture and combines it with the converted range it is given.
 */
#include "apps/mixscope/logicanalyser/window/LaConversions.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/format/TimeFormat.h"
#include "core/seams/ModalDialogs.h"

#include <QMessageBox>

LaConversionParts &laConversionParts()
{
    // Created on the first call, so it can be filled from any start-up code regardless of
    // initialisation order. Callers share this one object, and both functions are empty until set.
    static LaConversionParts parts;
    return parts;
}

QString ConvertFinishedText(quint64 firstTS, quint64 lastTS, quint64 sampleCount, quint64 startTS, quint64 endTS,
                            quint64 startIndex, quint64 endIndex)
{
    auto time = [](quint64 t) { return FormatTimeValue(double(t), 12, true); };
    // A source without samples gives 0 instead of a division by zero. The end index is not
    // counted: 250 to 750 of 1000 samples is 50%.
    const double ratio = sampleCount ? double(endIndex - startIndex) / double(sampleCount) * 100.0 : 0.0;
    QString text;
    text += QStringLiteral("File Convert Finished\n\n");
    text += QStringLiteral("Source Waveform Infomation:\n    Timestamp Range: %1 to %2\n        (%3 Points)\n")
                .arg(time(firstTS), time(lastTS))
                .arg(sampleCount);
    text += QStringLiteral("\nConverted Waveform Infomation:\n    Timestamp Range: %1 to %2\n        (%3 to %4 Points)\n")
                .arg(time(startTS), time(endTS))
                .arg(startIndex)
                .arg(endIndex);
    // Three significant digits, not three decimals: 33.3333 is shown as 33.3.
    text += QStringLiteral("\nCovertion ratio: %1%").arg(ratio, 0, 'g', 3);
    return text;
}

// The rate and the capture are tested before the call because the installed export relies on both.
// An empty std::function would throw when called, hence the third test.
void LaSubWindow::on_SaveDGclicked()
{
    const CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    if (GetSampleRate() == 0) {
        ShowHintMessage(this, tr("Sample Rate can't be Zero!"));
        return;
    }
    if (!lists || lists->EntryCount() == 0) {
        ShowHintMessage(this, tr("Waveform is empty!"));
        return;
    }
    if (!laConversionParts().runPatternExport) {
        ShowHintMessage(this, tr("The pattern export is not available in this build."));
        return;
    }
    laConversionParts().runPatternExport(*this);
}

// Needs neither a capture nor a sample rate in this window, so only the installed function is
// checked.
void LaSubWindow::on_BatchConvert()
{
    if (!laConversionParts().runBatchConvert) {
        ShowHintMessage(this, tr("The batch conversion is not available in this build."));
        return;
    }
    laConversionParts().runBatchConvert(*this);
}

void LaSubWindow::onUpdateConvertInfo(quint64 i64StartTimestamp, quint64 i64EndTimestamp, quint64 i64StartIndex,
                                      quint64 i64EndIndex)
{
    const CaptureLists *lists = m_pWaveArea->GetCaptureLists();
    // Must come before the time stamps are read: with no entries, n - 1 would wrap to a huge
    // index.
    if (!lists || lists->EntryCount() == 0)
        return;
    const quint64 n = lists->EntryCount();
    QMessageBox box(QMessageBox::Information, tr("Convert Finished"),
                    ConvertFinishedText(lists->TimeStamp(0), lists->TimeStamp(n - 1), n, i64StartTimestamp,
                                        i64EndTimestamp, i64StartIndex, i64EndIndex),
                    QMessageBox::Ok, this);
    box.setFont(font());
    // Run through the shared dialog seam rather than with exec directly, so that whoever replaces
    // the seam also controls this box.
    modalDialogs().execMessageBox(box);
}
