/*
 * Supplies a small but complete protocol trigger dialog for the dialog tests, from the event
 * editors to the firmware block. The record is the shared state: building the dialog decodes it
 * into the clause family and then into the boxes and editors, and OK takes the way back before the
 * dialog closes. Event values live in single option bytes, which the firmware block copies behind
 * the packed program. The clause family has to be in place before the diagram is set up, because
 * the size of the first event's editor decides the space reserved for editors.
 */
#pragma once
// A protocol trigger dialog as the protocol families build theirs on the dialog base: eight
// events whose editors are line edits watched by a cEditValueChecker (the condition byte of
// each event goes to protocol option 16 + n), the framework's counters and timers, two signal
// channels, OK / Cancel / Clear / Delete buttons below the diagram, and a firmware block of the
// protocol layout with the packed program at 48.

#include "common/triggers/ClauseTrigRecord.h"
#include "common/triggers/PackClauseRecord.h"
#include "common/triggers/ProtocolFwBlock.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"
#include "core/triggers/clause/tests/TestClauseFamily.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

// An event whose whole setting is one number in one line edit, stored in one option byte of the
// record.
class TestDlg_EventObj : public cTrigObj
{
    Q_OBJECT

public:
    explicit TestDlg_EventObj(int32_t number)
        : cTrigObj(number, number, kEvent)
    {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        m_pEdit = new QLineEdit(page);
        m_pEdit->setObjectName(QStringLiteral("edValue"));
        m_pEdit->setMinimumWidth(160);
        layout->addWidget(m_pEdit);
        layout->addStretch();
        // The dialog sizes its editor area from this minimum, so the area is at least 220 by 280
        // pixels.
        page->setMinimumSize(220, 280);
        m_pEditor = page;
        // The page has no parent yet, so showing it now would open it as a window of its own.
        m_pEditor->hide();
        m_checker.AddEdit(m_pEdit, 8);
        connect(&m_checker, &cEditValueChecker::sig_EditValueErr, this, &cTrigObj::on_EditValueErr);
    }

    // Works in both directions on options[16 + number], so event 3 uses options[19]. Zero is shown
    // as an empty edit, and empty or non-numeric text is stored as zero, so an unset event
    // survives the round trip. The cast keeps the low eight bits: 300 would be stored as 44.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override
    {
        uint8_t &stored = record->options[16 + m_iNumber];
        if (encode)
            stored = uint8_t(m_pEdit->text().toUInt());
        else
            m_pEdit->setText(stored ? QString::number(stored) : QString());
        return true;
    }

    QLineEdit *Edit() const { return m_pEdit; }

private:
    QLineEdit *m_pEdit;
    cEditValueChecker m_checker;
};

// The clause family of the record tests, with events that have editors.
class TestDlg_ClauseStruct : public Test_ClauseStruct
{
public:
    explicit TestDlg_ClauseStruct(const jx::triggers::ClauseTrigRecord *record)
        : Test_ClauseStruct(record, jx::triggers::kOrdinaryStateCount)
    {
        // Puts an object with an editor in each event place; the counters and timers of the base
        // family stay as they are.
        for (int32_t n = 0; n < jx::triggers::kEventObjectCount; ++n)
            SetObject(n, new TestDlg_EventObj(n));
    }
    // The cast is unchecked, so n must be one of the event numbers filled in the constructor.
    TestDlg_EventObj *Event(int32_t n) const { return static_cast<TestDlg_EventObj *>(GetObject(n)); }
};

class Test_Trigger : public VirtualClauseTrig_UI
{
    Q_OBJECT

public:
    // The last 8 bytes hold the condition values, one for each event.
    static constexpr int kFwBlockSize = jx::triggers::kProtocolFwHeaderSize + jx::triggers::kPackedClauseProgramSize + 8;

