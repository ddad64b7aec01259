/*
 * Keeps the threshold widgets in step with one another and supplies small services to the capture
 * dialogs, from the logger folder and the disk list to key handling and one saved flag. The
 * threshold group borrows its widgets and the dialog's guard flag; SetUp has to run first, because
 * every later conversion between slider position and volts uses the minimum and step it stores.
 * For the disk list, mounted drives are filtered through sysfs, or taken from a replacement
 * source, and then turned into rows of labels. The saved flag is read and written through a
 * settings file opened afresh on each call.
 */
#include "apps/mixscope/logicanalyser/capture/dialogs/ConfigDlgParts.h"

#include "apps/mixscope/widgets/FlagGuard.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"
#include "platform/os/DiskSpace.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSlider>
#include <QStorageInfo>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace ConfigDlgParts {

// No preset may be 0 mV: QuickChosen takes 0 as the mark of the heading entry and does nothing for
// it.
const ThresholdPreset kThresholdPresets[kThresholdPresetCount] = {
    {"Vcc 5 V   (Threshold 2.5 V)", 2500}, {"Vcc 3.3 V (Threshold 1.6 V)", 1600},
    {"Vcc 3 V   (Threshold 1.5 V)", 1500}, {"Vcc 1.8 V (Threshold 0.9 V)", 900},
    {"Vcc 1.6 V (Threshold 0.8 V)", 800},  {"Vcc 1.2 V (Threshold 0.6 V)", 600},
};

