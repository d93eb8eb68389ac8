/*
 * Builds the push button's editor as two tab pages and connects the editors embedded in them to
 * edit hosts. Setup runs downwards: the outer widget gives its pages to its two hosts, and a
 * page's init hands the parts of its config to the editors inside it, along with the hosts for
 * those parts. A host is made with a key, a function that names the edit and a function that finds
 * the part from the owner's config, so the part is looked up rather than captured. The hosts are
 * members while the editors are Qt children, which is why the destructors detach the editors
 * first.
 */
#include "hl/dataview/elementeditors/hlvispushbuttonconfigwidget.h"

#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/channels/hleventtextselectorconfigwidget.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;

namespace {
// Gives null when the button has no event pointer object or when that object leads to no event.
// Both init and the click name's host go through here, so the field shown and the edit made reach
// the same text.
HLConfigTextValue *clickEventName(const HLVisPushButtonConfig &button)
{
    // The first event() gives the pointer object and the second the event it refers to; either can
    // be null.
    HLConfigEvent *event = button.event() ? button.event()->event() : nullptr;
    return event ? event->customNameText() : nullptr;
}
} // namespace

// HLVisPushButtonAppearConfigSubOpChangeEventsRef

HLVisPushButtonAppearConfigSubOpChangeEventsRef::HLVisPushButtonAppearConfigSubOpChangeEventsRef(
    const HLChannelsRefChangeJson &change)
    : HLVisEventsRefEdit(change, QStringLiteral("ve_btn_appear_evt_ref"), [](const QString &name) {
        // Translated in the page's context. For a button named "Start" the edit reads "Change
        // Start appearance variants event reference config".
        return HLVisPushButtonAppearConfigWidget::tr("Change %1 appearance variants event reference config").arg(name);
    })
{
}

// HLVisPushButtonGenConfigWidget

