/*
 * Provides the tab widget of an editor and leaves the pages to the derived class. The indices
 * noted when the tabs are added let the titles be set later and again after a language change, and
 * one group name serves both as object name and for storing the current tab.
 */
#include "hl/dataview/elementeditors/hlvistabbedelementconfigwidget.h"

#include "hl/dataview/elementeditors/hlvisedithelpers.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

HLVisTabbedElementConfigWidget::HLVisTabbedElementConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config,
                                                               bool editEnabled, QString stateGroup)
    : HLDataviewVisualElementConfigWidget(parent, config, editEnabled)
    , m_tabs(new QTabWidget(this))
    , m_stateGroup(std::move(stateGroup))
{
    // Uses the member because the parameter has been moved from.
    setObjectName(m_stateGroup);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);
}

HLVisTabbedElementConfigWidget::~HLVisTabbedElementConfigWidget() = default;

// Gives the tab's direct widget, so a page inside a scroll area comes back as that area. An index
// out of range gives null.
QWidget *HLVisTabbedElementConfigWidget::showPage(int index)
{
    m_tabs->setCurrentIndex(index);
    return m_tabs->widget(index);
}

void HLVisTabbedElementConfigWidget::saveUiState()
{
    HLVisEditHelpers::saveTab(m_tabs, m_stateGroup);
}

void HLVisTabbedElementConfigWidget::restoreUiState()
{
    HLVisEditHelpers::restoreTab(m_tabs, m_stateGroup);
}

void HLVisTabbedElementConfigWidget::retranslateUi()
{
    // The index is -1 until addGenAppearTabs() has run.
    if (m_genTab >= 0)
        m_tabs->setTabText(m_genTab, tr("General"));
    if (m_appearTab >= 0)
        m_tabs->setTabText(m_appearTab, tr("Appearance"));
}

void HLVisTabbedElementConfigWidget::addGenAppearTabs(QWidget *gen, QWidget *appear, QWidget *appearTab)
{
    gen->setObjectName(QStringLiteral("gen"));
    appear->setObjectName(QStringLiteral("appear"));
    // Added untitled; the caller runs retranslateUi() afterwards.
    m_genTab = m_tabs->addTab(gen, QString());
    m_appearTab = m_tabs->addTab(appearTab ? appearTab : appear, QString());
}
