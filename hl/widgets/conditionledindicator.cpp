/*
 * Drives an LED from a condition number and reports right clicks as context menu requests. The
 * number picks a colour pair or switches the LED off, while clicks on the LED are seen through an
 * event filter and clicks beside it through the widget's own handler.
 */
#include "hl/widgets/conditionledindicator.h"

#include "hl/widgets/qledindicator.h"

#include <QHBoxLayout>
#include <QMouseEvent>

ConditionLedIndicator::ConditionLedIndicator(QWidget *parent)
    : QWidget(parent)
    , m_led(new QLedIndicator(this, 22))
    , m_layout(new QHBoxLayout(this))
{
    // The LED is display only: disabled, it cannot be toggled by a click.
    m_led->setEnabled(false);
    m_led->installEventFilter(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_layout->addWidget(m_led);
    setConditionState(4);
}

void ConditionLedIndicator::setConditionState(int state)
{
    m_state = state;
    static const struct
    {
        QColor c1, c2;
    } colors[] = {{QColor(0, 255, 0), QColor(0, 192, 0)},
                  {QColor(255, 0, 0), QColor(192, 0, 0)},
                  {QColor(255, 255, 0), QColor(192, 192, 0)},
                  {QColor(0, 0, 255), QColor(0, 0, 192)}};
    // The range check guards the table index: 1 lights red, while 4 or -1 only unchecks the LED.
    // m_state keeps the number as given.
    if (state >= 0 && state <= 3) {
        m_led->setOnColor1(colors[state].c1);
        m_led->setOnColor2(colors[state].c2);
        m_led->setChecked(true);
    } else {
        m_led->setChecked(false);
    }
    m_led->update();
}

void ConditionLedIndicator::setLedAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(alignment);
}

bool ConditionLedIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_led && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            emit customContextMenuRequested(mapFromGlobal(mouse->globalPos()));
    }
    return QWidget::eventFilter(watched, event);
}

void ConditionLedIndicator::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit customContextMenuRequested(event->pos());
    QWidget::mousePressEvent(event);
}
