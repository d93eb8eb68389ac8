/*
 * Edits the opening position of one window through six controls. Values flow from the window into
 * the controls in updatePosition and back in setPosition, which packs all six into one operation
 * for the modification tracker. The flag m_updating separates the two directions: while the
 * controls are being filled, their change signals make no operation. setWindow moves the signal
 * connections from one window to the next, and the window's title and position signals then keep
 * the display current.
 */
#include "hl/dataview/editors/hldataviewwindowpositionconfigwidget.h"

#include "hl/dataview/editors/hldataviewwindowops.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hlspinbox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
HLDoubleSpinBox *percentEdit(QWidget *parent, const char *name, double minimum)
{
    auto *edit = new HLDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(minimum, 100);
    edit->setSuffix(QStringLiteral(" %"));
    // With tracking off, a spin box does not report every typed digit, so typing 50 does not
    // commit 5 on the way.
    edit->setKeyboardTracking(false);
    return edit;
}
} // namespace

HLDataviewWindowPositionConfigWidget::HLDataviewWindowPositionConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewWindowPositionConfigWidget"));
    resize(275, 264);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *form = new QFormLayout(m_groupBox);
    form->setObjectName(QStringLiteral("formLayout"));

    m_screenNum = new HLSpinBox(m_groupBox);
    m_screenNum->setObjectName(QStringLiteral("screenNum"));
    m_winMode = new HLComboBox(m_groupBox);
    m_winMode->setObjectName(QStringLiteral("winMode"));
    // The order is fixed by retranslateUi, which sets the item texts by index 0, 1 and 2. The
    // state itself is kept as item data and read back from there.
    for (int state : {HLConfigDataviewWindowPosition::Normal, HLConfigDataviewWindowPosition::Maximized,
                      HLConfigDataviewWindowPosition::FullScreen})
        m_winMode->addItem(QString(), state);
    m_x = percentEdit(m_groupBox, "x", 0);
    m_y = percentEdit(m_groupBox, "y", 0);
    m_width = percentEdit(m_groupBox, "width", 1);
    m_height = percentEdit(m_groupBox, "height", 1);
    // Must stay in the order of the texts that retranslateUi gives to m_labels, or a control gets
    // the wrong label.
    QWidget *controls[6] = {m_screenNum, m_winMode, m_x, m_y, m_width, m_height};
    for (int row = 0; row < 6; ++row) {
        m_labels[row] = new QLabel(m_groupBox);
        // Row 0 is named label, row 1 label_2, and so on up to label_6.
        m_labels[row]->setObjectName(row == 0 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(row + 1));
        form->addRow(m_labels[row], controls[row]);
    }
    layout->addWidget(m_groupBox);

    connect(m_screenNum, &HLSpinBox::currentNumberChanged, this, &HLDataviewWindowPositionConfigWidget::setPosition);
    connect(m_winMode, &HLComboBox::currentItemChanged, this, &HLDataviewWindowPositionConfigWidget::setPosition);
    for (HLDoubleSpinBox *edit : {m_x, m_y, m_width, m_height})
        connect(edit, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataviewWindowPositionConfigWidget::setPosition);
    // Needs the labels, the mode items and the group box to exist, so it comes after the form is
    // built.
    retranslateUi();
    setWindow(nullptr);
}

void HLDataviewWindowPositionConfigWidget::retranslateUi()
{
    m_labels[0]->setText(tr("Screen number"));
    m_labels[1]->setText(tr("Mode"));
    m_labels[2]->setText(tr("Horizontal offset"));
    m_labels[3]->setText(tr("Vertical offset"));
    m_labels[4]->setText(tr("Width"));
    m_labels[5]->setText(tr("Height"));
    m_winMode->setItemText(0, tr("Normal"));
    m_winMode->setItemText(1, tr("Maximized"));
    m_winMode->setItemText(2, tr("Full Screen"));
    updateTitle();
}

void HLDataviewWindowPositionConfigWidget::setEditEnabled(bool enabled)
{
    m_editEnabled = enabled;
    // Read-only instead of disabled, because updateUiState sets the enabled state of these four by
    // mode; the two settings do not overwrite each other.
    for (HLDoubleSpinBox *edit : {m_x, m_y, m_width, m_height})
        edit->setReadOnly(!enabled);
    m_screenNum->setReadOnly(!enabled);
    // A combo box has no read-only form.
    m_winMode->setEnabled(enabled);
}

void HLDataviewWindowPositionConfigWidget::setWindow(HLConfigDataviewWindow *window)
{
    // Drops the destroyed connection too, so the later deletion of a window shown before cannot
    // clear the one shown now.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewWindowPositionConfigWidget::updateTitle);
        connect(m_window, &HLConfigDataviewWindow::positionChanged, this,
                &HLDataviewWindowPositionConfigWidget::updatePosition);
        // The window is deleted only after the signal of its removal: forget it then.
        connect(m_window, &QObject::destroyed, this, [this]() { setWindow(nullptr); });
        updatePosition();
    }
    setEnabled(m_window != nullptr);
    updateTitle();
    updateUiState();
}

void HLDataviewWindowPositionConfigWidget::updatePosition()
{
    if (!m_window)
        return;
    // Setting the controls one by one can fire setPosition. Without the guard it would record a
    // mix of new values and ones left from before.
    HLConfigWidgetUpdateGuard guard(m_updating);
    const HLConfigDataviewWindowPosition *pos = m_window->position();
    const int item = m_winMode->findData(pos->windowState());
    // findData gives -1 for a state that has no item; the box then shows the first one, Normal.
    m_winMode->setCurrentIndex(item < 0 ? 0 : item);
    // Stored from 0, shown from 1: screen 0 appears as 1, and setPosition takes the 1 off again.
    m_screenNum->setValue(pos->screenNumber() + 1);
    m_x->setValue(pos->x());
    m_y->setValue(pos->y());
    m_width->setValue(pos->width());
    m_height->setValue(pos->height());
    updateUiState();
}

void HLDataviewWindowPositionConfigWidget::updateUiState()
{
    // Reads the mode from the box, not from the window, so it also follows a choice that has not
    // been recorded yet.
    const bool normal = m_winMode->currentData().toInt() == HLConfigDataviewWindowPosition::Normal;
    for (HLDoubleSpinBox *edit : {m_x, m_y, m_width, m_height})
        edit->setEnabled(normal);
}

void HLDataviewWindowPositionConfigWidget::updateTitle()
{
    m_groupBox->setTitle(m_window ? tr("Position of window \"%1\"").arg(m_window->title()) : QString());
}

void HLDataviewWindowPositionConfigWidget::setPosition()
{
    // Runs before the early return, so the percentages follow the mode even when no operation is
    // made.
    updateUiState();
    if (m_updating || !m_window || !m_editEnabled)
        return;
    // A temporary without a parent: the operation saves it to JSON in its constructor, so it may
    // go out of scope afterwards.
    HLConfigDataviewWindowPosition pos(nullptr);
    pos.setWindowState(m_winMode->currentData().toInt());
    pos.setScreenNumber(m_screenNum->value() - 1);
    pos.setX(m_x->value());
    pos.setY(m_y->value());
    pos.setWidth(m_width->value());
    pos.setHeight(m_height->value());
    // When the operation's setter emits positionChanged, updatePosition refills the controls under
    // the guard, so that refresh makes no further operation.
    HLConfigModificationTracker::instance()->execute(new HLDataviewOpWindowSetPosition(m_window, pos));
}
