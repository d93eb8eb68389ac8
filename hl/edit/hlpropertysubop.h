#ifndef HLPROPERTYSUBOP_H
#define HLPROPERTYSUBOP_H

#include "acq/core/acqfuzzycompare.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/edit/hleditproperty.h"

#include <QString>
#include <QWidget>

#include <type_traits>
#include <utility>

// Focuses the control of an embedded editor with that object name after an undo or a redo.
template <class SubOp> class HLSubOpFocusUpdater final : public SubOp::WgtUpdaterType
{
public:
    using Widget = typename SubOp::WgtUpdaterType::WidgetType;

    explicit HLSubOpFocusUpdater(QString control)
        : m_control(std::move(control))
    {}
    void update(Widget &widget, const SubOp &, const HLConfigModificationOpAction &) const override
    {
        if (auto *w = widget.template findChild<QWidget *>(m_control))
            w->setFocus(Qt::OtherFocusReason);
    }

private:
    QString m_control;
};

// The property's text of an edit of the object called name, with arg for the lowest placeholder the text leaves.
// The name goes in last, so that placeholders a name holds ("50%1") stay as they are.
template <class Object, class T>
QString hlPropertyText(const HLEditProperty<Object, T> &property, const QString &name, const T &from, const T &to,
                       const QString &arg)
{
    const QString mark(QChar(0xFDD0));
    return property.text(mark, from, to).arg(arg).replace(mark, name);
}

// An embedded editor's edit of one declared property of its object (SubOp's configuration, as Object): sets the new
// value (exec, redo) and the one found (undo). The undo text is the property's, with the owner's name of the edited
// object; after undo and redo the control named by the property's key takes the focus. A number fuzzy-equal to the
// one found, or a value the property counts equal, has no effect. mergeKey is the edit's key among the editor's;
// a mergeable edit merges with the previous one of the same property, keeping the first value found.
template <class SubOp, class Object, class T> class HLPropertySubOp : public SubOp
{
public:
    using Config = typename SubOp::ConfigType;
    using Property = HLEditProperty<Object, T>;

    HLPropertySubOp(QString mergeKey, const Property &property, const T &oldValue, const T &newValue,
                    bool mergeable = false)
        : m_key(std::move(mergeKey))
        , m_property(&property)
        , m_old(oldValue)
        , m_new(newValue)
        , m_mergeable(mergeable)
        , m_updater(property.key())
    {}
    // From the value object has now.
    HLPropertySubOp(QString mergeKey, const Property &property, const Object &object, const T &newValue,
                    bool mergeable = false)
        : HLPropertySubOp(std::move(mergeKey), property, property.get(object), newValue, mergeable)
    {}

    QString mergeKey() const override { return m_key; }
    QString description(const QString &parentName) const override
    {
        return m_hasTextArg ? hlPropertyText(*m_property, parentName, m_old, m_new, m_textArg)
                            : m_property->text(parentName, m_old, m_new);
    }
    bool hasEffect() const override
    {
        if constexpr (std::is_floating_point<T>::value)
            return !Acq::fuzzyEqual(m_old, m_new);
        else
            return !m_property->equal(m_old, m_new);
    }
    void exec(Config &config, AcqError &) override { m_property->set(static_cast<Object &>(config), m_new); }
    void undo(Config &config, AcqError &) override { m_property->set(static_cast<Object &>(config), m_old); }
    const typename SubOp::WgtUpdaterType &wgtUpdater() const override
    {
        return m_ownUpdater ? *m_ownUpdater : m_updater;
    }
    bool isMergeable() const override { return m_mergeable; }
    bool mergeWith(SubOp &previous) override
    {
        auto *prev = dynamic_cast<HLPropertySubOp *>(&previous);
        if (!prev || prev->m_property != m_property)
            return false;
        m_old = prev->m_old;
        return true;
    }

    const T &oldValue() const { return m_old; }
    const T &newValue() const { return m_new; }

protected:
    // The text of something the edited object does not hold (the unit of a number, shown elsewhere): the lowest
    // placeholder the property's text leaves.
    void setTextArg(const QString &arg)
    {
        m_textArg = arg;
        m_hasTextArg = true;
    }
    // An updater of the edit's own (a function-local static) instead of the focus on the control by name, where the
    // editor holds several controls of that name.
    void setWgtUpdater(const typename SubOp::WgtUpdaterType &updater) { m_ownUpdater = &updater; }

private:
    QString m_key;
    const Property *m_property;
    T m_old;
    T m_new;
    bool m_mergeable;
    HLSubOpFocusUpdater<SubOp> m_updater;
    const typename SubOp::WgtUpdaterType *m_ownUpdater = nullptr;
    QString m_textArg;
    bool m_hasTextArg = false;
};

#endif // HLPROPERTYSUBOP_H
