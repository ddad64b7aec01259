#pragma once
// The user-defined SD and eMMC commands: which command numbers a user may describe per card
// type, and the small text file per card type ("SD_UserDef.kzr", "MMC_UserDef.kzr" in the
// working folder) that keeps the descriptions, one line per number: the decimal number, a
// comma, the description and a line feed. The text is UTF-8 both ways.
//
// Reading stops at the first empty line or line without a comma; a number outside the card
// type's list is ignored; the description is the rest of the line after the number's comma
// (commas included), less a trailing carriage return; a later line for a number wins.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace jx::triggers::sd {

// The describable numbers in table order: 33 for SD (sd true), 24 for eMMC.
const QList<int32_t> &UserCommandNumbers(bool sd);
// folder (with or without a trailing "/") + "/" + "SD_UserDef.kzr" or "MMC_UserDef.kzr".
QString UserCommandFilePath(const QString &folder, bool sd);

// The descriptions of `numbers` (same order) read from file bytes; absent ones are empty. At
// most the first 64 KiB are read.
QStringList ParseUserCommands(const QByteArray &bytes, const QList<int32_t> &numbers);
QByteArray FormatUserCommands(const QList<int32_t> &numbers, const QStringList &descriptions);
// A missing or unreadable file gives empty descriptions.
QStringList ReadUserCommandFile(const QString &path, const QList<int32_t> &numbers);
// Written to a sibling and renamed into place; false (the old file whole) when that fails.
bool WriteUserCommandFile(const QString &path, const QList<int32_t> &numbers, const QStringList &descriptions);
// "Cmd <n> - <description>" for every described number, in table order.
QStringList UserCommandEntries(const QList<int32_t> &numbers, const QStringList &descriptions);

} // namespace jx::triggers::sd
