#ifndef ACQMBX395CONFIG_H
#define ACQMBX395CONFIG_H

#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "platform/hwsim/mbx/mbx395api.h"

namespace Acq {

class MBXSyncMarksRecvConfig;

// ADC item of the MBX395: sensor current, switching, filters, background measurements and tare use. The
// frequencies, the real current and the filter output follow from the library's searches on a copy of the
// module information (the library default until the configuration is bound to an MBX395).
class MBX395AdcConfig : public DevAdcSeqBaseConfig
{
    Q_OBJECT
public:
    enum FilterType { FilterSinc5_1 = 0, FilterSinc3 = 1, FilterEh50Hz = 2 };
    // Background measurement kinds: bits of the library's mask.
    enum BgMeas {
        BgZeroCorr = 1 << 0,
        BgRefCorr = 1 << 1,
        BgShortCheck = 1 << 2,
        BgCableComp = 1 << 3,
        BgSupplyCheck = 1 << 4,
        BgLeakCheck = 1 << 5,
        BgOpenPlus = 1 << 6,
        BgOpenMinus = 1 << 7,
        BgTableZero = 1 << 8,
        BgOpenSupply = 1 << 9,
        BgTableRef = 1 << 10,
        BgTableGain = 1 << 11,
    };

    // A predefined set of background measurements.
    class BgMeasGroup
    {
    public:
        QString id() const { return QString::fromLatin1(m_id); }
        QString displayText() const;
        int mask() const { return m_mask; }

        // In lookup order: all, without open circuit check, without background table, unbalance only.
        static QList<const BgMeasGroup *> groups();
        static const BgMeasGroup *measGroupAll();
        static const BgMeasGroup *measGroupNoOpen();
        static const BgMeasGroup *measGroupNoBgTable();
        static const BgMeasGroup *measGroupUnbalanceOnly();
        // Null for an unknown or empty id.
        static const BgMeasGroup *fromId(const QString &id);

        BgMeasGroup(const char *id, const char *text, int mask)
            : m_id(id)
            , m_text(text)
            , m_mask(mask)
        {}

    private:
        const char *m_id;
        const char *m_text;
        int m_mask;
    };

    static constexpr int channels = 16;

    MBX395AdcConfig();
    MBX395AdcConfig(const MBX395AdcConfig &other);

    int adcChRangeNum(int ch) const override;
    int adcSampleSize() const override { return 8; }
    void adcAdjustFreq(double *adcFreq, double *chFreq) const override;

    // The library configuration of these settings for a module with that information record: 0, or the code of
    // the first search that failed (the record is not to be sent then).
    int fillLibConfig(MBX395_CONFIG *cfg, const MBX395_MODULE_INFO &info) const;
    const MBX395_MODULE_INFO &moduleInfo() const { return m_info; }
    void setModuleInfo(const MBX395_MODULE_INFO &info) { m_info = info; }

    double iSrc() const { return m_iSrc; }
    bool singleChannelMode() const { return m_singleCh; }
    bool useCh16ForUref() const { return m_useCh16; }
    bool tareEnabled() const { return m_tareEn; }
    double requredSwitchTimeUs() const { return m_swTimeUs; }
    const BgMeasGroup *bgMeasGroup() const { return m_group; }
    int bgMeasOwnMask() const { return m_ownMask; }
    int bgMeasMask() const { return m_group ? m_group->mask() : m_ownMask; }
    bool bgMeasEnabled(BgMeas meas) const { return (bgMeasMask() & meas) != 0; }
    double shortThresholdR() const { return m_shortR; }
    double cableLength() const { return m_cableLen; }
    double cableCapacityPerUnit() const { return m_cableCap; }
    bool manualFilterConfigEnabled() const { return m_manualEn; }
    FilterType manualFilterType() const { return m_manualType; }
    int manualFilterOdr() const { return m_manualOdr; }
    // Results of the last frequency calculation.
    double realISrc() const { return m_realISrc; }
    double filterOutFreq() const { return m_filterOut.freq; }
    // The filter's first notch (Hz; 50 for the enhanced 50/60 Hz filter) and that filter's rejection (dB).
    double resultFilterNotchFreq() const { return m_filterOut.notchFreq; }
    double resultFilterRejectionDb() const { return m_filterOut.rejectionDb; }
    double resultSwitchTimeUs() const { return m_resSwitchUs; }
    // The filter the last calculation used: the manual one, or the one found for the frequencies.
    FilterType resultFilterType() const { return FilterType(m_resFilter.type); }
    // Its output data rate code (the divider for SINC3).
    int resultFilterOdrCode() const { return m_resFilter.odr; }

public slots:
    void adcSetChRangeNum(int ch, int range_num);
    void setISrc(double val);
    void setSingleChannelMode(bool en);
    void setUseCh16ForUref(bool en);
    void setTareEnabled(bool en);
    void setRequredSwitchTimeUs(double us);
    void setBgMeasGroup(const Acq::MBX395AdcConfig::BgMeasGroup *group);
    void setBgMeasEnabled(Acq::MBX395AdcConfig::BgMeas meas, bool en);
    void setShortThresholdR(double r);
    void setCableLength(double len);
    void setCableCapacityPerUnit(double val);
    void setManualFilterConfigEnabled(bool en);
    void setManualFilterType(Acq::MBX395AdcConfig::FilterType type);
    void setManualFilterOdr(int odr);

protected:
    void protSave(QJsonObject &obj) const override;
    void protLoad(const QJsonObject &obj) override;
    void protChSave(int ch, QJsonObject &obj) const override;
    void protChLoad(int ch, const QJsonObject &obj) override;
    void protChSetDefault(int ch) override;
    void protUpdateDevice(const Device *dev) override;

private:
    static bool validCh(int ch) { return ch >= 0 && ch < channels; }
    void freqChanged();

    MBX395_MODULE_INFO m_info;
    int m_ranges[channels] = {};
    double m_iSrc = 2.5;
    bool m_singleCh = false;
    bool m_useCh16 = true;
    bool m_tareEn = false;
    double m_swTimeUs = 10.0;
    const BgMeasGroup *m_group = nullptr;
    int m_ownMask = 0;
    double m_shortR = 0;
    double m_cableLen = 0;
    double m_cableCap = 0;
    bool m_manualEn = false;
    FilterType m_manualType = FilterSinc5_1;
    int m_manualOdr = 0;
    mutable double m_realISrc = 0;
    mutable MBX395_FILTER_OUT m_filterOut = {0, 0, 0, 0};
    mutable double m_resSwitchUs = 0;
    mutable MBX395_FILTER_PARAMS m_resFilter = {};
};

class MBX395Config : public DeviceConfig
{
    Q_OBJECT
public:
    explicit MBX395Config(QObject *parent = nullptr);
    MBX395Config(const MBX395Config &other);

    DevAdcConfig *adcConfig() const override;
    DevSyncMarksRecvConfig *syncMarksRecvConfig() const override;
    QString typeName() const override;
    DeviceConfig *clone() const override;
    // Sample size times the ADC frequency; 0 with no channel enabled.
    double inputDataRate() const override;

    MBX395AdcConfig *mbx395AdcConfig() const { return m_adc; }
    MBXSyncMarksRecvConfig *mbxSyncMarksRecvConfig() const { return m_syncRecv; }

protected:
    void protUpdate() override;

private:
    MBX395AdcConfig *m_adc;
    MBXSyncMarksRecvConfig *m_syncRecv;
};

} // namespace Acq

#endif // ACQMBX395CONFIG_H
