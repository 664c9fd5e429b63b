// zandrel-hands: ranks poker hands read from standard input, one hand of five cards a line
// ("AS KD 3C 3H 9S"). For every hand it prints, separated by tabs: the category, the player's
// description, the showdown description and the showdown rank (higher wins, equal ties).
// A line that is not a hand is reported on standard error with its number, and so is a line
// longer than kMaxLineLength, which is skipped without being held whole. The exit status is 1
// when any line was bad or the input could not be read or the output written, 2 for a wrong
// argument. Blank lines are skipped.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "evaluation/CardText.h"
#include "evaluation/Evaluation.h"

namespace {

constexpr std::size_t kMaxLineLength = 1024;

constexpr std::string_view kUsage =
    "usage: zandrel-hands < hands.txt\n"
    "Reads one hand a line, five cards such as \"AS KD 3C 3H 9S\" (ranks A 2-9 T J Q K,\n"
    "suits C D H S, either case) and prints category, player's description, showdown\n"
    "description and showdown rank, separated by tabs. Lines longer than 1024 characters\n"
    "are reported and skipped.\n";

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Splits a stream into lines through a fixed buffer; a line is kept only up to `maxLength`
// bytes, the rest of an over-long line is read past and dropped.
class LineReader {
  public:
    enum class Result { Line, TooLong, End, ReadError };

    LineReader(std::FILE* in, std::size_t maxLength) : in_(in), maxLength_(maxLength) {}

    // The next line without its newline; the last line may lack one.
    Result Next(std::string& line) {
        line.clear();
        bool any = false;
        bool tooLong = false;
        while (true) {
            if (pos_ == end_) {
                pos_ = 0;
                end_ = std::fread(buffer_, 1, sizeof buffer_, in_);
                if (end_ == 0) {
                    if (std::ferror(in_)) return Result::ReadError;
                    if (!any) return Result::End;
                    return tooLong ? Result::TooLong : Result::Line;
                }
            }
            any = true;
            const char* start = buffer_ + pos_;
            const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
            const std::size_t length =
                newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - pos_;
            if (!tooLong && line.size() + length <= maxLength_) {
                line.append(start, length);
            } else {
                tooLong = true;
                line.clear();
            }
            pos_ += length;
            if (newline != nullptr) {
                ++pos_;
                return tooLong ? Result::TooLong : Result::Line;
            }
        }
    }

  private:
    std::FILE* in_;
    std::size_t maxLength_;
    char buffer_[1 << 16];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

int writeError = 0;  // errno of the first failed write to standard output

bool Write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
    if (writeError == 0) writeError = errno;
    return false;
}

// Everything written must have reached the output, or the run fails.
int FinishOutput(int status) {
    if (std::fflush(stdout) != 0 && writeError == 0) writeError = errno;
    if (!std::ferror(stdout)) return status;
    if (writeError != 0) {
        std::fprintf(stderr, "zandrel-hands: cannot write the output: %s\n",
                     std::strerror(writeError));
    } else {
        std::fprintf(stderr, "zandrel-hands: cannot write the output\n");
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails with EFBIG, which is reported, instead of ending
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 1) {
        const std::string_view arg = argv[1];
        if (arg == "-h" || arg == "--help") {
            Write(kUsage);
            return FinishOutput(0);
        }
        std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
        return 2;
    }

    LineReader reader(stdin, kMaxLineLength);
    const auto& rankName = zandrel::StandardRankNames();
    bool anyBad = false;
    std::string line;
    std::string out;
    for (long number = 1;; ++number) {
        const LineReader::Result result = reader.Next(line);
        if (result == LineReader::Result::End) break;
        if (result == LineReader::Result::ReadError) {
            std::fprintf(stderr, "zandrel-hands: cannot read the input: %s\n",
                         std::strerror(errno));
            return FinishOutput(1);
        }
        if (result == LineReader::Result::TooLong) {
            std::fprintf(stderr, "zandrel-hands: line %ld: longer than %zu characters, skipped\n",
                         number, kMaxLineLength);
            anyBad = true;
            continue;
        }
        if (IsBlankLine(line)) continue;
        const zandrel::ParsedHand parsed = zandrel::ParseHandText(line);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "zandrel-hands: line %ld: %s\n", number, parsed.error.c_str());
            anyBad = true;
            continue;
        }
        zandrel::HandFacts facts = zandrel::EvaluateCards(parsed.cards);
        out.assign(zandrel::CategoryName(zandrel::CategoryOf(facts)));
        out.append("\t").append(zandrel::DescribePlayerHandText(facts, rankName));
        const zandrel::Integer score = zandrel::RankCards(parsed.cards);
        zandrel::TurnScoredAcesHigh(facts);
        out.append("\t").append(zandrel::DescribeHandText(facts, rankName));
        out.append("\t").append(std::to_string(score)).append("\n");
        if (!Write(out)) return FinishOutput(1);
    }
    return FinishOutput(anyBad ? 1 : 0);
}
