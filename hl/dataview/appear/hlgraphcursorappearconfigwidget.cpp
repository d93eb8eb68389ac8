/*
 * Builds nested editors for the look of a graph's cursors: the marker editor is a tracer editor
 * with another name and prefix, the tracer editor holds one cursor editor, and that one holds a
 * pen editor and a values rect editor. Each parent owns one host per child, which picks the
 * child's part out of the parent's config. A call to init() hands those parts down the tree, or
 * null where there is no config, and ties each child to its host; the destructors undo that tie.
 */
#include "hl/dataview/appear/hlgraphcursorappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace HLGraphAppearHelpers;

namespace {
using Cursor = HLGraphCursorAppearConfigWidget;
using Tracer = HLGraphTracerAppearConfigWidget;
} // namespace

// HLGraphCursorAppearConfigWidget

HLGraphCursorAppearConfigWidget::HLGraphCursorAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_vlineHost(
          this, QStringLiteral("cursor_vline_"), [](const QString &name) { return HLGraphCursorAppearConfigWidget::tr("%1 vertical line").arg(name); },
          [](HLConfigGraphCursorAppear &cursor, AcqError &) { return cursor.linePen(); }, focused(&Cursor::lineEditor))
    , m_rectHost(
          this, QStringLiteral("values_rect_"), [](const QString &name) { return HLGraphCursorAppearConfigWidget::tr("%1 values rect").arg(name); },
          [](HLConfigGraphCursorAppear &cursor, AcqError &) { return cursor.valuesRect(); },
          focused(&Cursor::valuesRectEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphCursorAppearConfigWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_lineLabel = named(new QLabel(this), "label");
    // The hosts are constructed before this editor exists, so they hold the accessor lineEditor()
    // and not the pointer, which is unset until here.
    m_vline = named(new HLPenConfigWidget(this), "vline");
    form->addRow(m_lineLabel, m_vline);
    m_rectGroup = named(new QGroupBox(this), "groupBox");
    auto *groupLayout = new QVBoxLayout(m_rectGroup);
    groupLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_rect = named(new HLGraphValuesRectAppearConfigWidget(m_rectGroup), "valuesRect");
    groupLayout->addWidget(m_rect);
    // addRow() above took row 0, so the group box goes into row 1, across the label and the field
    // column.
    form->setWidget(1, QFormLayout::SpanningRole, m_rectGroup);
    retranslateUi();
}

HLGraphCursorAppearConfigWidget::~HLGraphCursorAppearConfigWidget()
{
    // The host members die after this body, but the child widgets only in the base destructor;
    // without the reset they would be left pointing at destroyed hosts.
    m_vline->setEditHost(nullptr);
    m_rect->setEditHost(nullptr);
}

void HLGraphCursorAppearConfigWidget::init(HLConfigGraphCursorAppear *cursor, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(cursor, editEnabled, false);
    // The function given to m_vlineHost picks the same linePen(). The two must agree, or an edit
    // would land in another pen than the one on show.
    m_vline->init(cursor ? cursor->linePen() : nullptr, editEnabled);
    m_vline->setEditHost(&m_vlineHost);
    m_rect->init(cursor ? cursor->valuesRect() : nullptr, editEnabled);
    m_rect->setEditHost(&m_rectHost);
    uiUpdate();
}

void HLGraphCursorAppearConfigWidget::setPreviewBackground(HLStoredObject *background)
{
    m_vline->setPreviewBackground(background);
    m_rect->setPreviewBackground(background);
}

void HLGraphCursorAppearConfigWidget::retranslateUi()
{
    m_lineLabel->setText(tr("Vertical line"));
    m_rectGroup->setTitle(tr("Values rect"));
}

// HLGraphTracerAppearConfigWidget

HLGraphTracerAppearConfigWidget::HLGraphTracerAppearConfigWidget(QWidget *parent)
    : HLGraphTracerAppearConfigWidget(parent, "HLGraphTracerAppearConfigWidget", QStringLiteral("tracer_cursor_"))
{}

HLGraphTracerAppearConfigWidget::HLGraphTracerAppearConfigWidget(QWidget *parent, const char *name,
                                                                 const QString &cursorPrefix)
    : HLBaseConfigWidget(parent, true)
    , m_cursorHost(
          this, cursorPrefix, sameName(), [](HLConfigGraphTracerAppear &tracer, AcqError &) { return tracer.cursor(); },
          focused(&Tracer::cursorEditor))
{
    setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_cursor = named(new HLGraphCursorAppearConfigWidget(this), "cursor");
    m_cursor->setMaximumWidth(500);
    // The editor covers rows 0 and 1 of column 0. The spacers in column 1 and row 2 take the spare
    // width and height, which keeps it at the top left.
    grid->addWidget(m_cursor, 0, 0, 2, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
}

HLGraphTracerAppearConfigWidget::~HLGraphTracerAppearConfigWidget()
{
    // The marker editor adds no host of its own, so this reset serves both classes.
    m_cursor->setEditHost(nullptr);
}

void HLGraphTracerAppearConfigWidget::init(HLConfigGraphTracerAppear *tracer, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(tracer, editEnabled, false);
    m_cursor->init(tracer ? tracer->cursor() : nullptr, editEnabled);
    m_cursor->setEditHost(&m_cursorHost);
    uiUpdate();
}

// HLGraphMarkerAppearConfigWidget

HLGraphMarkerAppearConfigWidget::HLGraphMarkerAppearConfigWidget(QWidget *parent)
    : HLGraphTracerAppearConfigWidget(parent, "HLGraphMarkerAppearConfigWidget", QStringLiteral("cursor_"))
{}
