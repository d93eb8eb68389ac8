#include "hl/dataview/editors/hldataviewelementconfigwidget.h"

#include "hl/dataview/hlconfigdataview.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QVBoxLayout>

HLDataviewElementConfigWidget::HLDataviewElementConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewElementConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QVBoxLayout(m_groupBox);
    m_stack = new QStackedWidget(m_groupBox);
    m_stack->setObjectName(QStringLiteral("elementsConfigStack"));
    auto *empty = new QWidget(m_stack);
    empty->setObjectName(QStringLiteral("page"));
    m_stack->addWidget(empty);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    boxLayout->addWidget(m_stack);
    layout->addWidget(m_groupBox);
}

void HLDataviewElementConfigWidget::init(HLConfigDataview *, bool)
{
    setElement(nullptr);
}

void HLDataviewElementConfigWidget::setElement(HLConfigDataviewLayoutElement *element)
{
    if (m_element)
        disconnect(m_element, nullptr, this, nullptr);
    m_element = element;
    if (element)
        connect(element, &HLConfigDataviewLayoutElement::nameChanged, this, &HLDataviewElementConfigWidget::updateTitle);
    m_stack->setCurrentIndex(0);
    updateTitle();
}

void HLDataviewElementConfigWidget::updateTitle()
{
    m_groupBox->setTitle(m_element ? tr("Configuration of element \"%1\"").arg(m_element->name()) : QString());
}

void HLDataviewElementConfigWidget::retranslateUi()
{
    updateTitle();
}
