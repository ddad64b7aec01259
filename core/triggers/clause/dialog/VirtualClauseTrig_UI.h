#pragma once
// The base of every protocol trigger dialog of both programs. It owns the common half of such
// a dialog: the state diagram (up to ten state and counter boxes, two timer boxes, a "Trigger"
// target and the links between them), the tab control that shows the trigger objects of the
// box under the pointer, the advanced panel for timer conditions and resets, and the exchange
// between the diagram, the protocol's clause structure and the trigger record.
//
// A protocol dialog, constructed with (record, its own arguments, parent): constructs this base
// with (record, parent, layout); builds its form; creates its clause structure (SetClause);
// calls SetupClauseUI with its diagram widget; registers its OK button when its editors report
// value errors (SetOkButton); reads the record with ExchangeSettings(false); and loads its own
// defaults when the record was never set up. Its paint event calls DrawStateDiagram.
//
// The dialog edits a working copy only (the clause structure's record): the caller's record
// changes through ExchangeSettings(true), which the protocol dialog runs on acceptance (or the
// capture engine, silently, after ResetClauses).

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/clause/dialog/WaveformLabelTable.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class ClauseAdvSetting;
struct ClauseDialogLook;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class cClauseObjBtn;
class cJxClosableBtn;
class cJxTabCtrl;

// How the dialog places its diagram: measured from its texts in the analyser program, or at the
// oscilloscope program's fixed design rectangles with that program's font, icons and texts.
enum class ClauseDialogLayout
{
    Analyser,
    Scope,
};

class VirtualClauseTrig_UI : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kBoxCount = 10;   // state and counter boxes
    static constexpr int kTimerBox1 = 10;
    static constexpr int kTimerBox2 = 11;
    static constexpr int kAllBoxes = 12;
    enum BoxKind : int32_t
    {
        kStateBox = 0,
        kCounterBox = 2,
    };

    // scopeExtraWidth widens the condition area of the scope layout (the protocol's editors).
    VirtualClauseTrig_UI(jx::triggers::LPTRIG record, QWidget *parent = nullptr,
                         ClauseDialogLayout layout = ClauseDialogLayout::Analyser, int scopeExtraWidth = 0);
    ~VirtualClauseTrig_UI() override;

    // The protocol families rely on this order of the operations.
    virtual void SetWidgetMode(bool mode);
    virtual void SetDecoderSource(WaveformLabelTable *source);
    // The oscilloscope program's question, asked after BuildFwBlock: the channels the trigger
    // uses (GetTrigChannels unless the protocol names them from its record).
    virtual QList<int> GetUsedChannels();
    virtual int GetFwBlockSize() = 0;
    // A new block of GetFwBlockSize bytes: the protocol firmware block built from the record,
    // channel bytes through RemapTrigChannel(channel, mode, mode); refills usedChannels.
    virtual std::unique_ptr<uint8_t[]> BuildFwBlock() = 0;
    virtual bool ExchangeSettings(bool toRecord) = 0;
    virtual void ResetRecord(jx::triggers::ClauseTrigRecord *record, bool keepChannels) = 0;
    virtual void ResetRecordChannels(jx::triggers::ClauseTrigRecord *record, const int *channels, int count);
    virtual void UpdateTiming() = 0;
    virtual void ResetClauses();
    virtual bool IsPortMapping() = 0;
    virtual QStringList GetMappingNames() = 0;
    virtual int GetChMapBegin() = 0;
    virtual void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *record) = 0;
    // The oscilloscope program's question: the channels the trigger uses (usedChannels unless
    // the protocol knows better).
    virtual QList<int> GetTrigChannels();

    // Takes the protocol's clause structure (owned from here on; its objects stay its own).
    void SetClause(std::unique_ptr<cClauseTrig_Virtual> clauseStructure);
    void SetupClauseUI(QWidget *diagramWidget, int maxEventCount, QSize editorSize, int value, bool showAndOr);
    void SetOkButton(cClauseTrig_Virtual *unused, QWidget *button);
    // Box slots from the boxes, then ExchangeSettings(true).
    void RebuildRecord();
    void StoreEncodeSampleRate(bool fromRecord, jx::triggers::ClauseTrigRecord *target);
    bool SyncFromDecoder(const QString &decoderName, _PLUGINCFG *out);
    bool HasDecoder(const QString &decoderName) const;
    // The diagram's arrows, legends and labels, painted on the dialog.
    void DrawStateDiagram(QPainter &painter);

    // Diagram to and from the clause structure (the working record).
    void ExchangeClauses(bool toRecord);

    // The working record: the clause structure's copy the diagram and panel edit.
    jx::triggers::ClauseTrigRecord *WorkingRecord();

    cClauseObjBtn *Box(int i) const { return i >= 0 && i < kAllBoxes ? boxes[i] : nullptr; }
    ClauseDialogLayout Layout() const { return m_layout; }

    std::unique_ptr<cClauseTrig_Virtual> clause;
    QList<int> usedChannels;
    jx::triggers::LPTRIG record;           // the caller's
    bool mode = false;
    WaveformLabelTable *decoderSource = nullptr;
    QWidget *okButton = nullptr;
    // Edits that reported a value error, and whether they are in error now; any number of them.
    // An edit that is gone (its editor rebuilt) no longer counts.
    std::vector<std::pair<QPointer<QObject>, bool>> errorEdits;
    QSize editorArea{-1, -1};
    QRect timer2Rect;
    QWidget *diagram = nullptr;
    QGroupBox *groupBox = nullptr;
    cJxTabCtrl *tabCtrl = nullptr;
    cClauseObjBtn *boxes[kAllBoxes] = {};
    cJxClosableBtn *triggerButton = nullptr;
    QPushButton *addStateButton = nullptr;
    QPushButton *addCounterButton = nullptr;
    QLabel *runLabel = nullptr;
    QRadioButton *andRadio = nullptr;
    QRadioButton *orRadio = nullptr;
    QPushButton *advButton = nullptr;
    ClauseAdvSetting *advPanel = nullptr;
    QPushButton *tabAddButton = nullptr;
    int32_t boxCount = 0;
    bool loading = true;
    int32_t linkSource = -1;
    int32_t hoverBox = -1;
    bool hoverTrigger = false;
    int32_t eventsUsed = 0;
    int32_t countersUsed = 0;
    uint32_t usedObjects = 0;
    uint32_t usedStates = 0;
    int32_t boxKind[kBoxCount] = {};
    int32_t currentBox = -1;
    int32_t maxEvents = 0;
    bool advCreated = false;
    bool advOpen = false;
    int32_t setupValue = 0;

