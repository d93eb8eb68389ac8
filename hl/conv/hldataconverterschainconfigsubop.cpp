/*
 * Builds the undoable edits of a converter chain: adding a converter, removing one, and changing
 * one through its parameter page. Each constructor fills the function members of the edit, which
 * run later against the chain or editor passed to them, so they capture indexes and names rather
 * than converter pointers. Add and remove share setListEdit(), and their apply step and their
 * record use one index through a shared pointer. A page's edit is wrapped by hlEmbeddedLift(), and
 * HLDataConvertersChainConfigExecutor does that wrapping before it passes the edit to its owner.
 */
#include "hl/conv/hldataconverterschainconfigsubop.h"

#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/conv/hldataconverterschainlistwidget.h"
#include "hl/core/hlerrors.h"
#include "hl/edit/hllistitemop.h"

#include <QCoreApplication>

#include <memory>

namespace {
using Chain = HLConfigChannelDataConvertersChain;
// The values are compared with the int from the plugin's positionRequirement(), so they must keep
// matching it.
enum PositionRequirement { AnyPosition = 0, MustBeFirst = 1, MustBeLast = 2 };

int requirement(const HLConfigChannelDataConverter *conv)
{
    // A null converter or one without a plugin counts as free to stand anywhere.
    const HLDataConverterPlugin *plugin = conv ? conv->plugin() : nullptr;
    return plugin ? plugin->positionRequirement() : AnyPosition;
}

QString chainTr(const char *text)
{
    return QCoreApplication::translate("HLDataConvertersChainConfigWidget", text);
}

// The converters of a chain as places of hlListPlacePart. A stored form that makes no converter again (its kind
// gone) fails with the converter's name, when the edit knows it (a removal does).
struct ChainPlaces
{
    using List = Chain;
    static int size(const Chain &chain) { return chain.converters().size(); }
    static void save(Chain &chain, int index, QJsonObject &stored) { chain.converters().at(index)->save(stored); }
    void insert(Chain &chain, const QJsonObject &stored, int index, AcqError &err) const
    {
        // Three outcomes: a converter was made, the chain reported its own error, which is kept,
        // or neither, and only then is the error below raised.
        if (chain.insertStoredConverter(stored, index, err) || !err.isSuccess())
            return;
        err.keepFirst(HLErrors::objectNotFound(
            name.isEmpty()
                ? QString()
                : chainTr(QT_TRANSLATE_NOOP("HLDataConvertersChainConfigWidget", "Data conversion function '%1'"))
                      .arg(name)));
    }
    static void removeAt(Chain &chain, int index, AcqError &err) { chain.removeConverter(index, err); }

    QString name;
};

HLDataConvertersChainConfigWidget *chainEditor(QWidget &editor)
{
    return qobject_cast<HLDataConvertersChainConfigWidget *>(&editor);
}

// An add or a remove of the converter at *place, name the converter's (empty: not known yet); the list takes the
// focus after undo and redo.
void setListEdit(HLDataConvertersChainConfigSubOp &edit, const char *key, std::shared_ptr<int> place,
                 const QString &name = QString())
{
    edit.key = QString::fromLatin1(key);
    // The part gets the pointer, not the number, so it sees an index that apply stores later.
    edit.record = [place, name](Chain &chain, AcqError &) {
        return hlListPlacePart<ChainPlaces>(chain, place, ChainPlaces{name});
    };
    edit.show = [](QWidget &editor, const HLConfigModificationOpAction &) {
        if (HLDataConvertersChainConfigWidget *chain = chainEditor(editor))
            chain->convertersList()->setFocus(Qt::OtherFocusReason);
    };
}
} // namespace

