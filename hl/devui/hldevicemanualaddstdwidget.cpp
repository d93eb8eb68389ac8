/*
 * Implements the common form for adding a device by hand: an optional serial number and a list of
 * device types. The constructor picks the initial values from the changed device or the saved view
 * state, and setTypeList() then fills the list, whose rows match m_types index by index.
 * createRef() combines the current row's type, the serial number and the interface. Edits of the
 * serial number go to checkOkState(), row changes to onDevTypeChanged().
 */
#include "hl/devui/hldevicemanualaddstdwidget.h"

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("HLDeviceManualAddStdWidget");
    return group;
}
} // namespace

// The form keeps the address of the interface and not a copy, so the object chosen here must
// outlive the form.
HLDeviceManualAddStdWidget::HLDeviceManualAddStdWidget(QWidget *parent, const TypeList &types,
                                                       const QString &typesLabel, const Acq::DeviceInterface &iface,
                                                       HLConfigDevice *changeDev, bool withSerial)
    : HLDeviceManualAddWidget(parent)
    , m_iface(changeDev && changeDev->ref() ? &changeDev->ref()->iface() : &iface)
{
    setObjectName(QStringLiteral("HLDeviceManualAddStdWidget"));
    resize(248, 262);
    setWindowTitle(QString());
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_paramsForm = new QFormLayout;
    m_paramsForm->setObjectName(QStringLiteral("paramsForm"));
    m_layout->addLayout(m_paramsForm);
    m_typesLbl = new QLabel(this);
    m_typesLbl->setObjectName(QStringLiteral("typesLbl"));
    m_layout->addWidget(m_typesLbl);
    m_typesList = new QListWidget(this);
    m_typesList->setObjectName(QStringLiteral("typesListWgt"));
    m_layout->addWidget(m_typesList);
    m_layout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Runs before the serial number field is made; m_serialEdit is still null then, and
    // retranslateUi() skips it.
    retranslateUi();
    // Shown again by setTypeList when there is a choice.
    m_typesLbl->setVisible(false);
    m_typesList->setVisible(false);

    if (withSerial) {
        m_serialEdit = new HLLineEdit(this);
        m_serialEdit->setObjectName(QStringLiteral("serialEdit"));
        addFormRow(tr("Serial Number"), m_serialEdit);
    }

    QString name;
    // The saved choice is read only for a new device with several types. With a single type there
    // is nothing to choose, and name stays empty.
    if (changeDev && changeDev->ref()) {
        const Acq::DeviceInfo &info = changeDev->ref()->devInfo();
        if (m_serialEdit)
            m_serialEdit->setText(info.serial());
        name = info.modificationName();
    } else if (types.size() > 1) {
        const HLUiStateWidgetSettings settings(uiStateGroup());
        name = settings.value(modificationKey(types)).toString();
    }

    // Replaces the default text that retranslateUi() has set above.
    m_typesLbl->setText(typesLabel);
    // Comes before the connections below, so the initial selection is not announced as a change.
    setTypeList(types, name);

    if (m_serialEdit)
        connect(m_serialEdit, &QLineEdit::textChanged, this, &HLDeviceManualAddStdWidget::checkOkState);
    connect(m_typesList, &QListWidget::currentRowChanged, this, &HLDeviceManualAddStdWidget::onDevTypeChanged);
}

HLDeviceManualAddStdWidget::~HLDeviceManualAddStdWidget()
{
    // In a destructor the call reaches this class's own currentTypeInfo(), even when an extending
    // form overrides it, because that part of the object is already gone.
    const Acq::DeviceTypeInfo *current = currentTypeInfo();
    if (!m_multiType || m_typesList->count() <= 1 || !current)
        return;
    HLUiStateWidgetSettings settings(uiStateGroup());
    settings.setValue(modificationKey(m_types), current->modificationName());
}

