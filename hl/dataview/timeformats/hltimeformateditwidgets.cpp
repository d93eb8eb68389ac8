/*
 * Builds and runs the controls through which a user edits a time as a date and time, as a count of
 * time units or through a relative-time pattern. Each editor is a view of the inherited relTime():
 * updateUi() writes that time into the child control, and a user's change is converted back and
 * handed to setRelTime(). The date and count editors ignore changes made while isUpdating() is
 * true, so a refresh is not taken for input. The date editor also needs a time resolver in both
 * directions, and refreshes when the resolver's start time changes.
 */
#include "hl/dataview/timeformats/hltimeformateditwidgets.h"

#include "acq/core/acqunits.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/dataview/timeformats/hltimeformatrelativetimechangevaluedialog.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The count an intervals-count editor takes until its owner gives it a maximum time.
constexpr double initialMaxCount = 999999;
} // namespace

HLTimeFormatAbsDateTimeEditWidget::HLTimeFormatAbsDateTimeEditWidget(QWidget *parent,
                                                                     const HLTimeFormatAbsDateTime *format)
    : HLTimeFormatSpecEditWidget(parent, format)
{
    setObjectName(QStringLiteral("HLTimeFormatAbsDateTimeEditWidget"));
    resize(140, 32);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QDateTimeEdit(this);
    m_edit->setObjectName(QStringLiteral("dateTimeEdit"));
    m_edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (format)
        m_edit->setDisplayFormat(format->standardFormat().dateTimeFormat());
    layout->addWidget(m_edit);
    // Connected after the display format is set, so nothing done during set-up can reach
    // setRelTime().
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, &HLTimeFormatAbsDateTimeEditWidget::onDateTimeEdited);
    // onTimeResolverChanged() covers later changes; a resolver already present has to be picked up
    // here.
    followResolver(timeResolver());
    applyReadOnly();
}

HLTimeFormatAbsDateTimeEditWidget::~HLTimeFormatAbsDateTimeEditWidget()
{
    // QObject would drop this connection only in its own destructor, when this class's part is
    // already gone; a signal in between would run uiUpdate() without this updateUi().
    disconnect(m_startConnection);
}

void HLTimeFormatAbsDateTimeEditWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    applyReadOnly();
}

// The limit is ignored: the edit keeps its own date range.
void HLTimeFormatAbsDateTimeEditWidget::setMaxTime(HLRelTime) {}

void HLTimeFormatAbsDateTimeEditWidget::updateUi()
{
    HLTimeResolver *resolver = timeResolver();
    // An invalid time leaves the last shown date in place.
    if (resolver && relTime().isValid())
        m_edit->setDateTime(resolver->dateTimeOf(relTime(), resolveAfterMode()));
}

void HLTimeFormatAbsDateTimeEditWidget::onTimeResolverChanged(HLTimeResolver *resolver)
{
    uiUpdate();
    applyReadOnly();
    followResolver(resolver);
}

void HLTimeFormatAbsDateTimeEditWidget::applyReadOnly()
{
    // The owner's wish stays in m_readOnly, apart from the missing resolver, so it holds again
    // once a resolver arrives.
    m_edit->setReadOnly(m_readOnly || !timeResolver());
}

void HLTimeFormatAbsDateTimeEditWidget::followResolver(HLTimeResolver *resolver)
{
    // The old connection goes first, or a replaced resolver would go on refreshing this editor.
    // With no connection yet, this does nothing.
    disconnect(m_startConnection);
    if (resolver)
        m_startConnection = connect(resolver, &HLTimeResolver::startTimeChanged, this, &HLTimeFormatSpecEditWidget::uiUpdate);
}

void HLTimeFormatAbsDateTimeEditWidget::onDateTimeEdited(const QDateTime &dateTime)
{
    if (isUpdating())
        return;
    if (HLTimeResolver *resolver = timeResolver())
        setRelTime(resolver->execTimeOf(dateTime));
}

HLTimeFormatIntervalsCountEditWidget::HLTimeFormatIntervalsCountEditWidget(QWidget *parent,
                                                                           const HLTimeFormatIntervalsCount *format)
    : HLTimeFormatSpecEditWidget(parent, format)
    , m_unit(format ? format->timeUnit() : Acq::Units::Time::s())
{
    setObjectName(QStringLiteral("HLTimeFormatIntervalsCountEditWidget"));
    resize(120, 32);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new HLUnitValueEdit(this);
    m_edit->setObjectName(QStringLiteral("timeEdit"));
    // The value is reported when typing ends, not at each key, so a half-typed count never becomes
    // the time.
    m_edit->setKeyboardTracking(false);
    m_edit->setDecimals(3);
    m_edit->setMaximum(initialMaxCount);
    m_edit->setUnit(m_unit);
    // The edit keeps the width of the largest count from the start: sized by a maximum that follows the data's
    // end, it would widen at each new digit and a window too narrow for it would grow in the middle of a run.
    m_edit->setMinimumWidth(m_edit->minimumSizeHint().width());
    layout->addWidget(m_edit);
    connect(m_edit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &HLTimeFormatIntervalsCountEditWidget::onValueEdited);
}