HLDataConvertersChainConfigSubOpAddConv::HLDataConvertersChainConfigSubOpAddConv(const HLDataConverterPlugin *plugin,
                                                                                 int position)
{
    // The index is unknown until the converter has been inserted; apply writes it here for the
    // record to use.
    auto place = std::make_shared<int>(-1);
    setListEdit(*this, "add_conv", place);
    describe = [plugin](const QString &parentName, const std::any &) {
        return chainTr(QT_TRANSLATE_NOOP("HLDataConvertersChainConfigWidget",
                                         "Data conversion function '%2' to %1 addition"))
            .arg(parentName, plugin ? plugin->displayName() : QString());
    };
    apply = [plugin, position, place](Chain &chain, AcqError &err) {
        const QList<HLConfigChannelDataConverter *> &convs = chain.converters();
        int pos = position;
        // A place rule overrides the requested position. In a chain of three, a kind that must be
        // last goes to 3 even if 1 was requested, and is refused when the present last converter
        // has the same rule.
        switch (plugin ? plugin->positionRequirement() : AnyPosition) {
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
        // Leaves before the chain is touched, so a refused add changes nothing.
        if (!err.isSuccess())
            return;
        // A requested position outside the chain is clamped: 5 in a chain of three becomes 3,
        // which appends.
        HLConfigChannelDataConverter *conv = chain.insertConverter(plugin, qBound(0, pos, convs.size()), err);
        // The index is read back from the chain, so undo works with the place the converter really
        // took. A null result without an error is turned into one, so that the edit does not pass
        // as done.
        if (conv)
            *place = chain.indexOf(conv);
        else if (err.isSuccess())
            err.keepFirst(HLErrors::objectNotFound());
    };
}

HLDataConvertersChainConfigSubOpRemoveConv::HLDataConvertersChainConfigSubOpRemoveConv(const Chain &chain, int position)
{
    auto place = std::make_shared<int>(position);
    // A position outside the list gives null here and empty names; the failure is reported when
    // the edit is applied.
    const HLConfigChannelDataConverter *conv = chain.converters().value(position);
    setListEdit(*this, "remove_conv", place, conv ? conv->displayName() : QString());
    const HLDataConverterPlugin *plugin = conv ? conv->plugin() : nullptr;
    // For a converter whose kind is not registered (no plugin), its name.
    describe = [name = plugin ? plugin->displayName()
                       : conv ? conv->displayName()
                              : QString()](const QString &parentName, const std::any &) {
        return chainTr(QT_TRANSLATE_NOOP("HLDataConvertersChainConfigWidget",
                                         "Data conversion function '%2' removal from %1"))
            .arg(parentName, name);
    };
    // The range is checked again because the index was taken when the edit was built, and the
    // chain may be shorter when it runs. With three converters, 0 to 2 are accepted.
    apply = [place](Chain &target, AcqError &err) {
        if (*place < 0 || *place >= target.converters().size())
            err.keepFirst(HLErrors::objectNotFound());
        else
            target.removeConverter(*place, err);
    };
}

HLDataConvertersChainConfigSubOpConverterParamsOp::HLDataConvertersChainConfigSubOpConverterParamsOp(
    const Chain &chain, const HLConfigChannelDataConverter &conv, HLDataConverterConfigSubOp edit)
{
    // The converter is addressed by index because undo and redo can recreate it as another object.
    const int position = chain.indexOf(&conv);
    // Selects the converter, which shows its page.
    auto page = [position](QWidget &editor) -> QWidget * {
        HLDataConvertersChainConfigWidget *chainWidget = chainEditor(editor);
        if (!chainWidget)
            return nullptr;
        // The selection must come first: shownParamsWidget() returns the page that is current
        // afterwards.
        chainWidget->convertersList()->selectRow(position);
        return chainWidget->shownParamsWidget();
    };
    // Assigns the lifted edit to the base part of this object, which has no data of its own to
    // lose. The index goes in as text, so converter 2 has item "2" and position() reads it back as
    // 2.
    static_cast<HLDataConvertersChainConfigSubOp &>(*this) = hlEmbeddedLift<Chain, HLConfigChannelDataConverter>(
        std::move(edit), QStringLiteral("conv_params_"),
        [name = conv.displayName()](const QString &parentName) {
            return chainTr(QT_TRANSLATE_NOOP("HLDataConvertersChainConfigWidget", "%1 data conversion function '%2'"))
                .arg(parentName, name);
        },
        [position](Chain &target, AcqError &) { return target.converters().value(position); }, page,
        QString::number(position));
    // An edit without a show of its own still selects its converter, so the user sees where the
    // change happened.
    if (!show)
        show = [page](QWidget &editor, const HLConfigModificationOpAction &) { page(editor); };
}

bool HLDataConvertersChainConfigExecutor::exec(HLConfigChannelDataConverter &conv, HLDataConverterConfigSubOp edit)
{
    // The index is looked up in m_chain, so conv has to belong to the chain the editor shows.
    if (!m_chain)
        return false;
    return execChainSubOp(*m_chain, HLDataConvertersChainConfigSubOpConverterParamsOp(*m_chain, conv, std::move(edit)));
}
