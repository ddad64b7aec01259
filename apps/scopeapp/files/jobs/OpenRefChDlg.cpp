/*
 * Asks for a waveform file, one of its channels and a reference slot. Each change of the path
 * locks the controls and restarts a delay; when the delay runs out, on_Timer peeks into the file,
 * fills the channel list and the info text, and unlocks the controls if the file can serve as a
 * reference. A generation counter decides which delayed shot still counts. The caller reads the
 * path and both choices from the getters once the dialog has been accepted.
 */
#include "apps/scopeapp/files/jobs/OpenRefChDlg.h"

#include "apps/scopeapp/waveform/RefChInfoHelper.h"
#include "common/format/ScopeFormat.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/ScopePaths.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont refDialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    return font;
}

} // namespace

OpenRefChDlg::OpenRefChDlg(QWidget *parent) : QDialog(parent)
{
    setupUi();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The label counts from 1 and the item data from 0, so "REF 1" carries 0; destinationRef()
    // returns the data.
    for (int i = 0; i < RefChInfoHelper::kRefCount; ++i)
        cbRefCh->addItem(tr("REF %1").arg(i + 1), i);
    // Nothing can be confirmed until an inspection has accepted a file.
    setControlsEnabled(false);
}

OpenRefChDlg::~OpenRefChDlg() = default;

