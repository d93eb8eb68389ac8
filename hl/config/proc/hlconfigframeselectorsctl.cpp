#include "hl/config/proc/hlconfigframeselectorsctl.h"

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"

#include <QCoreApplication>

HLConfigFrameSelectorsCtl::HLConfigFrameSelectorsCtl(HLConfig *root, const HLFrameSelectorPlugin::List *plugins)
    : HLConfigInstanceIDNamedObjectList(root, root)
    , m_plugins(plugins)
    , m_sourceList(QStringLiteral("framesel"))
{
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
            &HLConfigFrameSelectorsCtl::onObjInstanceAppend);
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceRemoved, this,
            &HLConfigFrameSelectorsCtl::onObjInstanceRemoved);
}

HLConfigFrameSelectorsCtl::~HLConfigFrameSelectorsCtl()
{
    disconnect(this, nullptr, this, nullptr);
}

HLConfigFrameSelectorsCtl *HLConfigFrameSelectorsCtl::fromRoot(HLConfig *root)
{
    return root ? dynamic_cast<HLConfigFrameSelectorsCtl *>(root->module(HLConfig::moduleFrameSelectors())) : nullptr;
}

QString HLConfigFrameSelectorsCtl::moduleName() const
{
    return HLConfig::moduleFrameSelectors();
}

void HLConfigFrameSelectorsCtl::reset()
{
    clear();
}

QString HLConfigFrameSelectorsCtl::listKey() const
{
    return HLConfigKeys::frameSelectors();
}

HLConfigInstanceIDNamedObject *HLConfigFrameSelectorsCtl::createObject(const QJsonObject &json, AcqError &err)
{
    return m_plugins ? HLFrameSelectorPlugin::configFromJson(*m_plugins, json, root(), err)
                     : HLFrameSelectorPlugin::configFromJson(json, root(), err);
}

QString HLConfigFrameSelectorsCtl::defaultObjectName(const HLConfigInstanceIDNamedObject *) const
{
    return QCoreApplication::translate("HLConfigFrameSelectorsCtl", "Frame");
}

QString HLConfigFrameSelectorsCtl::newSelectorName() const
{
    return uniqueObjectName(defaultObjectName(nullptr));
}

QList<HLConfigFrameSelector *> HLConfigFrameSelectorsCtl::selectors() const
{
    QList<HLConfigFrameSelector *> list;
    list.reserve(count());
    for (HLConfigInstanceIDNamedObject *o : objects())
        list.append(static_cast<HLConfigFrameSelector *>(o));
    return list;
}

void HLConfigFrameSelectorsCtl::onObjInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos)
{
    auto &fsel = static_cast<HLConfigFrameSelector &>(inst);
    m_sourceList.addChannelsSrc(fsel.channelsSource(), pos);
    emit append(fsel, pos);
}

void HLConfigFrameSelectorsCtl::onObjInstanceRemoved(HLConfigInstanceIDNamedObject &inst)
{
    auto &fsel = static_cast<HLConfigFrameSelector &>(inst);
    m_sourceList.removeChannelsSrc(fsel.channelsSource());
    emit removed(fsel);
}
