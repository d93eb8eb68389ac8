#ifndef HLEDITPROPERTY_H
#define HLEDITPROPERTY_H

#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <functional>
#include <utility>

// One edited setting of an Object, declared once: its key (the editor's object name and the focus key's field), its
// label, how to read and write it, the range and unit of a number, and the undo text. Its snapshot edit (a
// HLSnapshotOp subclass of the object's family), table column and form row are made from it, so a new setting on an
// existing page is one declaration. No widgets: the declaration is shared by the engine-side editors and the pages.
//
//     static const HLEditProperty<Bufs, int> sendBufSize =
//         HLEditProperty<Bufs, int>(QStringLiteral("moduleSndBufSize"), &Bufs::sendBufSize, &Bufs::setSendBufSize)
//             .withLabel("MBXServiceModulesBufConfigPage", QT_TRANSLATE_NOOP("...", "Send buffer size"))
//             .withRange(1, 1000000)
//             .withUnit("MBXServiceModulesBufConfigPage", QT_TRANSLATE_NOOP("...", " KWords"))
//             .withText([](const QString &name, int from, int to) { return ...; });
template <class Object, class T> class HLEditProperty
{
public:
    using Getter = std::function<T(const Object &)>;
    using Setter = std::function<void(Object &, const T &)>;
    // The undo text: name is the edited object's name in operation texts.
    using Text = std::function<QString(const QString &name, const T &oldValue, const T &newValue)>;
    using Equal = std::function<bool(const T &, const T &)>;

    HLEditProperty(QString key, Getter get, Setter set)
        : m_key(std::move(key))
        , m_get(std::move(get))
        , m_set(std::move(set))
    {}
    // From a member getter and setter of Object (the setter may take its argument by value or reference, or
    // another type T converts to).
    template <class R, class A>
    HLEditProperty(QString key, R (Object::*get)() const, void (Object::*set)(A))
        : HLEditProperty(
              std::move(key), [get](const Object &o) { return T((o.*get)()); },
              [set](Object &o, const T &v) { (o.*set)(v); })
    {}

    // The label's source text and its translation context (QT_TRANSLATE_NOOP).
    HLEditProperty withLabel(const char *context, const char *label) const
    {
        HLEditProperty p = *this;
        p.m_context = context;
        p.m_label = label;
        return p;
    }
    HLEditProperty withText(Text text) const
    {
        HLEditProperty p = *this;
        p.m_text = std::move(text);
        return p;
    }
    // The items of a list editor: the values it offers, in order, with their texts marked for translation in
    // context.
    struct Choice
    {
        int value;
        const char *text;
    };
    HLEditProperty withChoices(const char *context, QVector<Choice> choices) const
    {
        HLEditProperty p = *this;
        p.m_choiceContext = context;
        p.m_choices = std::move(choices);
        return p;
    }

    // The undo text source (QT_TRANSLATE_NOOP) translated in context, %1 the object's name: "Change crate '%1' START
    // marks mode".
    HLEditProperty withNameText(const char *context, const char *source) const
    {
        return withText([context, source](const QString &name, const T &, const T &) {
            return QCoreApplication::translate(context, source).arg(name);
        });
    }
    // The undo text of a switch: %1 "Enable" or "Disable" as the new value says, %2 the object's name (none when the
    // texts name no object): "%1 crate '%2' synchronization configuration".
    HLEditProperty withSwitchText(const char *context, const char *source) const
    {
        return withText([context, source](const QString &name, const T &, const T &on) {
            const QString text = QCoreApplication::translate(context, source);
            const QString verb = HLConfigModificationOpsTextHelpers::enableText(bool(on));
            return name.isEmpty() ? text.arg(verb) : text.arg(verb, name);
        });
    }
    // Values that count as the same (no edit); operator== by default.
    HLEditProperty withEqual(Equal equal) const
    {
        HLEditProperty p = *this;
        p.m_equal = std::move(equal);
        return p;
    }
    // A number's range in its editor.
    HLEditProperty withRange(double minimum, double maximum) const
    {
        HLEditProperty p = *this;
        p.m_min = minimum;
        p.m_max = maximum;
        return p;
    }
    // The unit shown after a number, with its leading blank (" KWords"), and its translation context.
    HLEditProperty withUnit(const char *context, const char *unit) const
    {
        HLEditProperty p = *this;
        p.m_unitContext = context;
        p.m_unit = unit;
        return p;
    }

    const QString &key() const { return m_key; }
    QString label() const { return m_label ? QCoreApplication::translate(m_context, m_label) : QString(); }
    double minimum() const { return m_min; }
    const QVector<Choice> &choices() const { return m_choices; }
    QString choiceText(const Choice &choice) const { return QCoreApplication::translate(m_choiceContext, choice.text); }
    double maximum() const { return m_max; }
    QString unit() const { return m_unit ? QCoreApplication::translate(m_unitContext, m_unit) : QString(); }

    T get(const Object &object) const { return m_get(object); }
    void set(Object &object, const T &value) const { m_set(object, value); }
    bool equal(const T &a, const T &b) const { return m_equal ? m_equal(a, b) : a == b; }
    QString text(const QString &name, const T &oldValue, const T &newValue) const
    {
        return m_text ? m_text(name, oldValue, newValue) : QString();
    }

private:
    QString m_key;
    Getter m_get;
    Setter m_set;
    Text m_text;
    Equal m_equal;
    const char *m_context = nullptr;
    const char *m_label = nullptr;
    double m_min = 0;
    double m_max = 0;
    const char *m_unitContext = nullptr;
    const char *m_unit = nullptr;
    const char *m_choiceContext = nullptr;
    QVector<Choice> m_choices;
};

#endif // HLEDITPROPERTY_H
