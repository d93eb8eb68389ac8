/*
 * Binds a view to one stored object at a time: setObject moves the signal connection and tells the
 * view, and uiDataUpdate refreshes it.
 */
#include "hl/edit/hlconfigobjectuictl.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/core/hlstoreditem.h"

HLConfigObjectUiView::~HLConfigObjectUiView() = default;

HLConfigObjectUiCtl::HLConfigObjectUiCtl(HLConfigObjectUiView *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{}

void HLConfigObjectUiCtl::setObject(HLStoredObject *object)
{
    if (m_object) {
        disconnect(m_connection);
        m_view->objectDetached(this, m_object);
    }
    m_object = object;
    if (m_object)
        m_connection = connect(m_object, &HLStoredObject::modified, this, &HLConfigObjectUiCtl::uiDataUpdate);
    // Also runs for a null object, so the view can show its empty state.
    m_view->objectAttached(this, m_object);
    uiDataUpdate();
}

void HLConfigObjectUiCtl::uiDataUpdate()
{
    // Requests arriving during a refresh are dropped, which stops recursion.
    if (m_updating)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_view->updateView();
}
