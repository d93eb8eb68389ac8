/*
 * Shows the MBX610's sampling settings in editors and turns what the user changes into operations
 * run by the modification tracker. Values flow one way in updateFromConfig, from the device's ADC
 * and counter configurations to the widgets, and the other way through the slots, which build an
 * operation, execute it and then refresh the page. The five timing editors share submitTiming,
 * where a typed frequency first becomes a period, so Tbase and Fbase are two views of one setting,
 * as are Tacq and Facq. Read-only state and the counter column are derived from the current
 * settings and have to be refreshed after them.
 */
#include "hl/devui/mbxmezz/mbx610configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxmezz/mbx610configadcop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>

#include <cmath>

using Op = MBX610ConfigAdcOp;

namespace {

// The editors' upper limit, in their base units.
constexpr double editorMax = 9999999999.0;

// The name matters beyond styling: for Fs it is the property key by which an edit finds its editor
// again. The limits are in Hz.
HLFreqConfigWidget *freqEdit(QWidget *parent, const QString &name, double minimum)
{
    auto *edit = new HLFreqConfigWidget(parent);
    edit->setObjectName(name);
    edit->setDecimals(3);
    edit->setMinimum(minimum);
    edit->setMaximum(editorMax);
    return edit;
}

// Limits are in ms, the unit in which the page sets and reads the periods, whatever unit the user
// picks for display.
HLMultiUnitValueEdit *timeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new HLMultiUnitValueEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(3);
    edit->setMinimum(0);
    edit->setMaximum(editorMax);
    return edit;
}

// Puts a period and its frequency side by side in one form field. Both editors move from the page
// to the new row, which owns them from then on; the page's pointers stay usable while the row
// lives.
QWidget *pair(QWidget *parent, QWidget *first, QWidget *second)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    first->setParent(row);
    second->setParent(row);
    layout->addWidget(first);
    layout->addWidget(second);
    return row;
}

// Names under which the editors' display units are stored. Saving and restoring must use the same
// key, and renaming one loses the unit users have saved.
const QString fsUnitKey = QStringLiteral("fs_unit");
const QString tbaseUnitKey = QStringLiteral("tbase_unit");
const QString fbaseUnitKey = QStringLiteral("fbase_unit");
const QString tacqUnitKey = QStringLiteral("tacq_unit");
const QString facqUnitKey = QStringLiteral("facq_unit");

} // namespace

std::optional<MBX610ConfigAdcPage::TimingRequest> MBX610ConfigAdcPage::timingRequest(TimingEditor editor, double typed)
{
    // Rejects infinities as well as NaN, so neither can reach a setter or the division below.
    if (!std::isfinite(typed))
        return std::nullopt;
    switch (editor) {
    case TimingEditor::Fbase:
    case TimingEditor::Facq:
        // Zero has no period and a negative one makes no sense, so both are dropped before
        // dividing.
        if (!(typed > 0))
            return std::nullopt;
        // Hz to ms: 50 typed into Fbase becomes a Tbase request of 1000 / 50 = 20, and 4 typed
        // into Facq a Tacq request of 250.
        return TimingRequest{editor == TimingEditor::Fbase ? TimingEditor::Tbase : TimingEditor::Tacq, 1000 / typed};
    // Fs, Tbase and Tacq pass unchanged, zero included; their lower limit is the editors' minimum,
    // not a check here.
    default:
        return TimingRequest{editor, typed};
    }
}

// Fbase and Facq start at 0.001 Hz, the smallest step of three decimals, so the editors offer no
// zero to divide by; that limit equals a period of 1,000,000 ms. They have no property of their
// own, so their names are plain strings and their edits carry the key of the period editor.
MBX610ConfigAdcPage::MBX610ConfigAdcPage(QWidget *parent)
    : MBXModuleAdcPage(parent, QStringLiteral("MBX610ConfigAdcPage"), tr("ADC Channels"))
    , m_cntrEn(new QCheckBox(this))
    , m_customFs(new QCheckBox(this))
    , m_fs(freqEdit(this, Op::fs().key(), 0))
    , m_tbase(timeEdit(this, Op::baseTime().key()))
    , m_fbase(freqEdit(this, QStringLiteral("fbase"), 0.001))
    , m_tacq(timeEdit(this, Op::acqTime().key()))
    , m_facq(freqEdit(this, QStringLiteral("facq"), 0.001))
{
    // The names must be the property keys, or undo and redo could not find the box to focus.
    m_cntrEn->setObjectName(Op::counterChs().key());
    m_customFs->setObjectName(Op::customFs().key());
    form()->addRow(tr("Input counter channels enable"), m_cntrEn);
    form()->addRow(tr("Custom sampling frequency"), m_customFs);
    form()->addRow(tr("Sampling frequency"), m_fs);
    form()->addRow(tr("Counters measurement period"), pair(this, m_tbase, m_fbase));
    form()->addRow(tr("Frequency calculation period"), pair(this, m_tacq, m_facq));
}

