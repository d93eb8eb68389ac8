/*
 * Edits an events selector: one child picks the reference that supplies the events, the combo box
 * picks a variant among them. setSelectorConfig binds both to a selector, and a changed reference
 * refills the variant model. Both change handlers end in takeVariant, which compares the combo
 * box's channel with m_current, the last variant taken, and emits currentEventChanged only when
 * they differ.
 */
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/widgets/channels/hleventsselectorconfigchannelmodel.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

HLEventsSelectorConfigWidget::HLEventsSelectorConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_model(new HLEventsSelectorConfigChannelModel(this))
    , m_variantLabel(new QLabel(this))
    , m_variants(new HLComboBox(this))
    , m_eventsLabel(new QLabel(this))
    , m_refCfg(new HLInputChannelRefConfigWidget(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLEventsSelectorConfigWidget"));
    resize(400, 25);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_variantLabel->setObjectName(QStringLiteral("label"));
    m_variants->setObjectName(QStringLiteral("variantSelecion"));
    m_variants->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_variants->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_variants->setModel(m_model);
    m_variants->setCurrentIndex(0);
    m_eventsLabel->setObjectName(QStringLiteral("label_2"));
    m_refCfg->setObjectName(QStringLiteral("refCfg"));
    layout->addWidget(m_variantLabel);
    layout->addWidget(m_variants);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(m_eventsLabel);
    layout->addWidget(m_refCfg);
    retranslateUi();

    connect(m_refCfg, &HLInputChannelRefConfigWidget::inputRefChanged, this,
            &HLEventsSelectorConfigWidget::onInputRefChanged);
    // Connected last, so filling the combo box above does not reach the handlers during
    // construction.
    connect(m_variants, &HLComboBox::currentItemChanged, this, &HLEventsSelectorConfigWidget::onCurVariantChanged);
}

HLEventsSelectorConfigWidget::~HLEventsSelectorConfigWidget()
{
    // The combo box reports its last changes while the children go.
    disconnect(m_variants, nullptr, this, nullptr);
    disconnect(m_refCfg, nullptr, this, nullptr);
}

void HLEventsSelectorConfigWidget::setSelectorConfig(HLConfigEventsSelector *selector,
                                                     HLInputConfigRefChangeOpExecutor *executor, bool editEnabled)
{
    // Without this, removals in the previous selector would still reset the variant. On the first
    // call the connection is empty and nothing happens.
    disconnect(m_removedConnection);
    // A new binding starts on the default variant; a read-only one stays there.
    m_current = nullptr;
    m_selector = selector;
    if (selector)
        m_removedConnection = connect(selector, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved,
                                      this, &HLEventsSelectorConfigWidget::onChannelRemoved);
    m_refCfg->setInputConfig(selector ? selector->selectorInput() : nullptr, executor, editEnabled);
    setConfig(selector, editEnabled, true);
    m_variants->setEnabled(editEnabled);
    // Called directly so that the model is filled even if binding the input emitted no
    // inputRefChanged. It must follow setInputConfig, whose reference it reads.
    onInputRefChanged();
}

void HLEventsSelectorConfigWidget::onInputRefChanged()
{
    // The combo box comes back to row 0, "<Default>", after the reset.
    m_model->setRef(m_refCfg->currentRef());
    takeVariant();
}

void HLEventsSelectorConfigWidget::onCurVariantChanged()
{
    takeVariant();
}

void HLEventsSelectorConfigWidget::takeVariant()
{
    // While changes are not allowed, moves of the combo box neither alter m_current nor announce
    // anything.
    if (!modifyAllowed())
        return;
    HLConfigChannel *ch = const_cast<HLConfigChannel *>(m_model->rowChannel(m_variants->currentIndex()));
    // onInputRefChanged calls this after a model reset that may already have moved the combo box;
    // the comparison keeps the second call silent.
    if (ch == m_current)
        return;
    m_current = ch;
    emit currentEventChanged(ch);
}

void HLEventsSelectorConfigWidget::onChannelRemoved(HLConfigChannelMapped *ch)
{
    if (!ch || !m_current)
        return;
    // The key also catches a mapped entry that points to a different channel object with the same
    // key. Going to row 0 reaches takeVariant through the combo box's signal.
    if (ch->channel() == m_current || ch->mappedKey().key() == m_current->configKey())
        m_variants->setCurrentIndex(0);
}

void HLEventsSelectorConfigWidget::selectVariant(const QString &key)
{
    // An empty key means the default row and skips the search. Otherwise row stays -1 until a key
    // matches: a match in row 3 sets row to 3, which ends the loop, so the first match wins.
    int row = key.isEmpty() ? 0 : -1;
    for (int r = 1; row < 0 && r < m_model->rowCount(); ++r) {
        const HLConfigChannel *ch = m_model->rowChannel(r);
        if (ch && ch->configKey() == key)
            row = r;
    }
    m_variants->setCurrentIndex(row);
    // An unknown key leaves the combo box at index -1. This clears m_current where takeVariant has
    // not, as when changes are not allowed; then no signal is sent.
    if (row < 0 && m_current) {
        m_current = nullptr;
        if (modifyAllowed())
            emit currentEventChanged(nullptr);
    }
}

void HLEventsSelectorConfigWidget::editEnabledChanged(bool enabled)
{
    m_variants->setEnabled(enabled);
}

void HLEventsSelectorConfigWidget::retranslateUi()
{
    m_variantLabel->setText(tr("Variant"));
    m_eventsLabel->setText(tr("Events "));
}
