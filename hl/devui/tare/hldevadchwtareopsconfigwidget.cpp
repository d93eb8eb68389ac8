/*
 * Lets the user choose, for each tare point of a device, whether to run it and with which
 * operation. setDevice() makes one row widget per point, each row fills and restores itself in
 * setup(), and its changes are passed upward as configChanged(). pointOps() reads the rows on
 * demand, so no second copy of the choices is kept. Rows hold plain pointers to the device's
 * points and operations, which must therefore stay valid as long as the rows do.
 */
#include "hl/devui/tare/hldevadchwtareopsconfigwidget.h"

#include "acq/devices/acqdevice.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QString pointGroup()
{
    return QStringLiteral("HLDevAdcHwTarePointOpConfigWidget");
}
QString enabledKey(const Acq::DevAdcTarePoint *point)
{
    return point->id() + QStringLiteral("_Enabled");
}
QString opKey(const Acq::DevAdcTarePoint *point)
{
    return point->id() + QStringLiteral("_Op");
}
} // namespace

HLDevAdcHwTarePointOpConfigWidget::HLDevAdcHwTarePointOpConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_op(new HLComboBox(this))
    , m_en(new QCheckBox(this))
{
    resize(117, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_op->setObjectName(QStringLiteral("opType"));
    m_en->setObjectName(QStringLiteral("en"));
    layout->addWidget(m_op);
    layout->addWidget(m_en);
}

// Reads the ids through the point and operation pointers, so the widget must be destroyed before
// those descriptors go. With no operation to choose, the previously saved one is left as it is.
HLDevAdcHwTarePointOpConfigWidget::~HLDevAdcHwTarePointOpConfigWidget()
{
    if (!m_point)
        return;
    HLUiStateWidgetSettings settings(pointGroup());
    settings.setValue(enabledKey(m_point), m_en->isChecked());
    if (const Acq::DevAdcTareOp *op = currentOp())
        settings.setValue(opKey(m_point), op->id());
}

void HLDevAdcHwTarePointOpConfigWidget::setup(Acq::Device *device, const Acq::DevAdcTarePoint *point)
{
    m_point = point;
    m_op->clear();
    Acq::DevAdcTare *tare = device ? device->devAdcTare() : nullptr;
    if (tare)
        for (const Acq::DevAdcTareOp *op : tare->adcTareOps(point))
            m_op->addItem(op->displayName(), QVariant::fromValue(op));
    const HLUiStateWidgetSettings settings(pointGroup());
    m_en->setChecked(settings.value(enabledKey(point), false).toBool());
    const QString opId = settings.value(opKey(point)).toString();
    // The first operation is the fallback when the saved id matches none. With an empty box the
    // index stays negative and currentOp() returns null.
    int idx = 0;
    for (int i = 0; i < m_op->count(); ++i)
        if (m_op->itemData(i).value<const Acq::DevAdcTareOp *>()->id() == opId)
            idx = i;
    m_op->setCurrentIndex(idx);
    updateUiState();
    // Connected after the restore, so loading saved choices does not announce a change.
    connect(m_en, &QCheckBox::stateChanged, this, &HLDevAdcHwTarePointOpConfigWidget::updateUiState);
    connect(m_en, &QCheckBox::stateChanged, this, &HLDevAdcHwTarePointOpConfigWidget::configChanged);
    connect(m_op, &HLComboBox::currentItemChanged, this, &HLDevAdcHwTarePointOpConfigWidget::configChanged);
}

bool HLDevAdcHwTarePointOpConfigWidget::isChecked() const
{
    return m_en->isChecked();
}

const Acq::DevAdcTareOp *HLDevAdcHwTarePointOpConfigWidget::currentOp() const
{
    return m_op->currentIndex() < 0 ? nullptr : m_op->currentData().value<const Acq::DevAdcTareOp *>();
}

void HLDevAdcHwTarePointOpConfigWidget::updateUiState()
{
    // An unchecked point keeps its operation, though locked, and the destructor still saves it.
    m_op->setEnabled(m_en->isChecked());
}

HLDevAdcHwTareOpsConfigWidget::HLDevAdcHwTareOpsConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_group(new QGroupBox(this))
    , m_form(new QFormLayout)
{
    resize(339, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_group->setObjectName(QStringLiteral("groupBox"));
    layout->addWidget(m_group);
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_form->setObjectName(QStringLiteral("pointsLout"));
    groupLayout->addLayout(m_form);
    retranslateUi();
}

void HLDevAdcHwTareOpsConfigWidget::setDevice(Acq::Device *device)
{
    Acq::DevAdcTare *tare = device ? device->devAdcTare() : nullptr;
    // A device without tare support leaves the group empty, so pointOps() stays empty and the
    // dialog has nothing to run.
    if (!tare)
        return;
    for (const Acq::DevAdcTarePoint *point : tare->adcTarePoints()) {
        auto *w = new HLDevAdcHwTarePointOpConfigWidget(m_group);
        m_form->addRow(point->displayName(), w);
        w->setup(device, point);
        connect(w, &HLDevAdcHwTarePointOpConfigWidget::configChanged, this,
                &HLDevAdcHwTareOpsConfigWidget::configChanged);
        m_points << w;
    }
}

QList<HLDevAdcHWTarePointOp> HLDevAdcHwTareOpsConfigWidget::pointOps() const
{
    QList<HLDevAdcHWTarePointOp> ops;
    // A checked point without an operation is left out: with three points, the first and third
    // checked and the third having no operations, the list has one entry.
    for (const HLDevAdcHwTarePointOpConfigWidget *w : m_points)
        if (w->isChecked() && w->currentOp())
            ops << HLDevAdcHWTarePointOp{w->point(), w->currentOp()};
    return ops;
}

void HLDevAdcHwTareOpsConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("Tare Points Operations"));
}