HLVisPushButtonGenConfigWidget::HLVisPushButtonGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_textGroup(new QGroupBox(this))
    , m_text(new HLEventTextSelectorConfigWidget(m_textGroup))
    , m_disableLabel(new QLabel(this))
    , m_disable(new HLInputSingleChRefConfigWidget(this))
    , m_clickNameLabel(new QLabel(this))
    , m_clickName(new HLTextLineValueConfigWidget(this))
    , m_textHost(
          this, QStringLiteral("ve_btn_txt"), [](const QString &name) { return name; },
          [](HLVisPushButtonConfig &c, AcqError &) { return c.text(); },
          focused(&HLVisPushButtonGenConfigWidget::textEditor))
    , m_disableHost(
          this, QStringLiteral("btn_disable_chref_"),
          [](const QString &name) { return HLVisPushButtonGenConfigWidget::tr("%1 disable").arg(name); },
          [](HLVisPushButtonConfig &c, AcqError &) -> HLConfigInput * { return c.control()->disableInput(); },
          focused(&HLVisPushButtonGenConfigWidget::disableChannelEditor))
    , m_clickNameHost(
          this, QStringLiteral("btn_click_evt_customname"),
          [](const QString &name) {
              // A name "Start" passed in becomes "Start click event custom name".
              return HLVisPushButtonGenConfigWidget::tr("%1 click event custom name").arg(name);
          },
          [](HLVisPushButtonConfig &c, AcqError &) { return clickEventName(c); },
          focused(&HLVisPushButtonGenConfigWidget::clickEventNameEditor))
{
    // The hosts already exist here, but no editor is attached to one until init, so building the
    // layout makes no edits through them.
    setObjectName(QStringLiteral("HLVisPushButtonGenConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_textGroup->setObjectName(QStringLiteral("groupBox"));
    auto *textLayout = new QVBoxLayout(m_textGroup);
    textLayout->setContentsMargins(5, 5, 5, 5);
    m_text->setObjectName(QStringLiteral("evtText"));
    textLayout->addWidget(m_text);
    layout->addWidget(m_textGroup);
    auto *disableRow = new QWidget(this);
    disableRow->setObjectName(QStringLiteral("widget"));
    auto *disableLayout = new QVBoxLayout(disableRow);
    m_disable->setObjectName(QStringLiteral("disableChannel"));
    disableLayout->addWidget(m_disableLabel);
    disableLayout->addWidget(m_disable);
    layout->addWidget(disableRow);
    auto *nameRow = new QWidget(this);
    nameRow->setObjectName(QStringLiteral("widget_2"));
    auto *nameForm = new QFormLayout(nameRow);
    nameForm->setContentsMargins(0, 0, 0, 0);
    m_clickName->setObjectName(QStringLiteral("clickEventName"));
    nameForm->addRow(m_clickNameLabel, m_clickName);
    layout->addWidget(nameRow);
    // The expanding spacer takes the spare height, which keeps the three rows together at the top.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The group box and labels are created without text, so their captions first appear with this
    // call.
    retranslateUi();
}

HLVisPushButtonGenConfigWidget::~HLVisPushButtonGenConfigWidget()
{
    // Members are destroyed before the QWidget base deletes its children. Without these calls the
    // editors would outlive their hosts for a moment and still point at them.
    m_text->setEditHost(nullptr);
    m_disable->setEditHost(nullptr);
    m_clickName->setEditHost(nullptr);
}

// May be called with a null config: the caption and disable channel editors then get null and the
// click name field is disabled. For a config that is not null, control() must not be null, as its
// disable input is read directly.
void HLVisPushButtonGenConfigWidget::init(HLVisPushButtonConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_text->setTextSelectorConfig(config ? config->text() : nullptr, editEnabled);
    m_text->setEditHost(&m_textHost);
    m_disable->setInputConfig(config ? config->control()->disableInput() : nullptr, editEnabled);
    m_disable->setEditHost(&m_disableHost);
    HLConfigTextValue *name = config ? clickEventName(*config) : nullptr;
    // The field can be used only when the button leads to a click event, since the custom name
    // belongs to that event and not to the button.
    m_clickName->setEnabled(name);
    if (name)
        m_clickName->setConfig(name, editEnabled);
    m_clickName->setEditHost(&m_clickNameHost);
    uiUpdate();
}

HLVisPushButtonConfig *HLVisPushButtonGenConfigWidget::editedValue() const
{
    // Null when no config is set or when it is of another type.
    return qobject_cast<HLVisPushButtonConfig *>(config());
}

void HLVisPushButtonGenConfigWidget::retranslateUi()
{
    m_textGroup->setTitle(tr("Text variant configuration"));
    m_disableLabel->setText(tr("Disable Channel"));
    m_clickNameLabel->setText(tr("Click Event Name"));
}

// HLVisPushButtonAppearVariantConfigWidget

HLVisPushButtonAppearVariantConfigWidget::HLVisPushButtonAppearVariantConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleLabel(new QLabel(this))
    , m_style(new HLTextStyleConfigWidget(this))
    , m_styleHost(
          this, QStringLiteral("ve_btn_appear_var_textstyle_"), [](const QString &name) { return name; },
          [](HLVisPushButtonAppearVariantConfig &v, AcqError &) { return v.textStyle(); },
          focused(&HLVisPushButtonAppearVariantConfigWidget::textStyleEditor))
{
    setObjectName(QStringLiteral("HLVisPushButtonAppearVariantConfigWidget"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *formRow = new QWidget(this);
    formRow->setObjectName(QStringLiteral("widget_2"));
    auto *form = new QFormLayout(formRow);
    form->setContentsMargins(0, 0, 0, 0);
    m_style->setObjectName(QStringLiteral("textStyle"));
    form->addRow(m_styleLabel, m_style);
    grid->addWidget(formRow, 0, 0);
    // This spacer takes the spare width and the next one the spare height, so the form stays in
    // the top left corner.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    retranslateUi();
}

HLVisPushButtonAppearVariantConfigWidget::~HLVisPushButtonAppearVariantConfigWidget()
{
    // The style editor is a Qt child and is deleted after the m_styleHost member, so it must let
    // go of the host here.
    m_style->setEditHost(nullptr);
}

void HLVisPushButtonAppearVariantConfigWidget::init(HLVisPushButtonAppearVariantConfig *config, bool editEnabled)
{
    // A null config is passed on as a null text style.
    setConfig(config, editEnabled, false);
    m_style->init(config ? config->textStyle() : nullptr, editEnabled);
    m_style->setEditHost(&m_styleHost);
    uiUpdate();
}

HLVisPushButtonAppearVariantConfig *HLVisPushButtonAppearVariantConfigWidget::editedValue() const
{
    return qobject_cast<HLVisPushButtonAppearVariantConfig *>(config());
}

void HLVisPushButtonAppearVariantConfigWidget::retranslateUi()
{
    m_styleLabel->setText(tr("Text Style"));
}

// HLVisPushButtonAppearConfigWidget

HLVisPushButtonAppearConfigWidget::HLVisPushButtonAppearConfigWidget(QWidget *parent)
    : HLVisEventVariantsPage(parent)
    , m_variantHost(this, QStringLiteral("ve_btn_evt_appear_"), &HLVisPushButtonAppearConfigWidget::variantOf,
                    [](const QString &parentName, const QString &eventName) {
                        // An empty event name means the default look. The two-argument arg() fills
                        // both places in one pass, so a button named "Valve %2" keeps its "%2";
                        // two chained arg() calls would put the event name there as well.
                        return eventName.isEmpty()
                                   ? HLVisPushButtonAppearConfigWidget::tr("%1 default appearance").arg(parentName)
                                   : HLVisPushButtonAppearConfigWidget::tr("%1 event '%2' appearance")
                                         .arg(parentName, eventName);
                    })
    , m_variant(new HLVisPushButtonAppearVariantConfigWidget(variantGroup()))
{
    // m_variantHost is declared before m_variant and so is constructed first; its constructor must
    // not use the look editor, which does not exist yet.
    setObjectName(QStringLiteral("HLVisPushButtonAppearConfigWidget"));
    m_variant->setObjectName(QStringLiteral("appearVariant"));
    variantLayout(6)->addWidget(m_variant);
}

HLVisPushButtonAppearConfigWidget::~HLVisPushButtonAppearConfigWidget()
{
    // m_variant is deleted with the Qt children, after m_variantHost is gone, so the link is cut
    // first.
    m_variant->setEditHost(nullptr);
}

void HLVisPushButtonAppearConfigWidget::init(HLVisPushButtonAppearConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_variantHost.bind(config, editEnabled);
    uiUpdate();
}

HLVisPushButtonAppearConfig *HLVisPushButtonAppearConfigWidget::editedValue() const
{
    return qobject_cast<HLVisPushButtonAppearConfig *>(config());
}

// Static, so that m_variantHost can use it as its lookup with whichever appearance config it
// supplies, without needing this page's own state.
HLVisPushButtonAppearVariantConfig *HLVisPushButtonAppearConfigWidget::variantOf(HLVisPushButtonAppearConfig &config,
                                                                                 const QString &chKey)
{
    return chKey.isEmpty() ? config.defaultVariant() : config.variant(chKey);
}

void HLVisPushButtonAppearConfigWidget::onEventSelectionChanged(HLConfigChannel *evtCh)
{
    // The config is taken from editedValue() at the time of the call, so it can be null when the
    // page has none.
    m_variantHost.showVariant(editedValue(), evtCh);
}

bool HLVisPushButtonAppearConfigWidget::execRefChange(HLConfigInput *, HLChannelsRefChangeJson *change)
{
    // The input is not needed, because the change alone describes the edit. The template argument
    // selects the edit type, which brings its own key and name.
    return m_variantHost.submitRefChange<HLVisPushButtonAppearConfigSubOpChangeEventsRef>(change);
}

// HLVisPushButtonConfigWidget

HLVisPushButtonConfigWidget::HLVisPushButtonConfigWidget(QWidget *parent, HLVisPushButtonConfig *config,
                                                         bool editEnabled)
    : HLVisTabbedElementConfigWidget(parent, config, editEnabled, QStringLiteral("HLVisPushButtonConfigWidget"))
    , m_gen(new HLVisPushButtonGenConfigWidget(tabs()))
    , m_appear(new HLVisPushButtonAppearConfigWidget(tabs()))
    , m_execGen(
          this, QStringLiteral("ve_pushbtn_gen_"), [](HLVisPushButtonConfig &c, AcqError &) { return &c; },
          [](HLVisPushButtonConfigWidget &e) { return e.showPage(GeneralPage); })
    , m_execAppear(
          this, QStringLiteral("ve_btn_appear_"), [](HLVisPushButtonConfig &c, AcqError &) { return c.appearance(); },
          [](HLVisPushButtonConfigWidget &e) { return e.showPage(AppearancePage); })
{
    // The order matters from here: QTabWidget ignores an index that has no page, so the tabs are
    // added before one is selected. The Page values serve as tab indexes, with AppearancePage
    // being 1, and must stay in step with the order in which the tabs are added.
    resize(400, 300);
    addGenAppearTabs(m_gen, m_appear);
    tabs()->setCurrentIndex(AppearancePage);
    // Each host gets the page for its own part: the button itself for "General" and its
    // appearance() for "Appearance".
    m_execGen.init(m_gen, editEnabled);
    m_execAppear.init(m_appear, editEnabled);
    retranslateUi();
}

HLVisPushButtonConfigWidget::~HLVisPushButtonConfigWidget()
{
    // The pages are Qt children and outlive m_execGen and m_execAppear, so they are detached while
    // both hosts still exist.
    m_gen->setEditHost(nullptr);
    m_appear->setEditHost(nullptr);
}
