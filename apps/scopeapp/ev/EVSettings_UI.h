// The EV settings wizard: the buses on the left, and for the chosen bus its pages (General,
// Decode, Trigger, Validation) walked with Previous / Next and ended with Apply; settings are
// imported from and exported to the binary .MEV and the JSON file. Bus data objects and pages
// come from the EV bus registry, so a bus appears here by registering.
#pragma once

#include "common/scope/ev/EvSettings.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>

#include <memory>

class QStandardItemModel;
class QLabel;
class VirtualDecodeSettings_EV;
class VirtualEVSettings_EV;
class VirtualEVStruct;
class VirtualGeneralSettings_EV;
class VirtualTriggerSettings_EV;

namespace Ui {
class EVSettings_UI;
}

class EVSettings_UI : public QDialog
{
    Q_OBJECT
public:
    EVSettings_UI(int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVSettings_UI() override;

    // I2C's defaults, fDefault 1, two lines; the general block is left as it was.
    static void defaultSettings(EV_SETTINGS &out);
    void setSettings(const EV_SETTINGS &settings);
    // An empty path keeps the settings (and clears fDefault); false leaves them as they were.
    bool loadSettingsFile(const QString &path);
    static bool saveSettingsFile(const QString &path, const EV_SETTINGS &settings);

    // The result after Accepted (and after an export).
    const EV_SETTINGS &settings() const { return m_settings; }
    void setReportModified(bool modified) { m_reportModified = modified; }

    // What is shown: the bus code, the page kind (EVPageKind) and the current bus's parts.
    int currentBusCode() const;
    int shownPageKind() const;
    QList<int> pageList() const { return m_pageList; }
    VirtualEVStruct *busObject() const { return m_bus.get(); }
    VirtualGeneralSettings_EV *generalPage() const { return m_general; }
    VirtualDecodeSettings_EV *decodePage() const { return m_decode; }
    VirtualTriggerSettings_EV *triggerPage() const { return m_trigger; }
    VirtualEVSettings_EV *validationPage() const { return m_validation; }

signals:
    void sig_Default_General();
    void sig_Default_Decode();
    void sig_Default_EVParam();
    void sig_Default_Trigger();

public slots:
    void on_btnNext_clicked();
    void on_btnPrev_clicked();
    void on_ValidDataEnable(int iErrorCnt);
    void on_btnImport_clicked();
    void on_btnExport_clicked();
    void on_EVList_clicked(const QModelIndex &index);
    void on_btnDefault_clicked();
    void on_btnAdv_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The bus list is as wide as its longest name under the style it is shown with.
    void fitBusList();
    void setupBus(int code);
    void showPage(int n);
    void selectBusRow(int code);
    void storeResult();
    void deletePages();
    QString fileFilter() const;
    void setStep(QLabel *label, const QString &word, int state);

    std::unique_ptr<Ui::EVSettings_UI> ui;
    QStandardItemModel *m_model = nullptr;
    EV_SETTINGS m_settings;
    EV_SETTINGS m_editSettings;
    bool m_loadFromEdit = false;
    bool m_reportModified = false;
    int32_t m_lineCount = 2;
    int m_channelCount;
    int m_reserved;
    int m_busCode = 0;
    VirtualGeneralSettings_EV *m_general = nullptr;
    VirtualDecodeSettings_EV *m_decode = nullptr;
    VirtualTriggerSettings_EV *m_trigger = nullptr;
    VirtualEVSettings_EV *m_validation = nullptr;
    std::unique_ptr<VirtualEVStruct> m_bus;
    int m_pageIndex = 0;
    QList<int> m_pageList;
};
