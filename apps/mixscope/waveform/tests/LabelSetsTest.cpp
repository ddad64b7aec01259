// The user's label sets: slot files read back by a Python reader written from their layout,
// the "Label Save/Recall" submenu and dialog driven through the view, recall with decoder
// settings, and the refusals that keep a damaged or unreadable slot file's sets.
#include "InteractionFixture.h"

#include "apps/mixscope/waveform/view/LabelStore.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/LaDecodeHandler.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cstring>

namespace {

// The tests save and recall label sets in a working directory of their own, either through the
// menu and dialog of the view or directly through a LabelStore, and then check the slot files with
// a separate reader. The files are the shared state: the view and any LabelStore work on the same
// two, so a set saved by one is seen by the other. SetUp has to run before a view or store exists,
// since building one already creates the files. Decode runs are recorded, not executed.
class LabelSets : public InteractionTest
{
protected:
    void SetUp() override
    {
        InteractionTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("work")));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        // The setting goes through a cache, so it must be reloaded after the write for the slot
        // files to land in the test's directory.
        ReloadEnvSettingCache();
        WaveformDecodeRows rows;
        rows.bindDecode = [](WaveformViewDoor &view, int label) {
            // A handler that is already there is kept, so settings put into it are not lost to a
            // fresh one.
            if (!view.DecodeHandler(label))
                view.SetDecodeHandler(label, new LaDecodeHandler);
        };
        rows.runDecode = [this](WaveformViewDoor &, int label) { runs.push_back(label); };
        SetWaveformDecodeRows(rows);
    }
    void TearDown() override
    {
        SetWaveformDecodeRows({});
        InteractionTest::TearDown();
    }

    QString Slot(const char *name) const { return path("work") + "/" + name; }

    // If the script's output is not valid JSON the object comes back empty, and the checks on its
    // fields then fail as well.
    QJsonObject Read(const char *file, const char *kind)
    {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("apps/mixscope/waveform/tests/label_slots.py", {Slot(file), kind});
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }

    // Saves the view's labels under name through the dialog, as the user types it.
    void SaveThroughDialog(const QString &name, bool confirmOverwrite = true)
    {
        dialogs.actOnNextDialog([name](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("edLabelSaveName"))->setText(name);
            SaveWidgetGrab(d.grab(), "label_save_dialog");
            d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        if (confirmOverwrite)
            dialogs.acceptNextDialog();
        MenuEntry(m_view->AddMenu(), "Save Label Settings")->trigger();
    }

    // Searches depth first and returns the first match, or null. Searching the whole add menu for
    // a set's name would find its delete entry, because the delete submenu stands ahead of the
    // recall entries.
    static QAction *MenuEntry(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                if (QAction *inner = MenuEntry(a->menu(), text))
                    return inner;
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
    QMenu *SaveRecallMenu() const
    {
        for (QAction *a : m_view->AddMenu()->actions())
            if (a->menu() && a->menu()->title() == QLatin1String("Label Save/Recall"))
                return a->menu();
        return nullptr;
    }
    // The recall entry of a set (the delete submenu names it too).
    QAction *RecallEntry(const QString &name) const
    {
        for (QAction *a : SaveRecallMenu()->actions())
            if (!a->menu() && a->text() == name)
                return a;
        return nullptr;
    }
    QMenu *DeleteMenu() const
    {
        // The delete list is the one submenu inside Label Save/Recall, so the first nested menu is
        // taken.
        for (QAction *a : m_view->AddMenu()->actions())
            if (a->menu() && a->menu()->title() == QLatin1String("Label Save/Recall"))
                for (QAction *b : a->menu()->actions())
                    if (b->menu())
                        return b->menu();
        return nullptr;
    }
    // Submenus appear in square brackets and disabled entries end in "(off)", so one list
    // comparison covers order, kind and state.
    QStringList SubmenuTexts() const
    {
        QStringList out;
        for (QAction *a : m_view->AddMenu()->actions())
            if (a->menu() && a->menu()->title() == QLatin1String("Label Save/Recall"))
                for (QAction *b : a->menu()->actions())
                    out << (b->menu() ? "[" + b->menu()->title() + "]" : b->text()) + (b->isEnabled() ? "" : "(off)");
        return out;
    }
    QStringList Names() const
    {
        QStringList out;
        for (int i = 0; i < m_view->LabelCount(); ++i)
            out << Name(i);
        return out;
    }

    ScriptedModalDialogs dialogs;
    std::vector<int> runs;
};

TEST_F(LabelSets, FirstUseAndASavedSetMatchTheLayout)
{
    MakeOwnedView();
    // The submenu was built at construction: both files exist, empty.
    EXPECT_EQ(QFile(Slot("FileChInfo.bin")).size(), 45);
    EXPECT_EQ(QFile(Slot("FileDecodeInfo.bin")).size(), 45);
    EXPECT_EQ(SubmenuTexts(), (QStringList{"Save Label Settings", "[Delete Label Settings]"}));
    AddLabel("A", {0});
    AddLabel("B", {1});
    AddLabel("Bus", {4, 5, 6, 7});
    SaveThroughDialog("first", false);
    const QJsonObject f = Read("FileChInfo.bin", "labels");
    EXPECT_EQ(f["mark"].toInt(), 1);
    ASSERT_EQ(f["entries"].toArray().size(), 1);
    const QJsonObject e = f["entries"].toArray()[0].toObject();
    // Data starts behind room for 11 directory entries: 5 + 11 x 40 = 445. That is ten sets and
    // the free entry.
    EXPECT_EQ(e["offset"].toInt(), 445);
    EXPECT_EQ(e["name"].toString(), "first");
    EXPECT_EQ(e["count"].toInt(), 3);
    EXPECT_EQ(f["free"].toInt(), 949) << "3 x 160 + 6 x 4 bytes after 445";
    EXPECT_EQ(f["size"].toInt(), 949);
    const QJsonArray labels = f["sets"].toArray()[0].toObject()["labels"].toArray();
    EXPECT_EQ(labels[2].toObject()["name"].toString(), "Bus");
    EXPECT_EQ(labels[2].toObject()["channels"].toArray(), (QJsonArray{4, 5, 6, 7}));
    EXPECT_EQ(SubmenuTexts(), (QStringList{"Save Label Settings", "[Delete Label Settings]", "first"}));
    EXPECT_TRUE(m_view->findChild<QLineEdit *>(QStringLiteral("edLabelSaveName"))->text().isEmpty());
}

TEST_F(LabelSets, RecallGivesEachDecodeLabelItsOwnBlock)
{
    MakeOwnedView();
    AddLabel("A", {0});
    AddLabel("B", {1});
    AddDecodeLabel("I2C-a");
    AddLabel("C", {2});
    AddLabel("D", {3});
    AddDecodeLabel("I2C-b");
    // The decode labels are at 2 and 5 with others between them, and each gets a value naming its
    // index (0x102 and 0x105). Blocks handed out by position or swapped would show up after the
    // recall.
    for (int i : {2, 5}) {
        auto *h = new LaDecodeHandler;
        h->Settings().dwSettings[3] = 0x100u + uint32_t(i);
        m_view->SetDecodeHandler(i, h);
    }
    SaveThroughDialog("decoders", false);
    const QJsonObject d = Read("FileDecodeInfo.bin", "decode");
    const QJsonArray blocks = d["blocks"].toArray();
    ASSERT_EQ(blocks.size(), 2);
    // The decode file has a larger directory, 5 + 2750 x 40 = 110005 bytes, before its first
    // block.
    EXPECT_EQ(d["entries"].toArray()[0].toObject()["offset"].toInt(), 110005);
    EXPECT_EQ(blocks[0].toObject()["label"].toInt(), 2);
    EXPECT_EQ(blocks[1].toObject()["label"].toInt(), 5);
    EXPECT_EQ(blocks[1].toObject()["word3"].toInt(), 0x105);
    EXPECT_TRUE(blocks[1].toObject()["whole"].toBool());

    // Another table, then the recall.
    AddLabel("extra", {9});
    runs.clear();
    RecallEntry("decoders")->trigger();
    EXPECT_EQ(Names(), (QStringList{"A", "B", "I2C-a", "C", "D", "I2C-b"}));
    ASSERT_NE(m_view->DecodeHandler(2), nullptr);
    ASSERT_NE(m_view->DecodeHandler(5), nullptr);
    EXPECT_EQ(m_view->DecodeHandler(2)->Settings().dwSettings[3], 0x102u);
    EXPECT_EQ(m_view->DecodeHandler(5)->Settings().dwSettings[3], 0x105u);
    EXPECT_EQ(runs, std::vector<int>{-1}) << "one decode run for all, after the settings went in";
}

TEST_F(LabelSets, OverwriteDeleteCaseAndLongNames)
{
    MakeOwnedView();
    AddLabel("one", {0});
    SaveThroughDialog("s1", false);
    AddLabel("two", {1, 2});
    SaveThroughDialog("s2", false);
    AddLabel("three", {3});
    SaveThroughDialog("s3", false);
    // This set is saved from the same three labels as s3. Names are compared with case, so s1
    // stays as it is.
    SaveThroughDialog("S1", false); // another case, another set
    EXPECT_EQ(LabelStore().GetLabelSetNames(), (QStringList{"s1", "s2", "s3", "S1"}));

    // Overwriting asks first; OK moves the set to the end with the table of now.
    const int before = dialogs.shownDialogs().size();
    SaveThroughDialog("s1");
    // Two dialogs are expected, the one for the name and the question about overwriting.
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 2);
    EXPECT_EQ(LabelStore().GetLabelSetNames(), (QStringList{"s2", "s3", "S1", "s1"}));

    // Deleting the middle of three: the next set's data moves down by the deleted set's size
    // (three labels of 1, 2 and 1 channels: 3 x 160 + 4 x 4 bytes), its entry after the first's.
    QJsonArray entries = Read("FileChInfo.bin", "labels")["entries"].toArray();
    // The order is now s2, s3, S1, s1, so entry 2 is S1, the set right behind the one to be
    // deleted.
    const int oldS1 = entries[2].toObject()["offset"].toInt();
    MenuEntry(DeleteMenu(), "s3")->trigger();
    const QJsonObject after = Read("FileChInfo.bin", "labels");
    entries = after["entries"].toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].toObject()["name"].toString(), "s2");
    EXPECT_EQ(entries[1].toObject()["name"].toString(), "S1");
    // S1 has to move down by 496 bytes, the size of s3.
    EXPECT_EQ(entries[1].toObject()["offset"].toInt(), oldS1 - (3 * 160 + 4 * 4));
    // The free entry points exactly at the end of the file, so the delete has also shortened the
    // file.
    EXPECT_EQ(after["free"].toInt(), after["size"].toInt());
    EXPECT_EQ(SubmenuTexts(), (QStringList{"Save Label Settings", "[Delete Label Settings]", "s2", "S1", "s1"}));

    // A 32-byte name is stored cut to 31 bytes.
    LabelStore store;
    ASSERT_TRUE(store.SaveLabelSet(m_view->LabelTable(), m_view->LabelCount(), QString(32, 'n')));
    EXPECT_EQ(store.GetLabelSetNames().last(), QString(31, 'n'));
    // The lookup has to cut the name in the same way as the save, or a long name could be stored
    // but not found again.
    EXPECT_TRUE(store.HasLabelSet(QString(32, 'n')));
}

