/*
 * Builds the channel box and ties its controls to the one data-rate detector that all pages share
 * through g_pDetector. Init creates the signal rows and schedules a first detection; after that a
 * changed channel or threshold goes through on_ThresChange, which waits 200 ms, and onTimeOut then
 * refreshes the box and starts a new detector. A click on a port button does the same without the
 * wait. The detector's thread reports back by signal to On_UpdateWaveformUI, which draws the
 * preview and the rate. The port buttons decide whether the measured channel comes from row 0 or
 * from the picture table.
 */
#include "apps/mixscope/widgets/cChannelWidget.h"

#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/widgets/FormGeometry.h"
#include "apps/mixscope/widgets/JxSpinBox.h"
#include "apps/mixscope/widgets/cDetectDataRate.h"
#include "apps/mixscope/widgets/cThresWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The program's one detector, whichever page started it.
cDetectDataRate *g_pDetector = nullptr;

struct Picture
{
    const char *path;
    // The channel to measure while the protocol's own connector is selected; DetectChannel reads
    // it in place of row 0.
    int extendedChannel;
};
const Picture kPictures[] = {
    {":/image/res/PA_LA_CH.png", 0},     {":/image/res/PA_I2C.png", 14},     {":/image/res/PA_CAN.png", 15},
    {":/image/res/PA_RS485.png", 14},    {":/image/res/PA_RS485_Tx.png", 14}, {":/image/res/PA_DP_AUX.png", 15},
};
// One past the last index of kPictures. It has to grow with the table, since Init takes this value
// and anything above it as "no picture".
constexpr int kNoPicture = 6;
const char kRowStyle[] = "font-family: Arial;font-style: normal;font-size: 10pt;";

bool validRow(int row) { return row >= 0 && row < cChannelWidget::kRows; }

} // namespace

cChannelWidget::cChannelWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("cChannelWidget");
    resize(658, 294);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
    auto *grid = new QGridLayout(this);
    Channel_Box = new QGroupBox(this);
    Channel_Box->setObjectName("Channel_Box");
    grid->addWidget(Channel_Box, 0, 0);
    auto make = [](auto *w, const char *name, QRect r) {
        w->setObjectName(name);
        w->setGeometry(r);
        return w;
    };
    m_ConnectorObj = make(new QGraphicsView(Channel_Box), "m_ConnectorObj", FormRect(180, 40, 570, 140));
    m_ConnectorObj->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ConnectorObj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ConnectorObj->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ExtnedPort_Btn = make(new QRadioButton(Channel_Box), "m_ExtnedPort_Btn", FormRect(10, 30, 140, 56));
    m_LA_Port_Btn = make(new QRadioButton(Channel_Box), "m_LA_Port_Btn", FormRect(10, 60, 102, 86));
    m_DetectDataRateWft = make(new QGraphicsView(Channel_Box), "m_DetectDataRateWft", FormRect(310, 200, 620, 260));
    m_DataRateName = make(new QLabel(Channel_Box), "m_DataRateName", FormRect(10, 171, 105, 193));
    m_DataRateEdit = make(new QLineEdit(Channel_Box), "m_DataRateEdit", FormRect(112, 171, 252, 199));
    m_DataRateNameUnit = make(new QLabel(Channel_Box), "m_DataRateNameUnit", FormRect(260, 170, 304, 192));
    line = make(new QFrame(Channel_Box), "line", FormRect(10, 150, 610, 169));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_ChName = make(new QLabel(Channel_Box), "m_ChName", FormRect(310, 170, 410, 190));
    m_Freq = make(new QLabel(Channel_Box), "m_Freq", FormRect(400, 170, 620, 192));
    m_Freq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_GetBitrateBtn = make(new QPushButton(Channel_Box), "m_GetBitrateBtn", FormRect(260, 200, 292, 228));
    m_GetBitrateBtn->setIcon(QIcon(":/icon/res/WZK_Detect.png"));
    m_DataRateCombo = make(new QComboBox(Channel_Box), "m_DataRateCombo", FormRect(110, 200, 250, 228));
    m_DataRateCombo->setEditable(true);
    m_Version = make(new QLabel(Channel_Box), "m_Version", FormRect(180, 0, 640, 26));
    m_Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RetranslateUi();
    // The slots are connected by hand. Their names also fit Qt's on_<object>_<signal> pattern, so
    // adding connectSlotsByName here would run each of them twice per click.
    connect(m_LA_Port_Btn, &QRadioButton::clicked, this, &cChannelWidget::on_m_LA_Port_Btn_clicked);
    connect(m_ExtnedPort_Btn, &QRadioButton::clicked, this, &cChannelWidget::on_m_ExtnedPort_Btn_clicked);
    connect(m_GetBitrateBtn, &QPushButton::clicked, this, &cChannelWidget::on_m_GetBitrateBtn_clicked);

    // The bit-rate controls stay hidden until EnableBitRate. Other methods read these hidden flags
    // as state: which entry field is in use, and where the preview begins.
    m_DataRateName->hide();
    m_DataRateNameUnit->hide();
    m_DataRateEdit->hide();
    m_DataRateCombo->hide();
    m_GetBitrateBtn->hide();
    // Removes the text RetranslateUi has just put there, so the title starts empty.
    m_Version->clear();
    // The program's detector, if another page runs one, stays known: forgetting it here would
    // leave it running beside the next one.
}

