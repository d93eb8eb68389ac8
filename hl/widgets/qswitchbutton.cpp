/*
 * Builds a slide switch from three stacked child widgets: the off background, the on background
 * that grows over it, and the knob. updateSizes() measures the texts and gives each animator its
 * geometry for the three states. A click or a setter then changes m_state, lets the animators
 * slide or jump to the stored geometry, and emits the signals. The signals go out as soon as the
 * state changes, while the slide is still running.
 */
#include "hl/widgets/qswitchbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

QSwitchButton::QSwitchButton(QWidget *parent)
    : QWidget(parent)
    , m_frameColor(120, 120, 120)
    , m_frameGradient(35, 30, 35, 0)
{
    m_frameGradient.setColorAt(0, QColor(210, 210, 210));
    m_frameGradient.setColorAt(0.25, Qt::white);
    m_frameGradient.setColorAt(0.82, Qt::white);
    m_frameGradient.setColorAt(1, QColor(210, 210, 210));
    // Creation order is stacking order: the on background must cover the off one, and the knob
    // must cover both.
    m_offBackground = new SwitchBackground(this);
    m_onBackground = new SwitchBackground(this);
    m_knob = new SwitchCircle(this);
    // updateSizes() finds the animators by index: 0 is the on background, 1 is the knob.
    m_animators.push_back(std::make_unique<StateAnimator>(m_onBackground, StateAnimator::Size, m_duration));
    m_animators.push_back(std::make_unique<StateAnimator>(m_knob, StateAnimator::Position, m_duration));

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    QFont f = font();
    f.setWeight(75);
    // The child widgets inherit this font, so the backgrounds draw with it until a font of their
    // own is set.
    setFont(f);
    m_onBackground->text = tr("On");
    m_onBackground->textColor = Qt::white;
    m_offBackground->text = tr("Off");
    m_offBackground->textColor = QColor(120, 120, 120);
    m_offBackground->frameColor = QColor(210, 210, 210);
    m_offBackground->fill = SwitchBackground::gradientA(QColor(230, 230, 230), Qt::white);
    m_offBackground->fillDisabled = SwitchBackground::gradientA(QColor(200, 200, 200), QColor(230, 230, 230));
    // Needs the texts, the font and both animators in place, since it measures the first two and
    // fills the last.
    updateSizes();
    for (auto &animator : m_animators)
        animator->jumpTo(Qt::Unchecked);
}

// The animators are members, so they are destroyed before the QWidget base deletes the child
// widgets they point to.
QSwitchButton::~QSwitchButton() = default;

void QSwitchButton::setCheckState(Qt::CheckState state)
{
    // Setting the current state again neither animates nor emits, which also ends a loop of two
    // switches that set each other.
    if (state == m_state)
        return;
    m_state = state;
    for (auto &animator : m_animators)
        if (animator->lastState() != state)
            animator->animateTo(state);
    emitState();
}

void QSwitchButton::setCheckStateImmediate(Qt::CheckState state)
{
    // Done even when the state is unchanged, so that a slide still running is cut short at its
    // final geometry.
    for (auto &animator : m_animators)
        animator->jumpTo(state);
    if (state == m_state)
        return;
    m_state = state;
    emitState();
}

void QSwitchButton::emitState()
{
    emit stateChanged(m_state);
    // The partial state has no bool equivalent, so it is reported through stateChanged() alone.
    if (m_state != Qt::PartiallyChecked)
        emit valueChanged(m_state == Qt::Checked);
}

void QSwitchButton::setOnText(const QString &text)
{
    // Only repaints; the widths and offsets still fit the old text until updateSizes() runs.
    m_onBackground->text = text;
    m_onBackground->update();
}

void QSwitchButton::setOffText(const QString &text)
{
    m_offBackground->text = text;
    m_offBackground->update();
}

void QSwitchButton::setOnTextColor(const QColor &color)
{
    m_onBackground->textColor = color;
    m_onBackground->update();
}

void QSwitchButton::setOffTextColor(const QColor &color)
{
    m_offBackground->textColor = color;
    m_offBackground->update();
}

void QSwitchButton::setOnFont(const QFont &font)
{
    m_onBackground->textFont = font;
    // From here on this font replaces the inherited one in both measuring and painting. The new
    // metrics reach the layout with the next updateSizes().
    m_onBackground->fontSet = true;
}

void QSwitchButton::setOffFont(const QFont &font)
{
    m_offBackground->textFont = font;
    m_offBackground->fontSet = true;
}

void QSwitchButton::setOnGradient(const QColor &c1, const QColor &c2)
{
    // The on side uses the gradientB geometry and the off side gradientA, as their initial fills
    // do.
    m_onBackground->fill = SwitchBackground::gradientB(c1, c2);
    m_onBackground->update();
}

void QSwitchButton::setOnDisabledGradient(const QColor &c1, const QColor &c2)
{
    m_onBackground->fillDisabled = SwitchBackground::gradientB(c1, c2);
    m_onBackground->update();
}

