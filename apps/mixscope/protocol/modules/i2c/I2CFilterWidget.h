#pragma once
// The I2C page of the record filter: address, data-pattern, R/W and acknowledgement conditions,
// edited in the module's filter block.

#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <memory>

class cI2CFilter;
namespace Ui {
class I2CFilterWidget;
}

class I2CFilterWidget : public cCommonFilterDlg
{
    Q_OBJECT
public:
    explicit I2CFilterWidget(cI2CFilter *filter, QWidget *parent = nullptr);
    // The form's texts again after a language change.
    void RetranslateForm() override;
    ~I2CFilterWidget() override;

    Ui::I2CFilterWidget *Form() const { return ui.get(); }

public slots:
    void FilterApply() override;
    void FilterClear() override;
    void FilterUpdate2UI() override;
    // A pattern text ("1A 2B 3C") into the pattern bytes and their count of the filter block.
    void QStr2QUI32Buf(const QString &text, uint32_t *values);
    // The pattern's first count values as "%X " each.
    QString QUI32Buf2QStr(const uint32_t *values);

private:
    std::unique_ptr<Ui::I2CFilterWidget> ui;
    cI2CFilter *m_pFilter;
};
