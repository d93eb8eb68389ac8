/*
 * Builds the appearance editor of a text value indicator out of four child editors: text style,
 * background, border and value format. Each child submits its edits to its own host here, which
 * finds the matching part of the appearance and gives the edit a distinct key prefix, so that
 * equal keys from different children stay apart. init() hands each child its part of the
 * configuration and its host, and the destructor takes the hosts away again.
 */
#include "hl/dataview/appear/hltextvalueindicatorappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;

namespace {
using Appear = HLConfigTextValueIndicatorAppear;
using Widget = HLTextValueIndicatorAppearConfigWidget;

// Three hosts pass the owner's name on unchanged, since the child edits' own descriptions already
// say what was changed. Only the value format adds a word: the name Speed becomes "Speed value".
QString sameName(const QString &name)
{
    return name;
}
} // namespace

// The hosts are built before the constructor body creates the child editors. That is why focused()
// is given accessor functions and not editor pointers, which have no useful value yet. Each host
// also gets a function that picks its part from the appearance passed in, so an edit is not bound
// to the object shown at the moment.
HLTextValueIndicatorAppearConfigWidget::HLTextValueIndicatorAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_borderHost(
          this, QStringLiteral("border_"), sameName, [](Appear &a, AcqError &) { return a.border(); },
          focused(&Widget::borderEditor))
    , m_backgroundHost(
          this, QStringLiteral("bg_"), sameName, [](Appear &a, AcqError &) { return a.background(); },
          focused(&Widget::backgroundEditor))
    , m_textStyleHost(
          this, QStringLiteral("textstyle_"), sameName, [](Appear &a, AcqError &) { return a.textStyle(); },
          focused(&Widget::textStyleEditor))
    , m_valueFmtHost(
          this, QStringLiteral("valfmt_"),
          [](const QString &name) { return HLTextValueIndicatorAppearConfigWidget::tr("%1 value").arg(name); },
          [](Appear &a, AcqError &) { return a.valueDisplayFormat(); }, focused(&Widget::valueFormatEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTextValueIndicatorAppearConfigWidget"));
    resize(400, 256);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_2"));
    // Caps the left column, so on a wide window the extra space goes to the right column and the
    // spacer at the end of the row.
    left->setMaximumWidth(450);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *formWidget = new QWidget(left);
    formWidget->setObjectName(QStringLiteral("widget_3"));
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_textStyleLabel = new QLabel(formWidget);
    m_textStyleLabel->setObjectName(QStringLiteral("label_2"));
    m_textStyle = new HLTextStyleConfigWidget(formWidget);
    m_textStyle->setObjectName(QStringLiteral("textStyle"));
    form->addRow(m_textStyleLabel, m_textStyle);
    m_backgroundLabel = new QLabel(formWidget);
    m_backgroundLabel->setObjectName(QStringLiteral("label"));
    m_background = new HLBackgroundConfigWidget(formWidget);
    m_background->setObjectName(QStringLiteral("background"));
    form->addRow(m_backgroundLabel, m_background);
    leftLayout->addWidget(formWidget);
    m_borderGroup = new QGroupBox(left);
    m_borderGroup->setObjectName(QStringLiteral("groupBox"));
    auto *borderLayout = new QVBoxLayout(m_borderGroup);
    borderLayout->setObjectName(QStringLiteral("verticalLayout"));
    borderLayout->setContentsMargins(6, 6, 6, 6);
    m_border = new HLBorderConfigWidget(m_borderGroup);
    m_border->setObjectName(QStringLiteral("border"));
    borderLayout->addWidget(m_border);
    leftLayout->addWidget(m_borderGroup);
    // Takes up the spare height, which keeps the form and the border group together at the top.
    leftLayout->addItem(new QSpacerItem(20, 86, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(left);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_valueFmtGroup = new QGroupBox(right);
    m_valueFmtGroup->setObjectName(QStringLiteral("groupBox_3"));
    // A fixed height stops the group from stretching; the spacer below it grows instead.
    m_valueFmtGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *fmtLayout = new QVBoxLayout(m_valueFmtGroup);
    fmtLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    fmtLayout->setContentsMargins(6, 6, 6, 6);
    m_valueFmt = new HLChannelValueDisplayFormatConfigWidget(m_valueFmtGroup);
    m_valueFmt->setObjectName(QStringLiteral("valueFmt"));
    fmtLayout->addWidget(m_valueFmt);
    rightLayout->addWidget(m_valueFmtGroup);
    rightLayout->addItem(new QSpacerItem(20, 141, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(right);
    layout->addItem(new QSpacerItem(159, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Must stay after the labels and groups are created, because it sets the text of all four
    // through their pointers.
    retranslateUi();
}

HLTextValueIndicatorAppearConfigWidget::~HLTextValueIndicatorAppearConfigWidget()
{
    // The child editors go with this widget's children, after the hosts they point to.
    m_textStyle->setEditHost(nullptr);
    m_background->setEditHost(nullptr);
    m_border->setEditHost(nullptr);
    m_valueFmt->setEditHost(nullptr);
}

// Can be called again with another appearance or with null. A null appearance is passed down as a
// null part for each child, so none of them stays tied to the previous one.
void HLTextValueIndicatorAppearConfigWidget::init(HLConfigTextValueIndicatorAppear *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    m_border->init(config ? config->border() : nullptr, editEnabled);
    // The host is a member and the same on each call; setting it again does no harm and restores
    // nothing but the address the child needs for submitting edits.
    m_border->setEditHost(&m_borderHost);
    m_background->setConfig(config ? config->background() : nullptr, editEnabled, true);
    m_background->setEditHost(&m_backgroundHost);
    m_textStyle->init(config ? config->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_textStyleHost);
    m_valueFmt->setConfig(config ? config->valueDisplayFormat() : nullptr, editEnabled);
    m_valueFmt->setEditHost(&m_valueFmtHost);
    // Comes last, when all four children already have their new part and host.
    uiUpdate();
}

void HLTextValueIndicatorAppearConfigWidget::retranslateUi()
{
    m_textStyleLabel->setText(tr("Text Style"));
    m_backgroundLabel->setText(tr("Background"));
    m_borderGroup->setTitle(tr("Border"));
    m_valueFmtGroup->setTitle(tr("Value Format"));
}
