/*
 * Shows a trace point as a small drawing and lets the user edit it in a modal dialog. A left click
 * on the drawing reaches the surrounding edit field through an event filter, which runs the dialog
 * on the same point. The dialog's edits go to the host set by the outer config widget, and the
 * point's modified signal then repaints the drawing. The point and background are watched through
 * guarded pointers and connections that are replaced whenever another object is set.
 */
#include "hl/dataview/appear/hlgraphtracepointappearconfigwidget.h"

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {
// Shared by the dialog's constructor and destructor, so the size is read from the group it was
// saved in.
const QString &dialogGroup()
{
    static const QString g = QStringLiteral("HLGraphTracePointAppearConfigDialog");
    return g;
}
} // namespace

// HLGraphTracePointAppearConfigDialog

HLGraphTracePointAppearConfigDialog::HLGraphTracePointAppearConfigDialog(
    QWidget *parent, HLConfigGraphTracePointAppear *point, bool editEnabled, HLStoredObject *background,
    HLGraphTracePointAppearParamsSubOpExecutor *host)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("HLGraphTracePointAppearConfigDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_params = new HLGraphTracePointAppearParamsWidget(this);
    m_params->setObjectName(QStringLiteral("params"));
    layout->addWidget(m_params);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &HLGraphTracePointAppearConfigDialog::accept);
    // Close has the reject role, so it arrives here. Rejecting takes nothing back, as edits are
    // handed on while the dialog is open.
    connect(buttons, &QDialogButtonBox::rejected, this, &HLGraphTracePointAppearConfigDialog::reject);
    setWindowTitle(tr("Anchor point appearance parameters"));

    m_params->init(point, editEnabled);
    if (background)
        m_params->setPreviewBackground(background);
    if (host)
        m_params->setEditHost(host);
    // Restored last, once the layout holds its contents. The destructor saves the size however the
    // dialog was ended.
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(400, 200));
}

HLGraphTracePointAppearConfigDialog::~HLGraphTracePointAppearConfigDialog()
{
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

// HLGraphTracePointAppearView

HLGraphTracePointAppearView::HLGraphTracePointAppearView(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("HLGraphTracePointAppearView"));
    setReadOnly(true);
    setMinimumWidth(40);
    setMaximumWidth(60);
}

void HLGraphTracePointAppearView::setConfig(HLConfigGraphTracePointAppear *point)
{
    m_point = point;
    update();
}

void HLGraphTracePointAppearView::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the field's frame and styled background lie beneath the
    // point.
    QLineEdit::paintEvent(event);
    // m_point is a QPointer and turns null when the point is deleted, so a late repaint draws just
    // the field.
    if (!m_point)
        return;
    const HLConfigGraphTracePointStyle &style = m_point->style();
    const auto shape = QCPItemTracer::TracerStyle(style.qcpStyle());
    if (shape == QCPItemTracer::tsNone)
        return;
    QCPPainter painter(this);
    painter.setPen(m_point->pen()->qtPen());
    // A filled shape takes the pen's colour for its inside; the plus has no inside, so the brush
    // does not matter there.
    painter.setBrush(style.isFilled() ? QBrush(m_point->pen()->params().color().color(), Qt::SolidPattern)
                                      : QBrush(Qt::NoBrush));
    const QPointF c(width() / 2.0, height() / 2.0);
    // Half the size, measured from the centre. In a field of 60 by 20 with size 10, c is (30, 10)
    // and h is 5: the plus runs from 25 to 35 across and 5 to 15 down, the circle has radius 5 and
    // the square starts at (25, 5).
    const double h = m_point->size() / 2.0;
    switch (shape) {
    case QCPItemTracer::tsPlus:
        painter.drawLine(QLineF(c.x() - h, c.y(), c.x() + h, c.y()));
        painter.drawLine(QLineF(c.x(), c.y() - h, c.x(), c.y() + h));
        break;
    case QCPItemTracer::tsCircle:
        painter.drawEllipse(c, h, h);
        break;
    case QCPItemTracer::tsSquare:
        painter.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
        break;
    // Other tracer styles, such as the crosshair, leave the field without a shape.
    default:
        break;
    }
}

