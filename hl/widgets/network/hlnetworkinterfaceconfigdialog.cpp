/*
 * Lets the user pick one network interface from a table, or switch its use off, working on a
 * private copy of the configuration passed in. A selected row is written into that copy and shown
 * in the line edit, while the check box sets its enabled flag. Each such change ends in
 * uiStateUpdate, which decides what is enabled and whether OK is available. The caller's object is
 * not touched, so cancelling needs no roll-back; the caller reads the copy after exec. Dialog size
 * and table layout are kept between uses in the UI state settings.
 */
#include "hl/widgets/network/hlnetworkinterfaceconfigdialog.h"

#include "hl/config/hlconfignetworkiface.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLNetworkInterfaceConfigDialog");
}
QString tablePrefix()
{
    return QStringLiteral("NetIfaceView");
}
} // namespace

HLNetworkInterfaceConfigDialog::HLNetworkInterfaceConfigDialog(QWidget *parent, const HLConfigNetworkIface &iface)
    : QDialog(parent)
    , m_iface(new HLConfigNetworkIface(iface, this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLNetworkInterfaceConfigDialog"));
    resize(657, 339);
    auto *vlayout = new QVBoxLayout(this);
    vlayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(top);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_label2 = new QLabel(top);
    m_label2->setObjectName(QStringLiteral("label_2"));
    auto *row = new QWidget(top);
    row->setObjectName(QStringLiteral("widget_2"));
    row->setMinimumSize(200, 0);
    auto *hlayout = new QHBoxLayout(row);
    hlayout->setObjectName(QStringLiteral("horizontalLayout"));
    hlayout->setContentsMargins(0, 0, 0, 0);
    m_selIface = new HLLineEdit(row);
    m_selIface->setObjectName(QStringLiteral("selIface"));
    m_selIface->setReadOnly(true);
    m_en = new QCheckBox(row);
    m_en->setObjectName(QStringLiteral("en"));
    hlayout->addWidget(m_selIface);
    hlayout->addWidget(m_en);
    form->addRow(m_label2, row);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("netIfacesView"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTableLook();
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    vlayout->addWidget(top);
    vlayout->addWidget(m_label);
    vlayout->addWidget(m_view);
    vlayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    m_view->setParamsModel(&m_model);
    m_view->addCopyAction();
    m_model.refreshList();

    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(800, 500));
        HLUiStateHelpers::restoreTableView(m_view, settings, tablePrefix());
    }

    // The box and the text are filled before the signals are connected, so the initial state does
    // not run through setEnabled.
    m_en->setChecked(m_iface->isEnabled());
    m_selIface->setText(m_iface->displayText());
    connect(m_en, &QCheckBox::stateChanged, this, &HLNetworkInterfaceConfigDialog::setEnabled);
    // A view has a selection model only once it has a model, so this must come after
    // setParamsModel.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLNetworkInterfaceConfigDialog::ifaceSelectionChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLNetworkInterfaceConfigDialog::onDoubleClicked);
    // With the signal already connected, a row selected here passes through ifaceSelectionChanged,
    // which refreshes the copy and the shown text from the listed interface.
    selectConfigured();
    // Still needed when no row was selected above: no selection signal comes then, and OK would
    // keep its initial state.
    uiStateUpdate();
}

// Saves the layout after cancelling as well as after accepting. The body runs while the table and
// m_model both exist; m_model goes right after it, and the child widgets later, in the base class
// destructor.
HLNetworkInterfaceConfigDialog::~HLNetworkInterfaceConfigDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveTableView(m_view, settings, tablePrefix());
}

// Matches on the system name of the interface, not the readable one, and takes the first hit. A
// disabled configuration matches no row, so its selection is cleared even if the interface is
// listed.
void HLNetworkInterfaceConfigDialog::selectConfigured()
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_iface->isEnabled() && m_model.interfaceAt(row)->name() == m_iface->ifaceName()) {
            m_view->selectRow(row);
            return;
        }
    }
    m_view->clearSelection();
}

// An enabled configuration needs a selected row. For example, if the configured interface is no
// longer listed, its text stays but turns dark red and OK is disabled until a row is selected or
// the box is cleared. With the box cleared nothing counts as missing, so OK works without a
// selection.
void HLNetworkInterfaceConfigDialog::uiStateUpdate()
{
    const bool e = m_en->isChecked();
    m_selIface->setEnabled(e);
    m_view->setEnabled(e);
    const bool missing = e && m_view->selectedRow() < 0;
    m_selIface->setStyleSheet(missing ? QStringLiteral("QLineEdit { color: darkRed }") : QString());
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!missing);
}

// Reads the state from the box instead of taking an argument. The name hides
// QWidget::setEnabled(bool) within this class.
void HLNetworkInterfaceConfigDialog::setEnabled()
{
    m_iface->setEnabled(m_en->isChecked());
    uiStateUpdate();
}

// Losing the selection (row -1) leaves the copy and its text as they were; only the colour and the
// OK button then show that a choice is needed. m_updating stops a nested call while the copy is
// being written.
void HLNetworkInterfaceConfigDialog::ifaceSelectionChanged()
{
    if (m_updating)
        return;
    m_updating = true;
    const int row = m_view->selectedRow();
    if (row >= 0) {
        m_iface->setFromSelection(*m_model.interfaceAt(row));
        m_selIface->setText(m_iface->displayText());
    }
    m_updating = false;
    uiStateUpdate();
}

// A double click counts as OK only with the interface enabled and a row selected, so it cannot
// accept what the OK button would refuse.
void HLNetworkInterfaceConfigDialog::onDoubleClicked()
{
    if (m_iface->isEnabled() && m_view->selectedRow() >= 0)
        accept();
}

void HLNetworkInterfaceConfigDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void HLNetworkInterfaceConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Network Interface Selection"));
    m_label2->setText(tr("Selected Network Interface"));
    m_label->setText(tr("Network Interfaces"));
}
