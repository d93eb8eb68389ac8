/*
 * Builds the two-tab editor of a numerical indicator and passes edits up through nested hosts. A
 * change in the channel or data view editor goes to a host of the "General" page, which wraps it
 * as an edit of the whole indicator; a change to a look goes to the variant host of the
 * "Appearance" page, which wraps it as an edit of the appearance. The outer widget's two hosts
 * take these on as edits of the visual element. On "Appearance", the selected event decides which
 * look is shown. Pages are constructed first and get their configuration later through init(), and
 * destructors detach the hosts before these are destroyed.
 */
#include "hl/dataview/elementeditors/hlvisnumindicatorconfigwidget.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/dataview/appear/hltextvalueindicatorappearconfigwidget.h"
#include "hl/dataview/appear/hltimedatapointviewconfigwidget.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/hlvscrolltransparentarea.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;

// HLVisNumIndicatorAppearConfigSubOpChangeEventsRef

HLVisNumIndicatorAppearConfigSubOpChangeEventsRef::HLVisNumIndicatorAppearConfigSubOpChangeEventsRef(
    const HLChannelsRefChangeJson &change)
    : HLVisEventsRefEdit(change, QStringLiteral("ve_numind_appear_evt_ref"), [](const QString &name) {
        // For an indicator named "Speed" this gives "Change Speed appearance variants event
        // reference config".
        return HLVisNumIndicatorAppearConfigWidget::tr("Change %1 appearance variants event reference config")
            .arg(name);
    })
{
}

// HLVisNumIndicatorGenConfigWidget

HLVisNumIndicatorGenConfigWidget::HLVisNumIndicatorGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_channelLabel(new QLabel(this))
    , m_channel(new HLInputSingleChRefConfigWidget(this))
    , m_dataViewGroup(new QGroupBox(this))
    , m_dataView(new HLTimeDataPointViewConfigWidget(m_dataViewGroup))
    , m_channelHost(
          this, QStringLiteral("ve_numind_chref_"), [](const QString &name) { return name; },
          [](HLVisNumIndicatorConfig &c, AcqError &) -> HLConfigInput * { return c.input(); },
          focused(&HLVisNumIndicatorGenConfigWidget::channelEditor))
    , m_dataViewHost(
          this, QStringLiteral("ve_numind_datapt_view_"), [](const QString &name) { return name; },
          [](HLVisNumIndicatorConfig &c, AcqError &) { return c.dataDisplay()->pointView(); },
          focused(&HLVisNumIndicatorGenConfigWidget::dataViewEditor))
{
    setObjectName(QStringLiteral("HLVisNumIndicatorGenConfigWidget"));
    resize(400, 300);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    auto *channelRow = new QWidget(this);
    channelRow->setObjectName(QStringLiteral("channelWgt"));
    auto *channelLayout = new QHBoxLayout(channelRow);
    channelLayout->setContentsMargins(0, 0, 0, 0);
    m_channel->setObjectName(QStringLiteral("channel"));
    channelLayout->addWidget(m_channelLabel);
    channelLayout->addWidget(m_channel);
    column->addWidget(channelRow);
    auto *dataViewRow = new QWidget(this);
    dataViewRow->setObjectName(QStringLiteral("dataViewWgt"));
    auto *dataViewLayout = new QHBoxLayout(dataViewRow);
    dataViewLayout->setContentsMargins(0, 0, 0, 0);
    // The group box was created in the initializer list, as the parent m_dataView needed, when
    // this row did not exist yet. It moves from the page into the row here.
    m_dataViewGroup->setParent(dataViewRow);
    m_dataViewGroup->setObjectName(QStringLiteral("dataViewGroup"));
    // The fixed vertical policy holds the box at the height its contents ask for, so spare height
    // goes to the spacer below rather than into the frame.
    m_dataViewGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *groupLayout = new QVBoxLayout(m_dataViewGroup);
    groupLayout->setContentsMargins(6, 6, 6, 6);
    m_dataView->setObjectName(QStringLiteral("dataView"));
    groupLayout->addWidget(m_dataView);
    dataViewLayout->addWidget(m_dataViewGroup);
    dataViewLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(dataViewRow);
    grid->addLayout(column, 0, 0);
    // The spacers in column 1 and row 1 absorb spare width and height, which keeps the controls in
    // the top left corner.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    retranslateUi();
}