// HLGraphTracePointAppearEdit

HLGraphTracePointAppearEdit::HLGraphTracePointAppearEdit(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
    , m_preview(new HLGraphTracePointAppearView)
{
    setTextVisible(false);
    addWidget(m_preview, 0);
    setConfigurable(false);
    // The preview covers the field and receives the clicks itself, so they are caught by a filter
    // on it.
    m_preview->installEventFilter(this);
}

HLGraphTracePointAppearEdit::~HLGraphTracePointAppearEdit() = default;

void HLGraphTracePointAppearEdit::setConfig(HLConfigGraphTracePointAppear *point, bool editEnabled)
{
    // Dropping the old connection first keeps a former point from triggering repaints, and
    // repeated calls from stacking up connections. Disconnecting an empty connection does no harm.
    disconnect(m_pointConnection);
    m_point = point;
    m_editEnabled = editEnabled;
    setReadOnly(!editEnabled);
    if (point)
        m_pointConnection = connect(point, &HLStoredObject::modified, this, &HLGraphTracePointAppearEdit::viewUpdate);
    m_preview->setConfig(point);
}

void HLGraphTracePointAppearEdit::setPreviewBackground(HLStoredObject *background)
{
    disconnect(m_bgConnection);
    m_background = background;
    if (background)
        m_bgConnection = connect(background, &HLStoredObject::modified, this, &HLGraphTracePointAppearEdit::bgUpdate);
    // Applies the style sheet at once instead of waiting for the background's next change.
    bgUpdate();
}

void HLGraphTracePointAppearEdit::viewUpdate()
{
    m_preview->update();
}

void HLGraphTracePointAppearEdit::bgUpdate()
{
    // Only an HLConfigBackground has a style sheet to give; with null or another type the preview
    // keeps the one it has.
    if (auto *bg = qobject_cast<HLConfigBackground *>(m_background.data()))
        m_preview->setStyleSheet(bg->styleSheet());
}

void HLGraphTracePointAppearEdit::configure()
{
    if (!m_point)
        return;
    // The dialog lives on the stack and exec() blocks until it is closed. With editing disabled it
    // still opens, and passes that flag on to its parameters editor.
    HLGraphTracePointAppearConfigDialog dialog(this, m_point, m_editEnabled, m_background, m_host);
    dialog.exec();
}

bool HLGraphTracePointAppearEdit::eventFilter(QObject *watched, QEvent *event)
{
    // configure() returns after the dialog has closed, and then the press is passed on to the base
    // class like other events.
    if (watched == m_preview && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        configure();
    return HLConfigurableLineEdit::eventFilter(watched, event);
}

void HLGraphTracePointAppearEdit::focusInEvent(QFocusEvent *event)
{
    HLConfigurableLineEdit::focusInEvent(event);
    // Hands the focus on to the preview, the part of the field the user sees and clicks.
    m_preview->setFocus(Qt::OtherFocusReason);
}

// HLGraphTracePointAppearConfigWidget

HLGraphTracePointAppearConfigWidget::HLGraphTracePointAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_paramsHost(
          this, QStringLiteral("params_"), [](const QString &name) { return name; },
          [](HLConfigGraphTracePointAppear &point, AcqError &) { return &point; },
          [](QWidget &w) -> QWidget * {
              static_cast<HLGraphTracePointAppearConfigWidget &>(w).pointEdit()->preview()->setFocus(
                  Qt::OtherFocusReason);
              // The preview has been focused just above, so no widget is returned.
              return nullptr;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphTracePointAppearConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new HLGraphTracePointAppearEdit(this);
    m_edit->setObjectName(QStringLiteral("tracePt"));
    layout->addWidget(m_edit);
}

void HLGraphTracePointAppearConfigWidget::init(HLConfigGraphTracePointAppear *point, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(point, editEnabled, true);
    m_edit->setConfig(point, editEnabled);
    // Until this call the edit field has no host, but it has no point either, so configure() does
    // nothing.
    m_edit->setSubOpExecutor(&m_paramsHost);
}
