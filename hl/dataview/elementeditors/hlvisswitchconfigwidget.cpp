/*
 * Builds the editor of a switch element from two pages, one for its control settings and one for
 * the looks of its on and off states. Each page pairs its child editors with hosts; a host names a
 * part, gets it from the config it is handed and knows which editor to focus. Edits therefore
 * nest: a state's text passes through the state widget's host and the appearance widget's host to
 * the outer widget's executor. Each page's init() gives the children their objects, attaches the
 * hosts and then refreshes, and the destructors detach the hosts again.
 */
#include "hl/dataview/elementeditors/hlvisswitchconfigwidget.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/hlvscrolltransparentarea.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"
#include "hl/widgets/values/hltimeoptionallenconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;

namespace {
// Two pointers lead to the name, and both are checked. Null means that there is no name to edit:
// init() then disables the name field, and the name host gets null as its target.
HLConfigTextValue *activatedEventName(const HLVisSwitchConfig &sw)
{
    HLConfigEvent *event = sw.event() ? sw.event()->event() : nullptr;
    return event ? event->customNameText() : nullptr;
}

// A free function has no tr() of its own, so the words are looked up in the context of the general
// page's class.
QString onOffText(bool on)
{
    return on ? HLVisSwitchGenConfigWidget::tr("On") : HLVisSwitchGenConfigWidget::tr("Off");
}
} // namespace

// HLVisSwitchGenConfigSubOpSetInitialState

HLVisSwitchGenConfigSubOpSetInitialState::HLVisSwitchGenConfigSubOpSetInitialState(const HLVisSwitchConfig &config,
                                                                                   bool on)
{
    // Read before anything is applied and captured by value, so the description still knows the
    // old state once the config has changed. With old false and on true it reads "from 'Off' to
    // 'On'".
    const bool old = config.control()->initialState();
    key = QStringLiteral("initial_state");
    describe = [old, on](const QString &name, const std::any &) {
        // The three-argument arg() fills all places in one pass, so a "%2" inside the switch's
        // name stays as it is.
        return HLVisSwitchGenConfigWidget::tr("Change %1 initial state from '%2' to '%3'")
            .arg(name, onOffText(old), onOffText(on));
    };
    apply = [on](HLVisSwitchConfig &sw, AcqError &) { sw.control()->setInitialState(on); };
    // Covers only the initial state, so putting it back leaves the control's other settings alone.
    // Both functions hold the control by plain pointer, which means that it has to live as long as
    // the returned part. A state object without the key reads as false, that is, off.
    record = [](HLVisSwitchConfig &sw, AcqError &) {
        HLVisSwitchControlConfig *control = sw.control();
        return HLEmbeddedPart(
            [control](QJsonObject &state) { state.insert(QStringLiteral("InitialState"), control->initialState()); },
            [control](const QJsonObject &state, AcqError &) {
                control->setInitialState(state.value(QStringLiteral("InitialState")).toBool());
            });
    };
    // The cast holds because this edit is submitted by the general page, in setSwInitialState().
    // Submitting it from another widget class would break it.
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLVisSwitchGenConfigWidget &>(widget).initialStateBox()->setFocus(Qt::OtherFocusReason);
    };
    // Also what stops refreshes from becoming edits, see updateFromConfig().
    changes = old != on;
}

// HLVisSwitchGenConfigWidget

