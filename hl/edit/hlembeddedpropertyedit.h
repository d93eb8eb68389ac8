#ifndef HLEMBEDDEDPROPERTYEDIT_H
#define HLEMBEDDEDPROPERTYEDIT_H

#include "acq/core/acqfuzzycompare.h"
#include "hl/edit/hleditproperty.h"
#include "hl/edit/hlembeddededit.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <type_traits>
#include <utility>

// Focuses the control of that object name inside the editor after undo and redo.
inline std::function<void(QWidget &editor, const HLConfigModificationOpAction &action)>
hlEmbeddedFocus(const QString &control)
{
    return [control](QWidget &editor, const HLConfigModificationOpAction &) {
        if (auto *w = editor.findChild<QWidget *>(control))
            w->setFocus(Qt::OtherFocusReason);
    };
}

// The property's text of an edit of the object called name, with arg for the lowest placeholder the text leaves.
// The name goes in last, so that placeholders a name holds ("50%1") stay as they are.
template <class Object, class T>
QString hlPropertyText(const HLEditProperty<Object, T> &property, const QString &name, const T &from, const T &to,
                       const QString &arg)
{
    const QString mark(QChar(0xFDD0));
    return property.text(mark, from, to).arg(arg).replace(mark, name);
}

// A value as the state of one history entry (held in memory, never stored): a number or a flag as it is, a pointer by
// its address.
template <class T> QJsonValue hlEmbeddedStateValue(const T &value)
{
    if constexpr (std::is_pointer<T>::value)
        return QString::number(reinterpret_cast<quintptr>(value));
    else
        return QJsonValue(value);
}

template <class T> T hlEmbeddedStateValue(const QJsonValue &state)
{
    if constexpr (std::is_pointer<T>::value)
        return reinterpret_cast<T>(static_cast<quintptr>(state.toString().toULongLong()));
    else
        return state.toVariant().value<T>();
}

// An embedded editor's edit of one declared property of its Value (as Object): sets the new value. The undo text is
// the property's with the host's name of the value (and, where given, textArg for the lowest placeholder the text
// leaves: something the value does not hold, the unit of a number shown elsewhere). Undo and redo set the property
// alone, to the value it had before and after; then the control named by the property's key takes the focus. A number
// fuzzy-equal to the one found, or a value the property counts equal, changes nothing. A mergeable edit merges with the
// previous one of the same key, keeping the first value.
template <class Value, class Object, class T> struct HLPropertyEmbeddedEdit : HLEmbeddedEdit<Value>
{
    using Property = HLEditProperty<Object, T>;

    HLPropertyEmbeddedEdit(QString editKey, const Property &property, const T &oldValue, const T &newValue,
                           bool canMerge = false)
    {
        const Property *p = &property;
        this->key = std::move(editKey);
        this->from = oldValue;
        this->describe = [p, newValue, arg = m_textArg](const QString &name, const std::any &old) {
            const T &was = std::any_cast<const T &>(old);
            return *arg ? hlPropertyText(*p, name, was, newValue, **arg) : p->text(name, was, newValue);
        };
        this->apply = [p, newValue](Value &value, AcqError &) { p->set(static_cast<Object &>(value), newValue); };
        this->record = [p](Value &value, AcqError &) {
            auto *object = &static_cast<Object &>(value);
            return HLEmbeddedPart(
                [p, object](QJsonObject &state) {
                    state[QStringLiteral("value")] = hlEmbeddedStateValue(p->get(*object));
                },
                [p, object](const QJsonObject &state, AcqError &) {
                    p->set(*object, hlEmbeddedStateValue<T>(state.value(QStringLiteral("value"))));
                });
        };
        this->show = hlEmbeddedFocus(property.key());
        this->mergeable = canMerge;
        if constexpr (std::is_floating_point<T>::value)
            this->changes = !Acq::fuzzyEqual(oldValue, newValue);
        else
            this->changes = !property.equal(oldValue, newValue);
    }
    // From the value object has now.
    HLPropertyEmbeddedEdit(QString editKey, const Property &property, const Object &object, const T &newValue,
                           bool canMerge = false)
        : HLPropertyEmbeddedEdit(std::move(editKey), property, property.get(object), newValue, canMerge)
    {}

protected:
    void setTextArg(const QString &arg) { *m_textArg = std::make_shared<QString>(arg); }

private:
    // Shared with describe, which may be made before the text argument is set.
    std::shared_ptr<std::shared_ptr<QString>> m_textArg = std::make_shared<std::shared_ptr<QString>>();
};

#endif // HLEMBEDDEDPROPERTYEDIT_H
