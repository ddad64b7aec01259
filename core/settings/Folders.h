#pragma once
// The working folder, its temporary folder and the small folder services the windows share.
// Folder texts use "/" and end with "/".

#include <QString>

#include <cstdio>
#include <functional>

// Environment property "Working Directory" with a "/" at the end; its last level is created
// when missing (a missing parent is not, and the text is returned all the same).
QString WorkingFolder();

// WorkingFolder() + "Temp/", its last level created when missing.
QString TempFolder();

// A new file in TempFolder() named "Jx<pid>_<n>.tmp", created empty and exclusively, so that no
// two calls (from any thread or process) get the same name. When the folder cannot take a file
// the name is still given and not created; empty when no free name was found.
QString TempFileName();

// True when folder + "Test.kzr" can be opened for writing (the probe file stays).
bool IsFolderWritable(const QString &folder);

// Removes the folder's files and sub-folders (hidden entries are left alone); the folder stays.
// Symbolic links are removed themselves, never what they point to. True when every removal
// succeeded.
bool RemoveFolderContents(const QString &folder);

// The same, keeping every file (or link) for which keep holds, and the sub-folders around them;
// true when every other removal succeeded.
bool RemoveFolderContents(const QString &folder, const std::function<bool(const QString &path)> &keep);

// Removes the files directly in the folder, then its empty sub-folders (hidden entries are left
// alone; a link is removed itself). A sub-folder that is not empty stays and makes the result
// false; true for an empty folder.
bool ClearFolder(const QString &folder);

// True when the folder part of path (before the last "/", else the last "\") exists; false for a
// bare file name.
bool FolderOfPathExists(const QString &path);

// fopen for a path given as UTF-8 bytes (the file-system encoding here); mode as for fopen.
FILE *OpenFileUtf8(const char *path, const char *mode);

// The folder of the example files installed beside the programs' bin/ folder
// ("<bin>/../examples/<name>/"), or empty when it is not there.
QString ExampleFolder(const QString &name);

// Where the chooser of timing-check (power-sequence) configuration files opens: the folder of the
// file last chosen in this run, else the installed examples, so that a new user starts from a
// file of the format; else fallback.
QString TimingConfigChooserFolder(const QString &fallback);
void NoteTimingConfigChosen(const QString &path);
