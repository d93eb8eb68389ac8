#include "hl/conv/hldataconverterschainconfigsubop.h"

#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
#include "hl/core/hlerrors.h"

#include <QCoreApplication>

namespace {
enum PositionRequirement { AnyPosition = 0, MustBeFirst = 1, MustBeLast = 2 };

int requirement(const HLConfigChannelDataConverter *conv)
{
    const HLDataConverterPlugin *plugin = conv ? conv->plugin() : nullptr;
    return plugin ? plugin->positionRequirement() : AnyPosition;
}
} // namespace

// ---- base

void HLDataConvertersChainConfigSubOp::show(HLDataConvertersChainConfigWidget &editor,
                                            const HLConfigModificationOpAction &) const
{
    editor.convertersList()->setFocus(Qt::OtherFocusReason);
}

bool HLDataConvertersChainConfigSubOp::canMergeWith(const HLDataConvertersChainConfigSubOp &previous) const
{
    if (!isMergeable())
        return false;
    const QString key = mergeKey();
    return !key.isEmpty() && key == previous.mergeKey();
}

// ---- add

HLDataConvertersChainConfigSubOpAddConv::HLDataConvertersChainConfigSubOpAddConv(const HLDataConverterPlugin *plugin,
                                                                                 int position)
    : m_plugin(plugin)
    , m_position(position)
{}

QString HLDataConvertersChainConfigSubOpAddConv::description(const QString &parentName) const
{
    return QCoreApplication::translate("HLDataConvertersChainConfigWidget",
                                       "Data conversion function '%2' to %1 addition")
        .arg(parentName, m_plugin ? m_plugin->displayName() : QString());
}

void HLDataConvertersChainConfigSubOpAddConv::exec(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    if (!err.isSuccess())
        return;
    const QList<HLConfigChannelDataConverter *> &convs = chain.converters();
    int pos = m_position;
    switch (m_plugin ? m_plugin->positionRequirement() : AnyPosition) {
    case MustBeFirst:
        pos = 0;
        if (!convs.isEmpty() && requirement(convs.first()) == MustBeFirst)
            err.keepFirst(HLErrors::converterMustBeFirst());
        break;
    case MustBeLast:
        pos = convs.size();
        if (!convs.isEmpty() && requirement(convs.last()) == MustBeLast)
            err.keepFirst(HLErrors::converterMustBeLast());
        break;
    default:
        break;
    }
    if (!err.isSuccess())
        return;
    pos = qBound(0, pos, convs.size());
    HLConfigChannelDataConverter *conv = chain.insertConverter(m_plugin, pos, err);
    if (conv)
        m_position = chain.indexOf(conv);
    else if (err.isSuccess())
        err.keepFirst(HLErrors::objectNotFound());
}

void HLDataConvertersChainConfigSubOpAddConv::undo(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    if (m_position < 0 || m_position >= chain.converters().size()) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    chain.removeConverter(m_position, err);
}

// ---- remove

HLDataConvertersChainConfigSubOpRemoveConv::HLDataConvertersChainConfigSubOpRemoveConv(
    const HLConfigChannelDataConvertersChain &chain, int position)
    : m_position(position)
{
    if (position < 0 || position >= chain.converters().size())
        return;
    HLConfigChannelDataConverter *conv = chain.converters().at(position);
    m_plugin = conv->plugin();
    m_name = conv->displayName();
    conv->save(m_params);
}

QString HLDataConvertersChainConfigSubOpRemoveConv::description(const QString &parentName) const
{
    return QCoreApplication::translate("HLDataConvertersChainConfigWidget",
                                       "Data conversion function '%2' removal from %1")
        .arg(parentName, m_plugin ? m_plugin->displayName() : m_name);
}

void HLDataConvertersChainConfigSubOpRemoveConv::exec(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    if (m_position < 0 || m_position >= chain.converters().size()) {
        err.keepFirst(HLErrors::objectNotFound());
        return;
    }
    chain.removeConverter(m_position, err);
}

void HLDataConvertersChainConfigSubOpRemoveConv::undo(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    // Rebuilt from the stored form, so that a converter of a kind this program does not offer comes back too.
    if (!chain.insertStoredConverter(m_params, m_position, err) && err.isSuccess())
        err.keepFirst(HLErrors::objectNotFound(m_name));
}

// ---- converter parameters

HLDataConvertersChainConfigSubOpConverterParamsOp::HLDataConvertersChainConfigSubOpConverterParamsOp(
    const HLConfigChannelDataConvertersChain &chain, const HLConfigChannelDataConverter &conv,
    HLDataConverterConfigSubOp edit)
    : m_run(std::move(edit))
    , m_position(chain.indexOf(&conv))
    , m_name(conv.displayName())
{}

QString HLDataConvertersChainConfigSubOpConverterParamsOp::mergeKey() const
{
    return QStringLiteral("conv_params_") + m_run.edit().key;
}

QString HLDataConvertersChainConfigSubOpConverterParamsOp::description(const QString &parentName) const
{
    return m_run.description(
        QCoreApplication::translate("HLDataConvertersChainConfigWidget", "%1 data conversion function '%2'")
            .arg(parentName, m_name));
}

HLConfigChannelDataConverter *
HLDataConvertersChainConfigSubOpConverterParamsOp::converterAt(HLConfigChannelDataConvertersChain &chain,
                                                               AcqError &err) const
{
    if (m_position < 0 || m_position >= chain.converters().size()) {
        err.keepFirst(HLErrors::objectNotFound());
        return nullptr;
    }
    return err.isSuccess() ? chain.converters().at(m_position) : nullptr;
}

void HLDataConvertersChainConfigSubOpConverterParamsOp::exec(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    if (HLConfigChannelDataConverter *conv = converterAt(chain, err))
        m_run.exec(*conv, err);
}

void HLDataConvertersChainConfigSubOpConverterParamsOp::undo(HLConfigChannelDataConvertersChain &chain, AcqError &err)
{
    if (HLConfigChannelDataConverter *conv = converterAt(chain, err))
        m_run.undo(*conv, err);
}

bool HLDataConvertersChainConfigSubOpConverterParamsOp::canMergeWith(
    const HLDataConvertersChainConfigSubOp &previous) const
{
    const auto *prev = dynamic_cast<const HLDataConvertersChainConfigSubOpConverterParamsOp *>(&previous);
    if (!prev || !isMergeable() || !prev->isMergeable())
        return false;
    return !m_run.edit().key.isEmpty() && mergeKey() == prev->mergeKey() && m_position == prev->m_position;
}

bool HLDataConvertersChainConfigSubOpConverterParamsOp::mergeWith(HLDataConvertersChainConfigSubOp &previous)
{
    auto *prev = dynamic_cast<HLDataConvertersChainConfigSubOpConverterParamsOp *>(&previous);
    if (!prev)
        return false;
    m_run.mergeFrom(prev->m_run);
    return true;
}

void HLDataConvertersChainConfigSubOpConverterParamsOp::show(HLDataConvertersChainConfigWidget &editor,
                                                             const HLConfigModificationOpAction &action) const
{
    editor.convertersList()->selectRow(m_position);
    if (HLDataConverterParamsWidget *page = editor.shownParamsWidget())
        m_run.show(*page, action);
}

// ---- executor

bool HLDataConvertersChainConfigExecutor::exec(HLConfigChannelDataConverter &conv, HLDataConverterConfigSubOp edit)
{
    if (!m_chain)
        return false;
    return execChainSubOp(*m_chain,
                          new HLDataConvertersChainConfigSubOpConverterParamsOp(*m_chain, conv, std::move(edit)));
}
