#pragma once
// The DALI page of the record filter: address/data range entries, a checklist of the 288 DALI
// commands and five frame-type boxes. It edits its own copy of the entries and writes the filter
// block on Apply.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;
class QListWidgetItem;
class cDALIFilter;
namespace Ui {
class DALIFilterWidget;
}

class DALIFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    static constexpr int kCommandRows = 288;

    explicit DALIFilterWidget(cDALIFilter *filter, QWidget *parent = nullptr);

    // The form's texts again after a language change.

    void RetranslateForm() override;
    ~DALIFilterWidget() override;

    Ui::DALIFilterWidget *Form() const { return ui.get(); }
    int EntryCount() const { return m_u8Count; }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    void UIUpdate2Param(QString, quint32 *, quint32 *, int) {}
    QString ParamUpdate2UI() { return QString(); }
    void on_WidgetChange() {}
    void on_pbSelAll_clicked();
    void on_pbClrAll_clicked();
    void on_lineEdit_textChanged(const QString &text);
    void on_lineEdit_2_textChanged(const QString &text);
    void on_lineEdit_3_textChanged(const QString &text);
    void on_lineEdit_4_textChanged(const QString &text);
    void on_pbAdd_clicked();
    void on_pbDelete_clicked();
    void on_listWidget_2_itemPressed(QListWidgetItem *item);

private:
    void load();
    void setAllRows(bool checked);
    void cleanField(QLineEdit *edit, const QString &text);
    void setActive();

    std::unique_ptr<Ui::DALIFilterWidget> ui;
    cDALIFilter *m_pFilter;
    uint8_t m_u8Count = 0;
    uint8_t m_kinds[20] = {};
    uint16_t m_addrLow[20] = {}, m_addrHigh[20] = {}, m_dataLow[20] = {}, m_dataHigh[20] = {};
    uint16_t m_u16Commands = 0;
    uint16_t m_commands[300] = {};
};
