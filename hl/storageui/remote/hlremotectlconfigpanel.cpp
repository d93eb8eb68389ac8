/*
 * Lays out the remote control panel, a tab widget whose UDP tab places the sending column beside
 * the receiving one. A configuration root passed to the panel goes on to the tab, which finds the
 * UDP module in it and gives each column its own side. The index of the current tab is restored at
 * the end of construction and saved on destruction under the same group and key.
 */
#include "hl/storageui/remote/hlremotectlconfigpanel.h"

#include "hl/edit/hluistatesettings.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "hl/storageui/remote/hlremoteudprecvconfigwidget.h"
#include "hl/storageui/remote/hlremoteudpsendconfigwidget.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLRemoteCtlConfigPanel");
}

QString keyPageNum()
{
    return QStringLiteral("PageNum");
}

void setColumnPolicy(QWidget *widget)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Both columns get the same factor, so neither is favoured when the width is shared out.
    policy.setHorizontalStretch(3);
    widget->setSizePolicy(policy);
}
} // namespace

HLRemoteUdpCtlConfigPage::HLRemoteUdpCtlConfigPage(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_send = new HLRemoteUdpSendConfigWidget(this);
    m_send->setObjectName(QStringLiteral("send"));
    setColumnPolicy(m_send);
    grid->addWidget(m_send, 0, 0);
    m_recv = new HLRemoteUdpRecvConfigWidget(this);
    m_recv->setObjectName(QStringLiteral("recv"));
    setColumnPolicy(m_recv);
    grid->addWidget(m_recv, 0, 1);
    // The expanding spacers below and to the right of the columns keep them at the top left.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
}

HLRemoteUdpCtlConfigPage::~HLRemoteUdpCtlConfigPage() = default;

void HLRemoteUdpCtlConfigPage::setConfig(HLConfig *root, bool editEnabled)
{
    // A null root or a missing module hands null to both columns, which replaces what they were
    // bound to before.
    HLConfigRemoteUdp *module = root ? HLConfigRemoteUdp::fromRoot(root) : nullptr;
    m_send->setConfig(module ? module->send() : nullptr, editEnabled);
    m_recv->setConfig(module ? module->recv() : nullptr, editEnabled);
}

HLRemoteCtlConfigPanel::HLRemoteCtlConfigPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLRemoteCtlConfigPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_udp = new HLRemoteUdpCtlConfigPage;
    m_udp->setObjectName(QStringLiteral("pageUdp"));
    // The title is empty at first; retranslateUi sets it below and again on a language change. The
    // tab widget takes over the page, which was created without a parent.
    m_pages->addTab(m_udp, QString());
    layout->addWidget(m_pages);
    retranslateUi();

    HLUiStateWidgetSettings settings(uiStateGroup());
    // Runs after the tab has been added, since an index can be selected only once its tab exists;
    // 0 is the fallback.
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, keyPageNum(), 0);
}

HLRemoteCtlConfigPanel::~HLRemoteCtlConfigPanel()
{
    // The tab widget is still alive here, because child widgets are deleted later, in the QWidget
    // destructor.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTabIndex(m_pages, settings, keyPageNum());
}

void HLRemoteCtlConfigPanel::setConfig(HLConfig *root, bool editEnabled)
{
    m_udp->setConfig(root, editEnabled);
}

void HLRemoteCtlConfigPanel::showUdpPage()
{
    m_pages->setCurrentWidget(m_udp);
}

void HLRemoteCtlConfigPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void HLRemoteCtlConfigPanel::retranslateUi()
{
    // Looks the tab up by its page, so the title stays right if tabs are added or reordered.
    m_pages->setTabText(m_pages->indexOf(m_udp), tr("UDP"));
}
