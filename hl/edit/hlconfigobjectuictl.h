#ifndef HLCONFIGOBJECTUICTL_H
#define HLCONFIGOBJECTUICTL_H

#include <QMetaObject>
#include <QObject>

class HLStoredObject;
class HLConfigObjectUiCtl;

// A view that cannot derive from HLBaseConfigWidget; it embeds an HLConfigObjectUiCtl.
class HLConfigObjectUiView
{
public:
    virtual ~HLConfigObjectUiView();
    virtual void updateView() = 0;
    virtual void objectAttached(HLConfigObjectUiCtl *, HLStoredObject *) {}
    virtual void objectDetached(HLConfigObjectUiCtl *, HLStoredObject *) {}
};

// Refreshes its view whenever the bound object reports a change.
class HLConfigObjectUiCtl : public QObject
{
    Q_OBJECT
public:
    explicit HLConfigObjectUiCtl(HLConfigObjectUiView *view, QObject *parent = nullptr);

    void setObject(HLStoredObject *object);
    HLStoredObject *object() const { return m_object; }
    bool isUpdating() const { return m_updating; }

public slots:
    void uiDataUpdate();

private:
    HLConfigObjectUiView *m_view;
    HLStoredObject *m_object = nullptr;
    bool m_updating = false;
    QMetaObject::Connection m_connection;
};

#endif // HLCONFIGOBJECTUICTL_H