    Test_Trigger(jx::triggers::LPTRIG trigger, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser)
        : VirtualClauseTrig_UI(trigger, parent, layout)
    {
        auto *diagramWidget = new QWidget(this);
        diagramWidget->move(0, 0);
        // Has to come before the next line, which reaches event 0 through the clause family.
        SetClause(std::make_unique<TestDlg_ClauseStruct>(trigger));
        QWidget *editor = Family()->Event(0)->Editor();
        // expandedTo takes the larger width and the larger height, so neither the layout's hint
        // nor the fixed minimum is undercut.
        SetupClauseUI(diagramWidget, 8, editor->sizeHint().expandedTo(editor->minimumSize()), 0, true);
        okBtn = new QPushButton(tr("OK"), this);
        cancelBtn = new QPushButton(tr("Cancel"), this);
        clearBtn = new QPushButton(tr("Clear"), this);
        deleteBtn = new QPushButton(tr("Delete"), this);
        // The record is rebuilt before accept(), so whoever waits for the dialog finds the new
        // settings in it. Cancel goes straight to reject() and skips this.
        connect(okBtn, &QPushButton::clicked, this, [this] {
            RebuildRecord();
            accept();
        });
        connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
        connect(clearBtn, &QPushButton::clicked, this, &VirtualClauseTrig_UI::OnBnClickedClear);
        connect(deleteBtn, &QPushButton::clicked, this, &VirtualClauseTrig_UI::OnBnClickedBnDelete);
        SetOkButton(clause.get(), okBtn);
        // Loads the record into the widgets, so the family, the diagram and the editors must exist
        // by now.
        ExchangeSettings(false);
        PlaceButtons();
    }

    // Valid because the constructor sets a TestDlg_ClauseStruct; putting another family in its
    // place would break this cast.
    TestDlg_ClauseStruct *Family() const { return static_cast<TestDlg_ClauseStruct *>(clause.get()); }

    int GetFwBlockSize() override { return kFwBlockSize; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override
    {
        auto block = std::make_unique<uint8_t[]>(kFwBlockSize);
        std::memset(block.get(), 0, kFwBlockSize);
        // The list is rebuilt on each call, so building the block twice does not list the channels
        // twice.
        usedChannels.clear();
        for (int signal = 0; signal < 2; ++signal) {
            int32_t channel = -1;
            // The two channels are 32-bit values at options + 1 and options + 5. Copying the bytes
            // avoids reading an int from an unaligned address.
            std::memcpy(&channel, record->options + 1 + 4 * signal, 4);
            block[jx::triggers::kProtocolFwChannelMapOffset + signal] =
                channel < 0 ? jx::triggers::kChannelNotConnected : uint8_t(jx::triggers::RemapTrigChannel(channel, mode, mode));
            // Takes the channel as the record has it, before remapping, and also when it is
            // negative.
            usedChannels.append(channel);
        }
        jx::triggers::PackClauseRecord(&record->program, block.get() + jx::triggers::kProtocolFwHeaderSize);
        // Appends options 16 to 23, the bytes written by the event objects' Encode.
        std::memcpy(block.get() + jx::triggers::kProtocolFwHeaderSize + jx::triggers::kPackedClauseProgramSize,
                    record->options + 16, 8);
        return block;
    }
    // The two directions run in opposite order. Saving moves the diagram into the family first,
    // then encodes it and copies the result to the record. Loading decodes the record first,
    // because the boxes are filled from the decoded family.
    bool ExchangeSettings(bool toRecord) override
    {
        if (toRecord) {
            ExchangeClauses(true);
            clause->SetVersion(jx::triggers::kClauseLayoutVersionEncoded);
            clause->EncodeProtocol(true);
            clause->CopyRecordOut(record);
            StoreEncodeSampleRate(false, record);
        } else {
            clause->EncodeProtocol(false);
            ExchangeClauses(false);
            StoreEncodeSampleRate(true, record);
        }
        return true;
    }
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool) override { jx::triggers::ResetClauseTrigRecord(*target); }
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    // Two names, matching the two signal channels that BuildFwBlock reads.
    QStringList GetMappingNames() override { return {QStringLiteral("CLK"), QStringLiteral("DAT")}; }
    int GetChMapBegin() override { return 0; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override { jx::triggers::ResetClauseTrigRecord(*target); }

    // The dialog's own size follows its diagram, which the advanced panel widens.
    void PlaceButtons()
    {
        const int y = diagram->height() + 5;
        int x = diagram->width();
        // Placed from the right edge inwards, so on screen they read Clear, Delete, OK, Cancel. In
        // a diagram 600 pixels wide they start at x 240, 330, 420 and 510, with gaps of 10 pixels.
        for (QPushButton *button : {cancelBtn, okBtn, deleteBtn, clearBtn}) {
            x -= 90;
            button->setGeometry(x, y, 80, 28);
        }
        resize(diagram->width(), y + 38);
    }

    QPushButton *okBtn;
    QPushButton *cancelBtn;
    QPushButton *clearBtn;
    QPushButton *deleteBtn;

protected:
    // The diagram is painted on the dialog itself, beneath its child widgets, which is why pixel
    // checks work in dialog coordinates.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        DrawStateDiagram(painter);
    }
};