TEST_F(LabelSets, TenSetsFillTheStoreAndClearAllEmptiesBoth)
{
    MakeOwnedView();
    AddLabel("one", {0});
    LabelStore store;
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE(store.SaveLabelSet(m_view->LabelTable(), 1, QStringLiteral("set%1").arg(k)));
    // With 11 sets the free entry would sit at 5 + 11 x 40 = 445, right on the first set's data.
    EXPECT_FALSE(store.SaveLabelSet(m_view->LabelTable(), 1, QStringLiteral("eleventh")))
        << "an 11th set would write its free entry into the data area";
    EXPECT_EQ(Read("FileChInfo.bin", "labels")["entries"].toArray().size(), 10);
    // The sets were saved past the view, so its submenu has to be told to rebuild.
    m_view->onUpdateLabelSaveRecallList();
    EXPECT_EQ(SubmenuTexts().first(), "Save Slot Full(off)");

    dialogs.acceptNextDialog();
    MenuEntry(m_view->AddMenu(), "Clear All Settings")->trigger();
    ASSERT_FALSE(dialogs.shownDialogs().isEmpty());
    EXPECT_EQ(QFile(Slot("FileChInfo.bin")).size(), 45);
    EXPECT_EQ(QFile(Slot("FileDecodeInfo.bin")).size(), 45);
    EXPECT_EQ(Read("FileDecodeInfo.bin", "decode")["free"].toInt(), 110005);
    EXPECT_EQ(SubmenuTexts(), (QStringList{"Save Label Settings", "[Delete Label Settings]"}));
}

