#include "hl/dataview/editors/hldataviewaddvisualelementdialog.h"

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
const HLVisualElementPlugin *itemPlugin(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).value<const HLVisualElementPlugin *>() : nullptr;
}

bool offered(const HLVisualElementPlugin *plugin, bool pageLayout)
{
    if (plugin->isFixed())
        return false;
    return pageLayout ? plugin->isPageElement() : plugin->isGroupElement();
}
} // namespace

HLDataviewAddVisualElementDialog::HLDataviewAddVisualElementDialog(QWidget *parent, bool pageLayout)
    : HLDialog(parent)
    , m_pageLayout(pageLayout)
{
    qRegisterMetaType<const HLVisualElementPlugin *>("const HLVisualElementPlugin*");
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewAddVisualElementDialog"));
    resize(679, 440);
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
    m_list->setObjectName(QStringLiteral("typelist"));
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
    m_description->setObjectName(QStringLiteral("descr"));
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
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLDataviewAddVisualElementDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLDataviewAddVisualElementDialog::reject);
    retranslateUi();

    for (const HLVisualElementPlugin *plugin : HLDataviewPlugins::instance().elementPlugins()) {
        if (!offered(plugin, pageLayout))
            continue;
        auto *item = new QListWidgetItem(plugin->displayName(), m_list);
        item->setData(Qt::UserRole, QVariant::fromValue(plugin));
    }

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(600, 400));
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
    onCurrentPluginChanged();
    connect(m_list, &QListWidget::currentRowChanged, this, &HLDataviewAddVisualElementDialog::onCurrentPluginChanged);
    connect(m_list, &QListWidget::doubleClicked, this, &HLDataviewAddVisualElementDialog::accept);
}

HLDataviewAddVisualElementDialog::~HLDataviewAddVisualElementDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    if (const HLVisualElementPlugin *plugin = currentPlugin())
        settings.setValue(HLUiStateKeys::lastSelected(), plugin->typeId());
}

QString HLDataviewAddVisualElementDialog::uiStateGroup() const
{
    return m_pageLayout ? QStringLiteral("HLDataviewAddVisualElementDialog")
                        : QStringLiteral("HLDataviewAddVisualPanelElementDialog");
}

const HLVisualElementPlugin *HLDataviewAddVisualElementDialog::currentPlugin() const
{
    return itemPlugin(m_list->currentItem());
}

void HLDataviewAddVisualElementDialog::onCurrentPluginChanged()
{
    const HLVisualElementPlugin *plugin = currentPlugin();
    m_description->setPlainText(plugin ? plugin->description() : QString());
}

void HLDataviewAddVisualElementDialog::retranslateUi()
{
    setWindowTitle(tr("Visual Element Addition"));
    m_listLabel->setText(tr("Visual element types"));
    m_descriptionLabel->setText(tr("Description"));
}
