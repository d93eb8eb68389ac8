/*
 * Shows a pen as a small preview and opens a modal dialog to edit its parameters. Edits made in
 * the dialog go to a host owned by the pen widget, which turns them from edits of the parameters
 * into edits of the pen. The preview follows the pen through its modified signal, not through the
 * dialog, so a change from elsewhere shows up as well. The preview's background is tracked
 * separately in the same way.
 */
#include "hl/dataview/appear/hlpenconfigwidget.h"

#include "hl/dataview/values/hlpenparamsviewwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString &dialogGroup()
{
    static const QString g = QStringLiteral("HLPenConfigDialog");
    return g;
}
} // namespace

// HLPenConfigDialog

HLPenConfigDialog::HLPenConfigDialog(QWidget *parent, HLConfigPen *pen, bool editEnabled,
                                     HLPenConfigParamsSubOpExecutor *host)
    : HLDialog(parent)
{
    setObjectName(QStringLiteral("HLPenConfigDialog"));
    resize(400, 160);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_params = new HLPenConfigParamsWidget(this);
    m_params->setObjectName(QStringLiteral("manualParams"));
    layout->addWidget(m_params);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &HLPenConfigDialog::accept);
    // Close has the reject role, so this is the connection that ends the dialog. Rejecting takes
    // nothing back, since each change was submitted when it was made.
    connect(buttons, &QDialogButtonBox::rejected, this, &HLPenConfigDialog::reject);
    retranslateUi();

    // The host is set before init() connects the controls, so no edit can be submitted ahead of
    // it.
    m_params->setEditHost(host);
    m_params->init(pen ? &pen->params() : nullptr, editEnabled);
    HLUiStateWidgetSettings settings(dialogGroup());
    // The last argument is the size for a first opening; it differs from the 400 x 160 set above.
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(400, 200));
}

HLPenConfigDialog::~HLPenConfigDialog()
{
    // Saving in the destructor covers every way of closing the dialog.
    HLUiStateWidgetSettings settings(dialogGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

void HLPenConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Pen parameters configuration"));
}

// HLPenConfigEdit

HLPenConfigEdit::HLPenConfigEdit(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
    , m_preview(new HLPenParamsViewWidget)
{
    setTextVisible(false);
    addWidget(m_preview, 0);
    setConfigurable(false);
    // Mouse presses on the preview go to that widget and not to this edit, so they are caught in
    // eventFilter().
    m_preview->installEventFilter(this);
}

HLPenConfigEdit::~HLPenConfigEdit() = default;

void HLPenConfigEdit::setPenConfig(HLConfigPen *pen, bool editEnabled)
{
    // Drops the previous pen's signal first; otherwise changes to a pen no longer shown would
    // still trigger updates here.
    disconnect(m_penConnection);
    m_pen = pen;
    m_editEnabled = editEnabled;
    setReadOnly(!editEnabled);
    if (pen)
        m_penConnection = connect(pen, &HLStoredObject::modified, this, &HLPenConfigEdit::penViewUpdate);
    penViewUpdate();
}

void HLPenConfigEdit::setPreviewBackground(HLStoredObject *background)
{
    disconnect(m_bgConnection);
    m_background = background;
    if (background)
        m_bgConnection = connect(background, &HLStoredObject::modified, this, &HLPenConfigEdit::bgUpdate);
    bgUpdate();
}

void HLPenConfigEdit::penViewUpdate()
{
    // m_pen is a QPointer and turns null when the pen is deleted. The preview then keeps its last
    // picture.
    if (m_pen)
        m_preview->setPenParams(m_pen->params());
}

void HLPenConfigEdit::bgUpdate()
{
    // An object of another type, or none, leaves the style sheet set earlier in place.
    if (auto *bg = qobject_cast<HLConfigBackground *>(m_background.data()))
        m_preview->setStyleSheet(bg->styleSheet());
}

void HLPenConfigEdit::configure()
{
    if (!m_pen)
        return;
    // Lives on the stack: exec() blocks until the dialog is closed, then the destructor stores its
    // size.
    HLPenConfigDialog dialog(this, m_pen, m_editEnabled, m_host);
    dialog.exec();
}

bool HLPenConfigEdit::eventFilter(QObject *watched, QEvent *event)
{
    // configure() returns only after the dialog has closed, so the base class gets the press after
    // that.
    if (watched == m_preview && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        configure();
    return HLConfigurableLineEdit::eventFilter(watched, event);
}

void HLPenConfigEdit::focusInEvent(QFocusEvent *event)
{
    HLConfigurableLineEdit::focusInEvent(event);
    // The preview takes the focus on, so tabbing to the edit ends on the part the user sees.
    m_preview->setFocus(Qt::OtherFocusReason);
}

// HLPenConfigWidget

HLPenConfigWidget::HLPenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_paramsHost(
          this, QStringLiteral("pen_manual_"), [](const QString &name) { return name; },
          [](HLConfigPen &pen, AcqError &) { return &pen.params(); },
          [](QWidget &w) -> QWidget * {
              static_cast<HLPenConfigWidget &>(w).penEdit()->preview()->setFocus(Qt::OtherFocusReason);
              return nullptr;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLPenConfigWidget"));
    resize(177, 27);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pen = new HLPenConfigEdit(this);
    m_pen->setObjectName(QStringLiteral("pen"));
    layout->addWidget(m_pen);
}

void HLPenConfigWidget::init(HLConfigPen *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    m_pen->setPenConfig(config, editEnabled);
    // The edit keeps only the address of this member and reads it when the dialog opens, so
    // setting it after the pen is early enough.
    m_pen->setSubOpExecutor(&m_paramsHost);
}
