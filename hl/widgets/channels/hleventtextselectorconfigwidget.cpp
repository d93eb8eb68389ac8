#include "hl/widgets/channels/hleventtextselectorconfigwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/core/hlerrors.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// ---- event reference change

HLEventTextSelectorConfigSubOpChangeEventsRef::HLEventTextSelectorConfigSubOpChangeEventsRef(
    HLChannelsRefChangeJson *change)
    : m_change(change)
{}

QString HLEventTextSelectorConfigSubOpChangeEventsRef::mergeKey() const
{
    return QStringLiteral("text_evt_ref");
}

QString HLEventTextSelectorConfigSubOpChangeEventsRef::description(const QString &parentName) const
{
    return tr("Change %1 text variants event reference config").arg(parentName);
}

bool HLEventTextSelectorConfigSubOpChangeEventsRef::hasEffect() const
{
    return m_change && m_change->before != m_change->after;
}

void HLEventTextSelectorConfigSubOpChangeEventsRef::apply(HLConfigEventText &config, bool after, AcqError &err)
{
    HLConfigInput *input = config.selector() ? config.selector()->selectorInput() : nullptr;
    if (!input || !m_change) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    AcqError built = AcqError::success();
    std::unique_ptr<HLConfigChannelsRef> ref(after ? m_change->afterRef(input->candidatesRef(), built)
                                                   : m_change->beforeRef(input->candidatesRef(), built));
    if (!built.isSuccess()) {
        err.keepFirst(built);
        return;
    }
    input->setChannelsRef(ref.release());
}

void HLEventTextSelectorConfigSubOpChangeEventsRef::exec(HLConfigEventText &config, AcqError &err)
{
    apply(config, true, err);
}

void HLEventTextSelectorConfigSubOpChangeEventsRef::undo(HLConfigEventText &config, AcqError &err)
{
    apply(config, false, err);
}

