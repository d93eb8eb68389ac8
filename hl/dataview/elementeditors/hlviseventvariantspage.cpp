/*
 * Stacks an events selector above a titled group box and forwards each selector change to the
 * derived page's onEventSelectionChanged. The derived page fills the box through the layout that
 * variantLayout hands out. Calling selectVariant moves the selector from code.
 */
#include "hl/dataview/elementeditors/hlviseventvariantspage.h"

#include "hl/widgets/channels/hleventsselectorconfigwidget.h"

#include <QGroupBox>
#include <QVBoxLayout>

HLVisEventVariantsPage::HLVisEventVariantsPage(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_evtSelector(new HLEventsSelectorConfigWidget(this))
    , m_group(new QGroupBox(this))
{
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_evtSelector->setObjectName(QStringLiteral("evtSelector"));
    layout->addWidget(m_evtSelector);
    m_group->setObjectName(QStringLiteral("groupBox"));
    layout->addWidget(m_group);
    connect(m_evtSelector, &HLEventsSelectorConfigWidget::currentEventChanged, this,
            &HLVisEventVariantsPage::onEventSelectionChanged);
    retranslateUi();
}

HLVisEventVariantsPage::~HLVisEventVariantsPage()
{
    // The selector is a child deleted in ~QWidget, after the derived override is gone, so a late
    // signal must not reach the pure virtual slot.
    disconnect(m_evtSelector, nullptr, this, nullptr);
}

void HLVisEventVariantsPage::selectVariant(const QString &key)
{
    m_evtSelector->selectVariant(key);
}

QVBoxLayout *HLVisEventVariantsPage::variantLayout(int margins)
{
    // Built on first use and then reused, since a widget holds one layout; each call resets its
    // margins.
    if (!m_groupLayout)
        m_groupLayout = new QVBoxLayout(m_group);
    m_groupLayout->setContentsMargins(margins, margins, margins, margins);
    return m_groupLayout;
}

void HLVisEventVariantsPage::retranslateUi()
{
    m_group->setTitle(tr("Appearance variant configuration"));
}
