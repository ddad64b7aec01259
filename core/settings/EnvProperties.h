#pragma once
// The environment properties by id (see EnvPropertyTable.h), read through one process-wide
// cache of the settings file "EnvSettings.kzr" in the document folder's "Mirel/ZUV/".
// The cache is locked, so worker threads may read it; it is refilled on the GUI thread.

#include <QString>
#include <QVariant>

// Property id as a variant: int for Check, Number, Choice and Slider rows, QString for Font and
// Folder rows. false for an id outside 0..26 or when there is no document folder; an invalid
// variant when the settings file cannot be opened.
QVariant EnvSettingValue(int id);

// Stores an integer property in the cache (when filled) and in the settings file; true when the
// file took it. false and nothing changed for an id outside 0..26.
bool SetEnvSettingValue(int id, int value);

// Refills the cache from the settings file; it stays empty without a document folder or when
// the file cannot be opened. Numbers are clamped to their row's range, missing or vanished
// folders replaced by EnvSettingDefaultFolder.
void ReloadEnvSettingCache();

// The document folder followed by "/Mirel/ZUV/" (just "/Mirel/ZUV/" without a document folder).
QString EnvSettingDefaultFolder();

// Path of "EnvSettings.kzr"; empty when there is no document folder.
QString EnvSettingsFilePath();
