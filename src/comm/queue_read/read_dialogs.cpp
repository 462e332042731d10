// The read-error questions, asked through the program's prompts.
#include "comm/queue_read/read_dialogs.h"

#include "platform/prompts.h"

namespace {
const char kRepeat[] = "Повторить команду ";
const char kLeave[] = "Выйти из режима ";
const char kSkip[] = "Пропустить команду и продолжить ";

// Joins the lines with a carriage return between them, none before the first and none after the
// last, so {"a", "b"} gives "a\rb". An empty first line adds no separator before the second.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r") + line;
    return text;
}

// Every question goes through the current prompts with the same title and the question icon, and
// the raw answer is passed back for the caller to map.
PromptAnswer Ask(const std::string& text, PromptButtons buttons) {
    return CurrentPrompts().Ask("Velorm", text, buttons, PromptIcon::Question);
}
}  // namespace

ReadErrorChoice AskRetryCancelSkip(const std::string& text, const std::string& mode,
                                   const std::string& command) {
    const std::string question =
        Lines({text, std::string(kRepeat) + "(Да/Yes)", kLeave + mode + " (Отмена/Cancel)",
               kSkip + command + " (Игнорировать/Ignore)"});
    // Retry and Yes both repeat, and Ignore skips the command. Any other answer, Cancel included,
    // leaves the mode.
    switch (Ask(question, PromptButtons::RetryCancelIgnore)) {
        case PromptAnswer::Retry:
        case PromptAnswer::Yes:
            return ReadErrorChoice::Repeat;
        case PromptAnswer::Ignore:
            return ReadErrorChoice::Skip;
        default:
            return ReadErrorChoice::Leave;
    }
}

ReadErrorChoice AskSkipAllRetryCancel(const std::string& text, const std::string& mode,
                                      const std::string& command) {
    const std::string question =
        Lines({text, kSkip + command + " (Да/Yes)",
               std::string(kSkip) + "для всех " + command + " (Да для всех /Yes To All)",
               std::string(kRepeat) + "(Повторить/Retry)", kLeave + mode + " (Отмена/Cancel)"});
    // Yes skips this one command, and Yes to all tells the caller to skip every later error too.
    // Retry repeats, and any other answer leaves.
    switch (Ask(question, PromptButtons::YesYesToAllRetryCancel)) {
        case PromptAnswer::Yes:
            return ReadErrorChoice::Skip;
        case PromptAnswer::YesToAll:
            return ReadErrorChoice::SkipAll;
        case PromptAnswer::Retry:
            return ReadErrorChoice::Repeat;
        default:
            return ReadErrorChoice::Leave;
    }
}

ReadErrorChoice AskRetryCancel(const std::string& text, const std::string& mode) {
    const std::string question =
        Lines({text, std::string(kRepeat) + "(Да/Yes)", kLeave + mode + " (Отмена/Cancel)"});
    // Only Yes repeats. Cancel and any other answer leave.
    return Ask(question, PromptButtons::YesCancel) == PromptAnswer::Yes ? ReadErrorChoice::Repeat
                                                                        : ReadErrorChoice::Leave;
}