HLVisNumIndicatorGenConfigWidget::~HLVisNumIndicatorGenConfigWidget()
{
    // The hosts are members and are destroyed before the QWidget base deletes the child editors.
    // Detaching them here keeps the editors from holding a pointer to a destroyed host in between.
    m_channel->setEditHost(nullptr);
    m_dataView->setEditHost(nullptr);
}

void HLVisNumIndicatorGenConfigWidget::init(HLVisNumIndicatorConfig *config, bool editEnabled)
{
    // The configuration is set first because editedValue() reads it back through config(). With a
    // null config both editors are given null as well; a config that is not null must have a data
    // display, since its pointView() is fetched without a check. uiUpdate() comes last, once both
    // editors have their values and hosts.
    setConfig(config, editEnabled, false);
    m_channel->setInputConfig(config ? config->input() : nullptr, editEnabled);
    m_channel->setEditHost(&m_channelHost);
    m_dataView->init(config ? config->dataDisplay()->pointView() : nullptr, editEnabled);
    m_dataView->setEditHost(&m_dataViewHost);
    uiUpdate();
}

HLVisNumIndicatorConfig *HLVisNumIndicatorGenConfigWidget::editedValue() const
{
    // Gives null both when no configuration is set and when the one set has another type.
    return qobject_cast<HLVisNumIndicatorConfig *>(config());
}

void HLVisNumIndicatorGenConfigWidget::retranslateUi()
{
    m_channelLabel->setText(tr("Channel"));
    m_dataViewGroup->setTitle(tr("Data View Mode"));
}

// HLVisNumIndicatorAppearConfigWidget

HLVisNumIndicatorAppearConfigWidget::HLVisNumIndicatorAppearConfigWidget(QWidget *parent)
    : HLVisEventVariantsPage(parent)
    , m_variantHost(this, QStringLiteral("ve_numind_evt_appear_"), &HLVisNumIndicatorAppearConfigWidget::variantOf,
                    [](const QString &parentName, const QString &eventName) {
                        // An empty event name stands for the default look. For a parent named
                        // "Speed" the result is "Speed default appearance", and with the event
                        // "Alarm" it is "Speed event 'Alarm' appearance".
                        if (eventName.isEmpty())
                            return HLVisNumIndicatorAppearConfigWidget::tr("%1 default appearance").arg(parentName);
                        return HLVisNumIndicatorAppearConfigWidget::tr("%1 event '%2' appearance")
                            .arg(parentName, eventName);
                    })
    , m_appear(nullptr)
{
    setObjectName(QStringLiteral("HLVisNumIndicatorAppearConfigWidget"));
    auto *scroll = new HLVScrollTransparentArea(variantGroup());
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    // The look editor can be created only now that its container exists, which is later than the
    // construction of m_variantHost. Binding the two is therefore left to init().
    m_appear = new HLTextValueIndicatorAppearConfigWidget(contents);
    m_appear->setObjectName(QStringLiteral("appear"));
    contentsLayout->addWidget(m_appear);
    // The layout must already be on the contents when they are handed over, or they would not show
    // up. The scroll area takes ownership of them, which is why they were created without a
    // parent.
    scroll->setWidget(contents);
    variantLayout(0)->addWidget(scroll);
}

HLVisNumIndicatorAppearConfigWidget::~HLVisNumIndicatorAppearConfigWidget()
{
    m_appear->setEditHost(nullptr);
}

