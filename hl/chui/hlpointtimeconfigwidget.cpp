/*
 * Edits a parameter that counts either in points or in time, with a mode box choosing which of two
 * stacked pages shows. The slot of each control compares its value with the parameter and passes a
 * real difference to change, which submits a before and after pair to the executor or, without
 * one, sets the parameter directly. uiUpdate then copies the parameter back into the controls,
 * with m_updating set so that the signals this raises are not taken for edits. Edits have an
 * effect only after setParam has bound a parameter with edit rights.
 */
#include "hl/chui/hlpointtimeconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStackedWidget>

#include <cmath>

namespace {
constexpr int pointsMin = 1;
constexpr int pointsMax = HLConfigPointTimeParam::maxPoints;
constexpr double timeMaxSecs = 1000.0;

// The nearest tick: a time typed again as shown must give the ticks it was shown from.
HLRelTime timeFromSecs(double secs)
{
    // Plain truncation would lose a tick whenever the product lands just below a whole number:
    // 2.9999999 would give 2, where rounding gives 3.
    return HLRelTime(std::llround(secs * double(HLRelTime::fractInSec)));
}
} // namespace

// HLConfigPointTimeParamChange

HLConfigPointTimeParamChange::HLConfigPointTimeParamChange(const HLConfigPointTimeParam &before,
                                                           const HLConfigPointTimeParam &after)
    : m_before(std::make_unique<HLConfigPointTimeParam>(before))
    , m_after(std::make_unique<HLConfigPointTimeParam>(after))
{}

HLConfigPointTimeParamChange::~HLConfigPointTimeParamChange() = default;

// HLPointTimeConfigWidget

HLPointTimeConfigWidget::HLPointTimeConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLPointTimeConfigWidget"));
    resize(205, 27);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWindowTitle(QString());
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_mode = new HLComboBox(this);
    m_mode->setObjectName(QStringLiteral("mode"));
    // The item data tells whether the mode is points, and uiUpdate relies on this order: index 0
    // is time, index 1 is points. The texts stay empty until retranslateUi sets them.
    m_mode->addItem(QString(), false);
    m_mode->addItem(QString(), true);
    layout->addWidget(m_mode);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_pointsPage = new QWidget(m_stack);
    m_pointsPage->setObjectName(QStringLiteral("pointsPage"));
    m_pointsPage->setMaximumWidth(200);
    auto *pointsLayout = new QHBoxLayout(m_pointsPage);
    pointsLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    pointsLayout->setSpacing(0);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    m_points = new HLSpinBox(m_pointsPage);
    m_points->setObjectName(QStringLiteral("points"));
    m_points->setRange(pointsMin, pointsMax);
    // One change per value entered, not one per key.
    m_points->setKeyboardTracking(false);
    pointsLayout->addWidget(m_points);
    pointsLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_stack->addWidget(m_pointsPage);

    m_timePage = new QWidget(m_stack);
    m_timePage->setObjectName(QStringLiteral("timePage"));
    auto *timeLayout = new QHBoxLayout(m_timePage);
    timeLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    timeLayout->setContentsMargins(0, 0, 0, 0);
    m_time = new HLMultiUnitValueEdit(m_timePage);
    m_time->setObjectName(QStringLiteral("time"));
    timeLayout->addWidget(m_time);
    m_stack->addWidget(m_timePage);
    m_stack->setCurrentWidget(m_pointsPage);
    layout->addWidget(m_stack);

    retranslateUi();
    // Stays connected for the widget's whole life, unlike the edit slots that setParam connects
    // and disconnects, so the page follows the mode without edit rights too.
    connect(m_mode, &HLComboBox::currentItemChanged, this, &HLPointTimeConfigWidget::modeUpdate);
}

HLPointTimeConfigWidget::~HLPointTimeConfigWidget() = default;

void HLPointTimeConfigWidget::retranslateUi()
{
    m_mode->setItemText(0, tr("Time"));
    m_mode->setItemText(1, tr("Points"));
    // The number boxes take the locale of the current translation, so their number format changes
    // along with the texts.
    const QLocale locale = QTranslationSwitch::instance()->locale();
    m_points->setLocale(locale);
    m_time->valueBox()->setLocale(locale);
}

