// Waiting in a test for what the game waits for without blocking: the answer of a message or of
// the input box, the end of a pause. The test runs the event loop meanwhile, as the program's
// own loop would.
#pragma once

#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include "dialogs/MessageDialog.h"
#include "presenter/Platform.h"

namespace zandrel::test {

// Shows the message and returns the button it is answered with (the answer at once when it
// is answered at once); -1 when nothing answers it within ten seconds.
inline int AnswerOf(MessageDialog& dialog, const Message& message) {
    QSignalSpy answered(&dialog, &MessageDialog::answered);
    if (!dialog.Open(message)) return dialog.DialogChoice();
    if (answered.isEmpty() && !answered.wait(10000)) return -1;
    return answered.first().first().toInt();
}

// The answer a platform's message gets: at once, or once given.
inline std::optional<int> AnswerOf(Platform& platform, const Message& message) {
    std::optional<int> given;
    if (const std::optional<int> now =
            platform.ShowMessage(message, [&given](int a) { given = a; }))
        return now;
    if (!QTest::qWaitFor([&given] { return given.has_value(); }, 10000)) return std::nullopt;
    return given;
}

// The input box's answer: at once, or once given (nothing when nothing answers it in time).
inline std::optional<TextAnswer> TextOf(Platform& platform, const std::string& prompt,
                                        const std::string& title,
                                        const std::string& defaultAnswer) {
    std::optional<TextAnswer> given;
    if (std::optional<TextAnswer> now = platform.AskText(
            prompt, title, defaultAnswer, [&given](TextAnswer a) { given = std::move(a); }))
        return now;
    if (!QTest::qWaitFor([&given] { return given.has_value(); }, 10000)) return std::nullopt;
    return given;
}

// A continuation that sets a flag.
inline Resumption Setting(bool& flag) {
    return Resumption([](void* target, std::uint64_t) { *static_cast<bool*>(target) = true; },
                      &flag, 0);
}

}  // namespace zandrel::test
