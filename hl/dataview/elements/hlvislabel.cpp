/*
 * Shows a text label whose text and look switch with events. The constructor turns the configured
 * texts and looks into two lists in the order of the events' channels, so a selector's index picks
 * straight from them. After init has connected the selectors, setTimeInterval feeds them, and
 * their queued announcements come back to the two select slots. The label is held weakly, as a
 * parent widget may delete it before this element.
 */
#include "hl/dataview/elements/hlvislabel.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/dataview/elements/hlvislabelconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/exec/engine/hleventindicator.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
QList<HLConfigChannel *> eventsOf(const HLConfigEventsSelector *selector)
{
    // A missing selector or input counts as no events, and then no event selector is made.
    return selector && selector->selectorInput() ? selector->selectorInput()->channels() : QList<HLConfigChannel *>();
}
} // namespace

HLVisLabel::HLVisLabel(const HLVisLabelConfig &config)
{
    const auto lookOf = [](const HLVisLabelAppearVariantConfig &variant) {
        // The font is kept beside the style sheet only for measuring in fixMinimumSize; apply does
        // not set it.
        return Look{variant.textStyle()->styleSheet(), variant.alignment()->qtAlignment(),
                    variant.textStyle()->font().qtFont()};
    };
    m_defaultLook = lookOf(*config.appearance()->defaultVariant());
    m_defaultText = config.text()->defaultText()->text();
    m_label = new QLabel(m_defaultText);
    apply(m_defaultLook);

    HLConfigEventTextSelector *texts = config.text()->selector();
    const QList<HLConfigChannel *> textEvents = eventsOf(texts);
    for (const HLConfigChannel *event : textEvents)
        m_texts << config.text()->eventText(event)->text();
    HLVisLabelEventsAppearConfigSelector *looks = config.appearance()->events();
    const QList<HLConfigChannel *> lookEvents = eventsOf(looks);
    for (const HLConfigChannel *event : lookEvents) {
        const HLVisLabelAppearVariantConfig *variant = config.appearance()->variant(event->configKey());
        // An event without a look of its own still takes a place, or later ones would shift: with
        // three events and no look for the second, the third must stay at index 2.
        m_looks << (variant ? lookOf(*variant) : m_defaultLook);
    }
    m_variants.create(this, texts, !textEvents.isEmpty(), &HLVisLabel::selectTextVariant, looks,
                      !lookEvents.isEmpty(), &HLVisLabel::selectAppearVariant);
    if (m_variants.any())
        fixMinimumSize();
}

HLVisLabel::~HLVisLabel()
{
    // Must happen here, while the selectors still exist: as children of this object they are
    // deleted later, in the QObject destructor.
    cleanup();
    // A label never placed in a grid has no owner but this element.
    if (m_label && !m_label->parent())
        delete m_label.data();
}

QLabel *HLVisLabel::label() const
{
    return m_label;
}

HLEventSelector *HLVisLabel::textSelector() const
{
    return m_variants.textSelector();
}

HLEventSelector *HLVisLabel::appearSelector() const
{
    return m_variants.appearSelector();
}

void HLVisLabel::fixMinimumSize()
{
    QList<QFont> fonts{m_label->font(), m_defaultLook.font};
    for (const Look &look : qAsConst(m_looks))
        fonts << look.font;
    QSize size = QFontMetrics(m_label->font()).boundingRect(m_label->text()).size();
    for (const QString &text : qAsConst(m_texts)) {
        // Text and look are picked independently, so each event text is measured in each font: 3
        // texts and 2 event looks make 3 x 4 sizes, counting the label's own font and the default
        // look's.
        for (const QFont &font : qAsConst(fonts))
            size = size.expandedTo(QFontMetrics(font).boundingRect(text).size());
    }
    m_label->setMinimumSize(size);
}

void HLVisLabel::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui)
{
    m_variants.init(this, scheme, ctx, ui);
}

void HLVisLabel::cleanup()
{
    m_variants.cleanup();
}

QWidget *HLVisLabel::widget()
{
    return m_label;
}

void HLVisLabel::setTimeInterval(const HLRelTimeInterval &interval)
{
    m_variants.setTimeInterval(interval);
}

void HLVisLabel::selectTextVariant(int idx)
{
    if (!m_label)
        return;
    // With two texts, 0 and 1 pick an event's text, while -1 or 2 brings back the default.
    m_label->setText(idx >= 0 && idx < m_texts.size() ? m_texts.at(idx) : m_defaultText);
}

void HLVisLabel::selectAppearVariant(int idx)
{
    apply(idx >= 0 && idx < m_looks.size() ? m_looks.at(idx) : m_defaultLook);
}

void HLVisLabel::apply(const Look &look)
{
    if (!m_label)
        return;
    m_label->setStyleSheet(look.styleSheet);
    m_label->setAlignment(look.alignment);
}
