/*
 * Edits the general settings of a spectral frequency module: the harmonic count and the optional
 * high and low limits of the peak frequency band. A new count goes through setHarmCount into an
 * operation object that carries its own description, apply and record functions, while each limit
 * editor submits through a host of its own made by limitHost. The module is bound once by
 * setModuleConfig, which also restores the limit editors' UI state; the destructor saves that
 * state again.
 */
#include "hl/chui/modules/hlprocchmodulespectralfreqgenconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/hlgroupframe.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

#include <algorithm>

namespace {
// Typing a count above the maximum gives the maximum rather than refusing the last digit.
class HLHarmCountSpinBox final : public HLSpinBox
{
public:
    using HLSpinBox::HLSpinBox;

    // With a maximum of 50, for example, typing 500 rewrites the text to 50 and pulls a cursor at
    // 3 back to 2. Parsing as a 64-bit number lets entries too large for an int be capped too.
    // Text that is no number is left to the base class.
    QValidator::State validate(QString &input, int &pos) const override
    {
        bool ok = false;
        const qlonglong typed = input.trimmed().toLongLong(&ok);
        if (ok && typed > maximum()) {
            input = QString::number(maximum());
            pos = std::min(pos, int(input.size()));
            return QValidator::Acceptable;
        }
        return HLSpinBox::validate(input, pos);
    }
};

QString uiStateGroup()
{
    return QStringLiteral("HLProcChModuleSpectralFreqGenConfigWidget");
}
// Separate keys let the two limit editors keep their state independently.
QString keyHigh()
{
    return QStringLiteral("FreqLimUnitHigh");
}
QString keyLow()
{
    return QStringLiteral("FreqLimUnitLow");
}
} // namespace

// HLProcChModuleSpectralFreqHarmCntChangeOp

HLProcChModuleSpectralFreqHarmCntChangeOp::HLProcChModuleSpectralFreqHarmCntChangeOp(
    const HLProcChModuleSpectralFreqConfig &config, int count)
{
    const int oldCount = config.harmonicCount();
    // The count is limited before it is described, applied or compared. A request above the
    // maximum therefore counts as no change when the maximum is already set, and a negative one
    // becomes 0.
    const int newCount = std::clamp(count, 0, HLProcChModuleSpectralFreqConfig::maxHarmonicCount());
    key = QStringLiteral("harms_cnt");
    describe = [oldCount, newCount](const QString &name, const std::any &) {
        return HLProcChModuleSpectralFreqGenConfigWidget::tr(
                   "Change process module '%1' analyzable harmonics count from %2 to %3")
            .arg(name, QString::number(oldCount), QString::number(newCount));
    };
    // Captures only the number and gets the module as an argument, so the operation does not
    // depend on the config object it was built from.
    apply = [newCount](HLProcChModuleSpectralFreqConfig &module, AcqError &) { module.setHarmonicCount(newCount); };
    // Returns a saving and a loading function for this one value. Both hold the module by
    // reference and must not outlive it. A state without "count" loads as 0, the default of toInt.
    record = [](HLProcChModuleSpectralFreqConfig &module, AcqError &) {
        const QString k = QStringLiteral("count");
        return HLEmbeddedPart([&module, k](QJsonObject &state) { state.insert(k, module.harmonicCount()); },
                              [&module, k](const QJsonObject &state, AcqError &) {
                                  module.setHarmonicCount(state.value(k).toInt());
                              });
    };
    // The cast expects the host to pass the general section itself, not the editor around it.
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLProcChModuleSpectralFreqGenConfigWidget &>(widget).harmCountBox()->setFocus(
            Qt::OtherFocusReason);
    };
    changes = oldCount != newCount;
}