HLVisSwitchGenConfigWidget::HLVisSwitchGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_deactLabel(new QLabel(this))
    , m_deact(new HLInputSingleChRefConfigWidget(this))
    , m_maxActiveLabel(new QLabel(this))
    , m_maxActive(new HLTimeOptionalLenConfigWidget(this))
    , m_eventNameLabel(new QLabel(this))
    , m_eventName(new HLTextLineValueConfigWidget(this))
    , m_initialLabel(new QLabel(this))
    , m_initial(new QCheckBox(this))
    , m_deactHost(
          this, QStringLiteral("sw_deact_chref_"),
          [](const QString &name) { return HLVisSwitchGenConfigWidget::tr("%1 force deactivate").arg(name); },
          [](HLVisSwitchConfig &c, AcqError &) -> HLConfigInput * { return c.control()->deactInput(); },
          focused(&HLVisSwitchGenConfigWidget::deactChannelEditor))
    , m_maxActiveHost(
          this, QStringLiteral("sw_maxactivetime_"),
          [](const QString &name) {
              return HLVisSwitchGenConfigWidget::tr("%1 maximum activated interval").arg(name);
          },
          [](HLVisSwitchConfig &c, AcqError &) { return c.control()->maxActiveTime(); },
          focused(&HLVisSwitchGenConfigWidget::maxActiveTimeEditor))
    , m_eventNameHost(
          this, QStringLiteral("activated_evt_customname"),
          [](const QString &name) {
              return HLVisSwitchGenConfigWidget::tr("%1 activated event custom name").arg(name);
          },
          [](HLVisSwitchConfig &c, AcqError &) { return activatedEventName(c); },
          focused(&HLVisSwitchGenConfigWidget::activatedEventNameEditor))
{
    setObjectName(QStringLiteral("HLVisSwitchGenConfigWidget"));
    auto *grid = new QGridLayout(this);
    // The channel editor gets a block of its own with the label above it, so it can use the full
    // width instead of sharing a form row with its label.
    auto *deactBlock = new QWidget(this);
    deactBlock->setObjectName(QStringLiteral("widget"));
    auto *deactLayout = new QVBoxLayout(deactBlock);
    m_deactLabel->setObjectName(QStringLiteral("label"));
    m_deact->setObjectName(QStringLiteral("deactChannel"));
    deactLayout->addWidget(m_deactLabel);
    deactLayout->addWidget(m_deact);
    grid->addWidget(deactBlock, 0, 0);
    auto *formBlock = new QWidget(this);
    formBlock->setObjectName(QStringLiteral("widget_2"));
    auto *form = new QFormLayout(formBlock);
    m_maxActiveLabel->setObjectName(QStringLiteral("label_2"));
    m_maxActive->setObjectName(QStringLiteral("maxActiveTime"));
    form->addRow(m_maxActiveLabel, m_maxActive);
    m_eventNameLabel->setObjectName(QStringLiteral("label_3"));
    m_eventName->setObjectName(QStringLiteral("activatedEventName"));
    form->addRow(m_eventNameLabel, m_eventName);
    m_initialLabel->setObjectName(QStringLiteral("label_4"));
    m_initial->setObjectName(QStringLiteral("initialState"));
    form->addRow(m_initialLabel, m_initial);
    grid->addWidget(formBlock, 1, 0);
    // Row 2 takes the spare height and keeps the two blocks together at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    // The labels are created without text and get it here.
    retranslateUi();
}

// The hosts are members and are destroyed before the child editors, which QWidget's destructor
// deletes afterwards. Without these resets the editors would hold pointers to hosts that no longer
// exist. The check box outlives the members in the same way, so its connection is cut as well.
HLVisSwitchGenConfigWidget::~HLVisSwitchGenConfigWidget()
{
    disconnect(m_initialConnection);
    m_deact->setEditHost(nullptr);
    m_maxActive->setEditHost(nullptr);
    m_eventName->setEditHost(nullptr);
}

void HLVisSwitchGenConfigWidget::init(HLVisSwitchConfig *config, bool editEnabled)
{
    // The config is set before the children get their parts of it, and uiUpdate() follows once
    // they have them.
    setConfig(config, editEnabled, false);
    m_deact->setInputConfig(config ? config->control()->deactInput() : nullptr, editEnabled);
    m_deact->setEditHost(&m_deactHost);
    if (config)
        m_maxActive->setConfig(config->control()->maxActiveTime(), editEnabled);
    m_maxActive->setEditHost(&m_maxActiveHost);
    HLConfigTextValue *name = config ? activatedEventName(*config) : nullptr;
    // The pointer is used as a bool here: a switch without an activation event has no name, and
    // its field is greyed out.
    m_eventName->setEnabled(name);
    if (name)
        m_eventName->setConfig(name, editEnabled);
    m_eventName->setEditHost(&m_eventNameHost);
    uiUpdate();
    // The connection is made after uiUpdate(), so filling the box in the first init() submits
    // nothing. Cutting the previous one keeps a repeated init() from connecting the slot twice,
    // which would submit each click twice. With editing off the box stays unconnected.
    disconnect(m_initialConnection);
    if (editEnabled)
        m_initialConnection =
            connect(m_initial, &QCheckBox::stateChanged, this, &HLVisSwitchGenConfigWidget::setSwInitialState);
}

