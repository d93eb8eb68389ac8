/*
 * Builds the push button and turns a click into an on and off pair on the event detector. The
 * constructor copies the default caption and style, and one of each per listed event, into
 * members; the variants object is given the two select methods, which take an index into those
 * lists. init and cleanup handle the variants first and then the shared operator control.
 */
#include "hl/dataview/elements/hlvispushbutton.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/dataview/elements/hlvispushbuttonconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hleventindicator.h"

#include <QFontMetrics>
#include <QPushButton>

namespace {
// A missing selector or input counts as an empty list, so the loops over it simply do nothing.
QList<HLConfigChannel *> listedEvents(const HLConfigEventsSelector *selector)
{
    return selector && selector->selectorInput() ? selector->selectorInput()->channels() : QList<HLConfigChannel *>();
}

const HLRelTime oneTick(1);
} // namespace

HLVisPushButton::HLVisPushButton(const HLVisPushButtonConfig &config, const HLExecMode &mode)
    : HLVisOperatorControl(*config.event(), *config.control()->disableInput(), mode)
{
    const HLConfigTextStyle *defaultStyle = config.appearance()->defaultVariant()->textStyle();
    m_defaultStyle = defaultStyle->styleSheet();
    m_defaultText = config.text()->defaultText()->text();
    m_button = new QPushButton(m_defaultText);
    m_button->setStyleSheet(m_defaultStyle);
    // Starts disabled; updateEnabled turns it on once a run has started, and without a detector it
    // stays off.
    m_button->setEnabled(false);

    HLConfigEventTextSelector *captions = config.text()->selector();
    const QList<HLConfigChannel *> captionEvents = listedEvents(captions);
    // The order matters: a caption is later chosen by its position in this list.
    for (const HLConfigChannel *event : captionEvents)
        m_texts << config.text()->eventText(event)->text();
    QList<QFont> fonts{m_button->font()};
    HLVisPushButtonEventsAppearConfigSelector *looks = config.appearance()->events();
    for (const HLConfigChannel *event : listedEvents(looks)) {
        const HLVisPushButtonAppearVariantConfig *variant = config.appearance()->variant(event->configKey());
        // An event without a variant gets the default style instead of being skipped, so positions
        // still match the events. If the second of three has none, the third is still found at
        // index 2.
        const HLConfigTextStyle *style = variant ? variant->textStyle() : defaultStyle;
        m_styles << style->styleSheet();
        fonts << style->font().qtFont();
    }
    m_variants.create(this, captions, !m_texts.isEmpty(), &HLVisPushButton::selectTextVariant, looks,
                      !m_styles.isEmpty(), &HLVisPushButton::selectAppearVariant);
    if (m_variants.any())
        fixMinimumSize(fonts);

    if (detector()) {
        connect(m_button, &QPushButton::clicked, this, &HLVisPushButton::onClick);
        if (lockIndicator())
            connect(lockIndicator(), &HLEventIndicator::stateChanged, this, &HLVisPushButton::onDisableStateChanged);
    }
}

HLVisPushButton::~HLVisPushButton()
{
    // Called here while the variants still exist; the base destructor could no longer reach this
    // override.
    cleanup();
    // A button never placed in a grid has no owner but this element.
    if (m_button && !m_button->parent())
        delete m_button.data();
}

QPushButton *HLVisPushButton::button() const
{
    return m_button;
}

// Width and height grow separately: captions of 40x12 and 30x16 give a minimum of 40x16. The list
// of fonts must not be empty.
void HLVisPushButton::fixMinimumSize(const QList<QFont> &fonts)
{
    // The first font is the button's own: the current caption is measured in it.
    QSize size = QFontMetrics(fonts.first()).boundingRect(m_button->text()).size();
    for (const QString &text : qAsConst(m_texts)) {
        for (const QFont &font : fonts)
            size = size.expandedTo(QFontMetrics(font).boundingRect(text).size());
    }
    m_button->setMinimumSize(size);
}

void HLVisPushButton::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui)
{
    m_variants.init(this, scheme, ctx, ui);
    HLVisOperatorControl::init(scheme, ctx, ui);
}

void HLVisPushButton::cleanup()
{
    m_variants.cleanup();
    HLVisOperatorControl::cleanup();
}

QWidget *HLVisPushButton::widget()
{
    return m_button;
}

QWidget *HLVisPushButton::control() const
{
    return m_button;
}

void HLVisPushButton::setTimeInterval(const HLRelTimeInterval &interval)
{
    m_variants.setTimeInterval(interval);
}

// An index outside the list falls back to the default: with two styles, 0 and 1 select one, while
// -1 and 2 do not. The button may already have been deleted by its parent, hence the test.
void HLVisPushButton::selectAppearVariant(int idx)
{
    if (m_button)
        m_button->setStyleSheet(idx >= 0 && idx < m_styles.size() ? m_styles.at(idx) : m_defaultStyle);
}

void HLVisPushButton::selectTextVariant(int idx)
{
    if (m_button)
        m_button->setText(idx >= 0 && idx < m_texts.size() ? m_texts.at(idx) : m_defaultText);
}

void HLVisPushButton::onClick()
{
    HLEventDetector *events = detector();
    if (!events)
        return;
    // The time is read once so that both edges share it: a click at 1500 switches on at 1500 and
    // off at 1501.
    const HLRelTime t = execTimeNow();
    events->setState(t, true, true);
    events->setState(t + oneTick, false);
}

void HLVisPushButton::onDisableStateChanged(bool state)
{
    if (setLocked(state))
        updateEnabled();
}
