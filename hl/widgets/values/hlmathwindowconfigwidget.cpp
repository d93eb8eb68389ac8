/*
 * Lets the user pick a window's type from a combo box whose items hold pointers to the types.
 * setConfig fills the box and connects it; afterwards a pick runs setType, which compares it with
 * the window and hands it on, while a modified signal from the window runs uiUpdate, which selects
 * the matching item. Both paths share m_updating: it is set while uiUpdate changes the box, so
 * setType ignores selections the user did not make.
 */
#include "hl/widgets/values/hlmathwindowconfigwidget.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>

HLMathWindowConfigWidget::HLMathWindowConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    static const int registered = qRegisterMetaType<const HLConfigMathWindowType *>("const HLConfigMathWindowType *");
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("HLMathWindowConfigWidget"));
    resize(220, 26);
    auto *layout = new QFormLayout(this);
    layout->setObjectName(QStringLiteral("formLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_type = new HLComboBox(this);
    m_type->setObjectName(QStringLiteral("mathWinType"));
    layout->addRow(m_label, m_type);
    retranslateUi();
}

HLMathWindowConfigWidget::~HLMathWindowConfigWidget() = default;

void HLMathWindowConfigWidget::setConfig(HLConfigMathWindow *window, HLConfigWindowParamChangeOpExecutor *executor,
                                         bool editEnabled)
{
    // The first window stays: a later call with another one is ignored, since the items and
    // connections of the first would remain.
    if (m_window || !window)
        return;
    m_window = window;
    m_executor = executor;
    {
        HLConfigWidgetUpdateGuard guard(m_updating);
        for (const HLConfigMathWindowType *type : window->types())
            m_type->addItem(type->displayName(), QVariant::fromValue(type));
    }
    connect(window, &HLStoredObject::modified, this, &HLMathWindowConfigWidget::uiUpdate);
    // The first selection is made before setType is connected, so it cannot count as a pick.
    uiUpdate();
    if (editEnabled)
        connect(m_type, &HLComboBox::currentItemChanged, this, &HLMathWindowConfigWidget::setType);
    else
        m_type->setEnabled(false);
}

void HLMathWindowConfigWidget::uiUpdate()
{
    if (m_updating || !m_window)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    int idx = 0;
    for (int i = 0; i < m_type->count(); ++i) {
        // Types are compared by address; when none matches, item 0 is shown.
        if (m_type->itemData(i).value<const HLConfigMathWindowType *>() == &m_window->type()) {
            idx = i;
            break;
        }
    }
    m_type->setCurrentIndex(idx);
}

void HLMathWindowConfigWidget::setType()
{
    if (m_updating || !m_window)
        return;
    const auto *type = m_type->currentData().value<const HLConfigMathWindowType *>();
    if (!type || type == &m_window->type())
        return;
    if (!m_executor) {
        m_window->setType(*type);
        return;
    }
    // The new type is set on a copy, so the window itself is still unchanged when the executor
    // gets both states.
    HLConfigMathWindow changed(*m_window);
    changed.setType(*type);
    m_executor->exec(HLMathWindowChange(*m_window, changed));
    // A refused change leaves the window as it was: show it again.
    uiUpdate();
}

void HLMathWindowConfigWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLMathWindowConfigWidget::retranslateUi()
{
    m_label->setText(tr("Window Type"));
    HLConfigWidgetUpdateGuard guard(m_updating);
    for (int i = 0; i < m_type->count(); ++i) {
        if (const auto *type = m_type->itemData(i).value<const HLConfigMathWindowType *>())
            m_type->setItemText(i, type->displayName());
    }
}
