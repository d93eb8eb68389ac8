/*
 * Edits a current shunt converter either by its resistance or by its nominal voltage and current.
 * The method box runs an operation on the converter, and the visible page is then chosen from the
 * converter's own method, not from the box. The three value editors are bound to their values at
 * construction, whichever page is showing, and send their edits through hosts owned by this
 * widget. Those hosts find an editor again by its object name, so names and hosts have to agree.
 */
#include "hl/conv/hldataconvertercurrentshuntparamswidget.h"

#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Gives the free functions the page's translation context; the texts passed in must be marked with
// the same context to be found.
QString pageTr(const char *text)
{
    return QCoreApplication::translate("HLDataConverterCurrentShuntParamsWidget", text);
}

// The search goes through all levels of children, so it also works when the page sits inside a
// wrapper. Null when there is no editor of that name.
HLUnitDisplayValueConfigWidget *valueEditor(QWidget &page, const char *name)
{
    return page.findChild<HLUnitDisplayValueConfigWidget *>(QLatin1String(name));
}
} // namespace

namespace {
using Shunt = HLDataConverterCurrentShuntConfig;

// Ties the method flag to its getter, setter and change text. Built once, on the first call, and
// handed out by reference.
const HLEditProperty<Shunt, bool> &method()
{
    static const HLEditProperty<Shunt, bool> p =
        HLEditProperty<Shunt, bool>(QStringLiteral("method"), &Shunt::method, &Shunt::setMethod)
            .withText([](const QString &name, bool from, bool to) {
                // The three strings are put in by a single arg call, so a converter named "A%2"
                // keeps its name; chained calls would replace the %2 in it.
                return QCoreApplication::translate("HLDataConverterCurrentShuntParamsWidget",
                                                   "Change %1 definition method from '%2' to '%3'")
                    .arg(name, HLDataConverterCurrentShuntConfigOpSetMethod::methodText(from),
                         HLDataConverterCurrentShuntConfigOpSetMethod::methodText(to));
            });
    return p;
}
} // namespace

HLDataConverterCurrentShuntConfigOpSetMethod::HLDataConverterCurrentShuntConfigOpSetMethod(bool oldMethod,
                                                                                           bool newMethod)
    : HLPropertyEmbeddedEdit(QStringLiteral("cur_shunt_method"), method(), oldMethod, newMethod)
{}

// Serves both the change text and the box items, so the two use the same words: true gives the
// nominal values text, false the resistance text.
QString HLDataConverterCurrentShuntConfigOpSetMethod::methodText(bool method)
{
    return method ? QCoreApplication::translate("HLDataConverterCurrentShuntParamsWidget",
                                                "Nominal voltage and current values")
                  : QCoreApplication::translate("HLDataConverterCurrentShuntParamsWidget", "Resistance value");
}

namespace {
using ShuntValue = HLConfigUnitDispValue *(*)(Shunt &shunt);

// Builds the host through which one value editor changes the converter. The lambdas keep name and
// editor as bare pointers, so both must be string literals or live as long as the host. The name
// is translated when asked for, not when the host is made, and its %1 becomes the converter's
// name. The cast to Shunt is unchecked: the host may only be used with a current shunt converter.
std::unique_ptr<HLDataConverterCurrentShuntValueOp> valueHost(HLDataConverterParamsWidget *page, const char *prefix,
                                                              const char *name, ShuntValue value, const char *editor)
{
    return std::make_unique<HLDataConverterCurrentShuntValueOp>(
        page, QLatin1String(prefix), [name](const QString &parentName) { return pageTr(name).arg(parentName); },
        [value](HLConfigChannelDataConverter &conv, AcqError &) { return value(static_cast<Shunt &>(conv)); },
        [editor](QWidget &w) -> QWidget * { return valueEditor(w, editor); });
}
} // namespace

