#include "artwork/VisiblePieces.h"

#include <algorithm>
#include <limits>

// The picture is cut into horizontal bands, chosen together so that the empty
// pixels they hold plus the draws they take cost least; each band is cut again
// where it holds a wide empty gap, and pieces that lie one above the other are
// joined back where a draw costs more than the empty pixels the join adds.
// Last, the largest fully opaque rectangle of each piece is set apart where
// copying it instead of blending it spares more than the extra draws cost.

namespace {

// Columns `left` to `right` of one row, or the union of several rows.
struct Span {
    int left;
    int right;
};
using Spans = std::vector<Span>;

// A gap this narrow inside a row never pays for a cut; keeping it keeps the
// lists short where anti-aliased shapes leave single clear pixels.
constexpr int NarrowGap = 16;

Spans rowSpans(const QImage &picture, int y, int left, int right) {
    const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
    Spans spans;
    for (int x = left; x <= right;) {
        while (x <= right && qAlpha(row[x]) == 0) ++x;
        if (x > right) break;
        const int first = x;
        while (x <= right && qAlpha(row[x]) != 0) ++x;
        if (!spans.empty() && first - spans.back().right <= NarrowGap)
            spans.back().right = x - 1;
        else
            spans.push_back({first, x - 1});
    }
    return spans;
}

// Adds `more` to the sorted, disjoint `united`.
void unite(Spans &united, const Spans &more) {
    for (const Span &span : more) {
        auto first = std::lower_bound(united.begin(), united.end(), span.left,
                                      [](const Span &s, int left) { return s.right + 1 < left; });
        auto last = first;
        Span joined = span;
        while (last != united.end() && last->left <= span.right + 1) {
            joined.left = std::min(joined.left, last->left);
            joined.right = std::max(joined.right, last->right);
            ++last;
        }
        if (first == last) {
            united.insert(first, joined);
        } else {
            *first = joined;
            united.erase(first + 1, last);
        }
    }
}

// Whether a band of `height` rows keeps a gap of `gap` columns inside one
// piece: only while cutting it out would spare fewer pixels than a draw costs.
bool keepsGap(qint64 gap, qint64 height, qint64 drawCost) {
    return gap * height <= drawCost;
}

// What drawing a band of `height` rows over `united` costs, cut at its wide gaps.
qint64 bandCost(const Spans &united, qint64 height, qint64 drawCost) {
    qint64 cost = 0;
    for (std::size_t i = 0; i < united.size(); ++i) {
        const qint64 width = united[i].right - united[i].left + 1;
        const qint64 gap = i == 0 ? 0 : united[i].left - united[i - 1].right - 1;
        if (i > 0 && keepsGap(gap, height, drawCost))
            cost += (gap + width) * height;
        else
            cost += width * height + drawCost;
    }
    return cost;
}

Spans bandPieces(const Spans &united, qint64 height, qint64 drawCost) {
    Spans pieces;
    for (const Span &span : united) {
        if (!pieces.empty() && keepsGap(span.left - pieces.back().right - 1, height, drawCost))
            pieces.back().right = span.right;
        else
            pieces.push_back(span);
    }
    return pieces;
}

// The bounding box of the pixels with alpha above 0 inside `area`.
QRect visibleBounds(const QImage &picture, const QRect &area) {
    int left = area.right() + 1, right = area.left() - 1;
    int top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        int first = area.left();
        while (first <= area.right() && qAlpha(row[first]) == 0) ++first;
        if (first > area.right()) continue;
        int last = area.right();
        while (qAlpha(row[last]) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

qint64 pixelCount(const QRect &r) {
    return qint64(r.width()) * r.height();
}

// Joins two pieces into their bounding box where the empty pixels that adds
// cost less than the draw it spares and the box overlaps no other piece.
void joinNeighbours(std::vector<QRect> &pieces, qint64 drawCost) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < pieces.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !joined; ++j) {
                const QRect box = pieces[i] | pieces[j];
                if (pixelCount(box) - pixelCount(pieces[i]) - pixelCount(pieces[j]) >= drawCost)
                    continue;
                const bool overlapsOther =
                    std::any_of(pieces.begin(), pieces.end(), [&](const QRect &other) {
                        return &other != &pieces[i] && &other != &pieces[j] &&
                               other.intersects(box);
                    });
                if (overlapsOther) continue;
                pieces[i] = box;
                pieces.erase(pieces.begin() + j);
                joined = true;
            }
        }
    }
}