namespace {
// Makes the host for either limit. The flag is captured by value and picks the text, the edited
// value and the widget to show, so these three stay on the same side; the differing prefixes keep
// the edits of the two limits apart.
HLProcChModuleSpectralFreqConfigOpFreqLimit limitHost(HLProcChModuleSpectralFreqGenConfigWidget *owner, bool high)
{
    return HLProcChModuleSpectralFreqConfigOpFreqLimit(
        owner, high ? QStringLiteral("peak_freq_limit_high_") : QStringLiteral("peak_freq_limit_low_"),
        [high](const QString &parentName) {
            const QString module =
                QCoreApplication::translate("HLProcessChannelModuleParamWidget", "process module '%1'");
            // For a module named Pump and the high limit this gives "process module 'Pump' peak
            // frequency band high limit". The inner text is filled first, and the two-argument
            // arg() then replaces both markers in one pass, so a "%2" within a module name stays
            // as it is.
            return HLProcChModuleSpectralFreqGenConfigWidget::tr("%1 peak frequency band %2 limit")
                .arg(module.arg(parentName), high ? HLProcChModuleSpectralFreqGenConfigWidget::tr("high")
                                                  : HLProcChModuleSpectralFreqGenConfigWidget::tr("low"));
        },
        [high](HLProcChModuleSpectralFreqConfig &module, AcqError &) {
            return high ? module.highLimit() : module.lowLimit();
        },
        [high](QWidget &w) -> QWidget * {
            auto &gen = static_cast<HLProcChModuleSpectralFreqGenConfigWidget &>(w);
            return high ? gen.highFreqWidget() : gen.lowFreqWidget();
        });
}
} // namespace

// HLProcChModuleSpectralFreqGenConfigWidget

