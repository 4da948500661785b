#pragma once
// Turning the painter without the C library's sine and cosine. Their first call maps about
// 300 KiB of the maths library's code and tables into the program for good; the two clock faces
// and the turned title of the first screen turn by a few angles and need none of it.

#include <QTransform>

class QPainter;

namespace widgets {

// `transform` turned by `degrees` about the z axis, entry for entry as QTransform::rotate() turns
// it (the same right angles taken as exact, the same products), with sines and cosines rounded
// correctly to the nearest double.
QTransform rotated(const QTransform &transform, qreal degrees);

// Turns the painter's world transform by `degrees`, as QPainter::rotate() does.
void rotate(QPainter &painter, qreal degrees);

// The sine and cosine of `radians`, correctly rounded, for angles up to a few turns either way.
void sineAndCosine(double radians, double *sine, double *cosine);

} // namespace widgets
