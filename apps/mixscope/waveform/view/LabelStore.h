#pragma once
// The user's named label sets: two slot files in the working folder, shared by every window and
// kept across runs. "FileChInfo.bin" holds each set's label records with their channel lists,
// "FileDecodeInfo.bin" the decoder settings of the sets' decode labels. Both open with a format
// mark, a directory of 40-byte entries (data offset, 32-byte name, count or label index) and a
// free entry giving where the next data block goes. A store is made on the stack by each
// operation on the sets; every change is written to a sibling ".tmp" file that then replaces
// the slot file, so an interrupted write never leaves a half-written set behind.

#include "common/labels/CHINFO.h"
#include "common/plugin/PluginContract.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class LabelStore
{
public:
    enum SlotFile { kChInfoFile = 0, kChInfoTemp = 1, kDecodeInfoFile = 2, kDecodeInfoTemp = 3 };

    static constexpr int kMaxSets = 10;
    static constexpr int kMaxLabelsPerSet = 250;
    static constexpr int kEntrySize = 40;
    static constexpr int kNameSize = 32;
    static constexpr int kRecordSize = int(sizeof(CHINFO));
    static constexpr int kSettingsSize = int(sizeof(_PLUGINCFG));
    static constexpr int kChInfoDataStart = 5 + (kMaxSets + 1) * kEntrySize;                   // 445
    static constexpr int kDecodeDataStart = 5 + (kMaxSets + 1) * kMaxLabelsPerSet * kEntrySize; // 110005
    static constexpr int kEmptyFileSize = 5 + kEntrySize;                                       // 45

    // folder ends with a separator; the working folder by default.
    explicit LabelStore(const QString &folder = QString());
    ~LabelStore();
    LabelStore(const LabelStore &) = delete;
    LabelStore &operator=(const LabelStore &) = delete;

    QString Path(int index) const;

    // Re-creates the file empty when it is missing or its format mark is 0. A file that exists
    // but cannot be opened is left alone: re-creating it would throw away every set it holds.
    void CheckSlotFile(int index);
    // Writes the file empty (45 bytes).
    bool ResetSlotFile(int index);
    void ClearAllSlots();

    QStringList GetLabelSetNames();
    // A set of that name exists (names compared as stored, cut to 31 bytes).
    bool HasLabelSet(const QString &name) { return GetLabelSetNames().contains(QString::fromUtf8(NameField(name))); }

    // Appends a set (refused for an empty name, a full store or more than 250 labels).
    bool SaveLabelSet(const CHINFO *table, int count, const QString &name);
    // Appends a decode label's settings block under its set's name.
    bool SaveDecodeSetting(const _PLUGINCFG &block, int labelIndex, const QString &name);
    // What the last save found and mended: a file whose free entry pointed outside its data is
    // rebuilt from its whole entries before the save (empty when there was nothing to mend).
    const QString &LastSaveNote() const { return m_note; }

    // Loads the first set of that name; false (nothing loaded) when there is none or its entry
    // is damaged (a label count above 250, data ending early).
    bool LoadLabelSet(const QString &name);
    bool LoadDecodeSetting(int labelIndex, const QString &name);

    // Removes the set and its decode blocks; a slot file that cannot be read is left in place.
    void DeleteLabelSet(const QString &name);
    void DeleteDecodeSettings(const QString &name);

    int LoadedCount() const { return int(m_loaded.size()); }
    const CHINFO &Loaded(int i) const { return m_loaded[size_t(i)]; }
    const _PLUGINCFG &LoadedSetting() const { return *m_setting; }

    // The 32-byte name field: UTF-8 cut at a character boundary to at most 31 bytes.
    static QByteArray NameField(const QString &name);

private:
    bool DeleteEntries(int file, const QString &name);

    QString m_paths[4];
    std::vector<CHINFO> m_loaded;
    std::unique_ptr<_PLUGINCFG> m_setting;
    QString m_note;
};
