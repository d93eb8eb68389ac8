/*
 * Lets the user edit a spectrum graph's run-time axis scales and decibel scale in a modal dialog.
 * The inner widget copies the settings it is given and binds three editors to the parts of that
 * copy, so the caller's settings stay as they were until it takes the edited ones over after
 * acceptance. The dialog adds the buttons around it and carries its size from one use to the next
 * through the stored user interface state.
 */
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfigdialog.h"

#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphvaluedbscaleconfigwidget.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Shared by the constructor and the destructor: both must name the same group, or a saved size
// would not be found again.
QString dialogGroup()
{
    return QStringLiteral("HLSpectrumGraphExecConfigDialog");
}
} // namespace

// HLSpectrumGraphExecConfigWidget

HLSpectrumGraphExecConfigWidget::HLSpectrumGraphExecConfigWidget(QWidget *parent,
                                                                 const HLSpectrumGraphExecConfig &settings)
    : HLBaseWidget(parent)
    , m_settings(settings)
    , m_freqHost([this] { return m_settings.freqAxis.scale.get(); })
    , m_valueHost([this] { return m_settings.valueAxis.scale.get(); })
    , m_dbHost([this] { return m_settings.valueAxis.dbScale.get(); })
{
    // The three hosts above look up their part of m_settings at each call instead of keeping a
    // pointer. They capture this, so they depend on this widget and its copy of the settings, not
    // on the constructor's argument.
    setObjectName(QStringLiteral("HLSpectrumGraphExecConfigWidget"));
    resize(309, 332);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_freqGroup = new QGroupBox(this);
    m_freqGroup->setObjectName(QStringLiteral("freqAxisGroup"));
    auto *freqLayout = new QVBoxLayout(m_freqGroup);
    m_freqScale = new HLGraphAxisScaleConfigWidget(m_freqGroup);
    m_freqScale->setObjectName(QStringLiteral("freqAxisScale"));
    freqLayout->addWidget(m_freqScale);
    layout->addWidget(m_freqGroup);
    m_valueGroup = new QGroupBox(this);
    m_valueGroup->setObjectName(QStringLiteral("valueAxisGroup"));
    auto *valueLayout = new QVBoxLayout(m_valueGroup);
    m_valueScale = new HLGraphAxisScaleConfigWidget(m_valueGroup);
    m_valueScale->setObjectName(QStringLiteral("valueAxisScale"));
    valueLayout->addWidget(m_valueScale);
    // Nested in the value axis group, because the decibel settings belong to that axis and not to
    // the frequency axis.
    m_dbGroup = new QGroupBox(m_valueGroup);
    m_dbGroup->setObjectName(QStringLiteral("groupBox"));
    auto *dbLayout = new QVBoxLayout(m_dbGroup);
    m_dbScale = new HLSpectrumGraphValueDbScaleConfigWidget(m_dbGroup);
    m_dbScale->setObjectName(QStringLiteral("valueAxisDbScale"));
    dbLayout->addWidget(m_dbScale);
    valueLayout->addWidget(m_dbGroup);
    layout->addWidget(m_valueGroup);
    // Needs the three group boxes to exist, as it sets their titles without a check. Called from a
    // constructor, it runs this class's version even if a subclass overrides it.
    retranslateUi();
    // Each editor gets the very object its host returns, so both work on the same part of
    // m_settings.
    m_freqScale->init(m_settings.freqAxis.scale.get(), true);
    m_valueScale->init(m_settings.valueAxis.scale.get(), true);
    m_dbScale->setConfig(m_settings.valueAxis.dbScale.get(), true);
    m_freqScale->setSubOpExecutor(&m_freqHost);
    m_valueScale->setSubOpExecutor(&m_valueHost);
    m_dbScale->setEditHost(&m_dbHost);
}

HLSpectrumGraphExecConfigWidget::~HLSpectrumGraphExecConfigWidget() = default;

void HLSpectrumGraphExecConfigWidget::retranslateUi()
{
    m_freqGroup->setTitle(tr("Frequency Axis"));
    m_valueGroup->setTitle(tr("Value Axis"));
    m_dbGroup->setTitle(tr("Decibel Scale"));
}

// HLSpectrumGraphExecConfigDialog

HLSpectrumGraphExecConfigDialog::HLSpectrumGraphExecConfigDialog(QWidget *parent,
                                                                 const HLSpectrumGraphExecConfig &settings)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("HLSpectrumGraphExecConfigDialog"));
    resize(457, 328);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_widget = new HLSpectrumGraphExecConfigWidget(this, settings);
    m_widget->setObjectName(QStringLiteral("configWidget"));
    layout->addWidget(m_widget);
    // Takes up spare height between the settings and the buttons, which keeps the buttons at the
    // bottom edge.
    layout->addItem(new QSpacerItem(20, 286, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttons = new QDialogButtonBox(this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setOrientation(Qt::Horizontal);
    m_buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(m_buttons);
    // OK ends exec() with Accepted, the one result on which changeConfig applies the settings.
    // Cancel ends it with Rejected, and the edited copy is dropped with the dialog.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &HLSpectrumGraphExecConfigDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &HLSpectrumGraphExecConfigDialog::reject);
    retranslateUi();
    // Comes after the resize above, so that the 457 by 328 set there does not overwrite a restored
    // size.
    HLUiStateWidgetSettings state(dialogGroup());
    HLUiStateHelpers::restoreSize(this, state, HLUiStateKeys::dialogSize(), QSize(600, 500));
}

HLSpectrumGraphExecConfigDialog::~HLSpectrumGraphExecConfigDialog()
{
    // Runs after OK and Cancel alike, so a new size is kept even when the settings are discarded.
    // The QWidget base still exists in this body, so the size can be read.
    HLUiStateWidgetSettings state(dialogGroup());
    HLUiStateHelpers::saveSize(this, state, HLUiStateKeys::dialogSize());
}

void HLSpectrumGraphExecConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Spectrum Graph Configuration"));
}
