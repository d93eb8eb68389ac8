/*
 * Holds the data of thirteen thermocouple types and the converter configuration that pairs one of
 * them with a cold junction temperature. Each type is a shared static object over constants: an
 * inverse curve from millivolts to degrees and, for eight of them, a reference curve from degrees
 * to millivolts. voltage() goes from degrees to millivolts, by the reference curve where there is
 * one and otherwise by a search on the inverse curve. The configuration stores the type's id but
 * points to the shared object, so loading goes through find() and equality compares addresses.
 */
#include "hl/config/converters/hldataconvertertcconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/hlconfigkeys.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <cmath>

namespace {
// Must equal the context literal in the QT_TRANSLATE_NOOP3 macros of the types, or the lookup in
// displayName() finds no translation.
const char typesContext[] = "HLDataConverterTCTypes";

QString tcKey()
{
    return QStringLiteral("TC");
}
QString coldJunctionKey()
{
    return QStringLiteral("ColdJuncTemp");
}
QString valueKey()
{
    return QStringLiteral("Value");
}

// Inverse curves t(E), E in mV (type M: the polynomial runs in microvolts), and reference functions E(t) of the
// standards; K's upper reference piece carries its exponential term's three coefficients last.
const double invR_0[] = {0.0,      188.9138,  -93.83529,  130.68619, -227.0358, 351.45659,
                         -389.539, 282.39471, -126.07281, 31.353611, -3.3187769};
// Coefficients are listed from power 0 upwards, so the first is the constant. Here it is not the
// temperature at 0 mV, because this piece applies only from 1.923 mV; the piece before it, which
// includes 0 mV, has the constant 0.
const double invR_1[] = {13.34584505,   147.2644573,     -18.44024844,    4.031129726,     -0.624942836,
                         0.06468412046, -0.004458750426, 0.0001994710149, -5.31340179e-06, 6.481976217e-08};
const double invR_2[] = {-81.99599416, 155.3962042, -8.342197663, 0.4279433549, -0.0119157791, 0.0001492290091};
const double invR_3[] = {34061.77836, -7023.729171, 558.2903813, -19.52394635, 0.2560740231};
// Each row holds the bounds in mV, the function, its coefficients and their number, which must
// match the array's length. Pieces follow each other without a gap, and the row of zeros and nulls
// marks the end. The first and last bounds are repeated as the type's voltage limits.
const HLCurvePiece curveR[] = {{-0.226, 1.923, tcPolynomial, invR_0, 11},
                               {1.923, 11.361, tcPolynomial, invR_1, 10},
                               {11.361, 19.739, tcPolynomial, invR_2, 6},
                               {19.739, 21.103, tcPolynomial, invR_3, 5},
                               {0, 0, nullptr, nullptr, 0}};
// The opposite direction: t in degrees goes in and millivolts come out. The constant 0 makes the
// voltage zero at 0 degrees.
const double refR_0[] = {0.0,
                         0.00528961729765,
                         1.39166589782e-05,
                         -2.38855693017e-08,
                         3.56916001063e-11,
                         -4.62347666298e-14,
                         5.00777441034e-17,
                         -3.73105886191e-20,
                         1.57716482367e-23,
                         -2.81038625251e-27};
const double refR_1[] = {2.95157925316,      -0.00252061251332, 1.59564501865e-05,
                         -7.64085947576e-09, 2.05305291024e-12, -2.93359668173e-16};
const double refR_2[] = {152.232118209, -0.268819888545, 0.000171280280471, -3.45895706453e-08, -9.34633971046e-15};
// The bounds here are degrees, not millivolts as in curveR. The two tables have the same layout,
// so nothing but the pointer passed tells the directions apart.
const HLCurvePiece referenceR[] = {{-50.0, 1064.18, tcPolynomial, refR_0, 10},
                                   {1064.18, 1664.5, tcPolynomial, refR_1, 6},
                                   {1664.5, 1768.1, tcPolynomial, refR_2, 5},
                                   {0, 0, nullptr, nullptr, 0}};

const double invS_0[] = {0.0,        184.94946,   -80.0504062, 102.23743,   -152.248592,
                         188.821343, -159.085941, 82.302788,   -23.4181944, 2.7978626};
const double invS_1[] = {12.91507177,   146.6298863,   -15.34713402,    3.145945973,      -0.4163257839,
                         0.03187963771, -0.0012916375, 2.183475087e-05, -1.447379511e-07, 8.211272125e-09};
const double invS_2[] = {-80.87801117, 162.1573104, -8.536869453, 0.4719686976, -0.01441693666, 0.000208161889};
const double invS_3[] = {53338.75126, -12358.92298, 1092.657613, -42.65693686, 0.624720542};
const HLCurvePiece curveS[] = {{-0.235, 1.874, tcPolynomial, invS_0, 10},
                               {1.874, 10.332, tcPolynomial, invS_1, 10},
                               {10.332, 17.536, tcPolynomial, invS_2, 6},
                               {17.536, 18.694, tcPolynomial, invS_3, 5},
                               {0, 0, nullptr, nullptr, 0}};
const double refS_0[] = {0.0,
                         0.00540313308631,
                         1.2593428974e-05,
                         -2.32477968689e-08,
                         3.22028823036e-11,
                         -3.31465196389e-14,
                         2.55744251786e-17,
                         -1.25068871393e-20,
                         2.71443176145e-24};
const double refS_1[] = {1.32900444085, 0.00334509311344, 6.54805192818e-06, -1.64856259209e-09, 1.29989605174e-14};
const double refS_2[] = {146.628232636, -0.258430516752, 0.000163693574641, -3.30439046987e-08, -9.43223690612e-15};
// Types R and S change pieces at the same temperatures, 1064.18 and 1664.5 degrees, but their
// inverse curves change at different voltages.
const HLCurvePiece referenceS[] = {{-50.0, 1064.18, tcPolynomial, refS_0, 9},
                                   {1064.18, 1664.5, tcPolynomial, refS_1, 5},
                                   {1664.5, 1768.1, tcPolynomial, refS_2, 5},
                                   {0, 0, nullptr, nullptr, 0}};

const double invB_0[] = {98.423321, 699.715,    -847.65304, 1005.2644, -833.45952,
                         455.08542, -155.23037, 29.88675,   -2.474286};
const double invB_1[] = {213.15071, 285.10504,     -52.742887,    9.9160804,     -1.2965303,
                         0.1119587, -0.0060625199, 0.00018661696, -2.4878585e-06};
// Starts at 0.291 mV, the voltage at 250 degrees, and not at zero: below that this type's voltage
// is too small and too flat to be inverted well.
const HLCurvePiece curveB[] = {
    {0.291, 2.431, tcPolynomial, invB_0, 9}, {2.431, 13.82, tcPolynomial, invB_1, 9}, {0, 0, nullptr, nullptr, 0}};
// The negative linear term makes the voltage dip below zero first: it returns to zero only near 42
// degrees, where 0.0002465 t equals 0.000005904 t². In that region one voltage belongs to two
// temperatures. At 250 degrees the sum is 0.291 mV, the start of curveB.
const double refB_0[] = {
    0.0, -0.00024650818346, 5.9040421171e-06, -1.3257931636e-09, 1.5668291901e-12, -1.694452924e-15, 6.2990347094e-19};
const double refB_1[] = {-3.8938168621,    0.02857174747,     -8.4885104785e-05, 1.5785280164e-07, -1.6835344864e-10,
                         1.1109794013e-13, -4.4515431033e-17, 9.8975640821e-21,  -9.3791330289e-25};
const HLCurvePiece referenceB[] = {
    {0.0, 630.615, tcPolynomial, refB_0, 7}, {630.615, 1820.0, tcPolynomial, refB_1, 9}, {0, 0, nullptr, nullptr, 0}};

const double invJ_0[] = {0.0,         19.528268,    -1.2286185,   -1.0752178,    -0.59086933,
                         -0.17256713, -0.028131513, -0.002396337, -8.3823321e-05};
const double invJ_1[] = {0.0,           19.78425,     -0.2001204,    0.01036969,
                         -0.0002549687, 3.585153e-06, -5.344285e-08, 5.09989e-10};
const double invJ_2[] = {-3113.58187, 300.543684, -9.9477323, 0.17027663, -0.00143033468, 4.73886084e-06};
// The change at 42.919 mV is the same point as the change at 760 degrees in referenceJ.
const HLCurvePiece curveJ[] = {{-8.095, 0.0, tcPolynomial, invJ_0, 9},
                               {0.0, 42.919, tcPolynomial, invJ_1, 8},
                               {42.919, 69.553, tcPolynomial, invJ_2, 6},
                               {0, 0, nullptr, nullptr, 0}};
const double refJ_0[] = {0.0,
                         0.050381187815,
                         3.047583693e-05,
                         -8.568106572e-08,
                         1.3228195295e-10,
                         -1.7052958337e-13,
                         2.0948090697e-16,
                         -1.2538395336e-19,
                         1.5631725697e-23};
const double refJ_1[] = {296.45625681,      -1.4976127786,    0.0031787103924,
                         -3.1847686701e-06, 1.5720819004e-09, -3.0691369056e-13};
const HLCurvePiece referenceJ[] = {
    {-210.0, 760.0, tcPolynomial, refJ_0, 9}, {760.0, 1200.0, tcPolynomial, refJ_1, 6}, {0, 0, nullptr, nullptr, 0}};

const double invT_0[] = {0.0, 25.949192, -0.21316967, 0.79018692, 0.42527777, 0.13304473, 0.020241446, 0.0012668171};
// Like invT_0 it has the constant 0, so the two pieces meet at 0 mV and 0 degrees without a step.
const double invT_1[] = {0.0, 25.928, -0.7602961, 0.04637791, -0.002165394, 6.048144e-05, -7.293422e-07};
const HLCurvePiece curveT[] = {
    {-5.603, 0.0, tcPolynomial, invT_0, 8}, {0.0, 20.872, tcPolynomial, invT_1, 7}, {0, 0, nullptr, nullptr, 0}};
// Keep every digit. At -270 degrees the last term alone, 7.98e-31 times 270 to the power 14, is
// about 8731 mV, while the whole sum is only a few millivolts: large terms cancel, and a small
// change in one coefficient would swamp the result.
const double refT_0[] = {0.0,
                         0.038748106364,
                         4.4194434347e-05,
                         1.1844323105e-07,
                         2.0032973554e-08,
                         9.0138019559e-10,
                         2.2651156593e-11,
                         3.6071154205e-13,
                         3.8493939883e-15,
                         2.8213521925e-17,
                         1.4251594779e-19,
                         4.8768662286e-22,
                         1.079553927e-24,
                         1.3945027062e-27,
                         7.9795153927e-31};
// The linear coefficient is the same as in refT_0, so the curve passes 0 degrees without a change
// of slope.
const double refT_1[] = {0.0,
                         0.038748106364,
                         3.329222788e-05,
                         2.0618243404e-07,
                         -2.1882256846e-09,
                         1.0996880928e-11,
                         -3.0815758772e-14,
                         4.547913529e-17,
                         -2.7512901673e-20};
const HLCurvePiece referenceT[] = {
    {-270.0, 0.0, tcPolynomial, refT_0, 15}, {0.0, 400.0, tcPolynomial, refT_1, 9}, {0, 0, nullptr, nullptr, 0}};

const double invE_0[] = {0.0,          16.977288,     -0.4351497,    -0.15859697,  -0.092502871,
                         -0.026084314, -0.0041360199, -0.0003403403, -1.156489e-05};
const double invE_1[] = {0.0,           17.057035,      -0.23301759,   0.0065435585,  -7.3562749e-05, -1.7896001e-06,
                         8.4036165e-08, -1.3735879e-09, 1.0629823e-11, -3.2447087e-14};
const HLCurvePiece curveE[] = {
    {-8.825, 0.0, tcPolynomial, invE_0, 9}, {0.0, 76.373, tcPolynomial, invE_1, 10}, {0, 0, nullptr, nullptr, 0}};
const double refE_0[] = {0.0,
                         0.058665508708,
                         4.5410977124e-05,
                         -7.7998048686e-07,
                         -2.5800160843e-08,
                         -5.9452583057e-10,
                         -9.3214058667e-12,
                         -1.0287605534e-13,
                         -8.0370123621e-16,
                         -4.3979497391e-18,
                         -1.6414776355e-20,
                         -3.9673619516e-23,
                         -5.5827328721e-26,
                         -3.4657842013e-29};
const double refE_1[] = {0.0,
                         0.05866550871,
                         4.5032275582e-05,
                         2.8908407212e-08,
                         -3.3056896652e-10,
                         6.502440327e-13,
                         -1.9197495504e-16,
                         -1.2536600497e-18,
                         2.1489217569e-21,
                         -1.4388041782e-24,
                         3.5960899481e-28};
// Reaches down to -270 degrees, although curveE and the type's own minimum begin at -200. The
// references of K and N extend below their types' minimum in the same way.
const HLCurvePiece referenceE[] = {
    {-270.0, 0.0, tcPolynomial, refE_0, 14}, {0.0, 1000.0, tcPolynomial, refE_1, 11}, {0, 0, nullptr, nullptr, 0}};

const double invK_0[] = {0.0,         25.173462,    -1.1662878,   -1.0833638,    -0.8977354,
                         -0.37342377, -0.086632643, -0.010450598, -0.00051920577};
const double invK_1[] = {0.0,         25.08355,     0.07860106,   -0.2503131,   0.0831527,
                         -0.01228034, 0.0009804036, -4.41303e-05, 1.057734e-06, -1.052755e-08};
const double invK_2[] = {-131.8058, 48.30222, -1.646031, 0.05464731, -0.0009650715, 8.802193e-06, -3.11081e-08};
const HLCurvePiece curveK[] = {{-5.891, 0.0, tcPolynomial, invK_0, 9},
                               {0.0, 20.644, tcPolynomial, invK_1, 10},
                               {20.644, 54.886, tcPolynomial, invK_2, 7},
                               {0, 0, nullptr, nullptr, 0}};
const double refK_0[] = {0.0,
                         0.039450128025,
                         2.3622373598e-05,
                         -3.2858906784e-07,
                         -4.9904828777e-09,
                         -6.7509059173e-11,
                         -5.7410327428e-13,
                         -3.1088872894e-15,
                         -1.0451609365e-17,
                         -1.9889266878e-20,
                         -1.6322697486e-23};
// Ten polynomial coefficients, powers 0 to 9, then a, b and c of the added term a exp(b (t - c)²).
// At 0 degrees that term is 0.1185976 exp(-1.9078) = 0.0176, which cancels the constant -0.0176,
// so the voltage there is zero.
const double refK_1[] = {-0.017600413686,   0.038921204975,   1.8558770032e-05,  -9.9457592874e-08, 3.1840945719e-10,
                         -5.6072844889e-13, 5.6075059059e-16, -3.2020720003e-19, 9.7151147152e-23,  -1.2104721275e-26,
                         0.1185976,         -0.0001183432,    126.9686};
// The count 13 includes the three exponential coefficients, and tcPolynomialExp must go with this
// array: the plain polynomial would take them for powers 10 to 12.
const HLCurvePiece referenceK[] = {
    {-270.0, 0.0, tcPolynomial, refK_0, 11}, {0.0, 1372.0, tcPolynomialExp, refK_1, 13}, {0, 0, nullptr, nullptr, 0}};

const double invN_0[] = {0.0,       38.436847, 1.1010485,  5.2229312,  7.2060525,
                         5.8488586, 2.7754916, 0.77075166, 0.11582665, 0.0073138868};
const double invN_1[] = {0.0, 38.6896, -1.08267, 0.0470205, -2.12169e-06, -0.000117272, 5.3928e-06, -7.98156e-08};
const double invN_2[] = {19.72485, 33.00943, -0.3915159, 0.009855391, -0.0001274371, 7.767022e-07};
// The type's voltage limits are the ends of this table, -3.99 and 47.513 mV. At 0 mV both
// adjoining pieces give 0 degrees.
const HLCurvePiece curveN[] = {{-3.99, 0.0, tcPolynomial, invN_0, 10},
                               {0.0, 20.613, tcPolynomial, invN_1, 8},
                               {20.613, 47.513, tcPolynomial, invN_2, 6},
                               {0, 0, nullptr, nullptr, 0}};
const double refN_0[] = {0.0,
                         0.026159105962,
                         1.0957484228e-05,
                         -9.3841111554e-08,
                         -4.6412039759e-11,
                         -2.6303357716e-12,
                         -2.2653438003e-14,
                         -7.6089300791e-17,
                         -9.3419667835e-20};
const double refN_1[] = {0.0,
                         0.025929394601,
                         1.571014188e-05,
                         4.3825627237e-08,
                         -2.5261169794e-10,
                         6.4311819339e-13,
                         -1.0063471519e-15,
                         9.9745338992e-19,
                         -6.0863245607e-22,
                         2.0849229339e-25,
                         -3.0682196151e-29};
const HLCurvePiece referenceN[] = {
    {-270.0, 0.0, tcPolynomial, refN_0, 9}, {0.0, 1300.0, tcPolynomial, refN_1, 11}, {0, 0, nullptr, nullptr, 0}};

// The constant is not zero: at 0 mV the curve gives 0.96 degrees, although the type's range starts
// at 0. voltage() has to cope with temperatures in between. A2 and A3 start in the same way, at
// 1.12 and 0.88 degrees.
const double invA1_0[] = {0.9643027,    79.495086,      -4.999031,     0.6341776,    -0.047440967,
                          0.0021811337, -5.8324228e-05, 8.2433725e-07, -4.592848e-09};
const HLCurvePiece curveA1[] = {{0.0, 33.64, tcPolynomial, invA1_0, 9}, {0, 0, nullptr, nullptr, 0}};

const double invA2_0[] = {1.1196428,    80.569397,      -6.2279122,    0.9337015,     -0.082608051,
                          0.0044110979, -0.00013610551, 2.2183851e-06, -1.4527698e-08};
const HLCurvePiece curveA2[] = {{0.0, 27.232, tcPolynomial, invA2_0, 9}, {0, 0, nullptr, nullptr, 0}};

const double invA3_0[] = {0.8769216,    81.483231,     -5.9344173,   0.869934,      -0.076797687,
                          0.0041814387, -0.0001343967, 2.342409e-06, -1.6988727e-08};
const HLCurvePiece curveA3[] = {{0.0, 26.773, tcPolynomial, invA3_0, 9}, {0, 0, nullptr, nullptr, 0}};

const double invL_0[] = {0.00011573067, 15.884573,    0.040458554,  0.3170064,     0.1666128,
                         0.051946958,   0.0095288883, 0.0010301283, 6.0654431e-05, 1.5131878e-06};
const double invL_1[] = {0.0072069422,  15.775525,      -0.2261183,    0.0094286756,   -0.00035394655,
                         1.0050886e-05, -1.9323678e-07, 2.3816891e-09, -1.7130654e-11, 5.4857331e-14};
// The constants of the two pieces differ, so the curve has a small step at 0 mV, from 0.0001 to
// 0.0072 degrees. It is a step upwards, so the search in voltage() still works across it.
const HLCurvePiece curveL[] = {
    {-9.488, 0.0, tcPolynomial, invL_0, 10}, {0.0, 66.466, tcPolynomial, invL_1, 10}, {0, 0, nullptr, nullptr, 0}};

const double invM_0[] = {0.454809, 0.022657698, -7.7935652e-07, 1.1786931e-10};
const HLCurvePiece curveM[] = {{-6.154, 4.722, tcPolynomialMicroVolts, invM_0, 4}, {0, 0, nullptr, nullptr, 0}};

// The constants of one type. The voltage limits must equal the ends of the inverse curve, because
// voltage() evaluates the curve exactly there and searches between them.
struct TCTypeData
{
    const char *id;
    struct
    {
        const char *source;
        // Must not be null, since displayName() reads its first character.
        const char *disambiguation;
    } name;
    double minVoltage;
    double maxVoltage;
    double minTemperature;
    double maxTemperature;
    const HLCurvePiece *curve;
    // Null for a type without a reference function; voltage() then searches the inverse curve.
    const HLCurvePiece *reference;
};

class HLDataConverterTCTypeTable final : public HLDataConverterTCType
{
public:
    explicit HLDataConverterTCTypeTable(const TCTypeData &data)
        : m_data(data)
    {}
    QString id() const override { return QLatin1String(m_data.id); }
    QString displayName() const override
    {
        // A text without disambiguation is looked up with null, which is how translate() expresses
        // that there is none. M carries "tc", so that its letter can be translated separately from
        // an M used for something else.
        return QCoreApplication::translate(typesContext, m_data.name.source,
                                           *m_data.name.disambiguation ? m_data.name.disambiguation : nullptr);
    }
    double minVoltage() const override { return m_data.minVoltage; }
    double maxVoltage() const override { return m_data.maxVoltage; }
    double minTemperature() const override { return m_data.minTemperature; }
    double maxTemperature() const override { return m_data.maxTemperature; }
    const HLCurvePiece *curve() const override { return m_data.curve; }
    const HLCurvePiece *referenceCurve() const override { return m_data.reference; }

private:
    // The record is copied, but the curves and texts it points to stay shared and live as long as
    // the program.
    TCTypeData m_data;
};
} // namespace