QString MBX610ConfigAdcPage::title() const
{
    return tr("ADC");
}

void MBX610ConfigAdcPage::onDeviceSet()
{
    m_model.setEditEnabled(editEnabled());
    m_model.setAdcConfig(device());
    channelsView()->setChannelsModel(&m_model, editEnabled(), 1);
    // The device may be null here, and then the period editors get a null root.
    HLConfig *root = device() ? device()->root() : nullptr;
    const QList<const Acq::Unit *> units{&Acq::Units::Time::s(), &Acq::Units::Time::ms(), &Acq::Units::Time::us()};
    for (HLMultiUnitValueEdit *edit : {m_tbase, m_tacq})
        edit->setUnits(root, &Acq::Units::Time::ms(), units, &Acq::Units::Time::ms());
    // A page opened for viewing leaves the signals unconnected, so nothing done in its widgets
    // becomes an operation.
    if (editEnabled()) {
        // stateChanged also fires when updateFromConfig calls setChecked, so the slot asks
        // modifyAllowed() before it makes an edit.
        connect(m_cntrEn, &QCheckBox::stateChanged, this, &MBX610ConfigAdcPage::setCounterChEn);
        connect(m_customFs, &QCheckBox::stateChanged, this, &MBX610ConfigAdcPage::setCustomFsEn);
        connect(m_fs, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX610ConfigAdcPage::setFs);
        connect(m_tbase, &HLMultiUnitValueEdit::valueChangedFromUi, this, &MBX610ConfigAdcPage::setTbase);
        connect(m_fbase, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX610ConfigAdcPage::setFbase);
        connect(m_tacq, &HLMultiUnitValueEdit::valueChangedFromUi, this, &MBX610ConfigAdcPage::setTacq);
        connect(m_facq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX610ConfigAdcPage::setFacq);
    }
    stats()->setDeviceConfig(device());
}

void MBX610ConfigAdcPage::updateFromConfig()
{
    const Op::Adc *adc = device() ? Op::adcOf(*device()) : nullptr;
    const Op::Cntr *cntr = device() ? Op::cntrOf(*device()) : nullptr;
    // Both configurations are needed; if either is missing the widgets keep what they show.
    if (!adc || !cntr)
        return;
    m_cntrEn->setChecked(cntr->cntrRecvEnabled());
    m_customFs->setChecked(adc->customFsEnabled());
    m_fs->setValue(adc->effFs());
    m_tbase->setValue(adc->effBaseTime());
    // The frequency is computed from the effective period rather than from what was typed: 20 ms
    // shows as 50 Hz.
    m_fbase->setValue(1000 / adc->effBaseTime());
    m_tacq->setValue(adc->effAcqTime());
    m_facq->setValue(1000 / adc->effAcqTime());
    m_model.updateAllData();
    // Has to follow the setChecked calls above, because it reads the custom parameters box and not
    // the configuration.
    updateUiFsState();
    updateCntrsState();
}

void MBX610ConfigAdcPage::setCounterChEn()
{
    if (!modifyAllowed() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX610ConfigAdcOpCounterChsEnable(*device(), m_cntrEn->isChecked()));
    uiUpdate();
}

void MBX610ConfigAdcPage::setCustomFsEn()
{
    if (!modifyAllowed() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX610ConfigAdcOpCustomFsParamsEnable(*device(), m_customFs->isChecked()));
    uiUpdate();
}

