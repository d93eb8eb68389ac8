#ifndef CONDITIONLEDINDICATOR_H
#define CONDITIONLEDINDICATOR_H

#include <QWidget>

class QHBoxLayout;
class QLedIndicator;

// Shows a condition with a coloured LED: 0 green, 1 red, 2 yellow, 3 blue, anything else off.
class ConditionLedIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ConditionLedIndicator(QWidget *parent = nullptr);

    int conditionState() const { return m_state; }
    QLedIndicator *led() const { return m_led; }
    void setConditionState(int state);
    void setLedAlignment(Qt::Alignment alignment);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLedIndicator *m_led;
    QHBoxLayout *m_layout;
    int m_state = 4;
};

#endif // CONDITIONLEDINDICATOR_H
