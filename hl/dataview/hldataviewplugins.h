#ifndef HLDATAVIEWPLUGINS_H
#define HLDATAVIEWPLUGINS_H

#include "acq/core/acqerror.h"
#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QList>

class HLConfigDataview;
class HLConfigDataviewLayoutElement;
class HLConfigDataviewSharedObject;
class HLConfigDataviewVisualElement;
class HLDataviewExecStdUI;
class HLDataviewSharedObject;
class HLDataviewVisualElement;
class HLDataviewVisualElementConfigWidget;
class HLExecMode;

// One kind of visual element a data-view page can show (one static instance per kind, listed in the family
// HLPluginFamily<HLVisualElementPlugin> in the fixed order of the add-element dialog). Kinds hold no state;
// their factories are called in the main thread.
class HLVisualElementPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLVisualElementPlugin() override;

    // Never offered for adding; its elements cannot be removed.
    virtual bool isFixed() const { return false; }
    virtual bool isPageElement() const { return true; }
    virtual bool isGroupElement() const { return false; }
    // A new configuration of the kind owned by element; createNew is true when the user adds an element and
    // false when a stored configuration is loaded into it next. Must not register or load anything.
    virtual HLConfigDataviewVisualElement *createConfig(HLConfigDataviewLayoutElement *element,
                                                        bool createNew) const = 0;
    // The run-time element of a configuration; null where the kind has none yet.
    virtual HLDataviewVisualElement *createElement(HLConfigDataviewVisualElement *config, HLDataviewExecStdUI *ui,
                                                   const HLExecMode *mode) const;
    // A parentless editor of a configuration; null where the kind has none yet.
    virtual HLDataviewVisualElementConfigWidget *createConfigWidget(HLConfigDataviewVisualElement *config,
                                                                    bool editEnabled) const;

    // Adds the kinds to the family in their fixed order; called from hlDataviewRegister().
    static void registerKinds();

protected:
    HLVisualElementPlugin() = default;
};

// One kind of object several elements of a data view share (a trace group of time graphs).
class HLDataviewSharedObjectPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLDataviewSharedObjectPlugin() override;

    QString displayName() const override { return typeId(); }
    // A new configuration owned by dataview; must not register or load anything.
    virtual HLConfigDataviewSharedObject *createConfig(HLConfigDataview *dataview) const = 0;
    // The run-time object of a configuration; null where the kind has none yet.
    virtual HLDataviewSharedObject *createObject(HLConfigDataviewSharedObject *config, HLDataviewExecStdUI *ui) const;

    static void registerKinds();

protected:
    HLDataviewSharedObjectPlugin() = default;
};

// The registry of element and shared-object kinds, read by the data-view configuration, the run time and
// the editors. Filled from hlDataviewRegister() before other threads start, only read afterwards.
class HLDataviewPlugins
{
public:
    static const HLDataviewPlugins &instance();

    const QList<const HLVisualElementPlugin *> &elementPlugins() const;
    const QList<const HLDataviewSharedObjectPlugin *> &sharedObjectPlugins() const;

    // The kind named by json's "TypeKey" (exact match, first wins) makes a configuration owned by element and
    // loads it from json; null, with err untouched, for an unknown kind.
    HLConfigDataviewVisualElement *elementConfigFromJson(const QJsonObject &json,
                                                         HLConfigDataviewLayoutElement *element,
                                                         AcqError &err) const;
    HLConfigDataviewSharedObject *sharedObjectConfigFromJson(const QJsonObject &json, HLConfigDataview *dataview,
                                                             AcqError &err) const;
    void sharedObjectConfigToJson(QJsonObject &json, HLConfigDataviewSharedObject *config) const;

    // Type ids other code asks for by name.
    static QString timePanelId();
    static QString timeGraphId();
    static QString spectrumGraphId();
    static QString timeGraphTraceGroupId();

private:
    HLDataviewPlugins() = default;
};

#endif // HLDATAVIEWPLUGINS_H