// The largest rectangle in `area` whose pixels are all opaque: the largest
// rectangle under the histogram of opaque run heights, row by row.
QRect largestOpaqueRect(const QImage &picture, const QRect &area) {
    const int width = area.width();
    std::vector<int> heights(width, 0);
    std::vector<int> rising;
    QRect largest;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y)) + area.left();
        for (int x = 0; x < width; ++x) heights[x] = qAlpha(row[x]) == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int height = x < width ? heights[x] : 0;
            while (!rising.empty() && heights[rising.back()] >= height) {
                const int top = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const QRect candidate(area.left() + left, y - top + 1, x - left, top);
                if (pixelCount(candidate) > pixelCount(largest)) largest = candidate;
            }
            rising.push_back(x);
        }
    }
    return largest;
}

// Copying a pixel instead of blending it spares about half of what drawing it costs.
constexpr qint64 CopySavingDivisor = 2;

// Sets the largest opaque rectangle of `piece` apart from the rest of it,
// which is cut into the tight boxes above, below, left and right of it.
std::vector<QRect> opaqueCoreApart(const QImage &picture, const QRect &piece, qint64 drawCost) {
    const QRect core = largestOpaqueRect(picture, piece);
    if (core.isEmpty() || core == piece) return {piece};
    std::vector<QRect> split = {core};
    const QRect around[] = {
        QRect(QPoint(piece.left(), piece.top()), QPoint(piece.right(), core.top() - 1)),
        QRect(QPoint(piece.left(), core.bottom() + 1), QPoint(piece.right(), piece.bottom())),
        QRect(QPoint(piece.left(), core.top()), QPoint(core.left() - 1, core.bottom())),
        QRect(QPoint(core.right() + 1, core.top()), QPoint(piece.right(), core.bottom())),
    };
    for (const QRect &rest : around) {
        if (rest.isEmpty()) continue;
        const QRect kept = visibleBounds(picture, rest);
        if (!kept.isEmpty()) split.push_back(kept);
    }
    const qint64 extraDraws = qint64(split.size()) - 1;
    if (pixelCount(core) / CopySavingDivisor <= extraDraws * drawCost) return {piece};
    return split;
}

}  // namespace

std::vector<QRect> visiblePieces(const QImage &picture, const QRect &area, int drawCost) {
    const int rows = area.isEmpty() ? 0 : area.height();
    std::vector<Spans> spans(rows);
    for (int r = 0; r < rows; ++r)
        spans[r] = rowSpans(picture, area.top() + r, area.left(), area.right());

    // cheapest[end]: the least cost of rows 0 to end - 1; bandStart[end]: the
    // first row of the last band in that choice, or -1 when row end - 1 is empty
    // and lies in no band.
    std::vector<qint64> cheapest(rows + 1, 0);
    std::vector<int> bandStart(rows + 1, -1);
    Spans united;
    for (int end = 1; end <= rows; ++end) {
        cheapest[end] = cheapest[end - 1];
        if (spans[end - 1].empty()) continue;
        cheapest[end] = std::numeric_limits<qint64>::max();
        united.clear();
        for (int start = end - 1; start >= 0; --start) {
            unite(united, spans[start]);
            // A band only grows dearer as it reaches further up.
            const qint64 band = bandCost(united, end - start, drawCost);
            if (band >= cheapest[end]) break;
            if (cheapest[start] + band < cheapest[end]) {
                cheapest[end] = cheapest[start] + band;
                bandStart[end] = start;
            }
        }
    }

    std::vector<QRect> pieces;
    for (int end = rows; end > 0;) {
        const int start = bandStart[end];
        if (start < 0) {
            --end;
            continue;
        }
        united.clear();
        for (int r = start; r < end; ++r) unite(united, spans[r]);
        for (const Span &piece : bandPieces(united, end - start, drawCost)) {
            const QRect box(QPoint(piece.left, area.top() + start),
                            QPoint(piece.right, area.top() + end - 1));
            pieces.push_back(visibleBounds(picture, box));
        }
        end = start;
    }
    joinNeighbours(pieces, drawCost);

    std::vector<QRect> apart;
    for (const QRect &piece : pieces) {
        for (const QRect &part : opaqueCoreApart(picture, piece, drawCost)) apart.push_back(part);
    }
    return apart;
}
