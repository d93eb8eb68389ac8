/*
 * Holds the two dictionaries of a configuration, transducer types and transducers, and moves them
 * to and from JSON as one module. Loading takes types before transducers, while reset and
 * destruction go the other way, so the order of the calls in each method matters. A change in
 * either list also marks the module modified.
 */
#include "hl/config/dicts/hlconfigdictionariesctl.h"

#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/hlconfig.h"

#include <QJsonObject>

namespace {
const QString &keyTypes()
{
    static const QString key = QStringLiteral("TransducerTypes");
    return key;
}
const QString &keyTransducers()
{
    static const QString key = QStringLiteral("Transducers");
    return key;
}
} // namespace

HLConfigDictionariesCtl::HLConfigDictionariesCtl(HLConfig *root)
    : HLConfigModuleObject(root)
    , m_types(new HLConfigTransducerTypes(this))
    , m_transducers(new HLConfigTransducers(this))
{
    connect(m_types, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_transducers, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigDictionariesCtl::~HLConfigDictionariesCtl()
{
    // Transducers refer to types: they go first.
    delete m_transducers;
    delete m_types;
}

HLConfigDictionariesCtl *HLConfigDictionariesCtl::fromRoot(HLConfig *root)
{
    // The result is null for a null root and when the lookup gives no module of this class, so
    // callers have to test it.
    return root ? dynamic_cast<HLConfigDictionariesCtl *>(root->module(HLConfig::moduleDictionaries())) : nullptr;
}

QString HLConfigDictionariesCtl::moduleName() const
{
    return HLConfig::moduleDictionaries();
}

void HLConfigDictionariesCtl::reset()
{
    // Transducers refer to types: they go first. A load that stops after the reset (no version) keeps none.
    m_transducers->clear();
    m_types->clear();
}

void HLConfigDictionariesCtl::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_types, keyTypes(), err);
    HLStoredItem::loadChild(json, *m_transducers, keyTransducers(), err);
}

void HLConfigDictionariesCtl::saveConfig(QJsonObject &json)
{
    // Each list writes into a fresh object of its own. The order is free here, since QJsonObject
    // sorts its keys; loadConfig() alone decides which list is read first.
    QJsonObject types;
    m_types->save(types);
    json.insert(keyTypes(), types);
    QJsonObject transducers;
    m_transducers->save(transducers);
    json.insert(keyTransducers(), transducers);
}
