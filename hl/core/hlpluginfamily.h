#ifndef HLPLUGINFAMILY_H
#define HLPLUGINFAMILY_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <any>
#include <map>
#include <typeindex>
#include <utility>

// Base of every plugin: one singleton per kind of a family (a time format, a frequency source, a
// processing module, ...). The type id is what configurations store.
//
// A kind is a const singleton that lives until the program ends and holds no state of its own: its
// virtuals may be called from any thread (lookups run in the main thread while configurations load,
// and in worker threads when they build run-time objects), so they must only return fixed values or
// build new objects, never keep or change anything, and never call back into the family.
class HLPlugin : public QObject
{
    Q_OBJECT
public:
    ~HLPlugin() override;

    // Stored in configurations; unique within the family (on a clash the first registered wins). Fixed for
    // the kind's life: changing it orphans every stored configuration of the kind.
    virtual QString typeId() const = 0;
    // Translated name shown to the user (tr() of the family base's context).
    virtual QString displayName() const = 0;
    // Translated one-line description; empty where the family has none.
    virtual QString description() const;

protected:
    HLPlugin() = default;
};

// The one ordered list of a plugin family, and the factories that higher folders attach to its kinds.
//
// The family's own folder adds its kinds, in the family's fixed order, from that folder's registration
// function; a folder above attaches its run-time object or configuration-widget factory to a kind by
// type id under a hook tag of its own (a struct with a `Factory` type), so the lower folder never knows
// the higher one's classes:
//
//     struct HLTimeFormatterHook { using Factory = std::function<HLTimeFormatter *(const Params &)>; };
//     HLPluginFamily<HLTimeFormatPlugin>::instance().attach<HLTimeFormatterHook>(typeId, factory);
//     auto make = HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatterHook>(plugin);
//
// Registration runs in the main thread before any other thread starts (axwRegisterAll); afterwards the
// family is only read and may be read from any thread.
template <class Plugin> class HLPluginFamily
{
public:
    using List = QList<const Plugin *>;

    static HLPluginFamily &instance()
    {
        static HLPluginFamily family;
        return family;
    }

    // Appends a kind at the end of the fixed order; adding the same object again changes nothing.
    void add(const Plugin &plugin)
    {
        if (!m_list.contains(&plugin))
            m_list.append(&plugin);
    }
    // Takes a kind out again (tests that registered kinds of their own).
    void remove(const Plugin &plugin) { m_list.removeAll(&plugin); }

    const List &plugins() const { return m_list; }
    const Plugin *first() const { return m_list.isEmpty() ? nullptr : m_list.first(); }

    // The first kind of list with that type id, or null.
    static const Plugin *find(const QString &typeId, const List &list)
    {
        for (const Plugin *p : list) {
            if (p->typeId() == typeId)
                return p;
        }
        return nullptr;
    }
    const Plugin *find(const QString &typeId) const { return find(typeId, m_list); }

    // Attaches Hook's factory to the kind with that type id; returns the one it replaces (empty if none),
    // so that a test can put it back.
    template <class Hook> typename Hook::Factory attach(const QString &typeId, typename Hook::Factory factory)
    {
        std::any &slot = m_hooks[std::type_index(typeid(Hook))][typeId];
        typename Hook::Factory previous;
        if (slot.has_value())
            previous = std::any_cast<typename Hook::Factory>(slot);
        if (factory)
            slot = std::move(factory);
        else
            m_hooks[std::type_index(typeid(Hook))].remove(typeId);
        return previous;
    }

    // Hook's factory for the kind with that type id; empty when no folder attached one.
    template <class Hook> typename Hook::Factory hook(const QString &typeId) const
    {
        const auto byHook = m_hooks.find(std::type_index(typeid(Hook)));
        if (byHook == m_hooks.end())
            return {};
        const auto it = byHook->second.constFind(typeId);
        if (it == byHook->second.constEnd())
            return {};
        return std::any_cast<typename Hook::Factory>(*it);
    }
    template <class Hook> typename Hook::Factory hook(const Plugin *plugin) const
    {
        return plugin ? hook<Hook>(plugin->typeId()) : typename Hook::Factory();
    }

private:
    HLPluginFamily() = default;

    List m_list;
    std::map<std::type_index, QHash<QString, std::any>> m_hooks;
};

// Defines the singleton accessor of a file-local kind: `static const Kind &instance()`.
#define HL_PLUGIN_SINGLETON(Kind)                                                                                      \
public:                                                                                                                \
    static const Kind &instance()                                                                                      \
    {                                                                                                                  \
        static const Kind plugin;                                                                                      \
        return plugin;                                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
private:

#endif // HLPLUGINFAMILY_H