void HLPointTimeConfigWidget::setParam(HLConfigPointTimeParam *param, HLConfigPointTimeParamChangeOpExecutor *executor,
                                       bool editEnabled)
{
    // Changes of the previous parameter must no longer refresh the controls; when the same
    // parameter is bound again, this also keeps uiUpdate from being connected twice.
    if (m_param)
        disconnect(m_param, nullptr, this, nullptr);
    // The edit slots come off before the units, the maximum and the values are set, so that
    // filling the controls for the new parameter cannot count as an edit. It also prevents double
    // connections on the next binding.
    disconnect(m_mode, &HLComboBox::currentItemChanged, this, &HLPointTimeConfigWidget::setMode);
    disconnect(m_points, &HLSpinBox::currentNumberChanged, this, &HLPointTimeConfigWidget::setPoints);
    disconnect(m_time, &HLMultiUnitValueEdit::valueChangedFromUi, this, &HLPointTimeConfigWidget::setTime);
    disconnect(m_time, &HLMultiUnitValueEdit::unitChanged, this, &HLPointTimeConfigWidget::setTimeUnits);
    m_param = param;
    m_executor = executor;
    m_time->setUnits(param ? param->root() : nullptr, &Acq::Units::Time::s(),
                     {&Acq::Units::Time::s(), &Acq::Units::Time::ms(), &Acq::Units::Time::us()},
                     &HLConfigPointTimeParam::defaultTimeUnit());
    // The limit is in seconds, as are the values uiUpdate sets and setTime reads, whichever unit
    // is shown.
    m_time->setMaximum(timeMaxSecs);
    if (m_param)
        connect(m_param, &HLStoredObject::modified, this, &HLPointTimeConfigWidget::uiUpdate);
    uiUpdate();

    m_mode->setEnabled(editEnabled);
    m_points->setReadOnly(!editEnabled);
    m_time->setReadOnly(!editEnabled);
    m_time->setUnitReadOnly(!editEnabled);
    if (!editEnabled)
        return;
    // Connected last, when the controls already show the parameter; a binding without edit rights
    // returns above and leaves them unconnected.
    connect(m_mode, &HLComboBox::currentItemChanged, this, &HLPointTimeConfigWidget::setMode);
    connect(m_points, &HLSpinBox::currentNumberChanged, this, &HLPointTimeConfigWidget::setPoints);
    connect(m_time, &HLMultiUnitValueEdit::valueChangedFromUi, this, &HLPointTimeConfigWidget::setTime);
    connect(m_time, &HLMultiUnitValueEdit::unitChanged, this, &HLPointTimeConfigWidget::setTimeUnits);
}

void HLPointTimeConfigWidget::uiUpdate()
{
    if (m_updating || !m_param)
        return;
    // Filling one control can raise its signal while the others still hold old values. Until the
    // flag is cleared, the edit slots and a nested uiUpdate return at once.
    m_updating = true;
    m_mode->setCurrentIndex(m_param->isPointsMode() ? 1 : 0);
    m_points->setValue(m_param->points());
    m_time->setUnit(m_param->timeUnit());
    m_time->setValue(m_param->time().toSecs());
    // Called directly because the mode box may not signal: it starts at index 0, time, while the
    // stack starts on the points page, so a first parameter in time mode changes no index.
    modeUpdate();
    m_updating = false;
}

void HLPointTimeConfigWidget::modeUpdate()
{
    m_stack->setCurrentWidget(m_mode->currentData().toBool() ? m_pointsPage : m_timePage);
}

template <class Apply> void HLPointTimeConfigWidget::change(Apply apply)
{
    // With an executor the edit is applied to a copy, and the bound parameter stays untouched here
    // so that it can serve as the before side of the change.
    if (m_executor) {
        HLConfigPointTimeParam after(*m_param);
        apply(after);
        m_executor->execChange(HLConfigPointTimeParamChange(*m_param, after));
    } else {
        apply(*m_param);
    }
    // A refused change leaves the controls on the parameter's values.
    uiUpdate();
}

void HLPointTimeConfigWidget::setMode()
{
    if (m_updating || !m_param)
        return;
    const bool pointsMode = m_mode->currentData().toBool();
    // A mode that is already set submits nothing, so no change is made with equal sides.
    if (pointsMode == m_param->isPointsMode())
        return;
    change([pointsMode](HLConfigPointTimeParam &p) { p.setCfgPointsMode(pointsMode); });
}

void HLPointTimeConfigWidget::setPoints()
{
    if (m_updating || !m_param)
        return;
    const int points = m_points->value();
    if (points == m_param->points())
        return;
    change([points](HLConfigPointTimeParam &p) { p.setCfgPoints(points); });
}

void HLPointTimeConfigWidget::setTime()
{
    if (m_updating || !m_param)
        return;
    const HLRelTime time = timeFromSecs(m_time->value());
    // Compared in ticks, not as floating-point seconds: 1 ms entered again as 1000 us comes to the
    // same tick count and makes no change.
    if (time.fractCnt() == m_param->time().fractCnt())
        return;
    change([time](HLConfigPointTimeParam &p) { p.setCfgTime(time); });
}

void HLPointTimeConfigWidget::setTimeUnits()
{
    if (m_updating || !m_param || !m_time->unit())
        return;
    const Acq::Unit *unit = m_time->unit();
    // Units are compared by address, which works as long as the edit and the parameter refer to
    // the same shared unit objects, such as those setParam offers.
    if (unit == &m_param->timeUnit())
        return;
    change([unit](HLConfigPointTimeParam &p) { p.setCfgTimeUnit(*unit); });
}
