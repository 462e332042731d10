// Answering the refused-parameter question of the parameter-set reading by a fixed choice.
#include "cli/refused_answers.h"

#include "screens/link/link_window_model.h"

namespace {

// The end of the question whether to replace an existing file ("Файл … существует\rЗаменить ?").
constexpr const char* kReplaceQuestion = "существует\rЗаменить ?";

// The question's error and parameter lines, joined by a blank.
std::string Reason(const std::string& text) {
    const size_t first = text.find('\r');
    const size_t second = first == std::string::npos ? first : text.find('\r', first + 1);
    std::string reason = text.substr(0, second);
    if (first != std::string::npos)
        reason[first] = ' ';
    return reason;
}

}  // namespace

PromptAnswer RefusedAnswers::Ask(const std::string& caption, const std::string& text,
                                 PromptButtons buttons, PromptIcon icon) {
    const std::optional<PromptAnswer> fixed = text.find(kReplaceQuestion) != std::string::npos
                                                  ? replace_
                                              : caption == kLibraryCaption ? library_
                                                                           : std::nullopt;
    if (fixed) {
        PushAnswer(*fixed);
        return ScriptedPrompts::Ask(caption, text, buttons, icon);
    }
    if (buttons != PromptButtons::YesYesToAllRetryCancel)
        return ScriptedPrompts::Ask(caption, text, buttons, icon);
    retries_ = text == last_ ? retries_ : 0;
    last_ = text;
    PromptAnswer answer = PromptAnswer::Yes;
    if (choice_ == OnRefused::Stop)
        answer = PromptAnswer::Cancel;
    else if (choice_ == OnRefused::Retry && retries_ < kRetries) {
        answer = PromptAnswer::Retry;
        ++retries_;
    }
    if (answer == PromptAnswer::Yes) {
        skipped_.push_back(Reason(text));
        last_.clear();
    }
    // The answer goes through the scripted queue, which is empty during the parameter reading,
    // so the question is recorded in the history like every other.
    PushAnswer(answer);
    return ScriptedPrompts::Ask(caption, text, buttons, icon);
}