const HLEventTextSelectorConfigWidgetOpFinishUpdater &HLEventTextSelectorConfigSubOpChangeEventsRef::wgtUpdater() const
{
    class HLEventTextSelectorConfigWidgetOpFinishUpdaterEventsRef final
        : public HLEventTextSelectorConfigWidgetOpFinishUpdater
    {
    public:
        void update(HLEventTextSelectorConfigWidget &widget, const HLEventTextSelectorConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            widget.eventsSelector()->variantBox()->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLEventTextSelectorConfigWidgetOpFinishUpdaterEventsRef updater;
    return updater;
}

// ---- text of one variant

HLEventTextSelectorConfigOpTextVariant::HLEventTextSelectorConfigOpTextVariant(HLTextLineValueConfigSubOp *child,
                                                                               const QString &chKey,
                                                                               const QString &chName)
    : HLConfigModificationSubOpProxy(child)
    , m_chKey(chKey)
    , m_chName(chName)
{}

bool HLEventTextSelectorConfigOpTextVariant::variantExists(const HLConfigEventText &config, AcqError &err) const
{
    // Without its event channel's setting the key would lead to the default text.
    if (m_chKey.isEmpty() || (config.selector() && config.selector()->findByChannelKey(m_chKey)))
        return true;
    err.keepFirst(HLErrors::objectNotFound(m_chName));
    return false;
}

void HLEventTextSelectorConfigOpTextVariant::exec(HLConfigEventText &config, AcqError &err)
{
    if (variantExists(config, err))
        HLConfigModificationSubOpProxy::exec(config, err);
}

void HLEventTextSelectorConfigOpTextVariant::undo(HLConfigEventText &config, AcqError &err)
{
    if (variantExists(config, err))
        HLConfigModificationSubOpProxy::undo(config, err);
}

QString HLEventTextSelectorConfigOpTextVariant::keyPrefix() const
{
    return QStringLiteral("evt_text_") + m_chKey;
}

QString HLEventTextSelectorConfigOpTextVariant::childName(const QString &parentName) const
{
    if (m_chKey.isEmpty())
        return tr("%1 default").arg(parentName);
    return tr("%1 event '%2'").arg(parentName, m_chName);
}

HLConfigTextValue &HLEventTextSelectorConfigOpTextVariant::childConfig(HLConfigEventText &config) const
{
    return *config.textVariant(m_chKey);
}

HLTextLineValueConfigWidget *HLEventTextSelectorConfigOpTextVariant::childWidget(
    HLEventTextSelectorConfigWidget &widget) const
{
    widget.selectVariant(m_chKey);
    return widget.textEditor();
}

HLEventTextSelectorConfigOpExecTextVariantValue::HLEventTextSelectorConfigOpExecTextVariantValue(
    HLEventTextSelectorConfigWidget *widget)
    : m_widget(widget)
{}

bool HLEventTextSelectorConfigOpExecTextVariantValue::exec(HLConfigTextValue &, HLTextLineValueConfigSubOp *subOp)
{
    const HLConfigChannel *ev = m_widget->currentEventChannel();
    return m_widget->execSubOp(new HLEventTextSelectorConfigOpTextVariant(
        subOp, ev ? ev->configKey() : QString(), ev ? ev->displayFullName() : QString()));
}

// ---- editor

HLEventTextSelectorConfigWidget::HLEventTextSelectorConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_textExecutor(new HLEventTextSelectorConfigOpExecTextVariantValue(this))
    , m_evtSelector(new HLEventsSelectorConfigWidget(this))
    , m_textRow(new QWidget(this))
    , m_textLabel(new QLabel(m_textRow))
    , m_text(new HLTextLineValueConfigWidget(m_textRow))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLEventTextSelectorConfigWidget"));
    resize(400, 51);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_evtSelector->setObjectName(QStringLiteral("evtSelector"));
    m_textRow->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(m_textRow);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_textLabel->setObjectName(QStringLiteral("label"));
    m_text->setObjectName(QStringLiteral("text"));
    form->addRow(m_textLabel, m_text);
    layout->addWidget(m_evtSelector);
    layout->addWidget(m_textRow);
    retranslateUi();
}

HLEventTextSelectorConfigWidget::~HLEventTextSelectorConfigWidget()
{
    disconnect(m_eventConnection);
}

HLConfigEventText *HLEventTextSelectorConfigWidget::textConfig() const
{
    return qobject_cast<HLConfigEventText *>(config());
}

void HLEventTextSelectorConfigWidget::setTextSelectorConfig(HLConfigEventText *cfg, bool editEnabled)
{
    disconnect(m_eventConnection);
    setConfig(cfg, editEnabled, false);
    setEditEnabled(editEnabled);
    m_text->setSubOpExecutor(m_textExecutor.get());
    m_evtSelector->setSelectorConfig(cfg ? cfg->selector() : nullptr, this, editEnabled);
    if (cfg)
        m_text->setConfig(cfg->defaultText(), editEnabled);
    m_eventConnection = connect(m_evtSelector, &HLEventsSelectorConfigWidget::currentEventChanged, this,
                                &HLEventTextSelectorConfigWidget::onEventSelectionChanged);
    uiUpdate();
}

void HLEventTextSelectorConfigWidget::onEventSelectionChanged(HLConfigChannel *evtCh)
{
    if (HLConfigEventText *cfg = textConfig())
        m_text->setConfig(cfg->eventText(evtCh), isEditEnabled());
}

HLConfigChannel *HLEventTextSelectorConfigWidget::currentEventChannel() const
{
    return m_evtSelector->currentEvent();
}

void HLEventTextSelectorConfigWidget::selectVariant(const QString &key)
{
    m_evtSelector->selectVariant(key);
}

bool HLEventTextSelectorConfigWidget::execRefChange(HLConfigInput *, HLChannelsRefChangeJson *change)
{
    if (!modifyAllowed()) {
        delete change;
        return false;
    }
    return execSubOp(new HLEventTextSelectorConfigSubOpChangeEventsRef(change));
}

void HLEventTextSelectorConfigWidget::retranslateUi()
{
    m_textLabel->setText(tr("Text"));
}
