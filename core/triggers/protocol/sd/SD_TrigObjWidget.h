#pragma once
// The editor of one SD/SDIO/eMMC match condition: a frame type from the list of the card type
// (SD or eMMC) and direction (command or response), the user's described commands appended,
// and the frame laid out field by field from its description table, a row of coloured labels
// over a row of entries per frame byte. Each entry takes a bit pattern in the field's radix;
// a text that does not parse is stored as don't care. The focused field's name and meaning
// show beside the frame, its named values in a menu under it. DATA0 may be compared as well.
//
// Created hidden and without a parent by its condition, which owns it.

#include "common/tables/sd/SdFieldDesc.h"
#include "core/triggers/protocol/sd/SD_Layout.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class SD_TrigObj;
class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class cInputEdit;

class SD_TrigObjWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SD_TrigObjWidget(SD_TrigObj *object, QWidget *parent = nullptr);
    ~SD_TrigObjWidget() override;

    // The folder that holds the user command files; empty: the program's working folder.
    static void SetUserCommandFolder(std::function<QString()> folder);
    static QString UserCommandFolder();

    // The frame-type list of the card type and direction, the described commands behind it.
    void FillFrameList();
    void BuildFields();
    void SaveToObject();
    void LoadSelection();
    void LoadFromObject();
    // SD commands, "Any Command", DATA0 don't care; the object is left as it is.
    void ClearFields();
    void ShowFieldInfo(int entry);

    void SetCardType(uint8_t sd) { m_cardType = sd; }
    void SetDirection(uint8_t command) { m_direction = command; }
    uint8_t CardType() const { return m_cardType; }
    uint8_t Direction() const { return m_direction; }
    int BuiltInCount() const { return m_builtIn; }
    const jx::sd::SdFieldDesc *SelectedLayout() const { return m_layout; }
    const std::vector<cInputEdit *> &Entries() const { return m_entries; }
    const std::vector<QLabel *> &Labels() const { return m_labels; }
    const std::vector<const jx::sd::SdFieldDesc *> &EntryFields() const { return m_entryFields; }
    QMenu *ValueMenu() const { return m_menu; }
    // Frame byte rows in use by the current layout.
    int UsedRows() const;

    QRadioButton *raCmd = nullptr;
    QRadioButton *raResp = nullptr;
    QComboBox *cbCmdType = nullptr;
    QLabel *lbData0 = nullptr;
    QToolButton *bnData0_X = nullptr;
    QToolButton *bnData0_0 = nullptr;
    QToolButton *bnData0_1 = nullptr;
    QPushButton *bnSLOption = nullptr;
    QScrollArea *saContainer = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QFrame *line = nullptr;
    QLabel *lbDetail = nullptr;

public slots:
    void on_InputMenuSelected(QAction *pAction);
    void on_cbCmdType_currentIndexChanged(int index);
    void on_CmdRespTypeChanged();
    void on_EditSetFocus();
    void on_EditKillFocus();
    void on_bnSLOption_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void BuildForm();
    void ClearEntries();
    void InitFieldText(cInputEdit *entry, const jx::sd::SdFieldDesc &field);
    QString UserCommandPath() const;

    SD_TrigObj *m_pObject;
    uint8_t m_cardType = 1;
    uint8_t m_direction = 1;
    int m_builtIn = 0;
    const jx::sd::SdFieldDesc *m_layout = nullptr;
    uint8_t m_value[jx::triggers::sd::kSdFrameBytes] = {};
    uint8_t m_mask[jx::triggers::sd::kSdFrameBytes] = {};
    std::vector<cInputEdit *> m_entries;
    std::vector<const jx::sd::SdFieldDesc *> m_entryFields;
    std::vector<int> m_entryFirstBit;
    std::vector<QLabel *> m_labels;
    int m_focus = -1;
    QMenu *m_menu = nullptr;
    QHBoxLayout *m_rows[2 * jx::triggers::sd::kSdFrameBytes] = {};
    bool m_resized = false;
};