void HLVisNumIndicatorAppearConfigWidget::init(HLVisNumIndicatorAppearConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    // Binding follows setConfig() so that onEventSelectionChanged(), which asks editedValue() for
    // the appearance, works on the new configuration and not on the previous one.
    m_variantHost.bind(config, editEnabled);
    uiUpdate();
}

HLVisNumIndicatorAppearConfig *HLVisNumIndicatorAppearConfigWidget::editedValue() const
{
    return qobject_cast<HLVisNumIndicatorAppearConfig *>(config());
}

HLConfigTextValueIndicatorAppear *HLVisNumIndicatorAppearConfigWidget::variantOf(HLVisNumIndicatorAppearConfig &config,
                                                                                 const QString &chKey)
{
    // Works on the configuration passed in, not on the one the page shows, and so can be static
    // and serve the host as a plain function. The result points into that configuration. A key
    // whose entry is missing or of another type yields null, because qobject_cast passes null on,
    // so callers have to check.
    if (chKey.isEmpty())
        return config.defaultAppear();
    auto *look = qobject_cast<HLVisNumIndicatorEventAppearConfig *>(config.events()->findByChannelKey(chKey));
    return look ? look->appearance() : nullptr;
}

void HLVisNumIndicatorAppearConfigWidget::onEventSelectionChanged(HLConfigChannel *evtCh)
{
    // The appearance is fetched anew on each selection change instead of being remembered, so the
    // look shown belongs to the configuration set last.
    m_variantHost.showVariant(editedValue(), evtCh);
}

bool HLVisNumIndicatorAppearConfigWidget::execRefChange(HLConfigInput *, HLChannelsRefChangeJson *change)
{
    // The input argument is not needed: the template argument names the edit type, whose
    // constructor takes just the change, and the host's answer is returned as the result.
    return m_variantHost.submitRefChange<HLVisNumIndicatorAppearConfigSubOpChangeEventsRef>(change);
}

// HLVisNumIndicatorConfigWidget

HLVisNumIndicatorConfigWidget::HLVisNumIndicatorConfigWidget(QWidget *parent, HLVisNumIndicatorConfig *config,
                                                             bool editEnabled)
    : HLVisTabbedElementConfigWidget(parent, config, editEnabled, QStringLiteral("HLVisNumIndicatorConfigWidget"))
    , m_gen(new HLVisNumIndicatorGenConfigWidget(tabs()))
    , m_appear(new HLVisNumIndicatorAppearConfigWidget(tabs()))
    , m_execGen(
          this, QStringLiteral("ve_numind_gen_"), [](HLVisNumIndicatorConfig &c, AcqError &) { return &c; },
          [](HLVisNumIndicatorConfigWidget &e) { return e.showPage(GeneralPage); })
    , m_execAppear(
          this, QStringLiteral("ve_numind_appear_"),
          [](HLVisNumIndicatorConfig &c, AcqError &) { return c.appearance(); },
          [](HLVisNumIndicatorConfigWidget &e) { return e.showPage(AppearancePage); })
{
    resize(582, 418);
    // The argument order has to agree with the Page enum, since the hosts' view lambdas call
    // showPage() with GeneralPage (0) and AppearancePage (1) after undo and redo.
    addGenAppearTabs(m_gen, m_appear);
    // The locator of m_execGen returns the indicator itself, because the "General" page edits the
    // whole object and its own hosts narrow that down to the input or the point view. m_execAppear
    // hands its page just the appearance.
    m_execGen.init(m_gen, editEnabled);
    m_execAppear.init(m_appear, editEnabled);
    retranslateUi();
}

HLVisNumIndicatorConfigWidget::~HLVisNumIndicatorConfigWidget()
{
    // Same order of destruction as on the pages: both hosts go before the base class deletes the
    // tabs with the pages in them, so the pages have to let go of them first.
    m_gen->setEditHost(nullptr);
    m_appear->setEditHost(nullptr);
}
