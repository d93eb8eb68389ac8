/*
 * Edits the look of a graph's values box by joining five child editors in one form. The class
 * builds no edits itself: a child hands its edit to one of the five member hosts, which puts a
 * prefix before the key, adapts the name, finds the child's part in the box configuration and
 * passes the edit on to this widget's own host. init gives the children their parts and hosts, and
 * the destructor takes the hosts away again.
 */
#include "hl/dataview/appear/hlgraphvaluesrectappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QFormLayout>
#include <QLabel>

using namespace HLGraphAppearHelpers;

namespace {
using Rect = HLGraphValuesRectAppearConfigWidget;
using RectValue = HLConfigGraphValuesRectAppear;
} // namespace

// Prefixes stack up with nesting: the background editor's "bg_enabled" leaves here as
// "bg_bg_enabled". Names grow the other way, from the owner inwards: "Cursor" becomes "Cursor
// background" and the child's text "Enable custom Cursor background". The hosts get getters for
// the editors because the editors are created only in the body.
HLGraphValuesRectAppearConfigWidget::HLGraphValuesRectAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_bgHost(
          this, QStringLiteral("bg_"), [](const QString &name) { return HLGraphValuesRectAppearConfigWidget::tr("%1 background").arg(name); },
          [](RectValue &rect, AcqError &) { return rect.background(); }, focused(&Rect::backgroundEditor))
    , m_borderHost(
          this, QStringLiteral("border_"), [](const QString &name) { return HLGraphValuesRectAppearConfigWidget::tr("%1 border").arg(name); },
          [](RectValue &rect, AcqError &) { return rect.border(); }, focused(&Rect::borderEditor))
    , m_tracePointHost(
          this, QStringLiteral("tracept_"), [](const QString &name) { return HLGraphValuesRectAppearConfigWidget::tr("%1 anchor point").arg(name); },
          [](RectValue &rect, AcqError &) { return rect.tracePoint(); }, focused(&Rect::tracePointEditor))
    , m_textStyleHost(
          this, QStringLiteral("textstyle_"), sameName(), [](RectValue &rect, AcqError &) { return rect.textStyle(); },
          focused(&Rect::textStyleEditor))
    , m_titleHost(
          this, QStringLiteral("title_"), [](const QString &name) { return HLGraphValuesRectAppearConfigWidget::tr("%1 title").arg(name); },
          [](RectValue &rect, AcqError &) { return rect.title(); }, focused(&Rect::titleEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphValuesRectAppearConfigWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_bgLabel = named(new QLabel(this), "label");
    m_bg = named(new HLOptionalBackgroundConfigWidget(this), "bg");
    m_borderLabel = named(new QLabel(this), "label_2");
    m_border = named(new HLCustomBorderConfigWidget(this), "border");
    m_pointLabel = named(new QLabel(this), "label_3");
    m_tracePoint = named(new HLGraphTracePointAppearConfigWidget(this), "tracePoint");
    m_textLabel = named(new QLabel(this), "label_4");
    m_textStyle = named(new HLTextStyleConfigWidget(this), "textStyle");
    m_titleLabel = named(new QLabel(this), "titleLbl");
    m_title = named(new HLOptionalTextAppearConfigWidget(this), "titleTextStyle");
    form->addRow(m_bgLabel, m_bg);
    form->addRow(m_borderLabel, m_border);
    form->addRow(m_pointLabel, m_tracePoint);
    form->addRow(m_textLabel, m_textStyle);
    form->addRow(m_titleLabel, m_title);
    retranslateUi();
}

HLGraphValuesRectAppearConfigWidget::~HLGraphValuesRectAppearConfigWidget()
{
    // The child editors go with this widget's children, after the hosts they point to.
    m_bg->setEditHost(nullptr);
    // Each editor with a member host needs its own line here, a newly added one included.
    m_border->setEditHost(nullptr);
    m_tracePoint->setEditHost(nullptr);
    m_textStyle->setEditHost(nullptr);
    m_title->setEditHost(nullptr);
}

void HLGraphValuesRectAppearConfigWidget::init(HLConfigGraphValuesRectAppear *rect, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(rect, editEnabled, false);
    // QFormLayout does not hide a label along with its field, so both are hidden. The title editor
    // is still bound below; a null rect leaves the row as it is.
    if (rect && !rect->hasTitle()) {
        m_titleLabel->hide();
        m_title->hide();
    }
    // This class overrides neither updateFromConfig nor editEnabledChanged; the children take
    // their values and the editable state from their own init. A null rect hands each of them
    // null.
    m_bg->init(rect ? rect->background() : nullptr, editEnabled);
    m_bg->setEditHost(&m_bgHost);
    m_border->init(rect ? rect->border() : nullptr, editEnabled);
    m_border->setEditHost(&m_borderHost);
    m_textStyle->init(rect ? rect->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_textStyleHost);
    m_title->init(rect ? rect->title() : nullptr, editEnabled);
    m_title->setEditHost(&m_titleHost);
    m_tracePoint->init(rect ? rect->tracePoint() : nullptr, editEnabled);
    m_tracePoint->setEditHost(&m_tracePointHost);
    uiUpdate();
}

void HLGraphValuesRectAppearConfigWidget::setPreviewBackground(HLStoredObject *background)
{
    // The pointer is passed on and not kept here, and init does not repeat it.
    m_border->setPreviewBackground(background);
    m_tracePoint->setPreviewBackground(background);
}

void HLGraphValuesRectAppearConfigWidget::retranslateUi()
{
    m_bgLabel->setText(tr("Background"));
    m_borderLabel->setText(tr("Border"));
    m_pointLabel->setText(tr("Anchor Point"));
    m_textLabel->setText(tr("Text Style"));
    m_titleLabel->setText(tr("Title"));
}
