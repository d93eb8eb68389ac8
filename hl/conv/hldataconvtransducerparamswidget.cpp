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
// A reference editor's sub-operation applied to the reference of a dictionary converter; it owns the wrapped one.
template <class Config, class RefSubOp, class Page, class Traits>
class HLDataConvDictionaryConfigOpRef final : public HLDataConverterConfigSubOp
{
public:
    explicit HLDataConvDictionaryConfigOpRef(RefSubOp *subOp)
        : m_subOp(subOp)
    {}

    QString mergeKey() const override { return Traits::keyPrefix() + m_subOp->mergeKey(); }
    QString description(const QString &parentName) const override { return m_subOp->description(parentName); }
    bool hasEffect() const override { return m_subOp->hasEffect(); }
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override
    {
        if (auto *conv = converter(config, err))
            m_subOp->exec(*conv->ref(), err);
    }
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override
    {
        if (auto *conv = converter(config, err))
            m_subOp->undo(*conv->ref(), err);
    }
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override
    {
        // The wrapped sub-operation's own updater, on the page's reference editor.
        class Updater final : public HLDataConverterParamsBgWgtUpdater
        {
        public:
            void update(HLDataConverterParamsWidget &widget, const HLDataConverterConfigSubOp &subOp,
                        const HLConfigModificationOpAction &action) const override
            {
                auto *page = qobject_cast<Page *>(&widget);
                const auto *op = dynamic_cast<const HLDataConvDictionaryConfigOpRef *>(&subOp);
                if (page && op)
                    op->m_subOp->wgtUpdater().update(*Traits::editor(*page), *op->m_subOp, action);
            }
        };
        static const Updater updater;
        return updater;
    }

private:
    static Config *converter(HLConfigChannelDataConverter &config, AcqError &err)
    {
        auto *conv = qobject_cast<Config *>(&config);
        if (!conv)
            err.keepFirst(HLErrors::objectNotFound(config.displayName()));
        return conv;
    }

    std::unique_ptr<RefSubOp> m_subOp;
};

struct HLDataConvTransducerRefTraits
{
    static QString keyPrefix() { return QStringLiteral("trans_ref_"); }
    static HLTransducerRefConfigWidget *editor(HLDataConvTransducerParamsWidget &page) { return page.transducer(); }
};

struct HLDataConvTransducerTypeRefTraits
{
    static QString keyPrefix() { return QStringLiteral("transtype_ref_"); }
    static HLTransducerTypeRefConfigWidget *editor(HLDataConvTransducerTypeParamsWidget &page)
    {
        return page.transducerType();
    }
};

using HLDataConvTransducerConfigOpRef =
    HLDataConvDictionaryConfigOpRef<HLDataConvTransducerConfig, HLTransducerRefConfigSubOp,
                                    HLDataConvTransducerParamsWidget, HLDataConvTransducerRefTraits>;
using HLDataConvTransducerTypeConfigOpRef =
    HLDataConvDictionaryConfigOpRef<HLDataConvTransducerTypeConfig, HLTransducerTypeRefConfigSubOp,
                                    HLDataConvTransducerTypeParamsWidget, HLDataConvTransducerTypeRefTraits>;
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
    m_outRange->showDataDescr(config ? config->outDataDescr() : nullptr);
}

void HLDataConvDictionaryParamsWidget::retranslateUi()
{
    m_paramsBox->setTitle(tr("Parameters"));
    m_outRangeBox->setTitle(tr("Result Range"));
}

// ---- executors

bool HLDataConverterTransducerRefOpExec::exec(HLConfigTransducerRef &, HLTransducerRefConfigSubOp *subOp)
{
    if (!m_page->modifyAllowed()) {
        delete subOp;
        return false;
    }
    return m_page->execSubOp(new HLDataConvTransducerConfigOpRef(subOp));
}

bool HLDataConverterTransducerTypeRefOpExec::exec(HLConfigTransducerTypeRef &, HLTransducerTypeRefConfigSubOp *subOp)
{
    if (!m_page->modifyAllowed()) {
        delete subOp;
        return false;
    }
    return m_page->execSubOp(new HLDataConvTransducerTypeConfigOpRef(subOp));
}

// ---- transducer

HLDataConvTransducerParamsWidget::HLDataConvTransducerParamsWidget(HLDataConvTransducerConfig *config,
                                                                   bool editEnabled)
    : HLDataConvDictionaryParamsWidget(config, editEnabled, new HLTransducerRefConfigWidget)
    , m_exec(new HLDataConverterTransducerRefOpExec(this))
{
    setObjectName(QStringLiteral("HLDataConvTransducerParamsWidget"));
    m_transducer = findChild<HLTransducerRefConfigWidget *>();
    m_transducer->setObjectName(QStringLiteral("transducer"));
    m_transducer->setRef(config ? config->ref() : nullptr);
    m_transducer->setSubOpExecutor(m_exec.get());
    m_transducer->setReadOnly(!editEnabled);
    retranslateUi();
}

HLDataConvTransducerParamsWidget::~HLDataConvTransducerParamsWidget()
{
    // The editor dies with the children, after the executor.
    m_transducer->setSubOpExecutor(nullptr);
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
    , m_exec(new HLDataConverterTransducerTypeRefOpExec(this))
{
    setObjectName(QStringLiteral("HLDataConvTransducerTypeParamsWidget"));
    m_transducerType = findChild<HLTransducerTypeRefConfigWidget *>();
    m_transducerType->setObjectName(QStringLiteral("transducerType"));
    m_transducerType->setRef(config ? config->ref() : nullptr);
    m_transducerType->setSubOpExecutor(m_exec.get());
    m_transducerType->setReadOnly(!editEnabled);
    retranslateUi();
}

HLDataConvTransducerTypeParamsWidget::~HLDataConvTransducerTypeParamsWidget()
{
    m_transducerType->setSubOpExecutor(nullptr);
}

void HLDataConvTransducerTypeParamsWidget::retranslateUi()
{
    HLDataConvDictionaryParamsWidget::retranslateUi();
    m_refLabel->setText(tr("Transducer Type"));
}
