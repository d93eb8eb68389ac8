/*
 * Lets the user pick how a frequency is obtained, hosts the editor for that choice and shows the
 * outcome. Everything hangs on the bound reference: a new choice gives it a new configuration, and
 * the refresh then swaps the editor to match. The editor and the result field are kept on one
 * display unit, which is handed from one to the other at refresh, save and restore.
 */
#include "hl/widgets/channels/hlchannelsfreqconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsfreqparamswidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

HLChannelsFreqConfigWidget::HLChannelsFreqConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_type(new HLComboBox(this))
    , m_paramsLayout(new QVBoxLayout)
    , m_result(new HLFreqConfigWidget(this))
{
    qRegisterMetaType<const HLChannelsFreqPlugin *>("const HLChannelsFreqPlugin *");
    resize(244, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_type->setObjectName(QStringLiteral("freqType"));
    m_paramsLayout->setObjectName(QStringLiteral("freqParamsLout"));
    m_result->setObjectName(QStringLiteral("resultFreq"));
    m_result->setReadOnly(true);
    layout->addWidget(m_type);
    layout->addLayout(m_paramsLayout);
    layout->addWidget(m_result);
    for (const HLChannelsFreqPlugin *plugin : HLChannelsFreqPlugin::plugins())
        m_type->addItem(plugin->displayName(), QVariant::fromValue(plugin));
    // Connected after the list is filled, so filling it cannot reach setFreqType.
    connect(m_type, &HLComboBox::currentItemChanged, this, &HLChannelsFreqConfigWidget::setFreqType);
}

HLChannelsFreqConfigWidget::~HLChannelsFreqConfigWidget() = default;

HLConfigChannelsFreqRef *HLChannelsFreqConfigWidget::freqRef() const
{
    return qobject_cast<HLConfigChannelsFreqRef *>(config());
}

void HLChannelsFreqConfigWidget::setFreqConfig(HLConfigChannelsFreqRef *ref, bool updateNow)
{
    // Must come before setConfig, because freqRef reads the bound object and would then give the
    // new one. Otherwise the old reference would go on writing into the result field.
    if (HLConfigChannelsFreqRef *old = freqRef())
        disconnect(old, &HLConfigChannelsFreqRef::freqChanged, m_result, &HLFreqConfigWidget::setValue);
    setConfig(ref, updateNow);
    if (ref)
        connect(ref, &HLConfigChannelsFreqRef::freqChanged, m_result, &HLFreqConfigWidget::setValue);
    uiUpdate();
}

void HLChannelsFreqConfigWidget::updateFromConfig()
{
    HLConfigChannelsFreqRef *ref = freqRef();
    if (!ref)
        return;
    HLConfigChannelsFreq *cfg = ref->freqConfig();
    // Taken before the editor may be replaced: the result field carries the unit over to the next
    // editor. A multiplier of 0 means the editor shows no unit, so the field keeps its own.
    if (m_params && m_params->unitMultCoef() > 0)
        m_result->setUnitMultCoef(m_params->unitMultCoef());

    // Plugins are matched by address; a plugin that is not in the list leaves the first entry
    // selected.
    int current = 0;
    for (int i = 0; i < m_type->count(); ++i) {
        if (m_type->itemData(i).value<const HLChannelsFreqPlugin *>() == &cfg->plugin()) {
            current = i;
            break;
        }
    }
    m_type->setCurrentIndex(current);
    m_type->setEnabled(isEditEnabled());

    // The editor of the configuration shown already stays: it shows its value itself, and a typed value that
    // marks the configuration modified comes back here.
    if (!m_params || m_params->freqConfig() != cfg) {
        delete m_params;
        m_params = HLChannelsFreqParamsWidgetHook::createParamsWidget(cfg, isEditEnabled());
        if (m_params) {
            m_paramsLayout->addWidget(m_params);
            m_params->setUnitMultCoef(m_result->unitMultCoef());
            // The editor changes cfg directly, and this passes the change on to the reference.
            // Unique because an editor can be made again for the same cfg, whose earlier
            // connection still stands.
            connect(cfg, &HLStoredObject::modified, ref, &HLStoredObject::setObjectModified, Qt::UniqueConnection);
        }
    }
    m_result->setValue(ref->freq());
    m_result->setVisible(cfg->isAutoCalc());
}

void HLChannelsFreqConfigWidget::editEnabledChanged(bool enabled)
{
    m_type->setEnabled(enabled);
    // The source's editor is made again with the new flag.
    delete m_params;
    // Null makes updateFromConfig build a new editor even though the configuration is the same
    // one.
    m_params = nullptr;
    if (config() && !isUpdating())
        uiUpdate();
}

void HLChannelsFreqConfigWidget::setFreqType()
{
    if (!modifyAllowed())
        return;
    const auto *plugin = m_type->currentData().value<const HLChannelsFreqPlugin *>();
    HLConfigChannelsFreqRef *ref = freqRef();
    // Choosing the kind already in use keeps its configuration, values included, instead of
    // starting a fresh one.
    if (!plugin || !ref || &ref->freqConfig()->plugin() == plugin)
        return;
    ref->setFreqConfig(plugin->createConfig(ref->root(), ref));
    // Not undoable, but the script has changed.
    ref->setModified();
    uiUpdate();
}

void HLChannelsFreqConfigWidget::restoreUiState(HLUiStateWidgetSettings &settings, const QString &prefix,
                                                const Acq::Unit *defaultUnit)
{
    const Acq::Unit &unit = defaultUnit ? *defaultUnit : Acq::Units::Frequency::Hz();
    if (m_params)
        m_params->restoreUiState(settings, prefix, &unit);
    // The result field's unit is restored after the editor's and then pushed into it, so the two
    // agree and the result's unit wins.
    HLUiStateHelpers::restoreFreqWidget(m_result, settings, prefix + HLUiStateKeys::resultUnit(), unit);
    if (m_params)
        m_params->setUnitMultCoef(m_result->unitMultCoef());
}

void HLChannelsFreqConfigWidget::saveUiState(HLUiStateWidgetSettings &settings, const QString &prefix)
{
    // Here the editor leads: its unit is copied to the result field first, so both are stored
    // alike.
    if (m_params && m_params->unitMultCoef() > 0)
        m_result->setUnitMultCoef(m_params->unitMultCoef());
    HLUiStateHelpers::saveFreqWidget(m_result, settings, prefix + HLUiStateKeys::resultUnit());
    if (m_params)
        m_params->saveUiState(settings, prefix);
}