HLProcChModuleSpectralFreqGenConfigWidget::HLProcChModuleSpectralFreqGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
    , m_highExec(limitHost(this, true))
    , m_lowExec(limitHost(this, false))
{
    // Both limit hosts are created before the limit editors exist; their functions ask for the
    // editors only when called.
    setObjectName(QStringLiteral("HLProcChModuleSpectralFreqGenConfigWidget"));
    resize(400, 126);
    m_group = new QGroupBox(this);
    auto *inner = hlGroupFrame<QHBoxLayout>(this, m_group, "horizontalLayout", "horizontalLayout_2");
    inner->setContentsMargins(6, 6, 6, 6);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));

    m_labelCount = new QLabel(m_group);
    m_labelCount->setObjectName(QStringLiteral("label"));
    auto *countPart = new QWidget(m_group);
    countPart->setObjectName(QStringLiteral("widget"));
    countPart->setMinimumSize(0, 0);
    auto *countLayout = new QHBoxLayout(countPart);
    countLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    countLayout->setContentsMargins(0, 0, 0, 0);
    m_harmCount = new HLHarmCountSpinBox(countPart);
    m_harmCount->setObjectName(QStringLiteral("harmCount"));
    // Without keyboard tracking, typing 25 does not first report 2, so one entry does not become
    // several edits.
    m_harmCount->setKeyboardTracking(false);
    m_harmCount->setMinimum(1);
    m_harmCount->setMaximum(HLProcChModuleSpectralFreqConfig::maxHarmonicCount());
    countLayout->addWidget(m_harmCount);
    countLayout->addItem(new QSpacerItem(94, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_labelCount, countPart);

    m_labelHigh = new QLabel(m_group);
    m_labelHigh->setObjectName(QStringLiteral("label_2"));
    m_highFreq = new HLOptionalValueConfigWidget(m_group);
    m_highFreq->setObjectName(QStringLiteral("highFreq"));
    form->addRow(m_labelHigh, m_highFreq);
    m_labelLow = new QLabel(m_group);
    m_labelLow->setObjectName(QStringLiteral("label_3"));
    m_lowFreq = new HLOptionalValueConfigWidget(m_group);
    m_lowFreq->setObjectName(QStringLiteral("lowFreq"));
    form->addRow(m_labelLow, m_lowFreq);

    inner->addLayout(form);
    inner->addItem(new QSpacerItem(143, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    retranslateUi();
}

HLProcChModuleSpectralFreqGenConfigWidget::~HLProcChModuleSpectralFreqGenConfigWidget()
{
    // An editor that was never bound has not restored its state either, and saving would overwrite
    // the stored one with defaults. The limit editors still exist here, since child widgets are
    // deleted only after this body has run.
    if (!m_bound)
        return;
    HLUiStateWidgetSettings settings(uiStateGroup());
    m_highFreq->valueEdit()->saveUiState(settings.settings(), keyHigh());
    m_lowFreq->valueEdit()->saveUiState(settings.settings(), keyLow());
}

HLProcChModuleSpectralFreqConfig *HLProcChModuleSpectralFreqGenConfigWidget::moduleConfig() const
{
    return qobject_cast<HLProcChModuleSpectralFreqConfig *>(config());
}

void HLProcChModuleSpectralFreqGenConfigWidget::setModuleConfig(HLProcChModuleSpectralFreqConfig *config,
                                                                bool editEnabled)
{
    // A second call is ignored, so the count signal is connected at most once.
    if (!config || m_bound)
        return;
    m_bound = true;
    setConfig(config, editEnabled, false);
    m_harmCount->setMaximum(HLProcChModuleSpectralFreqConfig::maxHarmonicCount());
    const QList<const Acq::Unit *> units = HLProcChModuleSpectralFreqConfig::freqUnits();
    const Acq::Unit *hz = &Acq::Units::Frequency::Hz();
    // Gives both limits the same unit list and hertz, but each its own value and host. The
    // captures by reference are fine because the lambda is used only within this call.
    const auto bindLimit = [&](HLOptionalValueConfigWidget *editor, HLConfigOptionalValue *value,
                               HLProcChModuleSpectralFreqConfigOpFreqLimit *host) {
        editor->setConfig(value, editEnabled);
        editor->setEditHost(host);
        editor->valueEdit()->setUnits(config->root(), hz, units, hz);
    };
    bindLimit(m_highFreq, config->highLimit(), &m_highExec);
    bindLimit(m_lowFreq, config->lowLimit(), &m_lowExec);
    // Without edit rights the signal is not connected at all, and the box still shows the count.
    if (editEnabled)
        connect(m_harmCount, &HLSpinBox::currentNumberChanged, this,
                &HLProcChModuleSpectralFreqGenConfigWidget::setHarmCount);
    else
        m_harmCount->setReadOnly(true);
    uiUpdate();
    // Restored last, once both editors have their values and units.
    HLUiStateWidgetSettings settings(uiStateGroup());
    m_highFreq->valueEdit()->restoreUiState(settings.settings(), keyHigh());
    m_lowFreq->valueEdit()->restoreUiState(settings.settings(), keyLow());
}

void HLProcChModuleSpectralFreqGenConfigWidget::updateFromConfig()
{
    // In an editable section this can trigger setHarmCount. For a count within the box's range the
    // operation then finds old and new equal and is marked as no change.
    if (HLProcChModuleSpectralFreqConfig *cfg = moduleConfig())
        m_harmCount->setValue(cfg->harmonicCount());
}

void HLProcChModuleSpectralFreqGenConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("General module configuration"));
    m_labelCount->setText(tr("Analyzable harmonics count"));
    m_labelHigh->setText(tr("Peak frequency band high limit"));
    m_labelLow->setText(tr("Peak frequency band low limit"));
}

void HLProcChModuleSpectralFreqGenConfigWidget::setHarmCount()
{
    HLProcChModuleSpectralFreqConfig *cfg = moduleConfig();
    if (!modifyAllowed() || !cfg)
        return;
    // The operation reads the old count from the module, so it has to be built before anything
    // changes the module.
    submitEdit(HLProcChModuleSpectralFreqHarmCntChangeOp(*cfg, m_harmCount->value()));
}
