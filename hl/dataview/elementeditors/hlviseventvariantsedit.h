#ifndef HLVISEVENTVARIANTSEDIT_H
#define HLVISEVENTVARIANTSEDIT_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"
#include "hl/widgets/channels/hleventsselectorconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <functional>
#include <memory>
#include <utility>

// The edits of an appearance page with one look per event (the numerical indicator's, the push button's): the page
// (Page, an HLEmbeddedEditor<Appear>) shows an events selector and, below it, the look of the row chosen there.
// Page gives eventsSelector(), variantEditor() and selectVariant(key); Appear gives events(). GUI thread only.

// Replaces the events that have a look of their own: the selector's input gets the after side of the change (none
// when empty); undo loads the input's stored form. Never merges; the events selector gets the focus after undo and
// redo.
template <class Appear, class Page> struct HLVisEventsRefEdit : HLEmbeddedEdit<Appear>
{
    HLVisEventsRefEdit(const HLChannelsRefChangeJson &change, const QString &key,
                       std::function<QString(const QString &name)> text)
    {
        const auto input = [](Appear &appear, AcqError &err) -> HLConfigInput * {
            HLConfigInput *in = appear.events() ? appear.events()->selectorInput() : nullptr;
            if (!in)
                err.keepFirst(HLErrors::objectNotFound());
            return in;
        };
        this->key = key;
        this->describe = [text = std::move(text)](const QString &name, const std::any &) { return text(name); };
        this->apply = [change, input](Appear &appear, AcqError &err) {
            if (HLConfigInput *in = input(appear, err))
                change.applyTo(in, true, err);
        };
        this->record = [input](Appear &appear, AcqError &err) { return HLEmbeddedPart(input(appear, err)); };
        this->show = [](QWidget &widget, const HLConfigModificationOpAction &) {
            static_cast<Page &>(widget).eventsSelector()->variantBox()->setFocus(Qt::OtherFocusReason);
        };
    }
};

// The host of the look editor: hands each edit up as one of the look of the event current in the selector then,
// keyed by prefix and the event channel's configuration key (empty for the default look) and found again by it.
// Undo and redo select that event's row and then show the look editor.
template <class Appear, class Variant, class Page> class HLVisEventVariantHost final : public HLEmbeddedEditHost<Variant>
{
public:
    // The look of the event channel with that key, the default look for an empty key; null when there is none.
    using Find = Variant *(*)(Appear &appear, const QString &chKey);
    // The look named from the page's name; eventName is empty for the default look.
    using Name = QString (*)(const QString &parentName, const QString &eventName);

    HLVisEventVariantHost(Page *page, QString prefix, Find find, Name name)
        : m_page(page)
        , m_prefix(std::move(prefix))
        , m_find(find)
        , m_name(name)
    {}

    bool submit(HLEmbeddedEdit<Variant> edit) override
    {
        const HLConfigChannel *ev = m_page->eventsSelector()->currentEvent();
        const QString chKey = ev ? ev->configKey() : QString();
        const QString chName = ev ? ev->displayFullName() : QString();
        HLEmbeddedSubHost<Appear, Variant> variant(
            m_page, m_prefix + chKey, [name = m_name, chName](const QString &parent) { return name(parent, chName); },
            [find = m_find, chKey, chName](Appear &appear, AcqError &err) -> Variant * {
                Variant *found = find(appear, chKey);
                if (!found)
                    err.keepFirst(HLErrors::objectNotFound(chName));
                return found;
            },
            [chKey](QWidget &widget) -> QWidget * {
                auto &page = static_cast<Page &>(widget);
                page.selectVariant(chKey);
                return page.variantEditor();
            });
        return variant.submit(std::move(edit));
    }

    // Binds the page's events selector (its reference changes go to the page) and its look editor (the default
    // look, its edits to this host) to appear, which may be null.
    void bind(Appear *appear, bool editEnabled)
    {
        m_page->eventsSelector()->setSelectorConfig(appear ? appear->events() : nullptr, m_page, editEnabled);
        m_page->variantEditor()->init(appear ? m_find(*appear, QString()) : nullptr, editEnabled);
        m_page->variantEditor()->setEditHost(this);
    }
    // The look editor bound to the look of evtCh (the default look for null or an event without one).
    void showVariant(Appear *appear, const HLConfigChannel *evtCh)
    {
        if (!appear)
            return;
        Variant *look = evtCh ? m_find(*appear, evtCh->configKey()) : nullptr;
        m_page->variantEditor()->init(look ? look : m_find(*appear, QString()), m_page->isEditEnabled());
    }
    // The page's reference change (owned from now) as an Edit of the page; nothing while it may not modify.
    template <class Edit> bool submitRefChange(HLChannelsRefChangeJson *change)
    {
        const std::unique_ptr<HLChannelsRefChangeJson> owned(change);
        return m_page->modifyAllowed() && m_page->submitEdit(Edit(*change));
    }

private:
    Page *m_page;
    QString m_prefix;
    Find m_find;
    Name m_name;
};

#endif // HLVISEVENTVARIANTSEDIT_H