cChannelWidget::~cChannelWidget()
{
    // Must come before the base class deletes the children: a detector started here is a child of
    // this widget, and g_pDetector would be left pointing at a deleted object. It ends the shared
    // detector whichever page started it.
    StopDataRateDetect();
    delete m_pTimer;
    delete m_pScene;
}

void cChannelWidget::RetranslateUi()
{
    Channel_Box->setTitle(tr("Channel"));
    m_ExtnedPort_Btn->setText(tr("-CAN Port"));
    m_LA_Port_Btn->setText(tr("LA Port"));
    m_DataRateName->setText(tr("Data Rate:"));
    m_DataRateNameUnit->setText(tr("Kbps"));
    m_Freq->setText(tr("--- KHz"));
    m_Version->setText(tr("Version"));
}

void cChannelWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

QPoint cChannelWidget::MarkerPosition(int i)
{
    // Two channels share a column 31 pixels wide, the odd one above the even one, with one extra
    // pixel for every four channels. Channel 5 gives x = 2 * 31 + 1 + 37 = 100 and y = 12.
    return QPoint((i / 2) * 31 + i / 4 + 37, i % 2 ? 12 : 50);
}

void cChannelWidget::DrawPicture(int picture)
{
    if (!m_pScene)
        return;
    // Deletes every item in the scene, the row markers included, so UpdateUI has to add those
    // after this call.
    m_pScene->clear();
    const QPixmap pixmap(kPictures[picture].path);
    m_pScene->addPixmap(pixmap);
    m_ConnectorObj->resize(pixmap.width() + 2, pixmap.height() + 2);
    if (picture != 0)
        return;
    // Only picture 0 has a place for each channel. The channels from the count given to Init up to
    // 15 get an overlay: with 8 channels, 8 to 15.
    for (int i = m_iPictureChannels; i < 16; ++i)
        m_pScene->addPixmap(QPixmap(QString::asprintf(":/image/res/PA_LA_D%02d.png", i)))->setPos(MarkerPosition(i));
}

