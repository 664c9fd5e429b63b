// A hand history for tests: every call in order, in words, and every hand handed over.
#pragma once

#include <string>
#include <vector>

#include "history/HandRecord.h"

namespace zandrel::test {

struct RecordingSink : HistorySink {
    void SessionStarted(const std::string& name) override { calls.push_back("started " + name); }
    void SessionResumed(const std::string& name) override { calls.push_back("resumed " + name); }
    void HandEnded(const HandRecord& hand) override {
        calls.push_back("hand " + std::to_string(hand.handNumber));
        hands.push_back(hand);
    }
    void SessionEnded() override { calls.push_back("ended"); }
    void StatisticsDeleted() override { calls.push_back("deleted"); }

    std::vector<std::string> calls;
    std::vector<HandRecord> hands;
};

}  // namespace zandrel::test
