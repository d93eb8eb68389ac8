/*
 * Lays out the general page of a graph's look in two columns of group boxes, and provides the
 * background editor used in one of them. The general editor hands each part of its config to a
 * child editor and ties the child to a host, which finds the same part again when an edit is made.
 * What the graph offers is read once from the config in init(); it decides whether the data break
 * group is shown and is passed on to the background and legend editors. The background editor uses
 * it to choose between one axis rect background and a pair of them.
 */
#include "hl/dataview/appear/hlgraphgeneralappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace HLGraphAppearHelpers;

namespace {
using Background = HLGraphBackgroundConfigWidget;
using General = HLGraphGeneralAppearConfigWidget;

// "%1 axis rect background on storage enabled" or "... disabled".
std::function<QString(const QString &)> axisRectName(bool storageEnabled)
{
    // The texts are translated when the function is called, not when the host is constructed, so
    // they follow the language in use at that time. For the name "Plot" and false the result is
    // "Plot axis rect background on storage disabled".
    return [storageEnabled](const QString &name) {
        return HLGraphBackgroundConfigWidget::tr("%1 axis rect background on storage %2")
            .arg(name, storageEnabled ? HLGraphBackgroundConfigWidget::tr("enabled") : HLGraphBackgroundConfigWidget::tr("disabled"));
    };
}

// A group box titled in the general editor's context, holding editor in a vertical layout.
template <class Editor>
QGroupBox *group(QWidget *parent, const char *name, const char *layoutName, Editor *&editor, const char *editorName)
{
    auto *box = named(new QGroupBox(parent), name);
    auto *layout = new QVBoxLayout(box);
    layout->setObjectName(QLatin1String(layoutName));
    // Writes through the reference into the caller's member, whose declared type also decides
    // which editor class is created. The title is left to the caller.
    editor = named(new Editor(box), editorName);
    layout->addWidget(editor);
    return box;
}

// A column of the general editor: zero margins, its spacer at the bottom.
QVBoxLayout *column(QWidget *parent, const char *name, const char *layoutName, int maxWidth = QWIDGETSIZE_MAX)
{
    auto *w = named(new QWidget(parent), name);
    w->setMaximumWidth(maxWidth);
    auto *layout = new QVBoxLayout(w);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    // The parent must already have its layout, as it is used without a test. The order of the
    // calls gives the order of the columns from left to right.
    parent->layout()->addWidget(w);
    // The caller fills this layout, adds the spacer last and reaches the column's widget through
    // parentWidget().
    return layout;
}
} // namespace

// HLGraphBackgroundConfigWidget