void QSwitchButton::setOffGradient(const QColor &c1, const QColor &c2)
{
    m_offBackground->fill = SwitchBackground::gradientA(c1, c2);
    m_offBackground->update();
}

void QSwitchButton::setOffDisabledGradient(const QColor &c1, const QColor &c2)
{
    m_offBackground->fillDisabled = SwitchBackground::gradientA(c1, c2);
    m_offBackground->update();
}

// Lays the switch out for the larger of the two texts, so its size does not depend on the state.
// With a font height of 14 and text widths of 18 (on) and 20 (off), h is 16, w is 20 and t is 56,
// which makes the switch 56 by 20.
void QSwitchButton::updateSizes()
{
    const QFontMetrics fOn(m_onBackground->fontSet ? m_onBackground->textFont : font());
    const QFontMetrics fOff(m_offBackground->fontSet ? m_offBackground->textFont : font());
    const int h = std::max(fOn.height(), fOff.height()) + 2;
    const int wOn = fOn.boundingRect(m_onBackground->text).width();
    const int wOff = fOff.boundingRect(m_offBackground->text).width();
    const int w = std::max(wOn, wOff);
    const int t = w + h + 20;

    m_onBackground->move(2, 2);
    m_offBackground->move(2, 2);
    // Only the height of the on background is fixed: a fixed width would block the size animation.
    m_onBackground->setFixedHeight(h);
    m_offBackground->setFixedHeight(h);
    m_offBackground->setFixedWidth(t - 4);
    m_knob->setFixedSize(h, h);

    StateAnimator &onAnim = *m_animators[0];
    // In the example the on background is 16 wide when off, 52 when on and 34 when partial, so its
    // right edge always meets the knob's.
    onAnim.setGeometry(Qt::Unchecked, QPoint(2, 2), QSize(h, h));
    onAnim.setGeometry(Qt::Checked, QPoint(2, 2), QSize(t - 4, h));
    onAnim.setGeometry(Qt::PartiallyChecked, QPoint(2, 2), QSize((h + t - 4) / 2, h));
    StateAnimator &knobAnim = *m_animators[1];
    knobAnim.setGeometry(Qt::Unchecked, QPoint(2, 2), QSize(h, h));
    // The knob keeps a margin of 2 on the right: 56 - 16 - 2 = 38, and 38 + 16 = 54. In the
    // partial state it sits at 20, the middle.
    knobAnim.setGeometry(Qt::Checked, QPoint(t - h - 2, 2), QSize(h, h));
    knobAnim.setGeometry(Qt::PartiallyChecked, QPoint((t - h) / 2, 2), QSize(h, h));

    // Centres the shorter text within the common width w; the off text also starts behind the
    // resting knob. The example gives 11 for on and 22 for off.
    m_onBackground->textOffset = (w - wOn) / 2 + 10;
    m_offBackground->textOffset = h + (w - wOff) / 2 + 6;
    setFixedSize(t, h + 4);
    // Applies the new geometry to the current state and stops a slide that was heading for the old
    // one.
    for (auto &animator : m_animators)
        animator->jumpTo(m_state);
}

void QSwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_frameColor);
    p.drawRoundedRect(rect(), 12, 12);
    p.setBrush(m_frameGradient);
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 10, 10);
}

// Clicks on the backgrounds and the knob arrive here too, because those children leave mouse
// presses unhandled and Qt passes them to the parent.
void QSwitchButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A click in the partial state leads to checked.
    setCheckState(m_state == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

QSwitchButton::SwitchBackground::SwitchBackground(QWidget *parent)
    : QWidget(parent)
    , frameColor(150, 150, 150)
    , frameColorDisabled(150, 150, 150)
    , fill(gradientB(QColor(154, 194, 50), QColor(154, 210, 50)))
    , fillDisabled(gradientB(QColor(190, 190, 190), QColor(230, 230, 230)))
    , textColor(Qt::white)
{}

QLinearGradient QSwitchButton::SwitchBackground::gradientA(const QColor &c1, const QColor &c2)
{
    // The gradient points are fixed widget coordinates, so the shading does not stretch with the
    // switch.
    QLinearGradient g(50, 30, 35, 0);
    g.setColorAt(0, c1);
    g.setColorAt(0.25, c2);
    g.setColorAt(0.82, c2);
    g.setColorAt(1, c1);
    return g;
}

QLinearGradient QSwitchButton::SwitchBackground::gradientB(const QColor &c1, const QColor &c2)
{
    QLinearGradient g(0, 25, 70, 0);
    g.setColorAt(0, c1);
    g.setColorAt(0.25, c2);
    g.setColorAt(0.95, c1);
    return g;
}

void QSwitchButton::SwitchBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool enabled = isEnabled();
    p.setBrush(enabled ? frameColor : frameColorDisabled);
    p.drawRoundedRect(rect(), 10, 10);
    p.setBrush(enabled ? fill : fillDisabled);
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 8, 8);
    // Shrunk to 16 with an offset of 11, the on background leaves 16 - 8 - 11 = -3 for the text
    // and draws none. As it grows, the text is uncovered from the left, clipped to this rectangle.
    const QRect textRect(textOffset, 0, width() - 8 - textOffset, height());
    if (textRect.width() <= 0)
        return;
    p.setPen(textColor);
    if (fontSet)
        p.setFont(textFont);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QSwitchButton::SwitchCircle::SwitchCircle(QWidget *parent)
    : QWidget(parent)
    , m_ringColor(120, 120, 120)
    , m_radial(10, 10, 12)
    , m_face(3, 18, 20, 4)
    , m_faceDisabled(3, 18, 20, 4)
{
    // A starting size only; updateSizes() fixes the knob to the height of the backgrounds.
    resize(20, 20);
    m_radial.setColorAt(0, Qt::white);
    m_radial.setColorAt(0.6, Qt::white);
    m_radial.setColorAt(1, QColor(205, 205, 205));
    m_face.setColorAt(0, Qt::white);
    m_face.setColorAt(0.55, QColor(230, 230, 230));
    m_face.setColorAt(0.72, Qt::white);
    m_face.setColorAt(1, Qt::white);
    m_faceDisabled.setColorAt(0, QColor(230, 230, 230));
    m_faceDisabled.setColorAt(0.55, QColor(210, 210, 210));
    m_faceDisabled.setColorAt(0.72, QColor(230, 230, 230));
    m_faceDisabled.setColorAt(1, QColor(230, 230, 230));
}

