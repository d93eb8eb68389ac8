/*
 * Builds the pages of two dictionary converters, one for a transducer and one for a transducer
 * type, on a common form. Each page passes a new reference editor to the form, finds it again
 * among its children, binds it to the converter's reference and gives it a host made by refHost().
 * For an edit the host gets the reference from the converter and the editor from the page. The
 * page owns the host while the editor is only lent a pointer to it, so the destructors detach the
 * editor first.
 */
#include "hl/conv/hldataconvtransducerparamswidget.h"

#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/hlerrors.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The host of the reference editor of a dictionary converter's page (Page, converting Config).
template <class Ref, class Config, class Page>
std::unique_ptr<HLEmbeddedSubHost<HLConfigChannelDataConverter, Ref>>
refHost(Page *page, const char *keyPrefix, Ref *(Config::*ref)() const, QWidget *(*editor)(Page &page))
{
    // The lambdas capture just the getter and the editor function, not the page or the converter;
    // both are passed in when needed. editor is a plain function pointer, so callers write +
    // before their lambda: template deduction doesn't convert a lambda by itself.
    return std::make_unique<HLEmbeddedSubHost<HLConfigChannelDataConverter, Ref>>(
        page, QLatin1String(keyPrefix), [](const QString &parentName) { return parentName; },
        [ref](HLConfigChannelDataConverter &conv, AcqError &err) -> Ref * {
            // A converter of another kind has no such reference: the result is null and err tells
            // which converter it was.
            auto *typed = qobject_cast<Config *>(&conv);
            if (!typed)
                err.keepFirst(HLErrors::objectNotFound(conv.displayName()));
            return typed ? (typed->*ref)() : nullptr;
        },
        [editor](QWidget &w) -> QWidget * {
            // A page of another kind gives null, so its widgets aren't mistaken for this editor.
            auto *shown = qobject_cast<Page *>(&w);
            return shown ? editor(*shown) : nullptr;
        });
}
} // namespace

// ---- common form

HLDataConvDictionaryParamsWidget::HLDataConvDictionaryParamsWidget(HLConfigChannelDataConverter *config,
                                                                   bool editEnabled, QWidget *editor)
    : HLDataConverterParamsWidget(nullptr, config, editEnabled)
{
    resize(434, 280);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    m_paramsBox = new QGroupBox(this);
    m_paramsBox->setObjectName(QStringLiteral("paramsBox"));
    auto *form = new QFormLayout(m_paramsBox);
    form->setObjectName(QStringLiteral("formLayout"));
    m_refLabel = new QLabel(m_paramsBox);
    m_refLabel->setObjectName(QStringLiteral("label"));
    // The editor arrives without a parent and must not be null. From here the form owns it, and
    // the derived constructors can find it with findChild().
    editor->setParent(m_paramsBox);
    form->addRow(m_refLabel, editor);
    column->addWidget(m_paramsBox);
    m_outRangeBox = new QGroupBox(this);
    m_outRangeBox->setObjectName(QStringLiteral("outRangeBox"));
    auto *rangeLayout = new QVBoxLayout(m_outRangeBox);
    m_outRange = new HLDataRangeConfigWidget(m_outRangeBox);
    m_outRange->setObjectName(QStringLiteral("outRange"));
    rangeLayout->addWidget(m_outRange);
    column->addWidget(m_outRangeBox);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(column);
    layout->addItem(new QSpacerItem(211, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_outRange->setReadOnly(true);
    // With null the range widget follows no description and keeps the values it has.
    m_outRange->showDataDescr(config ? config->outDataDescr() : nullptr);
}

// The reference label isn't set here, as its text differs between the derived pages.
void HLDataConvDictionaryParamsWidget::retranslateUi()
{
    m_paramsBox->setTitle(tr("Parameters"));
    m_outRangeBox->setTitle(tr("Result Range"));
}

// ---- transducer

HLDataConvTransducerParamsWidget::HLDataConvTransducerParamsWidget(HLDataConvTransducerConfig *config, bool editEnabled)
    : HLDataConvDictionaryParamsWidget(config, editEnabled, new HLTransducerRefConfigWidget)
    , m_exec(refHost(
          this, "trans_ref_", &HLDataConvTransducerConfig::ref,
          +[](HLDataConvTransducerParamsWidget &page) -> QWidget * { return page.transducer(); }))
{
    setObjectName(QStringLiteral("HLDataConvTransducerParamsWidget"));
    // Works only because the base constructor has already made the editor a child. The host above
    // was built before this pointer was set, which is fine as its lambda asks page.transducer()
    // only when called.
    m_transducer = findChild<HLTransducerRefConfigWidget *>();
    m_transducer->setObjectName(QStringLiteral("transducer"));
    m_transducer->setRef(config ? config->ref() : nullptr);
    m_transducer->setEditHost(m_exec.get());
    m_transducer->setReadOnly(!editEnabled);
    // Called here and not in the common form's constructor, where the virtual call would stop at
    // the base version and leave the reference label empty.
    retranslateUi();
}

HLDataConvTransducerParamsWidget::~HLDataConvTransducerParamsWidget()
{
    // The editor dies with the children, after the executor.
    m_transducer->setEditHost(nullptr);
}

void HLDataConvTransducerParamsWidget::retranslateUi()
{
    HLDataConvDictionaryParamsWidget::retranslateUi();
    m_refLabel->setText(tr("Transducer"));
}

// ---- transducer type

HLDataConvTransducerTypeParamsWidget::HLDataConvTransducerTypeParamsWidget(HLDataConvTransducerTypeConfig *config,
                                                                           bool editEnabled)
    : HLDataConvDictionaryParamsWidget(config, editEnabled, new HLTransducerTypeRefConfigWidget)
    , m_exec(refHost(
          this, "transtype_ref_", &HLDataConvTransducerTypeConfig::ref,
          +[](HLDataConvTransducerTypeParamsWidget &page) -> QWidget * { return page.transducerType(); }))
{
    setObjectName(QStringLiteral("HLDataConvTransducerTypeParamsWidget"));
    m_transducerType = findChild<HLTransducerTypeRefConfigWidget *>();
    m_transducerType->setObjectName(QStringLiteral("transducerType"));
    m_transducerType->setRef(config ? config->ref() : nullptr);
    m_transducerType->setEditHost(m_exec.get());
    m_transducerType->setReadOnly(!editEnabled);
    retranslateUi();
}

HLDataConvTransducerTypeParamsWidget::~HLDataConvTransducerTypeParamsWidget()
{
    // Members are destroyed before QObject deletes the children, so the editor would otherwise
    // outlive the host it points to.
    m_transducerType->setEditHost(nullptr);
}

void HLDataConvTransducerTypeParamsWidget::retranslateUi()
{
    HLDataConvDictionaryParamsWidget::retranslateUi();
    m_refLabel->setText(tr("Transducer Type"));
}
