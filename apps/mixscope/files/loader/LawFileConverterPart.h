#pragma once
// The older-waveform converter as the file commands' part: opening a ".law" file converts it
// into its project first (WaveFileLoader), and the project is opened only when the conversion
// wrote it. A failure is put before the user with its reason; a conversion that kept only the
// samples before damage in the file opens, with a warning saying so.

class QString;
class QWidget;

// Converts lawFile into target; true when target holds the converted project.
bool ConvertLawFileForOpen(const QString &lawFile, const QString &target, QWidget *parent);

// Installs ConvertLawFileForOpen in the file commands' registry.
void RegisterLawFileConverter();
