/*
 * Declares an LED button whose lit state is the inherited checked state, with two gradient colours
 * for on and two for off. The blink runs on single-shot timers, so it needs a running event loop.
 */
#ifndef QLEDINDICATOR_H
#define QLEDINDICATOR_H

#include <QAbstractButton>
#include <QColor>

class QTimer;

// A round three-ring LED, on while checked, that can blink.
class QLedIndicator : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor onColor1 READ onColor1 WRITE setOnColor1)
    Q_PROPERTY(QColor onColor2 READ onColor2 WRITE setOnColor2)
    Q_PROPERTY(QColor offColor1 READ offColor1 WRITE setOffColor1)
    Q_PROPERTY(QColor offColor2 READ offColor2 WRITE setOffColor2)
public:
    // size is the minimum of both sides and the maximum height; the width may grow, and the disc
    // stays centred.
    explicit QLedIndicator(QWidget *parent = nullptr, int size = 20);

    QColor onColor1() const { return m_onColor1; }
    QColor onColor2() const { return m_onColor2; }
    QColor offColor1() const { return m_offColor1; }
    QColor offColor2() const { return m_offColor2; }
    int blinkInterval() const { return m_blinkInterval; }
    bool isBlinking() const { return m_blinking; }

public slots:
    // The colour setters only store the value, which shows at the next repaint.
    void setOnColor1(const QColor &color) { m_onColor1 = color; }
    void setOffColor1(const QColor &color) { m_offColor1 = color; }
    void setOnColor2(const QColor &color) { m_onColor2 = color; }
    void setOffColor2(const QColor &color) { m_offColor2 = color; }
    // Read when each phase starts its timer, so a change during the on phase already applies to
    // the off phase.
    void setBlinkInterval(int ms) { m_blinkInterval = ms; }
    // One interval on, one off; requests during a blink collapse into one more blink.
    void blink();
    // The timer's step; it tells the two phases apart by the checked state.
    void blinkOff();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_onColor1{0, 255, 0};
    QColor m_onColor2{0, 192, 0};
    QColor m_offColor1{0, 28, 0};
    QColor m_offColor2{0, 128, 0};
    int m_blinkInterval = 200;
    bool m_blinking = false;
    // Holds at most one queued blink, however often blink() is called meanwhile.
    bool m_blinkPending = false;
};

#endif // QLEDINDICATOR_H
