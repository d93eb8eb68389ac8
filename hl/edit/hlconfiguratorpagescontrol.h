#ifndef HLCONFIGURATORPAGESCONTROL_H
#define HLCONFIGURATORPAGESCONTROL_H

class QWidget;
class HLConfig;
class HLStoredObject;

// Whether the configurator's pages may edit.
class HLConfigAccMode
{
public:
    virtual ~HLConfigAccMode();
    virtual bool cfgEditEnabled() const = 0;
    virtual bool dataviewEditEnabled() const = 0;
};

class HLConfigAccModes
{
public:
    // Everything editable.
    static const HLConfigAccMode &full();
};

// The configurator's pages as operations and finish trackers reach them; the configurator implements it.
class HLConfiguratorPagesControl
{
public:
    virtual ~HLConfiguratorPagesControl();

    virtual void showPage(QWidget *page) = 0;
    virtual QWidget *dictionariesPage() const { return nullptr; }
    virtual QWidget *execCtlPage() const { return nullptr; }
    virtual QWidget *devicesPage() const { return nullptr; }
    virtual QWidget *procModulesPage() const { return nullptr; }
    virtual QWidget *frameSelectorsPage() const { return nullptr; }
    virtual QWidget *dataviewsPage() const { return nullptr; }
    virtual QWidget *storagePage() const { return nullptr; }
    virtual QWidget *remoteCtlPage() const { return nullptr; }

    // Null when no configurator is open.
    static HLConfiguratorPagesControl *instance();
    static void setInstance(HLConfiguratorPagesControl *control);

    // Hands each existing page what it edits and whether it may: the devices page gets the devices module, the
    // frame selectors, processing modules, storage and remote control pages the configuration (all with
    // cfgEditEnabled), the data views page the configuration with dataviewEditEnabled.
    void setAccMode(HLConfig *config, const HLConfigAccMode &mode);

protected:
    // Calls the page's own setter; the pages belong to other parts of the program, so the implementation does it.
    virtual void setPageConfig(QWidget *page, HLStoredObject *object, bool editEnabled);
};

#endif // HLCONFIGURATORPAGESCONTROL_H
