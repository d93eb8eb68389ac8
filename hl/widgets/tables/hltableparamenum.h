#ifndef HLTABLEPARAMENUM_H
#define HLTABLEPARAMENUM_H

#include "hl/widgets/tables/tableparametercombobox.h"

#include <QList>

// A drop-down column over enumeration values (anything with displayName(), such as Acq::EnumNamedValue): the
// texts are the values' display names; a chosen text selects the first value showing it.
template <typename T, typename V> class HLTableParamEnum : public TableParameterComboBox<T>
{
public:
    // The values offered for the item, in list order.
    virtual QList<const V *> values(T item) const = 0;
    // The current value, or null.
    virtual const V *currentValue(T item) const = 0;
    // The user chose value (one of values(item)); true when it was taken.
    virtual bool setCurrentValue(T item, const V *value) = 0;

    QStringList valueTexts(T item) const override
    {
        QStringList texts;
        for (const V *v : values(item))
            texts << v->displayName();
        return texts;
    }
    QString currentText(T item) const override
    {
        const V *v = currentValue(item);
        return v ? v->displayName() : QString();
    }
    // A text that no value shows is refused.
    bool setValueText(T item, const QString &text) override
    {
        for (const V *v : values(item)) {
            if (v->displayName() == text)
                return setCurrentValue(item, v);
        }
        return false;
    }
};

#endif // HLTABLEPARAMENUM_H
