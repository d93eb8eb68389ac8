/*
 * Turns edits of the write control settings into undoable operations and finds the control to show
 * for them afterwards. The on/off switch is a property operation built on one static property. The
 * three lengths share one host class: its length value picks a row of a table, and the row
 * supplies the key, the text, the model getter and the editor getter. A host is attached once the
 * page has its write control, and its finders look up the value and the editor afresh from the
 * root or the panel they get.
 */
#include "hl/storageui/pages/hlstoragewritectrlconfigop.h"

#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/storageui/pages/hlstoragewritectrlconfigpage.h"

#include <QCheckBox>

namespace {
// Makes the page current before returning it, so that the focus set by the callers goes to a
// control on the current tab.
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
    // Member pointers, applied to an object at the time of use: the table holds no settings or
    // widgets itself, so one copy serves whichever page or root is at hand.
    HLConfigTimeOptionalLen *(HLConfigStorageWriteCtrl::*config)() const;
    HLTimeOptionalLenConfigWidget *(HLStorageWriteCtrlConfigPage::*editor)() const;
};

const LengthInfo &info(HLStorageWriteCtrlLenConfigOp::Length length)
{
    using Page = HLStorageWriteCtrlConfigPage;
    using Ctrl = HLConfigStorageWriteCtrl;
    // The rows must stay in the order of the Length enum, whose number is the index below:
    // StartDelay is 2 and picks the third row. A new enum value needs its row here, or the index
    // runs past the end.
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
    // A null root and a root without storage both give null.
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

void HLStorageWriteCtrlLenConfigOp::attach(HLStorageWriteCtrlConfigPage *page, bool editEnabled)
{
    HLTimeOptionalLenConfigWidget *editor = (page->*info(m_length).editor)();
    editor->setEditHost(this);
    // The page must have its write control by now. Without one the editor is locked and reset, so
    // it doesn't stay bound to the previous configuration's length.
    if (HLConfigStorageWriteCtrl *writeCtrl = page->writeCtrl()) {
        editor->setConfig((writeCtrl->*info(m_length).config)(), editEnabled);
    } else {
        editor->setEditEnabled(false);
        editor->resetConfig();
    }
}

HLStorageWriteCtrlLenConfigOp::FindValue HLStorageWriteCtrlLenConfigOp::valueFinder() const
{
    // Copies the length instead of capturing this, so the function doesn't depend on the host's
    // lifetime.
    return [length = m_length](HLConfig *root, AcqError &err) -> HLConfigTimeOptionalLen * {
        HLConfigStorage *storage = HLStorageConfigOp::storageOf(root, err);
        return storage ? (storage->writeCtrl()->*info(length).config)() : nullptr;
    };
}

HLStorageWriteCtrlLenConfigOp::FindEditor HLStorageWriteCtrlLenConfigOp::editorFinder() const
{
    return [length = m_length](HLConfig *, const HLConfigModificationOpAction &) -> QWidget * {
        HLStorageConfigPanel *panel = HLStorageOpBgFinishTracker::showPanel();
        if (!panel)
            return nullptr;
        HLTimeOptionalLenConfigWidget *editor = (showWriteCtrl(panel)->*info(length).editor)();
        editor->setFocus(Qt::OtherFocusReason);
        return editor;
    };
}

QString HLStorageWriteCtrlLenConfigOp::valueName() const
{
    // The table keeps the marked source text; translating it at each call follows the current
    // language.
    return QCoreApplication::translate("HLStorageWriteCtrlConfigPage", info(m_length).text);
}

HLEditFocusKey HLStorageWriteCtrlLenConfigOp::focusKey() const
{
    return HLEditFocusKey{QString(), QString(), QLatin1String(info(m_length).key)};
}
