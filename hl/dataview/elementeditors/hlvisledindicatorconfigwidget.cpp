/*
 * Builds the two-tab editor of an LED indicator and routes what its sub-editors change into edits
 * of the indicator's configuration. Four host members stand between them: channel, data display,
 * on gradient and off gradient, each with a lambda that finds its part in the configuration and
 * another that brings its editor into view. The constructor first creates the pages and
 * sub-editors, then binds them to the hosts, then sets the texts. Those view lambdas end in
 * showEditor(), which picks the tab and sets the focus. The tab index is kept under one settings
 * group shared by saveUiState() and restoreUiState().
 */
#include "hl/dataview/elementeditors/hlvisledindicatorconfigwidget.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/appear/hlcolorgradientconfigwidget.h"
#include "hl/dataview/appear/hltimedatapointviewconfigwidget.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
using Config = HLVisLedIndicatorConfig;
using Editor = HLVisLedIndicatorConfigWidget;
} // namespace

// HLVisLedIndicatorOpExecStateColor

HLVisLedIndicatorOpExecStateColor::HLVisLedIndicatorOpExecStateColor(Editor *editor, bool on)
    : HLDataviewElementConfigOpSubExec(
          editor, QStringLiteral("viselem_led_appear_state_grad_") + (on ? QLatin1String("On") : QLatin1String("Off")),
          [on](Config &c, AcqError &) { return c.appearance()->gradient(on); },
          [on](Editor &e) { return e.showEditor(e.colorEditor(on)); })
    , m_on(on)
{
}

QString HLVisLedIndicatorOpExecStateColor::valueName() const
{
    // The translation context is spelled out so that the lookup uses the widget's strings. Both
    // values go into one arg() call, which fills the places in a single pass: an element called
    // "Lamp" gives "visual element 'Lamp' on state indicator", and a name that itself contains
    // "%2" stays intact.
    return QCoreApplication::translate("HLVisLedIndicatorConfigWidget", "visual element '%1' %2 state indicator")
        .arg(elementName(), m_on ? QCoreApplication::translate("HLVisLedIndicatorConfigWidget", "on")
                                 : QCoreApplication::translate("HLVisLedIndicatorConfigWidget", "off"));
}

// HLVisLedIndicatorConfigWidget

HLVisLedIndicatorConfigWidget::HLVisLedIndicatorConfigWidget(QWidget *parent, HLVisLedIndicatorConfig *config,
                                                             bool editEnabled)
    : HLDataviewVisualElementConfigWidget(parent, config, editEnabled)
    , m_tabs(new QTabWidget(this))
    , m_execChannel(
          this, QStringLiteral("viselem_led_chref_"),
          [](Config &c, AcqError &) -> HLConfigInput * { return c.input(); },
          [](Editor &e) { return e.showEditor(e.channelEditor()); })
    , m_execDataView(
          this, QStringLiteral("viselem_led_datapt_view_"), [](Config &c, AcqError &) { return c.dataDisplay(); },
          [](Editor &e) { return e.showEditor(e.dataViewEditor()); })
    , m_execOn(this, true)
    , m_execOff(this, false)
{
    // The hosts were constructed before the sub-editors existed. Their view lambdas therefore go
    // through accessors such as channelEditor(), which read the pointers at call time, and must
    // not run until this body has set them.
    setObjectName(QStringLiteral("HLVisLedIndicatorConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);

    m_general = new QWidget(m_tabs);
    m_general->setObjectName(QStringLiteral("tabGen"));
    auto *gen = new QVBoxLayout(m_general);
    auto *genForm = new QFormLayout();
    m_channelLabel = new QLabel(m_general);
    m_channel = new HLInputSingleChRefConfigWidget(m_general);
    m_channel->setObjectName(QStringLiteral("channel"));
    genForm->addRow(m_channelLabel, m_channel);
    gen->addLayout(genForm);
    m_dataViewBox = new QGroupBox(m_general);
    m_dataViewBox->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QVBoxLayout(m_dataViewBox);
    m_dataView = new HLTimeDataPointViewConfigWidget(m_dataViewBox);
    m_dataView->setObjectName(QStringLiteral("dataView"));
    boxLayout->addWidget(m_dataView);
    gen->addWidget(m_dataViewBox);
    gen->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Tabs are addressed by Page value, so this page has to be added first (GeneralPage is 0) and
    // the appearance page second (AppearancePage is 1). The titles stay empty until
    // retranslateUi().
    m_tabs->addTab(m_general, QString());

    m_appear = new QWidget(m_tabs);
    m_appear->setObjectName(QStringLiteral("tabAppear"));
    auto *appear = new QVBoxLayout(m_appear);
    auto *appearForm = new QFormLayout();
    m_onLabel = new QLabel(m_appear);
    m_onColor = new HLColorGradientConfigWidget(m_appear);
    m_onColor->setObjectName(QStringLiteral("onColor"));
    appearForm->addRow(m_onLabel, m_onColor);
    m_offLabel = new QLabel(m_appear);
    m_offColor = new HLColorGradientConfigWidget(m_appear);
    m_offColor->setObjectName(QStringLiteral("offColor"));
    appearForm->addRow(m_offLabel, m_offColor);
    appear->addLayout(appearForm);
    appear->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_tabs->addTab(m_appear, QString());

    // The channel editor takes its configuration through setInputConfig(), so it is given its
    // value and its host in two steps here, where the other three are bound by their host's
    // init().
    m_channel->setInputConfig(m_execChannel.subConfig(), editEnabled);
    m_channel->setEditHost(&m_execChannel);
    m_execDataView.init(m_dataView, editEnabled);
    m_execOn.init(m_onColor, editEnabled);
    m_execOff.init(m_offColor, editEnabled);
    retranslateUi();
}

HLVisLedIndicatorConfigWidget::~HLVisLedIndicatorConfigWidget() = default;

QWidget *HLVisLedIndicatorConfigWidget::showEditor(QWidget *editor)
{
    // Anything but the two gradient editors counts as being on "General", so a sub-editor added to
    // "Appearance" must be added to this test. The page is switched before the focus is set
    // because a widget on a hidden page cannot take the focus at once. The editor must not be
    // null.
    m_tabs->setCurrentIndex(editor == m_onColor || editor == m_offColor ? AppearancePage : GeneralPage);
    editor->setFocus(Qt::OtherFocusReason);
    return editor;
}

void HLVisLedIndicatorConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisLedIndicatorConfigWidget"));
    HLUiStateHelpers::saveTabIndex(m_tabs, settings, HLUiStateKeys::pageNum());
}

void HLVisLedIndicatorConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisLedIndicatorConfigWidget"));
    // Group and key have to match those in saveUiState(), or the stored page is not found. What is
    // stored is an index, so reordering the pages would change which tab an earlier value brings
    // back.
    HLUiStateHelpers::restoreTabIndex(m_tabs, settings, HLUiStateKeys::pageNum(), 0);
}

void HLVisLedIndicatorConfigWidget::retranslateUi()
{
    m_tabs->setTabText(GeneralPage, tr("General"));
    m_tabs->setTabText(AppearancePage, tr("Appearance"));
    m_channelLabel->setText(tr("Channel"));
    m_dataViewBox->setTitle(tr("Data View Mode"));
    m_onLabel->setText(tr("On Color"));
    m_offLabel->setText(tr("Off Color"));
}
