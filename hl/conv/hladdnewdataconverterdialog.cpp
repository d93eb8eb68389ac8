#include "hl/conv/hladdnewdataconverterdialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLAddNewDataConverterDialog");
}

const HLDataConverterPlugin *itemPlugin(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).value<const HLDataConverterPlugin *>() : nullptr;
}
} // namespace

HLAddNewDataConverterDialog::HLAddNewDataConverterDialog(QWidget *parent, const HLConfigChannelDataDescr *input,
                                                         const HLConfigDataConverterContext *context)
    : HLDialog(parent)
{
    static const int pluginType = qRegisterMetaType<const HLDataConverterPlugin *>("const HLDataConverterPlugin *");
    Q_UNUSED(pluginType)

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLAddNewDataConverterDialog"));
    resize(464, 389);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));

    auto *left = new QWidget(m_splitter);
    left->setObjectName(QStringLiteral("widget"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    leftLayout->setContentsMargins(3, 3, 3, 3);
    m_label = new QLabel(left);
    m_label->setObjectName(QStringLiteral("label"));
    m_list = new QListWidget(left);
    m_list->setObjectName(QStringLiteral("list"));
    leftLayout->addWidget(m_label);
    leftLayout->addWidget(m_list);
    m_splitter->addWidget(left);

    auto *right = new QWidget(m_splitter);
    right->setObjectName(QStringLiteral("widget_2"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    rightLayout->setContentsMargins(3, 3, 3, 3);
    m_label2 = new QLabel(right);
    m_label2->setObjectName(QStringLiteral("label_2"));
    m_description = new QTextEdit(right);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setReadOnly(true);
    rightLayout->addWidget(m_label2);
    rightLayout->addWidget(m_description);
    m_splitter->addWidget(right);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_splitter);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLAddNewDataConverterDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();

    const HLDataConverterPlugin::Family::List offered =
        HLDataConverterPlugin::applicablePlugins(HLDataConverterPlugin::plugins(), input, context);
    for (const HLDataConverterPlugin *plugin : offered) {
        auto *item = new QListWidgetItem(plugin->displayName(), m_list);
        item->setData(Qt::UserRole, QVariant::fromValue(plugin));
    }

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(800, 400));
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), QList<int>());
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
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLAddNewDataConverterDialog::updateCurrentItem);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &HLAddNewDataConverterDialog::accept);
}

HLAddNewDataConverterDialog::~HLAddNewDataConverterDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
    if (const HLDataConverterPlugin *plugin = selectedPlugin())
        settings.setValue(HLUiStateKeys::lastSelected(), plugin->typeId());
}

const HLDataConverterPlugin *HLAddNewDataConverterDialog::selectedPlugin() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : itemPlugin(selected.first());
}

HLDataConverterPlugin::Family::List HLAddNewDataConverterDialog::offeredPlugins() const
{
    HLDataConverterPlugin::Family::List list;
    for (int i = 0; i < m_list->count(); ++i)
        list.append(itemPlugin(m_list->item(i)));
    return list;
}

void HLAddNewDataConverterDialog::retranslateUi()
{
    setWindowTitle(tr("Data Conversion Function Addition"));
    m_label->setText(tr("Conversion function types"));
    m_label2->setText(tr("Description"));
}

void HLAddNewDataConverterDialog::updateCurrentItem()
{
    const HLDataConverterPlugin *plugin = selectedPlugin();
    m_description->setPlainText(plugin ? plugin->description() : QString());
}
