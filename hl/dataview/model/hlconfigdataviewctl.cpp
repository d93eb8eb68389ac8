/*
 * Holds the script's data views in one list, picks a default and an execution view from it, and
 * turns the list to and from JSON. A view enters the list only through append(), which registers
 * it first, and leaves it through removeAll(), which unregisters it before deletion. init(),
 * reset() and loadConfig() all fall back on addDefault(), so the module is left without a view
 * only when even that one cannot be registered.
 */
#include "hl/dataview/model/hlconfigdataviewctl.h"

#include "acq/core/acqlog.h"
#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/hldataviewlog.h"

#include <QJsonArray>

HLConfigDataviewCtl::HLConfigDataviewCtl(HLConfig *root) : HLConfigModuleObject(root) {}

// The data views are children of the root and go with it.
HLConfigDataviewCtl::~HLConfigDataviewCtl() = default;

QString HLConfigDataviewCtl::staticModuleName()
{
    return HLConfig::moduleDataview();
}

QString HLConfigDataviewCtl::moduleName() const
{
    return staticModuleName();
}

void HLConfigDataviewCtl::init()
{
    addDefault();
}

void HLConfigDataviewCtl::reset()
{
    removeAll();
    addDefault();
}

HLConfigDataview *HLConfigDataviewCtl::dataviewById(HLObjectInstanceId id) const
{
    for (HLConfigDataview *dv : m_dataviews) {
        if (dv->instanceId().value() == id.value())
            return dv;
    }
    return nullptr;
}

void HLConfigDataviewCtl::removeAll()
{
    // Cleared before any view dies, because append() fills these two only while they are null; old
    // pointers left here would survive a reload and point to deleted views.
    m_default = nullptr;
    m_exec = nullptr;
    while (!m_dataviews.isEmpty()) {
        HLConfigDataview *dv = m_dataviews.takeLast();
        dv->unregisterInstance();
        dv->clear();
        delete dv;
    }
}

bool HLConfigDataviewCtl::append(HLConfigDataview *dv, AcqError &err)
{
    AcqError own;
    dv->registerInstance(own);
    // Registration counts only if no error came back and the view says it is registered; a view
    // registered despite an error is unregistered before it is deleted.
    if (!own.isSuccess() || !dv->isRegistered()) {
        if (dv->isRegistered())
            dv->unregisterInstance();
        dv->clear();
        delete dv;
        err.keepFirst(own);
        return false;
    }
    m_dataviews.append(dv);
    if (!m_default)
        m_default = dv;
    if (!m_exec)
        m_exec = dv;
    return true;
}

void HLConfigDataviewCtl::addDefault()
{
    AcqError err;
    append(new HLConfigDataview(root()), err);
    if (!err.isSuccess())
        qCWarning(lcHlDataview) << "the default data view could not be registered";
}

void HLConfigDataviewCtl::loadConfig(const QJsonObject &json, AcqError &err)
{
    removeAll();
    const QJsonArray views = json.value(QStringLiteral("Views")).toArray();
    // toArray() gives an empty array for a missing key and for a value that is no array, so both
    // end here, as does a stored empty list.
    if (views.isEmpty()) {
        // The single-view form: the module object holds the one data view's members.
        auto *dv = new HLConfigDataview(root());
        AcqError own;
        dv->load(json, own);
        if (own.isSuccess())
            append(dv, own);
        else
            delete dv;
        err.keepFirst(own);
    } else {
        for (const QJsonValue &v : views) {
            auto *dv = new HLConfigDataview(root());
            AcqError own;
            dv->load(v.toObject(), own);
            if (own.isSuccess()) {
                append(dv, own);
            } else {
                dv->clear();
                delete dv;
            }
            // Tested again because append() may have failed after a good load; dv is already
            // deleted by then. With three entries of which the second fails, the first and third
            // stay, and the failure goes to the log instead of err.
            if (!own.isSuccess()) {
                qCWarning(lcHlDataview) << "a data view was dropped while loading";
                Acq::Log::instance()->error(tr("A data view could not be loaded and was left out"), own);
            }
        }
    }
    if (m_dataviews.isEmpty())
        addDefault();
}

void HLConfigDataviewCtl::saveConfig(QJsonObject &json)
{
    json.insert(QStringLiteral("Views"), hlDataviewSaveList(m_dataviews));
    if (m_exec)
        m_exec->instanceId().toJson(json, QStringLiteral("ExecView"));
    if (m_default)
        m_default->instanceId().toJson(json, QStringLiteral("DefaultView"));
}