// Null when no config is set or when it is of another class, so callers have to check the result.
HLVisSwitchConfig *HLVisSwitchGenConfigWidget::editedValue() const
{
    return qobject_cast<HLVisSwitchConfig *>(config());
}

// Fills only the check box, as the other editors work on the objects they got in init().
// setChecked() emits stateChanged when the box really changes, which can lead back into
// setSwInitialState(). That ends without a step: if undo has set the config to true, the box
// becomes true, the new edit compares true with true and its changes flag is false.
void HLVisSwitchGenConfigWidget::updateFromConfig()
{
    if (HLVisSwitchConfig *sw = editedValue())
        m_initial->setChecked(sw->control()->initialState());
}

void HLVisSwitchGenConfigWidget::editEnabledChanged(bool enabled)
{
    m_initial->setEnabled(enabled);
}

// The signal's int argument is dropped and the box itself is asked, which gives the plain bool
// that the edit needs.
void HLVisSwitchGenConfigWidget::setSwInitialState()
{
    HLVisSwitchConfig *sw = editedValue();
    if (!sw || !modifyAllowed())
        return;
    // The edit has to be built while the config still holds the old state, because its constructor
    // reads that state for the text and for the comparison.
    submitEdit(HLVisSwitchGenConfigSubOpSetInitialState(*sw, m_initial->isChecked()));
}

// Sets the fixed labels only. The edit descriptions call tr() each time they are built and need no
// refresh.
void HLVisSwitchGenConfigWidget::retranslateUi()
{
    m_deactLabel->setText(tr("Force Deactivation Channel"));
    m_maxActiveLabel->setText(tr("Maximum active time"));
    m_eventNameLabel->setText(tr("Activation Event Name"));
    m_initialLabel->setText(tr("Initial On"));
}

// HLVisSwitchStateConfigWidget

HLVisSwitchStateConfigWidget::HLVisSwitchStateConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_textLabel(new QLabel(this))
    , m_text(new HLTextLineValueConfigWidget(this))
    , m_bgLabel(new QLabel(this))
    , m_bg(new HLColorGradientConfigWidget(this))
    , m_disBgLabel(new QLabel(this))
    , m_disBg(new HLColorGradientConfigWidget(this))
    , m_styleGroup(new QGroupBox(this))
    , m_style(new HLTextStyleConfigWidget(m_styleGroup))
    , m_textHost(
          this, QStringLiteral("switch_state_text_value_"), [](const QString &name) { return name; },
          [](HLVisSwitchStateAppearConfig &s, AcqError &) { return s.text(); },
          focused(&HLVisSwitchStateConfigWidget::textEditor))
    , m_bgHost(
          this, QStringLiteral("switch_state_bg_color_"),
          [](const QString &name) { return HLVisSwitchStateConfigWidget::tr("%1 background").arg(name); },
          [](HLVisSwitchStateAppearConfig &s, AcqError &) { return s.background(); },
          [](QWidget &w) -> QWidget * { return static_cast<HLVisSwitchStateConfigWidget &>(w).bgColorEditor(); })
    , m_disBgHost(
          this, QStringLiteral("switch_state_dis_bg_color_"),
          [](const QString &name) { return HLVisSwitchStateConfigWidget::tr("%1 disabled background").arg(name); },
          [](HLVisSwitchStateAppearConfig &s, AcqError &) { return s.disabledBackground(); },
          [](QWidget &w) -> QWidget * {
              // The cast needs w to be the state widget that owns this host.
              return static_cast<HLVisSwitchStateConfigWidget &>(w).disabledBgColorEditor();
          })
    , m_styleHost(
          this, QStringLiteral("switch_state_style_value_"), [](const QString &name) { return name; },
          [](HLVisSwitchStateAppearConfig &s, AcqError &) { return s.textStyle(); },
          focused(&HLVisSwitchStateConfigWidget::textStyleEditor))
{
    setObjectName(QStringLiteral("HLVisSwitchStateConfigWidget"));
    auto *form = new QFormLayout(this);
    // This widget is placed in the layout of a group box, whose own margins already set it off
    // from the frame.
    form->setContentsMargins(0, 0, 0, 0);
    m_textLabel->setObjectName(QStringLiteral("label"));
    m_text->setObjectName(QStringLiteral("text"));
    form->addRow(m_textLabel, m_text);
    m_bgLabel->setObjectName(QStringLiteral("label_2"));
    m_bg->setObjectName(QStringLiteral("bgColor"));
    form->addRow(m_bgLabel, m_bg);
    m_disBgLabel->setObjectName(QStringLiteral("label_3"));
    m_disBg->setObjectName(QStringLiteral("disBgColor"));
    form->addRow(m_disBgLabel, m_disBg);
    m_styleGroup->setObjectName(QStringLiteral("groupBox"));
    auto *styleLayout = new QVBoxLayout(m_styleGroup);
    styleLayout->setContentsMargins(3, 3, 3, 3);
    m_style->setObjectName(QStringLiteral("textStyle"));
    styleLayout->addWidget(m_style);
    // A row made of one widget spans both columns, so the style editor is not squeezed into the
    // field column.
    form->addRow(m_styleGroup);
    retranslateUi();
}