void QSwitchButton::SwitchCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Four discs, each inset by one more pixel, leave thin rings around the face: for 16 they are
    // 16, 14, 12 and 10 wide.
    const int d = width();
    p.setBrush(m_ringColor);
    p.drawEllipse(0, 0, d, d);
    p.setBrush(m_radial);
    p.drawEllipse(1, 1, d - 2, d - 2);
    p.setBrush(QColor(210, 210, 210));
    p.drawEllipse(2, 2, d - 4, d - 4);
    p.setBrush(isEnabled() ? m_face : m_faceDisabled);
    p.drawEllipse(3, 3, d - 6, d - 6);
}

// what is a bit mask of What values. An animation that is not asked for stays null, and the
// duration is taken once, here.
QSwitchButton::StateAnimator::StateAnimator(QWidget *target, int what, int duration)
    : m_target(target)
    , m_what(what)
{
    if (what & Position) {
        m_posAnim = std::make_unique<QPropertyAnimation>(target, QByteArrayLiteral("pos"));
        m_posAnim->setDuration(duration);
        m_animations << m_posAnim.get();
    }
    if (what & Size) {
        m_sizeAnim = std::make_unique<QPropertyAnimation>(target, QByteArrayLiteral("size"));
        m_sizeAnim->setDuration(duration);
        m_animations << m_sizeAnim.get();
    }
}

// The animations are children of the target too; stop them before they go.
QSwitchButton::StateAnimator::~StateAnimator()
{
    // m_animations only lists the pointers; the two unique_ptr members own the animations and
    // delete them after this body.
    for (QPropertyAnimation *animation : qAsConst(m_animations))
        animation->stop();
}

int QSwitchButton::StateAnimator::slot(Qt::CheckState state)
{
    // These array indexes differ from the numeric values of Qt::CheckState, so the arrays must be
    // accessed through this function.
    return state == Qt::Checked ? 0 : state == Qt::Unchecked ? 1 : 2;
}

void QSwitchButton::StateAnimator::setGeometry(Qt::CheckState state, const QPoint &pos, const QSize &size)
{
    m_pos[slot(state)] = pos;
    m_size[slot(state)] = size;
}

void QSwitchButton::StateAnimator::animateTo(Qt::CheckState state)
{
    for (QPropertyAnimation *animation : qAsConst(m_animations))
        animation->stop();
    if (m_posAnim) {
        // The slide starts from the stored geometry of the last state, not from where the target
        // stands, so a change during a slide first snaps to that state's geometry.
        m_posAnim->setStartValue(m_pos[slot(m_last)]);
        m_posAnim->setEndValue(m_pos[slot(state)]);
    }
    if (m_sizeAnim) {
        m_sizeAnim->setStartValue(m_size[slot(m_last)]);
        m_sizeAnim->setEndValue(m_size[slot(state)]);
    }
    for (QPropertyAnimation *animation : qAsConst(m_animations))
        animation->start();
    m_last = state;
}

void QSwitchButton::StateAnimator::jumpTo(Qt::CheckState state)
{
    // A running animation would overwrite the geometry set below at its next step.
    for (QPropertyAnimation *animation : qAsConst(m_animations))
        animation->stop();
    if (m_what & Position)
        m_target->move(m_pos[slot(state)]);
    if (m_what & Size)
        m_target->resize(m_size[slot(state)]);
    m_last = state;
}
