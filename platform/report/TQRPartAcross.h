#pragma once

#include <vector>

namespace report {

// One page's share of a report wider than its paper. A report with several
// parts across prints each stretch of rows once per part, on pages that
// follow one another: the page header and footer whole on every one, the
// other bands with only the elements whose left edge lies in one of the
// part's spans, each moved left by its span's shift.
struct TQRPartAcross {
    struct Span {
        double From = 0;
        double To = 0;
        double Shift = 0;
    };
    std::vector<Span> Spans;

    // The span an element starting at `left` prints in; null when it
    // belongs to another part.
    const Span* SpanOf(double left) const
    {
        for (const Span& span : Spans)
            if (left >= span.From && left < span.To)
                return &span;
        return nullptr;
    }
};

} // namespace report
