#include "widgets/rotation.h"

#include <QPainter>

namespace widgets {

namespace {

// A number as the unevaluated sum of two doubles (about 106 bits), enough for the series below to
// round correctly to a double.
struct Double2
{
    double hi;
    double lo;
};

Double2 quickTwoSum(double a, double b) // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

Double2 twoSum(double a, double b)
{
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// Dekker's product: exact, and without the fused multiply-add that not every target has.
Double2 twoProduct(double a, double b)
{
    auto split = [](double x, double &high, double &low) {
        const double t = 134217729.0 * x; // 2^27 + 1
        high = t - (t - x);
        low = x - high;
    };
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Double2 add(Double2 a, Double2 b)
{
    Double2 s = twoSum(a.hi, b.hi);
    s.lo += a.lo + b.lo;
    return quickTwoSum(s.hi, s.lo);
}

Double2 multiply(Double2 a, Double2 b)
{
    Double2 p = twoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

Double2 divide(Double2 a, double b)
{
    const double q = a.hi / b;
    const Double2 p = twoProduct(q, b);
    return quickTwoSum(q, (((a.hi - p.hi) - p.lo) + a.lo) / b);
}

// Pi / 2 as the sum of three doubles.
constexpr double HalfPi1 = 0x1.921fb54442d18p+0;
constexpr double HalfPi2 = 0x1.1a62633145c07p-54;
constexpr double HalfPi3 = -0x1.f1976b7ed8fbcp-110;

} // namespace

void sineAndCosine(double radians, double *sine, double *cosine)
{
    // The nearest multiple of pi / 2 taken off, in double-double: r lies within pi / 4.
    const double quarters = radians * 0x1.45f306dc9c883p-1; // 2 / pi
    const long long n = static_cast<long long>(quarters + (quarters < 0 ? -0.5 : 0.5));
    const double nd = static_cast<double>(n);
    const Double2 nHigh = twoProduct(nd, HalfPi1);
    Double2 r = add({radians, 0.0}, {-nHigh.hi, -nHigh.lo});
    r = add(r, multiply({HalfPi2, HalfPi3}, {-nd, 0.0}));

    // The Taylor series of both; the 15th terms are below 2^-110 of the sums.
    const Double2 r2 = multiply(r, r);
    Double2 sineTerm = r, sineSum = r;
    Double2 cosineTerm = {1.0, 0.0}, cosineSum = {1.0, 0.0};
    for (int k = 1; k <= 14; ++k) {
        sineTerm = divide(multiply(sineTerm, r2), -(2.0 * k) * (2.0 * k + 1));
        cosineTerm = divide(multiply(cosineTerm, r2), -(2.0 * k - 1) * (2.0 * k));
        sineSum = add(sineSum, sineTerm);
        cosineSum = add(cosineSum, cosineTerm);
    }
    const double s = sineSum.hi + sineSum.lo;
    const double c = cosineSum.hi + cosineSum.lo;
    switch (n & 3) {
    case 0:
        *sine = s;
        *cosine = c;
        break;
    case 1:
        *sine = c;
        *cosine = -s;
        break;
    case 2:
        *sine = -s;
        *cosine = -c;
        break;
    default:
        *sine = -c;
        *cosine = s;
        break;
    }
}

QTransform rotated(const QTransform &t, qreal a)
{
    if (a == 0)
        return t;
    qreal sina = 0;
    qreal cosa = 0;
    if (a == 90. || a == -270.)
        sina = 1.;
    else if (a == 270. || a == -90.)
        sina = -1.;
    else if (a == 180.)
        cosa = -1.;
    else
        sineAndCosine(qreal(0.017453292519943295769) * a, &sina, &cosa);

    qreal m11 = t.m11(), m12 = t.m12(), m13 = t.m13();
    qreal m21 = t.m21(), m22 = t.m22(), m23 = t.m23();
    switch (t.type()) {
    case QTransform::TxNone:
    case QTransform::TxTranslate:
        m11 = cosa;
        m12 = sina;
        m21 = -sina;
        m22 = cosa;
        break;
    case QTransform::TxScale: {
        const qreal tm11 = cosa * m11;
        const qreal tm12 = sina * m22;
        const qreal tm21 = -sina * m11;
        const qreal tm22 = cosa * m22;
        m11 = tm11;
        m12 = tm12;
        m21 = tm21;
        m22 = tm22;
        break;
    }
    case QTransform::TxProject: {
        const qreal tm13 = cosa * m13 + sina * m23;
        const qreal tm23 = -sina * m13 + cosa * m23;
        m13 = tm13;
        m23 = tm23;
        [[fallthrough]];
    }
    case QTransform::TxRotate:
    case QTransform::TxShear: {
        const qreal tm11 = cosa * m11 + sina * m21;
        const qreal tm12 = cosa * m12 + sina * m22;
        const qreal tm21 = -sina * m11 + cosa * m21;
        const qreal tm22 = -sina * m12 + cosa * m22;
        m11 = tm11;
        m12 = tm12;
        m21 = tm21;
        m22 = tm22;
        break;
    }
    }
    return QTransform(m11, m12, m13, m21, m22, m23, t.m31(), t.m32(), t.m33());
}

void rotate(QPainter &painter, qreal degrees)
{
    painter.setWorldTransform(rotated(painter.worldTransform(), degrees));
}

} // namespace widgets