void HLDeviceManualAddStdWidget::retranslateUi()
{
    m_typesLbl->setText(tr("Device type"));
    if (m_serialEdit) {
        if (auto *label = qobject_cast<QLabel *>(m_paramsForm->labelForField(m_serialEdit)))
            label->setText(tr("Serial Number"));
    }
}

bool HLDeviceManualAddStdWidget::isParamsValid() const
{
    return true;
}

Acq::DeviceRef *HLDeviceManualAddStdWidget::createRef() const
{
    const Acq::DeviceTypeInfo *type = currentTypeInfo();
    if (!type)
        return nullptr;
    return new Acq::DeviceRef(Acq::DeviceInfo(type, serial()), *m_iface, Acq::DeviceRefMethods::serialNumber());
}

QString HLDeviceManualAddStdWidget::serial() const
{
    return m_serialEdit ? m_serialEdit->text() : QString();
}

const Acq::DeviceTypeInfo *HLDeviceManualAddStdWidget::currentTypeInfo() const
{
    const int row = m_typesList->currentRow();
    // The row is -1 when none is current, so both ends of the range are checked before the access.
    return row >= 0 && row < m_types.size() ? m_types.at(row) : nullptr;
}

void HLDeviceManualAddStdWidget::setTypeList(const TypeList &types, const QString &name)
{
    // m_updating is held for the whole call, so that onDevTypeChanged() stays silent while
    // clearing and refilling move the current row.
    const HLConfigWidgetUpdateGuard guard(m_updating);
    // With an unchanged list the selection stays as it is and name is not applied.
    if (types == m_types)
        return;
    m_types = types;
    m_multiType = types.size() > 1;
    m_typesList->clear();
    int selected = -1;
    for (int i = 0; i < types.size(); ++i) {
        // A null type still gets a row, with an empty text; skipping it would shift the rows
        // against m_types.
        const QString mod = types.at(i) ? types.at(i)->modificationName() : QString();
        m_typesList->addItem(mod);
        // The first match wins: for the names A, B, B and the name B row 1 is selected. For the
        // name C selected stays -1, and row 0 is taken below.
        if (selected < 0 && !name.isEmpty() && mod == name)
            selected = i;
    }
    if (!types.isEmpty())
        m_typesList->setCurrentRow(qMax(selected, 0));
    m_typesLbl->setVisible(m_multiType);
    m_typesList->setVisible(m_multiType);
}

void HLDeviceManualAddStdWidget::updateTypeList(const TypeList &types)
{
    // Must be read before setTypeList() replaces m_types and clears the list.
    const Acq::DeviceTypeInfo *current = currentTypeInfo();
    setTypeList(types, current ? current->modificationName() : QString());
}

void HLDeviceManualAddStdWidget::addFormRow(const QString &label, QWidget *widget)
{
    m_paramsForm->addRow(label, widget);
}

void HLDeviceManualAddStdWidget::insertExtraWidget(QWidget *widget, int stretch)
{
    // The label, the type list and the spacer are the last three items. With four items the widget
    // goes to position 1, right after the form rows; a second one goes to 2, below the first.
    m_layout->insertWidget(m_layout->count() - 3, widget, stretch);
}

QString HLDeviceManualAddStdWidget::modificationKey(const TypeList &types)
{
    // The key is built from the first type alone, so lists that start with the same type name
    // share one saved choice.
    if (types.isEmpty() || !types.first())
        return QString();
    return HLUiStateHelpers::prefixedKey(types.first()->typeName(), QStringLiteral("DeviceModification"));
}

void HLDeviceManualAddStdWidget::checkOkState()
{
    const bool ok = isParamsValid();
    // m_okState starts as false, so the first call on a valid form emits the signal even if the
    // form was valid from the beginning.
    if (ok == m_okState)
        return;
    m_okState = ok;
    emit paramsStateChanged(ok);
}

void HLDeviceManualAddStdWidget::onDevTypeChanged()
{
    if (!m_updating)
        emit devTypeChanged();
}