// Sets up the box for one protocol. The old scene and rows are deleted first, so a later call
// replaces them. A null thres keeps the threshold widget of an earlier call.
void cChannelWidget::Init(int channelCount, int rowCount, int picture, cThresWidget *thres, bool extendedPort,
                          bool compact)
{
    m_fCompact = compact;
    delete m_pScene;
    m_pScene = nullptr;
    if (thres) {
        m_pThres = thres;
        connect(thres, &cThresWidget::sig_m_ThresSlider_valueChanged, this, &cChannelWidget::on_ThresChange,
                Qt::UniqueConnection);
    }
    QRect reference = m_ExtnedPort_Btn->geometry();
    if (picture < 0 || picture >= kNoPicture) {
        // Without a picture m_pScene stays null, which is what makes DrawPicture and UpdateUI skip
        // all drawing. Index 0 then only selects the layout and keeps m_iPicture a valid index of
        // kPictures.
        m_ConnectorObj->hide();
        picture = 0;
    } else {
        m_pScene = new QGraphicsScene(this);
        m_ConnectorObj->setScene(m_pScene);
        m_ConnectorObj->show();
        m_iPictureChannels = channelCount;
        DrawPicture(picture);
        if (picture != 0)
            reference = m_LA_Port_Btn->geometry().translated(0, 6);
    }
    rowCount = std::clamp(rowCount, 0, kRows);
    // Goes over all kRows rows and not just the new count, as an earlier call may have made more;
    // deleting null does nothing.
    for (int row = 0; row < kRows; ++row) {
        delete m_pCheck[row];
        delete m_pLabel[row];
        delete m_pSpin[row];
        m_pCheck[row] = nullptr;
        m_pLabel[row] = nullptr;
        m_pSpin[row] = nullptr;
    }
    for (int row = 0; row < rowCount; ++row) {
        // Row 0 sits directly under the reference button with the same height, 30 pixels further
        // right and 20 narrower. Each later row is the one before it moved down by its height.
        QRect box = row == 0 ? QRect(QPoint(reference.left() + 30, reference.bottom() + 1),
                                     QPoint(reference.right() + 10, reference.bottom() + reference.height()))
                             : reference.translated(0, reference.height());
        m_pCheck[row] = new QCheckBox(Channel_Box);
        m_pCheck[row]->setGeometry(box);
        m_pCheck[row]->hide();
        m_pLabel[row] = new QLabel(Channel_Box);
        m_pLabel[row]->setGeometry(box.translated(20, 0));
        m_pSpin[row] = new JxSpinBox(Channel_Box);
        m_pSpin[row]->setMaximum(channelCount - 1);
        // Set before valueChanged is connected below, so building the rows does not count as a
        // change of channel.
        m_pSpin[row]->setValue(channelCount - 1);
        // Two thirds of the box width: right - left is one less than the width of a QRect, and the
        // + 2 makes up for it. A width of 120 gives (2 * 119 + 2) / 3 = 80.
        const int width = (2 * (box.right() - box.left()) + 2) / 3;
        const int left = picture == 0 ? box.right() - 40 : box.right() + 20;
        m_pSpin[row]->setGeometry(left, box.top(), width, box.height());
        for (QWidget *w : {static_cast<QWidget *>(m_pCheck[row]), static_cast<QWidget *>(m_pLabel[row]),
                           static_cast<QWidget *>(m_pSpin[row])}) {
            w->setStyleSheet(kRowStyle);
            w->show();
        }
        // The loop above has shown it along with the others. UpdateUI shows it again for optional
        // rows only.
        m_pCheck[row]->hide();
        connect(m_pSpin[row], QOverload<int>::of(&QSpinBox::valueChanged), this, &cChannelWidget::on_SpinValueChanged);
        connect(m_pCheck[row], &QCheckBox::toggled, this, &cChannelWidget::on_CheckStateChanged);
        reference = box;
    }
    m_iRowCount = rowCount;
    m_iPicture = picture;
    if (picture == 0) {
        m_ExtnedPort_Btn->hide();
        m_LA_Port_Btn->hide();
    }
    SetLAPort(extendedPort);
    if (compact && rowCount > 0) {
        // The compact layout puts the preview beside row 0 and lifts the name and the rate by the
        // same distance. It needs row 0's spin box, hence the test for at least one row.
        const QRect s = m_pSpin[0]->geometry();
        const QRect v = m_DetectDataRateWft->geometry();
        const QRect wide(QPoint(s.right() + 5, s.top()), QPoint(v.right() + 4, s.top() + v.bottom() - v.top()));
        // The label gets the same rectangle although it may be hidden, because UpdateUI takes the
        // preview's left edge from its x while it is hidden.
        m_DataRateName->setGeometry(wide);
        m_DetectDataRateWft->setGeometry(wide);
        const int up = v.top() - s.top();
        m_ChName->move((v.right() + 5) / 2, m_ChName->y() - up);
        m_Freq->move(m_ChName->geometry().right() + 2, m_Freq->y() - up);
        line->hide();
    }
    // Queued, so the restart is scheduled from the event loop and not inside the spin box's own
    // signal; unique, so that a second Init does not connect it twice.
    connect(this, &cChannelWidget::sig_ResetDetect, this, &cChannelWidget::on_ThresChange,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // Only starts the 200 ms wait, which leaves the caller time to set labels, channels and
    // optional rows before the first UpdateUI.
    on_ThresChange();
}

void cChannelWidget::SetChannelLabel(int row, const QString &text)
{
    if (validRow(row) && m_pLabel[row])
        m_pLabel[row]->setText(text);
}

void cChannelWidget::SetTitle(const QString &text) { m_Version->setText(text); }

void cChannelWidget::SetDetectButton(const QString &text, bool keepThreshold)
{
    m_ExtnedPort_Btn->setText(text);
    m_fKeepThreshold = keepThreshold;
}

void cChannelWidget::SetLAPort(bool extended)
{
    m_ExtnedPort_Btn->setChecked(extended);
    m_LA_Port_Btn->setChecked(!extended);
}

bool cChannelWidget::IsExtendedPort() const { return !m_LA_Port_Btn->isChecked(); }

int cChannelWidget::GetRowChannel(int row) const
{
    return validRow(row) && m_pSpin[row] ? m_pSpin[row]->value() : 0;
}

void cChannelWidget::SetRowChannel(int row, int channel)
{
    // Goes through the spin box, so a value that really changes also sends sig_ChUpdate and
    // schedules a new detection, as an edit by the user does.
    if (validRow(row) && m_pSpin[row])
        m_pSpin[row]->setValue(channel);
}

void cChannelWidget::SetRowEnabled(int row, bool enabled)
{
    if (validRow(row) && m_pSpin[row])
        m_pSpin[row]->setEnabled(enabled);
}

void cChannelWidget::SetRowChecked(int row, bool checked)
{
    if (validRow(row) && m_pCheck[row])
        m_pCheck[row]->setChecked(checked);
}

void cChannelWidget::SetOptionalRows(int n) { m_iOptionalRows = std::clamp(n, 0, kRows); }

// The optional rows are the last m_iOptionalRows ones: with 4 rows and 2 optional, rows 2 and 3. A
// box that is still hidden counts as not checked, so the answer depends on UpdateUI having shown
// it. With no optional rows the result is true.
bool cChannelWidget::OptionalRowsChecked() const
{
    for (int row = std::max(0, m_iRowCount - m_iOptionalRows); row < m_iRowCount; ++row)
        if (!m_pCheck[row] || m_pCheck[row]->isHidden() || !m_pCheck[row]->isChecked())
            return false;
    return true;
}

// Chooses the entry field and the unit rule. The line edit's hidden flag records the choice, and
// SetBitRate and GetBitRate read it back; isHidden, unlike isVisible, is already right before the
// page itself is shown.
void cChannelWidget::EnableBitRate(const QString &name, bool useEdit, int mode)
{
    m_DataRateName->setText(name);
    m_DataRateName->show();
    m_DataRateNameUnit->show();
    m_GetBitrateBtn->show();
    m_iMode = mode;
    if (useEdit) {
        m_DataRateEdit->show();
        m_DataRateCombo->hide();
    } else {
        // The list takes over the line edit's place, since only one of the two is shown.
        m_DataRateCombo->setGeometry(m_DataRateEdit->geometry());
        m_DataRateCombo->show();
        m_DataRateEdit->hide();
    }
}

void cChannelWidget::SetBitRateText(const QString &text)
{
    // Presets go only to the list, so they are dropped while the line edit is in use. Before
    // EnableBitRate the edit is hidden, and presets are accepted.
    if (m_DataRateEdit->isHidden())
        m_DataRateCombo->addItem(text);
}

// Shows a rate in the unit of the current mode; GetBitRate multiplies by the same factor, so the
// two switches must change together. The division drops the remainder: in mode 0 with the line
// edit, 115200 shows as 115 and reads back as 115000.
void cChannelWidget::SetBitRate(int r)
{
    // Mode 5 uses the line edit even when it is hidden.
    const bool edit = !m_DataRateEdit->isHidden() || m_iMode == 5;
    int shown = r;
    QString unit = "bps";
    switch (m_iMode) {
    case 0: shown = edit ? r / 1000 : r; unit = edit ? "Kbps" : "bps"; break;
    case 2: shown = r / 1000; unit = "Kbps"; break;
    case 4: shown = r / 2000; unit = "Kbps"; break;
    case 5: shown = r / 1000; unit = "KHz"; break;
    default: break;
    }
    m_DataRateNameUnit->setText(unit);
    if (edit)
        m_DataRateEdit->setText(QString::number(shown));
    else
        m_DataRateCombo->setCurrentText(QString::number(shown));
}

int cChannelWidget::GetBitRate() const
{
    const bool edit = !m_DataRateEdit->isHidden() || m_iMode == 5;
    // Text that is not a whole number gives 0, and so a rate of 0.
    const int value = (edit ? m_DataRateEdit->text() : m_DataRateCombo->currentText()).toInt();
    switch (m_iMode) {
    case 0: return edit ? value * 1000 : value;
    case 2: return value * 1000;
    case 4: return value * 2000;
    case 5: return value * 1000;
    default: return value;
    }
}

QString cChannelWidget::RateText(int r, bool bitRateRow, int mode)
{
    if (r <= 0)
        return tr("--- KHz");
    // A full cycle has two edges, so the frequency is r / 2 Hz or r / 2000 KHz: 3000 edges per
    // second give "1 KHz", 1000 give "500 Hz".
    if (!bitRateRow)
        return r >= 2000 ? QString("%1 KHz").arg(r / 2000) : QString("%1 Hz").arg(r / 2);
    if (r <= 100000)
        return r >= 2000 ? QString("%1 KHz (%2 bps)").arg(r / 2000).arg(r) : QString("%1 Hz (%2 bps)").arg(r / 2).arg(r);
    // Above 100000, mode 4 counts two edges per bit and the others one: for r = 1000000 it gives
    // "1000 KHz (500 Kbps)", the rest "500 KHz (1000 Kbps)".
    if (mode == 4)
        return QString("%1 KHz (%2 Kbps)").arg(r / 1000).arg(r / 2000);
    return QString("%1 KHz (%2 Kbps)").arg(r / 2000).arg(r / 1000);
}

int cChannelWidget::DetectChannel() const
{
    if (!IsExtendedPort())
        return GetRowChannel(0);
    return kPictures[m_iPicture].extendedChannel;
}

// Brings the picture, the rows and the preview's place in line with the selected port. It runs
// before StartDataRateDetect because a new detector takes its pixmap size from the preview as it
// is then.
void cChannelWidget::UpdateUI()
{
    if (m_pScene) {
        // The LA port is shown with picture 0 whatever the protocol's own picture is.
        DrawPicture(IsExtendedPort() ? m_iPicture : 0);
    }
    if (IsExtendedPort())
        emit sig_ExtPortSelect();
    else
        emit sig_LAPortSelect();
    const bool la = !IsExtendedPort();
    for (int row = 0; row < m_iRowCount; ++row) {
        // Optional rows can be used with either port; the other rows only with the LA port, as the
        // protocol's own connector fixes their channels.
        const bool optional = row >= m_iRowCount - m_iOptionalRows;
        m_pCheck[row]->setVisible(optional);
        const bool enabled = optional || la;
        m_pSpin[row]->setEnabled(enabled);
        m_pLabel[row]->setEnabled(enabled);
        if (m_pScene && enabled && (optional || la))
            m_pScene->addPixmap(QPixmap(QString::asprintf(":/image/res/PA_LA_R%02d.png", m_pSpin[row]->value())))
                ->setPos(MarkerPosition(m_pSpin[row]->value()));
    }
    if (m_iRowCount >= 2) {
        m_ChName->setText(QString("%1 [%2]").arg(m_pLabel[0]->text(), m_pSpin[0]->text()));
        m_ChName->show();
    } else {
        m_ChName->hide();
    }
    QRect v = m_DetectDataRateWft->geometry();
    // setLeft moves the left edge and keeps the right one, so the preview becomes wider when there
    // is no bit-rate entry beside it.
    v.setLeft(m_DataRateName->isHidden() ? m_DataRateName->x() : m_ChName->x());
    m_DetectDataRateWft->setGeometry(v);
    if (g_pDetector)
        g_pDetector->SetChannel(DetectChannel());
}

void cChannelWidget::on_ThresChange()
{
    // Dropping the waiting timer starts the 200 ms again, so a burst of changes, such as a dragged
    // slider, ends in one restart.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(200);
    connect(m_pTimer, &QTimer::timeout, this, &cChannelWidget::onTimeOut);
    m_pTimer->start();
}

void cChannelWidget::onTimeOut()
{
    UpdateUI();
    StartDataRateDetect(DetectChannel());
    if (m_pThres)
        m_pThres->SetThresEnabled(!IsExtendedPort() || m_fKeepThreshold);
    if (m_pTimer) {
        // The timer repeats, so it is removed here to fire once. deleteLater is needed because
        // this slot runs inside the timer's own signal.
        m_pTimer->deleteLater();
        m_pTimer = nullptr;
    }
}

void cChannelWidget::RestartDetect()
{
    UpdateUI();
    StartDataRateDetect(DetectChannel());
}

void cChannelWidget::on_m_LA_Port_Btn_clicked()
{
    UpdateUI();
    StartDataRateDetect(DetectChannel());
    if (m_pThres)
        m_pThres->SetThresEnabled(true);
}

void cChannelWidget::on_m_ExtnedPort_Btn_clicked()
{
    UpdateUI();
    StartDataRateDetect(DetectChannel());
    if (m_pThres)
        m_pThres->SetThresEnabled(m_fKeepThreshold);
}

void cChannelWidget::on_m_GetBitrateBtn_clicked()
{
    if (g_pDetector)
        SetBitRate(g_pDetector->Rate());
}

void cChannelWidget::on_SpinValueChanged(int)
{
    emit sig_ResetDetect();
    emit sig_ChUpdate();
}

void cChannelWidget::on_CheckStateChanged(bool)
{
    for (int row = 0; row < kRows; ++row) {
        if (!m_pCheck[row])
            continue;
        // A row without a visible check box is not optional and counts as on.
        const bool on = m_pCheck[row]->isHidden() || m_pCheck[row]->isChecked();
        m_pLabel[row]->setEnabled(on);
        m_pSpin[row]->setEnabled(on);
    }
}

cDetectDataRate *cChannelWidget::Detector()
{
    return g_pDetector;
}

void cChannelWidget::StartDataRateDetect(int channel)
{
    // With no device connected this returns before the stop, so a detector that already exists is
    // kept.
    if (AnalyserPort::paIsConnectDev(CurrentDeviceSlot) < 0)
        return;
    // The old detector must be gone before the next begins, as both work on the same device slot.
    StopDataRateDetect();
    g_pDetector = new cDetectDataRate(this, m_DetectDataRateWft, DetectChannelCount);
    // Threshold and channel are set before Begin because the thread reads them when it sets up the
    // capture. Without a threshold widget 1600 is used.
    g_pDetector->SetThreshold(m_pThres ? m_pThres->GetThreshold() : 1600);
    g_pDetector->SetChannel(channel);
    // Connected before Begin, since the thread emits as soon as it runs. The signal comes from
    // that thread, so Qt queues the call and the drawing happens in the widget's thread.
    connect(g_pDetector, &cDetectDataRate::sig_UpdateWaveformUI, this, &cChannelWidget::On_UpdateWaveformUI);
    g_pDetector->Begin();
}

void cChannelWidget::StopDataRateDetect()
{
    if (!g_pDetector)
        return;
    cDetectDataRate *detector = g_pDetector;
    // Cleared before the detector is torn down. An update already queued can still arrive after
    // the disconnect, and On_UpdateWaveformUI then finds null and returns.
    g_pDetector = nullptr;
    QObject::disconnect(detector, &cDetectDataRate::sig_UpdateWaveformUI, nullptr, nullptr);
    detector->StopDetect();
    delete detector;
}

void cChannelWidget::On_UpdateWaveformUI()
{
    cDetectDataRate *detector = g_pDetector;
    if (!detector)
        return;
    detector->DrawPreview();
    const int r = detector->Rate();
    m_Freq->setText(RateText(r, !m_GetBitrateBtn->isHidden(), m_iMode));
    if (r <= 0) {
        // Without a measured rate there is nothing to copy into the entry field, so the button is
        // disabled until a later update brings one.
        m_GetBitrateBtn->setEnabled(false);
        m_GetBitrateBtn->setStyleSheet(" border-radius: 10px;border:2px solid lightgray;");
        m_Freq->setStyleSheet("QLabel { color : red; }");
    } else {
        m_Freq->setStyleSheet(QString());
        m_GetBitrateBtn->setEnabled(true);
        m_GetBitrateBtn->setStyleSheet(" border-radius: 10px;border:2px solid blue;");
    }
}