HLDataConverterCurrentShuntParamsWidget::HLDataConverterCurrentShuntParamsWidget(
    QWidget *parent, HLDataConverterCurrentShuntConfig *config, bool editEnabled)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_conv(config)
    , m_methodLabel(new QLabel(this))
    , m_method(new HLComboBox(this))
    , m_pages(new QStackedWidget(this))
    , m_rValPage(new QWidget(m_pages))
    , m_uiNomPage(new QWidget(m_pages))
    , m_rLabel(new QLabel(m_rValPage))
    , m_uLabel(new QLabel(m_uiNomPage))
    , m_iLabel(new QLabel(m_uiNomPage))
    , m_r(new HLUnitDisplayValueConfigWidget(m_rValPage))
    , m_u(new HLUnitDisplayValueConfigWidget(m_uiNomPage))
    , m_i(new HLUnitDisplayValueConfigWidget(m_uiNomPage))
    , m_rExec(valueHost(
          this, "cur_shunt_r_", QT_TRANSLATE_NOOP("HLDataConverterCurrentShuntParamsWidget", "%1 resistance"),
          [](Shunt &shunt) -> HLConfigUnitDispValue * { return shunt.r(); }, "rohm"))
    , m_uExec(valueHost(
          this, "cur_shunt_unom_", QT_TRANSLATE_NOOP("HLDataConverterCurrentShuntParamsWidget", "%1 nominal voltage"),
          [](Shunt &shunt) -> HLConfigUnitDispValue * { return shunt.uNom(); }, "u_nom"))
    , m_iExec(valueHost(
          this, "cur_shunt_inom_", QT_TRANSLATE_NOOP("HLDataConverterCurrentShuntParamsWidget", "%1 nominal current"),
          [](Shunt &shunt) -> HLConfigUnitDispValue * { return shunt.iNom(); }, "i_nom"))
{
    resize(420, 282);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(m_methodLabel);
    top->addWidget(m_method);
    top->addItem(new QSpacerItem(260, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(top);
    outer->addWidget(m_pages);
    m_method->setObjectName(QStringLiteral("method"));
    m_pages->setObjectName(QStringLiteral("methodPages"));
    m_rValPage->setObjectName(QStringLiteral("rValPage"));
    m_uiNomPage->setObjectName(QStringLiteral("UINomPage"));
    // These three names must equal the last arguments of the valueHost calls above, or valueEditor
    // finds nothing.
    m_r->setObjectName(QStringLiteral("rohm"));
    m_u->setObjectName(QStringLiteral("u_nom"));
    m_i->setObjectName(QStringLiteral("i_nom"));

    auto *rForm = new QFormLayout(m_rValPage);
    rForm->setContentsMargins(0, 0, 0, 0);
    rForm->addRow(m_rLabel, m_r);
    auto *uiForm = new QFormLayout(m_uiNomPage);
    uiForm->setContentsMargins(0, 0, 0, 0);
    uiForm->addRow(m_uLabel, m_u);
    uiForm->addRow(m_iLabel, m_i);
    m_pages->addWidget(m_rValPage);
    m_pages->addWidget(m_uiNomPage);

    if (m_conv) {
        m_r->setConfig(m_conv->r(), editEnabled);
        m_u->setConfig(m_conv->uNom(), editEnabled);
        m_i->setConfig(m_conv->iNom(), editEnabled);
    }
    m_r->setEditHost(m_rExec.get());
    m_u->setEditHost(m_uExec.get());
    m_i->setEditHost(m_iExec.get());

    // The flag is the item data; retranslateUi derives the texts from it, so the items start out
    // blank.
    m_method->addItem(QString(), false);
    m_method->addItem(QString(), true);
    retranslateUi();
    uiStateUpdate();
    if (editEnabled)
        connect(m_method, &HLComboBox::currentItemChanged, this, &HLDataConverterCurrentShuntParamsWidget::setMethod);
    uiUpdate();
}

HLDataConverterCurrentShuntParamsWidget::~HLDataConverterCurrentShuntParamsWidget()
{
    // The editors die with the children, after the executors: they must not reach them meanwhile.
    m_r->setEditHost(nullptr);
    m_u->setEditHost(nullptr);
    m_i->setEditHost(nullptr);
}

void HLDataConverterCurrentShuntParamsWidget::updateFromConfig()
{
    if (!m_conv)
        return;
    // Looks the item up by its flag and falls back to the first one, the resistance, if there is
    // no match.
    const int idx = m_method->findData(m_conv->method());
    m_method->setCurrentIndex(idx >= 0 ? idx : 0);
    uiStateUpdate();
}

void HLDataConverterCurrentShuntParamsWidget::retranslateUi()
{
    m_methodLabel->setText(tr("Representation"));
    m_rLabel->setText(tr("Shunt resistance"));
    m_uLabel->setText(tr("Nominal voltage"));
    m_iLabel->setText(tr("Nominal current"));
    for (int i = 0; i < m_method->count(); ++i)
        m_method->setItemText(i,
                              HLDataConverterCurrentShuntConfigOpSetMethod::methodText(m_method->itemData(i).toBool()));
}

void HLDataConverterCurrentShuntParamsWidget::setMethod()
{
    if (!m_conv)
        return;
    // The old value comes from the converter and the new one from the box, so the operation can
    // describe the change from one to the other.
    if (modifyAllowed())
        execSubOp(HLDataConverterCurrentShuntConfigOpSetMethod(m_conv->method(), m_method->currentData().toBool()));
    // Runs even when no change was allowed; as the page follows the converter, it then stays where
    // it was.
    uiStateUpdate();
}

void HLDataConverterCurrentShuntParamsWidget::uiStateUpdate()
{
    if (m_conv)
        m_pages->setCurrentWidget(m_conv->method() ? m_uiNomPage : m_rValPage);
}