HLDataConverterTCType::~HLDataConverterTCType() = default;

// Gives the voltage in mV for a temperature. Types with a reference curve are computed directly;
// the others find the E whose inverse curve value is t, held to the type's voltage limits.
double HLDataConverterTCType::voltage(double t) const
{
    if (const HLCurvePiece *reference = referenceCurve())
        return evalPiecewiseTable(reference, t);
    // Every comparison with NaN is false, so without this line the search would move hi down each
    // time and return the lowest voltage as if it were a result.
    if (std::isnan(t))
        return t;
    // The curve rises with E: halve the voltage range down to its last bit.
    double lo = minVoltage();
    double hi = maxVoltage();
    // Temperatures at or below the curve's start give the lowest voltage. For A1 the curve begins
    // at 0.96 degrees, so t = 0.5 returns 0 mV. From here on the curve's value at lo is below t.
    if (t <= evalPiecewiseTable(curve(), lo))
        return lo;
    // The same at the upper end. After both checks t lies strictly between the curve's values at
    // lo and hi, which the loop relies on.
    if (t >= evalPiecewiseTable(curve(), hi))
        return hi;
    // The cap matters where the result is 0 mV, since doubles near zero are so dense that halving
    // could go on much longer. For L at 0.005 degrees, inside the step at 0 mV, the interval
    // closes in on zero; 100 halvings of its 76 mV leave less than 1e-27 mV.
    for (int i = 0; i < 100 && lo < hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        // When lo and hi are neighbouring doubles, the midpoint rounds to one of them and no
        // further halving is possible.
        if (mid <= lo || mid >= hi)
            break;
        // Keeps the curve's value at lo below t and at hi not below t, so the voltage sought stays
        // between them. This holds only while the curve rises with E, across the joints of its
        // pieces too.
        if (evalPiecewiseTable(curve(), mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

const HLDataConverterTCType *HLDataConverterTCTypes::R()
{
    // After the id and name come the lowest and highest voltage in mV, the lowest and highest
    // temperature in degrees, the inverse curve and the reference curve. The object is built on
    // the first call and stays at the same address, which comparison and loading depend on.
    static const HLDataConverterTCTypeTable type({"tc_r", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "R", ""), -0.226,
                                                  21.103, -50.0, 1768.1, curveR, referenceR});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::S()
{
    static const HLDataConverterTCTypeTable type({"tc_s", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "S", ""), -0.235,
                                                  18.694, -50.0, 1768.1, curveS, referenceS});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::B()
{
    // The only type whose voltage range starts above zero, and whose lowest temperature, 250
    // degrees, is above zero to match.
    static const HLDataConverterTCTypeTable type({"tc_b", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "B", ""), 0.291,
                                                  13.82, 250.0, 1820.0, curveB, referenceB});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::J()
{
    static const HLDataConverterTCTypeTable type({"tc_j", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "J", ""), -8.095,
                                                  69.553, -210.0, 1200.0, curveJ, referenceJ});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::T()
{
    static const HLDataConverterTCTypeTable type({"tc_t", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "T", ""), -5.603,
                                                  20.872, -270.0, 400.0, curveT, referenceT});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::E()
{
    // The lowest temperature is that of the inverse curve, -200 degrees, not the -270 that
    // referenceE reaches.
    static const HLDataConverterTCTypeTable type({"tc_e", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "E", ""), -8.825,
                                                  76.373, -200.0, 1000.0, curveE, referenceE});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::K()
{
    static const HLDataConverterTCTypeTable type({"tc_k", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "K", ""), -5.891,
                                                  54.886, -200.0, 1372.0, curveK, referenceK});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::N()
{
    static const HLDataConverterTCTypeTable type({"tc_n", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "N", ""), -3.99,
                                                  47.513, -200.0, 1300.0, curveN, referenceN});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::A1()
{
    // No reference function, so voltage() searches the inverse curve between 0 and 33.64 mV.
    static const HLDataConverterTCTypeTable type(
        {"tc_a1", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "A-1", ""), 0.0, 33.64, 0.0, 2500.0, curveA1, nullptr});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::A2()
{
    static const HLDataConverterTCTypeTable type(
        {"tc_a2", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "A-2", ""), 0.0, 27.232, 0.0, 1800.0, curveA2, nullptr});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::A3()
{
    static const HLDataConverterTCTypeTable type(
        {"tc_a3", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "A-3", ""), 0.0, 26.773, 0.0, 1800.0, curveA3, nullptr});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::L()
{
    static const HLDataConverterTCTypeTable type({"tc_l", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "L", ""), -9.488,
                                                  66.466, -200.0, 800.0, curveL, nullptr});
    return &type;
}

const HLDataConverterTCType *HLDataConverterTCTypes::M()
{
    // The limits are in millivolts as for the other types, although this curve's polynomial runs
    // in microvolts; the conversion belongs to the curve's function.
    static const HLDataConverterTCTypeTable type({"tc_m", QT_TRANSLATE_NOOP3("HLDataConverterTCTypes", "M", "tc"),
                                                  -6.154, 4.722, -200.0, 100.0, curveM, nullptr});
    return &type;
}

const QList<const HLDataConverterTCType *> &HLDataConverterTCTypes::list()
{
    // A type must be listed here to be found by find(); left out, its stored id would load as type
    // K.
    static const QList<const HLDataConverterTCType *> types{R(), S(),  B(),  J(),  T(), E(), K(),
                                                            N(), A1(), A2(), A3(), L(), M()};
    return types;
}

const HLDataConverterTCType *HLDataConverterTCTypes::find(const QString &id)
{
    // The ids are matched exactly, case included. The result points to the shared object and must
    // not be deleted.
    for (const HLDataConverterTCType *type : list()) {
        if (type->id() == id)
            return type;
    }
    return nullptr;
}

HLDataConverterTCConfig::HLDataConverterTCConfig(HLConfigChannelDataDescr *in, HLConfigDataConverterContext *context)
    : HLDataConverterTempSensorConfig(in, context)
    , m_type(HLDataConverterTCTypes::K())
{
    // Called here and not in the base class, because only now is m_type set and do virtual calls
    // reach this class's minTemperature() and maxTemperature().
    makeOutDataDescr();
}

const HLDataConverterPlugin *HLDataConverterTCConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::tcId());
}

HLConfigChannelDataConverter *HLDataConverterTCConfig::clone(HLConfigChannelDataDescr *in,
                                                             HLConfigDataConverterContext *context) const
{
    auto *copy = new HLDataConverterTCConfig(in, context);
    // Written directly, not through the setters, so that copying sends no signals and does not
    // mark the new object as modified.
    copy->m_type = m_type;
    copy->m_coldJunctionTemp = m_coldJunctionTemp;
    return copy;
}

double HLDataConverterTCConfig::minTemperature() const
{
    return m_type->minTemperature();
}

double HLDataConverterTCConfig::maxTemperature() const
{
    return m_type->maxTemperature();
}

void HLDataConverterTCConfig::loadConvConfig(const QJsonObject &json, AcqError &)
{
    const QJsonObject tc = json.value(tcKey()).toObject();
    // A missing "TC" object or type reads as K's id, and an unknown id, for which find() returns
    // null, becomes K as well. Neither is reported as an error.
    const HLDataConverterTCType *type =
        HLDataConverterTCTypes::find(tc.value(HLConfigKeys::type()).toString(HLDataConverterTCTypes::K()->id()));
    setType(type ? type : HLDataConverterTCTypes::K());
    // The temperature lies two levels down, in "ColdJuncTemp" and then "Value". A missing level
    // reads as an empty object, so any gap on the way ends in the default of 25 degrees.
    setColdJunctionTempValue(tc.value(coldJunctionKey()).toObject().value(valueKey()).toDouble(25.0));
}

void HLDataConverterTCConfig::saveConvConfig(QJsonObject &json)
{
    // The same nesting that loadConvConfig() reads; the two have to change together, or stored
    // temperatures would fall back to 25 degrees.
    json.insert(tcKey(), QJsonObject{{HLConfigKeys::type(), m_type->id()},
                                     {coldJunctionKey(), QJsonObject{{valueKey(), m_coldJunctionTemp}}}});
}

bool HLDataConverterTCConfig::isEqual(const HLConfigChannelDataConverter &other) const
{
    const auto *o = qobject_cast<const HLDataConverterTCConfig *>(&other);
    // Another kind of converter makes the cast null and so counts as different. The types are
    // singletons and compared by address, the temperature with tolerance.
    return o && o->m_type == m_type && Acq::fuzzyEqual(o->m_coldJunctionTemp, m_coldJunctionTemp);
}

QString HLDataConverterTCConfig::defaultName() const
{
    return tr("Thermocouple type %1").arg(m_type->displayName());
}

void HLDataConverterTCConfig::setType(const HLDataConverterTCType *type)
{
    changeType(m_type, type);
}

void HLDataConverterTCConfig::setColdJunctionTempValue(double t)
{
    // Stops a value that is practically the same from marking the configuration as modified, for
    // example when loading finds the 25 degrees already set.
    if (Acq::fuzzyEqual(t, m_coldJunctionTemp))
        return;
    m_coldJunctionTemp = t;
    // Sent after the value is stored, so listeners read the new one. No displayTextChanged() is
    // needed for the default name, which contains the type but not this temperature.
    emit coldJunctionConfigChanged();
    setModified();
}