// The same order of destruction as in the general page applies: the four hosts go before the
// editors that point to them.
HLVisSwitchStateConfigWidget::~HLVisSwitchStateConfigWidget()
{
    m_text->setEditHost(nullptr);
    m_bg->setEditHost(nullptr);
    m_disBg->setEditHost(nullptr);
    m_style->setEditHost(nullptr);
}

// Can be called again for another state. The hosts stay the same objects and only the config
// behind them changes. For a null config the gradient and style editors are given null, while the
// text editor is given nothing new.
void HLVisSwitchStateConfigWidget::init(HLVisSwitchStateAppearConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    if (config)
        m_text->setConfig(config->text(), editEnabled);
    m_text->setEditHost(&m_textHost);
    m_bg->init(config ? config->background() : nullptr, editEnabled);
    m_bg->setEditHost(&m_bgHost);
    // Both backgrounds are gradients with the same host type. What keeps their edits apart is the
    // key prefix of each host and the getter it uses, background() or disabledBackground().
    m_disBg->init(config ? config->disabledBackground() : nullptr, editEnabled);
    m_disBg->setEditHost(&m_disBgHost);
    m_style->init(config ? config->textStyle() : nullptr, editEnabled);
    m_style->setEditHost(&m_styleHost);
    uiUpdate();
}

// Cast anew on each call, so it follows whatever setConfig() stored last.
HLVisSwitchStateAppearConfig *HLVisSwitchStateConfigWidget::editedValue() const
{
    return qobject_cast<HLVisSwitchStateAppearConfig *>(config());
}

void HLVisSwitchStateConfigWidget::retranslateUi()
{
    m_textLabel->setText(tr("Text"));
    // "(en)" marks the editor bound to background(), and "(dis)" below marks the one bound to
    // disabledBackground().
    m_bgLabel->setText(tr("Background (en)"));
    m_disBgLabel->setText(tr("Background (dis)"));
    m_styleGroup->setTitle(tr("Text Style"));
}

// HLVisSwitchAppearConfigWidget

HLVisSwitchAppearConfigWidget::HLVisSwitchAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_onGroup(new QGroupBox(this))
    , m_on(new HLVisSwitchStateConfigWidget(m_onGroup))
    , m_offGroup(new QGroupBox(this))
    , m_off(new HLVisSwitchStateConfigWidget(m_offGroup))
    , m_onHost(
          this, QStringLiteral("appear_state_On"),
          [](const QString &name) {
              // The word for the state is translated separately and put in as %2. For a switch
              // described as "Pump" this gives "Pump on state", and when the state widget's
              // background host receives that as its name it makes "Pump on state background".
              return HLVisSwitchAppearConfigWidget::tr("%1 %2 state").arg(name, HLVisSwitchAppearConfigWidget::tr("on"));
          },
          [](HLVisSwitchAppearConfig &a, AcqError &) { return a.on(); }, focused(&HLVisSwitchAppearConfigWidget::onEditor))
    , m_offHost(
          this, QStringLiteral("appear_state_Off"),
          [](const QString &name) {
              // "off" is a translation entry of its own, separate from the capitalised "Off" that
              // the general page uses in its edit text.
              return HLVisSwitchAppearConfigWidget::tr("%1 %2 state")
                  .arg(name, HLVisSwitchAppearConfigWidget::tr("off"));
          },
          [](HLVisSwitchAppearConfig &a, AcqError &) { return a.off(); },
          focused(&HLVisSwitchAppearConfigWidget::offEditor))
{
    setObjectName(QStringLiteral("HLVisSwitchAppearConfigWidget"));
    auto *grid = new QGridLayout(this);
    m_onGroup->setObjectName(QStringLiteral("groupBox"));
    auto *onLayout = new QVBoxLayout(m_onGroup);
    m_on->setObjectName(QStringLiteral("on"));
    onLayout->addWidget(m_on);
    grid->addWidget(m_onGroup, 0, 0);
    m_offGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *offLayout = new QVBoxLayout(m_offGroup);
    m_off->setObjectName(QStringLiteral("off"));
    offLayout->addWidget(m_off);
    grid->addWidget(m_offGroup, 0, 1);
    // Column 2 and row 1 take the spare space, so the two groups stay side by side at the top
    // left.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    retranslateUi();
}

