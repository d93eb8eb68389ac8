/*
 * Edits a label in two tabs: its text, and its look with one variant per event plus a default.
 * Small editors for text style and alignment pass their edits to host objects, which pick the
 * sub-object and hand the edit up through the variant, the appearance and at last the label. The
 * variant step differs from the rest, as its target depends on the row chosen in the events
 * selector and is worked out when an edit is submitted. Changes to the event references take a
 * separate path, through execRefChange. Hosts are detached in the destructors because the child
 * editors outlive them.
 */
#include "hl/dataview/elementeditors/hlvislabelconfigwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/appear/hlalignmentconfigwidget.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/channels/hleventtextselectorconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using HLGraphAppearHelpers::focused;

// HLVisLabelAppearConfigSubOpChangeEventsRef

HLVisLabelAppearConfigSubOpChangeEventsRef::HLVisLabelAppearConfigSubOpChangeEventsRef(
    const HLChannelsRefChangeJson &change)
    : HLVisEventsRefEdit(change, QStringLiteral("ve_lbl_appear_evt_ref"), [](const QString &name) {
        // The text is translated in the context of the appearance page, where the edit starts.
        // "Label 1" gives "Change Label 1 appearance variants event reference config".
        return HLVisLabelAppearConfigWidget::tr("Change %1 appearance variants event reference config").arg(name);
    })
{}

// HLVisLabelAppearVariantConfigWidget

