#include "hl/dataview/editors/hldataviewpageconfigwidget.h"

#include "hl/dataview/hlconfigdataview.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

HLDataviewPageConfigWidget::HLDataviewPageConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewPageConfigWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QVBoxLayout(m_groupBox);
    boxLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_elementsView = new QListWidget(m_groupBox);
    m_elementsView->setObjectName(QStringLiteral("lout"));
    m_elementsView->setSelectionMode(QAbstractItemView::SingleSelection);
    boxLayout->addWidget(m_elementsView);
    layout->addWidget(m_groupBox);
    connect(m_elementsView, &QListWidget::currentRowChanged, this, &HLDataviewPageConfigWidget::onCurrentRowChanged);
    updateTitle();
}

void HLDataviewPageConfigWidget::init(bool editEnabled)
{
    setEditEnabled(editEnabled);
    setEnabled(editEnabled);
}

HLConfigDataviewLayoutElement *HLDataviewPageConfigWidget::currentElement() const
{
    const int row = m_elementsView->currentRow();
    return row >= 0 && row < m_elements.size() ? m_elements.at(row) : nullptr;
}

void HLDataviewPageConfigWidget::selectElement(HLConfigDataviewLayoutElement *element)
{
    const int row = int(m_elements.indexOf(element));
    if (row >= 0)
        m_elementsView->setCurrentRow(row);
}

void HLDataviewPageConfigWidget::setPage(HLConfigDataviewPage *page)
{
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        disconnect(m_page->window(), nullptr, this, nullptr);
        disconnect(m_page->layout(), nullptr, this, nullptr);
    }
    m_page = page;
    if (page) {
        setConfig(m_page, true);
        connect(m_page, &HLConfigDataviewPage::titleChanged, this, &HLDataviewPageConfigWidget::updateTitle);
        connect(m_page->window(), &HLConfigDataviewWindow::pageRemoved, this, &HLDataviewPageConfigWidget::onPageRemoved);
        HLConfigDataviewLayout *layout = m_page->layout();
        connect(layout, &HLConfigDataviewLayout::elementAppend, this, &HLDataviewPageConfigWidget::fillElements);
        connect(layout, &HLConfigDataviewLayout::elementRemoved, this, &HLDataviewPageConfigWidget::fillElements);
        connect(layout, &HLConfigDataviewLayout::elementMoved, this, &HLDataviewPageConfigWidget::fillElements);
    } else {
        resetConfig();
    }
    fillElements();
    updateTitle();
}

void HLDataviewPageConfigWidget::onPageRemoved(HLConfigDataviewPage *page)
{
    if (page && page == m_page)
        setPage(nullptr);
}

void HLDataviewPageConfigWidget::updateFromConfig()
{
    fillElements();
}

void HLDataviewPageConfigWidget::fillElements()
{
    HLConfigDataviewLayoutElement *current = currentElement();
    m_elements = m_page ? m_page->layout()->elements() : QList<HLConfigDataviewLayoutElement *>();
    {
        const QSignalBlocker blocker(m_elementsView);
        m_elementsView->clear();
        for (HLConfigDataviewLayoutElement *element : qAsConst(m_elements)) {
            m_elementsView->addItem(element->name());
            connect(element, &HLConfigDataviewLayoutElement::nameChanged, this, &HLDataviewPageConfigWidget::fillElements,
                    Qt::UniqueConnection);
        }
        const int row = int(m_elements.indexOf(current));
        m_elementsView->setCurrentRow(row >= 0 ? row : (m_elements.isEmpty() ? -1 : 0));
    }
    onCurrentRowChanged(m_elementsView->currentRow());
}

void HLDataviewPageConfigWidget::onCurrentRowChanged(int)
{
    HLConfigDataviewLayoutElement *element = currentElement();
    if (element == m_announced)
        return;
    m_announced = element;
    emit currentElementChanged(element);
}

void HLDataviewPageConfigWidget::updateTitle()
{
    m_groupBox->setTitle(m_page ? tr("Page \"%1\" parameters").arg(m_page->title()) : QString());
}

void HLDataviewPageConfigWidget::retranslateUi()
{
    updateTitle();
}
