#ifndef HLENUMVALUEBOX_H
#define HLENUMVALUEBOX_H

#include "hl/config/values/hlconfigdecimalpointsymbols.h"
#include "hl/config/values/hlconfigrealvalueformattypes.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QList>
#include <QMetaType>
#include <QVariant>

Q_DECLARE_METATYPE(const HLConfigRealValueFormatType *)
Q_DECLARE_METATYPE(const HLConfigDecimalPointSymbol *)

// A combo box over one enumeration of the configuration model: one item per value, in the enumeration's order,
// showing the value's display name and holding a pointer to the value singleton as item data.
// T needs Q_DECLARE_METATYPE(const T *).
template <class T> class HLEnumValueBox : public HLComboBox
{
public:
    // initial: the value selected at construction; null keeps item 0.
    HLEnumValueBox(const QList<const T *> &values, const T *initial, QWidget *parent)
        : HLComboBox(parent)
    {
        static const int registered = qRegisterMetaType<const T *>();
        Q_UNUSED(registered)
        for (const T *v : values)
            addItem(v->displayName(), QVariant::fromValue(v));
        if (initial)
            setValue(initial);
    }

    // Null when the current item holds no value of T.
    const T *value() const { return currentData().template value<const T *>(); }

    // A value that is not in the list selects item 0.
    void setValue(const T *v)
    {
        int idx = 0;
        for (int i = 0; i < count(); ++i) {
            if (itemData(i).template value<const T *>() == v) {
                idx = i;
                break;
            }
        }
        setCurrentIndex(idx);
    }

    void retranslateUi() override
    {
        for (int i = 0; i < count(); ++i) {
            if (const T *v = itemData(i).template value<const T *>())
                setItemText(i, v->displayName());
        }
    }
};

// The notation of a real number; "Compact" at construction.
class HLRealValueFormatTypeBox : public HLEnumValueBox<HLConfigRealValueFormatType>
{
    Q_OBJECT
public:
    explicit HLRealValueFormatTypeBox(QWidget *parent = nullptr);
};

// The decimal point symbol; "System" at construction.
class HLDecimalPointSymbolBox : public HLEnumValueBox<HLConfigDecimalPointSymbol>
{
    Q_OBJECT
public:
    explicit HLDecimalPointSymbolBox(QWidget *parent = nullptr);
};

#endif // HLENUMVALUEBOX_H
