#pragma once
// The software glitch filter's block files: their names, their layouts and the whole-file reads
// and writes of them. The filter worker writes with this unit and the waveform area's savers read
// with it, so no name or layout is spelt twice.
//
// A capture is cut into blocks of BlockSamples(bytes per sample) entries, so that one block's
// sample bytes fit in 1 MiB. Per block and capture engine:
//   unfiltered block file: the block's unfiltered sample bytes, entry after entry, nothing else;
//   filtered block file:   int32 entry count (little-endian), the count's uint64 time stamps
//                          (little-endian), then the count's filtered sample records.
// The files sit in a folder of their own process below the temporary folder,
// "SWFilter_<pid>/", and are named "SWFilter_<pid>_<engine>_<block>.bin" (unfiltered) and
// "SWFilter_<pid>_<engine>_<block>_filtered.bin", so that two processes or two windows of one
// process never share a file. Every file written is held (core/settings/HeldFiles.h) until it is
// removed, and the start-up clean-up of the temporary folder keeps the folders of other live
// processes (KeepAtStartupCleanUp).

#include <QSet>
#include <QString>

#include <cstdint>

namespace swfilter {

constexpr uint64_t kBlockBytes = 1048576; // sample bytes of one block, at most

// Entries of a block: floor(1 MiB / bytes per sample); 0 for 0 bytes per sample.
uint64_t BlockSamples(uint16_t bytesPerSample);
// Blocks of a capture of `total` entries: ceil(total / BlockSamples); 0 when there is none.
uint64_t BlockCount(uint64_t total, uint16_t bytesPerSample);
// Entries of block b: min(total - b * BlockSamples, BlockSamples); 0 past the last block.
uint64_t BlockLength(uint64_t block, uint64_t total, uint16_t bytesPerSample);

// Byte size of a filtered block file of len entries.
uint64_t FilteredFileSize(uint64_t len, uint16_t bytesPerSample);
// Offset in a filtered block file of len entries of entry k's first sample byte.
uint64_t FilteredSampleOffset(uint64_t len, uint64_t k, uint16_t bytesPerSample);

} // namespace swfilter

class SWFilterBlockFiles
{
public:
    // The files of capture engine `engine` of process `pid` below tempFolder (with or without a
    // final "/"). pid < 0: this process.
    SWFilterBlockFiles(const QString &tempFolder, int32_t engine, int64_t pid = -1);
    // Releases the holds on the files; the files stay (RemoveAll removes them).
    ~SWFilterBlockFiles();
    SWFilterBlockFiles(const SWFilterBlockFiles &) = delete;
    SWFilterBlockFiles &operator=(const SWFilterBlockFiles &) = delete;

    QString TempFolder() const { return m_sTempFolder; }
    // The process's sub-folder, with its final "/".
    QString Folder() const;
    QString UnfilteredPath(uint64_t block) const;
    QString FilteredPath(uint64_t block) const;

    // Creates the process's sub-folder when missing; false when it cannot be made.
    bool MakeFolder() const;

    // The whole unfiltered block: `bytes` sample bytes. A file that cannot take them all is
    // removed again; false then.
    bool WriteUnfiltered(uint64_t block, const uint8_t *samples, uint64_t bytes);
    // True when the block's unfiltered file holds exactly `bytes` bytes and all were read.
    bool ReadUnfiltered(uint64_t block, uint8_t *samples, uint64_t bytes) const;
    // Sample records first .. first + count - 1 of an unfiltered block, read at their offset.
    bool ReadUnfilteredRange(uint64_t block, uint64_t first, uint64_t count, uint16_t bytesPerSample, uint8_t *out) const;

    // The whole filtered block of len entries; a file that cannot take it all is removed; false
    // then.
    bool WriteFiltered(uint64_t block, uint64_t len, const uint64_t *timeStamps, const uint8_t *samples,
                       uint16_t bytesPerSample);
    // True when the block's filtered file exists with the count len and exactly the size of len
    // entries.
    bool IsFilteredWhole(uint64_t block, uint64_t len, uint16_t bytesPerSample) const;
    // Reads a whole filtered block of len entries (IsFilteredWhole holds, and every byte read).
    bool ReadFiltered(uint64_t block, uint64_t len, uint16_t bytesPerSample, uint64_t *timeStamps,
                      uint8_t *samples) const;
    // Sets (level 1) or clears channel bit `mask` of byte `byteIndex` in the filtered records
    // first .. last of a block of len entries, in place.
    bool PatchFilteredBit(uint64_t block, uint64_t len, uint16_t bytesPerSample, uint64_t first, uint64_t last,
                          uint32_t byteIndex, uint8_t mask, int level);

    // Removes both files of every block from `first` on that this object wrote, and their holds.
    void RemoveBlocksFrom(uint64_t first);
    // Removes every file this object wrote, then the process's sub-folder if it is empty.
    void RemoveAll();

    // "SWFilter_<pid>" of a sub-folder name: the pid; -1 for any other name.
    static int64_t ProcessOfFolderName(const QString &name);
    // The keep rule of the start-up clean-up of the temporary folder: a file this process holds,
    // or a file in a "SWFilter_<pid>" folder of another process that is still alive.
    static bool KeepAtStartupCleanUp(const QString &path);

private:
    QString PathOf(uint64_t block, bool filtered) const;
    void Hold(uint64_t block);

    QString m_sTempFolder;  // with a final "/"
    int32_t m_i32Engine;    // capture engine number within the process
    int64_t m_i64Pid;       // process that names the files
    QSet<quint64> m_written; // blocks with files written (and held) by this object
};
