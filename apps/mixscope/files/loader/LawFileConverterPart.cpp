/*
 * Converts one older waveform file through a WaveFileLoader, tells the user when the status is a
 * failure or a partial result, and registers that function with the file commands.
 */
#include "apps/mixscope/files/loader/LawFileConverterPart.h"

#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "core/seams/UserWarnings.h"

#include <QCoreApplication>

bool ConvertLawFileForOpen(const QString &lawFile, const QString &target, QWidget *)
{
    WaveFileLoader loader;
    // Run converts only for mode 0 with flag 1; kLawNotRun would count as not written and be shown
    // as an error.
    loader.setFiles(0, lawFile, 1, target);
    const int32_t status = loader.Run();
    const QString text = lawFile + QLatin1Char('\n') + WaveFileLoader::LawStatusText(status);
    if (!WaveFileLoader::LawStatusWritten(status)) {
        WarnUser(QCoreApplication::translate("WaveFileLoader", "Error"), text);
        return false;
    }
    if (status == WaveFileLoader::kLawPartial)
        WarnUser(QCoreApplication::translate("WaveFileLoader", "Warning"), text);
    return true;
}

void RegisterLawFileConverter()
{
    fileCommandParts().convertLawFile = ConvertLawFileForOpen;
}
