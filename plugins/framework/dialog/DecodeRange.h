#pragma once
// The choices of a settings dialog's decode range boxes: the buffer's end ("Buffer Head" for
// From, "Buffer Tail" for To), then the trigger cursor and cursors A to E, in the index order
// the decoders store.

#include <QString>
#include <QStringList>

QStringList DecodeRangeItems(const QString &first);
