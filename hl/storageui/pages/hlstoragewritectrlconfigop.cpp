#include "hl/storageui/pages/hlstoragewritectrlconfigop.h"

#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigpage.h"

#include <QCheckBox>

namespace {
HLStorageWriteCtrlConfigPage *showWriteCtrl(HLStorageConfigPanel *panel)
{
    panel->setCurrentPage(panel->writeCtrlPage());
    return panel->writeCtrlPage();
}

// One length: its key, what the texts call it, its settings and its editor.
struct LengthInfo
{
    const char *key;
    const char *text;
    HLConfigTimeOptionalLen *(HLConfigStorageWriteCtrl::*config)() const;
    HLTimeOptionalLenConfigWidget *(HLStorageWriteCtrlConfigPage::*editor)() const;
};

const LengthInfo &info(HLStorageWriteCtrlLenConfigOp::Length length)
{
    using Page = HLStorageWriteCtrlConfigPage;
    using Ctrl = HLConfigStorageWriteCtrl;
    static const LengthInfo infos[] = {
        {"storage_wrctl_blocklen_", QT_TRANSLATE_NOOP("HLStorageWriteCtrlConfigPage", "maximum storage block interval"),
         &Ctrl::maxBlockLen, &Page::maxBlockLenEditor},
        {"storage_wrctl_sessionlen_",
         QT_TRANSLATE_NOOP("HLStorageWriteCtrlConfigPage", "maximum total session storage interval"),
         &Ctrl::maxSessionLen, &Page::maxSessionLenEditor},
        {"storage_wrctl_startdelay_",
         QT_TRANSLATE_NOOP("HLStorageWriteCtrlConfigPage", "storage write on experiment start delay"),
         &Ctrl::startDelay, &Page::startDelayEditor}};
    return infos[int(length)];
}

void showLength(HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action)
{
    HLStorageWriteCtrlConfigPage *page = showWriteCtrl(panel);
    if (auto *lenOp = dynamic_cast<HLStorageWriteCtrlLenConfigOp *>(op)) {
        HLTimeOptionalLenConfigWidget *editor = (page->*info(lenOp->length()).editor)();
        editor->setFocus(Qt::OtherFocusReason);
        lenOp->subOp()->wgtUpdater().update(*editor, *lenOp->subOp(), action);
    }
}
} // namespace

// ---- write on start

HLStorageConfigOpWriteEnableOnStart::HLStorageConfigOpWriteEnableOnStart(const HLConfigStorageWriteCtrl *writeCtrl,
                                                                         bool enable)
    : HLStoragePropertyOp(
          [](HLConfig *root, AcqError &) { return writeCtrlOf(root); }, writeCtrl, writeOnStart(), enable,
          [](HLConfig *, HLStorageConfigPanel *panel, HLConfigModificationOp *, const HLConfigModificationOpAction &) {
              showWriteCtrl(panel)->writeOnStartEnabledBox()->setFocus(Qt::OtherFocusReason);
          })
{}

HLConfigStorageWriteCtrl *HLStorageConfigOpWriteEnableOnStart::writeCtrlOf(HLConfig *root)
{
    HLConfigStorage *storage = root ? HLConfigStorage::fromRoot(root) : nullptr;
    return storage ? storage->writeCtrl() : nullptr;
}

const HLStorageConfigOpWriteEnableOnStart::Property &HLStorageConfigOpWriteEnableOnStart::writeOnStart()
{
    using Ctrl = HLConfigStorageWriteCtrl;
    static const Property p =
        Property(QStringLiteral("writeOnStartEn"), &Ctrl::writeOnStart, &Ctrl::setWriteOnStart)
            .withSwitchText("HLStorageWriteCtrlConfigPage",
                            QT_TRANSLATE_NOOP("HLStorageWriteCtrlConfigPage", "%1 storage write on experiment start"));
    return p;
}

// ---- lengths

HLStorageWriteCtrlLenConfigOp::HLStorageWriteCtrlLenConfigOp(Length length, HLTimeOptionalLenConfigSubOp *subOp)
    : HLStorageConfigOp(&showLength)
    , m_length(length)
    , m_subOp(subOp)
{}

HLStorageWriteCtrlLenConfigOp::~HLStorageWriteCtrlLenConfigOp() = default;

QString HLStorageWriteCtrlLenConfigOp::mergeKey() const
{
    return QLatin1String(info(m_length).key) + m_subOp->mergeKey();
}

QString HLStorageWriteCtrlLenConfigOp::description() const
{
    return m_subOp->description(QCoreApplication::translate("HLStorageWriteCtrlConfigPage", info(m_length).text));
}

bool HLStorageWriteCtrlLenConfigOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    auto *earlier = dynamic_cast<const HLStorageWriteCtrlLenConfigOp *>(previous);
    return earlier && HLConfigModificationOp::canMergeWith(previous) && m_subOp->canMergeWith(*earlier->m_subOp);
}

bool HLStorageWriteCtrlLenConfigOp::mergeWith(HLConfigModificationOp *previous)
{
    auto *earlier = dynamic_cast<HLStorageWriteCtrlLenConfigOp *>(previous);
    return earlier && m_subOp->mergeWith(*earlier->m_subOp);
}

void HLStorageWriteCtrlLenConfigOp::exec(HLConfig *target, AcqError &err)
{
    if (HLConfigStorage *storage = storageOf(target, err))
        m_subOp->exec(*(storage->writeCtrl()->*info(m_length).config)(), err);
}

void HLStorageWriteCtrlLenConfigOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigStorage *storage = storageOf(target, err))
        m_subOp->undo(*(storage->writeCtrl()->*info(m_length).config)(), err);
}
