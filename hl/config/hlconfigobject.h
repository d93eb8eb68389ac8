#ifndef HLCONFIGOBJECT_H
#define HLCONFIGOBJECT_H

#include "hl/config/hlconfigref.h"
#include "hl/core/hlstoreditem.h"

// A configuration object others can watch. Without a QObject parent it becomes a child of the root.
class HLConfigObject : public HLStoredObject, public HLConfigRef
{
    Q_OBJECT
public:
    explicit HLConfigObject(HLConfig *root, QObject *parent = nullptr);
    // An object owned by a plain member of another (no QObject parent): it never joins the root's children, whose
    // removal walks the whole list.
    struct Unparented
    {};
    HLConfigObject(HLConfig *root, Unparented);
    ~HLConfigObject() override;

    virtual QString objectTitle() const;
    // The object's body; called through load / save (HLStoredItem::protLoad / protSave) in the configuration's
    // thread (the main thread), no lock held. loadConfig runs while isLoading() is true, so its own edits do not
    // count as modifications and `modified` comes once at the end of the load; missing or mistyped members keep
    // their defaults, a failure goes into err (first error wins) and the load goes on. saveConfig writes every
    // member into json (which may hold members already) and must not change the object.
    virtual void loadConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveConfig(QJsonObject &json) = 0;

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) final;
    void protSave(QJsonObject &obj) final;
};

#endif // HLCONFIGOBJECT_H
