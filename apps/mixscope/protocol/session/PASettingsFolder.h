#pragma once
// Where the protocol modules keep their side files ("I3C_StatAddr.bin", "mctp_oem.txt" ...),
// and whether the working folder's volume has room for a capture.

#include "platform/os/DiskSpace.h"

#include <QString>

#include <functional>

// The base the last protocol module creation took from the "Working Directory" setting.
void PASetSettingsFolderBase(const QString &base);
// The base with "/" separators and one "/" at the end, the folder created when missing; empty
// while no base is known.
QString PASettingsFolder();
// More than 100 whole MiB available to the user on the working folder's volume.
bool PAWorkingFolderHasSpace();
// The space of the volume that holds a path, as the capture checks and the logger page ask for
// it (QueryDiskSpace unless a test put its own answer in).
DiskSpace PADiskSpace(const QString &path);
void PASetDiskSpaceQuery(std::function<DiskSpace(const QString &path)> query);