HLVisLabelAppearVariantConfigWidget::HLVisLabelAppearVariantConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleLabel(new QLabel(this))
    , m_style(new HLTextStyleConfigWidget(this))
    , m_alignGroup(new QGroupBox(this))
    , m_align(new HLAlignmentConfigWidget(m_alignGroup))
    , m_styleHost(
          this, QStringLiteral("ve_lbl_appear_var_textstyle_"),
          [](const QString &name) { return HLVisLabelAppearVariantConfigWidget::tr("%1 text").arg(name); },
          [](HLVisLabelAppearVariantConfig &v, AcqError &) { return v.textStyle(); },
          focused(&HLVisLabelAppearVariantConfigWidget::textStyleEditor))
    , m_alignHost(
          this, QStringLiteral("ve_lbl_appear_var_aling_"),
          [](const QString &name) { return HLVisLabelAppearVariantConfigWidget::tr("%1 text").arg(name); },
          [](HLVisLabelAppearVariantConfig &v, AcqError &) { return v.alignment(); },
          focused(&HLVisLabelAppearVariantConfigWidget::alignmentEditor))
{
    // The two hosts name their edits alike, "Label 1" becoming "Label 1 text", so only their key
    // prefixes keep a style edit and an alignment edit apart.
    setObjectName(QStringLiteral("HLVisLabelAppearVariantConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout();
    m_style->setObjectName(QStringLiteral("textStyle"));
    form->addRow(m_styleLabel, m_style);
    layout->addLayout(form);
    m_alignGroup->setObjectName(QStringLiteral("alignGroup"));
    auto *alignLayout = new QVBoxLayout(m_alignGroup);
    m_align->setObjectName(QStringLiteral("align"));
    alignLayout->addWidget(m_align);
    layout->addWidget(m_alignGroup);
    retranslateUi();
}

HLVisLabelAppearVariantConfigWidget::~HLVisLabelAppearVariantConfigWidget()
{
    // The hosts are destroyed with the members, before ~QWidget deletes these editors.
    m_style->setEditHost(nullptr);
    m_align->setEditHost(nullptr);
}

// Runs again on each row change in the appearance page, with the look to show next. The config is
// replaced before the sub-editors are filled, so editedValue and the editors refer to the same
// variant.
void HLVisLabelAppearVariantConfigWidget::init(HLVisLabelAppearVariantConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_style->init(config ? config->textStyle() : nullptr, editEnabled);
    m_style->setEditHost(&m_styleHost);
    m_align->init(config ? config->alignment() : nullptr, editEnabled);
    m_align->setEditHost(&m_alignHost);
    uiUpdate();
}

HLVisLabelAppearVariantConfig *HLVisLabelAppearVariantConfigWidget::editedValue() const
{
    // Null without a config or for one of another type.
    return qobject_cast<HLVisLabelAppearVariantConfig *>(config());
}

void HLVisLabelAppearVariantConfigWidget::retranslateUi()
{
    m_styleLabel->setText(tr("Text Style"));
    m_alignGroup->setTitle(tr("Text alignment"));
}

// HLVisLabelAppearConfigOpExecVariant

bool HLVisLabelAppearConfigOpExecVariant::submit(HLEmbeddedEdit<HLVisLabelAppearVariantConfig> edit)
{
    // Key and name are copied out now and captured by value. The functions below may run after the
    // selection has moved or this local host is gone, and must still mean the same event.
    const HLConfigChannel *ev = m_widget->currentEventChannel();
    const QString chKey = ev ? ev->configKey() : QString();
    const QString chName = ev ? ev->displayFullName() : QString();
    // The event key is part of the edit key, which keeps edits of different events apart. An event
    // with key "k7" gives "ve_lbl_evt_appear_k7"; with no event selected the bare prefix stands
    // for the default look.
    HLVisLabelAppearConfigOpAppearVariant variant(
        m_widget, QStringLiteral("ve_lbl_evt_appear_") + chKey,
        [chKey, chName](const QString &parentName) {
            // For parent "Label 1" an empty key gives "Label 1 default appearance", and an event
            // named "Alarm" gives "Label 1 event 'Alarm' appearance".
            if (chKey.isEmpty())
                return HLVisLabelAppearConfigWidget::tr("%1 default appearance").arg(parentName);
            // The two-argument arg replaces both places in one pass, so a "%2" inside the parent's
            // name is left as it is.
            return HLVisLabelAppearConfigWidget::tr("%1 event '%2' appearance").arg(parentName, chName);
        },
        [chKey, chName](HLVisLabelAppearConfig &config, AcqError &err) -> HLVisLabelAppearVariantConfig * {
            // The variant is looked up by key on each call and no pointer is kept, as the config
            // passed in may be another object than the one edited first. A null result is reported
            // as an error with the event's name and doesn't fall back to the default look.
            HLVisLabelAppearVariantConfig *found = config.variant(chKey);
            if (!found)
                err.keepFirst(HLErrors::objectNotFound(chName));
            return found;
        },
        [chKey](QWidget &widget) -> QWidget * {
            // The row is selected before the editor is returned, so that the editor shows the look
            // this edit belongs to. The cast relies on the widget being the appearance page given
            // to the host above.
            auto &appear = static_cast<HLVisLabelAppearConfigWidget &>(widget);
            appear.selectVariant(chKey);
            return appear.variantEditor();
        });
    return variant.submit(std::move(edit));
}

// HLVisLabelAppearConfigWidget

HLVisLabelAppearConfigWidget::HLVisLabelAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_variantHost(this)
    , m_evtSelector(new HLEventsSelectorConfigWidget(this))
    , m_variantGroup(new QGroupBox(this))
    , m_variant(new HLVisLabelAppearVariantConfigWidget(m_variantGroup))
{
    // One variant editor is shared by all the rows; onEventSelectionChanged refills it instead of
    // creating an editor per event.
    setObjectName(QStringLiteral("HLVisLabelAppearConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    m_evtSelector->setObjectName(QStringLiteral("evtSelector"));
    layout->addWidget(m_evtSelector);
    m_variantGroup->setObjectName(QStringLiteral("variantGroup"));
    auto *groupLayout = new QVBoxLayout(m_variantGroup);
    m_variant->setObjectName(QStringLiteral("appearVariant"));
    groupLayout->addWidget(m_variant);
    layout->addWidget(m_variantGroup);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    connect(m_evtSelector, &HLEventsSelectorConfigWidget::currentEventChanged, this,
            &HLVisLabelAppearConfigWidget::onEventSelectionChanged);
    retranslateUi();
}

HLVisLabelAppearConfigWidget::~HLVisLabelAppearConfigWidget()
{
    // Stops a signal sent while the children are being deleted from calling a slot that works on
    // members already destroyed.
    disconnect(m_evtSelector, nullptr, this, nullptr);
    m_variant->setEditHost(nullptr);
}

// The config goes in first because onEventSelectionChanged reads it, and filling the selector may
// change the current row. The page passes itself to the selector as the executor of reference
// changes, which come back in execRefChange.
void HLVisLabelAppearConfigWidget::init(HLVisLabelAppearConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_evtSelector->setSelectorConfig(config ? config->events() : nullptr, this, editEnabled);
    m_variant->init(config ? config->defaultVariant() : nullptr, editEnabled);
    m_variant->setEditHost(&m_variantHost);
    uiUpdate();
}

HLVisLabelAppearConfig *HLVisLabelAppearConfigWidget::editedValue() const
{
    return qobject_cast<HLVisLabelAppearConfig *>(config());
}

HLConfigChannel *HLVisLabelAppearConfigWidget::currentEventChannel() const
{
    return m_evtSelector->currentEvent();
}

void HLVisLabelAppearConfigWidget::selectVariant(const QString &key)
{
    m_evtSelector->selectVariant(key);
}

// A null channel, or an event for which no variant is found, shows the default look. The host
// isn't set again: it asks for the current event at submit time, so it follows the row by itself.
void HLVisLabelAppearConfigWidget::onEventSelectionChanged(HLConfigChannel *evtCh)
{
    HLVisLabelAppearConfig *cfg = editedValue();
    // The selector can report a change while no appearance is loaded.
    if (!cfg)
        return;
    HLVisLabelAppearVariantConfig *variant = evtCh ? cfg->variant(evtCh->configKey()) : nullptr;
    m_variant->init(variant ? variant : cfg->defaultVariant(), isEditEnabled());
}

// Takes ownership of change, which must therefore come from new, and returns false if the edit
// isn't allowed.
bool HLVisLabelAppearConfigWidget::execRefChange(HLConfigInput *, HLChannelsRefChangeJson *change)
{
    // Owned before the check below, so the early return frees it as well.
    const std::unique_ptr<HLChannelsRefChangeJson> owned(change);
    if (!modifyAllowed())
        return false;
    // The operation is built from the object while owned still holds it; the object is deleted
    // only on return.
    return submitEdit(HLVisLabelAppearConfigSubOpChangeEventsRef(*change));
}

void HLVisLabelAppearConfigWidget::retranslateUi()
{
    m_variantGroup->setTitle(tr("Appearance variant configuration"));
}

// HLVisLabelGenConfigWidget

HLVisLabelGenConfigWidget::HLVisLabelGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_group(new QGroupBox(this))
    , m_text(new HLEventTextSelectorConfigWidget(m_group))
    , m_textHost(
          this, QStringLiteral("ve_lbl_txt"), [](const QString &name) { return name; },
          [](HLVisLabelConfig &label, AcqError &) { return label.text(); },
          [](QWidget &w) -> QWidget * { return static_cast<HLVisLabelGenConfigWidget &>(w).textEditor(); })
{
    // m_textHost passes the label's name on unchanged and picks the label's text object as the
    // target, so the text selector edits that object alone.
    setObjectName(QStringLiteral("HLVisLabelGenConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_group);
    m_text->setObjectName(QStringLiteral("evtText"));
    groupLayout->addWidget(m_text);
    layout->addWidget(m_group);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

HLVisLabelGenConfigWidget::~HLVisLabelGenConfigWidget()
{
    // The text editor is a child and outlives m_textHost, a member.
    m_text->setEditHost(nullptr);
}

// Null config gives the text editor null as well; the host is attached in either case.
void HLVisLabelGenConfigWidget::init(HLVisLabelConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_text->setTextSelectorConfig(config ? config->text() : nullptr, editEnabled);
    m_text->setEditHost(&m_textHost);
    uiUpdate();
}

HLVisLabelConfig *HLVisLabelGenConfigWidget::editedValue() const
{
    return qobject_cast<HLVisLabelConfig *>(config());
}

void HLVisLabelGenConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Text variant configuration"));
}

// HLVisLabelConfigWidget

HLVisLabelConfigWidget::HLVisLabelConfigWidget(QWidget *parent, HLVisLabelConfig *config, bool editEnabled)
    : HLVisTabbedElementConfigWidget(parent, config, editEnabled, QStringLiteral("HLVisLabelConfigWidget"))
    , m_gen(new HLVisLabelGenConfigWidget(tabs()))
    , m_appear(new HLVisLabelAppearConfigWidget(tabs()))
    , m_execGen(
          this, QStringLiteral("ve_label_gen_"), [](HLVisLabelConfig &c, AcqError &) { return &c; },
          [](HLVisLabelConfigWidget &e) { return e.showPage(GeneralPage); })
    , m_execAppear(
          this, QStringLiteral("ve_label_appear_"), [](HLVisLabelConfig &c, AcqError &) { return c.appearance(); },
          [](HLVisLabelConfigWidget &e) { return e.showPage(AppearancePage); })
{
    // The base class is constructed before the members, so tabs() could already serve as the
    // parent of both pages. The tabs are added first, then each executor is tied to its page:
    // m_execGen to the label itself, m_execAppear to its appearance.
    addGenAppearTabs(m_gen, m_appear);
    m_execGen.init(m_gen, editEnabled);
    m_execAppear.init(m_appear, editEnabled);
    retranslateUi();
}

HLVisLabelConfigWidget::~HLVisLabelConfigWidget()
{
    // Both executors are destroyed as members before the base class destructors delete the pages,
    // so the pages must drop them here.
    m_gen->setEditHost(nullptr);
    m_appear->setEditHost(nullptr);
}