TEST_F(LabelSets, UnreadableAndDamagedSlotFilesKeepWhatTheyHold)
{
    // A slot file that cannot be opened (here a folder of that name) is neither re-created
    // nor replaced by a delete.
    ASSERT_TRUE(QDir().mkpath(Slot("FileChInfo.bin")));
    {
        LabelStore store;
        CHINFO l;
        l.SetChannels(std::vector<int32_t>{1}.data(), 1);
        EXPECT_FALSE(store.SaveLabelSet(&l, 1, QStringLiteral("x")));
        // Neither the failed save nor this delete may put a file in place of what could not be
        // opened.
        store.DeleteLabelSet(QStringLiteral("x"));
        EXPECT_TRUE(QFileInfo(Slot("FileChInfo.bin")).isDir());
        EXPECT_FALSE(store.LoadLabelSet(QStringLiteral("x")));
    }
    ASSERT_TRUE(QDir(Slot("FileChInfo.bin")).removeRecursively());

    // A format mark of 0 is re-created empty; an entry whose labels end early is not recalled.
    QFile f(Slot("FileChInfo.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, '\0'));
    f.close();
    LabelStore store;
    EXPECT_EQ(QFile(Slot("FileChInfo.bin")).size(), 45);
    CHINFO l;
    l.SetChannels(std::vector<int32_t>{1, 2}.data(), 2);
    ASSERT_TRUE(store.SaveLabelSet(&l, 1, QStringLiteral("cut")));
    // The label takes 160 bytes and its two channels 8, so cutting the file at 609 leaves the
    // directory and the first channel whole.
    ASSERT_TRUE(f.resize(445 + 160 + 4)); // the second channel number is gone
    EXPECT_FALSE(store.LoadLabelSet(QStringLiteral("cut")));
    // A label that was read in part must not count as loaded.
    EXPECT_EQ(store.LoadedCount(), 0);
}

TEST_F(LabelSets, ADamagedFreeEntryIsRebuiltFromTheDirectoryAndTheFileStaysBounded)
{
    // 196 bytes: a set of no labels, a set of three whose labels are gone, and a free entry at
    // 1,862,270,952, which a save of three labels would pad the file up to.
    const QString fixture =
        QStringLiteral(JX_SOURCE_DIR "/apps/mixscope/waveform/tests/fixtures/FileChInfo-free-offset-past-end.bin");
    // The copy has to be in place before the view is built, since its construction would otherwise
    // create an empty file.
    ASSERT_TRUE(QFile::copy(fixture, Slot("FileChInfo.bin")));
    MakeOwnedView();
    AddLabel("A", {0});
    AddLabel("B", {1});
    AddLabel("Bus", {4, 5, 6, 7});
    {
        LabelStore store;
        ASSERT_TRUE(store.SaveLabelSet(m_view->LabelTable(), 3, QStringLiteral("after")));
        EXPECT_EQ(store.LastSaveNote(), "FileChInfo.bin was damaged: its free entry gave offset 1862270952 in a file of "
                                        "196 bytes; it was rebuilt from its 1 whole entries (1 damaged ones dropped) "
                                        "before the save");
        // The set without labels has no data that could be missing, so it counts as whole and
        // stays. The set of three is dropped.
        EXPECT_EQ(store.GetLabelSetNames(), (QStringList{"bench", "after"}));
        ASSERT_TRUE(store.LoadLabelSet(QStringLiteral("after")));
        EXPECT_EQ(store.LoadedCount(), 3);
    }
    const QJsonObject f = Read("FileChInfo.bin", "labels");
    EXPECT_EQ(f["size"].toInt(), 445 + 3 * 160 + 6 * 4);
    EXPECT_EQ(f["free"].toInt(), f["size"].toInt());
    ASSERT_EQ(f["entries"].toArray().size(), 2);
    // No surviving set has data, so the rebuilt free entry goes back to the data start and the new
    // set lands at 445.
    EXPECT_EQ(f["entries"].toArray()[1].toObject()["offset"].toInt(), 445);
    EXPECT_EQ(f["sets"].toArray()[1].toObject()["labels"].toArray()[2].toObject()["channels"].toArray(),
              (QJsonArray{4, 5, 6, 7}));

    // A sound file is saved to as it is; through the dialog the next set follows the last.
    LabelStore store;
    ASSERT_TRUE(store.SaveLabelSet(m_view->LabelTable(), 1, QStringLiteral("next")));
    EXPECT_TRUE(store.LastSaveNote().isEmpty());
    SaveThroughDialog("dialog", false);
    EXPECT_EQ(store.GetLabelSetNames(), (QStringList{"bench", "after", "next", "dialog"}));
    // "after" and "dialog" hold three labels each (3 x 160 + 6 x 4 = 504), "next" one label with
    // one channel (164): 1617 bytes in all.
    EXPECT_EQ(Read("FileChInfo.bin", "labels")["size"].toInt(), 445 + 2 * 504 + 164);

    // Free offsets before the data start, inside a set's data and one past the end are damage as
    // well; the decode file's too.
    struct Case
    {
        int file;
        int32_t free;
        qint64 sizeAfter;
    };
    const qint64 sound = QFileInfo(Slot("FileChInfo.bin")).size();
    // The cases build on each other and must stay in this order. Each save adds 164 bytes to the
    // label file, so by the third case it has sound + 2 x 164 bytes and the offset tried is one
    // past that. The decode file ends with two blocks of 1952 bytes, one saved before the damage
    // and one after.
    for (const Case &c : {Case{LabelStore::kChInfoFile, 100, sound + 164},
                          Case{LabelStore::kChInfoFile, 445 + 10, sound + 2 * 164},
                          Case{LabelStore::kChInfoFile, int32_t(sound + 2 * 164 + 1), sound + 3 * 164},
                          Case{LabelStore::kDecodeInfoFile, INT32_MAX, 110005 + 2 * 1952}}) {
        // The store is built before the file is damaged, so the damage has to be noticed by the
        // save itself.
        LabelStore s;
        if (c.file == LabelStore::kDecodeInfoFile) {
            _PLUGINCFG block;
            std::memset(&block, 0, sizeof block);
            ASSERT_TRUE(s.SaveDecodeSetting(block, 0, QStringLiteral("decode")));
        }
        QFile f(s.Path(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray bytes = f.readAll();
        // The number of sets follows the one-byte mark, and the free entry comes after that many
        // entries of 40 bytes. With four sets that is byte 5 + 160 = 165.
        const int32_t n = qFromLittleEndian<int32_t>(bytes.constData() + 1);
        ASSERT_TRUE(f.seek(5 + 40 * n));
        char free[4];
        qToLittleEndian<int32_t>(c.free, free);
        ASSERT_EQ(f.write(free, 4), 4);
        // Closing writes the patch out before the store opens the same file.
        f.close();
        if (c.file == LabelStore::kDecodeInfoFile) {
            _PLUGINCFG block;
            std::memset(&block, 0, sizeof block);
            ASSERT_TRUE(s.SaveDecodeSetting(block, 1, QStringLiteral("decode")));
        } else {
            ASSERT_TRUE(s.SaveLabelSet(m_view->LabelTable(), 1, QStringLiteral("c%1").arg(c.free)));
        }
        EXPECT_TRUE(s.LastSaveNote().contains(QStringLiteral("free entry gave offset %1").arg(c.free)))
            << s.LastSaveNote().toStdString();
        EXPECT_EQ(QFileInfo(s.Path(c.file)).size(), c.sizeAfter) << c.free;
    }
    // Four sets from before and one from each of the three label file cases. None was lost when
    // the free entry was rebuilt.
    EXPECT_EQ(LabelStore().GetLabelSetNames().size(), 7);
}

} // namespace
