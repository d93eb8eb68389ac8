/*
 * Paints a line ending as a small preview and opens a modal dialog for its parameters when the
 * preview is clicked. The edit around the preview listens to the ending, the pen and the
 * background, and repaints or restyles the preview when one of them reports a change. Edits made
 * in the dialog go to the executor stored in that edit, which is the config widget's sub-host, and
 * from there to the owner's host. The sub-host is handed over in init(), so that has to run before
 * a click can route edits this way.
 */
#include "hl/dataview/appear/hlgraphlineendingconfigwidget.h"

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
// One group name for the constructor and the destructor, so that the size saved by one dialog is
// found by the next.
const QString &dialogGroup()
{
    static const QString g = QStringLiteral("HLGraphLineEndingConfigDialog");
    return g;
}
} // namespace

// HLGraphLineEndingConfigDialog

HLGraphLineEndingConfigDialog::HLGraphLineEndingConfigDialog(QWidget *parent, HLConfigGraphLineEnding *ending,
                                                             bool editEnabled,
                                                             HLGraphLineEndingParamsSubOpExecutor *host)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("HLGraphLineEndingConfigDialog"));
    resize(381, 195);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_params = new HLGraphLineEndingParamsWidget(this);
    m_params->setObjectName(QStringLiteral("params"));
    layout->addWidget(m_params);
    // Takes up the spare height, so the parameter rows stay together at the top when the dialog is
    // enlarged.
    layout->addItem(new QSpacerItem(20, 231, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &HLGraphLineEndingConfigDialog::accept);
    // The Close button has the reject role and therefore ends the dialog through reject(). Nothing
    // is rolled back by that, as the edits were handed on while they were made.
    connect(buttons, &QDialogButtonBox::rejected, this, &HLGraphLineEndingConfigDialog::reject);
    setWindowTitle(tr("Line Ending Decoration Parameters"));

    m_params->init(ending, editEnabled);
    if (host)
        m_params->setEditHost(host);
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(400, 200));
}

// Saving here keeps the size however the dialog was ended.
HLGraphLineEndingConfigDialog::~HLGraphLineEndingConfigDialog()
{
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

// HLGraphLineEndingView

HLGraphLineEndingView::HLGraphLineEndingView(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("HLGraphLineEndingView"));
    setReadOnly(true);
    setMinimumWidth(40);
    setMaximumWidth(60);
}

void HLGraphLineEndingView::setLineEnding(HLConfigGraphLineEnding *ending)
{
    m_ending = ending;
    update();
}

void HLGraphLineEndingView::setLinePen(HLConfigPen *pen)
{
    m_pen = pen;
    update();
}

void HLGraphLineEndingView::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
    update();
}

// The base class paints first, so the field's background lies under the stroke. In a view 60 wide
// and 16 high the stroke runs from (5, 8) to (30, 8), or from (55, 8) to (30, 8) when mirrored.
void HLGraphLineEndingView::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_ending)
        return;
    QCPPainter painter(this);
    // Only the pen's colour is taken; the stroke keeps the default width and solid style, whatever
    // the line's own are. Without a pen the painter's own pen is used.
    if (m_pen)
        painter.setPen(QPen(m_pen->params().color().color()));
    const int y = height() / 2;
    const int x = width() / 2;
    painter.drawLine(QLineF(m_mirrored ? width() - 5 : 5, y, x, y));
    // The direction vector points the way the stroke runs, (1, 0) or (-1, 0), so the decoration
    // faces away from the side the stroke starts at.
    m_ending->qcpLineEnding().draw(&painter, QCPVector2D(x, y), QCPVector2D(m_mirrored ? -1 : 1, 0));
}

// HLGraphLineEndingEdit

