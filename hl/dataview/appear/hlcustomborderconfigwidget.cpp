/*
 * Edits a border's corner radius in a spin box and its line in an embedded pen editor. Neither
 * control writes to the bound border itself: a new radius goes through setRadius() into an edit
 * that is submitted to the owner's host, and a pen change reaches the same host through m_penHost,
 * which looks up the border's pen. init() has to run before anything can be edited, because it
 * binds the config, attaches the pen host and connects the spin box. It may be called again to
 * bind another border.
 */
#include "hl/dataview/appear/hlcustomborderconfigwidget.h"

#include "hl/dataview/values/hlpenparamsviewwidget.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QHBoxLayout>
#include <QLabel>

HLCustomBorderConfigSubOpSetRadius::HLCustomBorderConfigSubOpSetRadius(double oldRadius, double newRadius)
{
    // The lambdas hold the radii by value, so the edit can be applied or described later without
    // the spin box it came from.
    key = QStringLiteral("border_radius");
    describe = [oldRadius, newRadius](const QString &name, const std::any &) {
        return HLCustomBorderConfigWidget::tr("Change %1 radius from %2 to %3")
            .arg(name, QString::number(oldRadius, 'g'), QString::number(newRadius, 'g'));
    };
    apply = [newRadius](HLConfigCustomBorder &border, AcqError &) { border.setRadius(newRadius); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) {
        static_cast<HLCustomBorderConfigWidget &>(w).radiusBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = !hlConfigAppearSameDouble(oldRadius, newRadius);
}

HLCustomBorderConfigWidget::HLCustomBorderConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_penHost(
          this, QStringLiteral("cborder_pen_"), [](const QString &name) { return name; },
          [](HLConfigCustomBorder &border, AcqError &) { return border.pen(); },
          [](QWidget &w) -> QWidget * {
              // The focus goes to the pen's preview, but the whole pen editor is returned, as that
              // is the widget the pen's own show expects.
              HLPenConfigWidget *editor = static_cast<HLCustomBorderConfigWidget &>(w).penEditor();
              editor->penEdit()->preview()->setFocus(Qt::OtherFocusReason);
              return editor;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLCustomBorderConfigWidget"));
    resize(211, 27);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_lineLabel = new QLabel(this);
    m_lineLabel->setObjectName(QStringLiteral("label"));
    m_pen = new HLPenConfigWidget(this);
    m_pen->setObjectName(QStringLiteral("pen"));
    m_radiusLabel = new QLabel(this);
    m_radiusLabel->setObjectName(QStringLiteral("label_2"));
    m_radius = new HLDoubleSpinBox(this);
    m_radius->setObjectName(QStringLiteral("radius"));
    m_radius->setRange(0, 9.99);
    m_radius->setDecimals(2);
    m_radius->setSingleStep(1);
    layout->addWidget(m_lineLabel);
    layout->addWidget(m_pen);
    layout->addWidget(m_radiusLabel);
    layout->addWidget(m_radius);
    retranslateUi();
}

HLCustomBorderConfigWidget::~HLCustomBorderConfigWidget()
{
    // The pen editor goes with this widget's children, after the host it points to.
    m_pen->setEditHost(nullptr);
}

void HLCustomBorderConfigWidget::init(HLConfigCustomBorder *config, bool editEnabled)
{
    // Dropped before rebinding: a second init() would otherwise leave two connections, and one
    // radius change would call setRadius() twice. On the first call the connection is empty and
    // this does nothing.
    disconnect(m_radiusConnection);
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    m_pen->init(config ? config->pen() : nullptr, editEnabled);
    m_pen->setEditHost(&m_penHost);
    m_radius->setReadOnly(!editEnabled);
    if (editEnabled)
        m_radiusConnection =
            connect(m_radius, &HLDoubleSpinBox::currentNumberChanged, this, &HLCustomBorderConfigWidget::setRadius);
}

void HLCustomBorderConfigWidget::updateFromConfig()
{
    // Without a border the spin box keeps its last value.
    if (HLConfigCustomBorder *border = borderConfig())
        m_radius->setValue(border->radius());
}

void HLCustomBorderConfigWidget::retranslateUi()
{
    m_lineLabel->setText(tr("Line"));
    m_radiusLabel->setText(tr("Radius"));
}

// The old radius is read from the config and the new one from the spin box, so this must run
// before the config is changed.
void HLCustomBorderConfigWidget::setRadius()
{
    if (modifyAllowed())
        submitEdit(HLCustomBorderConfigSubOpSetRadius(borderConfig()->radius(), m_radius->value()));
}
