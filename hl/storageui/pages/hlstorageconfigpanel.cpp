/*
 * Builds the Storage page and hands one configuration to all its parts. setConfig looks up the
 * storage module once, binds the directory line and the three tabs, and refreshes the page last.
 * The undo updaters come in through setCurrentPage and focusStoreDir. The tab index is the only
 * view state kept here: restored once the tabs exist, saved on destruction.
 */
#include "hl/storageui/pages/hlstorageconfigpanel.h"

#include "hl/config/hlconfig.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"
#include "hl/storageui/pages/hlstoragedirconfigwidget.h"
#include "hl/storageui/pages/hlstoragegroupsconfigpage.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigpage.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLStorageConfigPanel");
}
} // namespace

HLStorageConfigPanel::HLStorageConfigPanel(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLStorageConfigPanel"));
    resize(662, 415);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins margins = top->contentsMargins();
    // Only the right margin is changed, to 10; the other three keep the layout's own values.
    top->setContentsMargins(margins.left(), margins.top(), 10, margins.bottom());
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_storeDir = new HLStorageDirConfigWidget(this);
    m_storeDir->setObjectName(QStringLiteral("storeDir"));
    m_storeDir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form->setWidget(0, QFormLayout::LabelRole, m_label);
    form->setWidget(0, QFormLayout::FieldRole, m_storeDir);
    top->addLayout(form);
    auto *form2 = new QFormLayout;
    form2->setObjectName(QStringLiteral("formLayout_2"));
    top->addLayout(form2);
    layout->addLayout(top);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Created without a parent: addTab gives each page to the tab widget, which then deletes it.
    m_channels = new HLStorageChannelsConfigPage;
    m_channels->setObjectName(QStringLiteral("channels"));
    // The tab gets its title in retranslateUi, so the texts are set in one place for the first
    // display and for a language change.
    m_pages->addTab(m_channels, QString());
    m_groups = new HLStorageGroupsConfigPage;
    m_groups->setObjectName(QStringLiteral("groups"));
    m_pages->addTab(m_groups, QString());
    m_writeCtl = new HLStorageWriteCtrlConfigPage;
    m_writeCtl->setObjectName(QStringLiteral("writectl"));
    m_pages->addTab(m_writeCtl, QString());
    layout->addWidget(m_pages);
    m_pages->setCurrentIndex(0);
    // Must follow the creation of the label and all three tabs, since it uses every one of them
    // and finds each tab by its widget.
    retranslateUi();

    HLUiStateWidgetSettings settings(uiStateGroup());
    // Runs after the tabs are added, because an index can only be selected when its tab exists; 0,
    // the channels tab, is passed as the fallback.
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, HLUiStateKeys::pageNum(), 0);
}

HLStorageConfigPanel::~HLStorageConfigPanel()
{
    // The tab widget is a child and still alive in this body, so its index can be read.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTabIndex(m_pages, settings, HLUiStateKeys::pageNum());
}

void HLStorageConfigPanel::setConfig(HLConfig *config, bool editEnabled)
{
    // Without a configuration the storage is null, and each part below is unbound by the same
    // calls that bind it. The channels and write control pages take the whole configuration
    // instead; the channels page finds the storage in it by itself.
    HLConfigStorage *storage = config ? HLConfigStorage::fromRoot(config) : nullptr;
    HLBaseConfigWidget::setConfig(storage, editEnabled, false);
    m_storeDir->setConfig(storage, editEnabled);
    m_groups->setConfig(storage ? storage->groups() : nullptr, editEnabled);
    m_channels->setConfig(config, editEnabled);
    m_writeCtl->setConfig(config, editEnabled);
    uiUpdate();
}

void HLStorageConfigPanel::setCurrentPage(QWidget *tab)
{
    // A widget that is not one of the tabs, null included, leaves the current tab as it is.
    if (m_pages->indexOf(tab) >= 0)
        m_pages->setCurrentWidget(tab);
}

void HLStorageConfigPanel::focusStoreDir(int position)
{
    // Focus first, cursor second, so the requested position wins over whatever the line does to
    // its cursor on receiving focus.
    m_storeDir->textEdit()->setFocus(Qt::OtherFocusReason);
    m_storeDir->setCursorPosition(position);
}

void HLStorageConfigPanel::retranslateUi()
{
    // Tabs are looked up by widget, so the titles stay right if the tab order changes.
    m_label->setText(tr("Store directory"));
    m_pages->setTabText(m_pages->indexOf(m_channels), tr("All channels"));
    m_pages->setTabText(m_pages->indexOf(m_groups), tr("Storage groups"));
    m_pages->setTabText(m_pages->indexOf(m_writeCtl), tr("Write control"));
}