void OpenRefChDlg::setupUi()
{
    setObjectName(QStringLiteral("OpenRefChDlg"));
    resize(518, 371);
    setFont(refDialogFont());
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *row2 = new QHBoxLayout();
    row2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    row2->addWidget(label);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    row2->addWidget(line);
    verticalLayout->addLayout(row2);

    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(40, 0, 0, 0);
    cbFile = new QComboBox(this);
    cbFile->setObjectName(QStringLiteral("cbFile"));
    cbFile->setEditable(true);
    cbFile->setStyleSheet(QStringLiteral("font: 10pt \"Arial\";"));
    cbFile->setMaxVisibleItems(20);
    cbFile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(cbFile);
    bnBrowse = new QToolButton(this);
    bnBrowse->setObjectName(QStringLiteral("bnBrowse"));
    bnBrowse->setIcon(QIcon(QStringLiteral(":/Pic/res/WZK_Open.png")));
    row->addWidget(bnBrowse);
    verticalLayout->addLayout(row);

    lbFileInfo = new QLabel(this);
    lbFileInfo->setObjectName(QStringLiteral("lbFileInfo"));
    lbFileInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbFileInfo->setText(QStringLiteral("---"));
    verticalLayout->addWidget(lbFileInfo);
    verticalLayout->addItem(new QSpacerItem(20, 58, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *row3 = new QHBoxLayout();
    row3->setObjectName(QStringLiteral("horizontalLayout_3"));
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    row3->addWidget(label_2);
    line_2 = new QFrame(this);
    line_2->setObjectName(QStringLiteral("line_2"));
    line_2->setFrameShape(QFrame::HLine);
    line_2->setFrameShadow(QFrame::Sunken);
    row3->addWidget(line_2);
    verticalLayout->addLayout(row3);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 0, 0, 0);
    label_3 = new QLabel(this);
    label_3->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(label_3, 0, 0);
    cbSrcCh = new QComboBox(this);
    cbSrcCh->setObjectName(QStringLiteral("cbSrcCh"));
    grid->addWidget(cbSrcCh, 0, 1);
    label_4 = new QLabel(this);
    label_4->setObjectName(QStringLiteral("label_4"));
    grid->addWidget(label_4, 1, 0);
    cbRefCh = new QComboBox(this);
    cbRefCh->setObjectName(QStringLiteral("cbRefCh"));
    grid->addWidget(cbRefCh, 1, 1);
    verticalLayout->addLayout(grid);
    verticalLayout->addItem(new QSpacerItem(20, 57, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *row4 = new QHBoxLayout();
    row4->setObjectName(QStringLiteral("horizontalLayout_4"));
    row4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bnOK = new QPushButton(this);
    bnOK->setObjectName(QStringLiteral("bnOK"));
    bnOK->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
    row4->addWidget(bnOK);
    bnCancel = new QPushButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
    row4->addWidget(bnCancel);
    verticalLayout->addLayout(row4);

    // Must follow the creation of the last widget, since findChildren reaches only those that
    // exist by now.
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(refDialogFont());
    retranslateUi();
    // Wires the on_<name>_<signal> slots by object name, so the names of cbFile, bnBrowse, bnOK
    // and bnCancel are part of the logic and not mere labels.
    QMetaObject::connectSlotsByName(this);
}

void OpenRefChDlg::retranslateUi()
{
    setWindowTitle(tr("Open File for REF"));
    label->setText(tr("File"));
    label_2->setText(tr("Load Settings"));
    label_3->setText(tr("Source Channel"));
    label_4->setText(tr("Destination REF"));
    bnOK->setText(tr("Load File"));
    bnCancel->setText(tr("Cancel"));
}

QString OpenRefChDlg::filePath() const { return cbFile->currentText(); }
// With no current item the data is an invalid QVariant and toInt() gives 0, the same as the first
// channel, so the value means something only after an inspection has filled the list.
int OpenRefChDlg::sourceChannel() const { return cbSrcCh->currentData().toInt(); }
int OpenRefChDlg::destinationRef() const { return cbRefCh->currentData().toInt(); }

// 1 is QDialog::Accepted.
void OpenRefChDlg::on_bnOK_clicked() { done(1); }
void OpenRefChDlg::on_bnCancel_clicked() { reject(); }

void OpenRefChDlg::on_bnBrowse_clicked()
{
    const QString chosen =
        modalDialogs().openFileName(this, tr("Open"), cbFile->currentText(), QStringLiteral("*.mow"));
    if (chosen.isEmpty())
        return;
    const QString path = dso::PathWithSlash(chosen);
    if (path.isEmpty())
        return;
    // A changed text already starts the delay through on_cbFile_currentTextChanged. The explicit
    // start below covers choosing the same path again, which emits no change but should still
    // inspect the file anew; in the other case it merely replaces the first shot.
    cbFile->setEditText(path);
    startTimer(kInspectDelayMs);
}

void OpenRefChDlg::on_cbFile_currentTextChanged(const QString &arg1)
{
    (void)arg1;
    // Locks at once, not when the delay ends, so that OK cannot confirm a new path with the
    // channel list of the previous file.
    setControlsEnabled(false);
    stopTimer();
    startTimer(kInspectDelayMs);
}

// The path box, the browse button and Cancel are left out on purpose: they must stay usable for
// the user to pick another file or leave.
void OpenRefChDlg::setControlsEnabled(bool on)
{
    lbFileInfo->setEnabled(on);
    cbRefCh->setEnabled(on);
    cbSrcCh->setEnabled(on);
    bnOK->setEnabled(on);
}

void OpenRefChDlg::startTimer(int ms)
{
    // Each shot remembers the generation it was started with and acts only if that is still
    // current. A first edit stops (1) and starts (2), so its shot carries 2; a second edit within
    // the second raises the counter to 4, and the first shot then finds 2 != 4 and does nothing.
    const quint64 generation = ++m_generation;
    m_pending = true;
    programClock().singleShot(ms, this, [this, generation] {
        if (generation == m_generation)
            on_Timer();
    });
}

void OpenRefChDlg::stopTimer()
{
    // A shot already handed to the clock is not withdrawn; raising the counter makes it stale.
    ++m_generation;
    m_pending = false;
}

void OpenRefChDlg::on_Timer()
{
    // Clears the pending mark and, as this is a public slot that can be called directly, voids a
    // shot still under way so that the file is not inspected twice.
    stopTimer();
    const QString path = cbFile->currentText();
    // A private store: the inspection never touches a window's references.
    RefChInfoHelper store;
    const REF_CH_INFO r = store.peekFile(path);
    QString info;
    QList<int> available;
    // Tested before kLoaded, so a record with both flags is still refused. No new shot is started
    // here: the answer stands until the path changes.
    if (r.flags & REF_CH_INFO::kEvFile) {
        setControlsEnabled(false);
        info = tr("Unable to open EV file as REF") + QStringLiteral("!\r\n");
    } else if (r.flags & REF_CH_INFO::kLoaded) {
        cbSrcCh->clear();
        const int n = r.settings.iChannelCount;
        auto *model = qobject_cast<QStandardItemModel *>(cbSrcCh->model());
        // Missing channels are listed too, but greyed out, so the user sees the file's full
        // channel count. The cap bounds the list whatever count the file states.
        for (int i = 0; i < n && i < kMaxSourceItems; ++i) {
            cbSrcCh->addItem(tr("CH %1").arg(i + 1), i);
            // Bit i stands for channel i: with 4 channels and a mask of binary 0101, CH 1 and CH 3
            // can be chosen while CH 2 and CH 4 are disabled. The modulo keeps the shift below 64,
            // so index 64 reads bit 0 again.
            const bool present = (r.channelMask >> (i % 64)) & 1u;
            if (present)
                available.append(i);
            else if (model && model->item(i))
                model->item(i)->setEnabled(false);
        }
        setControlsEnabled(true);
        cbSrcCh->setCurrentIndex(cbSrcCh->count() > 0 ? 0 : -1);
    } else {
        setControlsEnabled(false);
        // A file that could not be read is tried again every second until it loads, proves to be
        // an EV file or the path changes, so one that appears later is picked up without retyping.
        startTimer(kInspectDelayMs);
    }
    // Independent of the branches above: an EV file gets its refusal first and then its size, and
    // an existing file that did not load shows its size with N/A for length and channels.
    if (QFile::exists(path)) {
        info += tr("File Size") + QStringLiteral(":\t%1\r\n").arg(dso::FormatByteSize(double(QFileInfo(path).size()), 1));
        if (r.data)
            info += tr("Record Length") +
                    QStringLiteral(":\t%1\r\n").arg(dso::FormatRecordLength(double(r.data->recordLength), 0, 4, -1));
        else
            info += tr("Record Length") + QStringLiteral(":\tN/A\r\n");
        info += tr("Channel Available") + QStringLiteral(":\r\n");
        if (available.isEmpty())
            info += QStringLiteral("N/A\r\n");
        for (int ch : available)
            info += QStringLiteral("CH %1\r\n").arg(ch + 1);
    } else {
        info += tr("File not exist") + QStringLiteral("!");
    }
    lbFileInfo->setText(info);
}
