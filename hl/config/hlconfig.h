#ifndef HLCONFIG_H
#define HLCONFIG_H

#include "hl/core/hlstoreditem.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace Acq {
class UnitsStorage;
}
class HLConfigModule;
class HLConfigExtension;
class HLConfigObjectsIDTracker;

// The root of one script configuration: the units storage, the modules in their fixed order and the
// extensions the application registers. Loads and saves the configuration document.
class HLConfig : public HLStoredObject
{
    Q_OBJECT
public:
    // The newest document version this program reads and writes.
    static constexpr int currentVersion = 2;

    explicit HLConfig(QObject *parent = nullptr);
    ~HLConfig() override;

    static QString idScope();

    // Module names, in list order.
    static QString moduleObjectsIdRegister();
    static QString moduleChannels();
    static QString moduleDictionaries();
    static QString moduleDevices();
    static QString moduleEvents();
    static QString moduleExecCtl();
    static QString moduleFrameSelectors();
    static QString moduleProcModules();
    static QString moduleStorage();
    static QString moduleDataview();
    static QString moduleRemoteUdp();
    static QString keyExtensions();

    // Module slots. hl/config keeps their names and fixed order; the folder that defines a module registers
    // its factory for its slot from its registration function. A slot without a factory holds a
    // pass-through module that keeps its stored JSON byte for byte. Registration runs in the main thread
    // before any configuration is created.
    // A factory makes the module of its slot (moduleName() equal to the slot's name, else it is refused)
    // as a QObject child of root, which owns it; it runs in the main thread inside HLConfig's constructor
    // and must not look up other modules (init() is the place for that).
    using ModuleFactory = std::function<HLConfigModule *(HLConfig *root)>;
    // Slot names in creation order (the id register first; it is built in and takes no factory).
    static QStringList moduleSlots();
    // Sets the factory of a slot and returns the one it replaces (empty if none), so that a test can put
    // it back; an empty factory returns the slot to its pass-through module. False result for an unknown
    // slot name is given through ok.
    static ModuleFactory setModuleFactory(const QString &moduleName, ModuleFactory factory, bool *ok = nullptr);
    static ModuleFactory moduleFactory(const QString &moduleName);

    void reset();

    int version() const { return m_version; }
    bool isValid() const { return m_valid; }
    Acq::UnitsStorage *unitsStorage() const { return m_unitsStorage; }

    const QList<HLConfigModule *> &modules() const { return m_modules; }
    // The module stored under name, or null.
    HLConfigModule *module(const QString &name) const;
    HLConfigObjectsIDTracker *idRegister() const { return m_idRegister; }

    void addExtension(HLConfigExtension *ext);
    HLConfigExtension *extension(const QString &key) const;
    QList<HLConfigExtension *> extensions() const;

    // False while the loaded document is of a version this program does not understand: saving then writes
    // that document back exactly as it was read, and the application should not store the script at all.
    bool isSaveAllowed() const { return !m_holdsNewerDocument; }

    // True from the start of the destructor: the document's objects go, and nothing in it re-binds, fills or
    // announces on the way.
    bool isTearingDown() const { return m_tearingDown; }
    // Whether the document of an item is being destroyed (false without a document).
    static bool isTearingDown(const HLConfig *root) { return root && root->m_tearingDown; }

signals:
    void validStateChanged(bool valid);

public slots:
    void validInfoUpdate();

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    void createModules();
    static int readVersion(const QJsonObject &obj);

    int m_version = currentVersion;
    bool m_valid = true;
    Acq::UnitsStorage *m_unitsStorage = nullptr;
    HLConfigObjectsIDTracker *m_idRegister = nullptr;
    QList<HLConfigModule *> m_modules;
    // An extension deleted by someone else simply drops out.
    QHash<QString, QPointer<HLConfigExtension>> m_extensions;
    bool m_holdsNewerDocument = false;
    QJsonObject m_newerDocument;
    bool m_tearingDown = false;
};

#endif // HLCONFIG_H