HLGraphLineEndingEdit::HLGraphLineEndingEdit(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
    , m_preview(new HLGraphLineEndingView)
{
    setTextVisible(false);
    addWidget(m_preview, 0);
    setConfigurable(false);
    // Mouse presses land on the preview, not on this edit, so they have to be caught with a
    // filter.
    m_preview->installEventFilter(this);
}

HLGraphLineEndingEdit::~HLGraphLineEndingEdit() = default;

void HLGraphLineEndingEdit::setLineEnding(HLConfigGraphLineEnding *ending, bool editEnabled)
{
    // Drops the link to the former ending, whose changes would otherwise still repaint this
    // preview. On the first call the connection is empty and this does nothing.
    disconnect(m_endingConnection);
    m_ending = ending;
    m_editEnabled = editEnabled;
    setReadOnly(!editEnabled);
    if (ending)
        m_endingConnection = connect(ending, &HLStoredObject::modified, this, &HLGraphLineEndingEdit::viewUpdate);
    m_preview->setLineEnding(ending);
}

void HLGraphLineEndingEdit::setLinePen(HLConfigPen *pen)
{
    disconnect(m_penConnection);
    m_pen = pen;
    if (pen)
        m_penConnection = connect(pen, &HLStoredObject::modified, this, &HLGraphLineEndingEdit::viewUpdate);
    m_preview->setLinePen(pen);
}

void HLGraphLineEndingEdit::setPreviewBackground(HLStoredObject *background)
{
    disconnect(m_bgConnection);
    m_background = background;
    if (background)
        m_bgConnection = connect(background, &HLStoredObject::modified, this, &HLGraphLineEndingEdit::bgUpdate);
    // Applied at once, since the modified signal reports only later changes.
    bgUpdate();
}

void HLGraphLineEndingEdit::viewUpdate()
{
    m_preview->update();
}

void HLGraphLineEndingEdit::bgUpdate()
{
    if (auto *bg = qobject_cast<HLConfigBackground *>(m_background.data()))
        m_preview->setStyleSheet(bg->styleSheet());
}

void HLGraphLineEndingEdit::configure()
{
    if (!m_ending)
        return;
    // The dialog lives only for this call. It gets the edit flag and the host as they are now, so
    // both must be set before the click.
    HLGraphLineEndingConfigDialog dialog(this, m_ending, m_editEnabled, m_host);
    dialog.exec();
}

bool HLGraphLineEndingEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_preview && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        configure();
    // The press is still passed to the base class, but only after the dialog has been closed,
    // because configure() blocks until then.
    return HLConfigurableLineEdit::eventFilter(watched, event);
}

void HLGraphLineEndingEdit::focusInEvent(QFocusEvent *event)
{
    HLConfigurableLineEdit::focusInEvent(event);
    // The preview is the part the user sees and clicks, so focus given to this edit moves on to
    // it.
    m_preview->setFocus(Qt::OtherFocusReason);
}

// HLGraphLineEndingConfigWidget

HLGraphLineEndingConfigWidget::HLGraphLineEndingConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_paramsHost(
          this, QStringLiteral("params_"), [](const QString &name) { return name; },
          [](HLConfigGraphLineEnding &ending, AcqError &) { return &ending; },
          [](QWidget &w) -> QWidget * {
              static_cast<HLGraphLineEndingConfigWidget &>(w).endingEdit()->preview()->setFocus(
                  Qt::OtherFocusReason);
              return nullptr;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphLineEndingConfigWidget"));
    resize(169, 16);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new HLGraphLineEndingEdit(this);
    m_edit->setObjectName(QStringLiteral("le"));
    layout->addWidget(m_edit);
}

void HLGraphLineEndingConfigWidget::init(HLConfigGraphLineEnding *ending, bool editEnabled, bool mirrored)
{
    HLBaseConfigWidget::setConfig(ending, editEnabled, true);
    m_edit->setLineEnding(ending, editEnabled);
    // The edit only stores this pointer and hands it to the dialog it opens; the host is a member
    // of this widget and stays owned by it.
    m_edit->setSubOpExecutor(&m_paramsHost);
    m_edit->setMirrored(mirrored);
}
