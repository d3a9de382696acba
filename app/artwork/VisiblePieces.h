#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// What one more draw costs, counted in pixels drawn: cutting a piece off pays
// only where it leaves out more empty pixels than this.
inline constexpr int PieceDrawCost = 2000;

// Cuts what is not fully transparent in `area` of the ARGB32 `picture` into a
// few disjoint rectangles: together they hold every pixel with alpha above 0,
// each is the bounding box of what it holds, and they leave out as much of the
// empty space as the extra draws pay for.
std::vector<QRect> visiblePieces(const QImage &picture, const QRect &area,
                                 int drawCost = PieceDrawCost);
