#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLAddNewProcessChannelsModuleDialog");
}

const HLProcChModulePlugin *itemPlugin(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).value<const HLProcChModulePlugin *>() : nullptr;
}
} // namespace

HLAddNewProcessChannelsModuleDialog::HLAddNewProcessChannelsModuleDialog(QWidget *parent)
    : HLDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLAddNewProcessChannelsModuleDialog"));
    resize(493, 389);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));

    auto *listPart = new QWidget(m_splitter);
    listPart->setObjectName(QStringLiteral("widget"));
    auto *listLayout = new QVBoxLayout(listPart);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setContentsMargins(3, 3, 3, 3);
    m_listLabel = new QLabel(listPart);
    m_listLabel->setObjectName(QStringLiteral("label"));
    m_list = new QListWidget(listPart);
    m_list->setObjectName(QStringLiteral("list"));
    listLayout->addWidget(m_listLabel);
    listLayout->addWidget(m_list);
    m_splitter->addWidget(listPart);

    auto *descriptionPart = new QWidget(m_splitter);
    descriptionPart->setObjectName(QStringLiteral("widget_2"));
    auto *descriptionLayout = new QVBoxLayout(descriptionPart);
    descriptionLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    descriptionLayout->setContentsMargins(3, 3, 3, 3);
    m_descriptionLabel = new QLabel(descriptionPart);
    m_descriptionLabel->setObjectName(QStringLiteral("label_2"));
    m_description = new QTextEdit(descriptionPart);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    descriptionLayout->addWidget(m_descriptionLabel);
    descriptionLayout->addWidget(m_description);
    m_splitter->addWidget(descriptionPart);
    layout->addWidget(m_splitter);

    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setOrientation(Qt::Horizontal);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLAddNewProcessChannelsModuleDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLAddNewProcessChannelsModuleDialog::reject);
    retranslateUi();

    for (const HLProcChModulePlugin *plugin : HLProcChModulePlugin::plugins()) {
        auto *item = new QListWidgetItem(plugin->displayName(), m_list);
        item->setData(Qt::UserRole, QVariant::fromValue(plugin));
    }

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(600, 600));
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {});
    if (m_list->count() == 0) {
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    const QString last = settings.value(HLUiStateKeys::lastSelected()).toString();
    int row = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (itemPlugin(m_list->item(i))->typeId() == last) {
            row = i;
            break;
        }
    }
    m_list->setCurrentRow(row);
    updateCurrentItem();
    connect(m_list, &QListWidget::itemSelectionChanged, this, &HLAddNewProcessChannelsModuleDialog::updateCurrentItem);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &HLAddNewProcessChannelsModuleDialog::accept);
}

HLAddNewProcessChannelsModuleDialog::~HLAddNewProcessChannelsModuleDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    if (const HLProcChModulePlugin *plugin = selectedPlugin())
        settings.setValue(HLUiStateKeys::lastSelected(), plugin->typeId());
}

const HLProcChModulePlugin *HLAddNewProcessChannelsModuleDialog::selectedPlugin() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : itemPlugin(selected.first());
}

void HLAddNewProcessChannelsModuleDialog::updateCurrentItem()
{
    const HLProcChModulePlugin *plugin = selectedPlugin();
    m_description->setPlainText(plugin ? plugin->description() : QString());
}

void HLAddNewProcessChannelsModuleDialog::retranslateUi()
{
    setWindowTitle(tr("New Process Module Addition"));
    m_listLabel->setText(tr("Process Modules"));
    m_descriptionLabel->setText(tr("Description"));
}