namespace {

// Free functions have no translation context of their own, so the caller's class name is passed
// along for the lookup.
QString tr(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

// ---- Threshold group -------------------------------------------------------------------------

ThresholdGroup::ThresholdGroup(bool &guard, QSlider *slider1, QDoubleSpinBox *spin1, QSlider *slider2,
                               QDoubleSpinBox *spin2, QComboBox *quick)
    : m_guard(guard), m_sliders{slider1, slider2}, m_spins{spin1, spin2}, m_quick(quick)
{
}

QSlider *ThresholdGroup::slider(int group) const
{
    // Any group other than 0 means the second one, so the index can't run past the array.
    return m_sliders[group ? 1 : 0];
}

QDoubleSpinBox *ThresholdGroup::spin(int group) const
{
    return m_spins[group ? 1 : 0];
}

// Takes no guard itself, though changing ranges and refilling the list can emit change signals.
// The minimum and step are stored first, so that a handler run by such a signal already converts
// with the new values.
void ThresholdGroup::SetUp(int32_t maxUv, int32_t minUv, int32_t stepUv, uint32_t laChannels, QLabel *group2Label,
                           const char *context)
{
    m_minUv = minUv;
    // A record without a step would divide by zero below; one microvolt keeps the sliders usable.
    m_stepUv = stepUv > 0 ? stepUv : 1;
    for (int g = 0; g < 2; ++g) {
        // Positions count whole steps above the minimum: -6 V to 6 V in steps of 50000 microvolts
        // gives 0 to 240. If the span isn't a multiple of the step, the last position lies below
        // the maximum.
        slider(g)->setRange(0, (maxUv - minUv) / m_stepUv);
        spin(g)->setRange(minUv / 1000000.0, maxUv / 1000000.0);
        spin(g)->setSuffix(QStringLiteral(" V"));
    }
    if (laChannels <= 8 && group2Label)
        group2Label->setText(tr(context, "CKI"));
    m_quick->clear();
    // The heading carries the value 0 and must stay at index 0, where QuickChosen returns the list
    // after each choice.
    m_quick->addItem(tr(context, "Quick Setup"), 0);
    for (const ThresholdPreset &preset : kThresholdPresets)
        m_quick->addItem(QString::fromLatin1(preset.name), preset.millivolts);
}

void ThresholdGroup::SliderMoved(int group, int position)
{
    if (m_guard)
        return;
    FlagGuard hold(m_guard);
    // With a minimum of -6000000 and a step of 50000, position 152 gives 7600000 - 6000000 =
    // 1600000 microvolts, shown as 1.6 V.
    const int32_t uv = position * m_stepUv + m_minUv;
    spin(group)->setValue(uv / 1000000.0);
}

void ThresholdGroup::SpinChanged(int group, double volts)
{
    if (m_guard)
        return;
    FlagGuard hold(m_guard);
    const int64_t uv = static_cast<int64_t>(volts * 1000000.0);
    // A level between two positions goes to the lower one: 1.63 V over a minimum of -6 V in steps
    // of 50000 is about 152.6, so position 152. The spin box still keeps 1.63, because the raised
    // guard stops SliderMoved from writing 1.6 back.
    slider(group)->setValue(static_cast<int>((uv - m_minUv) / m_stepUv));
}

void ThresholdGroup::QuickChosen(int index)
{
    if (m_guard)
        return;
    FlagGuard hold(m_guard);
    // An index of -1, sent while the list is empty, has no data and reads as 0, just like the
    // heading.
    const int32_t uv = m_quick->itemData(index).toInt() * 1000;
    if (uv == 0)
        return;
    // A preset sets both groups. Where it lies outside the instrument's range, the widgets hold it
    // at their nearest limit.
    for (int g = 0; g < 2; ++g) {
        slider(g)->setValue((uv - m_minUv) / m_stepUv);
        spin(g)->setValue(uv / 1000000.0);
    }
    // Going back to the heading lets the same preset be picked again; otherwise the index wouldn't
    // change and no signal would come.
    m_quick->setCurrentIndex(0);
}

void ThresholdGroup::ShowLevel(int group, int64_t microvolts)
{
    slider(group)->setValue(static_cast<int>((microvolts - m_minUv) / m_stepUv));
    spin(group)->setValue(microvolts / 1000000.0);
}

int32_t ThresholdGroup::SliderMicrovolts(int group) const
{
    return slider(group)->value() * m_stepUv + m_minUv;
}

// ---- External clock --------------------------------------------------------------------------

void ApplyExtClkUnit(QDoubleSpinBox *speed, int unitIndex)
{
    // A combo box without a selection reports -1, which counts as Hz here.
    const int n = unitIndex < 0 ? 0 : unitIndex;
    // The ceiling is the same frequency in every unit: 500000000 Hz, 500000 KHz or 500 MHz.
    const double maximum = 500000000.0 / std::pow(1000.0, n);
    if (n == 0) {
        speed->setRange(1.0, maximum);
        speed->setDecimals(0);
    } else {
        speed->setRange(0.001, maximum);
        speed->setDecimals(3);
    }
}

// ---- Logger folder ---------------------------------------------------------------------------

QString LoggerFolderText(const QString &chosen)
{
    // The chooser already answers with "/"; a backslash belongs to a Linux folder name and stays.
    QString folder = chosen;
    // The root folder "/" stays as it is. An empty text would also become "/", but
    // BrowseLoggerFolder returns before passing one on.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void BrowseLoggerFolder(QWidget *parent, QLabel *folderLabel, const char *context)
{
    const QString chosen = modalDialogs().existingDirectory(parent, tr(context, "Select Logger save directory"),
                                                            folderLabel->text(), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    folderLabel->setText(LoggerFolderText(chosen));
}

// ---- Disk free space -------------------------------------------------------------------------

namespace {

// The static lives inside the function, so it is constructed on first use, whatever the order in
// which other files initialise their globals.
std::function<QList<DiskVolume>()> &diskSource()
{
    static std::function<QList<DiskVolume>()> source;
    return source;
}

// A volume on a block device the kernel does not mark removable (USB sticks, card readers).
bool onFixedBlockDevice(const QString &mountPoint)
{
    const QByteArray device = QStorageInfo(mountPoint).device();
    // Network and memory-backed file systems report a device name that isn't a path under /dev.
    if (!device.startsWith("/dev/"))
        return false;
    // Resolving links matters for names such as those under /dev/mapper, which point to the dm-N
    // node that sysfs lists. A device file that doesn't exist gives an empty path and is refused
    // below.
    const QString name = QFileInfo(QFile::decodeName(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return false;
    // A partition's flag sits on its whole disk, the folder above it in sysfs.
    const QString node = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    // For sda1 the resolved node ends in sda/sda1 and has no flag of its own, so the second round
    // reads the one in sda. The first flag that opens decides.
    for (const QString &folder : {node, QFileInfo(node).path()}) {
        QFile flag(folder + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() != "1";
    }
    // With no readable flag at either level, the volume counts as fixed and stays in the list.
    return true;
}

} // namespace

QList<DiskVolume> LocalDiskVolumes()
{
    QList<DiskVolume> volumes;
    for (const FixedDrive &drive : ListFixedDrives()) {
        if (!onFixedBlockDevice(drive.rootPath))
            continue;
        DiskVolume v;
        v.name = drive.rootPath;
        v.totalBytes = static_cast<int64_t>(drive.space.totalBytes);
        v.availableBytes = static_cast<int64_t>(drive.space.availableBytes);
        volumes.append(v);
    }
    return volumes;
}

void SetDiskVolumeSource(std::function<QList<DiskVolume>()> source)
{
    diskSource() = std::move(source);
}

QList<DiskVolume> DiskVolumes()
{
    return diskSource() ? diskSource()() : LocalDiskVolumes();
}

QString DiskFreeSpaceText(int64_t availableBytes)
{
    const double free = static_cast<double>(availableBytes) / 1073741824.0;
    int k = 0;
    // Counts the digits before the point, so that two more significant digits leave two decimals:
    // 123.456 stops at k = 3 and prints with 5 digits as 123.46. The 'g' format drops trailing
    // zeros, so a round value shows fewer decimals.
    while (free > std::pow(10.0, k))
        ++k;
    return QStringLiteral("%1 GB").arg(QLocale(QLocale::English).toString(free, 'g', 2 + k));
}

void FillDiskFreeSpace(QGroupBox *box, QVBoxLayout *rows, const QList<DiskVolume> &volumes)
{
    // Rows are only appended, never cleared, so a second call on the same layout would list the
    // volumes twice.
    for (const DiskVolume &v : volumes) {
        if (v.totalBytes <= 0)
            continue;
        auto *row = new QHBoxLayout;
        auto *name = new QLabel(v.name, box);
        auto *size = new QLabel(DiskFreeSpaceText(v.availableBytes), box);
        name->setFont(box->font());
        size->setFont(box->font());
        size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(name);
        row->addWidget(size);
        rows->addLayout(row);
    }
}

// ---- Pop-ups, keys, colours ------------------------------------------------------------------

void ShowInfoToolTip(QToolButton *button)
{
    QWidget *through = button->parentWidget();
    const QPoint corner = through ? through->mapToGlobal(button->pos()) : button->mapToGlobal(QPoint());
    QToolTip::showText(corner, button->toolTip(), button);
}

void HandleDialogKey(QDialog &dialog, QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dialog.reject();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Enter && (event->modifiers() & Qt::KeypadModifier)) {
        event->ignore();
        return;
    }
    // Accepting ends the event here instead of passing it to the parent widget, and QDialog's own
    // handler, which presses the default button on Return, isn't called from here.
    event->accept();
}

void SetWarningColours(QWidget *label, bool textRole)
{
    // Starting from the label's own palette leaves its other colour roles as they were.
    QPalette palette = label->palette();
    const QColor red(255, 0, 0), grey(120, 120, 120);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        if (role == QPalette::Text && !textRole)
            continue;
        palette.setColor(QPalette::Active, role, red);
        palette.setColor(QPalette::Inactive, role, red);
        palette.setColor(QPalette::Disabled, role, grey);
    }
    label->setPalette(palette);
}

QString SensitivityToolTip(const char *context)
{
    // The arg calls have to stay in the order of the numbers, because each one fills the lowest
    // number still left in the text.
    static const char kTemplate[] =
        "<html><head/><body>"
        "<p><span style=\" font-weight:600;\">%3</span></p>"
        "<p align=\"right\">%1: +20V ~ -20V</p>"
        "<p align=\"right\">%2: 10mV</p>"
        "<p><br/></p>"
        "<p><span style=\" font-weight:600;\">%4</span></p>"
        "<p align=\"right\">%1: +10V ~ -10V</p>"
        "<p align=\"right\">%2: 5mV</p>"
        "</body></html>";
    // One placeholder at a time, so that %1 and %2 fill both of their places.
    return QString::fromLatin1(kTemplate)
        .arg(tr(context, "Vertical Range"))
        .arg(tr(context, "Resolution"))
        .arg(tr(context, "OFF"))
        .arg(tr(context, "ON"));
}

QPixmap TwoLineChannelFace(const QFont &font, int position)
{
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QStringLiteral("CH-00"));
    const int h = metrics.height();
    // With h = 15 the picture is 41 high: the upper text covers rows 2 to 16, the line is at 20
    // and the lower text covers rows 24 to 38, which leaves a margin of 2 at the top and bottom.
    QPixmap face(w + 4, 2 * h + 11);
    // A new pixmap has undefined contents, so it must be filled before anything is drawn.
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setFont(font);
    // Numbers are padded to two digits to fit the width measured above: position 3 gives CH-03
    // over CH-19.
    const auto label = [](int i) { return QStringLiteral("CH-%1").arg(i, 2, 10, QLatin1Char('0')); };
    // Rectangles from (2, 2) to (w + 1, h + 1) and from (2, h + 9) to (w + 1, 2h + 8), corners included.
    painter.drawText(QRect(2, 2, w, h), Qt::AlignCenter, label(position));
    painter.drawLine(2, h + 5, w + 2, h + 5);
    painter.drawText(QRect(2, h + 9, w, h), Qt::AlignCenter, label(position + 16));
    return face;
}

// ---- "ConfigUpdateChSelection" -----------------------------------------------------------------

QString UserEnvLaPath()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Mirel/ZUV/UserEnv_LA.kzr");
}

namespace {
const QString kUpdateChKey = QStringLiteral("ConfigUpdateChSelection");
}

bool ReadUpdateChSelection(bool &update)
{
    const QString path = UserEnvLaPath();
    EnvSettingsFile file;
    if (path.isEmpty() || file.preparePath(path, 0) != 0)
        return false;
    // The variable starts at 1 as well, so a read that leaves it untouched still means that
    // updating is on.
    int value = 1;
    file.readInt(kUpdateChKey, value, 1);
    update = value != 0;
    return true;
}

bool WriteUpdateChSelection(bool update)
{
    const QString path = UserEnvLaPath();
    EnvSettingsFile file;
    if (path.isEmpty() || file.preparePath(path, 0) != 0)
        return false;
    return file.writeInt(kUpdateChKey, update ? 1 : 0);
}

} // namespace ConfigDlgParts