signals:
    void sig_CollectUIData(quint64 ui64Item);

public slots:
    void on_BtnTouch(QWidget *pWidget);
    void on_BtnClicked(QWidget *pWidget);
    void on_BtnCrossClick(QWidget *pWidget);
    void OnBnClickedBnAddstate();
    void OnBnClickedBnAddevent();
    void OnBnClickedBnAddcnter();
    void OnBnClickedBnDelete();
    void OnBnClickedTrigger();
    void OnBnClickedClear();
    void onTabClickCloseEvent();
    void onBnClickedAndORCondition();
    void onBnClickedAdvSetting();
    void onAdvSettingUpdate(int iTimer1Cond, int iTimer2Cond, int iResetCond);
    void onEditValueErr(QObject *pEdit, bool fErr);

private:
    // The button colours and words of the dialog's layout.
    const ClauseDialogLook &Look() const;
    // kind: 0 state, 2 counter, 3 timer.
    QString ObjectCaption(int kind, int number) const;
    QString SettingWord(int kind) const;
    int IndexOfBox(const QWidget *widget) const;
    // A new box at boxCount: kind, state and its first object; link from the saved slots.
    void AppendBox(int kind, int state, int object);
    // A box of the kind for the lowest free object and state (-1: none free, nothing happens).
    void AddBoxOfKind(int kind, int object, int state);
    void DeleteBox(int index);
    void SetBoxText(int index);
    void RefreshAddButtons();
    void RefreshConditionArea();
    void ShowCurrentEditor();
    void HideAllEditors();
    void ClearTabs();
    // The box whose saved slot holds the state number (in use, or any while loading); -1 none.
    int SavedSlotBox(int stateNumber) const;
    void CollectUIData(QObject *item);
    QString AdvancedText(bool open) const;
    void ClearSelectionOf(int box);

    ClauseDialogLayout m_layout;
    int m_iScopeExtraWidth;
    std::vector<QWidget *> m_placeholders; // pages of objects without an editor
};
