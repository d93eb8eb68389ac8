/*
 * Hosts the dictionary pages in a tab widget without knowing their concrete classes. Registration
 * code stores page factories in static slots, and the panel's constructor calls them; setConfig
 * then hands each page its list. The factories must be set before a panel is built, because a
 * later change does not reach existing panels. The current tab is restored on construction and
 * saved on destruction.
 */
#include "hl/widgets/panels/hldictionariesconfigpanel.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLDictionariesConfigPanel");
}

// A function-local static is created on first use, so the slot is ready whenever registration
// runs. The returned reference lets callers replace the content.
HLTransducerTypesConfigPageIface::Factory &typesPageFactory()
{
    static HLTransducerTypesConfigPageIface::Factory factory;
    return factory;
}

HLTransducersConfigPageIface::Factory &transducersPageFactory()
{
    static HLTransducersConfigPageIface::Factory factory;
    return factory;
}

// Returns the former factory so that a caller can put it back later. The moved-from slot has no
// specified content until the assignment that follows.
template <class Factory> Factory replaceFactory(Factory &slot, Factory factory)
{
    Factory previous = std::move(slot);
    slot = std::move(factory);
    return previous;
}

// The page the factory makes, or null; its widget, or an empty one, goes into page.
template <class Page> Page *makePage(const std::function<Page *(QWidget *)> &factory, QWidget *parent,
                                     const QString &name, QWidget **widget)
{
    // An empty factory, or one that returns null, still yields a widget. The tab therefore exists
    // either way and the tab indexes stay the same.
    Page *page = factory ? factory(parent) : nullptr;
    *widget = page ? page->pageWidget() : new QWidget(parent);
    (*widget)->setObjectName(name);
    return page;
}
} // namespace

HLDictionariesConfigPanel::HLDictionariesConfigPanel(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDictionariesConfigPanel"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    QWidget *typesWidget = nullptr;
    QWidget *transducersWidget = nullptr;
    m_typesPage = makePage(typesPageFactory(), m_pages, QStringLiteral("pageTransducerTypes"), &typesWidget);
    m_transducersPage =
        makePage(transducersPageFactory(), m_pages, QStringLiteral("pageTransducers"), &transducersWidget);
    // The order of these two calls fixes the indexes: 0 for transducer types, 1 for transducers.
    // The show methods and retranslateUi rely on them.
    m_pages->addTab(typesWidget, QString());
    m_pages->addTab(transducersWidget, QString());
    layout->addWidget(m_pages);
    // Titles are set by index, so both tabs must already exist.
    retranslateUi();

    m_pages->setCurrentIndex(0);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, HLUiStateKeys::pageNum(), 0);
}

// The tab widget is a child, deleted only by the base class destructor, so its index can still be
// read here.
HLDictionariesConfigPanel::~HLDictionariesConfigPanel()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTabIndex(m_pages, settings, HLUiStateKeys::pageNum());
}

HLTransducerTypesConfigPageIface::Factory
HLDictionariesConfigPanel::setTransducerTypesPageFactory(HLTransducerTypesConfigPageIface::Factory factory)
{
    return replaceFactory(typesPageFactory(), std::move(factory));
}

HLTransducersConfigPageIface::Factory
HLDictionariesConfigPanel::setTransducersPageFactory(HLTransducersConfigPageIface::Factory factory)
{
    return replaceFactory(transducersPageFactory(), std::move(factory));
}

// Null dicts unbinds the pages by giving them null lists. A page whose factory made nothing is
// skipped.
void HLDictionariesConfigPanel::setConfig(HLConfigDictionariesCtl *dicts, bool editEnabled)
{
    m_dicts = dicts;
    if (m_typesPage)
        m_typesPage->setConfig(dicts ? dicts->transducerTypes() : nullptr, editEnabled);
    if (m_transducersPage)
        m_transducersPage->setConfig(dicts ? dicts->transducers() : nullptr, editEnabled);
}

void HLDictionariesConfigPanel::showTransducerTypesPage()
{
    m_pages->setCurrentIndex(0);
}

void HLDictionariesConfigPanel::showTransducersPage()
{
    m_pages->setCurrentIndex(1);
}

void HLDictionariesConfigPanel::retranslateUi()
{
    m_pages->setTabText(0, tr("Transducer types"));
    m_pages->setTabText(1, tr("Transducers"));
}