HLGraphBackgroundConfigWidget::HLGraphBackgroundConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_baseHost(
          this, QStringLiteral("base_bg_"), [](const QString &name) { return HLGraphBackgroundConfigWidget::tr("%1 base background").arg(name); },
          [](HLConfigGraphBackgroundAppear &bg, AcqError &) { return bg.base(); }, focused(&Background::baseEditor))
    , m_enHost(
          this, QStringLiteral("aisx_rect_bg_en_"), axisRectName(true),
          [](HLConfigGraphBackgroundAppear &bg, AcqError &) { return bg.axisRectEnabled(); },
          focused(&Background::enabledEditor))
    , m_disHost(
          this, QStringLiteral("aisx_rect_bg_dis_"), axisRectName(false),
          [](HLConfigGraphBackgroundAppear &bg, AcqError &) { return bg.axisRectDisabled(); },
          focused(&Background::disabledEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphBackgroundConfigWidget"));
    resize(332, 117);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_baseLabel = named(new QLabel(this), "label");
    m_base = named(new HLBackgroundConfigWidget(this), "element");
    form->addRow(m_baseLabel, m_base);
    m_axisRectLabel = named(new QLabel(this), "axisRectLabel");
    // Stands for the axis rect alone when there are no storage variants; the group below holds the
    // pair for graphs that have them. Both are built here, and init() hides the one that isn't
    // needed.
    m_axisRect = named(new HLBackgroundConfigWidget(this), "axisRect");
    form->addRow(m_axisRectLabel, m_axisRect);
    m_axisRectGroup = named(new QGroupBox(this), "axisRectGroup");
    auto *groupForm = new QFormLayout(m_axisRectGroup);
    groupForm->setObjectName(QStringLiteral("formLayout_2"));
    m_enLabel = named(new QLabel(m_axisRectGroup), "label_2");
    m_axisRectEn = named(new HLBackgroundConfigWidget(m_axisRectGroup), "axisRectEn");
    groupForm->addRow(m_enLabel, m_axisRectEn);
    m_disLabel = named(new QLabel(m_axisRectGroup), "label_3");
    m_axisRectDis = named(new HLBackgroundConfigWidget(m_axisRectGroup), "axisRectDis");
    groupForm->addRow(m_disLabel, m_axisRectDis);
    form->setWidget(2, QFormLayout::SpanningRole, m_axisRectGroup);
    retranslateUi();
}

HLGraphBackgroundConfigWidget::~HLGraphBackgroundConfigWidget()
{
    // Covers all four editors, so it doesn't matter which of them init() tied to a host. The hosts
    // are members and are gone before the base destructor deletes these children.
    for (HLBackgroundConfigWidget *editor : {m_base, m_axisRect, m_axisRectEn, m_axisRectDis})
        editor->setEditHost(nullptr);
}

void HLGraphBackgroundConfigWidget::init(HLConfigGraphBackgroundAppear *bg, const HLConfigGraphCapInfo *caps,
                                         bool editEnabled)
{
    HLBaseConfigWidget::setConfig(bg, editEnabled, false);
    // Has to be settled before the editors are bound below, so that the choice is in place when
    // enabledEditor() is asked.
    m_storageVariants = offers(caps, &HLConfigGraphCapInfo::hasStorageAxisRectBackground);
    if (m_storageVariants) {
        m_axisRectLabel->hide();
        m_axisRect->hide();
    } else {
        m_axisRectGroup->hide();
    }
    // The three hosts fit one pointer type, so one function serves them all. Value and host are
    // set together, which keeps an editor from showing one background while its host edits
    // another.
    auto bind = [editEnabled](HLBackgroundConfigWidget *editor, HLConfigBackground *value,
                              HLGraphBackgroundConfigOpBaseBg *host) {
        editor->setConfig(value, editEnabled, true);
        editor->setEditHost(host);
    };
    bind(m_base, bg ? bg->base() : nullptr, &m_baseHost);
    // m_enHost focuses its editor through the same accessor, so the value, the host and the focus
    // all meet in the widget that enabledEditor() returns.
    bind(enabledEditor(), bg ? bg->axisRectEnabled() : nullptr, &m_enHost);
    // Bound even when the group is hidden; the value for disabled storage then has a host but no
    // visible editor.
    bind(m_axisRectDis, bg ? bg->axisRectDisabled() : nullptr, &m_disHost);
    uiUpdate();
}

void HLGraphBackgroundConfigWidget::retranslateUi()
{
    m_baseLabel->setText(tr("Base Background"));
    m_axisRectLabel->setText(tr("Axis Rect Background"));
    // The same text as the label above, since init() leaves only one of the two visible.
    m_axisRectGroup->setTitle(tr("Axis Rect Background"));
    m_enLabel->setText(tr("Storage enabled"));
    m_disLabel->setText(tr("Storage disabled"));
}

// HLGraphGeneralAppearConfigWidget

HLGraphGeneralAppearConfigWidget::HLGraphGeneralAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_backgroundHost(
          this, QStringLiteral("graph_bg_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.background(); },
          focused(&General::backgroundEditor))
    , m_titleHost(
          this, QStringLiteral("graph_title_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.title(); }, focused(&General::titleEditor))
    , m_legendHost(
          this, QStringLiteral("graph_Legend_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.legend(); }, focused(&General::legendEditor))
    , m_dataBreakHost(
          this, QStringLiteral("graph_databreak_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.dataBreak(); },
          focused(&General::dataBreakEditor))
    , m_loadIndicationHost(
          this, QStringLiteral("graph_loadind_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.loadIndication(); },
          focused(&General::loadIndicationEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphGeneralAppearConfigWidget"));
    resize(555, 320);
    // Must exist before the first column() call, which adds its widget to this layout.
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    // At most 400 pixels wide, while the right column has no limit of its own.
    QVBoxLayout *left = column(this, "widget", "verticalLayout_5", 400);
    QGroupBox *bgGroup = group(left->parentWidget(), "groupBox_3", "verticalLayout_3", m_background, "background");
    bgGroup->layout()->setContentsMargins(6, 6, 6, 6);
    // Fixed in height, so the box stays as tall as its rows need and the spacer at the bottom of
    // the column takes the rest.
    bgGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bgGroup->setTitle(tr("Background"));
    left->addWidget(bgGroup);
    // Kept as a member, unlike the other boxes, because init() may have to hide it.
    m_dataBreakGroup = group(left->parentWidget(), "dataBreakGroup", "verticalLayout", m_dataBreak, "dataBreak");
    m_dataBreakGroup->setTitle(tr("Data Break"));
    left->addWidget(m_dataBreakGroup);
    left->addItem(new QSpacerItem(20, 193, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QVBoxLayout *right = column(this, "widget_2", "verticalLayout_6");
    QGroupBox *titleGroup = group(right->parentWidget(), "groupBox_2", "verticalLayout_2", m_title, "title");
    titleGroup->setTitle(tr("Title"));
    right->addWidget(titleGroup);
    QGroupBox *legendGroup = group(right->parentWidget(), "legendGroup", "verticalLayout_4", m_legend, "legend");
    legendGroup->setTitle(tr("Legend"));
    right->addWidget(legendGroup);
    QGroupBox *loadGroup =
        group(right->parentWidget(), "groupBox_4", "verticalLayout_7", m_loadIndication, "loadIndication");
    loadGroup->setTitle(tr("Data load indication"));
    right->addWidget(loadGroup);
    right->addItem(new QSpacerItem(20, 122, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Third item in the row, after both columns; it takes up spare width at the right edge.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

HLGraphGeneralAppearConfigWidget::~HLGraphGeneralAppearConfigWidget()
{
    // All five hosts are members and die before the base destructor deletes the editors, so each
    // editor is released here. A new child editor with a host needs its line here too.
    m_background->setEditHost(nullptr);
    m_title->setEditHost(nullptr);
    m_legend->setEditHost(nullptr);
    m_dataBreak->setEditHost(nullptr);
    m_loadIndication->setEditHost(nullptr);
}

void HLGraphGeneralAppearConfigWidget::init(HLConfigGraphAppear *appear, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(appear, editEnabled, true);
    // Asked for even when appear is null; the result goes to the background and legend editors and
    // to the data break test at the end.
    const HLConfigGraphCapInfo *caps = capsOf(appear);
    m_background->init(appear ? appear->background() : nullptr, caps, editEnabled);
    m_background->setEditHost(&m_backgroundHost);
    m_title->init(appear ? appear->title() : nullptr, editEnabled);
    m_title->setEditHost(&m_titleHost);
    m_legend->init(appear ? appear->legend() : nullptr, caps, editEnabled);
    m_legend->setEditHost(&m_legendHost);
    m_dataBreak->init(appear ? appear->dataBreak() : nullptr, editEnabled);
    m_dataBreak->setEditHost(&m_dataBreakHost);
    m_loadIndication->init(appear ? appear->loadIndication() : nullptr, editEnabled);
    m_loadIndication->setEditHost(&m_loadIndicationHost);
    // The break line is previewed on the axis rect background for enabled storage, whether or not
    // the graph has storage variants. A config that is set must also have a background here, as
    // background() is used without a null test.
    m_dataBreak->setPreviewBackground(appear ? appear->background()->axisRectEnabled() : nullptr);
    // Only the box is hidden. The editor in it has been given its config and host above like the
    // others.
    if (!offers(caps, &HLConfigGraphCapInfo::hasDataBreak))
        m_dataBreakGroup->hide();
}