// Detaches only the hosts of the two state widgets; each of these detaches its own children's
// hosts when it is destroyed.
HLVisSwitchAppearConfigWidget::~HLVisSwitchAppearConfigWidget()
{
    m_on->setEditHost(nullptr);
    m_off->setEditHost(nullptr);
}

void HLVisSwitchAppearConfigWidget::init(HLVisSwitchAppearConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    // Each state widget is initialised even without a config and passes the null on. Its init()
    // attaches the hosts of its own children, while the host of the state widget itself is set
    // here.
    m_on->init(config ? config->on() : nullptr, editEnabled);
    m_on->setEditHost(&m_onHost);
    m_off->init(config ? config->off() : nullptr, editEnabled);
    m_off->setEditHost(&m_offHost);
    uiUpdate();
}

HLVisSwitchAppearConfig *HLVisSwitchAppearConfigWidget::editedValue() const
{
    return qobject_cast<HLVisSwitchAppearConfig *>(config());
}

void HLVisSwitchAppearConfigWidget::retranslateUi()
{
    m_onGroup->setTitle(tr("On State"));
    m_offGroup->setTitle(tr("Off State"));
}

// HLVisSwitchConfigWidget

HLVisSwitchConfigWidget::HLVisSwitchConfigWidget(QWidget *parent, HLVisSwitchConfig *config, bool editEnabled)
    : HLVisTabbedElementConfigWidget(parent, config, editEnabled, QStringLiteral("HLVisSwitchConfigWidget"))
    , m_gen(new HLVisSwitchGenConfigWidget(tabs()))
    , m_appear(nullptr)
    , m_execGen(
          this, QStringLiteral("ve_switch_gen_"), [](HLVisSwitchConfig &c, AcqError &) { return &c; },
          [](HLVisSwitchConfigWidget &e) { return e.showPage(GeneralPage); })
    , m_execAppear(
          this, QStringLiteral("ve_sw_appear_"), [](HLVisSwitchConfig &c, AcqError &) { return c.appearance(); },
          [](HLVisSwitchConfigWidget &e) -> QWidget * {
              // The tab holds the scroll area, so the result of showPage() would be that area. The
              // appearance widget inside it is returned instead.
              e.showPage(AppearancePage);
              return e.appearancePage();
          })
{
    auto *scroll = new HLVScrollTransparentArea(tabs());
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // Lets the contents follow the size of the area; otherwise they would keep their own size and
    // the expanding spacers would have no effect.
    scroll->setWidgetResizable(true);
    // Made without a parent because setWidget() takes ownership. The layout is filled before that
    // call, as contents laid out later may stay invisible.
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    // Null until here, since its parent, the contents widget, does not exist yet in the
    // initializer list.
    m_appear = new HLVisSwitchAppearConfigWidget(contents);
    contentsLayout->addWidget(m_appear);
    scroll->setWidget(contents);
    // The tabs have to be added in the order of the Page enum, because its values are used as tab
    // indices: general is 0 and appearance is 1.
    addGenAppearTabs(m_gen, m_appear, scroll);
    tabs()->setCurrentIndex(GeneralPage);
    // The executors were constructed while m_appear was still null, so they receive their pages
    // only now that both exist.
    m_execGen.init(m_gen, editEnabled);
    m_execAppear.init(m_appear, editEnabled);
    // The tabs were added with empty titles, which are filled in here.
    retranslateUi();
}

// The executors are members and are destroyed before the pages, which remain children of the tab
// area until QWidget's destructor runs.
HLVisSwitchConfigWidget::~HLVisSwitchConfigWidget()
{
    m_gen->setEditHost(nullptr);
    m_appear->setEditHost(nullptr);
}
