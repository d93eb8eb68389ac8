#ifndef HLCONFIGTRANSDUCERREF_H
#define HLCONFIGTRANSDUCERREF_H

#include "hl/config/hlconfigobject.h"
#include "hl/core/hlobjectinstanceref.h"

#include <QPointer>

class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;
class HLConfigInstanceIDNamedObject;
class HLConfigInstanceIDNamedObjectList;
class HLConfigTransducer;
class HLConfigTransducerFilter;
class HLConfigTransducerType;
class HLConfigTransducerTypes;

// A reference to an item of a dictionary list: the stored instance reference and, while the item is in the
// list, a pointer to it. It follows the list: an item with the stored reference that joins it is taken, the
// target that leaves it is dropped (the stored reference stays). Stored as "ObjType", "InstanceID", "Scope".
class HLConfigDictionaryRef : public HLConfigObject
{
    Q_OBJECT
public:
    // list may be null (a configuration without dictionaries): the reference then never resolves.
    HLConfigDictionaryRef(HLConfig *root, HLConfigInstanceIDNamedObjectList *list, const QString &objType,
                          QObject *parent);
    ~HLConfigDictionaryRef() override;

    const HLObjectInstanceRef &instanceRef() const { return m_record; }
    bool isEqual(const HLConfigDictionaryRef &other) const { return m_record == other.m_record; }
    // The target's display name, or "<Not specified!>".
    QString displayText() const;
    static QString notSpecifiedText();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

protected:
    // Copies record and target of other without any signal (for clones).
    void copyFrom(const HLConfigDictionaryRef &other);
    HLConfigInstanceIDNamedObject *targetObject() const { return m_target; }
    void setTargetObject(HLConfigInstanceIDNamedObject *obj);
    // modified: whether clearing marks the reference modified.
    void clearTarget(bool modified);
    void onItemAppend(HLConfigInstanceIDNamedObject &obj);
    void onItemRemoved(HLConfigInstanceIDNamedObject &obj);

    // The kind's signals; called in the main thread after the target was taken, dropped or changed.
    virtual void notifyAppend(HLConfigInstanceIDNamedObject &obj) = 0;
    virtual void notifyRemoved(HLConfigInstanceIDNamedObject &obj) = 0;
    virtual void notifyParamsChanged() = 0;

private:
    void take(HLConfigInstanceIDNamedObject *obj);
    void drop();

    HLConfigInstanceIDNamedObjectList *m_list;
    HLObjectInstanceRef m_record;
    QPointer<HLConfigInstanceIDNamedObject> m_target;
    QMetaObject::Connection m_targetConnection;
};

// A reference to a transducer type of the dictionaries.
class HLConfigTransducerTypeRef : public HLConfigDictionaryRef
{
    Q_OBJECT
public:
    explicit HLConfigTransducerTypeRef(HLConfig *root, QObject *parent = nullptr);
    HLConfigTransducerTypeRef(const HLConfigTransducerTypeRef &other, QObject *parent);
    ~HLConfigTransducerTypeRef() override;

    HLConfigTransducerType *type() const;
    void setType(HLConfigTransducerType *type);
    void clear();

    // The types list it resolves in (null without dictionaries).
    HLConfigTransducerTypes *types() const;
    // The input and context of the converter that holds the reference (both may be null): they limit the
    // types a picker offers.
    HLConfigChannelDataDescr *input() const { return m_input; }
    HLConfigDataConverterContext *converterContext() const { return m_context; }
    void setContext(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);

signals:
    void typeAppend(HLConfigTransducerType &type);
    void typeRemoved(HLConfigTransducerType &type);
    void typeParamsChanged();

public slots:
    void onTypeAppend(HLConfigTransducerType &type);
    void onTypeRemoved(HLConfigTransducerType &type);

protected:
    void notifyAppend(HLConfigInstanceIDNamedObject &obj) override;
    void notifyRemoved(HLConfigInstanceIDNamedObject &obj) override;
    void notifyParamsChanged() override;

private:
    HLConfigChannelDataDescr *m_input = nullptr;
    HLConfigDataConverterContext *m_context = nullptr;
};

// A reference to a transducer of the dictionaries, with the selection filter and the converter input and
// context its picker offers transducers for.
class HLConfigTransducerRef : public HLConfigDictionaryRef
{
    Q_OBJECT
public:
    explicit HLConfigTransducerRef(HLConfig *root, QObject *parent = nullptr);
    HLConfigTransducerRef(const HLConfigTransducerRef &other, QObject *parent);
    ~HLConfigTransducerRef() override;

    HLConfigTransducer *transducer() const;
    void setTransducer(HLConfigTransducer *transducer);
    void clear();

    HLConfigTransducerFilter *filter() const { return m_filter; }
    void setFilter(HLConfigTransducerFilter *filter) { m_filter = filter; }
    HLConfigChannelDataDescr *input() const { return m_input; }
    HLConfigDataConverterContext *converterContext() const { return m_context; }
    void setContext(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);

signals:
    void transducerAppend(HLConfigTransducer &transducer);
    void transducerRemoved(HLConfigTransducer &transducer);
    void transducerParamsChanged();

public slots:
    void onTransducerAppend(HLConfigTransducer &transducer);
    void onTransducerRemoved(HLConfigTransducer &transducer);

protected:
    void notifyAppend(HLConfigInstanceIDNamedObject &obj) override;
    void notifyRemoved(HLConfigInstanceIDNamedObject &obj) override;
    void notifyParamsChanged() override;

private:
    HLConfigTransducerFilter *m_filter = nullptr;
    HLConfigChannelDataDescr *m_input = nullptr;
    HLConfigDataConverterContext *m_context = nullptr;
};

#endif // HLCONFIGTRANSDUCERREF_H
