/*
 * Reads and writes three backgrounds as JSON: the base one straight under its own key, the enabled
 * and disabled ones together inside a nested "AxisRect" object. Loading and saving must agree on
 * this nesting and on the keys.
 */
#include "hl/dataview/model/hlconfiggraphbackgroundappear.h"

#include "hl/dataview/model/hlconfiggraphappearstore.h"

// HLConfigGraphBackgroundAppear

HLConfigGraphBackgroundAppear::HLConfigGraphBackgroundAppear(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent), m_base(forwarded(new HLConfigBackground(root, this), this)),
      m_enabled(forwarded(new HLConfigBackground(root, this), this)),
      m_disabled(forwarded(new HLConfigBackground(root, HLConfigBrush(HLConfigColor(QColor(245, 245, 245))), this), this))
{
}

void HLConfigGraphBackgroundAppear::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_base, HLConfigKeys::base(), err);
    const QJsonObject rect = child(json, "AxisRect");
    // With an empty "AxisRect" neither load below runs, so m_enabled and m_disabled keep what they
    // held before instead of being reset here.
    if (!rect.isEmpty()) {
        loadChild(rect, m_enabled, HLConfigKeys::enabled(), err);
        loadChild(rect, m_disabled, HLConfigKeys::disabled(), err);
    }
}

void HLConfigGraphBackgroundAppear::saveConfig(QJsonObject &json)
{
    saveChild(json, m_base, HLConfigKeys::base());
    writeNested(json, "AxisRect", [this](QJsonObject &rect) {
        saveChild(rect, m_enabled, HLConfigKeys::enabled());
        saveChild(rect, m_disabled, HLConfigKeys::disabled());
    });
}
