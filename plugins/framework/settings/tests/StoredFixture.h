#pragma once
// The fixture files of stored/: one text file per plug-in and kind (<plugin>.words, the words its
// dialog stores; <plugin>.decode, what its decoder makes of them), '#' lines saying what they hold.

#include <QString>

#include <string>
#include <vector>

// <folder>/<plugin><suffix>
QString StoredFixturePath(const QString &folder, const char *plugin, const char *suffix);
// The file's lines but comments and empty lines; none when it cannot be read.
std::vector<std::string> ReadStoredFixture(const QString &path);
