#ifndef HLDICTIONARIESCONFIGPANEL_H
#define HLDICTIONARIESCONFIGPANEL_H

#include "hl/widgets/hlbasewidget.h"

#include <functional>

class HLConfigDictionariesCtl;
class HLConfigTransducers;
class HLConfigTransducerTypes;
class QTabWidget;

// A dictionary page as the dictionaries panel hosts it; the pages live in a higher folder, which sets their
// factories from its registration function. GUI thread only.
template <class List> class HLDictionaryConfigPage
{
public:
    // A new page whose widget is a child of parent (the widget owns the page).
    using Factory = std::function<HLDictionaryConfigPage *(QWidget *parent)>;

    virtual ~HLDictionaryConfigPage() = default;

    virtual QWidget *pageWidget() = 0;
    // Binds the page to list (not owned, outlives the page); without editEnabled it only shows.
    virtual void setConfig(List *list, bool editEnabled) = 0;
};

using HLTransducerTypesConfigPageIface = HLDictionaryConfigPage<HLConfigTransducerTypes>;
using HLTransducersConfigPageIface = HLDictionaryConfigPage<HLConfigTransducers>;

// The script's dictionaries on the configurator's general page: one tab per dictionary, transducer types
// first. Remembers the current tab. A tab whose page factory is not set stays empty. GUI thread only.
class HLDictionariesConfigPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDictionariesConfigPanel(QWidget *parent = nullptr);
    ~HLDictionariesConfigPanel() override;

    // Set the page factories (empty: none); each returns the previous one.
    static HLTransducerTypesConfigPageIface::Factory
    setTransducerTypesPageFactory(HLTransducerTypesConfigPageIface::Factory factory);
    static HLTransducersConfigPageIface::Factory
    setTransducersPageFactory(HLTransducersConfigPageIface::Factory factory);

    // Binds both pages to the lists of dicts (not owned, outlives the panel).
    void setConfig(HLConfigDictionariesCtl *dicts, bool editEnabled);
    HLConfigDictionariesCtl *dictionaries() const { return m_dicts; }

    QTabWidget *pages() const { return m_pages; }
    // Null while their factory is not set.
    HLTransducerTypesConfigPageIface *transducerTypesPage() const { return m_typesPage; }
    HLTransducersConfigPageIface *transducersPage() const { return m_transducersPage; }
    // Make a page's tab the current one (for the operations' focus functions).
    void showTransducerTypesPage();
    void showTransducersPage();

    void retranslateUi() override;

private:
    HLConfigDictionariesCtl *m_dicts = nullptr;
    QTabWidget *m_pages;
    HLTransducerTypesConfigPageIface *m_typesPage;
    HLTransducersConfigPageIface *m_transducersPage;
};

#endif // HLDICTIONARIESCONFIGPANEL_H