// The common path of the timing slots: check, convert, execute one operation, refresh.
void MBX610ConfigAdcPage::submitTiming(TimingEditor editor, double typed)
{
    if (!modifyAllowed() || !device())
        return;
    const std::optional<TimingRequest> request = timingRequest(editor, typed);
    // A refused value makes no history entry and skips the refresh, so the typed text stays in the
    // editor.
    if (!request)
        return;
    HLConfigModificationOp *op = nullptr;
    switch (request->setting) {
    case TimingEditor::Fs:
        op = new MBX610ConfigAdcOpSetFs(*device(), request->value);
        break;
    case TimingEditor::Tbase:
        op = new MBX610ConfigAdcOpSetTbase(*device(), request->value);
        break;
    // Only Tacq gets here, since timingRequest has already replaced Fbase and Facq by their
    // periods. A new timing setting needs its own case, or it would be written as Tacq.
    default:
        op = new MBX610ConfigAdcOpSetTacq(*device(), request->value);
        break;
    }
    HLConfigModificationTracker::instance()->execute(op);
    // The editors show what the module makes of the request.
    uiUpdate();
}

void MBX610ConfigAdcPage::setFs()
{
    submitTiming(TimingEditor::Fs, m_fs->value());
}

void MBX610ConfigAdcPage::setTbase()
{
    submitTiming(TimingEditor::Tbase, m_tbase->value());
}

void MBX610ConfigAdcPage::setFbase()
{
    // Typed in Hz but stored as Tbase in ms, so undo brings back a period.
    submitTiming(TimingEditor::Fbase, m_fbase->value());
}

void MBX610ConfigAdcPage::setTacq()
{
    submitTiming(TimingEditor::Tacq, m_tacq->value());
}

void MBX610ConfigAdcPage::setFacq()
{
    submitTiming(TimingEditor::Facq, m_facq->value());
}

void MBX610ConfigAdcPage::updateCntrsState()
{
    const Op::Cntr *cntr = device() ? Op::cntrOf(*device()) : nullptr;
    // Without a counter configuration the column is treated as if reception were off.
    m_model.updateViewColumns(channelsView(), cntr && cntr->cntrRecvEnabled());
}

void MBX610ConfigAdcPage::updateUiFsState()
{
    // Custom parameters unlock Fs, Tbase and Fbase together; Tacq and Facq can be edited either
    // way.
    const bool custom = m_customFs->isChecked();
    m_fs->setReadOnly(!custom);
    m_tbase->setReadOnly(!custom);
    m_fbase->setReadOnly(!custom);
    m_tacq->setReadOnly(false);
    m_facq->setReadOnly(false);
}

void MBX610ConfigAdcPage::saveEditors(HLUiStateWidgetSettings &settings) const
{
    HLUiStateHelpers::saveFreqWidget(m_fs, settings, fsUnitKey);
    m_tbase->saveUiState(settings.settings(), tbaseUnitKey);
    HLUiStateHelpers::saveFreqWidget(m_fbase, settings, fbaseUnitKey);
    m_tacq->saveUiState(settings.settings(), tacqUnitKey);
    HLUiStateHelpers::saveFreqWidget(m_facq, settings, facqUnitKey);
}

// Mirrors saveEditors key by key, so an editor added to one has to be added to the other.
void MBX610ConfigAdcPage::restoreEditors(HLUiStateWidgetSettings &settings)
{
    HLUiStateHelpers::restoreFreqWidget(m_fs, settings, fsUnitKey, Acq::Units::Frequency::Hz());
    m_tbase->restoreUiState(settings.settings(), tbaseUnitKey);
    HLUiStateHelpers::restoreFreqWidget(m_fbase, settings, fbaseUnitKey, Acq::Units::Frequency::Hz());
    m_tacq->restoreUiState(settings.settings(), tacqUnitKey);
    HLUiStateHelpers::restoreFreqWidget(m_facq, settings, facqUnitKey, Acq::Units::Frequency::Hz());
    // The table's restored state holds the counter column as it was when saved: it follows the reception again.
    updateCntrsState();
}

MBX610ConfigWidget::MBX610ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX610ConfigAdcPage)
{
    // Pages appear in the order they are added. The ADC page is created without a parent and
    // handed over here; the member only serves adcPage().
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}
