/*
 * Declares the slide switch and its three helpers: a text background, a knob, and an animator that
 * moves or resizes one of them. The switch holds the state, while each animator keeps the
 * geometries of the three states and remembers the last one it went to. Changes to text or font
 * take their place in the layout only through updateSizes().
 */
#ifndef QSWITCHBUTTON_H
#define QSWITCHBUTTON_H

#include <QLinearGradient>
#include <QList>
#include <QPoint>
#include <QRadialGradient>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

class QPropertyAnimation;

// An on/off slide switch drawn with QPainter: the on background grows and the knob slides in 100 ms.
class QSwitchButton : public QWidget
{
    Q_OBJECT
public:
    class SwitchBackground;
    class SwitchCircle;
    class StateAnimator;

    explicit QSwitchButton(QWidget *parent = nullptr);
    ~QSwitchButton() override;

    Qt::CheckState checkState() const { return m_state; }
    bool isChecked() const { return m_state == Qt::Checked; }

    // Slides to the state and emits; does nothing when it is already set.
    void setCheckState(Qt::CheckState state);
    void setChecked(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }
    // Jumps to the state's geometry at once; emits only when the state changes.
    void setCheckStateImmediate(Qt::CheckState state);

    void setOnText(const QString &text);
    void setOffText(const QString &text);
    void setOnTextColor(const QColor &color);
    void setOffTextColor(const QColor &color);
    void setOnFont(const QFont &font);
    void setOffFont(const QFont &font);
    void setOnGradient(const QColor &c1, const QColor &c2);
    void setOnDisabledGradient(const QColor &c1, const QColor &c2);
    void setOffGradient(const QColor &c1, const QColor &c2);
    void setOffDisabledGradient(const QColor &c1, const QColor &c2);
    // Recomputes all geometry from the current texts and fonts, and jumps to the current state
    // without emitting.
    void updateSizes();

    SwitchBackground *onBackground() const { return m_onBackground; }
    SwitchBackground *offBackground() const { return m_offBackground; }
    SwitchCircle *knob() const { return m_knob; }

signals:
    // Emitted for each change of state, before valueChanged().
    void stateChanged(Qt::CheckState state);
    void valueChanged(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void emitState();

    Qt::CheckState m_state = Qt::Unchecked;
    // In milliseconds; handed to the animators when they are built.
    int m_duration = 100;
    QColor m_frameColor;
    QLinearGradient m_frameGradient;
    // The three parts are child widgets, owned through Qt's parent link.
    SwitchBackground *m_offBackground;
    SwitchBackground *m_onBackground;
    SwitchCircle *m_knob;
    // The order matters: the on background's animator first, then the knob's.
    std::vector<std::unique_ptr<StateAnimator>> m_animators;
};

// One rounded background with its text. The public fields take effect at the next repaint, so
// whoever sets them calls update().
class QSwitchButton::SwitchBackground : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchBackground(QWidget *parent);

    static QLinearGradient gradientA(const QColor &c1, const QColor &c2);
    static QLinearGradient gradientB(const QColor &c1, const QColor &c2);

    QColor frameColor;
    QColor frameColorDisabled;
    QLinearGradient fill;
    QLinearGradient fillDisabled;
    QString text;
    QColor textColor;
    QFont textFont;
    // False: the font inherited from the switch is used and textFont is ignored.
    bool fontSet = false;
    // Left edge of the text within the background; updateSizes() replaces this value.
    int textOffset = 12;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The round knob; it takes its diameter from its width, so it is kept square.
class QSwitchButton::SwitchCircle : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchCircle(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_ringColor;
    QRadialGradient m_radial;
    QLinearGradient m_face;
    QLinearGradient m_faceDisabled;
};

// Moves or resizes one part of the switch between the geometries of the three states.
class QSwitchButton::StateAnimator
{
public:
    // Bit flags, which can be combined.
    enum What { Position = 1, Size = 2 };
    StateAnimator(QWidget *target, int what, int duration);
    ~StateAnimator();

    void setGeometry(Qt::CheckState state, const QPoint &pos, const QSize &size);
    void animateTo(Qt::CheckState state);
    void jumpTo(Qt::CheckState state);
    Qt::CheckState lastState() const { return m_last; }

private:
    static int slot(Qt::CheckState state);

    // Not owned; must outlive the animator.
    QWidget *m_target;
    int m_what;
    // Indexed by slot(), not by the state's own value.
    QPoint m_pos[3];
    QSize m_size[3];
    std::unique_ptr<QPropertyAnimation> m_posAnim;
    std::unique_ptr<QPropertyAnimation> m_sizeAnim;
    QList<QPropertyAnimation *> m_animations;
    // The state last animated or jumped to, set when a slide starts rather than when it ends.
    Qt::CheckState m_last = Qt::Unchecked;
};

#endif // QSWITCHBUTTON_H
