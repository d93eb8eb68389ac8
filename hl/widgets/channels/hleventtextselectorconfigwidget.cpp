/*
 * Turns what the user does in the events selector and the text field into edits that find their
 * target again whenever they run. A typed text enters through the text field's host, is tied to
 * the key of the variant current at that moment and goes up as a variant edit. A new channel
 * reference enters through execRefChange() and goes up through submitEdit(). Selecting a variant
 * runs the other way: the selector's signal rebinds the text field to the text of that variant.
 */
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

namespace {
// Looks the input up in the configuration passed in, so an edit does not depend on a pointer kept
// from the time it was made. Without a selector or an input it reports objectNotFound and returns
// null, so callers must check the result before using it.
HLConfigInput *selectorInput(HLConfigEventText &config, AcqError &err)
{
    HLConfigInput *input = config.selector() ? config.selector()->selectorInput() : nullptr;
    if (!input)
        err.keepFirst(HLErrors::objectNotFound());
    return input;
}
} // namespace

// The apply closure holds its own copy of the change record, which lets the edit outlive the
// record that execRefChange() deletes on return.
HLEventTextSelectorConfigSubOpChangeEventsRef::HLEventTextSelectorConfigSubOpChangeEventsRef(
    const HLChannelsRefChangeJson &change)
{
    key = QStringLiteral("text_evt_ref");
    describe = [](const QString &name, const std::any &) {
        return HLEventTextSelectorConfigWidget::tr("Change %1 text variants event reference config").arg(name);
    };
    apply = [change](HLConfigEventText &config, AcqError &err) {
        if (HLConfigInput *input = selectorInput(config, err))
            change.applyTo(input, true, err);
    };
    record = [](HLConfigEventText &config, AcqError &err) { return HLEmbeddedPart(selectorInput(config, err)); };
    // The cast is unchecked: this edit may only be shown in an HLEventTextSelectorConfigWidget.
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLEventTextSelectorConfigWidget &>(widget).eventsSelector()->variantBox()->setFocus(
            Qt::OtherFocusReason);
    };
    // Equal sides mark an edit that changes nothing.
    changes = change.before != change.after;
}

// ---- text of one variant

bool HLEventTextSelectorConfigOpExecTextVariantValue::submit(HLTextLineValueConfigSubOp edit)
{
    // Key and name are copied out now, because the closures below may run after the selection has
    // moved on or the channel is gone. The default text has an empty key and gives "evt_text_",
    // while a channel with the key "abc" gives "evt_text_abc", so edits of different variants stay
    // apart.
    const HLConfigChannel *ev = m_widget->currentEventChannel();
    const QString chKey = ev ? ev->configKey() : QString();
    const QString chName = ev ? ev->displayFullName() : QString();
    HLEventTextSelectorConfigOpTextVariant variant(
        m_widget, QStringLiteral("evt_text_") + chKey,
        [chKey, chName](const QString &parentName) {
            if (chKey.isEmpty())
                return HLEventTextSelectorConfigWidget::tr("%1 default").arg(parentName);
            return HLEventTextSelectorConfigWidget::tr("%1 event '%2'").arg(parentName, chName);
        },
        [chKey, chName](HLConfigEventText &config, AcqError &err) -> HLConfigTextValue * {
            // Without its event channel's setting the key would lead to the default text.
            if (!chKey.isEmpty() && !(config.selector() && config.selector()->findByChannelKey(chKey))) {
                err.keepFirst(HLErrors::objectNotFound(chName));
                return nullptr;
            }
            return config.textVariant(chKey);
        },
        [chKey](QWidget &widget) -> QWidget * {
            // The variant is selected first, so that the returned field is bound to the text this
            // edit belongs to.
            auto &selector = static_cast<HLEventTextSelectorConfigWidget &>(widget);
            selector.selectVariant(chKey);
            return selector.textEditor();
        });
    return variant.submit(std::move(edit));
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
    // The selector is a child widget and is deleted only in the base class destructor, after this
    // class's own members are gone. A signal it sends that late must not reach
    // onEventSelectionChanged().
    disconnect(m_eventConnection);
}

HLConfigEventText *HLEventTextSelectorConfigWidget::textConfig() const
{
    return qobject_cast<HLConfigEventText *>(config());
}

void HLEventTextSelectorConfigWidget::setTextSelectorConfig(HLConfigEventText *cfg, bool editEnabled)
{
    // Signals that the selector sends while it is being rebound must not switch the text field,
    // and cutting the old connection also keeps a second binding from connecting the slot twice.
    disconnect(m_eventConnection);
    setConfig(cfg, editEnabled, false);
    setEditEnabled(editEnabled);
    m_text->setEditHost(m_textExecutor.get());
    // This widget is the selector's executor, so a changed event reference comes back through
    // execRefChange().
    m_evtSelector->setSelectorConfig(cfg ? cfg->selector() : nullptr, this, editEnabled);
    if (cfg)
        m_text->setConfig(cfg->defaultText(), editEnabled);
    m_eventConnection = connect(m_evtSelector, &HLEventsSelectorConfigWidget::currentEventChanged, this,
                                &HLEventTextSelectorConfigWidget::onEventSelectionChanged);
    uiUpdate();
}

// A null evtCh stands for the default text. Without a bound configuration the field is left alone.
void HLEventTextSelectorConfigWidget::onEventSelectionChanged(HLConfigChannel *evtCh)
{
    if (HLConfigEventText *cfg = textConfig())
        m_text->setConfig(cfg->eventText(evtCh), isEditEnabled());
}

HLConfigChannel *HLEventTextSelectorConfigWidget::currentEventChannel() const
{
    return m_evtSelector->currentEvent();
}

// The text field is not touched here; it follows through the selector's currentEventChanged
// signal.
void HLEventTextSelectorConfigWidget::selectVariant(const QString &key)
{
    m_evtSelector->selectVariant(key);
}

// Takes ownership of change on both paths, so the caller must not use it afterwards. The input
// argument is ignored, because the edit finds the input itself through the configuration's
// selector.
bool HLEventTextSelectorConfigWidget::execRefChange(HLConfigInput *, HLChannelsRefChangeJson *change)
{
    if (!modifyAllowed()) {
        delete change;
        return false;
    }
    const std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    return submitEdit(HLEventTextSelectorConfigSubOpChangeEventsRef(*change));
}

void HLEventTextSelectorConfigWidget::retranslateUi()
{
    m_textLabel->setText(tr("Text"));
}
