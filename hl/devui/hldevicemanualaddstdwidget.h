#ifndef HLDEVICEMANUALADDSTDWIDGET_H
#define HLDEVICEMANUALADDSTDWIDGET_H

#include "hl/devui/hldevicemanualaddwidget.h"

#include <QList>
#include <QString>

namespace Acq {
class DeviceInterface;
class DeviceTypeInfo;
} // namespace Acq
class HLLineEdit;
class QFormLayout;
class QLabel;
class QListWidget;
class QVBoxLayout;

// The standard manual-add form: a list of the offered device types (modifications) and, when asked for, the
// serial number; it builds a reference by serial number over its connection interface. Family forms extend it
// with rows of their own. With several types the last choice is kept in the view-state group
// "HLDeviceManualAddStdWidget" under "<first type's name>_DeviceModification". GUI thread only.
class HLDeviceManualAddStdWidget : public HLDeviceManualAddWidget
{
    Q_OBJECT
public:
    using TypeList = QList<const Acq::DeviceTypeInfo *>;

    // iface: the interface of the references built, unless changeDev is given (then its reference's interface);
    // a reference change starts from changeDev's serial number and modification.
    HLDeviceManualAddStdWidget(QWidget *parent, const TypeList &types, const QString &typesLabel,
                               const Acq::DeviceInterface &iface, HLConfigDevice *changeDev, bool withSerial);
    // Remembers the modification chosen when there was a choice.
    ~HLDeviceManualAddStdWidget() override;

    void retranslateUi() override;
    // Always true here; extending forms narrow it.
    bool isParamsValid() const override;
    // A reference by serial number with the current type and the serial field; null without a current type.
    Acq::DeviceRef *createRef() const override;

    // The serial field's text; empty without the field.
    virtual QString serial() const;
    // The type of the list's current row; null when no row is current.
    virtual const Acq::DeviceTypeInfo *currentTypeInfo() const;

    // Offers types and selects the one whose modification name is name (the first when none is).
    void setTypeList(const TypeList &types, const QString &name);
    // Offers types, keeping the current modification when it is among them.
    void updateTypeList(const TypeList &types);
    void addFormRow(const QString &label, QWidget *widget);
    // Puts the widget right below the form rows, above the type list.
    void insertExtraWidget(QWidget *widget, int stretch);

    const TypeList &types() const { return m_types; }
    const Acq::DeviceInterface &iface() const { return *m_iface; }
    HLLineEdit *serialEdit() const { return m_serialEdit; }
    QListWidget *typesList() const { return m_typesList; }
    QLabel *typesLabel() const { return m_typesLbl; }

    // The view-state key of the modification last chosen among types (empty for an empty list).
    static QString modificationKey(const TypeList &types);

signals:
    // The user chose another type.
    void devTypeChanged();

public slots:
    // Announces paramsStateChanged when isParamsValid's answer changed.
    void checkOkState();
    void onDevTypeChanged();

private:
    QVBoxLayout *m_layout;
    QFormLayout *m_paramsForm;
    QLabel *m_typesLbl;
    QListWidget *m_typesList;
    TypeList m_types;
    const Acq::DeviceInterface *m_iface;
    HLLineEdit *m_serialEdit = nullptr;
    bool m_okState = false;
    bool m_multiType = false;
    bool m_updating = false;
};

#endif // HLDEVICEMANUALADDSTDWIDGET_H
