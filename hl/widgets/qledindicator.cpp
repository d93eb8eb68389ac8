/*
 * Paints a round LED as nested gradient discs and runs its blink as a timer sequence. blink()
 * checks the button and starts a timer; blinkOff() then runs twice, first to uncheck it, then to
 * end the blink and start a queued one. A blink therefore ends with the LED off, even if it was on
 * before.
 */
#include "hl/widgets/qledindicator.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <algorithm>

QLedIndicator::QLedIndicator(QWidget *parent, int size)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setMinimumSize(size, size);
    setMaximumHeight(size);
}

void QLedIndicator::blink()
{
    if (m_blinking) {
        m_blinkPending = true;
        return;
    }
    m_blinking = true;
    setChecked(true);
    QTimer::singleShot(m_blinkInterval, this, &QLedIndicator::blinkOff);
}

void QLedIndicator::blinkOff()
{
    // Still checked means the on phase has just ended. At 200 ms the LED goes off at 200 and a
    // queued blink starts at 400.
    if (isChecked()) {
        setChecked(false);
        QTimer::singleShot(m_blinkInterval, this, &QLedIndicator::blinkOff);
        return;
    }
    m_blinking = false;
    if (m_blinkPending) {
        m_blinkPending = false;
        blink();
    }
}

void QLedIndicator::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    update();
}

void QLedIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.translate(width() / 2.0, height() / 2.0);
    // The shorter side becomes 1000 units: at 20 pixels the scale is 0.02, so radius 500 covers 10
    // pixels.
    const double scale = std::min(width(), height()) / 1000.0;
    p.scale(scale, scale);

    QRadialGradient outer(QPointF(-500, -500), 1500, QPointF(0, 0));
    outer.setColorAt(0, QColor(224, 224, 224));
    outer.setColorAt(1, QColor(28, 28, 28));
    p.setBrush(outer);
    p.drawEllipse(QPointF(0, 0), 500, 500);

    // Moving the centre to the opposite corner reverses the shading of the middle ring.
    outer.setCenter(500, 500);
    p.setBrush(outer);
    p.drawEllipse(QPointF(0, 0), 450, 450);

    if (isChecked()) {
        QRadialGradient on(QPointF(-500, -500), 1500, QPointF(0, 0));
        on.setColorAt(0, m_onColor1);
        on.setColorAt(1, m_onColor2);
        p.setBrush(on);
    } else {
        QRadialGradient off(QPointF(500, 500), 1500, QPointF(0, 0));
        off.setColorAt(0, m_offColor1);
        off.setColorAt(1, m_offColor2);
        p.setBrush(off);
    }
    p.drawEllipse(QPointF(0, 0), 400, 400);
}
