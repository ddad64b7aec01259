#pragma once
// What the protocol trigger families' tests share: a family's record and firmware block handed
// to its Python reader (block.bin, then record.bin; an empty block when there is none), and a
// grab of a dialog or editor for a person to look at when JX_WIDGET_GRABS names a folder.

#include "common/triggers/ClauseTrigRecord.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <map>
#include <string>

namespace jxtest {

// The reader's name=value lines; empty, with the reader's standard error in `error`, on failure.
template <typename Value = long long>
std::map<std::string, Value> ReadTriggerBlock(const QString &readerPath, const jx::triggers::ClauseTrigRecord &record,
                                              const uint8_t *block, int length, std::string &error)
{
    const PythonRun run = RunPythonScriptOnFiles(
        readerPath,
        {{QStringLiteral("block.bin"), QByteArray(reinterpret_cast<const char *>(block), block ? length : 0)},
         {QStringLiteral("record.bin"), QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))}});
    if (!run.ok()) {
        error = run.err.toStdString();
        return {};
    }
    return NameValueLines<Value>(run.out);
}

// The widget shown and grabbed into <folder>/<name>.png.
inline void SaveWidgetGrab(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    widget.show();
    QCoreApplication::processEvents();
    widget.grab().save(folder + "/" + name + ".png");
}

} // namespace jxtest
