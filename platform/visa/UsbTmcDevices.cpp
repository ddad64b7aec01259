/*
 * Finds USB instruments by walking the class folder: an entry's number gives its order, its
 * "device" link leads to the interface, and the folder above that supplies the ids and serial
 * number for the resource name. An entry that fails a step is skipped, so trouble shows just as a
 * shorter or empty list. The two folder paths are shared, mutex-guarded state that the setter
 * replaces.
 */
#include "platform/visa/UsbTmcDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace jxvisa {

namespace {

struct Roots
{
    std::mutex lock;
    QString classFolder = QStringLiteral("/sys/class/usbmisc");
    QString deviceFolder = QStringLiteral("/dev");
};
Roots &roots()
{
    static Roots r;
    return r;
}

// An unreadable file gives an empty string, which fails the id parsing or, for a serial number,
// selects the fallback.
QString firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine(256)).trimmed();
}

// A resource name field keeps to the characters a VISA name can hold.
bool plainField(const QString &text)
{
    // The empty test is needed because all_of is true for no characters, and the limit of 128
    // because isLetterOrNumber also accepts accented letters.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'));
    });
}

} // namespace

std::vector<UsbTmcDevice> ListUsbTmcDevices()
{
    QString classFolder, deviceFolder;
    {
        Roots &r = roots();
        // Held for the copying alone: no file is read under the lock, and both paths come from the
        // same setting.
        std::lock_guard<std::mutex> g(r.lock);
        classFolder = r.classFolder;
        deviceFolder = r.deviceFolder;
    }
    std::vector<std::pair<int, UsbTmcDevice>> found;
    const QStringList entries = QDir(classFolder).entryList({QStringLiteral("usbtmc*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numbered = false;
        const int number = entry.mid(6).toInt(&numbered);
        if (!numbered || number < 0)
            continue;
        // "device" is the bound interface; its parent folder is the USB device with the ids.
        const QString interfaceFolder = QFileInfo(classFolder + QLatin1Char('/') + entry + QStringLiteral("/device")).canonicalFilePath();
        if (interfaceFolder.isEmpty())
            continue;
        const QString usbDevice = QFileInfo(interfaceFolder).absolutePath();
        bool vendorOk = false, productOk = false;
        const uint vendor = firstLine(usbDevice + QStringLiteral("/idVendor")).toUInt(&vendorOk, 16);
        const uint product = firstLine(usbDevice + QStringLiteral("/idProduct")).toUInt(&productOk, 16);
        // A larger value would spill over the four hex digits of an id field.
        if (!vendorOk || !productOk || vendor > 0xFFFF || product > 0xFFFF)
            continue;
        QString serial = firstLine(usbDevice + QStringLiteral("/serial"));
        // Upper-casing also turns each prefix into 0X, so the x is put back; the serial number is
        // appended later and keeps its case.
        QString name = QStringLiteral("USB0::0x%1::0x%2::")
                           .arg(vendor, 4, 16, QLatin1Char('0'))
                           .arg(product, 4, 16, QLatin1Char('0'))
                           .toUpper()
                           .replace(QStringLiteral("0X"), QStringLiteral("0x"));
        // Without a usable serial number the device number tells instruments of one model apart.
        name += plainField(serial) ? serial : QString::number(number);
        name += QStringLiteral("::INSTR");
        found.push_back({number, {name.toStdString(), (deviceFolder + QLatin1Char('/') + entry).toStdString()}});
    }
    // By name usbtmc10 would come before usbtmc2; by number 2 comes first.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<UsbTmcDevice> out;
    for (auto &f : found)
        out.push_back(std::move(f.second));
    return out;
}

void SetUsbTmcRoots(const std::string &classFolder, const std::string &deviceFolder)
{
    Roots &r = roots();
    std::lock_guard<std::mutex> g(r.lock);
    r.classFolder = QString::fromStdString(classFolder);
    r.deviceFolder = QString::fromStdString(deviceFolder);
}

} // namespace jxvisa
