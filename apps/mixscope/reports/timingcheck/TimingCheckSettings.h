#pragma once
// Timing-check configuration files: the sectioned text form (".csv", ".txt") and the JSON form
// (".json", also received as text by remote control), both read into one list of sections; the
// text form written back for the CSV report; the consumers' error texts.

#include "apps/mixscope/services/powerseq/PSSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One section of a configuration: kind, values per row, the values row after row.
using SettingSection = PS_SETTINGS;

// Section kinds beyond the power-sequence entry ids.
constexpr int kSectionSampleRate = 0;
constexpr int kSectionChannelNumber = 1;
constexpr int kSectionHwStrap = 8;

// Files of 10,000,000 bytes or more are not read.
constexpr qint64 kSettingsFileLimit = 10000000;

// By the path's ending: ".csv"/".txt" the text reader, ".json" the JSON reader; anything else
// false without a message. On failure the list stays as it was.
bool ReadSettingsFile(const QString &path, QList<SettingSection> &sections, QString *message);
// The text form in memory (what ReadSettingsFile reads from a ".csv" or ".txt" file).
bool ReadSettingsText(const QByteArray &text, QList<SettingSection> &sections, QString *message);
// The JSON form in memory; appends to the list on success.
bool ReadSettingsJson(const QByteArray &json, QList<SettingSection> &sections);
// The text form of the sections whose kind the reader knows.
QString WriteSettingsText(const QList<SettingSection> &sections);
// The text of a consumer's error code (the kind of the section that failed).
QString SettingsErrorText(int code);

// A rule cell's 12 bytes: mode (1 fraction, 2 level in mV) and value.
QByteArray EncodeRule(int mode, double value);
bool DecodeRule(const QVariant &cell, int *mode, double *value);
