// Saving without losing the old file: a new file is written beside its target under a name of
// its own and put in place only when complete. These calls make that last step durable: the
// data reach the disk before the name moves, and the folder's new entry reaches it after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace jxfiles {

enum class Place {
    Replace,        // a file already at the target is replaced in one step
    KeepExisting,   // a file already at the target stays; placing fails
};

// Creates an empty file beside `target` (same folder, `target` + ".partXXXXXX") for writing,
// with the mode (and, where this process may, the group) of the file it is to replace, else
// 0666 less the umask; the descriptor, or -1 with errno set. jxos::WriteAllAt (platform/os)
// fills it.
// The file is locked while the descriptor is open, and the siblings a killed writer left
// (removeStaleSiblings) go first.
int createSibling(const std::string &target, std::string &sibling);

// Removes the siblings nobody writes any more (no writer holds their lock) of `target`, and of
// any other file in its folder that has siblings of that form beside it.
void removeStaleSiblings(const std::string &target);

// The whole file at `target` written anew: `size` bytes into a sibling, which is then put in its
// place (Place::Replace). False with `error` saying why when any step fails; the old file is
// then as it was and no sibling is left.
bool writeWholeFile(const std::string &target, const void *data, size_t size, std::string &error);

// Makes the complete file `from`, still open as `fd`, the file at `to`: syncs its data, moves
// the name (KeepExisting: a hard link, then `from` removed; where the file system has no hard
// links, a rename after checking that `to` is free) and syncs the folder. `fd` stays open.
// False with `error` saying why when any step fails: nothing was moved when the sync or the
// move failed; when only the removal of `from` or the folder sync failed, the file is at `to`
// and `from` may remain.
bool placeFile(int fd, const std::string &from, const std::string &to, Place how, std::string &error);

// Writes the entries of the folder that holds `path` to the disk.
bool syncFolderOf(const std::string &path);

// The system calls the placing makes, for tests that need a failure no file system gives on
// demand (a removal that fails after the link succeeded) or that follow the order of the calls.
struct FileCalls
{
    int (*fdatasync)(int fd);
    int (*fsync)(int fd);
    int (*link)(const char *from, const char *to);
    int (*unlink)(const char *path);
    int (*rename)(const char *from, const char *to);
};
// Null restores the real calls. Not for use while another thread places files.
void setFileCalls(const FileCalls *calls);
const FileCalls &realFileCalls();

} // namespace jxfiles
