/*
 * Totals a hand's review: given-up money summed over its decisions, with errors combined in
 * quadrature.
 */
#include "history/HandReview.h"

#include <cmath>

namespace zandrel {

double HandReview::GivenUp() const {
    double sum = 0;
    for (const DecisionReview& decision : decisions) sum += decision.givenUp;
    return sum;
}

double HandReview::GivenUpError() const {
    double variance = 0;
    for (const DecisionReview& decision : decisions)
        variance += decision.givenUpError * decision.givenUpError;
    // Errors of 3 and 4 combine to sqrt(9 + 16) = 5.
    return std::sqrt(variance);
}

}  // namespace zandrel