HLTimeFormatIntervalsCountEditWidget::~HLTimeFormatIntervalsCountEditWidget() = default;

double HLTimeFormatIntervalsCountEditWidget::unitTicks() const
{
    // The multiplier is the unit's length in seconds, so this is the number of HLRelTime ticks in
    // one unit; counts are ticks divided by it.
    return m_unit.multiplier() * double(HLRelTime::fractInSec);
}

void HLTimeFormatIntervalsCountEditWidget::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void HLTimeFormatIntervalsCountEditWidget::setMaxTime(HLRelTime time)
{
    // With a unit of 60 seconds, a maximum time of 90 s becomes a count of 1.5.
    if (time.fractCnt() >= 0)
        m_edit->setMaximum(double(time.fractCnt()) / unitTicks());
}

HLRelTime HLTimeFormatIntervalsCountEditWidget::initialMaxTime() const
{
    // The time matching the constructor's maximum count: for a unit of 60 seconds, 999999 units
    // are 59999940 s.
    return HLRelTime::fromScaledSecs(initialMaxCount, m_unit.multiplier());
}

void HLTimeFormatIntervalsCountEditWidget::updateUi()
{
    if (relTime().isValid())
        m_edit->setValue(double(relTime().fractCnt()) / unitTicks());
}

void HLTimeFormatIntervalsCountEditWidget::onValueEdited(double value)
{
    // Showing a time rounds it to 3 decimals. Without this check, 1.23456 s shown as 1.235 would
    // be written back and the exact time lost.
    if (isUpdating())
        return;
    setRelTime(HLRelTime::fromScaledSecs(value, m_unit.multiplier()));
}

HLTimeFormatRelativeTimeEditWidget::HLTimeFormatRelativeTimeEditWidget(QWidget *parent,
                                                                       const HLTimeFormatRelativeTime *format)
    : HLTimeFormatSpecEditWidget(parent, format)
{
    // Without a format the default-constructed pattern stays in use.
    if (format)
        m_parsed = format->parsedFormat();
    setObjectName(QStringLiteral("HLTimeFormatRelativeTimeEditWidget"));
    resize(165, 34);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QLineEdit(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setReadOnly(true);
    // The line edit receives the double click itself, so eventFilter() has to catch it there.
    m_view->installEventFilter(this);
    layout->addWidget(m_view);
    m_action = new QAction(QIcon(QStringLiteral(":/hlicons/dots.png")), QString(), this);
    m_action->setObjectName(QStringLiteral("actionChangeValue"));
    m_view->addAction(m_action, QLineEdit::TrailingPosition);
    // The double click takes the same path as the button: signal, action, changeValue(). A
    // disabled action does not trigger, which closes this path when read-only.
    connect(this, &HLTimeFormatRelativeTimeEditWidget::startChangeRequest, m_action, &QAction::trigger);
    connect(m_action, &QAction::triggered, this, &HLTimeFormatRelativeTimeEditWidget::changeValue);
    retranslateUi();
}

HLTimeFormatRelativeTimeEditWidget::~HLTimeFormatRelativeTimeEditWidget() = default;

void HLTimeFormatRelativeTimeEditWidget::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_action->setEnabled(!readOnly);
}

void HLTimeFormatRelativeTimeEditWidget::setMaxTime(HLRelTime time)
{
    m_maxTime = time;
}

void HLTimeFormatRelativeTimeEditWidget::retranslateUi()
{
    m_action->setText(tr("Change value"));
}

void HLTimeFormatRelativeTimeEditWidget::changeValue()
{
    // A public slot can be called without the action, so the action's disabled state is not
    // enough.
    if (m_readOnly)
        return;
    HLTimeFormatRelativeTimeChangeValueDialog dialog(this, m_parsed, relTime(), m_maxTime);
    if (dialog.exec() == QDialog::Accepted)
        setRelTime(dialog.value());
}

void HLTimeFormatRelativeTimeEditWidget::updateUi()
{
    // An invalid time empties the view, where the other two editors keep their last value.
    m_view->setText(relTime().isValid() ? m_parsed.format(relTime()) : QString());
}

bool HLTimeFormatRelativeTimeEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::MouseButtonDblClick && !m_readOnly) {
        emit startChangeRequest();
        // Consumed, so the line edit does not also select the word under the cursor.
        return true;
    }
    return HLTimeFormatSpecEditWidget::eventFilter(watched, event);
}
