#pragma once
// The main window's two add-page buttons: a new protocol-analyser or logic-analyser page.

#include <QWidget>

#include <memory>

namespace Ui {
class vkrNewPageWidget;
}

class vkrNewPageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vkrNewPageWidget(QWidget *parent = nullptr);
    ~vkrNewPageWidget() override;

    void SetButtonsEnabled(bool enabled);

signals:
    void sig_AddPAClicked();
    void sig_AddLAClicked();

private:
    std::unique_ptr<Ui::vkrNewPageWidget> m_ui;
};
