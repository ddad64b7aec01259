/*
 * Provides two editors for the settings list: a slider with its value written beside it, and a
 * folder label with a browse button. Each lays out its parts, takes over the parent's font and
 * connects its own signal, so the text follows the slider or the chosen folder.
 */
#include "apps/mixscope/services/dialogs/EnvSettingEditors.h"

#include "apps/mixscope/services/dialogs/SelectWorkingDirectory.h"
#include "common/text/PathText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

vkrEnvSlider::vkrEnvSlider(QWidget *parent)
    : QWidget(parent), m_slider(new QSlider(Qt::Horizontal, this)), m_label(new QLabel(QStringLiteral("  "), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_slider);
    layout->addWidget(m_label);
    if (parent) {
        m_slider->setFont(parent->font());
        m_label->setFont(parent->font());
    }
    connect(m_slider, &QSlider::valueChanged, this, &vkrEnvSlider::UpdateSliderValue);
}

void vkrEnvSlider::UpdateSliderValue(int value)
{
    // Negative values stand for the default: -1 shows the word, 0 shows "0".
    m_label->setText(value < 0 ? tr("Default") : QString::number(value));
}

vkrEnvDirSelector::vkrEnvDirSelector(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(QStringLiteral("  "), this)), m_button(new QToolButton(this))
{
    m_button->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_Open.png")));
    // Shown in place of the picture if the icon is dropped for having nothing to draw.
    m_button->setText(QStringLiteral("..."));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_button);
    if (parent) {
        m_label->setFont(parent->font());
        m_button->setFont(parent->font());
    }
    connect(m_button, &QToolButton::clicked, this, &vkrEnvDirSelector::onBrowseDir);
}

void vkrEnvDirSelector::SetPath(const QString &path)
{
    m_label->setText(path);
}

QString vkrEnvDirSelector::Path() const
{
    // The label is the only place the path is kept, so what is shown is what gets read.
    return m_label->text();
}

void vkrEnvDirSelector::onBrowseDir()
{
    QString chosen = SelectWorkingDirectory(Path(), this, false);
    // No folder was chosen, so the present path stays.
    if (chosen.isEmpty())
        return;
    chosen = NativePath(chosen);
    // Keeps the path ending in one slash: "/data/work" becomes "/data/work/".
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    SetPath(chosen);
}
